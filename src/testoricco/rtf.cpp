/*
 * Converts between RTF and QTextDocument in both directions, and loads a text box from data whose
 * format is recognised from its first bytes. Reading runs one pass over the bytes: a stack of
 * group states holds the formatting, bytes are gathered until their code page or formatting
 * changes, and each finished run goes into the document through a cursor. Writing walks the blocks
 * and fragments first and puts the font table in front afterwards, because the families are known
 * only then. Pasting and copying go through temporary documents, so both share the same reader and
 * writer.
 */
#include "testoricco/rtf.h"

#include "numtext/cifre.h"
#include "testoricco/html.h"

#include <QFont>
#include <QHash>
#include <QStringConverter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace Brivona {

namespace {

constexpr int CodepageUtf8 = 65001;
constexpr int Codepage1252 = 1252;
// Font sizes are counted in half points, as \fs does, so 24 is 12 points.
constexpr int MezziPuntiPredefiniti = 24;
// Takes the place of a surrogate that arrives without its other half.
constexpr char16_t Sostitutivo = 0xFFFD;

// 0x80..0x9F of Windows-1252; the five holes keep their C1 code, as Windows
// itself converts them. Everything else is Latin-1.
constexpr char16_t Tabella1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives one UTF-16 unit per byte and cannot fail, which makes it the fallback for every decoding
// here.
QString Decodifica1252(const char *dati, qsizetype n) {
    QString testo(n, Qt::Uninitialized);
    QChar *uscita = testo.data();
    for (qsizetype i = 0; i < n; ++i) {
        // The cast comes first because char may be signed, and 0x93 would then be negative and
        // miss the range test. As unsigned it gives index 0x13 and U+201C, while 0xE9 stays
        // U+00E9.
        const auto b = static_cast<unsigned char>(dati[i]);
        uscita[i] = QChar(b >= 0x80 && b < 0xA0 ? Tabella1252[b - 0x80] : char16_t(b));
    }
    return testo;
}

// Code pages that RTF files name and that the platform's converters know by
// these names. Others are read as Windows-1252.
const char *NomeCodepage(int codepage) {
    switch (codepage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 852:
        return "IBM852";
    case 866:
        return "IBM866";
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 10000:
        return "macintosh";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 28591:
        return "ISO-8859-1";
    case 28592:
        return "ISO-8859-2";
    case 28595:
        return "ISO-8859-5";
    case 28597:
        return "ISO-8859-7";
    case 28605:
        return "ISO-8859-15";
    // The caller takes nullptr as "read it as Windows-1252". 1252 itself needs no entry, since
    // decodifica handles it before asking for a name.
    default:
        return nullptr;
    }
}

// \fcharset of a font table entry; -1 is "the document's code page".
int CodepageDiCharset(int charset) {
    switch (charset) {
    case 0:
        return Codepage1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    // The users of a font's code page test for a value above 0, so -1 sends them on to m_ansicpg.
    default:
        return -1;
    }
}

// ASCII letters alone can form a control word. Unlike isalpha, the test depends on no locale and
// accepts negative char values.
bool Lettera(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Cifra(char c) {
    return c >= '0' && c <= '9';
}
bool Spazio(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Index of the "{" of "{\rtf" after an optional UTF-8 byte order mark and
// white space; -1 when the data does not start so.
qsizetype InizioRtf(QByteArrayView dati) {
    qsizetype i = 0;
    if (dati.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < dati.size() && Spazio(dati[i]))
        ++i;
    // Only the prefix is compared, so "{\rtf1" and a bare "{\rtf" both pass and the version number
    // is not examined.
    return dati.sliced(i).startsWith("{\\rtf") ? i : -1;
}

// The effects that control words have on the reader. Words with the same effect share a value:
// \par, \sect, \page and \row are all Par, so each of them ends a paragraph.
enum class Parola : std::uint8_t {
    Ansi,
    Ansicpg,
    Mac,
    Pc,
    Pca,
    Deff,
    TabellaFont,
    Font,
    Charset,
    Cpg,
    Par,
    Line,
    Tab,
    Cella,
    Grassetto,
    Corsivo,
    Sottolineato,
    NessunaSottolineatura,
    Dimensione,
    Plain,
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Unicode,
    Uc,
    Bin,
    Simbolo,
    DestinazioneIgnorata
};

// simbolo counts only with Parola::Simbolo, where it is the character that the word stands for;
// elsewhere it stays 0.
struct VoceParola {
    Parola parola;
    char16_t simbolo = 0;
};

// Built once, on the first call, and constant from then on, so callers may keep iterators into it.
// Names are matched with their case, and a word missing here has no effect on the text.
const QHash<QByteArray, VoceParola> &Parole() {
    static const QHash<QByteArray, VoceParola> parole = [] {
        QHash<QByteArray, VoceParola> p{
            {"ansi", {Parola::Ansi}},
            {"ansicpg", {Parola::Ansicpg}},
            {"mac", {Parola::Mac}},
            {"pc", {Parola::Pc}},
            {"pca", {Parola::Pca}},
            {"deff", {Parola::Deff}},
            {"fonttbl", {Parola::TabellaFont}},
            {"f", {Parola::Font}},
            {"fcharset", {Parola::Charset}},
            {"cpg", {Parola::Cpg}},
            {"par", {Parola::Par}},
            {"sect", {Parola::Par}},
            {"page", {Parola::Par}},
            {"row", {Parola::Par}},
            {"line", {Parola::Line}},
            {"tab", {Parola::Tab}},
            {"cell", {Parola::Cella}},
            {"nestcell", {Parola::Cella}},
            {"b", {Parola::Grassetto}},
            {"i", {Parola::Corsivo}},
            {"ulnone", {Parola::NessunaSottolineatura}},
            {"fs", {Parola::Dimensione}},
            {"plain", {Parola::Plain}},
            {"pard", {Parola::Pard}},
            {"ql", {Parola::Ql}},
            {"qc", {Parola::Qc}},
            {"qr", {Parola::Qr}},
            {"qj", {Parola::Qj}},
            {"u", {Parola::Unicode}},
            {"uc", {Parola::Uc}},
            {"bin", {Parola::Bin}},
            {"emdash", {Parola::Simbolo, 0x2014}},
            {"endash", {Parola::Simbolo, 0x2013}},
            {"bullet", {Parola::Simbolo, 0x2022}},
            {"lquote", {Parola::Simbolo, 0x2018}},
            {"rquote", {Parola::Simbolo, 0x2019}},
            {"ldblquote", {Parola::Simbolo, 0x201C}},
            {"rdblquote", {Parola::Simbolo, 0x201D}},
            {"emspace", {Parola::Simbolo, 0x2003}},
            {"enspace", {Parola::Simbolo, 0x2002}},
            {"qmspace", {Parola::Simbolo, 0x2005}},
            {"zwj", {Parola::Simbolo, 0x200D}},
            {"zwnj", {Parola::Simbolo, 0x200C}},
            {"zwbo", {Parola::Simbolo, 0x200B}},
            {"ltrmark", {Parola::Simbolo, 0x200E}},
            {"rtlmark", {Parola::Simbolo, 0x200F}},
        };
        for (const char *ul :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            p.insert(ul, {Parola::Sottolineato});
        // Destinations whose content is not text of the document.
        for (const char *d : {"colortbl",     "stylesheet",
                              "info",         "pict",
                              "object",       "header",
                              "headerl",      "headerr",
                              "headerf",      "footer",
                              "footerl",      "footerr",
                              "footerf",      "footnote",
                              "annotation",   "atnid",
                              "atnauthor",    "filetbl",
                              "listtable",    "listoverridetable",
                              "revtbl",       "rsidtbl",
                              "generator",    "xmlnstbl",
                              "themedata",    "colorschememapping",
                              "latentstyles", "datastore",
                              "userprops",    "docvar",
                              "shp",          "shpinst",
                              "nonshppict",   "bkmkstart",
                              "bkmkend",      "fldinst",
                              "xe",           "tc",
                              "txe",          "rxe",
                              "pn",           "objdata"})
            p.insert(d, {Parola::DestinazioneIgnorata});
        return p;
    }();
    return parole;
}

// What becomes of the bytes of a group: document text, font names, or nothing.
enum class Destinazione : std::uint8_t { Testo, TabellaFont, Ignora };

// What a group inherits and gives back. "{" copies the top of the stack and "}" drops the copy, so
// in "{\b x} y" the y is not bold again without any word saying so.
struct StatoGruppo {
    int mezziPunti = MezziPuntiPredefiniti;
    int font = -1; // -1: the \deff font
    int salto = 1; // \uc
    Qt::Alignment allineamento = Qt::AlignLeft;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    Destinazione destinazione = Destinazione::Testo;
};

// The character formatting of a run of text.
struct Chiave {
    int mezziPunti = MezziPuntiPredefiniti;
    int font = -1;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    // prepara compares keys to decide whether a run goes on. Alignment is left out because it
    // belongs to the paragraph, and changing it must not split a run.
    bool operator==(const Chiave &) const = default;
};

// One entry of the font table. A codepage of -1 leaves the choice to the document's code page, and
// an empty nome makes formato set no family.
struct FontRtf {
    QString nome;
    int codepage = -1;
};

// Text passes through three stages: raw bytes in m_byte, decoded text in m_testo, then the
// document. The state is not reset by leggi, so an instance serves for a single reading.
class LettoreRtf {
public:
    // byteGrezziUtf8: bytes above 127 that stand in the data unescaped are
    // UTF-8 (RTF markup that went through a QString) rather than in the
    // document's code page.
    LettoreRtf(QTextDocument &documento, bool byteGrezziUtf8)
        : m_cursore(&documento), m_grezziUtf8(byteGrezziUtf8) {
        m_pila.reserve(64);
    }

    // The data needs no terminating zero, as each read is checked against fine. It must stay alive
    // until the call returns.
    void leggi(const char *inizio, const char *fine) {
        m_p = inizio;
        m_fine = fine;
        // One edit block: without it every insertion lays out its whole
        // paragraph again when a text box shows the document.
        m_cursore.beginEditBlock();
        scorri();
        // The last run usually has no \par after it, so it is still waiting in m_testo or m_byte
        // and is inserted here.
        concludi();
        m_cursore.endEditBlock();
    }

private:
    // Splits the data into braces, control words or symbols, and text bytes. Reading ends at the
    // end of the data or at the "}" of the outermost group, and whatever follows that brace is
    // ignored.
    void scorri() {
        while (m_p < m_fine) {
            const char c = *m_p++;
            switch (c) {
            case '{':
                apriGruppo();
                break;
            case '}':
                if (!chiudiGruppo())
                    return;
                break;
            case '\\':
                controllo();
                break;
            // Bare line ends only wrap the markup. They leave m_inizioGruppo alone, so a
            // destination word on the line after its "{" still counts as the first of the group.
            case '\r':
            case '\n':
            case '\0':
                break;
            default:
                if (!m_pila.empty())
                    byteTesto(static_cast<unsigned char>(c), true);
            }
        }
    }

    // The stack must not be empty. The reference lasts only until the next group opens or closes,
    // since that may move or remove the element.
    StatoGruppo &stato() { return m_pila.back(); }
    // Answering Ignora for an empty stack lets the callers return before they touch m_pila.back().
    Destinazione destinazione() const {
        return m_pila.empty() ? Destinazione::Ignora : m_pila.back().destinazione;
    }

    void apriGruppo() {
        m_daSaltare = 0;
        m_inizioGruppo = true;
        // Past the limit groups are only counted, which bounds the memory for deeply nested data.
        // Their content is read with the state of the deepest group kept, and chiudiGruppo pays
        // the count back first so that the braces still match.
        if (m_pila.size() >= static_cast<std::size_t>(ProfonditaMassimaRtf)) {
            ++m_oltre;
            return;
        }
        m_pila.push_back(m_pila.empty() ? StatoGruppo{} : m_pila.back());
    }

    // False when the outermost group has closed: the document ends there.
    bool chiudiGruppo() {
        m_daSaltare = 0;
        m_inizioGruppo = false;
        if (m_oltre > 0) {
            --m_oltre;
            return true;
        }
        if (m_pila.empty())
            return false;
        // Ends a name that had no ";" before the brace. After "{\f0 Arial;}" the entry is already
        // finished and the call just clears empty buffers. An ignored group nested in the entry
        // has another destination, so its brace does not end the name.
        if (stato().destinazione == Destinazione::TabellaFont)
            concludiFont();
        // The last paragraph has no \par: it takes the alignment in effect
        // where the document's group closes, even with no text after it.
        if (m_pila.size() == 1 && stato().destinazione == Destinazione::Testo)
            m_allineamento = stato().allineamento;
        m_pila.pop_back();
        return !m_pila.empty();
    }

    bool salta() {
        if (m_daSaltare > 0) {
            --m_daSaltare;
            return true;
        }
        return false;
    }

    void controllo() {
        // A backslash as the very last byte has nothing to introduce and is dropped.
        if (m_p == m_fine)
            return;
        // The branch comes before m_inizioGruppo is cleared, because parola needs its old value.
        if (Lettera(*m_p)) {
            parola();
            return;
        }
        const char c = *m_p++;
        m_inizioGruppo = false;
        if (c == '*') {
            // The group is a destination that may be skipped: we read none.
            if (!m_pila.empty())
                stato().destinazione = Destinazione::Ignora;
            return;
        }
        // The digits of a \'hh stay unread here; they come back through scorri as plain bytes, and
        // byteTesto drops them for the same reason.
        if (destinazione() == Destinazione::Ignora)
            return;
        // These three kinds end in byteTesto, which calls salta itself. Testing salta before them
        // would count one character twice against the fallback.
        switch (c) {
        case '\\':
        case '{':
        case '}':
            byteTesto(static_cast<unsigned char>(c), false);
            return;
        case '\'':
            esadecimale();
            return;
        default:
            break;
        }
        if (salta())
            return;
        switch (c) {
        case '~':
            unita(0x00A0);
            break;
        case '_':
            unita(0x2011);
            break;
        case '-': // the optional hyphen is the soft hyphen, as the writer writes it
            unita(0x00AD);
            break;
        case '\t':
            unita(u'\t');
            break;
        // A backslash before a line end means \par. With "\r\n" the "\r" makes the paragraph and
        // scorri then passes over the "\n", so only one results.
        case '\r':
        case '\n':
            paragrafo();
            break;
        default: // \: index subentry, \| formula, anything unknown
            break;
        }
    }

    // Turns \'e9 into 14 * 16 + 9 = 233 and hands it on as a byte, not a character. A double-byte
    // character comes as two of them: \'82\'a0 is a single Shift_JIS letter once both are in
    // m_byte.
    void esadecimale() {
        int valore = 0;
        int cifre = 0;
        while (cifre < 2 && m_p < m_fine) {
            const int v = CifraEsadecimale(*m_p);
            if (v < 0)
                break;
            valore = valore * 16 + v;
            ++cifre;
            ++m_p;
        }
        // With fewer than two digits there is no byte. The digit read is consumed and the
        // character that stopped the loop is left for scorri.
        if (cifre < 2)
            return;
        byteTesto(static_cast<unsigned char>(valore), false);
    }

    // Reads the letters, an optional signed number and one closing blank, all before deciding
    // whether the word matters, so that m_p ends up past the whole word in every case.
    void parola() {
        char nome[LunghezzaMassimaParolaRtf];
        int lunghezza = 0;
        bool troppoLunga = false;
        while (m_p < m_fine && Lettera(*m_p)) {
            // Letters beyond the buffer are consumed but not stored, and the word then counts as
            // unknown instead of matching by its first part.
            if (lunghezza < LunghezzaMassimaParolaRtf)
                nome[lunghezza++] = *m_p;
            else
                troppoLunga = true;
            ++m_p;
        }
        bool conParametro = false;
        int parametro = 0;
        // A "-" belongs to the word only when a digit follows: "\b-5" has a parameter, while
        // "\b-x" is \b and the text "-x". The length test keeps m_p[1] inside the data.
        if (m_p < m_fine && (Cifra(*m_p) || (*m_p == '-' && m_fine - m_p > 1 && Cifra(m_p[1])))) {
            conParametro = true;
            const bool negativo = *m_p == '-';
            if (negativo)
                ++m_p;
            // Saturates: past eleven digits the value is out of range anyway,
            // and the digits that follow are only consumed.
            constexpr std::int64_t limite = std::int64_t{1} << 36;
            std::int64_t valore = 0;
            while (m_p < m_fine && Cifra(*m_p)) {
                if (valore < limite)
                    valore = valore * 10 + (*m_p - '0');
                ++m_p;
            }
            if (negativo)
                valore = -valore;
            // Brings the value into the range of int before the cast: 99999999999 becomes
            // 2147483647.
            valore = std::clamp<std::int64_t>(valore, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max());
            parametro = static_cast<int>(valore);
        }
        // One blank closes the word and is not text. A second blank is, so "\b  x" yields " x".
        if (m_p < m_fine && *m_p == ' ')
            ++m_p;

        // Saved before clearing, because esegui accepts a destination word only where the group
        // begins.
        const bool inizioGruppo = m_inizioGruppo;
        m_inizioGruppo = false;
        if (m_pila.empty())
            return;
        // fromRawData makes no copy of nome, which is fine for a lookup but means that the key
        // must not be kept beyond this call.
        const auto voce =
            troppoLunga ? Parole().constEnd() : Parole().constFind(QByteArray::fromRawData(nome, lunghezza));
        // Handled before the test for ignored groups, because a skipped picture may hold \bin data
        // too. Read as markup, a 0x7D among those bytes would close the group.
        if (voce != Parole().constEnd() && voce->parola == Parola::Bin) {
            // Raw bytes follow: they are never markup.
            const qsizetype n = conParametro ? std::max(0, parametro) : 0;
            m_p += std::min<qsizetype>(n, m_fine - m_p);
            salta();
            return;
        }
        if (destinazione() == Destinazione::Ignora)
            return;
        // An unknown word does nothing, yet still counts as one unit of a fallback.
        if (voce == Parole().constEnd()) {
            salta();
            return;
        }
        esegui(*voce, conParametro, parametro, inizioGruppo);
    }

    // Carries out a known word on the innermost group. Nothing called from here opens or closes a
    // group, so the reference s stays valid throughout.
    void esegui(const VoceParola &voce, bool conParametro, int parametro, bool inizioGruppo) {
        StatoGruppo &s = stato();
        // "\b" and "\b1" switch on, "\b0" switches off.
        const bool acceso = !conParametro || parametro != 0;
        if (voce.parola == Parola::Unicode) {
            int codice = conParametro ? parametro : 0;
            // RTF writes its numbers as signed 16-bit values, so units above 0x7FFF arrive
            // negative: -3913 + 65536 = 61623, which is U+F0B7.
            if (codice < 0 && codice >= -32768)
                codice += 65536;
            if (codice < 0 || codice > 0xFFFF)
                return; // not a 16-bit value: its fallback characters stay
            unita(static_cast<char16_t>(codice));
            m_daSaltare = s.salto;
            return;
        }
        if (salta())
            return;
        // Inside the table \f opens an entry instead of choosing a font, so the words need a
        // separate switch.
        if (s.destinazione == Destinazione::TabellaFont) {
            eseguiInTabella(voce.parola, conParametro, parametro);
            return;
        }
        switch (voce.parola) {
        case Parola::Ansi:
            m_ansicpg = Codepage1252;
            break;
        case Parola::Ansicpg:
            // A missing, zero or negative number leaves the earlier choice in place. Since the
            // last word wins, the usual "\ansi\ansicpg1250" ends with 1250.
            if (conParametro && parametro > 0)
                m_ansicpg = parametro;
            break;
        case Parola::Mac:
            m_ansicpg = 10000;
            break;
        case Parola::Pc:
            m_ansicpg = 437;
            break;
        case Parola::Pca:
            m_ansicpg = 850;
            break;
        case Parola::Deff:
            // Only the number is kept, and it is looked up when text is decoded or inserted, so
            // \deff may come before the font table that defines it.
            m_deff = parametro;
            break;
        case Parola::TabellaFont:
            // Away from the start of a group the word is passed over. Otherwise it would turn the
            // text that follows in the current group into font names.
            if (inizioGruppo)
                s.destinazione = Destinazione::TabellaFont;
            break;
        case Parola::DestinazioneIgnorata:
            if (inizioGruppo)
                s.destinazione = Destinazione::Ignora;
            break;
        case Parola::Font:
            s.font = parametro;
            break;
        case Parola::Par:
            paragrafo();
            break;
        case Parola::Line:
            // U+2028 is Qt's line break within a paragraph, so the alignment and the block stay
            // the same.
            unita(0x2028);
            break;
        case Parola::Tab:
        // A table flattens to text: each cell ends with a tab and \row ends the paragraph, so a
        // row of a and b reads "a", tab, "b", tab.
        case Parola::Cella:
            unita(u'\t');
            break;
        case Parola::Grassetto:
            s.grassetto = acceso;
            break;
        case Parola::Corsivo:
            s.corsivo = acceso;
            break;
        case Parola::Sottolineato:
            s.sottolineato = acceso;
            break;
        case Parola::NessunaSottolineatura:
            s.sottolineato = false;
            break;
        // No number, or one that is not positive, means the default of 24; other values are held
        // within the limits.
        case Parola::Dimensione:
            s.mezziPunti = conParametro && parametro > 0
                               ? std::clamp(parametro, MezziPuntiMinimi, MezziPuntiMassimi)
                               : MezziPuntiPredefiniti;
            break;
        case Parola::Plain:
            s.grassetto = s.corsivo = s.sottolineato = false;
            s.mezziPunti = MezziPuntiPredefiniti;
            s.font = -1;
            break;
        case Parola::Pard:
        case Parola::Ql:
            s.allineamento = Qt::AlignLeft;
            break;
        case Parola::Qc:
            s.allineamento = Qt::AlignHCenter;
            break;
        case Parola::Qr:
            s.allineamento = Qt::AlignRight;
            break;
        case Parola::Qj:
            s.allineamento = Qt::AlignJustify;
            break;
        case Parola::Uc:
            s.salto = conParametro ? std::clamp(parametro, 0, 255) : 1;
            break;
        case Parola::Simbolo:
            unita(voce.simbolo);
            break;
        // The first two mean something only in the font table, and the last two never get this
        // far. Listing them instead of writing a default lets the compiler report a Parola that
        // has no case.
        case Parola::Charset:
        case Parola::Cpg:
        case Parola::Unicode:
        case Parola::Bin:
            break;
        }
    }

    void eseguiInTabella(Parola parola, bool conParametro, int parametro) {
        switch (parola) {
        case Parola::Font:
            // A new \f also finishes an entry that lacked its ";", and it closes m_fontAperto,
            // which the limit below depends on.
            concludiFont();
            // A full table still accepts a number it already holds. For a new one m_fontAperto
            // stays false, so the charset and the name of that entry are dropped.
            if (m_font.contains(parametro) || m_font.size() < FontMassimiRtf) {
                m_fontTabella = parametro;
                m_fontAperto = true;
                // Creates the entry at once, so that the font exists with the default code page
                // even if no charset or name follows.
                m_font[parametro];
            }
            break;
        case Parola::Charset:
            if (m_fontAperto)
                m_font[m_fontTabella].codepage = CodepageDiCharset(parametro);
            break;
        case Parola::Cpg:
            if (conParametro && parametro > 0 && m_fontAperto)
                m_font[m_fontTabella].codepage = parametro;
            break;
        case Parola::DestinazioneIgnorata:
            stato().destinazione = Destinazione::Ignora;
            break;
        case Parola::Uc:
            stato().salto = conParametro ? std::clamp(parametro, 0, 255) : 1;
            break;
        default:
            break;
        }
    }

    // Picks the code page for text bytes: that of the current font, else that of the document.
    // With a font of \fcharset204 this gives 1251, and \'cf is then U+041F instead of U+00CF.
    int codepageFont() const {
        const int id = m_pila.empty() || m_pila.back().font < 0 ? m_deff : m_pila.back().font;
        const auto font = m_font.constFind(id);
        return font != m_font.constEnd() && font->codepage > 0 ? font->codepage : m_ansicpg;
    }

    // A byte of text: a plain byte of the data, an escaped \ { } or a \'hh.
    void byteTesto(unsigned char b, bool grezzo) {
        m_inizioGruppo = false;
        const Destinazione d = destinazione();
        if (d == Destinazione::Ignora || salta())
            return;
        if (d == Destinazione::TabellaFont) {
            // The ";" separates the entries and is not part of the name.
            if (b == ';')
                concludiFont();
            else if (m_fontAperto && m_nomeByte.size() + m_nome.size() < LunghezzaMassimaNomeFont)
                m_nomeByte.append(static_cast<char>(b));
            return;
        }
        if (b < 0x20 && b != '\t')
            return;
        // Must come before the byte is stored: if the formatting has changed, it inserts the
        // pending run under its old key.
        prepara();
        const int codepage = grezzo && m_grezziUtf8 && b >= 0x80 ? CodepageUtf8 : codepageFont();
        // Pending bytes belong to the previous code page and are decoded with it before a byte of
        // another one joins.
        if (codepage != m_codepageByte)
            decodificaByte();
        risolviAlto();
        m_codepageByte = codepage;
        // Bytes are kept together instead of being decoded one by one, since in a multi-byte code
        // page a single byte may be half a character.
        m_byte.append(static_cast<char>(b));
    }

    // A UTF-16 code unit of text.
    void unita(char16_t u) {
        const Destinazione d = destinazione();
        if (d == Destinazione::Ignora)
            return;
        if (d == Destinazione::TabellaFont) {
            if (m_fontAperto && m_nomeByte.size() + m_nome.size() < LunghezzaMassimaNomeFont) {
                // The bytes read so far come before this unit, so they are decoded first to keep
                // the order of the name.
                m_nome += decodifica(m_nomeByte, codepageFontTabella());
                m_nomeByte.clear();
                m_nome += QChar(u);
            }
            return;
        }
        prepara();
        decodificaByte();
        if (QChar::isHighSurrogate(u)) {
            risolviAlto();
            m_alto = u;
            return;
        }
        if (QChar::isLowSurrogate(u)) {
            if (m_alto != 0) {
                m_testo += QChar(m_alto);
                m_testo += QChar(u);
                m_alto = 0;
            } else {
                m_testo += QChar(Sostitutivo);
            }
            return;
        }
        risolviAlto();
        m_testo += QChar(u);
    }

    // Called when something other than the low half follows. Without it an unpaired surrogate
    // would enter the document.
    void risolviAlto() {
        if (m_alto != 0) {
            m_testo += QChar(Sostitutivo);
            m_alto = 0;
        }
    }

    Chiave chiave() const {
        const StatoGruppo &s = m_pila.back();
        return {s.mezziPunti, s.font, s.grassetto, s.corsivo, s.sottolineato};
    }

    // Text is collected while the formatting stays the same and inserted in
    // one piece when it changes: a long run of control words costs nothing in
    // the document.
    void prepara() {
        // Called as characters arrive, not as control words do, so "\b\b0\b" with no text between
        // leaves the run whole.
        const Chiave k = chiave();
        if (!(k == m_chiave)) {
            // svuota formats with m_chiave, so it has to run before the new key is assigned.
            svuota();
            m_chiave = k;
        }
        m_allineamento = m_pila.back().allineamento;
    }

    void decodificaByte() {
        if (!m_byte.isEmpty()) {
            // Uses the code page noted when the bytes arrived, because a \f may have changed the
            // current font since then.
            m_testo += decodifica(m_byte, m_codepageByte);
            m_byte.clear();
        }
    }

    // Moves the pending run into the document in the format of m_chiave. At most one of m_alto and
    // m_byte holds anything, so the order of the first two calls does not affect the text.
    void svuota() {
        risolviAlto();
        decodificaByte();
        // Control characters (a \'00, a \u1) are not text: the document
        // would keep them unseen and the writer leaves them out anyway.
        m_testo.removeIf([](QChar c) {
            return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::ObjectReplacementCharacter;
        });
        if (!m_testo.isEmpty()) {
            m_cursore.insertText(m_testo, formato(m_chiave));
            m_testo.clear();
        }
    }

    // Weight, slant and underline are set even when off, so that a bold or italic default font
    // does not show through. An odd size keeps its half point: 25 gives 12.5.
    QTextCharFormat formato(const Chiave &k) const {
        QTextCharFormat f;
        f.setFontWeight(k.grassetto ? QFont::Bold : QFont::Normal);
        f.setFontItalic(k.corsivo);
        f.setFontUnderline(k.sottolineato);
        f.setFontPointSize(k.mezziPunti / 2.0);
        const auto font = m_font.constFind(k.font < 0 ? m_deff : k.font);
        // With an unknown or nameless font no family is set, and the text follows the document's
        // default font.
        if (font != m_font.constEnd() && !font->nome.isEmpty())
            f.setFontFamilies(QStringList{font->nome});
        return f;
    }

    void paragrafo() {
        if (destinazione() != Destinazione::Testo)
            return;
        // The order matters: the pending text goes into the paragraph being ended, that block gets
        // its alignment, and only then does the cursor move to a new one.
        svuota();
        applicaAllineamento(m_pila.back().allineamento);
        // The new block starts with an empty format so that it does not copy the old alignment.
        // The group state still holds it, so "\qc a\par b\par" centres both paragraphs, each at
        // its own \par.
        m_cursore.insertBlock(QTextBlockFormat());
        m_allineamento = Qt::AlignLeft;
    }

    void applicaAllineamento(Qt::Alignment allineamento) {
        // The blocks made here start out left-aligned, so there is nothing to set.
        if (allineamento == Qt::AlignLeft)
            return;
        QTextBlockFormat f = m_cursore.blockFormat();
        f.setAlignment(allineamento);
        m_cursore.setBlockFormat(f);
    }

    void concludi() {
        svuota();
        // Groups are still open when the data ends early. The last paragraph then takes the
        // alignment of the innermost one; otherwise chiudiGruppo has already noted it.
        if (!m_pila.empty())
            m_allineamento = m_pila.back().allineamento;
        applicaAllineamento(m_allineamento);
    }

    // Like codepageFont, but for the entry being read instead of the font in use by the text.
    int codepageFontTabella() const {
        const auto font = m_font.constFind(m_fontTabella);
        return font != m_font.constEnd() && font->codepage > 0 ? font->codepage : m_ansicpg;
    }

    // May be called with no entry open, in which case it just clears the buffers. Decoding waits
    // until here, so a plain name uses the entry's charset even if that came after the first
    // bytes. A blank name leaves an earlier one in place.
    void concludiFont() {
        if (m_fontAperto) {
            QString nome = (m_nome + decodifica(m_nomeByte, codepageFontTabella())).trimmed();
            if (!nome.isEmpty())
                m_font[m_fontTabella].nome = nome;
        }
        m_nome.clear();
        m_nomeByte.clear();
        m_fontAperto = false;
    }

    // Decodes one run in a single call. Converters are kept per code page, since a document may
    // switch between fonts many times, and they are stateless, so half a character at the end of
    // one run cannot leak into the next.
    QString decodifica(const QByteArray &byte, int codepage) {
        if (byte.isEmpty())
            return {};
        if (codepage != Codepage1252) {
            auto trovato = m_decodificatori.find(codepage);
            if (trovato == m_decodificatori.end()) {
                const char *nome = codepage == CodepageUtf8 ? "UTF-8" : NomeCodepage(codepage);
                // A code page without a name has no converter to keep, so it goes straight to the
                // fallback.
                if (nome == nullptr)
                    return Decodifica1252(byte.constData(), byte.size());
                trovato =
                    m_decodificatori.emplace(codepage, QStringDecoder(nome, QStringDecoder::Flag::Stateless))
                        .first;
            }
            // A converter that the platform could not supply stays in the map as invalid, which
            // saves trying its name again for each run.
            if (trovato->second.isValid())
                return trovato->second.decode(byte);
        }
        return Decodifica1252(byte.constData(), byte.size());
    }

    // The next unread byte; m_fine is one past the last and must not be read.
    const char *m_p = nullptr;
    const char *m_fine = nullptr;
    QTextCursor m_cursore;
    bool m_grezziUtf8 = false;

    // Empty before the first "{" and after the outermost "}". The top is the state in effect.
    std::vector<StatoGruppo> m_pila;
    qsizetype m_oltre = 0; // groups opened beyond the depth limit
    bool m_inizioGruppo = false;
    int m_daSaltare = 0;

    int m_ansicpg = Codepage1252;
    int m_deff = -1;
    QHash<int, FontRtf> m_font;
    // Meaningful only while m_fontAperto is true.
    int m_fontTabella = 0;
    bool m_fontAperto = false; // a \f of the font table whose name is being read
    QString m_nome;
    QByteArray m_nomeByte;

    // The format of what waits in m_testo, m_byte and m_alto, which may differ from the current
    // group's until the next character arrives.
    Chiave m_chiave;
    QByteArray m_byte;
    int m_codepageByte = Codepage1252;
    // Already decoded but not yet in the document. The contents of m_byte come after it.
    QString m_testo;
    // A high surrogate waiting for its low half, or 0. While it is set m_byte is empty: unita
    // decodes the bytes before setting it, and byteTesto resolves it before adding one.
    char16_t m_alto = 0;
    Qt::Alignment m_allineamento = Qt::AlignLeft;
    // A std::unordered_map because QStringDecoder can be moved but not copied, which QHash would
    // require.
    std::unordered_map<int, QStringDecoder> m_decodificatori;
};

// Replaces the whole content of the document. Data that does not start as RTF returns false before
// the document is touched; data that breaks off later still returns true with what was read.
bool Leggi(QByteArrayView dati, QTextDocument &documento, bool byteGrezziUtf8) {
    const qsizetype inizio = InizioRtf(dati);
    if (inizio < 0)
        return false;
    const bool annulla = documento.isUndoRedoEnabled();
    // Nothing is recorded for undo while reading, and the history from before is dropped. The
    // caller's setting comes back at the end.
    documento.setUndoRedoEnabled(false);
    documento.clear();
    {
        LettoreRtf lettore(documento, byteGrezziUtf8);
        lettore.leggi(dati.data() + inizio, dati.data() + dati.size());
    }
    documento.setUndoRedoEnabled(annulla);
    return true;
}

// Tries the encoding the data declares, or UTF-8, and falls back to Windows-1252 for the whole
// text if any byte fails. A lone 0xE9 before a blank is not valid UTF-8, so such a file is read
// again and shows U+00E9 there.
QString DecodificaTesto(const QByteArray &dati, FormatoTesto formato) {
    // Stateless, so that a file cut in the middle of a character counts as
    // undecodable (and goes to the fallback) instead of losing its last
    // character silently.
    const auto senzaStato = QStringConverter::Flag::Stateless;
    const auto codifica = formato == FormatoTesto::Html ? QStringConverter::encodingForHtml(dati)
                                                        : QStringConverter::encodingForData(dati);
    QStringDecoder decodificatore = codifica ? QStringDecoder(*codifica, senzaStato)
                                    : formato == FormatoTesto::Html
                                        ? QStringDecoder::decoderForHtml(dati)
                                        : QStringDecoder(QStringConverter::Utf8, senzaStato);
    if (decodificatore.isValid()) {
        QString testo = decodificatore.decode(dati);
        if (!decodificatore.hasError())
            return testo;
    }
    return Decodifica1252(dati.constData(), dati.size());
}

// --- Writer ---------------------------------------------------------------

void AggiungiNumero(QByteArray &uscita, int n) {
    // Appending n directly would add the single byte with that value instead of its digits.
    uscita += QByteArray::number(n);
}

// The ASCII stand-in after a \uN for readers that do not know \u.
char Ripiego(char16_t u) {
    if (QChar::isSurrogate(u))
        return '?';
    // The first character of the decomposition is the base: U+00E9 gives "e" and then an accent,
    // so "e" stands in for it. Anything that does not begin with an ASCII letter or digit becomes
    // "?".
    const QString scomposto = QChar(u).decomposition();
    if (!scomposto.isEmpty()) {
        const char16_t base = scomposto.at(0).unicode();
        if ((base >= 'a' && base <= 'z') || (base >= 'A' && base <= 'Z') || (base >= '0' && base <= '9'))
            return static_cast<char>(base);
    }
    return '?';
}

void ScriviTesto(QByteArray &uscita, QStringView testo, bool nomeFont) {
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\':
        case u'{':
        case u'}':
            uscita += '\\';
            uscita += static_cast<char>(u);
            continue;
        case u'\t':
            // The blank closes the word and is eaten by the reader. Without it a letter that
            // follows would become part of the name. The control symbols below need none.
            uscita += "\\tab ";
            continue;
        case 0x2028:
            uscita += "\\line ";
            continue;
        case 0x00A0:
            uscita += "\\~";
            continue;
        case 0x00AD:
            uscita += "\\-";
            continue;
        case QChar::ObjectReplacementCharacter:
        case QChar::ParagraphSeparator:
            continue;
        case u';':
            // In the font table a ";" would end the name, so it is left out there. In body text it
            // is an ordinary character.
            if (nomeFont)
                continue;
            break;
        default:
            break;
        }
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            uscita += static_cast<char>(u);
            continue;
        }
        uscita += "\\u";
        // The inverse of the correction in esegui: U+F0B7 is written as -3913, while U+2014 stays
        // 8212.
        AggiungiNumero(uscita, u > 0x7FFF ? int(u) - 0x10000 : int(u));
        const char ripiego = Ripiego(u);
        // A digit right after the number would become part of it ("\u1891"
        // for the 1 standing in for U+00BD): a blank ends the control word.
        if (ripiego >= '0' && ripiego <= '9')
            uscita += ' ';
        uscita += ripiego;
    }
}

// The formatting of a fragment as RTF words can express it, with font as the \f number. Fragments
// that differ only in something RTF does not get here, such as colour, compare equal and share one
// set of words.
struct ChiaveScrittura {
    int font = 0;
    int mezziPunti = MezziPuntiPredefiniti;
    bool grassetto = false;
    bool corsivo = false;
    bool sottolineato = false;
    bool operator==(const ChiaveScrittura &) const = default;
};

class ScrittoreRtf {
public:
    explicit ScrittoreRtf(const QFont &base) : m_base(base) {
        m_famigliaBase = base.family().isEmpty() ? QStringLiteral("Arial") : base.family();
        // Registered first so that the base family is number 0, the one that \deff0 in the header
        // names.
        indiceFont(m_famigliaBase);
    }

