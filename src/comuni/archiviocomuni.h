// The 7,899 comuni in memory: the table (names, province, region, codes,
// reference point and its kind) and the simplified outlines with a spatial
// index, read from data/comuni the first time they are asked for. Finding a
// comune by text, the comune and polygon part that contain a point, and the
// island group of that part.
#pragma once

#include "ntc/datum.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Brivona::Comuni {

inline constexpr const char *NomeFileTabella = "comuni.tsv";
inline constexpr const char *NomeFileContorni = "contorni.bin";

// How the reference point of a comune was chosen.
enum class TipoPunto {
    Sede,   // the GeoNames point of the seat, inside the territory
    Interno // the point of the territory farthest from its boundary
};

// "sede comunale (GeoNames)" or "punto interno del territorio".
QString TestoTipoPunto(TipoPunto tipo);

struct Comune {
    QString codice;        // ISTAT code, six digits
    QString nome;          // bilingual names as "Italiano/Deutsch"
    QString provincia;     // sigla, two letters
    QString nomeProvincia; // "L'Aquila"
    QString regione;       // "Abruzzo"
    QString codiceRegione; // ISTAT, two digits ("20" Sardegna)
    QString catasto;       // cadastral code ("A345")
    Ntc::Coordinate punto; // reference point, WGS84 degrees
    TipoPunto tipo = TipoPunto::Sede;
    int gruppoIsole = 0;          // Tabella 2 group (1..5) of the part holding the point, 0 for none
    std::uint32_t primaParte = 0; // its parts are primaParte .. primaParte + parti - 1
    std::uint32_t parti = 0;
};

// "Ariano Irpino (AV)".
QString NomeConProvincia(const Comune &comune);

// A vertex of an outline, WGS84 in 1e-7 degrees.
struct Vertice {
    std::int32_t lon = 0;
    std::int32_t lat = 0;
};

// A part (one polygon: an island, an enclave) of a comune: its first ring is
// the outer boundary, the others its holes; rings are open.
struct Parte {
    std::uint32_t comune = 0;
    std::uint32_t primoAnello = 0;
    std::uint32_t anelli = 0;
    int gruppoIsole = 0; // Tabella 2 group (1..5), 0 for none
    // Bounding box, 1e-7 degrees.
    std::int32_t lonMin = 0, lonMax = 0, latMin = 0, latMax = 0;
};

// The comune and part that hold a point.
struct Posizione {
    std::size_t comune = 0; // index in ArchivioComuni::comuni()
    std::size_t parte = 0;  // index in ArchivioComuni::parti()
    int gruppoIsole = 0;    // the part's group, 0 for none
    // True when the point lies in no outline but within MargineConfine of
    // this comune's: the gap that simplifying two neighbours' borders apart
    // leaves between them.
    bool sulMargine = false;
};

// A point in no outline is still given to a comune whose outline is this
// close, m (the outlines are simplified at 20 m).
inline constexpr double MargineConfine = 25.0;

struct Vicino {
    std::size_t comune = 0;
    double distanza = 0.0; // from the point to the comune's outline, m
};

// What a text given for one comune (--comune, a line of --comuni) names.
struct Scelta {
    // Exactly one: its index.
    std::optional<std::size_t> comune;
    // Otherwise the candidates (none: nothing fits), best first.
    std::vector<std::size_t> candidati;
};

class ArchivioComuni {
public:
    // Reads comuni.tsv and contorni.bin from the folder and builds the
    // indexes. A missing, cut or inconsistent file refuses the whole data
    // (the Italian message, naming the file).
    static std::variant<std::shared_ptr<const ArchivioComuni>, QString> Carica(const QString &cartella);

    const std::vector<Comune> &comuni() const noexcept { return m_comuni; }
    const std::vector<Parte> &parti() const noexcept { return m_parti; }
    // The vertices of ring `anello` (an index from Parte::primoAnello).
    const Vertice *VerticiAnello(std::size_t anello, std::size_t &quanti) const noexcept;

