/*
 * Moves a text box's selection to the printer and the clipboard, and lays out the child windows of
 * an MDI area. Printing works on a separate document, while cut and paste edit the box through a
 * cursor that is then set back. DisponiFinestre places the minimized windows first, because their
 * rows decide the height left for the others, then restores the maximized ones and computes a slot
 * for each window. Colloca fits each slot to the window's size limits. Nothing is kept between
 * calls.
 */
#include "shell/comandi.h"

#include "testoricco/rtf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace Brivona {

void StampaSelezione(const QTextEdit &casella, QPrinter &stampante) {
    const QTextCursor cursore = casella.textCursor();
    // Both branches give a document of its own, so the page size set below does not change the
    // layout of the box.
    std::unique_ptr<QTextDocument> documento;
    if (cursore.hasSelection()) {
        documento = std::make_unique<QTextDocument>();
        // A fragment carries explicit formats, not the document's default font; without this line,
        // text with no font of its own would print in another one.
        documento->setDefaultFont(casella.document()->defaultFont());
        QTextCursor(documento.get()).insertFragment(cursore.selection());
    } else {
        documento.reset(casella.document()->clone());
    }
    // A document with a page size is printed as it is laid out, scaled to
    // the printer's page: no page numbers or margins of its own, as a text
    // box prints its selection.
    const QScreen *schermo = QGuiApplication::primaryScreen();
    const qreal dpiX = schermo != nullptr ? schermo->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = schermo != nullptr ? schermo->logicalDotsPerInchY() : 96.0;
    // Converts the printer's pixels to screen units, in which the document is laid out: 4800
    // pixels at 600 dpi are 8 inches, so 768 units on a 96 dpi screen.
    documento->setPageSize(QSizeF(stampante.width() * dpiX / stampante.logicalDpiX(),
                                  stampante.height() * dpiY / stampante.logicalDpiY()));
    documento->print(&stampante);
}

void CopiaSelezione(const QTextEdit &casella) {
    QGuiApplication::clipboard()->setText(RtfSelezione(casella.textCursor()));
}

void TagliaSelezione(QTextEdit &casella) {
    // The copy reads the selection, so it has to come before the removal.
    CopiaSelezione(casella);
    QTextCursor cursore = casella.textCursor();
    cursore.removeSelectedText();
    // textCursor() returns a copy; setting it back puts the box's own cursor where the edit ended.
    casella.setTextCursor(cursore);
}

void IncollaAppunti(QTextEdit &casella) {
    QTextCursor cursore = casella.textCursor();
    IncollaRtf(cursore, QGuiApplication::clipboard()->text());
    casella.setTextCursor(cursore);
}

namespace {

// Moves and sizes one window, within its own size limits.
void Colloca(QMdiSubWindow *finestra, const QRect &posto) {
    const QSize minima = finestra->minimumSize().expandedTo(finestra->minimumSizeHint());
    // The maximum is applied last and wins if the limits conflict. The corner stays put, so a
    // window with a minimum width of 160 in a slot of 100 reaches 60 pixels over its right
    // neighbour.
    const QSize dimensione = posto.size().expandedTo(minima).boundedTo(finestra->maximumSize());
    finestra->setGeometry(QRect(posto.topLeft(), dimensione));
}

// Lines the minimized windows up along the bottom; returns the height the
// icon rows take.
int AllineaIcone(const QList<QMdiSubWindow *> &icone, const QSize &area) {
    int altezzaRiga = 0;
    for (const QMdiSubWindow *icona : icone) {
        altezzaRiga = std::max(altezzaRiga, icona->height());
    }
    int x = 0;
    int riga = 0;
    for (QMdiSubWindow *icona : icone) {
        // With x at 0 an icon stays in its row even if wider than the area, so no row is left
        // empty. In an area 500 wide with icons of 200, the third would end at 600 and opens the
        // next row.
        if (x > 0 && x + icona->width() > area.width()) {
            x = 0;
            ++riga;
        }
        // Row 0 is the lowest: with an area 600 high and rows of 30, y is 570, then 540.
        icona->move(x, area.height() - (riga + 1) * altezzaRiga);
        x += icona->width();
    }
    return icone.isEmpty() ? 0 : (riga + 1) * altezzaRiga;
}

int PassoCascata(const QMdiArea &area) {
    QStyleOptionTitleBar opzione;
    opzione.initFrom(&area);
    const int passo = area.style()->pixelMetric(QStyle::PM_TitleBarHeight, &opzione, &area);
    // At least 1, because the cascade divides by this step.
    return std::max(passo, 1);
}

} // namespace

