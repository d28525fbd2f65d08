/*
 * Loads the comuni from a text table and a binary file of outlines, checks both, and answers
 * searches by code, name, point and rectangle. Carica builds the whole object: rows in code order,
 * then parts, rings and vertices tied to the rows by position, then a grid that lists the parts
 * whose box touches each cell. The searches by point work in units of 1e-7 degrees and use boxes,
 * mostly through the grid, to keep the costly walks along the outlines few. The name keys are the
 * one thing built later, at the first search that needs them. The vertices stay in the mapped file
 * or in a copy the archive owns, so pointers to them last no longer than the archive.
 */
#include "comuni/archiviocomuni.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <numbers>

namespace Brivona::Comuni {

namespace {

constexpr double Scala = 1e7;               // 1e-7 degrees per unit
constexpr double MetriPerGrado = 111195.0;  // on the mean sphere, for distances alone
constexpr std::int32_t PassoCella = 500000; // 0.05 degrees
constexpr int CampiTabella = 11;
// 64 MiB, the limit for each of the two files, tested before their bytes are read or mapped.
constexpr std::size_t MassimoFile = 64u << 20;

QString Percorso(const QString &cartella, const char *nome) {
    return QDir::toNativeSeparators(QDir(cartella).filePath(QString::fromLatin1(nome)));
}

// The closing full stop is added here, so motivo comes without one.
QString ErroreFile(const QString &file, const QString &motivo) {
    return QStringLiteral("I dati dei comuni in '") + file + QStringLiteral("' non si possono usare: ") +
           motivo + QLatin1Char('.');
}

// On false, errore holds the whole message and dati must not be used: a read error shows only
// after readAll, which may already have filled part of it.
bool LeggiFile(const QString &percorso, QByteArray &dati, QString &errore) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        errore = ErroreFile(percorso, file.errorString());
        return false;
    }
    if (std::size_t(file.size()) > MassimoFile) {
        errore = ErroreFile(percorso, QStringLiteral("il file è troppo grande"));
        return false;
    }
    dati = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        errore = ErroreFile(percorso, file.errorString());
        return false;
    }
    return true;
}

// Copies the bytes because p need not be aligned. The caller must know that four bytes are there.
std::uint32_t U32(const char *p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v; // the file is little-endian, as every machine we build for
}

// Adds the key of one character to k.
void AggiungiChiave(char32_t c, std::string &k) {
    // Only ASCII letters and digits reach the key, so spaces, apostrophes and hyphens do not
    // matter in a search: "Sant'Angelo" and "sant angelo" both give "santangelo". It also means a
    // key cannot hold a line feed, which PreparaRicerca uses as the separator.
    if (c >= U'A' && c <= U'Z') {
        k += char(c - U'A' + U'a');
    } else if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9')) {
        k += char(c);
    } else if (c == U'\u00DF' || c == U'\u1E9E') {
        // Sharp s has no decomposition into plain letters, so it is spelled out here.
        k += "ss";
    }
}

// Squared distance from p to the segment from a to b. t is the place of the projection along the
// segment, held to 0..1 so that beyond an end the end itself counts: for a segment from (0,0) to
// (10,0), the point (3,4) gives t = 0.3 and 16, the point (13,4) gives t = 1 and 9 + 16 = 25. A
// segment of no length is treated as the point a, which avoids dividing by zero.
double DistanzaSegmento2(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0.0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double qx = ax + t * dx - px;
    const double qy = ay + t * dy - py;
    return qx * qx + qy * qy;
}

} // namespace

QString TestoTipoPunto(TipoPunto tipo) {
    return tipo == TipoPunto::Sede ? QStringLiteral("sede comunale (GeoNames)")
                                   : QStringLiteral("punto interno del territorio");
}

QString NomeConProvincia(const Comune &comune) {
    return comune.nome + QStringLiteral(" (") + comune.provincia + QLatin1Char(')');
}

// Names and searched text must both pass through here, or they would not compare equal. Accents
// are split from their letters and dropped, so "Forlì" gives "forli". Text with no letter or digit
// to keep gives an empty key, which callers have to skip, since an empty string is found in every
// key.
std::string ChiaveRicerca(const QString &testo) {
    std::string k;
    k.reserve(std::size_t(testo.size()));
    bool ascii = true;
    for (const QChar c : testo) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Decomposition leaves ASCII as it is, so this short way gives the same key without the
    // conversions.
    if (ascii) {
        for (const QChar c : testo) {
            AggiungiChiave(c.unicode(), k);
        }
        return k;
    }
    const QString scomposto = testo.normalized(QString::NormalizationForm_KD);
    for (const char32_t c : scomposto.toUcs4()) {
        if (QChar::isMark(c)) {
            continue;
        }
        // A letter that does not decompose, such as "ø", adds nothing to the key; sharp s is the
        // exception.
        AggiungiChiave(c < 0x80 ? c : QChar::toLower(c), k);
    }
    return k;
}

