/*
 * Builds the ordinance window, reads its inputs and keeps the table, the chart and the linked
 * period boxes in step with one spectrum state, m_stato. Calcola is the main path: LeggeForm
 * checks and commits the form, the spectrum is computed, MostraTabella derives the table and its
 * extra columns, txtT_Change refreshes the period boxes and Sd, and SpettroCambiato tells the
 * listeners. Typing a period, frequency or circular frequency takes a shorter path that stores the
 * new period without recomputing the spectrum. Vista and OrdinateAiPeriodi hand the results to
 * code outside the window.
 */
#include "ordinanza/frmdocument.h"

#include "engine/griglia.h"
#include "engine/validazione.h"
#include "formati/curveordinanza.h"
#include "formati/esportatesto.h"
#include "formati/filespettro.h"
#include "formati/periodo.h"
#include "formati/testirifiuto.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"
#include "numtext/messaggi.h"
#include "numtext/twips.h"
#include "ordinanza/frmhelp.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "ordinanza/mostraspettro.h"
#include "ordinanza/tastiera.h"
#include "ui/dialogocomune.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <cmath>

namespace Brivona {

namespace {

// Draws a black arrow pointing right, in 16 x 16 logical units, on a pixmap with rapporto times as
// many device pixels a side. At ratio 2 the pixmap is 32 x 32 and the tip at (15, 8) lands on (30,
// 16). The ratio is set before the painter opens, so the coordinates stay logical.
QPixmap Freccia(double rapporto) {
    QPixmap pixmap(QSize(16, 16) * rapporto);
    pixmap.setDevicePixelRatio(rapporto);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    QPainterPath freccia;
    freccia.moveTo(1, 6);
    freccia.lineTo(9, 6);
    freccia.lineTo(9, 2);
    freccia.lineTo(15, 8);
    freccia.lineTo(9, 14);
    freccia.lineTo(9, 10);
    freccia.lineTo(1, 10);
    freccia.closeSubpath();
    p.drawPath(freccia);
    return pixmap;
}

QString Nome(const char *base, int indice) {
    return QString::fromLatin1(base) + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')');
}

} // namespace

// The order of the steps matters. The screen's dpi comes before the controls, because Rettangolo
// scales by it, and the starting inputs come after them, because checking a soil button runs the
// handler connected in CreaSuolo. A dialogo passed in is borrowed and must stay alive while the
// window uses it; with none, the window makes and owns one.
frmDocument::frmDocument(QWidget *parent, DialogoComune *dialogo, AmbienteFinestra ambiente)
    : QWidget(parent), m_ambiente(std::move(ambiente)) {
    setObjectName(QStringLiteral("frmDocument"));
    setWindowTitle(QStringLiteral("Document"));
    if (dialogo) {
        m_dialogo = dialogo;
    } else {
        m_dialogoProprio = std::make_unique<DialogoComune>(this);
        m_dialogo = m_dialogoProprio.get();
    }
    const QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (schermo)
        m_dpi = schermo->logicalDotsPerInch();

    CreaControlli();
    ImpostaOrdine();
    setFixedSize(DimensioneProgetto());
    m_anteprima = new AnteprimaTasti(this);

    // Load handler.
    m_txtQ->setText(TestoGenerale(1.5, m_ambiente.Separatori().decimale));
    m_optSuolo[0]->setChecked(true);
    m_grid1->move(m_graph1->x(), m_grid1->y());
    m_grid1->hide();
    m_stato.T = 0.3f;
    m_txtT[0]->setText(TestoGenerale(m_stato.T, m_ambiente.Separatori().decimale));
    // Must be on before Calcola, whose call to txtT_Change(0) returns at once while the flag is
    // false and would leave frequency, circular frequency and Sd unfilled.
    m_aggiornaAttivo = true;
    Calcola();
}

frmDocument::~frmDocument() = default;

QSize frmDocument::DimensioneProgetto() const {
    return {TwipsInPixel(LarghezzaDocumentoTwips, m_dpi), TwipsInPixel(AltezzaDocumentoTwips, m_dpi)};
}