void DisponiFinestre(QMdiArea &area, int modo) {
    // Checked before the cast, so the value below is one of the four modes.
    if (modo < 0 || modo > 3) {
        return;
    }
    const QSize dimensione = area.viewport()->size();
    QList<QMdiSubWindow *> icone;
    for (QMdiSubWindow *finestra : area.subWindowList(QMdiArea::CreationOrder)) {
        if (finestra->isMinimized() && !finestra->isHidden()) {
            icone.append(finestra);
        }
    }
    const int altezzaIcone = AllineaIcone(icone, dimensione);
    const auto disposizione = static_cast<ModoDisposizione>(modo);
    if (disposizione == ModoDisposizione::DisponiIcone) {
        return;
    }

    // Bottom of the stacking order first.
    QList<QMdiSubWindow *> finestre;
    for (QMdiSubWindow *finestra : area.subWindowList(QMdiArea::StackingOrder)) {
        if (!finestra->isMinimized() && !finestra->isHidden()) {
            finestre.append(finestra);
        }
    }
    if (finestre.isEmpty()) {
        return;
    }
    // Restoring comes before placing, since showNormal brings back the window's former geometry
    // and would undo a position set earlier.
    for (QMdiSubWindow *finestra : std::as_const(finestre)) {
        if (finestra->isMaximized()) {
            finestra->showNormal();
        }
    }
    const int larghezza = dimensione.width();
    const int altezza = std::max(0, dimensione.height() - altezzaIcone);
    const auto n = static_cast<int>(finestre.size());

    switch (disposizione) {
    case ModoDisposizione::Sovrapponi: {
        const int passo = PassoCascata(area);
        // With a width of 1000, a step of 30 and 4 windows, w is 910 and offsets run 0, 30, 60,
        // 90. With 30 windows the half applies: w is 500, the width allows 500 / 30 = 16 steps, so
        // 17 places, and window 17 starts at 0 again unless the height allows fewer.
        const int w = std::max(larghezza / 2, larghezza - (n - 1) * passo);
        const int h = std::max(altezza / 2, altezza - (n - 1) * passo);
        const int posti = 1 + std::min((larghezza - w) / passo, (altezza - h) / passo);
        for (int i = 0; i < n; ++i) {
            const int scarto = (i % posti) * passo;
            Colloca(finestre.at(i), QRect(scarto, scarto, w, h));
        }
        break;
    }
    case ModoDisposizione::AffiancaOrizzontale:
    case ModoDisposizione::AffiancaVerticale: {
        std::reverse(finestre.begin(), finestre.end()); // the active window first
        const bool strisce = disposizione == ModoDisposizione::AffiancaOrizzontale;
        const int lato = strisce ? altezza : larghezza;
        for (int i = 0; i < n; ++i) {
            // 64-bit products: no overflow however large the area.
            const int inizio = static_cast<int>(std::int64_t{i} * lato / n);
            const int fine = static_cast<int>(std::int64_t{i + 1} * lato / n);
            Colloca(finestre.at(i), strisce ? QRect(0, inizio, larghezza, fine - inizio)
                                            : QRect(inizio, 0, fine - inizio, altezza));
        }
        break;
    }
    case ModoDisposizione::DisponiIcone:
        break;
    }
}

} // namespace Brivona
