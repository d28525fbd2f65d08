// The spectrum file: its exact bytes under every regional setting, the name
// helpers, and the atomic writer on real files.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "formati/filespettro.h"
#include "formati/scritturaatomica.h"
#include "numtext/fonteregionale.h"
#include "support/cartella.h"
#include "support/esempiofile.h"
#include "support/file.h"
#include "support/regionalifissate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Brivona;
using Brivona::Prove::Contenuto;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::RegionaliFissate;

using Brivona::Prove::RigheDatiEsempio;

namespace {

// Checks the spectrum file from its text to the disk. A state is computed from zone, soil and q,
// its text is compared byte for byte with RigheDatiEsempio under fixed regional settings, and the
// same rows then serve as content for ScriviFileAtomico on real files. The inputs must be set
// before CalcolaSpettro, which runs last. The disk tests each work in a temporary folder of their
// own and compare its listing as well as the file, so a temporary file left behind fails them too.
StatoSpettro Calcolato(int zona, int suolo, float q, std::int16_t intervalli) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    stato.Zona = static_cast<std::int16_t>(zona);
    stato.Suolo = static_cast<std::int16_t>(suolo);
    stato.q = q;
    AccelerazioneZona(stato, zona);
    // 20 intervals are 21 points, 0 to 4 s by 0.2 s. CalcolaSpettro then adds the corners that are
    // not on the grid and updates NumPunti: for zone 1 and soil A that is TB 0.15 s, which makes
    // 22.
    stato.NumPunti = static_cast<std::int16_t>(intervalli + 1);
    CalcolaSpettro(stato);
    return stato;
}

// The writer's message for the file and its cause.
QString Messaggio(const QString &percorso, const char *causa) {
    // The cause is read as UTF-8 because the texts hold accents, as in "è una cartella". The full
    // stop is added here, so the callers give the cause without it.
    return QStringLiteral("Impossibile scrivere il file '") + percorso + QStringLiteral("': ") +
           QString::fromUtf8(causa) + QLatin1Char('.');
}

// Writes past a size limit fail with EFBIG, for root too: the limit holds
// while the object lives, and SIGXFSZ is ignored so the failure comes back
// as an error.
class LimiteDimensione {
public:
    // Saves the limit and the signal handler before changing either, for the destructor to put
    // back.
    explicit LimiteDimensione(rlim_t byte) {
        ::getrlimit(RLIMIT_FSIZE, &m_prima);
        // Ignored before the limit drops: the default action of SIGXFSZ ends the process, and the
        // test with it.
        m_segnale = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the saved limit keeps the hard limit as it was. Only the soft one is
        // lowered, and a process may raise that again up to the hard limit without privileges.
        rlimit limite = m_prima;
        limite.rlim_cur = byte;
        // A refused limit is recorded, not reported, so the test can skip where it cannot be set.
        m_attivo = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    ~LimiteDimensione() {
        ::setrlimit(RLIMIT_FSIZE, &m_prima);
        // The reverse of the constructor's order: the handler returns once the limit is back, so
        // no write in between can meet the low limit with the default action.
        std::signal(SIGXFSZ, m_segnale);
    }
    // A copy would restore the limit and the handler a second time, at the end of its own life.
    LimiteDimensione(const LimiteDimensione &) = delete;
    LimiteDimensione &operator=(const LimiteDimensione &) = delete;
    bool attivo() const { return m_attivo; }

private:
    rlimit m_prima{};
    void (*m_segnale)(int) = SIG_DFL;
    bool m_attivo = false;
};

} // namespace

// Qt Test runs the slots in the order declared, and a slot with a _data partner once per row. The
// slots after the blank line touch the disk; none needs a file made by another.
class TestFileSpettro : public QObject {
    Q_OBJECT

private slots:
    void esempioItaliano();
    void righeDatiPerLocale_data();
    void righeDatiPerLocale();
    void intestazione_data();
    void intestazione();
    void zoneDiStampa();
    void rigaNome_data();
    void rigaNome();
    void togliEstensione_data();
    void togliEstensione();
    void virgolaInPunto_data();
    void virgolaInPunto();
    void sostituisciCarattere_data();
    void sostituisciCarattere();

