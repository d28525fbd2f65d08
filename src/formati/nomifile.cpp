/*
 * Converts file names from bytes to text and back, and makes a name out of free text. Decoding
 * copies ASCII, tries to read a UTF-8 sequence at any other byte, and maps a byte that starts none
 * to 0xDC00 plus its value. Encoding looks for those code units and hands the text between them to
 * QFile::encodeName, so both directions must keep the same mapping.
 */
#include "formati/nomifile.h"

#include <QFile>

namespace Brivona {

namespace {

// Only bytes from 0x80 up are ever escaped, hence the range: a lone byte 0xE9 becomes U+DCE9.
constexpr char16_t PrimoEscape = 0xDC80;
constexpr char16_t UltimoEscape = 0xDCFF;

// The length of the well-formed UTF-8 sequence at i, 0 when there is none.
qsizetype LunghezzaUtf8(QByteArrayView byte, qsizetype i, char32_t &carattere) {
    const auto b = [&](qsizetype k) {
        return static_cast<unsigned char>(byte[k]);
    };
    const unsigned char primo = b(i);
    qsizetype lunghezza = 0;
    char32_t minimo = 0;
    if (primo >= 0xC2 && primo <= 0xDF) {
        lunghezza = 2;
        carattere = primo & 0x1Fu;
        minimo = 0x80;
    } else if ((primo & 0xF0u) == 0xE0u) {
        lunghezza = 3;
        carattere = primo & 0x0Fu;
        minimo = 0x800;
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        lunghezza = 4;
        carattere = primo & 0x07u;
        minimo = 0x10000;
    } else {
        return 0;
    }
    if (i + lunghezza > byte.size()) {
        return 0;
    }
    for (qsizetype k = 1; k < lunghezza; ++k) {
        if ((b(i + k) & 0xC0u) != 0x80u) {
            return 0;
        }
        carattere = (carattere << 6) | (b(i + k) & 0x3Fu);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates must fail
    // too: ED B3 A9 would decode to U+DCE9 and go back as the single byte E9.
    if (carattere < minimo || carattere > 0x10FFFF || (carattere >= 0xD800 && carattere <= 0xDFFF)) {
        return 0;
    }
    return lunghezza;
}

} // namespace

QString NomeFileDaByte(QByteArrayView byte) {
    QString nome;
    nome.reserve(byte.size());
    for (qsizetype i = 0; i < byte.size();) {
        const auto primo = static_cast<unsigned char>(byte[i]);
        if (primo < 0x80) {
            nome += QChar(char16_t(primo));
            ++i;
            continue;
        }
        char32_t carattere = 0;
        const qsizetype lunghezza = LunghezzaUtf8(byte, i, carattere);
        if (lunghezza == 0) {
            // Only one byte is consumed, so the next one is tried as the start of a sequence of
            // its own.
            nome += QChar(char16_t(0xDC00 + primo));
            ++i;
            continue;
        }
        if (carattere > 0xFFFF) {
            nome += QChar(QChar::highSurrogate(carattere));
            nome += QChar(QChar::lowSurrogate(carattere));
        } else {
            nome += QChar(char16_t(carattere));
        }
        i += lunghezza;
    }
    return nome;
}

QByteArray ByteNomeFile(const QString &nome) {
    QByteArray byte;
    byte.reserve(nome.size());
    qsizetype inizio = 0; // of the run of ordinary text not yet written
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const char16_t u = nome[i].unicode();
        // Pairs are skipped before the escape test because their low half can fall in its range:
        // U+1F480 is D83D DC80.
        if (QChar::isHighSurrogate(u) && i + 1 < nome.size() &&
            QChar::isLowSurrogate(nome[i + 1].unicode())) {
            ++i; // a pair, whatever its low half
            continue;
        }
        if (u >= PrimoEscape && u <= UltimoEscape) {
            // The pending run goes out before the raw byte, which keeps the order of the name.
            byte += QFile::encodeName(nome.mid(inizio, i - inizio));
            byte += char(u - 0xDC00);
            inizio = i + 1;
        }
    }
    byte += QFile::encodeName(nome.mid(inizio));
    return byte;
}

QString NomeFileDaTesto(const QString &testo) {
    QString nome = testo;
    for (QChar &c : nome) {
        // The test is per code unit, so a character outside the BMP becomes two "_".
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('_')) {
            c = QLatin1Char('_');
        }
    }
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('.'))) {
        nome.prepend(QLatin1Char('_'));
    }
    return nome;
}

} // namespace Brivona