// Gives either a complete archive or the message for the user, not a half-loaded object. The table
// comes first because the outlines have no codes of their own: they belong to the rows by
// position, and their count is checked against the rows.
std::variant<std::shared_ptr<const ArchivioComuni>, QString> ArchivioComuni::Carica(const QString &cartella) {
    std::shared_ptr<ArchivioComuni> a(new ArchivioComuni);
    QString errore;

    // The table.
    const QString fileTabella = Percorso(cartella, NomeFileTabella);
    QByteArray tabella;
    if (!LeggiFile(fileTabella, tabella, errore)) {
        return errore;
    }
    const QByteArrayView testo(tabella);
    // The final line feed is required because the loop below looks for one at the end of each row
    // and does not handle its absence.
    if (!testo.startsWith("codice\tnome\tprovincia\t") || !testo.endsWith("\n")) {
        return ErroreFile(fileTabella,
                          QStringLiteral("l'intestazione o la fine del file non sono quelle attese"));
    }
    a->m_comuni.reserve(8000);
    int numero = 1;
    for (qsizetype inizio = testo.indexOf('\n') + 1; inizio < testo.size();) {
        ++numero;
        const qsizetype fine = testo.indexOf('\n', inizio);
        const QByteArrayView riga = testo.sliced(inizio, fine - inizio);
        inizio = fine + 1;
        // Views into tabella, not copies; they are turned into strings before the next row.
        std::array<QByteArrayView, CampiTabella> c;
        std::size_t campi = 0;
        // Counts up to one field more than the table has, without storing the extra one, so that a
        // row with too many fields is told from a right one. An empty row counts as one field and
        // is refused too.
        for (qsizetype p = 0; campi <= CampiTabella;) {
            const qsizetype tab = riga.indexOf('\t', p);
            if (campi < CampiTabella) {
                c[campi] = tab < 0 ? riga.sliced(p) : riga.sliced(p, tab - p);
            }
            ++campi;
            if (tab < 0) {
                break;
            }
            p = tab + 1;
        }
        // motivo is joined straight to the number, so it starts with its own space or colon: "riga
        // 12 non ha 11 campi".
        const auto rifiuta = [&](const QString &motivo) {
            return ErroreFile(fileTabella, QStringLiteral("riga ") + QString::number(numero) + motivo);
        };
        if (campi != CampiTabella) {
            return rifiuta(QStringLiteral(" non ha 11 campi"));
        }
        Comune m;
        m.codice = QString::fromLatin1(c[0]);
        m.nome = QString::fromUtf8(c[1]);
        m.provincia = QString::fromLatin1(c[2]);
        m.nomeProvincia = QString::fromUtf8(c[3]);
        m.regione = QString::fromUtf8(c[4]);
        m.codiceRegione = QString::fromLatin1(c[5]);
        m.catasto = QString::fromLatin1(c[6]);
        // The whole field must be used up: "12.5x" stops at the x and is refused. from_chars
        // ignores the locale, so the decimal sign is a point on every system.
        const auto numeroDecimale = [](QByteArrayView campo, double &valore) {
            const auto [fine, errore] = std::from_chars(campo.data(), campo.data() + campo.size(), valore);
            return errore == std::errc() && fine == campo.data() + campo.size() && !campo.isEmpty();
        };
        const bool sede = c[9] == "sede";
        // The last field may be empty or one digit from 1 to 5. Its size is tested before its
        // first character is read.
        if (c[0].size() != 6 || !numeroDecimale(c[7], m.punto.latitudine) ||
            !numeroDecimale(c[8], m.punto.longitudine) || !Ntc::CoordinateValide(m.punto) ||
            (!sede && c[9] != "interno") || c[10].size() > 1 ||
            (c[10].size() == 1 && (c[10][0] < '1' || c[10][0] > '5'))) {
            return rifiuta(QStringLiteral(" non è valida"));
        }
        // Strictly increasing, so duplicates are refused as well. PerCodice bisects on this order,
        // and the tie rules by lower index elsewhere mean the lower code because of it.
        if (!a->m_comuni.empty() && !(a->m_comuni.back().codice < m.codice)) {
            return rifiuta(QStringLiteral(": i codici non sono in ordine crescente"));
        }
        m.tipo = sede ? TipoPunto::Sede : TipoPunto::Interno;
        // Group 0 stands for an empty field.
        m.gruppoIsole = c[10].isEmpty() ? 0 : c[10][0] - '0';
        a->m_comuni.push_back(std::move(m));
    }
    if (a->m_comuni.empty()) {
        return ErroreFile(fileTabella, QStringLiteral("nessun comune"));
    }

    // The outlines.
    const QString fileContorni = Percorso(cartella, NomeFileContorni);
    // Mapped, not copied: the index reads every vertex once, a search for
    // the comune of a point only a few pages. A package update replaces the
    // file by a new one, so the mapped one stays as it was.
    auto file = std::make_unique<QFile>(fileContorni);
    if (!file->open(QIODevice::ReadOnly)) {
        return ErroreFile(fileContorni, file->errorString());
    }
    if (std::size_t(file->size()) > MassimoFile) {
        return ErroreFile(fileContorni, QStringLiteral("il file è troppo grande"));
    }
    QByteArrayView contorni;
    // An empty file is not mapped, and when mapping fails the bytes are read into a member
    // instead. Either way contorni is only a view, so what it points to must outlive it.
    if (const uchar *mappa = file->size() > 0 ? file->map(0, file->size()) : nullptr) {
        contorni = QByteArrayView(reinterpret_cast<const char *>(mappa), file->size());
    } else {
        a->m_copiaContorni = file->readAll();
        if (file->error() != QFileDevice::NoError) {
            return ErroreFile(fileContorni, file->errorString());
        }
        contorni = a->m_copiaContorni;
    }
    // QFile undoes its mappings when it is destroyed, so the archive keeps the object for as long
    // as m_vertici is used.
    a->m_fileContorni = std::move(file);
    const auto guasto = [&] {
        return ErroreFile(fileContorni, QStringLiteral("il file è tagliato o non è valido"));
    };
    // The fixed head is 24 bytes: eight of signature, then four 32-bit counts, of comuni, parts,
    // rings and vertices. The size is tested before the counts are read.
    if (contorni.size() < 24 || !contorni.startsWith("BRVCONT1")) {
        return guasto();
    }
    const char *p = contorni.data();
    const std::size_t n = U32(p + 8);
    const std::size_t np = U32(p + 12);
    const std::size_t nr = U32(p + 16);
    const std::size_t nv = U32(p + 20);
    // The limits also keep the size sums below from overflowing, even with a 32-bit size_t.
    if (n != a->m_comuni.size() || np > (1u << 24) || nr > (1u << 24) || nv > (1u << 26)) {
        return guasto();
    }
    std::size_t dove = 24;
    // Three tables of offsets follow the head, then one byte for each part, then the vertices at
    // the next multiple of 4. With n = 2, np = 3 and nr = 4 the bytes start at 24 + 4 * (3 + 4 +
    // 5) = 72, end at 75, and the vertices start at 76.
    const std::size_t gruppi = dove + 4 * ((n + 1) + (np + 1) + (nr + 1));
    const std::size_t inizioVertici = (gruppi + np + 3) / 4 * 4;
    // The size must match exactly, neither short nor long. The copies below and the later reads of
    // vertices rely on this test for their bounds.
    if (std::size_t(contorni.size()) != inizioVertici + 8 * nv) {
        return guasto();
    }
    // Each table has one entry more than the things it describes, so item k covers the range from
    // entry k up to, not including, entry k + 1.
    std::vector<std::uint32_t> primaParte(n + 1);
    std::vector<std::uint32_t> primoAnello(np + 1);
    a->m_inizioAnello.resize(nr + 1);
    std::memcpy(primaParte.data(), p + dove, 4 * (n + 1));
    dove += 4 * (n + 1);
    std::memcpy(primoAnello.data(), p + dove, 4 * (np + 1));
    dove += 4 * (np + 1);
    std::memcpy(a->m_inizioAnello.data(), p + dove, 4 * (nr + 1));
    // Two 32-bit integers each, at a multiple of 4 bytes from the start of
    // a page (or of a heap block).
    a->m_vertici = reinterpret_cast<const Vertice *>(p + inizioVertici);
    // Checks a table of offsets: it starts at 0, ends at fine, and each range holds at least
    // minimo items. With fine 7 and minimo 3, {0, 3, 7} passes and {0, 5, 7} does not, the last
    // range having only 2. After this, offsets can be used as indices without further tests.
    const auto crescente = [](const std::vector<std::uint32_t> &v, std::size_t fine, std::size_t minimo) {
        if (v.front() != 0 || v.back() != fine) {
            return false;
        }
        for (std::size_t i = 1; i < v.size(); ++i) {
            if (v[i] < v[i - 1] + minimo) {
                return false;
            }
        }
        return true;
    };
    // Each comune has a part, each part a ring and each ring three vertices. The walks along a
    // ring start from vertex n - 1, which needs a ring that is not empty.
    if (!crescente(primaParte, np, 1) || !crescente(primoAnello, nr, 1) ||
        !crescente(a->m_inizioAnello, nv, 3)) {
        return guasto();
    }
    a->m_parti.resize(np);
    for (std::size_t c = 0; c < n; ++c) {
        a->m_comuni[c].primaParte = primaParte[c];
        a->m_comuni[c].parti = primaParte[c + 1] - primaParte[c];
        for (std::size_t k = primaParte[c]; k < primaParte[c + 1]; ++k) {
            Parte &parte = a->m_parti[k];
            parte.comune = std::uint32_t(c);
            parte.primoAnello = primoAnello[k];
            parte.anelli = primoAnello[k + 1] - primoAnello[k];
            parte.gruppoIsole = static_cast<unsigned char>(p[gruppi + k]);
            if (parte.gruppoIsole > 5) {
                return guasto();
            }
            // The box of the outer ring holds the holes too.
            parte.lonMin = parte.latMin = std::numeric_limits<std::int32_t>::max();
            parte.lonMax = parte.latMax = std::numeric_limits<std::int32_t>::min();
            for (std::size_t v = a->m_inizioAnello[parte.primoAnello];
                 v < a->m_inizioAnello[parte.primoAnello + 1]; ++v) {
                const Vertice &x = a->m_vertici[v];
                parte.lonMin = std::min(parte.lonMin, x.lon);
                parte.lonMax = std::max(parte.lonMax, x.lon);
                parte.latMin = std::min(parte.latMin, x.lat);
                parte.latMax = std::max(parte.latMax, x.lat);
            }
        }
    }

    // The spatial index.
    std::int32_t lonMin = std::numeric_limits<std::int32_t>::max(), latMin = lonMin;
    std::int32_t lonMax = std::numeric_limits<std::int32_t>::min(), latMax = lonMax;
    for (const Parte &parte : a->m_parti) {
        lonMin = std::min(lonMin, parte.lonMin);
        latMin = std::min(latMin, parte.latMin);
        lonMax = std::max(lonMax, parte.lonMax);
        latMax = std::max(latMax, parte.latMax);
    }
    if (np == 0 || lonMax - lonMin > 400000000 || latMax - latMin > 400000000) {
        return guasto();
    }
    a->m_passo = PassoCella;
    a->m_lonOrigine = lonMin;
    a->m_latOrigine = latMin;
    // The added one makes room for the upper edge: a width of 1200000 units gives 1200000 / 500000
    // + 1 = 3 columns, and lonMax falls in column 2.
    a->m_colonne = int((std::int64_t(lonMax) - lonMin) / PassoCella + 1);
    a->m_righe = int((std::int64_t(latMax) - latMin) / PassoCella + 1);
    const std::size_t celle = std::size_t(a->m_colonne) * std::size_t(a->m_righe);
    a->m_inizioCella.assign(celle + 1, 0);
    // Two rounds over the same boxes: the first counts the parts of each cell, the second writes
    // them into one array of the exact size. Counts go one slot ahead, so that adding them up
    // gives the starts: counts 2, 0, 1 are held as {0, 2, 0, 1} and become {0, 2, 2, 3}. Both
    // rounds must visit the same cells, or the second would write into a neighbour's range.
    for (int giro = 0; giro < 2; ++giro) {
        std::vector<std::uint32_t> riempite;
        if (giro == 1) {
            for (std::size_t k = 0; k < celle; ++k) {
                a->m_inizioCella[k + 1] += a->m_inizioCella[k];
            }
            a->m_partiCella.resize(a->m_inizioCella[celle]);
            // The next free place of each cell, kept apart because m_inizioCella has to keep the
            // starts.
            riempite.assign(a->m_inizioCella.begin(), a->m_inizioCella.end() - 1);
        }
        // Parts are taken in rising order, so each cell lists them by rising part and therefore by
        // rising comune; ContenenteEsatto gains from that.
        for (std::size_t k = 0; k < np; ++k) {
            const Parte &parte = a->m_parti[k];
            const int c0 = (parte.lonMin - lonMin) / PassoCella;
            const int c1 = (parte.lonMax - lonMin) / PassoCella;
            const int r0 = (parte.latMin - latMin) / PassoCella;
            const int r1 = (parte.latMax - latMin) / PassoCella;
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    // Cells are numbered row by row from the south-west corner; the searches must
                    // use the same formula.
                    const std::size_t cella = std::size_t(r) * std::size_t(a->m_colonne) + std::size_t(c);
                    if (giro == 0) {
                        ++a->m_inizioCella[cella + 1];
                    } else {
                        a->m_partiCella[riempite[cella]++] = std::uint32_t(k);
                    }
                }
            }
        }
    }

    return std::shared_ptr<const ArchivioComuni>(std::move(a));
}

