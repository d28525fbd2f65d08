// brivona-spettro --risposta and --verifica run as a process on records the
// test writes. The records are steps of constant acceleration a0: from
// rest, the oscillator's peak displacement is (a0 / w^2) (1 + e^(-xi pi /
// sqrt(1 - xi^2))), so the pseudo-acceleration is the same at every period
// shorter than the step's length, a0 (1 + e^(-xi pi / sqrt(1 - xi^2))).
#include "support/file.h"
#include "support/processo.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace Brivona::Prove;

namespace {

// Metres per second squared in one g. It converts the records' accelerations, and the printed
// values, to the SI units in which the closed form is evaluated.
constexpr double G = 9.80665;

// The tool runs inside the given folder, so the tests can pass short relative names, and these are
// also the names expected in its messages and column headers. BRIVONA_NTC_DATI is removed so that
// a value set in the caller's environment does not reach the tool.
EsitoProcesso Esegui(const QStringList &argomenti, const QString &cartella) {
    QProcess processo;
    QProcessEnvironment ambiente = AmbienteRegionale(QStringLiteral("C"));
    ambiente.remove(QStringLiteral("BRIVONA_NTC_DATI"));
    processo.setProcessEnvironment(ambiente);
    processo.setWorkingDirectory(cartella);
    processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
    return Concluso(processo);
}

// Ratio of the peak pseudo-acceleration to the step a0. It needs 0 <= xi < 1: xi = 0.05 gives 1 +
// e^(-0.1573) = 1.854, and xi = 0.10 gives 1.729. Dividing a wanted plateau by it gives the step
// that produces that plateau.
double Amplificazione(double xi) {
    return 1 + std::exp(-xi * std::numbers::pi / std::sqrt(1 - xi * xi));
}

// The printed peak against the closed one: the samples of dt 0,005 s miss the
// top of the cosine by at most 1 - cos(w dt / 2); seven digits printed.
bool VicinoAlPicco(double stampato, double picco, double T) {
    // w dt / 2 with w = 2 pi / T and dt = 0.005 is pi / T * 0.005. The loss shrinks as T grows:
    // about 0.0005 at T = 0.5 s and 0.00012 at T = 1 s.
    const double campionamento = 1 - std::cos(std::numbers::pi / T * 0.005);
    // The bounds are uneven on purpose: sampling can lower a peak but not raise it, so above the
    // closed value there is room for rounding alone.
    return stampato <= picco * (1 + 1e-6) && stampato >= picco * (1 - campionamento - 1e-6);
}

// A step of a0 (in the file's unit) for the given length, dt 0.005 s.
QByteArray DueColonne(double a0, double durata) {
    QByteArray t;
    // Both ends are samples: 3 s gives 600 steps and 601 lines. lround is needed because the
    // quotient may fall just under the whole number, and a plain cast would then lose a sample.
    const int n = int(std::lround(durata / 0.005)) + 1;
    for (int i = 0; i < n; ++i) {
        // Three decimals hold each multiple of 0.005 exactly, so the time column has a constant
        // step when it is read back.
        t += QByteArray::number(i * 0.005, 'f', 3) + ' ' + QByteArray::number(a0, 'g', 10) + '\n';
    }
    return t;
}

// A record whose header states the unit, the number of values and the step, so the tests pass
// neither --unita-registrazioni nor --passo with it.
QByteArray Peer(double a0g, int n) {
    QByteArray t = "PEER NGA STRONG MOTION DATABASE RECORD\nGradino, Stazione, 000\n"
                   "ACCELERATION TIME SERIES IN UNITS OF G\nNPTS= " +
                   QByteArray::number(n) + ", DT= .0050 SEC\n";
    for (int i = 0; i < n; ++i) {
        // Five values to a line, and a newline after the last one even when the line is short: 601
        // values make 120 full lines and one with a single value. The truncated-record test relies
        // on this layout.
        t += QByteArray::number(a0g, 'E', 7) + ((i % 5 == 4 || i == n - 1) ? "\n" : "  ");
    }
    return t;
}

// One value per line in cm/s^2, with the unit and step in the header: 150 here is 1.5 m/s^2 in the
// expected values.
QByteArray Esm(double a0cm, int n) {
    QByteArray t = "EVENT_NAME: Gradino\nSTATION_CODE: XYZ\nNDATA: " + QByteArray::number(n) +
                   "\nSAMPLING_INTERVAL_S: 0.005\nUNITS: cm/s^2\n";
    for (int i = 0; i < n; ++i) {
        t += QByteArray::number(a0cm, 'g', 10) + '\n';
    }
    return t;
}

// The rows of a TSV or CSV after its "#" lines and header, cut at the first empty line.
QList<QList<double>> Righe(const QByteArray &testo, char separatore) {
    // The separator is applied without regard to quotes. This holds because the header, where a
    // quoted name may contain a comma, is skipped and the rows are numbers.
    QList<QList<double>> righe;
    bool intestazione = true;
    for (const QByteArray &riga : testo.split('\n')) {
        if (riga.startsWith('#')) {
            continue;
        }
        // The first line that is not a "#" line is the header, the same line that Intestazione
        // returns.
        if (intestazione) {
            intestazione = false;
            continue;
        }
        // The final newline leaves an empty last piece, which ends the table; text printed after a
        // blank line is not read as numbers either.
        if (riga.isEmpty()) {
            break;
        }
        QList<double> valori;
        for (const QByteArray &campo : riga.split(separatore)) {
            valori << (campo.isEmpty() ? std::nan("") : campo.toDouble());
        }
        righe << valori;
    }
    return righe;
}

// Returns the header line as raw bytes, quotes included, or an empty array when there are only "#"
// lines.
QByteArray Intestazione(const QByteArray &testo) {
    for (const QByteArray &riga : testo.split('\n')) {
        if (!riga.startsWith('#')) {
            return riga;
        }
    }
    return {};
}

} // namespace

