// HTML into the hidden text box of a document window. The markup is made
// well-formed and bounded in depth before Qt's reader sees it, and the
// resources it names (style sheets, images) are read only from the
// document's own folder, so that a file from anywhere can neither hang the
// program nor make it read other files.
#pragma once

#include <QString>
#include <QStringView>

class QTextDocument;

namespace Brivona {

// Elements nested deeper than this are refused: Qt's reader takes time that
// grows with the square of the depth.
inline constexpr int ProfonditaMassimaHtml = 1000;
// Tables nested deeper than this are refused: Qt lays a table out again for
// each table around it, so the time doubles with each level.
inline constexpr int ProfonditaMassimaTabelleHtml = 6;

// The refusals of a document nested deeper than ProfonditaMassimaHtml, and
// of one with tables nested deeper than ProfonditaMassimaTabelleHtml.
QString MsgHtmlTroppoAnnidato();
QString MsgHtmlTabelleTroppoAnnidate();

// NormalizzaHtml's result: the markup, or the message of its refusal.
struct HtmlNormalizzato {
    QString html;    // empty when refused
    QString rifiuto; // empty when accepted
};

// The markup rewritten in a form that Qt's reader reads into the tree built
// here: every element closed explicitly, attributes quoted, the end tags a
// well-formed document may leave out (p, li, dt, dd, tr, td, th, option,
// table sections) implied, end tags without an open element dropped, and
// comments, declarations and processing instructions left out. A "<" or "&"
// that starts no tag or character reference becomes "&lt;" or "&amp;";
// style, script, title, textarea and the like hold text only. Applied to its
// own result it gives the same text. Refused when elements nest deeper than
// ProfonditaMassimaHtml (an empty element counts as one level) or tables
// deeper than ProfonditaMassimaTabelleHtml. Linear in the length of the text.
HtmlNormalizzato NormalizzaHtml(QStringView html);

// Reads HTML (NormalizzaHtml's form of it) into the document, replacing its
// whole content, with undo and redo as they were. Style sheets and images
// are read only as regular files in the folder or below it (links
// followed), never from a device, a pipe or the network, each once and all
// together within DimensioneMassimaFile bytes (decoded images included);
// data: URLs are read from the text itself. Images are read only in raster
// formats (PNG, JPEG, GIF, BMP, ICO, the PBM family, XBM, XPM): an SVG
// picture may name other files. A resource refused or unreadable is left
// out (an image shows Qt's placeholder). An empty folder: no file is read.
// Returns an empty text when read, or NormalizzaHtml's refusal with the
// document untouched. Needs a QGuiApplication (images); this is the HTML
// entry point for fuzzing.
QString LeggiHtml(const QString &html, QTextDocument &documento, const QString &cartella);

} // namespace Brivona