// Turns a rectangle in twips into pixels, each of the four numbers rounded on its own. At 96 dpi a
// pixel is 15 twips, so (2220, 4020, 960, 330) becomes (148, 268, 64, 22); at 120 dpi a height of
// 285 gives 23.75, hence 24.
QRect frmDocument::Rettangolo(int x, int y, int larghezza, int altezza) const {
    return {TwipsInPixel(x, m_dpi), TwipsInPixel(y, m_dpi), TwipsInPixel(larghezza, m_dpi),
            TwipsInPixel(altezza, m_dpi)};
}

QLabel *frmDocument::NuovaEtichetta(QWidget *genitore, const QString &nome, const QString &testo,
                                    QRect dove) {
    auto *label = new QLabel(testo, genitore);
    label->setObjectName(nome);
    label->setGeometry(dove);
    return label;
}

QLineEdit *frmDocument::NuovaCasella(const QString &nome, const QString &accessibile, QRect dove) {
    auto *riga = new QLineEdit(this);
    riga->setObjectName(nome);
    riga->setAccessibleName(accessibile);
    riga->setGeometry(dove);
    return riga;
}

QPushButton *frmDocument::NuovoPulsante(const QString &nome, const QString &testo, QRect dove) {
    auto *bottone = new QPushButton(testo, this);
    bottone->setObjectName(nome);
    bottone->setGeometry(dove);
    return bottone;
}

// The controls by group, in the order of the window's design; the tab order
// is ImpostaOrdine's.
void frmDocument::CreaControlli() {
    m_rtfText = new QTextEdit(this);
    m_rtfText->setObjectName(QStringLiteral("rtfText"));
    m_rtfText->setGeometry(Rettangolo(0, 0, 1200, 600));
    m_rtfText->hide();

    CreaTitolo();
    CreaZona();
    CreaSuolo();
    CreaIngressi();
    CreaPeriodo();
    CreaGraficoEPulsanti();

    for (QLineEdit *riga : {m_txtQ, m_txtNpunti, m_txtT[0], m_txtT[1], m_txtT[2]})
        new SelezioneAlFuoco(riga);

    // The result is dropped: on a refusal LeggeForm has already shown the message and moved the
    // focus.
    connect(m_cmdCalcola, &QPushButton::clicked, this, [this] { Calcola(); });
    connect(m_cmdValori, &QPushButton::clicked, this, &frmDocument::cmdValori_Click);
    connect(m_cmdFile, &QPushButton::clicked, this, &frmDocument::cmdFile_Click);
    connect(m_cmdFormule, &QPushButton::clicked, this, &frmDocument::cmdFormule_Click);
}

// The title line across the top.
void frmDocument::CreaTitolo() {
    m_lblTitolo =
        NuovaEtichetta(this, Nome("Label6", 0), QStringLiteral("Title :"), Rettangolo(120, 150, 660, 285));
    m_txtTitolo =
        NuovaCasella(QStringLiteral("txtTitolo"), QStringLiteral("Titolo"), Rettangolo(780, 105, 10875, 330));
    m_txtTitolo->setMaxLength(80);
    QPalette grigio = m_txtTitolo->palette();
    grigio.setColor(QPalette::Base, grigio.color(QPalette::Button));
    m_txtTitolo->setPalette(grigio);
}

// The seismic zone.
void frmDocument::CreaZona() {
    m_fraZona = new QGroupBox(QStringLiteral("Zona Sismica"), this);
    m_fraZona->setObjectName(QStringLiteral("FraZona"));
    m_fraZona->setGeometry(Rettangolo(120, 540, 3060, 1560));
    const std::array<const char *, 4> zone = {"1 ag=0,35g", "2 ag=0,25g", "3 ag=0,15g", "4 ag=0,05g"};
    // The buttons share the group box as parent, which makes them exclusive, and their coordinates
    // start at its corner. No handler is connected: a new zone counts from the next Calcola, when
    // LeggeForm reads it.
    for (int i = 0; i < 4; ++i) {
        m_optZona[i] = new QRadioButton(QString::fromUtf8(zone[i]), m_fraZona);
        m_optZona[i]->setObjectName(Nome("OptZona", i));
        m_optZona[i]->setGeometry(Rettangolo(180, 300 + i * 300, 2700, 285));
        m_optZona[i]->resize(m_optZona[i]->sizeHint().width(), m_optZona[i]->height());
    }
    m_optZona[0]->setChecked(true);
}