// The tests write their records to one shared folder and run the tool inside it. Data rows reuse
// file names, so each row writes its own contents again before it starts the tool.
class TestRisposta : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row; when it fails, that test is
    // not run, so none goes on without a folder.
    void init() { QVERIFY(m_cartella.isValid()); }
    void spettri_data();
    void spettri();
    void colonneEMedia();
    void verifica_data();
    void verifica();
    void verificaSito();
    void coppie();
    void registrazioniScalate_data();
    void registrazioniScalate();
    void rifiuti_data();
    void rifiuti();
    void prefissi();

private:
    // Returns the full path, or a null string when the write fails. The tests use the plain name
    // instead, which works because Esegui starts the tool in the same folder.
    QString Scrivi(const QString &nome, const QByteArray &contenuto) {
        const QString p = QDir(m_cartella.path()).filePath(nome);
        return ScriviFile(p, contenuto) ? p : QString();
    }
    // Lives as long as the test object, and its contents are removed with it.
    QTemporaryDir m_cartella;
};

// a0 is given in m/s^2 whatever unit the record is written in, and unita converts the printed
// figure the other way, so a row can mix input and output units without changing the formula in
// the test.
void TestRisposta::spettri_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("opzioni");
    QTest::addColumn<double>("a0"); // m/s^2
    QTest::addColumn<double>("xi");
    QTest::addColumn<QString>("grandezza");
    QTest::addColumn<double>("unita"); // the printed value times this is in m/s^2 (m, m/s)
    QTest::newRow("two columns in g, psa in g")
        << DueColonne(0.3, 3.0) << QStringList{"--unita-registrazioni", "g"} << 0.3 * G << 0.05
        << QStringLiteral("psa") << G;
    // The option takes damping in per cent, the formula as a fraction: 10 here against 0.10.
    QTest::newRow("two columns in m/s2, psa in m/s2, xi 10 %")
        << DueColonne(2.0, 3.0)
        << QStringList{"--unita-registrazioni", "ms2", "--unita", "ms2", "--smorzamento", "10"} << 2.0 << 0.10
        << QStringLiteral("psa") << 1.0;
    // 601 samples at 0.005 s last 3 s, longer than both periods tested, 0.5 and 1 s, as the closed
    // form requires.
    QTest::newRow("PEER, sd") << Peer(0.25, 601) << QStringList{"--grandezza", "sd"} << 0.25 * G << 0.05
                              << QStringLiteral("sd") << 1.0;
    // This row also covers the "--option=value" form and --sm as a short form of --smorzamento.
    QTest::newRow("ESM in cm/s2, psv, xi 2 %")
        << Esm(150.0, 601) << QStringList{"--grandezza=psv", "--sm", "2"} << 1.5 << 0.02
        << QStringLiteral("psv") << 1.0;
    // A single column has no times, so the step must be given; it is written with a decimal comma,
    // which the option has to accept.
    QTest::newRow("one column, step given")
        << QByteArray("0.2\n").repeated(601) << QStringList{"--passo", "0,005", "--unita-registrazioni", "g"}
        << 0.2 * G << 0.05 << QStringLiteral("psa") << G;
}

