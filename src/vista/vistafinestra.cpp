/*
 * Holds the defaults and helpers shared by the windows: looking up an input, writing numbers with
 * the regional mark, and passing a window's value to its chart.
 */
#include "vista/vistafinestra.h"

#include "grafico/diagramma.h"

namespace Brivona {

FinestraVista::~FinestraVista() = default;

std::function<OrdinatePeriodi(const std::vector<double> &periodi)> FinestraVista::OrdinateAiPeriodi() const {
    return Vista().ordinateAiPeriodi;
}

QString VistaFinestra::Ingresso(const QString &nome) const {
    // The first exact match wins, upper and lower case being distinct.
    for (const IngressoVista &ingresso : ingressi) {
        if (ingresso.nome == nome) {
            return ingresso.testo;
        }
    }
    return {};
}

TestoNumero TestoNumeroRegionale(QChar decimale) {
    if (decimale.isNull()) {
        decimale = QLatin1Char('.');
    }
    // The mark is captured by value, as the function outlives this call; with a comma, "3.50"
    // becomes "3,50".
    return [decimale](double valore, int decimali) {
        QString testo = TestoNumeroPredefinito(valore, decimali);
        testo.replace(QLatin1Char('.'), decimale);
        return testo;
    };
}

void MostraCurve(Diagramma &diagramma, const VistaFinestra &vista) {
    // Each axis is copied, changed and put back, so its other settings stay.
    Asse x = diagramma.AsseX();
    x.titolo = vista.titoloAsseX;
    x.unita = QStringLiteral("s");
    diagramma.ImpostaAsseX(x);
    Asse y = diagramma.AsseY();
    y.titolo = vista.titoloAsseY;
    y.unita = vista.unitaAsseY;
    diagramma.ImpostaAsseY(y);
    diagramma.RimuoviCurve();
    for (const CurvaVista &curva : vista.curve) {
        diagramma.AggiungiCurva(curva.curva);
    }
}

} // namespace Brivona
