// Command line of brivona-spettro: GNU-style options, read strictly.
#pragma once

#include "numtext/errore.h"
#include "numtext/fonteregionale.h"

#include "engine/altrispettri.h"
#include "formati/formatisolutori.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Brivona::Cli {

// What the tool prints instead of the spectrum file, if anything: the
// window's period boxes, its value table, or the spectrum at the periods of a
// list (--periodi).
enum class Uscita { File, Periodo, Frequenza, Pulsazione, Tabella, Periodi };

// Form of the spectrum file: the text file of the document window, CSV
// (RFC 4180, header "T_s,Sd_g"), TSV (header "T_s" TAB "Sd_g"), or the text
// a structural solver reads (formati/formatisolutori.h); for spreadsheets, an
// Excel workbook (foglio/cartellaxlsx.h, with -o only) or the CSV in the
// regional form (foglio/csvregionale.h).
enum class Formato { Testo, Csv, Tsv, Csi, Midas, OpenSees, Robot, Straus7, Xlsx, CsvRegionale };

// The options as typed, before their values are read.
struct OpzioniTestuali {
    QString zona = QStringLiteral("1");
    QString suolo = QStringLiteral("A");
    QString q = QStringLiteral("1.5");
    QString intervalli = QStringLiteral("20");
    std::optional<QString> output;
    std::optional<QString> locale;
    // The regional characters of every number text the tool writes: those
    // of --locale or of the environment, read once by main before any work.
    SeparatoriRegionali separatori;
    Formato formato = Formato::Testo;
    TipoSpettro spettro = TipoSpettro::Progetto;
    QString smorzamento = QStringLiteral("5"); // percent, read with the other numbers
    OpzioniSolutore::Unita unita = OpzioniSolutore::Unita::G;
    OpzioniSolutore::Ascissa ascissa = OpzioniSolutore::Ascissa::Periodo;
    std::optional<QString> svg; // the chart as SVG into this file
    std::optional<QString> png; // the chart as PNG into this file
    Uscita uscita = Uscita::File;
    QString valorePeriodo; // the value of --periodo, --frequenza or --pulsazione
    QString filePeriodi;   // the value of --periodi: a file, or "-" for standard input
    bool aiuto = false;
    bool versione = false;
    // The site spectra of the current code (--sito or --siti; see sito.h).
    // -s, -q, -n, --smorzamento, --formato, --unita, --ascissa and the
    // outputs serve them too; -z, --spettro, --svg and --png do not.
    struct Sito {
        std::optional<QString> coordinate; // --sito LAT,LON
        std::optional<QString> file;       // --siti FILE: "name lat lon" lines
        std::optional<QString> comune;     // --comune TESTO: a comune's reference point
        std::optional<QString> fileComuni; // --comuni FILE: one comune per line
        QString datum = QStringLiteral("wgs84");
        QString vn = QStringLiteral("50");
        QString classe = QStringLiteral("II");
        QString topografia = QStringLiteral("T1");
        QString stato = QStringLiteral("SLV");
        QString qVerticale = QStringLiteral("1.5");
        std::optional<QString> isole; // --isole N: the island group of Tabella 2
        std::optional<QString> dati;  // --dati FILE.sito: a saved site's inputs
        bool VRMinimo35 = false;      // from --dati only
        // The long names of the options given on the command line, in order
        // ("fattore-q" and "q" for -q): they win over the file of --dati.
        QStringList date;
        bool verticale = false;
        bool elastico = false;
        bool parametri = false; // the limit states' table and the report
        bool Richiesto() const noexcept { return coordinate || file || comune || fileComuni || dati; }
        bool DaiComuni() const noexcept { return comune || fileComuni; }
    } sito;
    // --elenco-comuni TESTO: the comuni the text fits, as TSV; no other
    // option but --locale goes with it.
    std::optional<QString> elencoComuni;
    // Acceleration records (see risposta.h): their response spectra
    // (--risposta) or the code's check of a set against the elastic
    // spectrum of the site or of the ordinance (--verifica). The files are
    // the value of the option and the operands after it, up to the next
    // argument that starts with "-".
    struct Accelerogrammi {
        QStringList risposta;                    // --risposta FILE...
        QStringList verifica;                    // --verifica FILE...
        std::optional<QString> tipo;             // --tipo naturali|artificiali|simulati
        std::optional<QString> periodoStruttura; // --periodo-struttura T
        std::optional<QString> intervallo;       // --intervallo T1,T2
        QString scala = QStringLiteral("auto");  // --scala auto|nessuna|F
        QString scalaMassima = QStringLiteral("4");
        QString grandezza = QStringLiteral("psa"); // --grandezza psa|sd|psv|sa
        std::optional<QString> passo;              // --passo DT, for one-column text files
        std::optional<QString> unitaRegistrazioni; // --unita-registrazioni g|ms2|cms2
        bool coppie = false; // --coppie: the files of --verifica two by two, the components of one history
        // --genera N: N artificial histories compatible with the site's or
        // the ordinance's elastic spectrum, written to -o CARTELLA and
        // checked with the artificial rule.
        std::optional<QString> genera;
        std::optional<QString> seme;        // --seme S, a 64-bit unsigned integer
        std::optional<QString> salita;      // --salita S, s
        std::optional<QString> stazionaria; // --stazionaria S, s
        std::optional<QString> discesa;     // --discesa S, s
        std::optional<QString> banda;       // --banda SOTTO,SOPRA: each history's band, percent
        bool operaGeotecnica = false;       // --opera-geotecnica: artificial histories are refused
        bool Richiesto() const noexcept { return !risposta.isEmpty() || !verifica.isEmpty() || genera; }
    } accelerogrammi;
};

