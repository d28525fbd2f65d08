// A window's context menus as a user meets them: a menu opened with a right
// click, an item chosen with a click, the event loop running on until the
// command has run; and the save dialog answered.
#pragma once

#include "ui/dialogocomune.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>

namespace Brivona::Prove {

// The menu a right click in the middle of the widget (of its viewport, for a
// scroll area) opens (non-blocking).
inline QMenu *MenuAperto(QWidget *controllo) {
    const auto *area = qobject_cast<QAbstractScrollArea *>(controllo);
    QWidget *dove = area ? area->viewport() : controllo;
    // Through the window, as the platform delivers a click: the context menu
    // event is made from the press.
    QWidget *finestra = controllo->window();
    QTest::mouseClick(finestra->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      dove->mapTo(finestra, dove->rect().center()));
    QMenu *menu = nullptr;
    [&] {
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    }();
    return menu;
}

inline QAction *Azione(QMenu *menu, const QString &testo) {
    for (QAction *a : menu->actions()) {
        if (a->text() == testo) {
            return a;
        }
    }
    return nullptr;
}

inline QAction *Azione(QMenu *menu, const char *testo) {
    return Azione(menu, QString::fromUtf8(testo));
}

// Chooses a command of an open menu as a user does, with a click on its item;
// the menu closes and deletes itself. The loop then runs on until the
// command, which starts once the menu is done with the click, has run.
inline void Scegli(QMenu *menu, const char *testo) {
    QVERIFY2(menu != nullptr, testo);
    QAction *azione = Azione(menu, testo);
    QVERIFY2(azione != nullptr, testo);
    const QPointer<QMenu> aperto(menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(azione).center());
    QTRY_VERIFY(aperto.isNull());
    QTest::qWait(20);
}

// Opens the submenu of an open menu with a click on its item.
inline QMenu *Sottomenu(QMenu *menu, const char *testo) {
    QAction *azione = menu ? Azione(menu, testo) : nullptr;
    if (!azione || !azione->menu()) {
        qWarning("no submenu %s", testo);
        return nullptr;
    }
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(azione).center());
    [&] {
        QTRY_VERIFY(azione->menu()->isVisible());
    }();
    return azione->menu();
}

// Closes the popup a test left open, if any.
inline void ChiudiMenuAperto() {
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
    }
}

// The items' texts, "-" for a separator.
inline QStringList Testi(QMenu *menu) {
    QStringList testi;
    for (QAction *a : menu->actions()) {
        testi << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return testi;
}

// Answers every save dialog with one path and filter, and records the requests.
struct Risposte {
    QString percorso;
    int filtro = 0; // 0-based
    bool conferma = true;
    QList<RichiestaDialogo> richieste;
    RisponditoreDialogo Risponditore() {
        return [this](const RichiestaDialogo &richiesta) {
            richieste.append(richiesta);
            RispostaDialogo risposta;
            risposta.confermato = conferma;
            risposta.percorso = percorso;
            risposta.filtroScelto = filtro;
            return risposta;
        };
    }
};

} // namespace Brivona::Prove
