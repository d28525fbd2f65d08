/*
 * Turns a spectrum curve into input text for structural analysis programs, or into CSV and TSV.
 * Prepara does the common work: it checks the points, converts units and precision, changes
 * periods into frequencies when asked, merges points written alike and leaves ready texts in a
 * Tabella. The writers then add titles, comment markers and separators around those texts. A
 * faulty curve comes back as a refused Tabella, which each writer tests before touching the lists.
 * Nothing is kept between calls.
 */
#include "formati/formatisolutori.h"

#include "numtext/formato.h"

#include <QChar>
#include <QLatin1Char>
#include <QLatin1String>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <variant>

namespace Brivona {

namespace {

// The curve's numbers as the file writes them, in the file's order, with the
// header lines every format shares (without their comment marker).
struct Tabella {
    // When set, motivo holds the reason and both lists are empty, so test this before calling
    // first() or last() on them.
    bool rifiutata = false;
    // Runs in step with valori: item i of one belongs to item i of the other, and Coppie reads
    // both with one index. Whoever adds a point must add to both.
    QStringList ascisse;
    QStringList valori;
    bool frequenza = false;
    bool spostamento = false;
    bool metriSecondo2 = false; // values in m/s^2 (never for a displacement)
    QStringList intestazione;
    QString motivo; // the refusal's sentence
};

// A number as written: rounded to single first when it comes from single
// precision, so that the text is the float's and the finiteness check sees
// what is written (a double beyond the float range becomes infinite).
struct Numero {
    double valore;
    // Travels with the number through Per and Inverso, so a result made from a single-precision
    // number is rounded to single again.
    bool singola;