// The soil category with its parameters.
void frmDocument::CreaSuolo() {
    m_fraSuolo = new QGroupBox(QStringLiteral("Categoria Suolo"), this);
    m_fraSuolo->setObjectName(QStringLiteral("FraSuolo"));
    m_fraSuolo->setGeometry(Rettangolo(120, 2220, 3060, 1680));
    const std::array<const char *, 3> suoli = {"A", "B,C,E", "D"};
    for (int i = 0; i < 3; ++i) {
        m_optSuolo[i] = new QRadioButton(QString::fromUtf8(suoli[i]), m_fraSuolo);
        m_optSuolo[i]->setObjectName(Nome("OptSuolo", i));
        m_optSuolo[i]->setGeometry(Rettangolo(180, 300 + i * 360, 1100, 285));
        // A click hits the button only on its circle and caption: no empty area.
        m_optSuolo[i]->resize(m_optSuolo[i]->sizeHint().width(), m_optSuolo[i]->height());
        // toggled fires for the button that loses the check as well as for the one that gains it;
        // the test on scelto leaves one call per change. It also fires when code checks a button,
        // as the constructor does.
        connect(m_optSuolo[i], &QRadioButton::toggled, this, [this, i](bool scelto) {
            if (scelto)
                OptSuolo_Click(i);
        });
    }
    const std::array<const char *, 4> parametri = {"S  =", "TB=", "TC=", "TD="};
    const std::array<const char *, 4> descrizioni = {"S", "TB", "TC", "TD"};
    for (int i = 0; i < 4; ++i) {
        m_lblST[i] = NuovaEtichetta(m_fraSuolo, Nome("LblST", i), QString::fromUtf8(parametri[i]),
                                    Rettangolo(1380, 300 + i * 330, 480, 285));
        m_lblSTBCD[i] = NuovaEtichetta(m_fraSuolo, Nome("LblSTBCD", i), QStringLiteral("-"),
                                       Rettangolo(1900, 300 + i * 330, 600, 285));
        m_lblSTBCD[i]->setAccessibleDescription(QString::fromUtf8(descrizioni[i]));
        m_lblSTBCD[i]->adjustSize();
    }
}

// The structure factor, the interval count, the calculation.
void frmDocument::CreaIngressi() {
    m_lblQ = NuovaEtichetta(this, QStringLiteral("Label1"), QStringLiteral("Fattore di struttura q"),
                            Rettangolo(120, 4065, 2040, 285));
    m_txtQ = NuovaCasella(QStringLiteral("TxtQ"), QStringLiteral("Fattore di struttura q"),
                          Rettangolo(2220, 4020, 960, 330));
    m_txtQ->setAlignment(Qt::AlignCenter);
    m_lblNpunti = NuovaEtichetta(this, QStringLiteral("Label2"), QStringLiteral("n° punti diagramma"),
                                 Rettangolo(120, 4485, 2040, 285));
    m_txtNpunti = NuovaCasella(QStringLiteral("txtNpunti"), QStringLiteral("Numero di intervalli"),
                               Rettangolo(2220, 4440, 960, 330));
    m_txtNpunti->setAlignment(Qt::AlignCenter);
    m_txtNpunti->setText(QStringLiteral("20"));
    m_cmdCalcola = NuovoPulsante(QStringLiteral("cmdCalcola"), QStringLiteral("Calcola"),
                                 Rettangolo(120, 4920, 3060, 420));
}

