// The tables read on first use only, once, from the first folder that has
// them; a missing or damaged file gives its Italian message.
#include "ntc/caricamento.h"
#include "sito/archiviontc.h"
#include "support/file.h"
#include "tabelleprova.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// A copy of the source tree's tables in a folder of the test's own.
bool CopiaTabelle(const QString &cartella) {
    // QFile::copy never overwrites, so the target folder must not hold either file yet; the first
    // failed copy ends the loop with false, and the caller's QVERIFY stops the test there.
    for (const char *nome : {"reticolo.csv", "isole.csv"}) {
        if (!QFile::copy(CartellaDatiSorgente() + QLatin1Char('/') + QLatin1String(nome),
                         cartella + QLatin1Char('/') + QLatin1String(nome))) {
            return false;
        }
    }
    return true;
}

// The archive's messages show paths with the platform's separators, so the expected text has to be
// converted the same way; where the separator is already '/', the path comes back unchanged.
QString Nativo(const QString &percorso) {
    return QDir::toNativeSeparators(percorso);
}

} // namespace

// Each test builds its own ArchivioNtc over a temporary folder, because an archive keeps its first
// outcome: the shared one behind TabelleSorgente could not show a first reading or a failure.
class TestArchivioNtc : public QObject {
    Q_OBJECT

private slots:
    // Nothing is read until the first call; later calls give the same
    // tables without reading again (the files are gone by then).
    void unaSolaLettura() {
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        QVERIFY(CopiaTabelle(cartella.path()));
        // The first folder is never created, so the archive has to pass over it and settle on the
        // second; the check on cartella below confirms which one was used.
        ArchivioNtc archivio({cartella.filePath(QStringLiteral("nessuna")), cartella.path()});
        QVERIFY(!archivio.Letto());
        const EsitoTabelleNtc &primo = archivio.Tabelle(Brivona::FonteRegionale::Correnti().decimale);
        QVERIFY(archivio.Letto());
        // The message argument can be evaluated even when the check passes, hence the guard:
        // error() is asked for only on a failed outcome.
        QVERIFY2(primo.ok(), qPrintable(primo.ok() ? QString() : primo.error().messaggio));
        QCOMPARE(primo.value()->reticolo.nodi().size(), Ntc::NodiReticolo);
        QCOMPARE(primo.value()->isole.gruppi.size(), Ntc::GruppiIsole);
        QCOMPARE(primo.value()->cartella, cartella.path());
        // The address is kept, not a copy, so the last check proves that the second call hands
        // back the very same object and not equal tables read again.
        const TabelleNtc *tabelle = primo.value().get();
        QVERIFY(QFile::remove(cartella.filePath(QStringLiteral("reticolo.csv"))));
        QVERIFY(QFile::remove(cartella.filePath(QStringLiteral("isole.csv"))));
        QCOMPARE(archivio.Tabelle(Brivona::FonteRegionale::Correnti().decimale).value().get(), tabelle);
    }

    void fileMancantiODanneggiati_data() {
        QTest::addColumn<QByteArray>("reticolo"); // null: no file
        QTest::addColumn<QByteArray>("isole");    // null: no file
        QTest::addColumn<QString>("messaggio");   // %1: the folder, %2: its file, %3: our text of ENOENT

        const QByteArray reticolo = LeggiFile(CartellaDatiSorgente() + QStringLiteral("/reticolo.csv"));
        const QByteArray isole = LeggiFile(CartellaDatiSorgente() + QStringLiteral("/isole.csv"));
        // Dropping the last byte takes away the final line end, so the last row is whole to the
        // eye but counts as cut.
        QByteArray troncato = reticolo;
        troncato.chop(1);
        QByteArray lettera = reticolo;
        // Line 3, field 4 (ag at 30 years) made a word.
        const qsizetype riga3 = lettera.indexOf('\n', lettera.indexOf('\n') + 1) + 1;
        qsizetype campo4 = riga3;
        for (int i = 0; i < 3; ++i) {
            campo4 = lettera.indexOf(',', campo4) + 1;
        }
        // The replaced length stops short of the next comma, so the row keeps its number of fields
        // and only the number itself is wrong.
        lettera.replace(campo4, lettera.indexOf(',', campo4) - campo4, "zero");

        // With no grid file the folder does not qualify at all, so the message lists the folders
        // searched and names no single file.
        QTest::newRow("no folder holds the grid")
            << QByteArray() << QByteArray()
            << "I dati di pericolosità sismica (reticolo.csv) non si trovano in nessuna delle cartelle: %1.";
        QTest::newRow("grid cut") << troncato << isole
                                  << "Il file dei dati di pericolosità «%2» è troncato: l'ultima riga non "
                                     "termina.";
        QTest::newRow("a word for a number")
            << lettera << isole << "Il file dei dati di pericolosità «%2», riga 3, campo 4: non è un numero.";
        // The grid alone makes the folder the chosen one; the missing islands then show up as a
        // file that cannot be opened, with the system's reason.
        QTest::newRow("islands missing")
            << reticolo << QByteArray() << "Il file dei dati di pericolosità «%2» non si può aprire: %3.";
    }
    void fileMancantiODanneggiati() {
        QFETCH(QByteArray, reticolo);
        QFETCH(QByteArray, isole);
        QFETCH(QString, messaggio);
        QTemporaryDir cartella;
        QVERIFY(cartella.isValid());
        // The file the message should name: the grid, unless the row leaves out the islands. When
        // both are absent the choice has no effect, as that text has no %2.
        QString guasto = cartella.filePath(QStringLiteral("reticolo.csv"));
        if (!reticolo.isNull()) {
            QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("reticolo.csv")), reticolo));
        }
        if (!isole.isNull()) {
            QVERIFY(ScriviFile(cartella.filePath(QStringLiteral("isole.csv")), isole));
        } else {
            guasto = cartella.filePath(QStringLiteral("isole.csv"));
        }
        ArchivioNtc archivio({cartella.path()});
        const EsitoTabelleNtc &esito = archivio.Tabelle(Brivona::FonteRegionale::Correnti().decimale);
        QVERIFY(!esito.ok());
        // The markers are replaced by name because QString::arg fills the lowest one present: in a
        // text that has only %2 and %3, the folder would end up in the place of the file.
        QCOMPARE(esito.error().messaggio,
                 messaggio.replace(QStringLiteral("%1"), Nativo(cartella.path()))
                     .replace(QStringLiteral("%2"), Nativo(guasto))
                     .replace(QStringLiteral("%3"), QStringLiteral("il file non esiste")));
        // One attempt: the same answer afterwards, even with the files put right.
        QVERIFY(QFile::remove(cartella.filePath(QStringLiteral("isole.csv"))) || isole.isNull());
        // The old copy had to go first, since QFile::copy refuses an existing target. In the row
        // without islands this completes the folder, so a new reading would succeed and the
        // refusal can only be the remembered one.
        QVERIFY(QFile::copy(CartellaDatiSorgente() + QStringLiteral("/isole.csv"),
                            cartella.filePath(QStringLiteral("isole.csv"))));
        QVERIFY(!archivio.Tabelle(Brivona::FonteRegionale::Correnti().decimale).ok());
    }
};

QTEST_GUILESS_MAIN(TestArchivioNtc)
#include "tst_archiviontc.moc"
