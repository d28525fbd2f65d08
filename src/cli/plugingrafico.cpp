#include "cli/plugingrafico.h"

#include "esporta/esportagrafico.h"
#include "ordinanza/grafico.h"

#include <QApplication>
#include <QByteArrayList>
#include <memory>

namespace Brivona {

namespace {

// The platform list for the application object: the one asked for without
// the X11 platform when no X display is named, and the offscreen platform
// after it. Qt tries the list in order, so a display that cannot be reached
// ends in an offscreen picture instead of an abort.
QByteArray PiattaformaDisegno(const QByteArray &richiesta) {
    QByteArrayList scelte;
    bool offscreen = false;
    for (const QByteArray &voce : richiesta.split(';')) {
        const qsizetype duepunti = voce.indexOf(':');
        const QByteArray nome = (duepunti < 0 ? voce : voce.left(duepunti)).trimmed();
        if (nome.isEmpty() || (nome == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY"))) {
            continue;
        }
        offscreen = offscreen || nome == "offscreen";
        scelte.append(voce.trimmed());
    }
    if (!offscreen) {
        scelte.append("offscreen");
    }
    return scelte.join(';');
}

} // namespace

bool PluginGrafico::Disegna(const StatoSpettro &stato, QByteArray *png, QByteArray *svg, QString &errore) {
    // The application object lives for this call only; its arguments must
    // outlive it.
    static int argc = 1;
    static char nome[] = "brivona-spettro";
    static char *argv[] = {nome, nullptr};
    std::unique_ptr<QApplication> applicazione;
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", PiattaformaDisegno(qgetenv("QT_QPA_PLATFORM")));
        applicazione = std::make_unique<QApplication>(argc, argv);
    }
    bool ok = true;
    {
        // The window's chart after its first calculation, at its design
        // size: the same data table and series styles as MostraSpettro
        // writes. It is drawn without being shown.
        Grafico grafico;
        grafico.ImpostaDati(DatiSpettro(stato.NumPunti, stato.vT, stato.vSd, stato));
        for (const StileSpettro &s : StiliSpettro) {
            grafico.ImpostaStile(s.serie, s.stile);
        }
        if (png != nullptr) {
            *png = PngGrafico(grafico);
            ok = ok && !png->isEmpty();
        }
        if (svg != nullptr) {
            *svg = SvgGrafico(grafico);
            ok = ok && !svg->isEmpty();
        }
    }
    if (!ok) {
        errore = QStringLiteral("impossibile disegnare il grafico");
    }
    return ok;
}

} // namespace Brivona
