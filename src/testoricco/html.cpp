#include "testoricco/html.h"

#include "testoricco/filetestoricco.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Brivona {

namespace {

// --- Markup ---------------------------------------------------------------

// How far down the open elements an implied end tag is looked for: a
// paragraph or list item buried deeper is taken as nested, which keeps each
// tag's work bounded.
constexpr qsizetype FinestraImplicita = 64;

bool Lettera(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool LetteraOCifra(QChar c) {
    return Lettera(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}
bool CarattereNome(QChar c) {
    return LetteraOCifra(c) || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':') ||
           c == QLatin1Char('.');
}
bool Spazio(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

QSet<QString> Insieme(std::initializer_list<const char *> nomi) {
    QSet<QString> insieme;
    for (const char *nome : nomi)
        insieme.insert(QString::fromLatin1(nome));
    return insieme;
}

// Elements that hold nothing.
const QSet<QString> &Vuoti() {
    static const QSet<QString> vuoti =
        Insieme({"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "input",
                 "keygen", "link", "meta", "param", "source", "track", "wbr"});
    return vuoti;
}

// Elements that hold text only, up to their own end tag.
const QSet<QString> &SoloTesto() {
    static const QSet<QString> testo =
        Insieme({"iframe", "noembed", "noframes", "script", "style", "textarea", "title", "xmp"});
    return testo;
}

// The elements a paragraph's implied end passes through.
const QSet<QString> &InLinea() {
    static const QSet<QString> inLinea =
        Insieme({"a",     "abbr", "acronym", "b",      "bdi",   "bdo",  "big",  "cite", "code", "dfn",
                 "em",    "font", "i",       "kbd",    "label", "mark", "nobr", "q",    "s",    "samp",
                 "small", "span", "strike",  "strong", "sub",   "sup",  "tt",   "u",    "var"});
    return inLinea;
}

// An element whose start ends an open one: the open elements it ends, and
// where the search stops (or, for a paragraph, the only ones it passes).
struct FineImplicita {
    QSet<QString> termina;
    QSet<QString> confini;
    bool soloInLinea = false;
};

const FineImplicita *RegolaPer(const QString &nome) {
    static const QHash<QString, FineImplicita> regole = [] {
        QHash<QString, FineImplicita> r;
        r.insert(QStringLiteral("p"), {Insieme({"p"}), {}, true});
        r.insert(QStringLiteral("li"),
                 {Insieme({"li"}), Insieme({"ul", "ol", "menu", "dir", "table"}), false});
        const FineImplicita definizione{Insieme({"dt", "dd"}), Insieme({"dl", "table"}), false};
        r.insert(QStringLiteral("dt"), definizione);
        r.insert(QStringLiteral("dd"), definizione);
        r.insert(QStringLiteral("tr"), {Insieme({"tr"}), Insieme({"table"}), false});
        const FineImplicita cella{Insieme({"td", "th"}), Insieme({"tr", "table"}), false};
        r.insert(QStringLiteral("td"), cella);
        r.insert(QStringLiteral("th"), cella);
        const FineImplicita sezione{Insieme({"thead", "tbody", "tfoot"}), Insieme({"table"}), false};
        r.insert(QStringLiteral("thead"), sezione);
        r.insert(QStringLiteral("tbody"), sezione);
        r.insert(QStringLiteral("tfoot"), sezione);
        r.insert(QStringLiteral("option"),
                 {Insieme({"option"}), Insieme({"select", "datalist", "optgroup"}), false});
        r.insert(QStringLiteral("optgroup"), {Insieme({"optgroup"}), Insieme({"select"}), false});
        return r;
    }();
    const auto it = regole.constFind(nome);
    return it == regole.constEnd() ? nullptr : &*it;
}

// A character reference as Qt's reader takes it: "&", letters, digits or
// "#", ";". Its length with both ends, or 0.
qsizetype Riferimento(QStringView testo, qsizetype i) {
    qsizetype j = i + 1;
    while (j < testo.size() && j - i <= 32 && (LetteraOCifra(testo[j]) || testo[j] == QLatin1Char('#')))
        ++j;
    return j > i + 1 && j < testo.size() && testo[j] == QLatin1Char(';') ? j - i + 1 : 0;
}

// Text, or an attribute's value, as Qt's reader will read it back: a "<"
// never starts a tag, a "&" only a character reference, a '"' never ends the
// value.
void AggiungiTesto(QString &uscita, QStringView testo, bool valore) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c == QLatin1Char('<')) {
            uscita += QLatin1String("&lt;");
        } else if (c == QLatin1Char('&')) {
            const qsizetype n = Riferimento(testo, i);
            if (n > 0) {
                uscita += testo.mid(i, n);
                i += n - 1;
            } else {
                uscita += QLatin1String("&amp;");
            }
        } else if (valore && c == QLatin1Char('"')) {
            uscita += QLatin1String("&quot;");
        } else {
            uscita += c;
        }
    }
}

