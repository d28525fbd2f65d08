/*
 * Runs the main window: it builds the toolbar, the status bar and a menu tree that stays hidden,
 * and on the first show loads the texts and opens the first document. Menu actions, toolbar
 * buttons and the area's context menu lead to shared methods, which reach the active MDI child
 * through FinestraFiglia. A document's caption doubles as its file path: opening and Save as
 * rename the window, and Save reads the path back from there. Closing stores the window's place
 * first and then closes the children.
 */
#include "shell/frmmain.h"

#include "esporta/esporta.h"
#include "finestrasito/esportasito.h"
#include "finestrasito/frmsito.h"
#include "numtext/formato.h"
#include "numtext/generale.h"
#include "numtext/messaggi.h"
#include "numtext/twips.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "ordinanza/tastiera.h"
#include "shell/comandi.h"
#include "shell/figliattivo.h"
#include "shell/impostazioni.h"
#include "testoricco/filetestoricco.h"
#include "ui/cartellainiziale.h"
#include "ui/dialogocomune.h"
#include "ui/risorse.h"

#include "accessori/browser.h"
#include "accessori/frmabout.h"
#include "accessori/pagineweb.h"

#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QIconEngine>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWidgetAction>

#include <QApplication>

#include <array>
#include <optional>

namespace Brivona {

namespace {

// Sizes in twips, 1440 to the inch. At 96 dpi a pixel is 15 twips, so the window is 11670 / 15 =
// 778 by 7680 / 15 = 512 pixels, the toolbar 28 high and the status bar 18.
constexpr double kLarghezzaTwips = 11670.0;
constexpr double kAltezzaTwips = 7680.0;
constexpr double kAltezzaToolbarTwips = 420.0;
constexpr double kAltezzaStatoTwips = 270.0;

// One row of the menu tree: a control name, its caption id and shortcut.
// An empty name is a separator line.
struct VoceMenu {
    const char *nome;
    int id;
    const char *scorciatoia;
};

// One top-level menu with its rows. CreaMenu writes each id as the caption in decimal digits and
// turns each nome into an object name, which is how Azione() and Menu() find the entries later.
struct MenuPrincipale {
    const char *nome;
    int id;
    std::initializer_list<VoceMenu> voci;
};

const std::array<MenuPrincipale, 5> &AlberoMenu() {
    // Static for more than speed: an initializer_list only refers to its rows, and the arrays
    // behind these lists live as long as this table does.
    static const std::array<MenuPrincipale, 5> albero = {{
        {"mnuFile",
         1000,
         {{"mnuFileNew", 1001, "Ctrl+N"},
          {"mnuFileOpen", 1002, "Ctrl+O"},
          {"mnuFileClose", 1003, ""},
          {"", 0, ""},
          {"mnuFileSave", 1004, ""},
          {"mnuFileSaveAs", 1005, ""},
          {"mnuFileSaveAll", 1006, ""},
          {"", 0, ""},
          {"mnuFileProperties", 1007, ""},
          {"", 0, ""},
          {"mnuFilePageSetup", 1008, ""},
          {"mnuFilePrintPreview", 1009, ""},
          {"mnuFilePrint", 1010, ""},
          {"", 0, ""},
          {"mnuFileSend", 1011, ""},
          {"", 0, ""},
          {"mnuFileExit", 1012, ""}}},
        {"mnuEdit",
         1013,
         {{"mnuEditUndo", 1014, ""},
          {"", 0, ""},
          {"mnuEditCut", 1015, "Ctrl+X"},
          {"mnuEditCopy", 1016, "Ctrl+C"},
          {"mnuEditPaste", 1017, "Ctrl+V"},
          {"mnuEditPasteSpecial", 1018, ""}}},
        {"mnuView",
         1019,
         {{"mnuViewToolbar", 1020, ""},
          {"mnuViewStatusBar", 1021, ""},
          {"", 0, ""},
          {"mnuViewRefresh", 1022, ""},
          {"mnuViewOptions", 1023, ""},
          {"mnuViewWebBrowser", 1024, ""}}},
        {"mnuWindow",
         1025,
         {{"mnuWindowNewWindow", 1026, ""},
          {"", 0, ""},
          {"mnuWindowCascade", 1027, ""},
          {"mnuWindowTileHorizontal", 1028, ""},
          {"mnuWindowTileVertical", 1029, ""},
          {"mnuWindowArrangeIcons", 1030, ""}}},
        {"mnuHelp",
         1031,
         {{"mnuHelpContents", 1032, ""},
          {"mnuHelpSearchForHelpOn", 1033, ""},
          {"", 0, ""},
          {"mnuHelpAbout", 1034, ""}}},
    }};
    return albero;
}

// One toolbar button. chiave is the text tbToolBar_ButtonClick compares, so the two must be
// changed together; tema is the icon name looked up first and figura the style's picture used when
// the theme has none.
struct PulsanteBarra {
    const char *chiave;
    int idTooltip;
    QStyle::StandardPixmap figura;
    const char *tema;
};

constexpr std::array<PulsanteBarra, 7> kPulsanti = {{
    {"New", 1035, QStyle::SP_FileIcon, "document-new"},
    {"Open", 1036, QStyle::SP_DialogOpenButton, "document-open"},
    {"Save", 1037, QStyle::SP_DialogSaveButton, "document-save"},
    {"Print", 1038, QStyle::SP_FileDialogDetailedView, "document-print"},
    {"Undo", 1039, QStyle::SP_ArrowBack, "edit-undo"},
    {"Help", 1040, QStyle::SP_DialogHelpButton, "help-contents"},
    {"Help What's This", 1041, QStyle::SP_TitleBarContextHelpButton, "help-whatsthis"},
}};

// A toolbar picture looked up in the icon theme only when it is first drawn:
// the toolbar starts hidden, and the theme lookup would cost more than the
// rest of the main window's creation.
class IconaPigra final : public QIconEngine {
public:
    IconaPigra(QString tema, QStyle::StandardPixmap figura) : m_tema(std::move(tema)), m_figura(figura) {}
    void paint(QPainter *pittore, const QRect &rettangolo, QIcon::Mode modo, QIcon::State stato) override {
        Icona().paint(pittore, rettangolo, Qt::AlignCenter, modo, stato);
    }
    QPixmap pixmap(const QSize &dimensione, QIcon::Mode modo, QIcon::State stato) override {
        return Icona().pixmap(dimensione, modo, stato);
    }
    QSize actualSize(const QSize &dimensione, QIcon::Mode modo, QIcon::State stato) override {
        // The buttons ask for their size while the toolbar is built: answer
        // without the lookup until a picture has been drawn.
        return m_icona ? m_icona->actualSize(dimensione, modo, stato) : dimensione;
    }
    // The copy starts without a looked-up icon and makes its own lookup when it is first drawn.
    QIconEngine *clone() const override { return new IconaPigra(m_tema, m_figura); }
    QString key() const override { return QStringLiteral("IconaPigra"); }

private:
    // Looks the icon up on the first call and keeps it for later ones. Only paint() and pixmap()
    // call it; a call from actualSize() would bring the cost back to the building of the toolbar.
    const QIcon &Icona() {
        if (!m_icona) {
            m_icona = QIcon::fromTheme(m_tema, QApplication::style()->standardIcon(m_figura));
        }
        return *m_icona;
    }

