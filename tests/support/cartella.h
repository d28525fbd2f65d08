// A temporary folder's entries: as Qt lists them and as the system holds
// their names.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <dirent.h>

namespace Brivona::Prove {

// Every entry, hidden and system ones too, sorted by name.
inline QStringList Contenuto(const QString &cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// The entries' names as the system holds them (bytes, not decoded), sorted.
inline QList<QByteArray> NomiInByte(const QString &cartella) {
    QList<QByteArray> nomi;
    DIR *d = ::opendir(QFile::encodeName(cartella).constData());
    if (d == nullptr) {
        return nomi;
    }
    while (const dirent *voce = ::readdir(d)) {
        const QByteArray nome(voce->d_name);
        if (nome != "." && nome != "..") {
            nomi.append(nome);
        }
    }
    ::closedir(d);
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

} // namespace Brivona::Prove
