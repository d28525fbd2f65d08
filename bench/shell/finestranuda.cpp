// The yardstick of the start-up benchmark: a bare Qt Widgets window of the
// main window's size that quits as soon as it has been painted once.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FinestraNuda final : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override {
        QPainter(this).fillRect(rect(), palette().window());
        if (!m_dipinta) {
            m_dipinta = true;
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool m_dipinta = false;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication applicazione(argc, argv);
    FinestraNuda finestra;
    finestra.resize(778, 512);
    finestra.show();
    return applicazione.exec();
}
