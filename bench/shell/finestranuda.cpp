// The yardstick of the start-up benchmark: a bare Qt Widgets window of the
// main window's size that quits as soon as it has been painted once. With
// --testo it also draws one word, which brings up the font system: the least
// that any window showing text pays.
#include "primapittura.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class FinestraNuda final : public QWidget {
public:
    explicit FinestraNuda(bool testo) : m_testo(testo) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter pittore(this);
        pittore.fillRect(rect(), palette().window());
        if (m_testo)
            pittore.drawText(10, 20, QStringLiteral("Text1"));
        DopoPittura(m_dipinta);
    }

private:
    bool m_testo;
    bool m_dipinta = false;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication applicazione(argc, argv);
    FinestraNuda finestra(QCoreApplication::arguments().contains(QStringLiteral("--testo")));
    finestra.resize(778, 512);
    finestra.show();
    return applicazione.exec();
}
