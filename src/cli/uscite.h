// The outputs of brivona-spettro (the spectrum file and the chart files)
// written as one job, and its lines on standard error.
#pragma once

#include "formati/scritturaatomica.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Brivona::Cli {

// The tool's exit statuses: done; a file that cannot be read or written (or
// the data tables); a refused input.
inline constexpr int UscitaOk = 0;
inline constexpr int UscitaScrittura = 1;
inline constexpr int UscitaUso = 2;

// nome "-" is standard output.
struct FileUscita {
    QString nome;
    QByteArray contenuto;
};

// Every target is checked, and every file to replace written to a temporary
// file beside it, before anything is written anywhere: when one cannot be
// written, an existing file stays as it was and standard output gets
// nothing. Standard output, descriptors and devices then take their bytes,
// and only after them are the files put in place. errore is the message for
// standard error (Italian, naming the target).
EsitoScrittura ScriviUscite(const QList<FileUscita> &uscite);

// One line on standard error: "brivona-spettro: ", the message, LF. A file
// name in the message comes out with the bytes it was given as.
void StampaErrore(const QString &messaggio);

} // namespace Brivona::Cli
