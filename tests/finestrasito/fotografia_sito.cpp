// The README's picture of the site window: L'Aquila chosen in the comune
// box, soil B, the map beside the chart; saved as the PNG named on the
// command line. Not a test: run by hand when the window changes,
//   QT_QPA_PLATFORM=offscreen LC_ALL=it_IT.UTF-8 build/tests/finestrasito/fotografia_sito
//   docs/screenshot-sito.png
#include "comuni/cartellacomuni.h"
#include "finestraprova.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

using namespace Brivona;
using namespace Brivona::Prove;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("uso: fotografia_sito FILE.png\n", stderr);
        return 2;
    }
    FinestraSito f;
    f.finestra->resize(1400, 900);
    QTest::qWait(50);
    auto *comune = Controllo<QLineEdit>(*f.finestra, "txtComune");
    comune->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(comune, QStringLiteral("L'Aquila"));
    // The first of the list, chosen in the popup as a user does.
    QWidget *elenco = QApplication::activePopupWidget();
    if (elenco == nullptr) {
        std::fputs("nessun elenco dei comuni\n", stderr);
        return 1;
    }
    QTest::keyClick(elenco, Qt::Key_Down);
    QTest::keyClick(elenco, Qt::Key_Return);
    Scegli(Controllo<QComboBox>(*f.finestra, "cboSuolo"), 1);
    QTest::qWait(100);
    const QPixmap immagine = f.finestra->grab();
    return immagine.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
