/*
 * Turns a record already in m/s² into the contents of solver input files, held in memory; nothing
 * is written to disk here. One pass over the samples scales them and fills one of two buffers,
 * bare values or time and value pairs. The form then decides the file names and whether a script
 * goes with them.
 */
#include "registrazioni/storiesolutori.h"

#include "formati/nomifile.h"

#include <QFileInfo>

namespace Brivona {

namespace {

constexpr double Gravita = 9.80665;

} // namespace

QString NomeStoria(const QString &fileRegistrazione) {
    // Only the last extension is dropped: "a.b.txt" gives "a.b" before the unsuitable characters
    // are replaced.
    return NomeFileDaTesto(QFileInfo(fileRegistrazione).completeBaseName());
}

std::vector<FileStoria> FileStoriaScalata(const Registrazione &registrazione, const QString &nome,
                                          const QString &origine, double fattore, bool ms2, FormaStoria forma,
                                          int etichetta, const QStringList &testata) {
    // Samples are in m/s² whatever the file's own unit, so only g needs a division: 1.96133 with
    // fattore 1.5 gives 0.3 g.
    const double f = fattore / (ms2 ? 1.0 : Gravita);
    const std::vector<double> &a = registrazione.accelerazione;
    QByteArray intestazione;
    for (const QString &riga : testata) {
        intestazione += "# " + riga.toUtf8() + '\n';
    }
    QByteArray valori;
    // CSI reads every line of a time history file as a point unless told how
    // many to skip: its file has no header lines.
    QByteArray coppie = forma == FormaStoria::Csi ? QByteArray() : intestazione;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const QByteArray v = QByteArray::number(a[i] * f, 'g', 9);
        if (forma == FormaStoria::OpenSees) {
            valori += v + '\n';
        } else {
            // Time comes from the index, not a running sum, so rounding does not build up over
            // long records.
            coppie += QByteArray::number(double(i) * registrazione.dt, 'g', 10) + ' ' + v + '\n';
        }
    }
    switch (forma) {
    case FormaStoria::OpenSees: {
        const QString unita = ms2 ? QStringLiteral("m/s²") : QStringLiteral("g");
        // The factor is already in the values, so -factor stays 1.0; another number would scale
        // them twice. The -filePath name must match the .acc file returned below.
        const QByteArray tcl = intestazione + "# " + origine.toUtf8() + ", scalata di " +
                               QByteArray::number(fattore, 'g', 6) + ", in " + unita.toUtf8() +
                               "\ntimeSeries Path " + QByteArray::number(etichetta) + " -dt " +
                               QByteArray::number(registrazione.dt, 'g', 10) + " -filePath {" +
                               (nome + QStringLiteral(".acc")).toUtf8() + "} -factor 1.0\n";
        return {{nome + QStringLiteral(".acc"), valori}, {nome + QStringLiteral(".tcl"), tcl}};
    }
    case FormaStoria::Csi:
        return {{nome + QStringLiteral(".th"), coppie}};
    case FormaStoria::Testo:
        break;
    }
    return {{nome + QStringLiteral(".txt"), coppie}};
}

} // namespace Brivona
