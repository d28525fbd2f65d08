/*
 * Reads registry keys and values through one interface, backed either by a text file parsed into
 * hash tables or, on Windows, by advapi32. LeggiTestoRegistro walks the text line by line, splits
 * names from data and has LeggiDato turn the data into typed bytes; the result feeds a
 * RegistroIni. A caller opens a key, reads values with the handle and then closes it. File keys
 * and fallback values are both filed under the string NomeChiaveRegistro builds, so a lookup that
 * bypasses it misses them. RegistroSistema chooses the implementation, and an installed factory
 * comes before either.
 */
#include "accessori/registro.h"
#include "numtext/cifre.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace Brivona {

Registro::~Registro() = default;

namespace {

struct NomeRadice {
    const char *nome;
    std::uint32_t radice;
};

constexpr NomeRadice kRadici[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT_},
    {"HKCR", HKEY_CLASSES_ROOT_},
    {"HKEY_CURRENT_USER", HKEY_CURRENT_USER_},
    {"HKCU", HKEY_CURRENT_USER_},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE_},
    {"HKLM", HKEY_LOCAL_MACHINE_},
    {"HKEY_USERS", HKEY_USERS_},
    {"HKU", HKEY_USERS_},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG_},
    {"HKCC", HKEY_CURRENT_CONFIG_},
};

