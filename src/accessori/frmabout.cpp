/*
 * Builds and shows the About box, and supplies the program icon and the text naming the hazard
 * data's provenance file. The constructor lays out the controls from twip measurements, giving
 * many of them a Tag with a string number, and then calls Form_Load, which fills in the texts.
 * Mostra is the modal way in: it creates the box, waits for it to close and destroys it.
 */
#include "accessori/frmabout.h"

#include "accessori/sysinfo.h"
#include "numtext/twips.h"
#include "sito/cartelladati.h"
#include "ui/risorse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace Brivona {

QIcon IconaApplicazione() {
    const QIcon impostata = QGuiApplication::windowIcon();
    if (!impostata.isNull())
        return impostata;
    // A design spectrum: rising branch, plateau, decaying branch.
    QPixmap figura(64, 64);
    // A new pixmap has undefined content, so it is filled before anything is drawn.
    figura.fill(Qt::white);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.drawLine(8, 56, 60, 56);
    p.drawLine(8, 56, 8, 4);
    QPainterPath curva(QPointF(8, 40));
    curva.lineTo(18, 14);
    curva.lineTo(28, 14);
    // Pixel y grows downwards, so the decaying branch is the axis height 56 minus a term in 1/x.
    // At x = 28 this gives 56 - 42 = 14, which joins the plateau without a step; at x = 60 it
    // gives 36.4.
    for (int x = 28; x <= 60; x += 2)
        curva.lineTo(x, 56 - 42.0 * 28.0 / x);
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3));
    p.drawPath(curva);
    // Drawing is ended explicitly because the painter would otherwise still be active on the
    // pixmap while the icon takes its copy.
    p.end();
    return QIcon(figura);
}

frmAbout::frmAbout(QWidget *proprietario)
    : QDialog(proprietario, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setProperty("Tag", QStringLiteral("1042"));
    setModal(true);
    // There are 1440 twips to an inch, so at 96 dpi 15 twips make one pixel and the box measures
    // 391 x 242.
    setFixedSize(Px(5865), Py(3630));

    // Makes one label from its name, string number and twip rectangle. Plain text format keeps
    // characters such as < in a loaded text from being read as markup.
    auto etichetta = [this](const char *nome, const char *tag, int x, int y, int l, int a) {
        auto *lbl = new QLabel(this);
        lbl->setObjectName(QString::fromLatin1(nome));
        lbl->setProperty("Tag", QString::fromLatin1(tag));
        lbl->setGeometry(Px(x), Py(y), Px(l), Py(a));
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lbl->setWordWrap(true);
        lbl->setTextFormat(Qt::PlainText);
        return lbl;
    };

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    // Without automatic filling the label would not paint the grey Window colour set below, which
    // shows through the transparent parts of the icon.
    m_picIcon->setAutoFillBackground(true);
    QPalette sfondo = m_picIcon->palette();
    sfondo.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    m_picIcon->setPalette(sfondo);
    // The icon may hand back a smaller picture than the size asked for, so the label is measured
    // from the pixmap. Its width and height are in device pixels, hence the division by the pixel
    // ratio: 72 pixels at ratio 2 take 36 units.
    const QPixmap icona = IconaApplicazione().pixmap(QSize(Px(540), Py(540)));
    m_picIcon->setPixmap(icona);
    // Sizes itself to the picture.
    m_picIcon->setGeometry(Px(240), Py(240), icona.width() / int(icona.devicePixelRatio()),
                           icona.height() / int(icona.devicePixelRatio()));

    m_lblTitle = etichetta("lblTitle", "1047", 1050, 240, 4092, 480);
    m_lblVersion = etichetta("lblVersion", "1046", 1050, 780, 4092, 225);
    m_lblDescription = etichetta("lblDescription", "1048", 1050, 1125, 4092, 1170);

    // The etched rule: a grey line with a white one just under it.
    m_line1 = new QFrame(this);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setFrameShape(QFrame::HLine);
    m_line1->setFrameShadow(QFrame::Sunken);
    // The width is the difference of the two converted end points. The height is the 15 twips
    // between the two lines, one pixel at 96 dpi, plus 2 pixels of room for the sunken frame.
    m_line1->setGeometry(Px(225), Py(2430), Px(5657) - Px(225), Py(2445) - Py(2430) + 2);

    m_lblDisclaimer = etichetta("lblDisclaimer", "1045", 255, 2625, 3870, 825);

    m_cmdOK = new QPushButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setProperty("Tag", QStringLiteral("1044"));
    m_cmdOK->setGeometry(Px(4245), Py(2625), Px(1467), Py(345));
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    m_cmdSysInfo = new QPushButton(this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    m_cmdSysInfo->setProperty("Tag", QStringLiteral("1043"));
    m_cmdSysInfo->setGeometry(Px(4260), Py(3075), Px(1452), Py(345));
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    // Tab order: OK first, so it holds the focus when the box opens.
    setTabOrder(m_cmdOK, m_cmdSysInfo);
    m_cmdOK->setFocus();

    // Comes last because Form_Load writes through the label pointers, which are null until the
    // controls above have been created.
    Form_Load();
}

QString TestoProvenienzaDati() {
    // An empty result means no data folder was found. It is handled apart because QDir treats an
    // empty path as the current directory, which would be a misleading place to name.
    const QString cartella = TrovaCartellaDatiNtc(CartelleDatiNtc(QCoreApplication::applicationDirPath()));
    const QString file = QString::fromLatin1(NomeFileProvenienza);
    return QStringLiteral(
               "Dati di pericolosità sismica NTC 2018 (Allegato B al D.M. 14/01/2008): provenienza "
               "e verifiche in ") +
           (cartella.isEmpty() ? file : QDir::toNativeSeparators(QDir(cartella).filePath(file)));
}

void frmAbout::Form_Load() {
    // The string table goes first: the version and title labels carry tags too, and the texts set
    // further down must be the ones that remain.
    CaricaTestiRisorse(this);
    const QString provenienza = TestoProvenienzaDati();
    m_lblDescription->setToolTip(provenienza);
    m_lblDescription->setAccessibleDescription(provenienza);
    // The comuni data are CC BY 4.0: their attribution goes with the program.
    m_lblDisclaimer->setToolTip(QStringLiteral(
        "Confini comunali: ISTAT, elaborazione openpolis (CC BY 4.0). Località: GeoNames (CC BY 4.0)."));
    m_lblDisclaimer->setAccessibleDescription(m_lblDisclaimer->toolTip());
    m_lblVersion->setText(QStringLiteral("Versione %1.%2.%3")
                              .arg(kVersioneMaggiore)
                              .arg(kVersioneMinore)
                              .arg(kVersioneRevisione));
    m_lblTitle->setText(QString::fromLatin1(kTitoloApplicazione));
}

void frmAbout::cmdSysInfo_Click() {
    // The box is not closed here; it stays open until the user dismisses it.
    StartSysInfo();
}

void frmAbout::Mostra(QWidget *proprietario) {
    // On the heap and guarded: the owner may go while the box is open.
    QPointer<frmAbout> box = new frmAbout(proprietario);
    box->exec();
    // If the owner was destroyed during exec(), it took the box with it and the guarded pointer is
    // now null; deleting null does nothing, so the box is not freed twice.
    delete box.data();
}

// Horizontal and vertical measures are converted separately, because the two logical resolutions
// can differ.
int frmAbout::Px(int twips) const {
    return TwipsInPixel(twips, logicalDpiX());
}
int frmAbout::Py(int twips) const {
    return TwipsInPixel(twips, logicalDpiY());
}

} // namespace Brivona
