// HTML files as Open loads them into the rich text box: real files, pipes
// and links in temporary folders, the box shown and painted.
#include "support/file.h"
#include "testoricco/filetestoricco.h"
#include "testoricco/html.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Brivona;
using Brivona::Prove::ScriviFile;

namespace {

// Opaque red as QImage keeps it in Format_RGB32, alpha byte ff included. The style sheet's #ff0000
// is the same colour, so one comparison counts both the picture's pixels and the painted
// paragraphs.
constexpr QRgb kRosso = 0xffff0000;

// Watches a FIFO from another thread: whoever opens it for reading is let
// through at once (an open for writing releases it, and the read ends
// empty), so that a reader that should never have opened it cannot hang
// the test, and the opening is recorded.
class SorveglianteFifo {
public:
    explicit SorveglianteFifo(const QString &percorso)
        : m_percorso(QFile::encodeName(percorso)), m_filo([this] { Sorveglia(); }) {}
    // The flag goes up before the join: without it Sorveglia() would loop on and the join never
    // return. Leaving out the join would end the program, as a std::thread may not be destroyed
    // while joinable. The wait is about one sleep of the loop.
    ~SorveglianteFifo() {
        m_fine = true;
        m_filo.join();
    }
    SorveglianteFifo(const SorveglianteFifo &) = delete;
    SorveglianteFifo &operator=(const SorveglianteFifo &) = delete;

