// Finding and starting the system-information program from the registry.
#pragma once

#include "accessori/registro.h"

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace Brivona {

class AvvioProgrammi;
class Messaggi;

// Where the system-information program is registered.
inline constexpr std::uint32_t KEY_ALL_ACCESS_ = 0x2003F;
inline const char *const kChiaveSysInfoPercorso = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline const char *const kValoreSysInfoPercorso = "PATH";
inline const char *const kChiaveSysInfoCartella = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline const char *const kValoreSysInfoCartella = "MSINFO";
// Appended to the registered folder; the separator is the platform's.
QString NomeFileSysInfo();
inline constexpr int kBufferValoreRegistro = 1024; // bytes; larger values fail the read

// Raised by GetKeyValue when the value's data fills the whole buffer with no
// 0 byte, so that it has no end as a text.
class DatiRegistroSenzaFine : public std::runtime_error {
public:
    DatiRegistroSenzaFine() : std::runtime_error("registry data without a terminating 0 byte") {}
};

// Reads one value through a 1024-byte buffer. True when it was read: a string
// (REG_SZ) becomes KeyVal, a 32-bit number (REG_DWORD, least significant byte
// first) its unsigned decimal text, any other type leaves KeyVal as it was.
// False on every registry failure (no key, no value, more than 1024 bytes),
// with KeyVal empty. The key is always closed again.
bool GetKeyValue(Registro &registro, std::uint32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                 QString &KeyVal);

// The message shown when no system-information program can be started.
inline const char *const kMessaggioSysInfo = "Informazioni sul sistema non disponibili in questa fase.";

// Try 1, the program's path, is started as it is; try 2, a folder, only when
// it holds the program file. Otherwise (or when the start fails) the message,
// titled "Brivona".
void StartSysInfo(Registro &registro, AvvioProgrammi &avvio, Messaggi &messaggi);
// The same with the installed registry, starter and messages.
void StartSysInfo();

} // namespace Brivona