// Period, frequency and circular frequency, then Sd.
void frmDocument::CreaPeriodo() {
    const std::array<const char *, 3> simboli = {"T", "f", "\u03C9"};
    const std::array<const char *, 3> unita = {"s", "Hz", "rad/s"};
    const std::array<const char *, 3> accessibili = {"Periodo T [s]", "Frequenza f [Hz]",
                                                     "Pulsazione \u03C9 [rad/s]"};
    for (int i = 0; i < 3; ++i) {
        const int y = 5520 + i * 420;
        m_lblSimboliT[i] = NuovaEtichetta(this, Nome("Label1N", i), QString::fromUtf8(simboli[i]),
                                          Rettangolo(120, y + 45, 300, 285));
        m_txtT[i] =
            NuovaCasella(Nome("txtT", i), QString::fromUtf8(accessibili[i]), Rettangolo(480, y, 1500, 330));
        m_lblUnitaT[i] = NuovaEtichetta(this, Nome("Label3N", i), QString::fromUtf8(unita[i]),
                                        Rettangolo(2040, y + 45, 720, 285));
        // textChanged also fires when setText changes the box, so this handler can be entered
        // again from within itself; txtT_Change guards against that.
        connect(m_txtT[i], &QLineEdit::textChanged, this, [this, i] { txtT_Change(i); });
    }
    m_picture1 = new QLabel(this);
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    // The size is in pixels and not scaled by the dpi, to match the arrow's 16 x 16 logical size.
    m_picture1->setGeometry(TwipsInPixel(120, m_dpi), TwipsInPixel(6870, m_dpi), 16, 16);
    m_picture1->setPixmap(Freccia(devicePixelRatioF()));
    const int ySd = 6810;
    m_lblSdPerG[0] =
        NuovaEtichetta(this, Nome("Label15", 0), QStringLiteral("S"), Rettangolo(420, ySd + 45, 180, 285));
    m_lblPediceD = NuovaEtichetta(this, QStringLiteral("Label16"), QStringLiteral("d"),
                                  Rettangolo(570, ySd + 120, 180, 285));
    QFont pedice = m_lblPediceD->font();
    pedice.setPointSizeF(pedice.pointSizeF() * 0.75);
    m_lblPediceD->setFont(pedice);
    m_txtSd =
        NuovaCasella(QStringLiteral("txtSd"), QStringLiteral("Sd [g]"), Rettangolo(780, ySd, 1200, 330));
    m_txtSd->setReadOnly(true);
    m_txtSd->setText(QStringLiteral("0"));
    m_lblSdPerG[1] =
        NuovaEtichetta(this, Nome("Label15", 1), QStringLiteral("x"), Rettangolo(2040, ySd + 45, 180, 285));
    m_lblSdPerG[2] =
        NuovaEtichetta(this, Nome("Label15", 2), QStringLiteral("g"), Rettangolo(2220, ySd + 45, 180, 285));
}

// The chart, the table over it, and the row of buttons under its lower left corner.
void frmDocument::CreaGraficoEPulsanti() {
    // Chart and table share the same top left corner; the constructor hides the table and
    // cmdValori_Click swaps the two.
    m_graph1 = new Grafico(this);
    m_graph1->setGeometry(Rettangolo(3300, 540, 7935, 5655));
    m_grid1 = new GrigliaValori(this);
    m_grid1->setGeometry(Rettangolo(3300, 540, 6855, 5055));
    m_cmdValori = NuovoPulsante(QStringLiteral("cmdValori"), QStringLiteral("Valori"),
                                Rettangolo(3300, 6330, 1320, 420));
    m_cmdFile = NuovoPulsante(QStringLiteral("cmdFile"), QStringLiteral("Scrive File"),
                              Rettangolo(4740, 6330, 1560, 420));
    m_cmdFormule = NuovoPulsante(QStringLiteral("cmdFormule"), QStringLiteral("Formule"),
                                 Rettangolo(6420, 6330, 1320, 420));
}

// Numbers every control in the order of the list, labels and frames included, and chains those
// that accept Tab. It reads the control pointers, so it must run after CreaControlli.
void frmDocument::ImpostaOrdine() {
    QWidget *const ordine[] = {
        m_rtfText,      m_fraZona,        m_optZona[0],   m_optZona[1],  m_optZona[2],     m_optZona[3],
        m_cmdCalcola,   m_fraSuolo,       m_optSuolo[0],  m_optSuolo[1], m_optSuolo[2],    m_lblST[0],
        m_lblST[1],     m_lblST[2],       m_lblST[3],     m_lblSTBCD[0], m_lblSTBCD[1],    m_lblSTBCD[2],
        m_lblSTBCD[3],  m_lblQ,           m_txtQ,         m_graph1,      m_grid1,          m_cmdValori,
        m_picture1,     m_txtT[0],        m_txtSd,        m_txtNpunti,   m_lblSimboliT[0], m_lblUnitaT[0],
        m_lblSdPerG[0], m_lblPediceD,     m_lblNpunti,    m_cmdFile,     m_cmdFormule,     m_txtTitolo,
        m_lblTitolo,    m_lblSdPerG[2],   m_lblSdPerG[1], m_txtT[1],     m_lblSimboliT[1], m_lblUnitaT[1],
        m_txtT[2],      m_lblSimboliT[2], m_lblUnitaT[2],
    };
    QWidget *precedente = nullptr;
    int indice = 0;
    for (QWidget *controllo : ordine) {
        ImpostaTabIndex(controllo, indice++);
        // The Tab key follows the same order.
        if (controllo->focusPolicy() & Qt::TabFocus) {
            // setTabOrder puts one widget right after another, so the chain grows in pairs from
            // the last control that took Tab: m_cmdCalcola links to m_optSuolo[0], since the group
            // box between them takes no focus.
            if (precedente)
                setTabOrder(precedente, controllo);
            precedente = controllo;
        }
    }
}

