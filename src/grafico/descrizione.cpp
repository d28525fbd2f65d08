/*
 * Turns the contents of a plot into Italian sentences for a screen reader, read from the extent
 * each curve keeps, not from its points. Numbers go through TestoBreve, and ConUnita adds the unit
 * to the last number of a range.
 */
#include "grafico/descrizione.h"

#include <QStringList>

namespace Brivona {

QString TestoBreve(double valore, const TestoNumero &testo) {
    // An empty testo is replaced by the predefined one before the call.
    return (testo ? testo : TestoNumero(TestoNumeroPredefinito))(valore, DecimaliBrevi(valore));
}

namespace {

QString ConUnita(const QString &numero, const QString &unita) {
    return unita.isEmpty() ? numero : numero + QLatin1Char(' ') + unita;
}

} // namespace

QString DescrizionePredefinita(const ContenutoDiagramma &contenuto) {
    const TestoNumero &testo = contenuto.testoNumero;
    const QString &ux = contenuto.asseX.unita;
    QStringList frasi;
    for (const Curva &curva : contenuto.curve) {
        if (curva.nome.isEmpty()) {
            continue;
        }
        const QString &uy = curva.asseDestro ? contenuto.asseY2.unita : contenuto.asseY.unita;
        const EstensioneCurva &e = curva.Estensione();
        // Without finite points the extent holds no data, so its numbers must not be read.
        if (e.puntiFiniti == 0) {
            frasi.append(QStringLiteral("%1: nessun punto.").arg(curva.nome));
            continue;
        }
        // The arg with several arguments substitutes in one pass, so a name that itself contains
        // "%2" is left as it is.
        QString frase =
            e.x.minimo == e.x.massimo
                ? QStringLiteral("%1 a %2").arg(curva.nome, ConUnita(TestoBreve(e.x.minimo, testo), ux))
                : QStringLiteral("%1 da %2 a %3")
                      .arg(curva.nome, TestoBreve(e.x.minimo, testo),
                           ConUnita(TestoBreve(e.x.massimo, testo), ux));
        frase += QStringLiteral(", massimo %1 ").arg(ConUnita(TestoBreve(e.y.massimo, testo), uy));
        if (e.xMassimoDa == e.xMassimoA) {
            frase += QStringLiteral("a %1.").arg(ConUnita(TestoBreve(e.xMassimoDa, testo), ux));
        } else {
            frase += QStringLiteral("tra %1 e %2.")
                         .arg(TestoBreve(e.xMassimoDa, testo), ConUnita(TestoBreve(e.xMassimoA, testo), ux));
        }
        frasi.append(frase);
    }
    return frasi.join(QLatin1Char(' '));
}

} // namespace Brivona
