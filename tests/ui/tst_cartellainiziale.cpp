// The program's start: the start folder recorded, then the separator check
// with its messages.
#include "numtext/supporti.h"
#include "support/regionalifissate.h"
#include "ui/cartellainiziale.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;
using namespace Brivona::Prove;

// Runs the start routine once per row, in a temporary folder and under the row's locale, with a
// fake box and a recorder to receive its effects. The rows pair locale and silent flag with the
// message titles expected: an ordinary start says nothing, a cleared flag brings the notice, and a
// grouping sign equal to the decimal one brings the error although the flag is set.
class TestCartellaIniziale : public QObject {
    Q_OBJECT
private slots:
    void inizializzaProgramma_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("nonAvvisare");
        QTest::addColumn<QStringList>("titoli");
        QTest::newRow("en at start-up") << "en_US" << true << QStringList{};
        QTest::newRow("en without NonAvvisare") << "en_US" << false << QStringList{"ATTENZIONE "};
        QTest::newRow("it at start-up") << "it_IT" << true << QStringList{};
        QTest::newRow("grouping like decimal at start-up") << "uguali" << true << QStringList{"ERRORE"};
    }
    void inizializzaProgramma() {
        QFETCH(QString, locale);
        QFETCH(bool, nonAvvisare);
        QFETCH(QStringList, titoli);

        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        const QString primaCartella = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cartella.path()));
        RegionaliFissate regionali(locale);
        CasellaFinta finta;
        MessaggiRegistrati messaggi;
        InizializzaProgramma(finta, messaggi, nonAvvisare);
        // Read while still inside the temporary folder, because the system may spell its path
        // differently from cartella.path(), for instance when a link is involved.
        const QString attuale = QDir::currentPath();
        // Moves back before the comparisons: a failing one returns at once, and the temporary
        // folder is deleted on the way out.
        QVERIFY(QDir::setCurrent(primaCartella));

        QCOMPARE(CartellaIniziale(), attuale);
        QCOMPARE(QDir(CartellaIniziale()).canonicalPath(), QDir(cartella.path()).canonicalPath());
        QVERIFY(finta.nascosta);
        QCOMPARE(finta.impostazioni, 1);
        QStringList ricevuti;
        for (const Messaggio &m : std::as_const(messaggi.ricevuti))
            ricevuti << m.titolo;
        QCOMPARE(ricevuti, titoli);
    }
};

QTEST_MAIN(TestCartellaIniziale)
#include "tst_cartellainiziale.moc"
