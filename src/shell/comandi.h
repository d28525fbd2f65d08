// The work behind the main window's menu and toolbar commands that does not
// need the main window itself: printing and the clipboard for a text box,
// and the arrangement of the MDI child windows. The rich-text files are in
// testoricco/filetestoricco.h.
#pragma once

#include <QString>
#include <cstdint>

class QMdiArea;
class QPrinter;
class QTextEdit;

namespace Brivona {

// The filter of the Open, Save and Save as dialogs.
inline constexpr const char *FiltroTuttiIFile = "Tutti i file (*.*)|*.*";
// What Open, Save and Save as report for an active window without a text box
// (a browser window).
inline constexpr const char *MsgSenzaTesto = "La finestra attiva non contiene un testo da aprire o salvare.";

// Prints the box's selection on the printer; with no selection the whole
// content.
void StampaSelezione(const QTextEdit &casella, QPrinter &stampante);

// Copy: the clipboard gets the selection as RTF markup, as plain text.
void CopiaSelezione(const QTextEdit &casella);
// Cut: Copy, then the selection is removed.
void TagliaSelezione(QTextEdit &casella);
// Paste: the clipboard's plain text replaces the selection, read as RTF
// markup when it is RTF and as plain text otherwise.
void IncollaAppunti(QTextEdit &casella);

// The arrange modes of the main window.
enum class ModoDisposizione : int {
    Sovrapponi = 0,          // cascade
    AffiancaOrizzontale = 1, // tile horizontally: full-width strips, one above the other
    AffiancaVerticale = 2,   // tile vertically: full-height columns, side by side
    DisponiIcone = 3,        // line up the minimized windows along the bottom
};

// Arranges the area's child windows, in the coordinates of its viewport
// (W x H pixels):
// - every mode first lines up the minimized windows along the bottom, left
//   to right in creation order at their own size; a full row continues in
//   the row above. The icon rows' height is left free at the bottom
//   (H' = H - rows x the tallest icon) for the other windows;
// - Sovrapponi: the other windows from the bottom of the stacking order to
//   the top (the active one ends on top), window i at (i d, i d) with d the
//   style's title-bar height, sized (W - (n-1) d, H' - (n-1) d) but at least
//   half of W and H'; offsets start again at 0 when a window would leave the
//   area;
// - AffiancaOrizzontale: the other windows from the top of the stacking
//   order (the active one first), window i at (0, y_i), W wide, with
//   y_i = i H' / n and height y_{i+1} - y_i, so the strips fill H' exactly;
// - AffiancaVerticale: the same as columns, x_i = i W / n, H' high;
// - DisponiIcone: the minimized windows only.
// Maximized windows are restored before they are cascaded or tiled. A
// window is moved to its place and sized within its own minimum and maximum
// size, so a window of fixed size only moves. Any other mode does nothing.
void DisponiFinestre(QMdiArea &area, int modo);

} // namespace Brivona