    // The comune with this ISTAT code, or nullopt.
    std::optional<std::size_t> PerCodice(const QString &codice) const;

    // The comuni a typed text fits, best first, at most `massimo`: case,
    // accents, apostrophes, blanks and punctuation ignored; a name equal to
    // the text first, then names starting with it, then names holding it
    // (either part of a bilingual name counts). "Nome (PR)" and "Nome PR"
    // keep the comuni of that province (a "PR" that is no province's sigla
    // is read as part of the name); six digits are an ISTAT code.
    std::vector<std::size_t> Cerca(const QString &testo, std::size_t massimo = SIZE_MAX) const;

    // The one comune a text names: an ISTAT code, a name equal to exactly one
    // comune's (with its province, if given), or a text that fits exactly one.
    // Several equal names, or several fits with none equal: the candidates.
    Scelta Risolvi(const QString &testo) const;

    // The comune and part holding a point (WGS84), or nullopt: the spatial
    // index, then point in polygon over the simplified outlines (holes and
    // islands included); on a shared border the comune with the lower code.
    std::optional<Posizione> Contenente(const Ntc::Coordinate &wgs84) const;

    // The part of comune `comune` that holds the point (WGS84), or nullopt;
    // no margin.
    std::optional<std::size_t> ParteDelComune(std::size_t comune, const Ntc::Coordinate &wgs84) const;

    // The comuni with a part whose box meets the rectangle (WGS84 degrees),
    // in code order, each once: a comune's neighbours for a map.
    std::vector<std::size_t> NelRiquadro(const Ntc::Coordinate &sudOvest,
                                         const Ntc::Coordinate &nordEst) const;

    // The comune whose outline is nearest to a point (WGS84); for a point
    // outside every comune.
    Vicino PiuVicino(const Ntc::Coordinate &wgs84) const;

private:
    ArchivioComuni() = default;

public:
    ~ArchivioComuni();
    ArchivioComuni(const ArchivioComuni &) = delete;
    ArchivioComuni &operator=(const ArchivioComuni &) = delete;

private:
    std::optional<Posizione> ContenenteEsatto(const Ntc::Coordinate &wgs84) const;
    bool DentroParte(std::size_t parte, double lon, double lat) const noexcept;
    double DistanzaParte(std::size_t parte, double lon, double lat, double coseno) const noexcept;
    // Builds the search keys on the first search: finding the comune of a
    // point does not need them.
    void PreparaRicerca() const;

    std::vector<Comune> m_comuni;
    std::vector<Parte> m_parti;
    std::vector<std::uint32_t> m_inizioAnello; // R + 1 entries
    std::unique_ptr<QFile> m_fileContorni;     // contorni.bin, mapped
    QByteArray m_copiaContorni;                // its bytes where it cannot be mapped
    const Vertice *m_vertici = nullptr;        // V vertices, in one of the two

    // Search keys: every normalised name, each followed by '\n', in
    // m_chiavi; m_chiaveInizio[k] is where key k starts (one more entry
    // for the end), m_chiaveComune[k] its comune; m_ordineNome[c] the place
    // of comune c's name in alphabetical order.
    mutable std::once_flag m_ricercaPronta;
    mutable std::string m_chiavi;
    mutable std::vector<std::uint32_t> m_chiaveInizio;
    mutable std::vector<std::uint32_t> m_chiaveComune;
    mutable std::vector<std::uint32_t> m_ordineNome;

    // Square cells of m_passo (1e-7 degrees) over the parts' bounding box:
    // the parts whose box meets cell k are m_partiCella[m_inizioCella[k] ..
    // m_inizioCella[k + 1]).
    std::int32_t m_lonOrigine = 0, m_latOrigine = 0, m_passo = 1;
    int m_colonne = 0, m_righe = 0;
    std::vector<std::uint32_t> m_inizioCella;
    std::vector<std::uint32_t> m_partiCella;
};

// The search key of a text: lower case, accents dropped, "ß" as "ss",
// only a-z and 0-9 kept.
std::string ChiaveRicerca(const QString &testo);

} // namespace Brivona::Comuni
