// The solver files: the whole text of each format for a five-point fixture
// under each option, the refusals, the CSV and TSV identity with the
// ordinance curve's writers, and a CSV / TSV round trip through a real file.
#include "formati/formatisolutori.h"

#include "engine/altrispettri.h"
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "formati/esportatesto.h"
#include "formati/filespettro.h"
#include "formati/scritturaatomica.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "support/filesolutori.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Brivona;
namespace FileSolutori = Brivona::Prove::FileSolutori;

Q_DECLARE_METATYPE(Brivona::CurvaSpettro)
Q_DECLARE_METATYPE(Brivona::OpzioniSolutore)

namespace {

using Scrittore = TestoSolutore (*)(const CurvaSpettro &, const OpzioniSolutore &);

enum class Formato { Csi, Midas, OpenSees, Robot, Straus7, Csv, Tsv };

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

constexpr Formato TuttiIFormati[] = {Formato::Csi,     Formato::Midas, Formato::OpenSees, Formato::Robot,
                                     Formato::Straus7, Formato::Csv,   Formato::Tsv};

// Sd for zone 1, soil A, q 1,5 at five periods of its grid, from 0 through
// each branch to the bound; single precision, as the engine stores it.
CurvaSpettro CurvaSd() {
    CurvaSpettro curva;
    curva.nome = QStringLiteral("Sd");
    curva.descrizione = QStringLiteral("Ordinanza 3274 - spettro di progetto SLU");
    curva.parametri = {QStringLiteral("Zona = 1"), QStringLiteral("Suolo = A"), QStringLiteral("q = 1.5")};
    curva.periodi = {0.0, 0.15f, 0.4f, 2.0, 4.0};
    curva.valori = {0.35f, 0.583333313f, 0.583333313f, 0.116666667f, 0.0700000003f};
    return curva;
}

// The same without its point at T = 0.
CurvaSpettro CurvaSdSenzaZero() {
    CurvaSpettro curva = CurvaSd();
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
    curva.grandezza = CurvaSpettro::Grandezza::Spostamento;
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
    curva.descrizione = QStringLiteral("Prima riga\nseconda\triga");
    curva.parametri = {QStringLiteral("Cartella = C:\\dati\\"), QString()};
    curva.periodi = {0.0, 1.0};
    curva.valori = {0.5f, 0.25f};
    return curva;
}

// Sd with what the curves of the program carry besides: its corners and
// the rising branch at 0.05, 0.1 and TB = 0.15 s, each value the branch's
// closed form ag S [1 + T / TB (2,5 / q - 1)].
CurvaSpettro CurvaSdConRamo() {
    CurvaSpettro curva = CurvaSd();
    curva.angoli = {0.15f, 0.4f, 2.0};
    for (const double T : {0.05, 0.1, 0.15}) {
        curva.periodiRamo.push_back(static_cast<float>(T));
        curva.valoriRamo.push_back(0.35 * (1.0 + T / 0.15 * (2.5 / 1.5 - 1.0)));
    }
    return curva;
}

// A corner period one ulp above a grid period, double precision: both are
// written "3.9" (and their frequencies alike). The values are made to differ
// so that the file shows whose point it kept.
CurvaSpettro CurvaAngoloSullaGriglia() {
    CurvaSpettro curva;
    curva.nome = QStringLiteral("Sd");
    curva.descrizione = QStringLiteral("NTC 2018 - spettro di progetto orizzontale SLC");
    curva.singolaPrecisione = false;
    curva.periodiSingolaPrecisione = false;
    const double TD = std::nextafter(3.9, 4.0);
    curva.periodi = {0.0, 2.0, 3.9, TD, 4.0};
    curva.valori = {0.3, 0.25, 0.13, 0.12, 0.11};
    curva.angoli = {0.5, 1.0, TD};
    return curva;
}

// The curve the tool writes with "-n 1" and the ordinance window with 2
// intervals (zone 1, soil A, q 1.5), with the inputs of their headers: the
// one of the expected whole files of support/filesolutori.h.
CurvaSpettro CurvaDelleProve() {
    CurvaSpettro curva = CurvaSd();
    curva.parametri = {QStringLiteral("Zona sismica = 1"),
                       QStringLiteral("ag = 0.35 g"),
                       QStringLiteral("Categoria di suolo = A"),
                       QStringLiteral("S = 1"),
                       QStringLiteral("TB = 0.15 s"),
                       QStringLiteral("TC = 0.4 s"),
                       QStringLiteral("TD = 2 s"),
                       QStringLiteral("q = 1.5")};
    curva.angoli = {0.15f, 0.4f, 2.0};
    return curva;
}

enum class Fissaggio { Sd, SdSenzaZero, SDe, TestiScomodi, SdConRamo, AngoloSullaGriglia, DelleProve };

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
    case Fissaggio::SdConRamo:
        return CurvaSdConRamo();
    case Fissaggio::AngoloSullaGriglia:
        return CurvaAngoloSullaGriglia();
    case Fissaggio::DelleProve:
        return CurvaDelleProve();
    }
    return {};
}

OpzioniSolutore
Opzioni(OpzioniSolutore::Unita unita, OpzioniSolutore::Ascissa ascissa,
        OpzioniSolutore::LinguaggioOpenSees linguaggio = OpzioniSolutore::LinguaggioOpenSees::Tcl) {
    OpzioniSolutore opzioni;
    opzioni.unita = unita;
    opzioni.ascissa = ascissa;
    opzioni.linguaggio = linguaggio;
    return opzioni;
}

constexpr auto G = OpzioniSolutore::Unita::G;
constexpr auto MS2 = OpzioniSolutore::Unita::MetriSecondo2;
constexpr auto Periodo = OpzioniSolutore::Ascissa::Periodo;
constexpr auto Frequenza = OpzioniSolutore::Ascissa::Frequenza;
constexpr auto Tcl = OpzioniSolutore::LinguaggioOpenSees::Tcl;
constexpr auto Python = OpzioniSolutore::LinguaggioOpenSees::Python;