QTextEdit *frmDocument::rtfText() const {
    return m_rtfText;
}

// The category is the button index plus one, so button 1 ("B,C,E") asks for category 2. The
// parameters are then read back from m_stato in the order of the labels: S, TB, TC, TD.
void frmDocument::OptSuolo_Click(int indice) {
    ParametriSuolo(m_stato, indice + 1);
    const std::array<float, 4> valori = {m_stato.S, m_stato.TB, m_stato.TC, m_stato.TD};
    const QChar decimale = m_ambiente.Separatori().decimale;
    for (std::size_t i = 0; i < valori.size(); ++i) {
        m_lblSTBCD[i]->setText(TestoGenerale(valori[i], decimale));
        m_lblSTBCD[i]->adjustSize();
    }
}

// The message comes first; the box then gets the focus with its text selected, ready for retyping.
void frmDocument::Rifiuta(QLineEdit *casella, const char *messaggio) {
    m_ambiente.Messaggeria().Mostra(
        {QString::fromUtf8(TitoloApplicazione), QString::fromUtf8(messaggio), IconaMessaggio::Avviso});
    casella->setFocus(Qt::OtherFocusReason);
    SelezionaTesto(casella);
}

bool frmDocument::LeggeForm() {
    // Read into a candidate and commit only accepted inputs: a refusal leaves
    // the state exactly as it was.
    std::int16_t zona = m_stato.Zona;
    // With no button checked the zone keeps its value from m_stato; otherwise it is the button
    // index plus one.
    for (int i = 0; i < 4; ++i) {
        if (m_optZona[i]->isChecked()) {
            zona = std::int16_t(i + 1);
            break;
        }
    }
    std::int16_t suolo = m_stato.Suolo;
    for (int i = 0; i < 3; ++i) {
        if (m_optSuolo[i]->isChecked()) {
            suolo = std::int16_t(i + 1);
            break;
        }
    }
    const SeparatoriRegionali separatori = m_ambiente.Separatori();
    // A lenient reading: with a decimal comma "1,5 abc" gives 1.5, and an empty box gives 0. The
    // candidate q is then judged with the zone and soil just read, not with those in m_stato.
    const auto q = static_cast<float>(ValoreNumerico(m_txtQ->text(), separatori));
    if (!FattoreQAccettabile(q, zona, suolo)) {
        Rifiuta(m_txtQ, MsgFattoreQ);
        return false;
    }
    // Stricter than q: the whole text must be a number, so "20 abc" is refused here. A text that
    // is no number and a count that NumPuntiDaIntervalli turns down end in the same message.
    const std::optional<double> intervalli = NumeroRegionaleCompleto(m_txtNpunti->text(), separatori);
    const std::optional<std::int16_t> numPunti =
        intervalli ? NumPuntiDaIntervalli(*intervalli) : std::nullopt;
    if (!numPunti) {
        Rifiuta(m_txtNpunti, MsgIntervalli);
        return false;
    }
    const auto T = static_cast<float>(ValoreNumerico(m_txtT[0]->text(), separatori));

    AccettaIngressi(m_stato, zona, suolo, q, *numPunti);
    // The period never causes a refusal: one that overflows to infinity leaves the previous period
    // in place.
    if (std::isfinite(T))
        m_stato.T = T;
    return true;
}

// Returns false when an input is refused, before anything is computed or redrawn. The order
// matters: MostraTabella works from the computed state, txtT_Change draws again with the table
// state and columns it leaves, and the signal goes out last so that listeners find everything up
// to date.
bool frmDocument::Calcola() {
    if (!LeggeForm())
        return false;
    CalcolaSpettro(m_stato);
    MostraTabella();
    txtT_Change(0);
    emit SpettroCambiato();
    return true;
}

