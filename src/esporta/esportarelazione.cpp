/*
 * Builds the report of the design spectrum as a value and has it turned into a PDF. RelazionePdf
 * takes the chart's contents and calls RelazioneOrdinanza, which fills three sections in printing
 * order: input lines with the formulas picture, chart, table of points. The helpers above them
 * only read the state they are given, and the decimal character travels down to each of them that
 * prints fractions. The other spectra chosen in DatiRelazione change both the input lines and the
 * shape of the table.
 */
#include "esporta/esportarelazione.h"

#include "formati/curveordinanza.h"
#include "numtext/formato.h"
#include "ordinanza/frmhelp.h"
#include "ordinanza/grafico.h"
#include "relazione/pdfrelazione.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <vector>

namespace Brivona {

namespace {

// Also used to size the number column when other spectra are added, so this 3 and the first share
// in QuoteColonne belong together.
constexpr int BlocchiTabella = 3;                               // n, T, Sd three times across the page
constexpr std::array<double, 3> QuoteColonne{0.22, 0.39, 0.39}; // shares of a block
// With other spectra, as many blocks as this many columns allow (at least one).
constexpr int ColonneTabella = 9;

// One code can stand for several soils: 2 prints "B,C,E". A code outside 1 to 3 is printed as its
// number instead of being refused.
QString NomeSuolo(int suolo) {
    switch (suolo) {
    case 1:
        return QStringLiteral("A");
    case 2:
        return QStringLiteral("B,C,E");
    case 3:
        return QStringLiteral("D");
    default:
        return TestoGenerale(suolo);
    }
}

// The count that can be read from both vectors: NumPunti 100 with 90 periods and 100 ordinates
// gives 90. Zero and negative counts are caught before the cast to size_t, which would turn -1
// into a huge number.
std::size_t Punti(const StatoSpettro &stato) {
    return stato.NumPunti <= 0 ? 0
                               : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
}

// The table of points: n, T, Sd, then the other spectra.
Relazione::Tabella TabellaPunti(const StatoSpettro &stato, const SceltaAltriSpettri &scelta, QChar decimale) {
    Relazione::Tabella tabella;
    const std::vector<ColonnaSpettro> altre = ColonneAltriSpettri(stato, scelta);
    tabella.intestazione << QStringLiteral("n") << QStringLiteral("T [s]") << QStringLiteral("Sd [g]");
    tabella.blocchi = BlocchiTabella;
    if (altre.empty()) {
        tabella.quote.assign(QuoteColonne.begin(), QuoteColonne.end());
    } else {
        // With one other spectrum there are 4 columns: 9 / 4 gives 2 blocks, the number column
        // takes 0.22 * 3 / 4 = 0.165 and the other three (1 - 0.165) / 3 = 0.278 each, so the
        // shares still add up to 1. From 10 columns on the division gives 0, hence the max with 1.
        const int colonne = 3 + int(altre.size());
        tabella.blocchi = std::max(1, ColonneTabella / colonne);
        // The number column keeps its share of a three-column block.
        const double numero = QuoteColonne[0] * 3 / colonne;
        tabella.quote.assign(std::size_t(colonne), (1.0 - numero) / (colonne - 1));
        tabella.quote.front() = numero;
        for (const ColonnaSpettro &colonna : altre) {
            tabella.intestazione << NomeSpettro(colonna.tipo) + QStringLiteral(" [") +
                                        UnitaSpettro(colonna.tipo) + QLatin1Char(']');
        }
    }
    const std::size_t n = Punti(stato);
    tabella.righe.reserve(qsizetype(n));
    for (std::size_t i = 0; i < n; ++i) {
        QStringList testi{TestoGenerale(int(i + 1)), TestoGenerale(stato.vT[i], decimale),
                          TestoGenerale(stato.vSd[i], decimale)};
        for (const ColonnaSpettro &colonna : altre) {
            // A spectrum with fewer values than the table has rows gets empty cells, which keeps
            // every row as long as the heading.
            testi << (i < colonna.valori.size()
                          ? TestoGenerale(static_cast<float>(colonna.valori[i]), decimale)
                          : QString());
        }
        tabella.righe << testi;
    }
    return tabella;
}

// The formulas picture at its own size, drawn by the formulas window's
// painting scaled into its place.
Relazione::Figura FiguraFormule() {
    // The widget made here only tells the size. The drawing function captures nothing and makes
    // its own PictureFormule at each call, so the figure can be copied and painted later; both
    // need a running QApplication, as widgets do.
    Relazione::Figura figura;
    figura.dimensione = QSizeF(PictureFormule().sizeHint());
    figura.disegna = [](QPainter &painter, const QRectF &posto) {
        PictureFormule formule;
        const QSize naturale = formule.sizeHint();
        formule.resize(naturale);
        painter.save();
        painter.translate(posto.topLeft());
        // The widget paints at its natural size and the painter does the fitting: a place 200 wide
        // for a picture 400 wide gives a factor of 0.5. Width and height are scaled apart, so the
        // place must have the picture's proportions to avoid stretching.
        painter.scale(posto.width() / naturale.width(), posto.height() / naturale.height());
        formule.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        painter.restore();
    };
    return figura;
}

} // namespace

QStringList RigheDatiRelazione(const StatoSpettro &stato, const DatiRelazione &dati, QChar decimale) {
    QStringList righe;
    righe << QStringLiteral("Zona sismica: %1 (ag = %2 g)")
                 .arg(TestoGenerale(int(stato.Zona)), TestoGenerale(stato.ag, decimale))
          << QStringLiteral("Categoria di suolo: %1").arg(NomeSuolo(stato.Suolo))
          << QStringLiteral("S = %1").arg(TestoGenerale(stato.S, decimale))
          << QStringLiteral("TB = %1 s").arg(TestoGenerale(stato.TB, decimale))
          << QStringLiteral("TC = %1 s").arg(TestoGenerale(stato.TC, decimale))
          << QStringLiteral("TD = %1 s").arg(TestoGenerale(stato.TD, decimale))
          << QStringLiteral("Fattore di struttura q = %1").arg(TestoGenerale(stato.q, decimale))
          << QStringLiteral("Intervalli del diagramma: %1").arg(dati.intervalli.trimmed())
          << QStringLiteral("Punti della curva: %1").arg(TestoGenerale(int(Punti(stato))));
    // Sd(T) is worked out anew at the period T, not looked up among the points, and the line is
    // left out when q is zero or negative.
    if (stato.q > 0.0f) {
        righe << QStringLiteral("Periodo T = %1 s: Sd = %2 g")
                     .arg(TestoGenerale(stato.T, decimale),
                          TestoGenerale(SpettroSd(stato, stato.T), decimale));
    }
    const std::vector<TipoSpettro> &altri = dati.altri.Spettri();
    // ProgettoVerticale is the one type that does not call for the damping line; a single spectrum
    // of another type is enough to print it.
    const bool smorzati = std::any_of(
        altri.begin(), altri.end(), [](TipoSpettro tipo) { return tipo != TipoSpettro::ProgettoVerticale; });
    if (smorzati) {
        righe << QStringLiteral("Smorzamento viscoso \u03BE = %1 %")
                     .arg(TestoGenerale(dati.altri.Smorzamento(), decimale));
    }
    for (TipoSpettro tipo : altri) {
        righe << NomeSpettro(tipo) + QStringLiteral(" [") + UnitaSpettro(tipo) + QStringLiteral("]: ") +
                     TitoloSpettro(tipo);
    }
    return righe;
}

Relazione RelazioneOrdinanza(const StatoSpettro &stato, const ContenutoDiagramma &grafico,
                             const DatiRelazione &dati, QChar decimale) {
    Relazione r;
    r.intestazione = QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU");
    r.titolo = dati.titolo.trimmed();
    r.titoloDocumento = dati.titolo.isEmpty() ? QStringLiteral("Spettro di progetto SLU") : dati.titolo;
    r.versione = dati.versione;
    r.data = dati.data;

    Relazione::Sezione ingressi;
    ingressi.titolo = QStringLiteral("Dati");
    ingressi.righe = RigheDatiRelazione(stato, dati, decimale);
    ingressi.figura = FiguraFormule();
    r.sezioni << ingressi;

    Relazione::Sezione diagramma;
    diagramma.grafico = grafico;
    r.sezioni << diagramma;

    Relazione::Sezione valori;
    valori.titolo = QStringLiteral("Tabella dei valori");
    // Its rows are the table's grid, with the corners of every checked
    // spectrum.
    valori.tabelle << TabellaPunti(StatoTabella(stato, dati.altri), dati.altri, decimale);
    r.sezioni << valori;
    return r;
}

QByteArray RelazionePdf(const StatoSpettro &stato, const Grafico &grafico, const DatiRelazione &dati,
                        QChar decimale) {
    return PdfRelazione(RelazioneOrdinanza(stato, grafico.Contenuto(), dati, decimale));
}

} // namespace Brivona
