// The document window as the context menu tests have it in front of them.
#pragma once

#include "esporta/esporta.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "support/regionalifissate.h"

#include <QTest>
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

} // namespace Brivona::Prove
