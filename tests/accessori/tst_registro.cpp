/*
 * Checks a registry held in a text file, from the parsing of its lines to the calls that open,
 * read and close keys. LeggiTestoRegistro() turns the bytes into a ContenutoRegistro with the
 * accepted values and a list of warnings, and RegistroIni answers calls on that content with
 * status codes. Most tests build both from a literal and read back through Leggi(), which does one
 * full open, read and close. Others call RegistroIni directly to check buffer limits and closed
 * handles.
 */
#include "accessori/registro.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;

namespace {

// Reads one value through a buffer of the given size.
long Leggi(Registro &registro, const QString &chiave, const QString &nome, std::uint32_t *tipo,
           QByteArray *dati, std::uint32_t buffer = 1024) {
    ChiaveRegistro aperta = 0;
    const long esitoApri = registro.ApriChiave(HKEY_LOCAL_MACHINE_, chiave, 0, 0x2003F, &aperta);
    // An open that fails gives its own status to the caller and leaves tipo and dati as they were.
    if (esitoApri != ESITO_OK)
        return esitoApri;
    QByteArray spazio(int(buffer), '\0');
    // Goes in as the room available and comes back as the length of the data, which is why the
    // result is cut to it below.
    std::uint32_t dimensione = buffer;
    const long esito = registro.LeggiValore(aperta, nome, tipo, spazio.data(), &dimensione);
    if (esito == ESITO_OK)
        *dati = spazio.left(int(dimensione));
    // Closed whether or not the read succeeded, so no handle stays open between reads.
    registro.ChiudiChiave(aperta);
    return esito;
}

} // namespace

// Each _data slot fills the rows for the test of the same name. All texts are literals or
// generated, apart from leggeIlFile(), which goes through a real file.
class TestRegistro : public QObject {
    Q_OBJECT
private slots:
    void leggeValori_data();
    void leggeValori();
    void rifiutaRighe_data();
    void rifiutaRighe();
    void sopportaTestoQualsiasi_data();
    void sopportaTestoQualsiasi();
    void regoleDelBuffer_data();
    void regoleDelBuffer();
    void chiaviEHandle();
    void riservaSoloDoveIlFileTace();
    void leggeIlFile();
};