// At T = 0,5 s and 1 s the step's spectra are the closed form; at T = 0 the
// pseudo-acceleration is the peak ground acceleration.
void TestRisposta::spettri() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, opzioni);
    QFETCH(double, a0);
    QFETCH(double, xi);
    QFETCH(QString, grandezza);
    QFETCH(double, unita);
    Scrivi(QStringLiteral("gradino.txt"), contenuto);
    Scrivi(QStringLiteral("periodi.txt"), "0.5\n1\n");
    const EsitoProcesso e = Esegui(
        QStringList{"--risposta", "gradino.txt", "--periodi", "periodi.txt"} + opzioni, m_cartella.path());
    QVERIFY2(e.codice == 0, e.err.constData());
    // The column takes its name from the file without its extension, followed by the quantity. The
    // unit suffix varies with the row and is left out of the comparison.
    QVERIFY2(Intestazione(e.out).startsWith("T_s\tgradino_" + grandezza.toLatin1()), e.out.constData());
    const QList<QList<double>> righe = Righe(e.out, '\t');
    QCOMPARE(righe.size(), 2);
    for (const QList<double> &r : righe) {
        // Displacement and pseudo-velocity follow from the pseudo-acceleration by dividing by w^2
        // and w. For the PEER row at T = 1 s, 0.25 g is 2.452 m/s^2, times 1.854 is 4.547, and
        // over 39.48 gives 0.115 m.
        const double w = 2 * std::numbers::pi / r[0];
        const double psa = a0 * Amplificazione(xi);
        const double atteso = grandezza == QLatin1String("psa")  ? psa
                              : grandezza == QLatin1String("sd") ? psa / (w * w)
                                                                 : psa / w;
        QVERIFY2(VicinoAlPicco(r[1] * unita, atteso, r[0]),
                 qPrintable(QStringLiteral("T %1: %2 %3").arg(r[0]).arg(r[1] * unita).arg(atteso)));
        QCOMPARE(r[2], r[1]); // the mean of one record
    }
    // One interval over 0 to 4 s gives the periods 0 and 4 s; the first row is the T = 0 point
    // wanted here, which the periods file does not contain.
    const EsitoProcesso zero =
        Esegui(QStringList{"--risposta", "gradino.txt", "-n", "1"} + opzioni, m_cartella.path());
    if (grandezza == QLatin1String("psa")) {
        QCOMPARE(Righe(zero.out, '\t').first()[1] * unita, a0);
    }
    QVERIFY(e.out.startsWith("# 'gradino.txt': "));
    // 0,05 s is under twenty steps of 0,005 s: computed on the record upsampled twice, and said.
    Scrivi(QStringLiteral("breve.txt"), "0.05\n");
    const EsitoProcesso breve = Esegui(
        QStringList{"--risposta", "gradino.txt", "--periodi", "breve.txt"} + opzioni, m_cartella.path());
    // 0.05 / 0.005 is 10 steps per period, so halving the step once reaches the 20 required; 20 x
    // 0.005 = 0.1 s is the limit quoted.
    QVERIFY2(breve.out.contains("#   sovracampionata fino a 2 volte per i periodi sotto 0.1 s (20 passi)\n"),
             breve.out.constData());
}

// Two records in CSV: one column each, named after the file, and their mean;
// the periods of -n from 0 to 4 s.
void TestRisposta::colonneEMedia() {
    Scrivi(QStringLiteral("uno.txt"), DueColonne(0.1, 6.0));
    Scrivi(QStringLiteral("due,bis.txt"), DueColonne(0.3, 6.0));
    const EsitoProcesso e = Esegui(
        {"--risposta", "uno.txt", "due,bis.txt", "--unita-registrazioni", "g", "--formato", "csv", "-n", "8"},
        m_cartella.path());
    QVERIFY2(e.codice == 0, e.err.constData());
    // The comma in the second file name forces quotes around that header field, while the other
    // names stay bare.
    QCOMPARE(Intestazione(e.out), QByteArray("T_s,uno_psa_g,\"due,bis_psa_g\",media_psa_g"));
    const QList<QList<double>> righe = Righe(e.out, ',');
    // 8 intervals over 4 s make 9 periods, 0.5 s apart.
    QCOMPARE(righe.size(), 9);
    for (int k = 0; k <= 8; ++k) {
        QCOMPARE(righe[k][0], 0.5 * k);
        // The mean is recomputed from printed figures, which are already rounded, hence a relative
        // tolerance and not an exact comparison.
        QVERIFY(std::fabs(righe[k][3] - (righe[k][1] + righe[k][2]) / 2) <= 1e-6 * righe[k][3]);
        // The response is linear: a step of 0.3 g must give three times the spectrum of 0.1 g at
        // each period.
        QVERIFY(std::fabs(righe[k][2] - 3 * righe[k][1]) <= 1e-6 * righe[k][2]);
    }
    // Row 4 is T = 4 x 0.5 = 2 s, well within the 6 s of the step.
    QVERIFY(VicinoAlPicco(righe[4][1], 0.1 * Amplificazione(0.05), 2.0));
    // -o writes the same bytes to a file, and nothing to standard output.
    const EsitoProcesso file = Esegui({"--risposta", "uno.txt", "due,bis.txt", "--unita-registrazioni", "g",
                                       "--formato", "csv", "-n", "8", "-o", "spettri.csv"},
                                      m_cartella.path());
    QCOMPARE(file.codice, 0);
    QVERIFY(file.out.isEmpty());
    QCOMPARE(LeggiFile(QDir(m_cartella.path()).filePath(QStringLiteral("spettri.csv"))), e.out);
}