    void scriveEsattamente();
    void sostituisceUnFileEsistente();
    void scritturaFallita_data();
    void scritturaFallita();
    void scritturaInterrottaLasciaIlFile();
    void dispositivoNonSostituito();
};

void TestFileSpettro::esempioItaliano() {
    RegionaliFissate locale(QStringLiteral("it_IT"));
    const StatoSpettro stato = Calcolato(1, 1, 1.5f, 20);
    const QByteArray testo =
        TestoFileSpettro(IntestazioneDescrittiva(stato, locale.separatori.decimale), stato);
    QCOMPARE(testo, QByteArray("Spettro-Zona=1-Suolo=1-q=1,5\r\n") + RigheDatiEsempio);
    QCOMPARE(testo.count("\r\n"), 24);
    QCOMPARE(testo.count('\n'), 24);
}

void TestFileSpettro::righeDatiPerLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("riga1");
    QTest::newRow("it_IT") << "it_IT" << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    QTest::newRow("en_US") << "en_US" << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    QTest::newRow("C") << "C" << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    QTest::newRow("de_CH") << "de_CH" << QByteArray("Spettro-Zona=1-Suolo=1-q=1.5");
    QTest::newRow("fr_FR") << "fr_FR" << QByteArray("Spettro-Zona=1-Suolo=1-q=1,5");
    // Arabic decimal separator U+066B in line 1, in UTF-8; the data keep ".".
    QTest::newRow("ar_EG") << "ar_EG"
                           << QByteArray("Spettro-Zona=1-Suolo=1-q=1\xd9\xab"
                                         "5");
}

void TestFileSpettro::righeDatiPerLocale() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, riga1);
    RegionaliFissate fissato(locale);
    const StatoSpettro stato = Calcolato(1, 1, 1.5f, 20);
    QCOMPARE(TestoFileSpettro(IntestazioneDescrittiva(stato, fissato.separatori.decimale), stato),
             riga1 + "\r\n" + RigheDatiEsempio);
}

void TestFileSpettro::intestazione_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("zona");
    QTest::addColumn<int>("suolo");
    QTest::addColumn<float>("q");
    QTest::addColumn<QString>("descrittiva");
    QTest::addColumn<QString>("riga1"); // what the offered name "<descrittiva>.txt" leaves
    QTest::newRow("it_IT 1 A 1,5") << "it_IT" << 1 << 1 << 1.5f << "Spettro-Zona=1-Suolo=1-q=1,5"
                                   << "Spettro-Zona=1-Suolo=1-q=1,5";
    QTest::newRow("it_IT 4 D 3,25") << "it_IT" << 4 << 3 << 3.25f << "Spettro-Zona=4-Suolo=3-q=3,25"
                                    << "Spettro-Zona=4-Suolo=3-q=3,25";
    QTest::newRow("en_US cut at the point") << "en_US" << 1 << 1 << 1.5f << "Spettro-Zona=1-Suolo=1-q=1.5"
                                            << "Spettro-Zona=1-Suolo=1-q=1";
    QTest::newRow("en_US 2 BCE 3") << "en_US" << 2 << 2 << 3.0f << "Spettro-Zona=2-Suolo=2-q=3"
                                   << "Spettro-Zona=2-Suolo=2-q=3";
    // The float nearest 1/3 is about 0.33333334; seven significant digits give 0,3333333.
    QTest::newRow("it_IT seven digits")
        << "it_IT" << 3 << 2 << (1.0f / 3.0f) << "Spettro-Zona=3-Suolo=2-q=0,3333333"
        << "Spettro-Zona=3-Suolo=2-q=0,3333333";
}

void TestFileSpettro::intestazione() {
    QFETCH(QString, locale);
    QFETCH(int, zona);
    QFETCH(int, suolo);
    QFETCH(float, q);
    QFETCH(QString, descrittiva);
    QFETCH(QString, riga1);
    RegionaliFissate fissato(locale);
    // The heading needs zone, soil and q alone, so the curve is left uncomputed.
    StatoSpettro stato;
    stato.Zona = static_cast<std::int16_t>(zona);
    stato.Suolo = static_cast<std::int16_t>(suolo);
    stato.q = q;
    QCOMPARE(IntestazioneDescrittiva(stato, fissato.separatori.decimale), descrittiva);
    QCOMPARE(TogliEstensione(descrittiva + QStringLiteral(".txt")), riga1);
}