    // The product is formed in double and rounded once, at the end.
    Numero Per(double fattore) const {
        const double prodotto = valore * fattore;
        return {singola ? double(static_cast<float>(prodotto)) : prodotto, singola};
    }
    // A zero would give infinity, so Prepara takes the point at T = 0 out before calling this.
    Numero Inverso() const {
        const double inverso = 1.0 / valore;
        return {singola ? double(static_cast<float>(inverso)) : inverso, singola};
    }
    QString Testo() const {
        // The cast back to float loses nothing, because valore was already rounded to single when
        // singola is set.
        return singola ? TestoGenerale(static_cast<float>(valore), QLatin1Char('.'))
                       : TestoGenerale(valore, QLatin1Char('.'));
    }
};

// The one way in for curve numbers. Corner periods go through the same rounding, which is what
// lets Prepara compare them with the grid by ==.
Numero Letto(double valore, bool singola) {
    return {singola ? double(static_cast<float>(valore)) : valore, singola};
}

// A header text on one line: every control character (a line break, a tab)
// and the Unicode line and paragraph separators become a blank.
QString UnaRiga(const QString &testo) {
    QString riga = testo;
    for (QChar &c : riga) {
        const char16_t u = c.unicode();
        // The range from 0x80 holds U+0085, the next-line control, which some programs take as a
        // line break. One blank replaces one character, so the length does not change.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029) {
            c = QLatin1Char(' ');
        }
    }
    return riga;
}

// Displacement is tested first because it stays in m whatever acceleration unit was chosen.
QString UnitaValori(const Tabella &tabella) {
    if (tabella.spostamento) {
        return QStringLiteral("m");
    }
    return tabella.metriSecondo2 ? QStringLiteral("m/s2") : QStringLiteral("g");
}

// The lines carry no comment marker; the CSI and OpenSees writers, which print them, add their
// own. Names and inputs go through UnaRiga, since a line break inside one would leave its second
// half outside the comment.
QStringList Intestazione(const CurvaSpettro &curva, const Tabella &tabella,
                         const std::optional<QString> &valoreZero) {
    const QString nome = UnaRiga(curva.nome);
    const QString descrizione = UnaRiga(curva.descrizione);
    QStringList righe;
    righe << QStringLiteral("Brivona - ") + nome + (descrizione.isEmpty() ? QString() : ": " + descrizione);
    righe << (tabella.frequenza ? QStringLiteral("Ascissa: frequenza f = 1/T [Hz], crescente")
                                : QStringLiteral("Ascissa: periodo T [s]"));
    QString ordinata = QStringLiteral("Ordinata: ") + nome + " [" + UnitaValori(tabella) + "]";
    if (tabella.spostamento) {
        ordinata += QStringLiteral(" (spostamento: in m con qualunque unità delle accelerazioni)");
    } else if (tabella.metriSecondo2) {
        ordinata += QStringLiteral(" (g = 9.80665 m/s2)");
    }
    righe << ordinata;
    // Set when a frequency table had to drop the point at T = 0. Its ordinate would otherwise be
    // lost, so it is recorded here, as in "Se(T = 0) = 0.2 g".
    if (valoreZero) {
        righe << QStringLiteral("Punto T = 0 s omesso (frequenza infinita): ") + nome +
                     "(T = 0) = " + *valoreZero + " " + UnitaValori(tabella);
    }
    for (const QString &parametro : curva.parametri) {
        righe << UnaRiga(parametro);
    }
    return righe;
}

// A point of the file and where it comes from: where two are written alike,
// the higher rank stays.
enum class Rango { Ramo, Griglia, Angolo };

struct Punto {
    Numero periodo;
    Numero valore;
    // Prepara compares ranks with >, so the order of the enumerators counts: a branch point gives
    // way to a grid point, and a plain grid point to one on a corner.
    Rango rango;
    double grezzo; // the period as the curve has it
};

// difetto continues the sentence begun here and must bring its own full stop.
QString Motivo(const CurvaSpettro &curva, const QString &difetto) {
    return QStringLiteral("Lo spettro ") + UnaRiga(curva.nome) +
           QStringLiteral(" non si pu\u00F2 scrivere: ") + difetto;
}

// Works in stages: check the sizes, read and check the points, merge in the initial branch for
// frequencies, write the abscissae in ascending order, join those written alike, then write values
// and header. Any fault ends the work through rifiuta. A table that is not refused has at least
// one point and strictly ascending abscissae.
Tabella Prepara(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    Tabella tabella;
    tabella.frequenza = opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza;
    tabella.spostamento = curva.grandezza == CurvaSpettro::Grandezza::Spostamento;
    tabella.metriSecondo2 = !tabella.spostamento && opzioni.unita == OpzioniSolutore::Unita::MetriSecondo2;
    // Marks the table held by reference and returns a copy, so a check can refuse and leave in one
    // statement.
    const auto rifiuta = [&tabella, &curva](const QString &testo) {
        tabella.rifiutata = true;
        tabella.motivo = Motivo(curva, testo);
        tabella.ascisse.clear();
        tabella.valori.clear();
        return tabella;
    };
    // Writes the double as the curve gave it, so a message shows the caller's number and not the
    // rounded one.
    const auto testo = [](double valore) {
        return TestoGenerale(valore, QLatin1Char('.'));
    };

    // Checked before any reading, because the loops below use one index for both vectors.
    if (curva.periodi.size() != curva.valori.size()) {
        return rifiuta(QStringLiteral("ha ") + QString::number(curva.periodi.size()) +
                       QStringLiteral(" periodi e ") + QString::number(curva.valori.size()) +
                       QStringLiteral(" valori."));
    }
    // Checked for a period table too, although the branch is used for frequencies alone.
    if (curva.periodiRamo.size() != curva.valoriRamo.size()) {
        return rifiuta(QStringLiteral("il ramo iniziale ha ") + QString::number(curva.periodiRamo.size()) +
                       QStringLiteral(" periodi e ") + QString::number(curva.valoriRamo.size()) +
                       QStringLiteral(" valori."));
    }
    const std::size_t n = curva.periodi.size();
    // Refusing an empty curve here also lets TestoOpenSees call periodi.back() without a test of
    // its own.
    if (n == 0) {
        return rifiuta(QStringLiteral("non ha punti."));
    }
    // Read as written, each point checked: finite, not below 0, ascending.
    const auto leggi = [&](double T, double v, Rango rango) -> std::variant<Punto, Tabella> {
        // The variant carries either the point or the finished refusal, which the caller returns
        // as it is.
        Numero periodo = Letto(T, curva.periodiSingolaPrecisione);
        Numero valore = Letto(v, curva.singolaPrecisione);
        if (tabella.metriSecondo2) {
            // Converted before the checks, so that an overflow caused by the factor is seen: in
            // single precision 1e38 g becomes about 9.8e38, above the float limit of about 3.4e38.
            valore = valore.Per(AccelerazioneGravita);
        }
        if (!std::isfinite(periodo.valore)) {
            return rifiuta(QStringLiteral("un periodo non \u00E8 un numero finito (") + testo(T) +
                           QStringLiteral(")."));
        }
        // Looks at the value as given, so NaN and infinity get this message, while a finite value
        // that grew too large on rounding or conversion gets the next one.
        if (!std::isfinite(v)) {
            return rifiuta(QStringLiteral("al periodo T = ") + periodo.Testo() +
                           QStringLiteral(" s il valore non \u00E8 un numero finito (") + testo(v) +
                           QStringLiteral(")."));
        }
        if (!std::isfinite(valore.valore)) {
            return rifiuta(QStringLiteral("al periodo T = ") + periodo.Testo() +
                           QStringLiteral(" s il valore ") + testo(v) +
                           QStringLiteral(" \u00E8 troppo grande per il file."));
        }
        if (periodo.valore < 0.0) {
            return rifiuta(QStringLiteral("il periodo ") + periodo.Testo() +
                           QStringLiteral(" s \u00E8 negativo."));
        }
        // -0.0 passes the check above, not being less than 0, and equals 0.0 here; the assignment
        // drops its sign.
        if (periodo.valore == 0.0) {
            periodo.valore = 0.0; // no "-0"
        }
        return Punto{periodo, valore, rango, T};
    };
    const auto angolo = [&curva](const Numero &periodo) {
        // Exact equality works because both sides are rounded alike: a corner of 0.15 in double
        // would not equal a grid period of 0.15 read in single.
        return std::any_of(curva.angoli.begin(), curva.angoli.end(), [&](double a) {
            return Letto(a, curva.periodiSingolaPrecisione).valore == periodo.valore;
        });
    };
    const auto nonCrescenti = [&](double primo, double secondo) {
        return rifiuta(QStringLiteral("i periodi ") + testo(primo) + QStringLiteral(" s e ") +
                       testo(secondo) + QStringLiteral(" s non sono crescenti."));
    };

    std::vector<Punto> punti;
    punti.reserve(n + curva.periodiRamo.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto letto = leggi(curva.periodi[i], curva.valori[i], Rango::Griglia);
        if (Tabella *rifiuto = std::get_if<Tabella>(&letto)) {
            return *rifiuto;
        }
        Punto punto = std::get<Punto>(letto);
        // Compares the periods before rounding. An exact repeat such as 0.5, 0.5 is refused here;
        // two different periods that become the same text are caught further down, with a message
        // of their own.
        if (i > 0 && !(curva.periodi[i] > curva.periodi[i - 1])) {
            return nonCrescenti(curva.periodi[i - 1], curva.periodi[i]);
        }
        if (angolo(punto.periodo)) {
            punto.rango = Rango::Angolo;
        }
        punti.push_back(punto);
    }
    // A stretch straight in T is curved in f = 1/T, so its two ends are not enough for a reader
    // that interpolates along f. The branch points fill it in; a period table does not need them.
    if (tabella.frequenza) {
        std::vector<Punto> ramo;
        for (std::size_t i = 0; i < curva.periodiRamo.size(); ++i) {
            auto letto = leggi(curva.periodiRamo[i], curva.valoriRamo[i], Rango::Ramo);
            if (Tabella *rifiuto = std::get_if<Tabella>(&letto)) {
                return *rifiuto;
            }
            // A branch point at 0 has no finite frequency and is left out. The grid's own point at
            // 0 stays for now, because its value goes into the header.
            if (std::get<Punto>(letto).periodo.valore > 0.0) {
                ramo.push_back(std::get<Punto>(letto));
            }
        }
        std::vector<Punto> uniti;
        uniti.reserve(punti.size() + ramo.size());
        // std::merge needs both lists ascending. The grid was checked above; periodiRamo has to
        // arrive in order, as PeriodiRamo returns it. Of two equal periods the grid point comes
        // first.
        std::merge(punti.begin(), punti.end(), ramo.begin(), ramo.end(), std::back_inserter(uniti),
                   [](const Punto &a, const Punto &b) { return a.periodo.valore < b.periodo.valore; });
        punti = std::move(uniti);
    }

    // The abscissae as written, ascending.
    std::optional<QString> valoreZero;
    struct Scrittura {
        Numero ascissa;
        QString testo;
        // Points into punti, which must not be changed or moved from here to the end of the
        // function.
        const Punto *punto;
    };
    std::vector<Scrittura> scritti;
    scritti.reserve(punti.size());
    if (!tabella.frequenza) {
        for (const Punto &p : punti) {
            scritti.push_back({p.periodo, p.periodo.Testo(), &p});
        }
    } else {
        // Runs from the longest period back, because the longest period has the lowest frequency:
        // 0.1, 0.5 and 2 s come out as 0.5, 2 and 10 Hz. The test comes before the decrement, so
        // the unsigned index stops cleanly after 0.
        for (std::size_t k = punti.size(); k-- > 0;) {
            const Punto &p = punti[k];
            if (p.periodo.valore == 0.0) {
                valoreZero = p.valore.Testo();
                continue;
            }
            const Numero frequenza = p.periodo.Inverso();
            // A period above 0 can still be too small to invert: 1e-39 s in single precision would
            // give 1e39 Hz, beyond the float range.
            if (!std::isfinite(frequenza.valore)) {
                return rifiuta(QStringLiteral("la frequenza del periodo ") + p.periodo.Testo() +
                               QStringLiteral(" s non \u00E8 un numero finito."));
            }
            scritti.push_back({frequenza, frequenza.Testo(), &p});
        }
        // Happens when the curve's one point is at T = 0 and the branch adds nothing above it.
        if (scritti.empty()) {
            return rifiuta(QStringLiteral("non ha punti con un periodo sopra 0."));
        }
    }
    // Two points written alike are one: the higher rank stays.
    std::vector<Scrittura> tenuti;
    tenuti.reserve(scritti.size());
    for (const Scrittura &s : scritti) {
        // Compares texts, not numbers, since two rows that look the same are the same abscissa to
        // the program reading them. This is expected where branch and grid meet: with TB = 0.5 s
        // in both, each gives "2" Hz and the grid point is kept.
        if (!tenuti.empty() && tenuti.back().testo == s.testo) {
            Scrittura &prima = tenuti.back();
            // Two plain grid points written alike are refused, as dropping one would lose a value
            // of the curve without notice. In single precision 0.5 and 0.50000001 both become
            // "0.5".
            if (prima.punto->rango == Rango::Griglia && s.punto->rango == Rango::Griglia) {
                return rifiuta(QStringLiteral("i periodi ") + testo(prima.punto->grezzo) +
                               QStringLiteral(" s e ") + testo(s.punto->grezzo) +
                               QStringLiteral(" s si scrivono tutti e due ") + s.testo +
                               (tabella.frequenza ? QStringLiteral(" Hz.") : QStringLiteral(" s.")));
            }
            // Replaces the point in its place, so the order holds. With equal ranks the first one
            // stays.
            if (s.punto->rango > prima.punto->rango) {
                prima = s;
            }
            continue;
        }
        // Compared with the last point kept. This is also where a branch that was not ascending
        // shows up.
        if (!tenuti.empty() && !(s.ascissa.valore > tenuti.back().ascissa.valore)) {
            return nonCrescenti(tenuti.back().punto->grezzo, s.punto->grezzo);
        }
        tenuti.push_back(s);
    }
    tabella.ascisse.reserve(qsizetype(tenuti.size()));
    tabella.valori.reserve(qsizetype(tenuti.size()));
    for (const Scrittura &s : tenuti) {
        tabella.ascisse << s.testo;
        tabella.valori << s.punto->valore.Testo();
    }
    // Made last because it needs valoreZero, known only after the frequencies are written.
    tabella.intestazione = Intestazione(curva, tabella, valoreZero);
    return tabella;
}

TestoSolutore Rifiutato(const Tabella &tabella) {
    return Errore::Rifiuto(tabella.motivo);
}

// The successful end of the writers: the text leaves as UTF-8 with the line ends it already has.
TestoSolutore Scritto(const QString &testo) {
    return testo.toUtf8();
}

// The header lines behind a comment marker, then the pairs.
QString Commenti(const QStringList &righe, const QString &marcatore) {
    // Puts the marker once per item, so an item must not contain a line break; UnaRiga has seen to
    // that in Intestazione.
    QString testo;
    for (const QString &riga : righe) {
        testo += marcatore + riga + QLatin1Char('\n');
    }
    return testo;
}

QString Coppie(const Tabella &tabella, const QString &separatore, const QString &fineRiga) {
    QString testo;
    // A starting size of 24 characters per row, not a limit: the string grows if the rows are
    // longer.
    testo.reserve(tabella.ascisse.size() * 24);
    for (qsizetype i = 0; i < tabella.ascisse.size(); ++i) {
        testo += tabella.ascisse[i] + separatore + tabella.valori[i] + fineRiga;
    }
    return testo;
}

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// its quotes doubled.
QString CampoCsv(const QString &campo) {
    // Used for the title of the values alone, because number texts with "." hold none of these
    // characters. A name such as A,B in g gives "A,B_g" in quotes.
    if (!campo.contains(QLatin1Char(',')) && !campo.contains(QLatin1Char('"')) &&
        !campo.contains(QLatin1Char('\r')) && !campo.contains(QLatin1Char('\n'))) {
        return campo;
    }
    QString doppio = campo;
    doppio.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + doppio + QLatin1Char('"');
}

QString TitoloAscissa(const Tabella &tabella) {
    return tabella.frequenza ? QStringLiteral("f_Hz") : QStringLiteral("T_s");
}

QString TitoloValori(const CurvaSpettro &curva, const Tabella &tabella) {
    // The name goes in unchanged, and the caller fits it to its format: CSV quotes it, TSV puts it
    // on one line.
    return curva.nome + QLatin1Char('_') + UnitaValori(tabella);
}

// A Tcl comment runs on into the next line when it ends with an odd number of
// backslashes; a blank after them ends it where it stands.
QString CommentoTcl(const QString &riga) {
    // Counts the backslashes at the end of the line. One is odd and gets the blank; two are an
    // escaped pair and leave the line as it is.
    qsizetype barre = 0;
    while (barre < riga.size() && riga[riga.size() - 1 - barre] == QLatin1Char('\\')) {
        ++barre;
    }
    return barre % 2 == 1 ? riga + QLatin1Char(' ') : riga;
}

// A text of a Midas keyword line, where a comma would start another field:
// "B,C,E" becomes "B/C/E", "lat 42, lon 13" becomes "lat 42 lon 13".
QString SenzaVirgole(const QString &testo) {
    QString riga = UnaRiga(testo);
    // The comma with a blank goes first. In the other order "lat 42, lon 13" would become "lat 42/
    // lon 13".
    riga.replace(QLatin1String(", "), QLatin1String(" "));
    riga.replace(QLatin1Char(','), QLatin1Char('/'));
    return riga;
}

// The subtitle of Midas: the inputs and, last, the damping the ordinates
// include (in place of the damping among the inputs).
QString SottotitoloMidas(const CurvaSpettro &curva) {
    QStringList parti;
    for (const QString &parametro : curva.parametri) {
        const QString parte = SenzaVirgole(parametro);
        // The damping input is recognised by how its text begins, in exactly this spelling. An
        // input worded differently would appear beside the damping added at the end.
        if (!parte.trimmed().isEmpty() && !parte.startsWith(QLatin1String("smorzamento =")) &&
            !parte.startsWith(QLatin1String("xi ="))) {
            parti << parte;
        }
    }
    // smorzamento is written with "%" and no conversion, so it must already be a percentage: 5,
    // not 0.05.
    parti << QStringLiteral("smorzamento incluso nelle ordinate = ") +
                 TestoGenerale(curva.smorzamento, QLatin1Char('.')) + QStringLiteral(" %");
    return parti.join(QStringLiteral("; "));
}

// A Path series is 0 beyond its last time: one more point there.
constexpr double PeriodoOltre = 20.0;

} // namespace

