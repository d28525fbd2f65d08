// Where the hazard tables of the site spectra are found: the folder holding
// reticolo.csv and isole.csv (and PROVENANCE.md beside them). Nothing here
// reads the tables; it only looks for the folder.
#pragma once

#include <QString>
#include <QStringList>

namespace Brivona {

// When set and not empty, the one folder looked in (tests, and a user with
// the tables somewhere else).
inline constexpr const char *VariabileDatiNtc = "BRIVONA_NTC_DATI";
// The file that says where the tables come from, next to them.
inline constexpr const char *NomeFileProvenienza = "PROVENANCE.md";

// The folders looked in, in this order, as clean absolute paths without
// duplicates:
// - the folder of BRIVONA_NTC_DATI alone, when that variable is set;
// - otherwise <cartellaProgramma>/../share/brivona/ntc (an installed program,
//   wherever the installation was moved), then the source tree's data/ntc
//   when cartellaProgramma lies in the build tree this library was compiled
//   in, then the data folder of the installation prefix it was configured
//   with.
// cartellaProgramma is the folder of the running executable.
QStringList CartelleDatiNtc(const QString &cartellaProgramma);

// The first folder of the list that holds reticolo.csv as a file; empty
// when none does.
QString TrovaCartellaDatiNtc(const QStringList &cartelle);

} // namespace Brivona
