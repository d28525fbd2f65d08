/*
 * Runs a window that collects acceleration records, scales them and checks their mean spectrum
 * against the target of the window that opened it. Records read from files and records made by the
 * generator both end in m_insieme. Aggiorna is the hub: it asks m_fonte for the target, reads the
 * boxes, fills m_risultato and redraws verdict, list and charts. Row, record, factor and colour
 * share one index, so a change to m_insieme must be followed by Aggiorna before the results are
 * read by that index. Vista hands the results to exports and report, EsportaStorie writes the
 * scaled histories.
 */
#include "finestraaccelerogrammi/frmaccelerogrammi.h"

#include "finestraaccelerogrammi/dialogogenera.h"

#include "accelerogrammi/oscillatore.h"
#include "finestraaccelerogrammi/menuaccelerogrammi.h"
#include "grafico/diagramma.h"
#include "numtext/lettura.h"
#include "numtext/messaggi.h"
#include "ui/dialogocomune.h"
#include "ui/salvaesportazione.h"
#include "vista/esportavista.h"
#include "vista/vistafinestra.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cassert>
#include <cmath>

namespace Brivona {

namespace {

namespace A = Accelerogrammi;

// The records' colours, in turn.
const QColor ColoriRegistrazioni[] = {QColor(31, 119, 180), QColor(44, 160, 44),   QColor(148, 103, 189),
                                      QColor(140, 86, 75),  QColor(227, 119, 194), QColor(127, 127, 127),
                                      QColor(188, 189, 34), QColor(23, 190, 207)};
const QColor ColoreBersaglio(200, 30, 30);

// Takes no decimal character, unlike TestoDecimale below; it serves the chart titles and the
// report, while the list uses the other.
QString Num(double x, int cifre = 4) {
    return QString::fromStdString(A::NumeroTesto(x, cifre));
}

// A number of the list and of a generated record's station: up to cifre
// significant digits, the regional decimal character.
QString TestoDecimale(double x, int cifre, QChar decimale) {
    // The 'g' format drops trailing zeros and turns to an exponent for large values: with 4 digits
    // and a comma, 0.123456 gives "0,1235" and 123456 gives "1,235e+05".
    return QString::number(x, 'g', cifre).replace(QLatin1Char('.'), decimale);
}

// The break leads to the last return, so a value outside the enumeration also reads "naturali".
QString TestoTipo(A::TipoStorie tipo) {
    switch (tipo) {
    case A::TipoStorie::Artificiali:
        return QStringLiteral("artificiali");
    case A::TipoStorie::Simulate:
        return QStringLiteral("simulate");
    case A::TipoStorie::Naturali:
        break;
    }
    return QStringLiteral("naturali");
}

// Pairs x and y by index and stops at the shorter of the two, so vectors of unequal length lose
// their tail instead of being read past the end.
Curva CurvaDi(const QString &nome, const std::vector<double> &x, const std::vector<double> &y,
              const AspettoCurva &aspetto, bool legenda) {
    QList<QPointF> punti;
    punti.reserve(qsizetype(x.size()));
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        punti.append(QPointF(x[i], y[i]));
    }
    Curva c(nome, aspetto, punti);
    c.inLegenda = legenda;
    return c;
}

void PreparaGrafico(Diagramma &grafico, QChar decimale) {
    grafico.ImpostaTestoNumero(TestoNumeroRegionale(decimale));
}

// The reader's refusals that ask for what the window's boxes give.
bool ChiedeOpzioni(const QString &messaggio) {
    // The refusal is recognised by the end of its text, since what comes before it may vary. The
    // wording here and in the reader must stay equal: if one changes, AggiungiFile no longer tries
    // the step and unit of the boxes.
    return messaggio.endsWith(QLatin1String("va indicato il passo temporale")) ||
           messaggio.endsWith(QStringLiteral("(g, m/s² o cm/s²)"));
}

} // namespace

