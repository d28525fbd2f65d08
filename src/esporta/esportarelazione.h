// The calculation report: a PDF on A4 with the title line, the inputs, the
// formulas picture, the chart and the table of points.
#pragma once

#include "engine/spettro.h"

#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

class QPainter;

namespace Brivona {

class Grafico;

struct DatiRelazione {
    QString titolo;     // the window's title line, as typed (may be empty)
    QString intervalli; // the interval count as typed in the window
    QString versione;   // the program's version; empty: the name alone
    QDate data;         // the date printed on every page
};

// The report of the state's curve, chart as grafico draws it. Page 1 holds
// the heading, the inputs (zone with ag, soil with S, TB, TC, TD, q, the
// intervals and the points of the curve, T with Sd(T)), the formulas, the
// chart and the start of the table; the table goes on over further pages when
// long. Numbers are the general number text with the regional decimal
// character. Every page ends with the program's name and version, the date
// and its page number. Empty when the PDF cannot be made.
QByteArray RelazionePdf(const StatoSpettro &stato, const Grafico &grafico, const DatiRelazione &dati);

// The input lines of the report, as printed.
QStringList RigheDatiRelazione(const StatoSpettro &stato, const DatiRelazione &dati);

// The report's pages: A4 upright, margins of 15 mm left and right, 14 mm at
// the top and 12 mm at the bottom. It is drawn at 96 dots per inch.
QPageLayout PaginaRelazione();
inline constexpr int RisoluzioneRelazione = 96;

// The layout of the report, in painter units of 1/96 inch from the top left
// corner of each page's printable area.
enum class StileTesto { Intestazione, Titolo, Sezione, Dato, TestataTabella, Cella, Piede };
QFont CarattereRelazione(StileTesto stile);

// One text and the rectangle it is drawn in: a text that can be longer than
// its place (the title, the input lines) is wrapped at word boundaries, or
// inside a word too long for a line, and its rectangle is as tall as the
// lines it takes; the others are single lines.
struct TestoRelazione {
    int pagina = 1; // from 1
    StileTesto stile = StileTesto::Dato;
    QString testo;
    QRectF posto;
    QTextOption opzione;
};

struct LineaRelazione {
    int pagina = 1;
    QLineF linea;
    bool fine = false; // a thin grey rule, else a black one
};

struct ImpaginazioneRelazione {
    QSizeF area;        // each page's printable area
    double piede = 0.0; // where the footer's rule lies
    int pagine = 1;
    QRectF formule; // on page 1
    QRectF grafico; // on page 1
    QList<TestoRelazione> testi;
    QList<LineaRelazione> linee;
};

// Lays the report out on pages of area, measuring every text with painter
// (active, on the device the report is drawn on). dimensioneGrafico and
// dimensioneFormule are the on-screen sizes of the chart and of the formulas
// picture, each reduced to fit its place keeping its proportions.
ImpaginazioneRelazione ImpaginaRelazione(QPainter &painter, QSizeF area, const StatoSpettro &stato,
                                         const DatiRelazione &dati, QSizeF dimensioneGrafico,
                                         QSizeF dimensioneFormule);

} // namespace Brivona
