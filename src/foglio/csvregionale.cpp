/*
 * Parses comma-separated text into records of unquoted fields and writes such records again with a
 * region's decimal mark and separator. Reading and rewriting share one character-by-character
 * parser. The rewriting takes each field by itself, first changing the mark in numbers, then
 * quoting where the new separator requires it.
 */
#include "foglio/csvregionale.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace Brivona {

namespace {

// Digits are needed on at least one side of the point: "5." and ".5" match, while an empty field,
// "." and "1,5" do not.
const QRegularExpression &Numero() {
    static const QRegularExpression numero(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return numero;
}

QList<QStringList> Record(const QString &testo) {
    QList<QStringList> record;
    QStringList campi;
    QString campo;
    bool virgolette = false;
    bool inizio = true; // nothing read of the current record yet
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        inizio = false;
        if (virgolette) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one character, so "a""b" gives a"b; a
                // single one closes the quoted part.
                if (i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('"')) {
                    campo += c;
                    ++i;
                } else {
                    virgolette = false;
                }
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            virgolette = true;
        } else if (c == QLatin1Char(',')) {
            campi << campo;
            campo.clear();
        } else if (c == QLatin1Char('\n') ||
                   (c == QLatin1Char('\r') && i + 1 < testo.size() && testo.at(i + 1) == QLatin1Char('\n'))) {
            // CR LF as RFC 4180 has it, or LF alone.
            campi << campo;
            record << campi;
            campi.clear();
            campo.clear();
            if (c == QLatin1Char('\r')) {
                ++i;
            }
            inizio = true;
        } else {
            campo += c;
        }
    }
    // Keeps a last record that has no line break; after a final line break, or for an empty text,
    // nothing is added.
    if (!inizio) {
        campi << campo;
        record << campi;
    }
    return record;
}

} // namespace

QList<QStringList> RecordCsv(const QByteArray &csv) {
    return Record(QString::fromUtf8(csv));
}

bool CampoNumerico(const QString &campo) {
    return Numero().match(campo).hasMatch();
}

QByteArray CsvRegionale(const QByteArray &csv, QChar decimale) {
    const QChar separatore = decimale == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');
    QString uscita = QString(QChar(0xFEFF));
    for (const QStringList &campi : Record(QString::fromUtf8(csv))) {
        QStringList scritti;
        for (QString campo : campi) {
            // The mark changes before the quoting test: with "," as the mark, 0.35 becomes 0,35
            // and stays unquoted, since the separator is then ";".
            if (CampoNumerico(campo)) {
                campo.replace(QLatin1Char('.'), decimale);
            }
            if (campo.contains(separatore) || campo.contains(QLatin1Char('"')) ||
                campo.contains(QLatin1Char('\r')) || campo.contains(QLatin1Char('\n'))) {
                // Inner quotes are doubled before the outer pair goes on, or that pair would be
                // doubled too.
                campo.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                campo = QLatin1Char('"') + campo + QLatin1Char('"');
            }
            scritti << campo;
        }
        uscita += scritti.join(separatore) + QStringLiteral("\r\n");
    }
    return uscita.toUtf8();
}

} // namespace Brivona
