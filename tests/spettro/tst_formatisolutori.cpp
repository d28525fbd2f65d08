// The solver files: the whole text of each format for a five-point fixture
// under each option, the refusals, the CSV and TSV identity with the
// ordinance curve's writers, and a CSV / TSV round trip through a real file.
#include "spettro/formatisolutori.h"

#include "engine/altrispettri.h"
#include "engine/griglia.h"
#include "engine/spettro.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "spettro/esportatesto.h"
#include "spettro/filespettro.h"
#include "spettro/scritturaatomica.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace Brivona;

// These three types are whole cells of the data tables below. The local enumerations Formato and
// Fissaggio are not declared and travel as int, cast back when fetched.
Q_DECLARE_METATYPE(Brivona::CurvaSpettro)
Q_DECLARE_METATYPE(Brivona::OpzioniSolutore)
Q_DECLARE_METATYPE(Brivona::DifettoCurva)

namespace {

using Scrittore = TestoSolutore (*)(const CurvaSpettro &, const OpzioniSolutore &);

// Names the seven writers, so that a row of data can choose one by number. A new value needs a
// case in ScrittoreDi() and a place in TuttiIFormati.
enum class Formato { Csi, Midas, OpenSees, Robot, Straus7, Csv, Tsv };

// The writers share one signature, so tests can call any of them through the pointer. The null at
// the end is reached only by a number that is not a Formato.
Scrittore ScrittoreDi(Formato formato) {
    switch (formato) {
    case Formato::Csi:
        return TestoCsi;
    case Formato::Midas:
        return TestoMidas;
    case Formato::OpenSees:
        return TestoOpenSees;
    case Formato::Robot:
        return TestoRobot;
    case Formato::Straus7:
        return TestoStraus7;
    case Formato::Csv:
        return TestoCsvCurva;
    case Formato::Tsv:
        return TestoTsvCurva;
    }
    return nullptr;
}

// Kept by hand: a format absent from this list would be skipped by the locale and refusal tests
// without any failure.
constexpr Formato TuttiIFormati[] = {Formato::Csi,     Formato::Midas, Formato::OpenSees, Formato::Robot,
                                     Formato::Straus7, Formato::Csv,   Formato::Tsv};

// Sd for zone 1, soil A, q 1,5 at five periods of its grid, from 0 through
// each branch to the bound; single precision, as the engine stores it.
CurvaSpettro CurvaSd() {
    CurvaSpettro curva;
    curva.nome = QStringLiteral("Sd");
    curva.descrizione = QStringLiteral("Ordinanza 3274 - spettro di progetto SLU");
    curva.parametri = {QStringLiteral("Zona = 1"), QStringLiteral("Suolo = A"), QStringLiteral("q = 1,5")};
    // 0.15 and 0.4 have no exact binary form. Stored as float and widened to double, they differ
    // from the double 0.15, and print as "0.15" only when the writer goes back to single
    // precision.
    curva.periodi = {0.0, 0.15f, 0.4f, 2.0, 4.0};
    // The plateau has the same value at 0.15 and 0.4 s. After it the curve falls as 1/T: 0.5833333
    // x 0.4 / 2 = 0.1166667 at 2 s. At 4 s that would give 0.0583, so the lower bound 0.07 takes
    // over.
    curva.valori = {0.35f, 0.583333313f, 0.583333313f, 0.116666667f, 0.0700000003f};
    return curva;
}

// The same without its point at T = 0.
CurvaSpettro CurvaSdSenzaZero() {
    CurvaSpettro curva = CurvaSd();
    // Both lists lose their first element, or the curve would be refused for its different
    // lengths.
    curva.periodi.erase(curva.periodi.begin());
    curva.valori.erase(curva.valori.begin());
    return curva;
}

// The elastic displacement for soil A at the same periods: double values on
// single-precision periods.
CurvaSpettro CurvaSDe() {
    CurvaSpettro curva;
    curva.nome = QStringLiteral("SDe");
    curva.descrizione = QStringLiteral("Ordinanza 3274 - spettro elastico degli spostamenti");
    curva.parametri = {QStringLiteral("Zona = 1"), QStringLiteral("Suolo = A"), QStringLiteral("xi = 5 %")};
    // Marks the values as metres, so that no writer multiplies them by g whatever unit is asked
    // for.
    curva.grandezza = CurvaSpettro::Grandezza::Spostamento;
    // Makes the writers give the values 15 significant digits; the periods keep the short
    // single-precision text.
    curva.singolaPrecisione = false;
    curva.periodi = {0.0, 0.15f, 0.4f, 2.0, 4.0};
    curva.valori = {0.0, 0.004890480562459374, 0.03477674893899798, 0.1738837421039202, 0.1738837421039202};
    return curva;
}

// Texts a careless header would break: a line break in the description, a
// comma and a quote in the name, a parameter ending with a backslash (a Tcl
// comment would run on into the next line).
CurvaSpettro CurvaTestiScomodi() {
    CurvaSpettro curva;
    curva.nome = QStringLiteral("S\"d,1");
    // The line feed and the tab must both become one blank in a header, or the text after the
    // break would be read as data.
    curva.descrizione = QStringLiteral("Prima riga\nseconda\triga");
    // The second parameter is empty on purpose: its header line must still carry the comment
    // marker.
    curva.parametri = {QStringLiteral("Cartella = C:\\dati\\"), QString()};
    curva.periodi = {0.0, 1.0};
    // Both values are exact in binary, so this fixture tests the texts and not the rounding.
    curva.valori = {0.5f, 0.25f};
    return curva;
}

// Which curve a row uses. The number is stored in the row and CurvaDi() builds the curve when the
// test runs.
enum class Fissaggio { Sd, SdSenzaZero, SDe, TestiScomodi };

// A number outside the enumeration gives an empty curve, which the writers refuse, so a wrong row
// fails.
CurvaSpettro CurvaDi(Fissaggio fissaggio) {
    switch (fissaggio) {
    case Fissaggio::Sd:
        return CurvaSd();
    case Fissaggio::SdSenzaZero:
        return CurvaSdSenzaZero();
    case Fissaggio::SDe:
        return CurvaSDe();
    case Fissaggio::TestiScomodi:
        return CurvaTestiScomodi();
    }
    return {};
}

// The language matters to one writer only, so rows for the others leave it at Tcl.
OpzioniSolutore
Opzioni(OpzioniSolutore::Unita unita, OpzioniSolutore::Ascissa ascissa,
        OpzioniSolutore::LinguaggioOpenSees linguaggio = OpzioniSolutore::LinguaggioOpenSees::Tcl) {
    OpzioniSolutore opzioni;
    opzioni.unita = unita;
    opzioni.ascissa = ascissa;
    opzioni.linguaggio = linguaggio;
    return opzioni;
}

// Short names that keep each row of the tables on one line.
constexpr auto G = OpzioniSolutore::Unita::G;
constexpr auto MS2 = OpzioniSolutore::Unita::MetriSecondo2;
constexpr auto Periodo = OpzioniSolutore::Ascissa::Periodo;
constexpr auto Frequenza = OpzioniSolutore::Ascissa::Frequenza;
constexpr auto Tcl = OpzioniSolutore::LinguaggioOpenSees::Tcl;
constexpr auto Python = OpzioniSolutore::LinguaggioOpenSees::Python;

// Fills a state as the engine expects it: soil and zone parameters first, then the codes, q and
// the number of points, and the calculation last, as it works on what the state holds by then.
StatoSpettro Calcolato(int zona, int suolo, float q, int intervalli) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, zona);
    stato.Zona = static_cast<std::int16_t>(zona);
    stato.Suolo = static_cast<std::int16_t>(suolo);
    stato.q = q;
    // n intervals have n + 1 points. The largest case used here, 32763, gives 32764, which still
    // fits the 16-bit limit of 32767.
    stato.NumPunti = static_cast<std::int16_t>(intervalli + 1);
    CalcolaSpettro(stato);
    return stato;
}