// Names as their bytes say: a U+FEFF at the start of a name or key is part
// of it (QString::fromUtf8 would drop it, so a name written back would read
// as another).
QString TestoUtf8(QByteArrayView byte) {
    QStringDecoder decodifica(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decodifica.decode(byte);
}

bool RadiceDaNome(QStringView nome, std::uint32_t *radice) {
    for (const auto &r : kRadici) {
        if (nome.compare(QLatin1String(r.nome), Qt::CaseInsensitive) == 0) {
            *radice = r.radice;
            return true;
        }
    }
    return false;
}

// Sub-key paths compare case-insensitively and ignore empty components, as
// the Windows registry does with "A\\B" and "A\B\".
QString NormalizzaPercorso(const QString &percorso) {
    // `\SOFTWARE\\Some Key\` becomes `software\some key`; a path of backslashes alone becomes
    // empty, which stands for the root itself.
    const QStringList parti = percorso.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parti.join(QLatin1Char('\\')).toLower();
}

// "01,ff, 0A" -> bytes; an empty list is no bytes. False on any other text.
bool LeggiByte(QByteArrayView testo, QByteArray *dati) {
    dati->clear();
    if (testo.trimmed().isEmpty())
        return true;
    qsizetype i = 0;
    const qsizetype n = testo.size();
    // Each pass takes exactly two hex digits, then needs a comma or the end: "ff" gives 15 * 16 +
    // 15 = 255, while "1,2" is refused because the comma is read as the second digit.
    while (true) {
        while (i < n && (testo[i] == ' ' || testo[i] == '\t'))
            ++i;
        // Stops a lone last digit as well as a trailing comma: after "01," the next pass has no
        // two characters left. Bytes already read stay in dati, so the caller must drop them on
        // false.
        if (i + 1 >= n)
            return false;
        const int alta = CifraEsadecimale(testo[i]);
        const int bassa = CifraEsadecimale(testo[i + 1]);
        if (alta < 0 || bassa < 0)
            return false;
        dati->append(char(alta * 16 + bassa));
        i += 2;
        while (i < n && (testo[i] == ' ' || testo[i] == '\t'))
            ++i;
        if (i == n)
            return true;
        if (testo[i] != ',')
            return false;
        ++i;
    }
}

// A type number in decimal or 0x hex, up to 32 bits.
bool LeggiTipo(QByteArrayView testo, std::uint32_t *tipo) {
    bool ok = false;
    const QByteArray t = testo.trimmed().toByteArray();
    // Parsed in 64 bits so that a number past 32 bits, such as 0x100000000, is refused below
    // instead of wrapping to 0. Without the prefix the base is fixed at ten, so "010" is ten and
    // not eight.
    const qulonglong valore =
        t.startsWith("0x") || t.startsWith("0X") ? t.mid(2).toULongLong(&ok, 16) : t.toULongLong(&ok, 10);
    if (!ok || valore > 0xFFFFFFFFull)
        return false;
    *tipo = std::uint32_t(valore);
    return true;
}

// Splits `name=data` where the name may be quoted. Returns false when the
// line has no '=' after its name.
bool DividiNome(QByteArrayView riga, QString *nome, QByteArrayView *resto) {
    QByteArray n;
    qsizetype i = 0;
    if (!riga.isEmpty() && riga[0] == '"') {
        i = 1;
        bool chiusa = false;
        while (i < riga.size()) {
            const char c = riga[i];
            // A backslash escapes only a quote or another backslash; before any other character it
            // is kept as part of the name.
            if (c == '\\' && i + 1 < riga.size() && (riga[i + 1] == '"' || riga[i + 1] == '\\')) {
                n.append(riga[i + 1]);
                i += 2;
                continue;
            }
            if (c == '"') {
                chiusa = true;
                ++i;
                break;
            }
            n.append(c);
            ++i;
        }
        if (!chiusa)
            return false;
        // Between the closing quote and the '=' only blanks may stand, so `"A" x=sz:1` is refused.
        while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t'))
            ++i;
        if (i >= riga.size() || riga[i] != '=')
            return false;
    } else {
        // An unquoted name ends at the first '=': `a=b=sz:c` gives the name a and the data
        // `b=sz:c`, which LeggiDato then refuses. That is why a name holding '=' needs quotes.
        const qsizetype uguale = riga.indexOf('=');
        if (uguale < 0)
            return false;
        n = riga.first(uguale).trimmed().toByteArray();
        i = uguale;
        // Only the unquoted @ turns into the empty name; a quoted "@" remains a value called @.
        if (n == "@")
            n.clear();
    }
    *nome = TestoUtf8(n);
    *resto = riga.sliced(i + 1);
    return true;
}

// The prefix, matched case-sensitively, selects type and decoding. On false motivo gives the
// reason and valore may be half filled, so it must not be stored.
bool LeggiDato(QByteArrayView dato, ValoreRegistro *valore, QString *motivo) {
    if (dato.startsWith("sz:")) {
        valore->tipo = REG_SZ_;
        valore->dati = dato.sliced(3).toByteArray();
        valore->dati.append('\0');
        return true;
    }
    if (dato.startsWith("dword:")) {
        const QByteArrayView cifre = dato.sliced(6).trimmed();
        // Eight digits are exactly 32 bits, so the multiplication below cannot overflow.
        bool ok = !cifre.isEmpty() && cifre.size() <= 8;
        std::uint32_t numero = 0;
        for (char c : cifre) {
            const int v = CifraEsadecimale(c);
            if (v < 0) {
                ok = false;
                break;
            }
            numero = numero * 16 + std::uint32_t(v);
        }
        if (!ok) {
            *motivo = QStringLiteral("dword non valido");
            return false;
        }
        valore->tipo = REG_DWORD_;
        valore->dati.resize(4);
        // Lowest byte first, as Windows lays out a DWORD: 0000002a is stored as 2a 00 00 00.
        for (int b = 0; b < 4; ++b)
            valore->dati[b] = char((numero >> (8 * b)) & 0xFF);
        return true;
    }
    if (dato.startsWith("hex:") || dato.startsWith("hex(")) {
        qsizetype inizio = 4;
        valore->tipo = REG_BINARY_;
        if (dato.startsWith("hex(")) {
            // In `hex(7):61,00,00` the ")" is at index 5, so the type text is one character from
            // index 4 and the bytes start at 7.
            const qsizetype chiusa = dato.indexOf("):");
            if (chiusa < 0 || !LeggiTipo(dato.sliced(4, chiusa - 4), &valore->tipo)) {
                *motivo = QStringLiteral("tipo non valido");
                return false;
            }
            inizio = chiusa + 2;
        }
        if (!LeggiByte(dato.sliced(inizio), &valore->dati)) {
            *motivo = QStringLiteral("byte non validi");
            return false;
        }
        return true;
    }
    *motivo = QStringLiteral("tipo di dato sconosciuto");
    return false;
}

} // namespace