void TestRisposta::verifica_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("a0"); // g
    QTest::addColumn<double>("durata");
    QTest::addColumn<int>("quante");
    QTest::addColumn<QString>("scala");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QByteArray>("esito");
    // The ordinance's elastic spectrum, zone 1, soil A: 0,35 g S 1 x 2,5 =
    // 0,875 g on its plateau 0,15-0,4 s, the range checked.
    const double piano = 0.875 / Amplificazione(0.05); // the step whose spectrum is the plateau
    // piano is 0.875 / 1.854, about 0.472 g, so the number in front of it is the ratio of the mean
    // spectrum to the target. Here 1.05 lies between the limits 0.9 and 1.3 with no scaling.
    QTest::newRow("recorded, pass") << "naturali" << 1.05 * piano << 6.0 << 3 << "nessuna" << 0
                                    << QByteArray("Esito: Compatibile: da 0,15 a 0,4 s");
    QTest::newRow("recorded, below") << "naturali" << 0.88 * piano << 6.0 << 3 << "nessuna" << 3
                                     << QByteArray("volte lo spettro elastico, sotto il minimo di 0,9");
    QTest::newRow("recorded, above") << "naturali" << 1.32 * piano << 6.0 << 3 << "nessuna" << 3
                                     << QByteArray("sopra il massimo di 1,3");
    QTest::newRow("recorded, scaled up")
        << "naturali" << 0.5 * piano << 6.0 << 3 << "auto" << 0 << QByteArray("Esito: Compatibile");
    // Matching the target would take a factor of 5; even at 4 the ratio would be 4 x 0.2 = 0.8,
    // still under 0.9.
    QTest::newRow("recorded, factor over 4")
        << "naturali" << 0.2 * piano << 6.0 << 3 << "auto" << 3 << QByteArray("sotto il minimo di 0,9");
    // The given factor brings the ratio to 2 x 0.5 = 1.
    QTest::newRow("recorded, factor given")
        << "naturali" << 0.5 * piano << 6.0 << 3 << "2" << 0 << QByteArray("Esito: Compatibile");
    // The spectrum is right on the target, so the number of records is the one reason left to
    // fail.
    QTest::newRow("recorded, only two")
        << "naturali" << piano << 6.0 << 2 << "nessuna" << 3 << QByteArray("Servono almeno 3 storie");
    // A ratio of 1.6 would fail for recorded histories, but artificial ones have no upper limit.
    // They last 26 s to clear the 25 s minimum.
    QTest::newRow("artificial, high passes")
        << "artificiali" << 1.6 * piano << 26.0 << 3 << "auto" << 0 << QByteArray("Esito: Compatibile");
    // With "auto" a recorded set at 0.5 is raised to the target, yet an artificial one at 0.89
    // still fails: the automatic factor does not lift artificial histories.
    QTest::newRow("artificial, below")
        << "artificiali" << 0.89 * piano << 26.0 << 3 << "auto" << 3 << QByteArray("sotto il minimo di 0,9");
    QTest::newRow("artificial, too short") << "artificiali" << piano << 6.0 << 3 << "auto" << 3
                                           << QByteArray("Una storia artificiale dura meno di 25 s.");
    // Simulated histories have the lower minimum of 0.8, so 0.85 passes where a recorded set would
    // fail.
    QTest::newRow("simulated, 15 % below passes")
        << "simulati" << 0.85 * piano << 6.0 << 3 << "nessuna" << 0 << QByteArray("Esito: Compatibile");
    QTest::newRow("simulated, below")
        << "simulati" << 0.78 * piano << 6.0 << 3 << "nessuna" << 3 << QByteArray("sotto il minimo di 0,8");
}

