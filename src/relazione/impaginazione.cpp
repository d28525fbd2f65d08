#include "relazione/impaginazione.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Brivona {

namespace {

constexpr double AltezzaRigaTabella = 15.0;
constexpr double SpazioBlocchi = 10.0;   // between two blocks of a table
constexpr double MargineCella = 8.0;     // a column's room beyond its widest text
constexpr int RighePerBloccoMinime = 12; // fewer rows than this a block each: one block
constexpr double AltezzaPiede = 24.0;
constexpr double LarghezzaDatiMinima = 270.0;
constexpr double SpazioFigura = 12.0; // between the lines and the picture beside them
constexpr double FiguraMinima = 0.5;  // the picture keeps at least this share of its size
constexpr double DopoSezione = 12.0;  // under a section's last part
constexpr double DopoTabella = 8.0;   // under a table
constexpr double TabellaCorta = 0.25; // a table up to this share of a page is not split

QTextOption Opzione(Qt::Alignment allineamento, bool aCapo) {
    QTextOption opzione(allineamento);
    opzione.setWrapMode(aCapo ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    return opzione;
}

// Places texts, measuring each with the painter that will draw it, and
// turns the page when what comes next does not fit above the footer.
class Impaginatore {
public:
    Impaginatore(QPainter &painter, ImpaginazioneRelazione &imp, double fine)
        : m_painter(painter), m_imp(imp), m_fine(fine) {}

    // The size the text takes, wrapped within larghezza (or on one line).
    QSizeF Misura(StileTesto stile, const QString &testo, double larghezza, bool aCapo) {
        m_painter.setFont(CarattereRelazione(stile));
        const QTextOption opzione = Opzione(Qt::AlignLeft | Qt::AlignTop, aCapo);
        const double w = aCapo ? larghezza : std::numeric_limits<float>::max();
        return m_painter.boundingRect(QRectF(0, 0, w, std::numeric_limits<float>::max()), testo, opzione)
            .size();
    }
    double Altezza(StileTesto stile, const QString &testo, double larghezza, double minima) {
        return std::max(minima, std::ceil(Misura(stile, testo, larghezza, true).height()));
    }

    // A text from (x, y) in a place larghezza wide and at least altezza
    // tall, grown to the lines it takes; its rectangle.
    QRectF Metti(StileTesto stile, const QString &testo, double x, double y, double larghezza, double altezza,
                 Qt::Alignment allineamento, bool aCapo, int tabella = -1) {
        const QSizeF misura = Misura(stile, testo, larghezza, aCapo);
        const QRectF posto(x, y, larghezza, std::max(altezza, std::ceil(misura.height())));
        m_imp.testi.append({pagina, stile, testo, posto, Opzione(allineamento, aCapo), tabella});
        return posto;
    }

    // Room for altezza from y on this page, else a new page.
    void Spazio(double altezza) {
        if (y > 0.0 && y + altezza > m_fine) {
            NuovaPagina();
        }
    }
    void NuovaPagina() {
        ++pagina;
        y = 0.0;
    }
    double Fine() const noexcept { return m_fine; }

    int pagina = 1;
    double y = 0.0;

private:
    QPainter &m_painter;
    ImpaginazioneRelazione &m_imp;
    double m_fine;
};

// A table's columns across the page: how many blocks, where each column
// starts within a block and how wide it is, the height of the header row
// and of each row.
struct Colonne {
    int blocchi = 1;
    double blocco = 0.0; // a block's width with the gap after it
    std::vector<double> larghezze;
    double testata = AltezzaRigaTabella;
    std::vector<double> righe;
    double riga = AltezzaRigaTabella; // the tallest row: every row's height in blocks
};

// Shares of the width by the columns' widths: naturali with the headers on
// one line, minime with each header wrapped at its blanks. All natural
// widths that fit are stretched to the width; else the headers wrap and the
// room left goes to the columns they shortened; else the narrow columns
// keep their least width and the wide ones share the rest by theirs (their
// texts wrap, inside a word if need be), so a long text wraps in its own
// column without squeezing a column of short numbers.
std::vector<double> Quote(const std::vector<double> &naturali, const std::vector<double> &minime,
                          double larghezza) {
    const std::size_t n = naturali.size();
    std::vector<double> w(naturali);
    double somma = 0.0;
    double sommaMinime = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        somma += naturali[i];
        sommaMinime += minime[i];
    }
    if (n == 0 || !(somma > 0.0)) {
        return std::vector<double>(n, n > 0 ? 1.0 / double(n) : 1.0);
    }
    if (somma <= larghezza) {
        for (double &x : w) {
            x *= larghezza / somma;
        }
    } else if (sommaMinime <= larghezza) {
        const double resto = larghezza - sommaMinime;
        for (std::size_t i = 0; i < n; ++i) {
            w[i] = minime[i] + resto * (naturali[i] - minime[i]) / (somma - sommaMinime);
        }
    } else {
        std::vector<bool> fisse(n, false);
        double resto = larghezza;
        for (bool cambiato = true; cambiato;) {
            cambiato = false;
            std::size_t larghe = 0;
            for (std::size_t i = 0; i < n; ++i) {
                larghe += !fisse[i];
            }
            const double parte = larghe > 0 ? resto / double(larghe) : 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                if (!fisse[i] && minime[i] <= parte) {
                    fisse[i] = true;
                    resto -= minime[i];
                    cambiato = true;
                }
            }
        }
        double sommaLarghe = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            sommaLarghe += fisse[i] ? 0.0 : minime[i];
        }
        for (std::size_t i = 0; i < n; ++i) {
            w[i] = fisse[i] ? minime[i] : minime[i] / sommaLarghe * resto;
        }
    }
    for (double &x : w) {
        x /= larghezza;
    }
    return w;
}

