// The rules every report's layout keeps, checked on the layout value: each
// text inside the place it is drawn in and that place on its page, above
// the footer and clear of every other text and picture; a heading or a
// table's caption never the last thing on its page; every table cell under
// its own table's header row on its page. The first fault in words, empty
// when there is none.
#pragma once

#include "relazione/impaginazione.h"

#include <QList>
#include <QPainter>
#include <QString>

namespace Brivona::Prove {

inline QString NomeTesto(const TestoImpaginato &t) {
    return QStringLiteral("\"%1\" page %2 at (%3, %4, %5 x %6)")
        .arg(t.testo.left(40))
        .arg(t.pagina)
        .arg(t.posto.x())
        .arg(t.posto.y())
        .arg(t.posto.width())
        .arg(t.posto.height());
}

// What the painter draws of the text in its place.
inline QRectF Inchiostro(QPainter &painter, const TestoImpaginato &t) {
    painter.setFont(CarattereRelazione(t.stile));
    return painter.boundingRect(t.posto, t.testo, t.opzione);
}

inline bool Dentro(const QRectF &interno, const QRectF &esterno) {
    constexpr double Margine = 1e-6;
    return interno.left() >= esterno.left() - Margine && interno.top() >= esterno.top() - Margine &&
           interno.right() <= esterno.right() + Margine && interno.bottom() <= esterno.bottom() + Margine;
}

// painter is active on the device the layout was measured for. Each
// message is made only when its check fails: a long table has thousands of
// texts, compared in pairs.
inline QString DifettoImpaginazione(QPainter &painter, const ImpaginazioneRelazione &imp) {
    const QRectF pagina(QPointF(0, 0), imp.area);
    for (const FiguraImpaginata &f : imp.figure) {
        if (f.pagina < 1 || f.pagina > imp.pagine || f.posto.isEmpty() || !Dentro(f.posto, pagina) ||
            f.posto.bottom() > imp.piede) {
            return QStringLiteral("picture of section %1 on page %2 out of its page")
                .arg(f.sezione)
                .arg(f.pagina);
        }
        for (const FiguraImpaginata &altra : imp.figure) {
            if (&altra != &f && altra.pagina == f.pagina && altra.posto.intersects(f.posto)) {
                return QStringLiteral("two pictures overlap on page %1").arg(f.pagina);
            }
        }
    }
    QList<QList<qsizetype>> perPagina(imp.pagine + 1);
    for (qsizetype i = 0; i < imp.testi.size(); ++i) {
        const TestoImpaginato &t = imp.testi[i];
        if (t.pagina < 1 || t.pagina > imp.pagine) {
            return NomeTesto(t) + QStringLiteral(" off the pages");
        }
        const QRectF inchiostro = Inchiostro(painter, t);
        if (!Dentro(inchiostro, t.posto)) {
            return NomeTesto(t) +
                   QStringLiteral(" needs %1 x %2").arg(inchiostro.width()).arg(inchiostro.height());
        }
        if (!Dentro(t.posto, pagina)) {
            return NomeTesto(t) + QStringLiteral(" out of the page");
        }
        if (t.stile != StileTesto::Piede && t.posto.bottom() > imp.piede) {
            return NomeTesto(t) + QStringLiteral(" in the footer");
        }
        for (const FiguraImpaginata &f : imp.figure) {
            if (f.pagina == t.pagina && t.posto.intersects(f.posto)) {
                return NomeTesto(t) + QStringLiteral(" on a picture");
            }
        }
        for (qsizetype j : std::as_const(perPagina[t.pagina])) {
            if (t.posto.intersects(imp.testi[j].posto)) {
                return NomeTesto(t) + QStringLiteral(" on ") + NomeTesto(imp.testi[j]);
            }
        }
        perPagina[t.pagina].append(i);
        // Nothing is cut short.
        if (t.testo.contains(QChar(0x2026))) {
            return NomeTesto(t) + QStringLiteral(" cut short");
        }
    }
    for (qsizetype i = 0; i < imp.testi.size(); ++i) {
        const TestoImpaginato &t = imp.testi[i];
        if (t.stile == StileTesto::Sezione || t.stile == StileTesto::Didascalia) {
            // Something of the body follows it on its page: a text below it,
            // or a picture that starts beside or below it.
            bool seguito = false;
            for (qsizetype j : std::as_const(perPagina[t.pagina])) {
                const TestoImpaginato &u = imp.testi[j];
                seguito =
                    seguito || (j > i && u.stile != StileTesto::Piede && u.posto.top() >= t.posto.bottom() &&
                                (t.stile == StileTesto::Sezione || u.stile == StileTesto::TestataTabella));
            }
            for (const FiguraImpaginata &f : imp.figure) {
                seguito = seguito || (f.pagina == t.pagina && f.posto.top() >= t.posto.top());
            }
            if (!seguito) {
                return NomeTesto(t) + QStringLiteral(" alone at the foot of its page");
            }
        }
        if (t.stile == StileTesto::TestataTabella) {
            bool riga = false;
            for (qsizetype j : std::as_const(perPagina[t.pagina])) {
                const TestoImpaginato &u = imp.testi[j];
                riga = riga || (u.stile == StileTesto::Cella && u.tabella == t.tabella);
            }
            if (!riga) {
                return NomeTesto(t) + QStringLiteral(": a header row without a row under it");
            }
        }
        if (t.stile == StileTesto::Cella) {
            // The header of its column, on its page above it.
            bool testata = false;
            for (qsizetype j : std::as_const(perPagina[t.pagina])) {
                const TestoImpaginato &u = imp.testi[j];
                testata =
                    testata || (u.stile == StileTesto::TestataTabella && u.tabella == t.tabella &&
                                u.posto.left() == t.posto.left() && u.posto.width() == t.posto.width() &&
                                u.posto.bottom() <= t.posto.top());
            }
            if (!testata) {
                return NomeTesto(t) + QStringLiteral(" without its table's header row on its page");
            }
        }
    }
    return {};
}

} // namespace Brivona::Prove
