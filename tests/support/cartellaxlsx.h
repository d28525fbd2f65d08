// A workbook read back from its own parts, as any .xlsx reader reads it:
// unzip gives the sheet's XML, whose cells say their type (a number cell has
// no "t" attribute, a shared string "s") and value; the names of the sheets
// come from the workbook's part.
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace Brivona::Prove {

inline QByteArray ParteXlsx(const QString &xlsx, const QString &parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, parte});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput();
}

struct CellaXlsx {
    int riga = 0;    // 1 for the first row
    int colonna = 0; // 0 for column A
    bool numero = false;
    QString valore; // the number as the XML holds it, or the text
};

// The cells of sheet n (1 for the first), shared strings resolved.
inline QList<CellaXlsx> CelleXlsx(const QString &xlsx, int n) {
    QStringList stringhe;
    QXmlStreamReader condivise(ParteXlsx(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!condivise.atEnd()) {
        condivise.readNext();
        if (condivise.isStartElement() && condivise.name() == QLatin1String("t")) {
            stringhe << condivise.readElementText();
        }
    }
    static const QRegularExpression riferimento(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    QList<CellaXlsx> celle;
    QXmlStreamReader foglio(ParteXlsx(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)));
    while (!foglio.atEnd()) {
        foglio.readNext();
        if (!foglio.isStartElement() || foglio.name() != QLatin1String("c")) {
            continue;
        }
        CellaXlsx c;
        const QRegularExpressionMatch m =
            riferimento.match(foglio.attributes().value(QLatin1String("r")).toString());
        for (const QChar lettera : m.captured(1)) {
            c.colonna = c.colonna * 26 + (lettera.unicode() - 'A' + 1);
        }
        c.colonna -= 1;
        c.riga = m.captured(2).toInt();
        const QString tipo = foglio.attributes().value(QLatin1String("t")).toString();
        c.numero = tipo.isEmpty();
        while (!(foglio.isEndElement() && foglio.name() == QLatin1String("c")) && !foglio.atEnd()) {
            foglio.readNext();
            if (foglio.isStartElement() && foglio.name() == QLatin1String("v")) {
                c.valore = foglio.readElementText();
            }
        }
        if (tipo == QLatin1String("s")) {
            c.valore = stringhe.value(c.valore.toInt());
        }
        celle << c;
    }
    return celle;
}

inline QStringList NomiFogliXlsx(const QString &xlsx) {
    QStringList nomi;
    QXmlStreamReader libro(ParteXlsx(xlsx, QStringLiteral("xl/workbook.xml")));
    while (!libro.atEnd()) {
        libro.readNext();
        if (libro.isStartElement() && libro.name() == QLatin1String("sheet")) {
            nomi << libro.attributes().value(QLatin1String("name")).toString();
        }
    }
    return nomi;
}

// The numbers of a CSV of the program's, record by record (header left out).
inline QList<QList<double>> NumeriCsv(const QByteArray &csv) {
    QList<QList<double>> righe;
    const QList<QByteArray> record = csv.split('\n');
    for (qsizetype i = 1; i < record.size(); ++i) {
        const QByteArray r = record.at(i).trimmed();
        if (r.isEmpty()) {
            continue;
        }
        QList<double> riga;
        for (const QByteArray &campo : r.split(',')) {
            riga << campo.toDouble();
        }
        righe << riga;
    }
    return righe;
}

// The number cells from row `da` on, row by row.
inline QList<QList<double>> NumeriFoglio(const QList<CellaXlsx> &celle, int da) {
    QList<QList<double>> righe;
    for (const CellaXlsx &c : celle) {
        if (c.riga < da || !c.numero) {
            continue;
        }
        while (righe.size() < c.riga - da + 1) {
            righe << QList<double>();
        }
        righe.last() << c.valore.toDouble();
    }
    return righe;
}

} // namespace Brivona::Prove
