// Seven records of 16 000 samples in the records' window over L'Aquila's
// site window: added at once; the site's state for the table moved between SLV and SLD (the
// target and the range from T change, so every record's spectrum is
// computed again), or the structure's period typed, until the spectra chart
// has repainted; and the check alone, without widgets.
#include "finestraaccelerogrammi/frmaccelerogrammi.h"
#include "finestrasito/frmsito.h"
#include "grafico/diagramma.h"
#include "numtext/fonteregionale.h"
#include "sito/archiviontc.h"
#include "support/principale.h"

#include "support/contapitture.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace Brivona;
using Brivona::Bench::ContaPitture;

namespace {

constexpr int Campioni = 16000;
constexpr double Passo = 0.005;

// A record of sines from 0,05 to 4 s with phases of their own, in g.
QString ScriviRegistrazione(const QString &cartella, int k) {
    std::vector<double> a(Campioni, 0.0);
    for (int j = 0; j < 40; ++j) {
        const double w = 2 * M_PI / (0.05 * std::pow(80.0, j / 39.0));
        const double fase = 0.7 * (j + 1) * (k + 1);
        for (int i = 0; i < Campioni; ++i) {
            a[std::size_t(i)] += 0.01 * std::sin(w * i * Passo + fase);
        }
    }
    QByteArray testo = "PEER NGA STRONG MOTION DATABASE RECORD\nProva, Stazione, 000\n"
                       "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS= 16000, DT=   .0050 SEC\n";
    for (int i = 0; i < Campioni; ++i) {
        testo += QByteArray::number(a[std::size_t(i)], 'E', 7) + ((i % 5 == 4) ? "\n" : "  ");
    }
    const QString percorso = cartella + QStringLiteral("/r%1.at2").arg(k);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) {
        return {};
    }
    return percorso;
}

struct Banco {
    QTemporaryDir cartella;
    ArchivioNtc archivio{QStringList{QStringLiteral(BRIVONA_NTC_DATI)}};
    std::unique_ptr<frmSito> sito;
    frmAccelerogrammi *finestra = nullptr;

    bool Prepara() {
        sito = std::make_unique<frmSito>(nullptr, nullptr, &archivio);
        sito->show();
        sito->findChild<QLineEdit *>(QStringLiteral("txtLatitudine"))->setText(QStringLiteral("42,3499"));
        sito->findChild<QLineEdit *>(QStringLiteral("txtLongitudine"))->setText(QStringLiteral("13,3995"));
        if (!sito->Calcola() || !sito->Calcolo()) {
            return false;
        }
        frmSito *s = sito.get();
        finestra = &MostraAccelerogrammi(*sito, [s]() -> std::optional<BersaglioVerifica> {
            if (!s->Calcolo()) {
                return std::nullopt;
            }
            return BersaglioSito(*s->Calcolo(), s->Scelta().stato, s->Ambiente().Separatori().decimale);
        });
        QStringList file;
        for (int k = 0; k < 7; ++k) {
            file << ScriviRegistrazione(cartella.path(), k);
        }
        finestra->AggiungiFile(file);
        QCoreApplication::processEvents();
        return finestra->Insieme().Registrazioni().size() == 7 && finestra->Risultato().esito.has_value();
    }

    // As Prepara, the benchmark skipped with the reason when it fails.
    bool Prepara(benchmark::State &state) {
        if (Prepara()) {
            return true;
        }
        state.SkipWithError("the window could not be prepared");
        return false;
    }
};

// Waits for the chart's next paint, at most a few hundred turns of the loop.
bool Ridipinto(const ContaPitture &grafico, int prima) {
    for (int giro = 0; giro < 300 && grafico.Pitture() == prima; ++giro) {
        QCoreApplication::processEvents();
    }
    return grafico.Pitture() != prima;
}

void BM_CambioStatoSito(benchmark::State &state) {
    Banco banco;
    if (!banco.Prepara(state)) {
        return;
    }
    auto *stato = banco.sito->findChild<QComboBox *>(QStringLiteral("cboStato"));
    const ContaPitture grafico(banco.finestra->GraficoSpettri());
    bool sld = true;
    for (auto _ : state) {
        const int prima = grafico.Pitture();
        stato->setCurrentIndex(sld ? 1 : 2);
        sld = !sld;
        if (!Ridipinto(grafico, prima)) {
            state.SkipWithError("the chart was not repainted");
            return;
        }
    }
}
BENCHMARK(BM_CambioStatoSito)->Unit(benchmark::kMillisecond);

void BM_TastoPeriodo(benchmark::State &state) {
    Banco banco;
    if (!banco.Prepara(state)) {
        return;
    }
    auto *periodo = banco.finestra->findChild<QLineEdit *>(QStringLiteral("txtPeriodo"));
    periodo->setFocus(Qt::OtherFocusReason);
    periodo->end(false);
    QTest::keyClicks(periodo, QStringLiteral(",2"));
    const ContaPitture grafico(banco.finestra->GraficoSpettri());
    bool aggiungi = true;
    for (auto _ : state) {
        const int prima = grafico.Pitture();
        QTest::keyClick(periodo, aggiungi ? Qt::Key_5 : Qt::Key_Backspace);
        aggiungi = !aggiungi;
        if (!Ridipinto(grafico, prima)) {
            state.SkipWithError("the chart was not repainted");
            return;
        }
    }
}
BENCHMARK(BM_TastoPeriodo)->Unit(benchmark::kMillisecond);

// Seven files read and added at once (the list, both charts and the check
// made), in a window that starts empty each time.
void BM_AggiungiSette(benchmark::State &state) {
    Banco banco;
    if (!banco.Prepara(state)) {
        return;
    }
    QStringList file;
    for (int k = 0; k < 7; ++k) {
        file << banco.cartella.filePath(QStringLiteral("r%1.at2").arg(k));
    }
    for (auto _ : state) {
        state.PauseTiming();
        while (!banco.finestra->Insieme().Registrazioni().empty()) {
            banco.finestra->Elenco()->selectRow(0);
            banco.finestra->RimuoviScelta();
        }
        state.ResumeTiming();
        banco.finestra->AggiungiFile(file);
        if (!banco.finestra->Risultato().esito) {
            state.SkipWithError("no check");
            return;
        }
    }
}
BENCHMARK(BM_AggiungiSette)->Unit(benchmark::kMillisecond);

// The check of the set alone: the serviceability and ultimate ranges in
// turn, every spectrum computed again.
void BM_VerificaInsieme(benchmark::State &state) {
    Banco banco;
    if (!banco.Prepara(state)) {
        return;
    }
    InsiemeAccelerogrammi insieme = banco.finestra->Insieme();
    const QChar decimale = banco.sito->Ambiente().Separatori().decimale;
    BersaglioVerifica slv = BersaglioSito(*banco.sito->Calcolo(), Ntc::StatoLimite::SLV, decimale);
    BersaglioVerifica sld = BersaglioSito(*banco.sito->Calcolo(), Ntc::StatoLimite::SLD, decimale);
    SceltaVerifica scelta;
    scelta.periodo = 1.0;
    bool alterna = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(insieme.Calcola(alterna ? sld : slv, scelta));
        alterna = !alterna;
    }
}
BENCHMARK(BM_VerificaInsieme)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return Brivona::Bench::PrincipaleFinestre(argc, argv);
}