// An equal choice returns early, with no redraw and no signal. A new one rebuilds the table
// without reading the form or recomputing the ordinance's own spectrum.
void frmDocument::ImpostaAltriSpettri(const SceltaAltriSpettri &scelta) {
    if (scelta == m_altriSpettri)
        return;
    m_altriSpettri = scelta;
    MostraTabella();
    emit SpettroCambiato();
}

// m_aggiornaAttivo stops a recursion: AggiornaTxtT writes the other two boxes, and a changed text
// emits textChanged and comes back here. Without the flag, typing a period would set the
// frequency, whose handler would overwrite the period being typed.
void frmDocument::txtT_Change(int indice) {
    if (!m_aggiornaAttivo)
        return;
    m_aggiornaAttivo = false;
    AggiornaTxtT(std::int16_t(indice));
    // Sd is taken at m_stato.T, so when the typed text gives no usable period the box shows the
    // value at the last one stored.
    if (FattoreQValido(m_stato.q))
        m_txtSd->setText(
            FormatoCifre(3, static_cast<double>(SpettroSd(m_stato, m_stato.T)), m_ambiente.Separatori()));
    m_aggiornaAttivo = true;
}

// Derives the period from the box numbered indice and rewrites the other two: with indice 1 the
// frequency stays as typed, while T and the circular frequency are replaced. A refused value
// leaves the state, the boxes and the chart as they were.
void frmDocument::AggiornaTxtT(std::int16_t indice) {
    if (indice < 0 || indice > 2)
        return;
    const SeparatoriRegionali separatori = m_ambiente.Separatori();
    // The test on T below is written as a negation so that NaN, for which T > 0 is false, is
    // refused too.
    const TestiPeriodo testi =
        CalcolaTestiPeriodo(m_stato, indice, ValoreNumerico(m_txtT[indice]->text(), separatori), separatori);
    // A period that is not a finite positive number is never stored, however
    // it was derived (a denormal frequency gives an infinite period).
    if (!testi.accettato || !(testi.T > 0.0f) || !std::isfinite(testi.T))
        return;
    m_stato.T = testi.T;
    // The box being typed in keeps the user's text.
    if (indice != CasellaPeriodo)
        m_txtT[CasellaPeriodo]->setText(testi.t);
    if (indice != CasellaFrequenza)
        m_txtT[CasellaFrequenza]->setText(testi.f);
    if (indice != CasellaPulsazione)
        m_txtT[CasellaPulsazione]->setText(testi.w);
    MostraSpettro(m_stato, m_statoTabella, m_colonneAltri, *m_grid1, *m_graph1);
}

// Each step feeds the next: the table state comes from m_stato and the choice, the extra columns
// from the table state. AggiornaTxtT reuses both members, so they must be replaced together.
void frmDocument::MostraTabella() {
    // The table's grid holds the corners of every checked spectrum; with
    // none checked it is the curve's own.
    m_statoTabella = Brivona::StatoTabella(m_stato, m_altriSpettri);
    m_colonneAltri = Brivona::ColonneAltriSpettri(m_statoTabella, m_altriSpettri);
    MostraSpettro(m_stato, m_statoTabella, m_colonneAltri, *m_grid1, *m_graph1);
    // The chart draws the other spectra as the window's value has them
    // after Sd, the curves the exports and the report take.
    MostraAltriSpettri(CurveVistaAltriSpettri(m_statoTabella, m_altriSpettri, m_colonneAltri), *m_graph1);
}

// With the window on screen, the first click finds the table hidden and the chart not, swaps them
// and makes the button read "Grafico": the caption names the view the next click brings. isHidden
// is used because isVisible is also false while only the window itself is hidden.
void frmDocument::cmdValori_Click() {
    m_graph1->setVisible(m_graph1->isHidden());
    m_grid1->setVisible(m_grid1->isHidden());
    m_cmdValori->setText(!m_grid1->isHidden() ? QStringLiteral("Grafico") : QStringLiteral("Valori"));
}

void frmDocument::cmdFormule_Click() {
    frmHelp::Mostra();
}