// Fills members of a const object, so it runs under call_once: searches started together wait for
// one of them to build the keys, and afterwards the data only gets read. Call it before touching
// the m_chiave members or m_ordineNome.
void ArchivioComuni::PreparaRicerca() const {
    std::call_once(m_ricercaPronta, [this] {
        const std::size_t n = m_comuni.size();
        for (std::size_t c = 0; c < n; ++c) {
            const QString &nome = m_comuni[c].nome;
            QStringList forme{nome};
            if (nome.contains(QLatin1Char('/'))) {
                // A name in two languages can be found whole or by either half: "Bolzano/Bozen"
                // gives "bolzanobozen", "bolzano" and "bozen".
                forme << nome.split(QLatin1Char('/'));
            }
            std::vector<std::string> viste;
            for (const QString &forma : forme) {
                std::string k = ChiaveRicerca(forma);
                // An equal key from another form of the same name would only repeat the comune.
                if (k.empty() || std::find(viste.begin(), viste.end(), k) != viste.end()) {
                    continue;
                }
                // The keys lie end to end in one string, each closed by a line feed. "roma" and
                // "bari" are stored with starts 0 and 5, and the closing entry after the loop is
                // 10, so the second key has 10 - 5 - 1 = 4 characters.
                m_chiaveInizio.push_back(std::uint32_t(m_chiavi.size()));
                m_chiaveComune.push_back(std::uint32_t(c));
                m_chiavi += k;
                m_chiavi += '\n';
                viste.push_back(std::move(k));
            }
        }
        m_chiaveInizio.push_back(std::uint32_t(m_chiavi.size()));
        // The order of the names for the results: case ignored, then the code.
        std::vector<std::uint32_t> perNome(n);
        for (std::size_t c = 0; c < n; ++c) {
            perNome[c] = std::uint32_t(c);
        }
        // The indices start in code order and the sort is stable, so comuni with equal names stay
        // in code order.
        std::stable_sort(perNome.begin(), perNome.end(), [&](std::uint32_t x, std::uint32_t y) {
            return QString::compare(m_comuni[x].nome, m_comuni[y].nome, Qt::CaseInsensitive) < 0;
        });
        m_ordineNome.resize(n);
        for (std::size_t k = 0; k < n; ++k) {
            // Turns the sorted list round, from place to comune into comune to place: {2, 0, 1}
            // becomes {1, 2, 0}. Cerca can then compare two names by comparing two integers.
            m_ordineNome[perNome[k]] = std::uint32_t(k);
        }
    });
}

