/*
 * Turns a response spectrum curve into the text that each solver or spreadsheet format expects.
 * Every writer passes the curve and its options through Prepara, which validates, converts units,
 * picks period or frequency and formats the numbers, and returns a table of finished strings or a
 * refusal. The writers then only arrange those strings with their own separators, line ends and
 * keywords, so a rule about numbers belongs in Prepara and a rule about layout in the writer. The
 * descriptive header made by Intestazione goes into the formats that have comments; the bare
 * tables and CSV or TSV leave it out. Nothing is kept between calls.
 */
#include "spettro/formatisolutori.h"

#include "numtext/formato.h"

#include <QChar>
#include <QLatin1Char>
#include <QLatin1String>

#include <cmath>
#include <optional>

namespace Brivona {

namespace {

// The curve's numbers as the file writes them, in the file's order, with the
// header lines every format shares (without their comment marker).
struct Tabella {
    // ascisse and valori run in parallel: entry i of one belongs to entry i of the other. With any
    // fault here both are empty and intestazione was never filled, so the fault must be tested
    // before the rest is used.
    DifettoCurva difetto = DifettoCurva::Nessuno;
    QStringList ascisse;
    QStringList valori;
    bool frequenza = false;
    bool spostamento = false;
    bool metriSecondo2 = false; // values in m/s^2 (never for a displacement)
    QStringList intestazione;
};

// A number as written: rounded to single first when it comes from single
// precision, so that the text is the float's and the finiteness check sees
// what is written (a double beyond the float range becomes infinite).
struct Numero {
    double valore;
    bool singola;

    // The result is rounded again because a float times a double factor is no longer a float. The
    // flag travels with the number, so Testo later picks the matching digit count.
    Numero Per(double fattore) const {
        const double prodotto = valore * fattore;
        return {singola ? double(static_cast<float>(prodotto)) : prodotto, singola};
    }
    // Expects a value other than zero; Prepara skips T = 0 before calling it. For T = 0.3 the text
    // becomes 3.333333 in single precision and 3.33333333333333 in double.
    Numero Inverso() const {
        const double inverso = 1.0 / valore;
        return {singola ? double(static_cast<float>(inverso)) : inverso, singola};
    }
    QString Testo() const {
        return singola ? TestoGenerale(static_cast<float>(valore), QLatin1Char('.'))
                       : TestoGenerale(valore, QLatin1Char('.'));
    }
};

Numero Letto(double valore, bool singola) {
    return {singola ? double(static_cast<float>(valore)) : valore, singola};
}

// A header text on one line: every control character (a line break, a tab)
// and the Unicode line and paragraph separators become a blank.
QString UnaRiga(const QString &testo) {
    // Works on a copy and replaces character by character, so the length stays the same and CR LF
    // gives two blanks.
    QString riga = testo;
    for (QChar &c : riga) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029) {
            c = QLatin1Char(' ');
        }
    }
    return riga;
}

// The displacement test comes first because such a curve is in metres whatever unit was asked for.
// Headers, axis labels and column titles all take the unit from here, which keeps them in
// agreement.
QString UnitaValori(const Tabella &tabella) {
    if (tabella.spostamento) {
        return QStringLiteral("m");
    }
    return tabella.metriSecondo2 ? QStringLiteral("m/s2") : QStringLiteral("g");
}

// valoreZero holds a value only when the frequency abscissa made Prepara drop the point at T = 0;
// the header is then the one place where that ordinate survives. Lines come back without a comment
// marker, and all curve texts pass through UnaRiga, since a line break would push the rest of a
// text out of its comment.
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
    if (valoreZero) {
        righe << QStringLiteral("Punto T = 0 s omesso (frequenza infinita): ") + nome +
                     "(T = 0) = " + *valoreZero + " " + UnitaValori(tabella);
    }
    for (const QString &parametro : curva.parametri) {
        righe << UnaRiga(parametro);
    }
    return righe;
}