// The ordinance curve of a state as the engine gives it.
CurvaSpettro CurvaDelloStato(const StatoSpettro &stato) {
    // Name and description are set because a curve carries them, but of the two only the name
    // reaches the CSV and TSV column titles.
    CurvaSpettro curva;
    curva.nome = QStringLiteral("Sd");
    curva.descrizione = QStringLiteral("Ordinanza 3274 - spettro di progetto SLU");
    // Takes the first NumPunti periods, the part of the array in use, so that the lengths agree
    // with the values from the engine.
    for (std::size_t i = 0; i < std::size_t(stato.NumPunti); ++i) {
        curva.periodi.push_back(stato.vT[i]);
    }
    curva.valori = ValoriSpettro(stato, TipoSpettro::Progetto);
    return curva;
}

// Holds the regional settings for a scope. The destructor puts them back even when a failed
// QCOMPARE returns early, so one test cannot pass its locale on to the next.
class LocaleFissato {
public:
    explicit LocaleFissato(const QString &nome) { FonteRegionale::Imposta(QLocale(nome)); }
    ~LocaleFissato() { FonteRegionale::Ripristina(); }
    // A copy would restore the settings when it is destroyed, while the first object still counts
    // on them.
    LocaleFissato(const LocaleFissato &) = delete;
    LocaleFissato &operator=(const LocaleFissato &) = delete;
};

} // namespace

// Qt Test pairs each function with the one of the same name ending in _data and runs it once per
// row. The expected texts are written out in full, then the same writers are tested for locale,
// refusals, agreement with the ordinance writers and reading back.
class TestFormatiSolutori : public QObject {
    Q_OBJECT

private slots:
    void testoCompleto_data();
    void testoCompleto();
    void indipendenteDalLocale_data();
    void indipendenteDalLocale();
    void curvaRifiutata_data();
    void curvaRifiutata();
    void identitaConCsvETsv_data();
    void identitaConCsvETsv();
    void andataERitorno_data();
    void andataERitorno();
};

