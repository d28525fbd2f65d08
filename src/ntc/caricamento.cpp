#include "ntc/caricamento.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brivona::Ntc {

namespace {

// 64 * 2^20 = 67,108,864 bytes. A file of exactly this size is still accepted.
constexpr std::size_t DimensioneMassima = 64u << 20;
// Inclusive. 10,000,001 is refused as ValoreNonValido, while a number too large for int already
// fails in from_chars as NumeroNonValido.
constexpr int IdMassimo = 10'000'000;

struct ChiudiDescrittore {
    int fd;
    ~ChiudiDescrittore() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

Result<std::string, ErroreFile> LeggiTutto(const std::filesystem::path &file) {
    // Only a regular file is a table: a FIFO would wait for a writer for
    // ever, a device would never end.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        return ErroreFile{CodiceErroreFile::Apertura, 0, 0, errno};
    }
    if (!S_ISREG(st.st_mode)) {
        return ErroreFile{CodiceErroreFile::NonFileRegolare, 0, 0, 0};
    }
    const ChiudiDescrittore f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        return ErroreFile{CodiceErroreFile::Apertura, 0, 0, errno};
    }
    // Checked again on what was opened: the name may have changed between.
    if (::fstat(f.fd, &st) != 0) {
        return ErroreFile{CodiceErroreFile::Lettura, 0, 0, errno};
    }
    if (!S_ISREG(st.st_mode)) {
        return ErroreFile{CodiceErroreFile::NonFileRegolare, 0, 0, 0};
    }
    if (static_cast<std::uintmax_t>(st.st_size) > DimensioneMassima) {
        return ErroreFile{CodiceErroreFile::TroppoGrande, 0, 0, 0};
    }
    std::string dati;
    dati.reserve(static_cast<std::size_t>(st.st_size));
    char blocco[1 << 16];
    for (;;) {
        const ssize_t n = ::read(f.fd, blocco, sizeof blocco);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return ErroreFile{CodiceErroreFile::Lettura, 0, 0, errno};
        }
        if (n == 0) {
            break;
        }
        if (dati.size() + static_cast<std::size_t>(n) > DimensioneMassima) {
            return ErroreFile{CodiceErroreFile::TroppoGrande, 0, 0, 0};
        }
        dati.append(blocco, static_cast<std::size_t>(n));
    }
    return dati;
}

// The expected header: the first columns, then the nine triplets.
std::string Intestazione(std::string_view inizio) {
    std::string s(inizio);
    for (const double tr : PeriodiTabulati) {
        // The cast to int makes the text "30", where to_string of the double would give
        // "30.000000" and match no column name.
        const std::string t = std::to_string(static_cast<int>(tr));
        s += ",ag_" + t + ",F0_" + t + ",TcS_" + t;
    }
    return s;
}

// Walks the lines, each without its line end.
class Righe {
public:
    explicit Righe(std::string_view dati) : m_dati(dati) {}

    // The next line, or false at the end of the data.
    bool successiva(std::string_view &riga) {
        if (m_inizio >= m_dati.size()) {
            return false;
        }
        // Relies on ControllaInizio having refused data without a final '\n', so find succeeds for
        // each line. With npos, fine + 1 would wrap to 0 and the walk would start over.
        const std::size_t fine = m_dati.find('\n', m_inizio);
        riga = m_dati.substr(m_inizio, fine - m_inizio);
        m_inizio = fine + 1;
        // Takes off one '\r', so files with "\r\n" line ends give the same fields as those with
        // '\n'.
        if (!riga.empty() && riga.back() == '\r') {
            riga.remove_suffix(1);
        }
        ++m_numero;
        return true;
    }
    std::size_t numero() const noexcept { return m_numero; }

private:
    std::string_view m_dati;
    std::size_t m_inizio = 0;
    std::size_t m_numero = 0;
};

// Walks the fields of one line in a single pass, reading each number where
// it stands: the grid is 320,000 numbers, no splitting first.
class LettoreRiga {
public:
    LettoreRiga(std::string_view riga, std::size_t numero)
        : m_p(riga.data()), m_fine(riga.data() + riga.size()), m_riga(numero) {}

