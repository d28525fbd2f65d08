// The registry file reader on any text. Besides running to its end:
// - a text value written as sz: reads back as its bytes and a 0 byte (a
//   REG_SZ given byte by byte as hex(1): keeps the bytes the file gives);
// - at most one warning per line, each naming its line;
// - what it read, written back as keys and quoted names with hex(type)
//   data, reads again to the same keys and values with no warning.
#include "accessori/registro.h"
#include "comune.h"

#include <cstdlib>

using namespace Brivona;
using namespace Brivona::Fuzz;

namespace {

QByteArray NomeRadice(const QString &numero) {
    bool ok = false;
    switch (numero.toUInt(&ok, 16)) {
    case HKEY_CLASSES_ROOT_:
        return "HKCR";
    case HKEY_CURRENT_USER_:
        return "HKCU";
    case HKEY_LOCAL_MACHINE_:
        return "HKLM";
    case HKEY_USERS_:
        return "HKU";
    case HKEY_CURRENT_CONFIG_:
        return "HKCC";
    default:
        return {};
    }
}

QByteArray Riscritto(const ContenutoRegistro &contenuto) {
    QByteArray testo;
    for (auto chiave = contenuto.chiavi.cbegin(); chiave != contenuto.chiavi.cend(); ++chiave) {
        const qsizetype barra = chiave.key().indexOf(QLatin1Char('\\'));
        const QByteArray radice = NomeRadice(chiave.key().left(barra));
        BRIVONA_VERIFICA(!radice.isEmpty(), chiave.key());
        testo += '[' + radice + '\\' + chiave.key().mid(barra + 1).toUtf8() + "]\n";
        for (auto valore = chiave->cbegin(); valore != chiave->cend(); ++valore) {
            QByteArray nome = valore.key().toUtf8();
            nome.replace('\\', "\\\\").replace('"', "\\\"");
            testo += '"' + nome + "\"=hex(" + QByteArray::number(valore->tipo) +
                     "):" + valore->dati.toHex(',') + '\n';
        }
    }
    return testo;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione) {
    const QByteArray testo(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const ContenutoRegistro contenuto = LeggiTestoRegistro(testo);

    // The input's first line, as the text of an sz: value.
    QByteArray parola = testo.left(testo.indexOf('\n'));
    parola.replace('\r', QByteArray()).replace('\n', QByteArray());
    const ContenutoRegistro testuale = LeggiTestoRegistro("[HKCU\\k]\n\"v\"=sz:" + parola + '\n');
    const ValoreRegistro letto =
        testuale.chiavi.value(NomeChiaveRegistro(HKEY_CURRENT_USER_, QStringLiteral("k")))
            .value(QStringLiteral("v"), ValoreRegistro{REG_NONE_, {}});
    BRIVONA_VERIFICA(testuale.avvisi.isEmpty() && letto.tipo == REG_SZ_ && letto.dati == parola + '\0',
                     QString::fromLatin1(parola.toHex()));
    const qsizetype righe = testo.count('\n') + 1;
    BRIVONA_VERIFICA(contenuto.avvisi.size() <= righe, QString::fromLatin1(testo.toHex()));
    int precedente = 0;
    for (const QString &avviso : contenuto.avvisi) {
        BRIVONA_VERIFICA(avviso.startsWith(QLatin1String("riga ")), avviso);
        const int riga = avviso.mid(5, avviso.indexOf(QLatin1Char(':')) - 5).toInt();
        BRIVONA_VERIFICA(riga > precedente && riga <= righe, avviso);
        precedente = riga;
    }

    const QByteArray scritto = Riscritto(contenuto);
    const ContenutoRegistro riletto = LeggiTestoRegistro(scritto);
    BRIVONA_VERIFICA(riletto.avvisi.isEmpty(),
                     QString::fromUtf8(scritto) + QLatin1Char('\n') + riletto.avvisi.join(QLatin1Char('\n')));
    BRIVONA_VERIFICA(riletto.chiavi == contenuto.chiavi,
                     QString::fromLatin1(testo.toHex()) + QLatin1Char('\n') + QString::fromUtf8(scritto));
    return 0;
}
