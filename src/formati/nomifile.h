// File names as the system holds them: bytes, which need not be UTF-8.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Brivona {

// The name as text, losing no byte: UTF-8 is read as such, and each byte
// that is not part of a well-formed UTF-8 sequence (overlong forms and
// encoded surrogates included) becomes one of the code units U+DC80..U+DCFF,
// which no well-formed text holds alone. For a UTF-8 name the text is the
// one QString::fromUtf8 gives.
QString NomeFileDaByte(QByteArrayView byte);

// The bytes of a name: those code units go back to their bytes, and the rest
// is UTF-8 as QFile::encodeName gives it (a lone surrogate of any other kind
// is U+FFFD). ByteNomeFile(NomeFileDaByte(b)) == b for every b.
QByteArray ByteNomeFile(const QString &nome);

// A file name made from a free text (a site's name, a record's): letters,
// digits, ".", "-" and "_" kept, anything else "_"; a name that would be
// empty or start with "." gets a leading "_".
QString NomeFileDaTesto(const QString &testo);

} // namespace Brivona
