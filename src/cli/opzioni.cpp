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
    Sito,
    Siti,
    Datum,
    Vn,
    Classe,
    Topografia,
    Stato,
    Smorzamento,
    QVerticale,
    Verticale,
    Elastico,
    Parametri,
    Isole
};

struct Opzione {
    Chiave chiave;
    QChar breve; // null: long form only
    const char *lunga;
    bool conValore;
};

constexpr std::array<Opzione, 29> Opzioni{{
    {Chiave::Zona, QLatin1Char('z'), "zona", true},
    {Chiave::Suolo, QLatin1Char('s'), "suolo", true},
    {Chiave::Q, QLatin1Char('q'), "fattore-q", true},
    {Chiave::Intervalli, QLatin1Char('n'), "intervalli", true},
    {Chiave::Output, QLatin1Char('o'), "output", true},
    {Chiave::Locale, QChar(), "locale", true},
    {Chiave::Periodo, QChar(), "periodo", true},
    {Chiave::Frequenza, QChar(), "frequenza", true},
    {Chiave::Pulsazione, QChar(), "pulsazione", true},
    {Chiave::Tabella, QChar(), "tabella", false},
    {Chiave::Formato, QChar(), "formato", true},
    {Chiave::Svg, QChar(), "svg", true},
    {Chiave::Png, QChar(), "png", true},
    {Chiave::Aiuto, QChar(), "help", false},
    {Chiave::Versione, QChar(), "version", false},
    {Chiave::Sito, QChar(), "sito", true},
    {Chiave::Siti, QChar(), "siti", true},
    {Chiave::Datum, QChar(), "datum", true},
    {Chiave::Vn, QChar(), "vn", true},
    {Chiave::Classe, QChar(), "classe", true},
    {Chiave::Topografia, QChar(), "topografia", true},
    {Chiave::Stato, QChar(), "stato", true},
    {Chiave::Smorzamento, QChar(), "smorzamento", true},
    {Chiave::Q, QChar(), "q", true},
    {Chiave::QVerticale, QChar(), "q-verticale", true},
    {Chiave::Verticale, QChar(), "verticale", false},
    {Chiave::Elastico, QChar(), "elastico", false},
    {Chiave::Parametri, QChar(), "parametri", false},
    {Chiave::Isole, QChar(), "isole", true},
}};

// The options of the site spectra alone.
bool DelSito(Chiave chiave) {
    switch (chiave) {
    case Chiave::Datum:
    case Chiave::Vn:
    case Chiave::Classe:
    case Chiave::Topografia:
    case Chiave::Stato:
    case Chiave::QVerticale:
    case Chiave::Verticale:
    case Chiave::Elastico:
    case Chiave::Parametri:
    case Chiave::Isole:
        return true;
    default:
        return false;
    }
}

QString Citato(const QString &testo) {
    return QLatin1Char('\'') + testo + QLatin1Char('\'');
}

ErroreUso Errore(const QString &messaggio) {
    return ErroreUso{messaggio};
}

// An exact name, or else the one option the prefix starts.
const Opzione *CercaLunga(const QString &nome, bool &ambigua) {
    ambigua = false;
    const Opzione *trovata = nullptr;
    for (const Opzione &opzione : Opzioni) {
        const QLatin1StringView lunga(opzione.lunga);
        if (nome == lunga) {
            return &opzione;
        }
        if (!nome.isEmpty() && lunga.startsWith(nome)) {
            ambigua = trovata != nullptr;
            trovata = &opzione;
        }
    }
    return ambigua ? nullptr : trovata;
}

const Opzione *CercaBreve(QChar lettera) {
    for (const Opzione &opzione : Opzioni) {
        if (!opzione.breve.isNull() && opzione.breve == lettera) {
            return &opzione;
        }
    }
    return nullptr;
}

