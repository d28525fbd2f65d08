/*
 * Checks how a value is read from a registry key and how the system-information program is found
 * and started from two registered places. Registries are built from registry-file text, either
 * directly in memory or through a file in a temporary folder, and are mostly wrapped in an
 * observer that records openings, buffer sizes and keys still open. The starter and the message
 * sink are usually recorders too, so a test compares what was started and which messages came with
 * what the row expects. PATH, the saved setting and the global starter are shared by the whole
 * process: init and cleanup set them up and put them back around each test row.
 */
#include "accessori/registro.h"
#include "accessori/sysinfo.h"
#include "registrazioni.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;
using namespace Brivona::Test;

namespace {

// Compared character by character with the message received, so a change of wording in the program
// has to be made here too.
const QString kMessaggio = QStringLiteral("Informazioni sul sistema non disponibili in questa fase.");

// Wraps a registry and notes the keys opened and whether each was closed.
class RegistroOsservato : public Registro {
public:
    // The observer owns the wrapped registry and passes calls on to it unchanged, so the results a
    // test sees are the inner registry's own.
    explicit RegistroOsservato(std::unique_ptr<Registro> interno) : m_interno(std::move(interno)) {}
    long ApriChiave(std::uint32_t radice, const QString &sottochiave, std::uint32_t opzioni,
                    std::uint32_t accesso, ChiaveRegistro *chiave) override {
        // Noted before the call, so a key that turns out to be missing is listed too: with nothing
        // registered the tests still expect both paths here.
        aperte.append(sottochiave);
        accessi.append(accesso);
        const long esito = m_interno->ApriChiave(radice, sottochiave, opzioni, accesso, chiave);
        // A failed opening yields nothing to close, so it must not count; otherwise inUso would
        // stay at 1 after a missing key.
        if (esito == ESITO_OK)
            ++inUso;
        return esito;
    }
    long LeggiValore(ChiaveRegistro chiave, const QString &nome, std::uint32_t *tipo, char *dati,
                     std::uint32_t *dimensione) override {
        // The size is noted before the call because it is passed by pointer and the inner registry
        // can overwrite it with the length of the data.
        buffer.append(*dimensione);
        return m_interno->LeggiValore(chiave, nome, tipo, dati, dimensione);
    }
    long ChiudiChiave(ChiaveRegistro chiave) override {
        const long esito = m_interno->ChiudiChiave(chiave);
        // Lowered on a successful closing alone, so a wrong or repeated close that the inner
        // registry refuses cannot hide a key left open.
        if (esito == ESITO_OK)
            --inUso;
        return esito;
    }
    QStringList aperte;
    QList<std::uint32_t> accessi;
    QList<std::uint32_t> buffer;
    // Openings minus closings that succeeded: 0 after a call means that it closed what it opened,
    // also on its error paths.
    int inUso = 0;

private:
    std::unique_ptr<Registro> m_interno;
};

// Returns false when the file cannot be opened or is written short, so callers wrap it in QVERIFY.
// The file is replaced if it exists.
bool Scrivi(const QString &percorso, const QByteArray &testo, bool eseguibile = false) {
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size())
        return false;
    // QFile buffers its writes; closing puts the bytes on disk before the file is read or run by
    // another part of the test.
    file.close();
    // The owner's execute bit is what lets the scripts written here pass for programs.
    if (eseguibile)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// The section headers end with a line feed so that a test can append its value lines directly.
// Both carry the root, which the two paths below leave out because ApriChiave gets it as a
// separate argument.
const QByteArray kChiave1 = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n";
const QByteArray kChiave2 = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n";
const QString kPercorso1 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kPercorso2 = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

} // namespace

// QtTest calls init and cleanup around each test function, and around each row of the ones with
// data, so rows share no folder and no PATH. A slot ending in _data supplies the rows of the slot
// with the same name.
class TestSysInfo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getKeyValue_data();
    void getKeyValue();
    void getKeyValueDatiSenzaFine();
    void startSysInfo_data();
    void startSysInfo();
    void startSysInfoConIlProgrammaVero();
    void registroDiSistemaDalleImpostazioni();
    void programmaDelDesktopPerIlPrimoTentativo();

