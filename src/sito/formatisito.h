// The files a site spectrum can be written to: the spectrum file of the
// ordinance window's format and the files for other programs
// (formatisolutori.h), with the names menus and dialogs use for them.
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
    const char *voce;       // the menu's entry ("CSI (SAP2000, ETABS, CSiBridge)...")
    const char *filtro;     // the save dialog's filter ("File di testo CSI (*.txt)|*.txt")
    const char *estensione; // of the file name offered ("txt")
};

// Every format, the spectrum file first, then CSV and TSV, then the
// programs in alphabetical order.
const std::array<DescrizioneFormato, 9> &FormatiSito();
const DescrizioneFormato &Descrizione(FormatoSito formato);
// The format of a short name (exact, lower case), or nullopt.
std::optional<FormatoSito> FormatoDaChiave(const QString &chiave);

// The file's bytes; titolo is line 1 of the spectrum file (the other
// formats carry the curve's own description). A curve that cannot be
// written, or the frequency for Midas or Robot, is a refusal with its
// Italian sentence (TestoSolutore::motivo) and no bytes.
TestoSolutore FileNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                             const OpzioniSolutore &opzioni = {});
// The refusal of the options for the format before anything is asked: the
// frequency for Midas or Robot (MsgSoloPeriodi); empty when they go.
QString RifiutoOpzioni(FormatoSito formato, const OpzioniSolutore &opzioni);
// The bytes alone: empty for a refusal.
QByteArray TestoNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                           const OpzioniSolutore &opzioni = {});

// The format a file name asks for, for a format chosen from a menu: the
// name's extension picks the OpenSees script's language (".py" Python,
// ".tcl" Tcl, any case); any other format, and a name without either, keeps
// the choice.
FormatoSito FormatoDelNome(FormatoSito scelto, const QString &percorso);

} // namespace Brivona
