#include "accessori/pagineweb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace Brivona {

namespace {

// An address the browser may open from the settings: an http or https URL
// with a host, or a file URL. Any other scheme would run in the page shown
// (javascript:) or open the engine's own pages (chrome:, view-source:).
bool IndirizzoAmmesso(const QString &indirizzo) {
    const QUrl url(indirizzo, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString schema = url.scheme();
    if (schema == QLatin1String("file"))
        return true;
    return (schema == QLatin1String("http") || schema == QLatin1String("https")) && !url.host().isEmpty();
}

// The setting's address; the default when it is unset or blank, the guide
// page when it is not one the browser may open.
QString Impostazione(const char *chiave, const QString &predefinito) {
    const QSettings impostazioni(QStringLiteral("Brivona"), QStringLiteral("Brivona"));
    const QString valore =
        impostazioni.value(QStringLiteral("Settings/") + QLatin1String(chiave)).toString().trimmed();
    if (valore.isEmpty())
        return predefinito;
    return IndirizzoAmmesso(valore) ? valore : IndirizzoGuida();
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