private:
    // Held by pointer so that init can replace it with a fresh folder; replacing or destroying it
    // removes the folder and its contents.
    std::unique_ptr<QTemporaryDir> m_cartella;
    QByteArray m_pathOriginale;
};

// A failed check here makes QtTest skip the test function, so the tests can rely on the folder and
// its path subfolder.
void TestSysInfo::init() {
    m_cartella = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cartella->isValid());
    // No desktop program of the machine may answer for the registry.
    m_pathOriginale = qgetenv("PATH");
    QVERIFY(QDir(m_cartella->path()).mkdir(QStringLiteral("path")));
    // PATH becomes one empty folder. The desktop test later puts its own programs there, and
    // scripts run from it can use shell builtins but no external commands.
    qputenv("PATH", m_cartella->filePath(QStringLiteral("path")).toLocal8Bit());
}

void TestSysInfo::cleanup() {
    // Runs after a failed test as well, so one failure does not leave the next test with the
    // narrowed PATH.
    qputenv("PATH", m_pathOriginale);
    // One test installs the address of a local recorder; clearing it here keeps the global from
    // pointing at a variable that is gone.
    ImpostaAvvio(nullptr);
    // QSettings outlives the process, so a name left behind would lead later runs to a file in a
    // deleted folder.
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona"))
        .remove(QStringLiteral("Settings/FileRegistro"));
}

// Columns: the value lines of key K, the result expected from GetKeyValue, and the text expected
// in its output argument, which starts as "prima".
void TestSysInfo::getKeyValue_data() {
    QTest::addColumn<QByteArray>("righe");
    QTest::addColumn<bool>("letto");
    QTest::addColumn<QString>("valore");

    QTest::newRow("string") << QByteArray("V=sz:C:\\Programmi\\msinfo32.exe") << true
                            << "C:\\Programmi\\msinfo32.exe";
    // 1023 characters and the closing zero byte fill the 1024-byte buffer exactly; the next row
    // needs 1025 bytes, so the read fails and the output is emptied.
    QTest::newRow("string of 1023 characters")
        << "V=sz:" + QByteArray(1023, 'a') << true << QString(1023, 'a');
    QTest::newRow("string of 1024 characters fails") << "V=sz:" + QByteArray(1024, 'a') << false << "";
    // The bytes are a, b, 0, c, 0: the text stops at the first zero, so "c" is lost although it
    // lies within the stored length.
    QTest::newRow("string ends at its first zero byte")
        << QByteArray("V=hex(1):61,62,00,63,00") << true << "ab";
    QTest::newRow("dword as decimal") << QByteArray("V=dword:0000002a") << true << "42";
    // 0x00010000 is 65536. Its zero bytes would cut the value short if it were treated as text.
    QTest::newRow("dword with zero bytes inside") << QByteArray("V=dword:00010000") << true << "65536";
    QTest::newRow("dword zero") << QByteArray("V=dword:00000000") << true << "0";
    // 0xffffffff read as a signed number would give -1.
    QTest::newRow("dword is unsigned") << QByteArray("V=dword:ffffffff") << true << "4294967295";
    // A type that is neither string nor dword still counts as read: the result is true and the
    // output keeps "prima". The start tests depend on this for a PATH of another type.
    QTest::newRow("binary leaves the value") << QByteArray("V=hex:41,42") << true << "prima";
    QTest::newRow("expandable string leaves the value") << QByteArray("V=hex(2):41,00") << true << "prima";
    // 1024 times "00," and a last "00" make 1025 bytes, one more than the buffer holds, so the
    // size decides before the type does.
    QTest::newRow("binary of 1025 bytes fails")
        << "V=hex:" + QByteArray("00,").repeated(1024) + "00" << false << "";
    QTest::newRow("value missing") << QByteArray("Altro=sz:x") << false << "";
}