Colonne Prepara(Impaginatore &imp, const Relazione::Tabella &t, double larghezza) {
    Colonne c;
    const std::size_t n = std::size_t(t.intestazione.size());
    std::vector<double> quote = t.quote;
    std::vector<double> naturali(n, 0.0);
    std::vector<double> minime(n, 0.0);
    if (quote.size() != n) {
        for (std::size_t i = 0; i < n; ++i) {
            const QString &titolo = t.intestazione[qsizetype(i)];
            naturali[i] = imp.Misura(StileTesto::TestataTabella, titolo, 0, false).width();
            for (const QString &parola : titolo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                minime[i] =
                    std::max(minime[i], imp.Misura(StileTesto::TestataTabella, parola, 0, false).width());
            }
        }
        for (const QStringList &riga : t.righe) {
            for (std::size_t i = 0; i < n && i < std::size_t(riga.size()); ++i) {
                const double w = imp.Misura(StileTesto::Cella, riga[qsizetype(i)], 0, false).width();
                naturali[i] = std::max(naturali[i], w);
                minime[i] = std::max(minime[i], w);
            }
        }
        for (double &w : minime) {
            w = std::ceil(w) + MargineCella;
        }
        double somma = 0.0;
        for (double &w : naturali) {
            w = std::ceil(w) + MargineCella;
            somma += w;
        }
        if (t.blocchi <= 0) {
            const int entrano = int(std::floor((larghezza + SpazioBlocchi) / (somma + SpazioBlocchi)));
            const int servono = int((t.righe.size() + RighePerBloccoMinime - 1) / RighePerBloccoMinime);
            c.blocchi = std::clamp(std::min(entrano, servono), 1, 6);
        }
    }
    if (t.blocchi > 0) {
        c.blocchi = t.blocchi;
    }
    c.blocco = larghezza / c.blocchi;
    const double utile = c.blocchi > 1 ? c.blocco - SpazioBlocchi : larghezza;
    if (quote.size() != n) {
        quote = Quote(naturali, minime, utile);
    }
    for (double q : quote) {
        c.larghezze.push_back(q * utile);
    }
    for (std::size_t i = 0; i < n; ++i) {
        c.testata = std::max(c.testata, imp.Altezza(StileTesto::TestataTabella, t.intestazione[qsizetype(i)],
                                                    c.larghezze[i], AltezzaRigaTabella));
    }
    for (const QStringList &riga : t.righe) {
        double h = AltezzaRigaTabella;
        for (std::size_t i = 0; i < n && i < std::size_t(riga.size()); ++i) {
            h = std::max(
                h, imp.Altezza(StileTesto::Cella, riga[qsizetype(i)], c.larghezze[i], AltezzaRigaTabella));
        }
        c.righe.push_back(h);
        c.riga = std::max(c.riga, h);
    }
    if (c.blocchi > 1) {
        std::fill(c.righe.begin(), c.righe.end(), c.riga);
    }
    return c;
}

