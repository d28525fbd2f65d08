/*
 * Builds the window that reads a site's coordinates, the structure's data and the spectrum's
 * choices, computes the limit states and shows them as chart, tables, notes and map. Esegui is the
 * hub: LeggiDati turns the boxes into data, the tables' and the comuni's archives feed the
 * calculation, and the outcome is kept in m_calcolo and m_comuneSito, from which Mostra and its
 * parts draw. Component, kind of spectrum, table state and period redraw that result without a new
 * calculation. Two flags keep the order: m_costruita holds the display back until the controls
 * exist, m_sceltaInCorso holds back calculations while code fills several boxes. Vista hands the
 * same result to the exports and the report.
 */
#include "finestrasito/frmsito.h"

#include "comuni/cartellacomuni.h"
#include "finestrasito/modellotabella.h"
#include "finestrasito/relazionepdfsito.h"
#include "formati/tabellanumeri.h"
#include "grafico/diagramma.h"
#include "ntc/parametrisito.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"
#include "numtext/messaggi.h"
#include "sito/comunesito.h"
#include "sito/coordinate.h"
#include "sito/relazionesito.h"
#include "sito/tabellatesti.h"
#include "sito/testintc.h"
#include "ui/dialogocomune.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <numbers>

namespace Brivona {

namespace {

// The chart draws the spectra on a finer grid than the table's, so that the
// branches after TC look like the curves they are; the table and the files
// keep the user's interval count.
constexpr int IntervalliGrafico = 400;

// Colour i belongs to the state at position i of StatiLimite: RiempiGrafico walks both with one
// index, so a new order there moves the colours too.
const std::array<QColor, 4> ColoriStati = {QColor(0x2e, 0x8b, 0x57), QColor(0x1f, 0x5f, 0xbf),
                                           QColor(0xd9, 0x5f, 0x0e), QColor(0x9e, 0x1b, 0x32)};

// The chart's resting tooltip. Over a period that has values, eventFilter shows the ordinates in
// its place; elsewhere this text appears.
const char *TestoGuidaGrafico = "Clic destro: esportazioni del grafico, della tabella e della relazione, e "
                                "file per i programmi di calcolo.";

// Gives nothing when the trimmed text does not read as a number; which refusal to raise is the
// caller's choice, since the same reading serves VN, q, the period and others.
std::optional<double> Numero(const QLineEdit *casella) {
    return NumeroConPuntoOVirgola(casella->text().trimmed());
}

// The vertices are in units of 1e-7 degree: a lon of 133995000 becomes 13.3995. The longitude goes
// first because it is the map's x.
QPointF InGradi(const Comuni::Vertice &v) {
    return {v.lon * 1e-7, v.lat * 1e-7};
}

// Turns the order round: Ntc::Coordinate is filled with the latitude first, the map's points want
// the longitude first.
QPointF InGradi(const Ntc::Coordinate &c) {
    return {c.longitudine, c.latitudine};
}

// The rings of a part as closed lines (x the longitude, y the latitude).
void AnelliDellaParte(const Comuni::ArchivioComuni &archivio, const Comuni::Parte &parte, bool soloEsterno,
                      QList<QList<QPointF>> &anelli) {
    // The outer ring is the first of the part. Taking the smaller of the ring count and 1 covers a
    // part without rings: fine then equals primoAnello and the loop below does nothing.
    const std::uint32_t fine = soloEsterno ? parte.primoAnello + std::min<std::uint32_t>(parte.anelli, 1)
                                           : parte.primoAnello + parte.anelli;
    for (std::uint32_t a = parte.primoAnello; a < fine; ++a) {
        std::size_t quanti = 0;
        const Comuni::Vertice *v = archivio.VerticiAnello(a, quanti);
        // Fewer than two vertices draw no line; the ring is left out and the others go on.
        if (quanti < 2) {
            continue;
        }
        QList<QPointF> punti;
        punti.reserve(qsizetype(quanti + 1));
        for (std::size_t k = 0; k < quanti; ++k) {
            punti.append(InGradi(v[k]));
        }
        // Repeats the first vertex so that the line closes on itself. The reserve above counts
        // this extra point, so the list does not move while its own first element is being copied.
        punti.append(punti.front());
        anelli.append(std::move(punti));
    }
}

// Makes a map curve from its look and points. A curve without a name stays out of the legend even
// when legenda is true: RiempiMappa uses this to name the first outline of a group and leave the
// rest blank, so that the group has one entry.
Curva CurvaMappa(const QString &nome, const QColor &colore, double spessore, Qt::PenStyle tratto,
                 QList<QPointF> punti, Marcatore marcatore = {}, bool legenda = true) {
    AspettoCurva aspetto;
    aspetto.colore = colore;
    aspetto.spessore = spessore;
    aspetto.tratto = tratto;
    aspetto.marcatore = marcatore;
    Curva c(nome, aspetto, std::move(punti));
    c.inLegenda = legenda && !nome.isEmpty();
    return c;
}

// The number of colour classes of the map's ag scale. RiempiMappa builds the scale and sizes its
// array of classes from this one constant, which keeps the class index within the array.
constexpr int ClassiMappa = 8;

// The ordinate of the component and kind chosen.
double OrdinataScelta(const Ntc::Ordinate &o, Componente componente, bool elastico) {
    // Four cases from two choices: vertical elastic Sve, vertical design Sdv, horizontal elastic
    // Se, horizontal design Sd.
    return componente == Componente::Verticale ? (elastico ? o.Sve : o.Sdv) : (elastico ? o.Se : o.Sd);
}

// Beside the islands' box when a group was chosen for a site the grid holds.
constexpr const char *MsgGruppoNonUsato =
    "Il sito è nel reticolo: si usano i suoi valori, non quelli del gruppo di isole.";

// Fits the axes of a map to its area: the box in the middle, one kilometre
// as long on both axes.
void AdattaVista(Diagramma &mappa, const QRectF &riquadro) {
    // A rectangle with neither width nor height gives no scale to fit; the axes stay as they are.
    if (riquadro.isNull()) {
        return;
    }
    // Before the window is laid out the data area can be a few pixels or nothing, and the
    // divisions below would give a huge or infinite scale. A nominal 400 by 300 stands in until a
    // resize fills the map again.
    QRectF area = mappa.AreaDati();
    if (area.width() < 10.0 || area.height() < 10.0) {
        area = QRectF(0, 0, 400, 300);
    }
    const QPointF centro = riquadro.center();
    // A degree of longitude is shorter than one of latitude by the cosine of the latitude, about
    // 0.743 at 42 degrees. Widths are multiplied by it to compare them with heights, and divided
    // by it to go back to degrees of longitude.
    const double coseno = std::cos(centro.y() * std::numbers::pi / 180.0);
    // Degrees of latitude per pixel, the same length on both axes.
    const double scala =
        std::max(riquadro.width() * coseno / area.width(), riquadro.height() / area.height());
    // The larger of the two ratios wins, so the box fits both ways and the other side shows more
    // land. A box of 0.4 by 0.2 degrees at latitude 42 in 400 by 300 pixels gives 0.000743 and
    // 0.000667 degrees per pixel; with 0.000743 the view is 0.4 degrees wide and about 0.223 high.
    const double lonMezzo = scala * area.width() / coseno / 2.0;
    const double latMezzo = scala * area.height() / 2.0;
    // The axis is copied, given a fixed range and handed back, so that the title, unit and other
    // settings it already has are kept.
    Asse x = mappa.AsseX();
    x.intervalloFisso = true;
    x.minimo = centro.x() - lonMezzo;
    x.massimo = centro.x() + lonMezzo;
    Asse y = mappa.AsseY();
    y.intervalloFisso = true;
    y.minimo = centro.y() - latMezzo;
    y.massimo = centro.y() + latMezzo;
    mappa.ImpostaAsseX(x);
    mappa.ImpostaAsseY(y);
}

// Makes a read-only table over a model. The view does not take ownership of the model: the callers
// give each model the window as parent, so that it lives as long as its view. The object name is
// how the table can be found again, and rows are selected whole.
QTableView *Tabella(const char *nome, const QString &accessibile, ModelloTabella *modello,
                    QWidget *genitore) {
    auto *vista = new QTableView(genitore);
    vista->setObjectName(QString::fromLatin1(nome));
    vista->setAccessibleName(accessibile);
    vista->setModel(modello);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    vista->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return vista;
}

// A column that scrolls up and down only, as wide as what it holds, without
// a frame of its own.
QScrollArea *ColonnaScorrevole(const char *nome, QWidget *contenuto, QWidget *genitore) {
    // The content follows the column's width, since the area resizes it and there is no horizontal
    // bar: wrapped labels break their lines instead of running out of sight. The scroll area takes
    // ownership of contenuto.
    auto *colonna = new QScrollArea(genitore);
    colonna->setObjectName(QString::fromLatin1(nome));
    colonna->setWidgetResizable(true);
    colonna->setFrameShape(QFrame::NoFrame);
    colonna->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colonna->setWidget(contenuto);
    return colonna;
}

// The grid of a group of inputs: a label and its box on a row, a second
// pair beside them where both boxes are short; a box alone spans the row,
// a note or a check box the whole width.
class GrigliaIngressi : public QGridLayout {
public:
    // Building the layout on gruppo installs it there. Columns 0 and 2 hold the labels and keep
    // their natural width; columns 1 and 3 hold the boxes and share the spare width equally.
    explicit GrigliaIngressi(QWidget *gruppo) : QGridLayout(gruppo) {
        // Rows close together: the whole column fits a low screen.
        const QMargins margini = contentsMargins();
        setContentsMargins(margini.left(), margini.top() / 2, margini.right(), margini.bottom() / 2);
        setVerticalSpacing(4);
        setColumnStretch(1, 1);
        setColumnStretch(3, 1);
    }
    // Takes the next free row, so the order of the calls is the order on screen. A box alone spans
    // columns 1 to 3 and thus ends at the same right edge as the second box of a paired row.
    void Riga(const QString &etichetta, QWidget *casella, const QString &etichetta2 = QString(),
              QWidget *casella2 = nullptr) {
        const int riga = m_righe++;
        addWidget(Etichetta(etichetta, casella), riga, 0);
        if (casella2 == nullptr) {
            addWidget(casella, riga, 1, 1, 3);
            return;
        }
        addWidget(casella, riga, 1);
        addWidget(Etichetta(etichetta2, casella2), riga, 2);
        addWidget(casella2, riga, 3);
    }
    void Nota(QWidget *nota) { addWidget(nota, m_righe++, 0, 1, 4); }

private:
    int m_righe = 0;
    // The buddy makes the letter after "&" in the text an Alt shortcut to the box, so two labels
    // of the window should not share a letter. The label's parent is the group the layout was
    // installed on.
    QLabel *Etichetta(const QString &testo, QWidget *casella) {
        auto *etichetta = new QLabel(testo, parentWidget());
        etichetta->setBuddy(casella);
        return etichetta;
    }
};

} // namespace

// Each of the three pointers may be null: the window then makes a dialog of its own, owned by
// m_dialogoProprio, or uses the program's shared archives. Pointers passed in are just kept, not
// owned, so what they point to must outlive the window.
frmSito::frmSito(QWidget *parent, DialogoComune *dialogo, ArchivioNtc *archivio, AmbienteFinestra ambiente,
                 Comuni::CaricatoreComuni *comuni)
    : QWidget(parent), m_dialogo(dialogo), m_archivio(archivio), m_ambiente(std::move(ambiente)),
      m_comuni(comuni) {
    if (m_dialogo == nullptr) {
        m_dialogoProprio = std::make_unique<DialogoComune>(this);
        m_dialogo = m_dialogoProprio.get();
    }
    if (m_archivio == nullptr) {
        m_archivio = &ArchivioProgramma();
    }
    if (m_comuni == nullptr) {
        m_comuni = &Comuni::ComuniProgramma();
    }
    setObjectName(QStringLiteral("frmSito"));
    setWindowTitle(QStringLiteral("Spettro NTC 2018 (sito)"));
    CreaControlli();
    auto *guida = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 answers while the focus is in the window or in one of its boxes, not from elsewhere in
    // the program.
    guida->setContext(Qt::WidgetWithChildrenShortcut);
    connect(guida, &QShortcut::activated, this, [this] { emit GuidaRichiesta(QStringLiteral("sito")); });
    // Until here the handlers that fire during construction find m_costruita false and return, as
    // when CreaIngressiOpera selects the default class. The flag must be set after the last
    // control is made and before Mostra, which would otherwise return as well and leave the window
    // without its empty state.
    m_costruita = true;
    Mostra();
}

frmSito::~frmSito() = default;

// Makes a box whose text enters the calculation. textEdited fires for the user's typing and not
// for setText, so code that fills boxes starts nothing here. Typing computes silently, with a
// refusal in the status line alone; Enter computes with a message and takes the focus to the box
// at fault.
QLineEdit *frmSito::NuovaCasella(const char *nome, const QString &accessibile, const QString &testo) {
    auto *c = new QLineEdit(testo, this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(accessibile);
    connect(c, &QLineEdit::textEdited, this, [this] { Esegui(false); });
    connect(c, &QLineEdit::returnPressed, this, [this] { Calcola(); });
    return c;
}

// Makes a combo box of one of two sorts: with ricalcola a change runs the calculation, without it
// the result in hand is drawn again. Unlike a text box, a combo box signals changes made by code
// too, which is why ScegliComune and ApriSito raise m_sceltaInCorso.
QComboBox *frmSito::NuovaScelta(const char *nome, const QString &accessibile, const QStringList &voci,
                                bool ricalcola) {
    auto *c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(accessibile);
    // Filled before the signal is connected, because the first entry added becomes the current one
    // and would call the handler.
    c->addItems(voci);
    if (ricalcola) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Esegui(false); });
    } else {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Mostra(); });
    }
    return c;
}