class Normalizzatore {
public:
    explicit Normalizzatore(QStringView html) : m_html(html) { m_uscita.reserve(html.size() + 64); }

    HtmlNormalizzato Esegui() {
        const qsizetype n = m_html.size();
        qsizetype i = 0;
        while (i < n) {
            const qsizetype tag = m_html.indexOf(QLatin1Char('<'), i);
            const qsizetype fineTesto = tag < 0 ? n : tag;
            AggiungiTesto(m_uscita, m_html.mid(i, fineTesto - i), false);
            if (tag < 0)
                break;
            i = Marcatore(tag);
            if (i < 0)
                return {QString(), m_rifiuto};
        }
        while (!m_pila.empty())
            Chiudi();
        return {std::move(m_uscita), QString()};
    }

private:
    qsizetype FineMarcatore(qsizetype da) const {
        const qsizetype fine = m_html.indexOf(QLatin1Char('>'), da);
        return fine < 0 ? m_html.size() : fine + 1;
    }

    // The markup at '<'; the position after it, or -1 when it nests too deep
    // (m_rifiuto says how).
    qsizetype Marcatore(qsizetype i) {
        const qsizetype n = m_html.size();
        const QChar dopo = i + 1 < n ? m_html[i + 1] : QChar();
        if (dopo == QLatin1Char('!')) {
            if (m_html.mid(i, 4) == QLatin1String("<!--")) {
                const qsizetype fine = m_html.indexOf(QLatin1String("-->"), i + 4);
                return fine < 0 ? n : fine + 3;
            }
            return FineMarcatore(i + 2);
        }
        if (dopo == QLatin1Char('?'))
            return FineMarcatore(i + 2);
        if (dopo == QLatin1Char('/')) {
            if (i + 2 < n && Lettera(m_html[i + 2]))
                return TagDiChiusura(i + 2);
            return FineMarcatore(i + 2);
        }
        if (Lettera(dopo))
            return TagDiApertura(i + 1);
        m_uscita += QLatin1String("&lt;");
        return i + 1;
    }

    QString Nome(qsizetype &j) const {
        const qsizetype inizio = j;
        while (j < m_html.size() && CarattereNome(m_html[j]))
            ++j;
        return m_html.mid(inizio, j - inizio).toString().toLower();
    }

    qsizetype TagDiChiusura(qsizetype j) {
        const QString nome = Nome(j);
        const qsizetype fine = FineMarcatore(j);
        if (m_aperti.value(nome) > 0) {
            while (m_pila.back() != nome)
                Chiudi();
            Chiudi();
        }
        return fine;
    }

