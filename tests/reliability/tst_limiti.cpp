// Absurd inputs and the largest accepted count, in the window and in the
// tool: each is refused with its message or computed right, never a hang
// or a wrong curve. Also the RTF writer's fallbacks that read back wrong.
#include "cli/opzioni.h"
#include "numtext/generale.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grigliavalori.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "testoricco/rtf.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

using namespace Brivona;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::RegionaliFissate;

// Each test runs once per row of its _data partner and builds its own window, process or
// documents, so no row starts from what the previous one left behind.
class TestLimiti : public QObject {
    Q_OBJECT
private slots:
    void finestra_data();
    void finestra();
    void strumento_data();
    void strumento();
    void ripieghiRtf_data();
    void ripieghiRtf();
};

// An empty messaggio means the row must be computed; otherwise it is the exact text of the one
// message expected. The accepted limit and the first refused count, 32763 and 32764, stand side by
// side so that a shift of one shows.
void TestLimiti::finestra_data() {
    QTest::addColumn<QString>("q");
    QTest::addColumn<QString>("intervalli");
    QTest::addColumn<QString>("messaggio"); // empty: computed
    const QString mq = QStringLiteral("Il fattore di struttura q deve essere un numero maggiore di zero.");
    const QString mi =
        QStringLiteral("Il numero di intervalli del diagramma deve essere un numero intero da 1 a 32763.");
    QTest::newRow("largest count") << QStringLiteral("1,5") << QStringLiteral("32763") << QString();
    QTest::newRow("one more") << QStringLiteral("1,5") << QStringLiteral("32764") << mi;
    QTest::newRow("10 MB of digits in q")
        << QStringLiteral("1") + QString(10'000'000, QLatin1Char('0')) << QStringLiteral("20") << mq;
    // The box keeps 32767 characters, so the final 15 is cut off and what remains is 0, followed
    // by zeros only. That reads as zero, which is refused because q must be greater than zero.
    QTest::newRow("10 MB q of zeros then 15")
        << QStringLiteral("0,") + QString(10'000'000, QLatin1Char('0')) + QStringLiteral("15")
        << QStringLiteral("20") << mq;
    QTest::newRow("10 MB of blanks after 2,5")
        << QStringLiteral("2,5") + QString(10'000'000, QLatin1Char(' ')) << QStringLiteral("20") << QString();
    QTest::newRow("huge exponent count") << QStringLiteral("1,5") << QStringLiteral("1e999999999") << mi;
}

// A 10 MB text reaches the box as far as the box takes it (32767
// characters); what it holds is read like any other text.
void TestLimiti::finestra() {
    QFETCH(QString, q);
    QFETCH(QString, intervalli);
    QFETCH(QString, messaggio);
    const RegionaliFissate regionali(QStringLiteral("it_IT"));
    MessaggiRegistrati messaggi;
    frmDocument finestra;
    // This must be a copy: it is compared after the click, when the window's own state could have
    // changed.
    const StatoSpettro prima = finestra.Stato();
    finestra.findChild<QLineEdit *>(QStringLiteral("TxtQ"))->setText(q);
    finestra.findChild<QLineEdit *>(QStringLiteral("txtNpunti"))->setText(intervalli);
    QTest::mouseClick(finestra.findChild<QPushButton *>(QStringLiteral("cmdCalcola")), Qt::LeftButton);
    const StatoSpettro &s = finestra.Stato();
    if (!messaggio.isEmpty()) {
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti[0].testo, messaggio);
        // A refusal must leave the old curve and the old q in place, even though the box now holds
        // the refused text.
        QCOMPARE(s.vT, prima.vT);
        QCOMPARE(s.q, prima.q);
        return;
    }
    QVERIFY(messaggi.ricevuti.isEmpty());
    QCOMPARE(std::size_t(s.NumPunti), s.vT.size());
    QCOMPARE(finestra.Grid1()->Tabella().righe, s.NumPunti + 1);
    QCOMPARE(s.vT.front(), 0.0f);
    QVERIFY(std::abs(s.vT.back() - 4.0f) < 1e-6f);
    // Periods must rise strictly, so a break point that falls on a grid step may not appear twice.
    // Each Sd is compared exactly, as it comes from the same function on the same float.
    for (std::size_t i = 0; i < s.vT.size(); ++i) {
        QVERIFY(i == 0 || s.vT[i - 1] < s.vT[i]);
        QCOMPARE(s.vSd[i], SpettroSd(s, s.vT[i]));
    }
}