    // Builds the body before the header, because chiave adds families to the font table as it
    // meets them.
    QByteArray scrivi(const QTextDocument &documento) {
        QByteArray corpo;
        for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
            // \par goes between blocks and not after the last, where the reader would make one
            // more empty paragraph of it.
            if (blocco != documento.begin())
                corpo += "\\par\r\n";
            // Clears the alignment of the paragraph before, which RTF would carry on. A
            // left-aligned block therefore needs no word of its own.
            corpo += "\\pard";
            const Qt::Alignment a = blocco.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
            if (a & Qt::AlignHCenter)
                corpo += "\\qc";
            else if (a & Qt::AlignJustify)
                corpo += "\\qj";
            else if (a & (Qt::AlignRight | Qt::AlignTrailing))
                corpo += "\\qr";
            // A separate flag, because the defaults in precedente can equal a real key (font 0, 24
            // half points), and the first fragment would then go out without its format.
            bool primo = true;
            ChiaveScrittura precedente;
            for (auto it = blocco.begin(); !it.atEnd(); ++it) {
                const QTextFragment frammento = it.fragment();
                if (!frammento.isValid())
                    continue;
                const ChiaveScrittura k = chiave(frammento.charFormat());
                if (primo || !(k == precedente)) {
                    // \plain switches everything off, so only the attributes that are on need
                    // writing. It must come before \f and \fs, which it would otherwise reset.
                    corpo += "\\plain\\f";
                    AggiungiNumero(corpo, k.font);
                    corpo += "\\fs";
                    AggiungiNumero(corpo, k.mezziPunti);
                    if (k.grassetto)
                        corpo += "\\b";
                    if (k.corsivo)
                        corpo += "\\i";
                    if (k.sottolineato)
                        corpo += "\\ul";
                    // Ends the last word. Without it a text starting with "1" after "\fs24" would
                    // read as "\fs241".
                    corpo += ' ';
                    precedente = k;
                    primo = false;
                }
                ScriviTesto(corpo, frammento.text(), false);
            }
        }

        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
        for (int i = 0; i < m_famiglie.size(); ++i) {
            rtf += "{\\f";
            AggiungiNumero(rtf, i);
            rtf += "\\fnil\\fcharset0 ";
            ScriviTesto(rtf, m_famiglie.at(i), true);
            rtf += ";}";
        }
        rtf += "}\r\n";
        rtf += corpo;
        rtf += "}\r\n";
        return rtf;
    }

private:
    // Returns the \f number of a family and adds it when new. The number is the position in
    // m_famiglie and m_indici is the reverse lookup, so the two must grow together.
    int indiceFont(const QString &famiglia) {
        const auto trovato = m_indici.constFind(famiglia);
        if (trovato != m_indici.constEnd())
            return *trovato;
        m_famiglie.append(famiglia);
        m_indici.insert(famiglia, int(m_famiglie.size() - 1));
        return int(m_famiglie.size() - 1);
    }