StatoSpettro Calcolato(int zona, int suolo, float q, int intervalli) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, zona);
    stato.Zona = static_cast<std::int16_t>(zona);
    stato.Suolo = static_cast<std::int16_t>(suolo);
    stato.q = q;
    stato.NumPunti = static_cast<std::int16_t>(intervalli + 1);
    CalcolaSpettro(stato);
    return stato;
}

// The ordinance curve of a state as the engine gives it.
CurvaSpettro CurvaDelloStato(const StatoSpettro &stato) {
    CurvaSpettro curva;
    curva.nome = QStringLiteral("Sd");
    curva.descrizione = QStringLiteral("Ordinanza 3274 - spettro di progetto SLU");
    for (std::size_t i = 0; i < std::size_t(stato.NumPunti); ++i) {
        curva.periodi.push_back(stato.vT[i]);
    }
    curva.valori = ValoriSpettro(stato, TipoSpettro::Progetto);
    return curva;
}

class LocaleFissato {
public:
    explicit LocaleFissato(const QString &nome) { FonteRegionale::Imposta(QLocale(nome)); }
    ~LocaleFissato() { FonteRegionale::Ripristina(); }
    LocaleFissato(const LocaleFissato &) = delete;
    LocaleFissato &operator=(const LocaleFissato &) = delete;
};

} // namespace

class TestFormatiSolutori : public QObject {
    Q_OBJECT

private slots:
    void testoCompleto_data();
    void testoCompleto();
    void fileAtteso_data();
    void fileAtteso();
    void indipendenteDalLocale_data();
    void indipendenteDalLocale();
    void curvaRifiutata_data();
    void curvaRifiutata();
    void soloPeriodi_data();
    void soloPeriodi();
    void periodiRamo_data();
    void periodiRamo();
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