void TestRisposta::verifica() {
    QFETCH(QString, tipo);
    QFETCH(double, a0);
    QFETCH(double, durata);
    QFETCH(int, quante);
    QFETCH(QString, scala);
    QFETCH(int, codice);
    QFETCH(QByteArray, esito);
    QStringList file;
    // The records are identical, so their mean is the spectrum of any one of them and the expected
    // ratio follows directly from a0.
    for (int k = 0; k < quante; ++k) {
        file << QStringLiteral("r%1.txt").arg(k);
        Scrivi(file.last(), DueColonne(a0, durata));
    }
    const EsitoProcesso e = Esegui(QStringList{"--verifica"} + file +
                                       QStringList{"--tipo", tipo, "--intervallo", "0.15,0.4", "--scala",
                                                   scala, "--unita-registrazioni", "g"},
                                   m_cartella.path());
    // Exit 3 means that the check ran and was not met. The report and its table are still on
    // standard output, so the assertions below hold for passing and failing rows alike.
    QVERIFY2(e.codice == codice, e.err.constData());
    QVERIFY2(e.out.contains(esito), e.out.constData());
    QCOMPARE(Intestazione(e.out), QByteArray("T_s\tSe_g\tmedia_g\trapporto\tminimo_g\tmassimo_g"));
    const QList<QList<double>> righe = Righe(e.out, '\t');
    QCOMPARE(righe.size(), 100);
    // The lower limits printed are 0.8 x 0.875 = 0.7 g for simulated histories and 0.9 x 0.875 =
    // 0.7875 g for the other two kinds.
    const double minimo = tipo == QLatin1String("simulati") ? 0.8 : 0.9;
    for (const QList<double> &r : righe) {
        // The range 0.15-0.4 s lies wholly on the plateau, so the target is the same number in
        // each row.
        QCOMPARE(r[1], 0.875);
        QVERIFY(std::fabs(r[3] - r[2] / r[1]) < 1e-6);
        QCOMPARE(r[4], minimo * 0.875);
        // The upper limit applies to recorded histories alone; for the other kinds the field is
        // empty and Righe turns it into NaN.
        QCOMPARE(std::isnan(r[5]), tipo != QLatin1String("naturali"));
    }
    // Without a factor the mean is the step's closed form.
    if (scala == QLatin1String("nessuna")) {
        // Row 50 is inside the range, so its period is far shorter than the record and the closed
        // form applies. With a scale factor the printed mean would no longer be that of a0.
        QVERIFY(VicinoAlPicco(righe[50][2], a0 * Amplificazione(0.05), righe[50][0]));
    }
}

// L'Aquila, SLV, soil B: the elastic plateau is 1,5 times the design one
// of q 1,5, 0,4738 g; three steps at 0,7 of it, scaled up automatically.
void TestRisposta::verificaSito() {
    // 1.5 x 0.4738 = 0.7107 g, the elastic plateau the records are built from and the target is
    // compared with.
    const double piano = 1.5 * 0.4738;
    QStringList file;
    for (int k = 0; k < 3; ++k) {
        file << QStringLiteral("aq%1.txt").arg(k);
        Scrivi(file.last(), DueColonne(0.7 * piano / Amplificazione(0.05), 6.0));
    }
    const EsitoProcesso e =
        Esegui(QStringList{"--sito", "42.3499,13.3995", "-s", "B", "--verifica"} + file +
                   QStringList{"--tipo", "naturali", "--intervallo", "0.2,0.4", "--unita-registrazioni", "g"},
               m_cartella.path());
    QVERIFY2(e.codice == 0, e.err.constData() + e.out);
    const QList<QList<double>> righe = Righe(e.out, '\t');
    for (const QList<double> &r : righe) {
        // 0.4738 is itself a rounded figure, so the target is matched within 0.00225 g and not
        // exactly.
        QVERIFY(std::fabs(r[1] - piano) < 0.0015 * 1.5);
        QVERIFY(std::fabs(r[3] - 1) < 1e-3);
    }
    // The factor should be near 1 / 0.7 = 1.4286. The text is matched up to 1,42, which leaves the
    // later digits free. No --scala is passed, so scaling is automatic by default.
    QVERIFY(e.out.contains("Registrazione 1: 'aq0.txt', fattore di scala 1,42"));
    QVERIFY(e.out.contains(
        "Spettro di riferimento: Se elastico orizzontale NTC 2018, SLV, sito 42.3499,13.3995"));
    // SLD is a serviceability state: from T the range is 0,15-1,5T.
    const EsitoProcesso sld = Esegui(
        QStringList{"--sito", "42.3499,13.3995", "-s", "B", "--stato", "SLD", "--verifica"} + file +
            QStringList{"--tipo", "artificiali", "--periodo-struttura", "0.4", "--unita-registrazioni", "g"},
        m_cartella.path());
    // The upper end is 1.5 x 0.4 = 0.6 s.
    QVERIFY(sld.out.contains(
        "Intervallo: da 0,15 a 0,6 s (dal periodo della struttura T = 0,4 s, stato limite di "
        "esercizio)"));
    QCOMPARE(sld.codice, 3); // six seconds are not 25
}

