/*
 * Checks RTF writing, reading, format detection, loading into a text box, copying and pasting
 * against real Qt documents and boxes. Qt Test runs a test function once for each row its "_data"
 * partner adds, and QFETCH picks the row's columns by name. Results are seldom compared as
 * documents: Descrivi turns runs and alignments into a string and Testo does the same for the bare
 * text, so a failed comparison prints both sides in readable form. The tests share no state, since
 * each one builds its own documents, boxes and temporary folders.
 */
#include "formati/scritturaatomica.h"
#include "testoricco/rtf.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

using namespace Brivona;

namespace {

// Falls back to the document's default family, so a run that names a family and a run that merely
// inherits the same one give equal descriptions.
QString FamigliaEffettiva(const QTextCharFormat &f, const QTextDocument &d) {
    const QStringList famiglie = f.fontFamilies().toStringList();
    if (!famiglie.isEmpty())
        return famiglie.first();
    return d.defaultFont().family();
}

// The document as "¶"-separated paragraphs of runs "<flags size>text", with
// "[c]", "[r]", "[j]" for centred, right and justified paragraphs; adjacent
// fragments that look the same are one run.
QString Descrivi(const QTextDocument &d, bool conFamiglia = false) {
    QStringList paragrafi;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        QString paragrafo;
        // The mask drops the vertical flags. A left-aligned paragraph gets no mark, so its absence
        // in an expected string is itself a check.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            paragrafo += "[c]";
        else if (a & Qt::AlignJustify)
            paragrafo += "[j]";
        else if (a & Qt::AlignRight)
            paragrafo += "[r]";
        // Starts empty for each paragraph, so the first run of a paragraph is marked again even
        // when its format continues from the one before. A paragraph without fragments gets no run
        // mark: an empty centred one is just "[c]".
        QString ultimo;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString marca;
            // A fragment carries just the properties set on it. Without the fallback to the
            // default font, a document that is bold by default would differ from one that sets
            // bold on its runs.
            const int peso =
                f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : d.defaultFont().weight();
            // Weights above Medium count as bold, so DemiBold and Bold give the same mark.
            if (peso > QFont::Medium)
                marca += 'b';
            if (f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : d.defaultFont().italic())
                marca += 'i';
            if (f.fontUnderline())
                marca += 'u';
            // fontPointSize() is 0 when the size is not set, hence the same fallback as for the
            // weight.
            const double punti =
                f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : d.defaultFont().pointSizeF();
            // The default number format drops trailing zeros: 12.0 becomes "12" and 10.5 stays
            // "10.5". Since the size is present in each mark, a mark is never empty and can't be
            // mistaken for the empty start value of ultimo.
            marca += QString::number(punti);
            if (conFamiglia)
                marca += ' ' + FamigliaEffettiva(f, d);
            // Qt may split text into fragments that differ in properties not described here.
            // Writing the mark only when it changes hides such splits from the comparison.
            if (marca != ultimo)
                paragrafo += '<' + marca + '>';
            ultimo = marca;
            paragrafo += it.fragment().text();
        }
        paragrafi << paragrafo;
    }
    return paragrafi.join(u'¶');
}

// The paragraphs' text joined by line feeds, with line separators and
// no-break spaces kept as they are (toPlainText changes them).
QString Testo(const QTextDocument &d) {
    QStringList paragrafi;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        paragrafi << b.text();
    return paragrafi.join(u'\n');
}

// Braces outside escapes never close more than they opened, and the last one
// closes the first.
bool GraffeBilanciate(const QByteArray &rtf) {
    int profondita = 0;
    qsizetype ultimaChiusura = -1;
    // Walks the bytes with a depth counter. "{a{b}}" goes 1, 2, 1, 0 and passes; "{a}{b}" reaches
    // 0 twice and fails, because the document must be one single group.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\') {
            // Skips the byte after a backslash, so "\{" and "\}" don't count. In "\\}" the first
            // backslash consumes the second and the brace does count.
            ++i;
        } else if (c == '{') {
            ++profondita;
        } else if (c == '}') {
            if (--profondita < 0)
                return false;
            // Depth 0 marks the end of an outermost group, and a second such end means a second
            // group at the top level.
            if (profondita == 0) {
                if (ultimaChiusura >= 0)
                    return false;
                ultimaChiusura = i;
            }
        }
    }
    // Only blanks may follow the closing brace. With no braces at all ultimaChiusura is still -1,
    // so the whole input is examined and passes only if it is blank.
    return profondita == 0 && rtf.mid(ultimaChiusura + 1).trimmed().isEmpty();
}

// Gives whole copies only, so the result may be a little shorter than byteTotali: 2097152 bytes of
// a 9-byte piece are 233016 copies. Expected texts must use the same integer division. The piece
// must not be empty, as its size is the divisor.
QByteArray Ripeti(const QByteArray &pezzo, qsizetype byteTotali) {
    return pezzo.repeated(byteTotali / pezzo.size());
}

} // namespace

