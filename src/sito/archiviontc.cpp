/*
 * Loads the hazard grid and the island table into one shared TabelleNtc and keeps the outcome.
 * Tabelle() hands its folder list to Carica, which picks a folder, reads the grid and then the
 * islands, and turns the first failure into an Errore with a native path and a message.
 * ArchivioProgramma wraps a single instance for the whole process, so its callers share the same
 * tables.
 */
#include "sito/archiviontc.h"

#include "ntc/caricamento.h"
#include "sito/cartelladati.h"
#include "sito/testintc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace Brivona {

namespace {

// The path is built from UTF-16, so accented folder names survive on Windows, where a narrow
// string would be read in the system code page.
std::filesystem::path Percorso(const QString &cartella, const char *nome) {
    return std::filesystem::path(QDir(cartella).filePath(QString::fromLatin1(nome)).toStdU16String());
}

Errore ErroreDelFile(const Ntc::ErroreFile &errore, const QString &cartella, const char *nome,
                     QChar decimale) {
    const QString file = QDir::toNativeSeparators(QDir(cartella).filePath(QString::fromLatin1(nome)));
    return Errore::Io(file, TestoErroreFile(errore, file, decimale));
}

EsitoTabelleNtc Carica(const QStringList &cartelle, QChar decimale) {
    const QString cartella = TrovaCartellaDatiNtc(cartelle);
    if (cartella.isEmpty()) {
        // A folder, a pipe or a device by the grid's name is named as such,
        // not passed over as if nothing were there.
        for (const QString &c : cartelle) {
            const QString nome = QDir(c).filePath(QString::fromLatin1(Ntc::NomeFileReticolo));
            // exists() is true for a folder as well as for a file; the loop runs only after the
            // search for the grid as a file has failed.
            if (QFileInfo::exists(nome)) {
                const QString file = QDir::toNativeSeparators(nome);
                return Errore::Io(
                    file, TestoErroreFile({Ntc::CodiceErroreFile::NonFileRegolare, 0, 0, 0}, file, decimale));
            }
        }
        const QString cercate = QDir::toNativeSeparators(cartelle.join(QStringLiteral("; ")));
        return Errore::Io(cercate, QStringLiteral("I dati di pericolosità sismica (") +
                                       QString::fromLatin1(Ntc::NomeFileReticolo) +
                                       QStringLiteral(") non si trovano in nessuna delle cartelle: ") +
                                       cercate + QLatin1Char('.'));
    }
    auto reticolo = Ntc::CaricaReticolo(Percorso(cartella, Ntc::NomeFileReticolo));
    if (!reticolo) {
        return ErroreDelFile(reticolo.error(), cartella, Ntc::NomeFileReticolo, decimale);
    }
    // The folder was chosen by the grid alone, so a missing island table shows up only here, as a
    // failure, without trying the next folder.
    auto isole = Ntc::CaricaIsole(Percorso(cartella, Ntc::NomeFileIsole));
    if (!isole) {
        return ErroreDelFile(isole.error(), cartella, Ntc::NomeFileIsole, decimale);
    }
    auto tabelle = std::make_shared<TabelleNtc>();
    tabelle->reticolo = std::move(reticolo).value();
    tabelle->isole = std::move(isole).value();
    tabelle->cartella = cartella;
    return std::shared_ptr<const TabelleNtc>(std::move(tabelle));
}

} // namespace

ArchivioNtc::ArchivioNtc(QStringList cartelle) : m_cartelle(std::move(cartelle)) {}

const EsitoTabelleNtc &ArchivioNtc::Tabelle(QChar decimale) {
    // An empty m_esito means not tried yet, while a stored failure counts as tried. The reference
    // returned points into this archive and lives no longer than it does.
    if (!m_esito) {
        m_esito = Carica(m_cartelle, decimale);
    }
    return *m_esito;
}

ArchivioNtc &ArchivioProgramma() {
    static ArchivioNtc archivio(CartelleDatiNtc(QCoreApplication::applicationDirPath()));
    return archivio;
}

} // namespace Brivona
