// Command line of brivona-spettro: GNU-style options, read strictly.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Brivona::Cli {

// What the tool prints instead of the spectrum file, if anything.
enum class Uscita { File, Periodo, Frequenza, Pulsazione, Tabella };

// Form of the spectrum file: the text file of the document window, CSV
// (RFC 4180, header "T_s,Sd_g"), TSV (header "T_s" TAB "Sd_g"), or the file
// another program reads (formatisolutori.h).
enum class Formato { Testo, Csv, Tsv, Csi, Midas, OpenSeesTcl, OpenSeesPython, Robot, Straus7 };

// The options as typed, before their values are read.
struct OpzioniTestuali {
    QString zona = QStringLiteral("1");
    QString suolo = QStringLiteral("A");
    QString q = QStringLiteral("1.5");
    QString intervalli = QStringLiteral("20");
    std::optional<QString> output;
    std::optional<QString> locale;
    Formato formato = Formato::Testo;
    std::optional<QString> svg; // the chart as SVG into this file
    std::optional<QString> png; // the chart as PNG into this file
    Uscita uscita = Uscita::File;
    QString valorePeriodo; // the value of --periodo, --frequenza or --pulsazione
    bool aiuto = false;
    bool versione = false;
    // The site spectra of the current code (--sito or --siti; see sito.h).
    // -s, -q, -n and the outputs serve them too; -z does not.
    struct Sito {
        std::optional<QString> coordinate; // --sito LAT,LON
        std::optional<QString> file;       // --siti FILE: "name lat lon" lines
        QString datum = QStringLiteral("wgs84");
        QString vn = QStringLiteral("50");
        QString classe = QStringLiteral("II");
        QString topografia = QStringLiteral("T1");
        QString stato = QStringLiteral("SLV");
        QString qVerticale = QStringLiteral("1.5");
        std::optional<QString> isole; // --isole N: the island group of Tabella 2
        bool verticale = false;
        bool elastico = false;
        bool parametri = false; // the limit states' table and the report
        bool Richiesto() const noexcept { return coordinate || file; }
    } sito;
    std::optional<QString> smorzamento; // --smorzamento XI, % of critical
};

// Bad usage: the message (Italian) that goes to standard error, exit 2.
struct ErroreUso {
    QString messaggio;
};

// Reads the arguments after the program name. Long options take
// "--name=value" or "--name value" and may be shortened to any unambiguous
// prefix; short ones "-n 20" or "-n20". "--" ends the options. No operands
// are accepted. The last of a repeated option wins; --help or --version stop
// the reading where they stand. At most one of --periodo, --frequenza,
// --pulsazione, --tabella, and none of them together with -o, --formato
// other than testo, --svg or --png. --formato takes testo, csv or tsv, and
// the formats of other programs (csi, midas, opensees, openseespy, robot,
// straus7). The site options ask for --sito or --siti (not both), which
// take no -z, --svg or --png; --parametri no other output and no --formato.
std::optional<ErroreUso> LeggiArgomenti(const QStringList &argomenti, OpzioniTestuali &opzioni);

// Zone "1".."4"; soil "A", "B,C,E", "BCE", "D" (any case) or "1".."3".
std::optional<int> LeggiZona(const QString &testo);
std::optional<int> LeggiSuolo(const QString &testo);

QString TestoAiuto();
QString TestoVersione();

} // namespace Brivona::Cli
