// Keyboard and focus conveniences of the document window: Enter moves to the
// control with the next tab index, the keypad's decimal key types the
// regional decimal character, and a box's whole text is selected when it gets
// the focus.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>

class QKeyEvent;
class QWidget;

namespace Brivona {

inline constexpr std::int16_t TastoInvio = 13;
inline constexpr std::int16_t TastoDecimaleTastierino = 110;

// The key code the hooks know for a key event: TastoInvio for Return and
// Enter, TastoDecimaleTastierino for the keypad's "." or "," key, 0 for any
// other key.
std::int16_t CodiceTasto(const QKeyEvent &evento) noexcept;

// A control's tab index, kept as its "TabIndex" property; -1 when it has none.
int TabIndex(const QWidget *controllo);
void ImpostaTabIndex(QWidget *controllo, int indice);

// The note that the keypad's decimal key was pressed: set by the key-down
// hook, cleared when the character has been replaced (and at start-up).
bool PuntoTastierino() noexcept;
void ImpostaPuntoTastierino(bool premuto) noexcept;

// Enter: ControlloSuccessivo(finestra) when a window is given. The keypad's
// decimal key: the note is set. The code is never changed.
void GestisciKeyDown(std::int16_t &codiceTasto, QWidget *finestra = nullptr);

// After the keypad's decimal key, the character becomes the regional decimal
// character (FonteRegionale) and the note is cleared.
void GestisciKeyPress(QChar &carattere);

// Gives the focus to every control of the window whose tab index is the
// active control's plus one, and selects its text. A control that cannot take
// the focus (label, frame, hidden, disabled) is skipped, and so is one without
// a text; there is no wrap-around after the highest index.
void ControlloSuccessivo(QWidget *finestra);

// Selects the whole text of a line edit or text edit (cursor at its end).
// false for a control without a text.
bool SelezionaTesto(QWidget *controllo);

// Key preview for a window: every key that reaches one of its controls goes
// first through GestisciKeyDown and, when it carries a character,
// GestisciKeyPress; the control then receives the key (with the replaced
// character). Enter on a command button (QPushButton) presses it, once the
// focus has moved on.
class AnteprimaTasti : public QObject {
public:
    explicit AnteprimaTasti(QWidget *finestra);
    // Watches the window's controls; call again after adding controls.
    void Installa();

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    QPointer<QWidget> m_finestra;
    bool m_inoltro = false;
};

// Selects a box's whole text whenever it gets the focus, by keyboard or by a
// mouse click (the click's own cursor placement would undo the selection:
// it is made again when the button is released, unless the user dragged a
// selection of their own).
class SelezioneAlFuoco : public QObject {
public:
    explicit SelezioneAlFuoco(QWidget *casella);

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    bool m_daClic = false;
};

} // namespace Brivona
