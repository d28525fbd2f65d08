#include "comuni/dispersione.h"

#include "ntc/parametrisito.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Brivona::Comuni {

namespace {

constexpr double Scala = 1e7;
constexpr double MetriPerGrado = 111195.0;
// ED50 and WGS84 differ by about 130 m in Italy: a node this far (degrees)
// outside the outline's box cannot be inside it.
constexpr double MargineDatum = 0.01;
// Every vertex of the grid cell holding a point lies within this of it in
// latitude and in longitude, degrees (the largest cell spans 0.078 degrees),
// the datum shift included.
constexpr double IntornoCella = 0.1;

// The nodes around the comune with their ag at TR, by latitude: whether a
// point can hold a new extreme at all.
class NodiVicini {
public:
    NodiVicini(const Ntc::Reticolo &reticolo, double lonMin, double lonMax, double latMin, double latMax,
               double TR) {
        for (const Ntc::Nodo &n : reticolo.nodi()) {
            if (n.ed50.longitudine >= lonMin - IntornoCella && n.ed50.longitudine <= lonMax + IntornoCella &&
                n.ed50.latitudine >= latMin - IntornoCella && n.ed50.latitudine <= latMax + IntornoCella) {
                m_nodi.push_back(
                    {n.ed50.latitudine, n.ed50.longitudine, Ntc::InterpolaInTR(n.valori, TR).ag});
            }
        }
        std::sort(m_nodi.begin(), m_nodi.end(), [](const Voce &a, const Voce &b) { return a.lat < b.lat; });
    }

    // False when every node that could be a vertex of the point's cell has
    // its ag within [minimo, maximo]: the interpolated value, a weighted
    // mean of them, is then no new extreme (nor is there a value at all
    // without such nodes).
    bool PuoEssereEstremo(const Ntc::Coordinate &p, double minimo, double massimo) const {
        auto it = std::lower_bound(m_nodi.begin(), m_nodi.end(), p.latitudine - IntornoCella,
                                   [](const Voce &v, double lat) { return v.lat < lat; });
        for (; it != m_nodi.end() && it->lat <= p.latitudine + IntornoCella; ++it) {
            if (std::fabs(it->lon - p.longitudine) <= IntornoCella && (it->ag < minimo || it->ag > massimo)) {
                return true;
            }
        }
        return false;
    }

private:
    struct Voce {
        double lat;
        double lon;
        double ag;
    };
    std::vector<Voce> m_nodi;
};

struct Raccolta {
    std::optional<Estremo> minimo;
    std::optional<Estremo> massimo;

    void Aggiungi(const Estremo &e) {
        // Strictly lower or higher: of equal values the first one found stays.
        if (!minimo || e.valori.ag < minimo->valori.ag) {
            minimo = e;
        }
        if (!massimo || e.valori.ag > massimo->valori.ag) {
            massimo = e;
        }
    }
};

// The value at a point: its part's island group, or the grid.
std::optional<Ntc::ValoriPericolosita> Valore(const Ntc::Reticolo &reticolo, const Ntc::TabellaIsole &isole,
                                              const Ntc::Coordinate &wgs84, int gruppo, double TR) {
    Ntc::Sito sito;
    sito.coordinate = wgs84;
    sito.datum = Ntc::Datum::WGS84;
    if (gruppo > 0) {
        sito.gruppoIsole = gruppo;
        // An island needs no cell: Tabella 2 is the same wherever on it.
        const Ntc::GruppoIsole *g = isole.gruppo(gruppo);
        if (g == nullptr) {
            return std::nullopt;
        }
        return Ntc::InterpolaInTR(g->valori, TR);
    }
    const auto p = Ntc::CalcolaParametriSito(reticolo, isole, sito, TR);
    if (!p) {
        return std::nullopt;
    }
    return p.value().valori;
}

} // namespace

