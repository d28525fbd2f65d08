// Rich text of the hidden text box of a document window: reading RTF, plain
// text and HTML (html.h) into a QTextDocument, writing RTF back, and the clipboard
// helpers of Copy and Paste.
//
// The reader takes files from anywhere. Whatever the bytes, it returns in
// time linear in their length, keeps no more than a bounded amount of state
// besides the document it fills, and builds a document no longer than the
// input (one character or paragraph per input byte at most).
#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;
class QTextEdit;

namespace Brivona {

// Groups nested deeper than this are flattened into the group at this depth:
// their text is kept, their formatting is undone only when that group ends.
inline constexpr int ProfonditaMassimaRtf = 1000;
// Letters of a control word that are looked at; a longer word is an unknown
// word (its letters are still consumed).
inline constexpr int LunghezzaMassimaParolaRtf = 32;
// Numeric parameters saturate at the 32-bit signed range, however many digits.
// Font sizes are clamped to 1..1638 pt (\fs2..\fs3276).
inline constexpr int MezziPuntiMinimi = 2;
inline constexpr int MezziPuntiMassimi = 3276;
// Fonts kept from a font table and letters kept of each font name.
inline constexpr int FontMassimiRtf = 1000;
inline constexpr int LunghezzaMassimaNomeFont = 256;

enum class FormatoTesto { Rtf, Html, Testo };

// What the bytes are: RTF when they start with "{\rtf" (after an optional
// UTF-8 byte order mark and white space), HTML when they start with a tag that
// Qt takes for rich text or hold "<html" in their first 4 KiB, plain text
// otherwise.
FormatoTesto RiconosciFormato(const QByteArray &dati);

// Reads RTF into the document, replacing its whole content: text, paragraphs
// (\par; \line as a line break inside the paragraph), bold, italic, underline,
// font size (\fs in half points, 12 pt when none is given), font family,
// paragraph alignment, \uN (signed 16-bit, with the \ucN fallback count) and
// \'hh bytes in the document's code page (\ansicpg, Windows-1252 by default)
// or the font's character set. Font and colour tables, style sheets,
// information, pictures, objects, headers, footers, notes and every \*
// destination are skipped. Malformed input is read as far as it makes sense:
// unclosed groups end at the end of the data, text after the outermost group
// is ignored, broken escapes are dropped.
// Returns false, leaving the document untouched, when the data does not start
// as RTF (see RiconosciFormato). Needs no widget and no application object:
// this is the entry point for fuzzing.
bool LeggiRtf(const QByteArray &rtf, QTextDocument &documento);

// Loads a file's bytes into the box as RTF, HTML or plain text by their
// content (RiconosciFormato), replacing its content; the cursor goes to the
// start. Plain text and HTML are decoded by their byte order mark or charset
// declaration, else as UTF-8 when valid, else as Windows-1252. HTML is read
// by LeggiHtml, with the style sheets and images of `cartella` (the file's
// folder; empty: none). Returns an empty text when loaded, or LeggiHtml's
// refusal with the box untouched.
QString CaricaTestoRicco(QTextEdit &casella, const QByteArray &dati, const QString &cartella = QString());

// The document as RTF 1.x: ASCII only, with CR LF line ends,
// {\rtf1\ansi\ansicpg1252\deff0\uc1{\fonttbl...} ...}. Each paragraph carries
// its alignment, each run its font, size in half points, bold, italic and
// underline; characters outside ASCII are \uN with one ASCII fallback
// character (the base letter of an accented one, else "?").
QByteArray ScriviRtf(const QTextDocument &documento);
QByteArray ScriviRtf(const QTextDocumentFragment &frammento);

// The selection as RTF markup, for the clipboard of Copy: a whole RTF
// document, with no text when nothing is selected.
QString RtfSelezione(const QTextCursor &cursore);

// Paste: replaces the selection with the text read as RTF markup when it is
// RTF, or else with the text itself as plain text (a line feed starts a new
// paragraph).
void IncollaRtf(QTextCursor &cursore, const QString &testo);

} // namespace Brivona
