// HTML into the hidden text box of a document window. The markup is made
// well-formed and bounded in depth before Qt's reader sees it, and the
// resources it names (style sheets, images) are read only from the
// document's own folder, so that a file from anywhere can neither hang the
// program nor make it read other files.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class QTextDocument;

namespace Brivona {

// Elements nested deeper than this are refused: Qt's reader takes time that
// grows with the square of the depth.
inline constexpr int ProfonditaMassimaHtml = 1000;

// The refusal of a document nested deeper than ProfonditaMassimaHtml.
QString MsgHtmlTroppoAnnidato();

// The markup rewritten in a form that Qt's reader reads into the tree built
// here: every element closed explicitly, attributes quoted, the end tags a
// well-formed document may leave out (p, li, dt, dd, tr, td, th, option,
// table sections) implied, end tags without an open element dropped, and
// comments, declarations and processing instructions left out. A "<" or "&"
// that starts no tag or character reference becomes "&lt;" or "&amp;";
// style, script, title, textarea and the like hold text only. Applied to its
// own result it gives the same text. std::nullopt when elements nest deeper
// than ProfonditaMassimaHtml. Linear in the length of the text.
std::optional<QString> NormalizzaHtml(QStringView html);

// Reads HTML (NormalizzaHtml's form of it) into the document, replacing its
// whole content, with undo and redo as they were. Style sheets and images
// are read only as regular files in the folder or below it (links
// followed), never from a device, a pipe or the network, each once and all
// together within DimensioneMassimaFile bytes (decoded images included);
// data: URLs are read from the text itself. A resource refused or unreadable
// is left out (an image shows Qt's placeholder). An empty folder: no file is
// read. Returns false, leaving the document untouched, when the markup nests
// deeper than ProfonditaMassimaHtml. Needs a QGuiApplication (images); this
// is the HTML entry point for fuzzing.
bool LeggiHtml(const QString &html, QTextDocument &documento, const QString &cartella);

} // namespace Brivona