ArchivioComuni::~ArchivioComuni() = default;

// The pointer leads into the archive's own data, so it must not outlive the archive. anello is not
// checked and must be below the number of rings.
const Vertice *ArchivioComuni::VerticiAnello(std::size_t anello, std::size_t &quanti) const noexcept {
    quanti = m_inizioAnello[anello + 1] - m_inizioAnello[anello];
    return m_vertici + m_inizioAnello[anello];
}

// Bisects on the code order that Carica has enforced; an unknown code gives nullopt.
std::optional<std::size_t> ArchivioComuni::PerCodice(const QString &codice) const {
    const auto it = std::lower_bound(m_comuni.begin(), m_comuni.end(), codice,
                                     [](const Comune &c, const QString &k) { return c.codice < k; });
    if (it == m_comuni.end() || it->codice != codice) {
        return std::nullopt;
    }
    return std::size_t(it - m_comuni.begin());
}

namespace {

// One way to understand the text typed: a key, perhaps limited to a province.
struct TestoRicerca {
    std::string chiave;
    QString provincia; // empty: any
};

// The province, when the text ends with "(PR)" or " PR".
std::vector<TestoRicerca> Letture(const QString &testo) {
    // Brackets leave no doubt, so they give one reading. Two bare letters at the end may be a
    // province or part of the name, so both readings are returned, the province first: "Monte Po"
    // gives "monte" in PO, then "montepo" anywhere.
    static const QRegularExpression tonda(QStringLiteral("^(.*?)\\s*\\(\\s*([A-Za-z]{2})\\s*\\)\\s*$"));
    static const QRegularExpression spazio(QStringLiteral("^(.*\\S)\\s+([A-Za-z]{2})\\s*$"));
    std::vector<TestoRicerca> letture;
    if (const auto m = tonda.match(testo); m.hasMatch()) {
        letture.push_back({ChiaveRicerca(m.captured(1)), m.captured(2).toUpper()});
        return letture;
    }
    if (const auto m = spazio.match(testo); m.hasMatch()) {
        letture.push_back({ChiaveRicerca(m.captured(1)), m.captured(2).toUpper()});
    }
    letture.push_back({ChiaveRicerca(testo), QString()});
    return letture;
}

} // namespace

