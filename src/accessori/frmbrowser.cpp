#include "accessori/frmbrowser.h"

#include "accessori/pagineweb.h"
#include "numtext/twips.h"
#include "ui/risorse.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace Brivona {

namespace {

constexpr const char *kOccupato = "Elaborazione in corso...";
// A request whose load has not begun within this time started none (a jump
// inside the same page, a page the engine refused outright): it no longer
// counts as busy.
constexpr qint64 kAttesaMassimaMs = 3000;

struct Pulsante {
    const char *chiave;
    const char *tooltip;
    QStyle::StandardPixmap figura;
    const char *tema;
};

constexpr Pulsante kPulsanti[] = {
    {"Back", "1049", QStyle::SP_ArrowBack, "go-previous"},
    {"Forward", "1050", QStyle::SP_ArrowForward, "go-next"},
    {"Stop", "1051", QStyle::SP_BrowserStop, "process-stop"},
    {"Refresh", "1052", QStyle::SP_BrowserReload, "view-refresh"},
    {"Home", "1053", QStyle::SP_DirHomeIcon, "go-home"},
    {"Search", "1054", QStyle::SP_FileDialogContentsView, "edit-find"},
};

} // namespace

frmBrowser::frmBrowser(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBrowser"));
    resize(Px(6540), Py(5130));

    m_tbToolBar = new QToolBar(this);
    m_tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_tbToolBar->setMovable(false);
    m_tbToolBar->setGeometry(0, 0, width(), Py(540));
    for (const Pulsante &p : kPulsanti) {
        const QString chiave = QString::fromLatin1(p.chiave);
        QAction *azione = m_tbToolBar->addAction(
            QIcon::fromTheme(QString::fromLatin1(p.tema), style()->standardIcon(p.figura)), chiave);
        azione->setObjectName(QStringLiteral("tb") + chiave);
        azione->setData(chiave);
        azione->setToolTip(QString::fromLatin1(p.tooltip));
    }
    connect(m_tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction *azione) { tbToolBar_ButtonClick(azione->data().toString()); });

    m_picAddress = new QWidget(this);
    m_picAddress->setObjectName(QStringLiteral("picAddress"));
    m_picAddress->setGeometry(0, Py(540), width(), Py(675));

    m_lblAddress = new QLabel(m_picAddress);
    m_lblAddress->setObjectName(QStringLiteral("lblAddress"));
    m_lblAddress->setProperty("Tag", QStringLiteral("1055"));
    m_lblAddress->setText(QStringLiteral("&Indirizzo:"));
    m_lblAddress->setGeometry(Px(45), Py(60), Px(3075), Py(255));

    m_cboAddress = new QComboBox(m_picAddress);
    m_cboAddress->setObjectName(QStringLiteral("cboAddress"));
    m_cboAddress->setEditable(true);
    m_cboAddress->setInsertPolicy(QComboBox::NoInsert);
    m_cboAddress->setDuplicatesEnabled(true); // the list keeps itself free of doubles
    m_cboAddress->setGeometry(Px(45), Py(300), Px(3795), Py(315));
    m_lblAddress->setBuddy(m_cboAddress);
    m_cboAddress->lineEdit()->installEventFilter(this);
    // activated is the user's choice of an entry; the program's own
    // selections do not raise it.
    connect(m_cboAddress, &QComboBox::activated, this, [this] { cboAddress_Click(); });

    m_brwWebBrowser = new QWebEngineView(this);
    m_brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    m_brwWebBrowser->setGeometry(Px(50), Py(1215), Px(5393), Py(3734));
    // A page opened from a file reads no other local file and no web server's
    // answer (it could send them anywhere), and a link to a scheme no page
    // handles (ssh:, mailto:, ...) never starts an outside program.
    QWebEngineSettings *regole = m_brwWebBrowser->settings();
    regole->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    regole->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    regole->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    QWebEnginePage *pagina = m_brwWebBrowser->page();
    connect(pagina, &QWebEnginePage::loadStarted, this, [this] { m_richiestaInAttesa = false; });
    connect(pagina, &QWebEnginePage::loadFinished, this, [this](bool riuscito) {
        m_richiestaInAttesa = false;
        // A completed navigation updates the address list; a failed one
        // (the engine shows its own error page) leaves it as it is.
        if (riuscito)
            brwWebBrowser_NavigateComplete2();
        brwWebBrowser_DownloadComplete();
    });
    connect(pagina, &QWebEnginePage::titleChanged, this, [this] {
        // A title that arrives once the page is idle (set later by the page
        // itself); while busy the poll owns the caption.
        if (!m_timTimer->isActive() && !Busy())
            setWindowTitle(LocationName());
    });

    m_timTimer = new QTimer(this);
    m_timTimer->setObjectName(QStringLiteral("timTimer"));
    m_timTimer->setInterval(5);
    connect(m_timTimer, &QTimer::timeout, this, &frmBrowser::timTimer_Timer);
}

QString frmBrowser::LocationName() const {
    return m_brwWebBrowser->title();
}

QString frmBrowser::LocationURL() const {
    return m_brwWebBrowser->url().toString();
}

bool frmBrowser::Busy() const {
    if (m_brwWebBrowser->page()->isLoading())
        return true;
    return m_richiestaInAttesa && m_richiestaDa.isValid() && m_richiestaDa.elapsed() < kAttesaMassimaMs;
}

