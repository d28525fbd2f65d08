// The one value a window builds of what it shows, and the interface through
// which the export layer, printing, the report and the periods window reach a
// window. A new window builds its VistaFinestra and implements FinestraVista
// (six one-line functions besides Vista); everything else is written
// once: esportavista.h, frmperiodi.h.
#pragma once

#include "formati/curvaspettro.h"
#include "formati/periodipropri.h"
#include "formati/tabellanumeri.h"
#include "grafico/asse.h"
#include "grafico/curva.h"
#include "relazione/relazione.h"
#include "vista/ambiente.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

class QObject;
class QWidget;

namespace Brivona {

class DialogoComune;
class Diagramma;

// A curve of the chart: the plot component's curve (its name in the legend,
// its look, its points as T in s and the ordinate, asseDestro for a unit
// drawn against the right-hand axis), the ordinate's unit, and the periods
// it passes through exactly (TB, TC, TD, ...), which a finer or coarser grid
// must keep.
struct CurvaVista {
    Curva curva;
    QString unita = QStringLiteral("g");
    std::vector<double> periodiDaTenere;
    // For a logarithmic period axis, which has no period 0: the curve's
    // points below its first positive period, sampled from its spectrum
    // (ascending, T > 0), in place of the ones it has there. Empty: the
    // curve's own points. (The initialiser lets a window's brace list leave
    // it out.)
    QList<QPointF> inizioLogaritmico = {};
};

// An input as the user gave it, for the report's list of inputs.
struct IngressoVista {
    QString nome;  // "Titolo", "Intervalli", ...
    QString testo; // as typed
};

struct VistaFinestra {
    // false until the window has something to show; the commands that need
    // a spectrum then show senzaSpettro (title "Brivona", information) and do
    // nothing else.
    bool pronta = false;
    QString senzaSpettro;

    // The title line (the user's, or the one the window makes of its inputs)
    // and the one-line description of the chart, for the SVG and PDF files
    // and the report.
    QString titolo;
    QString descrizione;
    // The name the save dialogs offer, without extension
    // ("Spettro-Zona=1-Suolo=1-q=1,5", "NTC2018-SLV-Sd-42,3499-13,3995").
    QString nomeFile;

    // The chart: the axes' titles and the curves, drawn in this order.
    QString titoloAsseX = QStringLiteral("T [s]");
    QString titoloAsseY;
    QString unitaAsseY = QStringLiteral("g");
    std::vector<CurvaVista> curve;

    // The value table (first column the periods), as "Copia tabella" and the
    // table's CSV take it.
    TabellaNumeri tabella;
    // The curve the files for other programs get, with the title line the
    // spectrum file's line 1 takes.
    CurvaSpettro curvaFile;
    QString titoloFile;

    // The ordinates at any periods (s, > 0), for the periods window; empty:
    // the window offers none.
    std::function<OrdinatePeriodi(const std::vector<double> &periodi)> ordinateAiPeriodi;

    // The report's sections, made when asked for while the window lives
    // (the report engine lays them out); empty: the window offers no report.
    std::function<Relazione()> relazione;

    // The inputs as typed, for the report.
    std::vector<IngressoVista> ingressi;
    // The text of one input, empty when the window has none of that name.
    QString Ingresso(const QString &nome) const;
};

// A window the export layer can serve. The functions answer for the window
// as it is now; Ricalcola reads its inputs again as its own button does
// (refusing them with the window's message) before a report. Widget is the
// window itself (the parent of the small windows it opens, its title);
// AlCambiamento runs azione, while contesto lives, after every change of
// what the window shows.
class FinestraVista {
public:
    virtual ~FinestraVista();
    virtual VistaFinestra Vista() const = 0;
    virtual const Diagramma &GraficoVista() const = 0;
    virtual DialogoComune &Dialogo() const = 0;
    virtual const AmbienteFinestra &Ambiente() const = 0;
    virtual bool Ricalcola() = 0;
    virtual QWidget &Widget() = 0;
    virtual void AlCambiamento(QObject &contesto, std::function<void()> azione) = 0;
    // Vista().ordinateAiPeriodi, which the periods window asks for at every
    // key typed in it: a window whose whole value is costly gives it without
    // building the rest.
    virtual std::function<OrdinatePeriodi(const std::vector<double> &periodi)> OrdinateAiPeriodi() const;
};

// The chart's number texts with the regional decimal mark in place of the
// point (a null mark keeps the point).
TestoNumero TestoNumeroRegionale(QChar decimale);

// The chart shows the value: the axes' titles and units and the value's
// curves replace the chart's own (the view options, like a logarithmic axis,
// stay).
void MostraCurve(Diagramma &diagramma, const VistaFinestra &vista);

} // namespace Brivona
