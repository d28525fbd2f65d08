// A saved site: every input of the site window as one value, and its text
// file (".sito"). Qt Core only: the window and the tool read the same file.
//
// The file is UTF-8 text of "chiave = valore" lines, the first one the
// format's version ("versione = 1"), then one line per key in any order;
// blank lines and lines starting with "#" are skipped. Numbers are written
// with "." and the fewest digits that read back as the same double; the
// coordinates are kept as the user typed them.
#pragma once

#include "formati/scritturaatomica.h"
#include "ntc/datum.h"
#include "ntc/periodoritorno.h"
#include "ntc/risultato.h"
#include "ntc/spettrontc.h"
#include "numtext/fonteregionale.h"
#include "sito/calcolosito.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace Brivona {

// The version this program writes and the only one it reads.
inline constexpr int VersioneFileSito = 1;
// A file larger than this is refused unread (a site is well under 2 KiB).
inline constexpr qint64 DimensioneMassimaFileSito = qint64(1) << 20;

struct SitoSalvato {
    QString nome;        // "Nome del sito / opera", one line (may be empty)
    QString latitudine;  // as typed: "42,3499", "42°20'59,64\" N" (LeggiAngolo reads it)
    QString longitudine; // as typed
    Ntc::Datum datum = Ntc::Datum::WGS84;
    std::optional<int> gruppoIsole;             // 1..5, none for the grid
    double VN = 50.0;                           // years, > 0 and at most 10000
    Ntc::ClasseUso classe = Ntc::ClasseUso::II; // class of use
    bool VRMinimo35 = false;
    Ntc::CategoriaSuolo suolo = Ntc::CategoriaSuolo::A;
    Ntc::Topografia topografia = Ntc::Topografia::T1;
    double smorzamento = 5.0;                                 // %, 0 to 100
    double q = 1.5;                                           // SLV and SLC, > 0
    double qSLD = 1.5;                                        // > 0 (at most 1.5 is used)
    double qVerticale = Ntc::QVerticalePredefinito;           // > 0
    int intervalli = 20;                                      // 1..IntervalliMassimi
    std::array<bool, 4> statiGrafico{true, true, true, true}; // SLO, SLD, SLV, SLC drawn
    Ntc::StatoLimite statoTabella = Ntc::StatoLimite::SLV;    // of the value table and the files
    Componente componente = Componente::Orizzontale;
    bool elastico = false; // the elastic spectrum instead of the design one
    double periodo = 1.0;  // the period box, s, 0 to 4

    friend bool operator==(const SitoSalvato &, const SitoSalvato &) = default;
};

// The inputs the computation takes; nullopt when a coordinate does not read
// (LeggiAngolo with separatori, the regional characters of the boxes the
// coordinates were typed in).
std::optional<DatiSito> DatiDelSito(const SitoSalvato &sito, const SeparatoriRegionali &separatori);

// The file's text: the version line, then every key in the order of the
// structure. A line break in the name is written as a blank (the name is one
// line).
QByteArray TestoFileSito(const SitoSalvato &sito);

// Reads a file's text. Refused, with an Italian message that names the line
// ("Riga 4: ..."): text that is not UTF-8, a first line other than the
// version, a version other than 1, a line without "=", an unknown or repeated
// key, a value that does not read or lies out of its range; a key missing
// from the file is named with the line after the last one. The coordinates
// read as DatiDelSito reads them, with separatori.
Ntc::Result<SitoSalvato, QString> LeggiTestoFileSito(const QByteArray &testo,
                                                     const SeparatoriRegionali &separatori);

// Why a file was not read: it could not be read at all (lettura, the
// system's cause in the message: "Impossibile leggere il file 'x.sito': il
// file non esiste."), or its text was refused ("Il file 'x.sito' non è un
// sito valido. Riga 4: ...").
struct ErroreFileSito {
    bool lettura = false;
    QString messaggio;
};

// The file at percorso (its name as ByteNomeFile gives it to the system).
Ntc::Result<SitoSalvato, ErroreFileSito> LeggiFileSito(const QString &percorso,
                                                       const SeparatoriRegionali &separatori);

// Writes it through the atomic writer.
EsitoScrittura ScriviFileSito(const QString &percorso, const SitoSalvato &sito);

} // namespace Brivona