// Q_OBJECT and the private slots section are what let Qt Test find the functions by name; a
// "_data" slot is not run as a test but paired with the slot whose name it extends. Renaming one
// of a pair without the other separates the rows from their test.
class TestRtf : public QObject {
    Q_OBJECT

private slots:
    void andataERitorno_data();
    void andataERitorno();
    void rtfScritto_data();
    void rtfScritto();
    void nomeFontScritto_data();
    void nomeFontScritto();
    void letturaTesto_data();
    void letturaTesto();
    void letturaFormati_data();
    void letturaFormati();
    void ingressiOstili_data();
    void ingressiOstili();
    void riconosciFormato_data();
    void riconosciFormato();
    void caricaDaFile_data();
    void caricaDaFile();
    void selezioneComeRtf();
    void incolla_data();
    void incolla();
    void copiaEIncolla();
};

// Written to a real file, loaded back into a real box: same text, same runs.
void TestRtf::andataERitorno_data() {
    QTest::addColumn<QString>("html");
    QTest::newRow("formati") << "<p><b>grassetto</b> <i>corsivo</i> <u>sottolineato</u> "
                                "<b><i><u>tutti</u></i></b> normale</p>";
    QTest::newRow("dimensioni") << "<p><span style='font-size:8pt'>piccolo</span> "
                                   "<span style='font-size:10.5pt'>medio</span> "
                                   "<span style='font-size:36pt'>grande</span></p>";
    // The br becomes a line separator inside one paragraph, so this row also checks that it does
    // not come back as a new paragraph.
    QTest::newRow("paragrafi e allineamenti") << "<p>primo</p><p align=center>centro</p>"
                                                 "<p align=right>destra</p><p align=justify>giustificato</p>"
                                                 "<p>riga<br>a capo</p>";
    QTest::newRow("non ASCII") << QString::fromUtf8("<p>àèìòù € ÀÉ ß ç — “virgolette” αβγ Жж 日本 😀</p>");
    // The text itself looks like RTF. It has to return as plain characters, with "\par" neither
    // breaking the paragraph nor "\b" turning bold on.
    QTest::newRow("caratteri di RTF") << "<p>barra \\ graffe { } \\par {\\b no}</p>";
    // Inside pre the tab and the repeated blanks survive the HTML import, so the original really
    // holds them when it is written.
    QTest::newRow("spazi") << "<pre>\ttab  doppio   spazio \t </pre><p>&nbsp;unito&nbsp;</p>";
    QTest::newRow("famiglie") << "<p><span style=\"font-family:'Courier New'\">fisso</span> "
                                 "<span style=\"font-family:'DejaVu Serif'\">grazie</span></p>";
}

void TestRtf::andataERitorno() {
    QFETCH(QString, html);
    QTextDocument originale;
    originale.setHtml(html);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString percorso = cartella.filePath("prova.rtf");
    const EsitoScrittura esito = ScriviFileAtomico(percorso, ScriviRtf(originale));
    QVERIFY2(esito.ok(), qPrintable(TestoErrore(esito)));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray letto = file.readAll();

    QTextEdit casella;
    // The box starts with other text, so the comparisons below also show that loading replaces the
    // content instead of adding to it.
    casella.setPlainText("contenuto precedente");
    CaricaTestoRicco(casella, letto);
    QCOMPARE(Testo(*casella.document()), Testo(originale));
    // Families are compared too. Both sides go through the default font fallback, so it does not
    // matter whether a format is set on the run or inherited.
    QCOMPARE(Descrivi(*casella.document(), true), Descrivi(originale, true));
}

// The bytes a word processor gets: ASCII, one balanced group, the header and
// font table it expects, and each character in its RTF form.
void TestRtf::rtfScritto_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("atteso");
    QTest::newRow("barra") << "a\\b" << QByteArray("a\\\\b");
    QTest::newRow("graffe") << "{x}" << QByteArray("\\{x\\}");
    QTest::newRow("accentata") << QString::fromUtf8("città") << QByteArray("citt\\u224a");
    QTest::newRow("euro") << QString::fromUtf8("5 €") << QByteArray("5 \\u8364?");
    // The parameter is a signed 16-bit number, so values above 32767 wrap: U+FB01 is 64257, and
    // 64257 - 65536 = -1279.
    QTest::newRow("oltre 32767") << QString::fromUtf8("\uFB01") << QByteArray("\\u-1279f");
    // Beyond the basic plane the two surrogates are written one after the other, each with its own
    // fallback: 0xD83D gives -10179 and 0xDE00 gives -8704.
    QTest::newRow("fuori dal piano base") << QString::fromUtf8("😀") << QByteArray("\\u-10179?\\u-8704?");
    // The space after \tab only ends the control word and is not part of the text.
    QTest::newRow("tabulazione") << "a\tb" << QByteArray("a\\tab b");
    QTest::newRow("paragrafi") << "uno\ndue" << QByteArray("uno\\par\r\n\\pard\\plain");
    // Two spaces are expected: the first ends the control word before the text, the second is the
    // text's own. With a single one the reader would swallow the leading blank.
    QTest::newRow("spazio iniziale") << " x" << QByteArray("  x");
}

