#include "accessori/pagineweb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace Brivona {

namespace {

QString Impostazione(const char *chiave, const QString &predefinito) {
    const QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    const QString valore =
        impostazioni.value(QStringLiteral("Settings/") + QLatin1String(chiave)).toString().trimmed();
    return valore.isEmpty() ? predefinito : valore;
}

} // namespace

QString IndirizzoGuida() {
    const QString relativo = QStringLiteral("brivona/guida/index.html");
    const QStringList candidati = {
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../") + QStringLiteral(BRIVONA_DATADIR_RELATIVA) + QLatin1Char('/') +
                      relativo),
        QDir(QStringLiteral(BRIVONA_DATADIR_INSTALLATA)).filePath(relativo),
        QDir(QStringLiteral(BRIVONA_GUIDA_SORGENTE)).filePath(QStringLiteral("index.html")),
    };
    for (const QString &c : candidati) {
        if (QFileInfo(c).isFile())
            return QUrl::fromLocalFile(QFileInfo(c).absoluteFilePath()).toString();
    }
    return QUrl::fromLocalFile(QDir::cleanPath(candidati.at(1))).toString();
}

QString IndirizzoIniziale() {
    return Impostazione("StartingAddress", IndirizzoGuida());
}
QString PaginaHome() {
    return Impostazione("HomePage", IndirizzoIniziale());
}
QString PaginaRicerca() {
    return Impostazione("SearchPage", IndirizzoGuida());
}

} // namespace Brivona
