// The same spectrum under every kind of regional settings: the window's
// texts follow the settings, the file's data lines never do, the start-up
// messages come exactly where the settings are unusable, digits are ASCII.
#include "engine/griglia.h"
#include "formati/filespettro.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/generale.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grigliavalori.h"
#include "shell/frmmain.h"
#include "support/file.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "ui/dialogocomune.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;
using Brivona::Prove::Fonte;
using Brivona::Prove::LeggiFile;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::RegionaliFissate;

namespace {

const QStringList Locali = {QStringLiteral("it_IT"), QStringLiteral("en_US"), QStringLiteral("de_DE"),
                            QStringLiteral("fr_FR"), QStringLiteral("de_CH"), QStringLiteral("es_ES"),
                            QStringLiteral("pt_BR"), QStringLiteral("ru_RU"), QStringLiteral("ar_EG"),
                            QStringLiteral("C")};

// Only ASCII digits, blanks, signs and the two regional characters.
bool SoloCifreAscii(const QString &testo, const SeparatoriRegionali &s) {
    for (QChar c : testo) {
        const bool ascii = c.unicode() < 128 && !c.isLetter();
        if (!ascii && c != s.decimale && c != s.migliaia)
            return false;
    }
    return true;
}

// The data lines of the example file, written with a dot whatever the settings.
QByteArray PrimeRigheDati() {
    return QByteArrayLiteral("Periodo       Sd\r\n"
                             "0             0.35\r\n"
                             "0.15          0.5833333\r\n"
                             "0.2           0.5833333\r\n");
}

// Types the text key by key; characters outside ASCII (U+066B) come as the
// text of a key event, as an input method delivers them.
void Digita(QWidget *casella, const QString &testo) {
    for (QChar c : testo) {
        if (c.unicode() < 128) {
            QTest::keyClick(casella, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, casella, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, casella, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

QByteArray DopoRigaUno(const QByteArray &file) {
    return file.mid(file.indexOf("\r\n") + 2);
}

} // namespace

class TestMatriceLocale : public QObject {
    Q_OBJECT
private slots:
    void finestra_data();
    void finestra();
    void fileSpettro_data();
    void fileSpettro();
    void avvio_data();
    void avvio();
    void riga_data();
    void riga();
};

void TestMatriceLocale::finestra_data() {
    QTest::addColumn<QString>("locale");
    // Not the settings whose grouping is the decimal character: there the
    // window's own "0,3" reads as 3 (the start-up check warns about them).
    for (const QString &l : Locali)
        QTest::newRow(qPrintable(l)) << l;
}

// Every number the window writes uses the settings' two characters and
// ASCII digits: the defaults, the soil labels, the boxes, Sd, the table, and
// a grouped circular frequency.
void TestMatriceLocale::finestra() {
    QFETCH(QString, locale);
    const RegionaliFissate regionali(locale);
    const SeparatoriRegionali &s = regionali.separatori;
    MessaggiRegistrati messaggi;
    frmDocument finestra;
    finestra.show();
    const QString d(s.decimale);
    const auto casella = [&](const char *nome) {
        return finestra.findChild<QLineEdit *>(QLatin1String(nome))->text();
    };
    QCOMPARE(casella("TxtQ"), QStringLiteral("1") + d + QStringLiteral("5"));
    QCOMPARE(casella("txtT(0)"), QStringLiteral("0") + d + QStringLiteral("3"));
    QCOMPARE(casella("txtT(1)"), QStringLiteral(" 3") + d + QStringLiteral("333"));
    QCOMPARE(casella("txtT(2)"), QStringLiteral(" 20") + d + QStringLiteral("94"));
    QCOMPARE(casella("txtSd"), QStringLiteral(" 0") + d + QStringLiteral("583"));
    const QStringList soli = {QStringLiteral("1"), QStringLiteral("0") + d + QStringLiteral("15"),
                              QStringLiteral("0") + d + QStringLiteral("4"), QStringLiteral("2")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(finestra.findChild<QLabel *>(QStringLiteral("LblSTBCD(%1)").arg(i))->text(), soli[i]);
    const TabellaValori &tabella = finestra.Grid1()->Tabella();
    QCOMPARE(tabella.righe, 23);
    QCOMPARE(tabella.Testo(1, 1), QStringLiteral(" 0"));
    QCOMPARE(tabella.Testo(1, 2), QStringLiteral(" 0") + d + QStringLiteral("350"));
    QCOMPARE(tabella.Testo(22, 1), QStringLiteral(" 4") + d + QStringLiteral("00"));
    for (int r = 1; r < tabella.righe; ++r)
        for (int c = 0; c < 3; ++c)
            QVERIFY2(SoloCifreAscii(tabella.Testo(r, c), s), qPrintable(tabella.Testo(r, c)));

    // 1234 Hz: the circular frequency 7753.45 has four integer digits, grouped.
    QLineEdit *frequenza = finestra.findChild<QLineEdit *>(QStringLiteral("txtT(1)"));
    frequenza->selectAll();
    QTest::keyClicks(frequenza, QStringLiteral("1234"));
    const QString gruppo = s.migliaia.isNull() ? QString() : QString(s.migliaia);
    QCOMPARE(casella("txtT(2)"), QStringLiteral(" 7") + gruppo + QStringLiteral("753"));
    QCOMPARE(finestra.Stato().T, 1.0f / 1234.0f);
    for (QLineEdit *riga : finestra.findChildren<QLineEdit *>())
        QVERIFY2(
            SoloCifreAscii(riga->objectName() == QLatin1String("txtTitolo") ? QString() : riga->text(), s),
            qPrintable(riga->objectName() + QLatin1Char(' ') + riga->text()));
    QVERIFY(messaggi.ricevuti.isEmpty());
}

void TestMatriceLocale::fileSpettro_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("q"); // typed as a user of those settings types 1.5
    for (const QString &l : Locali) {
        const QChar d = Fonte(l).decimale;
        QTest::newRow(qPrintable(l)) << l << QStringLiteral("1") + d + QStringLiteral("5");
    }
    // Where grouping and decimal are one character, only the dot reads as a point.
    QTest::newRow("uguali") << QStringLiteral("uguali") << QStringLiteral("1.5");
}

// "Scrive File" and the command-line tool write the same data lines under
// every setting; only line 1, a name, carries the regional character.
void TestMatriceLocale::fileSpettro() {
    QFETCH(QString, locale);
    QFETCH(QString, q);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());

    QByteArray riferimento;
    {
        const RegionaliFissate c(QStringLiteral("C"));
        StatoSpettro stato;
        ParametriSuolo(stato, 1);
        stato.Zona = 1;
        stato.Suolo = 1;
        stato.q = 1.5f;
        AccelerazioneZona(stato, 1);
        stato.NumPunti = 21;
        CalcolaSpettro(stato);
        riferimento = DopoRigaUno(TestoFileSpettro(QStringLiteral("x"), stato));
    }
    QVERIFY(riferimento.startsWith(PrimeRigheDati()));
    QCOMPARE(riferimento.count("\r\n"), 23);

    const RegionaliFissate regionali(locale);
    MessaggiRegistrati messaggi;
    DialogoComune dialogo;
    QString offerto;
    dialogo.ImpostaRisponditore([&](const RichiestaDialogo &richiesta) {
        offerto = richiesta.nomeFile;
        return RispostaDialogo{true, cartella.filePath(QStringLiteral("spettro.txt")),
                               richiesta.filtroScelto};
    });
    frmDocument finestra(nullptr, &dialogo);
    QLineEdit *txtQ = finestra.findChild<QLineEdit *>(QStringLiteral("TxtQ"));
    txtQ->selectAll();
    Digita(txtQ, q);
    QTest::mouseClick(finestra.findChild<QPushButton *>(QStringLiteral("cmdFile")), Qt::LeftButton);
    QVERIFY(messaggi.ricevuti.isEmpty());
    const QByteArray file = LeggiFile(cartella.filePath(QStringLiteral("spettro.txt")));
    QCOMPARE(file.left(file.indexOf("\r\n")), QByteArray("spettro"));
    QCOMPARE(DopoRigaUno(file), riferimento);
    const QChar d = regionali.separatori.decimale;
    QCOMPARE(offerto, d == QLatin1Char('.')
                          ? QStringLiteral("Spettro-Zona=1-Suolo=1-q=1.txt")
                          : QStringLiteral("Spettro-Zona=1-Suolo=1-q=1") + d + QStringLiteral("5.txt"));
    if (locale == QLatin1String("uguali"))
        return; // no real locale to hand to the tool

    // The tool, by --locale and by LC_ALL.
    for (const bool perAmbiente : {false, true}) {
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("LANG"));
        ambiente.remove(QStringLiteral("LC_NUMERIC"));
        ambiente.insert(QStringLiteral("LC_ALL"), perAmbiente && locale != QLatin1String("C")
                                                      ? locale + QStringLiteral(".UTF-8")
                                                      : QStringLiteral("C"));
        processo.setProcessEnvironment(ambiente);
        QStringList argomenti = {QStringLiteral("--fattore-q=1.5")};
        if (!perAmbiente)
            argomenti << QStringLiteral("--locale=") + locale;
        processo.start(QStringLiteral(BRIVONA_SPETTRO), argomenti);
        QVERIFY(processo.waitForFinished(30000));
        QCOMPARE(processo.exitCode(), 0);
        const QByteArray uscita = processo.readAllStandardOutput();
        QCOMPARE(DopoRigaUno(uscita), riferimento);
        QCOMPARE(QString::fromUtf8(uscita.left(uscita.indexOf("\r\n"))),
                 QStringLiteral("Spettro-Zona=1-Suolo=1-q=1") + d + QStringLiteral("5"));
    }
}

void TestMatriceLocale::avvio_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("messaggi"); // titles at start-up
    QTest::addColumn<QStringList>("senzaNonAvvisare");
    const QStringList nessuno;
    const QStringList avviso = {QStringLiteral("ATTENZIONE ")};
    for (const QString &l : Locali) {
        const SeparatoriRegionali s = Fonte(l);
        const bool virgolaPunto = s.migliaia == QLatin1Char(',') && s.decimale == QLatin1Char('.');
        QTest::newRow(qPrintable(l)) << l << nessuno << (virgolaPunto ? avviso : nessuno);
    }
    QTest::newRow("uguali") << QStringLiteral("uguali") << QStringList{QStringLiteral("ERRORE")}
                            << QStringList{QStringLiteral("ERRORE")};
}

// The main window's start-up shows a message only for unusable settings;
// the advisory about "," grouping with a "." decimal only without NonAvvisare.
void TestMatriceLocale::avvio() {
    QFETCH(QString, locale);
    QFETCH(QStringList, messaggi);
    QFETCH(QStringList, senzaNonAvvisare);
    const RegionaliFissate regionali(locale);
    {
        MessaggiRegistrati registrati;
        frmMain principale;
        principale.show();
        QTRY_VERIFY(principale.Caricato());
        QStringList titoli;
        for (const Messaggio &m : registrati.ricevuti)
            titoli << m.titolo;
        QCOMPARE(titoli, messaggi);
        // The first window reads and shows numbers with the regional characters.
        const auto *q = principale.findChild<QLineEdit *>(QStringLiteral("TxtQ"));
        QVERIFY(q != nullptr);
        QCOMPARE(q->text(), QStringLiteral("1") + regionali.separatori.decimale + QStringLiteral("5"));
    }
    MessaggiRegistrati registrati;
    QLineEdit nascosto;
    class Casella : public SupportoTesto {
    public:
        explicit Casella(QLineEdit &r) : riga(r) {}
        void Nascondi() override { riga.hide(); }
        void ImpostaTesto(const QString &t) override { riga.setText(t); }
        QString Testo() const override { return riga.text(); }
        QLineEdit &riga;
    } casella(nascosto);
    ControllaSeparatori(FonteRegionale::Correnti(), casella, registrati);
    QStringList titoli;
    for (const Messaggio &m : registrati.ricevuti)
        titoli << m.titolo;
    QCOMPARE(titoli, senzaNonAvvisare);
}

void TestMatriceLocale::riga_data() {
    QTest::addColumn<QString>("locale");
    for (const QString &l : Locali)
        QTest::newRow(qPrintable(l)) << l;
}

// The tool's value table under each locale: the settings' characters,
// ASCII digits, the same numbers.
void TestMatriceLocale::riga() {
    QFETCH(QString, locale);
    const SeparatoriRegionali s = Fonte(locale);
    QProcess processo;
    processo.start(QStringLiteral(BRIVONA_SPETTRO),
                   {QStringLiteral("--locale=") + locale, QStringLiteral("--tabella"), QStringLiteral("-n"),
                    QStringLiteral("20000")});
    QVERIFY(processo.waitForFinished(30000));
    QCOMPARE(processo.exitCode(), 0);
    const QList<QByteArray> righe = processo.readAllStandardOutput().split('\n');
    QCOMPARE(QString::fromUtf8(righe.at(1)),
             QStringLiteral("1\t 0\t 0") + s.decimale + QStringLiteral("350"));
    // Row numbers above 999 are the general text: never grouped.
    const QString ultima = QString::fromUtf8(righe.at(righe.size() - 2));
    const QString numero = QString::number(righe.size() - 2);
    QVERIFY2(ultima.startsWith(numero + QStringLiteral("\t 4") + s.decimale + QStringLiteral("00\t")),
             qPrintable(ultima));
    for (const QByteArray &r : righe)
        QVERIFY2(SoloCifreAscii(QString::fromUtf8(r)
                                    .remove(QLatin1Char('\t'))
                                    .remove(QLatin1Char('T'))
                                    .remove(QStringLiteral("Sd")),
                                s),
                 r.constData());
}

QTEST_MAIN(TestMatriceLocale)
#include "tst_matricelocale.moc"