// Three records of two components each, the components 0,5 and 2 times
// the plateau: as pairs each shares the factor 1 and the mean is 1,25 times
// the target; three histories, not six.
void TestRisposta::coppie() {
    const double piano = 0.875 / Amplificazione(0.05);
    QStringList file;
    for (int k = 0; k < 3; ++k) {
        // Neighbouring files form a pair, so the order must be x0, y0, x1, y1, x2, y2; listing all
        // the x files first would pair the wrong components.
        file << QStringLiteral("x%1.txt").arg(k) << QStringLiteral("y%1.txt").arg(k);
        Scrivi(file[file.size() - 2], DueColonne(0.5 * piano, 6.0));
        Scrivi(file.last(), DueColonne(2.0 * piano, 6.0));
    }
    const QStringList resto{"--tipo", "naturali", "--intervallo", "0.15,0.4", "--unita-registrazioni", "g"};
    const EsitoProcesso e =
        Esegui(QStringList{"--verifica"} + file + resto + QStringList{"--coppie"}, m_cartella.path());
    QVERIFY2(e.codice == 0, e.err.constData() + e.out);
    // y0 is the second file but belongs to history 1, and it carries the factor of the pair. Taken
    // alone, a component at twice the plateau would not match the target with a factor of 1.
    QVERIFY(e.out.contains("Registrazione 2: 'y0.txt', fattore di scala 1 (storia 1)\n"));
    QVERIFY(e.out.contains("Numero: Con 3 storie si usano gli effetti più sfavorevoli"));
    for (const QList<double> &r : Righe(e.out, '\t')) {
        // (0.5 + 2) / 2 = 1.25, still under the 1.3 limit, so the set passes without being scaled
        // down.
        QVERIFY(std::fabs(r[3] / 1.25 - 1) < 2e-3);
    }
    // Dropping the first file leaves five, which cannot be split into pairs.
    const EsitoProcesso dispari =
        Esegui(QStringList{"--verifica"} + file.mid(1) + resto + QStringList{"--coppie"}, m_cartella.path());
    QCOMPARE(dispari.codice, 2);
    QVERIFY(dispari.err.contains("con --coppie i file vanno a due a due"));
}

void TestRisposta::registrazioniScalate_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("unita");
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QList<QByteArray>>("contenuti");
    // A step of 0,1 g, 4 samples, scaled by 3.
    QTest::newRow("text, g") << "testo"
                             << "g" << QStringList{"a.txt"}
                             << QList<QByteArray>{"0 0.3\n0.005 0.3\n0.01 0.3\n0.015 0.3\n"};
    // 0.1 g x 3 = 0.3 g, and 0.3 x 9.80665 = 2.941995 m/s^2.
    QTest::newRow("CSI, m/s2") << "csi"
                               << "ms2" << QStringList{"a.th"}
                               << QList<QByteArray>{
                                      "0 2.941995\n0.005 2.941995\n0.01 2.941995\n0.015 2.941995\n"};
    // Two files for one record: the values and the script that loads them. The values are already
    // scaled, so the script's own factor stays 1.0. The names are listed in the order in which
    // entryList sorts them.
    QTest::newRow("OpenSees, g") << "opensees"
                                 << "g" << QStringList{"a.acc", "a.tcl"}
                                 << QList<QByteArray>{
                                        "0.3\n0.3\n0.3\n0.3\n",
                                        "# a.rec, scalata di 3, in g\n"
                                        "timeSeries Path 1 -dt 0.005 -filePath {a.acc} -factor 1.0\n"};
}

// The scaled records, in the folder of -o, in the solvers' time-history forms.
void TestRisposta::registrazioniScalate() {
    QFETCH(QString, formato);
    QFETCH(QString, unita);
    QFETCH(QStringList, file);
    QFETCH(QList<QByteArray>, contenuti);
    Scrivi(QStringLiteral("a.rec"), "0 0.1\n0.005 0.1\n0.01 0.1\n0.015 0.1\n");
    // One folder for each format, so the files left by an earlier row do not upset the exact
    // listings below.
    const QString uscita = QDir(m_cartella.path()).filePath(QStringLiteral("scalate-") + formato);
    QVERIFY(QDir().mkpath(uscita));
    const EsitoProcesso e = Esegui({"--verifica", "a.rec", "a.rec", "a.rec", "--tipo", "naturali",
                                    "--intervallo", "0.15,0.4", "--scala", "3", "--unita-registrazioni", "g",
                                    "--formato", formato, "--unita", unita, "-o", uscita},
                                   m_cartella.path());
    // The same file three times would write one name three times: refused, nothing written.
    QCOMPARE(e.codice, 2);
    QVERIFY2(e.err.contains("due registrazioni darebbero lo stesso file 'a'"), e.err.constData());
    QVERIFY(e.out.isEmpty());
    // The clash of names must be found before anything is written; otherwise a first file would be
    // left behind.
    QVERIFY(QDir(uscita).entryList(QDir::Files).isEmpty());
    const EsitoProcesso una =
        Esegui({"--verifica", "a.rec", "--tipo", "naturali", "--intervallo", "0.15,0.4", "--scala", "3",
                "--unita-registrazioni", "g", "--formato", formato, "--unita", unita, "-o", uscita},
               m_cartella.path());
    // The set fails the check, and yet the scaled record is written: the export does not depend on
    // the verdict.
    QCOMPARE(una.codice, 3); // one record is not a set
    QCOMPARE(QDir(uscita).entryList(QDir::Files), QStringList(file));
    for (qsizetype k = 0; k < file.size(); ++k) {
        QCOMPARE(LeggiFile(QDir(uscita).filePath(file[k])), contenuti[k]);
    }
}