void frmBrowser::showEvent(QShowEvent *evento) {
    QWidget::showEvent(evento);
    if (!m_caricato) {
        m_caricato = true;
        Form_Load();
    }
}

void frmBrowser::resizeEvent(QResizeEvent *evento) {
    QWidget::resizeEvent(evento);
    Form_Resize();
}

bool frmBrowser::eventFilter(QObject *oggetto, QEvent *evento) {
    if (oggetto == m_cboAddress->lineEdit() && evento->type() == QEvent::KeyPress) {
        const auto *tasto = static_cast<QKeyEvent *>(evento);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            cboAddress_KeyPress(13);
            // The combo box's own Enter would pick a matching entry and
            // report it as a second choice: the key ends here.
            return true;
        }
        if (!tasto->text().isEmpty())
            cboAddress_KeyPress(tasto->text().at(0).unicode());
    }
    return QWidget::eventFilter(oggetto, evento);
}

void frmBrowser::Form_Load() {
    CaricaTestiRisorse(this);
    m_tbToolBar->update();
    Form_Resize();
    m_cboAddress->move(Px(50), m_lblAddress->y() + m_lblAddress->height() + Py(15));
    if (!m_startingAddress.isEmpty()) {
        m_cboAddress->setEditText(m_startingAddress);
        m_cboAddress->insertItem(0, m_cboAddress->currentText());
        m_timTimer->start();
        Naviga(m_startingAddress);
    }
}

void frmBrowser::Form_Resize() {
    const int larghezza = width();
    const int altezza = height();
    // The toolbar and the address bar are aligned to the top: they follow
    // the width. The rest keeps its last size where the new one would not be
    // positive.
    m_tbToolBar->setGeometry(0, 0, larghezza, m_tbToolBar->height());
    m_picAddress->setGeometry(0, m_tbToolBar->height(), larghezza, m_picAddress->height());
    const int cbo = larghezza - Px(100);
    if (cbo > 0)
        m_cboAddress->resize(cbo, m_cboAddress->height());
    const int brwL = larghezza - Px(100);
    if (brwL > 0)
        m_brwWebBrowser->resize(brwL, m_brwWebBrowser->height());
    const int brwA = altezza - (m_picAddress->y() + m_picAddress->height()) - Py(100);
    if (brwA > 0)
        m_brwWebBrowser->resize(m_brwWebBrowser->width(), brwA);
}

void frmBrowser::brwWebBrowser_DownloadComplete() {
    setWindowTitle(LocationName());
}

void frmBrowser::brwWebBrowser_NavigateComplete2() {
    setWindowTitle(LocationName());
    const QString indirizzo = LocationURL();
    int trovato = -1;
    for (int i = 0; i < m_cboAddress->count(); ++i) {
        if (m_cboAddress->itemText(i) == indirizzo) {
            trovato = i;
            break;
        }
    }
    m_addressListUpdating = true;
    if (trovato >= 0)
        m_cboAddress->removeItem(trovato);
    m_cboAddress->insertItem(0, indirizzo);
    m_cboAddress->setCurrentIndex(0);
    cboAddress_Click(); // the Click that selecting an entry raises
    m_addressListUpdating = false;
}

void frmBrowser::cboAddress_Click() {
    if (m_addressListUpdating)
        return;
    m_timTimer->start();
    Naviga(m_cboAddress->currentText());
}

void frmBrowser::cboAddress_KeyPress(int codice) {
    if (codice == 13)
        cboAddress_Click();
}

void frmBrowser::timTimer_Timer() {
    if (!Busy()) {
        m_timTimer->stop();
        setWindowTitle(LocationName());
    } else {
        setWindowTitle(QString::fromLatin1(kOccupato));
    }
}

void frmBrowser::tbToolBar_ButtonClick(const QString &chiave) {
    m_timTimer->start();
    QWebEngineHistory *storia = m_brwWebBrowser->history();
    if (chiave == QLatin1String("Back")) {
        if (storia->canGoBack()) {
            RichiestaInviata();
            m_brwWebBrowser->back();
        }
    } else if (chiave == QLatin1String("Forward")) {
        if (storia->canGoForward()) {
            RichiestaInviata();
            m_brwWebBrowser->forward();
        }
    } else if (chiave == QLatin1String("Refresh")) {
        if (!m_brwWebBrowser->url().isEmpty()) {
            RichiestaInviata();
            m_brwWebBrowser->reload();
        }
    } else if (chiave == QLatin1String("Home")) {
        Naviga(PaginaHome());
    } else if (chiave == QLatin1String("Search")) {
        Naviga(PaginaRicerca());
    } else if (chiave == QLatin1String("Stop")) {
        m_timTimer->stop();
        m_richiestaInAttesa = false;
        m_brwWebBrowser->stop();
        setWindowTitle(LocationName());
    }
}

void frmBrowser::Naviga(const QString &indirizzo) {
    const QString testo = indirizzo.trimmed();
    if (testo.isEmpty())
        return;
    const QUrl url = QUrl::fromUserInput(testo);
    if (!url.isValid())
        return;
    RichiestaInviata();
    m_brwWebBrowser->load(url);
}

void frmBrowser::RichiestaInviata() {
    m_richiestaInAttesa = true;
    m_richiestaDa.start();
}

int frmBrowser::Px(int twips) const {
    return TwipsInPixel(twips, logicalDpiX());
}
int frmBrowser::Py(int twips) const {
    return TwipsInPixel(twips, logicalDpiY());
}

} // namespace Brivona
