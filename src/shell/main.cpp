// Avvio: starts the program and shows the main window; the program lives as
// long as one of its windows is open.
#include "finestrasito/frmsito.h"
#include "numtext/messaggi.h"
#include "shell/avvio.h"
#include "shell/frmmain.h"
#include "sito/filesito.h"
#include "ui/messaggibox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

using namespace Brivona;

namespace {

constexpr const char *DescrizioneProgramma = "Ordinanza 3274 - Spettro di progetto SLU";

// The program's options, the one place their help is written: the names
// ("h|help"), the value's name (none: a switch) and the help's lines.
struct OpzioneRiga {
    const char *nomi;
    const char *valore;
    const char *aiuto;
};

constexpr OpzioneRiga OpzioniRiga[] = {
    {"h|help", "", "Show this help and quit."},
    {"v|version", "", "Show the version and quit."},
    {"screenshot", "file",
     "Start, wait for the first curve, save the main\nwindow as a PNG picture in <file> and quit."},
    {"values", "", "With --screenshot: show the value table instead\nof the chart."},
    {"quit-after-paint", "", "Print \"painted\" and quit as soon as the first curve\nhas been painted."},
    {"sito", "",
     "Open a window of the site spectra of NTC 2018\n(Nuovo spettro NTC 2018 (sito)...) in front."},
};

// "  -h, --help" and "  --screenshot <file>" in a column 27 wide, the help's
// lines after it.
QString TestoAiuto() {
    constexpr int Colonna = 27;
    QString testo = QStringLiteral("Usage: brivona [options] [FILE.sito]\n") +
                    QString::fromLatin1(DescrizioneProgramma) + QStringLiteral("\n\nOptions:\n");
    for (const OpzioneRiga &opzione : OpzioniRiga) {
        QStringList nomi;
        for (const QString &nome : QString::fromLatin1(opzione.nomi).split(QLatin1Char('|'))) {
            nomi << (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
        }
        QString sinistra = QStringLiteral("  ") + nomi.join(QStringLiteral(", "));
        if (*opzione.valore != '\0') {
            sinistra += QStringLiteral(" <") + QString::fromLatin1(opzione.valore) + QLatin1Char('>');
        }
        testo += sinistra.leftJustified(Colonna) +
                 QString::fromLatin1(opzione.aiuto)
                     .replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(Colonna, QLatin1Char(' '))) +
                 QLatin1Char('\n');
    }
    return testo;
}

} // namespace

int main(int argc, char *argv[]) {
    // The command line is read before the application exists, so that
    // --help and --version work without a display.
    QStringList argomenti;
    for (int i = 0; i < argc; ++i) {
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    }
    QCommandLineParser riga;
    riga.setApplicationDescription(QString::fromLatin1(DescrizioneProgramma));
    for (const OpzioneRiga &opzione : OpzioniRiga) {
        riga.addOption(QCommandLineOption(
            QString::fromLatin1(opzione.nomi).split(QLatin1Char('|')),
            QString::fromLatin1(opzione.aiuto).replace(QLatin1Char('\n'), QLatin1Char(' ')),
            QString::fromLatin1(opzione.valore)));
    }
    // Qt's own options (-platform, -style, ...) are left to the application.
    riga.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!riga.parse(argomenti) && !riga.unknownOptionNames().isEmpty()) {
        const QStringList sconosciute = riga.unknownOptionNames();
        bool soloQt = true;
        for (const QString &nome : sconosciute) {
            soloQt = soloQt && QStringList{QStringLiteral("platform"),        QStringLiteral("style"),
                                           QStringLiteral("display"),         QStringLiteral("geometry"),
                                           QStringLiteral("qwindowgeometry"), QStringLiteral("reverse")}
                                   .contains(nome);
        }
        if (!soloQt) {
            std::fprintf(stderr, "brivona: %s\n", qUtf8Printable(riga.errorText()));
            return 2;
        }
    }
    if (riga.isSet(QStringLiteral("help"))) {
        std::fputs(qUtf8Printable(TestoAiuto()), stdout);
        return 0;
    }
    if (riga.isSet(QStringLiteral("version"))) {
        std::fputs("brivona " BRIVONA_VERSIONE "\n", stdout);
        return 0;
    }
    OpzioniAvvio opzioni;
    opzioni.fotografia = riga.value(QStringLiteral("screenshot"));
    opzioni.vistaValori = riga.isSet(QStringLiteral("values"));
    opzioni.esciDopoGrafico = riga.isSet(QStringLiteral("quit-after-paint"));
    opzioni.sito = riga.isSet(QStringLiteral("sito"));

    // The browser window may load Qt WebEngine later; it needs shared
    // contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication applicazione(argc, argv);
    ImpostaApplicazione(QStringLiteral(BRIVONA_VERSIONE));

    QTranslator traduttore;
    CaricaTraduzioniQt(applicazione, traduttore);

    MessaggiBox messaggi;
    ImpostaMessaggi(&messaggi);

    // A saved site given as an operand opens in a site window of its own.
    QString fileSito;
    for (const QString &operando : riga.positionalArguments()) {
        if (operando.endsWith(QLatin1String(".sito"), Qt::CaseInsensitive)) {
            fileSito = operando;
        }
    }

    frmMain finestra;
    // The user asked for a site window: the main window gives it the whole
    // screen. The plain start keeps the size the settings give.
    if (opzioni.sito || !fileSito.isEmpty()) {
        finestra.showMaximized(); // runs its Load handler
    } else {
        finestra.show(); // runs its Load handler
    }
    if (!fileSito.isEmpty()) {
        frmSito *sito = finestra.NuovoSito();
        const auto letto = LeggiFileSito(fileSito, sito->Ambiente().Separatori());
        if (letto) {
            sito->ApriSito(letto.value());
        } else {
            messaggi.Mostra(
                {QString::fromUtf8(TitoloApplicazione), letto.error().messaggio, IconaMessaggio::Avviso});
        }
    } else if (opzioni.sito) {
        finestra.NuovoSito();
    }
    int esito = 0;
    if (!opzioni.fotografia.isEmpty() || opzioni.esciDopoGrafico) {
        DopoPrimoGrafico(finestra, opzioni.vistaValori, [&](bool dipinto) {
            if (dipinto && opzioni.esciDopoGrafico) {
                std::fputs("painted\n", stdout); // the start-up benchmark waits for this line
                std::fflush(stdout);
            }
            if (!dipinto) {
                std::fputs("brivona: the first curve was not painted\n", stderr);
                esito = 1;
            } else if (!opzioni.fotografia.isEmpty()) {
                const EsitoScrittura scritta = SalvaFotografia(finestra, opzioni.fotografia);
                if (!scritta.ok()) {
                    std::fprintf(stderr, "brivona: %s\n", qUtf8Printable(TestoErrore(scritta)));
                    esito = 1;
                }
            }
            QTimer::singleShot(0, &applicazione, [&] { QApplication::exit(esito); });
        });
    }
    const int codice = applicazione.exec();
    ImpostaMessaggi(nullptr);
    return esito != 0 ? esito : codice;
}
