// The site window as the user drives it: the tables read on the first site,
// and one keystroke in a coordinate box until the limit states' table and
// the chart on screen show the new site.
#include "finestrasito/frmsito.h"
#include "grafico/diagramma.h"
#include "numtext/fonteregionale.h"
#include "sito/archiviontc.h"
#include "support/principale.h"

#include "support/contapitture.h"
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <memory>

using namespace Brivona;
using Brivona::Bench::ContaPitture;
using Brivona::Bench::Ridipinti;

namespace {

QStringList Cartelle() {
    return {QStringLiteral(BRIVONA_NTC_DATI)};
}

// The site window on the data folder's tables, shown at a desktop's size.
struct SitoMostrato {
    ArchivioNtc archivio{Cartelle()};
    frmSito finestra{nullptr, nullptr, &archivio};
    SitoMostrato() {
        finestra.resize(1400, 880);
        finestra.show();
    }
};

// L'Aquila's coordinates, the longitude typed key by key and the events
// processed; returns the longitude's box, which keeps the focus.
QLineEdit *DigitaAquila(frmSito &finestra) {
    auto *latitudine = finestra.findChild<QLineEdit *>(QStringLiteral("txtLatitudine"));
    auto *longitudine = finestra.findChild<QLineEdit *>(QStringLiteral("txtLongitudine"));
    latitudine->setText(QStringLiteral("42,3499"));
    longitudine->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(longitudine, QStringLiteral("13,3995"));
    QCoreApplication::processEvents();
    return longitudine;
}

// reticolo.csv and isole.csv read and checked, as the first site does.
void BM_TabelleSito(benchmark::State &state) {
    for (auto _ : state) {
        ArchivioNtc archivio(Cartelle());
        if (!archivio.Tabelle(FonteRegionale::Correnti().decimale).ok()) {
            state.SkipWithError("the tables could not be read");
            return;
        }
        benchmark::DoNotOptimize(archivio.Tabelle(FonteRegionale::Correnti().decimale).value().get());
    }
}
BENCHMARK(BM_TabelleSito)->Unit(benchmark::kMillisecond);

// The last keystroke of the longitude, alternately adding and removing a
// digit: the site is looked up again, the four states computed, and the
// events processed until the limit states' table and the chart have
// repainted; then the window's pixels are taken from the screen.
void BM_TastoSito(benchmark::State &state) {
    SitoMostrato sito;
    frmSito &finestra = sito.finestra;
    QLineEdit *longitudine = DigitaAquila(finestra);
    if (!finestra.Calcolo()) {
        state.SkipWithError("no site computed");
        return;
    }
    const ContaPitture tabella(finestra.GridParametri()->viewport());
    const ContaPitture grafico(finestra.Graph1());
    bool aggiungi = true;
    for (auto _ : state) {
        const int tabellaPrima = tabella.Pitture();
        const int graficoPrima = grafico.Pitture();
        QTest::keyClick(longitudine, aggiungi ? Qt::Key_7 : Qt::Key_Backspace);
        aggiungi = !aggiungi;
        if (!Ridipinti(tabella, tabellaPrima, grafico, graficoPrima)) {
            state.SkipWithError("the table or the chart was not repainted");
            return;
        }
        const QPixmap schermo = finestra.screen()->grabWindow(finestra.winId());
        if (schermo.isNull()) {
            state.SkipWithError("the screen gave no picture of the window");
            return;
        }
        benchmark::DoNotOptimize(schermo);
    }
}
BENCHMARK(BM_TastoSito)->Unit(benchmark::kMillisecond);

// A keystroke in the comune box, alternately adding and removing the last
// letter of "ariano": the comuni searched and the completion list shown
// again.
void BM_TastoComune(benchmark::State &state) {
    SitoMostrato sito;
    frmSito &finestra = sito.finestra;
    auto *comune = finestra.findChild<QLineEdit *>(QStringLiteral("txtComune"));
    comune->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(comune, QStringLiteral("arian"));
    QCoreApplication::processEvents();
    bool aggiungi = true;
    for (auto _ : state) {
        QTest::keyClick(comune, aggiungi ? Qt::Key_O : Qt::Key_Backspace);
        aggiungi = !aggiungi;
        QCoreApplication::processEvents();
        if (QApplication::activePopupWidget() == nullptr) {
            state.SkipWithError("no completion list");
            return;
        }
    }
}
BENCHMARK(BM_TastoComune)->Unit(benchmark::kMillisecond);

// A click on the map, alternately at two points of L'Aquila: the site
// moved, the four states, the spread and the map computed, and the events
// processed until the map and the limit states' table have repainted.
void BM_ClicMappa(benchmark::State &state) {
    SitoMostrato sito;
    frmSito &finestra = sito.finestra;
    DigitaAquila(finestra);
    Diagramma *mappa = finestra.GraficoMappa();
    if (!finestra.Calcolo() || mappa->NumeroCurve() == 0) {
        state.SkipWithError("no site computed");
        return;
    }
    const ContaPitture tabella(finestra.GridParametri()->viewport());
    const ContaPitture disegni(mappa);
    bool primo = true;
    for (auto _ : state) {
        const int tabellaPrima = tabella.Pitture();
        const int mappaPrima = disegni.Pitture();
        const QPointF dove = mappa->InPixel(primo ? QPointF(13.42, 42.36) : QPointF(13.38, 42.34));
        primo = !primo;
        QTest::mouseClick(mappa, Qt::LeftButton, Qt::NoModifier, dove.toPoint());
        if (!Ridipinti(tabella, tabellaPrima, disegni, mappaPrima)) {
            state.SkipWithError("the table or the map was not repainted");
            return;
        }
    }
}
BENCHMARK(BM_ClicMappa)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return Brivona::Bench::PrincipaleFinestre(argc, argv);
}