void TestFileSpettro::zoneDiStampa() {
    // The widest float texts: the second item still starts at column 15.
    StatoSpettro stato;
    // Filled by hand, without CalcolaSpettro: NumPunti must match the length of both vectors.
    stato.NumPunti = 3;
    // -1.234568E-07 takes 13 characters: sign, seven digits, point and a four-character exponent.
    // One blank after it fills the 14 columns of the first zone; shorter texts are padded to the
    // same width.
    stato.vT = {-1.234568e-07f, 12345.68f, 0.0f};
    stato.vSd = {1.5e-05f, -0.0001f, 3.0e+07f};
    QCOMPARE(TestoFileSpettro(QStringLiteral("n"), stato), QByteArray("n\r\n"
                                                                      "Periodo       Sd\r\n"
                                                                      "-1.234568E-07 1.5E-05\r\n"
                                                                      "12345.68      -0.0001\r\n"
                                                                      "0             3E+07\r\n"));
}

// Line 1 is one line of UTF-8 whatever the name holds: a CR or LF becomes a
// blank, so the file keeps its line count, and a code unit that is no
// character (a byte of a name that was not UTF-8) the replacement character.
void TestFileSpettro::rigaNome_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("riga1");
    QTest::newRow("line feed") << "a\nb" << QByteArray("a b");
    // Each character is replaced on its own, so CR LF leaves two blanks, not one.
    QTest::newRow("carriage return and line feed") << "a\r\nb" << QByteArray("a  b");
    QTest::newRow("only line ends") << "\n\r" << QByteArray("  ");
    QTest::newRow("Italian") << "città" << QByteArray("citt\xc3\xa0");
    // 0xDCE9 is a low surrogate without its high one, which has no UTF-8 form; the bytes EF BF BD
    // are U+FFFD.
    QTest::newRow("byte that was not UTF-8")
        << QStringLiteral("caf") + QChar(0xdce9) << QByteArray("caf\xef\xbf\xbd");
    // A complete surrogate pair is one character and must come out as its four UTF-8 bytes, not as
    // two replacement characters.
    QTest::newRow("outside the BMP") << QString::fromUtf8("\xf0\x9f\x98\x80")
                                     << QByteArray("\xf0\x9f\x98\x80");
}

void TestFileSpettro::rigaNome() {
    QFETCH(QString, nome);
    QFETCH(QByteArray, riga1);
    const StatoSpettro stato = Calcolato(1, 1, 1.5f, 20);
    const QByteArray testo = TestoFileSpettro(nome, stato);
    QCOMPARE(testo, riga1 + "\r\n" + RigheDatiEsempio);
    // NumPunti is read after the calculation, so it counts the added corner: 22 rows and the two
    // heading lines make 24.
    QCOMPARE(testo.count('\n'), stato.NumPunti + 2);
}

void TestFileSpettro::togliEstensione_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    // The cut is at the first dot, not the last: "prova.dati.txt" loses ".dati" too.
    QTest::newRow("two dots") << "prova.dati.txt"
                              << "prova";
    QTest::newRow("no dot") << "prova"
                            << "prova";
    QTest::newRow("empty") << ""
                           << "";
    // A name that starts with its only dot has nothing before it, so the result is empty.
    QTest::newRow("leading dot") << ".nascosto"
                                 << "";
    QTest::newRow("comma kept") << "Spettro-Zona=1-Suolo=1-q=1,5.txt"
                                << "Spettro-Zona=1-Suolo=1-q=1,5";
    QTest::newRow("trailing dot") << "prova."
                                  << "prova";
}

void TestFileSpettro::togliEstensione() {
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(TogliEstensione(testo), atteso);
}

void TestFileSpettro::virgolaInPunto_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("one") << "0,5833333"
                         << "0.5833333";
    // Commas are replaced one for one: two in a row give two points, and the last one is not
    // dropped.
    QTest::newRow("several") << "1,2,,3,"
                             << "1.2..3.";
    QTest::newRow("none") << "0.35"
                          << "0.35";
    QTest::newRow("empty") << ""
                           << "";
    // U+066B is a decimal separator too, but it is not a comma and stays; only the comma after the
    // 5 changes.
    QTest::newRow("other characters stay")
        << QString::fromUtf8("1\u066b5,2") << QString::fromUtf8("1\u066b5.2");
}