Tabella Prepara(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    Tabella tabella;
    tabella.frequenza = opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza;
    tabella.spostamento = curva.grandezza == CurvaSpettro::Grandezza::Spostamento;
    tabella.metriSecondo2 = !tabella.spostamento && opzioni.unita == OpzioniSolutore::Unita::MetriSecondo2;
    // Clears the pairs because a refusal can come halfway through the frequency loop, when some
    // are already written. It returns a copy of tabella, so callers can return its result
    // directly.
    const auto rifiuta = [&tabella](DifettoCurva difetto) {
        tabella.difetto = difetto;
        tabella.ascisse.clear();
        tabella.valori.clear();
        return tabella;
    };

    // Must precede the loop, which indexes both vectors with the length of periodi.
    if (curva.periodi.size() != curva.valori.size()) {
        return rifiuta(DifettoCurva::LunghezzeDiverse);
    }
    const std::size_t n = curva.periodi.size();
    if (n == 0) {
        return rifiuta(DifettoCurva::SenzaPunti);
    }
    std::vector<Numero> periodi;
    std::vector<Numero> valori;
    periodi.reserve(n);
    valori.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Periods and values have separate precision flags, so a curve may have double periods
        // with single values.
        Numero periodo = Letto(curva.periodi[i], curva.periodiSingolaPrecisione);
        Numero valore = Letto(curva.valori[i], curva.singolaPrecisione);
        if (tabella.metriSecondo2) {
            // Scaled before the finiteness check on purpose: a single-precision 3e38 is finite in
            // g but overflows the float range in m/s^2, and is then refused as NonFinita.
            valore = valore.Per(AccelerazioneGravita);
        }
        // Checked first, so the comparisons below never meet a NaN. The faults are tested point by
        // point, and the earliest faulty point decides which one is reported.
        if (!std::isfinite(periodo.valore) || !std::isfinite(valore.valore)) {
            return rifiuta(DifettoCurva::NonFinita);
        }
        if (periodo.valore < 0.0) {
            return rifiuta(DifettoCurva::PeriodoNegativo);
        }
        // Compared as written: two periods that round to one float are one.
        if (i > 0 && !(periodo.valore > periodi.back().valore)) {
            // In single precision 0.1 and 0.1000000001 become the same float and end here; in
            // double precision they pass.
            return rifiuta(DifettoCurva::PeriodiNonCrescenti);
        }
        // A period of -0.0 is not below zero, so it gets through the negative check. Since periods
        // ascend strictly from a non-negative start, only the first point can be zero.
        if (periodo.valore == 0.0) {
            periodo.valore = 0.0; // no "-0"
        }
        periodi.push_back(periodo);
        valori.push_back(valore);
    }

    std::optional<QString> valoreZero;
    tabella.ascisse.reserve(qsizetype(n));
    tabella.valori.reserve(qsizetype(n));
    if (!tabella.frequenza) {
        for (std::size_t i = 0; i < n; ++i) {
            tabella.ascisse << periodi[i].Testo();
            tabella.valori << valori[i].Testo();
        }
    } else {
        // Frequencies ascending: the periods from the last one back.
        std::optional<double> precedente;
        // The test decrements k after comparing it, so the body sees n-1 down to 0 without the
        // unsigned index wrapping. Periods 0, 0.5, 2 give frequencies 0.5, 2, and the point at
        // zero, met last, goes to valoreZero.
        for (std::size_t k = n; k-- > 0;) {
            if (periodi[k].valore == 0.0) {
                valoreZero = valori[k].Testo();
                continue;
            }
            const Numero frequenza = periodi[k].Inverso();
            // A tiny period can be finite while its inverse is not: 1e-39 in single precision
            // gives 1e39, beyond the float range.
            if (!std::isfinite(frequenza.valore)) {
                return rifiuta(DifettoCurva::NonFinita);
            }
            // Two periods so close that their frequencies round to one float.
            if (precedente && !(frequenza.valore > *precedente)) {
                // Just below T = 2 neighbouring floats are 2^-23 apart, but their inverses differ
                // by about 2^-25, half the float spacing above 0.5, so distinct periods can share
                // one frequency.
                return rifiuta(DifettoCurva::PeriodiNonCrescenti);
            }
            precedente = frequenza.valore;
            tabella.ascisse << frequenza.Testo();
            tabella.valori << valori[k].Testo();
        }
        // Reached when the curve's sole point is T = 0, which has no finite frequency.
        if (tabella.ascisse.isEmpty()) {
            return rifiuta(DifettoCurva::SenzaPunti);
        }
    }
    // Built last because it needs valoreZero, known only after the frequency loop.
    tabella.intestazione = Intestazione(curva, tabella, valoreZero);
    return tabella;
}

TestoSolutore Rifiutato(DifettoCurva difetto) {
    return TestoSolutore{QByteArray(), difetto};
}

TestoSolutore Scritto(const QString &testo) {
    return TestoSolutore{testo.toUtf8(), DifettoCurva::Nessuno};
}

// The header lines behind a comment marker, then the pairs.
QString Commenti(const QStringList &righe, const QString &marcatore) {
    // The marker is used exactly as passed, so callers include the blank after it. Each line must
    // already be free of line breaks.
    QString testo;
    for (const QString &riga : righe) {
        testo += marcatore + riga + QLatin1Char('\n');
    }
    return testo;
}

