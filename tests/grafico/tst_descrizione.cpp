// The accessible description: one sentence per named curve, its numbers in
// the owner's number text, for each regional setting.
#include "grafico/descrizione.h"

#include <QLocale>
#include <QTest>
#include <limits>

using namespace Brivona;

namespace {

// A number text as the program's own: ASCII digits, only the decimal
// character taken from the locale.
TestoNumero TestoRegionale(const QLocale &locale) {
    // Taken as a string and captured by value below, so the returned function stays usable after
    // the locale passed in is gone.
    const QString decimale = locale.decimalPoint();
    return [decimale](double valore, int decimali) {
        QString testo = TestoNumeroPredefinito(valore, decimali);
        // Only the separator changes: with a comma locale 0.583 becomes 0,583, while a text
        // without a point, such as 4, passes through as it is.
        testo.replace(QLatin1Char('.'), decimale);
        return testo;
    };
}

// The top value stands at three periods, 0.15, 0.3 and 0.4 s, so a description has to name the
// first and the last of them.
QList<QPointF> Spettro() {
    // Rising to the plateau at 0.15 s, on it to 0.4 s, falling to 4 s.
    return {{0.0, 0.35},       {0.075, 0.46667}, {0.15, 0.58333333}, {0.3, 0.58333333},
            {0.4, 0.58333333}, {1.0, 0.23333},   {2.0, 0.11667},     {4.0, 0.029167}};
}

// Units and number text only. Each test adds its own curves, because their order decides the order
// of the sentences.
ContenutoDiagramma Contenuto(const QLocale &locale) {
    ContenutoDiagramma contenuto;
    contenuto.asseX.unita = QStringLiteral("s");
    contenuto.asseY.unita = QStringLiteral("g");
    contenuto.testoNumero = TestoRegionale(locale);
    return contenuto;
}

} // namespace

class TestDescrizione : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with spettro() by name. Each row must fill the columns in the order
    // declared, and QFETCH needs the same names and types.
    void spettro_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("attesa");
        QTest::newRow("it_IT") << "it_IT"
                               << "Sd(T) da 0 a 4 s, massimo 0,583 g tra 0,15 e 0,4 s.";
        QTest::newRow("de_DE") << "de_DE"
                               << "Sd(T) da 0 a 4 s, massimo 0,583 g tra 0,15 e 0,4 s.";
        // The locale changes the decimal character alone; the sentence stays Italian.
        QTest::newRow("en_US") << "en_US"
                               << "Sd(T) da 0 a 4 s, massimo 0.583 g tra 0.15 e 0.4 s.";
        QTest::newRow("C") << "C"
                           << "Sd(T) da 0 a 4 s, massimo 0.583 g tra 0.15 e 0.4 s.";
    }
    void spettro() {
        QFETCH(QString, locale);
        QFETCH(QString, attesa);
        ContenutoDiagramma contenuto = Contenuto(QLocale(locale));
        contenuto.curve.push_back(Curva(QStringLiteral("Sd(T)"), {}, Spettro()));
        // The markers have no name: no sentence of their own.
        contenuto.curve.push_back(Curva(QString(), {}, {{0.15, 0.0}, {0.15, 0.58333333}}));
        QCOMPARE(DescrizionePredefinita(contenuto), attesa);
    }

    void frasi_data() {
        QTest::addColumn<QList<QPointF>>("punti");
        QTest::addColumn<QString>("attesa");
        QTest::newRow("maximum at one period")
            << QList<QPointF>{{0.0, 0.5}, {2.0, 1.0}, {4.0, 0.25}} << "Sd(T) da 0 a 4 s, massimo 1 g a 2 s.";
        // First and last period coincide, so the sentence says "a 0,15 s" instead of a range.
        QTest::newRow("one period only")
            << QList<QPointF>{{0.15, 0.0}, {0.15, 0.58333333}} << "Sd(T) a 0,15 s, massimo 0,583 g a 0,15 s.";
        // The point at NaN has the largest ordinate, 9. Counting it would change the maximum,
        // expected as 0,5.
        QTest::newRow("points without finite coordinates left out")
            << QList<QPointF>{{std::numeric_limits<double>::quiet_NaN(), 9.0}, {1.0, 0.5}, {3.0, 0.5}}
            << "Sd(T) da 1 a 3 s, massimo 0,5 g tra 1 e 3 s.";
        QTest::newRow("no point") << QList<QPointF>{} << "Sd(T): nessun punto.";
        // Three significant digits shorten decimals, not whole digits: -0.0123456 gives -0,0123,
        // but 12345.6 gives 12346. With both ordinates negative, a maximum started from zero would
        // be wrong.
        QTest::newRow("negative values, three digits")
            << QList<QPointF>{{-1.23456, -0.0123456}, {12345.6, -0.5}}
            << "Sd(T) da -1,23 a 12346 s, massimo -0,0123 g a -1,23 s.";
    }
    void frasi() {
        QFETCH(QList<QPointF>, punti);
        QFETCH(QString, attesa);
        ContenutoDiagramma contenuto = Contenuto(QLocale(QLocale::Italian, QLocale::Italy));
        contenuto.curve.push_back(Curva(QStringLiteral("Sd(T)"), {}, punti));
        QCOMPARE(DescrizionePredefinita(contenuto), attesa);
    }

    // Sentences in the curves' order, joined by a blank; without units the
    // numbers stand alone; nothing without a named curve.
    void piuCurve() {
        // No number text is set here, hence the decimal points in the sentences expected below.
        ContenutoDiagramma contenuto;
        QCOMPARE(DescrizionePredefinita(contenuto), QString());
        contenuto.curve.push_back(Curva(QString(), {}, {{0, 1}, {1, 2}}));
        QCOMPARE(DescrizionePredefinita(contenuto), QString());
        contenuto.curve.push_back(Curva(QStringLiteral("A"), {}, {{0, 1}, {1, 2}}));
        contenuto.curve.push_back(Curva(QStringLiteral("B"), {}, {{0.5, 3}, {2, 3}}));
        QCOMPARE(DescrizionePredefinita(contenuto),
                 QStringLiteral("A da 0 a 1, massimo 2 a 1. B da 0.5 a 2, massimo 3 tra 0.5 e 2."));
    }

    void testoBreve() {
        const TestoNumero virgola = TestoRegionale(QLocale(QLocale::Italian, QLocale::Italy));
        QCOMPARE(TestoBreve(0.58333333, virgola), QStringLiteral("0,583"));
        // The float 0.15f widened to double is about 0.150000006; three digits hide the excess.
        QCOMPARE(TestoBreve(double(0.15f), virgola), QStringLiteral("0,15"));
        QCOMPARE(TestoBreve(4.0, virgola), QStringLiteral("4"));
        // Rounding carries into a new whole digit, and the zeros left after the decimal character
        // are dropped.
        QCOMPARE(TestoBreve(9.996, virgola), QStringLiteral("10"));
        // An empty function writes with the default text.
        QCOMPARE(TestoBreve(0.58333333, TestoNumero()), QStringLiteral("0.583"));
    }
};

// Runs on a QCoreApplication, without a display, so tests added here must not create widgets.
QTEST_GUILESS_MAIN(TestDescrizione)
#include "tst_descrizione.moc"