    // Reduces a Qt format to what the writer can express, taking from the base font whatever the
    // format does not set.
    ChiaveScrittura chiave(const QTextCharFormat &f) {
        ChiaveScrittura k;
        // An entry of the font table holds one name, so only the first family is written and the
        // alternatives are left out.
        const QStringList famiglie = f.fontFamilies().toStringList();
        QString famiglia = famiglie.isEmpty() ? QString() : famiglie.first();
        // The name as the font table can hold it: a name of nothing but ";"
        // or control characters would be written empty and read back as none,
        // a blank before a character the writer leaves out would be trimmed
        // by the reader, and a \line in the font table is not read at all.
        famiglia.removeIf([](QChar c) {
            return c == QLatin1Char(';') || c.unicode() < 0x20 || c == QChar::ObjectReplacementCharacter ||
                   c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
        });
        famiglia = famiglia.trimmed();
        k.font = indiceFont(famiglia.isEmpty() ? m_famigliaBase : famiglia);
        double punti = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : m_base.pointSizeF();
        // pointSizeF is -1 for a font sized in pixels, and this gives 12 points then. The negated
        // test also catches a NaN, which "punti <= 0" would let through.
        if (!(punti > 0))
            punti = MezziPuntiPredefiniti / 2.0;
        // Rounds to the nearest half point: 10.3 points give 20.6 + 0.5, cut to 21, so 10.5
        // points. The upper limit is applied before the conversion as well, because a huge double
        // does not fit an int.
        k.mezziPunti = std::clamp(int(std::min(punti * 2, double(MezziPuntiMassimi)) + 0.5), MezziPuntiMinimi,
                                  MezziPuntiMassimi);
        const int peso = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() : m_base.weight();
        // RTF knows only bold or not, so DemiBold and heavier become \b, while Medium and lighter
        // do not.
        k.grassetto = peso > QFont::Medium;
        k.corsivo = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : m_base.italic();
        switch (f.underlineStyle()) {
        case QTextCharFormat::SingleUnderline:
        case QTextCharFormat::DashUnderline:
        case QTextCharFormat::DotLine:
        case QTextCharFormat::DashDotLine:
        case QTextCharFormat::DashDotDotLine:
            k.sottolineato = true;
            break;
        default:
            k.sottolineato = f.fontUnderline();
        }
        return k;
    }

