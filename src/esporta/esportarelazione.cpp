#include "esporta/esportarelazione.h"

#include "document/frmhelp.h"
#include "document/grafico.h"
#include "esporta/esportagrafico.h"
#include "numtext/formato.h"
#include "spettro/curveordinanza.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Brivona {

namespace {

constexpr int Risoluzione = 96; // painter units are the screen's logical pixels
constexpr double AltezzaRigaTabella = 15.0;
constexpr int BlocchiTabella = 3; // n, T, Sd three times across the page
// With other spectra, as many blocks as this many columns allow (at least one).
constexpr int ColonneTabella = 9;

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

QFont Carattere(double punti, bool grassetto = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

std::size_t Punti(const StatoSpettro &stato) {
    return stato.NumPunti <= 0 ? 0
                               : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
}

struct Impaginazione {
    double larghezza = 0.0;
    double altezza = 0.0;       // up to the footer
    double inizioTabella = 0.0; // on page 1
    int righePrima = 0;         // rows per block on page 1
    int righeSeguenti = 0;      // rows per block on later pages
    int pagine = 1;
};

int RighePerBlocco(double da, double a) {
    return std::max(1, int(std::floor((a - da) / AltezzaRigaTabella)) - 1); // one row for the header
}

void DisegnaPiede(QPainter &p, const Impaginazione &imp, const DatiRelazione &dati, int pagina) {
    p.setFont(Carattere(8));
    p.setPen(QColor(70, 70, 70));
    const QRectF riga(0, imp.altezza + 6, imp.larghezza, 16);
    p.drawLine(QPointF(0, imp.altezza + 3), QPointF(imp.larghezza, imp.altezza + 3));
    const QString programma =
        dati.versione.isEmpty() ? QStringLiteral("Brivona") : QStringLiteral("Brivona ") + dati.versione;
    p.drawText(riga, Qt::AlignLeft | Qt::AlignVCenter, programma);
    p.drawText(riga, Qt::AlignHCenter | Qt::AlignVCenter, dati.data.toString(QStringLiteral("dd/MM/yyyy")));
    p.drawText(riga, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Pagina %1 di %2").arg(pagina).arg(imp.pagine));
    p.setPen(Qt::black);
}

// The table's columns: n, T, Sd, then the other spectra.
struct Tabella {
    int blocchi = BlocchiTabella;
    std::vector<double> quote; // shares of a block, one per column
    QStringList intestazioni;
    std::vector<ColonnaSpettro> altre;
};

Tabella PreparaTabella(const StatoSpettro &stato, const SceltaAltriSpettri &scelta) {
    Tabella tabella;
    tabella.altre = ColonneAltriSpettri(stato, scelta);
    tabella.intestazioni << QStringLiteral("n") << QStringLiteral("T [s]") << QStringLiteral("Sd [g]");
    if (tabella.altre.empty()) {
        tabella.quote = {0.22, 0.39, 0.39};
        return tabella;
    }
    const int colonne = 3 + int(tabella.altre.size());
    tabella.blocchi = std::max(1, ColonneTabella / colonne);
    // The number column keeps its share of a three-column block.
    const double numero = 0.66 / colonne;
    tabella.quote.assign(std::size_t(colonne), (1.0 - numero) / (colonne - 1));
    tabella.quote.front() = numero;
    for (const ColonnaSpettro &colonna : tabella.altre) {
        tabella.intestazioni << NomeSpettro(colonna.tipo) + QStringLiteral(" [") +
                                    UnitaSpettro(colonna.tipo) + QLatin1Char(']');
    }
    return tabella;
}

// Rows [primo, primo + righe * blocchi) of the table from y down, block by
// block.
void DisegnaTabella(QPainter &p, const StatoSpettro &stato, const Tabella &tabella, double y,
                    double larghezza, std::size_t primo, int righe) {
    const std::size_t n = Punti(stato);
    const double blocco = larghezza / tabella.blocchi;
    const std::vector<double> &colonne = tabella.quote;
    for (int b = 0; b < tabella.blocchi; ++b) {
        const std::size_t inizio = primo + std::size_t(b) * std::size_t(righe);
        if (inizio >= n) {
            break;
        }
        const double x0 = b * blocco;
        double x = x0;
        p.setFont(Carattere(8.5, true));
        for (std::size_t c = 0; c < colonne.size(); ++c) {
            const double w = colonne[c] * (blocco - 10);
            p.drawText(QRectF(x, y, w, AltezzaRigaTabella), Qt::AlignCenter,
                       tabella.intestazioni[qsizetype(c)]);
            x += w;
        }
        p.setPen(QPen(QColor(120, 120, 120), 0.6));
        p.drawLine(QPointF(x0, y + AltezzaRigaTabella), QPointF(x0 + blocco - 10, y + AltezzaRigaTabella));
        p.setPen(Qt::black);
        p.setFont(Carattere(8.5));
        for (int r = 0; r < righe && inizio + std::size_t(r) < n; ++r) {
            const std::size_t i = inizio + std::size_t(r);
            const double yr = y + AltezzaRigaTabella * (r + 1);
            QStringList testi{TestoGenerale(int(i + 1)), TestoGenerale(stato.vT[i]),
                              TestoGenerale(stato.vSd[i])};
            for (const ColonnaSpettro &colonna : tabella.altre) {
                testi << (i < colonna.valori.size() ? TestoGenerale(static_cast<float>(colonna.valori[i]))
                                                    : QString());
            }
            x = x0;
            for (std::size_t c = 0; c < colonne.size(); ++c) {
                const double w = colonne[c] * (blocco - 10);
                p.drawText(QRectF(x, yr, w, AltezzaRigaTabella), Qt::AlignCenter, testi[qsizetype(c)]);
                x += w;
            }
        }
    }
}

} // namespace

QStringList RigheDatiRelazione(const StatoSpettro &stato, const DatiRelazione &dati) {
    QStringList righe;
    righe << QStringLiteral("Zona sismica: %1 (ag = %2 g)")
                 .arg(TestoGenerale(int(stato.Zona)), TestoGenerale(stato.ag))
          << QStringLiteral("Categoria di suolo: %1").arg(NomeSuolo(stato.Suolo))
          << QStringLiteral("S = %1").arg(TestoGenerale(stato.S))
          << QStringLiteral("TB = %1 s").arg(TestoGenerale(stato.TB))
          << QStringLiteral("TC = %1 s").arg(TestoGenerale(stato.TC))
          << QStringLiteral("TD = %1 s").arg(TestoGenerale(stato.TD))
          << QStringLiteral("Fattore di struttura q = %1").arg(TestoGenerale(stato.q))
          << QStringLiteral("Intervalli del diagramma: %1").arg(dati.intervalli.trimmed())
          << QStringLiteral("Punti della curva: %1").arg(TestoGenerale(int(Punti(stato))));
    if (stato.q > 0.0f) {
        righe << QStringLiteral("Periodo T = %1 s: Sd = %2 g")
                     .arg(TestoGenerale(stato.T), TestoGenerale(SpettroSd(stato, stato.T)));
    }
    const std::vector<TipoSpettro> &altri = dati.altri.Spettri();
    const bool smorzati = std::any_of(
        altri.begin(), altri.end(), [](TipoSpettro tipo) { return tipo != TipoSpettro::ProgettoVerticale; });
    if (smorzati) {
        righe << QStringLiteral("Smorzamento viscoso \u03BE = %1 %")
                     .arg(TestoGenerale(dati.altri.Smorzamento()));
    }
    for (TipoSpettro tipo : altri) {
        righe << NomeSpettro(tipo) + QStringLiteral(" [") + UnitaSpettro(tipo) + QStringLiteral("]: ") +
                     TitoloSpettro(tipo);
    }
    return righe;
}

QByteArray RelazionePdf(const StatoSpettro &stato, const Grafico &grafico, const DatiRelazione &dati) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter scrittore(&buffer);
    scrittore.setResolution(Risoluzione);
    scrittore.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(15, 14, 15, 12), QPageLayout::Millimeter));
    scrittore.setTitle(dati.titolo.isEmpty() ? QStringLiteral("Spettro di progetto SLU") : dati.titolo);
    scrittore.setCreator(QStringLiteral("Brivona"));

    Impaginazione imp;
    const QRect area = scrittore.pageLayout().paintRectPixels(Risoluzione);
    imp.larghezza = area.width();
    imp.altezza = area.height() - 24.0;

    QPainter p;
    if (!p.begin(&scrittore)) {
        return {};
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Heading.
    double y = 0.0;
    p.setFont(Carattere(9));
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRectF(0, y, imp.larghezza, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU"));
    p.setPen(Qt::black);
    y += 18.0;
    if (!dati.titolo.trimmed().isEmpty()) {
        p.setFont(Carattere(14, true));
        const QRectF riga(0, y, imp.larghezza, 26);
        p.drawText(riga, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(p.font()).elidedText(dati.titolo.trimmed(), Qt::ElideRight, imp.larghezza));
        y += 28.0;
    }
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(0, y + 2), QPointF(imp.larghezza, y + 2));
    y += 10.0;

    // Inputs on the left, the formulas on the right.
    PictureFormule formule;
    const double larghezzaDati = 270.0;
    const double scalaFormule =
        std::min(1.0, (imp.larghezza - larghezzaDati) / double(formule.sizeHint().width()));
    const double altezzaFormule = formule.sizeHint().height() * scalaFormule;
    p.setFont(Carattere(10, true));
    p.drawText(QRectF(0, y, larghezzaDati, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Dati"));
    p.setFont(Carattere(9.5));
    double yDati = y + 22.0;
    for (const QString &riga : RigheDatiRelazione(stato, dati)) {
        p.drawText(QRectF(0, yDati, larghezzaDati, 17), Qt::AlignLeft | Qt::AlignVCenter, riga);
        yDati += 17.0;
    }
    p.save();
    p.translate(imp.larghezza - formule.sizeHint().width() * scalaFormule, y);
    p.scale(scalaFormule, scalaFormule);
    formule.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.restore();
    y = std::max(yDati, y + altezzaFormule) + 12.0;

    // The chart, as the window draws it.
    const QSizeF dimensioneGrafico = QSizeF(grafico.size()).scaled(QSizeF(600.0, 460.0), Qt::KeepAspectRatio);
    DisegnaGrafico(grafico, p,
                   QRectF((imp.larghezza - dimensioneGrafico.width()) / 2.0, y, dimensioneGrafico.width(),
                          dimensioneGrafico.height()));
    y += dimensioneGrafico.height() + 12.0;

    // The table, continued on further pages.
    p.setFont(Carattere(10, true));
    p.drawText(QRectF(0, y, imp.larghezza, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tabella dei valori"));
    y += 20.0;
    imp.inizioTabella = y;
    imp.righePrima = RighePerBlocco(y, imp.altezza);
    imp.righeSeguenti = RighePerBlocco(0.0, imp.altezza);
    const Tabella tabella = PreparaTabella(stato, dati.altri);
    const std::size_t n = Punti(stato);
    const std::size_t suPrima = std::size_t(imp.righePrima) * std::size_t(tabella.blocchi);
    const std::size_t perPagina = std::size_t(imp.righeSeguenti) * std::size_t(tabella.blocchi);
    if (n > suPrima) {
        imp.pagine = 1 + int((n - suPrima + perPagina - 1) / perPagina);
    }
    DisegnaTabella(p, stato, tabella, imp.inizioTabella, imp.larghezza, 0, imp.righePrima);
    DisegnaPiede(p, imp, dati, 1);
    std::size_t primo = suPrima;
    for (int pagina = 2; pagina <= imp.pagine; ++pagina) {
        if (!scrittore.newPage()) {
            return {};
        }
        DisegnaTabella(p, stato, tabella, 0.0, imp.larghezza, primo, imp.righeSeguenti);
        DisegnaPiede(p, imp, dati, pagina);
        primo += perPagina;
    }
    if (!p.end()) {
        return {};
    }
    buffer.close();
    return pdf;
}

} // namespace Brivona