// The controls are made in the order of the window's tab chain: the site,
// the structure, the spectrum, Calcola, the chart and the period, the tables.
void frmSito::CreaControlli() {
    CreaIngressiSito();
    CreaIngressiOpera();
    QWidget *riquadroStati = CreaIngressiSpettro();
    m_cmdCalcola = new QPushButton(QStringLiteral("&Calcola"), this);
    m_cmdCalcola->setObjectName(QStringLiteral("cmdCalcola"));
    m_cmdCalcola->setAccessibleName(QStringLiteral("Calcola"));
    connect(m_cmdCalcola, &QPushButton::clicked, this, [this] { Calcola(); });
    m_lblStato = new QLabel(this);
    m_lblStato->setObjectName(QStringLiteral("lblStato"));
    m_lblStato->setAccessibleName(QStringLiteral("Stato del calcolo"));
    m_lblStato->setWordWrap(true);

    // DisponiIngressi places controls that already exist, so the three groups of inputs, the
    // button and the status label must be made before it. In the same way CreaTabelle must come
    // before m_schede is placed below.
    QWidget *sinistra = DisponiIngressi(riquadroStati);
    QWidget *alto = CreaGrafico();
    CreaTabelle();

    // The map beside the tables, the comune under them.
    m_mappa = new Diagramma(this);
    m_mappa->setObjectName(QStringLiteral("GraficoMappa"));
    m_mappa->setAccessibleName(QStringLiteral("Mappa del sito"));
    m_mappa->setToolTip(
        QStringLiteral("Clic: sposta il sito nel punto e calcola. Clic destro: esportazioni."));
    m_mappa->setCursor(Qt::CrossCursor);
    // The map gives way first when the window is made small.
    m_mappa->setMinimumSize(60, 60);
    // The map's resizes and clicks reach the window through eventFilter, which draws the map again
    // or moves the site.
    m_mappa->installEventFilter(this);
    m_mappa->ImpostaTestoNumero(TestoNumeroRegionale(m_ambiente.Separatori().decimale));
    m_lblComune = new QLabel(this);
    m_lblComune->setObjectName(QStringLiteral("lblComune"));
    m_lblComune->setAccessibleName(QStringLiteral("Comune del sito"));
    m_lblComune->setWordWrap(true);
    m_lblComune->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The comune's lines take no more than they need, and scroll when the
    // tables are given little room: they never push the chart's share down.
    QScrollArea *comune = ColonnaScorrevole("scrComune", m_lblComune, this);
    comune->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    comune->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Two lines of the label's font stay in sight at the least; longer texts scroll.
    comune->setMinimumHeight(m_lblComune->fontMetrics().lineSpacing() * 2);
    auto *colonnaTabelle = new QWidget(this);
    auto *righeTabelle = new QVBoxLayout(colonnaTabelle);
    righeTabelle->setContentsMargins(0, 0, 0, 0);
    righeTabelle->addWidget(m_schede, 1);
    righeTabelle->addWidget(comune);
    // The chart keeps the whole width above; the map shares the lower part
    // with the tables and the comune.
    auto *basso = new QSplitter(Qt::Horizontal, this);
    basso->addWidget(colonnaTabelle);
    basso->addWidget(m_mappa);
    // The width gained when the window grows goes three parts to the tables and two to the map.
    basso->setStretchFactor(0, 3);
    basso->setStretchFactor(1, 2);

    // The chart and the period take seven tenths of the height, the tables
    // and the map the rest, at any height until the handle is dragged: the
    // sizes are weights (set above every part's minimum, which the splitter
    // would put in their place), not the parts' hints, which would leave
    // the chart little on a low screen. The inputs keep their width; the
    // chart takes all the width the window grows by.
    auto *destra = new QSplitter(Qt::Vertical, this);
    destra->addWidget(alto);
    destra->addWidget(basso);
    destra->setSizes({7000, 3000});
    auto *divisore = new QSplitter(Qt::Horizontal, this);
    divisore->addWidget(sinistra);
    divisore->addWidget(destra);
    divisore->setStretchFactor(0, 0);
    divisore->setStretchFactor(1, 1);
    auto *principale = new QHBoxLayout(this);
    principale->setContentsMargins(6, 6, 6, 6);
    principale->addWidget(divisore);
}

void frmSito::CreaIngressiSito() {
    // Not made with NuovaCasella: typing a name must search the comuni, not run the calculation
    // with coordinates that have not changed yet.
    m_txtComune = new QLineEdit(this);
    m_txtComune->setObjectName(QStringLiteral("txtComune"));
    m_txtComune->setAccessibleName(QStringLiteral("Comune"));
    m_txtComune->setPlaceholderText(QStringLiteral("nome, provincia o codice ISTAT"));
    // Holds the names of m_candidati in the same order, so that a row of the list is an index into
    // that vector. CercaComuni fills both together.
    m_modelloComuni = new QStringListModel(this);
    m_completamento = new QCompleter(m_modelloComuni, this);
    m_completamento->setObjectName(QStringLiteral("cmpComuni"));
    // The list is the comuni search's, in its order: the completer shows it
    // as it is.
    m_completamento->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completamento->setMaxVisibleItems(12);
    // The completer is tied to the box for the place of its list alone. It is not set as the line
    // edit's own completer, so it neither follows the typing nor writes the chosen text:
    // CercaComuni opens the list and the activated handler fills the boxes.
    m_completamento->setWidget(m_txtComune);
    m_completamento->popup()->setAccessibleName(QStringLiteral("Comuni che corrispondono"));
    connect(m_txtComune, &QLineEdit::textEdited, this, [this](const QString &testo) { CercaComuni(testo); });
    connect(m_completamento, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &testo) {
                // Finds the row from the chosen text and then the comune from the row. indexOf
                // gives -1 for a text no longer listed, and the second test covers a row beyond
                // the candidates; in both cases nothing is chosen.
                const int riga = int(m_modelloComuni->stringList().indexOf(testo));
                if (riga >= 0 && std::size_t(riga) < m_candidati.size()) {
                    ScegliComune(m_candidati[std::size_t(riga)]);
                }
            });
    connect(m_txtComune, &QLineEdit::returnPressed, this, [this] {
        // With the list open, Enter belongs to it and arrives through activated. Resolving the
        // typed text here as well would choose twice, or complain about a name that is still
        // incomplete.
        if (!m_completamento->popup()->isVisible()) {
            ScegliComuneDalTesto();
        }
    });
    m_txtNome = new QLineEdit(this);
    m_txtNome->setObjectName(QStringLiteral("txtNome"));
    m_txtNome->setAccessibleName(QStringLiteral("Nome del sito / opera"));
    // The name enters titles and not the calculation, so an edit tells the listeners and computes
    // nothing.
    connect(m_txtNome, &QLineEdit::textEdited, this, [this] { emit Aggiornato(); });
    m_txtLatitudine = NuovaCasella("txtLatitudine", QStringLiteral("Latitudine"), QString());
    // Writes the hint with the region's decimal mark: mid(1) drops the zero of 0,3499 and leaves
    // ",3499", so the whole reads 42,3499.
    m_txtLatitudine->setPlaceholderText(QStringLiteral("42") +
                                        TestoGenerale(0.3499, m_ambiente.Separatori().decimale).mid(1) +
                                        QStringLiteral(" oppure 42°20'59\" N"));
    m_txtLongitudine = NuovaCasella("txtLongitudine", QStringLiteral("Longitudine"), QString());
    m_txtLongitudine->setPlaceholderText(QStringLiteral("13") +
                                         TestoGenerale(0.3995, m_ambiente.Separatori().decimale).mid(1) +
                                         QStringLiteral(" oppure 13°23'58\" E"));
    // Entry 0 is WGS84 and entry 1 ED50. LeggiDati, SpostaSito, ScegliComune and ApriSito rely on
    // these positions, so a datum added here has to be added there too.
    m_cboDatum =
        NuovaScelta("cboDatum", QStringLiteral("Datum delle coordinate"),
                    {QStringLiteral("WGS84 (GPS, mappe web)"), QStringLiteral("ED50 (reticolo)")}, true);
    QStringList gruppi{QStringLiteral("Dal comune del sito (reticolo o isola)")};
    // Entry 0 names no group and entry g is group g: LeggiDati takes the index as the group's
    // number, and ApriSito puts the number back as the index.
    for (int g = 1; g <= 5; ++g) {
        gruppi << QStringLiteral("Gruppo ") + QString::number(g) + QStringLiteral(": ") + IsoleDelGruppo(g);
    }
    m_cboIsole = NuovaScelta("cboIsole", QStringLiteral("Isole della Tabella 2"), gruppi, true);
    m_lblIsole = new QLabel(this);
    m_lblIsole->setObjectName(QStringLiteral("lblIsole"));
    m_lblIsole->setAccessibleName(QStringLiteral("Uso del gruppo di isole"));
    m_lblIsole->setWordWrap(true);
    m_lblAltroDatum = new QLabel(this);
    m_lblAltroDatum->setObjectName(QStringLiteral("lblAltroDatum"));
    m_lblAltroDatum->setAccessibleName(QStringLiteral("Coordinate nei due datum"));
    m_lblAltroDatum->setWordWrap(true);
    m_lblAltroDatum->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void frmSito::CreaIngressiOpera() {
    m_txtVN = NuovaCasella("txtVN", QStringLiteral("Vita nominale VN in anni"), QStringLiteral("50"));
    // The entries follow the order of Ntc::ClasseUso, because LeggiDati casts the index to it.
    // Entry 1, class II, is the one selected at the start.
    m_cboClasse = NuovaScelta(
        "cboClasse", QStringLiteral("Classe d'uso"),
        {QStringLiteral("I (CU = ") + TestoGenerale(0.7, m_ambiente.Separatori().decimale) + QLatin1Char(')'),
         QStringLiteral("II (CU = 1)"),
         QStringLiteral("III (CU = ") + TestoGenerale(1.5, m_ambiente.Separatori().decimale) +
             QLatin1Char(')'),
         QStringLiteral("IV (CU = 2)")},
        true);
    m_cboClasse->setCurrentIndex(1);
    m_chkVR35 = new QCheckBox(QStringLiteral("VR minimo &35 anni"), this);
    m_chkVR35->setObjectName(QStringLiteral("chkVR35"));
    m_chkVR35->setAccessibleName(QStringLiteral("VR minimo 35 anni"));
    connect(m_chkVR35, &QCheckBox::toggled, this, [this] { Esegui(false); });
}

