// The layout of a report on pages, as a value: every text with the
// rectangle it is drawn in, the rules, the pictures and the charts, each on
// its page. Made by measuring every text with the painter that draws it.
#pragma once

#include "relazione/relazione.h"

#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

class QPainter;

namespace Brivona {

// The report is laid out in painter units of 1/96 inch, from the top left
// corner of each page's printable area.
inline constexpr int RisoluzioneRelazione = 96;

enum class StileTesto { Intestazione, Titolo, Sezione, Dato, Didascalia, TestataTabella, Cella, Piede };
QFont CarattereRelazione(StileTesto stile);

// Every chart of a report is drawn this size (1/96 inch; narrower only on a
// narrower page) with this font for its tick texts and titles, whatever the
// size of the window it was shown in.
inline constexpr QSizeF DimensioneGraficoRelazione(640.0, 400.0);
QFont CarattereGraficoRelazione();

// One text and the rectangle it is drawn in: a text that can be longer than
// its place (titles, lines, table cells) is wrapped at word boundaries, or
// inside a word too long for a line, and its rectangle is as tall as the
// lines it takes.
struct TestoImpaginato {
    int pagina = 1; // from 1
    StileTesto stile = StileTesto::Dato;
    QString testo;
    QRectF posto;
    QTextOption opzione;
    int tabella = -1; // a table's header or cell: the table, counted from 0 through the sections
};

struct LineaImpaginata {
    int pagina = 1;
    QLineF linea;
    bool fine = false; // a thin grey rule, else a black one
};

// A section's picture or chart in its place.
struct FiguraImpaginata {
    int pagina = 1;
    QRectF posto;
    int sezione = 0;
    bool grafico = false; // the chart, else the picture
};

struct ImpaginazioneRelazione {
    QSizeF area;        // each page's printable area
    double piede = 0.0; // where the footer's rule lies; the body stays above it
    int pagine = 1;
    QList<TestoImpaginato> testi;
    QList<LineaImpaginata> linee;
    QList<FiguraImpaginata> figure;
};

// Lays the report out on pages of area, measuring every text with painter
// (active, on the device the report is drawn on). A heading goes to the
// next page with what follows it rather than stay alone at a page's foot;
// so does a table's caption with its header row and first row, and a table
// of up to a quarter of a page goes whole. A table that goes on over the
// next page repeats its header row there. A table's columns without shares
// of their own are as wide as their widest texts ask, stretched to the
// page; when they do not fit, the header titles wrap first.
ImpaginazioneRelazione ImpaginaRelazione(QPainter &painter, QSizeF area, const Relazione &relazione);

} // namespace Brivona
