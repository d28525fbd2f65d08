// Where the programs look for the hazard tables: the environment's folder
// alone when it is set, else next to an installed program, the source tree
// for a program of the build tree, and the configured prefix.
#include "sito/cartelladati.h"
#include "support/file.h"
#include "tabelleprova.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// Sets or clears the variable for one test and puts it back afterwards.
class Variabile {
public:
    explicit Variabile(const QByteArray &valore)
        : m_prima(qgetenv(VariabileDatiNtc)), m_c(qEnvironmentVariableIsSet(VariabileDatiNtc)) {
        if (valore.isNull()) {
            qunsetenv(VariabileDatiNtc);
        } else {
            qputenv(VariabileDatiNtc, valore);
        }
    }
    ~Variabile() {
        if (m_c) {
            qputenv(VariabileDatiNtc, m_prima);
        } else {
            qunsetenv(VariabileDatiNtc);
        }
    }

private:
    QByteArray m_prima;
    bool m_c;
};

bool CreaReticolo(const QString &cartella) {
    return QDir().mkpath(cartella) && ScriviFile(cartella + QStringLiteral("/reticolo.csv"), "ID\n");
}

} // namespace

class TestCartellaDati : public QObject {
    Q_OBJECT

private slots:
    // Installed under any prefix: the program's ../share/brivona/ntc comes
    // first and is the one found, even when the configured prefix has
    // tables too.
    void installatoAccantoAlProgramma() {
        const Variabile nessuna{QByteArray()};
        QTemporaryDir radice;
        QVERIFY(radice.isValid());
        const QString bin = radice.filePath(QStringLiteral("opt/brivona/bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString dati = radice.filePath(QStringLiteral("opt/brivona/share/brivona/ntc"));
        QVERIFY(CreaReticolo(dati));
        const QStringList cartelle = CartelleDatiNtc(bin);
        QCOMPARE(cartelle.first(), dati);
        // Outside the build tree: the source tree is never looked in.
        QCOMPARE(cartelle.size(), 2);
        QVERIFY(cartelle.last().endsWith(QStringLiteral("/brivona/ntc")));
        QVERIFY(!cartelle.contains(QDir::cleanPath(CartellaDatiSorgente())));
        QCOMPARE(TrovaCartellaDatiNtc(cartelle), dati);
    }

    // A program of this build tree (the test itself) reads the source
    // tree's tables.
    void alberoDiCompilazione() {
        const Variabile nessuna{QByteArray()};
        const QStringList cartelle = CartelleDatiNtc(QCoreApplication::applicationDirPath());
        QVERIFY2(cartelle.contains(QDir::cleanPath(CartellaDatiSorgente())), qPrintable(cartelle.join(' ')));
        QCOMPARE(TrovaCartellaDatiNtc(cartelle), QDir::cleanPath(CartellaDatiSorgente()));
    }

    // The variable names the one folder: nothing else is looked in, even
    // when it holds no tables.
    void variabileSola() {
        QTemporaryDir vuota;
        QVERIFY(vuota.isValid());
        const Variabile v{vuota.path().toLocal8Bit()};
        const QStringList cartelle = CartelleDatiNtc(QCoreApplication::applicationDirPath());
        QCOMPARE(cartelle, QStringList{vuota.path()});
        QCOMPARE(TrovaCartellaDatiNtc(cartelle), QString());
    }

    // An empty variable counts as not set.
    void variabileVuota() {
        const Variabile vuota{QByteArray("")};
        QVERIFY(CartelleDatiNtc(QCoreApplication::applicationDirPath()).size() > 1);
    }

    // The first folder holding reticolo.csv as a file; a folder of that name
    // does not count.
    void primaConIlReticolo() {
        QTemporaryDir radice;
        QVERIFY(radice.isValid());
        const QString a = radice.filePath(QStringLiteral("a"));
        const QString b = radice.filePath(QStringLiteral("b"));
        const QString c = radice.filePath(QStringLiteral("c"));
        QVERIFY(QDir().mkpath(a + QStringLiteral("/reticolo.csv")));
        QVERIFY(CreaReticolo(b));
        QVERIFY(CreaReticolo(c));
        QCOMPARE(TrovaCartellaDatiNtc({a, b, c}), b);
        QCOMPARE(TrovaCartellaDatiNtc({radice.filePath(QStringLiteral("nessuna")), c}), c);
        QCOMPARE(TrovaCartellaDatiNtc({}), QString());
    }
};

QTEST_GUILESS_MAIN(TestCartellaDati)
#include "tst_cartelladati.moc"