// Periods from 0.01 s to TB in equal ratios of at most about 1.1. For TB = 0.1, log(10) / log(1.1)
// is 24.16, so 25 steps, a ratio of about 1.096 and 26 periods.
std::vector<double> PeriodiRamo(double TB) {
    constexpr double Minimo = 0.01;
    constexpr double Rapporto = 1.1;
    // NaN, infinity, zero and negative values give no branch at all.
    if (!std::isfinite(TB) || !(TB > 0.0)) {
        return {};
    }
    // There is no room for steps from 0.01 s, and starting there would put the list out of order.
    if (TB <= Minimo) {
        return {TB};
    }
    // The small subtraction absorbs rounding in the logarithms: for TB = 0.011 the quotient is 1
    // in theory, and a result a hair above it would be raised to 2 steps.
    const int passi = std::max(1, int(std::ceil(std::log(TB / Minimo) / std::log(Rapporto) - 1e-9)));
    std::vector<double> periodi;
    periodi.reserve(std::size_t(passi) + 1);
    periodi.push_back(Minimo);
    for (int k = 1; k < passi; ++k) {
        periodi.push_back(Minimo * std::pow(TB / Minimo, double(k) / double(passi)));
    }
    // Added as given and not computed by pow, so that it equals the corner period in the grid to
    // the last bit and Prepara can join the two.
    periodi.push_back(TB);
    return periodi;
}