    qsizetype TagDiApertura(qsizetype j) {
        const qsizetype n = m_html.size();
        const QString nome = Nome(j);
        QString attributi;
        bool chiuso = false;
        bool finito = false;
        while (j < n) {
            while (j < n && Spazio(m_html[j]))
                ++j;
            if (j >= n)
                break;
            if (m_html[j] == QLatin1Char('>')) {
                ++j;
                finito = true;
                break;
            }
            if (m_html[j] == QLatin1Char('/')) {
                ++j;
                if (j < n && m_html[j] == QLatin1Char('>')) {
                    ++j;
                    chiuso = true;
                    finito = true;
                    break;
                }
                continue;
            }
            const qsizetype inizioChiave = j++;
            while (j < n && !Spazio(m_html[j]) && m_html[j] != QLatin1Char('>') &&
                   m_html[j] != QLatin1Char('/') && m_html[j] != QLatin1Char('='))
                ++j;
            const QStringView chiave = m_html.mid(inizioChiave, j - inizioChiave);
            while (j < n && Spazio(m_html[j]))
                ++j;
            std::optional<QStringView> valore;
            if (j < n && m_html[j] == QLatin1Char('=')) {
                ++j;
                while (j < n && Spazio(m_html[j]))
                    ++j;
                if (j < n && (m_html[j] == QLatin1Char('"') || m_html[j] == QLatin1Char('\''))) {
                    const QChar virgolette = m_html[j];
                    const qsizetype inizio = ++j;
                    while (j < n && m_html[j] != virgolette)
                        ++j;
                    valore = m_html.mid(inizio, j - inizio);
                    if (j < n)
                        ++j;
                } else {
                    const qsizetype inizio = j;
                    while (j < n && !Spazio(m_html[j]) && m_html[j] != QLatin1Char('>'))
                        ++j;
                    valore = m_html.mid(inizio, j - inizio);
                }
            }
            if (std::all_of(chiave.begin(), chiave.end(), CarattereNome)) {
                attributi += QLatin1Char(' ') + chiave.toString().toLower();
                if (valore) {
                    attributi += QLatin1String("=\"");
                    AggiungiTesto(attributi, *valore, true);
                    attributi += QLatin1Char('"');
                }
            }
        }
        // A tag cut short by the end of the text is left out.
        if (!finito)
            return n;

        if (const FineImplicita *regola = RegolaPer(nome)) {
            const qsizetype fondo = std::max<qsizetype>(0, qsizetype(m_pila.size()) - FinestraImplicita);
            for (qsizetype k = qsizetype(m_pila.size()) - 1; k >= fondo; --k) {
                const QString &aperto = m_pila[std::size_t(k)];
                if (regola->termina.contains(aperto)) {
                    while (qsizetype(m_pila.size()) > k)
                        Chiudi();
                    break;
                }
                if (regola->soloInLinea ? !InLinea().contains(aperto) : regola->confini.contains(aperto))
                    break;
            }
        }
        // Even an empty element is one level down for Qt's reader.
        if (qsizetype(m_pila.size()) >= ProfonditaMassimaHtml) {
            m_rifiuto = MsgHtmlTroppoAnnidato();
            return -1;
        }
        if (nome == QLatin1String("table") && m_aperti.value(nome) >= ProfonditaMassimaTabelleHtml) {
            m_rifiuto = MsgHtmlTabelleTroppoAnnidate();
            return -1;
        }
        m_uscita += QLatin1Char('<') + nome + attributi + QLatin1Char('>');
        if (chiuso || Vuoti().contains(nome)) {
            m_uscita += QLatin1String("</") + nome + QLatin1Char('>');
            return j;
        }
        m_pila.push_back(nome);
        ++m_aperti[nome];
        if (SoloTesto().contains(nome)) {
            const qsizetype fine = FineSoloTesto(j, nome);
            AggiungiTesto(m_uscita, m_html.mid(j, fine - j), false);
            return fine;
        }
        return j;
    }

