// Whatever goes wrong in a test, no dialog stays open for long: after 20 s
// every modal widget still open is closed.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace Brivona::Prove {

class ReteDiSicurezza {
public:
    ReteDiSicurezza() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            while (QWidget *aperto = QApplication::activeModalWidget())
                aperto->close();
        });
        m_timer.start(20000);
    }

private:
    QTimer m_timer;
};

} // namespace Brivona::Prove