void TestSysInfo::getKeyValue() {
    QFETCH(QByteArray, righe);
    QFETCH(bool, letto);
    QFETCH(QString, valore);

    RegistroOsservato registro(
        std::make_unique<RegistroIni>(LeggiTestoRegistro("[HKLM\\K]\n" + righe + "\n")));
    const QString chiave = QStringLiteral("K");
    const QString nome = QStringLiteral("V");
    // A value other than empty, so that "left alone" and "emptied" can be told apart afterwards.
    QString keyVal = QStringLiteral("prima");
    QCOMPARE(GetKeyValue(registro, HKEY_LOCAL_MACHINE_, chiave, nome, keyVal), letto);
    QCOMPARE(keyVal, valore);
    QCOMPARE(registro.accessi, QList<std::uint32_t>{0x2003F});
    // A single entry: the value is read once with a fixed buffer, with no earlier call to ask for
    // its length.
    QCOMPARE(registro.buffer, QList<std::uint32_t>{1024});
    QCOMPARE(registro.inUso, 0);
    // The names given stay as they were.
    QCOMPARE(chiave, QStringLiteral("K"));
    QCOMPARE(nome, QStringLiteral("V"));

    // No key at all: false, empty, nothing left open.
    QString altro = QStringLiteral("prima");
    QVERIFY(!GetKeyValue(registro, HKEY_LOCAL_MACHINE_, QStringLiteral("Assente"), nome, altro));
    QCOMPARE(altro, QString());
    QCOMPARE(registro.inUso, 0);
}

void TestSysInfo::getKeyValueDatiSenzaFine() {
    // 1024 bytes without a zero byte have no end as a text: an error for the
    // caller, and the key is closed all the same.
    RegistroOsservato registro(std::make_unique<RegistroIni>(
        LeggiTestoRegistro("[HKLM\\K]\nV=hex:" + QByteArray("41,").repeated(1023) + "41\n")));
    QString keyVal;
    // Passes for this exception type alone; returning normally or throwing another type fails the
    // test.
    QVERIFY_THROWS_EXCEPTION(
        DatiRegistroSenzaFine,
        GetKeyValue(registro, HKEY_LOCAL_MACHINE_, QStringLiteral("K"), QStringLiteral("V"), keyVal));
    // The key must be closed while the exception leaves GetKeyValue, which a close placed after
    // the read would miss.
    QCOMPARE(registro.inUso, 0);
}

// Each row gives the registry text, what stands at the program's place, whether the starter
// succeeds, and what must follow: programs started, keys opened in order, and whether a message
// came.
void TestSysInfo::startSysInfo_data() {
    QTest::addColumn<QByteArray>("registro");
    QTest::addColumn<QString>("fileNellaCartella"); // "file", "folder" or "" for MSINFO32.EXE in <tmp>/prog
    QTest::addColumn<bool>("avvioRiesce");
    QTest::addColumn<QStringList>("avviati"); // "<tmp>" stands for the temporary folder
    QTest::addColumn<QStringList>("chiaviAperte");
    QTest::addColumn<bool>("messaggio");

    const QStringList soloPrimo{kPercorso1};
    const QStringList entrambi{kPercorso1, kPercorso2};
    QTest::newRow("try 1 started as it is")
        << kChiave1 + "PATH=sz:/opt/info/msinfo32\n" + kChiave2 + "MSINFO=sz:<tmp>/prog\n"
        << "file" << true << QStringList{"/opt/info/msinfo32"} << soloPrimo << false;
    // Try 2 would succeed here, so falling through to it would show up as a second opened key and
    // a second start.
    QTest::newRow("try 1 fails to start: message, try 2 not read")
        << kChiave1 + "PATH=sz:<tmp>/assente\n" + kChiave2 + "MSINFO=sz:<tmp>/prog\n"
        << "file" << false << QStringList{"<tmp>/assente"} << soloPrimo << true;
    // The read succeeds without setting the path, so the starter gets an empty string. The
    // expected list holds one empty entry, which differs from the empty list of a start not
    // attempted.
    QTest::newRow("try 1 of another type: empty path, message")
        << kChiave1 + "PATH=hex:41\n"
        << "" << false << QStringList{""} << soloPrimo << true;
    QTest::newRow("try 2 folder holding the program")
        << kChiave2 + "MSINFO=sz:<tmp>/prog\n"
        << "file" << true << QStringList{"<tmp>/prog/MSINFO32.EXE"} << entrambi << false;
    QTest::newRow("try 2 folder holding the program, start fails")
        << kChiave2 + "MSINFO=sz:<tmp>/prog\n"
        << "file" << false << QStringList{"<tmp>/prog/MSINFO32.EXE"} << entrambi << true;
    QTest::newRow("try 2 folder without the program") << kChiave2 + "MSINFO=sz:<tmp>/prog\n"
                                                      << "" << true << QStringList{} << entrambi << true;
    // The name exists but is a folder, so a check for existence alone would wrongly start it.
    QTest::newRow("try 2 names a folder called like the program")
        << kChiave2 + "MSINFO=sz:<tmp>/prog\n"
        << "folder" << true << QStringList{} << entrambi << true;
    // The dword is read as the text "1", which names no folder with the program in it, so nothing
    // is started.
    QTest::newRow("try 2 of another type") << kChiave2 + "MSINFO=dword:00000001\n"
                                           << "file" << true << QStringList{} << entrambi << true;
    // The exception of the endless data must end as the ordinary message and not leave
    // StartSysInfo.
    QTest::newRow("try 2 data without an end")
        << kChiave2 + "MSINFO=hex:" + QByteArray("41,").repeated(1023) + "41\n"
        << "file" << true << QStringList{} << entrambi << true;
    QTest::newRow("nothing registered")
        << QByteArray() << "file" << true << QStringList{} << entrambi << true;
}