// Makes the spectrum's inputs and returns the strip with the states' check boxes, which
// DisponiIngressi puts on a row of its own. It must run after CreaIngressiSito, since the loop
// over the wide combo boxes also touches m_cboIsole.
QWidget *frmSito::CreaIngressiSpettro() {
    QStringList suoli;
    QStringList topografie;
    // The index is cast to the soil category here and again in LeggiDati, so entry i is category
    // i. The description is cut at its first " (" to keep the entry short; the topographic
    // categories below work alike, uncut.
    for (int i = 0; i < 5; ++i) {
        suoli << DescrizioneSuoloNtc(static_cast<Ntc::CategoriaSuolo>(i)).section(QStringLiteral(" ("), 0, 0);
    }
    for (int i = 0; i < 4; ++i) {
        topografie << DescrizioneTopografia(static_cast<Ntc::Topografia>(i));
    }
    m_cboSuolo = NuovaScelta("cboSuolo", QStringLiteral("Categoria di suolo"), suoli, true);
    m_cboTopografia = NuovaScelta("cboTopografia", QStringLiteral("Categoria topografica"), topografie, true);
    // These entries are long, and a combo box as wide as its longest entry would widen the whole
    // column. The boxes are sized for 18 characters instead, and each entry repeats its full text
    // as a tooltip.
    for (QComboBox *c : {m_cboSuolo, m_cboTopografia, m_cboIsole}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(18);
        for (int i = 0; i < c->count(); ++i) {
            c->setItemData(i, c->itemText(i), Qt::ToolTipRole);
        }
    }
    m_txtSmorzamento =
        NuovaCasella("txtSmorzamento", QStringLiteral("Smorzamento in percento"), QStringLiteral("5"));
    m_txtQ = NuovaCasella("txtQ", QStringLiteral("Fattore di struttura q per SLV e SLC"),
                          TestoGenerale(1.5, m_ambiente.Separatori().decimale));
    m_txtQSLD = NuovaCasella("txtQSLD", QStringLiteral("Fattore di struttura q per SLD"),
                             TestoGenerale(1.5, m_ambiente.Separatori().decimale));
    m_lblQSLD = new QLabel(this);
    m_lblQSLD->setObjectName(QStringLiteral("lblQSLD"));
    m_lblQSLD->setAccessibleName(QStringLiteral("Limite del fattore q per SLD"));
    m_txtQV = NuovaCasella("txtQV", QStringLiteral("Fattore di struttura verticale qv"),
                           TestoGenerale(1.5, m_ambiente.Separatori().decimale));
    m_txtIntervalli =
        NuovaCasella("txtIntervalli", QStringLiteral("Intervalli del diagramma"), QStringLiteral("20"));
    m_cboComponente = NuovaScelta("cboComponente", QStringLiteral("Componente"),
                                  {QStringLiteral("Orizzontale"), QStringLiteral("Verticale")}, false);
    m_cboSpettro = NuovaScelta("cboSpettro", QStringLiteral("Spettro"),
                               {QStringLiteral("Di progetto"), QStringLiteral("Elastico")}, false);
    QStringList stati;
    for (const Ntc::StatoLimite s : StatiLimite) {
        stati << DescrizioneStatoLimite(s);
    }
    m_cboStato = NuovaScelta("cboStato", QStringLiteral("Stato limite della tabella dei valori e dei file"),
                             stati, false);
    // The index is a position in StatiLimite, as Scelta reads it.
    m_cboStato->setCurrentIndex(2);
    auto *riquadroStati = new QWidget(this);
    auto *righeStati = new QHBoxLayout(riquadroStati);
    righeStati->setContentsMargins(0, 0, 0, 0);
    // Check box i belongs to the state at position i of StatiLimite. It is ticked before the
    // signal is connected, so making it draws nothing; a later change concerns the chart alone and
    // leaves tables and map untouched.
    for (std::size_t i = 0; i < StatiLimite.size(); ++i) {
        auto *c = new QCheckBox(NomeStatoLimite(StatiLimite[i]), riquadroStati);
        c->setObjectName(QStringLiteral("chk") + NomeStatoLimite(StatiLimite[i]));
        c->setAccessibleName(QStringLiteral("Grafico: ") + DescrizioneStatoLimite(StatiLimite[i]));
        c->setChecked(true);
        connect(c, &QCheckBox::toggled, this, [this] { MostraGrafico(); });
        righeStati->addWidget(c);
        m_chkStati[i] = c;
    }
    righeStati->addStretch();
    return riquadroStati;
}

