/*
 * Turns the command-line arguments into an OpzioniTestuali and refuses combinations that do not go
 * together. LeggiArgomenti walks the arguments once: it finds each option in one table, by letter,
 * full name or prefix, has Applica store the value, and notes which groups of options were given.
 * The rules between options run after the walk, so that they do not depend on the order of the
 * arguments, and the first one broken gives the error. Numbers are stored as the text given, not
 * parsed during the walk. The tables of names also serve the lookups from name to value and back.
 */
#include "cli/opzioni.h"

#include "numtext/lettura.h"

#include <QByteArray>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace Brivona::Cli {

namespace {

// One key per meaning, not per spelling: --fattore-q and --q share Q. The switch in Applica names
// every key and has no default, so a compiler can warn about a key added here without a case;
// without that case the option would be accepted and its value dropped.
enum class Chiave {
    Zona,
    Suolo,
    Q,
    Intervalli,
    Output,
    Locale,
    Periodo,
    Frequenza,
    Pulsazione,
    Tabella,
    Formato,
    Svg,
    Png,
    Aiuto,
    Versione,
    Spettro,
    Smorzamento,
    Periodi,
    Unita,
    Ascissa,
    Sito,
    Siti,
    Datum,
    Vn,
    Classe,
    Topografia,
    Stato,
    QVerticale,
    Verticale,
    Elastico,
    Parametri,
    Isole,
    Comune,
    Comuni,
    ElencoComuni,
    Genera,
    Seme,
    Salita,
    Stazionaria,
    Discesa,
    Banda,
    OperaGeotecnica,
    Risposta,
    Verifica,
    Tipo,
    PeriodoStruttura,
    Intervallo,
    Scala,
    ScalaMassima,
    Grandezza,
    Passo,
    UnitaRegistrazioni,
    Coppie,
    Dati
};

// One spelling of an option. The row alone decides how the argument is parsed (whether it takes a
// value) and which prefixes reach it; what the option does hangs on the key, in Applica.
struct Opzione {
    Chiave chiave;
    QChar breve; // null: long form only
    const char *lunga;
    // When false, a value given as --name=value is refused and the next argument is left alone;
    // when true, a missing value is an error.
    bool conValore;
    // 0 for the first options of the tool, then one more for each later set:
    // a prefix that named an option before a set was added keeps naming it.
    int generazione;
};

// The size must match the rows. A smaller number does not compile, but a larger one compiles and
// leaves zeroed rows at the end, with a null name and the key Zona. The order of the rows does not
// affect the lookup of names, since exact names come first and prefixes go by generation; it is
// the order NomiOpzioni returns.
constexpr std::array<Opzione, 55> Opzioni{{
    {Chiave::Zona, QLatin1Char('z'), "zona", true, 0},
    {Chiave::Suolo, QLatin1Char('s'), "suolo", true, 0},
    {Chiave::Q, QLatin1Char('q'), "fattore-q", true, 0},
    {Chiave::Intervalli, QLatin1Char('n'), "intervalli", true, 0},
    {Chiave::Output, QLatin1Char('o'), "output", true, 0},
    {Chiave::Locale, QChar(), "locale", true, 0},
    {Chiave::Periodo, QChar(), "periodo", true, 0},
    {Chiave::Frequenza, QChar(), "frequenza", true, 0},
    {Chiave::Pulsazione, QChar(), "pulsazione", true, 0},
    {Chiave::Tabella, QChar(), "tabella", false, 0},
    {Chiave::Formato, QChar(), "formato", true, 0},
    {Chiave::Svg, QChar(), "svg", true, 0},
    {Chiave::Png, QChar(), "png", true, 0},
    {Chiave::Aiuto, QChar(), "help", false, 0},
    {Chiave::Versione, QChar(), "version", false, 0},
    {Chiave::Spettro, QChar(), "spettro", true, 1},
    {Chiave::Smorzamento, QChar(), "smorzamento", true, 1},
    {Chiave::Periodi, QChar(), "periodi", true, 1},
    {Chiave::Unita, QChar(), "unita", true, 1},
    {Chiave::Ascissa, QChar(), "ascissa", true, 1},
    {Chiave::Sito, QChar(), "sito", true, 2},
    {Chiave::Siti, QChar(), "siti", true, 2},
    {Chiave::Datum, QChar(), "datum", true, 2},
    {Chiave::Vn, QChar(), "vn", true, 2},
    {Chiave::Classe, QChar(), "classe", true, 2},
    {Chiave::Topografia, QChar(), "topografia", true, 2},
    {Chiave::Stato, QChar(), "stato", true, 2},
    {Chiave::Q, QChar(), "q", true, 2},
    {Chiave::QVerticale, QChar(), "q-verticale", true, 2},
    {Chiave::Verticale, QChar(), "verticale", false, 2},
    {Chiave::Elastico, QChar(), "elastico", false, 2},
    {Chiave::Parametri, QChar(), "parametri", false, 2},
    {Chiave::Isole, QChar(), "isole", true, 2},
    {Chiave::Risposta, QChar(), "risposta", true, 3},
    {Chiave::Verifica, QChar(), "verifica", true, 3},
    {Chiave::Tipo, QChar(), "tipo", true, 3},
    {Chiave::PeriodoStruttura, QChar(), "periodo-struttura", true, 3},
    {Chiave::Intervallo, QChar(), "intervallo", true, 3},
    {Chiave::Scala, QChar(), "scala", true, 3},
    {Chiave::ScalaMassima, QChar(), "scala-massima", true, 3},
    {Chiave::Grandezza, QChar(), "grandezza", true, 3},
    {Chiave::Passo, QChar(), "passo", true, 3},
    {Chiave::UnitaRegistrazioni, QChar(), "unita-registrazioni", true, 3},
    {Chiave::Coppie, QChar(), "coppie", false, 3},
    {Chiave::Comune, QChar(), "comune", true, 4},
    {Chiave::Comuni, QChar(), "comuni", true, 4},
    {Chiave::ElencoComuni, QChar(), "elenco-comuni", true, 4},
    {Chiave::Genera, QChar(), "genera", true, 5},
    {Chiave::Seme, QChar(), "seme", true, 5},
    {Chiave::Salita, QChar(), "salita", true, 5},
    {Chiave::Stazionaria, QChar(), "stazionaria", true, 5},
    {Chiave::Discesa, QChar(), "discesa", true, 5},
    {Chiave::Banda, QChar(), "banda", true, 5},
    {Chiave::OperaGeotecnica, QChar(), "opera-geotecnica", false, 5},
    {Chiave::Dati, QChar(), "dati", true, 6},
}};

// Upper bound of the prefix search in CercaLunga. A new set of options must raise it too:
// otherwise its full names would work while its abbreviations would be reported as unknown.
constexpr int UltimaGenerazione = 6;

// The options of the records alone, after --risposta or --verifica.
bool DelleRegistrazioni(const Opzione &opzione) {
    // Generations 3 and 5 hold the options of the records; the three excluded keys choose the work
    // themselves, so they do not need another option beside them. For example --banda (5) and
    // --tipo (3) give true, --comune (4) and --genera (5) give false.
    return (opzione.generazione == 3 || opzione.generazione == 5) && opzione.chiave != Chiave::Risposta &&
           opzione.chiave != Chiave::Verifica && opzione.chiave != Chiave::Genera;
}

// The options of the site spectra alone; --q is -q under another name.
bool DelSito(const Opzione &opzione) {
    // True for options such as --vn or --datum, which mean something only once a site is given.
    // --comune and --comuni (generation 4) and --dati (6) are not caught here, so they never
    // become the option that lacks a site.
    return opzione.generazione == 2 && opzione.chiave != Chiave::Sito && opzione.chiave != Chiave::Siti &&
           opzione.chiave != Chiave::Q;
}

// Pairs a format with its name on the command line. The same rows are read in both directions, by
// LeggiFormato and by NomeFormato, so the two cannot disagree.
struct NomeFormatoRiga {
    Formato formato;
    const char *nome;
};

// A format without a row here cannot be chosen, and NomeFormato gives an empty name for it. The
// list in the error text of Applica and the one in TestoAiuto are written by hand and must follow
// a change here.
constexpr std::array<NomeFormatoRiga, 10> NomiFormato{{
    {Formato::Testo, "testo"},
    {Formato::Csv, "csv"},
    {Formato::Tsv, "tsv"},
    {Formato::Csi, "csi"},
    {Formato::Midas, "midas"},
    {Formato::OpenSees, "opensees"},
    {Formato::Robot, "robot"},
    {Formato::Straus7, "straus7"},
    {Formato::Xlsx, "xlsx"},
    {Formato::CsvRegionale, "csv-regionale"},
}};

// Same arrangement as NomeFormatoRiga, for the kinds of spectrum.
struct NomeSpettroRiga {
    TipoSpettro tipo;
    const char *nome;
};

// The names are those of --spettro, which need not resemble the enumerators: ElasticoVerticale is
// "verticale" and SldOrizzontale is "sld". The error text of Applica and TestoAiuto repeat them by
// hand.
constexpr std::array<NomeSpettroRiga, 7> NomiSpettro{{
    {TipoSpettro::Progetto, "progetto"},
    {TipoSpettro::Elastico, "elastico"},
    {TipoSpettro::ElasticoVerticale, "verticale"},
    {TipoSpettro::ProgettoVerticale, "progetto-verticale"},
    {TipoSpettro::SldOrizzontale, "sld"},
    {TipoSpettro::SldVerticale, "sld-verticale"},
    {TipoSpettro::Spostamento, "spostamento"},
}};

// Puts user text between single quotes for a message. Quotes inside the text are not escaped, so
// the result is for reading, not for parsing or for a shell.
QString Citato(const QString &testo) {
    return QLatin1Char('\'') + testo + QLatin1Char('\'');
}

// The refusals of this parser are all built here, so they share one kind of error and differ only
// in the text.
ErroreUso RifiutoUso(const QString &messaggio) {
    return Errore::Rifiuto(messaggio);
}

// An exact name, or else the one option the prefix starts in the first
// generation where it starts any.
const Opzione *CercaLunga(const QString &nome, bool &ambigua) {
    // Cleared first because a null result has two meanings: with ambigua true several options fit,
    // with false none does. The caller must read the flag before reporting an unknown option.
    ambigua = false;
    for (const Opzione &opzione : Opzioni) {
        // The exact pass covers the whole table before any prefix is tried. Without it "periodi"
        // would still work, but "q" or "sito" would depend on what other names begin with them,
        // and "periodo" could be clouded by a later "periodo-struttura" in the same generation.
        if (nome == QLatin1StringView(opzione.lunga)) {
            return &opzione;
        }
    }
    // An empty name comes from an argument such as "--=2". Every name starts with the empty
    // string, so the search below would call it ambiguous; returning here makes it an unknown
    // option instead.
    if (nome.isEmpty()) {
        return nullptr;
    }
    // Older generations win outright, so a match here ends the search even if later sets also fit.
    // "period" fits "periodo" in generation 0 and never reaches "periodi" in generation 1; "sp"
    // finds nothing in 0 and gives "spettro" in 1; "veri" goes on to generation 3 and gives
    // "verifica".
    for (int generazione = 0; generazione <= UltimaGenerazione; ++generazione) {
        const Opzione *trovata = nullptr;
        for (const Opzione &opzione : Opzioni) {
            if (opzione.generazione != generazione || !QLatin1StringView(opzione.lunga).startsWith(nome)) {
                continue;
            }
            // Two fits within one generation are ambiguous, and later generations are not asked to
            // settle it. For example "si" fits both "sito" and "siti" in generation 2, and "s"
            // fits "suolo" and "svg" in generation 0.
            if (trovata != nullptr) {
                ambigua = true;
                return nullptr;
            }
            trovata = &opzione;
        }
        // Reached after the whole generation was scanned, so the match is known to be the only one
        // in it.
        if (trovata != nullptr) {
            return trovata;
        }
    }
    return nullptr;
}

// Letters are case-sensitive: "-Z" is unknown. The null test keeps rows without a short form from
// matching an argument whose second character is the null character.
const Opzione *CercaBreve(QChar lettera) {
    for (const Opzione &opzione : Opzioni) {
        if (!opzione.breve.isNull() && opzione.breve == lettera) {
            return &opzione;
        }
    }
    return nullptr;
}

// The whole name must match, in lower case: unlike the names of the options, values cannot be
// abbreviated. No match gives an empty optional, and Applica turns that into the message.
std::optional<Formato> LeggiFormato(const QString &testo) {
    for (const NomeFormatoRiga &riga : NomiFormato) {
        if (testo == QLatin1StringView(riga.nome)) {
            return riga.formato;
        }
    }
    return std::nullopt;
}

// Same rule as LeggiFormato: exact names only, with no prefix and no change of case.
std::optional<TipoSpettro> LeggiSpettro(const QString &testo) {
    for (const NomeSpettroRiga &riga : NomiSpettro) {
        if (testo == QLatin1StringView(riga.nome)) {
            return riga.tipo;
        }
    }
    return std::nullopt;
}

// Stores one option that has been read and checks only what can be judged from its value alone;
// conflicts with other options wait for the end of the command line. For an option without a
// value, valore is a null string and its case ignores it, except --tabella, which stores it. A
// repeated option overwrites the earlier value, so the last one counts.
std::optional<ErroreUso> Applica(const Opzione &opzione, const QString &valore, OpzioniTestuali &opzioni,
                                 int &uscite, bool &periodi) {
    // The four options that replace the file by other output share one field, so a second choice
    // would hide the first. The counter keeps the trace of it, and LeggiArgomenti refuses the
    // command line when it passes 1.
    auto scegliUscita = [&](Uscita uscita) {
        // Only a change of choice counts: "--periodo 1 --periodo 2" leaves uscite at 1 and keeps
        // "2", while "--periodo 1 --tabella" brings it to 2 and is refused later. This needs
        // opzioni to arrive with an output that is none of the four, or the first choice would go
        // uncounted.
        if (opzioni.uscita != uscita) {
            ++uscite;
        }
        opzioni.uscita = uscita;
        // The one field serves all of them, whether the text is a period, a frequency or a
        // pulsation; uscita tells which. With --tabella it becomes a null string.
        opzioni.valorePeriodo = valore;
    };
    switch (opzione.chiave) {
    case Chiave::Zona:
        opzioni.zona = valore;
        break;
    case Chiave::Suolo:
        opzioni.suolo = valore;
        break;
    // Reached from -q, --fattore-q and --q alike, since both rows carry this key; the last one
    // given wins whatever its spelling.
    case Chiave::Q:
        opzioni.q = valore;
        break;
    case Chiave::Intervalli:
        opzioni.intervalli = valore;
        break;
    case Chiave::Output:
        opzioni.output = valore;
        break;
    case Chiave::Locale:
        opzioni.locale = valore;
        break;
    case Chiave::Periodo:
        scegliUscita(Uscita::Periodo);
        break;
    case Chiave::Frequenza:
        scegliUscita(Uscita::Frequenza);
        break;
    case Chiave::Pulsazione:
        scegliUscita(Uscita::Pulsazione);
        break;
    case Chiave::Tabella:
        scegliUscita(Uscita::Tabella);
        break;
    case Chiave::Formato:
        if (const auto formato = LeggiFormato(valore)) {
            opzioni.formato = *formato;
        } else {
            // The field keeps its earlier value on this path, and LeggiArgomenti returns at once,
            // so nothing after the bad option is read.
            return RifiutoUso(
                QStringLiteral("formato sconosciuto ") + Citato(valore) +
                QStringLiteral(" (testo, csv, tsv, csi, midas, opensees, robot, straus7, xlsx o "
                               "csv-regionale)"));
        }
        break;
    case Chiave::Spettro:
        if (const auto tipo = LeggiSpettro(valore)) {
            opzioni.spettro = *tipo;
        } else {
            return RifiutoUso(QStringLiteral("spettro sconosciuto ") + Citato(valore) +
                              QStringLiteral(" (progetto, elastico, verticale, progetto-verticale, sld, "
                                             "sld-verticale o spostamento)"));
        }
        break;
    case Chiave::Smorzamento:
        opzioni.smorzamento = valore;
        break;
    case Chiave::Periodi:
        opzioni.filePeriodi = valore;
        // A flag of its own instead of scegliUscita: --periodi is not counted among the four
        // choices, and its conflicts get their own messages. The output itself is set to Periodi
        // only after those checks.
        periodi = true;
        break;
    case Chiave::Unita:
        // Exact, lower-case words, compared here because there are just two; no table of names
        // exists for them, so a third unit needs a branch, the message below and the help text.
        if (valore == QLatin1String("g")) {
            opzioni.unita = OpzioniSolutore::Unita::G;
        } else if (valore == QLatin1String("ms2")) {
            opzioni.unita = OpzioniSolutore::Unita::MetriSecondo2;
        } else {
            return RifiutoUso(QStringLiteral("unità sconosciuta ") + Citato(valore) +
                              QStringLiteral(" (g o ms2)"));
        }
        break;
    case Chiave::Ascissa:
        // As for the unit, the chosen axis is kept as an enumerator. An explicit "periodo" equals
        // the value the later checks accept, so giving it is never refused by them.
        if (valore == QLatin1String("periodo")) {
            opzioni.ascissa = OpzioniSolutore::Ascissa::Periodo;
        } else if (valore == QLatin1String("frequenza")) {
            opzioni.ascissa = OpzioniSolutore::Ascissa::Frequenza;
        } else {
            return RifiutoUso(QStringLiteral("ascissa sconosciuta ") + Citato(valore) +
                              QStringLiteral(" (periodo o frequenza)"));
        }
        break;
    case Chiave::Sito:
        opzioni.sito.coordinate = valore;
        break;
    case Chiave::Siti:
        opzioni.sito.file = valore;
        break;
    case Chiave::Datum:
        opzioni.sito.datum = valore;
        break;
    case Chiave::Vn:
        opzioni.sito.vn = valore;
        break;
    case Chiave::Classe:
        opzioni.sito.classe = valore;
        break;
    case Chiave::Topografia:
        opzioni.sito.topografia = valore;
        break;
    case Chiave::Stato:
        opzioni.sito.stato = valore;
        break;
    case Chiave::QVerticale:
        opzioni.sito.qVerticale = valore;
        break;
    case Chiave::Verticale:
        // The options without a value can only switch something on; no option here sets them back
        // to false.
        opzioni.sito.verticale = true;
        break;
    case Chiave::Elastico:
        opzioni.sito.elastico = true;
        break;
    case Chiave::Parametri:
        opzioni.sito.parametri = true;
        break;
    case Chiave::Isole:
        opzioni.sito.isole = valore;
        break;
    case Chiave::Comune:
        opzioni.sito.comune = valore;
        break;
    case Chiave::Comuni:
        opzioni.sito.fileComuni = valore;
        break;
    case Chiave::ElencoComuni:
        opzioni.elencoComuni = valore;
        break;
    case Chiave::Risposta:
        // Starts a new list with the first file; LeggiArgomenti then appends the files that
        // follow. Given twice, "--risposta a b --risposta c" ends with the list "c" alone.
        opzioni.accelerogrammi.risposta = QStringList{valore};
        break;
    case Chiave::Verifica:
        opzioni.accelerogrammi.verifica = QStringList{valore};
        break;
    case Chiave::Tipo:
        opzioni.accelerogrammi.tipo = valore;
        break;
    case Chiave::PeriodoStruttura:
        opzioni.accelerogrammi.periodoStruttura = valore;
        break;
    case Chiave::Intervallo:
        opzioni.accelerogrammi.intervallo = valore;
        break;
    case Chiave::Scala:
        opzioni.accelerogrammi.scala = valore;
        break;
    case Chiave::ScalaMassima:
        opzioni.accelerogrammi.scalaMassima = valore;
        break;
    case Chiave::Grandezza:
        opzioni.accelerogrammi.grandezza = valore;
        break;
    case Chiave::Passo:
        opzioni.accelerogrammi.passo = valore;
        break;
    case Chiave::UnitaRegistrazioni:
        opzioni.accelerogrammi.unitaRegistrazioni = valore;
        break;
    case Chiave::Coppie:
        opzioni.accelerogrammi.coppie = true;
        break;
    case Chiave::Genera:
        opzioni.accelerogrammi.genera = valore;
        break;
    case Chiave::Seme:
        opzioni.accelerogrammi.seme = valore;
        break;
    case Chiave::Salita:
        opzioni.accelerogrammi.salita = valore;
        break;
    case Chiave::Stazionaria:
        opzioni.accelerogrammi.stazionaria = valore;
        break;
    case Chiave::Discesa:
        opzioni.accelerogrammi.discesa = valore;
        break;
    case Chiave::Banda:
        opzioni.accelerogrammi.banda = valore;
        break;
    case Chiave::OperaGeotecnica:
        opzioni.accelerogrammi.operaGeotecnica = true;
        break;
    case Chiave::Dati:
        opzioni.sito.dati = valore;
        break;
    case Chiave::Svg:
        opzioni.svg = valore;
        break;
    case Chiave::Png:
        opzioni.png = valore;
        break;
    case Chiave::Aiuto:
        opzioni.aiuto = true;
        break;
    case Chiave::Versione:
        opzioni.versione = true;
        break;
    }
    return std::nullopt;
}

// The rules of the site options, once the others have been checked.
std::optional<ErroreUso> ControllaSito(const OpzioniTestuali &opzioni, const Opzione *soloSito, bool zona) {
    // Runs last in LeggiArgomenti, so a conflict already refused there, such as -o with --tabella,
    // gets that message even when a site is given. These rules see the final output, with Periodi
    // already set.
    const OpzioniTestuali::Sito &sito = opzioni.sito;
    // Without a site there is nothing more to check, except that an option which refines a site
    // has no meaning; the message names the first one given.
    if (!sito.Richiesto()) {
        if (soloSito != nullptr) {
            return RifiutoUso(QStringLiteral("l'opzione ") +
                              Citato(QStringLiteral("--") + QLatin1StringView(soloSito->lunga)) +
                              QStringLiteral(" si usa solo con --sito, --siti o --dati"));
        }
        return std::nullopt;
    }
    // This pair is also covered by the count below; testing it first gives it the shorter message
    // that names just the two options.
    if (sito.coordinate && sito.file) {
        return RifiutoUso(QStringLiteral("--sito e --siti si escludono a vicenda"));
    }
    // Each presence becomes 0 or 1, so a sum above 1 means at least two sources for the place.
    // --dati is left out of the count and may stand beside one of them.
    if (int(bool(sito.coordinate)) + int(bool(sito.file)) + int(bool(sito.comune)) +
            int(bool(sito.fileComuni)) >
        1) {
        return RifiutoUso(QStringLiteral("--sito, --siti, --comune e --comuni si escludono a vicenda"));
    }
    // The value is judged, not the presence of the option: "--datum WGS84" with --comune passes,
    // since blanks and case are ignored, while "ed50" is refused because the point of the comune
    // is already in the other datum.
    if (sito.DaiComuni() && sito.datum.trimmed().toLower() != QLatin1String("wgs84")) {
        return RifiutoUso(
            QStringLiteral("--datum non si usa con --comune o --comuni (il punto del comune è in WGS84)"));
    }
    // Uses the flag collected during the walk instead of the text of the zone, so it tells whether
    // -z was written on the command line.
    if (zona) {
        return RifiutoUso(QStringLiteral("-z non si usa con --sito o --siti"));
    }
    // Compares with the value the check lets pass, so an explicit "--spettro progetto" beside a
    // site is accepted like no --spettro at all.
    if (opzioni.spettro != TipoSpettro::Progetto) {
        return RifiutoUso(QStringLiteral("--spettro non si usa con --sito o --siti (lo spettro del sito si "
                                         "sceglie con --stato, --elastico e --verticale)"));
    }
    if (opzioni.svg || opzioni.png) {
        return RifiutoUso(QStringLiteral("--svg e --png non si usano con --sito o --siti"));
    }
    // Also catches --periodi, because LeggiArgomenti has by now set uscita to Periodi. If that
    // assignment moved after this call, --parametri --periodi would slip through.
    if (sito.parametri && opzioni.uscita != Uscita::File) {
        return RifiutoUso(QStringLiteral(
            "--parametri non si usa con --periodo, --frequenza, --pulsazione, --tabella o --periodi"));
    }
    // An explicit "--formato testo" passes, since it cannot be told from the option being absent.
    // With a different format the option would have no effect on the table of parameters, hence
    // the refusal.
    if (sito.parametri && opzioni.formato != Formato::Testo) {
        return RifiutoUso(QStringLiteral("--parametri non si usa con --formato"));
    }
    return std::nullopt;
}

// The rules of --risposta and --verifica, once the options are read.
std::optional<ErroreUso> ControllaAccelerogrammi(OpzioniTestuali &opzioni, const Opzione *soloSito, bool zona,
                                                 int uscite, bool periodi, const QStringList &date) {
    // A view of part of opzioni, which this function also changes: with --risposta and --periodi
    // it sets uscita, the reason opzioni is not const. LeggiArgomenti returns this result
    // directly, so the rules after that call do not apply to the records, and what they share must
    // be tested here too.
    const OpzioniTestuali::Accelerogrammi &a = opzioni.accelerogrammi;
    const bool risposta = !a.risposta.isEmpty();
    const bool genera = a.genera.has_value();
    // The name shown in the messages common to the three works. It picks one by precedence when
    // several are given, which does no harm because the next check refuses that case before the
    // name is used.
    const QString nome = risposta ? QStringLiteral("--risposta")
                         : genera ? QStringLiteral("--genera")
                                  : QStringLiteral("--verifica");
    if (int(risposta) + int(!a.verifica.isEmpty()) + int(genera) > 1) {
        return RifiutoUso(QStringLiteral("--risposta, --verifica e --genera si escludono a vicenda"));
    }
    // The options of the generator go with --genera alone; the
    // geotechnical work with --verifica too.
    for (const QString &o : {QStringLiteral("--seme"), QStringLiteral("--salita"),
                             QStringLiteral("--stazionaria"), QStringLiteral("--discesa")}) {
        // date holds full names with their dashes, not what was typed: "--sal=2" is recorded as
        // "--salita" and is found here. A name added to this list must therefore be the one in the
        // table.
        if (!genera && date.contains(o)) {
            return RifiutoUso(QStringLiteral("l'opzione '") + o +
                              QStringLiteral("' si usa solo con --genera"));
        }
    }
    // Only the presence is tested, as with the others in date, so the message does not depend on
    // where the option stood on the command line.
    if (risposta && date.contains(QStringLiteral("--opera-geotecnica"))) {
        return RifiutoUso(QStringLiteral("l'opzione '--opera-geotecnica' si usa con --verifica o --genera"));
    }
    // The generated histories have no input files, so the options that describe or scale given
    // records are refused. --passo, --periodo-struttura and --intervallo are not in this list.
    if (genera) {
        for (const QString &o :
             {QStringLiteral("--tipo"), QStringLiteral("--scala"), QStringLiteral("--scala-massima"),
              QStringLiteral("--coppie"), QStringLiteral("--unita-registrazioni")}) {
            if (date.contains(o)) {
                return RifiutoUso(
                    QStringLiteral("l'opzione '") + o +
                    QStringLiteral("' non si usa con --genera (le storie generate sono artificiali)"));
            }
        }
        // Several histories need a folder, so both a missing -o and "-", the standard output, are
        // refused. Whether the folder exists is not checked at this point.
        if (!opzioni.output || *opzioni.output == QLatin1String("-")) {
            return RifiutoUso(
                QStringLiteral("--genera scrive le storie in -o CARTELLA (una cartella esistente)"));
        }
    }
    // One is enough to refuse: more than one was already turned away in LeggiArgomenti with the
    // message on the four choices.
    if (uscite > 0) {
        return RifiutoUso(nome +
                          QStringLiteral(" non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    if (opzioni.svg || opzioni.png) {
        return RifiutoUso(QStringLiteral("--svg e --png non si usano con ") + nome);
    }
    if (opzioni.sito.parametri) {
        return RifiutoUso(QStringLiteral("--parametri non si usa con ") + nome);
    }
    if (opzioni.sito.file) {
        return RifiutoUso(QStringLiteral("--siti non si usa con ") + nome +
                          QStringLiteral(" (un sito: --sito)"));
    }
    // Progetto is let through because it is also what stands when --spettro is not given; Elastico
    // names the spectrum that is used as reference. The other five are refused with their name.
    if (opzioni.spettro != TipoSpettro::Progetto && opzioni.spettro != TipoSpettro::Elastico) {
        return RifiutoUso(QStringLiteral("--spettro ") + NomeSpettroOpzione(opzioni.spettro) +
                          QStringLiteral(" non si usa con ") + nome +
                          QStringLiteral(" (lo spettro di riferimento è quello elastico)"));
    }
    // Gives the error if the option was written, or nothing, so the loop below can return the
    // first offender in the order of its list, not in the order of the command line.
    const auto soloVerifica = [&](const QString &opzione) -> std::optional<ErroreUso> {
        if (date.contains(opzione)) {
            return RifiutoUso(QStringLiteral("l'opzione '") + opzione +
                              QStringLiteral("' si usa solo con --verifica"));
        }
        return std::nullopt;
    };
    // The whole of --risposta is settled in this block, which returns in every case; the checks
    // after it concern --verifica and --genera only.
    if (risposta) {
        for (const QString &o :
             {QStringLiteral("--tipo"), QStringLiteral("--periodo-struttura"), QStringLiteral("--intervallo"),
              QStringLiteral("--scala"), QStringLiteral("--scala-massima"), QStringLiteral("--coppie")}) {
            if (auto e = soloVerifica(o)) {
                return e;
            }
        }
        // Response spectra come from the records alone. soloSito is tested beside Richiesto
        // because an option such as --vn may be given without a site, and would otherwise be
        // ignored in silence.
        if (opzioni.sito.Richiesto() || soloSito != nullptr || zona) {
            return RifiutoUso(
                QStringLiteral("--risposta non usa il sito né la zona (lo spettro di riferimento serve "
                               "solo a --verifica)"));
        }
        // Testo is accepted because it is the value without --formato; the message tells that it
        // stands for tsv here. An explicit "--formato testo" cannot be told apart and passes as
        // well.
        if (opzioni.formato != Formato::Testo && opzioni.formato != Formato::Csv &&
            opzioni.formato != Formato::Tsv && opzioni.formato != Formato::Xlsx) {
            return RifiutoUso(QStringLiteral("con --risposta --formato è tsv (predefinito), csv o xlsx"));
        }
        // The same rule as for the other spectra, repeated because this path leaves before
        // reaching that check.
        if (opzioni.formato == Formato::Xlsx && (!opzioni.output || *opzioni.output == QLatin1String("-"))) {
            return RifiutoUso(
                QStringLiteral("--formato xlsx scrive un file binario: si usa con -o FILE.xlsx, "
                               "non sullo standard output"));
        }
        if (opzioni.ascissa != OpzioniSolutore::Ascissa::Periodo) {
            return RifiutoUso(QStringLiteral("--ascissa non si usa con --risposta"));
        }
        // Unlike the path without records, --periodi may be combined here with -o and with csv,
        // tsv or xlsx. uscite is 0 at this point, so no other choice is overwritten.
        if (periodi) {
            opzioni.uscita = Uscita::Periodi;
        }
        return std::nullopt;
    }
    // From here on the work is --verifica or --genera. The quantity is refused for both, since
    // they compare pseudo-acceleration.
    if (date.contains(QStringLiteral("--grandezza"))) {
        return RifiutoUso(
            QStringLiteral("l'opzione '--grandezza' si usa solo con --risposta (la verifica legge "
                           "la pseudo-accelerazione)"));
    }
    if (periodi) {
        return RifiutoUso(QStringLiteral("--periodi non si usa con --verifica (i periodi sono quelli "
                                         "dell'intervallo)"));
    }
    // --genera is exempt because its histories are artificial by construction, and --tipo has been
    // refused with it above.
    if (!a.tipo && !genera) {
        return RifiutoUso(QStringLiteral("--verifica richiede --tipo naturali, artificiali o simulati"));
    }
    // For --genera the interval is optional: neither option or one of them is fine, and only the
    // pair is refused.
    if (genera && a.periodoStruttura && a.intervallo) {
        return RifiutoUso(QStringLiteral("--periodo-struttura e --intervallo si escludono a vicenda"));
    }
    // Equal presence means both or neither. "--intervallo 0.2,2" alone gives false and true and
    // passes; with --periodo-struttura added it is true and true and is refused; with neither it
    // is false and false and is refused too.
    if (!genera && a.periodoStruttura.has_value() == a.intervallo.has_value()) {
        return RifiutoUso(
            QStringLiteral("--verifica richiede una delle due: --periodo-struttura T o --intervallo "
                           "T1,T2"));
    }
    // Here the format is that of the records written with -o, not that of the table, so only three
    // of the ten names have a meaning.
    if (opzioni.formato != Formato::Testo && opzioni.formato != Formato::OpenSees &&
        opzioni.formato != Formato::Csi) {
        return RifiutoUso(QStringLiteral("con ") + nome +
                          QStringLiteral(" --formato è testo (predefinito), opensees o csi: la forma "
                                         "delle registrazioni scritte in -o CARTELLA"));
    }
    if (opzioni.ascissa != OpzioniSolutore::Ascissa::Periodo) {
        return RifiutoUso(QStringLiteral("--ascissa non si usa con ") + nome);
    }
    // The reference spectrum comes from the site or from the zone, never from both. ControllaSito
    // has the same rule, but it is not called for the records.
    if (opzioni.sito.Richiesto() && zona) {
        return RifiutoUso(QStringLiteral("-z non si usa con --sito o --siti"));
    }
    // Tested whether or not a site was given, so it comes before the general message about a site
    // option without its site.
    if (opzioni.sito.verticale) {
        return RifiutoUso(QStringLiteral("--verticale non si usa con ") + nome +
                          QStringLiteral(" (la verifica è della componente "
                                         "orizzontale)"));
    }
    // With no site the reference is that of the zone, and options such as --classe or --stato
    // would change nothing; the first one given is named.
    if (!opzioni.sito.Richiesto() && soloSito != nullptr) {
        return RifiutoUso(QStringLiteral("l'opzione ") +
                          Citato(QStringLiteral("--") + QLatin1StringView(soloSito->lunga)) +
                          QStringLiteral(" si usa solo con --sito o --siti"));
    }
    return std::nullopt;
}

} // namespace

// Reads the arguments in order, stopping at the first that cannot be accepted, then checks the
// combinations. An empty result means success; on an error opzioni keeps what was already stored
// and must not be used. The list must not contain the name of the program, which would be refused
// as an unexpected argument.
std::optional<ErroreUso> LeggiArgomenti(const QStringList &argomenti, OpzioniTestuali &opzioni) {
    int uscite = 0;       // distinct choices among --periodo, --frequenza, --pulsazione, --tabella
    bool periodi = false; // --periodi
    const Opzione *soloSito = nullptr;          // the first site option given
    const Opzione *soloRegistrazioni = nullptr; // the first option of the records given
    QStringList dateRegistrazioni;              // the names of the options of the records given
    bool zona = false;
    const Opzione *conElenco = nullptr; // the first option other than --elenco-comuni and --locale
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        // Each round consumes one option and may advance i further, past its value and past the
        // list of files; what is left at the top of the loop must be an option again.
        const QString &argomento = argomenti[i];
        const Opzione *opzione = nullptr;
        QString nomeMostrato;
        std::optional<QString> valore;
        // The conventional end of the options. No free arguments exist, so something after it is
        // an error; a lone "--" at the end is accepted and goes on to the checks.
        if (argomento == QLatin1String("--")) {
            if (i + 1 < argomenti.size()) {
                return RifiutoUso(QStringLiteral("argomento non previsto ") + Citato(argomenti[i + 1]));
            }
            break;
        }
        if (argomento.startsWith(QLatin1String("--"))) {
            // The first "=" splits the argument, so later ones belong to the value. For "--zona=2"
            // the sign is at 6: the name is mid(2, 4), "zona", and the value starts at 7. Without
            // a sign the length -1 takes the rest.
            const qsizetype uguale = argomento.indexOf(QLatin1Char('='));
            const QString nome = argomento.mid(2, uguale < 0 ? -1 : uguale - 2);
            bool ambigua = false;
            opzione = CercaLunga(nome, ambigua);
            if (ambigua) {
                return RifiutoUso(QStringLiteral("l'opzione ") + Citato(QStringLiteral("--") + nome) +
                                  QStringLiteral(" è ambigua"));
            }
            if (opzione == nullptr) {
                return RifiutoUso(QStringLiteral("opzione non riconosciuta ") +
                                  Citato(QStringLiteral("--") + nome));
            }
            // Messages from here on show the full name even if an abbreviation was typed, so the
            // user sees which option was understood.
            nomeMostrato = QStringLiteral("--") + QLatin1StringView(opzione->lunga);
            if (uguale >= 0) {
                if (!opzione->conValore) {
                    return RifiutoUso(QStringLiteral("l'opzione ") + Citato(nomeMostrato) +
                                      QStringLiteral(" non accetta argomenti"));
                }
                // The optional is set even when nothing follows the sign: "--output=" gives an
                // empty value and does not take the next argument.
                valore = argomento.mid(uguale + 1);
            }
        } else if (argomento.size() >= 2 && argomento.startsWith(QLatin1Char('-'))) {
            opzione = CercaBreve(argomento[1]);
            if (opzione == nullptr) {
                return RifiutoUso(QStringLiteral("opzione non valida ") + Citato(argomento.left(2)));
            }
            nomeMostrato = argomento.left(2);
            // The rest of the argument is the value, as in "-z2". All five letters in the table
            // take one, so letters are not grouped, and an "=" after the letter would be part of
            // the value.
            if (argomento.size() > 2) {
                valore = argomento.mid(2);
            }
        } else {
            return RifiutoUso(QStringLiteral("argomento non previsto ") + Citato(argomento));
        }

        if (opzione->conValore && !valore) {
            if (i + 1 >= argomenti.size()) {
                return RifiutoUso(QStringLiteral("l'opzione ") + Citato(nomeMostrato) +
                                  QStringLiteral(" richiede un argomento"));
            }
            // The next argument is taken whatever it begins with. This is needed for "-o -" and
            // for coordinates with a negative latitude, but it also means that "-o --tabella"
            // gives the name "--tabella" to the output.
            valore = argomenti[++i];
        }
        // value_or turns the absent value of a plain switch into a null string. An error leaves at
        // once, before the option is recorded as given.
        if (auto errore = Applica(*opzione, valore.value_or(QString()), opzioni, uscite, periodi)) {
            return errore;
        }
        // Records every accepted option, not just those of the site, by the full name in its row
        // and with repeats. -q is stored as "fattore-q" and --q as "q", so a reader looking for
        // the factor must test both.
        opzioni.sito.date.append(QLatin1StringView(opzione->lunga));
        if (DelSito(*opzione) && soloSito == nullptr) {
            soloSito = opzione;
        }
        if (DelleRegistrazioni(*opzione)) {
            if (soloRegistrazioni == nullptr) {
                soloRegistrazioni = opzione;
            }
            // The dashes are added because ControllaAccelerogrammi looks up whole names such as
            // "--tipo"; without them its tests would never match.
            dateRegistrazioni << QStringLiteral("--") + QLatin1StringView(opzione->lunga);
        }
        // Must come after Applica, which has just replaced the list with the first file; this only
        // appends to it.
        if (opzione->chiave == Chiave::Risposta || opzione->chiave == Chiave::Verifica) {
            QStringList &file = opzione->chiave == Chiave::Risposta ? opzioni.accelerogrammi.risposta
                                                                    : opzioni.accelerogrammi.verifica;
            // Stops before an argument that starts with "-", leaving it for the next round.
            // "--verifica a.txt b.txt --tipo naturali" gives two files. It works after
            // "--verifica=a.txt" too, and a file whose name begins with "-" can only be the first.
            while (i + 1 < argomenti.size() && !argomenti[i + 1].startsWith(QLatin1Char('-'))) {
                file << argomenti[++i];
            }
        }
        zona = zona || opzione->chiave == Chiave::Zona;
        // Only whether it is null matters later. --elenco-comuni may be repeated and may stand
        // with --locale in either order.
        if (conElenco == nullptr && opzione->chiave != Chiave::ElencoComuni &&
            opzione->chiave != Chiave::Locale) {
            conElenco = opzione;
        }
        // Help and version win over what follows and skip the rules on combinations, so "--help"
        // works beside options that conflict. A mistake before it is still reported, because the
        // walk meets it first.
        if (opzioni.aiuto || opzioni.versione) {
            return std::nullopt;
        }
    }
    // Looking up names is a work of its own, so it is settled before the other rules; otherwise
    // "--elenco-comuni X --tipo Y" would complain about the records instead.
    if (opzioni.elencoComuni && conElenco != nullptr) {
        return RifiutoUso(QStringLiteral("--elenco-comuni non si usa con altre opzioni (solo --locale)"));
    }
    if (uscite > 1) {
        return RifiutoUso(
            QStringLiteral("--periodo, --frequenza, --pulsazione e --tabella si escludono a vicenda"));
    }
    // The records have their own rules, opposite to some below: --risposta allows -o with
    // --periodi, for one. This must follow the check on uscite, which ControllaAccelerogrammi
    // relies on.
    if (opzioni.accelerogrammi.Richiesto()) {
        return ControllaAccelerogrammi(opzioni, soloSito, zona, uscite, periodi, dateRegistrazioni);
    }
    // Without one of the three works, an option of the records would be ignored; the first one
    // given is named instead.
    if (soloRegistrazioni != nullptr) {
        return RifiutoUso(QStringLiteral("l'opzione ") +
                          Citato(QStringLiteral("--") + QLatin1StringView(soloRegistrazioni->lunga)) +
                          QStringLiteral(" si usa solo con --risposta, --verifica o --genera"));
    }
    // uscite is 0 or 1 from here on, since larger counts were refused. The single row or the table
    // goes to the standard output, hence no file, no format and no drawing with it.
    if (uscite == 1 && opzioni.output) {
        return RifiutoUso(
            QStringLiteral("-o non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    if (uscite == 1 && opzioni.formato != Formato::Testo) {
        return RifiutoUso(
            QStringLiteral("--formato non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    if (uscite == 1 && (opzioni.svg || opzioni.png)) {
        return RifiutoUso(QStringLiteral(
            "--svg e --png non si usano con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    // The texts above are the tool's first ones; the later options get
    // their own, so that a command line refused before reads as it did.
    if (periodi) {
        if (uscite > 0) {
            return RifiutoUso(
                QStringLiteral("--periodi non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
        }
        if (opzioni.output) {
            return RifiutoUso(QStringLiteral("-o non si usa con --periodi"));
        }
        if (opzioni.formato != Formato::Testo) {
            return RifiutoUso(QStringLiteral("--formato non si usa con --periodi"));
        }
        if (opzioni.svg || opzioni.png) {
            return RifiutoUso(QStringLiteral("--svg e --png non si usano con --periodi"));
        }
        // Set only after the checks, when none of the four choices was made, so it overwrites
        // nothing. The rules on the unit and the axis and those of ControllaSito depend on this
        // value.
        opzioni.uscita = Uscita::Periodi;
    }
    // --periodi is allowed with the other spectra, while the four single choices are not; -o and
    // --formato stay free as well.
    if (opzioni.spettro != TipoSpettro::Progetto) {
        const QString spettro = QStringLiteral("--spettro ") + NomeSpettroOpzione(opzioni.spettro);
        if (uscite > 0) {
            return RifiutoUso(spettro +
                              QStringLiteral(" non si usa con --periodo, --frequenza, --pulsazione o "
                                             "--tabella (i valori ai periodi voluti: --periodi)"));
        }
        if (opzioni.svg || opzioni.png) {
            return RifiutoUso(
                QStringLiteral("--svg e --png disegnano lo spettro di progetto: non si usano con ") +
                spettro);
        }
    }
    // Both options change how a file is written, so they need a file and a format other than the
    // default text. "--unita ms2" alone is refused, and with "--formato csv" it passes. Explicit
    // "g" and "periodo" count as not given.
    if (opzioni.unita != OpzioniSolutore::Unita::G || opzioni.ascissa != OpzioniSolutore::Ascissa::Periodo) {
        // When both differ from their usual values the unit is named, so correcting it can bring
        // up the same message for the axis.
        const QString scelta = opzioni.unita != OpzioniSolutore::Unita::G
                                   ? QStringLiteral("--unita ms2")
                                   : QStringLiteral("--ascissa frequenza");
        if (opzioni.uscita != Uscita::File) {
            return RifiutoUso(
                scelta + QStringLiteral(
                             " non si usa con --periodo, --frequenza, --pulsazione, --tabella o --periodi"));
        }
        if (opzioni.formato == Formato::Testo) {
            return RifiutoUso(scelta + QStringLiteral(" non si usa con --formato testo"));
        }
    }
    // A workbook is binary: it goes into a file, never into a terminal.
    if (opzioni.formato == Formato::Xlsx && (!opzioni.output || *opzioni.output == QLatin1String("-"))) {
        return RifiutoUso(
            QStringLiteral("--formato xlsx scrive un file binario: si usa con -o FILE.xlsx (o -o "
                           "CARTELLA con --siti), non sullo standard output"));
    }
    // Midas and Robot read their spectra over the period only.
    if (opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza &&
        (opzioni.formato == Formato::Midas || opzioni.formato == Formato::Robot)) {
        // The format name comes from the table, while the program name is written out for the
        // sentence; the condition above leaves only two cases.
        const bool midas = opzioni.formato == Formato::Midas;
        return RifiutoUso(QStringLiteral("--ascissa frequenza non si usa con --formato ") +
                          NomeFormato(opzioni.formato) + QStringLiteral(": ") +
                          (midas ? QStringLiteral("Midas") : QStringLiteral("Robot")) +
                          QStringLiteral(" legge gli spettri solo in funzione del periodo."));
    }
    return ControllaSito(opzioni, soloSito, zona);
}

// The reverse of LeggiFormato. The view points at a literal of the table, which lives as long as
// the program, so it can be kept without copying. A value without a row gives an empty view.
QLatin1StringView NomeFormato(Formato formato) {
    for (const NomeFormatoRiga &riga : NomiFormato) {
        if (riga.formato == formato) {
            return QLatin1StringView(riga.nome);
        }
    }
    return {};
}

// Used in the messages above to show the chosen spectrum as the user would type it. Same lifetime
// and same empty result as NomeFormato.
QLatin1StringView NomeSpettroOpzione(TipoSpettro tipo) {
    for (const NomeSpettroRiga &riga : NomiSpettro) {
        if (riga.tipo == tipo) {
            return QLatin1StringView(riga.nome);
        }
    }
    return {};
}

// Gives every spelling in the order of the table, so the factor appears twice, once with its
// letter and once as "q". The letter is null for options with a long form only.
QList<NomeOpzione> NomiOpzioni() {
    QList<NomeOpzione> nomi;
    for (const Opzione &opzione : Opzioni) {
        nomi.append({opzione.breve, QLatin1StringView(opzione.lunga)});
    }
    return nomi;
}

// Taken from the table read by LeggiFormato, so a name in this list is accepted by --formato as it
// stands.
QList<QLatin1StringView> NomiFormati() {
    QList<QLatin1StringView> nomi;
    for (const NomeFormatoRiga &riga : NomiFormato) {
        nomi.append(QLatin1StringView(riga.nome));
    }
    return nomi;
}

// As NomiFormati, for the values of --spettro.
QList<QLatin1StringView> NomiSpettri() {
    QList<QLatin1StringView> nomi;
    for (const NomeSpettroRiga &riga : NomiSpettro) {
        nomi.append(QLatin1StringView(riga.nome));
    }
    return nomi;
}

// Accepts exactly one character from 1 to 4: "02", " 2" and "5" give an empty result. The range
// test also makes the subtraction sound, since the digits are consecutive: for "3" it is 51 - 48 =
// 3.
std::optional<int> LeggiZona(const QString &testo) {
    if (testo.size() == 1 && testo[0] >= QLatin1Char('1') && testo[0] <= QLatin1Char('4')) {
        return testo[0].unicode() - u'0';
    }
    return std::nullopt;
}

// Reduces the spellings to the number of the group, 1 to 3. Case is ignored but blanks are not:
// "bce" gives 2 and "B, C, E" gives nothing. A single "B", "C" or "E" is not accepted here, only
// the group as a whole.
std::optional<int> LeggiSuolo(const QString &testo) {
    const QString maiuscolo = testo.toUpper();
    if (maiuscolo == QLatin1String("A") || maiuscolo == QLatin1String("1")) {
        return 1;
    }
    if (maiuscolo == QLatin1String("B,C,E") || maiuscolo == QLatin1String("BCE") ||
        maiuscolo == QLatin1String("2")) {
        return 2;
    }
    if (maiuscolo == QLatin1String("D") || maiuscolo == QLatin1String("3")) {
        return 3;
    }
    return std::nullopt;
}

// One literal, kept by hand: names, defaults and limits are repeated from the code and must be
// changed together with it. The note that --periodi has no abbreviation follows from CercaLunga,
// where every shorter prefix that is not ambiguous already belongs to --periodo. Texts start at
// column 27, counting from 0, to line up with the descriptions.
QString TestoAiuto() {
    return QStringLiteral(
        "Uso: brivona-spettro [OPZIONE]...\n"
        "Calcola lo spettro di progetto SLU dell'Ordinanza 3274 e ne scrive il file di testo:\n"
        "riga 1 il nome, poi \"Periodo\" e \"Sd\", poi una riga per punto della curva.\n"
        "Senza -o il file va sullo standard output, con il nome descrittivo in riga 1.\n"
        "Con --spettro scrive gli altri spettri dell'Ordinanza, con --formato i file che\n"
        "leggono i programmi di calcolo strutturale.\n"
        "\n"
        "  -z, --zona=ZONA          zona sismica da 1 a 4 (predefinita 1)\n"
        "  -s, --suolo=SUOLO        categoria di suolo: A, B,C,E (anche BCE), D,\n"
        "                           oppure 1, 2, 3 (predefinita A)\n"
        "  -q, --fattore-q=Q        fattore di struttura, maggiore di zero (predefinito 1,5)\n"
        "  -n, --intervalli=N       intervalli del diagramma, da 1 a 32763 (predefiniti 20)\n"
        "      --spettro=SPETTRO    lo spettro da scrivere, sugli stessi periodi:\n"
        "                             progetto            Sd, progetto orizzontale SLU\n"
        "                                                 (predefinito)\n"
        "                             elastico            Se, elastico orizzontale\n"
        "                             verticale           Sve, elastico verticale\n"
        "                             progetto-verticale  Sdv, progetto verticale SLU, q = 1,5\n"
        "                             sld                 SdSLD, danno orizzontale (Se / 2,5)\n"
        "                             sld-verticale       SdvSLD, danno verticale (Sve / 2,5)\n"
        "                             spostamento         SDe, spostamento elastico, in m\n"
        "      --smorzamento=XI     smorzamento viscoso in per cento, da 0,5 a 30\n"
        "                           (predefinito 5); progetto e progetto-verticale\n"
        "                           non ne dipendono\n"
        "  -o, --output=FILE        scrive il file FILE; la riga 1 è il nome del file\n"
        "                           senza cartella e senza tutto ciò che segue il primo \".\";\n"
        "                           \"-\" è lo standard output, e un descrittore aperto\n"
        "                           (/dev/stdout, /dev/fd/N) riceve i byte dove si trova\n"
        "      --locale=NOME        impostazioni regionali da usare (it_IT, en_US, C, ...)\n"
        "                           invece di quelle dell'ambiente\n"
        "      --periodo=T          invece del file, una riga con i testi delle caselle\n"
        "                           periodo, frequenza, pulsazione e Sd, separati da\n"
        "                           tabulazioni, dopo aver scritto T (s) nel periodo\n"
        "      --frequenza=F        lo stesso, scrivendo F (Hz) nella frequenza\n"
        "      --pulsazione=W       lo stesso, scrivendo W (rad/s) nella pulsazione\n"
        "      --tabella            invece del file, la tabella dei valori (righe da 0 a n,\n"
        "                           tre celle separate da tabulazioni)\n"
        "      --periodi=FILE       invece del file, lo spettro ai periodi propri letti da\n"
        "                           FILE (- per lo standard input), separati da a capo,\n"
        "                           spazi o \";\", al più 1000: una riga per periodo, T e\n"
        "                           il valore separati da una tabulazione; le voci\n"
        "                           rifiutate vanno sullo standard error con la loro\n"
        "                           riga, le altre si scrivono lo stesso\n"
        "      --formato=FORMATO    forma del file:\n"
        "                             testo     il file della finestra (predefinito); per\n"
        "                                       gli altri spettri lo stesso file con il\n"
        "                                       loro nome al posto di Sd\n"
        "                             csv       RFC 4180, intestazione T_s,Sd_g, decimali\n"
        "                                       con \".\": per i programmi\n"
        "                             tsv       colonne separate da tabulazioni,\n"
        "                                       intestazione T_s Sd_g: per i programmi\n"
        "                             xlsx      cartella di lavoro Excel, numeri come\n"
        "                                       numeri, foglio \"Dati\" (solo con -o)\n"
        "                             csv-regionale  CSV per i fogli di calcolo: \";\" e\n"
        "                                       decimali regionali, UTF-8 con BOM, CR LF\n"
        "                             csi       SAP2000, ETABS, CSiBridge (\"From File\")\n"
        "                             midas     Midas Gen e Midas Civil (.sgs, solo periodi)\n"
        "                             opensees  OpenSees: script Tcl, oppure Python se il\n"
        "                                       FILE di -o finisce in .py\n"
        "                             robot     Robot (spettro definito dall'utente, solo\n"
        "                                       periodi)\n"
        "                             straus7   Straus7 (fattore in funzione del periodo)\n"
        "      --unita=UNITA        valori in g (predefinita) o ms2 (m/s², g = 9,80665 m/s²);\n"
        "                           lo spostamento resta in m; non con --formato testo\n"
        "      --ascissa=ASCISSA    periodo (s, predefinita) o frequenza (Hz, crescente,\n"
        "                           senza il punto T = 0 ma con il ramo fino a 100 Hz);\n"
        "                           non con --formato testo, midas o robot\n"
        "      --svg=FILE           scrive anche il grafico, come lo disegna la finestra,\n"
        "                           nel file SVG FILE (solo per lo spettro progetto)\n"
        "      --png=FILE           lo stesso in PNG, al doppio della dimensione sullo schermo\n"
        "      --help               mostra questo aiuto ed esce\n"
        "      --version            mostra la versione ed esce\n"
        "\n"
        "Spettri del sito secondo le NTC 2018, invece dell'Ordinanza 3274: con --sito o\n"
        "--siti valgono anche -s (A, B, C, D, E), -q, -n, --smorzamento, -o, --tabella,\n"
        "--periodo, --frequenza, --pulsazione, --periodi, --formato, --unita e --ascissa;\n"
        "-z, --spettro, --svg e --png no. La riga 1 del file spettro è il titolo che\n"
        "descrive lo spettro e il sito, anche con -o.\n"
        "      --sito=LAT,LON       coordinate del sito in gradi (42.3499,13.3995)\n"
        "      --siti=FILE          un sito per riga \"nome lat lon\" (- per lo standard\n"
        "                           input); con -o CARTELLA un file per sito\n"
        "                           (nome.estensione del formato; OpenSees in Tcl),\n"
        "                           altrimenti tutti sullo standard output, ciascuno\n"
        "                           dopo una riga \"# nome\"\n"
        "      --dati=FILE.sito     i dati di un sito salvato (coordinate, suolo, q,\n"
        "                           ...); un'opzione data accanto prevale sul file\n"
        "      --datum=DATUM        wgs84 (predefinito) o ed50\n"
        "      --isole=N            gruppo di isole della Tabella 2 (1..5) per un sito\n"
        "                           fuori dal reticolo, in Italia\n"
        "      --vn=ANNI            vita nominale (predefinita 50)\n"
        "      --classe=CLASSE      classe d'uso I, II, III, IV (predefinita II)\n"
        "      --topografia=T       categoria topografica T1..T4 (predefinita T1)\n"
        "      --stato=STATO        stato limite SLO, SLD, SLV, SLC (predefinito SLV)\n"
        "      --q=Q                come -q; per SLD al massimo 1,5\n"
        "      --q-verticale=QV     fattore di struttura verticale (predefinito 1,5)\n"
        "      --verticale          la componente verticale invece dell'orizzontale\n"
        "      --elastico           lo spettro elastico invece di quello di progetto\n"
        "      --parametri          invece dello spettro, la tabella TSV dei quattro\n"
        "                           stati limite e la relazione con i punti del\n"
        "                           reticolo usati\n"
        "      --comune=TESTO       il sito nel punto di riferimento del comune: nome,\n"
        "                           \"Nome (PR)\", \"Nome PR\" o codice ISTAT; un nome di\n"
        "                           più comuni è rifiutato con l'elenco\n"
        "      --comuni=FILE        un comune per riga, come --siti; i file prendono\n"
        "                           nome dal codice ISTAT e dal nome del comune\n"
        "      --elenco-comuni=TESTO  i comuni che corrispondono al testo, in TSV:\n"
        "                           codice nome provincia regione lat lon punto\n"
        "                           gruppo_isole\n"
        "  Il gruppo di isole si ricava dal contorno del comune che contiene il sito:\n"
        "  --isole ne diventa un controllo.\n"
        "  Con il sito, --smorzamento vale per ogni stato limite: un numero non negativo\n"
        "  (predefinito 5); --periodi dà il valore della curva (Sd, Se, Sdv o Sve) ai\n"
        "  periodi fino a 4 s.\n"
        "\n"
        "Accelerogrammi: spettri di risposta e verifica di un insieme di storie.\n"
        "I file seguono l'opzione fino al primo argomento che comincia con \"-\".\n"
        "      --risposta=FILE...   invece dello spettro, gli spettri di risposta delle\n"
        "                           registrazioni (PEER NGA, ESM/ITACA ASCII, testo a una\n"
        "                           o due colonne): T, una colonna per registrazione, la\n"
        "                           media; sui periodi di -n da 0 a 4 s o su --periodi;\n"
        "                           --formato tsv (predefinito) o csv; --smorzamento;\n"
        "                           --unita per psa e sa\n"
        "      --grandezza=G        psa pseudo-accelerazione (predefinita), sd spostamento\n"
        "                           relativo (m), psv pseudo-velocità (m/s), sa\n"
        "                           accelerazione assoluta\n"
        "      --verifica=FILE...   verifica NTC 2018 dell'insieme rispetto allo spettro\n"
        "                           elastico del sito (--sito, --stato, -s, ...) o\n"
        "                           dell'Ordinanza (-z, -s): tabella TSV (T, Se, media,\n"
        "                           rapporto, minimo, massimo), poi la relazione e l'esito;\n"
        "                           con -o CARTELLA scrive anche le registrazioni scalate\n"
        "                           (--formato testo, opensees o csi; --unita g o ms2)\n"
        "      --tipo=TIPO          naturali, artificiali o simulati (richiesto)\n"
        "      --periodo-struttura=T  periodo fondamentale: intervallo 0,15 s - max(2 s;\n"
        "                           2T) per SLV e SLC, 0,15 s - 1,5T per SLO e SLD\n"
        "      --intervallo=T1,T2   l'intervallo dei periodi, invece di T\n"
        "      --scala=SCALA        auto (predefinita: un fattore per registrazione,\n"
        "                           minimi quadrati del logaritmo del rapporto, solo per\n"
        "                           le naturali), nessuna, o un fattore F per tutte\n"
        "      --scala-massima=F    il fattore automatico più grande (predefinito 4)\n"
        "      --coppie             i file di --verifica a due a due: le due componenti\n"
        "                           orizzontali di una registrazione, con un fattore solo\n"
        "      --passo=DT           passo in s dei file di testo a una colonna\n"
        "      --unita-registrazioni=U  unità dei file di testo: g, ms2 o cms2\n"
        "\n"
        "Le opzioni lunghe si possono abbreviare finché restano univoche; --periodi va\n"
        "scritta per intero (ogni sua abbreviazione è di --periodo).\n"
        "I numeri accettano \".\" o \",\" come separatore decimale, senza separatore\n"
        "delle migliaia. I numeri del file hanno sempre il punto decimale.\n"
        "\n"
        "Stato di uscita: 0 se tutto va bene, 1 se un file non si può leggere o scrivere\n"
        "(anche l'elenco di --siti o di --periodi, le tabelle di pericolosità), 2 per un\n"
        "uso errato o un dato rifiutato (anche un solo periodo di --periodi, un elenco di\n"
        "--siti oltre 64 MiB o non UTF-8, un'uscita che è un file letto), 3 se --verifica\n"
        "trova l'insieme non compatibile (la verifica è scritta lo stesso).\n"
        "Un lavoro interrotto da SIGINT, SIGTERM o SIGHUP toglie i file temporanei\n"
        "preparati (.brivona-XXXXXXXX accanto ai file di uscita) e non sostituisce nulla.\n"
        "Le uscite (-o, --svg, --png, i file di --siti) sono controllate e preparate\n"
        "tutte prima di scriverne una: se una non si può scrivere, nessun file viene\n"
        "scritto o sostituito.\n"
        "\n"
        "Esempi:\n"
        "  brivona-spettro -z 2 -s D -q 3,25 -o spettro.txt\n"
        "  brivona-spettro --locale it_IT --periodo 2.5\n"
        "  brivona-spettro -s B,C,E --formato csv -o spettro.csv --png spettro.png\n"
        "  brivona-spettro -z 2 --spettro elastico --smorzamento 10 --formato csi -o se.txt\n"
        "  brivona-spettro -z 2 -q 4 --formato opensees --unita ms2 -o spettro.py\n"
        "  brivona-spettro -z 2 -q 4 --periodi periodi.txt\n"
        "  brivona-spettro --sito 42.3499,13.3995 -s B -q 3,9 --formato csi -o slv.txt\n"
        "  brivona-spettro --siti siti.txt -s C --stato SLD -o spettri\n"
        "  brivona-spettro --comune \"L'Aquila\" -s B\n"

        "  brivona-spettro --risposta a.txt b.txt --formato csv -n 400\n"
        "  brivona-spettro --sito 42.3499,13.3995 -s B --verifica r*.txt --tipo naturali\n"
        "                  --periodo-struttura 0.8\n");
}

// BRIVONA_VERSIONE is joined to the literals beside it at compile time, so it must expand to a
// quoted string; a bare number or a variable would not compile. The text ends with a newline of
// its own.
QString TestoVersione() {
    return QStringLiteral(
        "brivona-spettro " BRIVONA_VERSIONE "\n"
        "Licenza GPLv3+: GNU GPL versione 3 o successiva <https://gnu.org/licenses/gpl.html>.\n"
        "Questo è software libero: si è liberi di modificarlo e ridistribuirlo.\n"
        "Non c'è ALCUNA GARANZIA, nei limiti consentiti dalla legge.\n");
}

} // namespace Brivona::Cli