    // A plain decimal number: it starts with a digit, '.' or '-' (from_chars
    // alone would also take "inf" and "nan") and fills its field.
    std::optional<ErroreFile> numero(double &v) {
        if (auto errore = inizioCampo()) {
            return errore;
        }
        // An empty field stops here, since m_p then stands on ',' or at the line's end.
        if (m_p == m_fine || !((*m_p >= '0' && *m_p <= '9') || *m_p == '.' || *m_p == '-')) {
            return nonValido();
        }
        const auto r = std::from_chars(m_p, m_fine, v);
        // "-inf" passes the first-character test and is caught by isfinite; "1.5x" and "1.5 " fail
        // fineCampo because from_chars stops before the field's end.
        if (r.ec != std::errc() || !fineCampo(r.ptr) || !std::isfinite(v)) {
            return nonValido();
        }
        // Left on the ',' or at the line's end, which is where inizioCampo expects to find it for
        // the next field.
        m_p = r.ptr;
        return std::nullopt;
    }

    // Digits only.
    std::optional<ErroreFile> intero(int &v) {
        if (auto errore = inizioCampo()) {
            return errore;
        }
        // from_chars would accept a leading '-' for an int, so the first character must be a
        // digit. "12.5" is refused below, where parsing stops at the '.'.
        if (m_p == m_fine || *m_p < '0' || *m_p > '9') {
            return nonValido();
        }
        const auto r = std::from_chars(m_p, m_fine, v);
        if (r.ec != std::errc() || !fineCampo(r.ptr)) {
            return nonValido();
        }
        m_p = r.ptr;
        return std::nullopt;
    }

    // Takes everything up to the next ',' unchecked, possibly nothing; the caller decides what is
    // valid. The view points into the line and is not a copy.
    std::optional<ErroreFile> testo(std::string_view &v) {
        if (auto errore = inizioCampo()) {
            return errore;
        }
        const char *fine = std::find(m_p, m_fine, ',');
        v = std::string_view(m_p, static_cast<std::size_t>(fine - m_p));
        m_p = fine;
        return std::nullopt;
    }

    // After the last field: nothing more on the line.
    std::optional<ErroreFile> fine() const {
        // A single trailing ',' already counts as one field too many.
        if (m_p != m_fine) {
            return ErroreFile{CodiceErroreFile::CampiInPiu, m_riga, m_campo + 1, 0};
        }
        return std::nullopt;
    }

    // The field just read is a number out of its range.
    ErroreFile fuoriCampo() const {
        return ErroreFile{CodiceErroreFile::ValoreNonValido, m_riga, m_campo, 0};
    }
    // The field just read is a value outside its physical range.
    ErroreFile fuoriFisico(Grandezza grandezza, int periodoRitorno, double valore) const {
        ErroreFile e{CodiceErroreFile::ValoreFisico, m_riga, m_campo, 0};
        e.grandezza = grandezza;
        e.periodoRitorno = periodoRitorno;
        e.valore = valore;
        return e;
    }

private:
    // Moves to the start of the next field and counts it. On the line "1,2" a third read reports
    // field 3 as missing; on "1," the second field exists but is empty, so it fails as a bad
    // number instead.
    std::optional<ErroreFile> inizioCampo() {
        if (m_campo > 0) {
            // The previous field stopped at a ',' or at the line's end.
            if (m_p == m_fine) {
                return ErroreFile{CodiceErroreFile::CampiMancanti, m_riga, m_campo + 1, 0};
            }
            ++m_p;
        }
        ++m_campo;
        return std::nullopt;
    }
    // The end test comes first, as *p must not be read at m_fine.
    bool fineCampo(const char *p) const noexcept { return p == m_fine || *p == ','; }
    ErroreFile nonValido() const { return ErroreFile{CodiceErroreFile::NumeroNonValido, m_riga, m_campo, 0}; }

    const char *m_p;
    const char *m_fine;
    std::size_t m_riga;
    // 1-based number of the field being read, 0 before the first one.
    std::size_t m_campo = 0;
};

// The fields of a line, for comparing headers.
std::vector<std::string_view> Campi(std::string_view riga) {
    std::vector<std::string_view> campi;
    for (;;) {
        const std::size_t fine = riga.find(',');
        // For the last field fine is npos, and substr then takes the rest. An empty line gives one
        // empty field.
        campi.push_back(riga.substr(0, fine));
        if (fine == std::string_view::npos) {
            return campi;
        }
        riga.remove_prefix(fine + 1);
    }
}