// One row of texts (the header or a row of the table) from x0 at y.
void MettiRiga(Impaginatore &imp, const Colonne &c, const QStringList &testi, StileTesto stile, double x0,
               double y, double altezza, int tabella) {
    double x = x0;
    for (std::size_t i = 0; i < c.larghezze.size(); ++i) {
        const QString testo = qsizetype(i) < testi.size() ? testi[qsizetype(i)] : QString();
        imp.Metti(stile, testo, x, y, c.larghezze[i], altezza, Qt::AlignCenter, true, tabella);
        x += c.larghezze[i];
    }
}

// The height a table needs on the page it starts on: its caption with its
// header row and first row, or the whole of a short table.
double Inizio(Impaginatore &imp, const Relazione::Tabella &t, const Colonne &c, double larghezza) {
    const double didascalia =
        t.didascalia.isEmpty() ? 0.0 : imp.Altezza(StileTesto::Didascalia, t.didascalia, larghezza, 17) + 2.0;
    double intera = didascalia + c.testata;
    for (double h : c.righe) {
        intera += h;
    }
    const bool corta = c.blocchi == 1 && intera <= imp.Fine() * TabellaCorta;
    return corta ? intera : didascalia + c.testata + (c.righe.empty() ? 0.0 : c.righe.front());
}

// preparate: the table's columns when they are measured already.
void ImpaginaTabella(Impaginatore &imp, ImpaginazioneRelazione &esito, const Relazione::Tabella &t,
                     int tabella, std::optional<Colonne> preparate) {
    const double larghezza = esito.area.width();
    const Colonne c = preparate ? std::move(*preparate) : Prepara(imp, t, larghezza);
    imp.Spazio(Inizio(imp, t, c, larghezza));
    if (!t.didascalia.isEmpty()) {
        imp.y = imp.Metti(StileTesto::Didascalia, t.didascalia, 0, imp.y, larghezza, 17,
                          Qt::AlignLeft | Qt::AlignVCenter, true)
                    .bottom() +
                2.0;
    }
    const double larghezzaRighe = c.blocchi > 1 ? c.blocco - SpazioBlocchi : larghezza;
    auto testata = [&](double x0) {
        MettiRiga(imp, c, t.intestazione, StileTesto::TestataTabella, x0, imp.y, c.testata, tabella);
        esito.linee.append(
            {imp.pagina, QLineF(x0, imp.y + c.testata, x0 + larghezzaRighe, imp.y + c.testata), true});
    };
    const std::size_t n = std::size_t(t.righe.size());
    if (c.blocchi == 1) {
        testata(0.0);
        imp.y += c.testata;
        for (std::size_t r = 0; r < n; ++r) {
            if (imp.y + c.righe[r] > imp.Fine()) {
                imp.NuovaPagina();
                testata(0.0);
                imp.y += c.testata;
            }
            MettiRiga(imp, c, t.righe[qsizetype(r)], StileTesto::Cella, 0.0, imp.y, c.righe[r], tabella);
            imp.y += c.righe[r];
        }
    } else {
        // Rows down each block in turn, page by page; on the last page the
        // blocks share the rows left evenly.
        std::size_t primo = 0;
        bool prima = true;
        while (prima || primo < n) {
            int entrano = int(std::floor((imp.Fine() - imp.y - c.testata) / c.riga));
            if (entrano < 1 && imp.y > 0.0) {
                imp.NuovaPagina();
                entrano = int(std::floor((imp.Fine() - c.testata) / c.riga));
            }
            entrano = std::max(1, entrano);
            const std::size_t resto = n - primo;
            const std::size_t righe =
                std::min(std::size_t(entrano), (resto + std::size_t(c.blocchi) - 1) / std::size_t(c.blocchi));
            for (int b = 0; b < c.blocchi; ++b) {
                const std::size_t inizio = primo + std::size_t(b) * righe;
                if (inizio >= n && !(prima && b == 0)) {
                    break;
                }
                const double x0 = b * c.blocco;
                testata(x0);
                for (std::size_t r = 0; r < righe && inizio + r < n; ++r) {
                    MettiRiga(imp, c, t.righe[qsizetype(inizio + r)], StileTesto::Cella, x0,
                              imp.y + c.testata + double(r) * c.riga, c.riga, tabella);
                }
            }
            imp.y += c.testata + double(righe) * c.riga;
            primo += righe * std::size_t(c.blocchi);
            prima = false;
            if (primo < n) {
                imp.NuovaPagina();
            }
        }
    }
    imp.y += DopoTabella;
}