    // Once true it stays true, so it may be asked after the load and the painting are over, while
    // the thread still runs.
    bool Aperta() const { return m_aperta; }

private:
    void Sorveglia() {
        while (!m_fine) {
            // Without a reader this open fails at once (ENXIO).
            const int fd = ::open(m_percorso.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // Success means that a reader holds the pipe open. Any failure, not just a missing
            // reader, counts as nobody there and is tried again at the next turn.
            if (fd >= 0) {
                // Recorded before the close: a reader blocked on the pipe gets its end of file
                // from that close, so by the time it returns to the test the flag is already set.
                m_aperta = true;
                ::close(fd);
            }
            // Bounds both how long a blocked reader waits to be released and how long the
            // destructor waits, without keeping a processor busy.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    QByteArray m_percorso;
    std::atomic<bool> m_aperta{false};
    std::atomic<bool> m_fine{false};
    // Declared last because members are initialised in this order: the thread starts at once and
    // reads the path and both flags, which must exist by then.
    std::thread m_filo;
};

// The box as the user sees it: the pixels of pure red.
int PixelRossi(QTextEdit &casella) {
    // A fixed size, with ample room for the 12 x 8 picture and the few lines of text. The function
    // gives -1 when the window never gets exposed, which keeps that failure apart from a box with
    // no red (0).
    casella.resize(400, 300);
    casella.show();
    if (!QTest::qWaitForWindowExposed(&casella))
        return -1;
    // The grab paints the widget, so pictures fetched as late as the painting are included. The
    // conversion guarantees 32 bits per pixel, which the cast of each scan line to QRgb relies on.
    const QImage immagine = casella.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int rossi = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        const QRgb *riga = reinterpret_cast<const QRgb *>(immagine.constScanLine(y));
        for (int x = 0; x < immagine.width(); ++x)
            rossi += riga[x] == kRosso ? 1 : 0;
    }
    return rossi;
}

// 12 x 8 = 96 pixels, all kRosso. PNG is lossless, so the exact comparison in PixelRossi() still
// holds after decoding, provided that the picture is drawn unscaled.
QByteArray PngRosso() {
    QImage immagine(12, 8, QImage::Format_RGB32);
    immagine.fill(kRosso);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    return png;
}

// A box with text of its own, a format and an undo step.
void Prepara(QTextEdit &casella) {
    // Setting the plain text also resets the undo history, so the bold format below is the one
    // step that can be undone.
    casella.setPlainText(QStringLiteral("contenuto precedente"));
    QTextCursor cursore = casella.textCursor();
    cursore.setPosition(0);
    // Positions 0 to 9 select the nine letters of "contenuto"; the bold makes a loss of formatting
    // visible in toHtml().
    cursore.setPosition(9, QTextCursor::KeepAnchor);
    QTextCharFormat grassetto;
    grassetto.setFontWeight(QFont::Bold);
    cursore.mergeCharFormat(grassetto);
    // Moving without KeepAnchor drops the selection. Position 12 lies inside the second word,
    // neither at the start nor at the end, so a cursor reset by a load would show; annidamento()
    // compares with this number.
    cursore.setPosition(12);
    // textCursor() gave a copy: the box's own cursor moves only when it is set back.
    casella.setTextCursor(cursore);
}

// The elements are left open on purpose, so the depth equals the repetitions times the tags in
// apertura: "<table><tr><td>" 7 times gives 21 elements, 7 of them tables.
QByteArray Annidati(const char *apertura, int livelli, const char *fondo) {
    return QByteArray(apertura).repeated(livelli) + fondo;
}

} // namespace

// Qt Test runs each _data function once to collect its rows, then init() and the test function for
// every row. Each row therefore starts from a fresh folder, and the rows cannot hold its path:
// they carry placeholders that risorse() fills in.
class TestHtml : public QObject {
    Q_OBJECT

private slots:
    void init();
    void risorse_data();
    void risorse();
    void annidamento_data();
    void annidamento();
    void normalizzazione_data();
    void normalizzazione();
    void idempotenza_data();
    void idempotenza();

private:
    // Assigning a new folder in init() destroys the previous one, which removes its files from the
    // disk; the last goes with the test object.
    std::unique_ptr<QTemporaryDir> m_base;
};

// The document's folder holds a red picture and a style sheet that paints
// paragraphs red, a pipe, links to the same outside, an SVG picture naming
// the pipe and a style sheet larger than a document may be; the same
// picture and style sheet lie outside it.
void TestHtml::init() {
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    QDir base(m_base->path());
    QVERIFY(base.mkpath(QStringLiteral("documento/sotto")));
    QVERIFY(base.mkpath(QStringLiteral("fuori")));
    const QByteArray css = "p { background-color: #ff0000 }";
    // The same two files in all three places: when a row expects no red, the file it names does
    // exist and is valid, so its place is what keeps it out.
    for (const char *cartella : {"documento", "documento/sotto", "fuori"}) {
        const QString dir = base.filePath(QString::fromLatin1(cartella));
        QVERIFY(ScriviFile(dir + QStringLiteral("/rosso.png"), PngRosso()));
        QVERIFY(ScriviFile(dir + QStringLiteral("/rosso.css"), css));
    }
    const QString documento = base.filePath(QStringLiteral("documento"));
    QVERIFY(::mkfifo(QFile::encodeName(documento + QStringLiteral("/fifo")).constData(), 0600) == 0);
    // The target is relative to the folder of the link, not to the working directory: from
    // documento it leads to fuori. The link's own path lies inside the document's folder, so a
    // check of the path as written would let it through.
    QVERIFY(
        QFile::link(QStringLiteral("../fuori/rosso.png"), documento + QStringLiteral("/collegamento.png")));
    QVERIFY(
        QFile::link(QStringLiteral("../fuori/rosso.css"), documento + QStringLiteral("/collegamento.css")));
    // The SVG is itself a regular file in the folder; what it refers to is the pipe, by absolute
    // path. This covers a reference one step removed from the page.
    QVERIFY(
        ScriviFile(documento + QStringLiteral("/rimando.svg"),
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                   "width=\"12\" height=\"8\"><image width=\"12\" height=\"8\" xlink:href=\"" +
                       QFile::encodeName(documento) + "/fifo\"/></svg>"));
    // Sparse: a size past the limit without the disk space.
    QFile grande(documento + QStringLiteral("/grande.css"));
    QVERIFY(grande.open(QIODevice::WriteOnly));
    // The file starts with the valid red rule, so that reading it in spite of its size, even in
    // part, could show as red.
    QCOMPARE(grande.write(css), css.size());
    QVERIFY(grande.resize(DimensioneMassimaFile + 1));
}

// Whatever a page names, the box shows only what lies in its folder or
// below as a regular file: a device, a pipe or a file outside is left out,
// and the load ends.
void TestHtml::risorse_data() {
    // testa goes into the page's head, corpo into its body; rosso tells whether red must appear or
    // must be wholly absent.
    QTest::addColumn<QString>("testa");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<bool>("rosso");

    // arg() replaces %1 and leaves %CARTELLA%, %FUORI% and %PNG% alone, as no digit follows their
    // percent sign.
    const QString foglio = QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">");
    const QString importa = QStringLiteral("<style>@import \"%1\";</style>");
    const QString immagine = QStringLiteral("<img src=\"%1\">");
    const QString sfondo = QStringLiteral("<p style=\"background-image: url(%1)\">sfondo</p>");

