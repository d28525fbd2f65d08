// Coordinates as typed: decimal degrees or degrees, minutes and seconds,
// signs and hemisphere letters; the command line's pair; the texts shown.
#include "sito/coordinate.h"
#include "support/regionalifissate.h"

#include <QtTest>

using namespace Brivona;
using namespace Brivona::Prove;

// Typed angles and pairs go in as text and must come out as signed decimal degrees, and angles
// must come out as text again. Tables of rows feed LeggiAngolo, LeggiCoordinate and the two text
// functions; a refusal shows as an empty optional. Tests that pass regional settings fix a locale
// with RegionaliFissate before they ask FonteRegionale::Correnti(), and that order matters. The
// last test closes the circle by reading its own expected text back. TipoAngolo is declared a
// metatype so that it can be a column of the tables.
Q_DECLARE_METATYPE(Brivona::TipoAngolo)

class TestCoordinate : public QObject {
    Q_OBJECT

private slots:
    // Accepted spellings. Under it_IT both the point and the comma are read as the decimal mark,
    // and under en_US the comma is too, so the same text gives the same angle whatever the
    // machine's settings.
    void angoli_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<TipoAngolo>("tipo");
        QTest::addColumn<double>("gradi");
        const TipoAngolo lat = TipoAngolo::Latitudine;
        const TipoAngolo lon = TipoAngolo::Longitudine;
        QTest::newRow("decimal point") << "it_IT"
                                       << "42.3499" << lat << 42.3499;
        QTest::newRow("decimal comma") << "it_IT"
                                       << "42,3499" << lat << 42.3499;
        QTest::newRow("comma in en_US") << "en_US"
                                        << "13,3995" << lon << 13.3995;
        QTest::newRow("blanks around") << "C"
                                       << "  13.3995 " << lon << 13.3995;
        QTest::newRow("whole") << "C"
                               << "42" << lat << 42.0;
        QTest::newRow("negative") << "C"
                                  << "-33.5" << lat << -33.5;
        QTest::newRow("plus") << "C"
                              << "+33.5" << lat << 33.5;
        // U+2212 is the typographic minus, a different character from the ASCII hyphen of the
        // "negative" row; both must give -33.5.
        QTest::newRow("minus sign") << "C" << QString::fromUtf8("\u221233.5") << lat << -33.5;
        // 20/60 = 0.333333 and 59.64/3600 = 0.016567, so the sum is 42.3499, the same angle as the
        // first row.
        QTest::newRow("DMS marks") << "it_IT" << QString::fromUtf8("42°20'59,64\"") << lat
                                   << 42.0 + 20.0 / 60.0 + 59.64 / 3600.0;
        QTest::newRow("DMS blanks N") << "it_IT"
                                      << "42 20 59.64 N" << lat << 42.0 + 20.0 / 60.0 + 59.64 / 3600.0;
        // U+2032 and U+2033 are the true prime marks, distinct from the apostrophe and the
        // quotation mark accepted above.
        QTest::newRow("DMS primes") << "C" << QString::fromUtf8("13°23′58.2″E") << lon
                                    << 13.0 + 23.0 / 60.0 + 58.2 / 3600.0;
        QTest::newRow("two apostrophes") << "C"
                                         << "13 23' 58.2'' E" << lon << 13.0 + 23.0 / 60.0 + 58.2 / 3600.0;
        // The last part given may have decimals, here the minutes: 42 + 20.5/60 = 42.341667.
        QTest::newRow("degrees and minutes") << "C"
                                             << "42:20.5" << lat << 42.0 + 20.5 / 60.0;
        // U+00BA, the ordinal mark, looks like the degree sign U+00B0 but is another character, so
        // it needs its own row.
        QTest::newRow("ordinal mark") << "C" << QString::fromUtf8("42º 30'") << lat << 42.5;
        QTest::newRow("south") << "C"
                               << "33.5 S" << lat << -33.5;
        QTest::newRow("letter first") << "C"
                                      << "S 33.5" << lat << -33.5;
        // O stands for the Italian "ovest", west, so the angle turns negative just as it does with
        // W.
        QTest::newRow("ovest") << "C"
                               << "8.5 O" << lon << -8.5;
        QTest::newRow("west lower case") << "C"
                                         << "8.5w" << lon << -8.5;
        // The limits themselves belong to the range: 90 and -180 are read, while 90.0001 and 180.5
        // are among the refusals.
        QTest::newRow("pole") << "C"
                              << "90" << lat << 90.0;
        QTest::newRow("antimeridian") << "C"
                                      << "-180" << lon << -180.0;
    }
    void angoli() {
        QFETCH(QString, locale);
        QFETCH(QString, testo);
        QFETCH(TipoAngolo, tipo);
        QFETCH(double, gradi);
        const RegionaliFissate regionali(locale);
        const std::optional<double> letto = LeggiAngolo(testo, tipo, FonteRegionale::Correnti());
        QVERIFY2(letto.has_value(), qPrintable(testo));
        // Minutes and seconds are summed in floating point: a few ulps.
        QVERIFY2(std::fabs(*letto - gradi) <= 1e-12, qPrintable(QString::number(*letto, 'g', 17)));
    }

    // Texts that must give no angle at all. A reader that stopped at the first readable number
    // would wrongly accept several of them, such as "42 20 10 5" or "42.3.4".
    void angoliRifiutati_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<TipoAngolo>("tipo");
        const TipoAngolo lat = TipoAngolo::Latitudine;
        const TipoAngolo lon = TipoAngolo::Longitudine;
        QTest::newRow("empty") << "" << lat;
        QTest::newRow("beyond the pole") << "90.0001" << lat;
        QTest::newRow("beyond the antimeridian") << "180.5" << lon;
        QTest::newRow("a word") << "nord" << lat;
        // The letter has to suit the kind of angle: 42 lies within both ranges, so the letter
        // alone causes the refusal.
        QTest::newRow("E for a latitude") << "42 E" << lat;
        QTest::newRow("N for a longitude") << "13 N" << lon;
        QTest::newRow("sign and letter") << "-42 N" << lat;
        // Minutes and seconds stay below 60; 42 60 is not carried over into 43 degrees.
        QTest::newRow("60 minutes") << "42 60" << lat;
        QTest::newRow("60 seconds") << "42 20 60" << lat;
        QTest::newRow("decimals before the last part") << "42.5 20" << lat;
        QTest::newRow("four parts") << "42 20 10 5" << lat;
        QTest::newRow("two decimal marks") << "42.3.4" << lat;
        QTest::newRow("grouping") << "1,234.5" << lon;
        // Read as a number this would be 42, a good latitude, so it is the notation that is
        // refused and not the value.
        QTest::newRow("exponent") << "4.2e1" << lat;
        QTest::newRow("letters on both sides") << "N 42 N" << lat;
    }
    void angoliRifiutati() {
        QFETCH(QString, testo);
        QFETCH(TipoAngolo, tipo);
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        QVERIFY(!LeggiAngolo(testo, tipo, FonteRegionale::Correnti()).has_value());
    }

    // Pairs in one text, latitude first. The difficulty is that a comma may be a decimal mark or
    // the divider between the two angles, so the rows vary the count of commas and the blanks
    // around them.
    void coppia_data() {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<double>("latitudine");
        QTest::addColumn<double>("longitudine");
        QTest::newRow("one comma") << "42.3499,13.3995" << true << 42.3499 << 13.3995;
        // The middle comma divides and the outer two are decimal marks.
        QTest::newRow("three commas") << "42,3499,13,3995" << true << 42.3499 << 13.3995;
        QTest::newRow("semicolon") << "42,3499;13,3995" << true << 42.3499 << 13.3995;
        QTest::newRow("blank") << "42.3499 13.3995" << true << 42.3499 << 13.3995;
        QTest::newRow("hemispheres") << "33.5S,8.5W" << true << -33.5 << -8.5;
        QTest::newRow("tab") << "42.3499\t13.3995" << true << 42.3499 << 13.3995;
        QTest::newRow("non-breaking space")
            << QString::fromUtf8("42.3499\u00a013.3995") << true << 42.3499 << 13.3995;
        QTest::newRow("blank, decimal commas") << "42,3499 13,3995" << true << 42.3499 << 13.3995;
        // A blank and one comma: 44°11' 8°, or 44° 11,8°.
        QTest::newRow("ambiguous") << "44 11,8" << false << 0.0 << 0.0;
        QTest::newRow("ambiguous, tab") << "44\t11,8" << false << 0.0 << 0.0;
        // Only one reading gives a site.
        QTest::newRow("comma and blank") << "42.35, 13.40" << true << 42.35 << 13.4;
        // Blanks separate the parts within an angle and the comma divides the pair: three parts on
        // either side.
        QTest::newRow("DMS, comma and blanks")
            << "42 20 59, 13 23 58" << true << 42.0 + 20.0 / 60 + 59.0 / 3600
            << 13.0 + 23.0 / 60 + 58.0 / 3600;
        // Refused even though dividing at the second comma would give 42.3499 and 13.3995; the
        // decimal marks would then differ between the two halves.
        QTest::newRow("two commas") << "42,3499,13.3995" << false << 0.0 << 0.0;
        QTest::newRow("one angle") << "42.3499" << false << 0.0 << 0.0;
        QTest::newRow("latitude out of range") << "95,13" << false << 0.0 << 0.0;
    }
    void coppia() {
        QFETCH(QString, testo);
        QFETCH(bool, valida);
        QFETCH(double, latitudine);
        QFETCH(double, longitudine);
        const std::optional<Ntc::Coordinate> c = LeggiCoordinate(testo);
        // A mismatch ends the test here, so below this point a refused row has no value and its
        // two zeros are never compared.
        QCOMPARE(c.has_value(), valida);
        if (c) {
            // QCOMPARE on doubles allows a relative difference of about 1e-12, which absorbs the
            // rounding of the sums in the degrees, minutes and seconds row.
            QCOMPARE(c->latitudine, latitudine);
            QCOMPARE(c->longitudine, longitudine);
        }
    }

    void testi_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("gradi");
        QTest::addColumn<TipoAngolo>("tipo");
        QTest::addColumn<QString>("decimali");
        QTest::addColumn<QString>("primiSecondi");
        QTest::newRow("L'Aquila lat")
            << "it_IT" << 42.3499 << TipoAngolo::Latitudine << QString::fromUtf8("42,349900° N")
            << QString::fromUtf8("42° 20' 59,64\" N");
        QTest::newRow("L'Aquila lon, en_US")
            << "en_US" << 13.3995 << TipoAngolo::Longitudine << QString::fromUtf8("13.399500° E")
            << QString::fromUtf8("13° 23' 58.20\" E");
        QTest::newRow("west") << "it_IT" << -8.5 << TipoAngolo::Longitudine
                              << QString::fromUtf8("8,500000° O") << QString::fromUtf8("8° 30' 0,00\" O");
        // 59.9999" rounds up into the next minute, never to 60".
        QTest::newRow("carry") << "C" << 12.0 + 59.0 / 60.0 + 59.9999 / 3600.0 << TipoAngolo::Latitudine
                               << QString::fromUtf8("13.000000° N") << QString::fromUtf8("13° 0' 0.00\" N");
    }
    // The decimal mark is passed in from the fixed locale, so it_IT gives 42,349900 and en_US
    // 13.399500. The sign does not appear in the text: -8.5 is written as 8.5 with the letter O,
    // and reading it back must restore the minus.
    void testi() {
        QFETCH(QString, locale);
        QFETCH(double, gradi);
        QFETCH(TipoAngolo, tipo);
        QFETCH(QString, decimali);
        QFETCH(QString, primiSecondi);
        const RegionaliFissate regionali(locale);
        QCOMPARE(TestoGradi(gradi, tipo, FonteRegionale::Correnti().decimale), decimali);
        QCOMPARE(TestoGradiPrimiSecondi(gradi, tipo, FonteRegionale::Correnti().decimale), primiSecondi);
        // What is shown reads back as the angle, to the digits shown.
        QVERIFY(std::fabs(*LeggiAngolo(primiSecondi, tipo, FonteRegionale::Correnti()) - gradi) <
                0.006 / 3600.0);
    }
};

QTEST_GUILESS_MAIN(TestCoordinate)
#include "tst_coordinate.moc"