// The inputs on the left, in a column as narrow as their boxes allow: three
// groups of label and box pairs, two pairs on a row where the boxes are
// short, Calcola under them; scrolled only when the window is lower than
// the column. The status line stays above them, outside the scrolled part,
// in sight whatever the window's height. The focus goes through the boxes
// in reading order.
QWidget *frmSito::DisponiIngressi(QWidget *riquadroStati) {
    auto *sito = new QGroupBox(QStringLiteral("Sito"), this);
    auto *grigliaSito = new GrigliaIngressi(sito);
    grigliaSito->Riga(QStringLiteral("U&bicazione (comune)"), m_txtComune);
    grigliaSito->Riga(QStringLiteral("Nome del sito / opera"), m_txtNome);
    grigliaSito->Riga(QStringLiteral("&Latitudine"), m_txtLatitudine);
    grigliaSito->Riga(QStringLiteral("L&ongitudine"), m_txtLongitudine);
    grigliaSito->Riga(QStringLiteral("D&atum"), m_cboDatum);
    grigliaSito->Riga(QStringLiteral("&Isole"), m_cboIsole);
    grigliaSito->Nota(m_lblIsole);
    grigliaSito->Nota(m_lblAltroDatum);
    auto *opera = new QGroupBox(QStringLiteral("Opera"), this);
    auto *grigliaOpera = new GrigliaIngressi(opera);
    grigliaOpera->Riga(QStringLiteral("&Vita nominale VN [anni]"), m_txtVN, QStringLiteral("Classe d'&uso"),
                       m_cboClasse);
    grigliaOpera->Nota(m_chkVR35);
    auto *spettro = new QGroupBox(QStringLiteral("Spettro"), this);
    auto *grigliaSpettro = new GrigliaIngressi(spettro);
    grigliaSpettro->Riga(QStringLiteral("&Suolo"), m_cboSuolo);
    grigliaSpettro->Riga(QStringLiteral("Topo&grafia"), m_cboTopografia);
    grigliaSpettro->Riga(QStringLiteral("S&morzamento ξ [%]"), m_txtSmorzamento,
                         QStringLiteral("I&ntervalli"), m_txtIntervalli);
    grigliaSpettro->Riga(QStringLiteral("&q (SLV, SLC)"), m_txtQ, QStringLiteral("q per SL&D"), m_txtQSLD);
    grigliaSpettro->Nota(m_lblQSLD);
    grigliaSpettro->Riga(QStringLiteral("qv ve&rticale"), m_txtQV);
    grigliaSpettro->Riga(QStringLiteral("Com&ponente"), m_cboComponente, QStringLiteral("Sp&ettro"),
                         m_cboSpettro);
    grigliaSpettro->Riga(QStringLiteral("Nel grafico"), riquadroStati);
    grigliaSpettro->Riga(QStringLiteral("Tabella e &file"), m_cboStato);
    // The numbers' boxes as wide as their numbers: the combo boxes beside
    // them set the column's width.
    for (QLineEdit *numero : {m_txtVN, m_txtSmorzamento, m_txtIntervalli, m_txtQ, m_txtQSLD, m_txtQV}) {
        // Room for ten digits in the box's own font, so that the limit follows the font size.
        numero->setMaximumWidth(numero->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    }

    // Reading order: the boxes as the rows show them, the chart's states
    // before the table's.
    QList<QWidget *> ordine{m_txtComune,     m_txtNome,        m_txtLatitudine, m_txtLongitudine, m_cboDatum,
                            m_cboIsole,      m_txtVN,          m_cboClasse,     m_chkVR35,        m_cboSuolo,
                            m_cboTopografia, m_txtSmorzamento, m_txtIntervalli, m_txtQ,           m_txtQSLD,
                            m_txtQV,         m_cboComponente,  m_cboSpettro};
    for (QCheckBox *c : m_chkStati) {
        ordine << c;
    }
    ordine << m_cboStato << m_cmdCalcola;
    // Each call puts one box after the one before it. The pairs must run from the front, first to
    // second and then second to third: a later call on an earlier pair would undo links already
    // made.
    for (qsizetype i = 1; i < ordine.size(); ++i) {
        setTabOrder(ordine[i - 1], ordine[i]);
    }

    auto *ingressi = new QWidget(this);
    auto *colonna = new QVBoxLayout(ingressi);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(4);
    colonna->addWidget(sito);
    colonna->addWidget(opera);
    colonna->addWidget(spettro);
    colonna->addWidget(m_cmdCalcola, 0, Qt::AlignRight);
    colonna->addStretch();
    QScrollArea *scorrimento = ColonnaScorrevole("scrIngressi", ingressi, this);
    // Room for the vertical bar too: a low window scrolls the column without
    // cutting its boxes.
    scorrimento->setMinimumWidth(ingressi->sizeHint().width() +
                                 scorrimento->verticalScrollBar()->sizeHint().width());
    scorrimento->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto *sinistra = new QWidget(this);
    auto *colonnaSinistra = new QVBoxLayout(sinistra);
    colonnaSinistra->setContentsMargins(0, 0, 0, 0);
    colonnaSinistra->addWidget(m_lblStato);
    colonnaSinistra->addWidget(scorrimento, 1);
    return sinistra;
}

// The chart and the period entry under it.
QWidget *frmSito::CreaGrafico() {
    // Makes the chart, the period's box and the small table of ordinates at that period, and
    // returns them in one widget with the spare height given to the chart.
    m_grafico = new Diagramma(this);
    m_grafico->setObjectName(QStringLiteral("Graph1"));
    m_grafico->setAccessibleName(QStringLiteral("Grafico degli spettri"));
    m_grafico->setToolTip(QString::fromUtf8(TestoGuidaGrafico));
    {
        // The log view starts at 0,01 s: the branch below TB stays in it.
        Asse x = m_grafico->AsseX();
        x.inizioLogaritmico = 0.01;
        m_grafico->ImpostaAsseX(x);
    }
    m_grafico->installEventFilter(this);
    m_grafico->ImpostaTestoNumero(TestoNumeroRegionale(m_ambiente.Separatori().decimale));
    m_txtT = new QLineEdit(QStringLiteral("1"), this);
    m_txtT->setObjectName(QStringLiteral("txtT"));
    m_txtT->setAccessibleName(QStringLiteral("Periodo T in secondi"));
    // The period is no input of the calculation, so typing it refreshes what depends on it: the
    // table at the period, the dashed marker in the chart and the status line.
    connect(m_txtT, &QLineEdit::textEdited, this, [this] {
        MostraPeriodo();
        MostraGrafico();
        MostraStato();
    });
    // Esegui does not read the period, so a refusal of it has to be told here. A good period needs
    // nothing more on Enter, having been shown while it was typed.
    connect(m_txtT, &QLineEdit::returnPressed, this, [this] {
        if (!PeriodoLetto()) {
            m_ambiente.Messaggeria().Mostra(
                {QString::fromUtf8(TitoloApplicazione),
                 TestoRifiuto({Ntc::CodiceRifiuto::Periodo, 0.0}, m_ambiente.Separatori().decimale),
                 IconaMessaggio::Avviso});
            m_txtT->setFocus(Qt::OtherFocusReason);
            m_txtT->selectAll();
        }
    });
    m_modelloPeriodo = new ModelloTabella(this);
    m_tabPeriodo = Tabella("GridPeriodo", QStringLiteral("Ordinate al periodo T"), m_modelloPeriodo, this);
    // The header and the four states' rows, nothing more: the rest of the
    // height is the chart's.
    m_tabPeriodo->setMaximumHeight((m_tabPeriodo->fontMetrics().height() + 6) * 5 +
                                   2 * m_tabPeriodo->frameWidth());
    auto *periodo = new QWidget(this);
    auto *rigaPeriodo = new QHBoxLayout(periodo);
    rigaPeriodo->setContentsMargins(0, 0, 0, 0);
    auto *etichettaT = new QLabel(QStringLiteral("Periodo &T [s]"), periodo);
    etichettaT->setBuddy(m_txtT);
    m_txtT->setMaximumWidth(m_txtT->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    rigaPeriodo->addWidget(etichettaT);
    rigaPeriodo->addWidget(m_txtT);
    rigaPeriodo->addWidget(m_tabPeriodo, 1);
    auto *alto = new QWidget(this);
    auto *colonnaAlta = new QVBoxLayout(alto);
    colonnaAlta->setContentsMargins(0, 0, 0, 0);
    colonnaAlta->addWidget(m_grafico, 1);
    colonnaAlta->addWidget(periodo);
    return alto;
}

// The tables: parameters, grid points, values, warnings.
void frmSito::CreaTabelle() {
    // The models are made before their views because Tabella sets the model at once. The window is
    // their parent and deletes them.
    m_modelloParametri = new ModelloTabella(this);
    m_modelloPunti = new ModelloTabella(this);
    m_modelloValori = new ModelloTabella(this);
    m_schede = new QTabWidget(this);
    m_schede->setObjectName(QStringLiteral("tabSchede"));
    m_tabParametri =
        Tabella("GridParametri", QStringLiteral("Parametri degli stati limite"), m_modelloParametri, this);
    m_schede->addTab(m_tabParametri, QStringLiteral("Parametri"));
    auto *punti = new QWidget(this);
    auto *colonnaPunti = new QVBoxLayout(punti);
    m_lblFonte = new QLabel(punti);
    m_lblFonte->setObjectName(QStringLiteral("lblFonte"));
    m_lblFonte->setAccessibleName(QStringLiteral("Fonte della pericolosità"));
    m_lblFonte->setWordWrap(true);
    m_tabPunti = Tabella("GridPunti", QStringLiteral("Punti del reticolo usati"), m_modelloPunti, punti);
    colonnaPunti->addWidget(m_lblFonte);
    colonnaPunti->addWidget(m_tabPunti, 1);
    m_schede->addTab(punti, QStringLiteral("Punti del reticolo"));
    m_tabValori = Tabella("GridValori", QStringLiteral("Tabella dei valori"), m_modelloValori, this);
    m_schede->addTab(m_tabValori, QStringLiteral("Valori"));
    m_lstAvvisi = new QListWidget(this);
    m_lstAvvisi->setObjectName(QStringLiteral("lstAvvisi"));
    m_lstAvvisi->setAccessibleName(QStringLiteral("Avvisi"));
    m_lstAvvisi->setWordWrap(true);
    m_schede->addTab(m_lstAvvisi, QStringLiteral("Avvisi"));
}

Componente frmSito::ComponenteScelta() const {
    return m_cboComponente->currentIndex() == 1 ? Componente::Verticale : Componente::Orizzontale;
}

bool frmSito::ElasticoScelto() const {
    return m_cboSpettro->currentIndex() == 1;
}

// The clamp covers the index -1 of a combo box without a selection, which would become a huge
// position when cast to std::size_t: it is read as the first state.
SceltaCurva frmSito::Scelta() const {
    return {StatiLimite[std::size_t(std::clamp(m_cboStato->currentIndex(), 0, 3))], ComponenteScelta(),
            ElasticoScelto()};
}

// The chosen curve as the values table and the files take it, with the comune's lines added to its
// parameters when the comune is known. It reads m_calcolo without a test: a result must be there,
// as MostraValori and Vista check before calling.
CurvaSpettro frmSito::CurvaScelta() const {
    CurvaSpettro curva = CurvaNtc(*m_calcolo, Scelta());
    const Comuni::ArchivioComuni *comuni = m_comuneSito ? ArchivioComuni() : nullptr;
    if (comuni != nullptr) {
        curva.parametri << ParametriFileComune(comuni->comuni()[*m_comuneSito], SitoDiverso(),
                                               DispersioneDelComune(), Scelta().stato);
    }
    return curva;
}

// Null when the comuni could not be read; the window then works without them, and MostraComune
// shows the reason. The pointer is borrowed from the loader's archive and must not be deleted.
const Comuni::ArchivioComuni *frmSito::ArchivioComuni() const {
    const Comuni::EsitoComuni &esito = m_comuni->Comuni();
    return esito.ok() ? esito.value().get() : nullptr;
}

QString frmSito::NomeSito() const {
    return m_txtNome->text().trimmed();
}

// Gives the site's coordinates when they differ from the comune's reference point, and nothing
// when they are the same, or when there is no result or no comune. A reference of 42.34990049 is
// written in the box as 42.349900: the difference of 4.9e-7 is under 1e-6, so the site still
// counts as the reference point. The limit is about a tenth of a metre in latitude.
std::optional<Ntc::Coordinate> frmSito::SitoDiverso() const {
    const Comuni::ArchivioComuni *comuni = m_comuneSito ? ArchivioComuni() : nullptr;
    if (!m_calcolo || comuni == nullptr) {
        return std::nullopt;
    }
    const Ntc::Coordinate &sito = m_calcolo->posizione.wgs84;
    const Ntc::Coordinate &punto = comuni->comuni()[*m_comuneSito].punto;
    // The boxes hold the reference point to six decimals.
    if (std::fabs(sito.latitudine - punto.latitudine) < 1e-6 &&
        std::fabs(sito.longitudine - punto.longitudine) < 1e-6) {
        return std::nullopt;
    }
    return sito;
}

// The spread of ag over the comune's territory at the return period of the chosen state. One
// result is kept, under the comune and TR it was made for, because the label, the report and the
// file parameters ask for it in turn. The reference is to that kept value: a later call with
// another comune or TR changes what it reads.
const std::optional<Comuni::Dispersione> &frmSito::DispersioneDelComune() const {
    // An empty value that outlives the call, as a returned reference needs.
    static const std::optional<Comuni::Dispersione> nessuna;
    const Comuni::ArchivioComuni *comuni = m_comuneSito ? ArchivioComuni() : nullptr;
    if (!m_calcolo || comuni == nullptr) {
        return nessuna;
    }
    const double TR = m_calcolo->Stato(Scelta().stato).periodo.TR;
    const std::pair<std::size_t, double> chiave{*m_comuneSito, TR};
    // The same comune with TR unchanged answers from the kept value; a change of either, say TR
    // from 475 to 949 through another state or nominal life, computes it again.
    if (m_chiaveDispersione != chiave) {
        const EsitoTabelleNtc &tabelle = m_archivio->Tabelle(m_ambiente.Separatori().decimale);
        m_dispersione = tabelle.ok()
                            ? Comuni::DispersioneAg(*comuni, *m_comuneSito, tabelle.value()->reticolo,
                                                    tabelle.value()->isole, TR)
                            : std::nullopt;
        m_chiaveDispersione = chiave;
    }
    return m_dispersione;
}

// Refreshes the list under the box at each edit, with at most 50 matches. The candidates are
// cleared first, so that an empty text or an unreadable archive leaves no old match to be chosen,
// and the status line gives the archive's error.
void frmSito::CercaComuni(const QString &testo) {
    const Comuni::ArchivioComuni *comuni = ArchivioComuni();
    m_candidati.clear();
    QStringList nomi;
    if (comuni == nullptr) {
        m_lblStato->setText(m_comuni->Comuni().error().messaggio);
    } else if (!testo.trimmed().isEmpty()) {
        m_candidati = comuni->Cerca(testo, 50);
        for (const std::size_t i : m_candidati) {
            nomi << Comuni::NomeConProvincia(comuni->comuni()[i]);
        }
    }
    m_modelloComuni->setStringList(nomi);
    if (nomi.isEmpty()) {
        m_completamento->popup()->hide();
        return;
    }
    // The names are already the matches, so no prefix is set to narrow them.
    m_completamento->setCompletionPrefix(QString());
    m_completamento->complete();
}

// Fills name, datum and coordinates from a comune's reference point and computes. False means an
// index out of range, no archive, or a refused calculation, which Calcola has already told the
// user about.
bool frmSito::ScegliComune(std::size_t indice) {
    const Comuni::ArchivioComuni *comuni = ArchivioComuni();
    if (comuni == nullptr || indice >= comuni->comuni().size()) {
        return false;
    }
    const Comuni::Comune &c = comuni->comuni()[indice];
    // Setting the datum signals a change and would compute at once with the old coordinates under
    // the new name. The flag makes that silent calculation return; it is lowered before the one
    // real calculation.
    m_sceltaInCorso = true;
    m_txtComune->setText(Comuni::NomeConProvincia(c));
    m_txtNome->setText(Comuni::NomeConProvincia(c));
    // The reference points are in WGS84, so the datum box has to say so before their numbers are
    // read.
    m_cboDatum->setCurrentIndex(0);
    m_txtLatitudine->setText(NumeroFisso(c.punto.latitudine, 6, m_ambiente.Separatori().decimale));
    m_txtLongitudine->setText(NumeroFisso(c.punto.longitudine, 6, m_ambiente.Separatori().decimale));
    m_sceltaInCorso = false;
    return Calcola();
}

// Enter in the comune's box: an empty text computes with the coordinates as they stand, a text
// that names one comune chooses it, and anything else is told in a message, with the text selected
// for another try.
bool frmSito::ScegliComuneDalTesto() {
    const Comuni::ArchivioComuni *comuni = ArchivioComuni();
    const QString testo = m_txtComune->text().trimmed();
    if (comuni == nullptr) {
        m_ambiente.Messaggeria().Mostra({QString::fromUtf8(TitoloApplicazione),
                                         m_comuni->Comuni().error().messaggio, IconaMessaggio::Avviso});
        return false;
    }
    if (testo.isEmpty()) {
        return Calcola();
    }
    const Comuni::Scelta scelta = comuni->Risolvi(testo);
    if (scelta.comune) {
        return ScegliComune(*scelta.comune);
    }
    QString messaggio;
    if (scelta.candidati.empty()) {
        messaggio = QStringLiteral("Nessun comune corrisponde a «") + testo + QStringLiteral("».");
    } else {
        QStringList nomi;
        // Names ten at the most: twelve matches give the count 12, ten names and ", ...".
        for (std::size_t k = 0; k < scelta.candidati.size() && k < 10; ++k) {
            nomi << Comuni::NomeConProvincia(comuni->comuni()[scelta.candidati[k]]);
        }
        messaggio =
            QStringLiteral("«") + testo + QStringLiteral("» corrisponde a ") +
            QString::number(scelta.candidati.size()) + QStringLiteral(" comuni: ") +
            nomi.join(QStringLiteral(", ")) +
            (scelta.candidati.size() > 10 ? QStringLiteral(", ...") : QString()) +
            QStringLiteral(". Sceglierne uno dall'elenco, o indicare la provincia o il codice ISTAT.");
    }
    m_ambiente.Messaggeria().Mostra(
        {QString::fromUtf8(TitoloApplicazione), messaggio, IconaMessaggio::Avviso});
    m_txtComune->setFocus(Qt::OtherFocusReason);
    m_txtComune->selectAll();
    return false;
}

// Moves the site to a point of the map and computes. The point arrives in WGS84 and is written in
// the datum the box shows, so the user's choice of datum stays and the numbers agree with it.
void frmSito::SpostaSito(const Ntc::Coordinate &wgs84) {
    const bool ed50 = m_cboDatum->currentIndex() == 1;
    const Ntc::Coordinate c = ed50 ? Ntc::ConvertiDatum(wgs84, Ntc::Datum::WGS84, Ntc::Datum::ED50) : wgs84;
    const QString latPrima = m_txtLatitudine->text();
    const QString lonPrima = m_txtLongitudine->text();
    m_txtLatitudine->setText(NumeroFisso(c.latitudine, 6, m_ambiente.Separatori().decimale));
    m_txtLongitudine->setText(NumeroFisso(c.longitudine, 6, m_ambiente.Separatori().decimale));
    if (!Calcola()) {
        // A refused point leaves the site where it was.
        m_txtLatitudine->setText(latPrima);
        m_txtLongitudine->setText(lonPrima);
        // The refusal may have dropped the result along with the point. With the old texts back,
        // this silent run computes it again, and no second message appears.
        Esegui(false);
    }
}

// Turns a pixel of the map into WGS84 degrees, the inverse of the axes' linear scales. With the
// area starting at pixel 50, 400 wide, and an axis from 13.0 to 13.8, pixel 150 is 13.0 + 100/400
// * 0.8 = 13.2. Pixels grow downwards and latitude upwards, so the latitude is counted from the
// maximum. A map without curves has no site and gives nothing.
std::optional<Ntc::Coordinate> frmSito::CoordinateInPunto(const QPoint &punto) const {
    if (m_mappa->NumeroCurve() == 0) {
        return std::nullopt;
    }
    const QRectF area = m_mappa->AreaDati();
    if (!area.contains(QPointF(punto)) || area.width() <= 0.0 || area.height() <= 0.0) {
        return std::nullopt;
    }
    const ScaleAssi &s = m_mappa->DisposizioneSchermo().scale;
    const double lon = s.x.minimo + (punto.x() - area.left()) / area.width() * (s.x.massimo - s.x.minimo);
    const double lat = s.y.massimo - (punto.y() - area.top()) / area.height() * (s.y.massimo - s.y.minimo);
    return Ntc::Coordinate{lat, lon};
}

// Reads the boxes in a fixed order and stops at the first that does not read. A refusal carries
// the box's object name, which Esegui looks up with findChild: renaming a control changes that
// link. Limits such as those of VN or q are not tested here; the calculation refuses them, and
// CasellaDelRifiuto finds their box.
Esito<DatiSito, Errore> frmSito::LeggiDati() const {
    // A refusal names the box to go back to.
    const auto rifiuta = [](const QWidget *casella, QString messaggio) {
        return Errore::Rifiuto(std::move(messaggio), casella->objectName());
    };
    DatiSito d;
    // Both boxes empty is the fresh window and has a message of its own; with just one empty the
    // reading of that angle decides.
    if (m_txtLatitudine->text().trimmed().isEmpty() && m_txtLongitudine->text().trimmed().isEmpty()) {
        return rifiuta(m_txtLatitudine, QStringLiteral("Inserire la latitudine e la longitudine del sito."));
    }
    const auto lat = LeggiAngolo(m_txtLatitudine->text(), TipoAngolo::Latitudine, m_ambiente.Separatori());
    if (!lat) {
        return rifiuta(m_txtLatitudine, QString::fromUtf8(MsgLatitudine));
    }
    const auto lon = LeggiAngolo(m_txtLongitudine->text(), TipoAngolo::Longitudine, m_ambiente.Separatori());
    if (!lon) {
        return rifiuta(m_txtLongitudine, QString::fromUtf8(MsgLongitudine));
    }
    d.sito.coordinate = {*lat, *lon};
    d.sito.datum = m_cboDatum->currentIndex() == 1 ? Ntc::Datum::ED50 : Ntc::Datum::WGS84;
    // Entry 0 leaves the group unset, which is not the same as a group 0: Esegui tests whether
    // there is a value.
    if (m_cboIsole->currentIndex() > 0) {
        d.sito.gruppoIsole = m_cboIsole->currentIndex();
    }
    std::optional<Errore> rifiuto;
    // Reads one number or leaves the refusal in rifiuto. It returns a bool so that the calls below
    // can be chained with "||": the chain stops at the first failure, so rifiuto holds a value
    // whenever it is returned.
    const auto numero = [this, &rifiuto, &rifiuta](QLineEdit *c, Ntc::CodiceRifiuto codice, double &valore) {
        const auto v = Numero(c);
        if (!v) {
            rifiuto = rifiuta(c, TestoRifiuto({codice, 0.0}, m_ambiente.Separatori().decimale));
            return false;
        }
        valore = *v;
        return true;
    };
    if (!numero(m_txtVN, Ntc::CodiceRifiuto::VitaNominale, d.VN) ||
        !numero(m_txtSmorzamento, Ntc::CodiceRifiuto::Smorzamento, d.condizioni.smorzamento) ||
        !numero(m_txtQ, Ntc::CodiceRifiuto::FattoreQ, d.q)) {
        return *rifiuto;
    }
    // Read apart from the others because q and the SLD q share one refusal code; the state given
    // with it makes the text speak of SLD.
    const auto qSLD = Numero(m_txtQSLD);
    if (!qSLD) {
        return rifiuta(m_txtQSLD,
                       TestoRifiutoSito({{Ntc::CodiceRifiuto::FattoreQ, 0.0}, Ntc::StatoLimite::SLD},
                                        m_ambiente.Separatori().decimale));
    }
    d.qSLD = *qSLD;
    double intervalli = 0.0;
    if (!numero(m_txtQV, Ntc::CodiceRifiuto::FattoreQVerticale, d.qVerticale) ||
        !numero(m_txtIntervalli, Ntc::CodiceRifiuto::Intervalli, intervalli)) {
        return *rifiuto;
    }
    // A whole number from 1 to IntervalliMassimi: 20 passes, 20,5 fails the comparison with its
    // floor, 0 fails the lower limit. The test must precede the conversion to int below, which is
    // undefined for a double out of range.
    if (intervalli != std::floor(intervalli) || intervalli < 1.0 || intervalli > Ntc::IntervalliMassimi) {
        return rifiuta(m_txtIntervalli, TestoRifiuto({Ntc::CodiceRifiuto::Intervalli, intervalli},
                                                     m_ambiente.Separatori().decimale));
    }
    d.intervalli = int(intervalli);
    // These casts hold because the combo boxes list their entries in the order of the
    // enumerations.
    d.classe = static_cast<Ntc::ClasseUso>(m_cboClasse->currentIndex());
    d.VRMinimo35 = m_chkVR35->isChecked();
    d.condizioni.suolo = static_cast<Ntc::CategoriaSuolo>(m_cboSuolo->currentIndex());
    d.condizioni.topografia = static_cast<Ntc::Topografia>(m_cboTopografia->currentIndex());
    return d;
}

// The explicit calculation, as opposed to the one that follows typing: a refusal opens a message
// and takes the focus to the box.
bool frmSito::Calcola() {
    return Esegui(true);
}

// Gathers what a site file holds from the boxes as they read now, not from the last result. A box
// that does not read, the period included, gives the refusal with that box's name. The coordinates
// are kept as the text typed, so degrees, minutes and seconds stay in that form.
Esito<SitoSalvato, Errore> frmSito::SitoCorrente() const {
    const Esito<DatiSito, Errore> letti = LeggiDati();
    if (!letti) {
        return letti.error();
    }
    const DatiSito &d = letti.value();
    const auto periodo = PeriodoLetto();
    if (!periodo) {
        return Errore::Rifiuto(
            TestoRifiuto({Ntc::CodiceRifiuto::Periodo, 0.0}, m_ambiente.Separatori().decimale),
            m_txtT->objectName());
    }
    SitoSalvato s;
    s.nome = m_txtNome->text();
    s.latitudine = m_txtLatitudine->text().trimmed();
    s.longitudine = m_txtLongitudine->text().trimmed();
    s.datum = d.sito.datum;
    s.gruppoIsole = d.sito.gruppoIsole;
    s.VN = d.VN;
    s.classe = d.classe;
    s.VRMinimo35 = d.VRMinimo35;
    s.suolo = d.condizioni.suolo;
    s.topografia = d.condizioni.topografia;
    s.smorzamento = d.condizioni.smorzamento;
    s.q = d.q;
    s.qSLD = d.qSLD;
    s.qVerticale = d.qVerticale;
    s.intervalli = d.intervalli;
    for (std::size_t i = 0; i < m_chkStati.size(); ++i) {
        s.statiGrafico[i] = m_chkStati[i]->isChecked();
    }
    s.statoTabella = StatiLimite[std::size_t(std::clamp(m_cboStato->currentIndex(), 0, 3))];
    s.componente = ComponenteScelta();
    s.elastico = m_cboSpettro->currentIndex() == 1;
    s.periodo = *periodo;
    return s;
}

// The reverse of SitoCorrente: fills the boxes from a saved site, then computes once with
// messages. The flag stops the recalculations that combo and check boxes would start on the way,
// with half the boxes still old. The display choices do redraw meanwhile, from the previous
// result, until Calcola settles it.
bool frmSito::ApriSito(const SitoSalvato &s) {
    // The shortest text that reads back to the same double, with the
    // regional decimal mark (the boxes take "," or ".").
    const QChar decimale = Ambiente().Separatori().decimale;
    const auto testo = [decimale](double v) {
        return QString::number(v, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), decimale);
    };
    m_sceltaInCorso = true;
    m_txtNome->setText(s.nome);
    // The saved site names no comune. MostraComune writes the one found for the coordinates.
    m_txtComune->clear();
    m_cboDatum->setCurrentIndex(s.datum == Ntc::Datum::ED50 ? 1 : 0);
    m_txtLatitudine->setText(s.latitudine);
    m_txtLongitudine->setText(s.longitudine);
    // No group goes back to entry 0, as LeggiDati reads it.
    m_cboIsole->setCurrentIndex(s.gruppoIsole.value_or(0));
    m_txtVN->setText(testo(s.VN));
    m_cboClasse->setCurrentIndex(int(s.classe));
    m_chkVR35->setChecked(s.VRMinimo35);
    m_cboSuolo->setCurrentIndex(int(s.suolo));
    m_cboTopografia->setCurrentIndex(int(s.topografia));
    m_txtSmorzamento->setText(testo(s.smorzamento));
    m_txtQ->setText(testo(s.q));
    m_txtQSLD->setText(testo(s.qSLD));
    m_txtQV->setText(testo(s.qVerticale));
    m_txtIntervalli->setText(QString::number(s.intervalli));
    for (std::size_t i = 0; i < m_chkStati.size(); ++i) {
        m_chkStati[i]->setChecked(s.statiGrafico[i]);
    }
    // The combo box lists the states in StatiLimite's order, so the saved state is looked up there
    // for its position.
    for (std::size_t i = 0; i < StatiLimite.size(); ++i) {
        if (StatiLimite[i] == s.statoTabella) {
            m_cboStato->setCurrentIndex(int(i));
        }
    }
    m_cboComponente->setCurrentIndex(s.componente == Componente::Verticale ? 1 : 0);
    m_cboSpettro->setCurrentIndex(s.elastico ? 1 : 0);
    m_txtT->setText(testo(s.periodo));
    m_sceltaInCorso = false;
    return Calcola();
}

// Reads the boxes, computes and shows; true means that a new result is stored. With conMessaggio
// false, as after typing, a refusal goes to the status line alone, since a message at each
// keystroke would interrupt a number half written. With true it also opens a message and selects
// the box at fault.
bool frmSito::Esegui(bool conMessaggio) {
    // Silent calls are ignored while code fills the boxes; an explicit Calcola passes even then.
    if (!m_costruita || (m_sceltaInCorso && !conMessaggio)) {
        return false;
    }
    const Esito<DatiSito, Errore> letti = LeggiDati();
    Errore rifiuto = letti ? Errore() : letti.error();
    if (letti) {
        const DatiSito *dati = &letti.value();
        const EsitoTabelleNtc &tabelle = m_archivio->Tabelle(m_ambiente.Separatori().decimale);
        // Three ways from here: no tables, and their error is the refusal; tables and comuni, and
        // the comune's outline decides the island group; tables alone, and the group in the box
        // decides for a site outside the grid.
        const Comuni::ArchivioComuni *comuni = tabelle.ok() ? ArchivioComuni() : nullptr;
        if (!tabelle.ok()) {
            rifiuto = tabelle.error();
        } else if (comuni != nullptr) {
            // The island group from the outline that holds the site, the
            // box's a check.
            SitoNeiComuni esito =
                CalcolaSitoNeiComuni(*tabelle.value(), *comuni, *dati, m_ambiente.Separatori().decimale);
            // A group chosen for a site in a comune that is no island stands
            // for nothing: the site takes the grid's values, and the window
            // says so beside the box, so that a group chosen for one site
            // never follows the next.
            bool gruppoNonUsato = false;
            // The second attempt is made when the group itself is what stands in the way: the site
            // has a comune, that comune belongs to no island group, and the calculation has not
            // refused a value. A refusal by the calculation, for a bad q say, would be the same
            // without the group.
            if (!esito.calcolo && !esito.rifiutoCalcolo && esito.isola.posizione &&
                esito.isola.posizione->gruppoIsole == 0 && dati->sito.gruppoIsole) {
                DatiSito senzaGruppo = *dati;
                senzaGruppo.sito.gruppoIsole.reset();
                esito = CalcolaSitoNeiComuni(*tabelle.value(), *comuni, senzaGruppo,
                                             m_ambiente.Separatori().decimale);
                // The note about the unused group is for a successful second attempt; if that
                // fails too, its refusal is what the user reads.
                gruppoNonUsato = esito.calcolo.has_value();
            }
            if (esito.calcolo) {
                m_calcolo = std::move(esito.calcolo);
                // A result without a comune is valid: a point at sea can still have the grid's
                // values. The index is then left empty, so that the comune of the previous site is
                // not shown for it.
                m_comuneSito = esito.isola.posizione
                                   ? std::optional<std::size_t>(esito.isola.posizione->comune)
                                   : std::nullopt;
                // A group found where the box named none is said; one the
                // box named and the island has needs no word.
                m_lblIsole->setText(gruppoNonUsato           ? QString::fromUtf8(MsgGruppoNonUsato)
                                    : dati->sito.gruppoIsole ? QString()
                                                             : esito.gruppoTrovato);
                Mostra();
                return true;
            }
            // Picks the box to go back to. The islands' box is the default; a point off the grid
            // that was searched for and lies in no comune points to the coordinates, because no
            // island group would help it; other refusals of the calculation are mapped by their
            // code.
            QWidget *casella = m_cboIsole;
            if (esito.rifiutoCalcolo) {
                casella = esito.cercato && !esito.isola.posizione &&
                                  esito.rifiutoCalcolo->rifiuto.codice == Ntc::CodiceRifiuto::FuoriReticolo
                              ? m_txtLatitudine
                              : CasellaDelRifiuto(*esito.rifiutoCalcolo);
            } else if (esito.cercato && !esito.isola.posizione) {
                casella = m_txtLatitudine; // a group for a site in the sea or abroad
            }
            rifiuto = Errore::Rifiuto(esito.rifiuto, casella ? casella->objectName() : QString());
        } else {
            // A group of islands stands for a site outside the grid only: a
            // site inside it takes the grid's values whatever the box says,
            // so that a group chosen for one site never follows the next.
            bool gruppoNonUsato = false;
            // With a group chosen, the site is first tried without it. A success means that the
            // grid holds the site and the group is set aside; a refusal for another reason, such
            // as the damping, is returned as it is. Just FuoriReticolo goes on to the calculation
            // with the group.
            auto calcolo = [&] {
                if (dati->sito.gruppoIsole) {
                    DatiSito senzaGruppo = *dati;
                    senzaGruppo.sito.gruppoIsole.reset();
                    auto nelReticolo = CalcolaSito(*tabelle.value(), senzaGruppo);
                    if (nelReticolo ||
                        nelReticolo.error().rifiuto.codice != Ntc::CodiceRifiuto::FuoriReticolo) {
                        gruppoNonUsato = bool(nelReticolo);
                        return nelReticolo;
                    }
                }
                return CalcolaSito(*tabelle.value(), *dati);
            }();
            if (calcolo) {
                m_calcolo = std::move(calcolo).value();
                // Without the comuni's archive no comune can be known, and an index from an
                // earlier calculation must not stay beside the new result.
                m_comuneSito.reset();
                m_lblIsole->setText(gruppoNonUsato ? QString::fromUtf8(MsgGruppoNonUsato) : QString());
                Mostra();
                return true;
            }
            const RifiutoSito &r = calcolo.error();
            QWidget *casella = CasellaDelRifiuto(r);
            rifiuto = Errore::Rifiuto(TestoRifiutoSito(r, m_ambiente.Separatori().decimale),
                                      casella ? casella->objectName() : QString());
        }
    }
    // A refusal may name a box; other kinds of error, such as tables that cannot be read, have
    // none, and then neither focus nor selection moves.
    QWidget *casella = rifiuto.tipo == TipoErrore::Rifiuto && !rifiuto.luogo.isEmpty()
                           ? findChild<QWidget *>(rifiuto.luogo)
                           : nullptr;
    // Without a site no result stands: what the previous site gave is no
    // answer for the boxes as they read now.
    if (m_calcolo && (casella == m_txtLatitudine || casella == m_txtLongitudine || casella == m_cboIsole)) {
        // A refusal of another box, such as a q being retyped, keeps the last result on show, with
        // the refusal in the status line.
        m_calcolo.reset();
        Mostra();
    }
    // Comes after Mostra, which has already written the status line with the old text, so the line
    // is written again here.
    m_testoStato = rifiuto.messaggio;
    MostraStato();
    if (!conMessaggio) {
        return false;
    }
    m_ambiente.Messaggeria().Mostra(
        {QString::fromUtf8(TitoloApplicazione), rifiuto.messaggio, IconaMessaggio::Avviso});
    if (casella != nullptr) {
        casella->setFocus(Qt::OtherFocusReason);
        if (auto *testo = qobject_cast<QLineEdit *>(casella)) {
            testo->selectAll();
        }
    }
    return false;
}

// Gives the box that can cure a refusal of the calculation, or null when the code has none. A site
// outside the grid goes to the islands' box, where a group can supply its values. One code serves
// both q boxes, and the state tells them apart.
QWidget *frmSito::CasellaDelRifiuto(const RifiutoSito &r) const {
    switch (r.rifiuto.codice) {
    case Ntc::CodiceRifiuto::VitaNominale:
        return m_txtVN;
    case Ntc::CodiceRifiuto::Coordinate:
        return m_txtLatitudine;
    case Ntc::CodiceRifiuto::FuoriReticolo:
    case Ntc::CodiceRifiuto::GruppoIsole:
        return m_cboIsole;
    case Ntc::CodiceRifiuto::Smorzamento:
        return m_txtSmorzamento;
    case Ntc::CodiceRifiuto::FattoreQ:
        return r.stato == Ntc::StatoLimite::SLD ? m_txtQSLD : m_txtQ;
    case Ntc::CodiceRifiuto::FattoreQVerticale:
        return m_txtQV;
    case Ntc::CodiceRifiuto::Intervalli:
        return m_txtIntervalli;
    default:
        return nullptr;
    }
}

// Draws the whole window from m_calcolo, or empties it when there is none. The order matters: the
// notes' texts are set before MostraStato, which hides the empty ones; the warnings are filled
// before MostraComune adds to them; MostraGrafico comes last because it announces the update.
void frmSito::Mostra() {
    if (!m_costruita) {
        return;
    }
    if (!m_calcolo) {
        TabellaTesti vuota;
        m_modelloParametri->Imposta(vuota);
        m_modelloPunti->Imposta(vuota);
        m_lblFonte->clear();
        m_lblAltroDatum->clear();
        m_lblQSLD->clear();
        m_lblIsole->clear();
        m_lstAvvisi->clear();
        m_schede->setTabText(m_schede->indexOf(m_lstAvvisi), QStringLiteral("Avvisi"));
        MostraComune();
        MostraMappa();
        MostraStato();
        MostraValori();
        MostraPeriodo();
        MostraGrafico();
        return;
    }
    const CalcoloSito &c = *m_calcolo;
    m_modelloParametri->Imposta(TabellaStati(c, m_ambiente.Separatori().decimale), true);
    m_lblFonte->setText(TestoFonte(c));
    m_modelloPunti->Imposta(TabellaPunti(c, m_ambiente.Separatori().decimale));
    const Ntc::PosizioneSito &p = c.posizione;
    m_lblAltroDatum->setText(
        QStringLiteral("WGS84: ") +
        TestoGradi(p.wgs84.latitudine, TipoAngolo::Latitudine, m_ambiente.Separatori().decimale) +
        QStringLiteral(", ") +
        TestoGradi(p.wgs84.longitudine, TipoAngolo::Longitudine, m_ambiente.Separatori().decimale) +
        QStringLiteral("\nED50: ") +
        TestoGradi(p.ed50.latitudine, TipoAngolo::Latitudine, m_ambiente.Separatori().decimale) +
        QStringLiteral(", ") +
        TestoGradi(p.ed50.longitudine, TipoAngolo::Longitudine, m_ambiente.Separatori().decimale));
    const Ntc::Progetto &sld = c.Stato(Ntc::StatoLimite::SLD).progetto;
    // The note appears when the q used for SLD is lower than the one asked: 2 asked and 1,5 used
    // gives "usato 1,5, il massimo per SLD". With equal values the label stays empty and takes no
    // row.
    m_lblQSLD->setText(sld.q && *sld.q < c.dati.qSLD
                           ? QStringLiteral("usato ") +
                                 TestoGenerale(*sld.q, m_ambiente.Separatori().decimale) +
                                 QStringLiteral(", il massimo per SLD")
                           : QString());
    m_lstAvvisi->clear();
    const std::vector<AvvisoSito> avvisi = c.Avvisi();
    for (const AvvisoSito &a : avvisi) {
        m_lstAvvisi->addItem(TestoAvvisoSito(a, m_ambiente.Separatori().decimale));
    }
    MostraComune();
    // Counted from the list and not from avvisi, because MostraComune may have added one: two
    // warnings of the calculation and one on the comune's ag give "Avvisi (3)".
    const int numeroAvvisi = m_lstAvvisi->count();
    m_schede->setTabText(m_schede->indexOf(m_lstAvvisi),
                         numeroAvvisi == 0
                             ? QStringLiteral("Avvisi")
                             : QStringLiteral("Avvisi (") + QString::number(numeroAvvisi) + QLatin1Char(')'));
    m_testoStato =
        QStringLiteral("Calcolati i quattro stati limite. ") + TestoFonte(c) +
        (numeroAvvisi == 0 ? QString()
                           : QStringLiteral(" Avvisi: ") + QString::number(numeroAvvisi) + QLatin1Char('.'));
    MostraMappa();
    MostraStato();
    MostraValori();
    MostraPeriodo();
    MostraGrafico();
}

// The period in the box if it lies between 0 and PeriodoMassimo, both included. Written as !(T >=
// 0), the test also refuses a value that is not a number, which a plain T < 0 would let through.
std::optional<double> frmSito::PeriodoLetto() const {
    const auto T = Numero(m_txtT);
    if (!T || !(*T >= 0.0) || *T > Ntc::PeriodoMassimo) {
        return std::nullopt;
    }
    return T;
}

// The period's refusal has the line just while a result is shown; without one the reason why there
// is none matters more, and m_testoStato holds it.
void frmSito::MostraStato() {
    if (!m_costruita) {
        return;
    }
    // A refused period is said where every other refusal is, and goes as
    // soon as the box reads again.
    m_lblStato->setText(m_calcolo && !PeriodoLetto() ? TestoRifiuto({Ntc::CodiceRifiuto::Periodo, 0.0},
                                                                    m_ambiente.Separatori().decimale)
                                                     : m_testoStato);
    // The notes under the boxes take a row only while they say something.
    for (QLabel *nota : {m_lblIsole, m_lblAltroDatum, m_lblQSLD}) {
        nota->setVisible(!nota->text().isEmpty());
    }
}

// Writes the lines on the site's comune and, when ag varies enough over its territory, a warning
// that goes to the label and to the warnings' list. Mostra must have cleared that list just
// before, or the warning would pile up at each call.
void frmSito::MostraComune() {
    if (!m_calcolo) {
        m_lblComune->clear();
        return;
    }
    const Comuni::EsitoComuni &esito = m_comuni->Comuni();
    if (!esito.ok()) {
        m_lblComune->setText(esito.error().messaggio);
        return;
    }
    if (!m_comuneSito) {
        // A box with the focus is being typed in, so its text is left alone; this holds for the
        // name written further down too.
        if (!m_txtComune->hasFocus()) {
            m_txtComune->clear();
        }
        m_lblComune->setText(QStringLiteral("Il sito non è nel territorio di alcun comune (in mare o "
                                            "all'estero): i valori vengono dal reticolo."));
        return;
    }
    const Comuni::Comune &c = esito.value()->comuni()[*m_comuneSito];
    if (!m_txtComune->hasFocus()) {
        m_txtComune->setText(Comuni::NomeConProvincia(c));
    }
    QStringList righe;
    righe << QStringLiteral("Comune: ") + Comuni::NomeConProvincia(c) + QStringLiteral(", ") + c.regione +
                 QStringLiteral(" - codice ISTAT ") + c.codice;
    righe << (SitoDiverso()
                  ? QStringLiteral("Punto: coordinate indicate; punto di riferimento del comune: ") +
                        Comuni::TestoTipoPunto(c.tipo) + QStringLiteral(", ") +
                        TestoCoordinateComune(c.punto, m_ambiente.Separatori().decimale)
                  : QStringLiteral("Punto: punto di riferimento del comune, ") +
                        Comuni::TestoTipoPunto(c.tipo));
    const Ntc::StatoLimite stato = Scelta().stato;
    const std::optional<Comuni::Dispersione> &d = DispersioneDelComune();
    // No spread means that no point of the territory has a value; the line says so instead of
    // showing a range.
    if (!d) {
        righe << QStringLiteral("ag ") + NomeStatoLimite(stato) +
                     QStringLiteral(" sul territorio: nessun punto del territorio ha un valore.");
    } else {
        // The lowest and highest ag with their places, then their difference. Differenza is a
        // fraction, so 0.063 reads as 6,3 %.
        const QString testo =
            QStringLiteral("ag ") + NomeStatoLimite(stato) + QStringLiteral(" sul territorio: da ") +
            NumeroFisso(d->minimo.valori.ag, 4, m_ambiente.Separatori().decimale) + QStringLiteral(" g (") +
            TestoLuogoEstremo(d->minimo, m_ambiente.Separatori().decimale) + QStringLiteral(") a ") +
            NumeroFisso(d->massimo.valori.ag, 4, m_ambiente.Separatori().decimale) + QStringLiteral(" g (") +
            TestoLuogoEstremo(d->massimo, m_ambiente.Separatori().decimale) + QStringLiteral("): ") +
            NumeroBreve(100.0 * d->Differenza(), 1, m_ambiente.Separatori().decimale) + QStringLiteral(" %.");
        righe << testo;
        if (d->Avviso()) {
            const QString avviso = QStringLiteral("ag ") + NomeStatoLimite(stato) +
                                   QStringLiteral(" varia di oltre il 5 % sul territorio del comune di ") +
                                   Comuni::NomeConProvincia(c) + QStringLiteral(": da ") +
                                   NumeroFisso(d->minimo.valori.ag, 4, m_ambiente.Separatori().decimale) +
                                   QStringLiteral(" a ") +
                                   NumeroFisso(d->massimo.valori.ag, 4, m_ambiente.Separatori().decimale) +
                                   QStringLiteral(" g (") +
                                   NumeroBreve(100.0 * d->Differenza(), 1, m_ambiente.Separatori().decimale) +
                                   QStringLiteral(" %): verificare il punto del sito.");
            righe << QStringLiteral("Attenzione: ") + avviso;
            m_lstAvvisi->addItem(avviso);
        }
    }
    m_lblComune->setText(righe.join(QLatin1Char('\n')));
}

void frmSito::MostraMappa() {
    RiempiMappa(*m_mappa);
}

// Draws the site's map on whichever diagram it is given: the window's, or one made for the
// report's page, which is why it changes nothing of the window. The view is fitted first, the
// neighbours and nodes are then chosen by what it shows, and the curves are added from the bottom
// up.
void frmSito::RiempiMappa(Diagramma &mappa) const {
    mappa.RimuoviCurve();
    mappa.ImpostaScalaColori({});
    if (!m_calcolo) {
        mappa.ImpostaDescrizione(
            [](const ContenutoDiagramma &) { return QStringLiteral("Mappa: nessun sito calcolato."); });
        return;
    }
    const CalcoloSito &calcolo = *m_calcolo;
    const Comuni::ArchivioComuni *comuni = ArchivioComuni();
    const Ntc::StatoLimite stato = Scelta().stato;
    const double TR = calcolo.Stato(stato).periodo.TR;
    const Ntc::Coordinate &sito = calcolo.posizione.wgs84;

    // The box: the comune, the cell and the site, with a margin.
    double lonMin = sito.longitudine, lonMax = sito.longitudine;
    double latMin = sito.latitudine, latMax = sito.latitudine;
    const auto includi = [&](double lon, double lat) {
        lonMin = std::min(lonMin, lon);
        lonMax = std::max(lonMax, lon);
        latMin = std::min(latMin, lat);
        latMax = std::max(latMax, lat);
    };
    QList<QPointF> cella;
    QStringList idCella;
    // The nodes are in ED50 and the map in WGS84: each is converted before it is drawn, or the
    // cell would sit slightly aside from the outlines. Values taken from an island group may leave
    // this list empty, and the cell is then not drawn.
    for (const Ntc::NodoUsato &n : calcolo.posizione.nodi) {
        const Ntc::Coordinate w = Ntc::ConvertiDatum(n.ed50, Ntc::Datum::ED50, Ntc::Datum::WGS84);
        cella.append(InGradi(w));
        idCella << QString::number(n.id);
        includi(w.longitudine, w.latitudine);
    }
    const Comuni::Comune *comune = comuni && m_comuneSito ? &comuni->comuni()[*m_comuneSito] : nullptr;
    if (comune != nullptr) {
        // A comune's parts lie one after the other in the archive, from primaParte on. Their
        // stored bounds, in units of 1e-7 degree, are enough for the box without walking the
        // vertices.
        for (std::uint32_t k = comune->primaParte; k < comune->primaParte + comune->parti; ++k) {
            const Comuni::Parte &p = comuni->parti()[k];
            includi(p.lonMin * 1e-7, p.latMin * 1e-7);
            includi(p.lonMax * 1e-7, p.latMax * 1e-7);
        }
    }
    // 12 % of the longer side, and never under 0.03 degrees: a side of 0.5 gives 0.06, one of 0.2
    // would give 0.024 and takes 0.03. The minimum also gives a box to a site that is a lone
    // point.
    const double margine = std::max({0.12 * (lonMax - lonMin), 0.12 * (latMax - latMin), 0.03});
    lonMin -= margine;
    lonMax += margine;
    latMin -= margine;
    latMax += margine;
    const QRectF riquadro(lonMin, latMin, lonMax - lonMin, latMax - latMin);
    {
        Asse x;
        x.titolo = QStringLiteral("Longitudine [°] (WGS84)");
        x.unita = QStringLiteral("°");
        x.includeZero = false;
        Asse y = x;
        y.titolo = QStringLiteral("Latitudine [°]");
        mappa.ImpostaAsseX(x);
        mappa.ImpostaAsseY(y);
        AdattaVista(mappa, riquadro);
        AdattaVista(mappa, riquadro); // the ticks' texts of the fitted range may move the area's edges
    }
    // What the fitted view shows, with a margin for a line that crosses it.
    const Asse &vistaX = mappa.AsseX();
    const Asse &vistaY = mappa.AsseY();
    // Centre and half sides of the view, read after the fitting because AdattaVista widens one
    // side beyond the box. The 0.01 degrees added keep what lies just past the edge.
    const double cx = 0.5 * (vistaX.minimo + vistaX.massimo);
    const double cy = 0.5 * (vistaY.minimo + vistaY.massimo);
    const double lonVista = 0.5 * (vistaX.massimo - vistaX.minimo) + 0.01;
    const double latVista = 0.5 * (vistaY.massimo - vistaY.minimo) + 0.01;
    const auto inVista = [&](double lon, double lat) {
        return std::fabs(lon - cx) <= lonVista && std::fabs(lat - cy) <= latVista;
    };

    std::vector<Curva> curve;
    // The neighbours' outlines.
    if (comuni != nullptr) {
        bool primo = true;
        for (std::size_t k = 0; k < comuni->parti().size(); ++k) {
            const Comuni::Parte &p = comuni->parti()[k];
            // The site's own comune is drawn later, thicker and with all its rings. For a site in
            // no comune, every part in view counts as a neighbour.
            if (m_comuneSito && p.comune == *m_comuneSito) {
                continue;
            }
            // Compares bounds alone and drops a part that lies wholly to one side of the view, so
            // that the vertices of distant comuni are not read.
            if (p.lonMax * 1e-7 < cx - lonVista || p.lonMin * 1e-7 > cx + lonVista ||
                p.latMax * 1e-7 < cy - latVista || p.latMin * 1e-7 > cy + latVista) {
                continue;
            }
            QList<QList<QPointF>> anelli;
            AnelliDellaParte(*comuni, p, true, anelli);
            for (QList<QPointF> &a : anelli) {
                curve.push_back(CurvaMappa(primo ? QStringLiteral("Comuni vicini") : QString(),
                                           QColor(150, 150, 150), 1.0, Qt::SolidLine, std::move(a)));
                primo = false;
            }
        }
    }
    // The grid nodes around, coloured by ag at the state.
    const EsitoTabelleNtc &tabelle = m_archivio->Tabelle(m_ambiente.Separatori().decimale);
    std::vector<std::pair<QPointF, double>> nodi;
    if (tabelle.ok()) {
        for (const Ntc::Nodo &n : tabelle.value()->reticolo.nodi()) {
            // Tested on the ED50 position as it stands, and converted only if kept: the shift
            // between the two datums is far smaller than the 0.01 degrees of margin.
            if (!inVista(n.ed50.longitudine, n.ed50.latitudine)) {
                continue;
            }
            const Ntc::Coordinate w = Ntc::ConvertiDatum(n.ed50, Ntc::Datum::ED50, Ntc::Datum::WGS84);
            // Each node's ag is brought to the return period of the chosen state, so another state
            // or nominal life changes the colours.
            nodi.emplace_back(InGradi(w), Ntc::InterpolaInTR(n.valori, TR).ag);
        }
    }
    double agMin = 0.0, agMax = 0.0;
    if (!nodi.empty()) {
        agMin = agMax = nodi.front().second;
        for (const auto &n : nodi) {
            agMin = std::min(agMin, n.second);
            agMax = std::max(agMax, n.second);
        }
        // Nodes with nearly the same ag would give a scale without width. It is opened by 0.005 on
        // each side: 0.0500 everywhere becomes 0.045 to 0.055, and the description's range shows
        // these widened ends.
        if (agMax - agMin < 1e-4) {
            agMin -= 0.005;
            agMax += 0.005;
        }
        const ScalaColori scala =
            ScalaGialloRosso(QStringLiteral("ag ") + NomeStatoLimite(stato) + QStringLiteral(" [g]"), agMin,
                             agMax, ClassiMappa);
        std::array<QList<QPointF>, ClassiMappa> classi;
        // Gathers the nodes by class, so that each colour needs one curve of markers: a hundred
        // nodes add eight curves at the most.
        for (const auto &n : nodi) {
            classi[std::size_t(ClasseDelValore(scala, n.second))].append(n.first);
        }
        for (int k = 0; k < ClassiMappa; ++k) {
            if (classi[std::size_t(k)].isEmpty()) {
                continue;
            }
            curve.push_back(CurvaMappa(QString(), scala.colori[k], 0.0, Qt::NoPen, classi[std::size_t(k)],
                                       {FormaMarcatore::Cerchio, true, 9.0}));
        }
        mappa.ImpostaScalaColori(scala);
    }
    // The comune, the cell and its vertices, the reference point, the site.
    if (comune != nullptr) {
        QList<QList<QPointF>> anelli;
        for (std::uint32_t k = comune->primaParte; k < comune->primaParte + comune->parti; ++k) {
            // All the rings this time, the inner ones included, so that land of others enclosed in
            // the comune shows its border.
            AnelliDellaParte(*comuni, comuni->parti()[k], false, anelli);
        }
        bool primo = true;
        for (QList<QPointF> &a : anelli) {
            curve.push_back(CurvaMappa(
                primo ? QStringLiteral("Confine di ") + Comuni::NomeConProvincia(*comune) : QString(),
                QColor(0x1f, 0x3f, 0x8f), 2.5, Qt::SolidLine, std::move(a)));
            primo = false;
        }
    }
    // A separate copy is closed for the dashed outline; cella stays open for the squares, or the
    // first vertex would be marked twice.
    if (cella.size() >= 2) {
        QList<QPointF> chiusa = cella;
        chiusa.append(cella.front());
        curve.push_back(
            CurvaMappa(QStringLiteral("Maglia usata"), QColor(40, 40, 40), 1.5, Qt::DashLine, chiusa));
        curve.push_back(CurvaMappa(QString(), QColor(40, 40, 40), 0.0, Qt::NoPen, cella,
                                   {FormaMarcatore::Quadrato, false, 11.0}));
    }
    // The site under the reference point, larger, so that a site chosen by
    // its comune shows both.
    curve.push_back(CurvaMappa(QStringLiteral("Sito"), QColor(0xd0, 0x10, 0x10), 0.0, Qt::NoPen,
                               {InGradi(sito)}, {FormaMarcatore::Rombo, true, 18.0}));
    if (comune != nullptr) {
        curve.push_back(CurvaMappa(QStringLiteral("Punto di riferimento"), QColor(0x1f, 0x3f, 0x8f), 0.0,
                                   Qt::NoPen, {InGradi(comune->punto)},
                                   {FormaMarcatore::Stella, true, 13.0}));
    }
    // The order of the vector is the order of drawing: neighbours, nodes, the comune's border, the
    // cell, the site and the reference point last.
    for (Curva &c : curve) {
        mappa.AggiungiCurva(std::move(c));
    }

    // The map in words, for those who cannot see it; Vista also prints it above the map in the
    // report. Each part is added when what it tells of is on the map.
    QString testo = comune != nullptr
                        ? QStringLiteral("Mappa del comune di ") + Comuni::NomeConProvincia(*comune)
                        : QStringLiteral("Mappa del sito, fuori dal territorio dei comuni");
    testo += QStringLiteral(": sito ") + TestoCoordinateComune(sito, m_ambiente.Separatori().decimale);
    if (!idCella.isEmpty()) {
        testo += QStringLiteral(", nella maglia dei nodi ") + idCella.join(QStringLiteral(", ")) +
                 QStringLiteral(" del reticolo");
    } else if (calcolo.posizione.fonte == Ntc::Fonte::Tabella2) {
        testo += QStringLiteral(", valori del gruppo ") + QString::number(calcolo.posizione.gruppoIsole) +
                 QStringLiteral(" della Tabella 2");
    }
    if (!nodi.empty()) {
        testo += QStringLiteral("; ") + QString::number(nodi.size()) +
                 QStringLiteral(" nodi colorati per ag ") + NomeStatoLimite(stato) + QStringLiteral(" da ") +
                 NumeroFisso(agMin, 3, m_ambiente.Separatori().decimale) + QStringLiteral(" a ") +
                 NumeroFisso(agMax, 3, m_ambiente.Separatori().decimale) + QStringLiteral(" g");
    }
    if (comune != nullptr) {
        testo += QStringLiteral("; punto di riferimento del comune: ") +
                 Comuni::TestoTipoPunto(comune->tipo) + QStringLiteral(", ") +
                 TestoCoordinateComune(comune->punto, m_ambiente.Separatori().decimale);
    }
    testo += QLatin1Char('.');
    // The text is captured by value because the diagram asks for the description after this method
    // has ended.
    mappa.ImpostaDescrizione([testo](const ContenutoDiagramma &) { return testo; });
}

void frmSito::MostraValori() {
    if (!m_costruita) {
        return;
    }
    // The test must come first, since CurvaScelta reads the result without one.
    if (!m_calcolo) {
        m_modelloValori->Imposta({});
        return;
    }
    m_modelloValori->Imposta(TabellaValoriCurva(CurvaScelta(), m_ambiente.Separatori()), true);
}

void frmSito::MostraPeriodo() {
    if (!m_costruita) {
        return;
    }
    const Componente componente = ComponenteScelta();
    const auto T = PeriodoLetto();
    // With no result or a refused period the table keeps its header, whose names still follow the
    // component chosen, and has no rows.
    if (!m_calcolo || !T) {
        TabellaTesti vuota;
        vuota.intestazione << QStringLiteral("stato")
                           << NomeOrdinataNtc(componente, true) + QStringLiteral(" [g]")
                           << NomeOrdinataNtc(componente, false) + QStringLiteral(" [g]");
        m_modelloPeriodo->Imposta(vuota, true);
        return;
    }
    m_modelloPeriodo->Imposta(TabellaAlPeriodo(*m_calcolo, componente, *T, m_ambiente.Separatori()), true);
}

// Redraws the chart and then announces the update. Mostra calls it last, so a listener that asks
// for Vista in answer finds tables, notes and chart in agreement.
void frmSito::MostraGrafico() {
    if (!m_costruita) {
        return;
    }
    // The chart takes only its part of the value: a new period or a state
    // checked builds no table, file curve or title.
    VistaFinestra vista;
    RiempiGrafico(vista);
    MostraCurve(*m_grafico, vista);
    emit Aggiornato();
}

// Gives a function that computes the chosen state's ordinates at given periods, or an empty one
// when there is no result: the caller must test it before calling.
std::function<OrdinatePeriodi(const std::vector<double> &periodi)> frmSito::OrdinateAiPeriodi() const {
    if (!m_costruita || !m_calcolo) {
        return {};
    }
    const Componente componente = ComponenteScelta();
    // The periods window: the elastic and the design ordinate of the chosen
    // state and component; the spectra end at 4 s, beyond which a period
    // has none (nan).
    return [stato = m_calcolo->Stato(Scelta().stato), componente](const std::vector<double> &periodi) {
        const bool verticale = componente == Componente::Verticale;
        OrdinatePeriodi o;
        o.nomi = {NomeOrdinataNtc(componente, true), NomeOrdinataNtc(componente, false)};
        o.unita = {QStringLiteral("g"), QStringLiteral("g")};
        o.periodi = periodi;
        for (const double T : periodi) {
            const auto v = Ntc::OrdinateAlPeriodo(stato.spettro, stato.progetto, T);
            const double nan = std::numeric_limits<double>::quiet_NaN();
            // A period without an ordinate still gets its row, with two nan: row k of valori
            // always belongs to period k.
            o.valori.push_back(v ? std::vector<double>{verticale ? v.value().Sve : v.value().Se,
                                                       verticale ? v.value().Sdv : v.value().Sd}
                                 : std::vector<double>{nan, nan});
        }
        return o;
    };
}

// The window's value for the exports: curves, titles, file name, table and the report's maker.
// Without a result it has the axis title and the sentence to show instead, and pronta is not set.
// RiempiGrafico fills the curves here as it does for the screen, so both show the same.
VistaFinestra frmSito::Vista() const {
    VistaFinestra vista;
    vista.senzaSpettro = QString::fromUtf8(MsgSenzaCalcolo);
    RiempiGrafico(vista);
    if (!m_costruita || !m_calcolo) {
        return vista;
    }
    const CalcoloSito &calcolo = *m_calcolo;
    vista.pronta = true;
    const QString nome = NomeSito();
    vista.titolo = (nome.isEmpty() ? QString() : nome + QStringLiteral(" - ")) +
                   TitoloSpettroNtc(calcolo, Scelta(), m_ambiente.Separatori().decimale);
    vista.titoloFile = vista.titolo;
    vista.nomeFile = NomeFileSpettroNtc(calcolo, Scelta(), m_ambiente.Separatori().decimale);
    vista.curvaFile = CurvaScelta();
    vista.tabella = TabellaDiCurve({vista.curvaFile});
    vista.ordinateAiPeriodi = OrdinateAiPeriodi();
    // The title and the curve are copied now, but the result, the chart and the comune are read
    // from the window when the function runs: it must be called while the window exists and still
    // holds a result.
    vista.relazione = [this, titolo = vista.titolo, curva = vista.curvaFile] {
        const InfoRelazione info{QCoreApplication::applicationVersion(), QDate::currentDate()};
        Relazione r = RelazioneFinestraSito(*m_calcolo, info, m_grafico->Contenuto(), titolo, curva,
                                            m_ambiente.Separatori());
        const Comuni::ArchivioComuni *comuni = m_comuneSito ? ArchivioComuni() : nullptr;
        if (comuni != nullptr) {
            // The comune and its map before the chart.
            qsizetype dove = 0;
            // Looks for the chart's section by its title; if there is none, dove ends past the
            // last section and the new ones go to the end.
            while (dove < r.sezioni.size() && r.sezioni[dove].titolo != QStringLiteral("Grafico")) {
                ++dove;
            }
            const Ntc::StatoLimite stato = Scelta().stato;
            Relazione::Sezione comune;
            comune.titolo = QStringLiteral("Comune");
            comune.righe = RigheRelazioneComune(
                comuni->comuni()[*m_comuneSito], SitoDiverso(), DispersioneDelComune(), stato,
                m_calcolo->Stato(stato).periodo.TR, m_ambiente.Separatori().decimale);
            Relazione::Sezione mappa;
            mappa.titolo = QStringLiteral("Mappa");
            // Drawn for the page, whatever the window's size on screen.
            Diagramma pagina;
            pagina.setFont(m_mappa->font());
            pagina.ImpostaTestoNumero(m_mappa->Contenuto().testoNumero);
            // The size must be set before RiempiMappa, which fits the axes to the data area of the
            // diagram as it is then.
            pagina.resize(640, 480);
            RiempiMappa(pagina);
            mappa.righe << pagina.accessibleDescription();
            mappa.grafico = pagina.Contenuto();
            // Both go in at the same place, so the second pushes the first down: the order becomes
            // Comune, Mappa, Grafico.
            r.sezioni.insert(dove, mappa);
            r.sezioni.insert(dove, comune);
        }
        return r;
    };
    return vista;
}

// Adds to vista the curves of the ticked states and the period's marker. The axis title is set
// before the test on the result, so that an empty chart still names the ordinate chosen.
void frmSito::RiempiGrafico(VistaFinestra &vista) const {
    const Componente componente = ComponenteScelta();
    const bool elastico = ElasticoScelto();
    const QString ordinata = NomeOrdinataNtc(componente, elastico);
    vista.titoloAsseY = ordinata + QStringLiteral(" [g]");
    if (!m_costruita || !m_calcolo) {
        return;
    }
    const CalcoloSito &calcolo = *m_calcolo;
    double massimo = 0.0;
    const auto T = PeriodoLetto();
    const bool conPeriodo = T.has_value();
    for (std::size_t i = 0; i < StatiLimite.size(); ++i) {
        if (!m_chkStati[i]->isChecked()) {
            continue;
        }
        const StatoSito &s = calcolo.Stato(StatiLimite[i]);
        const auto spettro = Ntc::CurveSpettro(s.spettro, s.progetto, IntervalliGrafico);
        // A state whose spectrum cannot be drawn is passed over and the others are still shown.
        if (!spettro) {
            continue;
        }
        const Ntc::CurvaComponente &componenteNtc =
            componente == Componente::Verticale ? spettro.value().verticale : spettro.value().orizzontale;
        const std::vector<double> &valori = elastico ? componenteNtc.elastico : componenteNtc.progetto;
        QList<QPointF> punti;
        punti.reserve(qsizetype(componenteNtc.T.size()));
        for (std::size_t k = 0; k < componenteNtc.T.size(); ++k) {
            punti.append(QPointF(componenteNtc.T[k], valori[k]));
        }
        AspettoCurva aspetto;
        aspetto.colore = ColoriStati[i];
        aspetto.spessore = 2.0;
        CurvaVista curva{Curva(NomeStatoLimite(StatiLimite[i]) + QLatin1Char(' ') + ordinata, aspetto, punti),
                         QStringLiteral("g"),
                         {s.spettro.TB, s.spettro.TC, s.spettro.TD}};
        curva.curva.inLegenda = true;
        vista.curve.push_back(std::move(curva));
        if (conPeriodo) {
            // The ordinate is taken without a test because PeriodoLetto has already held T between
            // 0 and PeriodoMassimo. The highest among the states shown sets the marker's height.
            const auto o = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, *T).value();
            massimo = std::max(massimo, OrdinataScelta(o, componente, elastico));
        }
    }
    // The marker is a dashed upright from 0 to that highest ordinate: with 0.12 and 0.31 g at T it
    // reaches 0.31. With no state ticked massimo stays 0 and no marker is drawn.
    if (conPeriodo && massimo > 0.0) {
        AspettoCurva aspetto;
        aspetto.colore = QColor(90, 90, 90);
        aspetto.tratto = Qt::DashLine;
        CurvaVista marcatore{
            Curva(QString(), aspetto, {QPointF(*T, 0.0), QPointF(*T, massimo)}), QStringLiteral("g"), {}};
        marcatore.curva.sovrapposta = true;
        vista.curve.push_back(std::move(marcatore));
    }
}