void TestFileSpettro::virgolaInPunto() {
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(VirgolaInPunto(testo), atteso);
}

void TestFileSpettro::sostituisciCarattere_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("posizione");
    QTest::addColumn<QChar>("carattere");
    QTest::addColumn<QString>("atteso");
    // Positions count from 1, so "1,5" has 1 to 3, and 2 is its comma.
    QTest::newRow("first") << "1,5" << 1 << QChar(u'x') << "x,5";
    QTest::newRow("middle") << "1,5" << 2 << QChar(u'.') << "1.5";
    QTest::newRow("last") << "1,5" << 3 << QChar(u'9') << "1,9";
    QTest::newRow("outside Latin-1") << "1,5" << 2 << QChar(0x066B) << QString::fromUtf8("1\u066b5");
    // 0 and 4 lie just outside 1 to 3: the text comes back as it was, neither longer nor shorter.
    QTest::newRow("position 0 changes nothing") << "1,5" << 0 << QChar(u'x') << "1,5";
    QTest::newRow("past the end changes nothing") << "1,5" << 4 << QChar(u'x') << "1,5";
}

void TestFileSpettro::sostituisciCarattere() {
    QFETCH(QString, testo);
    QFETCH(int, posizione);
    QFETCH(QChar, carattere);
    QFETCH(QString, atteso);
    const QString prima = testo;
    QCOMPARE(SostituisciCarattere(testo, posizione, carattere), atteso);
    // The function must return a new text and leave its argument alone. A QString copy detaches on
    // the first write, so prima would still hold the old text if testo had been changed.
    QCOMPARE(testo, prima);
}

void TestFileSpettro::scriveEsattamente() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Two dots in the name: the writer must use the path as given, without the cut that
    // TogliEstensione makes.
    const QString percorso = cartella.filePath(QStringLiteral("prova.dati.txt"));
    const QByteArray contenuto = QByteArray("prova\r\n") + RigheDatiEsempio;
    const EsitoScrittura esito = ScriviFileAtomico(percorso, contenuto);
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QVERIFY(TestoErrore(esito).isEmpty());
    QCOMPARE(LeggiFile(percorso), contenuto);
    // The target is the only entry, so whatever temporary file the writer used is gone.
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("prova.dati.txt")});
}

void TestFileSpettro::sostituisceUnFileEsistente() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
    {
        // The block closes the QFile, which flushes its buffer, before the writer replaces the
        // file.
        QFile vecchio(percorso);
        QVERIFY(vecchio.open(QIODevice::WriteOnly));
        vecchio.write(QByteArray(4096, 'x'));
    }
    // A shorter file leaves nothing of the longer one behind.
    QVERIFY(ScriviFileAtomico(percorso, "a\r\n").ok());
    QCOMPARE(LeggiFile(percorso), QByteArray("a\r\n"));
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("spettro.txt")});
}

void TestFileSpettro::scritturaFallita_data() {
    QTest::addColumn<QString>("bersaglio"); // relative to the temporary folder
    QTest::addColumn<QString>("causa");
    // The targets rely on what scritturaFallita prepares: a folder "cartella" and a file
    // "esistente.txt". "manca" is not created.
    QTest::newRow("name is a folder") << "cartella"
                                      << "è una cartella";
    QTest::newRow("folder is really a file") << "esistente.txt/spettro.txt"
                                             << "una parte del percorso non è una cartella";
    QTest::newRow("folder missing") << "manca/spettro.txt"
                                    << "la cartella non esiste";
}

