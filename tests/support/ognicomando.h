// Every command of a context menu reached as a user reaches it: the items of
// a menu and of its submenus by the path of their captions, an item chosen
// through the submenus that hold it, the non-blocking dialog a command opens
// answered, and the kind of a file a command wrote told from its bytes.
#pragma once

#include "support/menucontestuale.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace Brivona::Prove {

// The separator of a path of captions: "Esporta per... > CSV...". (A caption
// may hold a slash: "Accelerazioni in m/s²".)
inline const QString SeparatorePercorso = QStringLiteral(" > ");

// The menu a right click at the point of the widget (of its viewport, for a
// scroll area; its middle by default) opens, or nullptr; as MenuAperto, but
// looking for it at every turn of the loop rather than every 50 ms, for
// tables of many rows.
inline QMenu *MenuDalClic(QWidget *controllo, std::optional<QPoint> punto = std::nullopt) {
    const auto *area = qobject_cast<QAbstractScrollArea *>(controllo);
    QWidget *dove = area ? area->viewport() : controllo;
    QWidget *finestra = controllo->window();
    QTest::mouseClick(finestra->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      dove->mapTo(finestra, punto.value_or(dove->rect().center())));
    QMenu *menu = nullptr;
    (void)QTest::qWaitFor(
        [&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; },
        2000);
    return menu;
}

// Every command of the menu and of its submenus, by path; submenus and
// separators are no commands.
inline QStringList PercorsiVoci(QMenu *menu, const QString &prefisso = {}) {
    QStringList percorsi;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            continue;
        }
        const QString percorso = prefisso.isEmpty() ? a->text() : prefisso + SeparatorePercorso + a->text();
        if (a->menu()) {
            percorsi << PercorsiVoci(a->menu(), percorso);
        } else {
            percorsi << percorso;
        }
    }
    return percorsi;
}

// The command's item in the open menu, its submenus opened with clicks on
// their items; nullptr when the path leads nowhere.
inline QAction *VoceAperta(QMenu *menu, const QString &percorso, QMenu **contenitore) {
    const QStringList passi = percorso.split(SeparatorePercorso);
    for (qsizetype i = 0; menu && i + 1 < passi.size(); ++i) {
        QAction *voce = Azione(menu, passi[i]);
        if (!voce || !voce->menu()) {
            return nullptr;
        }
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(voce).center());
        QMenu *sotto = voce->menu();
        if (!QTest::qWaitFor([sotto] { return sotto->isVisible(); }, 2000)) {
            return nullptr;
        }
        menu = sotto;
    }
    *contenitore = menu;
    return menu ? Azione(menu, passi.last()) : nullptr;
}

// Chooses the command at the path with a click on its item; the loop runs on
// until every menu has closed and the command has run.
inline void ScegliPercorso(QMenu *menu, const QString &percorso) {
    QMenu *contenitore = nullptr;
    QAction *voce = VoceAperta(menu, percorso, &contenitore);
    QVERIFY2(voce != nullptr, qPrintable(percorso));
    QVERIFY2(voce->isEnabled(), qPrintable(percorso));
    const QPointer<QMenu> radice(menu);
    QTest::mouseClick(contenitore, Qt::LeftButton, Qt::NoModifier,
                      contenitore->actionGeometry(voce).center());
    QVERIFY(QTest::qWaitFor([&radice] { return radice.isNull(); }, 2000));
    QTest::qWait(10);
}

// The loop run on after a command, the windows deleted later gone too.
inline void LasciaCorrere() {
    QTest::qWait(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Answers the window-modal dialogs a command opened (one may open the next)
// with their OK or Cancel button; their names, in order.
inline QStringList RispondiDialoghi(bool accetta) {
    QStringList nomi;
    for (int volte = 0; volte < 4; ++volte) {
        QTest::qWait(10);
        QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogo) {
            break;
        }
        nomi << dialogo->objectName();
        QPushButton *tasto = nullptr;
        if (auto *tasti = dialogo->findChild<QDialogButtonBox *>()) {
            tasto = tasti->button(accetta ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        }
        if (tasto) {
            QTest::mouseClick(tasto, Qt::LeftButton);
        } else if (accetta) {
            dialogo->accept();
        } else {
            dialogo->reject();
        }
        (void)QTest::qWaitFor([&dialogo] { return dialogo.isNull() || !dialogo->isVisible(); }, 2000);
        LasciaCorrere();
    }
    return nomi;
}

// Shows the page of every tab widget that holds the control, as a click on
// its tab does.
inline void MostraScheda(QWidget *controllo) {
    for (QWidget *w = controllo; w && w->parentWidget(); w = w->parentWidget()) {
        QWidget *pila = w->parentWidget();
        if (auto *schede = qobject_cast<QTabWidget *>(pila ? pila->parentWidget() : nullptr)) {
            if (schede->indexOf(w) >= 0) {
                schede->setCurrentWidget(w);
            }
        }
    }
    QCoreApplication::processEvents();
}

// Whether the bytes are a file of the kind its extension names: the PDF
// header, the PNG signature, an SVG document, a ZIP workbook, or else UTF-8
// text with no NUL.
inline bool DelTipo(const QByteArray &byte, const QString &estensione) {
    if (byte.isEmpty()) {
        return false;
    }
    const QString e = estensione.toLower();
    if (e == QLatin1String("pdf")) {
        return byte.startsWith("%PDF-");
    }
    if (e == QLatin1String("png")) {
        return byte.startsWith("\x89PNG\r\n\x1a\n");
    }
    if (e == QLatin1String("svg")) {
        return byte.contains("<svg");
    }
    if (e == QLatin1String("xlsx")) {
        return byte.startsWith("PK\x03\x04");
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString testo = utf8.decode(byte);
    return !utf8.hasError() && !byte.contains('\0') && !testo.trimmed().isEmpty();
}

} // namespace Brivona::Prove