void TestRtf::rtfScritto() {
    QFETCH(QString, testo);
    QFETCH(QByteArray, atteso);
    QTextDocument documento;
    documento.setPlainText(testo);
    const QByteArray rtf = ScriviRtf(documento);
    QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"), rtf.constData());
    QVERIFY2(rtf.contains("{\\fonttbl{\\f0"), rtf.constData());
    QVERIFY2(rtf.contains(atteso), rtf.constData());
    QVERIFY2(GraffeBilanciate(rtf), rtf.constData());
    // The cast matters where char is signed: there a byte of 0x80 or more is negative and would
    // pass the comparison. Pure ASCII is also what lets the selection tests call toLatin1() on the
    // result without loss.
    for (const char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, rtf.constData());
    // The fragment writer gives the same bytes for the whole document.
    QCOMPARE(ScriviRtf(QTextDocumentFragment(&documento)), rtf);
}

// A family name goes into the font table as the reader will take it back:
// without the characters the table cannot hold, without outer blanks.
void TestRtf::nomeFontScritto_data() {
    QTest::addColumn<QString>("famiglia");
    QTest::addColumn<QByteArray>("atteso");
    QTest::newRow("semplice") << "DejaVu Serif" << QByteArray("DejaVu Serif");
    // A semicolon ends an entry of the font table, so one inside the name would cut it short.
    QTest::newRow("punto e virgola") << "Uno;Due" << QByteArray("UnoDue");
    // Blanks have to be trimmed after the removal: taking out U+FFFC leaves "Nome " with a blank
    // that was not at the end before.
    QTest::newRow("oggetto in fondo") << QString::fromUtf8("Nome \uFFFC") << QByteArray("Nome");
    QTest::newRow("separatore di paragrafo") << QString::fromUtf8("\u2029 Nome") << QByteArray("Nome");
    QTest::newRow("controllo") << QString::fromUtf8("Nome\x01 ") << QByteArray("Nome");
    QTest::newRow("a capo") << QString::fromUtf8("A\u2028B") << QByteArray("AB");
    // The no-break space and the optional hyphen have their own RTF symbols, so they stay in the
    // name instead of being removed.
    QTest::newRow("spazio unito") << QString::fromUtf8("A\u00A0B") << QByteArray("A\\~B");
    QTest::newRow("trattino facoltativo") << QString::fromUtf8("A\u00ADB") << QByteArray("A\\-B");
    QTest::newRow("accentata") << QString::fromUtf8("Città") << QByteArray("Citt\\u224a");
}

void TestRtf::nomeFontScritto() {
    QFETCH(QString, famiglia);
    QFETCH(QByteArray, atteso);
    QTextDocument documento;
    QTextCursor cursore(&documento);
    QTextCharFormat formato;
    formato.setFontFamilies(QStringList{famiglia});
    cursore.insertText("testo", formato);
    const QByteArray rtf = ScriviRtf(documento);
    // The text on both sides of the name pins it down completely: a leftover blank or a removed
    // character that was still there would break the match.
    QVERIFY2(rtf.contains("\\fcharset0 " + atteso + ";}"), rtf.constData());
    QTextDocument riletto;
    QVERIFY(LeggiRtf(rtf, riletto));
    // Writing what was read must give identical bytes, so a name is already in its final form
    // after the first write and does not change with repeated saving.
    QCOMPARE(ScriviRtf(riletto), rtf);
}

