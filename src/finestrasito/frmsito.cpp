#include "finestrasito/frmsito.h"

#include "finestrasito/modellotabella.h"
#include "finestrasito/relazionepdfsito.h"
#include "grafico/diagramma.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"
#include "numtext/messaggi.h"
#include "sito/coordinate.h"
#include "sito/relazionesito.h"
#include "sito/tabellatesti.h"
#include "sito/testintc.h"
#include "spettro/tabellanumeri.h"
#include "ui/dialogocomune.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace Brivona {

namespace {

// The chart draws the spectra on a finer grid than the table's, so that the
// branches after TC look like the curves they are; the table and the files
// keep the user's interval count.
constexpr int IntervalliGrafico = 400;

const std::array<QColor, 4> ColoriStati = {QColor(0x2e, 0x8b, 0x57), QColor(0x1f, 0x5f, 0xbf),
                                           QColor(0xd9, 0x5f, 0x0e), QColor(0x9e, 0x1b, 0x32)};

const char *TestoGuidaGrafico = "Clic destro: esportazioni del grafico, della tabella e della relazione, e "
                                "file per i programmi di calcolo.";

QString Regionale(double valore) {
    return TestoGenerale(valore);
}

std::optional<double> Numero(const QLineEdit *casella) {
    return NumeroConPuntoOVirgola(casella->text().trimmed());
}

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

} // namespace

frmSito::frmSito(QWidget *parent, DialogoComune *dialogo, ArchivioNtc *archivio, AmbienteFinestra ambiente)
    : QWidget(parent), m_dialogo(dialogo), m_archivio(archivio), m_ambiente(std::move(ambiente)) {
    if (m_dialogo == nullptr) {
        m_dialogoProprio = std::make_unique<DialogoComune>(this);
        m_dialogo = m_dialogoProprio.get();
    }
    if (m_archivio == nullptr) {
        m_archivio = &ArchivioProgramma();
    }
    setObjectName(QStringLiteral("frmSito"));
    setWindowTitle(QStringLiteral("Spettro NTC 2018 (sito)"));
    CreaControlli();
    m_costruita = true;
    Mostra();
}

frmSito::~frmSito() = default;