    // The rows that expect red are the counterpart of the refusals below: without them a loader
    // that dropped every resource would pass.
    QTest::newRow("immagine nella cartella") << QString() << immagine.arg("rosso.png") << true;
    QTest::newRow("immagine in una sottocartella") << QString() << immagine.arg("sotto/rosso.png") << true;
    // The folder's path is absolute and brings its own slash, so the result has the three slashes
    // of a file URL with no host.
    QTest::newRow("immagine per URL file nella cartella")
        << QString() << immagine.arg("file://%CARTELLA%/rosso.png") << true;
    QTest::newRow("immagine data:") << QString() << immagine.arg("data:image/png;base64,%PNG%") << true;
    QTest::newRow("sfondo nella cartella") << QString() << sfondo.arg("rosso.png") << true;
    QTest::newRow("foglio di stile nella cartella") << foglio.arg("rosso.css") << QString() << true;
    QTest::newRow("@import nella cartella") << importa.arg("sotto/rosso.css") << QString() << true;

    QTest::newRow("immagine fuori dalla cartella")
        << QString() << immagine.arg("../fuori/rosso.png") << false;
    QTest::newRow("immagine fuori, percorso assoluto")
        << QString() << immagine.arg("%FUORI%/rosso.png") << false;
    QTest::newRow("immagine fuori, URL file")
        << QString() << immagine.arg("file://%FUORI%/rosso.png") << false;
    QTest::newRow("immagine collegata fuori")
        << QString() << immagine.arg("%CARTELLA%/collegamento.png") << false;
    QTest::newRow("sfondo fuori") << QString() << sfondo.arg("%FUORI%/rosso.png") << false;
    QTest::newRow("foglio di stile fuori") << foglio.arg("file://%FUORI%/rosso.css") << QString() << false;
    QTest::newRow("foglio di stile collegato fuori")
        << foglio.arg("%CARTELLA%/collegamento.css") << QString() << false;
    QTest::newRow("@import fuori") << importa.arg("%FUORI%/rosso.css") << QString() << false;