// Relies on the equal lengths that Prepara guarantees. The terminator follows the last pair too;
// the reserved size is only a capacity hint, not a limit.
QString Coppie(const Tabella &tabella, const QString &separatore, const QString &fineRiga) {
    QString testo;
    testo.reserve(tabella.ascisse.size() * 24);
    for (qsizetype i = 0; i < tabella.ascisse.size(); ++i) {
        testo += tabella.ascisse[i] + separatore + tabella.valori[i] + fineRiga;
    }
    return testo;
}

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// its quotes doubled.
QString CampoCsv(const QString &campo) {
    if (!campo.contains(QLatin1Char(',')) && !campo.contains(QLatin1Char('"')) &&
        !campo.contains(QLatin1Char('\r')) && !campo.contains(QLatin1Char('\n'))) {
        return campo;
    }
    // Inner quotes are doubled before the outer ones are added, otherwise the outer pair would be
    // doubled as well: a"b becomes "a""b".
    QString doppio = campo;
    doppio.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + doppio + QLatin1Char('"');
}

QString TitoloAscissa(const Tabella &tabella) {
    return tabella.frequenza ? QStringLiteral("f_Hz") : QStringLiteral("T_s");
}

// The name goes in unfiltered, so each caller must protect its own format: CSV quotes the title,
// TSV blanks its control characters.
QString TitoloValori(const CurvaSpettro &curva, const Tabella &tabella) {
    return curva.nome + QLatin1Char('_') + UnitaValori(tabella);
}

// A Tcl comment runs on into the next line when it ends with an odd number of
// backslashes; a blank after them ends it where it stands.
QString CommentoTcl(const QString &riga) {
    // A line ending in one backslash gets the blank, one ending in two is left alone because they
    // form a complete pair. The size test also covers an empty line and one made only of
    // backslashes.
    qsizetype barre = 0;
    while (barre < riga.size() && riga[riga.size() - 1 - barre] == QLatin1Char('\\')) {
        ++barre;
    }
    return barre % 2 == 1 ? riga + QLatin1Char(' ') : riga;
}

} // namespace

// Runs the same preparation as the writers, so its verdict matches theirs for the same options.
// The answer depends on unit and abscissa: a curve accepted over periods may be refused over
// frequencies.
DifettoCurva ControllaCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    return Prepara(curva, opzioni).difetto;
}

TestoSolutore TestoCsi(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.difetto != DifettoCurva::Nessuno) {
        return Rifiutato(tabella.difetto);
    }
    return Scritto(Commenti(tabella.intestazione, QStringLiteral("$ ")) +
                   Coppie(tabella, QStringLiteral(" "), QStringLiteral("\n")));
}

TestoSolutore TestoMidas(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.difetto != DifettoCurva::Nessuno) {
        return Rifiutato(tabella.difetto);
    }
    // Without a description the title falls back to the curve's name. Both are cleaned, because a
    // line break here would start a stray line among the keywords.
    const QString descrizione = UnaRiga(curva.descrizione);
    QString testo = Commenti(tabella.intestazione, QStringLiteral("; "));
    testo += QStringLiteral("*TITLE, ") + (descrizione.isEmpty() ? UnaRiga(curva.nome) : descrizione) + "\n";
    testo += tabella.frequenza ? QStringLiteral("*X-AXIS, Frequency (Hz)\n")
                               : QStringLiteral("*X-AXIS, Period (sec)\n");
    testo += QStringLiteral("*Y-AXIS, ") + UnaRiga(curva.nome) + " (" + UnitaValori(tabella) + ")\n";
    // Follows the same order of cases as UnitaValori, so the declared unit matches the one in the
    // Y axis label.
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

