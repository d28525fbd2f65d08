#include "cli/uscite.h"

#include "numtext/erroresistema.h"

#include <cerrno>
#include <unistd.h>

namespace Brivona::Cli {

namespace {

EsitoScrittura ScriviStandardOutput(const QByteArray &testo) {
    qsizetype scritti = 0;
    while (scritti < testo.size()) {
        const ssize_t n =
            ::write(STDOUT_FILENO, testo.constData() + scritti, std::size_t(testo.size() - scritti));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return Errore::Io(QStringLiteral("-"),
                              QStringLiteral("impossibile scrivere lo standard output: ") +
                                  TestoErroreSistema(n < 0 ? errno : EIO));
        }
        scritti += n;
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

} // namespace Brivona::Cli
