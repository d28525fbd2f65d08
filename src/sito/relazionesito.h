// The report of a site's calculation, as a value: what was given, where the
// hazard comes from (the grid points with IDs, distances and weights, or the
// island group), the return periods and the tabulated ones around them, the
// parameters of the four limit states, the rules applied where the code
// leaves a choice, and every warning. The tool prints it as text, the
// window puts it in its PDF report.
#pragma once

#include "sito/calcolosito.h"
#include "sito/tabellatesti.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Brivona {

struct SezioneRelazione {
    QString titolo;
    QStringList righe; // paragraphs, before the tables
    QList<TabellaTesti> tabelle;
};

struct RelazioneSito {
    QString titolo;
    QStringList intestazione; // program and version, date
    QList<SezioneRelazione> sezioni;
};

struct InfoRelazione {
    QString versione; // the program's version; empty: the name alone
    QDate data;       // invalid: no date line
};

// Where the site's hazard comes from, in one sentence: the grid and the
// cell's points, or the island group of Tabella 2.
QString TestoFonte(const CalcoloSito &calcolo);
// The grid points used: ID, ED50 latitude and longitude, distance in m,
// weight; no rows for Tabella 2. This table, the next and the rules write
// their numbers with decimale (the regional decimal character).
TabellaTesti TabellaPunti(const CalcoloSito &calcolo, QChar decimale);
// The four limit states: PVR, TR, the tabulated TR around it, ag, F0, Tc*,
// Ss, Cc, St, S, TB, TC, TD.
TabellaTesti TabellaStati(const CalcoloSito &calcolo, QChar decimale);

// The rules the program follows where the texts of the code leave a choice,
// one sentence each, for the report.
QStringList RegoleApplicate(const CalcoloSito &calcolo, QChar decimale);

// The report. Numbers carry decimale (the regional decimal character), with
// the decimals a checker reads (ag and the ordinates 4, F0 and Tc* 3 to 4,
// distances in m with 1, weights 4).
RelazioneSito RelazioneDelSito(const CalcoloSito &calcolo, const InfoRelazione &info, QChar decimale);

// The report as plain text: the title, then each section's title, its
// paragraphs and its tables with columns padded by blanks; LF after every
// line.
QString TestoRelazione(const RelazioneSito &relazione);

// The parameters of the four limit states as TSV: the heading
// "stato PVR TR ag F0 Tc* Ss Cc St S TB TC TD" parted by TAB, then one line
// per state (SLO, SLD, SLV, SLC) with the general number text of each
// double (15 significant digits) and "." whatever the regional settings;
// TR is the one used (within 30..2475 years); LF after every line.
QByteArray TabellaParametriTsv(const CalcoloSito &calcolo);

} // namespace Brivona