// Rows that must parse without any warning. Expected bytes are given with an explicit length,
// because a stored string includes its final zero and a plain literal would be cut there.
void TestRegistro::leggeValori_data() {
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<uint>("tipo");
    QTest::addColumn<QByteArray>("dati");

    // The header line names the root, while c is the same path without it, since the root is
    // passed separately when a key is opened.
    const QByteArray k = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n";
    const QString c = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    // 25 characters and the final zero make 26 bytes; backslashes in a value are plain text.
    QTest::newRow("string") << k + "PATH=sz:C:\\Programmi\\msinfo32.exe\n"
                            << c << "PATH" << uint(REG_SZ_)
                            << QByteArray("C:\\Programmi\\msinfo32.exe\0", 26);
    // Blanks before "sz" are dropped, but those after the colon belong to the value: seven
    // characters and the zero give 8. The carriage return is part of the line end.
    QTest::newRow("string keeps its blanks") << k + "PATH=  sz:  a b  \r\n"
                                             << c << "PATH" << uint(REG_SZ_) << QByteArray("  a b  \0", 8);
    // The first equals sign ends the name; later ones belong to the value.
    QTest::newRow("string with equals")
        << k + "PATH=sz:a=b" << c << "PATH" << uint(REG_SZ_) << QByteArray("a=b\0", 4);
    QTest::newRow("empty string") << k + "PATH=sz:" << c << "PATH" << uint(REG_SZ_) << QByteArray("\0", 1);
    // The length counts bytes, not characters: 13 plain ones, two for the accented letter and the
    // zero make 16.
    QTest::newRow("utf-8 string") << k + "PATH=sz:/opt/propriet\xc3\xa0" << c << "PATH" << uint(REG_SZ_)
                                  << QByteArray("/opt/propriet\xc3\xa0\0", 16);
    QTest::newRow("names ignore case")
        << k + "path=sz:x" << c.toUpper() << "Path" << uint(REG_SZ_) << QByteArray("x\0", 2);
    // Quotes let a name hold blanks and an equals sign, and blanks around the separating equals
    // sign are ignored.
    QTest::newRow("quoted name") << k + "\"Nome = con spazi\" = sz:x" << c << "nome = con spazi"
                                 << uint(REG_SZ_) << QByteArray("x\0", 2);
    // Inside quotes a backslash protects a quote or another backslash, so the name read is a"b\c.
    QTest::newRow("quoted name with escapes")
        << k + "\"a\\\"b\\\\c\"=sz:x" << c << "a\"b\\c" << uint(REG_SZ_) << QByteArray("x\0", 2);
    // The three bytes of U+FEFF are dropped as a mark at the very start of the text, but here they
    // are part of the name and must be kept.
    QTest::newRow("name starting with U+FEFF")
        << k + "\"\xEF\xBB\xBFn\"=sz:x" << c << QStringLiteral("\uFEFFn") << uint(REG_SZ_)
        << QByteArray("x\0", 2);
    // The sign @ stands for the value with an empty name.
    QTest::newRow("unnamed value") << k + "@=sz:x" << c << "" << uint(REG_SZ_) << QByteArray("x\0", 2);
    // HKLM is accepted for the long root name, and doubled or final backslashes do not create
    // empty path parts.
    QTest::newRow("short root, extra backslashes")
        << QByteArray("[HKLM\\Software\\\\Microsoft\\Shared Tools Location\\]\nMSINFO=sz:/opt\n")
        << "SOFTWARE\\Microsoft\\Shared Tools Location"
        << "MSINFO" << uint(REG_SZ_) << QByteArray("/opt\0", 5);
    QTest::newRow("dword") << k + "N=dword:0000002a" << c << "N" << uint(REG_DWORD_)
                           << QByteArray("\x2a\0\0\0", 4);
    QTest::newRow("dword largest") << k + "N=dword:FFFFFFFF" << c << "N" << uint(REG_DWORD_)
                                   << QByteArray("\xff\xff\xff\xff", 4);
    // Fewer than eight digits are allowed. 0x10000 is stored with the lowest byte first: 00 00 01
    // 00.
    QTest::newRow("dword short form")
        << k + "N=dword:10000" << c << "N" << uint(REG_DWORD_) << QByteArray("\0\0\x01\0", 4);
    // Digits may be in either case, and a blank after a comma is ignored.
    QTest::newRow("binary") << k + "B=hex:01,ff, 0A" << c << "B" << uint(REG_BINARY_)
                            << QByteArray("\x01\xff\x0a", 3);
    QTest::newRow("empty binary") << k + "B=hex:" << c << "B" << uint(REG_BINARY_) << QByteArray();
    // The number in brackets becomes the value's type and the bytes are stored as given, with no
    // zero added.
    QTest::newRow("typed bytes") << k + "M=hex(7):61,00,00" << c << "M" << uint(REG_MULTI_SZ_)
                                 << QByteArray("a\0\0", 3);
    // The type may also be written with a 0x prefix.
    QTest::newRow("typed bytes, hex type")
        << k + "M=hex(0x2):61,00" << c << "M" << uint(REG_EXPAND_SZ_) << QByteArray("a\0", 2);
    QTest::newRow("bom, comments, last value wins")
        << "\xEF\xBB\xBF; registro\r\n# altro\r\n" + k + "PATH=sz:primo\r\nPATH=sz:secondo\r\n"
        << c << "PATH" << uint(REG_SZ_) << QByteArray("secondo\0", 8);
}

void TestRegistro::leggeValori() {
    QFETCH(QByteArray, testo);
    QFETCH(QString, chiave);
    QFETCH(QString, nome);
    QFETCH(uint, tipo);
    QFETCH(QByteArray, dati);

    const ContenutoRegistro contenuto = LeggiTestoRegistro(testo);
    // Comes first, so a row that was read only in part shows its warning rather than a mismatch in
    // the data.
    QCOMPARE(contenuto.avvisi, QStringList());
    RegistroIni registro(contenuto);
    std::uint32_t tipoLetto = 0;
    QByteArray letti;
    QCOMPARE(Leggi(registro, chiave, nome, &tipoLetto, &letti), ESITO_OK);
    QCOMPARE(tipoLetto, std::uint32_t(tipo));
    QCOMPARE(letti, dati);
}

