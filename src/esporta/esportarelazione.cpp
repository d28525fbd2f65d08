#include "esporta/esportarelazione.h"

#include "document/frmhelp.h"
#include "document/grafico.h"
#include "esporta/esportagrafico.h"
#include "numtext/formato.h"
#include "spettro/curveordinanza.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace Brivona {

namespace {

constexpr double AltezzaRigaTabella = 15.0;
constexpr int BlocchiTabella = 3;                               // n, T, Sd three times across the page
constexpr std::array<double, 3> QuoteColonne{0.22, 0.39, 0.39}; // shares of a block
// With other spectra, as many blocks as this many columns allow (at least one).
constexpr int ColonneTabella = 9;
constexpr double SpazioBlocchi = 10.0;
constexpr double AltezzaPiede = 24.0;
constexpr double LarghezzaDatiMinima = 270.0;
constexpr double SpazioFormule = 12.0; // between the input lines and the formulas
constexpr double FormuleMinime = 0.5;  // the formulas keep at least this share of their size
constexpr QSizeF PostoGrafico(600.0, 460.0);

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

std::size_t Punti(const StatoSpettro &stato) {
    return stato.NumPunti <= 0 ? 0
                               : std::min({std::size_t(stato.NumPunti), stato.vT.size(), stato.vSd.size()});
}

QTextOption Opzione(Qt::Alignment allineamento, bool aCapo) {
    QTextOption opzione(allineamento);
    opzione.setWrapMode(aCapo ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return opzione;
}

// Places texts, measuring each with the painter that will draw it.
class Impaginatore {
public:
    Impaginatore(QPainter &painter, ImpaginazioneRelazione &imp) : m_painter(painter), m_imp(imp) {}

    // The size the text takes, wrapped within larghezza (or on one line).
    QSizeF Misura(StileTesto stile, const QString &testo, double larghezza, bool aCapo) {
        m_painter.setFont(CarattereRelazione(stile));
        const QTextOption opzione = Opzione(Qt::AlignLeft | Qt::AlignTop, aCapo);
        const double w = aCapo ? larghezza : std::numeric_limits<float>::max();
        return m_painter.boundingRect(QRectF(0, 0, w, std::numeric_limits<float>::max()), testo, opzione)
            .size();
    }

    // A text from (x, y) in a place larghezza wide and at least altezza
    // tall, grown to the lines it takes; its rectangle.
    QRectF Metti(int pagina, StileTesto stile, const QString &testo, double x, double y, double larghezza,
                 double altezza, Qt::Alignment allineamento, bool aCapo) {
        const QSizeF misura = Misura(stile, testo, larghezza, aCapo);
        const QRectF posto(x, y, larghezza, std::max(altezza, std::ceil(misura.height())));
        m_imp.testi.append({pagina, stile, testo, posto, Opzione(allineamento, aCapo)});
        return posto;
    }

private:
    QPainter &m_painter;
    ImpaginazioneRelazione &m_imp;
};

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
        tabella.quote.assign(QuoteColonne.begin(), QuoteColonne.end());
        return tabella;
    }
    const int colonne = 3 + int(tabella.altre.size());
    tabella.blocchi = std::max(1, ColonneTabella / colonne);
    // The number column keeps its share of a three-column block.
    const double numero = QuoteColonne[0] * 3 / colonne;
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
void ImpaginaTabella(Impaginatore &imp, ImpaginazioneRelazione &esito, const StatoSpettro &stato,
                     const Tabella &tabella, int pagina, double y, std::size_t primo, int righe) {
    const std::size_t n = Punti(stato);
    const double blocco = esito.area.width() / tabella.blocchi;
    const std::vector<double> &quote = tabella.quote;
    for (int b = 0; b < tabella.blocchi; ++b) {
        const std::size_t inizio = primo + std::size_t(b) * std::size_t(righe);
        if (inizio >= n) {
            break;
        }
        const double x0 = b * blocco;
        double x = x0;
        for (std::size_t c = 0; c < quote.size(); ++c) {
            const double w = quote[c] * (blocco - SpazioBlocchi);
            imp.Metti(pagina, StileTesto::TestataTabella, tabella.intestazioni[qsizetype(c)], x, y, w,
                      AltezzaRigaTabella, Qt::AlignCenter, false);
            x += w;
        }
        esito.linee.append(
            {pagina, QLineF(x0, y + AltezzaRigaTabella, x0 + blocco - SpazioBlocchi, y + AltezzaRigaTabella),
             true});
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
            for (std::size_t c = 0; c < quote.size(); ++c) {
                const double w = quote[c] * (blocco - SpazioBlocchi);
                imp.Metti(pagina, StileTesto::Cella, testi[qsizetype(c)], x, yr, w, AltezzaRigaTabella,
                          Qt::AlignCenter, false);
                x += w;
            }
        }
    }
}

// The rows of one block between y and the footer, the header row apart;
// 0 when not even one fits.
int RighePerBlocco(double y, double fine) {
    return std::max(0, int(std::floor((fine - y) / AltezzaRigaTabella)) - 1);
}

} // namespace

