// A second yardstick of the start-up benchmark: nothing but the plot
// component at the main window's size, one 21-point line with its axes,
// quitting once it has been painted. It shows what a chart costs any window
// before a single control of its own.
#include "grafico/diagramma.h"
#include "primapittura.h"

#include <QApplication>
#include <QPaintEvent>

namespace {

class GraficoNudo final : public Brivona::Diagramma {
public:
    using Diagramma::Diagramma;

protected:
    void paintEvent(QPaintEvent *evento) override {
        Diagramma::paintEvent(evento);
        DopoPittura(m_dipinto);
    }

private:
    bool m_dipinto = false;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication applicazione(argc, argv);
    QList<QPointF> punti;
    for (int i = 0; i <= 20; ++i)
        punti.append({0.2 * i, 1.0 / (1 + i)});
    GraficoNudo vista;
    vista.AggiungiCurva(Brivona::Curva(QString(), {}, punti));
    vista.resize(778, 512);
    vista.show();
    return applicazione.exec();
}