void TestFileSpettro::scritturaFallita() {
    QFETCH(QString, bersaglio);
    QFETCH(QString, causa);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("cartella")));
    const QByteArray vecchio = "vecchio contenuto\r\n";
    {
        QFile esistente(cartella.filePath(QStringLiteral("esistente.txt")));
        QVERIFY(esistente.open(QIODevice::WriteOnly));
        esistente.write(vecchio);
    }
    // Taken after the preparation and before the write, so the later comparison shows both a
    // left-over temporary file and a folder "manca" made on the way.
    const QStringList prima = Contenuto(cartella.path());

    const EsitoScrittura esito =
        ScriviFileAtomico(cartella.filePath(bersaglio), QByteArray("prova\r\n") + RigheDatiEsempio);
    QVERIFY(!esito.ok());
    // The message must name the full path that was asked for, not that of a temporary file.
    QCOMPARE(TestoErrore(esito), Messaggio(cartella.filePath(bersaglio), causa.toUtf8().constData()));
    QCOMPARE(Contenuto(cartella.path()), prima);
    // The folder given as the target is listed on its own, since a file put inside it would not
    // show in the outer listing.
    QVERIFY(Contenuto(cartella.filePath(QStringLiteral("cartella"))).isEmpty());
    QCOMPARE(LeggiFile(cartella.filePath(QStringLiteral("esistente.txt"))), vecchio);
}

void TestFileSpettro::scritturaInterrottaLasciaIlFile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("spettro.txt"));
    const QByteArray vecchio = "Spettro-Zona=1-Suolo=1-q=1,5\r\n" + RigheDatiEsempio;
    {
        QFile esistente(percorso);
        QVERIFY(esistente.open(QIODevice::WriteOnly));
        esistente.write(vecchio);
    }
    // The new text is larger than the limit: the write stops part-way.
    const QByteArray nuovo(256 * 1024, '7');
    // Declared outside the block so that the result outlives the limit and is checked without it.
    EsitoScrittura esito;
    {
        // The limit holds for every file the process writes, a test log included, so the block
        // covers the write alone. QSKIP returns from the function, and the destructor restores the
        // limit on that path too.
        LimiteDimensione limite(8192);
        if (!limite.attivo()) {
            QSKIP("the file size limit cannot be set here");
        }
        esito = ScriviFileAtomico(percorso, nuovo);
    }
    QVERIFY(!esito.ok());
    QCOMPARE(TestoErrore(esito), Messaggio(percorso, "il file supera la dimensione massima consentita"));
    // The old file must be whole: a writer that truncated or overwrote it in place would leave at
    // most 8192 bytes of "7".
    QCOMPARE(LeggiFile(percorso), vecchio);
    QCOMPARE(Contenuto(cartella.path()), QStringList{QStringLiteral("spettro.txt")});
}

void TestFileSpettro::dispositivoNonSostituito() {
    // A device named as the target is written through, never replaced by a
    // regular file; a full one reports the system's description.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // mknod and stat take the name as bytes, ScriviFileAtomico as a QString; encodeName and
    // decodeName convert between the two.
    const QByteArray nullo = QFile::encodeName(cartella.filePath(QStringLiteral("nullo")));
    const QByteArray pieno = QFile::encodeName(cartella.filePath(QStringLiteral("pieno")));
    // On Linux, character device 1,3 is the null device, which accepts and drops every write, and
    // 1,7 the full device, where every write fails with ENOSPC. Making them in the temporary
    // folder keeps the system's own nodes out of the test.
    if (::mknod(nullo.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
        ::mknod(pieno.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        QSKIP("device nodes cannot be made here (needs root)");
    }
    const EsitoScrittura scritto = ScriviFileAtomico(QFile::decodeName(nullo), RigheDatiEsempio);
    QVERIFY2(scritto.ok(), qPrintable(TestoErrore(scritto)));
    const EsitoScrittura rifiutato = ScriviFileAtomico(QFile::decodeName(pieno), RigheDatiEsempio);
    QVERIFY(!rifiutato.ok());
    QCOMPARE(TestoErrore(rifiutato), Messaggio(QFile::decodeName(pieno), "il disco è pieno"));

    // The type is read again after both writes: renaming a temporary file over the name would have
    // left a regular file there, even though the write succeeded.
    struct stat info {};
    QCOMPARE(::stat(nullo.constData(), &info), 0);
    QVERIFY(S_ISCHR(info.st_mode));
    QCOMPARE(::stat(pieno.constData(), &info), 0);
    QVERIFY(S_ISCHR(info.st_mode));
    QCOMPARE(Contenuto(cartella.path()), (QStringList{QStringLiteral("nullo"), QStringLiteral("pieno")}));
}

// A QCoreApplication is enough here, so the test runs without a display. The .moc include below is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFileSpettro)
#include "tst_filespettro.moc"
