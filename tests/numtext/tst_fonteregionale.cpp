/*
 * Checks how FonteRegionale turns a QLocale into separators and how its source in force is
 * replaced and restored. Each locale row first converts directly through DaLocale, then installs
 * the same locale and expects Correnti to agree. The source is shared by the slots, so each one
 * restores it at the end.
 */
#include "numtext/fonteregionale.h"
#include "numtext/fonti.h"

#include <QTest>

using namespace Brivona;

class TestFonteRegionale : public QObject {
    Q_OBJECT
private slots:
    void caratteriDelLocale_data();
    void caratteriDelLocale();
    void impostaERipristina();
};

void TestFonteRegionale::caratteriDelLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QChar>("decimale");
    QTest::addColumn<QChar>("migliaia");
    QTest::newRow("it_IT") << "it_IT" << QChar(u',') << QChar(u'.');
    QTest::newRow("en_US") << "en_US" << QChar(u'.') << QChar(u',');
    // QLocale's C locale leaves out grouping by default when it formats numbers, but its group
    // separator is still a comma, and that character is what the row expects.
    QTest::newRow("C") << "C" << QChar(u'.') << QChar(u',');
    QTest::newRow("fr_FR") << "fr_FR" << QChar(u',') << QChar(u'\u202F');
    QTest::newRow("de_CH") << "de_CH" << QChar(u'.') << QChar(u'\u2019');
    QTest::newRow("es_ES") << "es_ES" << QChar(u',') << QChar(u'.');
    // Only the first character of the regional text is kept (Qt gives the
    // Arabic decimal separator as a text that may carry a direction mark).
    QTest::newRow("ar_EG") << "ar_EG" << QChar(u'\u066B') << QChar(u'\u066C');
}

void TestFonteRegionale::caratteriDelLocale() {
    QFETCH(QString, locale);
    QFETCH(QChar, decimale);
    QFETCH(QChar, migliaia);
    const SeparatoriRegionali separatori = FonteRegionale::DaLocale(QLocale(locale));
    QCOMPARE(separatori.decimale, decimale);
    QCOMPARE(separatori.migliaia, migliaia);
    QVERIFY(!separatori.migliaiaCodiceZero);

    FonteRegionale::Imposta(QLocale(locale));
    QCOMPARE(FonteRegionale::Correnti(), separatori);
    FonteRegionale::Ripristina();
}

void TestFonteRegionale::impostaERipristina() {
    // Computed at run time, so the test holds under whatever locale the machine uses. The first
    // comparison relies on the earlier slot having restored the source.
    const SeparatoriRegionali sistema = FonteRegionale::DaLocale(QLocale::system());
    QCOMPARE(FonteRegionale::Correnti(), sistema);

    // Letters are hardly the system's own separators, so a match shows that the installed pair is
    // in force.
    const SeparatoriRegionali coppia{QChar(u'x'), QChar(u'y'), false};
    FonteRegionale::Imposta(coppia);
    QCOMPARE(FonteRegionale::Correnti(), coppia);

    FonteRegionale::Ripristina();
    QCOMPARE(FonteRegionale::Correnti(), sistema);
}

QTEST_GUILESS_MAIN(TestFonteRegionale)
#include "tst_fonteregionale.moc"