// The root 0x80000002 with `SOFTWARE\Some Key` gives `80000002\software\some key`. With an empty
// path the backslash stays, giving `80000002\`.
QString NomeChiaveRegistro(std::uint32_t radice, const QString &sottochiave) {
    return QString::number(radice, 16) + QLatin1Char('\\') + NormalizzaPercorso(sottochiave);
}

ContenutoRegistro LeggiTestoRegistro(const QByteArray &testo) {
    ContenutoRegistro contenuto;
    QByteArrayView resto(testo);
    if (resto.startsWith("\xEF\xBB\xBF"))
        resto = resto.sliced(3);
    QString chiaveCorrente;
    bool inChiave = false;
    int numeroRiga = 0;
    while (!resto.isEmpty()) {
        // Blank and comment lines count too, so the number in a warning is the line's real
        // position in the file.
        ++numeroRiga;
        const qsizetype fine = resto.indexOf('\n');
        QByteArrayView riga = fine < 0 ? resto : resto.first(fine);
        resto = fine < 0 ? QByteArrayView() : resto.sliced(fine + 1);
        // With CRLF line ends the '\r' would otherwise become part of sz: text, which is not
        // trimmed.
        if (riga.endsWith('\r'))
            riga.chop(1);
        const QByteArrayView pulita = riga.trimmed();
        // Comments are recognised before names, so a value name starting with ';' or '#' has to be
        // quoted.
        if (pulita.isEmpty() || pulita.startsWith(';') || pulita.startsWith('#'))
            continue;
        auto rifiuta = [&](const QString &motivo) {
            contenuto.avvisi.append(QStringLiteral("riga %1: %2").arg(numeroRiga).arg(motivo));
        };
        if (pulita.startsWith('[')) {
            // Cleared before the header is checked: values under a refused header are then refused
            // too, instead of landing in the key above it.
            inChiave = false;
            if (!pulita.endsWith(']') || pulita.size() < 2) {
                rifiuta(QStringLiteral("chiave senza ']'"));
                continue;
            }
            const QString nome = TestoUtf8(pulita.sliced(1, pulita.size() - 2));
            const qsizetype barra = nome.indexOf(QLatin1Char('\\'));
            const QString radiceTesto = barra < 0 ? nome : nome.left(barra);
            std::uint32_t radice = 0;
            if (!RadiceDaNome(radiceTesto.trimmed(), &radice)) {
                rifiuta(QStringLiteral("radice sconosciuta"));
                continue;
            }
            chiaveCorrente = NomeChiaveRegistro(radice, barra < 0 ? QString() : nome.mid(barra + 1));
            contenuto.chiavi[chiaveCorrente]; // a key may hold no values
            inChiave = true;
            continue;
        }
        if (!inChiave) {
            rifiuta(QStringLiteral("valore fuori da una chiave"));
            continue;
        }
        // Text data keeps its own trailing blanks: split the line trimmed on
        // the left only.
        QByteArrayView sinistra = riga;
        while (!sinistra.isEmpty() && (sinistra.front() == ' ' || sinistra.front() == '\t'))
            sinistra = sinistra.sliced(1);
        QString nome;
        QByteArrayView dato;
        if (!DividiNome(sinistra, &nome, &dato)) {
            rifiuta(QStringLiteral("manca '='"));
            continue;
        }
        while (!dato.isEmpty() && (dato.front() == ' ' || dato.front() == '\t'))
            dato = dato.sliced(1);
        // For the other types blanks at the end carry no meaning.
        if (!dato.startsWith("sz:"))
            dato = dato.trimmed();
        ValoreRegistro valore;
        QString motivo;
        if (!LeggiDato(dato, &valore, &motivo)) {
            rifiuta(motivo);
            continue;
        }
        // A name repeated in the same key replaces the earlier value, also when only its case
        // differs. Lower-casing here must match the one in LeggiValore.
        contenuto.chiavi[chiaveCorrente].insert(nome.toLower(), std::move(valore));
    }
    return contenuto;
}