QString MsgSoloPeriodi(ProgrammaSoloPeriodi programma) {
    // Whatever is not Midas is called Robot, so a further program needs its own case here.
    const QString nome =
        programma == ProgrammaSoloPeriodi::Midas ? QStringLiteral("Midas") : QStringLiteral("Robot");
    return nome +
           QStringLiteral(" legge gli spettri solo in funzione del periodo: la frequenza come ascissa "
                          "non si usa con ") +
           nome + QLatin1Char('.');
}

// Runs the whole of Prepara and throws the texts away, so its answer agrees with what the writers
// find in the curve. It does not cover the refusal of frequencies by TestoMidas and TestoRobot.
Esito<void, Errore> ControllaCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Errore::Rifiuto(tabella.motivo);
    }
    return {};
}

TestoSolutore TestoCsi(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Rifiutato(tabella);
    }
    // The "$ " lines come first, then one pair per line, as in "0.5 0.25".
    return Scritto(Commenti(tabella.intestazione, QStringLiteral("$ ")) +
                   Coppie(tabella, QStringLiteral(" "), QStringLiteral("\n")));
}

TestoSolutore TestoMidas(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    // Tested before the curve is read, so the wrong abscissa is reported even when the curve has
    // faults too.
    if (opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza) {
        return Errore::Rifiuto(MsgSoloPeriodi(ProgrammaSoloPeriodi::Midas));
    }
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Rifiutato(tabella);
    }
    const QString descrizione = SenzaVirgole(curva.descrizione);
    QString testo = QStringLiteral("*SGSw\n");
    testo +=
        QStringLiteral("*TITLE, ") + (descrizione.isEmpty() ? SenzaVirgole(curva.nome) : descrizione) + "\n";
    testo += QStringLiteral("*TITLE, ") + SottotitoloMidas(curva) + "\n";
    testo += QStringLiteral("*X-AXIS, Period (sec)\n");
    testo += QStringLiteral("*Y-AXIS, ") + SenzaVirgole(curva.nome) + " (" + UnitaValori(tabella) + ")\n";
    // Must name the same unit as the *Y-AXIS title above. Both follow from the same two flags, so
    // a new unit has to be added here and in UnitaValori.
    if (tabella.spostamento) {
        testo += QStringLiteral("*UNIT&TYPE, M, DISP\n");
    } else if (tabella.metriSecondo2) {
        testo += QStringLiteral("*UNIT&TYPE, M, ACCEL\n");
    } else {
        testo += QStringLiteral("*UNIT&TYPE, GRAV, ACCEL\n");
    }
    testo += QStringLiteral("*FLAGS, 0, 0\n*DATA\n");
    testo += Coppie(tabella, QStringLiteral(", "), QStringLiteral("\n"));
    testo += QStringLiteral("*ENDDATA\n");
    return Scritto(testo);
}

