// File names as bytes: every name the system can hold comes back byte for
// byte, and names that are UTF-8 are the same texts Qt makes of them.
#include "formati/nomifile.h"

#include <QFile>
#include <QTest>

using namespace Brivona;

class TestNomiFile : public QObject {
    Q_OBJECT
private slots:
    void andataERitorno_data();
    void andataERitorno();
    void testoQualsiasi_data();
    void testoQualsiasi();
};

void TestNomiFile::andataERitorno_data() {
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<bool>("utf8"); // the same text as QString::fromUtf8
    QTest::newRow("ASCII") << QByteArray("spettro.txt") << true;
    QTest::newRow("UTF-8") << QByteArray("citt\xc3\xa0 \xe2\x82\xac.txt") << true;
    // U+10080: its low surrogate is DC80, the first of the escapes.
    QTest::newRow("outside the BMP, low half DC80") << QByteArray("\xf0\x90\x82\x80") << true;
    QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80.png") << true;
    QTest::newRow("Latin-1 e acute") << QByteArray("caf\xe9.txt") << false;
    QTest::newRow("lone continuation byte") << QByteArray("a\x80z") << false;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
    QTest::newRow("encoded surrogate DC80") << QByteArray("\xed\xb2\x80") << false;
    QTest::newRow("encoded surrogate pair") << QByteArray("\xed\xa0\x80\xed\xb2\x80") << false;
    QTest::newRow("cut short") << QByteArray("\xe2\x82") << false;
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
    QTest::newRow("F8 lead") << QByteArray("\xf8\x88\x80\x80\x80") << false;
    QTest::newRow("every high byte") << [] {
        QByteArray tutti;
        for (int b = 0x80; b <= 0xff; ++b) {
            tutti += char(b);
        }
        return tutti;
    }() << false;
    QTest::newRow("control characters") << QByteArray("a\nb\rc\x01") << true;
}

void TestNomiFile::andataERitorno() {
    QFETCH(QByteArray, byte);
    QFETCH(bool, utf8);
    const QString nome = NomeFileDaByte(byte);
    QCOMPARE(ByteNomeFile(nome), byte);
    if (utf8) {
        QCOMPARE(nome, QString::fromUtf8(byte));
    } else {
        QVERIFY(nome != QString::fromUtf8(byte));
    }
}

// A text made anywhere else (a dialog, the user) becomes the bytes Qt would
// give it; a lone surrogate that is not one of the escapes is U+FFFD.
void TestNomiFile::testoQualsiasi_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("Italian") << QStringLiteral("perché.txt");
    QTest::newRow("lone high surrogate") << QString(QChar(0xd800)) + QStringLiteral("x");
    QTest::newRow("lone low surrogate below the escapes") << QString(QChar(0xdc10));
}

void TestNomiFile::testoQualsiasi() {
    QFETCH(QString, nome);
    QCOMPARE(ByteNomeFile(nome), QFile::encodeName(nome));
}

QTEST_GUILESS_MAIN(TestNomiFile)
#include "tst_nomifile.moc"
