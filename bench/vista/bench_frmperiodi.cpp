// The periods window with a long paste: 100000 periods pasted into the box,
// then one keystroke at the end of them until the window has processed it.
// The table shows the first 1000 periods and one line counts the rest, so a
// keystroke must not grow with the paste (goal: under 20 ms).
#include "numtext/fonteregionale.h"
#include "ordinanza/frmdocument.h"
#include "support/principale.h"
#include "vista/frmperiodi.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace Brivona;

namespace {

constexpr int Periodi = 100000;

QString Testo() {
    QString testo;
    testo.reserve(Periodi * 6);
    for (int i = 1; i <= Periodi; ++i) {
        testo += QString::number(0.01 + (i % 400) * 0.01, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        testo += QLatin1Char('\n');
    }
    return testo;
}

// The document window shown with its own periods' window, the 100000
// lines on the clipboard.
struct PeriodiAperti {
    PeriodiAperti() {
        documento.show();
        periodi = &MostraPeriodiPropri(documento);
        casella = periodi->findChild<QPlainTextEdit *>(QStringLiteral("txtPeriodi"));
        QGuiApplication::clipboard()->setText(Testo());
    }
    frmDocument documento;
    frmPeriodi *periodi = nullptr;
    QPlainTextEdit *casella = nullptr;
};

// Ctrl+V of the 100000 lines into the empty box, the events processed.
void BM_IncollaPeriodi(benchmark::State &state) {
    PeriodiAperti aperti;
    frmPeriodi &periodi = *aperti.periodi;
    QPlainTextEdit *casella = aperti.casella;
    for (auto _ : state) {
        state.PauseTiming();
        casella->clear();
        casella->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    if (periodi.Elenco().periodi.size() != std::size_t(PeriodiMassimi)) {
        state.SkipWithError("the paste was not read");
    }
}
BENCHMARK(BM_IncollaPeriodi)->Unit(benchmark::kMillisecond);

// One keystroke after the 100000 pasted lines, alternately a digit and
// Backspace: the text read again, the first 1000 periods computed, the
// counting line rewritten, the events processed.
void BM_TastoDopoCentomila(benchmark::State &state) {
    PeriodiAperti aperti;
    frmPeriodi &periodi = *aperti.periodi;
    QPlainTextEdit *casella = aperti.casella;
    casella->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    if (periodi.Elenco().periodi.size() != std::size_t(PeriodiMassimi)) {
        state.SkipWithError("the paste was not read");
        return;
    }
    bool aggiungi = true;
    for (auto _ : state) {
        QTest::keyClick(casella, aggiungi ? Qt::Key_7 : Qt::Key_Backspace);
        aggiungi = !aggiungi;
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(periodi.Elenco().rifiuti.size());
    }
}
BENCHMARK(BM_TastoDopoCentomila)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return Brivona::Bench::PrincipaleFinestre(argc, argv);
}
