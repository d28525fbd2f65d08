// The values the value table and the spectrum chart show, built from the
// curve without any widget: the table's texts and layout (TabellaValori),
// the chart's data table (DatiGrafico) and the styles of its series. Qt Core
// only: the command-line tool builds the same table.
#pragma once

#include "engine/statospettro.h"
#include "formati/sceltaspettri.h"
#include "numtext/fonteregionale.h"

#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <vector>

namespace Brivona {

// The value table: righe x colonne texts, row 0 the header row, column 0 the
// number column. Column widths are in twips; alignments per column.
struct TabellaValori {
    int righe = 0;
    int colonne = 0;
    std::vector<QString> testi;              // row-major, righe * colonne
    std::vector<int> larghezze;              // twips, one per column
    std::vector<Qt::Alignment> allineamenti; // one per column

    const QString &Testo(int riga, int colonna) const { return testi[std::size_t(riga * colonne + colonna)]; }
    void ImpostaTesto(int riga, int colonna, const QString &testo) {
        testi[std::size_t(riga * colonne + colonna)] = testo;
    }
    friend bool operator==(const TabellaValori &, const TabellaValori &) = default;
};

// The chart data table: righe rows x 10 columns, both 1-based as in the chart
// control. Series s (s = 1, 3, 5, 7, 9) takes X from column s and Y from
// column s + 1.
struct DatiGrafico {
    static constexpr int Colonne = 10;
    int righe = 0;
    std::vector<double> valori; // row-major, righe * Colonne
    bool assiUniformi = false;  // one common scale for both value axes

    void Dimensiona(int nuoveRighe) {
        righe = nuoveRighe < 0 ? 0 : nuoveRighe;
        valori.assign(std::size_t(righe) * Colonne, 0.0);
    }
    double Valore(int riga, int colonna) const { return valori[Indice(riga, colonna)]; }
    void ImpostaValore(int riga, int colonna, double v) { valori[Indice(riga, colonna)] = v; }
    friend bool operator==(const DatiGrafico &, const DatiGrafico &) = default;

private:
    static std::size_t Indice(int riga, int colonna) {
        return std::size_t(riga - 1) * Colonne + std::size_t(colonna - 1);
    }
};

// Marker style numbers of the chart control: 9 filled circle, 10 filled
// square (the others are listed with the chart). The size is in the chart
// control's unit, twips: 150 is a marker 150/1440 inch wide; 0 shows none.
struct StileSerieDati {
    int rosso = 0;
    int verde = 0;
    int blu = 0;
    int stile = 0;
    int dimensione = 0;
    friend bool operator==(const StileSerieDati &, const StileSerieDati &) = default;
};

// The five series styles: curve (1), markers at TB (3), TC (5), TD (7), T (9).
struct StileSpettro {
    int serie;
    StileSerieDati stile;
};
extern const std::array<StileSpettro, 5> StiliSpettro;

// Lays out a table with a header row and a number column for colonneValori
// value columns and righe value rows: k = larghezzaTwips / (2m + 1) rounded
// half to even; column 0 is k wide, the value columns 2k and centred.
// Texts start empty.
TabellaValori PreparaGriglia(int larghezzaTwips, int colonneValori, int righe);
// The whole value table of a curve of n points: header "T", "Sd"; row i the
// general text of i, FormatoCifre(3) of the period and of the ordinate,
// with the regional characters of separatori.
TabellaValori TabellaSpettro(int larghezzaTwips, std::int16_t n, const std::vector<float> &vT,
                             const std::vector<float> &vSd, const SeparatoriRegionali &separatori);
// The same table with one more column per other spectrum after Sd, headed
// by its name and unit ("Se [g]", "SDe [m]") and laid out by PreparaGriglia
// for all the value columns, none of them narrower than 1350 twips; its
// texts are FormatoCifre(3) of the values, a missing value an empty text.
// Without columns, the table above.
TabellaValori TabellaSpettro(int larghezzaTwips, std::int16_t n, const std::vector<float> &vT,
                             const std::vector<float> &vSd, const std::vector<ColonnaSpettro> &altre,
                             const SeparatoriRegionali &separatori);

// Writes the vertical marker at periodo into columns colonnaX and colonnaX + 1
// of rows 1..righe: X periodo everywhere; Y 0 in row 1, SpettroSd(periodo)
// below. Rows beyond the table are not written.
void TracciaVerticale(DatiGrafico &dati, int righe, int colonnaX, float periodo, const StatoSpettro &stato);

// The whole chart data table of a curve of n points with the markers at TB,
// TC, TD and T of the state (column 9 is 0 in row n). n is limited to the
// points the vectors hold; a curve of fewer than two points gets no marker
// rise, never a write outside the table.
DatiGrafico DatiSpettro(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                        const StatoSpettro &stato);

} // namespace Brivona
