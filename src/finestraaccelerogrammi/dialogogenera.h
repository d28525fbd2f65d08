// "Genera accelerogrammi artificiali...": the number of histories, the seed,
// the envelope's durations, the step and the band of each history; OK and
// Annulla. Numbers with "," or "." as the decimal mark; a refused entry is
// said in the dialog's line and OK does nothing until it is mended.
#pragma once

#include "artificiali/generatore.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

namespace Brivona {

class DialogoGenera : public QDialog {
    Q_OBJECT
public:
    explicit DialogoGenera(QWidget *genitore = nullptr);
    // The inputs read, or nullopt with the reason in the dialog's line.
    std::optional<Artificiali::RichiestaGenerazione> Richiesta();

private:
    QLineEdit *m_txtNumero;
    QLineEdit *m_txtSeme;
    QLineEdit *m_txtSalita;
    QLineEdit *m_txtStazionaria;
    QLineEdit *m_txtDiscesa;
    QLineEdit *m_txtPasso;
    QLineEdit *m_txtSotto;
    QLineEdit *m_txtSopra;
    QLabel *m_lblRifiuto;
};

} // namespace Brivona
