#include "ordinanza/grafico.h"

#include "grafico/descrizione.h"
#include "numtext/fonteregionale.h"
#include "numtext/twips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brivona {

Marcatore MarcatoreSerie(int stile, int dimensioneTwips, double puntiPerPollice) {
    Marcatore marcatore;
    if (dimensioneTwips <= 0 || stile == 15) {
        return marcatore;
    }
    marcatore.dimensione = TwipsInPixelEsatti(dimensioneTwips, puntiPerPollice);
    switch (stile) {
    case 3:
        marcatore.forma = FormaMarcatore::Stella;
        marcatore.pieno = false;
        break;
    case 4:
        marcatore.forma = FormaMarcatore::Cerchio;
        marcatore.pieno = false;
        break;
    case 5:
        marcatore.forma = FormaMarcatore::Quadrato;
        marcatore.pieno = false;
        break;
    case 6:
        marcatore.forma = FormaMarcatore::Rombo;
        marcatore.pieno = false;
        break;
    case 7:
        marcatore.forma = FormaMarcatore::Triangolo;
        marcatore.pieno = false;
        break;
    case 10:
        marcatore.forma = FormaMarcatore::Quadrato;
        break;
    case 11:
        marcatore.forma = FormaMarcatore::Rombo;
        break;
    case 12:
        marcatore.forma = FormaMarcatore::Triangolo;
        break;
    default: // 9, 14 and the styles without a shape of their own
        marcatore.forma = FormaMarcatore::Cerchio;
        break;
    }
    return marcatore;
}

QList<QPointF> PuntiDistinti(const QList<QPointF> &punti) {
    QList<QPointF> distinti;
    for (const QPointF &p : punti) {
        if (distinti.isEmpty() || distinti.constLast() != p) {
            distinti.append(p);
        }
    }
    return distinti;
}

namespace {

constexpr std::array<int, 5> NumeriSerie{1, 3, 5, 7, 9};
constexpr int Serie = 5;  // the data table's series, curves 0 to 4
constexpr int SerieT = 4; // the marker at T

TestoNumero TestoRegionale(QChar decimale) {
    return [decimale](double valore, int decimali) {
        QString testo = TestoNumeroPredefinito(valore, decimali);
        testo.replace(QLatin1Char('.'), decimale);
        return testo;
    };
}

} // namespace

int Grafico::Posizione(int serie) noexcept {
    for (int i = 0; i < Serie; ++i) {
        if (NumeriSerie[std::size_t(i)] == serie) {
            return i;
        }
    }
    return -1;
}

Grafico::Grafico(QWidget *parent) : Diagramma(parent) {
    setObjectName(QStringLiteral("Graph1"));
    setAccessibleName(QStringLiteral("Grafico dello spettro"));
    setFocusPolicy(Qt::StrongFocus);
    Asse y;
    y.titolo = QStringLiteral("Sd [g]");
    y.unita = QStringLiteral("g");
    // A little room above the highest point, so that its marker is not cut.
    y.margine = 0.04;
    Diagramma::ImpostaAsseY(y);
    AggiornaAsseX();
    AggiornaTestoNumero();
    for (int p = 0; p < Serie; ++p) {
        Curva curva;
        if (p == 0) {
            // Named for the legend, which shows only beside other curves.
            curva.nome = QStringLiteral("Sd");
            curva.inLegenda = true;
        }
        // A new period moves only the marker at T: it is painted over a
        // kept picture of the rest.
        curva.sovrapposta = p == SerieT;
        Diagramma::AggiungiCurva(std::move(curva));
    }
    Diagramma::ImpostaDescrizione([this](const ContenutoDiagramma &c) { return Descrizione(c); });
    resize(TwipsInPixel(7935, logicalDpiX()), TwipsInPixel(5655, logicalDpiY()));
}

Grafico::~Grafico() = default;