// The source window is the Qt parent, so it owns this one and MostraAccelerogrammi can find it
// again; Qt::Window still makes it a window of its own. Boxes get their starting values before any
// signal is connected, otherwise Aggiorna would run on a half-built window.
frmAccelerogrammi::frmAccelerogrammi(FinestraVista &finestra, FonteBersaglio bersaglio)
    : QWidget(&finestra.Widget(), Qt::Window), m_finestra(finestra), m_fonte(std::move(bersaglio)),
      m_tabRegistrazioni(new QTableWidget(0, 7, this)), m_grfSpettri(new Diagramma(this)),
      m_grfStoria(new Diagramma(this)), m_lblVerdetto(new QLabel(this)), m_cboTipo(new QComboBox(this)),
      m_txtPeriodo(new QLineEdit(this)), m_txtT1(new QLineEdit(this)), m_txtT2(new QLineEdit(this)),
      m_cboScala(new QComboBox(this)), m_txtScalaMassima(new QLineEdit(QStringLiteral("4"), this)),
      m_txtFattore(new QLineEdit(QStringLiteral("1"), this)), m_txtPasso(new QLineEdit(this)),
      m_cboUnita(new QComboBox(this)),
      m_chkCoppie(new QCheckBox(QStringLiteral("Componenti a &coppie"), this)),
      m_chkGeotecnica(new QCheckBox(QStringLiteral("Opera &geotecnica"), this)),
      m_cmdGenera(new QPushButton(QStringLiteral("Genera accelerogrammi artificiali..."), this)),
      m_cmdAggiungi(new QPushButton(QStringLiteral("Aggiungi registrazioni..."), this)),
      m_cmdRimuovi(new QPushButton(QStringLiteral("Rimuovi"), this)) {
    setObjectName(QStringLiteral("frmAccelerogrammi"));
    setAcceptDrops(true);
    const QChar decimale = Ambiente().Separatori().decimale;

    m_tabRegistrazioni->setObjectName(QStringLiteral("tabRegistrazioni"));
    m_tabRegistrazioni->setAccessibleName(QStringLiteral("Registrazioni"));
    m_tabRegistrazioni->setHorizontalHeaderLabels({QStringLiteral("File"), QStringLiteral("Evento"),
                                                   QStringLiteral("Stazione"), QStringLiteral("Passo [s]"),
                                                   QStringLiteral("Lunghezza [s]"), QStringLiteral("PGA [g]"),
                                                   QStringLiteral("Fattore")});
    m_tabRegistrazioni->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabRegistrazioni->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Scelta reads one row, and the history chart shows one record, so the list allows a single
    // selection.
    m_tabRegistrazioni->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabRegistrazioni->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabRegistrazioni->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_tabRegistrazioni->horizontalHeader()->setStretchLastSection(true);
    m_tabRegistrazioni->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_grfSpettri->setObjectName(QStringLiteral("grfSpettri"));
    m_grfSpettri->setAccessibleName(QStringLiteral("Grafico degli spettri delle registrazioni"));
    PreparaGrafico(*m_grfSpettri, decimale);
    m_grfStoria->setObjectName(QStringLiteral("grfStoria"));
    m_grfStoria->setAccessibleName(QStringLiteral("Grafico dell'accelerazione nel tempo"));
    PreparaGrafico(*m_grfStoria, decimale);
    Asse x = m_grfStoria->AsseX();
    x.titolo = QStringLiteral("t [s]");
    x.unita = QStringLiteral("s");
    m_grfStoria->ImpostaAsseX(x);
    Asse y = m_grfStoria->AsseY();
    y.titolo = QStringLiteral("a [g]");
    y.unita = QStringLiteral("g");
    m_grfStoria->ImpostaAsseY(y);

    m_lblVerdetto->setObjectName(QStringLiteral("lblVerdetto"));
    m_lblVerdetto->setWordWrap(true);
    m_lblVerdetto->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_cboTipo->setObjectName(QStringLiteral("cboTipo"));
    // The order matters: LeggiScelta casts the index to TipoStorie and GeneraArtificiali sets the
    // index from it. A new entry has to keep the list and the enumeration in step.
    m_cboTipo->addItems(
        {QStringLiteral("naturali"), QStringLiteral("artificiali"), QStringLiteral("simulate")});
    m_cboTipo->setAccessibleName(QStringLiteral("Tipo di storie"));
    m_txtPeriodo->setObjectName(QStringLiteral("txtPeriodo"));
    m_txtPeriodo->setAccessibleName(QStringLiteral("Periodo della struttura T [s]"));
    m_txtPeriodo->setText(QStringLiteral("1"));
    m_txtT1->setObjectName(QStringLiteral("txtT1"));
    m_txtT1->setAccessibleName(QStringLiteral("Intervallo dei periodi, T1 [s]"));
    m_txtT2->setObjectName(QStringLiteral("txtT2"));
    m_txtT2->setAccessibleName(QStringLiteral("Intervallo dei periodi, T2 [s]"));
    m_cboScala->setObjectName(QStringLiteral("cboScala"));
    // LeggiScelta, Aggiorna and the report test these by position: 0 automatic, 1 none, 2 given.
    m_cboScala->addItems({QStringLiteral("automatica"), QStringLiteral("nessuna"), QStringLiteral("data")});
    m_cboScala->setAccessibleName(QStringLiteral("Scala"));
    m_txtScalaMassima->setObjectName(QStringLiteral("txtScalaMassima"));
    m_txtScalaMassima->setAccessibleName(QStringLiteral("Fattore di scala massimo"));
    m_txtFattore->setObjectName(QStringLiteral("txtFattore"));
    m_txtFattore->setAccessibleName(QStringLiteral("Fattore di scala dato"));
    m_txtPasso->setObjectName(QStringLiteral("txtPasso"));
    m_txtPasso->setAccessibleName(QStringLiteral("Passo dei file di testo [s]"));
    m_cboUnita->setObjectName(QStringLiteral("cboUnita"));
    // AggiungiFile reads the unit by position. The first entry means that no unit is passed to the
    // reader.
    m_cboUnita->addItems({QStringLiteral("(da indicare)"), QStringLiteral("g"), QStringLiteral("m/s²"),
                          QStringLiteral("cm/s²")});
    m_cboUnita->setAccessibleName(QStringLiteral("Unità dei file di testo"));
    m_chkCoppie->setObjectName(QStringLiteral("chkCoppie"));
    m_chkCoppie->setToolTip(
        QStringLiteral("Le registrazioni, nel loro ordine, a due a due: le due componenti "
                       "orizzontali di una storia, con un solo fattore di scala"));
    m_chkGeotecnica->setObjectName(QStringLiteral("chkGeotecnica"));
    m_chkGeotecnica->setToolTip(
        QStringLiteral("L'analisi è di un'opera geotecnica: le storie artificiali non sono "
                       "ammesse"));
    m_cmdGenera->setObjectName(QStringLiteral("cmdGenera"));
    m_cmdAggiungi->setObjectName(QStringLiteral("cmdAggiungi"));
    m_cmdRimuovi->setObjectName(QStringLiteral("cmdRimuovi"));

    auto *scelte = new QGridLayout;
    // The texts contain characters outside ASCII, so they are read as UTF-8. The buddy makes the
    // letter after & move the focus to the box.
    const auto etichetta = [this](const char *testo, QWidget *casella) {
        auto *l = new QLabel(QString::fromUtf8(testo), this);
        l->setBuddy(casella);
        return l;
    };
    scelte->addWidget(etichetta("&Tipo di storie:", m_cboTipo), 0, 0);
    scelte->addWidget(m_cboTipo, 0, 1);
    scelte->addWidget(etichetta("&Periodo T [s]:", m_txtPeriodo), 0, 2);
    scelte->addWidget(m_txtPeriodo, 0, 3);
    scelte->addWidget(etichetta("oppure T&1–T2 [s]:", m_txtT1), 0, 4);
    scelte->addWidget(m_txtT1, 0, 5);
    scelte->addWidget(m_txtT2, 0, 6);
    scelte->addWidget(etichetta("&Scala:", m_cboScala), 1, 0);
    scelte->addWidget(m_cboScala, 1, 1);
    scelte->addWidget(etichetta("&Massimo:", m_txtScalaMassima), 1, 2);
    scelte->addWidget(m_txtScalaMassima, 1, 3);
    scelte->addWidget(etichetta("&Fattore dato:", m_txtFattore), 1, 4);
    scelte->addWidget(m_txtFattore, 1, 5);
    scelte->addWidget(m_chkCoppie, 1, 6);
    scelte->addWidget(etichetta("File di testo: pa&sso [s]:", m_txtPasso), 2, 0);
    scelte->addWidget(m_txtPasso, 2, 1);
    scelte->addWidget(etichetta("&unità:", m_cboUnita), 2, 2);
    scelte->addWidget(m_cboUnita, 2, 3);
    scelte->addWidget(m_chkGeotecnica, 2, 6);

    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_cmdAggiungi);
    pulsanti->addWidget(m_cmdRimuovi);
    pulsanti->addWidget(m_cmdGenera);
    pulsanti->addStretch(1);

    auto *sinistra = new QVBoxLayout;
    sinistra->addLayout(pulsanti);
    sinistra->addWidget(m_tabRegistrazioni, 1);
    sinistra->addWidget(m_grfStoria, 1);
    auto *centro = new QHBoxLayout;
    centro->addLayout(sinistra, 1);
    centro->addWidget(m_grfSpettri, 1);
    auto *colonna = new QVBoxLayout(this);
    colonna->addLayout(scelte);
    colonna->addLayout(centro, 1);
    colonna->addWidget(m_lblVerdetto);
    resize(1250, 720);

    // The step and the unit of text files are missing here on purpose of use: they matter only
    // when AggiungiFile reads a file, and changing them leaves the records already loaded as they
    // are.
    for (QLineEdit *casella : {m_txtPeriodo, m_txtT1, m_txtT2, m_txtScalaMassima, m_txtFattore}) {
        connect(casella, &QLineEdit::textChanged, this, &frmAccelerogrammi::Aggiorna);
    }
    for (QComboBox *scelta : {m_cboTipo, m_cboScala}) {
        connect(scelta, &QComboBox::currentIndexChanged, this, &frmAccelerogrammi::Aggiorna);
    }
    connect(m_chkCoppie, &QCheckBox::toggled, this, &frmAccelerogrammi::Aggiorna);
    connect(m_chkGeotecnica, &QCheckBox::toggled, this, &frmAccelerogrammi::Aggiorna);
    connect(m_cmdGenera, &QPushButton::clicked, this, &frmAccelerogrammi::ChiediGenerazione);
    connect(m_tabRegistrazioni, &QTableWidget::itemSelectionChanged, this, &frmAccelerogrammi::MostraStoria);
    connect(m_cmdAggiungi, &QPushButton::clicked, this, &frmAccelerogrammi::ChiediFile);
    connect(m_cmdRimuovi, &QPushButton::clicked, this, &frmAccelerogrammi::RimuoviScelta);
    // Delete on the list removes the chosen record, as the button does.
    auto *elimina = new QAction(QStringLiteral("Rimuovi registrazione"), m_tabRegistrazioni);
    elimina->setShortcut(QKeySequence::Delete);
    // Limits the key to the moments when the list itself has the focus, so Delete still erases
    // text in the boxes.
    elimina->setShortcutContext(Qt::WidgetShortcut);
    m_tabRegistrazioni->addAction(elimina);
    connect(elimina, &QAction::triggered, this, &frmAccelerogrammi::RimuoviScelta);
    // A change in the source window can mean another target, so the whole check is run again and
    // not just the title refreshed.
    m_finestra.AlCambiamento(*this, [this] { Aggiorna(); });
    connect(&m_finestra.Widget(), &QWidget::windowTitleChanged, this, &frmAccelerogrammi::AggiornaTitolo);
    InstallaEsportazioniAccelerogrammi(*this);
    AggiornaTitolo();
    // The connected signals fire only on later changes; this first call gives m_risultato, the
    // verdict and the charts their starting contents.
    Aggiorna();
}