void TestFormatiSolutori::testoCompleto_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<int>("fissaggio");
    QTest::addColumn<OpzioniSolutore>("opzioni");
    QTest::addColumn<QByteArray>("atteso");

    // Turns the enumerations into int to match the column types. The order of the values streamed
    // must be that of the columns above.
    const auto riga = [](const char *nome, Formato formato, Fissaggio fissaggio, OpzioniSolutore opzioni,
                         const char *atteso) {
        QTest::newRow(nome) << int(formato) << int(fissaggio) << opzioni << QByteArray(atteso);
    };

    // Values in m/s^2 are the double product with 9.80665 rounded to single
    // for their text: 0.35f * 9.80665 = 3.4323274... rounds to the float
    // 3.4323275..., "3.432328". Frequencies are 1/T likewise: 1/0.15f gives
    // "6.666667", 1/0.4f gives the float 2.5.
    riga("csi periodo g", Formato::Csi, Fissaggio::Sd, Opzioni(G, Periodo),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: Sd [g]\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1,5\n"
         "0 0.35\n"
         "0.15 0.5833333\n"
         "0.4 0.5833333\n"
         "2 0.1166667\n"
         "4 0.07\n");
    // The unit changes the ordinates and their header line, which also gives the factor; the
    // periods stay as they are. 0.07 x 9.80665 = 0.6864655.
    riga("csi periodo m/s2", Formato::Csi, Fissaggio::Sd, Opzioni(MS2, Periodo),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1,5\n"
         "0 3.432328\n"
         "0.15 5.720546\n"
         "0.4 5.720546\n"
         "2 1.144109\n"
         "4 0.6864655\n");
    // Frequencies must increase, so the points come out in reverse: 4 s is the first as 0.25 Hz,
    // 0.15 s the last. T = 0 has no finite frequency; its value is kept in a header line instead.
    riga("csi frequenza g, T=0 omesso", Formato::Csi, Fissaggio::Sd, Opzioni(G, Frequenza),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "$ Ordinata: Sd [g]\n"
         "$ Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 0.35 g\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1,5\n"
         "0.25 0.07\n"
         "0.5 0.1166667\n"
         "2.5 0.5833333\n"
         "6.666667 0.5833333\n");
    // With no point at T = 0 nothing is left out, and the header must not have the line about an
    // omitted point.
    riga("csi frequenza m/s2, nessun T=0", Formato::Csi, Fissaggio::SdSenzaZero, Opzioni(MS2, Frequenza),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "$ Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1,5\n"
         "0.25 0.6864655\n"
         "0.5 1.144109\n"
         "2.5 5.720546\n"
         "6.666667 5.720546\n");
    // A displacement stays in m; its values are double: 15 digits.
    riga("csi spostamento m/s2 resta in m", Formato::Csi, Fissaggio::SDe, Opzioni(MS2, Periodo),
         "$ Brivona - SDe: Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: SDe [m] (spostamento: in m con qualunque unita' delle accelerazioni)\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ xi = 5 %\n"
         "0 0\n"
         "0.15 0.00489048056245937\n"
         "0.4 0.034776748938998\n"
         "2 0.17388374210392\n"
         "4 0.17388374210392\n");
    // Every header line stays one line; the empty parameter still has its
    // marker, so the header has no blank line.
    riga("csi testi scomodi", Formato::Csi, Fissaggio::TestiScomodi, Opzioni(G, Periodo),
         "$ Brivona - S\"d,1: Prima riga seconda riga\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: S\"d,1 [g]\n"
         "$ Cartella = C:\\dati\\\n"
         "$ \n"
         "0 0.5\n"
         "1 0.25\n");

    // Descriptive lines start with a semicolon, then come the keywords, and the points stand
    // between *DATA and *ENDDATA. The description serves as title, the name as label of the Y
    // axis.
    riga("midas periodo g", Formato::Midas, Fissaggio::Sd, Opzioni(G, Periodo),
         "; Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "; Ascissa: periodo T [s]\n"
         "; Ordinata: Sd [g]\n"
         "; Zona = 1\n"
         "; Suolo = A\n"
         "; q = 1,5\n"
         "*TITLE, Ordinanza 3274 - spettro di progetto SLU\n"
         "*X-AXIS, Period (sec)\n"
         "*Y-AXIS, Sd (g)\n"
         "*UNIT&TYPE, GRAV, ACCEL\n"
         "*FLAGS, 0, 0\n"
         "*DATA\n"
         "0, 0.35\n"
         "0.15, 0.5833333\n"
         "0.4, 0.5833333\n"
         "2, 0.1166667\n"
         "4, 0.07\n"
         "*ENDDATA\n");
    // The unit appears in three places that must agree: the comment, the Y axis and the *UNIT&TYPE
    // line, where GRAV becomes M.
    riga("midas periodo m/s2", Formato::Midas, Fissaggio::Sd, Opzioni(MS2, Periodo),
         "; Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "; Ascissa: periodo T [s]\n"
         "; Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "; Zona = 1\n"
         "; Suolo = A\n"
         "; q = 1,5\n"
         "*TITLE, Ordinanza 3274 - spettro di progetto SLU\n"
         "*X-AXIS, Period (sec)\n"
         "*Y-AXIS, Sd (m/s2)\n"
         "*UNIT&TYPE, M, ACCEL\n"
         "*FLAGS, 0, 0\n"
         "*DATA\n"
         "0, 3.432328\n"
         "0.15, 5.720546\n"
         "0.4, 5.720546\n"
         "2, 1.144109\n"
         "4, 0.6864655\n"
         "*ENDDATA\n");
    // The X axis changes its label with the abscissa; the other keyword lines are those of the
    // period file.
    riga("midas frequenza g", Formato::Midas, Fissaggio::Sd, Opzioni(G, Frequenza),
         "; Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "; Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "; Ordinata: Sd [g]\n"
         "; Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 0.35 g\n"
         "; Zona = 1\n"
         "; Suolo = A\n"
         "; q = 1,5\n"
         "*TITLE, Ordinanza 3274 - spettro di progetto SLU\n"
         "*X-AXIS, Frequency (Hz)\n"
         "*Y-AXIS, Sd (g)\n"
         "*UNIT&TYPE, GRAV, ACCEL\n"
         "*FLAGS, 0, 0\n"
         "*DATA\n"
         "0.25, 0.07\n"
         "0.5, 0.1166667\n"
         "2.5, 0.5833333\n"
         "6.666667, 0.5833333\n"
         "*ENDDATA\n");
    // The curve's own quantity wins over the requested g: the unit is M and the type DISP instead
    // of ACCEL.
    riga("midas spostamento", Formato::Midas, Fissaggio::SDe, Opzioni(G, Periodo),
         "; Brivona - SDe: Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "; Ascissa: periodo T [s]\n"
         "; Ordinata: SDe [m] (spostamento: in m con qualunque unita' delle accelerazioni)\n"
         "; Zona = 1\n"
         "; Suolo = A\n"
         "; xi = 5 %\n"
         "*TITLE, Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "*X-AXIS, Period (sec)\n"
         "*Y-AXIS, SDe (m)\n"
         "*UNIT&TYPE, M, DISP\n"
         "*FLAGS, 0, 0\n"
         "*DATA\n"
         "0, 0\n"
         "0.15, 0.00489048056245937\n"
         "0.4, 0.034776748938998\n"
         "2, 0.17388374210392\n"
         "4, 0.17388374210392\n"
         "*ENDDATA\n");

    // The file is a script that can be run: two lists and a time series. The analysis command
    // stays a comment, as it needs a direction and a model that this file does not have.
    riga("opensees tcl periodo g", Formato::OpenSees, Fissaggio::Sd, Opzioni(G, Periodo, Tcl),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: Sd [g]\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1,5\n"
         "set Tn {0 0.15 0.4 2 4}\n"
         "set Sa {0.35 0.5833333 0.5833333 0.1166667 0.07}\n"
         "# Serie Path con il periodo come tempo; un altro numero se il modello usa gia' tagSpettro.\n"
         "set tagSpettro 1\n"
         "timeSeries Path $tagSpettro -time $Tn -values $Sa\n"
         "# Dopo eigen, nella direzione dir (1, 2 o 3):\n"
         "# responseSpectrumAnalysis $dir -Tn $Tn -Sa $Sa\n");
    // Only the ordinate list and its header line differ from the file in g; the commands refer to
    // the lists by name.
    riga("opensees tcl periodo m/s2", Formato::OpenSees, Fissaggio::Sd, Opzioni(MS2, Periodo, Tcl),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1,5\n"
         "set Tn {0 0.15 0.4 2 4}\n"
         "set Sa {3.432328 5.720546 5.720546 1.144109 0.6864655}\n"
         "# Serie Path con il periodo come tempo; un altro numero se il modello usa gia' tagSpettro.\n"
         "set tagSpettro 1\n"
         "timeSeries Path $tagSpettro -time $Tn -values $Sa\n"
         "# Dopo eigen, nella direzione dir (1, 2 o 3):\n"
         "# responseSpectrumAnalysis $dir -Tn $Tn -Sa $Sa\n");
    // The abscissa list is called fn instead of Tn, and the time series uses that name. The
    // analysis reads periods, so its suggested command gives way to a note that this curve does
    // not suit it.
    riga("opensees tcl frequenza g", Formato::OpenSees, Fissaggio::Sd, Opzioni(G, Frequenza, Tcl),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "# Ordinata: Sd [g]\n"
         "# Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 0.35 g\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1,5\n"
         "set fn {0.25 0.5 2.5 6.666667}\n"
         "set Sa {0.07 0.1166667 0.5833333 0.5833333}\n"
         "# Serie Path con la frequenza come tempo; un altro numero se il modello usa gia' tagSpettro.\n"
         "set tagSpettro 1\n"
         "timeSeries Path $tagSpettro -time $fn -values $Sa\n"
         "# responseSpectrumAnalysis legge accelerazioni su periodi: questa curva non fa per essa.\n");
    // The backslash at the end of a parameter gets a blank after it, or the
    // comment would swallow the next line.
    riga("opensees tcl testi scomodi", Formato::OpenSees, Fissaggio::TestiScomodi, Opzioni(G, Periodo, Tcl),
         "# Brivona - S\"d,1: Prima riga seconda riga\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: S\"d,1 [g]\n"
         "# Cartella = C:\\dati\\ \n"
         "# \n"
         "set Tn {0 1}\n"
         "set Sa {0.5 0.25}\n"
         "# Serie Path con il periodo come tempo; un altro numero se il modello usa gia' tagSpettro.\n"
         "set tagSpettro 1\n"
         "timeSeries Path $tagSpettro -time $Tn -values $Sa\n"
         "# Dopo eigen, nella direzione dir (1, 2 o 3):\n"
         "# responseSpectrumAnalysis $dir -Tn $Tn -Sa $Sa\n");
    // Same content as the Tcl file in Python syntax: lists in brackets with commas, and an
    // asterisk to unpack them into the arguments of the call.
    riga("opensees python periodo g", Formato::OpenSees, Fissaggio::Sd, Opzioni(G, Periodo, Python),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: Sd [g]\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1,5\n"
         "import openseespy.opensees as ops\n"
         "Tn = [0, 0.15, 0.4, 2, 4]\n"
         "Sa = [0.35, 0.5833333, 0.5833333, 0.1166667, 0.07]\n"
         "# Serie Path con il periodo come tempo; un altro numero se il modello usa gia' tagSpettro.\n"
         "tagSpettro = 1\n"
         "ops.timeSeries('Path', tagSpettro, '-time', *Tn, '-values', *Sa)\n"
         "# Dopo eigen, nella direzione dir (1, 2 o 3):\n"
         "# ops.responseSpectrumAnalysis(dir, '-Tn', *Tn, '-Sa', *Sa)\n");
    // The value kept for the omitted point is converted too: 0.35 g is reported as 3.432328 m/s2,
    // in the unit of the list.
    riga("opensees python frequenza m/s2", Formato::OpenSees, Fissaggio::Sd, Opzioni(MS2, Frequenza, Python),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "# Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "# Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 3.432328 m/s2\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1,5\n"
         "import openseespy.opensees as ops\n"
         "fn = [0.25, 0.5, 2.5, 6.666667]\n"
         "Sa = [0.6864655, 1.144109, 5.720546, 5.720546]\n"
         "# Serie Path con la frequenza come tempo; un altro numero se il modello usa gia' tagSpettro.\n"
         "tagSpettro = 1\n"
         "ops.timeSeries('Path', tagSpettro, '-time', *fn, '-values', *Sa)\n"
         "# responseSpectrumAnalysis legge accelerazioni su periodi: questa curva non fa per essa.\n");
    // A displacement is ruled out for the analysis even over periods, and its list is called SD,
    // so that it is not mistaken for accelerations.
    riga("opensees python spostamento", Formato::OpenSees, Fissaggio::SDe, Opzioni(MS2, Periodo, Python),
         "# Brivona - SDe: Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: SDe [m] (spostamento: in m con qualunque unita' delle accelerazioni)\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# xi = 5 %\n"
         "import openseespy.opensees as ops\n"
         "Tn = [0, 0.15, 0.4, 2, 4]\n"
         "SD = [0, 0.00489048056245937, 0.034776748938998, 0.17388374210392, 0.17388374210392]\n"
         "# Serie Path con il periodo come tempo; un altro numero se il modello usa gia' tagSpettro.\n"
         "tagSpettro = 1\n"
         "ops.timeSeries('Path', tagSpettro, '-time', *Tn, '-values', *SD)\n"
         "# responseSpectrumAnalysis legge accelerazioni su periodi: questa curva non fa per essa.\n");

    // Numbers alone, separated by a blank: no header, so unit and abscissa cannot be told from the
    // file.
    riga("robot periodo g", Formato::Robot, Fissaggio::Sd, Opzioni(G, Periodo),
         "0 0.35\n"
         "0.15 0.5833333\n"
         "0.4 0.5833333\n"
         "2 0.1166667\n"
         "4 0.07\n");
    // The point at T = 0 is dropped without a note, as this format has no header to put one in:
    // five points become four lines.
    riga("robot frequenza m/s2", Formato::Robot, Fissaggio::Sd, Opzioni(MS2, Frequenza),
         "0.25 0.6864655\n"
         "0.5 1.144109\n"
         "2.5 5.720546\n"
         "6.666667 5.720546\n");

    // Like the previous format but with a tab between the numbers.
    riga("straus7 periodo g", Formato::Straus7, Fissaggio::Sd, Opzioni(G, Periodo),
         "0\t0.35\n"
         "0.15\t0.5833333\n"
         "0.4\t0.5833333\n"
         "2\t0.1166667\n"
         "4\t0.07\n");
    riga("straus7 frequenza g", Formato::Straus7, Fissaggio::Sd, Opzioni(G, Frequenza),
         "0.25\t0.07\n"
         "0.5\t0.1166667\n"
         "2.5\t0.5833333\n"
         "6.666667\t0.5833333\n");
    // The same numbers as in g would give, since a displacement is not converted.
    riga("straus7 spostamento", Formato::Straus7, Fissaggio::SDe, Opzioni(MS2, Periodo),
         "0\t0\n"
         "0.15\t0.00489048056245937\n"
         "0.4\t0.034776748938998\n"
         "2\t0.17388374210392\n"
         "4\t0.17388374210392\n");

    // One line of titles, each with its unit after an underscore, and CR LF at the end of each
    // line, the last one included.
    riga("csv periodo g", Formato::Csv, Fissaggio::Sd, Opzioni(G, Periodo),
         "T_s,Sd_g\r\n"
         "0,0.35\r\n"
         "0.15,0.5833333\r\n"
         "0.4,0.5833333\r\n"
         "2,0.1166667\r\n"
         "4,0.07\r\n");
    // Both titles follow the options: T_s becomes f_Hz and the ordinate's unit becomes m/s2.
    riga("csv frequenza m/s2", Formato::Csv, Fissaggio::Sd, Opzioni(MS2, Frequenza),
         "f_Hz,Sd_m/s2\r\n"
         "0.25,0.6864655\r\n"
         "0.5,1.144109\r\n"
         "2.5,5.720546\r\n"
         "6.666667,5.720546\r\n");
    // The title says metres although m/s2 was asked for, in step with the unconverted values.
    riga("csv spostamento", Formato::Csv, Fissaggio::SDe, Opzioni(MS2, Periodo),
         "T_s,SDe_m\r\n"
         "0,0\r\n"
         "0.15,0.00489048056245937\r\n"
         "0.4,0.034776748938998\r\n"
         "2,0.17388374210392\r\n"
         "4,0.17388374210392\r\n");
    // RFC 4180 quoting of a title with a comma and a quote.
    riga("csv testi scomodi", Formato::Csv, Fissaggio::TestiScomodi, Opzioni(G, Periodo),
         "T_s,\"S\"\"d,1_g\"\r\n"
         "0,0.5\r\n"
         "1,0.25\r\n");
    // Tabs and a plain LF, where the CSV has commas and CR LF.
    riga("tsv periodo g", Formato::Tsv, Fissaggio::Sd, Opzioni(G, Periodo),
         "T_s\tSd_g\n"
         "0\t0.35\n"
         "0.15\t0.5833333\n"
         "0.4\t0.5833333\n"
         "2\t0.1166667\n"
         "4\t0.07\n");
    riga("tsv frequenza g", Formato::Tsv, Fissaggio::Sd, Opzioni(G, Frequenza),
         "f_Hz\tSd_g\n"
         "0.25\t0.07\n"
         "0.5\t0.1166667\n"
         "2.5\t0.5833333\n"
         "6.666667\t0.5833333\n");
}