// The checks every table shares: something there, a line end at the end,
// the header. On success the walker stands after the header.
std::optional<ErroreFile> ControllaInizio(std::string_view dati, const std::string &intestazione,
                                          Righe &righe) {
    if (dati.empty()) {
        return ErroreFile{CodiceErroreFile::Intestazione, 1, 0, 0};
    }
    if (dati.back() != '\n') {
        const std::size_t ultima = static_cast<std::size_t>(std::count(dati.begin(), dati.end(), '\n')) + 1;
        return ErroreFile{CodiceErroreFile::FineRigaMancante, ultima, 0, 0};
    }
    std::string_view prima;
    // Cannot fail here: the data is not empty and ends with '\n'.
    righe.successiva(prima);
    if (prima != intestazione) {
        // The first field that differs, so a missing or renamed column is
        // named.
        const std::vector<std::string_view> attesi = Campi(intestazione);
        const std::vector<std::string_view> letti = Campi(prima);
        std::size_t campo = 1;
        // If one header is the start of the other, the loop ends one past the shorter: 29 matching
        // names out of 30 expected give field 30.
        while (campo <= std::min(attesi.size(), letti.size()) && attesi[campo - 1] == letti[campo - 1]) {
            ++campo;
        }
        return ErroreFile{CodiceErroreFile::Intestazione, 1, campo, 0};
    }
    return std::nullopt;
}

// The 27 values that end every line: ag, F0, Tc* at each TR, each within
// its physical range.
std::optional<ErroreFile> LeggiValori(LettoreRiga &lettore, std::array<ValoriPericolosita, 9> &valori) {
    for (std::size_t i = 0; i < valori.size(); ++i) {
        ValoriPericolosita &p = valori[i];
        const int tr = static_cast<int>(PeriodiTabulati[i]);
        const struct {
            double *v;
            Grandezza grandezza;
            bool (*ammesso)(double);
        } campi[] = {
            {&p.ag, Grandezza::Ag,
             [](double v) {
                 return v > 0.0 && v <= AgMassimo;
             }},
            {&p.F0, Grandezza::F0,
             [](double v) {
                 return v >= F0Minimo && v <= F0Massimo;
             }},
            {&p.TcStar, Grandezza::TcStar,
             [](double v) {
                 return v > 0.0 && v <= TcStarMassimo;
             }},
        };
        for (const auto &c : campi) {
            if (auto errore = lettore.numero(*c.v)) {
                return errore;
            }
            if (!c.ammesso(*c.v)) {
                return lettore.fuoriFisico(c.grandezza, tr, *c.v);
            }
        }
    }
    return lettore.fine();
}

// Distance in km between two points: in a local plane first, which is
// exact enough a few km apart and cheap for every pair of the grid, and on
// the ellipsoid of ED50 (International 1924) only for a pair that seems too
// far, to be sure and to say how far.
double DistanzaKm(const Coordinate &a, const Coordinate &b) {
    constexpr double kmPerGrado = 111.32;
    const double lat = (a.latitudine + b.latitudine) / 2.0 * 3.14159265358979323846 / 180.0;
    const double dx = (b.longitudine - a.longitudine) * std::cos(lat) * kmPerGrado;
    const double dy = (b.latitudine - a.latitudine) * kmPerGrado;
    const double piana = std::hypot(dx, dy);
    if (piana <= DistanzaVicinoMassima * 0.9) {
        return piana;
    }
    static const GeographicLib::Geodesic ellissoide(6378388.0, 1.0 / 297.0);
    double metri = 0.0;
    ellissoide.Inverse(a.latitudine, a.longitudine, b.latitudine, b.longitudine, metri);
    return metri / 1000.0;
}