frmAccelerogrammi::~frmAccelerogrammi() = default;

void frmAccelerogrammi::AggiornaTitolo() {
    setWindowTitle(QStringLiteral("Accelerogrammi - ") + m_finestra.Widget().windowTitle());
}

// The row equals the record's index in m_insieme, because MostraElenco writes record k into row k.
// -1 means that nothing is selected, and the callers test for it before indexing.
int frmAccelerogrammi::Scelta() const {
    const QList<QTableWidgetSelectionRange> scelte = m_tabRegistrazioni->selectedRanges();
    return scelte.isEmpty() ? -1 : scelte.front().topRow();
}

void frmAccelerogrammi::ChiediFile() {
    RichiestaDialogo richiesta;
    richiesta.tipo = TipoDialogo::Apri;
    richiesta.titolo = QStringLiteral("Aggiungi registrazioni");
    richiesta.cartella = Ambiente().Cartella();
    // The text holds pairs of description and patterns separated by "|", which FiltriQt turns into
    // the form the dialog takes.
    richiesta.filtri = DialogoComune::FiltriQt(QStringLiteral(
        "Registrazioni (*.at2 *.AT2 *.asc *.ASC *.txt *.dat)|*.at2;*.AT2;*.asc;*.ASC;*.txt;*.dat|"
        "Tutti i file (*)|*"));
    richiesta.flags = FlagDialogo::SelezioneMultipla | FlagDialogo::FileEsistente;
    const RispostaDialogo risposta = Dialogo().Mostra(richiesta);
    if (!risposta.confermato) {
        return;
    }
    AggiungiFile(risposta.percorsi);
}

// Reads the files one by one: those that can be read are added even when others are refused, and
// the refusals are gathered into one message at the end. A wrong step in the box stops everything
// before the first file is opened.
void frmAccelerogrammi::AggiungiFile(const QStringList &percorsi) {
    OpzioniLettura opzioni;
    // An empty box leaves the step unset, which is different from a wrong one: files that state
    // their own step do not need it.
    if (!m_txtPasso->text().trimmed().isEmpty()) {
        const auto passo = NumeroRegionaleCompleto(m_txtPasso->text().trimmed(), Ambiente().Separatori());
        if (!passo || !std::isfinite(*passo) || *passo <= 0.0) {
            Ambiente().Messaggeria().Mostra(
                {QString::fromUtf8(TitoloApplicazione),
                 QStringLiteral(
                     "Il passo dei file di testo deve essere un numero maggiore di zero, in secondi."),
                 IconaMessaggio::Avviso});
            m_txtPasso->setFocus(Qt::OtherFocusReason);
            m_txtPasso->selectAll();
            return;
        }
        opzioni.passo = *passo;
    }
    switch (m_cboUnita->currentIndex()) {
    case 1:
        opzioni.unita = UnitaAccelerazione::G;
        break;
    case 2:
        opzioni.unita = UnitaAccelerazione::MetriSecondo2;
        break;
    case 3:
        opzioni.unita = UnitaAccelerazione::CentimetriSecondo2;
        break;
    default:
        break;
    }
    QStringList rifiuti;
    bool aggiunta = false;
    for (const QString &percorso : percorsi) {
        // The step and unit of the boxes are only for the files that do not
        // say them: a PEER or ESM file is read on its own header.
        auto letta = LeggiRegistrazione(percorso, {});
        // Example: a plain text file without a step is refused at first; with "0,005" in the box
        // it is read again with that step. With both boxes unset a second reading could not end
        // differently, so it is skipped.
        if (const auto *e = std::get_if<ErroreLettura>(&letta);
            e && ChiedeOpzioni(e->messaggio) && (opzioni.passo || opzioni.unita)) {
            letta = LeggiRegistrazione(percorso, opzioni);
        }
        // Looked up again because letta may now hold the outcome of the second reading.
        if (const auto *e = std::get_if<ErroreLettura>(&letta)) {
            QString m = e->messaggio;
            // Still asking for a step or unit means that the boxes did not give all that was
            // needed, so the message points to them.
            if (ChiedeOpzioni(m)) {
                m += QStringLiteral(" (il passo e l'unità dei file di testo si indicano nella finestra)");
            }
            rifiuti << m;
            continue;
        }
        RegistrazioneCaricata r;
        r.file = percorso;
        r.registrazione = std::move(std::get<Registrazione>(letta));
        // Worked out once, when the record is loaded, on the acceleration as read. The list
        // therefore shows the unscaled PGA, with the factor in a column of its own.
        r.intensita = A::CalcolaIntensita(r.registrazione.accelerazione, r.registrazione.dt);
        m_insieme.Aggiungi(std::move(r));
        aggiunta = true;
    }
    // The check runs once for the whole batch. It must come before selectRow, whose signal calls
    // MostraStoria, and that reads the new record's factor from m_risultato.
    if (aggiunta) {
        Aggiorna();
        m_tabRegistrazioni->selectRow(int(m_insieme.Registrazioni().size()) - 1);
    }
    if (!rifiuti.isEmpty()) {
        Ambiente().Messaggeria().Mostra(
            {QString::fromUtf8(TitoloApplicazione),
             QStringLiteral("Registrazioni non aggiunte:\n") + rifiuti.join(QLatin1Char('\n')),
             IconaMessaggio::Avviso});
    }
}

