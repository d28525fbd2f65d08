// A PEER NGA record of a step, written into a folder as the tests' records
// to open: its spectra are known in closed form.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace Brivona::Prove {

// A PEER record of a step of amplitude a (g) from its second sample:
// campioni samples at passo s (by default 800 at 0,005 s, 4 s).
inline QString ScriviGradino(const QString &cartella, const QString &nome, double a, int campioni = 800,
                             const QByteArray &passo = ".0050") {
    QByteArray testo = "PEER NGA STRONG MOTION DATABASE RECORD\n"
                       "Gradino di prova 01/01/27, Stazione " +
                       nome.toUtf8() +
                       ", 000\n"
                       "ACCELERATION TIME SERIES IN UNITS OF G\n"
                       "NPTS=  " +
                       QByteArray::number(campioni) + ", DT=   " + passo + " SEC\n";
    for (int i = 0; i < campioni; ++i) {
        testo += QByteArray::number(i == 0 ? 0.0 : a, 'E', 7) + ((i % 5 == 4) ? "\n" : "  ");
    }
    testo += '\n';
    const QString percorso = cartella + QLatin1Char('/') + nome + QStringLiteral(".at2");
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) {
        qFatal("cannot write %s", qPrintable(percorso));
    }
    return percorso;
}

} // namespace Brivona::Prove