// The size a chart takes on the page.
QSizeF DimensioneGrafico(double larghezza) {
    const QSizeF d = DimensioneGraficoRelazione;
    return d.width() <= larghezza ? d : d * (larghezza / d.width());
}

// The height of the part a heading keeps with it: the first line, the
// lines with the picture beside them, the first table's start (its columns
// measured into primaTabella) or the chart.
double Seguito(Impaginatore &imp, const Relazione::Sezione &s, double larghezza,
               std::optional<Colonne> &primaTabella) {
    if (!s.righe.isEmpty()) {
        return imp.Altezza(StileTesto::Dato, s.righe.front(), larghezza, 17);
    }
    if (!s.tabelle.isEmpty()) {
        const Relazione::Tabella &t = s.tabelle.front();
        primaTabella = Prepara(imp, t, larghezza);
        return Inizio(imp, t, *primaTabella, larghezza);
    }
    if (s.grafico) {
        return DimensioneGrafico(larghezza).height();
    }
    return 0.0;
}

// The heading and the lines on the left, as wide as the widest line asks
// (within what leaves the picture half its size), the picture on the right
// in the rest, from the heading's top; all on one page.
void ImpaginaRigheConFigura(Impaginatore &imp, ImpaginazioneRelazione &esito, const Relazione::Sezione &s,
                            int sezione) {
    const double larghezza = esito.area.width();
    const QSizeF dimensione = s.figura.dimensione;
    const double figuraMinima = dimensione.width() * FiguraMinima;
    double larghezzaRighe = LarghezzaDatiMinima;
    for (const QString &riga : s.righe) {
        larghezzaRighe =
            std::max(larghezzaRighe, std::ceil(imp.Misura(StileTesto::Dato, riga, 0, false).width()));
    }
    larghezzaRighe = std::min(larghezzaRighe, larghezza - SpazioFigura - figuraMinima);
    const double spazio = larghezza - larghezzaRighe - SpazioFigura;
    const double scala = dimensione.isEmpty() ? 0.0 : std::min(1.0, spazio / dimensione.width());
    const QSizeF figura = dimensione * scala;
    double altezza =
        s.titolo.isEmpty() ? 0.0 : imp.Altezza(StileTesto::Sezione, s.titolo, larghezzaRighe, 18) + 4.0;
    for (const QString &riga : s.righe) {
        altezza += imp.Altezza(StileTesto::Dato, riga, larghezzaRighe, 17);
    }
    imp.Spazio(std::max(altezza, figura.height()));
    const double inizio = imp.y;
    esito.figure.append(
        {imp.pagina, QRectF(QPointF(larghezza - figura.width(), inizio), figura), sezione, false});
    if (!s.titolo.isEmpty()) {
        imp.y = imp.Metti(StileTesto::Sezione, s.titolo, 0, imp.y, larghezzaRighe, 18,
                          Qt::AlignLeft | Qt::AlignVCenter, true)
                    .bottom() +
                4.0;
    }
    for (const QString &riga : s.righe) {
        imp.y = imp.Metti(StileTesto::Dato, riga, 0, imp.y, larghezzaRighe, 17,
                          Qt::AlignLeft | Qt::AlignVCenter, true)
                    .bottom();
    }
    imp.y = std::max(imp.y, inizio + figura.height());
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
    case StileTesto::Didascalia:
        f.setPointSizeF(9);
        f.setItalic(true);
        break;
    case StileTesto::TestataTabella:
        f.setPointSizeF(8.5);
        f.setBold(true);
        break;
    case StileTesto::Cella:
        // Room for the widest general text of a float ("0,0002927943") in
        // the nine columns of the ordinance's table with every other spectrum.
        f.setPointSizeF(7.5);
        break;
    case StileTesto::Piede:
        f.setPointSizeF(8);
        break;
    }
    return f;
}

QFont CarattereGraficoRelazione() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8);
    return f;
}