void frmAccelerogrammi::ChiediGenerazione() {
    DialogoGenera dialogo(this);
    if (dialogo.exec() != QDialog::Accepted) {
        return;
    }
    // The closed dialog still exists and its boxes are unchanged since the Genera button checked
    // them, so reading them again gives the accepted request.
    if (const auto richiesta = dialogo.Richiesta()) {
        GeneraArtificiali(*richiesta);
    }
}

// Completes the request by value with what the dialog does not ask: periods, target and damping,
// all from the current target. The histories are appended to the records already listed. Returns
// false, with a message, when there is no target spectrum.
bool frmAccelerogrammi::GeneraArtificiali(Artificiali::RichiestaGenerazione r) {
    m_bersaglio = m_fonte();
    if (!m_bersaglio) {
        Ambiente().Messaggeria().Mostra(
            {QString::fromUtf8(TitoloApplicazione),
             QStringLiteral("Nessuno spettro di riferimento: calcolare prima lo spettro "
                            "della finestra."),
             IconaMessaggio::Avviso});
        return false;
    }
    r.periodi = Artificiali::PeriodiLogaritmici(0.02, 4.0, 111);
    r.bersaglio.clear();
    // One target value for each period, in the same order. The factor A::G takes the target from g
    // to the m/s² in which the histories are stored below.
    for (const double T : r.periodi) {
        r.bersaglio.push_back(m_bersaglio->se(T) * A::G);
    }
    r.smorzamento = m_bersaglio->xi;
    Artificiali::EsitoGenerazione generato = Artificiali::GeneraAccelerogrammi(r);
    // The dialog refuses what the generator would: a refusal here is this
    // window's fault.
    assert(generato.ok());
    // Kept whole beside the records: the accelerations are copied from it below, not moved. A
    // later run replaces it, while the records made by the earlier one stay in m_insieme.
    m_generato = std::move(generato).value();
    for (std::size_t k = 0; k < m_generato->storie.size(); ++k) {
        const Artificiali::StoriaGenerata &storia = m_generato->storie[k];
        RegistrazioneCaricata c;
        // Two digits with a leading zero: k = 0 gives "artificiale-01" and k = 99 gives
        // "artificiale-100". It is a name and not a path, yet it serves wherever a record's file
        // name is shown or used.
        c.file = QStringLiteral("artificiale-%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        c.registrazione.dt = r.passo;
        c.registrazione.accelerazione = storia.accelerazione;
        c.registrazione.unitaFile = UnitaAccelerazione::MetriSecondo2;
        // What the generator reached, where the list and the report name a
        // record's event and station.
        const QChar decimale = Ambiente().Separatori().decimale;
        c.registrazione.evento = QStringLiteral("Artificiale, %1 iterazioni").arg(storia.iterazioni);
        // The first arg fills %1 with the seed; the call with two texts then fills %2 and %3
        // together.
        c.registrazione.stazione = QStringLiteral("seme %1, peggiore %2 a %3 s")
                                       .arg(r.seme)
                                       .arg(TestoDecimale(storia.rapportoPeggiore, 3, decimale),
                                            TestoDecimale(storia.periodoPeggiore, 3, decimale));
        // Taken from the generator, where AggiungiFile has to calculate it.
        c.intensita = storia.intensita;
        m_insieme.Aggiungi(std::move(c));
    }
    // The check follows with the artificial rule.
    m_cboTipo->setCurrentIndex(int(A::TipoStorie::Artificiali));
    // Needed although the line above may already have caused an update: when the box was on
    // "artificiali" before, its index does not change and no signal comes.
    Aggiorna();
    return true;
}

void frmAccelerogrammi::RimuoviScelta() {
    const int k = Scelta();
    if (k < 0) {
        return;
    }
    // The index is read before the removal. Until Aggiorna has run, the factors in m_risultato
    // still belong to the longer list.
    m_insieme.Rimuovi(std::size_t(k));
    Aggiorna();
    const int n = int(m_insieme.Registrazioni().size());
    if (n > 0) {
        // Selects the record that moved into the gap, or the new last one: after removing row 4 of
        // rows 0 to 4, n is 4 and row 3 is selected.
        m_tabRegistrazioni->selectRow(std::min(k, n - 1));
    }
}

// Turns the boxes into the inputs of the check, or returns nullopt with the reason in rifiuto. It
// shows no message itself, because it runs at each keystroke through Aggiorna, which puts the
// reason into the verdict line.
std::optional<SceltaVerifica> frmAccelerogrammi::LeggiScelta(QString &rifiuto) const {
    const SeparatoriRegionali separatori = Ambiente().Separatori();
    const auto numero = [&separatori](const QLineEdit *casella) {
        return NumeroRegionaleCompleto(casella->text().trimmed(), separatori);
    };
    SceltaVerifica s;
    s.tipo = static_cast<A::TipoStorie>(m_cboTipo->currentIndex());
    s.coppie = m_chkCoppie->isChecked();
    s.operaGeotecnica = m_chkGeotecnica->isChecked();
    const bool t1 = !m_txtT1->text().trimmed().isEmpty();
    const bool t2 = !m_txtT2->text().trimmed().isEmpty();
    // Text in either box of the range is enough to set the single period aside, so one box alone
    // is refused rather than ignored. Only unreadable numbers are refused here; the values go on
    // to Calcola as they are.
    if (t1 || t2) {
        const auto a = numero(m_txtT1);
        const auto b = numero(m_txtT2);
        if (!a || !b) {
            rifiuto = QStringLiteral("L'intervallo dei periodi va dato con T1 e T2, numeri con 0 < T1 < T2.");
            return std::nullopt;
        }
        s.intervallo = A::Intervallo{*a, *b};
    } else {
        const auto T = numero(m_txtPeriodo);
        if (!T) {
            rifiuto = QStringLiteral("Il periodo della struttura deve essere un numero maggiore di zero.");
            return std::nullopt;
        }
        s.periodo = *T;
    }
    // Only the box belonging to the chosen mode is read, so a wrong text in a disabled one does
    // not block the check.
    switch (m_cboScala->currentIndex()) {
    case 1:
        s.scala.modo = A::Scala::Modo::Nessuna;
        break;
    case 2: {
        const auto f = numero(m_txtFattore);
        if (!f || !std::isfinite(*f) || *f <= 0.0) {
            rifiuto = QStringLiteral("Il fattore di scala dato deve essere un numero maggiore di zero.");
            return std::nullopt;
        }
        s.scala.modo = A::Scala::Modo::Data;
        s.scala.fattore = *f;
        break;
    }
    default: {
        const auto m = numero(m_txtScalaMassima);
        // The upper limit of the automatic factor may be 1 but not less: "0,5" is refused, and so
        // are infinite and NaN values.
        if (!m || !std::isfinite(*m) || *m < 1.0) {
            rifiuto = QStringLiteral("Il fattore di scala massimo deve essere un numero non minore di 1.");
            return std::nullopt;
        }
        s.scala.modo = A::Scala::Modo::Automatica;
        s.scala.massimo = *m;
        break;
    }
    }
    return s;
}

bool frmAccelerogrammi::Ricalcola() {
    // The target window's inputs first, refused with its own message.
    if (!m_finestra.Ricalcola()) {
        return false;
    }
    // Reached only when the source window has accepted its inputs. The result is true even if the
    // check is then refused by this window's own boxes; that reason appears in the verdict.
    Aggiorna();
    return true;
}

// Rebuilds all that the window shows from m_insieme, the target and the boxes. The order counts:
// m_risultato is filled first, since list, charts and verdict read it, and Aggiornato goes out
// last, so that listeners find the new results in place.
void frmAccelerogrammi::Aggiorna() {
    m_bersaglio = m_fonte ? m_fonte() : std::nullopt;
    QString rifiuto;
    const auto scelta = LeggiScelta(rifiuto);
    // These follow the scale mode even when the other boxes are refused, because the user needs
    // them to correct the entry.
    m_txtScalaMassima->setEnabled(m_cboScala->currentIndex() == 0);
    m_txtFattore->setEnabled(m_cboScala->currentIndex() == 2);
    if (!m_bersaglio) {
        // Emptying the result also drops the spectra of an earlier target, so the chart does not
        // keep curves that no longer hold. The source window's own reason is preferred to the
        // general one.
        m_risultato = {};
        m_risultato.rifiuto = m_finestra.Vista().senzaSpettro;
        if (m_risultato.rifiuto.isEmpty()) {
            m_risultato.rifiuto = QStringLiteral("La finestra di origine non ha ancora uno spettro.");
        }
    } else if (!scelta) {
        // The spectra can still be drawn while a box is wrong. Calcola is therefore given a
        // stand-by choice with a period of 1 s, and its check is then thrown away: the list shows
        // "-" for the factors and the verdict gives the reason.
        SceltaVerifica nessuna;
        nessuna.periodo = 1.0;
        m_risultato = m_insieme.Calcola(*m_bersaglio, nessuna);
        m_risultato.esito.reset();
        m_risultato.rifiuto = rifiuto;
    } else {
        m_risultato = m_insieme.Calcola(*m_bersaglio, *scelta);
    }
    const QString verdetto = m_risultato.Verdetto();
    m_lblVerdetto->setText(verdetto);
    m_lblVerdetto->setAccessibleName(QStringLiteral("Esito della verifica"));
    MostraElenco();
    MostraCurve(*m_grfSpettri, Vista());
    MostraStoria();
    emit Aggiornato();
}

void frmAccelerogrammi::MostraElenco() {
    // Read before the rows change, since a shorter table would lose it; the end of the method puts
    // it back.
    const int scelta = Scelta();
    // Filling and selecting would otherwise emit itemSelectionChanged and redraw the history
    // several times. Aggiorna calls MostraStoria itself afterwards.
    const QSignalBlocker blocco(m_tabRegistrazioni);
    const auto &registrazioni = m_insieme.Registrazioni();
    const QChar decimale = Ambiente().Separatori().decimale;
    const auto testo = [decimale](double x) {
        return TestoDecimale(x, 4, decimale);
    };
    m_tabRegistrazioni->setRowCount(int(registrazioni.size()));
    for (int k = 0; k < int(registrazioni.size()); ++k) {
        const RegistrazioneCaricata &r = registrazioni[std::size_t(k)];
        // Without a check there are no factors, and the column shows "-" rather than 1. With one,
        // fattori and limitati have an entry for each record in list order.
        const std::optional<double> fattore =
            m_risultato.esito ? std::optional<double>(m_risultato.esito->fattori[std::size_t(k)])
                              : std::nullopt;
        QString f = fattore ? testo(*fattore) : QStringLiteral("-");
        // A factor of 4 that was cut by the limit reads "4 (limitato)".
        if (m_risultato.esito && m_risultato.esito->limitati[std::size_t(k)]) {
            f += QStringLiteral(" (limitato)");
        }
        const QStringList celle{QFileInfo(r.file).fileName(),
                                r.registrazione.evento,
                                r.registrazione.stazione,
                                testo(r.registrazione.dt),
                                testo(r.intensita.lunghezza),
                                testo(r.intensita.pga / A::G),
                                f};
        for (int c = 0; c < celle.size(); ++c) {
            auto *cella = new QTableWidgetItem(celle[c]);
            if (c == 0) {
                // The cell shows the bare file name; the full path is kept here, which tells apart
                // equal names from different folders.
                cella->setToolTip(r.file);
            }
            m_tabRegistrazioni->setItem(k, c, cella);
        }
    }
    // The old row may be gone after a removal; RimuoviScelta then chooses the next one itself.
    if (scelta >= 0 && scelta < int(registrazioni.size())) {
        m_tabRegistrazioni->selectRow(scelta);
    }
}

// The selected record's scaled acceleration against time, as a view that the chart and the exports
// can share. With no valid row it returns early, with pronta not set and senzaSpettro saying what
// to do.
VistaFinestra frmAccelerogrammi::VistaStoria() const {
    VistaFinestra vista;
    vista.senzaSpettro = QStringLiteral("Scegliere prima una registrazione nell'elenco.");
    vista.titoloAsseX = QStringLiteral("t [s]");
    vista.titoloAsseY = QStringLiteral("a [g]");
    const int k = Scelta();
    if (k < 0 || k >= int(m_insieme.Registrazioni().size())) {
        return vista;
    }
    const RegistrazioneCaricata &r = m_insieme.Registrazioni()[std::size_t(k)];
    // Without a check the history is shown unscaled, as factor 1.
    const double fattore = m_risultato.esito ? m_risultato.esito->fattori[std::size_t(k)] : 1.0;
    vista.pronta = true;
    vista.titolo = QFileInfo(r.file).fileName() + QStringLiteral(", scalata di ") + Num(fattore);
    vista.nomeFile = NomeStoria(r.file) + QStringLiteral("-accelerazione");
    QList<QPointF> punti;
    punti.reserve(qsizetype(r.registrazione.accelerazione.size()));
    for (std::size_t i = 0; i < r.registrazione.accelerazione.size(); ++i) {
        // Sample i lies at i * dt, so with a step of 0.005 s sample 200 is at 1 s. The stored
        // acceleration is scaled and then brought to g: a value equal to A::G with a factor of 2
        // is drawn at 2.
        punti.append(
            QPointF(double(i) * r.registrazione.dt, r.registrazione.accelerazione[i] * fattore / A::G));
    }
    AspettoCurva aspetto;
    // The colours repeat after eight records: the ninth, k = 8, has the first one again. Vista
    // uses the same rule, so a record has one colour in both charts.
    aspetto.colore = ColoriRegistrazioni[std::size_t(k) % std::size(ColoriRegistrazioni)];
    vista.curve.push_back({Curva(QFileInfo(r.file).fileName(), aspetto, punti), QStringLiteral("g"), {}});
    return vista;
}

void frmAccelerogrammi::MostraStoria() {
    const VistaFinestra vista = VistaStoria();
    // The old curves go in any case, so with no selection the chart is left empty. The axis titles
    // were set once in the constructor.
    m_grfStoria->RimuoviCurve();
    for (const CurvaVista &c : vista.curve) {
        m_grfStoria->AggiungiCurva(c.curva);
    }
}

// Describes the spectra chart, and with it the table, file name and report for the exports. The
// curves are added even when the check was refused, so the window can still draw them; pronta is
// set only when both a target and a check exist.
VistaFinestra frmAccelerogrammi::Vista() const {
    VistaFinestra vista;
    // A refusal from m_risultato takes precedence, so an export that cannot go on gives the same
    // reason as the verdict line.
    vista.senzaSpettro =
        m_risultato.rifiuto.isEmpty() ? QStringLiteral("Non c'è ancora una verifica.") : m_risultato.rifiuto;
    vista.titoloAsseY = QStringLiteral("Se [g]");
    const auto &registrazioni = m_insieme.Registrazioni();
    const RisultatoInsieme &r = m_risultato;
    const bool bersaglio = m_bersaglio.has_value() && !r.bersaglioGrafico.empty();
    for (std::size_t k = 0; k < r.spettriGrafico.size(); ++k) {
        AspettoCurva a;
        a.colore = ColoriRegistrazioni[k % std::size(ColoriRegistrazioni)];
        a.spessore = 0.8;
        // Thin and out of the legend: the records can be many, and the legend is left to the mean,
        // the target and the limits.
        vista.curve.push_back({CurvaDi(QFileInfo(registrazioni[k].file).fileName(), r.periodiGrafico,
                                       r.spettriGrafico[k], a, false),
                               QStringLiteral("g"),
                               {}});
    }
    if (!r.mediaGrafico.empty()) {
        AspettoCurva a;
        a.spessore = 2.5;
        vista.curve.push_back({CurvaDi(QStringLiteral("Media"), r.periodiGrafico, r.mediaGrafico, a, true),
                               QStringLiteral("g"),
                               {}});
    }
    if (bersaglio) {
        AspettoCurva a;
        a.colore = ColoreBersaglio;
        a.spessore = 2.0;
        // The target has periods of its own, apart from those of the records, and passes its
        // corner periods on with the curve.
        vista.curve.push_back({CurvaDi(m_bersaglio->nome, r.periodiBersaglio, r.bersaglioGrafico, a, true),
                               QStringLiteral("g"), m_bersaglio->spigoli});
    }
    if (r.esito) {
        const auto &righe = r.esito->righe;
        std::vector<double> T, minimo, massimo;
        for (const A::RigaVerifica &riga : righe) {
            T.push_back(riga.T);
            minimo.push_back(riga.minimo);
            // A rule without an upper limit leaves this unset, and massimo then stays shorter than
            // T.
            if (riga.massimo) {
                massimo.push_back(*riga.massimo);
            }
        }
        AspettoCurva a;
        a.colore = ColoreBersaglio;
        a.tratto = Qt::DashLine;
        a.spessore = 1.2;
        // The ratio in the legend comes from the first row, which must exist: a minimum of 0.45 on
        // a target of 0.5 gives 0.9.
        const QString sotto = QStringLiteral("Limite inferiore (") +
                              Num(righe.front().minimo / righe.front().bersaglio) + QStringLiteral(" Se)");
        vista.curve.push_back({CurvaDi(sotto, T, minimo, a, true), QStringLiteral("g"), {}});
        // Drawn only when every row has an upper limit, because the two vectors are paired by
        // index and a gap would shift the values to wrong periods.
        if (massimo.size() == T.size()) {
            vista.curve.push_back({CurvaDi(QStringLiteral("Limite superiore (1,3 Se)"), T, massimo, a, true),
                                   QStringLiteral("g"),
                                   {}});
        }
        // The ends of the range, marked from the axis to the top of the band.
        double alto = 0.0;
        // The marks reach the highest value of the drawn target and mean; the limit curves are not
        // counted.
        for (const double v : r.bersaglioGrafico) {
            alto = std::max(alto, v);
        }
        for (const double v : r.mediaGrafico) {
            alto = std::max(alto, v);
        }
        AspettoCurva estremo;
        estremo.colore = QColor(90, 90, 90);
        estremo.tratto = Qt::DotLine;
        for (const double t : {r.intervallo.T1, r.intervallo.T2}) {
            vista.curve.push_back(
                {Curva(QString(), estremo, {QPointF(t, 0.0), QPointF(t, alto)}), QStringLiteral("g"), {}});
        }
        // The worst points.
        AspettoCurva peggiore;
        // No line at all: the curve has one point, and only its round marker is to be seen.
        peggiore.tratto = Qt::NoPen;
        peggiore.colore = ColoreBersaglio;
        peggiore.marcatore = {FormaMarcatore::Cerchio, false, 8.0};
        // peggioreSotto is a row index, so the marker lies on the mean at that period and not on
        // the limit.
        const A::RigaVerifica &s = righe[r.esito->peggioreSotto];
        vista.curve.push_back({Curva(QString(), peggiore, {QPointF(s.T, s.media)}), QStringLiteral("g"), {}});
    }
    // Whatever has been gathered so far is returned for drawing, but without title, table and
    // report the view is not ready for export.
    if (!bersaglio || !r.esito) {
        return vista;
    }
    vista.pronta = true;
    vista.titolo = QStringLiteral("Verifica di ") + QString::number(registrazioni.size()) +
                   QStringLiteral(" storie ") +
                   TestoTipo(static_cast<A::TipoStorie>(m_cboTipo->currentIndex())) + QStringLiteral(" - ") +
                   m_bersaglio->descrizione;
    vista.descrizione = r.Verdetto();
    vista.nomeFile = QStringLiteral("Accelerogrammi-verifica");
    // The table: the check's periods with the target, the mean, the ratio
    // and the bounds, then each record's spectrum scaled.
    if (r.esito) {
        ColonnaNumeri T{QStringLiteral("T"), QStringLiteral("s"), false, {}};
        ColonnaNumeri se{QStringLiteral("Se"), QStringLiteral("g"), false, {}};
        ColonnaNumeri media{QStringLiteral("Media"), QStringLiteral("g"), false, {}};
        ColonnaNumeri rapporto{QStringLiteral("Rapporto"), QStringLiteral("-"), false, {}};
        ColonnaNumeri minimo{QStringLiteral("Minimo"), QStringLiteral("g"), false, {}};
        ColonnaNumeri massimo{QStringLiteral("Massimo"), QStringLiteral("g"), false, {}};
        // One entry per row goes into the first five columns, so they stay in step with T.
        for (const A::RigaVerifica &riga : r.esito->righe) {
            T.valori.push_back(riga.T);
            se.valori.push_back(riga.bersaglio);
            media.valori.push_back(riga.media);
            rapporto.valori.push_back(riga.rapporto);
            minimo.valori.push_back(riga.minimo);
            if (riga.massimo) {
                massimo.valori.push_back(*riga.massimo);
            }
        }
        vista.tabella.colonne = {T, se, media, rapporto, minimo};
        // The column is left out when the rule gives no upper limit at all, instead of standing
        // empty.
        if (!massimo.valori.empty()) {
            vista.tabella.colonne.push_back(massimo);
        }
        // These are the spectra at the periods of the check, so they fit the rows of T; the curves
        // above use the chart's own, separate periods.
        for (std::size_t k = 0; k < r.spettriVerifica.size(); ++k) {
            vista.tabella.colonne.push_back(
                {NomeStoria(registrazioni[k].file), QStringLiteral("g"), false, r.spettriVerifica[k]});
        }
    }
    // The texts as they stand in the boxes, including the period when the range T1 to T2 is in
    // use.
    vista.ingressi = {{QStringLiteral("Tipo"), m_cboTipo->currentText()},
                      {QStringLiteral("Periodo"), m_txtPeriodo->text()},
                      {QStringLiteral("T1"), m_txtT1->text()},
                      {QStringLiteral("T2"), m_txtT2->text()},
                      {QStringLiteral("Scala"), m_cboScala->currentText()}};
    // Runs when the report is asked for, not now. Only the title is a copy; the target, the
    // results, the boxes and the chart are read from the window at that time. It must therefore be
    // called while the window exists and this view is still the current one, since it reads
    // m_bersaglio without testing it.
    vista.relazione = [this, titolo = vista.titolo] {
        Relazione rel;
        const RisultatoInsieme &r = m_risultato;
        rel.intestazione = QStringLiteral("Brivona - verifica degli accelerogrammi");
        rel.titolo = titolo;
        rel.titoloDocumento = QStringLiteral("Verifica degli accelerogrammi");
        rel.versione = QCoreApplication::applicationVersion();
        rel.data = QDate::currentDate();
        Relazione::Sezione dati;
        dati.titolo = QStringLiteral("Spettro di riferimento e scelte");
        // The damping is kept as a fraction: 0.05 is printed as 5 %.
        dati.righe << QStringLiteral("Spettro: ") + m_bersaglio->descrizione
                   << QStringLiteral("Smorzamento degli spettri di risposta: ") + Num(m_bersaglio->xi * 100) +
                          QStringLiteral(" %")
                   << QStringLiteral("Storie: ") + m_cboTipo->currentText() +
                          (m_chkCoppie->isChecked()
                               ? QStringLiteral(", le registrazioni a coppie di componenti")
                               : QString())
                   << QStringLiteral("Intervallo dei periodi: da ") + Num(r.intervallo.T1) +
                          QStringLiteral(" a ") + Num(r.intervallo.T2) + QStringLiteral(" s")
                   << QStringLiteral("Scala: ") + m_cboScala->currentText() +
                          (m_cboScala->currentIndex() == 0
                               ? QStringLiteral(", massimo ") + m_txtScalaMassima->text()
                           : m_cboScala->currentIndex() == 2
                               ? QStringLiteral(", fattore ") + m_txtFattore->text()
                               : QString());
        rel.sezioni << dati;
        Relazione::Sezione registri;
        registri.titolo = QStringLiteral("Registrazioni");
        Relazione::Tabella t;
        t.intestazione = {QStringLiteral("N."),        QStringLiteral("File"),
                          QStringLiteral("Evento"),    QStringLiteral("Stazione"),
                          QStringLiteral("Passo [s]"), QStringLiteral("Lunghezza [s]"),
                          QStringLiteral("PGA [g]"),   QStringLiteral("Fattore")};
        const auto &registrazioni = m_insieme.Registrazioni();
        for (std::size_t k = 0; k < registrazioni.size(); ++k) {
            const RegistrazioneCaricata &rc = registrazioni[k];
            // The same columns as in the window's list, with the number in front, but written by
            // Num and not with the regional decimal character.
            QString f = r.esito ? Num(r.esito->fattori[k]) : QStringLiteral("-");
            if (r.esito && r.esito->limitati[k]) {
                f += QStringLiteral(" (limitato)");
            }
            t.righe << QStringList{QString::number(k + 1),       QFileInfo(rc.file).fileName(),
                                   rc.registrazione.evento,      rc.registrazione.stazione,
                                   Num(rc.registrazione.dt),     Num(rc.intensita.lunghezza),
                                   Num(rc.intensita.pga / A::G), f};
        }
        registri.tabelle << t;
        registri.righe << QStringLiteral("Le registrazioni sono usate con la linea di base data dal file, "
                                         "senza correzioni.");
        // The event and station keys of an ESM header, as the file gives them.
        for (std::size_t k = 0; k < registrazioni.size(); ++k) {
            QStringList chiavi;
            for (const auto &[chiave, valore] : registrazioni[k].registrazione.chiavi) {
                chiavi << chiave + QStringLiteral(": ") + valore;
            }
            // Records whose file gave no keys, such as the generated ones, get no line.
            if (!chiavi.isEmpty()) {
                registri.righe << QStringLiteral("Registrazione ") + QString::number(k + 1) +
                                      QStringLiteral(" - ") + chiavi.join(QStringLiteral("; "));
            }
        }
        for (std::size_t k = 0; k < r.sovracampionamento.size() && k < registrazioni.size(); ++k) {
            // A value of 1 means that the record's own step was enough. The printed limit is the
            // shortest period that still has PassiPerPeriodo steps of dt: halving dt halves that
            // period.
            if (r.sovracampionamento[k] > 1) {
                registri.righe << QStringLiteral("Registrazione ") + QString::number(k + 1) +
                                      QStringLiteral(": sovracampionata fino a ") +
                                      QString::number(r.sovracampionamento[k]) +
                                      QStringLiteral(" volte per i periodi della verifica sotto ") +
                                      Num(A::PassiPerPeriodo * registrazioni[k].registrazione.dt) +
                                      QStringLiteral(" s (") + QString::number(A::PassiPerPeriodo) +
                                      QStringLiteral(" passi per periodo).");
            }
        }
        rel.sezioni << registri;
        Relazione::Sezione esito;
        esito.titolo = QStringLiteral("Verifica");
        if (r.esito) {
            esito.righe << QStringLiteral("Regola: ") + QString::fromStdString(r.esito->regola)
                        << QStringLiteral("Numero: ") + QString::fromStdString(r.esito->regolaNumero);
            for (const std::string &avviso : r.esito->avvisi) {
                esito.righe << QStringLiteral("Avviso: ") + QString::fromStdString(avviso);
            }
        }
        esito.righe << QStringLiteral("Esito: ") + r.Verdetto();
        // Takes the chart as Aggiorna last drew it, so the page shows the same curves as the
        // window.
        esito.grafico = m_grfSpettri->Contenuto();
        rel.sezioni << esito;
        if (r.esito) {
            Relazione::Sezione tabella;
            tabella.titolo = QStringLiteral("Spettro medio e spettro di riferimento");
            Relazione::Tabella v;
            v.intestazione = {QStringLiteral("T [s]"),      QStringLiteral("Se [g]"),
                              QStringLiteral("Media [g]"),  QStringLiteral("Rapporto"),
                              QStringLiteral("Minimo [g]"), QStringLiteral("Massimo [g]")};
            for (const A::RigaVerifica &riga : r.esito->righe) {
                v.righe << QStringList{
                    Num(riga.T),      Num(riga.bersaglio),
                    Num(riga.media),  Num(riga.rapporto),
                    Num(riga.minimo), riga.massimo ? Num(*riga.massimo) : QStringLiteral("-")};
            }
            tabella.tabelle << v;
            rel.sezioni << tabella;
        }
        return rel;
    };
    return vista;
}

const Diagramma &frmAccelerogrammi::GraficoVista() const {
    // The spectra chart is the one that Vista describes; the history chart has its own view in
    // VistaStoria.
    return *m_grfSpettri;
}

void frmAccelerogrammi::AlCambiamento(QObject &contesto, std::function<void()> azione) {
    // The connection is bound to contesto, so Qt drops it when that object is destroyed and azione
    // is not called on something gone.
    connect(this, &frmAccelerogrammi::Aggiornato, &contesto, std::move(azione));
}

// Works in three steps: all contents are built in memory, then the folder is asked for, then the
// files are written. Problems with names are thus found before anything reaches the disk.
EsitoSalvataggio frmAccelerogrammi::EsportaStorie(FormaStoria forma) {
    const auto &registrazioni = m_insieme.Registrazioni();
    // The factors come from the check, so records alone are not enough.
    if (registrazioni.empty() || !m_risultato.esito) {
        Ambiente().Messaggeria().Mostra({QString::fromUtf8(TitoloApplicazione),
                                         QStringLiteral("Non ci sono registrazioni verificate da esportare."),
                                         IconaMessaggio::Informazione});
        return EsitoSalvataggio::Annullato;
    }
    std::vector<FileStoria> file;
    QStringList nomi;
    for (std::size_t k = 0; k < registrazioni.size(); ++k) {
        const QString nome = NomeStoria(registrazioni[k].file);
        // Compared without regard to case, because "Rec1" and "REC1" are the same file on some
        // file systems and the second would overwrite the first.
        if (nomi.contains(nome, Qt::CaseInsensitive)) {
            Ambiente().Messaggeria().Mostra({QString::fromUtf8(TitoloApplicazione),
                                             QStringLiteral("Due registrazioni darebbero lo stesso file '") +
                                                 nome + QStringLiteral("': rinominarne una."),
                                             IconaMessaggio::Avviso});
            return EsitoSalvataggio::Annullato;
        }
        nomi << nome;
        // One record can give more than one file, so the contents are collected in a flat list; k
        // + 1 numbers the records from 1, as in the report.
        for (FileStoria &f :
             FileStoriaScalata(registrazioni[k].registrazione, nome, registrazioni[k].file,
                               m_risultato.esito->fattori[k], m_storieMs2, forma, int(k + 1))) {
            file.push_back(std::move(f));
        }
    }
    const QString estensione = QFileInfo(file.front().nome).suffix();
    const QString filtro = forma == FormaStoria::OpenSees
                               ? QStringLiteral("OpenSees, valori e timeSeries Path (*.acc)|*.acc")
                           : forma == FormaStoria::Csi ? QStringLiteral("CSI time history (*.th)|*.th")
                                                       : QStringLiteral("Testo t a (*.txt)|*.txt");
    const std::optional<SceltaFile> scelta =
        ChiediFileEsportazione(Dialogo(), Ambiente().Cartella(),
                               QStringLiteral("Esporta accelerogrammi scalati (un file per registrazione)"),
                               filtro, file.front().nome);
    if (!scelta) {
        return EsitoSalvataggio::Annullato;
    }
    // Only the folder of the chosen path is used. Each file keeps the name made from its record,
    // even if another one was typed in the dialog.
    const QDir cartella = QFileInfo(scelta->percorso).absoluteDir();
    EsitoSalvataggio esito = EsitoSalvataggio::Salvato;
    for (const FileStoria &f : file) {
        esito = ScriviEsportazione(cartella.filePath(f.nome), f.contenuto, Ambiente().Cartella(),
                                   Ambiente().Messaggeria());
        // The first failure ends the export with its result; the files written before it stay on
        // the disk.
        if (esito != EsitoSalvataggio::Salvato) {
            return esito;
        }
    }
    return esito;
}

void frmAccelerogrammi::dragEnterEvent(QDragEnterEvent *evento) {
    if (evento->mimeData()->hasUrls()) {
        // One local file is enough to accept the drag; dropEvent then leaves out links that are
        // not local files.
        for (const QUrl &url : evento->mimeData()->urls()) {
            if (url.isLocalFile()) {
                evento->acceptProposedAction();
                return;
            }
        }
    }
}

void frmAccelerogrammi::dropEvent(QDropEvent *evento) {
    QStringList percorsi;
    for (const QUrl &url : evento->mimeData()->urls()) {
        if (url.isLocalFile()) {
            percorsi << url.toLocalFile();
        }
    }
    if (percorsi.isEmpty()) {
        return;
    }
    evento->acceptProposedAction();
    // After the drop has finished: a refusal's message runs a loop of its own.
    QMetaObject::invokeMethod(
        this, [this, percorsi] { AggiungiFile(percorsi); }, Qt::QueuedConnection);
}

// Keeps one such window for each source window, found among its direct children by type. When
// there is one already, it is only brought to the front with its records, and the bersaglio passed
// here is not used.
frmAccelerogrammi &MostraAccelerogrammi(FinestraVista &finestra, FonteBersaglio bersaglio) {
    auto *a = finestra.Widget().findChild<frmAccelerogrammi *>(QString(), Qt::FindDirectChildrenOnly);
    if (!a) {
        a = new frmAccelerogrammi(finestra, std::move(bersaglio));
    }
    a->show();
    a->raise();
    a->activateWindow();
    return *a;
}

} // namespace Brivona