void TestRtf::letturaTesto_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("testo");
    QTest::newRow("semplice") << QByteArray("{\\rtf1 ciao}") << "ciao";
    QTest::newRow("a capo ignorati") << QByteArray("{\\rtf1 ci\r\nao}") << "ciao";
    // \par starts a new paragraph, which Testo shows as a line feed, while \line stays inside the
    // paragraph as U+2028.
    QTest::newRow("par e line") << QByteArray("{\\rtf1 uno\\par due\\line tre}")
                                << QString("uno\ndue") + QChar(0x2028) + "tre";
    QTest::newRow("barra e a capo") << QByteArray("{\\rtf1 uno\\\ndue}") << "uno\ndue";
    QTest::newRow("escape") << QByteArray("{\\rtf1 a\\\\b\\{c\\}d\\tab e\\~f}")
                            << QString("a\\b{c}d\te") + QChar(0x00A0) + "f";
    QTest::newRow("delimitatore spazio") << QByteArray("{\\rtf1\\b  due spazi}") << " due spazi";
    QTest::newRow("simboli") << QByteArray(
                                    "{\\rtf1\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
                             << QString::fromUtf8("—–•‘’“”");
    QTest::newRow("unicode e ripiego")
        << QByteArray("{\\rtf1 \\u8364?\\u-10179?\\u-8704?\\u224 a.}") << QString::fromUtf8("€😀à.");
    QTest::newRow("uc2") << QByteArray("{\\rtf1\\uc2 \\u233 xxy}") << QString::fromUtf8("éy");
    QTest::newRow("uc0") << QByteArray("{\\rtf1\\uc0 \\u233 xy}") << QString::fromUtf8("éxy");
    // A hexadecimal escape counts as one fallback character, although it takes four bytes.
    QTest::newRow("ripiego esadecimale") << QByteArray("{\\rtf1 \\u8364\\'80 x}") << QString::fromUtf8("€ x");
    QTest::newRow("uc nel gruppo") << QByteArray("{\\rtf1{\\uc2 \\u233 xx}\\u232 yz}")
                                   << QString::fromUtf8("éèz");
    QTest::newRow("gruppo ferma il ripiego")
        << QByteArray("{\\rtf1\\uc5 \\u233 a}b}") << QString::fromUtf8("é");
    QTest::newRow("1252 predefinito")
        << QByteArray("{\\rtf1 \\'e0\\'e8\\'80\\'93x\\'94}") << QString::fromUtf8("àè€“x”");
    QTest::newRow("byte non ASCII diretti") << QByteArray("{\\rtf1 caff\xe8}") << QString::fromUtf8("caffè");
    QTest::newRow("ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'e0\\'e1}")
                                 << QString::fromUtf8("аб");
    QTest::newRow("ansicpg1250") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8}")
                                 << QString::fromUtf8("šč");
    QTest::newRow("mac") << QByteArray("{\\rtf1\\mac \\'88\\'8e}") << QString::fromUtf8("àé");
    // The two escaped bytes form one character in code page 932, so the reader can't decode them
    // one at a time.
    QTest::newRow("shift-jis a due byte")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}") << QString::fromUtf8("あ");
    // The byte 0xE0 is à in charset 0 and Cyrillic а in charset 204. The current font decides, and
    // closing the inner group goes back to \f1, so the last one is Cyrillic again.
    QTest::newRow("charset del font")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                      "\\'e0\\f1\\'e0{\\f0\\'e0}\\'e0}")
        << QStringView(u"\u00e0\u0430\u00e0\u0430").toString();
    QTest::newRow("destinazioni ignorate")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\title titolo}{\\author io}}"
                      "{\\*\\generator Prova;}{\\header intestazione}{\\footer piede}"
                      "{\\pict\\pngblip 89504e47}{\\object{\\*\\objdata 0102}}{\\*\\ignota testo}"
                      "visibile}")
        << "visibile";
    QTest::newRow("campo") << QByteArray(
                                  "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt collegamento}}}")
                           << "collegamento";
    // \info hides its group only when it comes first in it. Here "a" precedes it, so the word is
    // passed over and "b" is kept.
    QTest::newRow("destinazione non in testa") << QByteArray("{\\rtf1{a\\info b}}") << "ab";
    // The four bytes after "\bin4 " are "}}{}", raw data whose braces must not count. The next
    // brace closes the group.
    QTest::newRow("bin") << QByteArray("{\\rtf1{\\*\\dato\\bin4 }}{}}ok}") << "ok";
    // Each \cell becomes a tab and \row a new paragraph, so a tab also follows the last cell of
    // the row.
    QTest::newRow("celle") << QByteArray("{\\rtf1 a\\cell b\\cell\\row c}") << "a\tb\t\nc";
    QTest::newRow("dopo la fine") << QByteArray("{\\rtf1 fine} altro") << "fine";
    QTest::newRow("BOM e spazi") << QByteArray("\xEF\xBB\xBF \r\n{\\rtf1 ok}") << "ok";
}

void TestRtf::letturaTesto() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, testo);
    QTextDocument documento;
    QVERIFY(LeggiRtf(rtf, documento));
    QCOMPARE(Testo(documento), testo);
}