QString Grafico::Descrizione(const ContenutoDiagramma &contenuto) const {
    // The window's curve as "Sd(T)", with the chosen period and its ordinate.
    ContenutoDiagramma una;
    una.asseX = contenuto.asseX;
    una.asseY = contenuto.asseY;
    una.testoNumero = contenuto.testoNumero;
    if (!contenuto.curve.empty()) {
        Curva sd = contenuto.curve.front();
        sd.nome = QStringLiteral("Sd(T)");
        una.curve.push_back(std::move(sd));
    }
    QString testo = DescrizionePredefinita(una);
    if (contenuto.curve.size() > std::size_t(SerieT)) {
        // The marker at T rises from (T, 0) to (T, Sd(T)).
        const QList<QPointF> &t = contenuto.curve[std::size_t(SerieT)].Punti();
        if (t.size() >= 2 && testo.endsWith(QLatin1Char('.'))) {
            testo.chop(1);
            testo += QStringLiteral("; periodo scelto %1 s, Sd %2 g.")
                         .arg(TestoBreve(t[0].x(), contenuto.testoNumero),
                              TestoBreve(t[1].y(), contenuto.testoNumero));
        }
    }
    una.curve.assign(contenuto.curve.begin() +
                         std::min<std::ptrdiff_t>(Serie, std::ptrdiff_t(contenuto.curve.size())),
                     contenuto.curve.end());
    const QString altre = DescrizionePredefinita(una);
    if (!altre.isEmpty()) {
        testo += (testo.isEmpty() ? QString() : QStringLiteral(" ")) + altre;
    }
    return testo;
}

void Grafico::AggiornaTestoNumero() {
    const QChar decimale = FonteRegionale::Correnti().decimale;
    if (decimale != m_decimale) {
        m_decimale = decimale;
        Diagramma::ImpostaTestoNumero(TestoRegionale(decimale));
    }
}

QList<QPointF> Grafico::PuntiSerie(int posizione) const {
    QList<QPointF> punti;
    const int x = 2 * posizione + 1;
    if (posizione == 0) {
        punti.reserve(m_dati.righe);
    }
    for (int i = 1; i <= m_dati.righe; ++i) {
        const QPointF punto(m_dati.Valore(i, x), m_dati.Valore(i, x + 1));
        // A marker series holds a few points repeated along the whole table:
        // its distinct points draw the same line.
        if (posizione == 0 || punti.isEmpty() || punti.constLast() != punto) {
            punti.append(punto);
        }
    }
    return punti;
}

void Grafico::AggiornaAsseX() {
    Asse x;
    x.titolo = QStringLiteral("T [s]");
    x.unita = QStringLiteral("s");
    x.massimoVuoto = 4.0;
    if (m_logaritmico) {
        // From the first positive period of the curves (the window's and the
        // extra ones) to the largest period drawn.
        double primoPositivo = std::numeric_limits<double>::infinity();
        double ultimo = 0.0;
        for (int i = 0; i < NumeroCurve(); ++i) {
            const EstensioneCurva &e = CurvaNumero(i).Estensione();
            if (i == 0 || i >= Serie) {
                primoPositivo = std::min(primoPositivo, e.x.minimoPositivo);
            }
            if (!e.x.Vuoto()) {
                ultimo = std::max(ultimo, e.x.massimo);
            }
        }
        if (!std::isfinite(primoPositivo)) {
            primoPositivo = ultimo > 0.0 ? ultimo / 10.0 : 0.1;
        }
        if (!(ultimo > primoPositivo)) {
            ultimo = primoPositivo * 10.0;
        }
        x.logaritmico = true;
        x.intervalloFisso = true;
        x.minimo = primoPositivo;
        x.massimo = ultimo;
    }
    Diagramma::ImpostaAsseX(x);
}

void Grafico::ImpostaAsseLogaritmico(bool logaritmico) {
    if (logaritmico == m_logaritmico) {
        return;
    }
    m_logaritmico = logaritmico;
    AggiornaAsseX();
}

void Grafico::ImpostaDati(const DatiGrafico &dati) {
    ImpostaDati(DatiGrafico(dati));
}