// Returns indices into the comuni, best match first. The readings of the text are tried in order
// and the first that finds something decides, so results of two readings are not mixed.
std::vector<std::size_t> ArchivioComuni::Cerca(const QString &testo, std::size_t massimo) const {
    std::vector<std::size_t> trovati;
    const QString pulito = testo.trimmed();
    // Six digits are taken as a code and nothing else: an unknown one gives an empty list without
    // trying the names.
    if (pulito.size() == 6 &&
        std::all_of(pulito.begin(), pulito.end(), [](QChar c) { return c.isDigit(); })) {
        if (const auto c = PerCodice(pulito)) {
            trovati.push_back(*c);
        }
        return trovati;
    }
    PreparaRicerca();
    for (const TestoRicerca &lettura : Letture(pulito)) {
        if (lettura.chiave.empty()) {
            continue;
        }
        // (rank, order of the name, comune): rank 0 equal, 1 starts with,
        // 2 holds; a comune's keys are next to each other, its best rank
        // kept.
        struct Voce {
            int rango;
            std::uint32_t ordine;
            std::uint32_t comune;
        };
        std::vector<Voce> voci;
        const std::string_view chiavi(m_chiavi);
        const std::string_view cercata(lettura.chiave);
        // Goes through every key, since a match may begin anywhere inside one. The upper bound
        // leaves out the closing entry, which only marks an end.
        for (std::size_t k = 0; k + 1 < m_chiaveInizio.size(); ++k) {
            const std::string_view chiave =
                chiavi.substr(m_chiaveInizio[k], m_chiaveInizio[k + 1] - m_chiaveInizio[k] - 1);
            // Searching key by key, not in the joined string, keeps a match from running over into
            // the next name.
            const std::size_t dove = chiave.find(cercata);
            if (dove == std::string_view::npos) {
                continue;
            }
            const std::uint32_t c = m_chiaveComune[k];
            if (!lettura.provincia.isEmpty() && m_comuni[c].provincia != lettura.provincia) {
                continue;
            }
            // For the text "roma", the key "roma" has rank 0, "romano" rank 1 and "castelroma"
            // rank 2.
            const int rango = dove > 0 ? 2 : chiave.size() == cercata.size() ? 0 : 1;
            if (!voci.empty() && voci.back().comune == c) {
                voci.back().rango = std::min(voci.back().rango, rango);
            } else {
                voci.push_back({rango, m_ordineNome[c], c});
            }
        }
        const auto prima = [](const Voce &a, const Voce &b) {
            return a.rango != b.rango ? a.rango < b.rango : a.ordine < b.ordine;
        };
        // Only the entries to be returned are sorted; the minimum keeps the middle iterator inside
        // the list when fewer were found.
        const std::size_t quanti = std::min(massimo, voci.size());
        std::partial_sort(voci.begin(), voci.begin() + std::ptrdiff_t(quanti), voci.end(), prima);
        for (std::size_t v = 0; v < quanti; ++v) {
            trovati.push_back(voci[v].comune);
        }
        if (trovati.empty()) {
            continue;
        }
        return trovati;
    }
    return trovati;
}

