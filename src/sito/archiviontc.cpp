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

std::filesystem::path Percorso(const QString &cartella, const char *nome) {
    return std::filesystem::path(QDir(cartella).filePath(QString::fromLatin1(nome)).toStdU16String());
}

EsitoTabelleNtc Carica(const QStringList &cartelle) {
    EsitoTabelleNtc esito;
    const QString cartella = TrovaCartellaDatiNtc(cartelle);
    if (cartella.isEmpty()) {
        // A folder, a pipe or a device by the grid's name is named as such,
        // not passed over as if nothing were there.
        for (const QString &c : cartelle) {
            const QString nome = QDir(c).filePath(QString::fromLatin1(Ntc::NomeFileReticolo));
            if (QFileInfo::exists(nome)) {
                esito.errore = TestoErroreFile({Ntc::CodiceErroreFile::NonFileRegolare, 0, 0, 0},
                                               QDir::toNativeSeparators(nome));
                return esito;
            }
        }
        esito.errore = QStringLiteral("I dati di pericolosità sismica (") +
                       QString::fromLatin1(Ntc::NomeFileReticolo) +
                       QStringLiteral(") non si trovano in nessuna delle cartelle: ") +
                       QDir::toNativeSeparators(cartelle.join(QStringLiteral("; "))) + QLatin1Char('.');
        return esito;
    }
    auto reticolo = Ntc::CaricaReticolo(Percorso(cartella, Ntc::NomeFileReticolo));
    if (!reticolo) {
        esito.errore = TestoErroreFile(reticolo.error(), QDir::toNativeSeparators(QDir(cartella).filePath(
                                                             QString::fromLatin1(Ntc::NomeFileReticolo))));
        return esito;
    }
    auto isole = Ntc::CaricaIsole(Percorso(cartella, Ntc::NomeFileIsole));
    if (!isole) {
        esito.errore = TestoErroreFile(isole.error(), QDir::toNativeSeparators(QDir(cartella).filePath(
                                                          QString::fromLatin1(Ntc::NomeFileIsole))));
        return esito;
    }
    auto tabelle = std::make_shared<TabelleNtc>();
    tabelle->reticolo = std::move(reticolo).value();
    tabelle->isole = std::move(isole).value();
    tabelle->cartella = cartella;
    esito.tabelle = std::move(tabelle);
    return esito;
}

} // namespace

ArchivioNtc::ArchivioNtc(QStringList cartelle) : m_cartelle(std::move(cartelle)) {}

const EsitoTabelleNtc &ArchivioNtc::Tabelle() {
    if (!m_esito) {
        m_esito = Carica(m_cartelle);
    }
    return *m_esito;
}

ArchivioNtc &ArchivioProgramma() {
    static ArchivioNtc archivio(CartelleDatiNtc(QCoreApplication::applicationDirPath()));
    return archivio;
}

} // namespace Brivona