// The tooltip's line: the period and, for each ticked state, its ordinate there. It is empty
// without a result, with no state ticked, or when a state has no ordinate at T, and eventFilter
// then leaves the chart's usual tooltip.
QString frmSito::TestoAlPeriodo(double T) const {
    if (!m_calcolo) {
        return {};
    }
    const Componente componente = ComponenteScelta();
    const bool elastico = ElasticoScelto();
    QStringList parti;
    for (std::size_t i = 0; i < StatiLimite.size(); ++i) {
        if (!m_chkStati[i]->isChecked()) {
            continue;
        }
        const StatoSito &s = m_calcolo->Stato(StatiLimite[i]);
        const auto o = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, T);
        if (!o) {
            return {};
        }
        const double valore = OrdinataScelta(o.value(), componente, elastico);
        parti << NomeStatoLimite(StatiLimite[i]) + QLatin1Char(' ') + NomeOrdinataNtc(componente, elastico) +
                     QStringLiteral(" = ") + FormatoCifre(4, valore, m_ambiente.Separatori()).trimmed() +
                     QStringLiteral(" g");
    }
    if (parti.isEmpty()) {
        return {};
    }
    return QStringLiteral("T = ") + FormatoCifre(3, T, m_ambiente.Separatori()).trimmed() +
           QStringLiteral(" s: ") + parti.join(QStringLiteral("; "));
}