void TestSysInfo::startSysInfo() {
    QFETCH(QByteArray, registro);
    QFETCH(QString, fileNellaCartella);
    QFETCH(bool, avvioRiesce);
    QFETCH(QStringList, avviati);
    QFETCH(QStringList, chiaviAperte);
    QFETCH(bool, messaggio);

    const QString tmp = m_cartella->path();
    QVERIFY(QDir(tmp).mkdir(QStringLiteral("prog")));
    const QString programma = tmp + QStringLiteral("/prog/MSINFO32.EXE");
    if (fileNellaCartella == QLatin1String("file"))
        QVERIFY(Scrivi(programma, "#!/bin/sh\n", true));
    else if (fileNellaCartella == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(programma));
    const QString percorsoFile = m_cartella->filePath(QStringLiteral("registro.ini"));
    // The registry text of the rows is fixed at compile time, so the folder's real path is put in
    // for "<tmp>" here, and likewise in the expected starts below.
    QVERIFY(Scrivi(percorsoFile, QByteArray(registro).replace("<tmp>", tmp.toUtf8())));

    RegistroOsservato osservato(RegistroIni::DaFile(percorsoFile));
    AvvioRegistrato avvio;
    avvio.esito = avvioRiesce;
    MessaggiRegistrati messaggi;
    StartSysInfo(osservato, avvio, messaggi);

    QStringList attesi;
    for (const QString &a : avviati)
        attesi << QString(a).replace(QLatin1String("<tmp>"), tmp);
    QCOMPARE(avvio.avviati, attesi);
    QCOMPARE(osservato.aperte, chiaviAperte);
    QCOMPARE(osservato.inUso, 0);
    if (messaggio) {
        // Exactly one message: two failed tries must not give two.
        QCOMPARE(messaggi.ricevuti.size(), 1);
        QCOMPARE(messaggi.ricevuti.first().testo, kMessaggio);
        QCOMPARE(messaggi.ricevuti.first().titolo, QStringLiteral("Brivona"));
    } else {
        QCOMPARE(messaggi.ricevuti.size(), 0);
    }
}

