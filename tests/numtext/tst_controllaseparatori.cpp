/*
 * Runs ControllaSeparatori on real and artificial regional settings and checks what it leaves
 * behind: the separators returned, the text in the holder and the messages sent, in order. Each
 * row gets a fresh CasellaFinta and a fresh message recorder, so rows do not see each other's
 * effects. A second test swaps the program-wide message receiver and then captures standard error
 * to see what the default one writes. The regional source and the receiver are shared state, which
 * cleanup puts back.
 */
#include "numtext/generale.h"
#include "numtext/supporti.h"
#include "support/regionalifissate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

using namespace Brivona;
using namespace Brivona::Prove;

Q_DECLARE_METATYPE(Brivona::IconaMessaggio)

namespace {

// The three texts, written out piece by piece.
QString TestoMessaggio1(const QString &decimale) {
    // Lines are separated by a lone carriage return, character 13, here and in message 2, while
    // the advisory uses carriage return plus line feed. The texts are compared whole, so the two
    // must not be made uniform.
    return QStringLiteral("Errore nelle impostazioni internazionali del pannello di controllo.") + QChar(13) +
           QStringLiteral("Il separatore decimale è stato impostato come ") + QChar(u'"') + decimale +
           QChar(u'"') + QChar(13) +
           QStringLiteral("E' stato impostato lo stesso carattere per il simbolo raggruppamento cifre.") +
           QChar(13) + QStringLiteral("Cambiare il simbolo raggruppamento cifre e riavviare il programma.");
}

QString TestoMessaggio2() {
    return QStringLiteral("Errore sconosciuto nelle impostazioni internazionali del pannello di controllo.") +
           QChar(13) + QStringLiteral("Provare a cambiare i simboli del separatore decimale") + QChar(13) +
           QStringLiteral("e del raggruppamento cifre e riavviare il programma.");
}

QString TestoAvvertenza() {
    const QString crlf = QString(QChar(13)) + QChar(10);
    const QChar virgolette(u'"');
    // The quoted point and comma are fixed, not parameters: the rows that expect this text all
    // have exactly that pair. The double space before the later quoted comma is part of the
    // expected text.
    return QStringLiteral("E' impostato come separatore decimale ") + virgolette + QChar(u'.') + virgolette +
           QStringLiteral(" e come separatore delle migliaia ") + virgolette + QChar(u',') + virgolette +
           crlf + QStringLiteral("Se la lingua è Italiano è meglio usare la  ") + virgolette + QChar(u',') +
           virgolette + QStringLiteral(" come separatore decimale.") + crlf +
           QStringLiteral("Il programma funzionerà comunque correttamente se si usa ") +
           QStringLiteral("come separatore delle migliaia lo spazio,") + crlf +
           QStringLiteral("impostazione consigliata perchè elimina qualunque ambiguità.") + crlf +
           QStringLiteral("Il tastierino numerico inserisce il separatore decimale scelto nelle impostazioni "
                          "internazionali.");
}

Messaggio Uno(const QString &decimale) {
    return {QStringLiteral("ERRORE"), TestoMessaggio1(decimale), IconaMessaggio::Errore};
}
Messaggio Due() {
    return {QStringLiteral("ERRORE"), TestoMessaggio2(), IconaMessaggio::Errore};
}
Messaggio Avvertenza() {
    // The space at the end of the title is expected too, since titles are compared in full.
    return {QStringLiteral("ATTENZIONE "), TestoAvvertenza(), IconaMessaggio::Avviso};
}

} // namespace

using ListaMessaggi = QList<Messaggio>;
Q_DECLARE_METATYPE(ListaMessaggi)

class TestControllaSeparatori : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void controllo_data();
    void controllo();
    void messaggiPredefiniti();
};

// QTest calls this after each row and each test, even a failed one, so a test that stops halfway
// cannot leave its recorder installed after the object is gone.
void TestControllaSeparatori::cleanup() {
    FonteRegionale::Ripristina();
    ImpostaMessaggi(nullptr);
}

