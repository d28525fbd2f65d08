// Counts the paint events a widget receives, for benchmarks that time a
// change until the widget has painted it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace Brivona::Bench {

class ContaPitture final : public QObject {
public:
    explicit ContaPitture(QWidget *bersaglio) { bersaglio->installEventFilter(this); }
    int Pitture() const noexcept { return m_pitture; }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override {
        if (evento->type() == QEvent::Paint)
            ++m_pitture;
        return QObject::eventFilter(oggetto, evento);
    }

private:
    int m_pitture = 0;
};

// Processes events until the widget has painted once more.
inline void FinoAllaPittura(const ContaPitture &conta) {
    const int prima = conta.Pitture();
    while (conta.Pitture() == prima)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Events processed, 100 rounds at the most, until both widgets have painted
// again since the counts taken before; whether they have.
inline bool Ridipinti(const ContaPitture &uno, int unoPrima, const ContaPitture &altro, int altroPrima) {
    for (int giro = 0; giro < 100 && (uno.Pitture() == unoPrima || altro.Pitture() == altroPrima); ++giro)
        QCoreApplication::processEvents();
    return uno.Pitture() != unoPrima && altro.Pitture() != altroPrima;
}

} // namespace Brivona::Bench