// The period under a pixel of the chart, or nothing outside the data area or the admitted periods.
// Halfway across, a linear axis from 0 to 4 gives 2 s; a logarithmic one from 0.01 to 10 gives 10
// to the power -2 + 0.5 * 3, about 0.316 s.
std::optional<double> frmSito::PeriodoInPunto(const QPoint &punto) const {
    const QRectF area = m_grafico->AreaDati();
    if (!area.contains(QPointF(punto)) || area.width() <= 0.0) {
        return std::nullopt;
    }
    const ScalaAsse &scala = m_grafico->DisposizioneSchermo().scale.x;
    const double frazione = (punto.x() - area.left()) / area.width();
    double T = 0.0;
    if (scala.logaritmico) {
        const double a = std::log10(scala.minimo);
        const double b = std::log10(scala.massimo);
        T = std::pow(10.0, a + frazione * (b - a));
    } else {
        T = scala.minimo + frazione * (scala.massimo - scala.minimo);
    }
    if (!(T >= 0.0) || T > Ntc::PeriodoMassimo) {
        return std::nullopt;
    }
    return T;
}

// Watches the map and the chart for the window. A resize of the map redraws it and still goes on
// to the map; a left click on its data area moves the site and ends here. Other buttons and clicks
// outside that area pass on, so that the right click can open the menu.
bool frmSito::eventFilter(QObject *oggetto, QEvent *evento) {
    if (oggetto == m_mappa) {
        if (evento->type() == QEvent::Resize) {
            // A new shape shows more or less of the land around.
            MostraMappa();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            const auto *clic = static_cast<QMouseEvent *>(evento);
            if (clic->button() == Qt::LeftButton) {
                if (const auto punto = CoordinateInPunto(clic->position().toPoint())) {
                    SpostaSito(*punto);
                    return true;
                }
            }
        }
    }
    // Over a period with values the tooltip shows them, and returning true keeps the chart's fixed
    // text from following. With nothing to say, the event goes on and the fixed text appears.
    if (oggetto == m_grafico && evento->type() == QEvent::ToolTip) {
        const auto *aiuto = static_cast<QHelpEvent *>(evento);
        const std::optional<double> T = PeriodoInPunto(aiuto->pos());
        const QString testo = T ? TestoAlPeriodo(*T) : QString();
        if (!testo.isEmpty()) {
            QToolTip::showText(aiuto->globalPos(), testo, m_grafico);
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace Brivona