RegistroIni::RegistroIni(ContenutoRegistro contenuto) : m_contenuto(std::move(contenuto)) {}

std::unique_ptr<RegistroIni> RegistroIni::DaFile(const QString &percorso) {
    QFile file(percorso);
    QByteArray testo;
    if (file.open(QIODevice::ReadOnly))
        testo = file.readAll();
    return std::make_unique<RegistroIni>(LeggiTestoRegistro(testo));
}

// The options and access arguments are ignored. Handle numbers start at 1 and only go up, so 0
// stays free for "no key" and a closed handle is not handed out again soon.
long RegistroIni::ApriChiave(std::uint32_t radice, const QString &sottochiave, std::uint32_t, std::uint32_t,
                             ChiaveRegistro *chiave) {
    if (chiave == nullptr)
        return ESITO_HANDLE_ERRATO;
    *chiave = 0;
    const QString nome = NomeChiaveRegistro(radice, sottochiave);
    // A key known only through a fallback value opens as well.
    if (!m_contenuto.chiavi.contains(nome) && !m_riserve.contains(nome))
        return ESITO_NON_TROVATO;
    *chiave = m_prossima++;
    m_aperte.insert(*chiave, Aperta{nome});
    return ESITO_OK;
}

long RegistroIni::LeggiValore(ChiaveRegistro chiave, const QString &nome, std::uint32_t *tipo, char *dati,
                              std::uint32_t *dimensione) {
    const auto aperta = m_aperte.constFind(chiave);
    if (aperta == m_aperte.cend() || dimensione == nullptr)
        return ESITO_HANDLE_ERRATO;
    const QString nomeValore = nome.toLower();
    const ValoreRegistro *valore = nullptr;
    // The file comes first, so a value there hides the fallback of the same name even when its
    // data is empty.
    if (const auto k = m_contenuto.chiavi.constFind(aperta->chiave); k != m_contenuto.chiavi.cend()) {
        if (const auto v = k->constFind(nomeValore); v != k->cend())
            valore = &*v;
    }
    if (valore == nullptr) {
        if (const auto k = m_riserve.constFind(aperta->chiave); k != m_riserve.cend()) {
            if (const auto v = k->constFind(nomeValore); v != k->cend())
                valore = &*v;
        }
    }
    if (valore == nullptr)
        return ESITO_NON_TROVATO;
    // Set before the size check, so the caller learns the type even when the buffer is too small.
    if (tipo != nullptr)
        *tipo = valore->tipo;
    const auto bisogno = std::uint32_t(valore->dati.size());
    // A null dati asks for the size only and succeeds. For `sz:abc` the need is 4 bytes: a buffer
    // of 3 gets ESITO_DATI_ECCEDENTI with *dimensione set to 4, enough for a second call.
    if (dati != nullptr && bisogno > *dimensione) {
        *dimensione = bisogno;
        return ESITO_DATI_ECCEDENTI;
    }
    if (dati != nullptr && bisogno > 0)
        std::memcpy(dati, valore->dati.constData(), bisogno);
    *dimensione = bisogno;
    return ESITO_OK;
}

// Closing the same handle twice gives ESITO_HANDLE_ERRATO the second time.
long RegistroIni::ChiudiChiave(ChiaveRegistro chiave) {
    return m_aperte.remove(chiave) ? ESITO_OK : ESITO_HANDLE_ERRATO;
}

