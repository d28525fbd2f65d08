/*
 * Turns a finished site computation into a readable report and into a tab-separated table of its
 * spectrum parameters. The report is made in two steps: RelazioneDelSito gathers titles, sentences
 * and tables of already formatted cells, then TestoRelazione lays them out as plain text without
 * knowing what they mean. The decimal character is therefore settled in the first step and passed
 * down to each helper, while the tab-separated table always uses the point. Nothing is kept
 * between calls, and the computation is only read.
 */
#include "sito/relazionesito.h"

#include "numtext/formato.h"
#include "sito/coordinate.h"
#include "sito/testintc.h"

#include <algorithm>

namespace Brivona {

namespace {

// Numbers for the tab-separated table, with a point whatever decimal character the report uses, so
// that other programs can read them.
QString Punto(double valore) {
    return TestoGenerale(valore, QLatin1Char('.'));
}

// The tabulated return periods that enclose the state's TR, as text. Two different ones give a
// range such as "475 - 975"; when TR1 and TR2 are equal there is nothing to interpolate between,
// and the single value is written once.
QString Intervallo(const StatoSito &s, QChar decimale) {
    const Ntc::ParametriSito &p = s.parametri;
    if (p.TR1 == p.TR2) {
        return NumeroBreve(p.TR1, 0, decimale);
    }
    return NumeroBreve(p.TR1, 0, decimale) + QStringLiteral(" - ") + NumeroBreve(p.TR2, 0, decimale);
}

} // namespace

// The sentence on where the hazard values come from. Tabella 2 is settled first because it is
// described by its island group; for the grid, the number of points used tells the cases apart.
QString TestoFonte(const CalcoloSito &c) {
    const Ntc::PosizioneSito &p = c.posizione;
    if (p.fonte == Ntc::Fonte::Tabella2) {
        return QStringLiteral("Pericolosità: Allegato B al D.M. 14/01/2008, Tabella 2, gruppo ") +
               QString::number(p.gruppoIsole) + QLatin1Char('.');
    }
    const QString fonte = QStringLiteral("Pericolosità: reticolo di riferimento, Allegato B al D.M. "
                                         "14/01/2008, Tabella 1; ");
    // One point means the site falls on it, three mean a cell with a missing vertex. The default
    // takes every other count, not just four, so a new kind of cell needs its own case here.
    switch (p.nodi.size()) {
    case 1:
        return fonte + QStringLiteral("il sito coincide con un punto del reticolo.");
    case 3:
        return fonte + QStringLiteral("maglia con un vertice mancante, 3 punti.");
    default:
        return fonte + QStringLiteral("maglia di 4 punti.");
    }
}

namespace {

// The behaviour factors as entered, followed by the SLD ones actually applied when they differ.
// With 2 entered for qSLD and 1.5 in the SLD design data, the line reads "q per SLD = 2, usato
// 1,5" with a decimal comma.
QString Fattori(const CalcoloSito &c, QChar decimale) {
    const DatiSito &d = c.dati;
    const Ntc::Progetto &sld = c.Stato(Ntc::StatoLimite::SLD).progetto;
    QString testo = QStringLiteral("Fattori di struttura: q = ") + TestoGenerale(d.q, decimale) +
                    QStringLiteral(" (SLV, SLC); q per SLD = ") + TestoGenerale(d.qSLD, decimale);
    // The design factor is optional, so its presence is tested before it is read. With no value,
    // or one equal to the input, nothing is added.
    if (sld.q && *sld.q != d.qSLD) {
        testo += QStringLiteral(", usato ") + TestoGenerale(*sld.q, decimale);
    }
    testo += QStringLiteral("; qv = ") + TestoGenerale(d.qVerticale, decimale);
    if (sld.qVerticale && *sld.qVerticale != d.qVerticale) {
        testo += QStringLiteral(" (SLD usato ") + TestoGenerale(*sld.qVerticale, decimale) + QLatin1Char(')');
    }
    return testo + QStringLiteral(". SLO: spettri elastici.");
}

} // namespace

// One row per grid point, in the order of posizione.nodi. The tables of values at the points
// follow the same order and repeat the ID, so a reader can match each weight to its values.
TabellaTesti TabellaPunti(const CalcoloSito &calcolo, QChar decimale) {
    const Ntc::PosizioneSito &p = calcolo.posizione;
    TabellaTesti nodi;
    nodi.didascalia = QStringLiteral("Punti del reticolo usati (coordinate ED50)");
    nodi.intestazione << QStringLiteral("ID") << QStringLiteral("lat [°]") << QStringLiteral("lon [°]")
                      << QStringLiteral("distanza [m]") << QStringLiteral("peso");
    for (const Ntc::NodoUsato &n : p.nodi) {
        nodi.righe << QStringList{QString::number(n.id), NumeroFisso(n.ed50.latitudine, 6, decimale),
                                  NumeroFisso(n.ed50.longitudine, 6, decimale),
                                  NumeroFisso(n.distanza, 1, decimale), NumeroFisso(n.peso, 4, decimale)};
    }
    return nodi;
}

// One row per limit state in the order of StatiLimite. Cells are matched to headings by position
// alone, so a column added or moved in the heading must be added or moved in the row too.
TabellaTesti TabellaStati(const CalcoloSito &calcolo, QChar decimale) {
    TabellaTesti stati;
    stati.didascalia = QStringLiteral("Parametri degli stati limite");
    stati.intestazione << QStringLiteral("stato") << QStringLiteral("PVR") << QStringLiteral("TR [anni]")
                       << QStringLiteral("TR tabulati") << QStringLiteral("ag [g]") << QStringLiteral("F0")
                       << QStringLiteral("Tc* [s]") << QStringLiteral("Ss") << QStringLiteral("Cc")
                       << QStringLiteral("St") << QStringLiteral("S") << QStringLiteral("TB [s]")
                       << QStringLiteral("TC [s]") << QStringLiteral("TD [s]");
    for (const Ntc::StatoLimite stato : StatiLimite) {
        const StatoSito &s = calcolo.Stato(stato);
        const Ntc::ParametriSpettro &x = s.spettro;
        // PVR is held as a fraction and shown as a percentage: 0.1 becomes 0.1 · 100 = 10, printed
        // "10%". The tab-separated table keeps the fraction.
        stati.righe << QStringList{NomeStatoLimite(stato),
                                   NumeroBreve(s.periodo.PVR * 100.0, 0, decimale) + QStringLiteral("%"),
                                   NumeroBreve(s.periodo.TR, 0, decimale),
                                   Intervallo(s, decimale),
                                   NumeroFisso(x.sito.ag, 4, decimale),
                                   NumeroFisso(x.sito.F0, 3, decimale),
                                   NumeroFisso(x.sito.TcStar, 3, decimale),
                                   NumeroFisso(x.Ss, 3, decimale),
                                   NumeroFisso(x.Cc, 3, decimale),
                                   NumeroFisso(x.St, 1, decimale),
                                   NumeroFisso(x.S, 3, decimale),
                                   NumeroFisso(x.TB, 3, decimale),
                                   NumeroFisso(x.TC, 3, decimale),
                                   NumeroFisso(x.TD, 3, decimale)};
    }
    return stati;
}

// The conventions the computation follows, as sentences for the report. They are fixed text, not
// derived from the code that applies them, so a change to one of those rules must be repeated
// here. Only the sentence on the minimum VR depends on the site's input.
QStringList RegoleApplicate(const CalcoloSito &calcolo, QChar decimale) {
    QStringList regole;
    // The two replace calls near the end bind to their own literal before the stream operator
    // does, so they touch only the sentence on the design spectra. There "0,2" and "1,5" are
    // rewritten with the requested decimal character: with a point they become "0.2" and "1.5".
    regole << QStringLiteral("Periodo di ritorno TR = -VR / ln(1 - PVR), con VR = VN · CU; le NTC 2018 non "
                             "fissano un minimo di VR: ") +
                  (calcolo.dati.VRMinimo35 ? QStringLiteral("opzione \"VR minimo 35 anni\" attiva.")
                                           : QStringLiteral("nessun minimo (opzione \"VR minimo 35 anni\" "
                                                            "non attiva), con un avviso sotto 35 anni."))
           << QStringLiteral("TR fuori dall'intervallo tabulato 30-2475 anni: si usa l'estremo più vicino, "
                             "con un avviso.")
           << QStringLiteral(
                  "Interpolazione in TR (Allegato A, eq. 2) di ag, F0 e Tc* separatamente, sui "
                  "logaritmi, tra i due TR tabulati che comprendono TR, a ciascun punto; poi nello "
                  "spazio (eq. 3) con pesi inversamente proporzionali alle distanze.")
           << QStringLiteral("Maglia del sito: tra le maglie dei quattro punti più vicini, la prima che "
                             "contiene il sito (bordo compreso), prima quelle di quattro vertici; su un lato "
                             "comune quella con il primo ID più basso. Maglia con un vertice mancante: i tre "
                             "vertici presenti. Sito entro 1 mm da un punto: i valori di quel punto.")
           << QStringLiteral("Distanze: linee geodetiche sull'ellissoide Internazionale 1924 (a = 6378388 m, "
                             "1/f = 297) dell'ED50, calcolate con GeographicLib.")
           << QStringLiteral("Datum: coordinate WGS84 portate in ED50 con la traslazione geocentrica inversa "
                             "di EPSG:1133 (+87, +98, +121 m), a quota zero.")
           << QStringLiteral("Isole della Tabella 2: il gruppo scelto da chi calcola; i suoi valori sono "
                             "interpolati in TR come quelli di un punto del reticolo.")
           << QStringLiteral("Spettro verticale: primo ramo come stampato nell'eq. 3.2.8, con η·F0 al "
                             "denominatore, così Sve(0) = ag·S·Fv/F0.")
           << QStringLiteral("Spettri di progetto di SLD, SLV e SLC, orizzontale e verticale: η sostituito "
                             "da 1/q e Sd(T) ≥ 0,2·ag per qualunque q; q di SLD al massimo 1,5 per entrambe "
                             "le componenti.")
                  .replace(QStringLiteral("0,2"), NumeroBreve(0.2, 1, decimale))
                  .replace(QStringLiteral("1,5"), NumeroBreve(1.5, 1, decimale))
           << QStringLiteral("Spettri calcolati da 0 a 4 s, con TB, TC e TD tra i periodi del diagramma; un "
                             "TD oltre 4 s resta fuori.");
    return regole;
}

// Builds the sections in reading order: site, structure, spectra, values at the grid points where
// they apply, rules, warnings. The order of the appends to sezioni is the order of the printed
// report, since TestoRelazione does not sort.
RelazioneSito RelazioneDelSito(const CalcoloSito &calcolo, const InfoRelazione &info, QChar decimale) {
    const DatiSito &d = calcolo.dati;
    const Ntc::PosizioneSito &p = calcolo.posizione;
    RelazioneSito r;
    r.titolo =
        QStringLiteral("Azione sismica NTC 2018 (D.M. 17/01/2018, §3.2) - spettri di risposta del sito");
    // Without a version the program's name stands alone, with no trailing blank.
    r.intestazione << (info.versione.isEmpty() ? QStringLiteral("Brivona")
                                               : QStringLiteral("Brivona ") + info.versione);
    // An invalid date leaves the line out, which also lets a caller produce a report that does not
    // change from day to day.
    if (info.data.isValid()) {
        r.intestazione << QStringLiteral("Data: ") + info.data.toString(QStringLiteral("dd/MM/yyyy"));
    }

    SezioneRelazione sito;
    sito.titolo = QStringLiteral("Sito");
    // Writes one position twice, in decimal degrees and then, in brackets, in degrees, minutes and
    // seconds. It is used for both datums, so the two lines can be compared item by item.
    const auto inGradi = [decimale](const QString &datum, const Ntc::Coordinate &c) {
        return datum + QStringLiteral(": ") + TestoGradi(c.latitudine, TipoAngolo::Latitudine, decimale) +
               QStringLiteral(", ") + TestoGradi(c.longitudine, TipoAngolo::Longitudine, decimale) +
               QStringLiteral(" (") + TestoGradiPrimiSecondi(c.latitudine, TipoAngolo::Latitudine, decimale) +
               QStringLiteral(", ") +
               TestoGradiPrimiSecondi(c.longitudine, TipoAngolo::Longitudine, decimale) + QLatin1Char(')');
    };
    // The first line repeats the numbers entered with their own datum; the next two give the same
    // site in WGS84 and ED50 from posizione. One of these two is thus the counterpart of the input
    // and the other its conversion.
    sito.righe << QStringLiteral("Coordinate inserite: lat ") +
                      TestoGenerale(d.sito.coordinate.latitudine, decimale) + QStringLiteral(", lon ") +
                      TestoGenerale(d.sito.coordinate.longitudine, decimale) +
                      (d.sito.datum == Ntc::Datum::ED50 ? QStringLiteral(" (ED50)")
                                                        : QStringLiteral(" (WGS84)"))
               << inGradi(QStringLiteral("WGS84"), p.wgs84) << inGradi(QStringLiteral("ED50"), p.ed50)
               << TestoFonte(calcolo);
    // The table of points belongs to the grid only: with Tabella 2 the values come from the chosen
    // group, which TestoFonte has already named.
    if (p.fonte == Ntc::Fonte::Reticolo) {
        sito.tabelle << TabellaPunti(calcolo, decimale);
    }
    r.sezioni << sito;

    SezioneRelazione opera;
    opera.titolo = QStringLiteral("Opera");
    // VN, CU and VR are read from the SLV state. They describe the structure, not a limit state:
    // what changes TR from state to state is PVR.
    const Ntc::PeriodoRitorno &pr = calcolo.Stato(Ntc::StatoLimite::SLV).periodo;
    // The product VN · CU is printed first, and the VR used is added only when it differs. With VN
    // = 10 and CU = 2 the product is 20; if the period holds VR = 35, the line goes on with
    // "usato" and 35. The comparison is exact, so it relies on VR being that same product when no
    // minimum has acted.
    opera.righe << QStringLiteral("Vita nominale VN = ") + TestoGenerale(d.VN, decimale) +
                       QStringLiteral(" anni, classe d'uso ") + NomeClasseUso(d.classe) +
                       QStringLiteral(" (CU = ") + TestoGenerale(pr.CU, decimale) +
                       QStringLiteral("): periodo di riferimento VR = ") +
                       NumeroBreve(pr.VN * pr.CU, 2, decimale) + QStringLiteral(" anni") +
                       (pr.VR != pr.VN * pr.CU
                            ? QStringLiteral(", usato ") + NumeroBreve(pr.VR, 2, decimale) +
                                  QStringLiteral(" anni.")
                            : QStringLiteral("."));
    r.sezioni << opera;

    SezioneRelazione spettro;
    spettro.titolo = QStringLiteral("Spettri");
    // St and η are printed once for the whole section, taken from the SLV state.
    const Ntc::ParametriSpettro &ps = calcolo.Stato(Ntc::StatoLimite::SLV).spettro;
    spettro.righe << QStringLiteral("Categoria di suolo ") + DescrizioneSuoloNtc(d.condizioni.suolo) +
                         QLatin1Char('.')
                  << QStringLiteral("Categoria topografica ") +
                         DescrizioneTopografia(d.condizioni.topografia) + QStringLiteral(": St = ") +
                         TestoGenerale(ps.St, decimale) + QLatin1Char('.')
                  << QStringLiteral("Smorzamento ξ = ") + TestoGenerale(d.condizioni.smorzamento, decimale) +
                         QStringLiteral(" %: η = ") + NumeroBreve(ps.eta, 4, decimale) + QLatin1Char('.')
                  << Fattori(calcolo, decimale)
                  << QStringLiteral("Diagramma dei periodi: ") + QString::number(d.intervalli) +
                         QStringLiteral(" intervalli uguali da 0 a 4 s, con TB, TC e TD aggiunti.");
    spettro.tabelle << TabellaStati(calcolo, decimale);
    TabellaTesti verticale;
    // The three periods in this caption are written here and not read from the states, whereas the
    // plateau columns below use verticale.TB. If the vertical periods change, the caption has to
    // change with them.
    verticale.didascalia = QStringLiteral("Componente verticale (TB = ") + NumeroBreve(0.05, 2, decimale) +
                           QStringLiteral(" s, TC = ") + NumeroBreve(0.15, 2, decimale) +
                           QStringLiteral(" s, TD = 1 s)");
    verticale.intestazione << QStringLiteral("stato") << QStringLiteral("Fv") << QStringLiteral("S")
                           << QStringLiteral("Sve(0) [g]") << QStringLiteral("Sdv(0) [g]")
                           << QStringLiteral("Sve plateau [g]") << QStringLiteral("Sdv plateau [g]");
    for (const Ntc::StatoLimite stato : StatiLimite) {
        const StatoSito &s = calcolo.Stato(stato);
        const Ntc::ParametriSpettro &x = s.spettro;
        // Sve is the elastic vertical ordinate and Sdv the design one, which also needs the
        // state's design data. Each is taken at T = 0 and at TB, where the rising first branch
        // ends and the plateau begins, so evaluating at TB gives the plateau value.
        verticale.righe << QStringList{NomeStatoLimite(stato),
                                       NumeroFisso(x.verticale.Fv, 3, decimale),
                                       NumeroFisso(x.verticale.S, 1, decimale),
                                       NumeroFisso(Ntc::Sve(x, 0.0), 4, decimale),
                                       NumeroFisso(Ntc::Sdv(x, s.progetto, 0.0), 4, decimale),
                                       NumeroFisso(Ntc::Sve(x, x.verticale.TB), 4, decimale),
                                       NumeroFisso(Ntc::Sdv(x, s.progetto, x.verticale.TB), 4, decimale)};
    }
    spettro.tabelle << verticale;
    r.sezioni << spettro;

    // Left out for the island groups and for a site on a grid point: with a single point there is
    // no mean to show, and its values are already the site's own in the table of limit states.
    if (p.fonte == Ntc::Fonte::Reticolo && p.nodi.size() > 1) {
        SezioneRelazione valori;
        valori.titolo = QStringLiteral("Valori ai punti del reticolo");
        valori.righe << QStringLiteral(
            "Ciascun punto interpolato in TR; il valore del sito è la media pesata "
            "con i pesi della tabella dei punti.");
        for (const Ntc::StatoLimite stato : StatiLimite) {
            const StatoSito &s = calcolo.Stato(stato);
            TabellaTesti t;
            t.didascalia = NomeStatoLimite(stato) + QStringLiteral(", TR = ") +
                           NumeroBreve(s.periodo.TR, 0, decimale) + QStringLiteral(" anni (tabulati ") +
                           Intervallo(s, decimale) + QLatin1Char(')');
            t.intestazione << QStringLiteral("ID") << QStringLiteral("ag [g]") << QStringLiteral("F0")
                           << QStringLiteral("Tc* [s]");
            // Points and values are paired by index, so valoriNodi must keep the order of nodi.
            // Both lengths bound the loop: if the lists differ, the rows stop at the shorter one
            // instead of reading past its end.
            for (std::size_t i = 0; i < p.nodi.size() && i < s.parametri.valoriNodi.size(); ++i) {
                const Ntc::ValoriPericolosita &v = s.parametri.valoriNodi[i];
                // One decimal more than in the table of limit states (ag has 5 against 4, F0 and
                // Tc* 4 against 3), so that a hand check of the weighted mean loses less to
                // rounding.
                t.righe << QStringList{QString::number(p.nodi[i].id), NumeroFisso(v.ag, 5, decimale),
                                       NumeroFisso(v.F0, 4, decimale), NumeroFisso(v.TcStar, 4, decimale)};
            }
            valori.tabelle << t;
        }
        r.sezioni << valori;
    }

    SezioneRelazione regole;
    regole.titolo = QStringLiteral("Regole applicate");
    regole.righe = RegoleApplicate(calcolo, decimale);
    r.sezioni << regole;

    SezioneRelazione avvisi;
    avvisi.titolo = QStringLiteral("Avvisi");
    for (const AvvisoSito &a : calcolo.Avvisi()) {
        avvisi.righe << TestoAvvisoSito(a, decimale);
    }
    // The section is printed even with no warnings, so the reader can tell "none" from "not
    // reported".
    if (avvisi.righe.isEmpty()) {
        avvisi.righe << QStringLiteral("Nessun avviso.");
    }
    r.sezioni << avvisi;
    return r;
}

// Lays the report out as plain text: title and heading lines, then for each section a blank line,
// the underlined title, its sentences and its tables. Every line ends with a line feed, the last
// one included.
QString TestoRelazione(const RelazioneSito &relazione) {
    // Appended in place, with no temporary per line: a batch writes one
    // report per site.
    QString testo;
    // A starting capacity, not a limit: a longer report makes the string grow.
    testo.reserve(8192);
    const auto riga = [&testo](const QString &t) {
        testo += t;
        testo += QLatin1Char('\n');
    };
    riga(relazione.titolo);
    for (const QString &r : relazione.intestazione) {
        riga(r);
    }
    for (const SezioneRelazione &sezione : relazione.sezioni) {
        testo += QLatin1Char('\n');
        riga(sezione.titolo);
        // One hyphen per UTF-16 unit of the title, which equals the visible length as long as each
        // character takes one unit.
        testo.append(QString(sezione.titolo.size(), QLatin1Char('-')));
        testo += QLatin1Char('\n');
        for (const QString &r : sezione.righe) {
            riga(r);
        }
        for (const TabellaTesti &t : sezione.tabelle) {
            if (!t.didascalia.isEmpty()) {
                testo += t.didascalia;
                testo += QStringLiteral(":\n");
            }
            // The headings fix the number of columns. A cell beyond the last heading is neither
            // measured nor written, and a row shorter than the headings simply ends early.
            QList<qsizetype> larghezze;
            for (const QString &c : t.intestazione) {
                larghezze << c.size();
            }
            // Each column grows to its widest cell: under the heading "ID", of 2 characters, a
            // cell "12345" brings the width to 5. All rows must be measured before scrivi is first
            // called, because it reads the finished widths.
            for (const QStringList &r : t.righe) {
                for (qsizetype i = 0; i < r.size() && i < larghezze.size(); ++i) {
                    larghezze[i] = std::max(larghezze[i], r[i].size());
                }
            }
            const auto scrivi = [&](const QStringList &celle) {
                testo += QStringLiteral("  ");
                for (qsizetype i = 0; i < celle.size() && i < larghezze.size(); ++i) {
                    testo += celle[i];
                    // Cells are padded to the column's width plus two blanks of separation: "ID"
                    // in a column of width 5 gets 5 blanks, so the next cell starts 7 characters
                    // on. The last cell of a row is not padded, which avoids blanks at the end of
                    // the line.
                    if (i + 1 < celle.size()) {
                        for (qsizetype k = celle[i].size(); k < larghezze[i] + 2; ++k) {
                            testo += QLatin1Char(' ');
                        }
                    }
                }
                testo += QLatin1Char('\n');
            };
            scrivi(t.intestazione);
            for (const QStringList &r : t.righe) {
                scrivi(r);
            }
        }
    }
    return testo;
}

// The parameters of the limit states for other programs: a heading line, then one line per state,
// in UTF-8. Unlike TabellaStati it has no column of tabulated return periods, gives PVR as a
// fraction and does not cut numbers to a fixed count of decimals.
QByteArray TabellaParametriTsv(const CalcoloSito &calcolo) {
    QString testo = QStringLiteral("stato\tPVR\tTR\tag\tF0\tTc*\tSs\tCc\tSt\tS\tTB\tTC\tTD\n");
    for (const Ntc::StatoLimite stato : StatiLimite) {
        const StatoSito &s = calcolo.Stato(stato);
        const Ntc::ParametriSpettro &x = s.spettro;
        // The fields must keep the order of the heading string above, since only their position
        // links a value to its name.
        const QStringList campi{NomeStatoLimite(stato),
                                Punto(s.periodo.PVR),
                                Punto(s.periodo.TR),
                                Punto(x.sito.ag),
                                Punto(x.sito.F0),
                                Punto(x.sito.TcStar),
                                Punto(x.Ss),
                                Punto(x.Cc),
                                Punto(x.St),
                                Punto(x.S),
                                Punto(x.TB),
                                Punto(x.TC),
                                Punto(x.TD)};
        testo += campi.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return testo.toUtf8();
}

} // namespace Brivona
