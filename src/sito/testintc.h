// The Italian words of the site spectra: names of the limit states, classes
// of use, soils and topographies, the reading of their short forms, and the
// texts of every refusal, warning and damaged table. Numbers in the texts
// carry the decimal character their caller gives (the regional one).
#pragma once

#include "ntc/caricamento.h"
#include "ntc/periodoritorno.h"
#include "ntc/risultato.h"
#include "ntc/spettrontc.h"

#include <QString>

#include <array>
#include <optional>

namespace Brivona {

// The four limit states in the order every table lists them.
inline constexpr std::array<Ntc::StatoLimite, 4> StatiLimite = {Ntc::StatoLimite::SLO, Ntc::StatoLimite::SLD,
                                                                Ntc::StatoLimite::SLV, Ntc::StatoLimite::SLC};

// "SLO", "SLD", "SLV", "SLC".
QString NomeStatoLimite(Ntc::StatoLimite stato);
// "SLO - operatività", "SLD - danno", "SLV - salvaguardia della vita",
// "SLC - prevenzione del collasso".
QString DescrizioneStatoLimite(Ntc::StatoLimite stato);
// "I" .. "IV".
QString NomeClasseUso(Ntc::ClasseUso classe);
// "A" .. "E".
QString NomeSuoloNtc(Ntc::CategoriaSuolo suolo);
// "T1" .. "T4".
QString NomeTopografia(Ntc::Topografia topografia);
// Tab. 3.2.V in words: "T1 - superficie pianeggiante, pendii e rilievi
// isolati con inclinazione media i <= 15°", ...
QString DescrizioneTopografia(Ntc::Topografia topografia);
// Tab. 3.2.II in short: "A - ammassi rocciosi affioranti o terreni molto
// rigidi", ...
QString DescrizioneSuoloNtc(Ntc::CategoriaSuolo suolo);

// The islands of a group of Tabella 2 (1..5), as the table names them:
// "Ventotene, Santo Stefano"; empty for another number.
QString IsoleDelGruppo(int gruppo);

// The short forms as a user types them, any case, blanks around ignored:
// "SLO".."SLC"; "I".."IV" or "1".."4"; "A".."E"; "T1".."T4" or "1".."4".
std::optional<Ntc::StatoLimite> LeggiStatoLimite(const QString &testo);
std::optional<Ntc::ClasseUso> LeggiClasseUso(const QString &testo);
std::optional<Ntc::CategoriaSuolo> LeggiSuoloNtc(const QString &testo);
std::optional<Ntc::Topografia> LeggiTopografia(const QString &testo);

// The value rounded to that many decimals (0..6), written as the general
// number text with the decimal character given (the regional one, or "."
// for the files): 474.5612 with 1 and "," gives "474,6", 35.0 gives "35".
QString NumeroBreve(double valore, int decimali, QChar decimale);
// The value with exactly that many decimals (0..6) and the decimal
// character given (a null one writes "."), for the columns of tables:
// 5329.04 with 1 and "," gives "5329,0".
QString NumeroFisso(double valore, int decimali, QChar decimale);

// Why an input was refused, as a message box and the tool say it.
QString TestoRifiuto(const Ntc::Rifiuto &rifiuto, QChar decimale);
// A warning in one line.
QString TestoAvviso(const Ntc::Avviso &avviso, QChar decimale);
// A table that cannot be read: the file's path, the line and field where
// they are known, and what is wrong (the system's description for a file
// that cannot be opened or read).
QString TestoErroreFile(const Ntc::ErroreFile &errore, const QString &percorso, QChar decimale);

} // namespace Brivona
