// The readers of Open on any bytes. The RTF reader, besides running to its
// end:
// - it takes exactly the data that starts as RTF and leaves the document
//   untouched otherwise;
// - the document is never longer than the input;
// - what it read, written back by ScriviRtf (ASCII only), reads again to the
//   same text and the same bold, italic and underline, and writing that
//   gives the same bytes.
// The same bytes as HTML (UTF-8), read by LeggiHtml with a folder that
// holds a style sheet, a picture, a FIFO and a link to /dev/zero (named by
// the seeds): it returns (a pipe or a device opened would stop it until
// libFuzzer's timeout), and
// - NormalizzaHtml's form of the markup is its own form;
// - LeggiHtml refuses exactly what NormalizzaHtml refuses, with the same
//   message, and leaves the document untouched then.
#include "comune.h"
#include "testoricco/html.h"
#include "testoricco/rtf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cstdlib>

#include <sys/stat.h>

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

QString &CartellaHtml() {
    static QString cartella;
    return cartella;
}

// The page's folder: a.css (which imports b.css), a.png, sotto/c.png, the
// FIFO "fifo", "zero" linked to /dev/zero and "su" linked to the folder
// above.
void PreparaCartella() {
    static QTemporaryDir base;
    if (!base.isValid())
        Fallisci("temporary folder", base.errorString());
    QDir cartella(base.path());
    cartella.mkpath(QStringLiteral("sotto"));
    const auto scrivi = [&cartella](const char *nome, const QByteArray &dati) {
        QFile file(cartella.filePath(QString::fromLatin1(nome)));
        if (!file.open(QIODevice::WriteOnly) || file.write(dati) != dati.size())
            Fallisci("fixture file", file.fileName());
    };
    scrivi("a.css", "@import \"b.css\"; p { color: #ff0000; background-image: url(a.png) }");
    scrivi("b.css", "td { border: 1px solid }");
    QImage immagine(3, 2, QImage::Format_RGB32);
    immagine.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    immagine.save(&buffer, "PNG");
    scrivi("a.png", png);
    scrivi("sotto/c.png", png);
    ::mkfifo(QFile::encodeName(cartella.filePath(QStringLiteral("fifo"))).constData(), 0600);
    QFile::link(QStringLiteral("/dev/zero"), cartella.filePath(QStringLiteral("zero")));
    QFile::link(QStringLiteral(".."), cartella.filePath(QStringLiteral("su")));
    CartellaHtml() = base.path();
}

void ProvaHtml(const QByteArray &dati) {
    const QString html = QString::fromUtf8(dati);
    const HtmlNormalizzato normalizzato = NormalizzaHtml(html);
    if (normalizzato.rifiuto.isEmpty()) {
        const HtmlNormalizzato ancora = NormalizzaHtml(normalizzato.html);
        BRIVONA_VERIFICA(ancora.rifiuto.isEmpty() && ancora.html == normalizzato.html,
                         QStringLiteral("%1\n----\n%2\n----\n%3").arg(html, normalizzato.html, ancora.html));
    } else {
        BRIVONA_VERIFICA(normalizzato.html.isEmpty(), html);
    }
    QTextDocument documento;
    documento.setPlainText(QStringLiteral("prima"));
    const QString rifiuto = LeggiHtml(html, documento, CartellaHtml());
    BRIVONA_VERIFICA(rifiuto == normalizzato.rifiuto, html + QStringLiteral("\n----\n") + rifiuto);
    if (!rifiuto.isEmpty())
        BRIVONA_VERIFICA(documento.toPlainText() == QLatin1String("prima"), html);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication applicazione(*argc, *argv);
    PreparaCartella();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione) {
    const QByteArray rtf(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    ProvaHtml(rtf);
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