// Strips blanks only, not tabs. A text of blanks becomes empty, which CaricaIsole refuses as a
// name.
std::string_view SenzaSpazi(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

Result<Reticolo, ErroreFile> CaricaReticolo(const std::filesystem::path &file) {
    auto letto = LeggiTutto(file);
    if (!letto) {
        return letto.error();
    }
    const std::string_view dati = letto.value();
    Righe righe(dati);
    if (auto errore = ControllaInizio(dati, Intestazione("ID,LON,LAT"), righe)) {
        return *errore;
    }

    std::vector<Nodo> nodi;
    nodi.reserve(NodiReticolo);
    std::vector<std::pair<int, std::size_t>> idRighe;
    idRighe.reserve(NodiReticolo);
    std::string_view riga;
    while (righe.successiva(riga)) {
        if (riga.empty()) {
            return ErroreFile{CodiceErroreFile::CampiMancanti, righe.numero(), 1, 0};
        }
        LettoreRiga lettore(riga, righe.numero());
        Nodo &n = nodi.emplace_back();
        if (auto errore = lettore.intero(n.id)) {
            return *errore;
        }
        if (n.id < 1 || n.id > IdMassimo) {
            return lettore.fuoriCampo();
        }
        if (auto errore = lettore.numero(n.ed50.longitudine)) {
            return *errore;
        }
        if (std::fabs(n.ed50.longitudine) > 180.0) {
            return lettore.fuoriCampo();
        }
        if (auto errore = lettore.numero(n.ed50.latitudine)) {
            return *errore;
        }
        if (std::fabs(n.ed50.latitudine) > 90.0) {
            return lettore.fuoriCampo();
        }
        if (auto errore = LeggiValori(lettore, n.valori)) {
            return *errore;
        }
        idRighe.emplace_back(n.id, righe.numero());
    }

    std::sort(idRighe.begin(), idRighe.end());
    const auto doppio = std::adjacent_find(idRighe.begin(), idRighe.end(),
                                           [](const auto &a, const auto &b) { return a.first == b.first; });
    if (doppio != idRighe.end()) {
        return ErroreFile{CodiceErroreFile::IdDuplicato, std::next(doppio)->second, 1, 0};
    }
    if (nodi.size() != NodiReticolo) {
        return ErroreFile{CodiceErroreFile::NumeroRighe, 0, 0, 0};
    }
    // Every cell's vertices are each other's east or south neighbours.
    std::vector<std::pair<int, std::size_t>> indici; // ID, index in nodi
    indici.reserve(nodi.size());
    for (std::size_t i = 0; i < nodi.size(); ++i) {
        indici.emplace_back(nodi[i].id, i);
    }
    std::sort(indici.begin(), indici.end());
    const auto trova = [&](int id) -> const Nodo * {
        const auto it = std::lower_bound(indici.begin(), indici.end(), std::pair<int, std::size_t>{id, 0});
        return it != indici.end() && it->first == id ? &nodi[it->second] : nullptr;
    };
    for (std::size_t i = 0; i < idRighe.size(); ++i) {
        const auto [id, riga] = idRighe[i];
        const Nodo *n = trova(id);
        for (const int vicino : {id + 1, id + ColonneReticolo}) {
            const Nodo *v = trova(vicino);
            if (v == nullptr) {
                continue;
            }
            const double d = DistanzaKm(n->ed50, v->ed50);
            if (!(d <= DistanzaVicinoMassima)) {
                ErroreFile e{CodiceErroreFile::MagliaTroppoAmpia, riga, 0, 0};
                e.id = id;
                e.idVicino = vicino;
                e.valore = d;
                return e;
            }
        }
    }
    return Reticolo(std::move(nodi));
}

Result<TabellaIsole, ErroreFile> CaricaIsole(const std::filesystem::path &file) {
    auto letto = LeggiTutto(file);
    if (!letto) {
        return letto.error();
    }
    const std::string_view dati = letto.value();
    Righe righe(dati);
    if (auto errore = ControllaInizio(dati, Intestazione("GROUP,ISLANDS"), righe)) {
        return *errore;
    }

    TabellaIsole tabella;
    std::string_view riga;
    while (righe.successiva(riga)) {
        if (riga.empty()) {
            return ErroreFile{CodiceErroreFile::CampiMancanti, righe.numero(), 1, 0};
        }
        LettoreRiga lettore(riga, righe.numero());
        GruppoIsole g;
        if (auto errore = lettore.intero(g.numero)) {
            return *errore;
        }
        // The number must be one more than the groups read so far: 1 first, then 2. A gap, a
        // repeat or a swap is refused on its own line.
        if (g.numero != static_cast<int>(tabella.gruppi.size()) + 1) {
            return lettore.fuoriCampo();
        }
        std::string_view nomi;
        if (auto errore = lettore.testo(nomi)) {
            return *errore;
        }
        // Splits "A; B" into "A" and "B". An empty name, as after a trailing ';', refuses the file
        // at field 2.
        for (;;) {
            const std::size_t fine = nomi.find(';');
            const std::string_view nome = SenzaSpazi(nomi.substr(0, fine));
            if (nome.empty()) {
                return lettore.fuoriCampo();
            }
            g.isole.emplace_back(nome);
            if (fine == std::string_view::npos) {
                break;
            }
            nomi.remove_prefix(fine + 1);
        }
        if (auto errore = LeggiValori(lettore, g.valori)) {
            return *errore;
        }
        tabella.gruppi.push_back(std::move(g));
    }
    // Catches a short table and also a sixth group, which would pass the sequence test above with
    // number 6.
    if (tabella.gruppi.size() != GruppiIsole) {
        return ErroreFile{CodiceErroreFile::NumeroRighe, 0, 0, 0};
    }
    return tabella;
}

} // namespace Brivona::Ntc