std::optional<Formato> LeggiFormato(const QString &testo) {
    if (testo == QLatin1String("testo")) {
        return Formato::Testo;
    }
    if (testo == QLatin1String("csv")) {
        return Formato::Csv;
    }
    if (testo == QLatin1String("tsv")) {
        return Formato::Tsv;
    }
    constexpr std::array<std::pair<const char *, Formato>, 6> solutori{
        {{"csi", Formato::Csi},
         {"midas", Formato::Midas},
         {"opensees", Formato::OpenSeesTcl},
         {"openseespy", Formato::OpenSeesPython},
         {"robot", Formato::Robot},
         {"straus7", Formato::Straus7}}};
    for (const auto &[nome, formato] : solutori) {
        if (testo == QLatin1String(nome)) {
            return formato;
        }
    }
    return std::nullopt;
}

std::optional<ErroreUso> Applica(const Opzione &opzione, const QString &valore, OpzioniTestuali &opzioni,
                                 int &uscite) {
    auto scegliUscita = [&](Uscita uscita) {
        if (opzioni.uscita != uscita) {
            ++uscite;
        }
        opzioni.uscita = uscita;
        opzioni.valorePeriodo = valore;
    };
    switch (opzione.chiave) {
    case Chiave::Zona:
        opzioni.zona = valore;
        break;
    case Chiave::Suolo:
        opzioni.suolo = valore;
        break;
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
            return Errore(QStringLiteral("formato sconosciuto ") + Citato(valore) +
                          QStringLiteral(" (testo, csv o tsv)"));
        }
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
    case Chiave::Smorzamento:
        opzioni.smorzamento = valore;
        break;
    case Chiave::QVerticale:
        opzioni.sito.qVerticale = valore;
        break;
    case Chiave::Verticale:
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
    }
    return std::nullopt;
}