    QFont m_base;
    QString m_famigliaBase;
    QStringList m_famiglie;
    QHash<QString, int> m_indici;
};

// The writer walks blocks, which a fragment does not offer, so the fragment is first placed in a
// temporary document. An empty one still gives valid RTF with a single empty paragraph.
QByteArray ScriviFrammento(const QTextDocumentFragment &frammento, const QFont &base) {
    QTextDocument documento;
    documento.setUndoRedoEnabled(false);
    documento.setDefaultFont(base);
    if (!frammento.isEmpty())
        QTextCursor(&documento).insertFragment(frammento);
    return ScrittoreRtf(base).scrivi(documento);
}

} // namespace

FormatoTesto RiconosciFormato(const QByteArray &dati) {
    // Tested first, on the bytes themselves, as RTF needs no decoding to be recognised.
    if (InizioRtf(dati) >= 0)
        return FormatoTesto::Rtf;
    // The start is enough to decide, and a large file is not decoded twice. If the cut splits a
    // UTF-8 character the sample falls back to Windows-1252, which leaves the ASCII letters of the
    // tags unchanged.
    const QByteArray inizio = dati.left(4096);
    const QString testo = DecodificaTesto(inizio, FormatoTesto::Testo);
    if (testo.contains(QLatin1String("<html"), Qt::CaseInsensitive))
        return FormatoTesto::Html;
    const QString ridotto = testo.trimmed();
    // Without "<html" the text has to begin with a tag and also look like markup to Qt. Plain text
    // that mentions a tag further on therefore stays plain.
    if (ridotto.startsWith(u'<') && Qt::mightBeRichText(ridotto))
        return FormatoTesto::Html;
    return FormatoTesto::Testo;
}

