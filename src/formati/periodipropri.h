// The structure's own periods (from a modal analysis) and the spectra's
// ordinates at them: reading the list the user pastes or a file gives, and
// the table of T, f, Sd and the other spectra chosen.
#pragma once

#include "engine/altrispettri.h"
#include "formati/tabellanumeri.h"
#include "formati/valorispettro.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace Brivona {

// At most this many periods are read; the rest are refused.
inline constexpr int PeriodiMassimi = 1000;

// An entry of the list that is not a period, with its line (1-based), its
// text as given and the reason in words.
struct PeriodoRifiutato {
    int riga = 0;
    QString testo;
    QString motivo;
    friend bool operator==(const PeriodoRifiutato &, const PeriodoRifiutato &) = default;
};

struct ElencoPeriodi {
    std::vector<double> periodi; // s, finite and > 0, in the order given
    QList<PeriodoRifiutato> rifiuti;
    // With OltreIMassimi::Contate: the entries after the PeriodiMassimi-th
    // accepted period, counted and not read, and the lines of the first and
    // the last of them (1-based; 0 when there are none).
    qsizetype nonLette = 0;
    int primaRigaNonLetta = 0;
    int ultimaRigaNonLetta = 0;
};

// What becomes of the entries after the PeriodiMassimi-th accepted period:
// each refused and listed ("oltre i 1000 periodi"), or only counted (a
// window that shows the first periods of a long paste and the count of the
// rest, at the cost of a look at each character).
enum class OltreIMassimi { Rifiutate, Contate };

// Reads one period per entry: entries are parted by line ends, blanks, tabs
// or semicolons; empty entries are skipped. lettore reads one entry's text as
// a number ("." or "," in the periods window and the tool) and
// gives nullopt for a text that is none. Refused, and listed, the rest still
// read: a text that is no number ("non è un numero"), a number not finite or
// not greater than zero ("il periodo deve essere un numero maggiore di
// zero"), a period below the least normal float, which the tables would
// write as 0 and whose frequency overflows ("il periodo è troppo piccolo:
// sarebbe scritto come 0"), an entry beyond the PeriodiMassimi-th accepted
// one ("oltre i 1000 periodi", or counted: see OltreIMassimi). A finite
// massimo (s) refuses a longer period too ("il periodo supera 4 s"). Linear
// in the length of the text.
ElencoPeriodi LeggiPeriodi(const QString &testo,
                           const std::function<std::optional<double>(const QString &)> &lettore,
                           double massimo = std::numeric_limits<double>::infinity(),
                           OltreIMassimi oltre = OltreIMassimi::Rifiutate);

// The ordinates at each period: T, f = 1/T and Sd, then one column per
// spectrum in altri (their order), in g (m for the displacement spectrum).
// Sd is SpettroSd at T rounded to single precision, as the window's period
// box computes it; the others are evaluated in double precision at T with
// the damping xi. Needs an accepted q and xi.
// Any window's spectra give the same value: the name and unit of each
// column after T and f, and one row of values per period.
struct OrdinatePeriodi {
    QStringList nomi;  // "Sd", "Se", ...: Sd first, then altri
    QStringList unita; // "g", or "m" for a displacement; one per name
    std::vector<double> periodi;
    std::vector<std::vector<double>> valori; // one row per period, one value per name
};
OrdinatePeriodi CalcolaOrdinatePeriodi(const StatoSpettro &stato, const std::vector<double> &periodi,
                                       const std::vector<TipoSpettro> &altri, double xi);

// The column titles: "T [s]", "f [Hz]", then "Sd [g]", "Se [g]", ... with
// the spectra's names and units.
QStringList IntestazioniPeriodi(const OrdinatePeriodi &ordinate);

// Every number as its single-precision value rounded to 7 significant
// digits, in plain notation (never an exponent: 2.5e-5 is "0,000025"),
// trailing fraction zeros dropped, with the decimal character given.
QString TestoOrdinata(double valore, QChar decimale);

// The table of T, f = 1/T and the ordinates, every number TestoOrdinata:
// the texts below are written from it.
TabellaNumeri TabellaPeriodi(const OrdinatePeriodi &ordinate);

// For the clipboard: the titles, then one line per period, TAB between the
// columns, the decimal character decimale (the regional one); CR LF after
// every line.
QString TestoPeriodiAppunti(const OrdinatePeriodi &ordinate, QChar decimale);
// RFC 4180 with "." decimals: the header "T_s,f_Hz,Sd_g,..." (names and
// units joined by "_"), one record per period, CR LF after every record.
QByteArray CsvPeriodi(const OrdinatePeriodi &ordinate);

} // namespace Brivona
