// brivona-spettro and the comuni: --elenco-comuni, the comune a text names
// (--comune, a line of --comuni), the lines that say which point a site is
// and the comune's part of the report (--parametri).
#pragma once

#include "comuni/archiviocomuni.h"
#include "comuni/dispersione.h"
#include "ntc/periodoritorno.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace Brivona::Cli {

// --elenco-comuni TESTO: a header line "codice nome provincia regione lat lon
// punto gruppo_isole" and one line per comune the text fits (tab-separated,
// WGS84 degrees with "." and six decimals, the point's kind in words, the
// island group or nothing), on standard output; the header alone when none
// fits. Returns the exit status: 0, or 1 when the data cannot be read.
int EseguiElencoComuni(const QString &testo, const QString &cartellaProgramma);

// The one comune a text names, or the Italian message: none fits, or
// several do (with their list, at most 20 named).
std::variant<std::size_t, QString> ComuneDelTesto(const Comuni::ArchivioComuni &archivio,
                                                  const QString &testo);

// The comuni of a --comuni file: one per line (blank lines and lines
// starting with "#" skipped), as (line number, comune); or the message of
// the file that cannot be read, of the first line that names no single
// comune, or of a file that names none.
std::variant<std::vector<std::pair<int, std::size_t>>, QString>
ComuniDelFile(const QString &percorso, const Comuni::ArchivioComuni &archivio);

// "codice ISTAT 066049: il sito è il punto di riferimento del comune, sede
// comunale (GeoNames), lat 42,350550 lon 13,399540 (WGS84)." (the warning
// line names the comune before it), with decimale (the regional decimal
// character).
QString TestoPuntoDelComune(const Comuni::Comune &comune, QChar decimale);

// The comune's part of the report: the comune, its codes, the point and its
// kind, and the spread of ag over the territory at the state (none: no point
// of the territory has a value), with the warning over 5 % and where the
// extremes lie; then the sources of the data. Numbers with decimale.
QString RelazioneComune(const Comuni::Comune &comune, const std::optional<Comuni::Dispersione> &dispersione,
                        Ntc::StatoLimite stato, double TR, QChar decimale);

// The report's part for a site typed as coordinates whose island group was
// found by the outline: that line and the sources of the data.
QString RelazioneIsola(const QString &gruppoTrovato);

} // namespace Brivona::Cli