// Writes a script in Python or Tcl with the same content: numbers, factor, scaled ordinates, Path
// series and, in comments, the analysis commands. The two branches are kept side by side by hand,
// so a change to one normally belongs in the other. The table is not const because a point may be
// added to it.
TestoSolutore TestoOpenSees(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Rifiutato(tabella);
    }
    const bool python = opzioni.linguaggio == OpzioniSolutore::LinguaggioOpenSees::Python;
    const bool inG = !tabella.spostamento && !tabella.metriSecondo2;
    const QString ascissa = tabella.frequenza ? QStringLiteral("fn") : QStringLiteral("Tn");
    const QString ordinata = tabella.spostamento ? QStringLiteral("SD") : QStringLiteral("Sa");
    const QString fattore = inG ? QStringLiteral("g") : QStringLiteral("fattore");
    const QString delFile = tabella.spostamento ? QStringLiteral("SDm")
                            : inG               ? QStringLiteral("SaG")
                                                : QStringLiteral("SaMs2");
    // The analysis example names the lists Tn and Sa, which the script defines just for
    // accelerations over periods.
    const bool perAnalisi = !tabella.frequenza && !tabella.spostamento;

    // One more point beyond the curve's end, holding its last value.
    const Numero oltre{PeriodoOltre, false};
    QString notaOltre;
    // The longest period, since Prepara has checked that the grid ascends.
    const double ultimoPeriodo = curva.periodi.back();
    if (ultimoPeriodo < PeriodoOltre) {
        const QString ultimo = Letto(ultimoPeriodo, curva.periodiSingolaPrecisione).Testo();
        if (tabella.frequenza) {
            // 20 s is the lowest frequency, so it goes in front: a curve ending at 4 s starts at
            // 0.25 Hz and gets 0.05 Hz before it, with the same value.
            tabella.ascisse.prepend(oltre.Inverso().Testo());
            tabella.valori.prepend(tabella.valori.first());
            notaOltre = QStringLiteral("Il primo punto (") + oltre.Inverso().Testo() +
                        QStringLiteral(" Hz, ") + oltre.Testo() + QStringLiteral(" s) ripete il valore a ") +
                        ultimo +
                        QStringLiteral(" s: fuori dai suoi tempi una serie Path vale 0, e un modo di periodo "
                                       "oltre ") +
                        ultimo + QStringLiteral(" s non deve avere valore nullo.");
        } else {
            // Over periods the point goes at the end: a curve ending at 4 s repeats that value at
            // 20 s.
            tabella.ascisse.append(oltre.Testo());
            tabella.valori.append(tabella.valori.last());
            notaOltre = QStringLiteral("L'ultimo punto (") + oltre.Testo() +
                        QStringLiteral(" s) ripete il valore a ") + ultimo +
                        QStringLiteral(" s: oltre l'ultimo tempo una serie Path vale 0, e un modo di periodo "
                                       "oltre ") +
                        ultimo + QStringLiteral(" s non deve avere valore nullo.");
        }
    }

    QStringList commenti = tabella.intestazione;
    QString unita;
    if (inG) {
        unita = QStringLiteral("g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 (in/s2). "
                               "Sa = SaG per g.");
    } else if (tabella.metriSecondo2) {
        unita = QStringLiteral("Valori in m/s2; fattore verso le unità del modello: 1 (m), 1000 (mm), "
                               "39.3701 (in). Sa = SaMs2 per fattore.");
    } else {
        unita = QStringLiteral("Spostamenti in m; fattore verso le unità del modello: 1 (m), 1000 (mm), "
                               "39.3701 (in). SD = SDm per fattore.");
    }
    // A starting value for a model in metres; the comment written beside it lists the factors for
    // other units.
    const QString valoreFattore = inG ? QStringLiteral("9.80665") : QStringLiteral("1.0");
    const QString serie = (tabella.frequenza ? QStringLiteral("Serie Path con la frequenza come tempo")
                                             : QStringLiteral("Serie Path con il periodo come tempo")) +
                          QStringLiteral(", nelle unità del modello (-factor); un altro numero se il modello "
                                         "usa già tagSpettro.");
    const QString analisi =
        perAnalisi ? QStringLiteral("Prima eigen e modalProperties, poi responseSpectrumAnalysis; "
                                    "direzione 1, 2 o 3:")
                   : QStringLiteral("responseSpectrumAnalysis legge accelerazioni su periodi: questa curva "
                                    "non fa per essa.");
    const auto commento = [python](const QString &riga) {
        // Just Tcl needs the care for final backslashes; a Python comment ends with its line.
        return QStringLiteral("# ") + (python ? riga : CommentoTcl(riga)) + QLatin1Char('\n');
    };

    QString testo;
    for (const QString &riga : commenti) {
        testo += commento(riga);
    }
    if (python) {
        testo += QStringLiteral("import openseespy.opensees as ops\n");
        testo += commento(unita);
        testo += fattore + " = " + valoreFattore + "\n";
        testo += ascissa + " = [" + tabella.ascisse.join(QStringLiteral(", ")) + "]\n";
        testo += delFile + " = [" + tabella.valori.join(QStringLiteral(", ")) + "]\n";
        // The scaled list is for the response spectrum analysis. The series below takes the
        // unscaled list with -factor; giving it this one would apply the factor twice.
        testo += ordinata + " = [v * " + fattore + " for v in " + delFile + "]\n";
        testo += commento(serie);
        if (!notaOltre.isEmpty()) {
            testo += commento(notaOltre);
        }
        testo += QStringLiteral("tagSpettro = 1\n");
        testo += QStringLiteral("ops.timeSeries('Path', tagSpettro, '-time', *") + ascissa +
                 ", '-values', *" + delFile + ", '-factor', " + fattore + ", '-useLast')\n";
        testo += commento(analisi);
        if (perAnalisi) {
            // Left as comments in the script, because numeroModi is not set there and the commands
            // need a model.
            testo += QStringLiteral("# ops.eigen(numeroModi)\n"
                                    "# ops.modalProperties()\n"
                                    "# direzione = 1\n"
                                    "# ops.responseSpectrumAnalysis(direzione, '-Tn', *Tn, '-Sa', *Sa)\n");
        }
    } else {
        testo += commento(unita);
        testo += QStringLiteral("set ") + fattore + " " + valoreFattore + "\n";
        testo += QStringLiteral("set ") + ascissa + " {" + tabella.ascisse.join(QLatin1Char(' ')) + "}\n";
        testo += QStringLiteral("set ") + delFile + " {" + tabella.valori.join(QLatin1Char(' ')) + "}\n";
        // Emptied first, because lappend adds to what is there and a second run of the script
        // would double the list.
        testo += QStringLiteral("set ") + ordinata + " {}\n";
        // For accelerations in g this writes: foreach v $SaG {lappend Sa [expr {$v * $g}]}.
        testo += QStringLiteral("foreach v $") + delFile + " {lappend " + ordinata + " [expr {$v * $" +
                 fattore + "}]}\n";
        testo += commento(serie);
        if (!notaOltre.isEmpty()) {
            testo += commento(notaOltre);
        }
        testo += QStringLiteral("set tagSpettro 1\n");
        testo += QStringLiteral("timeSeries Path $tagSpettro -time $") + ascissa + " -values $" + delFile +
                 " -factor $" + fattore + " -useLast\n";
        testo += commento(analisi);
        if (perAnalisi) {
            testo += QStringLiteral("# eigen $numeroModi\n"
                                    "# modalProperties\n"
                                    "# responseSpectrumAnalysis $direzione -Tn $Tn -Sa $Sa\n");
        }
    }
    return Scritto(testo);
}

