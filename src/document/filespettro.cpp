#include "document/filespettro.h"

#include "numtext/formato.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace Brivona {

namespace {

// Lines 2 onwards are print lines of two items: the first item is filled with
// blanks to the end of its 14-character print zone, so the second starts at
// column 15. An item that fills its zone moves on to the next boundary, so
// at least one blank always parts the two.
constexpr qsizetype ZonaStampa = 14;

// Lines 2 onwards are print lines of two items: the first item is filled with
// blanks to the end of its 14-character print zone, so the second starts at
// column 15. An item that fills its zone moves on to the next boundary, so
// at least one blank always parts the two. Items are ASCII (number texts,
// column titles) and go in as bytes.
class Righe {
public:
    explicit Righe(QByteArray &testo) : m_testo(testo) {}

    void Aggiungi(QStringView primo, QStringView secondo) {
        const qsizetype larghezza = (primo.size() / ZonaStampa + 1) * ZonaStampa;
        const qsizetype riga = larghezza + secondo.size() + 2;
        const qsizetype usati = m_testo.size();
        m_testo.resize(usati + riga);
        char *p = m_testo.data() + usati;
        p = Copia(p, primo);
        p = std::fill_n(p, larghezza - primo.size(), ' ');
        p = Copia(p, secondo);
        *p++ = '\r';
        *p = '\n';
    }

private:
    static char *Copia(char *p, QStringView voce) {
        for (const QChar c : voce) {
            *p++ = static_cast<char>(c.unicode());
        }
        return p;
    }

    QByteArray &m_testo;
};

// The number text of a data column. The explicit "." holds whatever decimal
// character the regional settings use (a comma, or one that is neither comma
// nor dot): the file is read back as numbers with a dot. Long runs of equal
// values (the lower bound, the plateau) reuse the text of the previous one.
class ColonnaNumeri {
public:
    QStringView Testo(float valore) {
        if (!m_pieno || std::bit_cast<std::uint32_t>(valore) != std::bit_cast<std::uint32_t>(m_valore)) {
            m_testo = TestoGenerale(valore, QLatin1Char('.'));
            m_valore = valore;
            m_pieno = true;
        }
        return m_testo;
    }

private:
    QString m_testo;
    float m_valore = 0.0f;
    bool m_pieno = false;
};

EsitoScrittura Fallita(const QString &errore) {
    return EsitoScrittura{false, errore};
}

// A short write is not an error yet: only the next attempt fails and carries
// the system's description (a full disk, a file size limit).
bool ScriviTutto(QFileDevice &file, const QByteArray &contenuto) {
    qsizetype scritti = 0;
    while (scritti < contenuto.size()) {
        const qint64 n = file.write(contenuto.constData() + scritti, contenuto.size() - scritti);
        if (n <= 0) {
            return false;
        }
        scritti += n;
    }
    return true;
}

// A device or a pipe named as the target (/dev/stdout, a FIFO) cannot be
// replaced atomically, and replacing it would destroy the node: its bytes go
// straight to it.
EsitoScrittura ScriviDiretto(const QString &percorso, const QByteArray &contenuto) {
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return Fallita(file.errorString());
    }
    if (!ScriviTutto(file, contenuto)) {
        return Fallita(file.errorString());
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return Fallita(file.errorString());
    }
    return EsitoScrittura{true, {}};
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

QString IntestazioneDescrittiva(const StatoSpettro &stato) {
    return QStringLiteral("Spettro-Zona=") + TestoGenerale(static_cast<int>(stato.Zona)) +
           QStringLiteral("-Suolo=") + TestoGenerale(static_cast<int>(stato.Suolo)) + QStringLiteral("-q=") +
           TestoGenerale(stato.q);
}

QByteArray TestoFileSpettro(const QString &intestazione, const StatoSpettro &stato) {
    const qsizetype punti =
        std::min({static_cast<qsizetype>(std::max<std::int16_t>(stato.NumPunti, 0)),
                  static_cast<qsizetype>(stato.vT.size()), static_cast<qsizetype>(stato.vSd.size())});
    QByteArray testo;
    // A data line is at most 14 + 15 + 2 bytes for the numbers of a float.
    testo.reserve(intestazione.size() * 3 + 32 + punti * 32);
    testo.append(intestazione.toUtf8());
    testo.append("\r\n", 2);
    Righe righe(testo);
    righe.Aggiungi(u"Periodo", u"Sd");
    ColonnaNumeri periodi;
    ColonnaNumeri ordinate;
    for (qsizetype i = 0; i < punti; ++i) {
        const auto k = static_cast<std::size_t>(i);
        righe.Aggiungi(periodi.Testo(stato.vT[k]), ordinate.Testo(stato.vSd[k]));
    }
    return testo;
}

EsitoScrittura ScriviFileAtomico(const QString &percorso, const QByteArray &contenuto) {
    const QFileInfo destinazione(percorso);
    if (destinazione.exists() && !destinazione.isFile() && !destinazione.isDir()) {
        return ScriviDiretto(percorso, contenuto);
    }
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        return Fallita(file.errorString());
    }
    if (!ScriviTutto(file, contenuto)) {
        const QString errore = file.errorString();
        file.cancelWriting();
        return Fallita(errore);
    }
    if (!file.commit()) {
        return Fallita(file.errorString());
    }
    return EsitoScrittura{true, {}};
}

} // namespace Brivona
