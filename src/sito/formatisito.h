// The files the tool writes a site spectrum to: the spectrum file of the
// ordinance window's format and the files for other programs
// (formatisolutori.h), with the tool's names and extensions for them. The
// windows' menus and dialogs take theirs from the export layer
// (vista/esportaper.h).
#pragma once

#include "formati/curvaspettro.h"
#include "formati/formatisolutori.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace Brivona {

enum class FormatoSito { Testo, Csv, Tsv, Csi, Midas, OpenSeesTcl, OpenSeesPython, Robot, Straus7 };

struct DescrizioneFormato {
    FormatoSito formato;
    // A short name of its own ("csi", "openseespy"). The tool's --formato
    // names both OpenSees scripts "opensees", the file's extension choosing.
    const char *chiave;
    const char *estensione; // of the file's name ("txt")
};

// Every format, the spectrum file first, then CSV and TSV, then the
// programs in alphabetical order.
const std::array<DescrizioneFormato, 9> &FormatiSito();
const DescrizioneFormato &Descrizione(FormatoSito formato);
// The format of a short name (exact, lower case), or nullopt.
std::optional<FormatoSito> FormatoDaChiave(const QString &chiave);

// The file's bytes; titolo is line 1 of the spectrum file (the other
// formats carry the curve's own description). A curve that cannot be
// written, or the frequency for Midas or Robot, is a refused input with its
// Italian sentence and no bytes.
TestoSolutore FileNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                             const OpzioniSolutore &opzioni = {});
// The bytes alone: empty for a refusal.
QByteArray TestoNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                           const OpzioniSolutore &opzioni = {});

} // namespace Brivona