void TestLimiti::strumento_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("uscita");
    // A value of -1 leaves the exact number unchecked, and strumento then asks only for a minimum.
    QTest::addColumn<int>("righe"); // lines of the file when written
    // An argument may be at most 128 KiB on this system: 100 000 characters.
    QTest::newRow("largest count") << QStringList{QStringLiteral("-n"), QStringLiteral("32763")} << 0 << -1;
    QTest::newRow("one more") << QStringList{QStringLiteral("-n"), QStringLiteral("32764")} << 2 << 0;
    QTest::newRow("100k digits of q")
        << QStringList{QStringLiteral("-q"), QStringLiteral("1") + QString(100'000, QLatin1Char('0'))} << 2
        << 0;
    QTest::newRow("q below the smallest double")
        << QStringList{QStringLiteral("-q"),
                       QStringLiteral("0.") + QString(100'000, QLatin1Char('0')) + QStringLiteral("1")}
        << 2 << 0;
    // The value is still exactly 1.5, so the default grid is written: 24 lines are the name, the
    // heading and 22 points. The step is 4/20 = 0.2, giving 21 points, and the period 0.15 is
    // added between 0 and 0.2.
    QTest::newRow("q with 100k decimals")
        << QStringList{QStringLiteral("-q"), QStringLiteral("1.5") + QString(100'000, QLatin1Char('0'))} << 0
        << 24;
}

void TestLimiti::strumento() {
    QFETCH(QStringList, argomenti);
    QFETCH(int, uscita);
    QFETCH(int, righe);
    QProcess processo;
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    // The time limit turns a hang into a failure; the QProcess destructor then kills the tool.
    QVERIFY(processo.waitForFinished(60000));
    // The exit code means something only after a normal exit, so a crash has to be ruled out
    // first.
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), uscita);
    const QByteArray file = processo.readAllStandardOutput();
    if (uscita != 0) {
        QVERIFY(file.isEmpty());
        QVERIFY(!processo.readAllStandardError().isEmpty());
        return;
    }
    // The text ends with a newline, so split adds an empty last element: 24 lines give 25
    // elements, and the last point is at size - 2.
    const QList<QByteArray> linee = file.split('\n');
    if (righe > 0)
        QCOMPARE(linee.size() - 1, righe);
    // One line per point: the last period is the end of the grid.
    QVERIFY(linee.at(linee.size() - 2).startsWith("4 "));
    // 32763 intervals need at least 32764 points, plus the name and heading lines. It is a minimum
    // because break points may be added to the grid.
    QVERIFY(linee.size() - 1 >= 32764 + 2 || righe > 0);
}

void TestLimiti::ripieghiRtf_data() {
    QTest::addColumn<QString>("testo");
    QTest::newRow("one half, fallback 1") << QString::fromUtf8("\u00BD litro");
    QTest::newRow("superscript two") << QString::fromUtf8("m\u00B2 2");
    QTest::newRow("soft hyphen") << QString::fromUtf8("spet\u00ADtro");
    QTest::newRow("fraction then digits") << QString::fromUtf8("\u00BE34");
}

// What the writer puts after \uN reads back as the same text.
void TestLimiti::ripieghiRtf() {
    QFETCH(QString, testo);
    QTextDocument documento;
    documento.setPlainText(testo);
    QTextDocument riletto;
    QVERIFY(LeggiRtf(ScriviRtf(documento), riletto));
    // QTextDocument::toPlainText turns a no-break space into a plain space, so a new row
    // containing U+00A0 would fail here even with correct RTF.
    QCOMPARE(riletto.toPlainText(), testo);
}

QTEST_MAIN(TestLimiti)
#include "tst_limiti.moc"