    // Where the text of an element that holds text only ends: at "</name"
    // followed by a blank, "/" or ">", or at the end.
    qsizetype FineSoloTesto(qsizetype j, const QString &nome) const {
        const qsizetype n = m_html.size();
        for (;;) {
            const qsizetype fine = m_html.indexOf(QLatin1String("</"), j);
            if (fine < 0)
                return n;
            const qsizetype dopo = fine + 2 + nome.size();
            if (m_html.mid(fine + 2, nome.size()).compare(nome, Qt::CaseInsensitive) == 0 &&
                (dopo >= n || Spazio(m_html[dopo]) || m_html[dopo] == QLatin1Char('/') ||
                 m_html[dopo] == QLatin1Char('>')))
                return fine;
            j = fine + 2;
        }
    }

    void Chiudi() {
        const QString &nome = m_pila.back();
        m_uscita += QLatin1String("</") + nome + QLatin1Char('>');
        --m_aperti[nome];
        m_pila.pop_back();
    }

    QStringView m_html;
    QString m_uscita;
    std::vector<QString> m_pila;
    QHash<QString, int> m_aperti; // open elements by name
    QString m_rifiuto;
};

// --- Resources ------------------------------------------------------------

// Names of the box's images in Qt's resource system only: whatever Qt does
// with an image name (a sharper "@2x" variant, a direct load when the
// resource gives no picture), it never reaches the file system.
QString NomeImmagine(qsizetype numero) {
    return QStringLiteral("qrc:/brivona-html/%1").arg(numero);
}

// The image formats read: those whose reader takes nothing but the bytes
// given (an SVG picture may name files of its own to read).
const QSet<QByteArray> &FormatiRaster() {
    static const QSet<QByteArray> formati = {"bmp", "gif", "ico", "jpeg", "pbm",
                                             "pgm", "png", "ppm", "xbm",  "xpm"};
    return formati;
}