void Grafico::ImpostaDati(DatiGrafico &&dati) {
    std::array<bool, Serie> cambiate{};
    const bool stesseRighe = dati.righe == m_dati.righe;
    for (int p = 0; p < Serie; ++p) {
        bool diversa = !stesseRighe;
        for (int i = 1; !diversa && i <= dati.righe; ++i) {
            diversa = dati.Valore(i, 2 * p + 1) != m_dati.Valore(i, 2 * p + 1) ||
                      dati.Valore(i, 2 * p + 2) != m_dati.Valore(i, 2 * p + 2);
        }
        cambiate[std::size_t(p)] = diversa;
    }
    m_dati = std::move(dati);
    AggiornaTestoNumero();
    Diagramma::ImpostaScalaComune(m_dati.assiUniformi);
    for (int p = 0; p < Serie; ++p) {
        if (cambiate[std::size_t(p)]) {
            Diagramma::ImpostaPunti(p, PuntiSerie(p));
            emit SerieCambiata(NumeriSerie[std::size_t(p)]);
        }
    }
    if (m_logaritmico) {
        AggiornaAsseX();
    }
}

void Grafico::ImpostaStile(int serie, const StileSerieDati &stile) {
    const int p = Posizione(serie);
    if (p < 0 || (m_conStile[std::size_t(p)] && m_stili[std::size_t(p)] == stile)) {
        return;
    }
    m_conStile[std::size_t(p)] = true;
    m_stili[std::size_t(p)] = stile;
    AspettoCurva aspetto;
    aspetto.colore = QColor(std::clamp(stile.rosso, 0, 255), std::clamp(stile.verde, 0, 255),
                            std::clamp(stile.blu, 0, 255));
    aspetto.spessore = p == 0 ? 2.0 : 1.5;
    // In logical pixels of 1/96 inch, which the plot scales to each device.
    aspetto.marcatore = MarcatoreSerie(stile.stile, stile.dimensione, 96.0);
    Diagramma::ImpostaAspetto(p, aspetto);
}

StileSerieDati Grafico::Stile(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? StileSerieDati{} : m_stili[std::size_t(p)];
}

AspettoCurva Grafico::AspettoSerie(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? AspettoCurva{} : CurvaNumero(p).aspetto;
}

QList<QPointF> Grafico::InDati(int posizione, const QList<QPointF> &pixel) const {
    // What is drawn is a subsequence of the series' points through the
    // plot's mapping: walk both in order.
    const Mappa &mappa = DisposizioneSchermo().mappa;
    QList<QPointF> dati;
    dati.reserve(pixel.size());
    qsizetype j = 0;
    for (const QPointF &punto : CurvaNumero(posizione).Punti()) {
        if (j == pixel.size()) {
            break;
        }
        if (mappa.InPixel(punto) == pixel[j]) {
            dati.append(punto);
            ++j;
        }
    }
    return dati;
}

QList<QPointF> Grafico::LineaDisegnata(int serie) const {
    const int p = Posizione(serie);
    return p < 0 ? QList<QPointF>() : InDati(p, Diagramma::LineaDisegnata(p));
}

QList<QPointF> Grafico::MarcatoriDisegnati(int serie) const {
    const int p = Posizione(serie);
    if (p < 0) {
        return {};
    }
    QList<QPointF> punti = InDati(p, Diagramma::MarcatoriDisegnati(p));
    std::sort(punti.begin(), punti.end(), [](const QPointF &a, const QPointF &b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    punti.erase(std::unique(punti.begin(), punti.end()), punti.end());
    return punti;
}

int Grafico::ColonneDecimazione() const {
    return std::max(1, int(std::ceil(AreaDati().width() * devicePixelRatioF() - 1e-9)));
}

void Grafico::ImpostaCurveAggiuntive(QList<Curva> curve) {
    if (curve == m_aggiuntive) {
        return;
    }
    m_aggiuntive = std::move(curve);
    Diagramma::RimuoviCurve(Serie);
    for (Curva curva : std::as_const(m_aggiuntive)) {
        curva.inLegenda = true;
        Diagramma::AggiungiCurva(std::move(curva));
    }
    if (m_logaritmico) {
        AggiornaAsseX();
    }
}

} // namespace Brivona