bool LeggiRtf(const QByteArray &rtf, QTextDocument &documento) {
    // A file's unescaped bytes above 127 are in its own code page, hence false; IncollaRtf passes
    // true.
    return Leggi(rtf, documento, false);
}

// Returns an empty string on success, or the message LeggiHtml gives when it refuses the markup.
// RTF and plain text have no refusal to report.
QString CaricaTestoRicco(QTextEdit &casella, const QByteArray &dati, const QString &cartella) {
    switch (RiconosciFormato(dati)) {
    case FormatoTesto::Rtf:
        // The result can be ignored, because RiconosciFormato has already made the same test on
        // the same data.
        LeggiRtf(dati, *casella.document());
        break;
    case FormatoTesto::Html: {
        // Never the box's own setHtml: Qt's reader would read any file the
        // markup names, and take time growing with the square of its depth.
        const QString rifiuto =
            LeggiHtml(DecodificaTesto(dati, FormatoTesto::Html), *casella.document(), cartella);
        if (!rifiuto.isEmpty())
            return rifiuto;
        break;
    }
    case FormatoTesto::Testo:
        casella.setPlainText(DecodificaTesto(dati, FormatoTesto::Testo));
        break;
    }
    // Shows the text from its top. After a refusal the function has already returned and the
    // cursor stays where it was.
    casella.moveCursor(QTextCursor::Start);
    return QString();
}

