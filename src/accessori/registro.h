// The registry as the About box reads it: the three calls it needs, with the
// result codes, types and buffer rules of the Windows registry, so that the
// same reading code runs on every platform.
//
// On Windows RegistroSistema() is the real registry (advapi32). Elsewhere it
// is our own registry file in INI form (see RegistroIni), whose path is the
// setting "Settings/FileRegistro".
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace Brivona {

// Roots and result codes with the values of the Windows registry.
inline constexpr std::uint32_t HKEY_CLASSES_ROOT_ = 0x80000000u;
inline constexpr std::uint32_t HKEY_CURRENT_USER_ = 0x80000001u;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE_ = 0x80000002u;
inline constexpr std::uint32_t HKEY_USERS_ = 0x80000003u;
inline constexpr std::uint32_t HKEY_CURRENT_CONFIG_ = 0x80000005u;

inline constexpr long ESITO_OK = 0;               // ERROR_SUCCESS
inline constexpr long ESITO_NON_TROVATO = 2;      // ERROR_FILE_NOT_FOUND
inline constexpr long ESITO_HANDLE_ERRATO = 6;    // ERROR_INVALID_HANDLE
inline constexpr long ESITO_DATI_ECCEDENTI = 234; // ERROR_MORE_DATA

inline constexpr std::uint32_t REG_NONE_ = 0;
inline constexpr std::uint32_t REG_SZ_ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ_ = 2;
inline constexpr std::uint32_t REG_BINARY_ = 3;
inline constexpr std::uint32_t REG_DWORD_ = 4;
inline constexpr std::uint32_t REG_MULTI_SZ_ = 7;

using ChiaveRegistro = std::uintptr_t; // an open key; 0 is no key

class Registro {
public:
    virtual ~Registro();
    // Opens the sub-key path (backslash-separated, case-insensitive) under a
    // root. ESITO_OK and *chiave set, or an error code and *chiave = 0.
    virtual long ApriChiave(std::uint32_t radice, const QString &sottochiave, std::uint32_t opzioni,
                            std::uint32_t accesso, ChiaveRegistro *chiave) = 0;
    // Reads a value (name case-insensitive) into dati[0..*dimensione). On
    // entry *dimensione is the buffer's size in bytes; on ESITO_OK it is the
    // size of the data. Data larger than the buffer gives ESITO_DATI_ECCEDENTI
    // and the buffer holds nothing usable. String data (REG_SZ) counts its
    // terminating 0 byte.
    virtual long LeggiValore(ChiaveRegistro chiave, const QString &nome, std::uint32_t *tipo, char *dati,
                             std::uint32_t *dimensione) = 0;
    virtual long ChiudiChiave(ChiaveRegistro chiave) = 0;
};

// One value of the registry file.
struct ValoreRegistro {
    std::uint32_t tipo = REG_SZ_;
    QByteArray dati; // as stored: REG_SZ text with its terminating 0 byte
    friend bool operator==(const ValoreRegistro &, const ValoreRegistro &) = default;
};

// The registry file's content: keys "ROOT\path" (root as its number in hex,
// path lower-cased for lookup) -> value name (lower-cased) -> value.
struct ContenutoRegistro {
    QHash<QString, QHash<QString, ValoreRegistro>> chiavi;
    QStringList avvisi; // one per refused line: "riga N: reason"
};

// Parses registry-file text. Never fails: lines it cannot read are left out
// and listed in avvisi. The format, one item per line:
//   ; comment            # comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Some Key]    (also HKLM, HKCU, HKCR, HKU, HKCC)
//   Name=sz:text up to the end of the line (kept byte for byte, UTF-8)
//   "Name with = or blanks"=dword:0000002a     (8 hex digits at most)
//   Name=hex:01,ff,00                          (REG_BINARY)
//   Name=hex(7):61,00,00                       (any type number, decimal or 0x hex)
// A quoted name takes \" and \\ escapes; "@" alone, or "", is the unnamed value.
// Values before any key, unknown roots and malformed data are refused.
ContenutoRegistro LeggiTestoRegistro(const QByteArray &testo);

// A registry backed by a ContenutoRegistro. Keys open only when they exist.
class RegistroIni : public Registro {
public:
    explicit RegistroIni(ContenutoRegistro contenuto);
    // Reads the file now; a missing or unreadable file is an empty registry.
    static std::unique_ptr<RegistroIni> DaFile(const QString &percorso);

    long ApriChiave(std::uint32_t radice, const QString &sottochiave, std::uint32_t opzioni,
                    std::uint32_t accesso, ChiaveRegistro *chiave) override;
    long LeggiValore(ChiaveRegistro chiave, const QString &nome, std::uint32_t *tipo, char *dati,
                     std::uint32_t *dimensione) override;
    long ChiudiChiave(ChiaveRegistro chiave) override;

    // A value that answers when the file holds no such value (the key need
    // not exist in the file). Used to stand in for programs the desktop has.
    void AggiungiRiserva(std::uint32_t radice, const QString &sottochiave, const QString &nome,
                         ValoreRegistro valore);

    const ContenutoRegistro &Contenuto() const noexcept { return m_contenuto; }

private:
    struct Aperta {
        QString chiave;
    };
    ContenutoRegistro m_contenuto;
    QHash<QString, QHash<QString, ValoreRegistro>> m_riserve;
    QHash<ChiaveRegistro, Aperta> m_aperte;
    ChiaveRegistro m_prossima = 1;
};

// The normalised lookup key of a root and sub-key path.
QString NomeChiaveRegistro(std::uint32_t radice, const QString &sottochiave);

// Path of the registry file: the setting "Settings/FileRegistro", by default
// "registro.ini" in the application's configuration folder.
QString PercorsoFileRegistro();

// The registry the About box uses, opened afresh at each call (so the file is
// read when the button is pressed). A test may install its own factory.
std::unique_ptr<Registro> RegistroSistema();
void ImpostaFabbricaRegistro(std::function<std::unique_ptr<Registro>()> fabbrica); // empty: default

} // namespace Brivona
