// The site's curves as values for the files: what each one holds, its
// title and file name, and the spectrum file in the ordinance window's
// format byte for byte.
#include "sito/curventc.h"
#include "support/regionalifissate.h"
#include "tabelleprova.h"

#include <QtTest>

#include <cmath>

using namespace Brivona;
using namespace Brivona::Prove;
using Ntc::StatoLimite;

// Curves of one computed site are checked as they go to a file: the periods and values chosen, the
// header lines, the title, the file name and the bytes of the text. The tests on the site share
// the result held by Aquila(), and a SceltaCurva selects limit state, component and elastic or
// design spectrum from it. CurvaNtc turns that choice into a CurvaSpettro, which
// TestoFileSpettroNtc writes. The curve must keep full doubles; rounding belongs to the header and
// to the file.
Q_DECLARE_METATYPE(Brivona::SceltaCurva)

namespace {

// The site is computed once, on the first call, and then returned by reference to the same static
// object, so tests must not depend on changing it. A failed computation has no fallback here,
// since the result is unwrapped at once with value().
const CalcoloSito &Aquila() {
    static const CalcoloSito calcolo = [] {
        DatiSito d = DatiAquila();
        d.q = 3.9;
        // Deliberately above 1.5: the SLD rows expect "q = 1.5", which shows that the factor used
        // is the capped one and not the one entered.
        d.qSLD = 2.0;
        return CalcolaSito(TabelleSorgente(), d).value();
    }();
    return calcolo;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name and the suffix _data, and QFETCH
// finds the columns by name, so names and types must agree between the two.
class TestCurveNtc : public QObject {
    Q_OBJECT

private slots:
    // The last header line depends on the choice: q for a horizontal design spectrum, qv for a
    // vertical one, eta where the spectrum is elastic.
    void curve_data() {
        QTest::addColumn<SceltaCurva>("scelta");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("descrizione");
        QTest::addColumn<QString>("fattore"); // the last input line
        QTest::newRow("SLV design horizontal")
            << SceltaCurva{StatoLimite::SLV, Componente::Orizzontale, false} << "Sd"
            << "NTC 2018 - spettro di progetto orizzontale SLV"
            << "q = 3.9";
        QTest::newRow("SLD design horizontal, capped")
            << SceltaCurva{StatoLimite::SLD, Componente::Orizzontale, false} << "Sd"
            << "NTC 2018 - spettro di progetto orizzontale SLD"
            << "q = 1.5";
        QTest::newRow("SLC elastic vertical")
            << SceltaCurva{StatoLimite::SLC, Componente::Verticale, true} << "Sve"
            << "NTC 2018 - spettro elastico verticale SLC"
            << "eta = 1";
        // A design spectrum is asked for, yet the factor expected is eta and not qv, because at
        // SLO the design curve is the elastic one. With 5 % damping eta = sqrt(10 / (5 + 5)) = 1.
        QTest::newRow("SLO design vertical is elastic")
            << SceltaCurva{StatoLimite::SLO, Componente::Verticale, false} << "Sdv"
            << "NTC 2018 - spettro di progetto verticale SLO"
            << "eta = 1";
        QTest::newRow("SLV design vertical")
            << SceltaCurva{StatoLimite::SLV, Componente::Verticale, false} << "Sdv"
            << "NTC 2018 - spettro di progetto verticale SLV"
            << "qv = 1.5";
    }
    void curve() {
        QFETCH(SceltaCurva, scelta);
        QFETCH(QString, nome);
        QFETCH(QString, descrizione);
        QFETCH(QString, fattore);
        const CurvaSpettro c = CurvaNtc(Aquila(), scelta);
        QCOMPARE(c.nome, nome);
        QCOMPARE(c.descrizione, descrizione);
        QCOMPARE(c.parametri.last(), fattore);
        QVERIFY(!c.singolaPrecisione);
        QVERIFY(!c.periodiSingolaPrecisione);
        const StatoSito &s = Aquila().Stato(scelta.stato);
        const Ntc::CurvaComponente &attesa =
            scelta.componente == Componente::Verticale ? s.curve.verticale : s.curve.orizzontale;
        // Vectors of doubles are compared with ==, so periods and values must be the state's own
        // numbers to the last bit.
        QCOMPARE(c.periodi, attesa.T);
        QCOMPARE(c.valori, scelta.elastico ? attesa.elastico : attesa.progetto);
        // The first three characters of the row's name are taken as the limit state, so a new row
        // in curve_data must begin with SLO, SLD, SLV or SLC.
        QVERIFY(c.parametri.contains(QStringLiteral("Stato limite = ") +
                                     QString::fromLatin1(QTest::currentDataTag()).left(3)));
    }

    // The header's values as an engineer writes them, "." whatever the
    // locale; the curve's data keep every digit. TR = -50 / ln(0.9) =
    // 474.56 years; the soil's factors from the grid's ag, F0, Tc* by the
    // code's formulas: Ss = 1.40 - 0.40 F0 ag, Cc = 1.10 Tc*^-0.20, TC = Cc
    // Tc*, TB = TC / 3, TD = 4 ag + 1.6 s.
    void intestazioneArrotondata() {
        RegionaliFissate regionali(QStringLiteral("it_IT"));
        const CurvaSpettro c = CurvaNtc(Aquila(), {StatoLimite::SLV, Componente::Orizzontale, false});
        const Ntc::ValoriPericolosita &g = Aquila().Stato(StatoLimite::SLV).spettro.sito;
        // Three decimals, then trailing zeros dropped, then a bare point: 1.200 becomes 1.2 and
        // 1.000 becomes "1." and then 1. The loop stops at the point, so zeros of the whole part
        // survive. QString::number writes "." in any locale.
        const auto tre = [](double v) {
            QString t = QString::number(v, 'f', 3);
            while (t.endsWith(QLatin1Char('0'))) {
                t.chop(1);
            }
            return t.endsWith(QLatin1Char('.')) ? t.chopped(1) : t;
        };
        // Worked out from the unrounded values. The rounded ones in the header would give 1.40 -
        // 0.40 * 2.364 * 0.2607 = 1.1535 just under the half, hence 1.153, while the line must say
        // 1.154.
        const double Ss = 1.40 - 0.40 * g.F0 * g.ag;
        const double Cc = 1.10 * std::pow(g.TcStar, -0.20);
        const QStringList attesi{"Sito WGS84 = lat 42.3499, lon 13.3995",
                                 "Sito ED50 = lat 42.350873, lon 13.400412",
                                 "Punti del reticolo = 26305, 26306, 26528, 26527",
                                 "Stato limite = SLV",
                                 "VN = 50 anni",
                                 "Classe d'uso = II",
                                 "VR = 50 anni",
                                 "TR = 475 anni",
                                 "ag = 0.2607 g",
                                 "F0 = 2.364",
                                 "Tc* = 0.346 s",
                                 "Categoria di suolo = B",
                                 "Categoria topografica = T1",
                                 "Ss = " + tre(Ss),
                                 "Cc = " + tre(Cc),
                                 "St = 1",
                                 "S = " + tre(Ss),
                                 "TB = " + tre(Cc * g.TcStar / 3.0) + " s",
                                 "TC = " + tre(Cc * g.TcStar) + " s",
                                 "TD = " + tre(4.0 * g.ag + 1.6) + " s",
                                 "q = 3.9"};
        QCOMPARE(c.parametri, attesi);
        // Positions 13 and 18, counted from 0, are repeated as plain literals, so that an error in
        // the formulas or in the rounding helper above cannot hide by matching itself.
        QCOMPARE(c.parametri[13], QStringLiteral("Ss = 1.154"));
        QCOMPARE(c.parametri[18], QStringLiteral("TC = 0.471 s"));
        // The data: the state's own doubles.
        QCOMPARE(c.valori, Aquila().Stato(StatoLimite::SLV).curve.orizzontale.progetto);
    }

    // The decimal mark follows the locale in the title and in the file name alike, unlike the
    // header lines. The title ends with the factor that shaped the curve: q for the design rows,
    // the damping xi for the elastic one.
    void titoli_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<SceltaCurva>("scelta");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("nomeFile");
        QTest::newRow("it_IT SLV Sd")
            << "it_IT" << SceltaCurva{StatoLimite::SLV, Componente::Orizzontale, false}
            << "NTC 2018 SLV Sd di progetto orizzontale - lat 42,3499 lon 13,3995 WGS84 - suolo B T1 - VN 50 "
               "classe II - q 3,9"
            << "NTC2018-SLV-Sd-42,3499-13,3995";
        QTest::newRow("C SLD Sd: the q used")
            << "C" << SceltaCurva{StatoLimite::SLD, Componente::Orizzontale, false}
            << "NTC 2018 SLD Sd di progetto orizzontale - lat 42.3499 lon 13.3995 WGS84 - suolo B T1 - VN 50 "
               "classe II - q 1.5"
            << "NTC2018-SLD-Sd-42.3499-13.3995";
        QTest::newRow("it_IT SLO Sve")
            << "it_IT" << SceltaCurva{StatoLimite::SLO, Componente::Verticale, true}
            << "NTC 2018 SLO Sve elastico verticale - lat 42,3499 lon 13,3995 WGS84 - suolo B T1 - VN 50 "
               "classe II - xi 5%"
            << "NTC2018-SLO-Sve-42,3499-13,3995";
    }
    void titoli() {
        QFETCH(QString, locale);
        QFETCH(SceltaCurva, scelta);
        QFETCH(QString, titolo);
        QFETCH(QString, nomeFile);
        const RegionaliFissate regionali(locale);
        QCOMPARE(TitoloSpettroNtc(Aquila(), scelta, FonteRegionale::Correnti().decimale), titolo);
        QCOMPARE(NomeFileSpettroNtc(Aquila(), scelta, FonteRegionale::Correnti().decimale), nomeFile);
    }

    // Column 15 for the second item, 7 significant digits of the value
    // rounded to single precision, "." in any locale, CR LF everywhere.
    void fileSpettro() {
        const RegionaliFissate regionali(QStringLiteral("it_IT"));
        CurvaSpettro c;
        c.nome = QStringLiteral("Sdv");
        // Both flags are off, yet the text still carries single precision: the file's format
        // decides the digits, not the curve's flags.
        c.singolaPrecisione = false;
        c.periodiSingolaPrecisione = false;
        // The values aim at the rounding: 1/3 gives 0.3333333, 0.8281249999 falls on the float
        // 0.828125, 0.0521400001 loses its tail, and 1e-5 needs an exponent, written as a capital
        // E with two digits.
        c.periodi = {0.0, 0.156221333333333, 1.0 / 3.0, 4.0};
        c.valori = {0.33125, 0.8281249999, 0.0521400001, 1e-5};
        QCOMPARE(TestoFileSpettroNtc(QStringLiteral("NTC 2018 àè"), c),
                 QByteArray("NTC 2018 \xc3\xa0\xc3\xa8\r\n"
                            "Periodo       Sdv\r\n"
                            "0             0.33125\r\n"
                            "0.1562213     0.828125\r\n"
                            "0.3333333     0.05214\r\n"
                            "4             1E-05\r\n"));
        // A curve without points still gives a complete file, with the title and the column heads.
        c.periodi.clear();
        c.valori.clear();
        QCOMPARE(TestoFileSpettroNtc(QStringLiteral("vuoto"), c),
                 QByteArray("vuoto\r\nPeriodo       Sdv\r\n"));
    }

    // The file of a site curve: as many lines as points plus two, every one
    // a pair whose numbers read back as the curve's within single precision.
    void fileDelSito() {
        const CurvaSpettro c = CurvaNtc(Aquila(), {StatoLimite::SLV, Componente::Orizzontale, false});
        const QByteArray testo = TestoFileSpettroNtc(QStringLiteral("t"), c);
        // Splitting at LF leaves the CR at the end of each line, which is why chopped(1) is
        // applied before the line is examined.
        const QList<QByteArray> righe = testo.split('\n');
        QCOMPARE(righe.size(), qsizetype(c.periodi.size() + 3)); // and the empty text after the last CR LF
        for (std::size_t i = 0; i < c.periodi.size(); ++i) {
            // The two lines skipped are the title and the column heads, so point 0 is on line
            // index 2.
            const QByteArray riga = righe[qsizetype(i) + 2].chopped(1);
            // Index 13 is column 14 and must be blank; index 14 is column 15, where the value
            // begins. A period long enough to fill the gap would fail here.
            QCOMPARE(riga.at(13), ' ');
            QVERIFY(riga.at(14) != ' ');
            const QList<QByteArray> parti = riga.simplified().split(' ');
            QCOMPARE(parti.size(), 2);
            // Seven digits do not always restore a float exactly; QCOMPARE on floats tolerates a
            // relative difference of about 1e-5, and a zero must come back as zero.
            QCOMPARE(parti[0].toFloat(), static_cast<float>(c.periodi[i]));
            QCOMPARE(parti[1].toFloat(), static_cast<float>(c.valori[i]));
        }
    }
};

QTEST_GUILESS_MAIN(TestCurveNtc)
#include "tst_curventc.moc"