    // /dev/zero never reaches an end of file: a reader that tried to read it whole would not come
    // back, so these rows also check that the load ends.
    QTest::newRow("foglio di stile /dev/zero") << foglio.arg("file:///dev/zero") << QString() << false;
    QTest::newRow("immagine /dev/zero") << QString() << immagine.arg("file:///dev/zero") << false;
    QTest::newRow("sfondo /dev/zero") << QString() << sfondo.arg("/dev/zero") << false;
    QTest::newRow("foglio di stile FIFO") << foglio.arg("file://%CARTELLA%/fifo") << QString() << false;
    QTest::newRow("@import FIFO") << importa.arg("%CARTELLA%/fifo") << QString() << false;
    QTest::newRow("immagine FIFO") << QString() << immagine.arg("%CARTELLA%/fifo") << false;
    QTest::newRow("immagine SVG che rimanda alla FIFO")
        << QString() << immagine.arg("%CARTELLA%/rimando.svg") << false;
    QTest::newRow("foglio di stile oltre il limite")
        << foglio.arg("%CARTELLA%/grande.css") << QString() << false;
}

void TestHtml::risorse() {
    QFETCH(QString, testa);
    QFETCH(QString, corpo);
    QFETCH(bool, rosso);
    const QString cartella = QDir(m_base->path()).filePath(QStringLiteral("documento"));
    // The closing paragraph serves twice: it shows that the page was read even when its resource
    // was left out, and it gives the red style sheet a paragraph to paint.
    QString html = QStringLiteral("<html><head>") + testa + QStringLiteral("</head><body>") + corpo +
                   QStringLiteral("<p>testo</p></body></html>");
    html.replace(QStringLiteral("%CARTELLA%"), cartella)
        .replace(QStringLiteral("%FUORI%"), QDir(m_base->path()).filePath(QStringLiteral("fuori")))
        .replace(QStringLiteral("%PNG%"), QString::fromLatin1(PngRosso().toBase64()));
    // Written into documento, which makes that the folder relative names start from and the
    // boundary for what may be shown.
    const QString percorso = cartella + QStringLiteral("/pagina.html");
    QVERIFY(ScriviFile(percorso, html.toUtf8()));

    QTextEdit casella;
    Prepara(casella);
    EsitoFile esito;
    int rossi = -1;
    bool fifoAperta = false;
    {
        // Loaded, laid out and painted with the pipe watched.
        const SorveglianteFifo sorvegliante(cartella + QStringLiteral("/fifo"));
        esito = CaricaFileRtf(casella, percorso);
        // Painted while the watcher still lives, since a resource may be asked for during layout
        // or painting and not just during the load.
        rossi = PixelRossi(casella);
        fifoAperta = sorvegliante.Aperta();
    }
    // A resource left out is no error of the document: the rows that expect no red must load
    // successfully too.
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QVERIFY(!fifoAperta);
    // The text put there by Prepara() does not contain "testo", so finding it proves that the page
    // replaced or joined the old content.
    QVERIFY2(casella.toPlainText().contains(QStringLiteral("testo")), qPrintable(casella.toPlainText()));
    QVERIFY(rossi >= 0);
    // Half the picture at least: the text cursor may lie over it.
    if (rosso)
        QVERIFY2(rossi >= 12 * 8 / 2, qPrintable(QString::number(rossi)));
    else
        QCOMPARE(rossi, 0);
}

// Nesting past the limits is refused before Qt's reader sees it, with the
// box as it was; up to the limits the document is read.
void TestHtml::annidamento_data() {
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("rifiuto"); // empty: read
    QTest::addColumn<QString>("testo");   // null: not compared

    const QString elementi = QString::fromUtf8(
        "Il documento HTML ha elementi annidati a più di 1000 livelli: non può essere aperto.");
    const QString tabelle =
        QString::fromUtf8("Il documento HTML ha tabelle annidate a più di 6 livelli: non può essere aperto.");

    // The limit is inclusive: 1000 open elements are read, 1001 refused.
    QTest::newRow("1000 div") << Annidati("<div>", 1000, "fondo") << QString() << "fondo";
    QTest::newRow("1001 div") << Annidati("<div>", 1001, "fondo") << elementi << QString();
    // An empty element counts as a level while it lasts: 999 div and the br make 1000, and with
    // one div more the br is the 1001st.
    QTest::newRow("999 div e un a capo") << Annidati("<div>", 999, "a<br>b") << QString() << "a\nb";
    QTest::newRow("1000 div e un a capo") << Annidati("<div>", 1000, "a<br>b") << elementi << QString();
    QTest::newRow("1001 grassetti") << Annidati("<b>", 1001, "fondo") << elementi << QString();
    QTest::newRow("8000 div") << Annidati("<div>", 8000, "fondo") << elementi << QString();
    QTest::newRow("16000 div") << Annidati("<div>", 16000, "fondo") << elementi << QString();
    QTest::newRow("200000 div") << Annidati("<div>", 200000, "fondo") << elementi << QString();
    // Siblings do not add up: the depth never exceeds one here. The expected text is 2000 lines of
    // "x", with chopped(1) taking off the last line break.
    QTest::newRow("2000 div chiusi uno per uno")
        << QByteArray("<div>x</div>").repeated(2000) << QString() << QString("x\n").repeated(2000).chopped(1);
    // Each new p closes the one before, so unclosed paragraphs are siblings as well; the same goes
    // for the li of the next row.
    QTest::newRow("2000 paragrafi senza chiusura")
        << QByteArray("<p>x").repeated(2000) << QString() << QString("x\n").repeated(2000).chopped(1);
    QTest::newRow("2000 voci di elenco senza chiusura")
        << "<ul>" + QByteArray("<li>x").repeated(2000) << QString()
        << QString("x\n").repeated(2000).chopped(1);
    QTest::newRow("6 tabelle") << Annidati("<table><tr><td>", 6, "fondo") << QString() << "fondo";
    // 7 tables make just 21 elements, far below 1000, so it is the separate limit on tables that
    // refuses them.
    QTest::newRow("7 tabelle") << Annidati("<table><tr><td>", 7, "fondo") << tabelle << QString();
    // Other elements in between do not restart the count of tables.
    QTest::newRow("7 tabelle con i div in mezzo")
        << Annidati("<table><tr><td><div><div>", 7, "fondo") << tabelle << QString();
    QTest::newRow("30 tabelle") << Annidati("<table><tr><td>", 30, "fondo") << tabelle << QString();
    QTest::newRow("30 tabelle una dopo l'altra")
        << QByteArray("<table><tr><td>x</td></tr></table>").repeated(30) << QString() << QString();
}

void TestHtml::annidamento() {
    QFETCH(QByteArray, html);
    QFETCH(QString, rifiuto);
    QFETCH(QString, testo);
    QVERIFY(m_base->isValid());
    const QString percorso = QDir(m_base->path()).filePath(QStringLiteral("documento/annidato.html"));
    QVERIFY(ScriviFile(percorso, html));

    QTextEdit casella;
    Prepara(casella);
    // Taken after Prepara() from the box itself, so that the comparison covers the bold format as
    // well as the text.
    const QString prima = casella.toHtml();
    const EsitoFile esito = CaricaFileRtf(casella, percorso);
    if (!rifiuto.isEmpty()) {
        QVERIFY(!esito.ok());
        QCOMPARE(TestoErrore(esito), rifiuto);
        QCOMPARE(casella.toHtml(), prima);
        // toHtml() carries neither the cursor nor the undo history, so these are checked on their
        // own: a refusal must leave both untouched.
        QCOMPARE(casella.textCursor().position(), 12);
        QVERIFY(casella.document()->isUndoAvailable());
        return;
    }
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QVERIFY(!casella.toPlainText().contains(QStringLiteral("precedente")));
    // A null QString means no comparison, while an empty one would be compared. The trimming drops
    // the blank lines that surrounding blocks and tables may leave around the text.
    if (!testo.isNull())
        QCOMPARE(casella.toPlainText().trimmed(), testo);
    // Laid out and painted to the end.
    QVERIFY(PixelRossi(casella) >= 0);
}

// The markup Qt's reader is given, and the same again from it.
void TestHtml::normalizzazione_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("elementi vuoti") << "a<br>b<hr/>c<img src=x>"
                                    << "a<br></br>b<hr></hr>c<img src=\"x\"></img>";
    QTest::newRow("paragrafi") << "<p>uno<p>due<P>tre"
                               << "<p>uno</p><p>due</p><p>tre</p>";
    // The new p closes the bold along with the old paragraph, and the bold is not opened again:
    // "due" comes out plain.
    QTest::newRow("paragrafo oltre un grassetto") << "<p><b>uno<p>due"
                                                  << "<p><b>uno</b></p><p>due</p>";
    // An open div shields the outer paragraph: the inner p does not close it, and at the end all
    // three are closed from the inside out.
    QTest::newRow("paragrafo in un blocco") << "<p>x<div>y<p>z"
                                            << "<p>x<div>y<p>z</p></div></p>";
    // A li closes the previous item of its own list only: "c" ends with the inner list, and "d"
    // then ends "b".
    QTest::newRow("elenchi") << "<ul><li>a<li>b<ul><li>c</ul><li>d</ul>"
                             << "<ul><li>a</li><li>b<ul><li>c</li></ul></li><li>d</li></ul>";
    QTest::newRow("tabella")
        << "<table border=1><tr><td>a<td>b<tr><th>c</table>"
        << "<table border=\"1\"><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>";
    QTest::newRow("definizioni") << "<dl><dt>t<dd>d<dt>u</dl>"
                                 << "<dl><dt>t</dt><dd>d</dd><dt>u</dt></dl>";
    // Closing b also closes the i opened inside it, so the later </i> finds nothing open and is
    // dropped.
    QTest::newRow("chiusure incrociate") << "<b>uno <i>due</b> tre</i>"
                                         << "<b>uno <i>due</i></b> tre";
    QTest::newRow("chiusure senza apertura") << "a</b></p>b"
                                             << "ab";
    // Names become lower case and values get double quotes, with quotes, "<" and "&" escaped
    // inside them. An attribute without a value stays so, and one whose name starts with a quote
    // is dropped.
    QTest::newRow("attributi") << "<p ALIGN=center class='a\"b' data-x nome=\"a<b&c\" \"rotto\"=1>x"
                               << "<p align=\"center\" class=\"a&quot;b\" data-x nome=\"a&lt;b&amp;c\">x</p>";
    // Complete references pass unchanged; a "&" that starts none is escaped.
    QTest::newRow("riferimenti") << "&amp; &nbsp; &#233; &#x20AC; & &; &x"
                                 << "&amp; &nbsp; &#233; &#x20AC; &amp; &amp;; &amp;x";
    QTest::newRow("minore nel testo") << "a < b <3 <"
                                      << "a &lt; b &lt;3 &lt;";
    QTest::newRow("commenti e dichiarazioni") << "<!DOCTYPE html><!-- <b> -->x<?xml y?></ z>"
                                              << "x";
    // Inside style and title a "<" is text, so the b opens no element and needs no closing; ">"
    // stays as it is.
    QTest::newRow("solo testo") << "<style>b > i { x: \"<\" }</style><title>a<b></title>"
                                << "<style>b > i { x: \"&lt;\" }</style><title>a&lt;b></title>";
    // The closing name must match in full: "</styles>" does not end a style, and the rest of the
    // input becomes its content.
    QTest::newRow("stile non chiuso") << "<style>p {}</styles> x"
                                      << "<style>p {}&lt;/styles> x</style>";
    // A tag cut off by the end of the input is discarded whole, and the open paragraph is closed.
    QTest::newRow("marcatore troncato") << "<p>x<b class=\"y"
                                        << "<p>x</p>";
    QTest::newRow("vuoto") << ""
                           << "";
}