TestoSolutore TestoOpenSees(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.difetto != DifettoCurva::Nessuno) {
        return Rifiutato(tabella.difetto);
    }
    const bool python = opzioni.linguaggio == OpzioniSolutore::LinguaggioOpenSees::Python;
    // These names are used both where the lists are defined and where the series refers to them,
    // so the generated script stays consistent.
    const QString ascissa = tabella.frequenza ? QStringLiteral("fn") : QStringLiteral("Tn");
    const QString ordinata = tabella.spostamento ? QStringLiteral("SD") : QStringLiteral("Sa");
    // When this is true the lists are necessarily called Tn and Sa, which is why the commented
    // analysis command can spell those names out.
    const bool perAnalisi = !tabella.frequenza && !tabella.spostamento;

    QString testo;
    for (const QString &riga : tabella.intestazione) {
        // Only Tcl needs the guard, as a trailing backslash does not continue a Python comment.
        testo += QStringLiteral("# ") + (python ? riga : CommentoTcl(riga)) + QLatin1Char('\n');
    }
    const QString serie =
        tabella.frequenza ? QStringLiteral("# Serie Path con la frequenza come tempo; un altro numero se il "
                                           "modello usa già tagSpettro.\n")
                          : QStringLiteral("# Serie Path con il periodo come tempo; un altro numero se il "
                                           "modello usa già tagSpettro.\n");
    const QString analisi = perAnalisi ? QStringLiteral("# Dopo eigen, nella direzione dir (1, 2 o 3):\n")
                                       : QStringLiteral("# responseSpectrumAnalysis legge accelerazioni su "
                                                        "periodi: questa curva non fa per essa.\n");
    if (python) {
        testo += QStringLiteral("import openseespy.opensees as ops\n");
        testo += ascissa + " = [" + tabella.ascisse.join(QStringLiteral(", ")) + "]\n";
        testo += ordinata + " = [" + tabella.valori.join(QStringLiteral(", ")) + "]\n";
        testo += serie;
        testo += QStringLiteral("tagSpettro = 1\n");
        // The asterisks in the generated call unpack the lists, since the command takes the
        // numbers as separate arguments.
        testo += QStringLiteral("ops.timeSeries('Path', tagSpettro, '-time', *") + ascissa +
                 ", '-values', *" + ordinata + ")\n";
        testo += analisi;
        if (perAnalisi) {
            testo += QStringLiteral("# ops.responseSpectrumAnalysis(dir, '-Tn', *Tn, '-Sa', *Sa)\n");
        }
    } else {
        // Braces make a Tcl list whose items are separated by blanks, so the numbers are joined
        // without commas.
        testo += QStringLiteral("set ") + ascissa + " {" + tabella.ascisse.join(QLatin1Char(' ')) + "}\n";
        testo += QStringLiteral("set ") + ordinata + " {" + tabella.valori.join(QLatin1Char(' ')) + "}\n";
        testo += serie;
        testo += QStringLiteral("set tagSpettro 1\n");
        testo +=
            QStringLiteral("timeSeries Path $tagSpettro -time $") + ascissa + " -values $" + ordinata + "\n";
        testo += analisi;
        if (perAnalisi) {
            testo += QStringLiteral("# responseSpectrumAnalysis $dir -Tn $Tn -Sa $Sa\n");
        }
    }
    return Scritto(testo);
}

// With no header, the file itself tells neither unit nor abscissa, and a point at T = 0 dropped
// for frequencies leaves no trace; whoever imports it must know the options used.
TestoSolutore TestoRobot(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.difetto != DifettoCurva::Nessuno) {
        return Rifiutato(tabella.difetto);
    }
    return Scritto(Coppie(tabella, QStringLiteral(" "), QStringLiteral("\n")));
}

TestoSolutore TestoStraus7(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.difetto != DifettoCurva::Nessuno) {
        return Rifiutato(tabella.difetto);
    }
    return Scritto(Coppie(tabella, QStringLiteral("\t"), QStringLiteral("\n")));
}

TestoSolutore TestoCsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.difetto != DifettoCurva::Nessuno) {
        return Rifiutato(tabella.difetto);
    }
    // Only the value title needs quoting: the abscissa title is fixed, and the numbers use a point
    // as decimal sign, so they contain no comma.
    return Scritto(TitoloAscissa(tabella) + QLatin1Char(',') + CampoCsv(TitoloValori(curva, tabella)) +
                   QStringLiteral("\r\n") + Coppie(tabella, QStringLiteral(","), QStringLiteral("\r\n")));
}

TestoSolutore TestoTsvCurva(const CurvaSpettro &curva, const OpzioniSolutore &opzioni) {
    const Tabella tabella = Prepara(curva, opzioni);
    if (tabella.difetto != DifettoCurva::Nessuno) {
        return Rifiutato(tabella.difetto);
    }
    // TSV has no quoting here, so a tab or line break in the name is turned into a blank;
    // otherwise it would split the title into extra columns or lines.
    return Scritto(TitoloAscissa(tabella) + QLatin1Char('\t') + UnaRiga(TitoloValori(curva, tabella)) +
                   QLatin1Char('\n') + Coppie(tabella, QStringLiteral("\t"), QStringLiteral("\n")));
}

} // namespace Brivona
