// The README's picture of the records' window: seven synthetic records
// (sums of sines under a rise, a stationary part and a decay, shaped on the
// target) checked against L'Aquila's SLV spectrum on soil B, T = 0,8 s,
// automatic scale; saved as the PNG named on the command line. Not a test:
// run by hand when the window changes,
//   QT_QPA_PLATFORM=offscreen LC_ALL=it_IT.UTF-8
//   build/tests/finestraaccelerogrammi/fotografia_accelerogrammi
//   docs/screenshot-accelerogrammi.png
#include "finestraaccelerogrammi/frmaccelerogrammi.h"
#include "finestrasito/finestraprova.h"
#include "ntc/spettrontc.h"
#include "relazione/pdfrelazione.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// A record of 20 s at 0,005 s, in g, whose spectrum follows the target's
// shape roughly: 120 sines from 0,05 to 4 s, amplitudes by the target, phases
// and a spread of their own.
QByteArray Sintetica(const Ntc::ParametriSpettro &p, int k) {
    QRandomGenerator g(quint32(17 + k));
    constexpr int n = 4000;
    constexpr double dt = 0.005;
    std::vector<double> a(n, 0.0);
    for (int j = 0; j < 120; ++j) {
        const double T = 0.05 * std::pow(4.0 / 0.05, j / 119.0);
        const double w = 2 * M_PI / T;
        const double ampiezza = Ntc::Se(p, T) * 0.03 * std::pow(T, 0.3) * (0.7 + 0.6 * g.generateDouble());
        const double fase = 2 * M_PI * g.generateDouble();
        for (int i = 0; i < n; ++i) {
            a[std::size_t(i)] += ampiezza * std::sin(w * i * dt + fase);
        }
    }
    QByteArray testo = "PEER NGA STRONG MOTION DATABASE RECORD\nEvento sintetico, Stazione " +
                       QByteArray::number(k + 1) +
                       ", 000\nACCELERATION TIME SERIES IN UNITS OF G\nNPTS=  4000, DT=   .0050 SEC\n";
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        const double inviluppo = t < 2 ? t / 2 : (t < 12 ? 1.0 : std::exp(-(t - 12) / 3));
        testo += QByteArray::number(a[std::size_t(i)] * inviluppo, 'E', 7) + ((i % 5 == 4) ? "\n" : "  ");
    }
    return testo;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // --artificiali: seven histories made by the generator instead of the
    // synthetic records, checked with the artificial rule.
    // A third argument: the window's report of the set, as a PDF there.
    const bool artificiali = argc >= 3 && QByteArray(argv[2]) == "--artificiali";
    if ((argc != 2 && !artificiali) || argc > 4) {
        std::fputs("uso: fotografia_accelerogrammi FILE.png [--artificiali [RELAZIONE.pdf]]\n", stderr);
        return 2;
    }
    QTemporaryDir cartella;
    FinestraSito s;
    s.Aquila();
    QTest::qWait(50);
    if (!s.finestra->Calcolo()) {
        std::fputs("nessun sito\n", stderr);
        return 1;
    }
    const Ntc::ParametriSpettro &p = s.finestra->Calcolo()->Stato(Ntc::StatoLimite::SLV).spettro;
    QStringList file;
    for (int k = 0; k < 7; ++k) {
        const QString percorso = cartella.filePath(QStringLiteral("sintetica-%1.at2").arg(k + 1));
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(Sintetica(p, k)) < 0) {
            return 1;
        }
        file << percorso;
    }
    frmSito *sito = s.finestra.get();
    frmAccelerogrammi &a = MostraAccelerogrammi(*sito, [sito]() -> std::optional<BersaglioVerifica> {
        if (!sito->Calcolo()) {
            return std::nullopt;
        }
        return BersaglioSito(*sito->Calcolo(), sito->Scelta().stato, sito->Ambiente().Separatori().decimale);
    });
    Digita(Controllo<QLineEdit>(a, "txtPeriodo"), QStringLiteral("0,8"));
    if (artificiali) {
        a.GeneraArtificiali({});
    } else {
        a.AggiungiFile(file);
    }
    a.Elenco()->selectRow(2);
    a.resize(1250, 720);
    QTest::qWait(200);
    const QPixmap immagine = a.grab();
    if (argc == 4) {
        const VistaFinestra vista = a.Vista();
        QFile relazione(QString::fromLocal8Bit(argv[3]));
        if (!vista.relazione || !relazione.open(QIODevice::WriteOnly) ||
            relazione.write(PdfRelazione(vista.relazione())) < 0) {
            return 1;
        }
    }
    return immagine.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