void TestSysInfo::startSysInfoConIlProgrammaVero() {
    // The real starter, on real files: a program that leaves a mark is
    // started from the registered folder; a missing one gives the message.
    const QString tmp = m_cartella->path();
    QVERIFY(QDir(tmp).mkdir(QStringLiteral("prog")));
    const QString segno = m_cartella->filePath(QStringLiteral("avviato"));
    QVERIFY(Scrivi(tmp + QStringLiteral("/prog/MSINFO32.EXE"),
                   "#!/bin/sh\necho si > '" + segno.toUtf8() + "'\n", true));
    RegistroIni registro(LeggiTestoRegistro(
        kChiave2 + "MSINFO=sz:" + m_cartella->filePath(QStringLiteral("prog")).toUtf8() + "\n"));
    MessaggiRegistrati messaggi;
    StartSysInfo(registro, AvvioCorrente(), messaggi);
    QCOMPARE(messaggi.ricevuti.size(), 0);
    // The program runs on its own after StartSysInfo returns, so its mark is awaited for up to 10
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(segno), 10000);

    RegistroIni mancante(LeggiTestoRegistro(kChiave1 + "PATH=sz:" + tmp.toUtf8() + "/non-esiste\n"));
    StartSysInfo(mancante, AvvioCorrente(), messaggi);
    // The recorder is the one used above, where it held 0 messages, so this 1 comes from the
    // missing program.
    QCOMPARE(messaggi.ricevuti.size(), 1);
    QCOMPARE(messaggi.ricevuti.first().testo, kMessaggio);
}

void TestSysInfo::registroDiSistemaDalleImpostazioni() {
    // The registry file is the one the setting names, read at each use.
    const QString percorsoFile = m_cartella->filePath(QStringLiteral("altro.ini"));
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona"))
        .setValue(QStringLiteral("Settings/FileRegistro"), percorsoFile);
    QCOMPARE(PercorsoFileRegistro(), percorsoFile);
    AvvioRegistrato avvio;
    ImpostaAvvio(&avvio);
    MessaggiRegistrati messaggi;
    ImpostaMessaggi(&messaggi);

    // The named file does not exist yet. That counts as a registry with nothing in it: no start,
    // one message.
    StartSysInfo();
    QCOMPARE(avvio.avviati, QStringList());
    QCOMPARE(messaggi.ricevuti.size(), 1);

    QVERIFY(Scrivi(percorsoFile, kChiave1 + "PATH=sz:/opt/info/msinfo32\n"));
    StartSysInfo();
    QCOMPARE(avvio.avviati, QStringList{QStringLiteral("/opt/info/msinfo32")});
    // Still 1: the second call started the program and added no message.
    QCOMPARE(messaggi.ricevuti.size(), 1);
    // The global must let go of the local recorder before it goes out of scope.
    ImpostaMessaggi(nullptr);
}

void TestSysInfo::programmaDelDesktopPerIlPrimoTentativo() {
    // With nothing registered for try 1, a desktop system-information
    // program on PATH answers it; a registered path still comes first.
    const QString cartellaPath = m_cartella->filePath(QStringLiteral("path"));
    const QString kinfocenter = cartellaPath + QStringLiteral("/kinfocenter");
    QVERIFY(Scrivi(kinfocenter, "#!/bin/sh\n", true));
    QVERIFY(Scrivi(cartellaPath + QStringLiteral("/gnome-system-monitor"), "#!/bin/sh\n", true));
    const QString percorsoFile = m_cartella->filePath(QStringLiteral("registro.ini"));
    QSettings(QStringLiteral("Brivona"), QStringLiteral("Brivona"))
        .setValue(QStringLiteral("Settings/FileRegistro"), percorsoFile);
    AvvioRegistrato avvio;
    MessaggiRegistrati messaggi;

    // The registry file has not been written yet, so the answer can come only from the programs on
    // PATH.
    StartSysInfo(*RegistroSistema(), avvio, messaggi);
    QCOMPARE(avvio.avviati, QStringList{kinfocenter}); // the first of the list found

    QVERIFY(Scrivi(percorsoFile, kChiave1 + "PATH=sz:/opt/info/msinfo32\n"));
    StartSysInfo(*RegistroSistema(), avvio, messaggi);
    // Both desktop programs are still on PATH, so this shows the registered path being preferred
    // to them.
    QCOMPARE(avvio.avviati.last(), QStringLiteral("/opt/info/msinfo32"));
    QCOMPARE(messaggi.ricevuti.size(), 0);
}

QTEST_GUILESS_MAIN(TestSysInfo)
#include "tst_sysinfo.moc"
