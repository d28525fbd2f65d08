// The committed data are what scripts/deriva-comuni derives from the source
// data set: run it into a temporary folder and compare every byte. Skipped
// where the source data set or Python 3 is not at hand.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestDerivazione : public QObject {
    Q_OBJECT

private slots:
    void stessiByte() {
        const QString sorgente = QStringLiteral(BRIVONA_SORGENTE "/../shared/comuni");
        if (!QFileInfo(sorgente + QStringLiteral("/geonames-IT.csv")).isFile()) {
            QSKIP("the source data set is not beside the repository");
        }
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            QSKIP("python3 is not installed");
        }
        QTemporaryDir uscita;
        QProcess processo;
        processo.start(python,
                       {QStringLiteral(BRIVONA_SORGENTE "/scripts/deriva-comuni"), sorgente, uscita.path()});
        QVERIFY(processo.waitForFinished(300000));
        QCOMPARE(processo.exitCode(), 0);
        const QString riassunto = QString::fromUtf8(processo.readAllStandardOutput());
        QVERIFY2(riassunto.startsWith(QStringLiteral("comuni: 7899\n")), qPrintable(riassunto));
        qInfo("%s", qPrintable(riassunto));
        for (const char *nome : {"comuni.tsv", "contorni.bin", "PROVENANCE.md"}) {
            QFile derivato(QDir(uscita.path()).filePath(QString::fromLatin1(nome)));
            QFile spedito(QStringLiteral(BRIVONA_COMUNI_DATI "/") + QString::fromLatin1(nome));
            QVERIFY(derivato.open(QIODevice::ReadOnly));
            QVERIFY(spedito.open(QIODevice::ReadOnly));
            QVERIFY2(derivato.readAll() == spedito.readAll(), nome);
        }
    }
};

QTEST_GUILESS_MAIN(TestDerivazione)
#include "tst_derivazione.moc"