ImpaginazioneRelazione ImpaginaRelazione(QPainter &painter, QSizeF area, const Relazione &relazione) {
    ImpaginazioneRelazione esito;
    esito.area = area;
    const double larghezza = area.width();
    const double fine = area.height() - AltezzaPiede; // the pages' text ends here
    esito.piede = fine + 3.0;
    painter.save();
    Impaginatore imp(painter, esito, fine);

    // Heading.
    if (!relazione.intestazione.isEmpty()) {
        imp.y = imp.Metti(StileTesto::Intestazione, relazione.intestazione, 0, imp.y, larghezza, 16,
                          Qt::AlignLeft | Qt::AlignVCenter, true)
                    .bottom() +
                2.0;
    }
    const QString titolo = relazione.titolo.trimmed();
    if (!titolo.isEmpty()) {
        imp.y = imp.Metti(StileTesto::Titolo, titolo, 0, imp.y, larghezza, 26,
                          Qt::AlignLeft | Qt::AlignVCenter, true)
                    .bottom() +
                2.0;
    }
    if (!relazione.descrizione.isEmpty()) {
        imp.y = imp.Metti(StileTesto::Dato, relazione.descrizione, 0, imp.y, larghezza, 17,
                          Qt::AlignLeft | Qt::AlignVCenter, true)
                    .bottom() +
                2.0;
    }
    esito.linee.append({1, QLineF(0, imp.y + 2, larghezza, imp.y + 2), false});
    imp.y += 10.0;

    int tabella = 0;
    for (qsizetype i = 0; i < relazione.sezioni.size(); ++i) {
        const Relazione::Sezione &s = relazione.sezioni[i];
        std::optional<Colonne> primaTabella;
        if (s.figura.disegna && !s.righe.isEmpty()) {
            ImpaginaRigheConFigura(imp, esito, s, int(i));
        } else {
            if (!s.titolo.isEmpty()) {
                const double titolo = imp.Altezza(StileTesto::Sezione, s.titolo, larghezza, 18) + 4.0;
                // Never alone at the foot of a page: with what follows it.
                imp.Spazio(titolo + Seguito(imp, s, larghezza, primaTabella));
                imp.y = imp.Metti(StileTesto::Sezione, s.titolo, 0, imp.y, larghezza, 18,
                                  Qt::AlignLeft | Qt::AlignVCenter, true)
                            .bottom() +
                        4.0;
            }
            for (const QString &riga : s.righe) {
                const double h = imp.Altezza(StileTesto::Dato, riga, larghezza, 17);
                imp.Spazio(h);
                imp.y = imp.Metti(StileTesto::Dato, riga, 0, imp.y, larghezza, h,
                                  Qt::AlignLeft | Qt::AlignVCenter, true)
                            .bottom();
            }
        }
        if (!s.righe.isEmpty() && (!s.tabelle.isEmpty() || s.grafico)) {
            imp.y += 6.0;
        }
        for (const Relazione::Tabella &t : s.tabelle) {
            ImpaginaTabella(imp, esito, t, tabella++, std::exchange(primaTabella, std::nullopt));
        }
        if (s.grafico) {
            const QSizeF d = DimensioneGrafico(larghezza);
            imp.Spazio(d.height());
            esito.figure.append(
                {imp.pagina, QRectF(QPointF((larghezza - d.width()) / 2.0, imp.y), d), int(i), true});
            imp.y += d.height();
        }
        imp.y += DopoSezione;
        esito.pagine = imp.pagina;
    }
    esito.pagine = imp.pagina;

    // The footers: the program on the left, the date in the middle, the page
    // on the right, each as wide as its text.
    const QString programma = relazione.versione.isEmpty() ? QStringLiteral("Brivona")
                                                           : QStringLiteral("Brivona ") + relazione.versione;
    const QString data = relazione.data.toString(QStringLiteral("dd/MM/yyyy"));
    for (int p = 1; p <= esito.pagine; ++p) {
        imp.pagina = p;
        esito.linee.append({p, QLineF(0, fine + 3, larghezza, fine + 3), true});
        const QString numero = QStringLiteral("Pagina %1 di %2").arg(p).arg(esito.pagine);
        const double wProgramma = std::ceil(imp.Misura(StileTesto::Piede, programma, 0, false).width());
        const double wData = std::ceil(imp.Misura(StileTesto::Piede, data, 0, false).width());
        const double wNumero = std::ceil(imp.Misura(StileTesto::Piede, numero, 0, false).width());
        imp.Metti(StileTesto::Piede, programma, 0, fine + 6, wProgramma, 16, Qt::AlignLeft | Qt::AlignVCenter,
                  false);
        if (!data.isEmpty()) {
            imp.Metti(StileTesto::Piede, data, (larghezza - wData) / 2.0, fine + 6, wData, 16,
                      Qt::AlignCenter, false);
        }
        imp.Metti(StileTesto::Piede, numero, larghezza - wNumero, fine + 6, wNumero, 16,
                  Qt::AlignRight | Qt::AlignVCenter, false);
    }
    painter.restore();
    return esito;
}

} // namespace Brivona
