// Avvio: starts the program and shows the main window; the program lives as
// long as one of its windows is open.
#include "numtext/messaggi.h"
#include "shell/avvio.h"
#include "shell/frmmain.h"
#include "ui/messaggibox.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

using namespace Brivona;

int main(int argc, char *argv[]) {
    // The command line is read before the application exists, so that
    // --help and --version work without a display.
    QStringList argomenti;
    for (int i = 0; i < argc; ++i) {
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    }
    QCommandLineParser riga;
    riga.setApplicationDescription(QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU"));
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Show this help and quit."));
    const QCommandLineOption versione({QStringLiteral("v"), QStringLiteral("version")},
                                      QStringLiteral("Show the version and quit."));
    const QCommandLineOption fotografia(QStringLiteral("screenshot"),
                                        QStringLiteral("Start, wait for the first curve, save the main "
                                                       "window as a PNG picture in <file> and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption valori(QStringLiteral("values"),
                                    QStringLiteral("With --screenshot: show the value table instead of "
                                                   "the chart."));
    const QCommandLineOption esci(QStringLiteral("quit-after-paint"),
                                  QStringLiteral("Quit as soon as the first curve has been painted."));
    const QCommandLineOption sito(QStringLiteral("sito"),
                                  QStringLiteral("Open a window of the site spectra of NTC 2018 in front."));
    riga.addOptions({aiuto, versione, fotografia, valori, esci, sito});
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
    if (riga.isSet(aiuto)) {
        std::fputs("Usage: brivona [options]\n"
                   "Ordinanza 3274 - Spettro di progetto SLU\n\n"
                   "Options:\n"
                   "  -h, --help               Show this help and quit.\n"
                   "  -v, --version            Show the version and quit.\n"
                   "  --screenshot <file>      Start, wait for the first curve, save the main\n"
                   "                           window as a PNG picture in <file> and quit.\n"
                   "  --values                 With --screenshot: show the value table instead\n"
                   "                           of the chart.\n"
                   "  --quit-after-paint       Print \"painted\" and quit as soon as the first curve\n"
                   "                           has been painted.\n"
                   "  --sito                   Open a window of the site spectra of NTC 2018\n"
                   "                           (Nuovo spettro NTC 2018 (sito)...) in front.\n",
                   stdout);
        return 0;
    }
    if (riga.isSet(versione)) {
        std::fputs("brivona " BRIVONA_VERSIONE "\n", stdout);
        return 0;
    }
    OpzioniAvvio opzioni;
    opzioni.fotografia = riga.value(fotografia);
    opzioni.vistaValori = riga.isSet(valori);
    opzioni.esciDopoGrafico = riga.isSet(esci);
    opzioni.sito = riga.isSet(sito);

    // The browser window may load Qt WebEngine later; it needs shared
    // contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication applicazione(argc, argv);
    ImpostaApplicazione(QStringLiteral(BRIVONA_VERSIONE));

    QTranslator traduttore;
    CaricaTraduzioniQt(applicazione, traduttore);

    MessaggiBox messaggi;
    ImpostaMessaggi(&messaggi);

    frmMain finestra;
    finestra.show(); // runs its Load handler
    if (opzioni.sito) {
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