void TestRegistro::rifiutaRighe_data() {
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<QString>("primoAvviso");

    const QByteArray k = "[HKLM\\K]\n";
    QTest::newRow("value before any key") << QByteArray("V=sz:x\n") << "riga 1: valore fuori da una chiave";
    // The line below the refused header has no valid key either and may add a warning of its own,
    // so only the first one is compared.
    QTest::newRow("unknown root") << QByteArray("[HKEY_ALTROVE\\K]\nV=sz:x\n")
                                  << "riga 1: radice sconosciuta";
    QTest::newRow("key without bracket") << QByteArray("[HKLM\\K\nV=sz:x\n") << "riga 1: chiave senza ']'";
    QTest::newRow("no equals") << k + "V sz:x"
                               << "riga 2: manca '='";
    // The open quote takes in the rest of the line, equals sign included, so the report is the
    // same as for a line without one.
    QTest::newRow("unterminated quote") << k + "\"V=sz:x"
                                        << "riga 2: manca '='";
    // Nine hex digits, one more than 32 bits can hold.
    QTest::newRow("dword too long") << k + "V=dword:100000000"
                                    << "riga 2: dword non valido";
    QTest::newRow("dword not hex") << k + "V=dword:12g4"
                                   << "riga 2: dword non valido";
    QTest::newRow("dword empty") << k + "V=dword:"
                                 << "riga 2: dword non valido";
    QTest::newRow("odd hex digits") << k + "V=hex:1"
                                    << "riga 2: byte non validi";
    QTest::newRow("empty byte") << k + "V=hex:01,,02"
                                << "riga 2: byte non validi";
    QTest::newRow("trailing comma") << k + "V=hex:01,"
                                    << "riga 2: byte non validi";
    QTest::newRow("type not a number") << k + "V=hex(abc):01"
                                       << "riga 2: tipo non valido";
    // 4294967296 is 2 to the 32nd, the first number that does not fit the type field.
    QTest::newRow("type over 32 bits") << k + "V=hex(4294967296):01"
                                       << "riga 2: tipo non valido";
    QTest::newRow("type not closed") << k + "V=hex(7:01"
                                     << "riga 2: tipo non valido";
    QTest::newRow("unknown data kind") << k + "V=qword:01"
                                       << "riga 2: tipo di dato sconosciuto";
}

void TestRegistro::rifiutaRighe() {
    QFETCH(QByteArray, testo);
    QFETCH(QString, primoAvviso);

    const ContenutoRegistro contenuto = LeggiTestoRegistro(testo);
    QVERIFY(!contenuto.avvisi.isEmpty());
    QCOMPARE(contenuto.avvisi.first(), primoAvviso);
    RegistroIni registro(contenuto);
    std::uint32_t tipo = 0;
    QByteArray dati;
    // A refused line must leave no value behind. Any status but success will do, since in some
    // rows the key itself was refused as well.
    QVERIFY(Leggi(registro, QStringLiteral("K"), QStringLiteral("V"), &tipo, &dati) != ESITO_OK);
}

void TestRegistro::sopportaTestoQualsiasi_data() {
    QTest::addColumn<QByteArray>("testo");

    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator generatore(20240613);
    QByteArray casuale(64 * 1024, '\0');
    for (char &c : casuale)
        c = char(generatore.bounded(256));
    // Random text made of the format's own characters finds more corners.
    QByteArray simboli;
    const QByteArray alfabeto = "[]\\=\"@:,()x0aF9 \t\r\nszdwordhex;#HKLM";
    // Characters are drawn evenly from the alphabet, so brackets, quotes and line ends turn up far
    // more often than among random bytes.
    for (int i = 0; i < 64 * 1024; ++i)
        simboli.append(alfabeto.at(int(generatore.bounded(alfabeto.size()))));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << casuale;
    QTest::newRow("format characters at random") << simboli;
    QTest::newRow("zero bytes") << QByteArray(4096, '\0');
    // The length is given because the literal holds a zero byte: nine bytes of header line and
    // nine of value line.
    QTest::newRow("zero bytes in a string") << QByteArray("[HKLM\\K]\nV=sz:a\0b\n", 18);
    // About a million digits without a comma, to try a single very long item.
    QTest::newRow("one long line") << "[HKLM\\K]\nV=hex:" + QByteArray(1 << 20, 'f');
    QTest::newRow("brackets only") << QByteArray("[\n]\n[]\n[[[]]]\n[\\]\n=\n\"\n\"\"=\n");
    QTest::newRow("lone carriage returns") << QByteArray("[HKLM\\K]\rV=sz:x\r\r");
}

