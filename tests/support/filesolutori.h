// The whole files the structural solvers get for one tiny spectrum, written
// by hand from each program's layout as the writers' header and the README's
// table of formats describe it, every line with what that layout says it is.
// The library test, the tool's test and the window's test compare with these
// same texts.
//
// The curve is the ordinance's design spectrum Sd for zone 1 (ag = 0.35 g),
// soil A (S = 1, TB 0.15, TC 0.4, TD 2 s), q = 1.5, at its five points: what
// brivona-spettro writes with "-n 1" and the ordinance window with 2
// intervals. In closed form:
//   T = 0       Sd = ag S                    = 0.35 g
//   T = TB, TC  Sd = ag S 2.5 / q = 7/12     = 0.5833333 g (single precision)
//   T = TD      Sd = 7/12 * TC / TD = 7/60   = 0.1166667 g
//   T = 4       Sd = 0.2 ag (the floor)      = 0.07 g
// In m/s2 each value times 9.80665, rounded to single: 3.432328, 5.720546,
// 1.144109, 0.6864655. Over the frequency f = 1/T, ascending: 0.25, 0.5,
// 2.5, 6.666667 Hz (1/0.15f), the point at T = 0 left out.
#pragma once

#include <QByteArray>

namespace Brivona::Prove::FileSolutori {

enum class Formato { Csi, Midas, OpenSeesTcl, OpenSeesPython, Robot, Straus7, Csv, Tsv };
enum class Unita { G, Ms2 };
enum class Ascissa { Periodo, Frequenza };

// The header every commented format shares, each line after its marker
// ("$ " for CSI, "# " for OpenSees).
inline QByteArray Testata(const QByteArray &m, Unita unita, Ascissa ascissa) {
    const bool g = unita == Unita::G;
    QByteArray t = m + "Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"; // what the spectrum is
    t += ascissa == Ascissa::Periodo
             ? m + "Ascissa: periodo T [s]\n"                      // abscissa: period, s
             : m + "Ascissa: frequenza f = 1/T [Hz], crescente\n"; // abscissa: frequency, Hz, ascending
    t += g ? m + "Ordinata: Sd [g]\n"                              // ordinate and its unit
           : m + "Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n";       // m/s2, and the g used
    if (ascissa == Ascissa::Frequenza) {
        // The T = 0 point the frequency cannot hold, with its value.
        t += g ? m + "Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 0.35 g\n"
               : m + "Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 3.432328 m/s2\n";
    }
    t += m + "Zona sismica = 1\n";       // input: zone
    t += m + "ag = 0.35 g\n";            // input: ag
    t += m + "Categoria di suolo = A\n"; // input: soil
    t += m + "S = 1\n";                  // input: S
    t += m + "TB = 0.15 s\n";            // input: TB
    t += m + "TC = 0.4 s\n";             // input: TC
    t += m + "TD = 2 s\n";               // input: TD
    t += m + "q = 1.5\n";                // input: q (the last header line)
    return t;
}

// The points, "abscissa<s>value<e>" a line, in the file's order.
inline QByteArray Coppie(const QByteArray &s, const QByteArray &e, Unita unita, Ascissa ascissa) {
    const bool g = unita == Unita::G;
    if (ascissa == Ascissa::Periodo) {
        return "0" + s + (g ? "0.35" : "3.432328") + e +         // T = 0: ag S
               "0.15" + s + (g ? "0.5833333" : "5.720546") + e + // TB: the plateau
               "0.4" + s + (g ? "0.5833333" : "5.720546") + e +  // TC: the plateau
               "2" + s + (g ? "0.1166667" : "1.144109") + e +    // TD: 7/12 TC / TD
               "4" + s + (g ? "0.07" : "0.6864655") + e;         // 4 s: the floor 0.2 ag
    }
    return "0.25" + s + (g ? "0.07" : "0.6864655") + e +        // 1/4 s
           "0.5" + s + (g ? "0.1166667" : "1.144109") + e +     // 1/TD
           "2.5" + s + (g ? "0.5833333" : "5.720546") + e +     // 1/TC
           "6.666667" + s + (g ? "0.5833333" : "5.720546") + e; // 1/TB; no T = 0
}

// CSI "From File": the "$" comment lines, then "abscissa value" with one
// blank, LF, the last line ended too.
inline QByteArray Csi(Unita unita, Ascissa ascissa) {
    return Testata("$ ", unita, ascissa) + Coppie(" ", "\n", unita, ascissa);
}

// Midas .sgs, periods only: keyword lines, "period, value" pairs between
// *DATA and *ENDDATA; no comment lines.
inline QByteArray Midas(Unita unita) {
    const bool g = unita == Unita::G;
    return QByteArray("*SGSw\n") +                                // the file's kind
           "*TITLE, Ordinanza 3274 - spettro di progetto SLU\n" + // title: the description
           "*TITLE, Zona sismica = 1; ag = 0.35 g; Categoria di suolo = A; S = 1; TB = 0.15 s; "
           "TC = 0.4 s; TD = 2 s; q = 1.5; smorzamento incluso nelle ordinate = 5 %\n" + // inputs, damping
           "*X-AXIS, Period (sec)\n" +                                                   // abscissa: period
           (g ? "*Y-AXIS, Sd (g)\n" : "*Y-AXIS, Sd (m/s2)\n") +                          // ordinate and unit
           (g ? "*UNIT&TYPE, GRAV, ACCEL\n"                                              // g, acceleration
              : "*UNIT&TYPE, M, ACCEL\n") +                                              // m/s2, acceleration
           "*FLAGS, 0, 0\n" +                                                            // flags
           "*DATA\n" +                                                                   // the points follow
           Coppie(", ", "\n", unita, Ascissa::Periodo) +                                 // "period, value"
           "*ENDDATA\n";                                                                 // the last line
}

// The OpenSees script from the model's values to its end: the same lines
// after any header and lists of a curve whose last period is 4 s.
inline QByteArray Coda(bool python, Unita unita, Ascissa ascissa) {
    const bool g = unita == Unita::G;
    const bool periodo = ascissa == Ascissa::Periodo;
    const QByteArray f = g ? "g" : "fattore";
    const QByteArray v = g ? "SaG" : "SaMs2";
    const QByteArray x = periodo ? "Tn" : "fn";
    QByteArray t;
    if (python) {
        t += "Sa = [v * " + f + " for v in " + v + "]\n"; // the model's values
    } else {
        t += "set Sa {}\n";                                                  // the model's values ...
        t += "foreach v $" + v + " {lappend Sa [expr {$v * $" + f + "}]}\n"; // ... times the factor
    }
    t += periodo ? "# Serie Path con il periodo come tempo, nelle unità del modello (-factor); un altro "
                   "numero se il modello usa già tagSpettro.\n" // the series over the period
                 : "# Serie Path con la frequenza come tempo, nelle unità del modello (-factor); un altro "
                   "numero se il modello usa già tagSpettro.\n"; // the series over the frequency
    t += periodo
             ? "# L'ultimo punto (20 s) ripete il valore a 4 s: oltre l'ultimo tempo una serie Path vale "
               "0, e un modo di periodo oltre 4 s non deve avere valore nullo.\n" // why 20 s
             : "# Il primo punto (0.05 Hz, 20 s) ripete il valore a 4 s: fuori dai suoi tempi una serie "
               "Path vale 0, e un modo di periodo oltre 4 s non deve avere valore nullo.\n"; // why 0.05 Hz
    if (python) {
        t += "tagSpettro = 1\n"; // the series' tag
        t += "ops.timeSeries('Path', tagSpettro, '-time', *" + x + ", '-values', *" + v + ", '-factor', " +
             f + ", '-useLast')\n"; // the Path series
    } else {
        t += "set tagSpettro 1\n"; // the series' tag
        t += "timeSeries Path $tagSpettro -time $" + x + " -values $" + v + " -factor $" + f +
             " -useLast\n"; // the Path series
    }
    if (!periodo) {
        // Frequencies are not for the command: said, and no command shown.
        return t +
               "# responseSpectrumAnalysis legge accelerazioni su periodi: questa curva non fa per essa.\n";
    }
    t += "# Prima eigen e modalProperties, poi responseSpectrumAnalysis; direzione 1, 2 o 3:\n"; // the order
    if (python) {
        t += "# ops.eigen(numeroModi)\n";                                           // 1: the modes
        t += "# ops.modalProperties()\n";                                           // 2: their properties
        t += "# direzione = 1\n";                                                   // not the built-in dir
        t += "# ops.responseSpectrumAnalysis(direzione, '-Tn', *Tn, '-Sa', *Sa)\n"; // 3: the analysis
    } else {
        t += "# eigen $numeroModi\n";                                   // 1: the modes
        t += "# modalProperties\n";                                     // 2: their properties
        t += "# responseSpectrumAnalysis $direzione -Tn $Tn -Sa $Sa\n"; // 3: the analysis
    }
    return t;
}

// OpenSees, Tcl or Python: the header as "#" comments, the factor to the
// model's units, the lists, the Path series with -factor and -useLast over
// one more point at 20 s (0.05 Hz first over the frequency) holding the
// last period's value, and the analysis' order as comments.
inline QByteArray OpenSees(bool python, Unita unita, Ascissa ascissa) {
    const bool g = unita == Unita::G;
    const bool periodo = ascissa == Ascissa::Periodo;
    QByteArray t = Testata("# ", unita, ascissa);
    if (python) {
        t += "import openseespy.opensees as ops\n"; // the module, as ops
    }
    t += g ? "# g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 (in/s2). "
             "Sa = SaG per g.\n" // what g is, and how to set it
           : "# Valori in m/s2; fattore verso le unità del modello: 1 (m), 1000 (mm), 39.3701 (in). "
             "Sa = SaMs2 per fattore.\n"; // what fattore is
    const QByteArray f = g ? "g" : "fattore";
    const QByteArray v = g ? "SaG" : "SaMs2";
    const QByteArray x = periodo ? "Tn" : "fn";
    // The file's numbers, with the point beyond the curve.
    const QByteArray ascisse =
        periodo ? (python ? "0, 0.15, 0.4, 2, 4, 20" : "0 0.15 0.4 2 4 20")
                : (python ? "0.05, 0.25, 0.5, 2.5, 6.666667" : "0.05 0.25 0.5 2.5 6.666667");
    QByteArray valori = periodo ? (g ? "0.35 0.5833333 0.5833333 0.1166667 0.07 0.07"
                                     : "3.432328 5.720546 5.720546 1.144109 0.6864655 0.6864655")
                                : (g ? "0.07 0.07 0.1166667 0.5833333 0.5833333"
                                     : "0.6864655 0.6864655 1.144109 5.720546 5.720546");
    if (python) {
        valori.replace(" ", ", ");
        t += f + " = " + (g ? "9.80665" : "1.0") + "\n"; // the factor
        t += x + " = [" + ascisse + "]\n";               // the abscissae
        t += v + " = [" + valori + "]\n";                // the file's values
    } else {
        t += "set " + f + " " + (g ? "9.80665" : "1.0") + "\n"; // the factor
        t += "set " + x + " {" + ascisse + "}\n";               // the abscissae
        t += "set " + v + " {" + valori + "}\n";                // the file's values
    }
    return t + Coda(python, unita, ascissa);
}

// Robot, periods only: "period value" with one blank, no header.
inline QByteArray Robot(Unita unita) {
    return Coppie(" ", "\n", unita, Ascissa::Periodo);
}

// Straus7: the table's name, the units' line, then "abscissa TAB factor".
inline QByteArray Straus7(Unita unita, Ascissa ascissa) {
    return QByteArray("TABLE NAME: Ordinanza 3274 - spettro di progetto SLU\n") + // the table's name
           (ascissa == Ascissa::Periodo ? "Period:[s] Factor\n"                   // factor over period
                                        : "Frequency:[Hz] Factor\n") +            // factor over frequency
           Coppie("\t", "\n", unita, ascissa);
}

// CSV, RFC 4180: the column titles, then the records; CR LF after each.
inline QByteArray Csv(Unita unita, Ascissa ascissa) {
    return QByteArray(ascissa == Ascissa::Periodo ? "T_s," : "f_Hz,") + // abscissa's title
           (unita == Unita::G ? "Sd_g\r\n" : "Sd_m/s2\r\n") +           // values' title, unit
           Coppie(",", "\r\n", unita, ascissa);
}

// TSV: as the CSV with TAB between the columns and LF.
inline QByteArray Tsv(Unita unita, Ascissa ascissa) {
    return QByteArray(ascissa == Ascissa::Periodo ? "T_s\t" : "f_Hz\t") + // abscissa's title
           (unita == Unita::G ? "Sd_g\n" : "Sd_m/s2\n") +                 // values' title, unit
           Coppie("\t", "\n", unita, ascissa);
}

// The regional CSV under Italian settings, for a spreadsheet opened with a
// double click: UTF-8 with a byte order mark, the CSV's titles and records
// with ";" between the fields and "," as the decimal mark, CR LF after each.
inline QByteArray CsvRegionaleItaliano(Unita unita) {
    if (unita == Unita::G) {
        return "\xEF\xBB\xBF"       // byte order mark
               "T_s;Sd_g\r\n"       // the titles, ";" between
               "0;0,35\r\n"         // T = 0: ag S
               "0,15;0,5833333\r\n" // TB, "," decimals
               "0,4;0,5833333\r\n"  // TC
               "2;0,1166667\r\n"    // TD
               "4;0,07\r\n";        // 4 s, CR LF ended too
    }
    return "\xEF\xBB\xBF"      // byte order mark
           "T_s;Sd_m/s2\r\n"   // the titles, the unit m/s2
           "0;3,432328\r\n"    // T = 0
           "0,15;5,720546\r\n" // TB
           "0,4;5,720546\r\n"  // TC
           "2;1,144109\r\n"    // TD
           "4;0,6864655\r\n";  // 4 s
}

inline QByteArray Atteso(Formato formato, Unita unita, Ascissa ascissa) {
    switch (formato) {
    case Formato::Csi:
        return Csi(unita, ascissa);
    case Formato::Midas:
        return Midas(unita);
    case Formato::OpenSeesTcl:
        return OpenSees(false, unita, ascissa);
    case Formato::OpenSeesPython:
        return OpenSees(true, unita, ascissa);
    case Formato::Robot:
        return Robot(unita);
    case Formato::Straus7:
        return Straus7(unita, ascissa);
    case Formato::Csv:
        return Csv(unita, ascissa);
    case Formato::Tsv:
        return Tsv(unita, ascissa);
    }
    return {};
}

} // namespace Brivona::Prove::FileSolutori
