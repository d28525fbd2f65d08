// The one writer of every file the programs write.
#pragma once

#include "numtext/errore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace Brivona {

// Result of a write: done, or an input/output failure with the message
// (TestoErroreScrittura) and the name of the target that failed.
using EsitoScrittura = Esito<void, Errore>;

// Not an errno: the target is not a regular file where only one is taken
// (a socket, or with Bersaglio::SoloFileRegolare a device or a pipe).
inline constexpr int ErroreNonFileRegolare = -1;
// Not an errno: the target's name is empty.
inline constexpr int ErroreNomeVuoto = -2;

// "Impossibile scrivere il file '<percorso>': <causa>.", the text the window
// shows and the tool prints. The cause is the program's own Italian text for
// a read-only file system, a permission denied, a full disk or quota, a
// missing folder, a folder in the path that is a file, a name too long, a
// target that is a folder or not a regular file, a size limit, a link loop
// and a descriptor not open for writing; the system's description for any
// other errno.
QString TestoErroreScrittura(const QString &percorso, int codice);

// Writes the bytes atomically: into a temporary file beside the target
// (unnamed where the file system allows it, else with a short name of its
// own, so a name of up to the system's 255 bytes can be replaced), then
// renamed over it. On failure an existing file stays as it was and no
// partial or temporary file is left behind. A link is followed to the file it
// reaches. The replaced file keeps its mode bits, and its owner and group
// where this process may set them. A file with more than one hard link or
// with an access ACL, and a writable file in a folder this process may not
// change, are written in place instead (the room for the new bytes taken
// first, so a full disk or a size limit still leaves them as they were): a
// file is refused only where the system refuses the write. The name goes to the
// system as the bytes ByteNomeFile gives (nomifile.h). A name that
// stands for an open descriptor of this process (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N) is written straight into that descriptor, where it stands
// or at its end when it was opened for appending; a device or a pipe named as
// the target is written through, never replaced.
//
// With SoloFileRegolare a name that is not a regular file (after following
// links: a device, a pipe, a descriptor) is refused and left as it was.
enum class Bersaglio { Qualsiasi, SoloFileRegolare };
// For a program that ends on SIGINT, SIGTERM or SIGHUP (the command-line
// tool): a handler that removes every named temporary file of the writer
// (".brivona-" and 8 letters or digits, beside its target), then lets the
// signal end the process as it would have. The list it walks is kept with
// those signals blocked; the renames of Conferma run with them blocked, so a
// job is put in place whole or not at all. A process killed with SIGKILL can
// still leave such files behind.
void InstallaPuliziaAlSegnale();

// Every byte to the descriptor, again after an interruption: errno of the
// failure, 0 when every byte went out. A short write is not an error yet:
// only the next attempt fails and carries the system's reason (a full disk,
// a file size limit). Safe in a signal handler.
int ScriviTutto(int fd, const char *dati, qsizetype dimensione);

// An unnamed temporary file (read and write) in TMPDIR, else in /tmp, that
// disappears with its descriptor whatever ends the process; -1 with errno.
int ApriTemporaneoAnonimo();

EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto,
                                 Bersaglio bersaglio = Bersaglio::Qualsiasi);

struct FileDaScrivere {
    QString percorso;
    QByteArray contenuto;
};

// Several files written as one job. Prepara checks every target and writes
// the bytes of each file to be replaced into a temporary file beside it, so
// that a failure there changes nothing anywhere. Conferma then writes the
// descriptors, devices and pipes (the bytes they took cannot be taken back)
// and only then puts the replaced files in place. Dropped before Conferma,
// the object leaves no temporary file and every target as it was. A file
// to replace, once prepared, holds no descriptor and no memory of its own
// (its names go to an unnamed temporary file), so a job may have any
// number of them.
class ScritturaInsieme {
public:
    ScritturaInsieme();
    ~ScritturaInsieme();
    ScritturaInsieme(const ScritturaInsieme &) = delete;
    ScritturaInsieme &operator=(const ScritturaInsieme &) = delete;

    EsitoScrittura Prepara(const QList<FileDaScrivere> &file, Bersaglio bersaglio = Bersaglio::Qualsiasi);
    EsitoScrittura Conferma();
    // For a job of many files, called before the first Prepara: the files
    // to replace are not synced one by one, but their file systems once
    // (syncfs), in Conferma before the first rename; every new file is on
    // the disk before it takes an old one's place all the same.
    void SincronizzaAllaFine() noexcept { m_sincronizzaAllaFine = true; }

    struct Preparato; // one target made ready
    class Registro;   // the replaced files made ready, kept on disk

private:
    EsitoScrittura PreparaUno(const FileDaScrivere &file, Bersaglio bersaglio);
    std::vector<std::unique_ptr<Preparato>> m_file;
    std::unique_ptr<Registro> m_registro;
    bool m_sincronizzaAllaFine = false;
    QList<QByteArray> m_cartelleDaSincronizzare; // the folders of SincronizzaAllaFine, each once
};

} // namespace Brivona
