// Saving a document under a name the user picks in the common dialog.
#pragma once

#include "numtext/messaggi.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace Brivona {

class DialogoComune;

// A window that can write itself to a file and be captioned after it.
class DocumentoSalvabile {
public:
    virtual ~DocumentoSalvabile();
    // Direction 'S' (write) puts the whole file into the buffer.
    virtual void FileLeggeScrive(QByteArray &file, QChar direzione) = 0;
    virtual void ImpostaCaption(const QString &caption) = 0;
};

enum class EsitoSalvataggio { Salvato, Annullato, Fallito };

// Asks for the file name (filter "Tutti i Files (*.*)|*.*|Files <tipo>
// (*.<estensione>)|*.<estensione>", the type's own pattern selected, overwrite
// confirmed by the dialog, starting in CartellaIniziale()) offering
// nomeDocumento without its extension plus "." + estensione. nomeDocumento
// becomes the chosen file's name up to its first "."; the document writes its
// bytes and they are saved atomically. Only after a successful write is the
// window captioned prefisso + that name and CartellaIniziale() set to the
// chosen file's folder. A cancel is silent; a failed write shows the system's
// description (title "Brivona", OK) and leaves an existing file as it was.
EsitoSalvataggio SalvaConDialogo(const QString &tipo, QString &nomeDocumento, const QString &estensione,
                                 DialogoComune &dialogo, DocumentoSalvabile &finestra,
                                 const QString &prefisso, Messaggi &messaggi);

} // namespace Brivona