// No warning or value is expected in particular. The parser has to return, and what it kept must
// have the form its type calls for.
void TestRegistro::sopportaTestoQualsiasi() {
    QFETCH(QByteArray, testo);

    const ContenutoRegistro contenuto = LeggiTestoRegistro(testo);
    // Whatever was kept obeys the rules of its type.
    for (const auto &valori : contenuto.chiavi) {
        for (const ValoreRegistro &v : valori) {
            if (v.tipo == REG_SZ_) {
                // Holds for an empty string too, which is stored as a single zero byte.
                QVERIFY(v.dati.endsWith('\0'));
            } else if (v.tipo == REG_DWORD_) {
                QCOMPARE(v.dati.size(), 4);
            }
        }
    }
}

// Rows sit on both sides of the limit. The last column is the size reported back, which is the
// size needed when the data does not fit.
void TestRegistro::regoleDelBuffer_data() {
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<uint>("buffer");
    QTest::addColumn<long>("esito");
    QTest::addColumn<uint>("dimensione");

    // 1023 characters and the final zero fill the buffer exactly; one more character makes 1025
    // bytes and is refused.
    QTest::newRow("string of 1023 characters fits 1024")
        << "V=sz:" + QByteArray(1023, 'a') << 1024u << ESITO_OK << 1024u;
    QTest::newRow("string of 1024 characters needs 1025")
        << "V=sz:" + QByteArray(1024, 'a') << 1024u << ESITO_DATI_ECCEDENTI << 1025u;
    // The last byte is written without a comma, so 1023 repeats and one more make 1024 bytes.
    QTest::newRow("1024 bytes fit") << "V=hex:" + QByteArray("01,").repeated(1023) + "01" << 1024u << ESITO_OK
                                    << 1024u;
    QTest::newRow("1025 bytes do not")
        << "V=hex:" + QByteArray("01,").repeated(1024) + "01" << 1024u << ESITO_DATI_ECCEDENTI << 1025u;
    QTest::newRow("dword in a small buffer") << QByteArray("V=dword:1") << 3u << ESITO_DATI_ECCEDENTI << 4u;
}

void TestRegistro::regoleDelBuffer() {
    QFETCH(QByteArray, riga);
    QFETCH(uint, buffer);
    QFETCH(long, esito);
    QFETCH(uint, dimensione);

    RegistroIni registro(LeggiTestoRegistro("[HKLM\\K]\n" + riga));
    ChiaveRegistro chiave = 0;
    QCOMPARE(registro.ApriChiave(HKEY_LOCAL_MACHINE_, QStringLiteral("K"), 0, 0x2003F, &chiave), ESITO_OK);
    // The 16 extra bytes are a guard area: the call is told only about the first part, so a write
    // beyond it would change the pattern checked at the end.
    QByteArray spazio(int(buffer) + 16, '\x55');
    std::uint32_t dim = buffer;
    std::uint32_t tipo = 0;
    QCOMPARE(registro.LeggiValore(chiave, QStringLiteral("V"), &tipo, spazio.data(), &dim), esito);
    // Checked for both outcomes, so a caller whose buffer was too small learns how much room to
    // provide.
    QCOMPARE(dim, std::uint32_t(dimensione));
    // Nothing is written past the buffer's end.
    QCOMPARE(spazio.mid(int(buffer)), QByteArray(16, '\x55'));
}

