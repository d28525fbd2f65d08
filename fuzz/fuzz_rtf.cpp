// The RTF reader on any bytes. Besides running to its end:
// - it takes exactly the data that starts as RTF and leaves the document
//   untouched otherwise;
// - the document is never longer than the input;
// - what it read, written back by ScriviRtf (ASCII only), reads again to the
//   same text and the same bold, italic and underline, and writing that
//   gives the same bytes.
#include "comune.h"
#include "testoricco/rtf.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cstdlib>

using namespace Brivona;
using namespace Brivona::Fuzz;

namespace {

// Text and emphasis, character by character.
QString Aspetto(const QTextDocument &documento) {
    QString aspetto;
    for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
        for (auto it = blocco.begin(); !it.atEnd(); ++it) {
            const QTextFragment frammento = it.fragment();
            const QTextCharFormat formato = frammento.charFormat();
            const QChar segno = QChar(u'a' + (formato.fontWeight() >= QFont::Bold ? 1 : 0) +
                                      (formato.fontItalic() ? 2 : 0) + (formato.fontUnderline() ? 4 : 0));
            for (qsizetype i = 0; i < frammento.text().size(); ++i)
                aspetto.append(segno);
        }
        aspetto.append(QLatin1Char('|'));
    }
    return aspetto;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication applicazione(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione) {
    const QByteArray rtf(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    QTextDocument documento;
    documento.setPlainText(QStringLiteral("prima"));
    const bool letto = LeggiRtf(rtf, documento);
    BRIVONA_VERIFICA(letto == (RiconosciFormato(rtf) == FormatoTesto::Rtf), QString::fromLatin1(rtf.toHex()));
    if (!letto) {
        BRIVONA_VERIFICA(documento.toPlainText() == QLatin1String("prima"), QString::fromLatin1(rtf.toHex()));
        return 0;
    }
    const QString testo = documento.toPlainText();
    BRIVONA_VERIFICA(
        documento.characterCount() <= qsizetype(dimensione) + 1,
        QStringLiteral("%1 characters from %2 bytes").arg(documento.characterCount()).arg(dimensione));

    const QByteArray scritto = ScriviRtf(documento);
    for (char c : scritto)
        BRIVONA_VERIFICA(static_cast<unsigned char>(c) < 128, QString::fromLatin1(scritto));
    QTextDocument riletto;
    BRIVONA_VERIFICA(LeggiRtf(scritto, riletto), QString::fromLatin1(scritto));
    BRIVONA_VERIFICA(riletto.toPlainText() == testo,
                     QStringLiteral("read:\n%1\nread again:\n%2\nwritten:\n%3")
                         .arg(QString::fromLatin1(testo.toUtf8().toHex(' ')),
                              QString::fromLatin1(riletto.toPlainText().toUtf8().toHex(' ')),
                              QString::fromLatin1(scritto)));
    BRIVONA_VERIFICA(
        Aspetto(riletto) == Aspetto(documento),
        QStringLiteral("%1\n%2\n%3").arg(Aspetto(documento), Aspetto(riletto), QString::fromLatin1(scritto)));
    BRIVONA_VERIFICA(ScriviRtf(riletto) == scritto, QString::fromLatin1(scritto) +
                                                        QStringLiteral("\n----\n") +
                                                        QString::fromLatin1(ScriviRtf(riletto)));
    return 0;
}
