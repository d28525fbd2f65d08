// Saving an export (a chart picture, a table, a file for another program)
// under a name the user picks in the common dialog, opening in the folder the
// caller keeps for its exports (where the last one went; at first the
// program's start folder, CartellaIniziale). The spectrum file keeps its own.
#pragma once

#include "numtext/messaggi.h"
#include "ui/salvacondialogo.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace Brivona {

class DialogoComune;

struct SceltaFile {
    QString percorso;
    int filtro = 1; // 1-based, in the order of the filter string
};

// The save dialog with the title, the "desc|pattern|..." filter (its first
// entry selected) and the offered name, opening in cartella (the start
// folder while it is empty) and confirming an overwrite; nullopt for a
// cancel. The name decides the kind: a name ending in an extension of one of
// the filters gives that filter (the one chosen when it has it too),
// whichever was chosen; a name typed without extension gets the chosen
// filter's from the dialog, before it asks about an overwrite; any other
// name keeps the filter chosen.
std::optional<SceltaFile> ChiediFileEsportazione(DialogoComune &dialogo, const QString &cartella,
                                                 const QString &titolo, const QString &filtro,
                                                 const QString &nomeOfferto);

// Writes the bytes atomically; only then does cartella become the file's
// folder. Empty bytes (a picture or file that could not be made) and a
// failed write are reported through messaggi (title "Brivona", error icon:
// "Impossibile preparare il contenuto del file." or the system's
// description) and leave what stood there.
EsitoSalvataggio ScriviEsportazione(const QString &percorso, const QByteArray &contenuto, QString &cartella,
                                    Messaggi &messaggi);
// A file that cannot be made: the reason through messaggi (title
// "Brivona", error icon), nothing written.
EsitoSalvataggio RifiutaEsportazione(const QString &motivo, Messaggi &messaggi);

} // namespace Brivona