void TestRegistro::chiaviEHandle() {
    RegistroIni registro(LeggiTestoRegistro("[HKLM\\Vuota]\n[HKCU\\K]\nV=sz:x\n"));
    // Starts with a value other than zero, so the zero found after the failed open must have been
    // written by the call.
    ChiaveRegistro chiave = 99;
    QCOMPARE(registro.ApriChiave(HKEY_LOCAL_MACHINE_, QStringLiteral("Assente"), 0, 0x2003F, &chiave),
             ESITO_NON_TROVATO);
    QCOMPARE(chiave, ChiaveRegistro(0));
    // Same path under another root is another key.
    QCOMPARE(registro.ApriChiave(HKEY_LOCAL_MACHINE_, QStringLiteral("K"), 0, 0x2003F, &chiave),
             ESITO_NON_TROVATO);

    // A header with no values under it still makes a key: opening it succeeds, and only reading a
    // value fails.
    QCOMPARE(registro.ApriChiave(HKEY_LOCAL_MACHINE_, QStringLiteral("Vuota"), 0, 0x2003F, &chiave),
             ESITO_OK);
    char dati[8] = {};
    std::uint32_t dim = sizeof dati;
    std::uint32_t tipo = 0;
    QCOMPARE(registro.LeggiValore(chiave, QStringLiteral("V"), &tipo, dati, &dim), ESITO_NON_TROVATO);
    QCOMPARE(registro.ChiudiChiave(chiave), ESITO_OK);
    // A closed key is no key any more.
    dim = sizeof dati;
    // The number is the same as before, but closing has ended its meaning, so both a read and a
    // second close are refused.
    QCOMPARE(registro.LeggiValore(chiave, QStringLiteral("V"), &tipo, dati, &dim), ESITO_HANDLE_ERRATO);
    QCOMPARE(registro.ChiudiChiave(chiave), ESITO_HANDLE_ERRATO);
    // The key exists, with its name matched in either case, so the refusal comes from having
    // nowhere to store the handle.
    QCOMPARE(registro.ApriChiave(HKEY_CURRENT_USER_, QStringLiteral("k"), 0, 0x2003F, nullptr),
             ESITO_HANDLE_ERRATO);
}

// A reserve value answers only where the text gives none. It is added after the text has been
// read, and still does not replace a value found there.
void TestRegistro::riservaSoloDoveIlFileTace() {
    const QString chiave = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    // The 17 characters of the path and the final zero make 18 bytes.
    const ValoreRegistro riserva{REG_SZ_, QByteArray("/usr/bin/hardinfo\0", 18)};

    // Empty text has no key either, so the reserve must make the key openable as well as the value
    // readable.
    RegistroIni senzaChiave(LeggiTestoRegistro(QByteArray()));
    senzaChiave.AggiungiRiserva(HKEY_LOCAL_MACHINE_, chiave, QStringLiteral("PATH"), riserva);
    std::uint32_t tipo = 0;
    QByteArray dati;
    QCOMPARE(Leggi(senzaChiave, chiave, QStringLiteral("PATH"), &tipo, &dati), ESITO_OK);
    QCOMPARE(dati, riserva.dati);

    RegistroIni conValore(
        LeggiTestoRegistro("[HKLM\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=sz:/opt/mio\n"));
    conValore.AggiungiRiserva(HKEY_LOCAL_MACHINE_, chiave, QStringLiteral("PATH"), riserva);
    QCOMPARE(Leggi(conValore, chiave, QStringLiteral("PATH"), &tipo, &dati), ESITO_OK);
    QCOMPARE(dati, QByteArray("/opt/mio\0", 9));
}

void TestRegistro::leggeIlFile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("registro.ini"));
    {
        // The inner block closes the file, so its content is written out before it is read back.
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[HKLM\\K]\r\nV=dword:00000007\r\n");
    }
    std::uint32_t tipo = 0;
    QByteArray dati;
    auto registro = RegistroIni::DaFile(percorso);
    QCOMPARE(Leggi(*registro, QStringLiteral("K"), QStringLiteral("V"), &tipo, &dati), ESITO_OK);
    QCOMPARE(dati, QByteArray("\x07\0\0\0", 4));

    // A missing file, or a folder in its place, is an empty registry.
    QVERIFY(
        RegistroIni::DaFile(cartella.filePath(QStringLiteral("assente.ini")))->Contenuto().chiavi.isEmpty());
    // A folder exists but cannot be read as a file, so this takes another path than a name that is
    // not there.
    QVERIFY(RegistroIni::DaFile(cartella.path())->Contenuto().chiavi.isEmpty());
}

// Nothing here needs a window, so the test runs with a core application and no display.
QTEST_GUILESS_MAIN(TestRegistro)
#include "tst_registro.moc"