    const auto riga = [](const char *nome, Formato formato, Fissaggio fissaggio, OpzioniSolutore opzioni,
                         const QByteArray &atteso) {
        QTest::newRow(nome) << int(formato) << int(fissaggio) << opzioni << atteso;
    };
    // The Tcl script's lines from the model's values to its end, in g over
    // periods ending at 4 s.
    const QByteArray codaTcl =
        FileSolutori::Coda(false, FileSolutori::Unita::G, FileSolutori::Ascissa::Periodo);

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
         "$ q = 1.5\n"
         "0 0.35\n"
         "0.15 0.5833333\n"
         "0.4 0.5833333\n"
         "2 0.1166667\n"
         "4 0.07\n");
    riga("csi periodo m/s2", Formato::Csi, Fissaggio::Sd, Opzioni(MS2, Periodo),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1.5\n"
         "0 3.432328\n"
         "0.15 5.720546\n"
         "0.4 5.720546\n"
         "2 1.144109\n"
         "4 0.6864655\n");
    riga("csi frequenza g, T=0 omesso", Formato::Csi, Fissaggio::Sd, Opzioni(G, Frequenza),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "$ Ordinata: Sd [g]\n"
         "$ Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 0.35 g\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1.5\n"
         "0.25 0.07\n"
         "0.5 0.1166667\n"
         "2.5 0.5833333\n"
         "6.666667 0.5833333\n");
    riga("csi frequenza m/s2, nessun T=0", Formato::Csi, Fissaggio::SdSenzaZero, Opzioni(MS2, Frequenza),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "$ Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1.5\n"
         "0.25 0.6864655\n"
         "0.5 1.144109\n"
         "2.5 5.720546\n"
         "6.666667 5.720546\n");
    // A displacement stays in m; its values are double: 15 digits.
    riga("csi spostamento m/s2 resta in m", Formato::Csi, Fissaggio::SDe, Opzioni(MS2, Periodo),
         "$ Brivona - SDe: Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: SDe [m] (spostamento: in m con qualunque unità delle accelerazioni)\n"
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

    // The .sgs layout: no comment lines, the inputs and the damping the
    // ordinates include in the subtitle.
    riga("midas periodo g", Formato::Midas, Fissaggio::Sd, Opzioni(G, Periodo),
         "*SGSw\n"
         "*TITLE, Ordinanza 3274 - spettro di progetto SLU\n"
         "*TITLE, Zona = 1; Suolo = A; q = 1.5; smorzamento incluso nelle ordinate = 5 %\n"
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
    riga("midas periodo m/s2", Formato::Midas, Fissaggio::Sd, Opzioni(MS2, Periodo),
         "*SGSw\n"
         "*TITLE, Ordinanza 3274 - spettro di progetto SLU\n"
         "*TITLE, Zona = 1; Suolo = A; q = 1.5; smorzamento incluso nelle ordinate = 5 %\n"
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
    // A damped spectrum says its own damping, once.
    riga("midas spostamento", Formato::Midas, Fissaggio::SDe, Opzioni(G, Periodo),
         "*SGSw\n"
         "*TITLE, Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "*TITLE, Zona = 1; Suolo = A; smorzamento incluso nelle ordinate = 5 %\n"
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
    // A comma would start another field of a keyword line: none is left
    // in the titles; the empty parameter adds no part.
    riga("midas testi scomodi", Formato::Midas, Fissaggio::TestiScomodi, Opzioni(G, Periodo),
         "*SGSw\n"
         "*TITLE, Prima riga seconda riga\n"
         "*TITLE, Cartella = C:\\dati\\; smorzamento incluso nelle ordinate = 5 %\n"
         "*X-AXIS, Period (sec)\n"
         "*Y-AXIS, S\"d/1 (g)\n"
         "*UNIT&TYPE, GRAV, ACCEL\n"
         "*FLAGS, 0, 0\n"
         "*DATA\n"
         "0, 0.5\n"
         "1, 0.25\n"
         "*ENDDATA\n");

    // The values in the model's units: the lists in g times g, the series
    // with -factor $g; one more point at 20 s holding the last value.
    riga("opensees tcl periodo g", Formato::OpenSees, Fissaggio::Sd, Opzioni(G, Periodo, Tcl),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: Sd [g]\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1.5\n"
         "# g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 (in/s2). Sa = SaG per g.\n"
         "set g 9.80665\n"
         "set Tn {0 0.15 0.4 2 4 20}\n"
         "set SaG {0.35 0.5833333 0.5833333 0.1166667 0.07 0.07}\n" +
             codaTcl);
    // Values already in m/s^2: the factor is 1, for a model in metres.
    riga("opensees tcl periodo m/s2", Formato::OpenSees, Fissaggio::Sd, Opzioni(MS2, Periodo, Tcl),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1.5\n"
         "# Valori in m/s2; fattore verso le unità del modello: 1 (m), 1000 (mm), 39.3701 (in). Sa = SaMs2 "
         "per fattore.\n"
         "set fattore 1.0\n"
         "set Tn {0 0.15 0.4 2 4 20}\n"
         "set SaMs2 {3.432328 5.720546 5.720546 1.144109 0.6864655 0.6864655}\n"
         "set Sa {}\n"
         "foreach v $SaMs2 {lappend Sa [expr {$v * $fattore}]}\n"
         "# Serie Path con il periodo come tempo, nelle unità del modello (-factor); un altro numero se il "
         "modello usa già tagSpettro.\n"
         "# L'ultimo punto (20 s) ripete il valore a 4 s: oltre l'ultimo tempo una serie Path vale 0, e un "
         "modo di periodo oltre 4 s non deve avere valore nullo.\n"
         "set tagSpettro 1\n"
         "timeSeries Path $tagSpettro -time $Tn -values $SaMs2 -factor $fattore -useLast\n"
         "# Prima eigen e modalProperties, poi responseSpectrumAnalysis; direzione 1, 2 o 3:\n"
         "# eigen $numeroModi\n"
         "# modalProperties\n"
         "# responseSpectrumAnalysis $direzione -Tn $Tn -Sa $Sa\n");
    // Over the frequency the point beyond the curve comes first, at 0.05 Hz,
    // and the branch runs up to TB's frequency (the fixture's last, 20 Hz).
    riga("opensees tcl frequenza g", Formato::OpenSees, Fissaggio::SdConRamo, Opzioni(G, Frequenza, Tcl),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "# Ordinata: Sd [g]\n"
         "# Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 0.35 g\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1.5\n"
         "# g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 (in/s2). Sa = SaG per g.\n"
         "set g 9.80665\n"
         "set fn {0.05 0.25 0.5 2.5 6.666667 10 20}\n"
         "set SaG {0.07 0.07 0.1166667 0.5833333 0.5833333 0.5055556 0.4277778}\n"
         "set Sa {}\n"
         "foreach v $SaG {lappend Sa [expr {$v * $g}]}\n"
         "# Serie Path con la frequenza come tempo, nelle unità del modello (-factor); un altro numero se il "
         "modello usa già tagSpettro.\n"
         "# Il primo punto (0.05 Hz, 20 s) ripete il valore a 4 s: fuori dai suoi tempi una serie Path vale "
         "0, "
         "e un modo di periodo oltre 4 s non deve avere valore nullo.\n"
         "set tagSpettro 1\n"
         "timeSeries Path $tagSpettro -time $fn -values $SaG -factor $g -useLast\n"
         "# responseSpectrumAnalysis legge accelerazioni su periodi: questa curva non fa per essa.\n");
    // The backslash at the end of a parameter gets a blank after it, or the
    // comment would swallow the next line.
    riga("opensees tcl testi scomodi", Formato::OpenSees, Fissaggio::TestiScomodi, Opzioni(G, Periodo, Tcl),
         "# Brivona - S\"d,1: Prima riga seconda riga\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: S\"d,1 [g]\n"
         "# Cartella = C:\\dati\\ \n"
         "# \n"
         "# g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 (in/s2). Sa = SaG per g.\n"
         "set g 9.80665\n"
         "set Tn {0 1 20}\n"
         "set SaG {0.5 0.25 0.25}\n"
         "set Sa {}\n"
         "foreach v $SaG {lappend Sa [expr {$v * $g}]}\n"
         "# Serie Path con il periodo come tempo, nelle unità del modello (-factor); un altro numero se il "
         "modello usa già tagSpettro.\n"
         "# L'ultimo punto (20 s) ripete il valore a 1 s: oltre l'ultimo tempo una serie Path vale 0, e un "
         "modo di periodo oltre 1 s non deve avere valore nullo.\n"
         "set tagSpettro 1\n"
         "timeSeries Path $tagSpettro -time $Tn -values $SaG -factor $g -useLast\n"
         "# Prima eigen e modalProperties, poi responseSpectrumAnalysis; direzione 1, 2 o 3:\n"
         "# eigen $numeroModi\n"
         "# modalProperties\n"
         "# responseSpectrumAnalysis $direzione -Tn $Tn -Sa $Sa\n");
    // Python: the direction is direzione, not the built-in dir.
    riga("opensees python periodo g", Formato::OpenSees, Fissaggio::Sd, Opzioni(G, Periodo, Python),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: Sd [g]\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1.5\n"
         "import openseespy.opensees as ops\n"
         "# g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 (in/s2). Sa = SaG per g.\n"
         "g = 9.80665\n"
         "Tn = [0, 0.15, 0.4, 2, 4, 20]\n"
         "SaG = [0.35, 0.5833333, 0.5833333, 0.1166667, 0.07, 0.07]\n"
         "Sa = [v * g for v in SaG]\n"
         "# Serie Path con il periodo come tempo, nelle unità del modello (-factor); un altro numero se il "
         "modello usa già tagSpettro.\n"
         "# L'ultimo punto (20 s) ripete il valore a 4 s: oltre l'ultimo tempo una serie Path vale 0, e un "
         "modo di periodo oltre 4 s non deve avere valore nullo.\n"
         "tagSpettro = 1\n"
         "ops.timeSeries('Path', tagSpettro, '-time', *Tn, '-values', *SaG, '-factor', g, '-useLast')\n"
         "# Prima eigen e modalProperties, poi responseSpectrumAnalysis; direzione 1, 2 o 3:\n"
         "# ops.eigen(numeroModi)\n"
         "# ops.modalProperties()\n"
         "# direzione = 1\n"
         "# ops.responseSpectrumAnalysis(direzione, '-Tn', *Tn, '-Sa', *Sa)\n");
    riga("opensees python frequenza m/s2", Formato::OpenSees, Fissaggio::Sd, Opzioni(MS2, Frequenza, Python),
         "# Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "# Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "# Ordinata: Sd [m/s2] (g = 9.80665 m/s2)\n"
         "# Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 3.432328 m/s2\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# q = 1.5\n"
         "import openseespy.opensees as ops\n"
         "# Valori in m/s2; fattore verso le unità del modello: 1 (m), 1000 (mm), 39.3701 (in). Sa = SaMs2 "
         "per fattore.\n"
         "fattore = 1.0\n"
         "fn = [0.05, 0.25, 0.5, 2.5, 6.666667]\n"
         "SaMs2 = [0.6864655, 0.6864655, 1.144109, 5.720546, 5.720546]\n"
         "Sa = [v * fattore for v in SaMs2]\n"
         "# Serie Path con la frequenza come tempo, nelle unità del modello (-factor); un altro numero se il "
         "modello usa già tagSpettro.\n"
         "# Il primo punto (0.05 Hz, 20 s) ripete il valore a 4 s: fuori dai suoi tempi una serie Path vale "
         "0, "
         "e un modo di periodo oltre 4 s non deve avere valore nullo.\n"
         "tagSpettro = 1\n"
         "ops.timeSeries('Path', tagSpettro, '-time', *fn, '-values', *SaMs2, '-factor', fattore, "
         "'-useLast')\n"
         "# responseSpectrumAnalysis legge accelerazioni su periodi: questa curva non fa per essa.\n");
    // A displacement stays in m: the factor goes to the model's length unit.
    riga("opensees python spostamento", Formato::OpenSees, Fissaggio::SDe, Opzioni(MS2, Periodo, Python),
         "# Brivona - SDe: Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: SDe [m] (spostamento: in m con qualunque unità delle accelerazioni)\n"
         "# Zona = 1\n"
         "# Suolo = A\n"
         "# xi = 5 %\n"
         "import openseespy.opensees as ops\n"
         "# Spostamenti in m; fattore verso le unità del modello: 1 (m), 1000 (mm), 39.3701 (in). SD = SDm "
         "per fattore.\n"
         "fattore = 1.0\n"
         "Tn = [0, 0.15, 0.4, 2, 4, 20]\n"
         "SDm = [0, 0.00489048056245937, 0.034776748938998, 0.17388374210392, 0.17388374210392, "
         "0.17388374210392]\n"
         "SD = [v * fattore for v in SDm]\n"
         "# Serie Path con il periodo come tempo, nelle unità del modello (-factor); un altro numero se il "
         "modello usa già tagSpettro.\n"
         "# L'ultimo punto (20 s) ripete il valore a 4 s: oltre l'ultimo tempo una serie Path vale 0, e un "
         "modo di periodo oltre 4 s non deve avere valore nullo.\n"
         "tagSpettro = 1\n"
         "ops.timeSeries('Path', tagSpettro, '-time', *Tn, '-values', *SDm, '-factor', fattore, '-useLast')\n"
         "# responseSpectrumAnalysis legge accelerazioni su periodi: questa curva non fa per essa.\n");

    riga("robot periodo g", Formato::Robot, Fissaggio::Sd, Opzioni(G, Periodo),
         "0 0.35\n"
         "0.15 0.5833333\n"
         "0.4 0.5833333\n"
         "2 0.1166667\n"
         "4 0.07\n");
    riga("robot periodo m/s2", Formato::Robot, Fissaggio::Sd, Opzioni(MS2, Periodo),
         "0 3.432328\n"
         "0.15 5.720546\n"
         "0.4 5.720546\n"
         "2 1.144109\n"
         "4 0.6864655\n");

    // The two header lines: the table's name, then the units.
    riga("straus7 periodo g", Formato::Straus7, Fissaggio::Sd, Opzioni(G, Periodo),
         "TABLE NAME: Ordinanza 3274 - spettro di progetto SLU\n"
         "Period:[s] Factor\n"
         "0\t0.35\n"
         "0.15\t0.5833333\n"
         "0.4\t0.5833333\n"
         "2\t0.1166667\n"
         "4\t0.07\n");
    riga("straus7 frequenza g", Formato::Straus7, Fissaggio::Sd, Opzioni(G, Frequenza),
         "TABLE NAME: Ordinanza 3274 - spettro di progetto SLU\n"
         "Frequency:[Hz] Factor\n"
         "0.25\t0.07\n"
         "0.5\t0.1166667\n"
         "2.5\t0.5833333\n"
         "6.666667\t0.5833333\n");
    riga("straus7 spostamento", Formato::Straus7, Fissaggio::SDe, Opzioni(MS2, Periodo),
         "TABLE NAME: Ordinanza 3274 - spettro elastico degli spostamenti\n"
         "Period:[s] Factor\n"
         "0\t0\n"
         "0.15\t0.00489048056245937\n"
         "0.4\t0.034776748938998\n"
         "2\t0.17388374210392\n"
         "4\t0.17388374210392\n");
    // A line break in the description stays out of the name's line.
    riga("straus7 testi scomodi", Formato::Straus7, Fissaggio::TestiScomodi, Opzioni(G, Periodo),
         "TABLE NAME: Prima riga seconda riga\n"
         "Period:[s] Factor\n"
         "0\t0.5\n"
         "1\t0.25\n");

    // The rising branch over the frequency, in every format that takes it:
    // 1/0.1f and 1/0.05f are 10 and 20 Hz once rounded to single; TB's point
    // is the grid's, once. Over the period the branch is not written.
    riga("csi frequenza g con il ramo", Formato::Csi, Fissaggio::SdConRamo, Opzioni(G, Frequenza),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: frequenza f = 1/T [Hz], crescente\n"
         "$ Ordinata: Sd [g]\n"
         "$ Punto T = 0 s omesso (frequenza infinita): Sd(T = 0) = 0.35 g\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1.5\n"
         "0.25 0.07\n"
         "0.5 0.1166667\n"
         "2.5 0.5833333\n"
         "6.666667 0.5833333\n"
         "10 0.5055556\n"
         "20 0.4277778\n");
    riga("csi periodo g senza il ramo", Formato::Csi, Fissaggio::SdConRamo, Opzioni(G, Periodo),
         "$ Brivona - Sd: Ordinanza 3274 - spettro di progetto SLU\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: Sd [g]\n"
         "$ Zona = 1\n"
         "$ Suolo = A\n"
         "$ q = 1.5\n"
         "0 0.35\n"
         "0.15 0.5833333\n"
         "0.4 0.5833333\n"
         "2 0.1166667\n"
         "4 0.07\n");
    // 0.4277778 * 9.80665 = 4.195067, 0.5055556 * 9.80665 = 4.957807.
    riga("csv frequenza m/s2 con il ramo", Formato::Csv, Fissaggio::SdConRamo, Opzioni(MS2, Frequenza),
         "f_Hz,Sd_m/s2\r\n"
         "0.25,0.6864655\r\n"
         "0.5,1.144109\r\n"
         "2.5,5.720546\r\n"
         "6.666667,5.720546\r\n"
         "10,4.957807\r\n"
         "20,4.195067\r\n");
    riga("tsv frequenza g con il ramo", Formato::Tsv, Fissaggio::SdConRamo, Opzioni(G, Frequenza),
         "f_Hz\tSd_g\n"
         "0.25\t0.07\n"
         "0.5\t0.1166667\n"
         "2.5\t0.5833333\n"
         "6.666667\t0.5833333\n"
         "10\t0.5055556\n"
         "20\t0.4277778\n");
    riga("straus7 frequenza g con il ramo", Formato::Straus7, Fissaggio::SdConRamo, Opzioni(G, Frequenza),
         "TABLE NAME: Ordinanza 3274 - spettro di progetto SLU\n"
         "Frequency:[Hz] Factor\n"
         "0.25\t0.07\n"
         "0.5\t0.1166667\n"
         "2.5\t0.5833333\n"
         "6.666667\t0.5833333\n"
         "10\t0.5055556\n"
         "20\t0.4277778\n");

    // A corner written like the grid period beside it is one point, the
    // corner's (0.12, not 0.13), over the period and over the frequency.
    riga("csi angolo sulla griglia", Formato::Csi, Fissaggio::AngoloSullaGriglia, Opzioni(G, Periodo),
         "$ Brivona - Sd: NTC 2018 - spettro di progetto orizzontale SLC\n"
         "$ Ascissa: periodo T [s]\n"
         "$ Ordinata: Sd [g]\n"
         "0 0.3\n"
         "2 0.25\n"
         "3.9 0.12\n"
         "4 0.11\n");
    riga("csv angolo sulla griglia", Formato::Csv, Fissaggio::AngoloSullaGriglia, Opzioni(G, Periodo),
         "T_s,Sd_g\r\n"
         "0,0.3\r\n"
         "2,0.25\r\n"
         "3.9,0.12\r\n"
         "4,0.11\r\n");
    riga("csv frequenza angolo sulla griglia", Formato::Csv, Fissaggio::AngoloSullaGriglia,
         Opzioni(G, Frequenza),
         "f_Hz,Sd_g\r\n"
         "0.25,0.11\r\n"
         "0.256410256410256,0.12\r\n"
         "0.5,0.25\r\n");
    riga("opensees angolo sulla griglia", Formato::OpenSees, Fissaggio::AngoloSullaGriglia,
         Opzioni(G, Periodo, Tcl),
         "# Brivona - Sd: NTC 2018 - spettro di progetto orizzontale SLC\n"
         "# Ascissa: periodo T [s]\n"
         "# Ordinata: Sd [g]\n"
         "# g nelle unità del modello: 9.80665 (m/s2), 9806.65 (mm/s2), 386.089 (in/s2). Sa = SaG per g.\n"
         "set g 9.80665\n"
         "set Tn {0 2 3.9 4 20}\n"
         "set SaG {0.3 0.25 0.12 0.11 0.11}\n" +
             codaTcl);

    riga("csv periodo g", Formato::Csv, Fissaggio::Sd, Opzioni(G, Periodo),
         "T_s,Sd_g\r\n"
         "0,0.35\r\n"
         "0.15,0.5833333\r\n"
         "0.4,0.5833333\r\n"
         "2,0.1166667\r\n"
         "4,0.07\r\n");
    riga("csv frequenza m/s2", Formato::Csv, Fissaggio::Sd, Opzioni(MS2, Frequenza),
         "f_Hz,Sd_m/s2\r\n"
         "0.25,0.6864655\r\n"
         "0.5,1.144109\r\n"
         "2.5,5.720546\r\n"
         "6.666667,5.720546\r\n");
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

void TestFormatiSolutori::testoCompleto() {
    QFETCH(int, formato);
    QFETCH(int, fissaggio);
    QFETCH(OpzioniSolutore, opzioni);
    QFETCH(QByteArray, atteso);
    const CurvaSpettro curva = CurvaDi(static_cast<Fissaggio>(fissaggio));
    const TestoSolutore testo = ScrittoreDi(static_cast<Formato>(formato))(curva, opzioni);
    QVERIFY(testo.ok());
    QCOMPARE(testo.value(), atteso);
    QVERIFY(ControllaCurva(curva, opzioni).ok());
}

// Every format, unit and abscissa it takes, for the curve of the tests'
// expected whole files: byte for byte the text written by hand from the
// program's layout (support/filesolutori.h), which the tool's and the
// window's tests compare with too.
void TestFormatiSolutori::fileAtteso_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<OpzioniSolutore>("opzioni");
    QTest::addColumn<QByteArray>("atteso");
    using FileSolutori::Ascissa;
    using FileSolutori::Unita;
    struct Programma {
        const char *nome;
        Formato formato;
        FileSolutori::Formato file;
        OpzioniSolutore::LinguaggioOpenSees linguaggio;
        bool frequenza; // takes the frequency abscissa
    };
    const Programma programmi[] = {
        {"csi", Formato::Csi, FileSolutori::Formato::Csi, Tcl, true},
        {"midas", Formato::Midas, FileSolutori::Formato::Midas, Tcl, false},
        {"opensees tcl", Formato::OpenSees, FileSolutori::Formato::OpenSeesTcl, Tcl, true},
        {"opensees python", Formato::OpenSees, FileSolutori::Formato::OpenSeesPython, Python, true},
        {"robot", Formato::Robot, FileSolutori::Formato::Robot, Tcl, false},
        {"straus7", Formato::Straus7, FileSolutori::Formato::Straus7, Tcl, true},
        {"csv", Formato::Csv, FileSolutori::Formato::Csv, Tcl, true},
        {"tsv", Formato::Tsv, FileSolutori::Formato::Tsv, Tcl, true},
    };
    for (const Programma &p : programmi) {
        for (const Unita unita : {Unita::G, Unita::Ms2}) {
            for (const Ascissa ascissa : {Ascissa::Periodo, Ascissa::Frequenza}) {
                if (ascissa == Ascissa::Frequenza && !p.frequenza) {
                    continue;
                }
                const QByteArray nome = QByteArray(p.nome) + (unita == Unita::G ? ", g" : ", m/s2") +
                                        (ascissa == Ascissa::Periodo ? ", periodo" : ", frequenza");
                QTest::newRow(nome.constData())
                    << int(p.formato)
                    << Opzioni(unita == Unita::G ? G : MS2, ascissa == Ascissa::Periodo ? Periodo : Frequenza,
                               p.linguaggio)
                    << FileSolutori::Atteso(p.file, unita, ascissa);
            }
        }
    }
}

void TestFormatiSolutori::fileAtteso() {
    QFETCH(int, formato);
    QFETCH(OpzioniSolutore, opzioni);
    QFETCH(QByteArray, atteso);
    const TestoSolutore testo = ScrittoreDi(static_cast<Formato>(formato))(CurvaDelleProve(), opzioni);
    QVERIFY(testo.ok());
    QCOMPARE(testo.value(), atteso);
}

void TestFormatiSolutori::indipendenteDalLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("it_IT") << QStringLiteral("it_IT");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("de_CH") << QStringLiteral("de_CH");
    QTest::newRow("ar_EG") << QStringLiteral("ar_EG");
}

void TestFormatiSolutori::indipendenteDalLocale() {
    QFETCH(QString, locale);
    // Over the frequency where the format takes it.
    const auto opzioni = [](Formato formato) {
        return Opzioni(MS2, formato == Formato::Midas || formato == Formato::Robot ? Periodo : Frequenza);
    };
    QList<QByteArray> inC;
    {
        LocaleFissato fissato(QStringLiteral("C"));
        for (const Formato formato : TuttiIFormati) {
            inC << ScrittoreDi(formato)(CurvaSdConRamo(), opzioni(formato)).value();
        }
    }
    LocaleFissato fissato(locale);
    for (qsizetype i = 0; i < qsizetype(std::size(TuttiIFormati)); ++i) {
        const QByteArray testo =
            ScrittoreDi(TuttiIFormati[i])(CurvaSdConRamo(), opzioni(TuttiIFormati[i])).value();
        QVERIFY(testo.contains("5.720546"));
        QCOMPARE(testo, inC[i]);
    }
}

void TestFormatiSolutori::curvaRifiutata_data() {
    QTest::addColumn<CurvaSpettro>("curva");
    QTest::addColumn<OpzioniSolutore>("opzioni");
    QTest::addColumn<QString>("motivo"); // after "Lo spettro Sd non si può scrivere: "

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const auto con = [](std::vector<double> periodi, std::vector<double> valori, bool singola = true) {
        CurvaSpettro curva = CurvaSd();
        curva.periodi = std::move(periodi);
        curva.valori = std::move(valori);
        curva.singolaPrecisione = singola;
        return curva;
    };
    const OpzioniSolutore g = Opzioni(G, Periodo);
    QTest::newRow("no point") << con({}, {}) << g << "non ha punti.";
    QTest::newRow("more values") << con({0.0}, {0.1, 0.2}) << g << "ha 1 periodi e 2 valori.";
    QTest::newRow("more periods") << con({0.0, 1.0}, {0.1}) << g << "ha 2 periodi e 1 valori.";
    QTest::newRow("nan value") << con({0.0, 1.0}, {0.1, nan}) << g
                               << "al periodo T = 1 s il valore non è un numero finito (nan).";
    QTest::newRow("inf period") << con({0.0, inf}, {0.1, 0.2}) << g
                                << "un periodo non è un numero finito (inf).";
    QTest::newRow("nan period") << con({nan, 1.0}, {0.1, 0.2}) << g
                                << "un periodo non è un numero finito (nan).";
    // Beyond the float range: infinite once rounded to single.
    QTest::newRow("single value 1e39") << con({0.0, 1.0}, {0.1, 1e39}) << g
                                       << "al periodo T = 1 s il valore 1E+39 è troppo grande per il file.";
    QTest::newRow("double value in m/s2 past the range")
        << con({0.0, 1.0}, {0.1, 1e308}, false) << Opzioni(MS2, Periodo)
        << "al periodo T = 1 s il valore 1E+308 è troppo grande per il file.";
    // What a q of 1e-320 gives: the tool and the windows say this, and write
    // nothing.
    QTest::newRow("q 1e-320") << con({0.0, 0.15f, 4.0}, {nan, inf, inf}, false) << g
                              << "al periodo T = 0 s il valore non è un numero finito (nan).";
    QTest::newRow("negative period") << con({-0.1, 1.0}, {0.1, 0.2}) << g << "il periodo -0.1 s è negativo.";
    QTest::newRow("equal periods") << con({0.0, 1.0, 1.0}, {0.1, 0.2, 0.3}) << g
                                   << "i periodi 1 s e 1 s non sono crescenti.";
    QTest::newRow("descending") << con({0.0, 2.0, 1.0}, {0.1, 0.2, 0.3}) << g
                                << "i periodi 2 s e 1 s non sono crescenti.";
    // Two doubles that are one float once written, neither a corner.
    QTest::newRow("periods equal in single")
        << con({1.0, 1.0 + 1e-12}, {0.1, 0.2}) << g
        << "i periodi 1 s e 1.000000000001 s si scrivono tutti e due 1 s.";
    QTest::newRow("only T=0 over frequency")
        << con({0.0}, {0.1}) << Opzioni(G, Frequenza) << "non ha punti con un periodo sopra 0.";
    CurvaSpettro ramo = CurvaSdConRamo();
    ramo.valoriRamo.pop_back();
    QTest::newRow("branch of different lengths") << ramo << g << "il ramo iniziale ha 3 periodi e 2 valori.";
}

void TestFormatiSolutori::curvaRifiutata() {
    QFETCH(CurvaSpettro, curva);
    QFETCH(OpzioniSolutore, opzioni);
    QFETCH(QString, motivo);
    const QString atteso = QStringLiteral("Lo spettro Sd non si può scrivere: ") + motivo;
    const Esito<void, Errore> controllo = ControllaCurva(curva, opzioni);
    QVERIFY(!controllo.ok());
    QCOMPARE(controllo.error().tipo, TipoErrore::Rifiuto);
    QCOMPARE(controllo.error().messaggio, atteso);
    const bool frequenza = opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza;
    for (const Formato formato : TuttiIFormati) {
        const TestoSolutore testo = ScrittoreDi(formato)(curva, opzioni);
        QVERIFY(!testo.ok());
        QCOMPARE(testo.error().tipo, TipoErrore::Rifiuto);
        if (frequenza && (formato == Formato::Midas || formato == Formato::Robot)) {
            QCOMPARE(testo.error().messaggio,
                     MsgSoloPeriodi(formato == Formato::Midas ? ProgrammaSoloPeriodi::Midas
                                                              : ProgrammaSoloPeriodi::Robot));
            continue;
        }
        QCOMPARE(testo.error().messaggio, atteso);
    }
}

// Midas and Robot read periods only: the frequency is refused with the
// program's name, whatever the curve.
void TestFormatiSolutori::soloPeriodi_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("midas")
        << int(Formato::Midas)
        << "Midas legge gli spettri solo in funzione del periodo: la frequenza come ascissa "
           "non si usa con Midas.";
    QTest::newRow("robot")
        << int(Formato::Robot)
        << "Robot legge gli spettri solo in funzione del periodo: la frequenza come ascissa "
           "non si usa con Robot.";
}

void TestFormatiSolutori::soloPeriodi() {
    QFETCH(int, formato);
    QFETCH(QString, motivo);
    for (const Fissaggio fissaggio : {Fissaggio::Sd, Fissaggio::SdConRamo, Fissaggio::SDe}) {
        const TestoSolutore testo =
            ScrittoreDi(static_cast<Formato>(formato))(CurvaDi(fissaggio), Opzioni(G, Frequenza));
        QVERIFY(!testo.ok());
        QCOMPARE(testo.error().tipo, TipoErrore::Rifiuto);
        QCOMPARE(testo.error().messaggio, motivo);
    }
}

// The branch's periods: 0.01 s and TB exact at the ends, a constant ratio
// of at most 1.1 between neighbours, as few as that ratio allows.
void TestFormatiSolutori::periodiRamo_data() {
    QTest::addColumn<double>("TB");
    QTest::addColumn<int>("punti");
    // ln(TB / 0.01) / ln(1.1), rounded up, steps: 0.15 s gives 28.4 -> 29.
    QTest::newRow("ordinance A") << 0.15 << 30;
    QTest::newRow("ordinance D") << 0.2 << 33;        // 31.4 -> 32 steps
    QTest::newRow("vertical 0.05 s") << 0.05 << 18;   // 16.9 -> 17 steps
    QTest::newRow("just above 0.01") << 0.0105 << 2;  // 0.51 -> 1 step
    QTest::newRow("ratio exactly 1.1") << 0.011 << 2; // one step
    QTest::newRow("0.01 itself") << 0.01 << 1;
    QTest::newRow("below 0.01") << 0.005 << 1;
}

void TestFormatiSolutori::periodiRamo() {
    QFETCH(double, TB);
    QFETCH(int, punti);
    const std::vector<double> periodi = PeriodiRamo(TB);
    QCOMPARE(int(periodi.size()), punti);
    QCOMPARE(periodi.back(), TB);
    if (TB > 0.01) {
        QCOMPARE(periodi.front(), 0.01);
        const double rapporto = std::pow(TB / 0.01, 1.0 / double(punti - 1));
        QVERIFY(rapporto <= 1.1 + 1e-12);
        for (std::size_t i = 1; i < periodi.size(); ++i) {
            QVERIFY(periodi[i] > periodi[i - 1]);
            // Constant ratio: a tolerance for the rounding of pow only.
            QVERIFY(std::abs(periodi[i] / periodi[i - 1] - rapporto) < 1e-12);
        }
    }
    QVERIFY(PeriodiRamo(0.0).empty());
    QVERIFY(PeriodiRamo(-1.0).empty());
    QVERIFY(PeriodiRamo(std::numeric_limits<double>::quiet_NaN()).empty());
}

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

void TestFormatiSolutori::identitaConCsvETsv() {
    QFETCH(int, zona);
    QFETCH(int, suolo);
    QFETCH(float, q);
    QFETCH(int, intervalli);
    LocaleFissato fissato(QStringLiteral("it_IT"));
    const StatoSpettro stato = Calcolato(zona, suolo, q, intervalli);
    const CurvaSpettro curva = CurvaDelloStato(stato);
    const TestoSolutore csv = TestoCsvCurva(curva);
    const TestoSolutore tsv = TestoTsvCurva(curva);
    QVERIFY(csv.ok());
    QVERIFY(tsv.ok());
    QCOMPARE(csv.value(), TestoCsv(stato));
    QCOMPARE(tsv.value(), TestoTsv(stato));
}

void TestFormatiSolutori::andataERitorno_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<int>("fissaggio");
    QTest::addColumn<OpzioniSolutore>("opzioni");
    QTest::newRow("csv Sd g") << int(Formato::Csv) << int(Fissaggio::Sd) << Opzioni(G, Periodo);
    QTest::newRow("csv Sd m/s2 frequenza")
        << int(Formato::Csv) << int(Fissaggio::Sd) << Opzioni(MS2, Frequenza);
    QTest::newRow("csv SDe double") << int(Formato::Csv) << int(Fissaggio::SDe) << Opzioni(G, Periodo);
    QTest::newRow("tsv Sd g") << int(Formato::Tsv) << int(Fissaggio::Sd) << Opzioni(G, Periodo);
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
    const bool csv = static_cast<Formato>(formato) == Formato::Csv;

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso =
        cartella.filePath(csv ? QStringLiteral("spettro.csv") : QStringLiteral("spettro.tsv"));
    const TestoSolutore testo = ScrittoreDi(static_cast<Formato>(formato))(curva, opzioni);
    QVERIFY(testo.ok());
    QVERIFY(ScriviFileAtomico(percorso, testo.value()).ok());
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray letto = file.readAll();
    QCOMPARE(letto, testo.value());

    const QByteArray fine = csv ? "\r\n" : "\n";
    const char separatore = csv ? ',' : '\t';
    QVERIFY(letto.endsWith(fine));
    QList<QByteArray> righe = letto.chopped(1).split('\n'); // without the last LF
    for (QByteArray &riga : righe) {
        if (csv) {
            QVERIFY(riga.endsWith('\r'));
            riga.chop(1);
        }
    }
    righe.removeFirst(); // the column titles

    // The expected numbers, in the file's order.
    const bool frequenza = opzioni.ascissa == OpzioniSolutore::Ascissa::Frequenza;
    const bool ms2 = opzioni.unita == OpzioniSolutore::Unita::MetriSecondo2 &&
                     curva.grandezza == CurvaSpettro::Grandezza::Accelerazione;
    QStringList ascisse;
    QStringList valori;
    for (std::size_t i = 0; i < curva.periodi.size(); ++i) {
        const float T = static_cast<float>(curva.periodi[i]);
        if (frequenza && T == 0.0f) {
            continue;
        }
        const float ascissa = frequenza ? static_cast<float>(1.0 / double(T)) : T;
        const double valore = ms2 ? curva.valori[i] * AccelerazioneGravita : curva.valori[i];
        ascisse << TestoGenerale(ascissa, QLatin1Char('.'));
        valori << (curva.singolaPrecisione ? TestoGenerale(static_cast<float>(valore), QLatin1Char('.'))
                                           : TestoGenerale(valore, QLatin1Char('.')));
    }
    if (frequenza) {
        std::reverse(ascisse.begin(), ascisse.end());
        std::reverse(valori.begin(), valori.end());
    }

    QCOMPARE(righe.size(), ascisse.size());
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QList<QByteArray> campi = righe[i].split(separatore);
        QCOMPARE(campi.size(), 2);
        bool ok1 = false;
        bool ok2 = false;
        const double a = campi[0].toDouble(&ok1);
        const double v = campi[1].toDouble(&ok2);
        QVERIFY(ok1 && ok2);
        QCOMPARE(TestoGenerale(static_cast<float>(a), QLatin1Char('.')), QString::fromLatin1(campi[0]));
        QCOMPARE(curva.singolaPrecisione ? TestoGenerale(static_cast<float>(v), QLatin1Char('.'))
                                         : TestoGenerale(v, QLatin1Char('.')),
                 QString::fromLatin1(campi[1]));
        QCOMPARE(QString::fromLatin1(campi[0]), ascisse[i]);
        QCOMPARE(QString::fromLatin1(campi[1]), valori[i]);
    }
}

QTEST_GUILESS_MAIN(TestFormatiSolutori)
#include "tst_formatisolutori.moc"