    QString m_tema;
    QStyle::StandardPixmap m_figura;
    std::optional<QIcon> m_icona;
};

// The hidden box on the toolbar that carries the separators' read-back test.
class CasellaNascosta final : public SupportoTesto {
public:
    // Both pointers are borrowed from the toolbar, which owns the box and its action, so this
    // object must not outlive it. Carica() uses it as a local for the length of one call.
    CasellaNascosta(QLineEdit *casella, QAction *azione) : m_casella(casella), m_azione(azione) {}
    void Nascondi() override {
        // A widget on a toolbar is shown and hidden through its action.
        m_azione->setVisible(false);
    }
    void ImpostaTesto(const QString &testo) override { m_casella->setText(testo); }
    QString Testo() const override { return m_casella->text(); }

private:
    QLineEdit *m_casella;
    QAction *m_azione;
};

// Keeps a frame filling the client area while the area changes size: the
// main window settling at its maximized size after the frame opened (at
// once on some platforms, later on others), the area's scroll bars coming
// and going, the main window resized. Once the frame is moved or resized,
// it keeps the place it was given.
class RiempieArea : public QObject {
public:
    // The frame is the parent, so the watch ends with the frame. Qt drops an event filter by
    // itself when the filter object is destroyed.
    RiempieArea(QWidget *area, QMdiSubWindow *figlio) : QObject(figlio), m_area(area), m_figlio(figlio) {
        m_figlio->setGeometry(m_area->rect());
        m_area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override {
        if (oggetto == m_area && evento->type() == QEvent::Resize) {
            const QSize prima = static_cast<QResizeEvent *>(evento)->oldSize();
            // The area already has its new size here, so the frame is compared with the old one.
            // When the area goes from 800 x 600 to 1000 x 700, a frame still at (0, 0) with 800 x
            // 600 grows along; one moved to (10, 10) no longer matches and the watch is given up.
            if (m_figlio->geometry() == QRect(QPoint(0, 0), prima)) {
                m_figlio->setGeometry(m_area->rect());
            } else {
                // deleteLater() acts only when control is back in the event loop, so the filter is
                // removed at once to keep a further resize from reaching this object.
                m_area->removeEventFilter(this);
                deleteLater();
            }
        }
        // The event is never consumed: the area must still handle its own resize.
        return false;
    }

private:
    QWidget *m_area;
    QMdiSubWindow *m_figlio;
};

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent), m_dialogo(std::make_unique<DialogoComune>(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU"));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setBackground(palette().brush(QPalette::Window));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    m_mdi->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_mdi, &QWidget::customContextMenuRequested, this, &frmMain::MenuArea);
    // While no window is open, one line in the empty area says where new
    // ones come from; it lets the right click through to the area's menu.
    m_lblAreaVuota = new QLabel(QString::fromUtf8(TestoAreaVuota), m_mdi->viewport());
    m_lblAreaVuota->setObjectName(QStringLiteral("lblAreaVuota"));
    m_lblAreaVuota->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblAreaVuota->setAlignment(Qt::AlignCenter);
    m_lblAreaVuota->hide();
    // The viewport's resizes and its children coming and going reach eventFilter() through this;
    // they decide the place of the empty area's line and whether it shows.
    m_mdi->viewport()->installEventFilter(this);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { AggiornaAreaVuota(); });

    // The menu comes last, because CollegaComandi() connects its toolbar entry to m_toolbar, which
    // must exist by then.
    CreaToolbar();
    CreaBarraDiStato();
    CreaMenu();

    resize(DaTwipsX(kLarghezzaTwips), DaTwipsY(kAltezzaTwips));
}

frmMain::~frmMain() {
    // The base class closes the child windows after this object is gone:
    // the empty area's line must not be looked after any more by then.
    m_mdi->viewport()->removeEventFilter(this);
    m_mdi->disconnect(this);
}

// Each axis converts with its own logical dpi, since the two can differ. At 96 dpi, 100 pixels are
// 1500 twips.
double frmMain::InTwipsX(int pixel) const {
    return PixelInTwipsEsatti(pixel, logicalDpiX());
}
double frmMain::InTwipsY(int pixel) const {
    return PixelInTwipsEsatti(pixel, logicalDpiY());
}
int frmMain::DaTwipsX(double twips) const {
    return TwipsInPixel(twips, logicalDpiX());
}
int frmMain::DaTwipsY(double twips) const {
    return TwipsInPixel(twips, logicalDpiY());
}

void frmMain::CreaToolbar() {
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setFixedHeight(DaTwipsY(kAltezzaToolbarTwips));
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    for (const PulsanteBarra &p : kPulsanti) {
        const QString chiave = QString::fromLatin1(p.chiave);
        const QIcon icona(new IconaPigra(QString::fromLatin1(p.tema), p.figura));
        m_icone.insert(chiave, icona);
        QAction *pulsante = m_toolbar->addAction(icona, chiave);
        pulsante->setData(chiave); // the button's key
        // The tooltip holds the text's number at first, in the same way as the menu captions.
        pulsante->setToolTip(QString::number(p.idTooltip));
    }
    // One connection serves all the buttons; PulsanteToolbar() tells them apart by the key stored
    // in the action's data.
    connect(m_toolbar, &QToolBar::actionTriggered, this, &frmMain::PulsanteToolbar);

    m_txtNascosto = new QLineEdit(QStringLiteral("Text1"), m_toolbar);
    m_txtNascosto->setObjectName(QStringLiteral("TxtNascosto"));
    // The toolbar wraps the box in an action, and it is this action that shows or hides it. It is
    // kept for CasellaNascosta.
    m_azioneTxtNascosto = m_toolbar->addWidget(m_txtNascosto);
    m_azioneTxtNascosto->setVisible(false);
    m_toolbar->hide();
}

void frmMain::CreaBarraDiStato() {
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("sbStatusBar"));
    barra->setSizeGripEnabled(true);
    barra->setFixedHeight(DaTwipsY(kAltezzaStatoTwips));
    m_pannelloStato = new QLabel(QStringLiteral("Stato"), barra);
    m_pannelloData = new QLabel(barra);
    m_pannelloOra = new QLabel(barra);
    // The stretch of 1 gives this panel the spare width; the date and the time take only what
    // their texts need.
    barra->addPermanentWidget(m_pannelloStato, 1);
    barra->addPermanentWidget(m_pannelloData);
    barra->addPermanentWidget(m_pannelloOra);
    // Fills the panels at once; the timer's first tick comes only after a second.
    AggiornaOrologio();
    m_orologio = new QTimer(this);
    m_orologio->setInterval(1000);
    connect(m_orologio, &QTimer::timeout, this, &frmMain::AggiornaOrologio);
    m_orologio->start();
}

void frmMain::AggiornaOrologio() {
    const QLocale locale = QLocale::system();
    // Read once for both panels, so that around midnight the date and the time belong to the same
    // moment.
    const QDateTime adesso = QDateTime::currentDateTime();
    m_pannelloData->setText(locale.toString(adesso.date(), QLocale::ShortFormat));
    m_pannelloOra->setText(locale.toString(adesso.time(), QLocale::ShortFormat));
}

void frmMain::CreaMenu() {
    QMenuBar *barra = menuBar();
    for (const MenuPrincipale &m : AlberoMenu()) {
        // The parent must be the window itself, because Menu() searches direct children only. The
        // entries below belong to their menu, and Azione() finds them because its search goes
        // through all levels.
        auto *menu = new QMenu(QString::number(m.id), this);
        menu->setObjectName(QString::fromLatin1(m.nome));
        barra->addMenu(menu);
        for (const VoceMenu &v : m.voci) {
            // The empty name is tested before anything else: a separator has no caption, no object
            // name and no command.
            if (*v.nome == '\0') {
                menu->addSeparator();
                continue;
            }
            auto *voce = new QAction(QString::number(v.id), menu);
            voce->setObjectName(QString::fromLatin1(v.nome));
            if (*v.scorciatoia != '\0') {
                voce->setShortcut(QKeySequence(QString::fromLatin1(v.scorciatoia)));
            }
            menu->addAction(voce);
        }
        menu->menuAction()->setVisible(false);
    }
    // With the menus and their bar hidden, their shortcuts are not active:
    // Ctrl+C, Ctrl+X, Ctrl+V reach the focused box of a document window.
    barra->hide();

    m_menuFinestra = Menu(QStringLiteral("mnuWindow"));
    connect(m_menuFinestra, &QMenu::aboutToShow, this, &frmMain::AggiornaElencoFinestre);

    // Marked before the commands are connected. Besides, setChecked() does not emit triggered, the
    // signal the bars follow, so setting the mark on does not bring up the hidden toolbar.
    for (const char *nome : {"mnuViewToolbar", "mnuViewStatusBar"}) {
        QAction *voce = Azione(QString::fromLatin1(nome));
        voce->setCheckable(true);
        voce->setChecked(true);
    }
    CollegaComandi();
}

void frmMain::CollegaComandi() {
    // Ties a menu entry, found by its object name, to a command. The inner lambda takes no
    // argument and so drops the checked state that triggered carries. A name must be spelled as in
    // AlberoMenu(), or no action is found to connect.
    const auto collega = [this](const char *nome, auto &&comando) {
        connect(Azione(QString::fromLatin1(nome)), &QAction::triggered, this,
                [comando = std::forward<decltype(comando)>(comando)] { comando(); });
    };
    collega("mnuFileNew", [this] { NuovoDocumento(); });
    collega("mnuFileOpen", [this] { ApriFile(false); });
    collega("mnuFileSave", [this] { SalvaFile(false); });
    collega("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
    collega("mnuFilePageSetup", [this] { mnuFilePageSetup_Click(); });
    collega("mnuFilePrint", [this] { StampaFile(); });
    collega("mnuFileExit", [this] { close(); });
    collega("mnuEditCut", [this] { mnuEditCut_Click(); });
    collega("mnuEditCopy", [this] { mnuEditCopy_Click(); });
    collega("mnuEditPaste", [this] { mnuEditPaste_Click(); });
    collega("mnuViewWebBrowser", [this] { mnuViewWebBrowser_Click(); });
    collega("mnuWindowNewWindow", [this] { NuovoDocumento(); });
    // The numbers passed to Arrange() are the values of ModoDisposizione: 0 cascade, 1 tile
    // horizontally, 2 tile vertically, 3 arrange icons.
    collega("mnuWindowCascade", [this] { Arrange(0); });
    collega("mnuWindowTileHorizontal", [this] { Arrange(1); });
    collega("mnuWindowTileVertical", [this] { Arrange(2); });
    collega("mnuWindowArrangeIcons", [this] { Arrange(3); });
    collega("mnuHelpContents", [this] { GuidaSommario(); });
    collega("mnuHelpSearchForHelpOn", [this] { GuidaSommario(); });
    collega("mnuHelpAbout", [this] { mnuHelpAbout_Click(); });
    // Toggle: the click inverts the check mark, then the bar follows it (the
    // toolbar starts hidden with its mark on).
    connect(Azione(QStringLiteral("mnuViewToolbar")), &QAction::triggered, m_toolbar, &QWidget::setVisible);
    connect(Azione(QStringLiteral("mnuViewStatusBar")), &QAction::triggered, statusBar(),
            &QWidget::setVisible);
    for (const char *nome :
         {"mnuFileClose", "mnuFileSaveAll", "mnuFileProperties", "mnuFilePrintPreview", "mnuFileSend",
          "mnuEditUndo", "mnuEditPasteSpecial", "mnuViewRefresh", "mnuViewOptions"}) {
        const QString testo =
            QStringLiteral("Aggiunge il codice per '") + QLatin1String(nome) + QStringLiteral("_Click'.");
        collega(nome, [this, testo] { Segnaposto(testo); });
    }
}

// Rebuilds the list of open windows each time the Window menu is about to show, so it follows
// windows opened, closed or renamed in between. m_elencoFinestre holds just what was added here,
// the separator included, so the menu's fixed entries are left alone.
void frmMain::AggiornaElencoFinestre() {
    for (QAction *a : std::as_const(m_elencoFinestre)) {
        m_menuFinestra->removeAction(a);
        delete a;
    }
    m_elencoFinestre.clear();
    const auto figli = m_mdi->subWindowList();
    if (figli.isEmpty()) {
        return;
    }
    m_elencoFinestre.append(m_menuFinestra->addSeparator());
    int numero = 0;
    for (QMdiSubWindow *figlio : figli) {
        // The title is put in last, so a "%1" inside it stays as it is. The second window, titled
        // Document 1, becomes "&2 Document 1", with 2 as its access key.
        QAction *voce =
            m_menuFinestra->addAction(QStringLiteral("&%1 %2").arg(++numero).arg(figlio->windowTitle()));
        voce->setCheckable(true);
        voce->setChecked(figlio == m_mdi->currentSubWindow());
        connect(voce, &QAction::triggered, this, [this, figlio] { m_mdi->setActiveSubWindow(figlio); });
        m_elencoFinestre.append(voce);
    }
}

// Searches children at every level and returns null when no action has that name.
QAction *frmMain::Azione(const QString &nome) const {
    return findChild<QAction *>(nome);
}

QMenu *frmMain::Menu(const QString &nome) const {
    return findChild<QMenu *>(nome, Qt::FindDirectChildrenOnly);
}

QWidget *frmMain::FiglioAttivo() const {
    // currentSubWindow: the active child even while the main window itself
    // is not the active window.
    QMdiSubWindow *figlio = m_mdi->currentSubWindow();
    return figlio != nullptr ? figlio->widget() : nullptr;
}

// Puts a document or browser window into the area and makes it the active child, the one
// FiglioAttivo() returns from then on. The area wraps the widget in a frame that takes ownership
// of it.
QMdiSubWindow *frmMain::AggiungiFiglio(QWidget *finestra) {
    // Frameless at the top left of the client area: no caption bar to drag
    // it by, no minimise or maximise button.
    QMdiSubWindow *figlio = m_mdi->addSubWindow(finestra, Qt::SubWindow | Qt::FramelessWindowHint);
    // Closing the frame destroys it together with the window inside, so pointers to either must
    // not be kept past a close.
    figlio->setAttribute(Qt::WA_DeleteOnClose);
    figlio->move(0, 0);
    figlio->show();
    m_mdi->setActiveSubWindow(figlio);
    return figlio;
}

// Makes a document window without placing it: the caller must hand it to AggiungiFiglio(). The
// caption is the caller's business too, as NuovoDocumento() numbers it and Carica() leaves it
// alone. The dialog object is the one the main window's own commands use.
frmDocument *frmMain::CreaDocumento() {
    auto *documento = new frmDocument(nullptr, m_dialogo.get(), m_ambiente);
    documento->Graph1()->setToolTip(QString::fromUtf8(SuggerimentoGraph1));
    InstallaEsportazioni(*documento, [this](QMenu &menu) {
        menu.addSeparator();
        // Once the menu is done with the click, as its other commands.
        connect(
            menu.addAction(QString::fromUtf8(VoceNuovoSito)), &QAction::triggered, this,
            [this] { NuovoSito(); }, Qt::QueuedConnection);
    });
    return documento;
}

// Opens a site window with a count of its own, apart from that of the documents: the first is
// "Spettro NTC 2018 (sito) 1". It does not go through AggiungiFiglio(), because it keeps a normal
// frame that the user can move and resize.
frmSito *frmMain::NuovoSito() {
    ++m_contaSiti;
    auto *sito = new frmSito(nullptr, m_dialogo.get(), nullptr, m_ambiente);
    InstallaEsportazioniSito(*sito);
    connect(sito, &frmSito::GuidaRichiesta, this, [this](const QString &sezione) { ApriGuida(sezione); });
    sito->setWindowTitle(QStringLiteral("Spettro NTC 2018 (sito) ") + QString::number(m_contaSiti));
    QMdiSubWindow *figlio = m_mdi->addSubWindow(sito);
    figlio->setAttribute(Qt::WA_DeleteOnClose);
    // Attached before show(), so the frame first appears at the size of the area. The watcher is
    // owned by the frame.
    new RiempieArea(m_mdi->viewport(), figlio);
    figlio->show();
    m_mdi->setActiveSubWindow(figlio);
    // Comes after the activation, so that the keyboard focus ends up on the site window.
    sito->setFocus(Qt::OtherFocusReason);
    return sito;
}

void frmMain::AggiornaAreaVuota() {
    // The window closing is still in the list while it goes.
    int aperte = 0;
    // Counts the windows on show, not the length of the list. When the last window closes, the
    // list may still hold 1 entry while aperte is already 0, and the line appears.
    for (QMdiSubWindow *figlio : m_mdi->subWindowList()) {
        aperte += figlio->isVisible() && !figlio->testAttribute(Qt::WA_WState_Hidden) ? 1 : 0;
    }
    // The label covers the whole viewport, so its centred text stays in the middle after a resize.
    m_lblAreaVuota->setGeometry(m_mdi->viewport()->rect());
    m_lblAreaVuota->setVisible(aperte == 0);
}

bool frmMain::eventFilter(QObject *oggetto, QEvent *evento) {
    if (oggetto == m_mdi->viewport() &&
        (evento->type() == QEvent::Resize || evento->type() == QEvent::ChildRemoved ||
         evento->type() == QEvent::ChildAdded)) {
        // Put off to the next turn of the event loop: these events arrive while the child is still
        // being added or removed, when the list and the visible states are not settled. The timer
        // is bound to this window and does not fire once it is gone.
        QTimer::singleShot(0, this, [this] { AggiornaAreaVuota(); });
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

// Opens the empty area's own menu. The position is in the viewport's coordinates, hence the search
// and the mapping through the viewport. childAt() passes over widgets transparent to the mouse, so
// a right click on the empty area's line counts as one on the background.
void frmMain::MenuArea(const QPoint &posizione) {
    // Only the area's own background: a child window's controls keep their
    // own behaviour.
    if (m_mdi->viewport()->childAt(posizione) != nullptr) {
        return;
    }
    // popup() returns while the menu is still open, so the menu cannot be a local object; it
    // deletes itself when it closes. The queued connections run the commands after the menu has
    // finished with the click.
    auto *menu = new QMenu(m_mdi);
    menu->setObjectName(QStringLiteral("MenuMDIArea"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(
        menu->addAction(QString::fromUtf8(VoceNuovoSito)), &QAction::triggered, this, [this] { NuovoSito(); },
        Qt::QueuedConnection);
    connect(
        menu->addAction(QString::fromUtf8(VoceNuovoOrdinanza)), &QAction::triggered, this,
        [this] { NuovoDocumento(); }, Qt::QueuedConnection);
    menu->popup(m_mdi->viewport()->mapToGlobal(posizione));
}

frmDocument *frmMain::NuovoDocumento() {
    // Counted up first, so the first window opened by a command is "Document 1". The caption must
    // go on starting with "Document": SalvaFile() takes that as the sign of a text without a file.
    ++m_contaDocumenti;
    frmDocument *documento = CreaDocumento();
    documento->setWindowTitle(QStringLiteral("Document ") + QString::number(m_contaDocumenti));
    AggiungiFiglio(documento);
    return documento;
}

void frmMain::showEvent(QShowEvent *evento) {
    QMainWindow::showEvent(evento);
    if (!m_caricato) {
        // Set before Carica() runs, so a show event arriving meanwhile cannot start the loading
        // twice. Later shows, as after hiding the window, skip it too.
        m_caricato = true;
        Carica();
    }
}

// Loads the program on the first show, in a fixed order: the texts, the start-up with the hidden
// box, the keypad's point, and only then the first document, which is thus created with all of
// this in place.
void frmMain::Carica() {
    CaricaTestiRisorse(this);
    CasellaNascosta casella(m_txtNascosto, m_azioneTxtNascosto);
    InizializzaProgramma(casella, MessaggiCorrenti(), true);
    ImpostaPuntoTastierino(false);
    // The first document window keeps its own caption "Document";
    // ContaDocumenti stays 0.
    AggiungiFiglio(CreaDocumento());
    // Emitted last, so a receiver already finds the first document as the active child.
    emit CaricamentoFinito();
}

void frmMain::ScriviImpostazioni() {
    // The frame's geometry is taken, title bar and borders included, not the client area alone.
    // The values are stored in twips: at 96 dpi a frame 800 pixels wide is written as 12000.
    const QRect g = frameGeometry();
    QList<QPair<QString, QString>> valori;
    const QChar decimale = m_ambiente.Separatori().decimale;
    const auto scrivi = [&](const char *chiave, double twips) {
        // The number is narrowed to single precision before it becomes text, and is written with
        // the decimal separator of m_ambiente.
        valori.append({QString::fromLatin1(chiave), TestoGenerale(static_cast<float>(twips), decimale)});
    };
    scrivi("MainLeft", InTwipsX(g.x()));
    scrivi("MainTop", InTwipsY(g.y()));
    scrivi("MainWidth", InTwipsX(g.width()));
    scrivi("MainHeight", InTwipsY(g.height()));
    // The namespace must be spelled out: inside the class the plain name finds this method, which
    // takes no arguments, and hides the function that writes the settings.
    if (!Brivona::ScriviImpostazioni(QString::fromLatin1(kSezioneImpostazioni), valori).ok()) {
        // The close goes on: the position is only a convenience.
        qWarning("brivona: the window position could not be stored in %s",
                 qUtf8Printable(PercorsoImpostazioni()));
    }
}

void frmMain::closeEvent(QCloseEvent *evento) {
    // A minimized window has no useful place to remember, so the values stored before are kept.
    if (!isMinimized()) {
        ScriviImpostazioni();
    }
    // Runs after the settings are written. Its outcome is not asked for: the main window closes
    // whatever the children answer.
    m_mdi->closeAllSubWindows();
    evento->accept(); // never refused
}

void frmMain::PulsanteToolbar(QAction *pulsante) {
    tbToolBar_ButtonClick(pulsante->data().toString());
}

// Maps a button's key to its command; an unknown key does nothing. Open and Save pass true, so a
// failed load or write shows no message here, while the menu entries for the same commands pass
// false and report it.
void frmMain::tbToolBar_ButtonClick(const QString &chiave) {
    const auto segnaposto = [this, &chiave] {
        Segnaposto(QStringLiteral("Aggiunge il codice per il pulsante '") + chiave + QStringLiteral("'."));
    };
    if (chiave == QLatin1String("New")) {
        NuovoDocumento();
    } else if (chiave == QLatin1String("Open")) {
        ApriFile(true);
    } else if (chiave == QLatin1String("Save")) {
        SalvaFile(true);
    } else if (chiave == QLatin1String("Print")) {
        StampaFile();
    } else if (chiave == QLatin1String("Undo") || chiave == QLatin1String("Help") ||
               chiave == QLatin1String("Help What's This")) {
        segnaposto();
    }
}

void frmMain::Arrange(int modo) {
    DisponiFinestre(*m_mdi, modo);
}

void frmMain::ErroreFile(const QString &descrizione) {
    MessaggiCorrenti().Mostra({QString::fromUtf8(TitoloApplicazione), descrizione, IconaMessaggio::Errore});
}

void frmMain::ApriFile(bool saltaErrori) {
    // The command needs a window to load into, so a document is created before the dialog is
    // shown; it stays open if the dialog is then cancelled.
    if (FiglioAttivo() == nullptr) {
        NuovoDocumento();
    }
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Apri;
    richiesta.titolo = QStringLiteral("Apri");
    richiesta.filtri = DialogoComune::FiltriQt(QString::fromUtf8(FiltroTuttiIFile));
    const RispostaDialogo risposta = m_dialogo->Mostra(richiesta);
    if (!risposta.confermato) {
        return;
    }
    const QString percorso = risposta.percorso;
    // Read after the dialog has closed, so the file goes into the child active at that moment. A
    // child without a text box gives an error result, handled below like a failed load.
    const FinestraFiglia figlio(FiglioAttivo());
    QTextEdit *testo = figlio.rtfText();
    const EsitoFile esito = testo != nullptr
                                ? CaricaFileRtf(*testo, percorso)
                                : EsitoFile(Errore::Io(percorso, QString::fromUtf8(MsgSenzaTesto)));
    if (!esito.ok()) {
        // The caption is renamed only after a successful load.
        if (!saltaErrori) {
            ErroreFile(TestoErrore(esito));
        }
        return;
    }
    figlio.ImpostaCaption(percorso);
}

namespace {

// The save dialog of Save and Save as. It asks before replacing an existing
// file: the name offered is always the user's own choice, never one left
// from another command.
RichiestaDialogo RichiestaRtf(const QString &titolo) {
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Salva;
    richiesta.titolo = titolo;
    richiesta.filtri = DialogoComune::FiltriQt(QString::fromUtf8(FiltroTuttiIFile));
    richiesta.flags = FlagDialogo::ConfermaSovrascrittura;
    return richiesta;
}

// Save and Save as write the child's text; a child without one refuses.
EsitoFile SalvaTesto(QTextEdit *testo, const QString &percorso) {
    // A missing text box is turned into the same result type as a failed write, so both callers
    // report the two cases in one way.
    return testo != nullptr ? SalvaFileRtf(*testo, percorso)
                            : EsitoFile(Errore::Io(percorso, QString::fromUtf8(MsgSenzaTesto)));
}

} // namespace

// Saves the active child under the path in its caption, and asks for a path only when the caption
// shows there is none yet. With no child it does nothing.
void frmMain::SalvaFile(bool saltaErrori) {
    const FinestraFiglia figlio(FiglioAttivo());
    if (!figlio.Esiste()) {
        return;
    }
    QString percorso = figlio.Caption();
    // Only the first 8 characters count: "Document" and "Document 3" open the dialog, while a
    // caption such as "/tmp/prova.rtf", set by an earlier open or Save as, is written to directly.
    // The comparison is case-sensitive.
    if (percorso.left(8) == QLatin1String("Document")) {
        const RispostaDialogo risposta = m_dialogo->Mostra(RichiestaRtf(QStringLiteral("Salva")));
        if (!risposta.confermato) {
            return;
        }
        // The caption stays: the next Save asks again.
        percorso = risposta.percorso;
    }
    const EsitoFile esito = SalvaTesto(figlio.rtfText(), percorso);
    if (!esito.ok() && !saltaErrori) {
        ErroreFile(TestoErrore(esito));
    }
}

void frmMain::mnuFileSaveAs_Click() {
    const FinestraFiglia figlio(FiglioAttivo());
    if (!figlio.Esiste()) {
        return;
    }
    const RispostaDialogo risposta = m_dialogo->Mostra(RichiestaRtf(QStringLiteral("Salva con nome")));
    if (!risposta.confermato) {
        return;
    }
    const QString percorso = risposta.percorso;
    // Caption first, file second: a failed write leaves the new caption.
    figlio.ImpostaCaption(percorso);
    const EsitoFile esito = SalvaTesto(figlio.rtfText(), percorso);
    if (!esito.ok()) {
        ErroreFile(TestoErrore(esito));
    }
}

void frmMain::mnuFilePageSetup_Click() {
    // Errors are skipped, a cancel among them; the result is not used.
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Stampante;
    richiesta.titolo = QStringLiteral("Imposta pagina");
    richiesta.flags = FlagStampante::ImpostaStampante;
    m_dialogo->Mostra(richiesta);
}

void frmMain::StampaFile() {
    const FinestraFiglia figlio(FiglioAttivo());
    if (!figlio.Esiste()) {
        return;
    }
    int flags = FlagStampante::RestituisciContesto | FlagStampante::NessunIntervallo;
    QTextEdit *testo = figlio.rtfText();
    // The dialog is told about a selection only when there is one. The test for null comes first,
    // because a browser window gets this far without a text box.
    if (testo != nullptr && testo->textCursor().hasSelection()) {
        flags += FlagStampante::Selezione;
    }
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Stampante;
    richiesta.titolo = QStringLiteral("Stampa");
    richiesta.flags = flags;
    const RispostaDialogo risposta = m_dialogo->Mostra(richiesta);
    if (!risposta.confermato) {
        return; // cancelled: nothing is printed
    }
    // A browser window has no text: nothing is printed.
    if (testo != nullptr) {
        // The printer is the one held by the dialog object, so it is fetched after the user has
        // confirmed. StampaSelezione() itself chooses between the selection and the whole content.
        StampaSelezione(*testo, m_dialogo->Stampante());
    }
}

void frmMain::mnuEditCut_Click() {
    // rtfText() is null both for no active child and for a child without a text box, so this one
    // test covers the two; Copy and Paste rely on it as well.
    if (QTextEdit *testo = FinestraFiglia(FiglioAttivo()).rtfText()) {
        TagliaSelezione(*testo);
    }
}

void frmMain::mnuEditCopy_Click() {
    if (const QTextEdit *testo = FinestraFiglia(FiglioAttivo()).rtfText()) {
        CopiaSelezione(*testo);
    }
}

void frmMain::mnuEditPaste_Click() {
    if (QTextEdit *testo = FinestraFiglia(FiglioAttivo()).rtfText()) {
        IncollaAppunti(*testo);
    }
}

void frmMain::mnuViewWebBrowser_Click() {
    // Created without a parent, because AggiungiFiglio() gives it to its frame. A null result
    // means that no browser window could be made, and ErroreBrowser() supplies the text for the
    // message.
    QWidget *browser = ApriBrowser(nullptr, IndirizzoIniziale());
    if (browser == nullptr) {
        ErroreFile(ErroreBrowser());
        return;
    }
    AggiungiFiglio(browser);
}

void frmMain::GuidaSommario() {
    const QString guida = HelpFile();
    // An empty path means that no help file is set; the user is told so, under the window's own
    // title, and nothing is opened.
    if (guida.isEmpty()) {
        MessaggiCorrenti().Mostra({windowTitle(),
                                   QStringLiteral("Impossibile visualizzare il Sommario della Guida. Nessun "
                                                  "file della Guida associato al progetto."),
                                   IconaMessaggio::Informazione});
        return;
    }
    // The platform's viewer stands for the help engine; its result is not
    // used.
    QDesktopServices::openUrl(QUrl::fromLocalFile(guida));
}

// Opens the guide in a browser child at one section, on request of a site window. The section's
// name becomes the fragment of the address: "dati" gives the guide's address followed by "#dati".
// Each request opens a new child window.
void frmMain::ApriGuida(const QString &sezione) {
    QWidget *browser = ApriBrowser(nullptr, IndirizzoGuida() + QLatin1Char('#') + sezione);
    if (browser == nullptr) {
        ErroreFile(ErroreBrowser());
        return;
    }
    AggiungiFiglio(browser);
}

void frmMain::mnuHelpAbout_Click() {
    frmAbout::Mostra(this);
}

void frmMain::Segnaposto(const QString &testo) {
    MessaggiCorrenti().Mostra({QString::fromUtf8(TitoloApplicazione), testo, IconaMessaggio::Nessuna});
}

} // namespace Brivona
