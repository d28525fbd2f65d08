#include "cli/plugingrafico.h"

#include "document/grafico.h"
#include "document/mostraspettro.h"
#include "esporta/esportagrafico.h"

#include <QApplication>
#include <memory>

namespace Brivona {

bool PluginGrafico::Disegna(const StatoSpettro &stato, QByteArray *png, QByteArray *svg, QString &errore) {
    // The application object lives for this call only; its arguments must
    // outlive it.
    static int argc = 1;
    static char nome[] = "brivona-spettro";
    static char *argv[] = {nome, nullptr};
    std::unique_ptr<QApplication> applicazione;
    if (QCoreApplication::instance() == nullptr) {
        applicazione = std::make_unique<QApplication>(argc, argv);
    }
    bool ok = true;
    {
        Grafico grafico;
        // Laid out as on screen, without a window appearing anywhere.
        grafico.setAttribute(Qt::WA_DontShowOnScreen);
        grafico.show();
        // The window's chart after its first calculation: the same data table
        // and series styles as MostraSpettro writes.
        grafico.ImpostaDati(DatiSpettro(stato.NumPunti, stato.vT, stato.vSd, stato));
        for (const StileSpettro &s : StiliSpettro) {
            grafico.ImpostaStile(s.serie, s.stile);
        }
        QCoreApplication::processEvents();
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
