/*
 * Looks up a program path in the registry and starts it, showing a message when nothing could be
 * started. StartSysInfo asks GetKeyValue for a full path and then, only if that read fails, for a
 * folder to which NomeFileSysInfo adds the file name. The overload without arguments passes the
 * current registry, starter and messages to the one that does the work.
 */
#include "accessori/sysinfo.h"

#include "accessori/avvioprogrammi.h"
#include "numtext/messaggi.h"

#include <QFileInfo>
#include <array>

namespace Brivona {

QString NomeFileSysInfo() {
#ifdef _WIN32
    return QStringLiteral("\\MSINFO32.EXE");
#else
    return QStringLiteral("/MSINFO32.EXE");
#endif
}

bool GetKeyValue(Registro &registro, std::uint32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                 QString &KeyVal) {
    ChiaveRegistro chiave = 0;
    if (registro.ApriChiave(KeyRoot, KeyName, 0, KEY_ALL_ACCESS_, &chiave) != ESITO_OK) {
        KeyVal.clear();
        return false;
    }
    // The key is closed on every way out, the exception included.
    struct Chiusura {
        Registro &registro;
        ChiaveRegistro chiave;
        ~Chiusura() { registro.ChiudiChiave(chiave); }
    } chiusura{registro, chiave};

    // Zeroed first, so that shorter data stored without an end of its own still has a 0 byte after
    // it.
    std::array<char, kBufferValoreRegistro> buffer{};
    std::uint32_t dimensione = kBufferValoreRegistro;
    std::uint32_t tipo = REG_NONE_;
    if (registro.LeggiValore(chiave, SubKeyRef, &tipo, buffer.data(), &dimensione) != ESITO_OK) {
        KeyVal.clear();
        return false;
    }
    // Checked before the type is looked at, so a full buffer without a 0 byte throws whatever the
    // value's type.
    const auto fine = std::find(buffer.begin(), buffer.end(), '\0');
    if (fine == buffer.end())
        throw DatiRegistroSenzaFine();
    const QByteArray testo(buffer.data(), fine - buffer.begin());

    switch (tipo) {
    case REG_SZ_:
        KeyVal = QString::fromLocal8Bit(testo);
        break;
    case REG_DWORD_: {
        // The number is taken from the four data bytes, not from the text
        // above, which ends at the first 0 byte of the number.
        std::uint32_t numero = 0;
        // From the highest byte down: the bytes 2C 01 00 00 give 0x12C, and KeyVal becomes "300".
        for (int b = 3; b >= 0; --b)
            numero = (numero << 8) | static_cast<unsigned char>(buffer[std::size_t(b)]);
        KeyVal = QString::number(numero);
        break;
    }
    default:
        break;
    }
    return true;
}

void StartSysInfo(Registro &registro, AvvioProgrammi &avvio, Messaggi &messaggi) {
    const auto mostraMessaggio = [&messaggi] {
        messaggi.Mostra(Messaggio{QStringLiteral("Brivona"), QString::fromUtf8(kMessaggioSysInfo),
                                  IconaMessaggio::Nessuna});
    };
    try {
        QString percorso;
        // A successful read settles the outcome: if this start fails, the message appears and the
        // folder is not tried.
        if (GetKeyValue(registro, HKEY_LOCAL_MACHINE_, QString::fromLatin1(kChiaveSysInfoPercorso),
                        QString::fromLatin1(kValoreSysInfoPercorso), percorso)) {
            // Started as registered, without looking for the file first.
            if (!avvio.Avvia(percorso))
                mostraMessaggio();
            return;
        }
        if (GetKeyValue(registro, HKEY_LOCAL_MACHINE_, QString::fromLatin1(kChiaveSysInfoCartella),
                        QString::fromLatin1(kValoreSysInfoCartella), percorso)) {
            const QString programma = percorso + NomeFileSysInfo();
            if (QFileInfo(programma).isFile()) {
                if (!avvio.Avvia(programma))
                    mostraMessaggio();
                return;
            }
        }
        // Reached when both reads failed, or when the folder lacks the file.
        mostraMessaggio();
    } catch (const DatiRegistroSenzaFine &) {
        mostraMessaggio();
    }
}

void StartSysInfo() {
    const auto registro = RegistroSistema();
    StartSysInfo(*registro, AvvioCorrente(), MessaggiCorrenti());
}

} // namespace Brivona