void TestRtf::letturaFormati_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("descrizione");
    // The expected 12 is the size of text that comes before a \fs. Closing a group brings back the
    // format that held when it was opened.
    QTest::newRow("gruppi annidati") << QByteArray("{\\rtf1 a{\\b b{\\i c}d}e}")
                                     << "<12>a<b12>b<bi12>c<b12>d<12>e";
    QTest::newRow("parametro 0 spegne")
        << QByteArray("{\\rtf1\\b a\\b0 b\\i c\\i0 d\\ul e\\ul0 f\\ul g\\ulnone h\\uldb i\\b1 j}")
        << "<b12>a<12>b<i12>c<12>d<u12>e<12>f<u12>g<12>h<u12>i<bu12>j";
    // \fs counts half points, so 21 is 10.5. Zero and negative values fall back to 12, and \fs1,
    // which would be half a point, comes out as 1.
    QTest::newRow("dimensioni") << QByteArray("{\\rtf1\\fs20 a\\fs0 b\\fs21 c\\fs-4 d\\fs1 e}")
                                << "<10>a<12>b<10.5>c<12>d<1>e";
    // The parameter does not fit an integer, and the size stops at an upper limit of 1638 points.
    QTest::newRow("dimensione enorme") << QByteArray("{\\rtf1\\fs99999999999999999999 a}") << "<1638>a";
    QTest::newRow("plain") << QByteArray("{\\rtf1\\b\\i\\ul\\fs40 a\\plain b}") << "<biu20>a<12>b";
    // \pard resets the alignment but not the character format: bold, switched on before "b", is
    // still on at "f".
    QTest::newRow("paragrafi")
        << QByteArray("{\\rtf1 a\\par\\b b\\par\\pard\\qc c\\par\\qr d\\par\\qj e\\par\\ql f}")
        << "<12>a¶<b12>b¶[c]<b12>c¶[r]<b12>d¶[j]<b12>e¶<b12>f";
    QTest::newRow("allineamento finale dopo la graffa") << QByteArray("{\\rtf1\\qc a}") << "[c]<12>a";
    QTest::newRow("ultimo paragrafo vuoto centrato")
        << QByteArray("{\\rtf1 a\\par\\pard\\qc}") << "<12>a¶[c]";
    // \qr comes after "b" but applies to the whole paragraph, so the alignment in force when the
    // paragraph ends is the one that counts.
    QTest::newRow("allineamento dopo il testo dell'ultimo paragrafo")
        << QByteArray("{\\rtf1 a\\par b\\qr}") << "<12>a¶[r]<12>b";
    // Two thousand nested groups, each turning bold on: "y", after the last of them is closed,
    // must still get the plain format back.
    QTest::newRow("ripristino oltre il limite")
        << QByteArray("{\\rtf1 ") + QByteArray("{\\b ").repeated(2000) + "x" + QByteArray(2000, '}') + "y}"
        << "<b12>x<12>y";
    // Past a certain depth groups no longer keep a format of their own, so bold set in the
    // innermost one still holds for "y" after it closes. The closing braces are still matched, and
    // "z", with the 1500 groups closed, is plain again.
    QTest::newRow("gruppi appiattiti oltre il limite")
        << QByteArray("{\\rtf1 ") + QByteArray(1500, '{') + "\\b x}y" + QByteArray(1499, '}') + "z}"
        << "<b12>xy<12>z";
}

void TestRtf::letturaFormati() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, descrizione);
    QTextDocument documento;
    QVERIFY(LeggiRtf(rtf, documento));
    QCOMPARE(Descrivi(documento), descrizione);
}

