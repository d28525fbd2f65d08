// A second yardstick of the start-up benchmark: nothing but a chart view of
// the main window's size, one 21-point line and its default axes, quitting
// once it has been painted. It shows what a chart costs any window before
// a single control of its own.
#include "primapittura.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>

namespace {

class GraficoNudo final : public QChartView {
public:
    using QChartView::QChartView;

protected:
    void paintEvent(QPaintEvent *evento) override {
        QChartView::paintEvent(evento);
        DopoPittura(m_dipinto);
    }

private:
    bool m_dipinto = false;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication applicazione(argc, argv);
    auto *serie = new QLineSeries;
    for (int i = 0; i <= 20; ++i)
        serie->append(0.2 * i, 1.0 / (1 + i));
    auto *grafico = new QChart;
    grafico->addSeries(serie);
    grafico->createDefaultAxes();
    grafico->legend()->hide();
    GraficoNudo vista(grafico);
    vista.resize(778, 512);
    vista.show();
    return applicazione.exec();
}