// Compares the whole text, so a changed blank or line end is found, then asks ControllaCurva()
// about the same curve and options: it must find no defect where the writer succeeded.
void TestFormatiSolutori::testoCompleto() {
    QFETCH(int, formato);
    QFETCH(int, fissaggio);
    QFETCH(OpzioniSolutore, opzioni);
    QFETCH(QByteArray, atteso);
    const CurvaSpettro curva = CurvaDi(static_cast<Fissaggio>(fissaggio));
    const TestoSolutore testo = ScrittoreDi(static_cast<Formato>(formato))(curva, opzioni);
    QVERIFY(testo.ok());
    QCOMPARE(testo.testo, atteso);
    QCOMPARE(ControllaCurva(curva, opzioni), DifettoCurva::Nessuno);
}

// Each locale tries something else: it_IT a decimal comma, en_US and de_CH a point with different
// grouping signs, ar_EG digits that are not the Latin ones.
void TestFormatiSolutori::indipendenteDalLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("it_IT") << QStringLiteral("it_IT");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("de_CH") << QStringLiteral("de_CH");
    QTest::newRow("ar_EG") << QStringLiteral("ar_EG");
}

void TestFormatiSolutori::indipendenteDalLocale() {
    QFETCH(QString, locale);
    QList<QByteArray> inC;
    {
        // The inner scope ends the C settings before the next object sets its own. Were both
        // alive, they would both act on the same global settings.
        LocaleFissato fissato(QStringLiteral("C"));
        for (const Formato formato : TuttiIFormati) {
            // Conversion to m/s2 and to frequency, so the numbers come from calculations and have
            // many decimals.
            inC << ScrittoreDi(formato)(CurvaSd(), Opzioni(MS2, Frequenza)).testo;
        }
    }
    LocaleFissato fissato(locale);
    for (qsizetype i = 0; i < qsizetype(std::size(TuttiIFormati)); ++i) {
        const QByteArray testo = ScrittoreDi(TuttiIFormati[i])(CurvaSd(), Opzioni(MS2, Frequenza)).testo;
        // Guards the comparison below: two empty or equally wrong texts would be equal as well.
        // This value is on the plateau, so each format must contain it.
        QVERIFY(testo.contains("5.720546"));
        QCOMPARE(testo, inC[i]);
    }
}

