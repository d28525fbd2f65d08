// The messages of the refused inputs (UTF-8), the same in the window and in
// the command-line tool.
#pragma once

namespace Brivona {

inline constexpr const char *MsgFattoreQ =
    "Il fattore di struttura q deve essere un numero maggiore di zero.";
inline constexpr const char *MsgIntervalli =
    "Il numero di intervalli del diagramma deve essere un numero intero da 1 a 32763.";

} // namespace Brivona