QByteArray ScriviRtf(const QTextDocument &documento) {
    return ScrittoreRtf(documento.defaultFont()).scrivi(documento);
}

QByteArray ScriviRtf(const QTextDocumentFragment &frammento) {
    // A fragment carries no default font, so the application's stands in for whatever the formats
    // leave unset.
    return ScriviFrammento(frammento, QFont());
}

QString RtfSelezione(const QTextCursor &cursore) {
    // A null cursor has no document to ask. Its selection is empty, and the result is RTF without
    // text.
    const QFont base = cursore.document() != nullptr ? cursore.document()->defaultFont() : QFont();
    // The writer produces ASCII only, so the conversion from Latin-1 changes nothing.
    return QString::fromLatin1(ScriviFrammento(cursore.selection(), base));
}

// Inserts RTF at the cursor in place of the selection; text that is not RTF goes in as it stands.
// A null cursor does nothing.
void IncollaRtf(QTextCursor &cursore, const QString &testo) {
    if (cursore.isNull())
        return;
    const QByteArray dati = testo.toUtf8();
    if (InizioRtf(dati) < 0) {
        cursore.insertText(testo);
        return;
    }
    // Leggi clears the document it fills, so the text is read into a temporary one and not into
    // the target.
    QTextDocument documento;
    documento.setDefaultFont(cursore.document()->defaultFont());
    // The bytes were made by toUtf8 above, so unescaped ones beyond 127 are UTF-8 whatever
    // \ansicpg says.
    Leggi(dati, documento, true);
    const QTextDocumentFragment frammento(&documento);
    // RTF without content still replaces the selection, which here means just removing it.
    if (frammento.isEmpty())
        cursore.removeSelectedText();
    else
        cursore.insertFragment(frammento);
}

} // namespace Brivona
