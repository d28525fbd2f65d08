#include "formati/filespettro.h"

#include "numtext/formato.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>

namespace Brivona {

namespace {

constexpr qsizetype ZonaStampa = 14;

// Lines 2 onwards are print lines of two items: the first item is filled with
// blanks to the end of its 14-character print zone, so the second starts at
// column 15. An item that fills its zone moves on to the next boundary, so
// at least one blank always parts the two. Items are ASCII (number texts,
// column titles) and go in as bytes, written in place into room reserved
// beforehand.
class Righe {
public:
    explicit Righe(QByteArray &testo) : m_testo(testo) {}

    // Makes room for righe more lines whose items are each at most
    // lunghezzaVoce bytes long.
    void Prenota(qsizetype righe, qsizetype lunghezzaVoce) {
        const qsizetype larghezza = (lunghezzaVoce / ZonaStampa + 1) * ZonaStampa;
        const qsizetype usati = Usati();
        m_testo.resize(usati + righe * (larghezza + lunghezzaVoce + 2));
        m_p = m_testo.data() + usati;
    }

    // Adds one line; its room must have been reserved.
    void Aggiungi(std::string_view primo, std::string_view secondo) {
        const auto larghezza = std::size_t((qsizetype(primo.size()) / ZonaStampa + 1) * ZonaStampa);
        m_p = std::copy(primo.begin(), primo.end(), m_p);
        m_p = std::fill_n(m_p, larghezza - primo.size(), ' ');
        m_p = std::copy(secondo.begin(), secondo.end(), m_p);
        *m_p++ = '\r';
        *m_p++ = '\n';
    }

    // Drops the reserved room that no line took.
    void Chiudi() { m_testo.resize(Usati()); }

private:
    qsizetype Usati() const { return m_p ? qsizetype(m_p - m_testo.constData()) : m_testo.size(); }

    QByteArray &m_testo;
    char *m_p = nullptr;
};

// The number text of a data column. The explicit "." holds whatever decimal
// character the regional settings use (a comma, or one that is neither comma
// nor dot): the file is read back as numbers with a dot. Long runs of equal
// values (the lower bound, the plateau) reuse the text of the previous one.
class ColonnaNumeri {
public:
    std::string_view Testo(float valore) {
        if (!m_pieno || std::bit_cast<std::uint32_t>(valore) != std::bit_cast<std::uint32_t>(m_valore)) {
            m_lunghezza = std::size_t(TestoGenerale(m_testo, valore, '.') - m_testo);
            m_valore = valore;
            m_pieno = true;
        }
        return {m_testo, m_lunghezza};
    }

private:
    char m_testo[LunghezzaMassimaTestoFloat];
    std::size_t m_lunghezza = 0;
    float m_valore = 0.0f;
    bool m_pieno = false;
};

// Line 1 is one line of UTF-8 whatever the name holds: a CR or LF would
// add a line to the file, and a code unit that is no character (a byte of a
// name that was not UTF-8) cannot be written as UTF-8.
QByteArray RigaNome(const QString &nome) {
    QString riga = nome;
    for (qsizetype i = 0; i < riga.size(); ++i) {
        const QChar c = riga[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            riga[i] = QLatin1Char(' ');
        } else if (c.isHighSurrogate() && i + 1 < riga.size() && riga[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            riga[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return riga.toUtf8();
}

} // namespace

QString TogliEstensione(const QString &testo) {
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    return punto < 0 ? testo : testo.left(punto);
}

QString VirgolaInPunto(const QString &testo) {
    QString risultato = testo;
    for (qsizetype virgola = risultato.indexOf(QLatin1Char(',')); virgola >= 0;
         virgola = risultato.indexOf(QLatin1Char(','), virgola + 1)) {
        risultato = SostituisciCarattere(risultato, static_cast<int>(virgola) + 1, QLatin1Char('.'));
    }
    return risultato;
}

QString SostituisciCarattere(const QString &testo, int posizione, QChar carattere) {
    QString copia = testo;
    // Outside the text there is no character to replace: the copy stays as it was.
    if (posizione >= 1 && posizione <= copia.size()) {
        copia[posizione - 1] = carattere;
    }
    return copia;
}

QString IntestazioneDescrittiva(const StatoSpettro &stato, QChar decimale) {
    return QStringLiteral("Spettro-Zona=") + TestoGenerale(static_cast<int>(stato.Zona)) +
           QStringLiteral("-Suolo=") + TestoGenerale(static_cast<int>(stato.Suolo)) + QStringLiteral("-q=") +
           TestoGenerale(stato.q, decimale);
}

QByteArray TestoFileSpettro(const QString &intestazione, const StatoSpettro &stato) {
    const qsizetype punti =
        std::min({static_cast<qsizetype>(std::max<std::int16_t>(stato.NumPunti, 0)),
                  static_cast<qsizetype>(stato.vT.size()), static_cast<qsizetype>(stato.vSd.size())});
    QByteArray testo = RigaNome(intestazione);
    testo.append("\r\n", 2);
    Righe righe(testo);
    righe.Prenota(1 + punti, LunghezzaMassimaTestoFloat);
    righe.Aggiungi("Periodo", "Sd");
    ColonnaNumeri periodi;
    ColonnaNumeri ordinate;
    for (qsizetype i = 0; i < punti; ++i) {
        const auto k = static_cast<std::size_t>(i);
        righe.Aggiungi(periodi.Testo(stato.vT[k]), ordinate.Testo(stato.vSd[k]));
    }
    righe.Chiudi();
    return testo;
}

} // namespace Brivona