// Sets comune only when the text leaves one choice: a single candidate, or a single one whose name
// equals the text. Several equal names become the new candidates; with none equal, the full list
// from Cerca stays for the user to choose from. Cerca puts equal names first, so a cut at its
// default length drops the looser matches before them.
Scelta ArchivioComuni::Risolvi(const QString &testo) const {
    Scelta scelta;
    scelta.candidati = Cerca(testo);
    if (scelta.candidati.size() == 1) {
        scelta.comune = scelta.candidati.front();
        return scelta;
    }
    // Names equal to the text.
    std::vector<std::size_t> uguali;
    // The same trimming and the same readings as in Cerca, stopping at the first reading with an
    // equal name, so that a province given in the text keeps its weight.
    for (const TestoRicerca &lettura : Letture(testo.trimmed())) {
        for (const std::size_t c : scelta.candidati) {
            const Comune &m = m_comuni[c];
            if (!lettura.provincia.isEmpty() && m.provincia != lettura.provincia) {
                continue;
            }
            // A name without "/" appears twice here, but any_of still adds the comune once.
            QStringList forme{m.nome};
            forme << m.nome.split(QLatin1Char('/'));
            if (std::any_of(forme.begin(), forme.end(),
                            [&](const QString &f) { return ChiaveRicerca(f) == lettura.chiave; })) {
                uguali.push_back(c);
            }
        }
        if (!uguali.empty()) {
            break;
        }
    }
    if (uguali.size() == 1) {
        scelta.comune = uguali.front();
    } else if (uguali.size() > 1) {
        scelta.candidati = uguali;
    }
    return scelta;
}

// Counts how many edges a ray from the point towards the east crosses; an odd number means inside.
// All the rings count together, so a hole turns the answer back: in a square from 0 to 10, the
// point (4, 5) crosses the edge at 10 and is inside, but a hole from 3 to 6 adds the crossing at 6
// and puts it outside. x and y are in units of 1e-7 degrees.
bool ArchivioComuni::DentroParte(std::size_t k, double x, double y) const noexcept {
    const Parte &parte = m_parti[k];
    bool dentro = false;
    for (std::uint32_t r = parte.primoAnello; r < parte.primoAnello + parte.anelli; ++r) {
        const Vertice *v = m_vertici + m_inizioAnello[r];
        const std::size_t n = m_inizioAnello[r + 1] - m_inizioAnello[r];
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const double yi = v[i].lat;
            const double yj = v[j].lat;
            // An end at exactly the height y counts as below, so a vertex shared by two edges is
            // not counted twice when the outline passes through it. Level edges fail the test, so
            // the division below never has a zero divisor.
            if ((yi > y) != (yj > y)) {
                const double xi = v[i].lon;
                const double xj = v[j].lon;
                if (x < xi + (y - yi) * (xj - xi) / (yj - yi)) {
                    dentro = !dentro;
                }
            }
        }
    }
    return dentro;
}