// Malformed and hostile data: loads, stays within the size of the input, and
// gives the stated text where there is one to expect.
void TestRtf::ingressiOstili_data() {
    QTest::addColumn<QByteArray>("dati");
    // A null QString differs from an empty one: rows given "" do check that the text is empty, as
    // in the truncated font table.
    QTest::addColumn<QString>("testo"); // null: any text

    QTest::newRow("100000 gruppi aperti") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "ciao"
                                          << "ciao";
    QTest::newRow("100000 gruppi chiusi")
        << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "a" + QByteArray(100000, '}') + "b}"
        << "ab";
    QTest::newRow("fs enorme") << QByteArray("{\\rtf1\\fs99999999999999999999 a}") << "a";
    QTest::newRow("u negativo enorme") << QByteArray("{\\rtf1 a\\u-99999999999?b}") << "a?b";
    QTest::newRow("u positivo enorme") << QByteArray("{\\rtf1 a\\u99999999999999999999999?b}") << "a?b";
    // The huge count makes the rest of the group fallback, so "abc" is skipped.
    QTest::newRow("uc enorme") << QByteArray("{\\rtf1\\uc99999999999 \\u233 abc}") << QString::fromUtf8("é");
    // A length beyond the end of the data takes what is left, and the braces after it are not read
    // as groups.
    QTest::newRow("bin enorme") << QByteArray("{\\rtf1 a\\bin99999999999 {}}") << "a";
    QTest::newRow("bin negativo") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab";
    QTest::newRow("troncato") << QByteArray("{\\rtf1{\\b ciao") << "ciao";
    QTest::newRow("graffe chiuse in più") << QByteArray("{\\rtf1 ciao}}}}dopo") << "ciao";
    // Without the RTF signature the data is loaded as plain text, so the braces appear as they
    // are.
    QTest::newRow("solo graffe chiuse") << QByteArray("}}}") << "}}}";
    QTest::newRow("esadecimale non valido") << QByteArray("{\\rtf1 \\'zz}") << "zz";
    QTest::newRow("esadecimale a metà") << QByteArray("{\\rtf1 a\\'4") << "a";
    QTest::newRow("esadecimale a metà nel testo") << QByteArray("{\\rtf1 a\\'4x}") << "ax";
    QTest::newRow("barra finale") << QByteArray("{\\rtf1 ciao\\") << "ciao";
    // A minus with no digit after it is not part of the control word and stays in the text.
    QTest::newRow("parola finale") << QByteArray("{\\rtf1 ciao\\fs-") << "ciao-";
    // The explicit length is needed because the constructor would otherwise stop at the first NUL.
    QTest::newRow("NUL") << QByteArray("{\\rtf1 ci\0ao\0}", 14) << "ciao";
    // Half of a surrogate pair is no character on its own and becomes U+FFFD; the fallback "?" is
    // still skipped.
    QTest::newRow("surrogato basso solitario")
        << QByteArray("{\\rtf1 \\u-8704?x}") << QStringView(u"\uFFFDx").toString();
    QTest::newRow("surrogato alto solitario")
        << QByteArray("{\\rtf1 \\u-10179?x}") << QStringView(u"\uFFFDx").toString();
    QTest::newRow("asterisco senza parola") << QByteArray("{\\rtf1{\\* x}y}") << "y";
    QTest::newRow("tabella font troncata") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << "";
    QTest::newRow("ansicpg sconosciuto")
        << QByteArray("{\\rtf1\\ansicpg99999999999 \\'e0}") << QString::fromUtf8("à");
    QTest::newRow("parola di 100000 lettere") << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + " b}"
                                              << "ab";
    QTest::newRow("parametro di 100000 cifre")
        << QByteArray("{\\rtf1 a\\fs") + QByteArray(100000, '9') + " b}"
        << "ab";
    // Each font has charset 204, yet \f4999 is expected to decode 0xE0 as Latin à and only \f0 as
    // Cyrillic а: a table this long is not kept in full, and a font left out of it falls back to
    // the document's code page.
    QByteArray tabellaFont = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 5000; ++i)
        tabellaFont += "{\\f" + QByteArray::number(i) + "\\fcharset204 " + QByteArray(300, 'n') + ";}";
    QTest::newRow("5000 font con nomi lunghi")
        << tabellaFont + "}\\f4999\\'e0\\f0\\'e0}" << QString::fromUtf8("àа");

    QByteArray spazzatura(1 << 20, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. The second
    // garbage row continues the same sequence, and changing the number of draws here changes that
    // one too.
    QRandomGenerator generatore(3274);
    for (char &c : spazzatura)
        c = static_cast<char>(generatore.bounded(256));
    QTest::newRow("spazzatura binaria") << QByteArray("{\\rtf1 ") + spazzatura << QString();
    QByteArray spazzaturaRtf = spazzatura;
    const char alfabeto[] = "{}\\'*ubfsinpar0123456789- ";
    for (char &c : spazzaturaRtf)
        c = alfabeto[generatore.bounded(int(sizeof alfabeto - 1))];
    QTest::newRow("spazzatura di marcatori") << QByteArray("{\\rtf1 ") + spazzaturaRtf << QString();

    QTest::newRow("2 MB di parole di controllo")
        << QByteArray("{\\rtf1 ") + Ripeti("\\b\\i0\\ul\\fs30\\ulnone\\plain ", 2 << 20) + "fine}"
        << "fine";
    QTest::newRow("2 MB di formati alternati")
        << QByteArray("{\\rtf1 ") + Ripeti("\\b a\\b0 b", 2 << 20) + "}"
        << QString("ab").repeated((2 << 20) / 9);
    // n copies of \par make n + 1 paragraphs, which Testo joins with n line feeds: 2097152 / 5 =
    // 419430.
    QTest::newRow("2 MB di paragrafi")
        << QByteArray("{\\rtf1 ") + Ripeti("\\par ", 2 << 20) + "}" << QString((2 << 20) / 5, u'\n');
    QTest::newRow("2 MB di gruppi vuoti") << QByteArray("{\\rtf1 ") + Ripeti("{}", 2 << 20) + "x}"
                                          << "x";
    QTest::newRow("2 MB di unicode") << QByteArray("{\\rtf1\\uc0 ") + Ripeti("\\u8364 ", 2 << 20) + "}"
                                     << QString((2 << 20) / 7, QChar(0x20AC));
}

void TestRtf::ingressiOstili() {
    QFETCH(QByteArray, dati);
    QFETCH(QString, testo);
    QTextEdit casella;
    CaricaTestoRicco(casella, dati);
    const QTextDocument &documento = *casella.document();
    // At most one character for each input byte; the added 1 is the paragraph end that even an
    // empty document counts. The same holds for the blocks, so a small input can't grow into a
    // huge document.
    QVERIFY(documento.characterCount() <= dati.size() + 1);
    QVERIFY(documento.blockCount() <= dati.size() + 1);
    // Undo must be on once loading is over, whatever the data was.
    QVERIFY(documento.isUndoRedoEnabled());
    if (!testo.isNull())
        QCOMPARE(Testo(documento), testo);
}