// The rules of the site options, once the others have been checked.
std::optional<ErroreUso> ControllaSito(const OpzioniTestuali &opzioni, const Opzione *soloSito, bool zona,
                                       int uscite) {
    const OpzioniTestuali::Sito &sito = opzioni.sito;
    if (!sito.Richiesto()) {
        if (soloSito != nullptr) {
            return Errore(QStringLiteral("l'opzione ") +
                          Citato(QStringLiteral("--") + QLatin1String(soloSito->lunga)) +
                          QStringLiteral(" si usa solo con --sito o --siti"));
        }
        return std::nullopt;
    }
    if (sito.coordinate && sito.file) {
        return Errore(QStringLiteral("--sito e --siti si escludono a vicenda"));
    }
    if (zona) {
        return Errore(QStringLiteral("-z non si usa con --sito o --siti"));
    }
    if (opzioni.svg || opzioni.png) {
        return Errore(QStringLiteral("--svg e --png non si usano con --sito o --siti"));
    }
    if (sito.parametri && uscite > 0) {
        return Errore(
            QStringLiteral("--parametri non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    if (sito.parametri && opzioni.formato != Formato::Testo) {
        return Errore(QStringLiteral("--parametri non si usa con --formato"));
    }
    return std::nullopt;
}

} // namespace

std::optional<ErroreUso> LeggiArgomenti(const QStringList &argomenti, OpzioniTestuali &opzioni) {
    int uscite = 0; // distinct choices among --periodo, --frequenza, --pulsazione, --tabella
    const Opzione *soloSito = nullptr; // the first site option given
    bool zona = false;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        const QString &argomento = argomenti[i];
        const Opzione *opzione = nullptr;
        QString nomeMostrato;
        std::optional<QString> valore;
        if (argomento == QLatin1String("--")) {
            if (i + 1 < argomenti.size()) {
                return Errore(QStringLiteral("argomento non previsto ") + Citato(argomenti[i + 1]));
            }
            break;
        }
        if (argomento.startsWith(QLatin1String("--"))) {
            const qsizetype uguale = argomento.indexOf(QLatin1Char('='));
            const QString nome = argomento.mid(2, uguale < 0 ? -1 : uguale - 2);
            bool ambigua = false;
            opzione = CercaLunga(nome, ambigua);
            if (ambigua) {
                return Errore(QStringLiteral("l'opzione ") + Citato(QStringLiteral("--") + nome) +
                              QStringLiteral(" è ambigua"));
            }
            if (opzione == nullptr) {
                return Errore(QStringLiteral("opzione non riconosciuta ") +
                              Citato(QStringLiteral("--") + nome));
            }
            nomeMostrato = QStringLiteral("--") + QLatin1StringView(opzione->lunga);
            if (uguale >= 0) {
                if (!opzione->conValore) {
                    return Errore(QStringLiteral("l'opzione ") + Citato(nomeMostrato) +
                                  QStringLiteral(" non accetta argomenti"));
                }
                valore = argomento.mid(uguale + 1);
            }
        } else if (argomento.size() >= 2 && argomento.startsWith(QLatin1Char('-'))) {
            opzione = CercaBreve(argomento[1]);
            if (opzione == nullptr) {
                return Errore(QStringLiteral("opzione non valida ") + Citato(argomento.left(2)));
            }
            nomeMostrato = argomento.left(2);
            if (argomento.size() > 2) {
                valore = argomento.mid(2);
            }
        } else {
            return Errore(QStringLiteral("argomento non previsto ") + Citato(argomento));
        }

        if (opzione->conValore && !valore) {
            if (i + 1 >= argomenti.size()) {
                return Errore(QStringLiteral("l'opzione ") + Citato(nomeMostrato) +
                              QStringLiteral(" richiede un argomento"));
            }
            valore = argomenti[++i];
        }
        if (auto errore = Applica(*opzione, valore.value_or(QString()), opzioni, uscite)) {
            return errore;
        }
        if (DelSito(opzione->chiave) && soloSito == nullptr) {
            soloSito = opzione;
        }
        zona = zona || opzione->chiave == Chiave::Zona;
        if (opzioni.aiuto || opzioni.versione) {
            return std::nullopt;
        }
    }
    if (uscite > 1) {
        return Errore(
            QStringLiteral("--periodo, --frequenza, --pulsazione e --tabella si escludono a vicenda"));
    }
    if (uscite == 1 && opzioni.output) {
        return Errore(QStringLiteral("-o non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    if (uscite == 1 && opzioni.formato != Formato::Testo) {
        return Errore(
            QStringLiteral("--formato non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    if (uscite == 1 && (opzioni.svg || opzioni.png)) {
        return Errore(QStringLiteral(
            "--svg e --png non si usano con --periodo, --frequenza, --pulsazione o --tabella"));
    }
    return ControllaSito(opzioni, soloSito, zona, uscite);
}

std::optional<int> LeggiZona(const QString &testo) {
    if (testo.size() == 1 && testo[0] >= QLatin1Char('1') && testo[0] <= QLatin1Char('4')) {
        return testo[0].unicode() - u'0';
    }
    return std::nullopt;
}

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

QString TestoAiuto() {
    return QStringLiteral(
        "Uso: brivona-spettro [OPZIONE]...\n"
        "Calcola lo spettro di progetto SLU dell'Ordinanza 3274 e ne scrive il file di testo:\n"
        "riga 1 il nome, poi \"Periodo\" e \"Sd\", poi una riga per punto della curva.\n"
        "Senza -o il file va sullo standard output, con il nome descrittivo in riga 1.\n"
        "\n"
        "  -z, --zona=ZONA          zona sismica da 1 a 4 (predefinita 1)\n"
        "  -s, --suolo=SUOLO        categoria di suolo: A, B,C,E (anche BCE), D,\n"
        "                           oppure 1, 2, 3 (predefinita A)\n"
        "  -q, --fattore-q=Q        fattore di struttura, maggiore di zero (predefinito 1,5)\n"
        "  -n, --intervalli=N       intervalli del diagramma, da 1 a 32763 (predefiniti 20)\n"
        "  -o, --output=FILE        scrive il file FILE; la riga 1 è il nome del file\n"
        "                           senza cartella e senza tutto ciò che segue il primo \".\"\n"
        "      --locale=NOME        impostazioni regionali da usare (it_IT, en_US, C, ...)\n"
        "                           invece di quelle dell'ambiente\n"
        "      --periodo=T          invece del file, una riga con i testi delle caselle\n"
        "                           periodo, frequenza, pulsazione e Sd, separati da\n"
        "                           tabulazioni, dopo aver scritto T (s) nel periodo\n"
        "      --frequenza=F        lo stesso, scrivendo F (Hz) nella frequenza\n"
        "      --pulsazione=W       lo stesso, scrivendo W (rad/s) nella pulsazione\n"
        "      --tabella            invece del file, la tabella dei valori (righe da 0 a n,\n"
        "                           tre celle separate da tabulazioni)\n"
        "      --formato=FORMATO    forma del file: testo (predefinito, il file della\n"
        "                           finestra), csv (RFC 4180, intestazione T_s,Sd_g) o tsv\n"
        "                           (colonne separate da tabulazioni, intestazione T_s Sd_g);\n"
        "                           csv e tsv hanno sempre il punto decimale\n"
        "      --svg=FILE           scrive anche il grafico, come lo disegna la finestra,\n"
        "                           nel file SVG FILE\n"
        "      --png=FILE           lo stesso in PNG, al doppio della dimensione sullo schermo\n"
        "      --help               mostra questo aiuto ed esce\n"
        "      --version            mostra la versione ed esce\n"
        "\n"
        "Spettri del sito secondo le NTC 2018 (invece dell'Ordinanza 3274; -s, -q, -n, -o,\n"
        "--formato, --tabella, --periodo, --frequenza e --pulsazione valgono anche qui):\n"
        "      --sito=LAT,LON       coordinate del sito in gradi (42.3499,13.3995)\n"
        "      --siti=FILE          un sito per riga \"nome lat lon\"; con -o CARTELLA un\n"
        "                           file per sito, altrimenti tutti sullo standard output\n"
        "      --datum=DATUM        wgs84 (predefinito) o ed50\n"
        "      --isole=N            gruppo di isole della Tabella 2 (1..5) per un sito\n"
        "                           fuori dal reticolo\n"
        "      --vn=ANNI            vita nominale (predefinita 50)\n"
        "      --classe=CLASSE      classe d'uso I, II, III, IV (predefinita II)\n"
        "                           (-s: categoria di suolo A, B, C, D, E)\n"
        "      --topografia=T       categoria topografica T1..T4 (predefinita T1)\n"
        "      --smorzamento=XI     smorzamento in % (predefinito 5)\n"
        "      --stato=STATO        stato limite SLO, SLD, SLV, SLC (predefinito SLV)\n"
        "      --q=Q                come -q; per SLD al massimo 1,5\n"
        "      --q-verticale=QV     fattore di struttura verticale (predefinito 1,5)\n"
        "      --verticale          la componente verticale invece dell'orizzontale\n"
        "      --elastico           lo spettro elastico invece di quello di progetto\n"
        "      --parametri          invece dello spettro, la tabella TSV dei quattro stati\n"
        "                           limite e la relazione con i punti del reticolo usati\n"
        "  --formato accetta anche csi, midas, opensees, openseespy, robot, straus7.\n"
        "\n"
        "I numeri accettano \".\" o \",\" come separatore decimale, senza separatore\n"
        "delle migliaia. I numeri del file hanno sempre il punto decimale.\n"
        "\n"
        "Stato di uscita: 0 se tutto va bene, 1 se il file non si può scrivere,\n"
        "2 per un uso errato o un dato rifiutato.\n"
        "\n"
        "Esempi:\n"
        "  brivona-spettro -z 2 -s D -q 3,25 -o spettro.txt\n"
        "  brivona-spettro --locale it_IT --periodo 2.5\n"
        "  brivona-spettro -s B,C,E --formato csv -o spettro.csv --png spettro.png\n"
        "  brivona-spettro --sito 42.3499,13.3995 -s B --stato SLV -q 3,9 --formato csi\n");
}

QString TestoVersione() {
    return QStringLiteral(
        "brivona-spettro " BRIVONA_VERSIONE "\n"
        "Licenza GPLv3+: GNU GPL versione 3 o successiva <https://gnu.org/licenses/gpl.html>.\n"
        "Questo è software libero: si è liberi di modificarlo e ridistribuirlo.\n"
        "Non c'è ALCUNA GARANZIA, nei limiti consentiti dalla legge.\n");
}

} // namespace Brivona::Cli