// Looks only at the cell that holds the point, which is enough because a part is listed in each
// cell its box touches.
std::optional<Posizione> ArchivioComuni::ContenenteEsatto(const Ntc::Coordinate &wgs84) const {
    const double x = wgs84.longitudine * Scala;
    const double y = wgs84.latitudine * Scala;
    const double c = std::floor((x - m_lonOrigine) / m_passo);
    const double r = std::floor((y - m_latOrigine) / m_passo);
    // Tested as doubles, before the conversion to an index, and written as a negation so that NaN
    // is turned away too.
    if (!(c >= 0 && c < m_colonne && r >= 0 && r < m_righe)) {
        return std::nullopt;
    }
    const std::size_t cella = std::size_t(r) * std::size_t(m_colonne) + std::size_t(c);
    std::optional<Posizione> trovata;
    for (std::uint32_t i = m_inizioCella[cella]; i < m_inizioCella[cella + 1]; ++i) {
        const std::uint32_t k = m_partiCella[i];
        const Parte &parte = m_parti[k];
        if (x < parte.lonMin || x > parte.lonMax || y < parte.latMin || y > parte.latMax) {
            continue;
        }
        // Where outlines overlap, the lower comune wins, so a part that cannot win skips the walk
        // along its outline.
        if (trovata && parte.comune >= m_parti[trovata->parte].comune) {
            continue;
        }
        if (DentroParte(k, x, y)) {
            trovata = Posizione{parte.comune, k, parte.gruppoIsole, false};
        }
    }
    return trovata;
}

// Measures to the nearest edge, holes included, so a point inside the part does not give 0;
// PiuVicino tests for that case itself. Both axes are scaled to metres first, a degree of
// longitude being shorter by the cosine of the latitude. The minimum is kept squared, with one
// root at the end.
double ArchivioComuni::DistanzaParte(std::size_t k, double x, double y, double coseno) const noexcept {
    // In metres, in the plane around the point.
    const Parte &parte = m_parti[k];
    const double kx = coseno * MetriPerGrado / Scala;
    const double ky = MetriPerGrado / Scala;
    double minima = std::numeric_limits<double>::infinity();
    for (std::uint32_t r = parte.primoAnello; r < parte.primoAnello + parte.anelli; ++r) {
        const Vertice *v = m_vertici + m_inizioAnello[r];
        const std::size_t n = m_inizioAnello[r + 1] - m_inizioAnello[r];
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            minima = std::min(minima, DistanzaSegmento2(x * kx, y * ky, v[j].lon * kx, v[j].lat * ky,
                                                        v[i].lon * kx, v[i].lat * ky));
        }
    }
    return std::sqrt(minima);
}

// An outline that truly contains the point comes first; only without one is the nearest within
// MargineConfine accepted, and the last field of the result is then true.
std::optional<Posizione> ArchivioComuni::Contenente(const Ntc::Coordinate &wgs84) const {
    if (!Ntc::CoordinateValide(wgs84)) {
        return std::nullopt;
    }
    if (auto esatta = ContenenteEsatto(wgs84)) {
        return esatta;
    }
    // The gap between two outlines simplified apart: the nearest part within
    // the margin, looked for in the cells around the point.
    const double x = wgs84.longitudine * Scala;
    const double y = wgs84.latitudine * Scala;
    const double coseno = std::cos(wgs84.latitudine * std::numbers::pi / 180.0);
    // Metres into units: a margin of 100 m would be 100 / 111195 * 1e7, about 8993 units of
    // latitude, and twice as many of longitude at 60 degrees. The lower limit on the cosine avoids
    // dividing by almost nothing near the poles.
    const double margineY = MargineConfine / MetriPerGrado * Scala;
    const double margineX = margineY / std::max(coseno, 1e-6);
    std::optional<Posizione> migliore;
    double distanzaMigliore = MargineConfine;
    // The margin may reach into neighbouring cells. The range is cut to the grid in the loops, so
    // a point just outside the grid, which ContenenteEsatto gives up on, can still find a part.
    const int c0 = int(std::floor((x - margineX - m_lonOrigine) / m_passo));
    const int c1 = int(std::floor((x + margineX - m_lonOrigine) / m_passo));
    const int r0 = int(std::floor((y - margineY - m_latOrigine) / m_passo));
    const int r1 = int(std::floor((y + margineY - m_latOrigine) / m_passo));
    for (int r = std::max(r0, 0); r <= std::min(r1, m_righe - 1); ++r) {
        for (int c = std::max(c0, 0); c <= std::min(c1, m_colonne - 1); ++c) {
            const std::size_t cella = std::size_t(r) * std::size_t(m_colonne) + std::size_t(c);
            for (std::uint32_t i = m_inizioCella[cella]; i < m_inizioCella[cella + 1]; ++i) {
                const std::uint32_t k = m_partiCella[i];
                const Parte &parte = m_parti[k];
                if (x < parte.lonMin - margineX || x > parte.lonMax + margineX ||
                    y < parte.latMin - margineY || y > parte.latMax + margineY) {
                    continue;
                }
                const double d = DistanzaParte(k, x, y, coseno);
                // A distance equal to the margin is still accepted, and equal distances go to the
                // lower comune, whatever the order of the cells. A part met again in another cell
                // changes nothing.
                if (d <= distanzaMigliore &&
                    (!migliore || d < distanzaMigliore || parte.comune < m_parti[migliore->parte].comune)) {
                    distanzaMigliore = d;
                    migliore = Posizione{parte.comune, k, parte.gruppoIsole, true};
                }
            }
        }
    }
    return migliore;
}

