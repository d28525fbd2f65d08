/*
 * Offers the window's design spectrum and its chosen other spectra to the solver export, either
 * through the dialog or directly for one chosen type.
 */
#include "esporta/esportasolutore.h"

#include "formati/curveordinanza.h"
#include "formati/filespettro.h"
#include "ordinanza/frmdocument.h"

namespace Brivona {

namespace {

// The curve is a function, not data: it is calculated when called, from the window's state and
// damping at that moment. It holds the window by reference, so the window must outlive it; title
// and file name are fixed here.
CurvaPerSolutore CurvaOfferta(frmDocument &finestra, TipoSpettro tipo) {
    return {TitoloSpettro(tipo),
            IntestazioneDescrittiva(finestra.Stato(), finestra.Ambiente().Separatori().decimale) +
                QLatin1Char('-') + NomeSpettro(tipo),
            [&finestra, tipo] {
                return CurvaOrdinanza(finestra.Stato(), tipo, finestra.AltriSpettriScelti().Smorzamento());
            }};
}

} // namespace

void ChiediEsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato) {
    std::vector<CurvaPerSolutore> curve{CurvaOfferta(finestra, TipoSpettro::Progetto)};
    for (TipoSpettro tipo : finestra.AltriSpettriScelti().Spettri()) {
        curve.push_back(CurvaOfferta(finestra, tipo));
    }
    ChiediEsportaPer(finestra, formato, std::move(curve));
}

EsitoSalvataggio EsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato,
                                    const SceltaSolutore &scelta) {
    return EsportaPer(finestra, formato, CurvaOfferta(finestra, scelta.tipo), scelta.opzioni);
}

} // namespace Brivona