QLineEdit *frmSito::NuovaCasella(const char *nome, const QString &accessibile, const QString &testo) {
    auto *c = new QLineEdit(testo, this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(accessibile);
    connect(c, &QLineEdit::textEdited, this, [this] { Esegui(false); });
    connect(c, &QLineEdit::returnPressed, this, [this] { Calcola(); });
    return c;
}

QComboBox *frmSito::NuovaScelta(const char *nome, const QString &accessibile, const QStringList &voci,
                                bool ricalcola) {
    auto *c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAccessibleName(accessibile);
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

    QWidget *sinistra = DisponiIngressi(riquadroStati);
    QWidget *alto = CreaGrafico();
    CreaTabelle();

    auto *destra = new QSplitter(Qt::Vertical, this);
    destra->addWidget(alto);
    destra->addWidget(m_schede);
    destra->setStretchFactor(0, 3);
    destra->setStretchFactor(1, 2);
    auto *divisore = new QSplitter(Qt::Horizontal, this);
    divisore->addWidget(sinistra);
    divisore->addWidget(destra);
    divisore->setStretchFactor(1, 1);
    auto *principale = new QHBoxLayout(this);
    principale->addWidget(divisore);
    resize(1180, 760);
}

void frmSito::CreaIngressiSito() {
    m_txtLatitudine = NuovaCasella("txtLatitudine", QStringLiteral("Latitudine"), QString());
    m_txtLatitudine->setPlaceholderText(QStringLiteral("42") + Regionale(0.3499).mid(1) +
                                        QStringLiteral(" oppure 42°20'59\" N"));
    m_txtLongitudine = NuovaCasella("txtLongitudine", QStringLiteral("Longitudine"), QString());
    m_txtLongitudine->setPlaceholderText(QStringLiteral("13") + Regionale(0.3995).mid(1) +
                                         QStringLiteral(" oppure 13°23'58\" E"));
    m_cboDatum =
        NuovaScelta("cboDatum", QStringLiteral("Datum delle coordinate"),
                    {QStringLiteral("WGS84 (GPS, mappe web)"), QStringLiteral("ED50 (reticolo)")}, true);
    QStringList gruppi{QStringLiteral("Nessuno: reticolo di riferimento")};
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
    m_cboClasse = NuovaScelta(
        "cboClasse", QStringLiteral("Classe d'uso"),
        {QStringLiteral("I (CU = ") + Regionale(0.7) + QLatin1Char(')'), QStringLiteral("II (CU = 1)"),
         QStringLiteral("III (CU = ") + Regionale(1.5) + QLatin1Char(')'), QStringLiteral("IV (CU = 2)")},
        true);
    m_cboClasse->setCurrentIndex(1);
    m_chkVR35 = new QCheckBox(QStringLiteral("VR minimo &35 anni"), this);
    m_chkVR35->setObjectName(QStringLiteral("chkVR35"));
    m_chkVR35->setAccessibleName(QStringLiteral("VR minimo 35 anni"));
    connect(m_chkVR35, &QCheckBox::toggled, this, [this] { Esegui(false); });
}

QWidget *frmSito::CreaIngressiSpettro() {
    QStringList suoli;
    QStringList topografie;
    for (int i = 0; i < 5; ++i) {
        suoli << DescrizioneSuoloNtc(static_cast<Ntc::CategoriaSuolo>(i)).section(QStringLiteral(" ("), 0, 0);
    }
    for (int i = 0; i < 4; ++i) {
        topografie << DescrizioneTopografia(static_cast<Ntc::Topografia>(i));
    }
    m_cboSuolo = NuovaScelta("cboSuolo", QStringLiteral("Categoria di suolo"), suoli, true);
    m_cboTopografia = NuovaScelta("cboTopografia", QStringLiteral("Categoria topografica"), topografie, true);
    for (QComboBox *c : {m_cboSuolo, m_cboTopografia, m_cboIsole}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(18);
        for (int i = 0; i < c->count(); ++i) {
            c->setItemData(i, c->itemText(i), Qt::ToolTipRole);
        }
    }
    m_txtSmorzamento =
        NuovaCasella("txtSmorzamento", QStringLiteral("Smorzamento in percento"), QStringLiteral("5"));
    m_txtQ = NuovaCasella("txtQ", QStringLiteral("Fattore di struttura q per SLV e SLC"), Regionale(1.5));
    m_txtQSLD = NuovaCasella("txtQSLD", QStringLiteral("Fattore di struttura q per SLD"), Regionale(1.5));
    m_lblQSLD = new QLabel(this);
    m_lblQSLD->setObjectName(QStringLiteral("lblQSLD"));
    m_lblQSLD->setAccessibleName(QStringLiteral("Limite del fattore q per SLD"));
    m_txtQV = NuovaCasella("txtQV", QStringLiteral("Fattore di struttura verticale qv"), Regionale(1.5));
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
    m_cboStato->setCurrentIndex(2);
    auto *riquadroStati = new QWidget(this);
    auto *righeStati = new QHBoxLayout(riquadroStati);
    righeStati->setContentsMargins(0, 0, 0, 0);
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

// The inputs on the left: three groups over Calcola in a scrolled column,
// the status line above them.
QWidget *frmSito::DisponiIngressi(QWidget *riquadroStati) {
    auto *sito = new QGroupBox(QStringLiteral("Sito"), this);
    auto *formaSito = new QFormLayout(sito);
    formaSito->addRow(QStringLiteral("&Latitudine"), m_txtLatitudine);
    formaSito->addRow(QStringLiteral("L&ongitudine"), m_txtLongitudine);
    formaSito->addRow(QStringLiteral("D&atum"), m_cboDatum);
    formaSito->addRow(QStringLiteral("&Isole"), m_cboIsole);
    formaSito->addRow(QString(), m_lblIsole);
    formaSito->addRow(m_lblAltroDatum);
    auto *opera = new QGroupBox(QStringLiteral("Opera"), this);
    auto *formaOpera = new QFormLayout(opera);
    formaOpera->addRow(QStringLiteral("&Vita nominale VN [anni]"), m_txtVN);
    formaOpera->addRow(QStringLiteral("Classe d'&uso"), m_cboClasse);
    formaOpera->addRow(m_chkVR35);
    auto *spettro = new QGroupBox(QStringLiteral("Spettro"), this);
    auto *formaSpettro = new QFormLayout(spettro);
    formaSpettro->addRow(QStringLiteral("&Suolo"), m_cboSuolo);
    formaSpettro->addRow(QStringLiteral("Topo&grafia"), m_cboTopografia);
    formaSpettro->addRow(QStringLiteral("S&morzamento ξ [%]"), m_txtSmorzamento);
    formaSpettro->addRow(QStringLiteral("&q (SLV, SLC)"), m_txtQ);
    formaSpettro->addRow(QStringLiteral("q per SL&D"), m_txtQSLD);
    formaSpettro->addRow(QString(), m_lblQSLD);
    formaSpettro->addRow(QStringLiteral("qv ve&rticale"), m_txtQV);
    formaSpettro->addRow(QStringLiteral("I&ntervalli"), m_txtIntervalli);
    formaSpettro->addRow(QStringLiteral("Com&ponente"), m_cboComponente);
    formaSpettro->addRow(QStringLiteral("Sp&ettro"), m_cboSpettro);
    formaSpettro->addRow(QStringLiteral("Nel grafico"), riquadroStati);
    formaSpettro->addRow(QStringLiteral("Tabella e &file"), m_cboStato);
    for (QFormLayout *f : {formaSito, formaOpera, formaSpettro}) {
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }
    auto *ingressi = new QWidget(this);
    auto *colonna = new QVBoxLayout(ingressi);
    colonna->addWidget(sito);
    colonna->addWidget(opera);
    colonna->addWidget(spettro);
    colonna->addWidget(m_cmdCalcola);
    colonna->addStretch();
    auto *scorrimento = new QScrollArea(this);
    scorrimento->setObjectName(QStringLiteral("scrIngressi"));
    scorrimento->setWidgetResizable(true);
    scorrimento->setWidget(ingressi);
    scorrimento->setMinimumWidth(ingressi->sizeHint().width() + 24);
    // The status line stays in sight whatever the window's height: above the
    // inputs, not at the end of their scrolled column.
    auto *sinistra = new QWidget(this);
    auto *colonnaSinistra = new QVBoxLayout(sinistra);
    colonnaSinistra->setContentsMargins(0, 0, 0, 0);
    colonnaSinistra->addWidget(m_lblStato);
    colonnaSinistra->addWidget(scorrimento, 1);
    return sinistra;
}

// The chart and the period entry under it.
QWidget *frmSito::CreaGrafico() {
    m_grafico = new Diagramma(this);
    m_grafico->setObjectName(QStringLiteral("Graph1"));
    Asse x = m_grafico->AsseX();
    x.inizioLogaritmico = 0.01; // the log view's start, s
    m_grafico->ImpostaAsseX(x);
    m_grafico->setAccessibleName(QStringLiteral("Grafico degli spettri"));
    m_grafico->setToolTip(QString::fromUtf8(TestoGuidaGrafico));
    m_grafico->installEventFilter(this);
    const QChar decimale = m_ambiente.Separatori().decimale;
    m_grafico->ImpostaTestoNumero([decimale](double valore, int decimali) {
        QString testo = TestoNumeroPredefinito(valore, decimali);
        testo.replace(QLatin1Char('.'), decimale.isNull() ? QLatin1Char('.') : decimale);
        return testo;
    });
    m_txtT = new QLineEdit(QStringLiteral("1"), this);
    m_txtT->setObjectName(QStringLiteral("txtT"));
    m_txtT->setAccessibleName(QStringLiteral("Periodo T in secondi"));
    connect(m_txtT, &QLineEdit::textEdited, this, [this] {
        MostraPeriodo();
        MostraGrafico();
        MostraStato();
    });
    connect(m_txtT, &QLineEdit::returnPressed, this, [this] {
        if (!PeriodoLetto()) {
            m_ambiente.Messaggeria().Mostra({QString::fromUtf8(TitoloApplicazione),
                                             TestoRifiuto({Ntc::CodiceRifiuto::Periodo, 0.0}),
                                             IconaMessaggio::Avviso});
            m_txtT->setFocus(Qt::OtherFocusReason);
            m_txtT->selectAll();
        }
    });
    m_modelloPeriodo = new ModelloTabella(this);
    m_tabPeriodo = Tabella("GridPeriodo", QStringLiteral("Ordinate al periodo T"), m_modelloPeriodo, this);
    m_tabPeriodo->setMaximumHeight(m_tabPeriodo->fontMetrics().height() * 9);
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

SceltaCurva frmSito::Scelta() const {
    return {StatiLimite[std::size_t(std::clamp(m_cboStato->currentIndex(), 0, 3))], ComponenteScelta(),
            ElasticoScelto()};
}

CurvaSpettro frmSito::CurvaScelta() const {
    return CurvaNtc(*m_calcolo, Scelta());
}

Esito<DatiSito, Errore> frmSito::LeggiDati() const {
    // A refusal names the box to go back to.
    const auto rifiuta = [](const QWidget *casella, QString messaggio) {
        return Errore::Rifiuto(std::move(messaggio), casella->objectName());
    };
    DatiSito d;
    if (m_txtLatitudine->text().trimmed().isEmpty() && m_txtLongitudine->text().trimmed().isEmpty()) {
        return rifiuta(m_txtLatitudine, QStringLiteral("Inserire la latitudine e la longitudine del sito."));
    }
    const auto lat = LeggiAngolo(m_txtLatitudine->text(), TipoAngolo::Latitudine);
    if (!lat) {
        return rifiuta(m_txtLatitudine, QString::fromUtf8(MsgLatitudine));
    }
    const auto lon = LeggiAngolo(m_txtLongitudine->text(), TipoAngolo::Longitudine);
    if (!lon) {
        return rifiuta(m_txtLongitudine, QString::fromUtf8(MsgLongitudine));
    }
    d.sito.coordinate = {*lat, *lon};
    d.sito.datum = m_cboDatum->currentIndex() == 1 ? Ntc::Datum::ED50 : Ntc::Datum::WGS84;
    if (m_cboIsole->currentIndex() > 0) {
        d.sito.gruppoIsole = m_cboIsole->currentIndex();
    }
    std::optional<Errore> rifiuto;
    const auto numero = [&rifiuto, &rifiuta](QLineEdit *c, Ntc::CodiceRifiuto codice, double &valore) {
        const auto v = Numero(c);
        if (!v) {
            rifiuto = rifiuta(c, TestoRifiuto({codice, 0.0}));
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
    const auto qSLD = Numero(m_txtQSLD);
    if (!qSLD) {
        return rifiuta(m_txtQSLD,
                       TestoRifiutoSito({{Ntc::CodiceRifiuto::FattoreQ, 0.0}, Ntc::StatoLimite::SLD}));
    }
    d.qSLD = *qSLD;
    double intervalli = 0.0;
    if (!numero(m_txtQV, Ntc::CodiceRifiuto::FattoreQVerticale, d.qVerticale) ||
        !numero(m_txtIntervalli, Ntc::CodiceRifiuto::Intervalli, intervalli)) {
        return *rifiuto;
    }
    if (intervalli != std::floor(intervalli) || intervalli < 1.0 || intervalli > Ntc::IntervalliMassimi) {
        return rifiuta(m_txtIntervalli, TestoRifiuto({Ntc::CodiceRifiuto::Intervalli, intervalli}));
    }
    d.intervalli = int(intervalli);
    d.classe = static_cast<Ntc::ClasseUso>(m_cboClasse->currentIndex());
    d.VRMinimo35 = m_chkVR35->isChecked();
    d.condizioni.suolo = static_cast<Ntc::CategoriaSuolo>(m_cboSuolo->currentIndex());
    d.condizioni.topografia = static_cast<Ntc::Topografia>(m_cboTopografia->currentIndex());
    return d;
}

bool frmSito::Calcola() {
    return Esegui(true);
}

bool frmSito::Esegui(bool conMessaggio) {
    if (!m_costruita) {
        return false;
    }
    const Esito<DatiSito, Errore> letti = LeggiDati();
    Errore rifiuto = letti ? Errore() : letti.error();
    if (letti) {
        const DatiSito *dati = &letti.value();
        const EsitoTabelleNtc &tabelle = m_archivio->Tabelle();
        if (!tabelle.ok()) {
            rifiuto = tabelle.error();
        } else {
            // A group of islands stands for a site outside the grid only: a
            // site inside it takes the grid's values whatever the box says,
            // so that a group chosen for one site never follows the next.
            bool gruppoNonUsato = false;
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
                m_lblIsole->setText(gruppoNonUsato ? QStringLiteral("Il sito è nel reticolo: si usano i suoi "
                                                                    "valori, non quelli del gruppo di isole.")
                                                   : QString());
                Mostra();
                return true;
            }
            const RifiutoSito &r = calcolo.error();
            QWidget *casella = nullptr;
            switch (r.rifiuto.codice) {
            case Ntc::CodiceRifiuto::VitaNominale:
                casella = m_txtVN;
                break;
            case Ntc::CodiceRifiuto::Coordinate:
                casella = m_txtLatitudine;
                break;
            case Ntc::CodiceRifiuto::FuoriReticolo:
            case Ntc::CodiceRifiuto::GruppoIsole:
                casella = m_cboIsole;
                break;
            case Ntc::CodiceRifiuto::Smorzamento:
                casella = m_txtSmorzamento;
                break;
            case Ntc::CodiceRifiuto::FattoreQ:
                casella = r.stato == Ntc::StatoLimite::SLD ? m_txtQSLD : m_txtQ;
                break;
            case Ntc::CodiceRifiuto::FattoreQVerticale:
                casella = m_txtQV;
                break;
            case Ntc::CodiceRifiuto::Intervalli:
                casella = m_txtIntervalli;
                break;
            default:
                break;
            }
            rifiuto = Errore::Rifiuto(TestoRifiutoSito(r), casella ? casella->objectName() : QString());
        }
    }
    QWidget *casella = rifiuto.tipo == TipoErrore::Rifiuto && !rifiuto.luogo.isEmpty()
                           ? findChild<QWidget *>(rifiuto.luogo)
                           : nullptr;
    // Without a site no result stands: what the previous site gave is no
    // answer for the boxes as they read now.
    if (m_calcolo && (casella == m_txtLatitudine || casella == m_txtLongitudine || casella == m_cboIsole)) {
        m_calcolo.reset();
        Mostra();
    }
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
        MostraStato();
        MostraValori();
        MostraPeriodo();
        MostraGrafico();
        return;
    }
    const CalcoloSito &c = *m_calcolo;
    m_modelloParametri->Imposta(TabellaStati(c), true);
    m_lblFonte->setText(TestoFonte(c));
    m_modelloPunti->Imposta(TabellaPunti(c));
    const Ntc::PosizioneSito &p = c.posizione;
    m_lblAltroDatum->setText(
        QStringLiteral("WGS84: ") + TestoGradi(p.wgs84.latitudine, TipoAngolo::Latitudine) +
        QStringLiteral(", ") + TestoGradi(p.wgs84.longitudine, TipoAngolo::Longitudine) +
        QStringLiteral("\nED50: ") + TestoGradi(p.ed50.latitudine, TipoAngolo::Latitudine) +
        QStringLiteral(", ") + TestoGradi(p.ed50.longitudine, TipoAngolo::Longitudine));
    const Ntc::Progetto &sld = c.Stato(Ntc::StatoLimite::SLD).progetto;
    m_lblQSLD->setText(sld.q && *sld.q < c.dati.qSLD ? QStringLiteral("usato ") + Regionale(*sld.q) +
                                                           QStringLiteral(", il massimo per SLD")
                                                     : QString());
    m_lstAvvisi->clear();
    const std::vector<AvvisoSito> avvisi = c.Avvisi();
    for (const AvvisoSito &a : avvisi) {
        m_lstAvvisi->addItem(TestoAvvisoSito(a));
    }
    m_schede->setTabText(m_schede->indexOf(m_lstAvvisi), avvisi.empty() ? QStringLiteral("Avvisi")
                                                                        : QStringLiteral("Avvisi (") +
                                                                              QString::number(avvisi.size()) +
                                                                              QLatin1Char(')'));
    m_testoStato =
        QStringLiteral("Calcolati i quattro stati limite. ") + TestoFonte(c) +
        (avvisi.empty() ? QString()
                        : QStringLiteral(" Avvisi: ") + QString::number(avvisi.size()) + QLatin1Char('.'));
    MostraStato();
    MostraValori();
    MostraPeriodo();
    MostraGrafico();
}

std::optional<double> frmSito::PeriodoLetto() const {
    const auto T = Numero(m_txtT);
    if (!T || !(*T >= 0.0) || *T > Ntc::PeriodoMassimo) {
        return std::nullopt;
    }
    return T;
}

void frmSito::MostraStato() {
    if (!m_costruita) {
        return;
    }
    // A refused period is said where every other refusal is, and goes as
    // soon as the box reads again.
    m_lblStato->setText(m_calcolo && !PeriodoLetto() ? TestoRifiuto({Ntc::CodiceRifiuto::Periodo, 0.0})
                                                     : m_testoStato);
}

void frmSito::MostraValori() {
    if (!m_costruita) {
        return;
    }
    if (!m_calcolo) {
        m_modelloValori->Imposta({});
        return;
    }
    m_modelloValori->Imposta(TabellaValoriCurva(CurvaScelta()), true);
}

void frmSito::MostraPeriodo() {
    if (!m_costruita) {
        return;
    }
    const Componente componente = ComponenteScelta();
    const auto T = PeriodoLetto();
    if (!m_calcolo || !T) {
        TabellaTesti vuota;
        vuota.intestazione << QStringLiteral("stato")
                           << NomeOrdinataNtc(componente, true) + QStringLiteral(" [g]")
                           << NomeOrdinataNtc(componente, false) + QStringLiteral(" [g]");
        m_modelloPeriodo->Imposta(vuota, true);
        return;
    }
    m_modelloPeriodo->Imposta(TabellaAlPeriodo(*m_calcolo, componente, *T), true);
}

void frmSito::MostraGrafico() {
    if (!m_costruita) {
        return;
    }
    MostraCurve(*m_grafico, Vista());
    emit Aggiornato();
}

VistaFinestra frmSito::Vista() const {
    VistaFinestra vista;
    vista.senzaSpettro = QString::fromUtf8(MsgSenzaCalcolo);
    const Componente componente = ComponenteScelta();
    const bool elastico = ElasticoScelto();
    const QString ordinata = NomeOrdinataNtc(componente, elastico);
    vista.titoloAsseY = ordinata + QStringLiteral(" [g]");
    if (!m_costruita || !m_calcolo) {
        return vista;
    }
    const CalcoloSito &calcolo = *m_calcolo;
    vista.pronta = true;
    vista.titolo = TitoloSpettroNtc(calcolo, Scelta());
    vista.titoloFile = vista.titolo;
    vista.nomeFile = NomeFileSpettroNtc(calcolo, Scelta());
    vista.curvaFile = CurvaScelta();
    vista.tabella = TabellaDiCurve({vista.curvaFile});
    vista.relazione = [this, titolo = vista.titolo, curva = vista.curvaFile] {
        const InfoRelazione info{QCoreApplication::applicationVersion(), QDate::currentDate()};
        return RelazioneFinestraSito(*m_calcolo, info, m_grafico->Contenuto(), titolo, curva);
    };
    double massimo = 0.0;
    const auto T = PeriodoLetto();
    const bool conPeriodo = T.has_value();
    for (std::size_t i = 0; i < StatiLimite.size(); ++i) {
        if (!m_chkStati[i]->isChecked()) {
            continue;
        }
        const StatoSito &s = calcolo.Stato(StatiLimite[i]);
        const auto spettro = Ntc::CurveSpettro(s.spettro, s.progetto, IntervalliGrafico);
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
            const auto o = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, *T).value();
            const double v =
                componente == Componente::Verticale ? (elastico ? o.Sve : o.Sdv) : (elastico ? o.Se : o.Sd);
            massimo = std::max(massimo, v);
        }
    }
    if (conPeriodo && massimo > 0.0) {
        AspettoCurva aspetto;
        aspetto.colore = QColor(90, 90, 90);
        aspetto.tratto = Qt::DashLine;
        CurvaVista marcatore{
            Curva(QString(), aspetto, {QPointF(*T, 0.0), QPointF(*T, massimo)}), QStringLiteral("g"), {}};
        marcatore.curva.sovrapposta = true;
        vista.curve.push_back(std::move(marcatore));
    }
    return vista;
}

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
        const Ntc::Ordinate &v = o.value();
        const double valore =
            componente == Componente::Verticale ? (elastico ? v.Sve : v.Sdv) : (elastico ? v.Se : v.Sd);
        parti << NomeStatoLimite(StatiLimite[i]) + QLatin1Char(' ') + NomeOrdinataNtc(componente, elastico) +
                     QStringLiteral(" = ") + FormatoCifre(4, valore).trimmed() + QStringLiteral(" g");
    }
    if (parti.isEmpty()) {
        return {};
    }
    return QStringLiteral("T = ") + FormatoCifre(3, T).trimmed() + QStringLiteral(" s: ") +
           parti.join(QStringLiteral("; "));
}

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

bool frmSito::eventFilter(QObject *oggetto, QEvent *evento) {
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