TestoSolutore TestoRobot(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    if (opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza) {
        return Errore::Rifiuto(MsgSoloPeriodi(ProgrammaSoloPeriodi::Robot));
    }
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Rifiutato(tabella);
    }
    // Bare pairs with no title or comment, so the file does not say which unit its values are in.
    return Scritto(Coppie(tabella, QStringLiteral(" "), QStringLiteral("\n")));
}

TestoSolutore TestoStraus7(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Rifiutato(tabella);
    }
    const QString descrizione = UnaRiga(curva.descrizione);
    // The name falls back to the curve's own when there is no description. The column line says
    // "Factor" whatever the unit, so the unit is not stated there.
    return Scritto(QStringLiteral("TABLE NAME: ") +
                   (descrizione.isEmpty() ? UnaRiga(curva.nome) : descrizione) +
                   (tabella.frequenza ? QStringLiteral("\nFrequency:[Hz] Factor\n")
                                      : QStringLiteral("\nPeriod:[s] Factor\n")) +
                   Coppie(tabella, QStringLiteral("\t"), QStringLiteral("\n")));
}

TestoSolutore TestoCsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Rifiutato(tabella);
    }
    // One title record, such as T_s,Se_g, then the pairs, with CR LF throughout. The descriptive
    // header is not written, as CSV has no comment lines.
    return Scritto(TitoloAscissa(tabella) + QLatin1Char(',') + CampoCsv(TitoloValori(curva, tabella)) +
                   QStringLiteral("\r\n") + Coppie(tabella, QStringLiteral(","), QStringLiteral("\r\n")));
}

TestoSolutore TestoTsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.rifiutata) {
        return Rifiutato(tabella);
    }
    // A tab in the curve's name would open a third column in the title row, so UnaRiga turns it
    // into a blank.
    return Scritto(TitoloAscissa(tabella) + QLatin1Char('\t') + UnaRiga(TitoloValori(curva, tabella)) +
                   QLatin1Char('\n') + Coppie(tabella, QStringLiteral("\t"), QStringLiteral("\n")));
}

} // namespace Brivona