QFont CarattereRelazione(StileTesto stile) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    switch (stile) {
    case StileTesto::Intestazione:
        f.setPointSizeF(9);
        break;
    case StileTesto::Titolo:
        f.setPointSizeF(14);
        f.setBold(true);
        break;
    case StileTesto::Sezione:
        f.setPointSizeF(10);
        f.setBold(true);
        break;
    case StileTesto::Dato:
        f.setPointSizeF(9.5);
        break;
    case StileTesto::TestataTabella:
        f.setPointSizeF(8.5);
        f.setBold(true);
        break;
    case StileTesto::Cella:
        // Room for the widest general text of a float ("0,0002927943") in
        // the nine columns of a table with every other spectrum.
        f.setPointSizeF(7.5);
        break;
    case StileTesto::Piede:
        f.setPointSizeF(8);
        break;
    }
    return f;
}

QPageLayout PaginaRelazione() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 14, 15, 12),
                       QPageLayout::Millimeter);
}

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

ImpaginazioneRelazione ImpaginaRelazione(QPainter &painter, QSizeF area, const StatoSpettro &stato,
                                         const DatiRelazione &dati, QSizeF dimensioneGrafico,
                                         QSizeF dimensioneFormule) {
    ImpaginazioneRelazione esito;
    esito.area = area;
    const double larghezza = area.width();
    const double fine = area.height() - AltezzaPiede; // the pages' text ends here
    esito.piede = fine + 3.0;
    painter.save();
    Impaginatore imp(painter, esito);

    // Heading.
    double y = 0.0;
    y = imp.Metti(1, StileTesto::Intestazione, QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU"), 0,
                  y, larghezza, 16, Qt::AlignLeft | Qt::AlignVCenter, true)
            .bottom() +
        2.0;
    const QString titolo = dati.titolo.trimmed();
    if (!titolo.isEmpty()) {
        y = imp.Metti(1, StileTesto::Titolo, titolo, 0, y, larghezza, 26, Qt::AlignLeft | Qt::AlignVCenter,
                      true)
                .bottom() +
            2.0;
    }
    esito.linee.append({1, QLineF(0, y + 2, larghezza, y + 2), false});
    y += 10.0;

    // Inputs on the left, as wide as the widest line asks (within what leaves
    // the formulas half their size), the formulas on the right in the rest.
    const QStringList righe = RigheDatiRelazione(stato, dati);
    const double formuleMinime = dimensioneFormule.width() * FormuleMinime;
    double larghezzaDati = LarghezzaDatiMinima;
    for (const QString &riga : righe) {
        larghezzaDati =
            std::max(larghezzaDati, std::ceil(imp.Misura(StileTesto::Dato, riga, 0, false).width()));
    }
    larghezzaDati = std::min(larghezzaDati, larghezza - SpazioFormule - formuleMinime);
    const double spazioFormule = larghezza - larghezzaDati - SpazioFormule;
    const double scalaFormule =
        dimensioneFormule.isEmpty() ? 0.0 : std::min(1.0, spazioFormule / dimensioneFormule.width());
    esito.formule =
        QRectF(larghezza - dimensioneFormule.width() * scalaFormule, y,
               dimensioneFormule.width() * scalaFormule, dimensioneFormule.height() * scalaFormule);
    double yDati = imp.Metti(1, StileTesto::Sezione, QStringLiteral("Dati"), 0, y, larghezzaDati, 18,
                             Qt::AlignLeft | Qt::AlignVCenter, true)
                       .bottom() +
                   4.0;
    for (const QString &riga : righe) {
        yDati = imp.Metti(1, StileTesto::Dato, riga, 0, yDati, larghezzaDati, 17,
                          Qt::AlignLeft | Qt::AlignVCenter, true)
                    .bottom();
    }
    y = std::max(yDati, esito.formule.bottom()) + 12.0;

    // The chart, as the window draws it.
    const QSizeF grafico =
        dimensioneGrafico.isEmpty()
            ? QSizeF()
            : dimensioneGrafico.scaled(PostoGrafico.boundedTo(QSizeF(larghezza, PostoGrafico.height())),
                                       Qt::KeepAspectRatio);
    esito.grafico = QRectF((larghezza - grafico.width()) / 2.0, y, grafico.width(), grafico.height());
    y = esito.grafico.bottom() + 12.0;

    // The table, continued on further pages; on page 1 only if a row fits
    // under its heading.
    // Its rows are the table's grid, with the corners of every checked spectrum.
    const StatoSpettro righeTabella = StatoTabella(stato, dati.altri);
    const std::size_t n = Punti(righeTabella);
    int pagina = 1;
    const double altezzaSezione = 20.0;
    int righePrima = RighePerBlocco(y + altezzaSezione, fine);
    if (righePrima == 0 && n > 0) {
        pagina = 2;
        y = 0.0;
        righePrima = RighePerBlocco(y + altezzaSezione, fine);
    }
    y = imp.Metti(pagina, StileTesto::Sezione, QStringLiteral("Tabella dei valori"), 0, y, larghezza, 18,
                  Qt::AlignLeft | Qt::AlignVCenter, true)
            .bottom() +
        2.0;
    const int righeSeguenti = std::max(1, RighePerBlocco(0.0, fine));
    const Tabella tabella = PreparaTabella(righeTabella, dati.altri);
    const std::size_t blocchi = std::size_t(tabella.blocchi);
    std::size_t primo = 0;
    ImpaginaTabella(imp, esito, righeTabella, tabella, pagina, y, primo, righePrima);
    primo += std::size_t(righePrima) * blocchi;
    while (primo < n) {
        ++pagina;
        ImpaginaTabella(imp, esito, righeTabella, tabella, pagina, 0.0, primo, righeSeguenti);
        primo += std::size_t(righeSeguenti) * blocchi;
    }
    esito.pagine = pagina;

    // The footers: the program on the left, the date in the middle, the page
    // on the right, each as wide as its text.
    const QString programma =
        dati.versione.isEmpty() ? QStringLiteral("Brivona") : QStringLiteral("Brivona ") + dati.versione;
    const QString data = dati.data.toString(QStringLiteral("dd/MM/yyyy"));
    for (int p = 1; p <= esito.pagine; ++p) {
        esito.linee.append({p, QLineF(0, fine + 3, larghezza, fine + 3), true});
        const QString numero = QStringLiteral("Pagina %1 di %2").arg(p).arg(esito.pagine);
        const double wProgramma = std::ceil(imp.Misura(StileTesto::Piede, programma, 0, false).width());
        const double wData = std::ceil(imp.Misura(StileTesto::Piede, data, 0, false).width());
        const double wNumero = std::ceil(imp.Misura(StileTesto::Piede, numero, 0, false).width());
        imp.Metti(p, StileTesto::Piede, programma, 0, fine + 6, wProgramma, 16,
                  Qt::AlignLeft | Qt::AlignVCenter, false);
        imp.Metti(p, StileTesto::Piede, data, (larghezza - wData) / 2.0, fine + 6, wData, 16, Qt::AlignCenter,
                  false);
        imp.Metti(p, StileTesto::Piede, numero, larghezza - wNumero, fine + 6, wNumero, 16,
                  Qt::AlignRight | Qt::AlignVCenter, false);
    }
    painter.restore();
    return esito;
}

