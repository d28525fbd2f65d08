// A calculation report as a value: what a window puts in its PDF report,
// section by section, apart from any widget or page. The engine
// (impaginazione.h) lays it out on A4 pages and draws it (pdfrelazione.h).
#pragma once

#include "grafico/contenuto.h"

#include <QDate>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace Brivona {

struct Relazione {
    // A table of texts: the header row (each column's title, with its unit
    // in brackets: "T [s]"), then rows of as many texts each. A table that
    // goes on over the next page repeats its header row there.
    struct Tabella {
        QString didascalia; // a line above the table; may be empty
        QStringList intestazione;
        QList<QStringList> righe;
        // A narrow table is laid in this many blocks across the page, rows
        // going down the first block, then the next; 0: as many blocks as
        // its columns leave room for.
        int blocchi = 1;
        // Each column's share of a block (summing to 1); empty: shares by
        // the widest text of each column.
        std::vector<double> quote;
    };

    // A picture drawn by code of its own beside a section's lines: its size
    // in 1/96 inch (reduced to the room beside the lines, keeping its
    // proportions) and the routine that draws it into a rectangle of an
    // active painter. No picture when disegna is empty.
    struct Figura {
        QSizeF dimensione;
        std::function<void(QPainter &, const QRectF &)> disegna;
    };

    // A section: its heading (none when empty), its lines (each wrapped
    // when long), the picture beside them, its tables, then its chart,
    // drawn at a fixed size on the page by the plot component's own
    // drawing routine.
    struct Sezione {
        QString titolo;
        QStringList righe;
        Figura figura;
        QList<Tabella> tabelle;
        std::optional<ContenutoDiagramma> grafico;
    };

    QString intestazione;    // the small line at the top of page 1; may be empty
    QString titolo;          // wrapped when long; may be empty
    QString descrizione;     // a line under the title; may be empty
    QString titoloDocumento; // the PDF's own title
    QList<Sezione> sezioni;
    // The footer of every page: the program with its version (empty: the
    // name alone), the date, the page's number.
    QString versione;
    QDate data;
};

} // namespace Brivona
