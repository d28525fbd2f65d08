// The installation as `cmake --install` lays it out under a prefix of a
// temporary folder: the manual pages, the completion and the package's
// documents where man, bash-completion and Debian look for them, and an
// installed tool that finds its chart plugin there.
#include "support/cartella.h"
#include "support/file.h"
#include "support/processo.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona::Prove;

class TestInstallazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void file_data();
    void file();
    void pluginDelGrafico();

private:
    QTemporaryDir m_prefisso;
};

void TestInstallazione::initTestCase() {
    QVERIFY(m_prefisso.isValid());
    QProcess processo;
    processo.start(QStringLiteral(BRIVONA_CMAKE),
                   {QStringLiteral("--install"), QStringLiteral(BRIVONA_BUILD_ROOT),
                    QStringLiteral("--prefix"), m_prefisso.path()});
    const EsitoProcesso esito = Concluso(processo);
    QVERIFY2(esito.codice == 0, esito.err.constData());
}

void TestInstallazione::file_data() {
    QTest::addColumn<QString>("installato");
    QTest::addColumn<QString>("sorgente");
    QTest::addColumn<bool>("compresso");
    QTest::newRow("pagina dello strumento") << "share/man/man1/brivona-spettro.1.gz"
                                            << "data/man/brivona-spettro.1" << true;
#ifdef BRIVONA_GUI_INSTALLATA
    QTest::newRow("pagina del programma") << "share/man/man1/brivona.1.gz"
                                          << "data/man/brivona.1" << true;
#endif
    QTest::newRow("completamento") << QStringLiteral(BRIVONA_COMPLETAMENTI "/brivona-spettro")
                                   << "data/completamento/brivona-spettro" << false;
    QTest::newRow("copyright") << "share/doc/brivona/copyright"
                               << "data/debian/copyright" << false;
    QTest::newRow("changelog") << "share/doc/brivona/changelog.gz"
                               << "data/debian/changelog" << true;
    QTest::newRow("note del controllo") << "share/lintian/overrides/brivona"
                                        << "data/debian/lintian-overrides" << false;
}

// The installed file holds the source's bytes; a compressed one is gzip
// without the file's name and time (gzip -n), so that the package's bytes
// do not change with the build's time.
void TestInstallazione::file() {
    QFETCH(QString, installato);
    QFETCH(QString, sorgente);
    QFETCH(bool, compresso);
    const QString percorso = QDir(m_prefisso.path()).filePath(installato);
    const QByteArray atteso = LeggiFile(QDir(QStringLiteral(BRIVONA_SORGENTI)).filePath(sorgente));
    QVERIFY(!atteso.startsWith("<illeggibile>"));
    if (!compresso) {
        QCOMPARE(LeggiFile(percorso), atteso);
        return;
    }
    const QByteArray gz = LeggiFile(percorso);
    // RFC 1952: ID1 ID2 CM, FLG without FNAME (bit 3), MTIME zero.
    QVERIFY2(gz.startsWith("\x1f\x8b\x08"), qPrintable(percorso));
    QCOMPARE(int(gz[3]) & 0x08, 0);
    QCOMPARE(gz.mid(4, 4), QByteArray(4, '\0'));
    QProcess processo;
    processo.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), percorso});
    const EsitoProcesso esito = Concluso(processo);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(esito.out, atteso);
}

// The installed tool, outside the build tree, loads the chart plugin from
// the installation's library folder.
void TestInstallazione::pluginDelGrafico() {
#ifndef BRIVONA_GUI_INSTALLATA
    QSKIP("built without the chart plugin");
#endif
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcess processo;
    processo.setProcessEnvironment(AmbienteRegionale(QStringLiteral("C")));
    processo.setWorkingDirectory(cartella.path());
    processo.start(
        QDir(m_prefisso.path()).filePath(QStringLiteral("bin/brivona-spettro")),
        {QStringLiteral("-o"), QStringLiteral("s.txt"), QStringLiteral("--svg"), QStringLiteral("g.svg")});
    const EsitoProcesso esito = Concluso(processo);
    QVERIFY2(esito.codice == 0, esito.err.constData());
    QCOMPARE(Contenuto(cartella.path()), (QStringList{"g.svg", "s.txt"}));
    QVERIFY(LeggiFile(cartella.filePath(QStringLiteral("g.svg"))).contains("<svg"));
}

QTEST_GUILESS_MAIN(TestInstallazione)
#include "tst_installazione.moc"
