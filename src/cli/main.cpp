// brivona-spettro: the design spectrum from the command line, for batch work
// and scripts. Qt Core only; it starts no application object.
#include "cli/comuni.h"
#include "cli/disegnatoregrafico.h"
#include "cli/fogli.h"
#include "cli/opzioni.h"
#include "cli/risposta.h"
#include "cli/sito.h"
#include "cli/spettri.h"
#include "cli/uscite.h"
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "engine/validazione.h"
#include "formati/filespettro.h"
#include "formati/nomifile.h"
#include "formati/periodo.h"
#include "formati/testirifiuto.h"
#include "formati/valorispettro.h"
#include "numtext/erroresistema.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPluginLoader>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace Brivona;
using namespace Brivona::Cli;

namespace {

void Stampa(std::FILE *flusso, const QByteArray &testo) {
    std::fwrite(testo.constData(), 1, testo.size(), flusso);
}

int ErroreUsoUscita(const QString &messaggio) {
    StampaErrore(messaggio);
    Stampa(stderr, QByteArrayLiteral("Usare 'brivona-spettro --help' per ulteriori informazioni.\n"));
    return UscitaUso;
}

int Rifiuto(const char *messaggio) {
    StampaErrore(QString::fromUtf8(messaggio));
    return UscitaUso;
}

// Standard output carries the result: a failed write (a full disk, a closed
// pipe) is a write failure, not a success.
int ScriviStandardOutput(const QByteArray &testo) {
    errno = 0;
    Stampa(stdout, testo);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int codice = errno;
        StampaErrore(QStringLiteral("impossibile scrivere lo standard output: ") +
                     TestoErroreSistema(codice != 0 ? codice : EIO));
        return UscitaScrittura;
    }
    return UscitaOk;
}

// The regional characters of the locale named by --locale; nullopt for a
// name no locale has.
std::optional<SeparatoriRegionali> SeparatoriDelLocale(const QString &nome) {
    const QLocale locale(nome);
    // QLocale reads a codeset (".UTF-8") and a modifier ("@euro") and leaves
    // them out; it gives the C locale both for the names C and POSIX and for
    // a name it does not know, so the C locale's own names are told apart
    // without them.
    const QString base = nome.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    const bool noto =
        locale.language() != QLocale::C || base == QLatin1String("C") || base == QLatin1String("POSIX");
    if (!noto) {
        return std::nullopt;
    }
    return FonteRegionale::DaLocale(locale);
}

// The window's value table, its cells parted by tabs.
QByteArray Tabella(const StatoSpettro &stato, const SeparatoriRegionali &separatori) {
    const TabellaValori tabella = TabellaSpettro(0, stato.NumPunti, stato.vT, stato.vSd, separatori);
    QString testo;
    for (int riga = 0; riga < tabella.righe; ++riga) {
        for (int colonna = 0; colonna < tabella.colonne; ++colonna) {
            if (colonna > 0) {
                testo += QLatin1Char('\t');
            }
            testo += tabella.Testo(riga, colonna);
        }
        testo += QLatin1Char('\n');
    }
    return testo.toUtf8();
}

// The folder of this executable, without an application object.
QString CartellaProgramma(const char *argv0) {
    const QString proprio = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!proprio.isEmpty()) {
        return QFileInfo(proprio).absolutePath();
    }
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}

// True when the folder lies in the build tree this tool was compiled in: an
// installed tool never picks up a plugin left in a build folder.
bool NellAlberoDiCompilazione(const QString &cartella) {
    const QString radice = QFileInfo(QStringLiteral(BRIVONA_BUILD_ROOT)).canonicalFilePath();
    const QString percorso = QFileInfo(cartella).canonicalFilePath();
    if (radice.isEmpty() || percorso.isEmpty()) {
        return false;
    }
#ifdef _WIN32
    const Qt::CaseSensitivity maiuscole = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity maiuscole = Qt::CaseSensitive;
#endif
    return percorso.compare(radice, maiuscole) == 0 ||
           percorso.startsWith(radice + QLatin1Char('/'), maiuscole);
}

