// Where the comuni data are found, and the one copy a program reads the
// first time a comune or a site asks for it: never at start-up.
#pragma once

#include "numtext/errore.h"

#include "comuni/archiviocomuni.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Brivona::Comuni {

// When set and not empty, the one folder looked in.
inline constexpr const char *VariabileDatiComuni = "BRIVONA_COMUNI_DATI";

// The folders looked in, in this order, as clean absolute paths without
// duplicates: the folder of BRIVONA_COMUNI_DATI alone when it is set;
// otherwise <cartellaProgramma>/../share/brivona/comuni (an installed
// program, wherever it was moved), the source tree's data/comuni when
// cartellaProgramma lies in the build tree this library was compiled in,
// then the data folder of the configured installation prefix.
QStringList CartelleDatiComuni(const QString &cartellaProgramma);

// The same rule for any data folder the program ships (the comuni here, the
// hazard tables of src/sito): the variable's folder alone when it is set;
// otherwise <cartellaProgramma>/../<datadir>/brivona/<nome>, the source
// folder when cartellaProgramma lies under radiceCompilazione, then the
// installed folder.
struct LuoghiDati {
    const char *variabile;
    QString nome;               // "comuni", "ntc"
    QString datadirRelativa;    // "share"
    QString sorgente;           // the source tree's folder
    QString installata;         // under the configured prefix
    QString radiceCompilazione; // the build tree
};
QStringList CartelleDati(const QString &cartellaProgramma, const LuoghiDati &luoghi);

// The first of the folders that holds a regular file (links followed) by
// that name; empty when none does.
QString PrimaCartellaCon(const QStringList &cartelle, const char *nomeFile);

// The data (never null), or why they are not there: an input/output
// failure with the whole Italian message.
using EsitoComuni = Esito<std::shared_ptr<const ArchivioComuni>, Errore>;

// One load from a list of folders, on first use. Used from one thread.
class CaricatoreComuni {
public:
    explicit CaricatoreComuni(QStringList cartelle);
    // On the first call reads the data of the first folder holding
    // comuni.tsv; then the same result without reading again.
    const EsitoComuni &Comuni();
    bool Letto() const noexcept { return m_esito.has_value(); }

private:
    QStringList m_cartelle;
    std::optional<EsitoComuni> m_esito;
};

// The running program's loader, over CartelleDatiComuni of its folder;
// created on first use (an application object must exist by then).
CaricatoreComuni &ComuniProgramma();

} // namespace Brivona::Comuni
