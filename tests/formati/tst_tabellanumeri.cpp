// The value table every window's clipboard copy and CSV are written from:
// names and units in the header, the precision each column asks for, the
// decimal character given, and empty fields where a column is short.
#include "formati/tabellanumeri.h"

#include <QTest>

using namespace Brivona;

namespace {

// 1/3 shows the precision: 0.3333333 in single, 0.333333333333333 in double.
// The last column is one row short.
TabellaNumeri Tre(bool singola) {
    TabellaNumeri t;
    t.colonne.push_back({QStringLiteral("T"), QStringLiteral("s"), singola, {0.0, 0.5, 1.0 / 3.0}});
    t.colonne.push_back({QStringLiteral("Sd"), QStringLiteral("g"), singola, {0.35, 1.0 / 3.0, 2.5}});
    t.colonne.push_back({QStringLiteral("SDe"), QStringLiteral("m"), singola, {0.0, 0.125}});
    return t;
}

} // namespace

class TestTabellaNumeri : public QObject {
    Q_OBJECT
private slots:
    void testi_data() {
        QTest::addColumn<bool>("singola");
        QTest::addColumn<QChar>("decimale");
        QTest::addColumn<QString>("appunti");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QByteArray>("tsv");
        QTest::newRow("singola, virgola")
            << true << QChar(u',')
            << QStringLiteral("T [s]\tSd [g]\tSDe [m]\r\n0\t0,35\t0\r\n0,5\t0,3333333\t0,125\r\n"
                              "0,3333333\t2,5\t\r\n")
            << QByteArray("T_s,Sd_g,SDe_m\r\n0,0.35,0\r\n0.5,0.3333333,0.125\r\n0.3333333,2.5,\r\n")
            << QByteArray("T_s\tSd_g\tSDe_m\n0\t0.35\t0\n0.5\t0.3333333\t0.125\n0.3333333\t2.5\t\n");
        QTest::newRow("doppia, punto")
            << false << QChar(u'.')
            << QStringLiteral("T [s]\tSd [g]\tSDe [m]\r\n0\t0.35\t0\r\n0.5\t0.333333333333333\t0.125\r\n"
                              "0.333333333333333\t2.5\t\r\n")
            << QByteArray("T_s,Sd_g,SDe_m\r\n0,0.35,0\r\n0.5,0.333333333333333,0.125\r\n"
                          "0.333333333333333,2.5,\r\n")
            << QByteArray("T_s\tSd_g\tSDe_m\n0\t0.35\t0\n0.5\t0.333333333333333\t0.125\n"
                          "0.333333333333333\t2.5\t\n");
    }
    void testi() {
        QFETCH(bool, singola);
        QFETCH(QChar, decimale);
        const TabellaNumeri t = Tre(singola);
        QFETCH(QString, appunti);
        QFETCH(QByteArray, csv);
        QFETCH(QByteArray, tsv);
        QCOMPARE(TestoAppuntiTabella(t, decimale), appunti);
        QCOMPARE(TestoCsvTabella(t), csv);
        QCOMPARE(TestoTsvTabella(t), tsv);
    }

    void curve() {
        CurvaSpettro sd;
        sd.nome = QStringLiteral("Sd");
        sd.singolaPrecisione = false;
        sd.periodiSingolaPrecisione = false;
        sd.periodi = {0.0, 0.5, 1.0};
        sd.valori = {0.25, 0.5};
        CurvaSpettro sde = sd;
        sde.nome = QStringLiteral("SDe");
        sde.grandezza = CurvaSpettro::Grandezza::Spostamento;
        sde.valori = {0.0, 0.01, 0.02};
        const TabellaNumeri t = TabellaDiCurve({sd, sde});
        // The rows are the first curve's points with a value.
        QCOMPARE(TestoCsvTabella(t), QByteArray("T_s,Sd_g,SDe_m\r\n0,0.25,0\r\n0.5,0.5,0.01\r\n"));
        QCOMPARE(TestoCsvTabella(TabellaDiCurve({})), QByteArray("\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestTabellaNumeri)
#include "tst_tabellanumeri.moc"