QStringList PercorsiPluginGrafico(const QString &cartellaProgramma) {
    const QString file = QStringLiteral(BRIVONA_GRAFICO_FILE);
    QStringList percorsi;
    percorsi << QDir(cartellaProgramma).filePath(file)
             << QDir(cartellaProgramma)
                    .filePath(QStringLiteral("../") + QStringLiteral(BRIVONA_LIBDIR_RELATIVA) +
                              QStringLiteral("/brivona/plugins/") + file);
    if (NellAlberoDiCompilazione(cartellaProgramma)) {
        percorsi << QDir(QStringLiteral(BRIVONA_GRAFICO_BUILD_DIR)).filePath(file);
    }
    percorsi << QDir(QStringLiteral(BRIVONA_LIBDIR_INSTALLATA))
                    .filePath(QStringLiteral("brivona/plugins/") + file);
    for (QString &p : percorsi) {
        p = QDir::cleanPath(p);
    }
    percorsi.removeDuplicates();
    return percorsi;
}

// The loader of the chart plugin; destroying it does not unload the plugin.
std::unique_ptr<QPluginLoader> CaricatoreGrafico;

// Loads the chart plugin; nullptr with the reasons in errore.
DisegnatoreGrafico *CaricaDisegnatore(const QString &cartellaProgramma, QString &errore) {
    QStringList errori;
    for (const QString &percorso : PercorsiPluginGrafico(cartellaProgramma)) {
        if (!QFileInfo(percorso).isFile()) {
            continue;
        }
        // Kept loaded until the process ends.
        auto *caricatore = new QPluginLoader(percorso);
        if (auto *disegnatore = qobject_cast<DisegnatoreGrafico *>(caricatore->instance())) {
            CaricatoreGrafico.reset(caricatore);
            return disegnatore;
        }
        errori << percorso + QStringLiteral(": ") + caricatore->errorString();
        delete caricatore;
    }
    if (errori.isEmpty()) {
        errori << QStringLiteral("modulo del grafico non trovato");
    }
    errore = errori.join(QStringLiteral("; "));
    return nullptr;
}

// The spectrum at the periods of a list: the refused entries on standard
// error, the others still on standard output; any refusal, or no period at
// all, is a refused input.
int StampaPeriodi(const QString &percorso, const StatoSpettro &stato, TipoSpettro tipo, double xi,
                  QChar decimale) {
    const bool standardInput = percorso == QLatin1String("-");
    const QString citato = QLatin1Char('\'') + percorso + QLatin1Char('\'');
    const QString fonte = standardInput ? QStringLiteral("lo standard input") : citato;
    const QString nellaFonte =
        standardInput ? QStringLiteral("nello standard input") : QStringLiteral("in ") + citato;
    const TestoPeriodi letto = LeggiTestoPeriodi(percorso);
    if (!letto && letto.error().tipo == TipoErrore::Io) {
        StampaErrore(QStringLiteral("impossibile leggere ") + fonte + QStringLiteral(": ") +
                     letto.error().messaggio);
        return UscitaScrittura;
    }
    if (!letto) {
        StampaErrore(QStringLiteral("l'elenco dei periodi ") + nellaFonte + QStringLiteral(" supera 1 MiB"));
        return UscitaUso;
    }
    const OrdinateElenco ordinate = OrdinateAiPeriodi(letto.value(), stato, tipo, xi, decimale);
    if (ordinate.vuoto) {
        StampaErrore(QStringLiteral("nessun periodo ") + nellaFonte);
        return UscitaUso;
    }
    for (const QString &rifiuto : ordinate.rifiuti) {
        StampaErrore(rifiuto);
    }
    const int uscita = ScriviStandardOutput(ordinate.righe);
    return uscita == UscitaOk && !ordinate.rifiuti.isEmpty() ? UscitaUso : uscita;
}