// Bad usage: a refused input whose message (Italian) goes to standard
// error, exit 2.
using ErroreUso = Errore;

// Reads the arguments after the program name. Long options take
// "--name=value" or "--name value" and may be shortened to any unambiguous
// prefix; short ones "-n 20" or "-n20". A prefix keeps the meaning it had
// before later options were added: it is looked up among the options of the
// first generation that has any starting with it (so "--period" is still
// --periodo, and --periodi is reached by its whole name only). "--" ends the
// options. No operands are accepted. The last of a repeated option wins;
// --help or --version stop the reading where they stand.
// Refused combinations:
// - more than one of --periodo, --frequenza, --pulsazione, --tabella,
//   --periodi; any of them with -o, --formato other than testo, --svg or
//   --png;
// - --spettro other than progetto with --periodo, --frequenza, --pulsazione,
//   --tabella (the window's boxes and table hold Sd only), --svg or --png
//   (the window's chart);
// - --unita ms2 or --ascissa frequenza with --formato testo or without a
//   file (--periodo, ..., --periodi).
// - a site option (--datum, --vn, --classe, --topografia, --stato, --q,
//   --q-verticale, --verticale, --elastico, --parametri, --isole) without
//   --sito, --siti or --dati; --sito with --siti; any of them with -z,
//   --spettro other
//   than progetto, --svg or --png; --parametri with another output or with
//   --formato.
// - more than one of --sito, --siti, --comune, --comuni; --datum with
//   --comune or --comuni (a comune's point is WGS84); --elenco-comuni with
//   any option but --locale.
// --smorzamento is read as text here and checked by the caller; the
// ordinance spectra that do not depend on it (progetto, progetto-verticale)
// ignore it, the site spectra use it for every state.
// - an option of the records (--tipo, --periodo-struttura, --intervallo,
//   --scala, --scala-massima, --coppie, --grandezza, --passo,
//   --unita-registrazioni)
//   without --risposta or --verifica, or with the other one; --risposta with
//   --verifica; either with -z and --sito together, --siti, --periodo,
//   --frequenza, --pulsazione, --tabella, --svg, --png, --parametri or a
//   --spettro other than progetto or elastico; --risposta with a site or
//   check option or a --formato other than testo, csv, tsv; --verifica
//   without --tipo, without exactly one of --periodo-struttura and
//   --intervallo, with --periodi, --grandezza or a --formato other than
//   testo, opensees, csi.
std::optional<ErroreUso> LeggiArgomenti(const QStringList &argomenti, OpzioniTestuali &opzioni);

// The values of --formato and --spettro as typed ("csi", "progetto-verticale").
QLatin1StringView NomeFormato(Formato formato);
QLatin1StringView NomeSpettroOpzione(TipoSpettro tipo);

// Every option the tool reads, for its manual page and its shell completion:
// the long name without "--" and the letter of the short form (null when
// there is none), in the order of the option table.
struct NomeOpzione {
    QChar breve;
    QLatin1StringView lunga;
};
QList<NomeOpzione> NomiOpzioni();
// Every value --formato and --spettro take, in the order of the help.
QList<QLatin1StringView> NomiFormati();
QList<QLatin1StringView> NomiSpettri();

// Zone "1".."4"; soil "A", "B,C,E", "BCE", "D" (any case) or "1".."3".
std::optional<int> LeggiZona(const QString &testo);
std::optional<int> LeggiSuolo(const QString &testo);

QString TestoAiuto();
QString TestoVersione();

} // namespace Brivona::Cli
