// "Esporta per..." of the ordinance window: the export layer's dialog
// (vista/esportaper.h) offering the window's Sd and the other spectra it has
// checked, each on the window's curve with its damping (CurvaOrdinanza).
#pragma once

#include "engine/altrispettri.h"
#include "formati/formatisolutori.h"
#include "ui/salvacondialogo.h"
#include "vista/esportaper.h"

namespace Brivona {

class frmDocument;

struct SceltaSolutore {
    TipoSpettro tipo = TipoSpettro::Progetto;
    OpzioniSolutore opzioni; // the OpenSees language follows the save dialog's filter
};

// Opens the dialog over the window, modal to it: TitoloSpettro of Sd and of
// the window's checked spectra (in the menu's order), at first Sd, g and the
// period; once accepted, EsportaPerSolutore. Returns at once.
void ChiediEsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato);

// The spectrum chosen in the format (EsportaPer): the save dialog offers
// "<IntestazioneDescrittiva>-<spectrum>-<format>.<extension>".
EsitoSalvataggio EsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato,
                                    const SceltaSolutore &scelta);

} // namespace Brivona