// r.txt, zero.txt and troncato.txt are written by rifiuti before each row; assente.txt is never
// created.
void TestRisposta::rifiuti_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QByteArray>("messaggio");
    // A check with its file and unit in order, but no kind and no range. Rows add to it what they
    // need to reach the one refusal they are about.
    const QStringList v{"--verifica", "r.txt", "--unita-registrazioni", "g"};
    QTest::newRow("--tipo alone")
        << QStringList{"--tipo", "naturali"} << 2
        << QByteArray("l'opzione '--tipo' si usa solo con --risposta, --verifica o --genera");
    QTest::newRow("both commands") << QStringList{"--risposta", "r.txt", "--verifica", "r.txt"} << 2
                                   << QByteArray("--risposta, --verifica e --genera si escludono a vicenda");
    QTest::newRow("check without --tipo")
        << v + QStringList{"--intervallo", "0.2,1"} << 2
        << QByteArray("--verifica richiede --tipo naturali, artificiali o simulati");
    QTest::newRow("check with T and T1-T2")
        << v + QStringList{"--tipo", "naturali", "--intervallo", "0.2,1", "--periodo-struttura", "1"} << 2
        << QByteArray("--verifica richiede una delle due");
    // The upper end is twice the period, 2 x 2.5 = 5 s, beyond the 4 s at which the spectrum ends.
    QTest::newRow("T too long for 4 s") << v + QStringList{"--tipo", "naturali", "--periodo-struttura", "2.5"}
                                        << 2 << QByteArray("Con T = 2,5 s l'intervallo finirebbe a 5 s");
    QTest::newRow("bad range") << v + QStringList{"--tipo", "naturali", "--intervallo", "1"} << 2
                               << QByteArray("L'intervallo dei periodi deve essere T1,T2");
    QTest::newRow("bad kind") << v + QStringList{"--tipo", "registrati", "--intervallo", "0.2,1"} << 2
                              << QByteArray("tipo di storie sconosciuto 'registrati'");
    QTest::newRow("scale zero")
        << v + QStringList{"--tipo", "naturali", "--intervallo", "0.2,1", "--scala", "0"} << 2
        << QByteArray("--scala deve essere auto, nessuna o un fattore maggiore di zero");
    QTest::newRow("--grandezza with the check")
        << v + QStringList{"--tipo", "naturali", "--intervallo", "0.2,1", "--grandezza", "sd"} << 2
        << QByteArray("l'opzione '--grandezza' si usa solo con --risposta");
    QTest::newRow("--coppie with --risposta")
        << QStringList{"--risposta", "r.txt", "--coppie"} << 2
        << QByteArray("l'opzione '--coppie' si usa solo con --verifica");
    QTest::newRow("bad quantity") << QStringList{"--risposta", "r.txt", "--grandezza", "pga"} << 2
                                  << QByteArray("grandezza sconosciuta 'pga' (psa, sd, psv o sa)");
    QTest::newRow("m/s2 for a displacement")
        << QStringList{"--risposta", "r.txt", "--grandezza",           "sd",
                       "--unita",    "ms2",   "--unita-registrazioni", "g"}
        << 2 << QByteArray("--unita vale per le accelerazioni");
    QTest::newRow("a site with --risposta") << QStringList{"--risposta", "r.txt", "--sito", "42,13"} << 2
                                            << QByteArray("--risposta non usa il sito");
    QTest::newRow("damping 40 %") << QStringList{"--risposta", "r.txt", "--smorzamento", "40"} << 2
                                  << QByteArray("Lo smorzamento deve essere un numero da 0,5 a 30");
    QTest::newRow("no unit for a text file")
        << QStringList{"--risposta", "r.txt"} << 2
        << QByteArray("va indicata (g, m/s² o cm/s²) con --unita-registrazioni");
    QTest::newRow("truncated PEER") << QStringList{"--risposta", "troncato.txt"} << 2
                                    << QByteArray(
                                           "'troncato.txt': il file è troncato: NPTS=10 ma i valori sono 5");
    // A file that cannot be read exits with 1, while the other rows, where the arguments or the
    // contents are refused, exit with 2.
    QTest::newRow("missing file") << QStringList{"--risposta", "assente.txt"} << 1
                                  << QByteArray("'assente.txt': impossibile leggerlo");
    // The spectrum of a zero record is zero, and no scale factor can bring it to the target.
    QTest::newRow("a record of zeros") << QStringList{"--verifica",
                                                      "zero.txt",
                                                      "--tipo",
                                                      "naturali",
                                                      "--intervallo",
                                                      "0.2,1",
                                                      "--unita-registrazioni",
                                                      "g"}
                                       << 2 << QByteArray("uno spettro di risposta è nullo nell'intervallo");
    // The shortest period is 4 / 32763 = 0.0001221 s. Twenty steps per period would need 20 x
    // 0.005 / 0.0001221, about 819 times finer sampling; 1024 is the next power of two, far over
    // the limit of 64.
    QTest::newRow("a period too short for the step")
        << QStringList{"--risposta", "r.txt", "--unita-registrazioni", "g", "-n", "32763"} << 2
        << QByteArray("'r.txt': il periodo 0.0001221 s è troppo corto per il passo 0.005 s: servirebbe un "
                      "sovracampionamento di 1024 volte (al massimo 64");
    // r.txt exists but is a file, so the existence of the path alone must not satisfy -o.
    QTest::newRow("-o not a folder") << v + QStringList{"--tipo", "naturali", "--intervallo",
                                                        "0.2,1",  "-o",       "r.txt"}
                                     << 2
                                     << QByteArray("con --verifica, -o deve essere una cartella esistente");
}