void TestHtml::normalizzazione() {
    QFETCH(QString, html);
    QFETCH(QString, atteso);
    const HtmlNormalizzato normalizzato = NormalizzaHtml(html);
    QVERIFY(normalizzato.rifiuto.isEmpty());
    QCOMPARE(normalizzato.html, atteso);
    // The second pass must not escape again: an "&lt;" made by the first has to stay "&lt;" and
    // not become "&amp;lt;".
    const HtmlNormalizzato ancora = NormalizzaHtml(normalizzato.html);
    QVERIFY(ancora.rifiuto.isEmpty());
    QCOMPARE(ancora.html, atteso);
}

// Markup made of random pieces: its normal form is its own normal form.
void TestHtml::idempotenza_data() {
    QTest::addColumn<quint32>("seme");
    // Fixed seeds give the same markup at every run, so a failure can be repeated from the row's
    // name.
    for (const quint32 seme : {3274u, 1u, 2024u, 77u})
        QTest::newRow(qPrintable(QString::number(seme))) << seme;
}

void TestHtml::idempotenza() {
    QFETCH(quint32, seme);
    // Many pieces are fragments, such as "<i", "</" or a lone quote, so that tags, attributes and
    // comments form or break across the joins.
    static const char *const pezzi[] = {
        "<p>",   "</p>",  "<li>",     "<ul>",     "</ul>",   "<table>", "</table>",  "<tr>",  "<td>",
        "</td>", "<b>",   "</b>",     "<i",       ">",       "<",       "</",        "/>",    "&",
        "&amp;", "&#65;", ";",        " ",        "=",       "\"",      "'",         "x",     "<!--",
        "-->",   "<!",    "<?",       "<style>",  "</style", "<br>",    "<img src=", "<div>", "</div>",
        "<dt>",  "<dd>",  "<option>", "<select>", "a=b",     "\n",      "<P>",       "</TD>", "<title>"};
    QRandomGenerator generatore(seme);
    QString html;
    for (int i = 0; i < 4000; ++i)
        html += QString::fromLatin1(pezzi[generatore.bounded(int(std::size(pezzi)))]);
    const HtmlNormalizzato normalizzato = NormalizzaHtml(html);
    // The random markup must also stay within the nesting limits: a seed that went past them would
    // stop here, before the two forms are compared.
    QVERIFY2(normalizzato.rifiuto.isEmpty(), qPrintable(normalizzato.rifiuto));
    QCOMPARE(NormalizzaHtml(normalizzato.html).html, normalizzato.html);
}

// Supplies main() with a QApplication, which the text boxes need. The moc file below is included
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestHtml)
#include "tst_html.moc"
