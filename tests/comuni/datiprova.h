// The shipped comuni data and hazard tables, read once per test program.
#pragma once

#include "comuni/archiviocomuni.h"
#include "ntc/caricamento.h"

#include <QString>
#include <QTest>

#include <filesystem>
#include <memory>

namespace Brivona::Prove {

inline const Comuni::ArchivioComuni &ComuniSpediti() {
    static const std::shared_ptr<const Comuni::ArchivioComuni> archivio = [] {
        auto letto = Comuni::ArchivioComuni::Carica(QStringLiteral(BRIVONA_COMUNI_DATI));
        if (auto *errore = std::get_if<QString>(&letto)) {
            qFatal("%s", qPrintable(*errore));
        }
        return std::get<0>(letto);
    }();
    return *archivio;
}

struct TabelleProva {
    Ntc::Reticolo reticolo;
    Ntc::TabellaIsole isole;
};

inline const TabelleProva &TabelleSpedite() {
    static const TabelleProva tabelle{
        Ntc::CaricaReticolo(std::filesystem::path(BRIVONA_NTC_DATI) / Ntc::NomeFileReticolo).value(),
        Ntc::CaricaIsole(std::filesystem::path(BRIVONA_NTC_DATI) / Ntc::NomeFileIsole).value()};
    return tabelle;
}

// The comune with this ISTAT code; fails the test when there is none.
inline std::size_t Codice(const char *codice) {
    const auto c = ComuniSpediti().PerCodice(QString::fromLatin1(codice));
    if (!c) {
        qFatal("codice %s assente", codice);
    }
    return *c;
}

} // namespace Brivona::Prove