void TestRisposta::rifiuti() {
    QFETCH(QStringList, argomenti);
    QFETCH(int, codice);
    QFETCH(QByteArray, messaggio);
    Scrivi(QStringLiteral("r.txt"), DueColonne(0.1, 1.0));
    Scrivi(QStringLiteral("zero.txt"), DueColonne(0.0, 1.0));
    QByteArray peer = Peer(0.1, 10);
    // The search starts before the final newline and so finds the one that ends the first line of
    // values. Cutting just after it keeps 5 of the 10 values while the header still says NPTS= 10.
    peer.truncate(peer.lastIndexOf("\n", peer.size() - 2) + 1);
    Scrivi(QStringLiteral("troncato.txt"), peer);
    const EsitoProcesso e = Esegui(argomenti, m_cartella.path());
    QCOMPARE(e.codice, codice);
    QVERIFY2(e.err.contains(messaggio), e.err.constData());
    // A refused run prints nothing on standard output, so a program reading it never gets part of
    // a table.
    QVERIFY(e.out.isEmpty());
}

// The options of the records came last: the prefixes the older ones had
// keep their meaning (--ver is --version, --t --tabella, --pa --parametri),
// the new ones answer to what is left.
void TestRisposta::prefissi() {
    Scrivi(QStringLiteral("r.txt"), DueColonne(0.1, 1.0));
    QVERIFY(Esegui({"--ver"}, m_cartella.path()).out.startsWith("brivona-spettro "));
    // --g must be taken as --grandezza although --genera starts with the same letter; the sd
    // column in the header below proves it.
    const EsitoProcesso ri =
        Esegui({"--ri", "r.txt", "--unita-r", "g", "--g", "sd", "-n", "1"}, m_cartella.path());
    QVERIFY2(ri.codice == 0, ri.err.constData());
    QVERIFY(Intestazione(ri.out).startsWith("T_s\tr_sd_m"));
    const EsitoProcesso veri =
        Esegui({"--veri", "r.txt", "--ti", "naturali", "--intervallo", "0.2,1", "--unita-r", "g"},
               m_cartella.path());
    // A single record fails the check with 3. A prefix that was not understood would have been
    // refused with 2, so this code shows that --veri, --ti and --unita-r were all accepted.
    QCOMPARE(veri.codice, 3);
    // --interv is still --intervalli (-n).
    const EsitoProcesso interv =
        Esegui({"--veri", "r.txt", "--ti", "naturali", "--interv", "0.2,1"}, m_cartella.path());
    // With "0.2,1" taken by --intervalli the check has neither a range nor a structure period, so
    // it asks for one of the two.
    QVERIFY(interv.err.contains("--verifica richiede una delle due"));
    const EsitoProcesso t = Esegui({"--t", "--ri", "r.txt"}, m_cartella.path());
    // --t stands for --tabella, and the complaint that --risposta cannot be combined with it shows
    // that both prefixes were resolved.
    QVERIFY(t.err.contains("--risposta non si usa con --periodo, --frequenza, --pulsazione o --tabella"));
    // A prefix that fits more than one option, with no older meaning to keep, is refused and not
    // guessed.
    QVERIFY(Esegui({"--sca", "2"}, m_cartella.path()).err.contains("l'opzione '--sca' è ambigua"));
}

QTEST_GUILESS_MAIN(TestRisposta)
#include "tst_risposta.moc"
