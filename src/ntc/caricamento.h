// Reading the hazard tables from their CSV files. The caller names the file
// (next to the program, the installed data folder or the source tree); the
// library never looks for it and never reads it on its own.
#pragma once

#include "ntc/reticolo.h"
#include "ntc/risultato.h"

#include <cstddef>
#include <filesystem>

namespace Brivona::Ntc {

inline constexpr const char *NomeFileReticolo = "reticolo.csv";
inline constexpr const char *NomeFileIsole = "isole.csv";

// Tabella 1 has exactly this many points; any other count is a partial or a
// foreign file.
inline constexpr std::size_t NodiReticolo = 10751;
// Tabella 2 has exactly this many groups, numbered 1..5 in order.
inline constexpr std::size_t GruppiIsole = 5;

enum class CodiceErroreFile {
    Apertura,          // the file cannot be opened (errnoSistema)
    Lettura,           // reading failed, or the path is a folder (errnoSistema)
    TroppoGrande,      // larger than 64 MiB: not a hazard table
    Intestazione,      // the first line is not the expected column names (riga 1)
    CampiMancanti,     // a line with fewer fields than the header, an empty line included
    CampiInPiu,        // a line with more fields than the header
    NumeroNonValido,   // a field that is not one plain decimal number filling it (no blank, inf, nan,
                       // overflow; IDs digits only)
    ValoreNonValido,   // a number out of its range: ID 1..10^7, latitude/longitude, ag, F0,
                       // Tc* > 0, group numbers 1..5 in order
    IdDuplicato,       // an ID already seen (riga: the second occurrence)
    FineRigaMancante,  // the last line has no line end: the file was cut
    NumeroRighe,       // not the number of points or groups the table has
    NonFileRegolare,   // a folder, a FIFO, a device (also through a link): never read, never waited on
    ValoreFisico,      // ag, F0 or Tc* outside its physical range (grandezza, periodoRitorno, valore)
    MagliaTroppoAmpia, // a point farther from its east or south neighbour than the grid's spacing
                       // allows (riga: the point's line; id, idVicino, valore: the distance in km)
};

// The physical ranges of the tables' values: ag in g, Tc* in s.
inline constexpr double AgMassimo = 3.0;
inline constexpr double F0Minimo = 1.0;
inline constexpr double F0Massimo = 5.0;
inline constexpr double TcStarMassimo = 2.0;
// Neighbouring points of the grid are about 5.5 km apart: farther than this
// is a point moved out of its place.
inline constexpr double DistanzaVicinoMassima = 8.0; // km

enum class Grandezza { Ag, F0, TcStar };

struct ErroreFile {
    CodiceErroreFile codice;
    std::size_t riga = 0;  // 1-based line of the file, 0 when the whole file is at fault
    std::size_t campo = 0; // 1-based field in that line, 0 when the whole line is
    int errnoSistema = 0;  // errno of the failed call for Apertura and Lettura, else 0
    // ValoreFisico: which value, of which return period (years), and the
    // value read; MagliaTroppoAmpia: the point's ID, its neighbour's and
    // the distance (km).
    Grandezza grandezza = Grandezza::Ag;
    int periodoRitorno = 0;
    double valore = 0.0;
    int id = 0;
    int idVicino = 0;
};

// Both read only a regular file (links followed): anything else is refused
// before it is opened, and checked again once open, without waiting (a FIFO
// is opened non-blocking).
//
// Parses reticolo.csv: the header ID,LON,LAT,ag_30,F0_30,TcS_30,...,
// ag_2475,F0_2475,TcS_2475, then one line per point ('\n' or "\r\n"
// line ends, the last one included). Every number is the file's decimal text
// read as the nearest double. Every ag within (0, 3] g, F0 within [1, 5],
// Tc* within (0, 2] s; each point within DistanzaVicinoMassima of its east
// (ID + 1) and south (ID + 222) neighbours. Any fault refuses the whole
// file: never a partial grid.
Result<Reticolo, ErroreFile> CaricaReticolo(const std::filesystem::path &file);

// Parses isole.csv: the header GROUP,ISLANDS,ag_30,...,TcS_2475, then the
// five groups; ISLANDS holds the names separated by ';'. Same rules.
Result<TabellaIsole, ErroreFile> CaricaIsole(const std::filesystem::path &file);

} // namespace Brivona::Ntc