void TestFormatiSolutori::curvaRifiutata_data() {
    QTest::addColumn<CurvaSpettro>("curva");
    QTest::addColumn<OpzioniSolutore>("opzioni");
    QTest::addColumn<DifettoCurva>("difetto");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Replaces the points of a curve that is otherwise good, so a refusal can come only from the
    // numbers or the options. The last argument chooses the precision in which they are checked.
    const auto con = [](std::vector<double> periodi, std::vector<double> valori, bool singola = true) {
        CurvaSpettro curva = CurvaSd();
        curva.periodi = std::move(periodi);
        curva.valori = std::move(valori);
        curva.singolaPrecisione = singola;
        return curva;
    };
    const OpzioniSolutore g = Opzioni(G, Periodo);
    QTest::newRow("no point") << con({}, {}) << g << DifettoCurva::SenzaPunti;
    // This row and the next have one list longer than the other, each way round.
    QTest::newRow("more values") << con({0.0}, {0.1, 0.2}) << g << DifettoCurva::LunghezzeDiverse;
    QTest::newRow("more periods") << con({0.0, 1.0}, {0.1}) << g << DifettoCurva::LunghezzeDiverse;
    QTest::newRow("nan value") << con({0.0, 1.0}, {0.1, nan}) << g << DifettoCurva::NonFinita;
    // Infinity is greater than 0, so the order of the periods is right and only the test for
    // finite numbers can refuse it.
    QTest::newRow("inf period") << con({0.0, inf}, {0.1, 0.2}) << g << DifettoCurva::NonFinita;
    // A NaN compares false with any number, so a check of sign or order could let it pass. The
    // expected defect is the one for numbers that are not finite.
    QTest::newRow("nan period") << con({nan, 1.0}, {0.1, 0.2}) << g << DifettoCurva::NonFinita;
    // Beyond the float range: infinite once rounded to single.
    QTest::newRow("single value 1e39") << con({0.0, 1.0}, {0.1, 1e39}) << g << DifettoCurva::NonFinita;
    // 1e308 is a finite double, but times 9.80665 it goes past the largest one, about 1.8e308. The
    // check must therefore look at the converted value, and needs the unit from the options.
    QTest::newRow("double value in m/s2 past the range")
        << con({0.0, 1.0}, {0.1, 1e308}, false) << Opzioni(MS2, Periodo) << DifettoCurva::NonFinita;
    QTest::newRow("negative period") << con({-0.1, 1.0}, {0.1, 0.2}) << g << DifettoCurva::PeriodoNegativo;
    // Periods must increase strictly: two values at one period are refused like a descending pair.
    QTest::newRow("equal periods") << con({0.0, 1.0, 1.0}, {0.1, 0.2, 0.3}) << g
                                   << DifettoCurva::PeriodiNonCrescenti;
    QTest::newRow("descending") << con({0.0, 2.0, 1.0}, {0.1, 0.2, 0.3}) << g
                                << DifettoCurva::PeriodiNonCrescenti;
    // Two doubles that are one float once written.
    QTest::newRow("periods equal in single")
        << con({1.0, 1.0 + 1e-12}, {0.1, 0.2}) << g << DifettoCurva::PeriodiNonCrescenti;
    // The curve has a point, but it is the one that frequency leaves out. With nothing to write,
    // the defect is that of an empty curve.
    QTest::newRow("only T=0 over frequency")
        << con({0.0}, {0.1}) << Opzioni(G, Frequenza) << DifettoCurva::SenzaPunti;
}

