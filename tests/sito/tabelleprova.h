// The hazard tables of the source tree, read once for the tests that
// compute with them, and the site of the check values.
#pragma once

#include "numtext/fonteregionale.h"
#include "sito/archiviontc.h"
#include "sito/calcolosito.h"

#include <QtTest>

namespace Brivona::Prove {

inline QString CartellaDatiSorgente() {
    return QStringLiteral(BRIVONA_NTC_DATI);
}

// Ends the test run when the source tree's tables do not read: every test
// that uses them would fail for the same reason.
inline const TabelleNtc &TabelleSorgente() {
    static ArchivioNtc archivio(QStringList{CartellaDatiSorgente()});
    const EsitoTabelleNtc &esito = archivio.Tabelle(Brivona::FonteRegionale::Correnti().decimale);
    if (!esito.ok()) {
        qFatal("%s", qUtf8Printable(esito.error().messaggio));
    }
    return *esito.value();
}

// L'Aquila in WGS84, VN 50, class II, soil B, T1, q 1.5 everywhere.
inline DatiSito DatiAquila() {
    DatiSito d;
    d.sito.coordinate = {42.3499, 13.3995};
    d.sito.datum = Ntc::Datum::WGS84;
    d.condizioni.suolo = Ntc::CategoriaSuolo::B;
    d.condizioni.topografia = Ntc::Topografia::T1;
    d.q = 1.5;
    d.qSLD = 1.5;
    d.qVerticale = 1.5;
    return d;
}

} // namespace Brivona::Prove