void TestRtf::riconosciFormato_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<FormatoTesto>("formato");
    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi x}") << FormatoTesto::Rtf;
    QTest::newRow("rtf dopo spazi") << QByteArray(" \r\n\t{\\rtf1}") << FormatoTesto::Rtf;
    QTest::newRow("rtf dopo BOM") << QByteArray("\xEF\xBB\xBF{\\rtf1}") << FormatoTesto::Rtf;
    QTest::newRow("rtf non in testa") << QByteArray("vedi {\\rtf1}") << FormatoTesto::Testo;
    QTest::newRow("graffa senza rtf") << QByteArray("{\\rt}") << FormatoTesto::Testo;
    QTest::newRow("html") << QByteArray("<html><body>x</body></html>") << FormatoTesto::Html;
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html>\n<HTML><p>x") << FormatoTesto::Html;
    QTest::newRow("frammento html") << QByteArray("  <p>ciao <b>x</b></p>") << FormatoTesto::Html;
    // The length is given because of the NULs: 2 bytes of byte order mark and 6 characters of 2
    // bytes make 14.
    QTest::newRow("html in UTF-16") << QByteArray("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14) << FormatoTesto::Html;
    QTest::newRow("testo") << QByteArray("ciao a tutti\r\n") << FormatoTesto::Testo;
    QTest::newRow("testo con minore") << QByteArray("a < b e c > d") << FormatoTesto::Testo;
    QTest::newRow("vuoto") << QByteArray() << FormatoTesto::Testo;
}

void TestRtf::riconosciFormato() {
    QFETCH(QByteArray, dati);
    QFETCH(FormatoTesto, formato);
    QCOMPARE(RiconosciFormato(dati), formato);
}

// A file of each kind, as Open gives it to the box.
void TestRtf::caricaDaFile_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("testo");
    // Tells interpreted markup from markup taken as text, which the text column alone would not
    // show for the RTF and HTML rows.
    QTest::addColumn<bool>("primoGrassetto");
    QTest::newRow("rtf") << QByteArray("{\\rtf1{\\b forte} debole}") << "forte debole" << true;
    QTest::newRow("html") << QByteArray("<html><body><p><b>forte</b> debole</p></body></html>")
                          << "forte debole" << true;
    QTest::newRow("html con charset") << QByteArray("<html><head><meta charset=\"windows-1252\"></head>"
                                                    "<body>caff\xe8</body></html>")
                                      << QString::fromUtf8("caffè") << false;
    QTest::newRow("testo UTF-8") << QByteArray("caff\xc3\xa8\r\n<b>no</b>")
                                 << QString::fromUtf8("caffè\n<b>no</b>") << false;
    // 0xE8 followed by a space is not valid UTF-8, so the bytes are read as Windows-1252, where
    // 0x80 is the euro sign.
    QTest::newRow("testo Windows-1252")
        << QByteArray("caff\xe8 \x80") << QString::fromUtf8("caffè €") << false;
    // A last byte that would open a UTF-8 sequence: the text is Windows-1252.
    QTest::newRow("testo Windows-1252 che finisce con una lettera accentata")
        << QByteArray("caff\xe8") << QString::fromUtf8("caffè") << false;
    QTest::newRow("html Windows-1252 senza charset che finisce con una lettera accentata")
        << QByteArray("<html><body>caff\xe8") << QString::fromUtf8("caffè") << false;
    // The literal is split in two because an "a" right after \xFE would be read as another
    // hexadecimal digit of the escape.
    QTest::newRow("testo UTF-16") << QByteArray("\xFF\xFE"
                                                "a\0\xe8\0",
                                                6)
                                  << QString::fromUtf8("aè") << false;
    QTest::newRow("testo con graffe") << QByteArray("}}} {\\b x}") << "}}} {\\b x}" << false;
}

