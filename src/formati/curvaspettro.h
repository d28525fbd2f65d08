// A spectrum curve as a plain value: what the writers of files for other
// programs need to know about it, and nothing of how it was computed.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Brivona {

struct CurvaSpettro {
    enum class Grandezza {
        Accelerazione, // values in g
        Spostamento,   // values in m
    };

    // Short name of the ordinate ("Sd", "Se", "Sve", "Sdv", "SDe", ...): the
    // column title of the tables.
    QString nome;
    // One line saying what the spectrum is ("Ordinanza 3274 - spettro di
    // progetto SLU").
    QString descrizione;
    // The inputs, one "nome = valore" line each, for the file headers.
    QStringList parametri;
    Grandezza grandezza = Grandezza::Accelerazione;
    // Where the numbers come from: single precision (written as the general
    // text of the float, 7 significant digits; a value derived for the file,
    // m/s^2 or 1/T, is the double result rounded to single) or double (15).
    // A number not representable in single precision is rounded to it when
    // its flag says single.
    bool singolaPrecisione = true;        // valori
    bool periodiSingolaPrecisione = true; // periodi
    std::vector<double> periodi;          // s, strictly ascending, >= 0; may start at 0
    std::vector<double> valori;           // g, or m for Spostamento; one per period
    // The corner periods merged into periodi (TB, TC, TD), s, in the same
    // precision: where a file writes a corner and a grid period alike, the
    // two are one point there, the corner's.
    std::vector<double> angoli;
    // The rising branch from T = 0 to TB for the frequency abscissa, which
    // cannot hold T = 0: periods in (0, TB] down to 0.01 s (PeriodiRamo),
    // ascending, with their exact values, in the precisions above. Only a
    // frequency file merges them with the curve's points.
    std::vector<double> periodiRamo;
    std::vector<double> valoriRamo;
    // The viscous damping the ordinates already include, in % (5 for the
    // design spectra), said to programs that would correct for it.
    double smorzamento = 5.0;
};

} // namespace Brivona