QByteArray RelazionePdf(const StatoSpettro &stato, const Grafico &grafico, const DatiRelazione &dati) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter scrittore(&buffer);
    // Painter units are the screen's logical pixels.
    scrittore.setResolution(RisoluzioneRelazione);
    scrittore.setPageLayout(PaginaRelazione());
    scrittore.setTitle(dati.titolo.isEmpty() ? QStringLiteral("Spettro di progetto SLU") : dati.titolo);
    scrittore.setCreator(QStringLiteral("Brivona"));

    QPainter p;
    if (!p.begin(&scrittore)) {
        return {};
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PictureFormule formule;
    const QRect area = scrittore.pageLayout().paintRectPixels(RisoluzioneRelazione);
    const ImpaginazioneRelazione imp = ImpaginaRelazione(p, QSizeF(area.size()), stato, dati,
                                                         QSizeF(grafico.size()), QSizeF(formule.sizeHint()));

    QList<QList<qsizetype>> testiPagina(imp.pagine + 1);
    for (qsizetype i = 0; i < imp.testi.size(); ++i) {
        testiPagina[std::clamp(imp.testi[i].pagina, 1, imp.pagine)].append(i);
    }
    for (int pagina = 1; pagina <= imp.pagine; ++pagina) {
        if (pagina > 1 && !scrittore.newPage()) {
            return {};
        }
        for (const LineaRelazione &l : imp.linee) {
            if (l.pagina == pagina) {
                p.setPen(l.fine ? QPen(QColor(120, 120, 120), 0.6) : QPen(Qt::black, 0.8));
                p.drawLine(l.linea);
            }
        }
        for (qsizetype i : std::as_const(testiPagina[pagina])) {
            const TestoRelazione &t = imp.testi[i];
            const bool grigio = t.stile == StileTesto::Intestazione || t.stile == StileTesto::Piede;
            p.setPen(grigio ? QColor(70, 70, 70) : QColor(Qt::black));
            p.setFont(CarattereRelazione(t.stile));
            p.drawText(t.posto, t.testo, t.opzione);
        }
        // The pictures last: a text that reached into one would show cut.
        if (pagina == 1) {
            if (!imp.formule.isEmpty()) {
                p.save();
                p.translate(imp.formule.topLeft());
                p.scale(imp.formule.width() / formule.sizeHint().width(),
                        imp.formule.height() / formule.sizeHint().height());
                formule.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
                p.restore();
            }
            if (!imp.grafico.isEmpty()) {
                DisegnaGrafico(grafico, p, imp.grafico);
            }
        }
    }
    if (!p.end()) {
        return {};
    }
    buffer.close();
    return pdf;
}

} // namespace Brivona