void TestControllaSeparatori::controllo_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("nonAvvisare");
    QTest::addColumn<QChar>("decimale");
    QTest::addColumn<QChar>("migliaia");
    QTest::addColumn<QString>("casella"); // the holder's text afterwards
    QTest::addColumn<ListaMessaggi>("attesi");

    // The text put in the holder before the check. A row that still expects it afterwards states
    // that the check never wrote there.
    const QString prima = QStringLiteral("prima");
    QTest::newRow("it") << "it_IT" << false << QChar(u',') << QChar(u'.') << "1.234.567,8" << ListaMessaggi{};
    QTest::newRow("en with NonAvvisare")
        << "en_US" << true << QChar(u'.') << QChar(u',') << "1,234,567.8" << ListaMessaggi{};
    // The same separators as the row above with the flag off, so the advisory is the only
    // difference; the values returned do not change.
    QTest::newRow("en without NonAvvisare")
        << "en_US" << false << QChar(u'.') << QChar(u',') << "1,234,567.8" << ListaMessaggi{Avvertenza()};
    QTest::newRow("C without NonAvvisare")
        << "C" << false << QChar(u'.') << QChar(u',') << "1,234,567.8" << ListaMessaggi{Avvertenza()};
    QTest::newRow("fr") << "fr_FR" << false << QChar(u',') << QChar(u'\u202F')
                        << QStringLiteral("1\u202F234\u202F567,8") << ListaMessaggi{};
    // A decimal point alone does not bring the advisory: here the grouping is an apostrophe, not a
    // comma.
    QTest::newRow("de_CH") << "de_CH" << false << QChar(u'.') << QChar(u'\u2019')
                           << QStringLiteral("1\u2019234\u2019567.8") << ListaMessaggi{};
    QTest::newRow("es") << "es_ES" << false << QChar(u',') << QChar(u'.') << "1.234.567,8" << ListaMessaggi{};
    QTest::newRow("ar") << "ar_EG" << false << QChar(u'\u066B') << QChar(u'\u066C')
                        << QStringLiteral("1\u066C234\u066C567\u066B8") << ListaMessaggi{};
    // An identical pair brings message 2, yet the check goes on: the holder is filled and both
    // separators are returned as they are.
    QTest::newRow("grouping like decimal")
        << "uguali" << false << QChar(u',') << QChar(u',') << "1,234,567,8" << ListaMessaggi{Due()};
    // Message 2 warns, but the digit 2 is not kept as grouping afterwards.
    QTest::newRow("no grouping: message 2, no digit taken for grouping")
        << "senza" << false << QChar(u'.') << QChar() << "1234567.8" << ListaMessaggi{Due()};
    // The check stops after message 1: no read-back, no advisory.
    QTest::newRow("grouping of code 0")
        << "zero" << false << QChar(u'.') << QChar() << prima << ListaMessaggi{Uno(QStringLiteral("."))};
    // The flag is on and message 1 still arrives, so it silences the advisory but not the errors.
    QTest::newRow("grouping of code 0, Italian decimal")
        << "zero-it" << true << QChar(u',') << QChar() << prima << ListaMessaggi{Uno(QStringLiteral(","))};
}

void TestControllaSeparatori::controllo() {
    QFETCH(QString, locale);
    QFETCH(bool, nonAvvisare);
    QFETCH(QChar, decimale);
    QFETCH(QChar, migliaia);
    QFETCH(QString, casella);
    QFETCH(ListaMessaggi, attesi);

    // This one setting is built by hand, a comma with a null grouping, instead of being looked up
    // by name through Fonte.
    const SeparatoriRegionali regionali =
        locale == QLatin1String("zero-it") ? SeparatoriRegionali{QChar(u','), QChar(), true} : Fonte(locale);
    CasellaFinta finta;
    finta.testo = QStringLiteral("prima");
    MessaggiRegistrati messaggi;

    const SeparatoriRegionali trovati = ControllaSeparatori(regionali, finta, messaggi, nonAvvisare);

    QVERIFY(finta.nascosta);
    QCOMPARE(trovati.decimale, decimale);
    QCOMPARE(trovati.migliaia, migliaia);
    QCOMPARE(finta.testo, casella);
    // Sizes are compared first. A mismatch ends the test, so the loop cannot index past the
    // shorter list.
    QCOMPARE(messaggi.ricevuti.size(), attesi.size());
    for (qsizetype i = 0; i < attesi.size(); ++i) {
        QCOMPARE(messaggi.ricevuti[i].titolo, attesi[i].titolo);
        QCOMPARE(messaggi.ricevuti[i].testo, attesi[i].testo);
        QCOMPARE(messaggi.ricevuti[i].icona, attesi[i].icona);
    }
}

void TestControllaSeparatori::messaggiPredefiniti() {
    MessaggiRegistrati registrati;
    ImpostaMessaggi(&registrati);
    // Addresses are compared, since what matters is that the very object installed is the one in
    // use. Passing nullptr afterwards brings the default receiver back.
    QCOMPARE(&MessaggiCorrenti(), static_cast<Messaggi *>(&registrati));
    ImpostaMessaggi(nullptr);
    QVERIFY(&MessaggiCorrenti() != static_cast<Messaggi *>(&registrati));

    // The default writes the title and text to standard error and returns.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("stderr.txt"));
    // Anything still buffered has to go to the real standard error before the stream is
    // redirected, or it would end up in the file.
    std::fflush(stderr);
    // freopen closes the original descriptor, so this duplicate is the only way to restore
    // standard error afterwards.
    const int salvato = ::dup(STDERR_FILENO);
    QVERIFY(salvato >= 0);
    QVERIFY(std::freopen(QFile::encodeName(percorso).constData(), "w", stderr) != nullptr);
    MessaggiCorrenti().Mostra(Due());
    // Pushes the message into the file while the stream still points there. Left until after dup2,
    // buffered text would go to the restored standard error and the file would be read without it.
    std::fflush(stderr);
    ::dup2(salvato, STDERR_FILENO);
    ::close(salvato);

    QFile scritto(percorso);
    QVERIFY(scritto.open(QIODevice::ReadOnly));
    const QString letto = QString::fromUtf8(scritto.readAll());
    QVERIFY2(letto.contains(QLatin1String("ERRORE")), qPrintable(letto));
    // The lines are looked for one at a time, which leaves open how the default receiver writes
    // the carriage returns between them.
    QVERIFY2(letto.contains(QLatin1String("Provare a cambiare i simboli del separatore decimale")),
             qPrintable(letto));
    QVERIFY2(letto.contains(QLatin1String("e del raggruppamento cifre e riavviare il programma.")),
             qPrintable(letto));
}

QTEST_GUILESS_MAIN(TestControllaSeparatori)
#include "tst_controllaseparatori.moc"
