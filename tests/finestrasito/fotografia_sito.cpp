// The pictures of the site window: L'Aquila chosen in the comune box, soil
// B. Not a test: run by hand when the window changes,
//   QT_QPA_PLATFORM=offscreen LC_ALL=it_IT.UTF-8 build/tests/finestrasito/fotografia_sito
//   docs/screenshot-sito.png
// the window alone, with the map beside the tables (the README's picture);
//   LC_ALL=it_IT.UTF-8 build/tests/finestrasito/fotografia_sito --schermo 1024x700
//   docs/screenshot-sito-1024x700.png
// the screen as "brivona --sito" leaves it on a screen of that size: the
// main window maximized, the site window filling its client area.
#include "comuni/cartellacomuni.h"
#include "finestraprova.h"
#include "schermiprova.h"

#include "grafico/diagramma.h"

#include <QApplication>
#include <QPixmap>
#include <QRegularExpression>

#include <cstdio>
#include <cstring>
#include <optional>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// L'Aquila typed in the comune box and chosen in the list as a user does
// (the first of the list), then soil B.
bool ScegliAquila(frmSito &finestra) {
    auto *comune = Controllo<QLineEdit>(finestra, "txtComune");
    comune->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(comune, QStringLiteral("L'Aquila"));
    QWidget *elenco = QApplication::activePopupWidget();
    if (elenco == nullptr) {
        std::fputs("nessun elenco dei comuni\n", stderr);
        return false;
    }
    QTest::keyClick(elenco, Qt::Key_Down);
    QTest::keyClick(elenco, Qt::Key_Return);
    Scegli(Controllo<QComboBox>(finestra, "cboSuolo"), 1);
    // The focus leaves the boxes, as after a click on the chart.
    finestra.Graph1()->setFocus(Qt::OtherFocusReason);
    QTest::qWait(100);
    return true;
}

std::optional<QSize> Dimensione(const char *testo) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(QString::fromLatin1(testo));
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    return QSize(m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace

int main(int argc, char **argv) {
    std::optional<QSize> schermo;
    if (argc == 4 && std::strcmp(argv[1], "--schermo") == 0) {
        schermo = Dimensione(argv[2]);
    }
    if ((argc != 2 && !schermo) || (schermo && schermo->isEmpty())) {
        std::fputs("uso: fotografia_sito [--schermo LARGHEZZAxALTEZZA] FILE.png\n", stderr);
        return 2;
    }
    const QString percorso = QString::fromLocal8Bit(argv[argc - 1]);
    if (!schermo) {
        QApplication app(argc, argv);
        FinestraSito f;
        f.finestra->resize(1400, 900);
        QTest::qWait(50);
        if (!ScegliAquila(*f.finestra)) {
            return 1;
        }
        return f.finestra->grab().save(percorso, "PNG") ? 0 : 1;
    }
    const SchermiProva schermi({*schermo});
    QApplication app(argc, argv);
    SitoNelProgramma p(SchermiProva::Schermo(*schermo));
    if (!p.esposta || !ScegliAquila(*p.sito)) {
        return 1;
    }
    return p.finestra->grab().save(percorso, "PNG") ? 0 : 1;
}
