// The text of a PDF file as pdftotext (Poppler) reads it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Brivona::Prove {

// The pages' text, with layout in the columns of the page; empty when the
// tool does not finish within 30 s.
inline QString PdfInTesto(const QString &pdf, bool layout = false) {
    QProcess processo;
    QStringList argomenti;
    if (layout) {
        argomenti << QStringLiteral("-layout");
    }
    processo.start(QStringLiteral("pdftotext"), argomenti << pdf << QStringLiteral("-"));
    if (!processo.waitForFinished(30000)) {
        return {};
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace Brivona::Prove
