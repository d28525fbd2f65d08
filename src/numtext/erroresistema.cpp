/*
 * Maps an errno to a short Italian phrase through one switch, with no state and no look at errno
 * itself: the caller must save the code before another call overwrites it. The phrases carry no
 * file name and no final stop, so they can end a longer message.
 */
#include "numtext/erroresistema.h"

#include <cerrno>

namespace Brivona {

QString TestoErroreSistema(int codice) {
    switch (codice) {
    case ENOENT:
        return QStringLiteral("il file non esiste");
    case EISDIR:
        return QStringLiteral("è una cartella");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso non è una cartella");
    // Labels that share a return are causes the reader can't tell apart from the text; the number
    // isn't shown for them.
    case EACCES:
    case EPERM:
        return QStringLiteral("permesso negato");
    case EROFS:
        return QStringLiteral("il file system è in sola lettura");
    case ENOSPC:
        return QStringLiteral("il disco è pieno");
    case EDQUOT:
        return QStringLiteral("la quota disco è esaurita");
    case ENAMETOOLONG:
        return QStringLiteral("il nome è troppo lungo");
    case EFBIG:
        return QStringLiteral("il file supera la dimensione massima consentita");
    case ELOOP:
        return QStringLiteral("troppi collegamenti simbolici");
    case EBADF:
        return QStringLiteral("il descrittore non è aperto");
    case EPIPE:
        return QStringLiteral("chi leggeva ha chiuso il canale");
    case EIO:
        return QStringLiteral("errore di ingresso/uscita del dispositivo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("troppi file aperti");
    case ENOMEM:
        return QStringLiteral("memoria insufficiente");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("il dispositivo non esiste");
    // On Linux EWOULDBLOCK has the same value as EAGAIN, so a label of its own would not compile
    // there.
    case EAGAIN:
        return QStringLiteral("il canale non è pronto");
    case ETXTBSY:
        return QStringLiteral("il file è in uso");
    case EINVAL:
        return QStringLiteral("il file non si può leggere in questo modo");
    // Codes without a phrase keep their number, 9999 giving "errore di sistema 9999"; 0 ends here
    // too.
    default:
        return QStringLiteral("errore di sistema ") + QString::number(codice);
    }
}

} // namespace Brivona
