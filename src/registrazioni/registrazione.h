// An acceleration record read from a file: PEER NGA, ESM / ITACA ASCII, or
// plain text of one column (values) or two (time, value). Every record is
// returned in m/s^2 with its uniform time step in s; a file that is none of
// these, or whose header and data disagree, is refused with its line and
// the reason, in Italian. Nothing is guessed: a unit or a step the file
// does not give must be given by the caller.
#pragma once

#include "numtext/errore.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace Brivona {

enum class UnitaAccelerazione { G, MetriSecondo2, CentimetriSecondo2 };

// m/s^2 per unit: 9.80665, 1, 0.01.
double MetriSecondo2(UnitaAccelerazione unita) noexcept;
// "g", "m/s²", "cm/s²".
QString NomeUnita(UnitaAccelerazione unita);

enum class FormatoRegistrazione { PeerNga, Esm, UnaColonna, DueColonne };
QString NomeFormatoRegistrazione(FormatoRegistrazione formato);

struct Registrazione {
    FormatoRegistrazione formato = FormatoRegistrazione::UnaColonna;
    double dt = 0.0;                                      // s, > 0
    std::vector<double> accelerazione;                    // m/s^2, at least 2 samples
    UnitaAccelerazione unitaFile = UnitaAccelerazione::G; // the file's own unit
    QString evento;                                       // empty when the file does not say
    QString stazione;                                     // empty when the file does not say
    // ESM: the header's event and station keys (EVENT_*, STATION_*,
    // NETWORK, STREAM, MAGNITUDE_*), in the file's order, for the report.
    QList<QPair<QString, QString>> chiavi;
};

// What the caller gives for a file that does not say it. For PEER and ESM
// files a value given must agree with the file's (the step within 1e-6
// relative), or the file is refused.
struct OpzioniLettura {
    std::optional<double> passo; // s
    std::optional<UnitaAccelerazione> unita;
};

// A refusal (the file is not a record we read: its text says which line
// and why) or an I/O failure (the system's description): the one Errore,
// its messaggio "'nome', riga 4: ..." or "'nome': ...".
using ErroreLettura = Errore;

// Larger files are refused before they are read.
inline constexpr qint64 DimensioneMassimaRegistrazione = 64LL * 1024 * 1024;

// The file at percorso (its name as given in the messages).
std::variant<Registrazione, ErroreLettura> LeggiRegistrazione(const QString &percorso,
                                                              const OpzioniLettura &opzioni);
// The same from bytes already read; nome is the name the messages give.
std::variant<Registrazione, ErroreLettura>
LeggiRegistrazioneDaByte(const QByteArray &contenuto, const QString &nome, const OpzioniLettura &opzioni);

} // namespace Brivona