// Recalculates first, so the saved values match the form; a refused input ends the command before
// the dialog. The header is stored before the save because FileLeggeScrive takes it from the
// member.
void frmDocument::cmdFile_Click() {
    if (!Calcola())
        return;
    m_intestazioneFile = IntestazioneDescrittiva(m_stato, m_ambiente.Separatori().decimale);
    SalvaConDialogo(QStringLiteral("Brivona"), m_intestazioneFile, QStringLiteral("txt"), *m_dialogo, *this,
                    QString(), m_ambiente.Messaggeria());
}

// Fills file for the direction 'S'; with another letter file is left untouched.
void frmDocument::FileLeggeScrive(QByteArray &file, QChar direzione) {
    if (direzione == QLatin1Char('S'))
        file = TestoFileSpettro(m_intestazioneFile, m_stato);
}

// contesto bounds the life of the connection: Qt drops it when that object is destroyed, so azione
// may refer to it.
void frmDocument::AlCambiamento(QObject &contesto, std::function<void()> azione) {
    connect(this, &frmDocument::SpettroCambiato, &contesto, std::move(azione));
}

const Diagramma &frmDocument::GraficoVista() const {
    return *m_graph1;
}

std::function<OrdinatePeriodi(const std::vector<double> &periodi)> frmDocument::OrdinateAiPeriodi() const {
    // State and choice are copied into the function, so it goes on answering for the moment it was
    // made, even after a new calculation or once the window is gone.
    return [stato = m_stato, scelta = m_altriSpettri](const std::vector<double> &periodi) {
        return CalcolaOrdinatePeriodi(stato, periodi, scelta.Spettri(), scelta.Smorzamento());
    };
}

// Builds a fresh value at each call. The curves come from the stored state, while the title and
// interval texts are taken from the boxes as they read now.
VistaFinestra frmDocument::Vista() const {
    VistaFinestra vista;
    vista.pronta = true;
    vista.titolo = QString::fromUtf8(TitoloGraficoOrdinanza);
    vista.descrizione = QString::fromUtf8(DescrizioneGraficoOrdinanza);
    vista.nomeFile = IntestazioneDescrittiva(m_stato, m_ambiente.Separatori().decimale);
    vista.titoloAsseY = QStringLiteral("Sd [g]");
    vista.tabella = TabellaOrdinanza(m_statoTabella, m_colonneAltri);
    // Sd as the table lists it; the chart's own Sd and markers are the data
    // table's series.
    const std::vector<double> &periodi = vista.tabella.colonne.front().valori;
    // The table must have at least two columns, periods first and Sd second. Both names are
    // references into vista.tabella, whose columns must not change while they are in use.
    const ColonnaNumeri &sd = vista.tabella.colonne[1];
    QList<QPointF> punti;
    for (std::size_t i = 0; i < std::min(periodi.size(), sd.valori.size()); ++i) {
        punti.append(QPointF(periodi[i], sd.valori[i]));
    }
    vista.curve.push_back(
        {Curva(sd.nome, {}, std::move(punti)), sd.unita, {m_stato.TB, m_stato.TC, m_stato.TD}});
    for (CurvaVista &altra : CurveVistaAltriSpettri(m_statoTabella, m_altriSpettri, m_colonneAltri)) {
        vista.curve.push_back(std::move(altra));
    }
    if (!periodi.empty()) {
        vista.curvaFile = CurvaOrdinanza(m_stato, TipoSpettro::Progetto);
    }
    // The file's line 1 is the name the dialogs offer.
    vista.titoloFile = vista.nomeFile;
    vista.ordinateAiPeriodi = OrdinateAiPeriodi();
    vista.ingressi = {{QStringLiteral("Titolo"), m_txtTitolo->text()},
                      {QStringLiteral("Intervalli"), m_txtNpunti->text()}};
    if (m_relazione) {
        // The copy of vista is taken before the assignment, so it holds the fields set above and
        // an empty relazione. The function also keeps this and looks up m_relazione when it runs,
        // so it must not be called after the window is gone.
        vista.relazione = [this, ingressi = vista] {
            return m_relazione(*this, ingressi);
        };
    }
    return vista;
}

void frmDocument::ImpostaCaption(const QString &caption) {
    setWindowTitle(caption);
}

} // namespace Brivona
