// "Smorzamento ξ...": the small dialog that sets the damping of a document
// window's other spectra.
#pragma once

#include "vista/ambiente.h"

#include <QDialog>

class QLineEdit;

namespace Brivona {

class frmDocument;

// The refusal of a damping outside the accepted range (UTF-8).
inline constexpr const char *MsgSmorzamento =
    "Lo smorzamento viscoso \u03BE deve essere un numero da 0,5 a 30 (per cento).";

// One box "txtSmorzamento" with the damping in percent as the general number
// text with the regional decimal character, OK and Annulla. OK with a
// number from 0.5 to 30, "," or "." as its decimal mark and no grouping
// (NumeroConPuntoOVirgola), closes the dialog accepted; any other text
// shows MsgSmorzamento (title "Brivona", warning) and keeps the dialog open
// with the box's text selected. Annulla or Esc closes it with nothing changed.
class DialogoSmorzamento : public QDialog {
    Q_OBJECT
public:
    // The environment gives the message seam and the regional characters.
    explicit DialogoSmorzamento(double smorzamento, QWidget *genitore = nullptr,
                                AmbienteFinestra ambiente = {});

    // The damping accepted, % (the one given until OK is accepted).
    double Smorzamento() const noexcept { return m_smorzamento; }

    void accept() override;

private:
    AmbienteFinestra m_ambiente;
    QLineEdit *m_txtSmorzamento;
    double m_smorzamento;
};

// Opens the dialog over the window, modal to it, with its damping; once
// accepted the window's other spectra take the new damping. Returns at once.
void ChiediSmorzamento(frmDocument &finestra);

} // namespace Brivona