// The check alone and each of the seven writers must name the same defect, so a caller may ask
// ControllaCurva() first and rely on the answer.
void TestFormatiSolutori::curvaRifiutata() {
    QFETCH(CurvaSpettro, curva);
    QFETCH(OpzioniSolutore, opzioni);
    QFETCH(DifettoCurva, difetto);
    QCOMPARE(ControllaCurva(curva, opzioni), difetto);
    for (const Formato formato : TuttiIFormati) {
        const TestoSolutore testo = ScrittoreDi(formato)(curva, opzioni);
        QVERIFY(!testo.ok());
        QCOMPARE(testo.difetto, difetto);
        // A refused curve gives no text at all, so there is no half-written content that could end
        // up in a file.
        QVERIFY(testo.testo.isEmpty());
    }
}

// Zones 1 to 4 and the three soil codes, where 1 is A, 2 is B, C and E, and 3 is D. The sizes go
// from 8 points to 32764.
void TestFormatiSolutori::identitaConCsvETsv_data() {
    QTest::addColumn<int>("zona");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("intervalli");
    QTest::newRow("zone 1 A q1.5 20") << 1 << 1 << 1.5f << 20;
    QTest::newRow("zone 2 D q4 7") << 2 << 3 << 4.0f << 7;
    QTest::newRow("zone 3 B,C,E q5.5 1000") << 3 << 2 << 5.5f << 1000;
    QTest::newRow("zone 4 A q1 32763") << 4 << 1 << 1.0f << 32763;
}

