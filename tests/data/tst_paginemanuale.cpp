// The manual pages against the programs' own options: every option the tool's
// option table holds (or the program's --help lists) is an entry of its page,
// and the page has no entry for an option the program does not know.
#include "cli/opzioni.h"
#include "support/file.h"
#include "support/processo.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

QString Pagina(const char *nome) {
    return QDir(QStringLiteral(BRIVONA_SORGENTI)).filePath(QStringLiteral("data/man/") + QLatin1String(nome));
}

// The options named in the tags of the page's entries (the line after each
// .TP), with the page's escapes and fonts taken out: "-z", "--zona", ...
QStringList OpzioniDellaPagina(const QByteArray &pagina) {
    static const QRegularExpression font(QStringLiteral(R"(\\f[BIRP])"));
    static const QRegularExpression opzione(QStringLiteral(R"((?<![\w/-])--?[A-Za-z][A-Za-z0-9-]*)"));
    QStringList trovate;
    const QList<QByteArray> righe = pagina.split('\n');
    for (qsizetype i = 0; i + 1 < righe.size(); ++i) {
        if (righe[i].trimmed() != ".TP") {
            continue;
        }
        QString voce = QString::fromUtf8(righe[i + 1]);
        voce.remove(font).replace(QStringLiteral("\\-"), QStringLiteral("-"));
        voce.remove(QRegularExpression(QStringLiteral(R"(^\.[A-Z]+\s*)")));
        QRegularExpressionMatchIterator it = opzione.globalMatch(voce);
        while (it.hasNext()) {
            trovate.append(it.next().captured());
        }
    }
    trovate.sort();
    trovate.removeDuplicates();
    return trovate;
}

// The options of brivona-spettro's option table, as typed.
QStringList OpzioniDelloStrumento() {
    QStringList opzioni;
    for (const Cli::NomeOpzione &nome : Cli::NomiOpzioni()) {
        opzioni.append(QStringLiteral("--") + nome.lunga);
        if (!nome.breve.isNull()) {
            opzioni.append(QStringLiteral("-") + nome.breve);
        }
    }
    opzioni.sort();
    opzioni.removeDuplicates();
    return opzioni;
}

#ifdef BRIVONA_ESEGUIBILE
// The options brivona's --help lists: the lines that start with blanks and a
// "-", each of its "-x" and "--name".
QStringList OpzioniDelProgramma(QString &errore) {
    QProcess processo;
    processo.start(QStringLiteral(BRIVONA_ESEGUIBILE), {QStringLiteral("--help")});
    const EsitoProcesso esito = Concluso(processo);
    if (esito.codice != 0) {
        errore = QStringLiteral("brivona --help: uscita %1, %2").arg(esito.codice).arg(esito.err);
        return {};
    }
    static const QRegularExpression riga(QStringLiteral(R"(^\s+(-[^\s,]+)(?:,\s+(-[^\s,]+))?)"));
    QStringList opzioni;
    for (const QString &testo : QString::fromUtf8(esito.out).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = riga.match(testo);
        if (m.hasMatch()) {
            opzioni.append(m.captured(1));
            if (m.hasCaptured(2)) {
                opzioni.append(m.captured(2));
            }
        }
    }
    opzioni.sort();
    return opzioni;
}
#endif

QString Differenza(const QStringList &a, const QStringList &b) {
    QStringList mancano;
    for (const QString &x : a) {
        if (!b.contains(x)) {
            mancano.append(x);
        }
    }
    return mancano.join(QLatin1Char(' '));
}

} // namespace

class TestPagineManuale : public QObject {
    Q_OBJECT

private slots:
    void opzioni_data();
    void opzioni();
    void senzaAvvisi_data();
    void senzaAvvisi();
};

void TestPagineManuale::opzioni_data() {
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QStringList>("attese");
    QTest::addColumn<QString>("errore");
    QTest::newRow("brivona-spettro") << Pagina("brivona-spettro.1") << OpzioniDelloStrumento() << QString();
#ifdef BRIVONA_ESEGUIBILE
    QString errore;
    const QStringList programma = OpzioniDelProgramma(errore);
    QTest::newRow("brivona") << Pagina("brivona.1") << programma << errore;
#endif
}

void TestPagineManuale::opzioni() {
    QFETCH(QString, pagina);
    QFETCH(QStringList, attese);
    QFETCH(QString, errore);
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // A program without options would make the comparison below pass on
    // anything.
    QVERIFY(attese.contains(QStringLiteral("--help")));
    const QStringList documentate = OpzioniDellaPagina(LeggiFile(pagina));
    QVERIFY2(Differenza(attese, documentate).isEmpty(),
             qPrintable(QStringLiteral("senza voce nella pagina: ") + Differenza(attese, documentate)));
    QVERIFY2(
        Differenza(documentate, attese).isEmpty(),
        qPrintable(QStringLiteral("voce di un'opzione che non c'è: ") + Differenza(documentate, attese)));
}

void TestPagineManuale::senzaAvvisi_data() {
    QTest::addColumn<QString>("pagina");
    QTest::newRow("brivona-spettro") << Pagina("brivona-spettro.1");
    QTest::newRow("brivona") << Pagina("brivona.1");
}

// The page as man renders it, with the warnings Debian's package check asks
// for: none.
void TestPagineManuale::senzaAvvisi() {
    QFETCH(QString, pagina);
    if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty())
        QSKIP("man is not installed");
    QProcess processo;
    QProcessEnvironment ambiente = AmbienteRegionale(QStringLiteral("C.UTF-8"));
    ambiente.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    ambiente.insert(QStringLiteral("MANROFFSEQ"), QString());
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"),
                                           QStringLiteral("UTF-8"), QStringLiteral("-l"), pagina});
    const EsitoProcesso esito = Concluso(processo);
    QCOMPARE(esito.codice, 0);
    QCOMPARE(QString::fromUtf8(esito.err), QString());
    QVERIFY(esito.out.contains("EXIT STATUS"));
}

QTEST_GUILESS_MAIN(TestPagineManuale)
#include "tst_paginemanuale.moc"