void TestRtf::caricaDaFile() {
    QFETCH(QByteArray, dati);
    QFETCH(QString, testo);
    QFETCH(bool, primoGrassetto);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QFile file(cartella.filePath("documento"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(dati), dati.size());
    // Closing writes out what is still buffered, and opening again starts reading from the first
    // byte.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));

    QTextEdit casella;
    casella.setPlainText("vecchio testo");
    // The cursor starts at the end of the old text, so position 0 below shows where loading leaves
    // it.
    casella.moveCursor(QTextCursor::End);
    CaricaTestoRicco(casella, file.readAll());
    QCOMPARE(casella.toPlainText(), testo);
    QCOMPARE(casella.textCursor().position(), 0);
    QTextCursor primo(casella.document());
    // charFormat() describes the character before the cursor, so the cursor has to move past the
    // first one.
    primo.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(primo.charFormat().fontWeight() > QFont::Medium, primoGrassetto);
}

void TestRtf::selezioneComeRtf() {
    QTextEdit casella;
    casella.setHtml("<p>uno <b>due</b> tre</p><p><i>quattro</i></p>");
    QTextCursor cursore = casella.textCursor();

    // In "uno due tre" positions 4 to 7 are "due". Further on, 8 to the end takes "tre", the
    // paragraph break and "quattro".
    cursore.setPosition(4);
    cursore.setPosition(7, QTextCursor::KeepAnchor);
    QString rtf = RtfSelezione(cursore);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QTextDocument letto;
    QVERIFY(LeggiRtf(rtf.toLatin1(), letto));
    QCOMPARE(letto.toPlainText(), "due");
    // The size is taken from the box, because text read without \fs would be 12 points: the copied
    // RTF has to state the size even when the run only inherits it.
    const QString punti = QString::number(casella.document()->defaultFont().pointSizeF());
    QCOMPARE(Descrivi(letto), "<b" + punti + ">due");

    cursore.setPosition(8);
    cursore.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    // Reuses the document that still holds "due", so the reader must clear it first.
    QVERIFY(LeggiRtf(RtfSelezione(cursore).toLatin1(), letto));
    QCOMPARE(letto.toPlainText(), "tre\nquattro");
    QCOMPARE(Descrivi(letto), "<" + punti + ">tre¶<i" + punti + ">quattro");

    // With nothing selected the result is still a complete RTF document, one that reads back as
    // empty text.
    cursore.clearSelection();
    rtf = RtfSelezione(cursore);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(LeggiRtf(rtf.toLatin1(), letto));
    QCOMPARE(letto.toPlainText(), "");
}

void TestRtf::incolla_data() {
    QTest::addColumn<QString>("appunti");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("descrizione"); // null: not checked
    // The rows replace "due" in "uno due tre", which is why the expected texts keep "uno " and "
    // tre" around the pasted part.
    QTest::newRow("rtf") << "{\\rtf1{\\b DUE}}"
                         << "uno DUE tre"
                         << "<12>uno <b12>DUE<12> tre";
    QTest::newRow("rtf con paragrafi") << "{\\rtf1 a\\par b}"
                                       << "uno a\nb tre" << QString();
    // Clipboard text is already Unicode, so è and € can stand unescaped beside \'e8, and € would
    // be lost if the string were reduced to Latin-1.
    QTest::newRow("rtf con caratteri diretti")
        << QString::fromUtf8("{\\rtf1 caffè € \\'e8}") << QString::fromUtf8("uno caffè € è tre") << QString();
    // An empty RTF document still replaces the selection, which leaves the two blanks next to each
    // other.
    QTest::newRow("rtf vuoto") << "{\\rtf1}"
                               << "uno  tre" << QString();
    QTest::newRow("testo semplice") << "ciao {x} \\b"
                                    << "uno ciao {x} \\b tre"
                                    << "<12>uno ciao {x} \\b tre";
    QTest::newRow("testo su più righe") << "a\r\nb\nc"
                                        << "uno a\nb\nc tre" << QString();
    QTest::newRow("rtf non in testa") << "x {\\rtf1 y}"
                                      << "uno x {\\rtf1 y} tre" << QString();
}

void TestRtf::incolla() {
    QFETCH(QString, appunti);
    QFETCH(QString, testo);
    QFETCH(QString, descrizione);
    QTextEdit casella;
    QFont base = casella.document()->defaultFont();
    // Twelve points match the size the reader gives to RTF without \fs, so the expected runs don't
    // depend on the system's default font.
    base.setPointSize(12);
    casella.document()->setDefaultFont(base);
    casella.setPlainText("uno due tre");
    QTextCursor cursore = casella.textCursor();
    cursore.setPosition(4);
    cursore.setPosition(7, QTextCursor::KeepAnchor);
    IncollaRtf(cursore, appunti);
    QCOMPARE(casella.toPlainText(), testo);
    if (!descrizione.isNull())
        QCOMPARE(Descrivi(*casella.document()), descrizione);
}

// Copy from one box and Paste into another keeps the formatting.
void TestRtf::copiaEIncolla() {
    QTextEdit origine;
    origine.setHtml(QString::fromUtf8("<p>prima <b>forte</b> <i><u>città</u></i> "
                                      "<span style='font-size:20pt'>€</span> dopo</p>"));
    QTextCursor selezione = origine.textCursor();
    // "prima " takes 6 characters and " dopo" takes 5, so the selection is "forte città €".
    selezione.setPosition(6);
    selezione.setPosition(origine.toPlainText().size() - 5, QTextCursor::KeepAnchor);
    const QString appunti = RtfSelezione(selezione);

    QTextEdit destinazione;
    QTextCursor cursore = destinazione.textCursor();
    IncollaRtf(cursore, appunti);
    QCOMPARE(destinazione.toPlainText(), QString::fromUtf8("forte città €"));
    QTextDocument atteso;
    // The expected result comes from Qt's own fragment insertion. It uses the default font of the
    // source box, since a run without a size of its own is described by that default.
    atteso.setDefaultFont(origine.document()->defaultFont());
    QTextCursor(&atteso).insertFragment(selezione.selection());
    QCOMPARE(Descrivi(*destinazione.document()), Descrivi(atteso));
}

// Supplies main() and the application object that QTextEdit needs. The .moc file has to be
// included after the class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