// The curve is copied out of a state and written by the general writers; the ordinance writers get
// the state itself. Equal bytes show that neither the copy nor the general path changes a digit or
// a line end.
void TestFormatiSolutori::identitaConCsvETsv() {
    QFETCH(int, zona);
    QFETCH(int, suolo);
    QFETCH(float, q);
    QFETCH(int, intervalli);
    // A locale with a decimal comma, so the two paths must agree where a slip into regional
    // formatting would show.
    LocaleFissato fissato(QStringLiteral("it_IT"));
    const StatoSpettro stato = Calcolato(zona, suolo, q, intervalli);
    const CurvaSpettro curva = CurvaDelloStato(stato);
    const TestoSolutore csv = TestoCsvCurva(curva);
    const TestoSolutore tsv = TestoTsvCurva(curva);
    QVERIFY(csv.ok());
    QVERIFY(tsv.ok());
    QCOMPARE(csv.testo, TestoCsv(stato));
    QCOMPARE(tsv.testo, TestoTsv(stato));
}

// Only CSV and TSV, the two formats that the test function can take apart. The rows mix both
// precisions, both units and both abscissas.
void TestFormatiSolutori::andataERitorno_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<int>("fissaggio");
    QTest::addColumn<OpzioniSolutore>("opzioni");
    QTest::newRow("csv Sd g") << int(Formato::Csv) << int(Fissaggio::Sd) << Opzioni(G, Periodo);
    QTest::newRow("csv Sd m/s2 frequenza")
        << int(Formato::Csv) << int(Fissaggio::Sd) << Opzioni(MS2, Frequenza);
    QTest::newRow("csv SDe double") << int(Formato::Csv) << int(Fissaggio::SDe) << Opzioni(G, Periodo);
    QTest::newRow("tsv Sd g") << int(Formato::Tsv) << int(Fissaggio::Sd) << Opzioni(G, Periodo);
    // m/s2 is asked for a displacement, so the expected numbers must stay in metres while the
    // points are still reversed.
    QTest::newRow("tsv SDe double frequenza")
        << int(Formato::Tsv) << int(Fissaggio::SDe) << Opzioni(MS2, Frequenza);
}

