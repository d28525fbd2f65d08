/*
 * Writes all outputs as one job: each target that is not "-" goes through Prepara on one shared
 * ScritturaInsieme, then the "-" entries are written, then Conferma closes the job. The first step
 * that fails ends it and its result is returned, so Conferma runs only when the steps before it
 * went well.
 */
#include "cli/uscite.h"

#include "formati/nomifile.h"
#include "numtext/erroresistema.h"

#include <cstdio>
#include <unistd.h>

namespace Brivona::Cli {

namespace {

EsitoScrittura ScriviStandardOutput(const QByteArray &testo) {
    if (const int codice = ScriviTutto(STDOUT_FILENO, testo.constData(), testo.size())) {
        return Errore::Io(QStringLiteral("-"), QStringLiteral("impossibile scrivere lo standard output: ") +
                                                   TestoErroreSistema(codice));
    }
    return EsitoScrittura{};
}

} // namespace

EsitoScrittura ScriviUscite(const QList<FileUscita> &uscite) {
    ScritturaInsieme file;
    for (const FileUscita &uscita : uscite) {
        if (uscita.nome == QLatin1String("-")) {
            continue;
        }
        const EsitoScrittura esito = file.Prepara({FileDaScrivere{uscita.nome, uscita.contenuto}});
        if (!esito.ok()) {
            return esito;
        }
    }
    // Bytes sent to standard output cannot be taken back, so this waits until each file has been
    // prepared, and comes before Conferma.
    for (const FileUscita &uscita : uscite) {
        if (uscita.nome == QLatin1String("-")) {
            const EsitoScrittura esito = ScriviStandardOutput(uscita.contenuto);
            if (!esito.ok()) {
                return esito;
            }
        }
    }
    return file.Conferma();
}

void StampaErrore(const QString &messaggio) {
    const QByteArray riga = QByteArrayLiteral("brivona-spettro: ") + ByteNomeFile(messaggio) + '\n';
    std::fwrite(riga.constData(), 1, std::size_t(riga.size()), stderr);
}

} // namespace Brivona::Cli
