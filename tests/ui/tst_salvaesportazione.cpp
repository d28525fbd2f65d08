// The save dialog of the exports: the kind follows the name the user typed,
// and a name typed without extension gets the chosen filter's before the
// dialog asks about replacing a file.
#include "support/retedisicurezza.h"
#include "ui/dialogocomune.h"
#include "ui/salvaesportazione.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Brivona;

namespace {

const QString FiltroGrafico =
    QStringLiteral("Immagine PNG (*.png)|*.png|Immagine SVG (*.svg)|*.svg|Documento PDF (*.pdf)|*.pdf");
const QString FiltroOpenSees = QStringLiteral("Script Tcl (*.tcl)|*.tcl|Script Python (*.py)|*.py");

using Brivona::Prove::ReteDiSicurezza;

// Runs azione on the modal window of type W once it is up.
template <typename W> void QuandoAperto(QObject *contesto, std::function<void(W *)> azione) {
    QTimer::singleShot(10, contesto, [contesto, azione] {
        if (auto *aperto = qobject_cast<W *>(QApplication::activeModalWidget())) {
            azione(aperto);
            return;
        }
        QuandoAperto<W>(contesto, azione);
    });
}

} // namespace

class TestSalvaEsportazione : public QObject {
    Q_OBJECT

private slots:
    // The name as the dialog answers it (an answer stands for the dialog's
    // last word): a known extension picks its filter, any other name keeps
    // the one chosen.
    void filtroDalNome_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("scelto"); // 0-based, as the dialog ends with
        QTest::addColumn<int>("atteso"); // 1-based, as SceltaFile has it
        QTest::newRow("PNG filter, .svg") << FiltroGrafico << "grafico.svg" << 0 << 2;
        QTest::newRow("PNG filter, .PDF") << FiltroGrafico << "GRAFICO.PDF" << 0 << 3;
        QTest::newRow("SVG filter, .png") << FiltroGrafico << "grafico.png" << 1 << 1;
        QTest::newRow("SVG filter, its own") << FiltroGrafico << "grafico.svg" << 1 << 2;
        QTest::newRow("SVG filter, no extension") << FiltroGrafico << "grafico" << 1 << 2;
        QTest::newRow("PDF filter, unknown extension") << FiltroGrafico << "grafico.v2" << 2 << 3;
        QTest::newRow("Tcl filter, .py") << FiltroOpenSees << "spettro.py" << 0 << 2;
        QTest::newRow("Python filter, .tcl") << FiltroOpenSees << "spettro.tcl" << 1 << 1;
        QTest::newRow("Python filter, .py.txt") << FiltroOpenSees << "spettro.py.txt" << 1 << 2;
    }
    void filtroDalNome() {
        QFETCH(QString, filtro);
        QFETCH(QString, nome);
        QFETCH(int, scelto);
        QFETCH(int, atteso);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        DialogoComune dialogo;
        QList<RichiestaDialogo> richieste;
        dialogo.ImpostaRisponditore([&](const RichiestaDialogo &richiesta) {
            richieste.append(richiesta);
            RispostaDialogo risposta;
            risposta.confermato = true;
            risposta.percorso = cartella.filePath(nome);
            risposta.filtroScelto = scelto;
            return risposta;
        });
        const std::optional<SceltaFile> scelta =
            ChiediFileEsportazione(dialogo, cartella.path(), QStringLiteral("Esporta"), filtro, QString());
        QVERIFY(scelta.has_value());
        QCOMPARE(scelta->filtro, atteso);
        QCOMPARE(scelta->percorso, cartella.filePath(nome));
        QCOMPARE(richieste.size(), 1);
        QVERIFY(richieste[0].estensioneDalFiltro);
    }

    // The real dialog, by keys: "spettro" typed with the Python filter is
    // "spettro.py"; with the Tcl filter chosen in the dialog, "spettro.tcl".
    void estensioneAggiunta_data() {
        QTest::addColumn<int>("filtro");   // chosen in the dialog's filter box
        QTest::addColumn<QString>("nome"); // typed
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("atteso");
        QTest::newRow("Python") << 1 << "spettro"
                                << "spettro.py" << 2;
        QTest::newRow("Tcl, as it opens") << 0 << "spettro"
                                          << "spettro.tcl" << 1;
        // The decimals of a number are no extension.
        QTest::newRow("Tcl, q=1.5") << 0 << "Spettro-q=1.5"
                                    << "Spettro-q=1.5.tcl" << 1;
        QTest::newRow("Python, v1.2") << 1 << "v1.2"
                                      << "v1.2.py" << 2;
        // A name with an extension of its own keeps it.
        QTest::newRow("Tcl, .dati") << 0 << "prova.dati"
                                    << "prova.dati" << 1;
    }
    void estensioneAggiunta() {
        QFETCH(int, filtro);
        QFETCH(QString, nome);
        QFETCH(QString, file);
        QFETCH(int, atteso);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        DialogoComune dialogo;
        const ReteDiSicurezza rete;
        QuandoAperto<QFileDialog>(this, [filtro, nome](QFileDialog *finestra) {
            auto *tipi = finestra->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            auto *casella = finestra->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!tipi || !casella)
                return;
            // The filter chosen with the arrow keys, as a user would.
            tipi->setFocus();
            for (int i = tipi->currentIndex(); i < filtro; ++i)
                QTest::keyClick(tipi, Qt::Key_Down);
            casella->selectAll();
            QTest::keyClicks(casella, nome);
            QTest::keyClick(casella, Qt::Key_Return);
        });
        const std::optional<SceltaFile> scelta =
            ChiediFileEsportazione(dialogo, cartella.path(), QStringLiteral("Esporta per OpenSees"),
                                   FiltroOpenSees, QStringLiteral("offerto.py"));
        QVERIFY(scelta.has_value());
        QCOMPARE(scelta->percorso, QDir(cartella.path()).absoluteFilePath(file));
        QCOMPARE(scelta->filtro, atteso);
    }

    // The extension is added before the question: typing "grafico" where
    // "grafico.png" exists asks about replacing it (and so for
    // "grafico-q=1.5"); "No" leaves the dialog open, and a cancel then
    // leaves the file as it was.
    void domandaSulNomeCompleto_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("no dot") << "grafico";
        QTest::newRow("a number's decimals") << "grafico-q=1.5";
    }
    void domandaSulNomeCompleto() {
        QFETCH(QString, nome);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString esistente = cartella.filePath(nome + QStringLiteral(".png"));
        {
            QFile file(esistente);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("vecchio");
        }
        DialogoComune dialogo;
        const ReteDiSicurezza rete;
        QString domanda;
        QuandoAperto<QFileDialog>(this, [this, &domanda, nome](QFileDialog *finestra) {
            auto *casella = finestra->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!casella)
                return;
            QuandoAperto<QMessageBox>(this, [this, &domanda](QMessageBox *box) {
                domanda = box->text();
                QTest::keyClick(box, Qt::Key_Escape);
                QuandoAperto<QFileDialog>(this, [](QFileDialog *ancora) { ancora->reject(); });
            });
            casella->selectAll();
            QTest::keyClicks(casella, nome);
            QTest::keyClick(casella, Qt::Key_Return);
        });
        const std::optional<SceltaFile> scelta =
            ChiediFileEsportazione(dialogo, cartella.path(), QStringLiteral("Esporta grafico"), FiltroGrafico,
                                   QStringLiteral("x.png"));
        QVERIFY(!scelta.has_value());
        QVERIFY2(domanda.contains(nome + QStringLiteral(".png")), qPrintable(domanda));
        QFile file(esistente);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("vecchio"));
    }
};

QTEST_MAIN(TestSalvaEsportazione)
#include "tst_salvaesportazione.moc"