// Written to a real file and read back: each field parses as a number whose
// general text, in the curve's precision, is the field itself, and the
// numbers are the curve's (converted as the options say), compared as texts.
void TestFormatiSolutori::andataERitorno() {
    QFETCH(int, formato);
    QFETCH(int, fissaggio);
    QFETCH(OpzioniSolutore, opzioni);
    const CurvaSpettro curva = CurvaDi(static_cast<Fissaggio>(fissaggio));
    // Chooses file name, separator and line end below, and treats anything that is not CSV as TSV.
    const bool csv = static_cast<Formato>(formato) == Formato::Csv;

    // The folder and the file in it are removed when the object goes out of scope, even after a
    // failed check.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso =
        cartella.filePath(csv ? QStringLiteral("spettro.csv") : QStringLiteral("spettro.tsv"));
    const TestoSolutore testo = ScrittoreDi(static_cast<Formato>(formato))(curva, opzioni);
    QVERIFY(testo.ok());
    QVERIFY(ScriviFileAtomico(percorso, testo.testo).ok());
    QFile file(percorso);
    // Opened without the Text flag, which on Windows would turn CR LF into LF and hide the line
    // ends under test.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray letto = file.readAll();
    QCOMPARE(letto, testo.testo);

    const QByteArray fine = csv ? "\r\n" : "\n";
    const char separatore = csv ? ',' : '\t';
    QVERIFY(letto.endsWith(fine));
    // split() would leave an empty last element after the final line feed, and the count of rows
    // would be one too high.
    QList<QByteArray> righe = letto.chopped(1).split('\n'); // without the last LF
    for (QByteArray &riga : righe) {
        if (csv) {
            // Each row must have its own CR. It is removed here, or it would stay attached to the
            // second number.
            QVERIFY(riga.endsWith('\r'));
            riga.chop(1);
        }
    }
    righe.removeFirst(); // the column titles

    // The expected numbers, in the file's order.
    const bool frequenza = opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza;
    // The unit applies to accelerations only. Without the second condition a displacement would be
    // expected multiplied by g.
    const bool ms2 = opzioni.unita == OpzioniSolutore::Unita::MetriSecondo2 &&
                     curva.grandezza == CurvaSpettro::Grandezza::Accelerazione;
    QStringList ascisse;
    QStringList valori;
    for (std::size_t i = 0; i < curva.periodi.size(); ++i) {
        const float T = static_cast<float>(curva.periodi[i]);
        // Leaves out the same point as the writer does and also avoids the division by zero two
        // lines below.
        if (frequenza && T == 0.0f) {
            continue;
        }
        // The division is made in double and rounded once to float: 1 / 0.15f gives "6.666667".
        const float ascissa = frequenza ? static_cast<float>(1.0 / double(T)) : T;
        // The product stays in double; the cast to single comes when the text is made, so the
        // value is rounded once, as in the expected texts of testoCompleto_data().
        const double valore = ms2 ? curva.valori[i] * AccelerazioneGravita : curva.valori[i];
        ascisse << TestoGenerale(ascissa, QLatin1Char('.'));
        // The ordinate follows the curve's precision, while the abscissa above is written in
        // single for double curves too.
        valori << (curva.singolaPrecisione ? TestoGenerale(static_cast<float>(valore), QLatin1Char('.'))
                                           : TestoGenerale(valore, QLatin1Char('.')));
    }
    // Periods increase, so their inverses decrease: 6.666667, 2.5, 0.5, 0.25 must be turned round.
    // Both lists are reversed, to keep each value with its frequency.
    if (frequenza) {
        std::reverse(ascisse.begin(), ascisse.end());
        std::reverse(valori.begin(), valori.end());
    }

    // Must come first: the loop uses the index of a row in the two expected lists.
    QCOMPARE(righe.size(), ascisse.size());
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QList<QByteArray> campi = righe[i].split(separatore);
        QCOMPARE(campi.size(), 2);
        bool ok1 = false;
        bool ok2 = false;
        // Reads the C form with a point whatever the locale, as the files are written.
        const double a = campi[0].toDouble(&ok1);
        const double v = campi[1].toDouble(&ok2);
        QVERIFY(ok1 && ok2);
        // The number read, written again, must give the same characters. That proves that the
        // field is the normal text of a number, with no extra zeros or digits.
        QCOMPARE(TestoGenerale(static_cast<float>(a), QLatin1Char('.')), QString::fromLatin1(campi[0]));
        // For a double curve the 15 digits survive the way through a double and back, so the
        // comparison can be exact here too.
        QCOMPARE(curva.singolaPrecisione ? TestoGenerale(static_cast<float>(v), QLatin1Char('.'))
                                         : TestoGenerale(v, QLatin1Char('.')),
                 QString::fromLatin1(campi[1]));
        // The checks above hold for any well-formed number; these last two tie the fields to this
        // curve and to its order of points.
        QCOMPARE(QString::fromLatin1(campi[0]), ascisse[i]);
        QCOMPARE(QString::fromLatin1(campi[1]), valori[i]);
    }
}

QTEST_GUILESS_MAIN(TestFormatiSolutori)
#include "tst_formatisolutori.moc"
