// The hazard tables in memory, read from their files the first time a
// calculation asks for them and kept from then on: opening a window, or
// starting the program, reads nothing.
#pragma once

#include "ntc/reticolo.h"
#include "numtext/errore.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Brivona {

// The two tables and the folder they were read from.
struct TabelleNtc {
    Ntc::Reticolo reticolo;
    Ntc::TabellaIsole isole;
    QString cartella;
};

// The tables (never null), or why they are not there: an input/output
// failure, its message the whole Italian text and its place the file or the
// folders looked in.
using EsitoTabelleNtc = Esito<std::shared_ptr<const TabelleNtc>, Errore>;

// One load of the tables from a list of folders (CartelleDatiNtc). Used from
// one thread.
class ArchivioNtc {
public:
    explicit ArchivioNtc(QStringList cartelle);

    // On the first call reads reticolo.csv and isole.csv from the first
    // folder that holds reticolo.csv, then gives the same result (the tables,
    // or the failure and its message) on every later call without reading
    // again. A folder list where no folder holds the grid gives the message
    // with the folders looked in. decimale writes the numbers of the message
    // of a damaged table (the regional decimal character); the first call's
    // is kept with its message.
    const EsitoTabelleNtc &Tabelle(QChar decimale);
    // True once Tabelle() has read (or tried to read) the files.
    bool Letto() const noexcept { return m_esito.has_value(); }
    const QStringList &Cartelle() const noexcept { return m_cartelle; }

private:
    QStringList m_cartelle;
    std::optional<EsitoTabelleNtc> m_esito;
};

// The desktop program's archive, over CartelleDatiNtc of the running
// executable's folder; created on first use (an application object must
// exist by then).
ArchivioNtc &ArchivioProgramma();

} // namespace Brivona
