// The rich-text files of the Open, Save and Save as commands.
#pragma once

#include "numtext/errore.h"

#include <QString>
#include <cstdint>

class QTextEdit;

namespace Brivona {

// A file larger than this is not loaded: the whole file is read into memory.
inline constexpr std::int64_t DimensioneMassimaFile = std::int64_t{256} * 1024 * 1024;

// Result of a file operation: done, or an input/output failure with its
// description (for a save, the writer's message, which names the file).
using EsitoFile = Esito<void, Errore>;

// Loads the file into the box as rich text (RTF, HTML or plain text by its
// content), replacing its whole content; an HTML file's style sheets and
// images come only from the file's folder or below (CaricaTestoRicco). On
// failure (missing, unreadable, not a regular file, larger than
// DimensioneMassimaFile, HTML nested too deep: the refusal's message) the
// box is untouched.
EsitoFile CaricaFileRtf(QTextEdit &casella, const QString &percorso);
// Saves the box's whole content as RTF, atomically: on failure an existing
// file stays as it was.
EsitoFile SalvaFileRtf(const QTextEdit &casella, const QString &percorso);

} // namespace Brivona
