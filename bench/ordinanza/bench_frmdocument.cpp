// The document window as the user drives it: one keystroke in the period
// box, a whole calculation, and the memory a long curve costs. Painting is
// forced with processEvents and a grab of the window.
#include "formati/curveordinanza.h"
#include "numtext/fonteregionale.h"
#include "numtext/generale.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "support/principale.h"

#include "support/contapitture.h"
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

using namespace Brivona;
using Brivona::Bench::ContaPitture;
using Brivona::Bench::Ridipinti;

namespace {

// VmHWM (peak resident set) or VmRSS of this process, in KiB.
long MemoriaKiB(const char *campo) {
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chiave = QByteArray(campo) + ':';
    for (const QByteArray &riga : stato.readAll().split('\n')) {
        if (riga.startsWith(chiave))
            return riga.mid(chiave.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void Dipingi(QWidget &finestra) {
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(finestra.grab());
}

std::unique_ptr<frmDocument> Finestra(int intervalli) {
    auto finestra = std::make_unique<frmDocument>();
    finestra->findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->setText(QString::number(intervalli));
    finestra->Calcola();
    finestra->show();
    Dipingi(*finestra);
    return finestra;
}

// Peak memory of a window at 32763 intervals above the window at its
// default 20, measured once before any other benchmark has run.
long g_baseKiB = 0;
long g_piccoKiB = 0;

void MisuraMemoria() {
    {
        const auto vuota = Finestra(20);
        g_baseKiB = MemoriaKiB("VmHWM");
    }
    const auto piena = Finestra(32763);
    // Both views painted: the chart, then the table.
    piena->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
    Dipingi(*piena);
    piena->findChild<QPushButton *>(QStringLiteral("cmdValori"))->click();
    Dipingi(*piena);
    g_piccoKiB = MemoriaKiB("VmHWM");
}

// txtT(0) with the focus and the cursor after its last digit.
QLineEdit *PeriodoConCursore(frmDocument &finestra) {
    QLineEdit *periodo = finestra.findChild<QLineEdit *>(QStringLiteral("txtT(0)"));
    periodo->setFocus(Qt::OtherFocusReason);
    periodo->end(false);
    return periodo;
}

// One keystroke in txtT(0) per iteration, the window painted after it. The
// keys alternate between adding a digit and taking it away.
void TastiPeriodo(benchmark::State &state, frmDocument &finestra) {
    QLineEdit *periodo = PeriodoConCursore(finestra);
    bool aggiungi = true;
    for (auto _ : state) {
        QTest::keyClick(periodo, aggiungi ? Qt::Key_7 : Qt::Key_Backspace);
        aggiungi = !aggiungi;
        Dipingi(finestra);
    }
}

// One keystroke in txtT(0): the other boxes, Sd, the table and the chart
// follow.
void BM_TastoPeriodo(benchmark::State &state) {
    const auto finestra = Finestra(int(state.range(0)));
    TastiPeriodo(state, *finestra);
    state.counters["punti"] = finestra->Stato().NumPunti;
}
BENCHMARK(BM_TastoPeriodo)->Arg(20)->Arg(32763)->Unit(benchmark::kMillisecond);

// The same keystroke, painting only what it changes: the three period
// boxes, the Sd box and the chart (what the screen's update repaints; the
// whole-window grab above also repaints every unchanged control).
void BM_TastoPeriodoParziale(benchmark::State &state) {
    const auto finestra = Finestra(int(state.range(0)));
    QLineEdit *periodo = PeriodoConCursore(*finestra);
    QList<QWidget *> cambiati{finestra->Graph1()};
    for (const char *nome : {"txtT(0)", "txtT(1)", "txtT(2)", "txtSd"})
        cambiati << finestra->findChild<QLineEdit *>(QString::fromLatin1(nome));
    bool aggiungi = true;
    for (auto _ : state) {
        QTest::keyClick(periodo, aggiungi ? Qt::Key_7 : Qt::Key_Backspace);
        aggiungi = !aggiungi;
        QCoreApplication::processEvents();
        for (QWidget *w : cambiati)
            benchmark::DoNotOptimize(w->grab());
    }
}
BENCHMARK(BM_TastoPeriodoParziale)->Arg(20)->Arg(32763)->Unit(benchmark::kMillisecond);

// The same keystroke as the screen shows it: the events are processed until
// the chart has been repainted (the window's own repaint of what changed,
// into the pixels the screen shows), then those pixels are taken from the
// screen. Nothing is painted twice, nothing is left out.
void BM_TastoPeriodoSchermo(benchmark::State &state) {
    const auto finestra = Finestra(int(state.range(0)));
    QLineEdit *periodo = PeriodoConCursore(*finestra);
    const ContaPitture grafico(finestra->Graph1());
    const ContaPitture frequenza(finestra->findChild<QLineEdit *>(QStringLiteral("txtT(1)")));
    QCoreApplication::processEvents();
    bool aggiungi = true;
    for (auto _ : state) {
        const int graficoPrima = grafico.Pitture();
        const int frequenzaPrima = frequenza.Pitture();
        QTest::keyClick(periodo, aggiungi ? Qt::Key_7 : Qt::Key_Backspace);
        aggiungi = !aggiungi;
        if (!Ridipinti(grafico, graficoPrima, frequenza, frequenzaPrima)) {
            state.SkipWithError("the chart or the frequency box was not repainted");
            return;
        }
        const QPixmap schermo = finestra->screen()->grabWindow(finestra->winId());
        if (schermo.isNull()) {
            state.SkipWithError("the screen gave no picture of the window");
            return;
        }
        benchmark::DoNotOptimize(schermo);
    }
}
BENCHMARK(BM_TastoPeriodoSchermo)->Arg(20)->Arg(32763)->Unit(benchmark::kMillisecond);

// The same keystroke with the six other spectra drawn beside Sd.
void BM_TastoPeriodoAltriSpettri(benchmark::State &state) {
    const auto finestra = Finestra(int(state.range(0)));
    SceltaAltriSpettri tutti;
    for (TipoSpettro tipo : AltriSpettri)
        tutti.Imposta(tipo, true);
    finestra->ImpostaAltriSpettri(tutti);
    Dipingi(*finestra);
    TastiPeriodo(state, *finestra);
}
BENCHMARK(BM_TastoPeriodoAltriSpettri)->Arg(20)->Arg(32763)->Unit(benchmark::kMillisecond);

// A new choice of the other spectra: the vertical elastic one checked and
// unchecked in turn beside the elastic one (the table's grid changes with
// it), the window painted.
void BM_SceltaAltriSpettri(benchmark::State &state) {
    const auto finestra = Finestra(int(state.range(0)));
    SceltaAltriSpettri scelta;
    scelta.Imposta(TipoSpettro::Elastico, true);
    bool verticale = false;
    for (auto _ : state) {
        verticale = !verticale;
        scelta.Imposta(TipoSpettro::ElasticoVerticale, verticale);
        finestra->ImpostaAltriSpettri(scelta);
        Dipingi(*finestra);
    }
}
BENCHMARK(BM_SceltaAltriSpettri)->Arg(20)->Arg(32763)->Unit(benchmark::kMillisecond);

// A click on "Calcola" with a new curve each time (q alternates).
void BM_Calcola(benchmark::State &state) {
    const auto finestra = Finestra(int(state.range(0)));
    QLineEdit *q = finestra->findChild<QLineEdit *>(QStringLiteral("TxtQ"));
    QPushButton *calcola = finestra->findChild<QPushButton *>(QStringLiteral("cmdCalcola"));
    bool alterna = false;
    for (auto _ : state) {
        q->setText(alterna ? QStringLiteral("1") : QStringLiteral("2"));
        alterna = !alterna;
        calcola->click();
        Dipingi(*finestra);
    }
}
BENCHMARK(BM_Calcola)->Arg(20)->Arg(32763)->Unit(benchmark::kMillisecond);

void BM_Memoria32763(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(g_piccoKiB);
    state.counters["picco_sopra_vuota_MiB"] = double(g_piccoKiB - g_baseKiB) / 1024.0;
    state.counters["vuota_MiB"] = double(g_baseKiB) / 1024.0;
}
BENCHMARK(BM_Memoria32763)->Iterations(1);

} // namespace

int main(int argc, char **argv) {
    return Brivona::Bench::PrincipaleFinestre(argc, argv, MisuraMemoria);
}
