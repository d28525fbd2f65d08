// The bash completion of brivona-spettro, in a bash that loads
// bash-completion and the file as an interactive shell does: what a Tab
// offers after the words typed, against the tool's own tables where it has
// them.
#include "cli/opzioni.h"
#include "support/file.h"
#include "support/processo.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

const QString Completamento =
    QDir(QStringLiteral(BRIVONA_SORGENTI)).filePath(QStringLiteral("data/completamento/brivona-spettro"));

// Loads bash-completion ($1) and the completion ($2), then asks the
// function registered for brivona-spettro to complete the words after them
// (the last one is the word under the cursor), and prints the answers. The
// line is the words parted by blanks, but for a "=" that was typed with no
// blank around it.
const char *const Sessione = R"(
source "$1" || exit 3
source "$2" || exit 3
funzione=$(complete -p brivona-spettro 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$funzione" ] || exit 4
shift 2
COMP_WORDS=(brivona-spettro "$@")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=brivona-spettro
for ((i = 1; i < ${#COMP_WORDS[@]}; i++)); do
    if [[ ${COMP_WORDS[i]} == = || ${COMP_WORDS[i - 1]} == = ]]; then
        COMP_LINE+=${COMP_WORDS[i]}
    else
        COMP_LINE+=" ${COMP_WORDS[i]}"
    fi
done
COMP_POINT=${#COMP_LINE}
COMPREPLY=()
"$funzione" brivona-spettro "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
)";

QStringList Testi(const QList<QLatin1StringView> &nomi) {
    QStringList testi;
    for (QLatin1StringView nome : nomi) {
        testi.append(nome);
    }
    return testi;
}

// Built from the tool's own option table, so an option added there and not to the completion fails
// the rows that expect this list.
QStringList OpzioniLunghe() {
    QStringList opzioni;
    for (const Cli::NomeOpzione &nome : Cli::NomiOpzioni()) {
        opzioni.append(QStringLiteral("--") + nome.lunga);
    }
    return opzioni;
}

// An option whose breve is null has no short form. Without the check it would add an entry that no
// completion could offer.
QStringList OpzioniBrevi() {
    QStringList opzioni;
    for (const Cli::NomeOpzione &nome : Cli::NomiOpzioni()) {
        if (!nome.breve.isNull()) {
            opzioni.append(QStringLiteral("-") + nome.breve);
        }
    }
    return opzioni;
}

// Makes the comparison in completa() one of sets: the order of the answers and a repeated answer
// make no difference. The list is taken by value, so the caller's stays as it was.
QStringList Ordinate(QStringList lista) {
    lista.sort();
    lista.removeDuplicates();
    return lista;
}

} // namespace

class TestCompletamento : public QObject {
    Q_OBJECT

private slots:
    void sintassi();
    void completa_data();
    void completa();
};

// bash reads the file without a syntax error.
void TestCompletamento::sintassi() {
    QProcess processo;
    // With -n bash parses the file and runs none of it, so this test works without bash-completion
    // installed.
    processo.start(QStringLiteral("bash"), {QStringLiteral("-n"), Completamento});
    const EsitoProcesso esito = Concluso(processo);
    QCOMPARE(QString::fromUtf8(esito.err), QString());
    QCOMPARE(esito.codice, 0);
}

// Each row holds the words typed after the command and the complete set of answers expected. The
// last word is the one being completed, so "" stands for a Tab right after a blank.
void TestCompletamento::completa_data() {
    QTest::addColumn<QStringList>("parole");
    QTest::addColumn<QStringList>("attese");
    // The words as bash splits the line: "--formato=cs" is "--formato", "=",
    // "cs" (the "=" is one of its word breaks).
    QTest::newRow("formato") << QStringList{"--formato", ""} << Testi(Cli::NomiFormati());
    // Sessione puts no blank before the "=" or before the word after it, so COMP_LINE becomes
    // "brivona-spettro --formato=cs" and COMP_CWORD is 3, the index of "cs".
    QTest::newRow("formato dopo =") << QStringList{"--formato", "=", "cs"}
                                    << QStringList{"csi", "csv", "csv-regionale"};
    QTest::newRow("spettro") << QStringList{"-z", "2", "--spettro", ""} << Testi(Cli::NomiSpettri());
    QTest::newRow("spettro iniziato")
        << QStringList{"--spettro", "sld"} << QStringList{"sld", "sld-verticale"};
    QTest::newRow("opzioni lunghe") << QStringList{"--"} << OpzioniLunghe();
    QTest::newRow("tutte le opzioni") << QStringList{"-"} << OpzioniLunghe() + OpzioniBrevi();
    QTest::newRow("opzioni dopo un valore")
        << QStringList{"-z", "2", "--st"} << QStringList{"--stato", "--stazionaria"};
    // With a zone the soils B, C and E are one choice, offered as the single word "B,C,E"; the
    // rows with --sito or --siti expect five separate letters. So the answer depends on words
    // before the option.
    QTest::newRow("suolo dell'ordinanza")
        << QStringList{"-z", "3", "-s", ""} << QStringList{"A", "B,C,E", "D"};
    QTest::newRow("suolo del sito") << QStringList{"--sito", "42.35,13.4", "-s", ""}
                                    << QStringList{"A", "B", "C", "D", "E"};
    QTest::newRow("suolo dei siti") << QStringList{"--siti", "=", "s.txt", "--suolo", ""}
                                    << QStringList{"A", "B", "C", "D", "E"};
    QTest::newRow("stato") << QStringList{"--sito", "42,13", "--stato", "SL"}
                           << QStringList{"SLC", "SLD", "SLO", "SLV"};
    QTest::newRow("classe") << QStringList{"--classe", "I"} << QStringList{"I", "II", "III", "IV"};
    QTest::newRow("topografia") << QStringList{"--topografia", ""} << QStringList{"T1", "T2", "T3", "T4"};
    QTest::newRow("datum") << QStringList{"--datum", ""} << QStringList{"ed50", "wgs84"};
    QTest::newRow("unita") << QStringList{"--unita", ""} << QStringList{"g", "ms2"};
    QTest::newRow("ascissa") << QStringList{"--ascissa", "f"} << QStringList{"frequenza"};
    QTest::newRow("zona") << QStringList{"-z", ""} << QStringList{"1", "2", "3", "4"};
    QTest::newRow("isole") << QStringList{"--isole", ""} << QStringList{"1", "2", "3", "4", "5"};
    // Files in the test's folder: a.txt, b.svg, c.png, the folder d.
    QTest::newRow("output") << QStringList{"-o", ""} << QStringList{"a.txt", "b.svg", "c.png", "d"};
    QTest::newRow("svg") << QStringList{"--svg", ""} << QStringList{"b.svg", "d"};
    QTest::newRow("png") << QStringList{"--formato", "csv", "--png", ""} << QStringList{"c.png", "d"};
    QTest::newRow("periodi") << QStringList{"--periodi", "a"} << QStringList{"a.txt"};
    QTest::newRow("siti") << QStringList{"--siti", ""} << QStringList{"a.txt", "b.svg", "c.png", "d"};
    // A free number has no list of answers. The row also checks that the files of the test's
    // folder are not offered instead.
    QTest::newRow("numero") << QStringList{"-q", ""} << QStringList{};
}

void TestCompletamento::completa() {
    QFETCH(QStringList, parole);
    QFETCH(QStringList, attese);
    const QString bashCompletion = QStringLiteral(BRIVONA_BASH_COMPLETION);
    if (bashCompletion.isEmpty() || !QFileInfo::exists(bashCompletion))
        QSKIP("bash-completion is not installed");
    // A new folder for each row, used as bash's working directory, so the rows about files see
    // just the names made here.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    for (const char *nome : {"a.txt", "b.svg", "c.png"})
        QVERIFY(ScriviFile(cartella.filePath(QLatin1String(nome)), "x"));
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("d")));
    QProcess processo;
    processo.setWorkingDirectory(cartella.path());
    processo.setProcessEnvironment(AmbienteRegionale(QStringLiteral("C")));
    // The word after the -c script becomes $0. The next two are thus $1 and $2, which Sessione
    // sources, and after its "shift 2" the typed words are all that is left in "$@".
    processo.start(QStringLiteral("bash"),
                   QStringList{QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-c"),
                               QLatin1String(Sessione), QStringLiteral("bash"), bashCompletion,
                               Completamento} +
                       parole);
    const EsitoProcesso esito = Concluso(processo);
    QCOMPARE(QString::fromUtf8(esito.err), QString());
    // Sessione exits with 3 when one of the two files cannot be loaded and with 4 when no function
    // is registered for the command.
    QCOMPARE(esito.codice, 0);
    // For an empty COMPREPLY printf still writes one newline. Skipping empty parts turns that into
    // an empty list, which the "numero" row expects.
    const QStringList offerte = QString::fromUtf8(esito.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(Ordinate(offerte).join(QLatin1Char(' ')), Ordinate(attese).join(QLatin1Char(' ')));
}

QTEST_GUILESS_MAIN(TestCompletamento)
#include "tst_completamento.moc"
