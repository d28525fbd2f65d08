// The document window's context menus as a user meets them: the window
// shown with its menus, a menu opened with a right click, an item chosen with a click, the event loop running
// on until the command has run; and the save dialog answered.
#pragma once

#include "document/frmdocument.h"
#include "document/grafico.h"
#include "document/grigliavalori.h"
#include "esporta/esporta.h"
#include "support/regionalifissate.h"
#include "ui/dialogocomune.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <memory>

namespace Brivona::Prove {

// A document window with its context menus, shown, with the regional
// settings of the locale pinned while it lives.
struct Finestra {
    explicit Finestra(const QString &locale) : regionali(locale) {
        finestra = std::make_unique<frmDocument>();
        InstallaEsportazioni(*finestra);
        finestra->show();
        esposta = QTest::qWaitForWindowExposed(finestra.get());
    }
    RegionaliFissate regionali;
    std::unique_ptr<frmDocument> finestra;
    bool esposta = false;
};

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

inline QAction *Azione(QMenu *menu, const char *testo) {
    for (QAction *a : menu->actions()) {
        if (a->text() == QString::fromUtf8(testo)) {
            return a;
        }
    }
    return nullptr;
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