int Principale(int argc, char **argv);

} // namespace

int main(int argc, char **argv) {
    return Principale(argc, argv);
}

namespace {

int Principale(int argc, char **argv) {
    QStringList argomenti;
    argomenti.reserve(argc);
    for (int i = 1; i < argc; ++i) {
        // Every byte kept: a file name need not be UTF-8.
        argomenti.append(NomeFileDaByte(argv[i]));
    }

    // An interrupted batch removes the files it had prepared.
    InstallaPuliziaAlSegnale();

    OpzioniTestuali opzioni;
    if (const auto errore = LeggiArgomenti(argomenti, opzioni)) {
        return ErroreUsoUscita(errore->messaggio);
    }
    if (opzioni.aiuto) {
        return ScriviStandardOutput(TestoAiuto().toUtf8());
    }
    if (opzioni.versione) {
        return ScriviStandardOutput(TestoVersione().toUtf8());
    }
    // Every number text of the run takes these: --locale's, or the
    // settings' the program started with.
    opzioni.separatori = FonteRegionale::Correnti();
    if (opzioni.locale) {
        const std::optional<SeparatoriRegionali> separatori = SeparatoriDelLocale(*opzioni.locale);
        if (!separatori) {
            return ErroreUsoUscita(QStringLiteral("impostazioni regionali sconosciute '") + *opzioni.locale +
                                   QLatin1Char('\''));
        }
        opzioni.separatori = *separatori;
    }
    if (opzioni.elencoComuni) {
        return EseguiElencoComuni(*opzioni.elencoComuni, CartellaProgramma(argv[0]));
    }
    if (opzioni.accelerogrammi.Richiesto()) {
        return EseguiRisposta(opzioni, CartellaProgramma(argv[0]));
    }
    if (opzioni.sito.Richiesto()) {
        return EseguiSito(opzioni, CartellaProgramma(argv[0]));
    }

    const auto zona = LeggiZona(opzioni.zona);
    if (!zona) {
        return ErroreUsoUscita(QStringLiteral("La zona sismica deve essere un numero intero da 1 a 4."));
    }
    const auto suolo = LeggiSuolo(opzioni.suolo);
    if (!suolo) {
        return ErroreUsoUscita(QStringLiteral(
            "La categoria di suolo deve essere A, B,C,E (anche BCE), D oppure un numero da 1 a 3."));
    }
    // The same refusals as the window: q first, then the count.
    const auto q = NumeroConPuntoOVirgola(opzioni.q);
    if (!q || !FattoreQAccettabile(static_cast<float>(*q), static_cast<std::int16_t>(*zona),
                                   static_cast<std::int16_t>(*suolo))) {
        return Rifiuto(MsgFattoreQ);
    }
    const auto intervalli = NumeroConPuntoOVirgola(opzioni.intervalli);
    const auto numPunti = intervalli ? NumPuntiDaIntervalli(*intervalli) : std::nullopt;
    if (!numPunti) {
        return Rifiuto(MsgIntervalli);
    }
    const auto xi = LeggiSmorzamento(opzioni.smorzamento);
    if (!xi) {
        return ErroreUsoUscita(QString::fromUtf8(MsgSmorzamento));
    }
    std::optional<double> valorePeriodo;
    int indicePeriodo = CasellaPeriodo;
    const char *msgPeriodo = nullptr;
    switch (opzioni.uscita) {
    case Uscita::Periodo:
        msgPeriodo = "Il periodo deve essere un numero maggiore di zero.";
        break;
    case Uscita::Frequenza:
        indicePeriodo = CasellaFrequenza;
        msgPeriodo = "La frequenza deve essere un numero maggiore di zero.";
        break;
    case Uscita::Pulsazione:
        indicePeriodo = CasellaPulsazione;
        msgPeriodo = "La pulsazione deve essere un numero maggiore di zero.";
        break;
    case Uscita::File:
    case Uscita::Tabella:
    case Uscita::Periodi:
        break;
    }
    if (msgPeriodo != nullptr) {
        valorePeriodo = NumeroConPuntoOVirgola(opzioni.valorePeriodo);
        if (!valorePeriodo) {
            return Rifiuto(msgPeriodo);
        }
    }

    // The document window as its Load handler and one Calcola leave it.
    StatoSpettro stato;
    ParametriSuolo(stato, *suolo);
    AccettaIngressi(stato, static_cast<std::int16_t>(*zona), static_cast<std::int16_t>(*suolo),
                    static_cast<float>(*q), *numPunti);
    stato.T = 0.3f;

    if (opzioni.uscita == Uscita::Periodi) {
        return StampaPeriodi(opzioni.filePeriodi, stato, opzioni.spettro, *xi, opzioni.separatori.decimale);
    }

    if (valorePeriodo) {
        // The entry needs no curve: the boxes show T, f, w and Sd(T).
        const TestiPeriodo testi =
            CalcolaTestiPeriodo(stato, indicePeriodo, *valorePeriodo, opzioni.separatori);
        if (!testi.accettato) {
            return Rifiuto(msgPeriodo);
        }
        // The typed box holds the number as a user would type it in the
        // regional form.
        const QString digitato = TestoGenerale(*valorePeriodo, opzioni.separatori.decimale);
        const QString t = indicePeriodo == CasellaPeriodo ? digitato : testi.t;
        const QString f = indicePeriodo == CasellaFrequenza ? digitato : testi.f;
        const QString w = indicePeriodo == CasellaPulsazione ? digitato : testi.w;
        const QChar tab = QLatin1Char('\t');
        return ScriviStandardOutput((t + tab + f + tab + w + tab + testi.sd + QLatin1Char('\n')).toUtf8());
    }

    CalcolaSpettro(stato);
    if (opzioni.uscita == Uscita::Tabella) {
        return ScriviStandardOutput(Tabella(stato, opzioni.separatori));
    }

    // The chart first: when it cannot be drawn, nothing is written.
    QByteArray png;
    QByteArray svg;
    if (opzioni.svg || opzioni.png) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QString errore;
        DisegnatoreGrafico *disegnatore = CaricaDisegnatore(CartellaProgramma(argv[0]), errore);
        if (disegnatore == nullptr || !disegnatore->Disegna(stato, opzioni.png ? &png : nullptr,
                                                            opzioni.svg ? &svg : nullptr, errore)) {
            StampaErrore(QStringLiteral("impossibile disegnare il grafico: ") + errore);
            return UscitaScrittura;
        }
    }

