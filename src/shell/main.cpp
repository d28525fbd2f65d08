// Avvio: starts the program and shows the main window; the program lives as
// long as one of its windows is open.
#include "document/messaggibox.h"
#include "numtext/messaggi.h"
#include "shell/avvio.h"
#include "shell/frmmain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

using namespace Brivona;

int main(int argc, char *argv[]) {
    // The browser window may load Qt WebEngine later; it needs shared
    // contexts from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication applicazione(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brivona"));
    QApplication::setApplicationDisplayName(QStringLiteral("Brivona"));
    QApplication::setApplicationVersion(QStringLiteral(BRIVONA_VERSIONE));
    QApplication::setOrganizationName(QStringLiteral("Brivona"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brivona/brivona.svg")));

    QCommandLineParser riga;
    riga.setApplicationDescription(QStringLiteral("Ordinanza 3274 - Spettro di progetto SLU"));
    riga.addHelpOption();
    riga.addVersionOption();
    const QCommandLineOption fotografia(QStringLiteral("screenshot"),
                                        QStringLiteral("Start, wait for the first curve, save the main "
                                                       "window as a PNG picture in <file> and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption valori(QStringLiteral("values"),
                                    QStringLiteral("With --screenshot: show the value table instead of "
                                                   "the chart."));
    const QCommandLineOption esci(QStringLiteral("quit-after-paint"),
                                  QStringLiteral("Quit as soon as the first curve has been painted."));
    riga.addOption(fotografia);
    riga.addOption(valori);
    riga.addOption(esci);
    riga.process(applicazione);

    OpzioniAvvio opzioni;
    opzioni.fotografia = riga.value(fotografia);
    opzioni.vistaValori = riga.isSet(valori);
    opzioni.esciDopoGrafico = riga.isSet(esci);

    QTranslator traduttore;
    CaricaTraduzioniQt(applicazione, traduttore);

    MessaggiBox messaggi;
    ImpostaMessaggi(&messaggi);

    frmMain finestra;
    finestra.show(); // runs its Load handler
    int esito = 0;
    if (!opzioni.fotografia.isEmpty() || opzioni.esciDopoGrafico) {
        DopoPrimoGrafico(finestra, opzioni.vistaValori, [&](bool dipinto) {
            if (!dipinto) {
                std::fputs("brivona: the first curve was not painted\n", stderr);
                esito = 1;
            } else if (!opzioni.fotografia.isEmpty() && !SalvaFotografia(finestra, opzioni.fotografia)) {
                std::fprintf(stderr, "brivona: cannot write %s\n", qUtf8Printable(opzioni.fotografia));
                esito = 1;
            }
            QTimer::singleShot(0, &applicazione, [&] { QApplication::exit(esito); });
        });
    }
    const int codice = applicazione.exec();
    ImpostaMessaggi(nullptr);
    return esito != 0 ? esito : codice;
}