// Walks the comune's own parts without the grid and accepts no margin, so a point that Contenente
// placed by nearness can give nullopt here. An index out of range throws, from at().
std::optional<std::size_t> ArchivioComuni::ParteDelComune(std::size_t comune,
                                                          const Ntc::Coordinate &wgs84) const {
    const Comune &c = m_comuni.at(comune);
    const double x = wgs84.longitudine * Scala;
    const double y = wgs84.latitudine * Scala;
    for (std::size_t k = c.primaParte; k < c.primaParte + c.parti; ++k) {
        const Parte &parte = m_parti[k];
        if (x >= parte.lonMin && x <= parte.lonMax && y >= parte.latMin && y <= parte.latMax &&
            DentroParte(k, x, y)) {
            return k;
        }
    }
    return std::nullopt;
}

// Compares boxes, not outlines, so the list may hold a comune that comes near the rectangle
// without entering it.
std::vector<std::size_t> ArchivioComuni::NelRiquadro(const Ntc::Coordinate &sudOvest,
                                                     const Ntc::Coordinate &nordEst) const {
    std::vector<std::size_t> trovati;
    if (!Ntc::CoordinateValide(sudOvest) || !Ntc::CoordinateValide(nordEst)) {
        return trovati;
    }
    const double x0 = sudOvest.longitudine * Scala, x1 = nordEst.longitudine * Scala;
    const double y0 = sudOvest.latitudine * Scala, y1 = nordEst.latitudine * Scala;
    // A rectangle wholly off the grid leaves an empty range: to the west of it c1 is negative
    // while c0 is 0, and the loops do not run.
    const int c0 = std::max(0, int(std::floor((x0 - m_lonOrigine) / m_passo)));
    const int c1 = std::min(m_colonne - 1, int(std::floor((x1 - m_lonOrigine) / m_passo)));
    const int r0 = std::max(0, int(std::floor((y0 - m_latOrigine) / m_passo)));
    const int r1 = std::min(m_righe - 1, int(std::floor((y1 - m_latOrigine) / m_passo)));
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const std::size_t cella = std::size_t(r) * std::size_t(m_colonne) + std::size_t(c);
            for (std::uint32_t i = m_inizioCella[cella]; i < m_inizioCella[cella + 1]; ++i) {
                const Parte &parte = m_parti[m_partiCella[i]];
                if (parte.lonMax >= x0 && parte.lonMin <= x1 && parte.latMax >= y0 && parte.latMin <= y1) {
                    trovati.push_back(parte.comune);
                }
            }
        }
    }
    // A comune turns up once for each part and each cell, so repeats are removed; sorting first is
    // what lets unique find them, and leaves the result in code order.
    std::sort(trovati.begin(), trovati.end());
    trovati.erase(std::unique(trovati.begin(), trovati.end()), trovati.end());
    return trovati;
}

// Gives the comune nearest to the point, with the distance in metres, 0 when the point is inside.
// There is no limit on the distance, unlike in Contenente.
Vicino ArchivioComuni::PiuVicino(const Ntc::Coordinate &wgs84) const {
    const double x = wgs84.longitudine * Scala;
    const double y = wgs84.latitudine * Scala;
    const double coseno = std::max(std::cos(wgs84.latitudine * std::numbers::pi / 180.0), 1e-6);
    const double kx = coseno * MetriPerGrado / Scala;
    const double ky = MetriPerGrado / Scala;
    // Parts by the distance to their box, a lower bound of the distance to
    // their outline.
    std::vector<std::pair<double, std::uint32_t>> scatole;
    scatole.reserve(m_parti.size());
    for (std::size_t k = 0; k < m_parti.size(); ++k) {
        const Parte &p = m_parti[k];
        // At most one of the two gaps is positive, and inside the box's range neither is: for a
        // box from 100 to 200, x = 250 gives max(-150, 0, 50) = 50.
        const double dx = std::max({p.lonMin - x, 0.0, x - p.lonMax}) * kx;
        const double dy = std::max({p.latMin - y, 0.0, y - p.latMax}) * ky;
        scatole.emplace_back(std::hypot(dx, dy), std::uint32_t(k));
    }
    std::sort(scatole.begin(), scatole.end());
    Vicino vicino{0, std::numeric_limits<double>::infinity()};
    for (const auto &[limite, k] : scatole) {
        // The boxes come in rising order, so once one is no nearer than the best outline, none
        // after it can be nearer. With limits 0, 40 and 90 and outlines at 60 and 45, the third is
        // not measured.
        if (limite >= vicino.distanza) {
            break;
        }
        // The test for inside comes first because DistanzaParte would give the distance to the
        // border. A 0 here ends the search at the next box.
        const double d = DentroParte(k, x, y) ? 0.0 : DistanzaParte(k, x, y, coseno);
        if (d < vicino.distanza) {
            vicino = {m_parti[k].comune, d};
        }
    }
    return vicino;
}

} // namespace Brivona::Comuni