// Kept apart from m_contenuto, so Contenuto() does not show fallbacks.
void RegistroIni::AggiungiRiserva(std::uint32_t radice, const QString &sottochiave, const QString &nome,
                                  ValoreRegistro valore) {
    m_riserve[NomeChiaveRegistro(radice, sottochiave)].insert(nome.toLower(), std::move(valore));
}

QString PercorsoFileRegistro() {
    const QString predefinito = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                                    .filePath(QStringLiteral("registro.ini"));
    QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    return impostazioni.value(QStringLiteral("Settings/FileRegistro"), predefinito).toString();
}

#ifdef _WIN32
namespace {

// The real registry: the three advapi32 calls, names and string data in the
// ANSI code page.
class RegistroWindows : public Registro {
public:
    long ApriChiave(std::uint32_t radice, const QString &sottochiave, std::uint32_t opzioni,
                    std::uint32_t accesso, ChiaveRegistro *chiave) override {
        HKEY aperta = nullptr;
        const QByteArray nome = sottochiave.toLocal8Bit();
        const LONG esito = RegOpenKeyExA(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(radice)),
                                         nome.constData(), opzioni, accesso, &aperta);
        *chiave = esito == ERROR_SUCCESS ? reinterpret_cast<ChiaveRegistro>(aperta) : 0;
        return esito;
    }
    // Size and type pass through DWORD locals and are written back whatever the result, so the
    // size Windows reports with ERROR_MORE_DATA reaches the caller. Here dimensione must not be
    // null.
    long LeggiValore(ChiaveRegistro chiave, const QString &nome, std::uint32_t *tipo, char *dati,
                     std::uint32_t *dimensione) override {
        DWORD t = 0;
        DWORD d = *dimensione;
        const QByteArray n = nome.toLocal8Bit();
        const LONG esito = RegQueryValueExA(reinterpret_cast<HKEY>(chiave), n.constData(), nullptr, &t,
                                            reinterpret_cast<LPBYTE>(dati), &d);
        if (tipo != nullptr)
            *tipo = t;
        *dimensione = d;
        return esito;
    }
    long ChiudiChiave(ChiaveRegistro chiave) override { return RegCloseKey(reinterpret_cast<HKEY>(chiave)); }
};

} // namespace
#endif

namespace {

// Returned by reference so that installing and reading reach the same object, which is built on
// first use.
std::function<std::unique_ptr<Registro>()> &FabbricaInstallata() {
    static std::function<std::unique_ptr<Registro>()> fabbrica;
    return fabbrica;
}

#ifndef _WIN32
// Desktop programs that show what the Windows system-information program shows.
constexpr const char *kProgrammiInformazioni[] = {"hardinfo", "kinfocenter", "gnome-system-monitor"};
#endif

} // namespace

std::unique_ptr<Registro> RegistroSistema() {
    if (FabbricaInstallata())
        return FabbricaInstallata()();
#ifdef _WIN32
    return std::make_unique<RegistroWindows>();
#else
    auto registro = RegistroIni::DaFile(PercorsoFileRegistro());
    // Array order is the preference: the first program found on the search path wins and the loop
    // ends.
    for (const char *programma : kProgrammiInformazioni) {
        const QString percorso = QStandardPaths::findExecutable(QString::fromLatin1(programma));
        if (percorso.isEmpty())
            continue;
        QByteArray dati = percorso.toLocal8Bit();
        // REG_SZ data counts its final 0 byte, which LeggiDato adds for file values but nobody
        // adds here.
        dati.append('\0');
        registro->AggiungiRiserva(HKEY_LOCAL_MACHINE_,
                                  QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                  QStringLiteral("PATH"), ValoreRegistro{REG_SZ_, dati});
        break;
    }
    return registro;
#endif
}

// An empty function tests false in RegistroSistema, which brings the platform's own choice back.
void ImpostaFabbricaRegistro(std::function<std::unique_ptr<Registro>()> fabbrica) {
    FabbricaInstallata() = std::move(fabbrica);
}

} // namespace Brivona