std::optional<Dispersione> DispersioneAg(const ArchivioComuni &archivio, std::size_t comune,
                                         const Ntc::Reticolo &reticolo, const Ntc::TabellaIsole &isole,
                                         double TR) {
    const Comune &c = archivio.comuni().at(comune);
    Raccolta r;
    Dispersione d;

    if (const auto v = Valore(reticolo, isole, c.punto, c.gruppoIsole, TR)) {
        r.Aggiungi({*v, c.punto, LuogoEstremo::PuntoRiferimento, 0, c.gruppoIsole});
    }

    // The box of the whole comune, degrees.
    double lonMin = 1e9, lonMax = -1e9, latMin = 1e9, latMax = -1e9;
    for (std::size_t k = c.primaParte; k < c.primaParte + c.parti; ++k) {
        const Parte &p = archivio.parti()[k];
        lonMin = std::min(lonMin, p.lonMin / Scala);
        lonMax = std::max(lonMax, p.lonMax / Scala);
        latMin = std::min(latMin, p.latMin / Scala);
        latMax = std::max(latMax, p.latMax / Scala);
    }

    // The grid nodes inside, with their own values.
    for (const Ntc::Nodo &n : reticolo.nodi()) {
        if (n.ed50.longitudine < lonMin - MargineDatum || n.ed50.longitudine > lonMax + MargineDatum ||
            n.ed50.latitudine < latMin - MargineDatum || n.ed50.latitudine > latMax + MargineDatum) {
            continue;
        }
        const Ntc::Coordinate wgs84 = Ntc::ConvertiDatum(n.ed50, Ntc::Datum::ED50, Ntc::Datum::WGS84);
        const auto parte = archivio.ParteDelComune(comune, wgs84);
        if (!parte) {
            continue;
        }
        ++d.nodi;
        const int gruppo = archivio.parti()[*parte].gruppoIsole;
        if (gruppo > 0) {
            if (const auto v = Valore(reticolo, isole, wgs84, gruppo, TR)) {
                r.Aggiungi({*v, wgs84, LuogoEstremo::Nodo, n.id, gruppo});
            }
        } else {
            r.Aggiungi({Ntc::InterpolaInTR(n.valori, TR), wgs84, LuogoEstremo::Nodo, n.id, 0});
        }
    }

    // The lattice, row by row: each row's crossings with a part's rings
    // give the stretches of the row inside it.
    const double latMedia = (latMin + latMax) / 2.0;
    const double passoLat = PassoReticolo / MetriPerGrado;
    const double passoLon = passoLat / std::cos(latMedia * std::numbers::pi / 180.0);
    const int righe = int(std::floor((latMax - latMin) / passoLat)) + 1;
    const int colonne = int(std::floor((lonMax - lonMin) / passoLon)) + 1;
    // Centred in the box, so a small comune still gets its middle.
    const double lat0 = latMin + ((latMax - latMin) - (righe - 1) * passoLat) / 2.0;
    const double lon0 = lonMin + ((lonMax - lonMin) - (colonne - 1) * passoLon) / 2.0;
    const NodiVicini vicini(reticolo, lonMin, lonMax, latMin, latMax, TR);
    std::vector<double> incroci;
    for (std::size_t k = c.primaParte; k < c.primaParte + c.parti; ++k) {
        const Parte &parte = archivio.parti()[k];
        for (int i = 0; i < righe; ++i) {
            const double lat = lat0 + i * passoLat;
            const double y = lat * Scala;
            if (y < parte.latMin || y > parte.latMax) {
                continue;
            }
            incroci.clear();
            for (std::uint32_t a = parte.primoAnello; a < parte.primoAnello + parte.anelli; ++a) {
                std::size_t n = 0;
                const Vertice *v = archivio.VerticiAnello(a, n);
                for (std::size_t s = 0, t = n - 1; s < n; t = s++) {
                    const double ys = v[s].lat;
                    const double yt = v[t].lat;
                    if ((ys > y) != (yt > y)) {
                        incroci.push_back(v[s].lon + (y - ys) * (double(v[t].lon) - v[s].lon) / (yt - ys));
                    }
                }
            }
            std::sort(incroci.begin(), incroci.end());
            for (std::size_t s = 0; s + 1 < incroci.size(); s += 2) {
                // Columns with incroci[s] < x < incroci[s + 1], as the point
                // in polygon test counts them.
                const double da = incroci[s] / Scala;
                const double a = incroci[s + 1] / Scala;
                int j = std::max(0, int(std::floor((da - lon0) / passoLon)));
                for (; j < colonne; ++j) {
                    const double lon = lon0 + j * passoLon;
                    if (lon <= da) {
                        continue;
                    }
                    if (lon >= a) {
                        break;
                    }
                    const Ntc::Coordinate punto{lat, lon};
                    ++d.puntiReticolo;
                    if (parte.gruppoIsole == 0 && r.minimo &&
                        !vicini.PuoEssereEstremo(punto, r.minimo->valori.ag, r.massimo->valori.ag)) {
                        continue;
                    }
                    if (const auto v = Valore(reticolo, isole, punto, parte.gruppoIsole, TR)) {
                        r.Aggiungi({*v, punto, LuogoEstremo::Reticolo, 0, parte.gruppoIsole});
                    }
                }
            }
        }
    }
    if (!r.minimo) {
        return std::nullopt;
    }
    d.minimo = *r.minimo;
    d.massimo = *r.massimo;
    return d;
}

} // namespace Brivona::Comuni