// What an image left out shows: Qt's own placeholder, or a transparent pixel.
QImage Segnaposto() {
    QImage immagine(QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"));
    if (immagine.isNull()) {
        immagine = QImage(1, 1, QImage::Format_ARGB32);
        immagine.fill(Qt::transparent);
    }
    return immagine;
}

class LettoreRisorse {
public:
    explicit LettoreRisorse(const QString &cartella)
        : m_cartella(cartella.isEmpty() ? QString() : QFileInfo(cartella).canonicalFilePath()) {}

    // The bytes a resource names, or nullopt when it is refused.
    std::optional<QByteArray> Dati(const QUrl &url) {
        const QString chiave = url.toString(QUrl::FullyEncoded);
        const auto it = m_letti.constFind(chiave);
        if (it != m_letti.constEnd())
            return *it;
        std::optional<QByteArray> dati = url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0
                                             ? DatiInLinea(url)
                                             : DatiLocali(url);
        m_letti.insert(chiave, dati);
        return dati;
    }

    // The picture a resource holds; null when it is refused or no picture.
    QImage Immagine(const QUrl &url) {
        const QString chiave = url.toString(QUrl::FullyEncoded);
        const auto it = m_immagini.constFind(chiave);
        if (it != m_immagini.constEnd())
            return *it;
        QImage immagine;
        std::optional<QByteArray> dati = Dati(url);
        QBuffer buffer(dati ? &*dati : nullptr);
        // The format by the content alone, and only one whose reader reads
        // nothing but these bytes.
        const QByteArray formato =
            dati && buffer.open(QIODevice::ReadOnly) ? QImageReader::imageFormat(&buffer) : QByteArray();
        if (FormatiRaster().contains(formato)) {
            QImageReader lettore(&buffer, formato);
            lettore.setAutoDetectImageFormat(false);
            const QSize misura = lettore.size();
            const qint64 stima = misura.isValid() ? qint64(misura.width()) * misura.height() * 4 : 0;
            if (stima <= m_resto) {
                // Qt's reader refuses a picture that would need more than this.
                lettore.setAllocationLimit(int(std::max<qint64>(1, m_resto >> 20)));
                immagine = lettore.read();
                if (immagine.sizeInBytes() > m_resto)
                    immagine = QImage();
                m_resto -= immagine.sizeInBytes();
            }
        }
        m_immagini.insert(chiave, immagine);
        return immagine;
    }

private:
    // data:[type][;base64],payload
    std::optional<QByteArray> DatiInLinea(const QUrl &url) {
        const QByteArray testo = url.toString(QUrl::FullyEncoded).toLatin1();
        const qsizetype virgola = testo.indexOf(',');
        if (virgola < 0)
            return std::nullopt;
        const QByteArray intestazione = testo.mid(5, virgola - 5);
        const QByteArray carico = QByteArray::fromPercentEncoding(testo.mid(virgola + 1));
        QByteArray dati = intestazione.endsWith(";base64") ? QByteArray::fromBase64(carico) : carico;
        if (dati.size() > m_resto)
            return std::nullopt;
        m_resto -= dati.size();
        return dati;
    }

    std::optional<QByteArray> DatiLocali(const QUrl &url) {
        if (m_cartella.isEmpty())
            return std::nullopt;
        QString percorso;
        if (url.scheme().isEmpty()) {
            const QString relativo = url.path(QUrl::FullyDecoded);
            if (relativo.isEmpty())
                return std::nullopt;
            percorso = QDir(m_cartella).filePath(relativo);
        } else if (url.isLocalFile() && url.host().isEmpty()) {
            percorso = QDir(m_cartella).filePath(url.toLocalFile());
        } else {
            return std::nullopt;
        }
        // Nothing outside the folder is even opened: opening a device may
        // act on it.
        const QString canonico = QFileInfo(percorso).canonicalFilePath();
        if (canonico.isEmpty() || !NellaCartella(canonico))
            return std::nullopt;
#ifdef _WIN32
        return std::nullopt;
#else
        const QByteArray nativo = QFile::encodeName(canonico);
        struct stat stato {};
        if (::stat(nativo.constData(), &stato) != 0 || !S_ISREG(stato.st_mode))
            return std::nullopt;
        // Without blocking: a pipe put in the file's place since never
        // waits for a writer.
        const int fd = ::open(nativo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        if (fd < 0)
            return std::nullopt;
        const auto chiudi = qScopeGuard([fd] { ::close(fd); });
        if (::fstat(fd, &stato) != 0 || !S_ISREG(stato.st_mode) || stato.st_size > m_resto)
            return std::nullopt;
        // The file really opened, whatever changed in its path meanwhile.
        const QString aperto = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
        if (aperto.isEmpty() || !NellaCartella(aperto))
            return std::nullopt;
        QByteArray dati;
        char blocco[65536];
        for (;;) {
            const ssize_t letti = ::read(fd, blocco, sizeof blocco);
            if (letti < 0)
                return std::nullopt;
            if (letti == 0)
                break;
            if (dati.size() + letti > m_resto)
                return std::nullopt;
            dati.append(blocco, qsizetype(letti));
        }
        m_resto -= dati.size();
        return dati;
#endif
    }

    bool NellaCartella(const QString &percorso) const {
        const QString prefisso =
            m_cartella.endsWith(QLatin1Char('/')) ? m_cartella : m_cartella + QLatin1Char('/');
        return percorso.startsWith(prefisso);
    }

    QString m_cartella; // canonical; empty: no file is read
    qint64 m_resto = DimensioneMassimaFile;
    QHash<QString, std::optional<QByteArray>> m_letti;
    QHash<QString, QImage> m_immagini;
};

// The document Qt's reader fills: the resources it asks for while reading
// (style sheets, background pictures) come from the resource reader alone.
class DocumentoHtml final : public QTextDocument {
public:
    explicit DocumentoHtml(LettoreRisorse &lettore) : m_lettore(lettore) {}

protected:
    QVariant loadResource(int tipo, const QUrl &nome) override {
        if (tipo == QTextDocument::ImageResource)
            return m_lettore.Immagine(nome);
        return m_lettore.Dati(nome).value_or(QByteArray());
    }

private:
    LettoreRisorse &m_lettore;
};

// Gives every image of the document a name of the resource system and
// returns the pictures by their new names.
QHash<QString, QImage> RinominaImmagini(QTextDocument &documento, LettoreRisorse &lettore) {
    struct Frammento {
        int posizione;
        int lunghezza;
        QTextImageFormat formato;
    };
    std::vector<Frammento> frammenti;
    for (QTextBlock blocco = documento.begin(); blocco.isValid(); blocco = blocco.next()) {
        for (auto it = blocco.begin(); !it.atEnd(); ++it) {
            const QTextFragment frammento = it.fragment();
            const QTextCharFormat formato = frammento.charFormat();
            if (formato.isImageFormat())
                frammenti.push_back({frammento.position(), frammento.length(), formato.toImageFormat()});
        }
    }
    QHash<QString, QString> nuoviNomi;
    QHash<QString, QImage> immagini;
    for (Frammento &f : frammenti) {
        const QString vecchio = f.formato.name();
        QString &nuovo = nuoviNomi[vecchio];
        if (nuovo.isEmpty()) {
            nuovo = NomeImmagine(nuoviNomi.size());
            QImage immagine = lettore.Immagine(QUrl(vecchio));
            immagini.insert(nuovo, immagine.isNull() ? Segnaposto() : immagine);
        }
        f.formato.setName(nuovo);
        QTextCursor cursore(&documento);
        cursore.setPosition(f.posizione);
        cursore.setPosition(f.posizione + f.lunghezza, QTextCursor::KeepAnchor);
        cursore.setCharFormat(f.formato);
    }
    return immagini;
}

} // namespace

QString MsgHtmlTroppoAnnidato() {
    return QStringLiteral(
               "Il documento HTML ha elementi annidati a più di %1 livelli: non può essere aperto.")
        .arg(ProfonditaMassimaHtml);
}

QString MsgHtmlTabelleTroppoAnnidate() {
    return QStringLiteral("Il documento HTML ha tabelle annidate a più di %1 livelli: non può essere aperto.")
        .arg(ProfonditaMassimaTabelleHtml);
}

HtmlNormalizzato NormalizzaHtml(QStringView html) {
    return Normalizzatore(html).Esegui();
}

QString LeggiHtml(const QString &html, QTextDocument &documento, const QString &cartella) {
    const HtmlNormalizzato normalizzato = NormalizzaHtml(html);
    if (!normalizzato.rifiuto.isEmpty())
        return normalizzato.rifiuto;
    LettoreRisorse lettore(cartella);
    DocumentoHtml letto(lettore);
    letto.setUndoRedoEnabled(false);
    letto.setDefaultFont(documento.defaultFont());
    letto.setDefaultStyleSheet(documento.defaultStyleSheet());
    letto.setHtml(normalizzato.html);
    const QHash<QString, QImage> immagini = RinominaImmagini(letto, lettore);

    // Into the box's own document as Qt copies a whole document: its
    // content, the root frame's format and the title.
    const bool annulla = documento.isUndoRedoEnabled();
    documento.setUndoRedoEnabled(false);
    documento.clear();
    for (auto it = immagini.cbegin(); it != immagini.cend(); ++it)
        documento.addResource(QTextDocument::ImageResource, QUrl(it.key()), it.value());
    QTextCursor(&documento).insertFragment(QTextDocumentFragment(&letto));
    documento.rootFrame()->setFrameFormat(letto.rootFrame()->frameFormat());
    documento.setMetaInformation(QTextDocument::DocumentTitle,
                                 letto.metaInformation(QTextDocument::DocumentTitle));
    documento.setUndoRedoEnabled(annulla);
    return QString();
}

} // namespace Brivona
