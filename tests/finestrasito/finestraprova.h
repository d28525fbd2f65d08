// The site window as a user has it in front of them, over the source
// tree's tables, and the typing helpers.
#pragma once

#include "comuni/cartellacomuni.h"
#include "finestrasito/esportasito.h"
#include "finestrasito/frmsito.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace Brivona::Prove {

template <typename T = QWidget> T *Controllo(const QWidget &finestra, const char *nome) {
    T *controllo = finestra.findChild<T *>(QString::fromLatin1(nome));
    if (!controllo)
        qFatal("no control %s", nome);
    return controllo;
}

// Replaces a box's text by typing, as a user does: select all, type.
inline void Digita(QLineEdit *casella, const QString &testo) {
    casella->setFocus(Qt::OtherFocusReason);
    casella->selectAll();
    QTest::keyClick(casella, Qt::Key_Backspace);
    QTest::keyClicks(casella, testo);
}

// Moves a combo box to the item by the arrow keys, as a user does with
// the focus on it.
inline void Scegli(QComboBox *scelta, int indice) {
    scelta->setFocus(Qt::OtherFocusReason);
    while (scelta->currentIndex() < indice) {
        QTest::keyClick(scelta, Qt::Key_Down);
    }
    while (scelta->currentIndex() > indice) {
        QTest::keyClick(scelta, Qt::Key_Up);
    }
}

// The window over the source tree's hazard tables and comuni.
struct FinestraSito {
    explicit FinestraSito(QStringList cartelle = {QStringLiteral(BRIVONA_NTC_DATI)},
                          QStringList cartelleComuni = {QStringLiteral(BRIVONA_COMUNI_DATI)},
                          AmbienteFinestra ambiente = {})
        : archivio(std::move(cartelle)), comuni(std::move(cartelleComuni)) {
        finestra = std::make_unique<frmSito>(nullptr, nullptr, &archivio, std::move(ambiente), &comuni);
        InstallaEsportazioniSito(*finestra);
        // Alone, outside the main window that sizes it, at the size the
        // tests' points on the chart and the map were chosen for.
        finestra->resize(1180, 760);
        finestra->show();
        finestra->activateWindow();
        esposta = QTest::qWaitForWindowActive(finestra.get());
    }
    // L'Aquila typed in, soil B.
    void Aquila() {
        Digita(Controllo<QLineEdit>(*finestra, "txtLatitudine"), QStringLiteral("42,3499"));
        Digita(Controllo<QLineEdit>(*finestra, "txtLongitudine"), QStringLiteral("13,3995"));
        Scegli(Controllo<QComboBox>(*finestra, "cboSuolo"), 1);
    }
    ArchivioNtc archivio;
    Comuni::CaricatoreComuni comuni;
    std::unique_ptr<frmSito> finestra;
    bool esposta = false;
};

} // namespace Brivona::Prove