    // Line 1 is the file's name as the save dialog leaves it: no folder,
    // and nothing from its first "." on; "-" is standard output, as for most
    // tools, with the descriptive name.
    const QString percorso = opzioni.output.value_or(QStringLiteral("-"));
    const bool standardOutput = percorso == QLatin1String("-");
    const QString intestazione =
        standardOutput ? IntestazioneSpettro(stato, opzioni.spettro, *xi, opzioni.separatori.decimale)
                       : TogliEstensione(QFileInfo(percorso).fileName());
    // A curve that cannot be written touches no file.
    const EsitoTesto spettro =
        TestoSpettro(opzioni, standardOutput ? QString() : percorso, intestazione, stato, *xi);
    if (!spettro.ok()) {
        StampaErrore(spettro.error().messaggio);
        return UscitaScrittura;
    }
    QList<FileUscita> uscite{{percorso, spettro.value()}};
    if (opzioni.svg) {
        uscite.append({*opzioni.svg, svg});
    }
    if (opzioni.png) {
        uscite.append({*opzioni.png, png});
    }
    const EsitoScrittura esito = ScriviUscite(uscite);
    if (!esito.ok()) {
        StampaErrore(TestoErrore(esito));
        return UscitaScrittura;
    }
    return UscitaOk;
}

} // namespace
