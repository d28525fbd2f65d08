/*
 * Turns key presses into focus moves and decimal characters, and selects a box's text as it gains
 * the focus. AnteprimaTasti filters the key presses of a window's controls and passes them first
 * to GestisciKeyDown, then to GestisciKeyPress. The two share one note, set by the first and used
 * up by the second, so that order matters. SelezioneAlFuoco works apart from them and shares only
 * SelezionaTesto.
 */
#include "ordinanza/tastiera.h"

#include "numtext/fonteregionale.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace Brivona {

namespace {
const char *const ProprietaTabIndex = "TabIndex";

// The control of the window that holds the focus, or contains the widget
// that does (a chart's viewport, a table's editor).
QWidget *ControlloAttivo(QWidget *finestra) {
    QWidget *w = finestra->focusWidget();
    // Climbs from the focused widget to the nearest ancestor with a tab index. Reaching the
    // window, or running out of parents, gives nullptr.
    while (w && w != finestra && TabIndex(w) < 0)
        w = w->parentWidget();
    return w == finestra ? nullptr : w;
}

// One note for the whole program, shared by its windows; the local static starts out false.
bool &Tastierino() noexcept {
    static bool premuto = false;
    return premuto;
}
} // namespace

bool PuntoTastierino() noexcept {
    return Tastierino();
}

void ImpostaPuntoTastierino(bool premuto) noexcept {
    Tastierino() = premuto;
}

std::int16_t CodiceTasto(const QKeyEvent &evento) noexcept {
    switch (evento.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TastoInvio;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        // The modifier tells the keypad's key from the same character on the main keyboard, which
        // gives 0 and is typed unchanged.
        return (evento.modifiers() & Qt::KeypadModifier) ? TastoDecimaleTastierino : 0;
    default:
        return 0;
    }
}

int TabIndex(const QWidget *controllo) {
    if (!controllo)
        return -1;
    bool ok = false;
    const int indice = controllo->property(ProprietaTabIndex).toInt(&ok);
    return ok ? indice : -1;
}

void ImpostaTabIndex(QWidget *controllo, int indice) {
    controllo->setProperty(ProprietaTabIndex, indice);
}

void GestisciKeyDown(std::int16_t &codiceTasto, QWidget *finestra) {
    if (codiceTasto == TastoInvio) {
        if (finestra)
            ControlloSuccessivo(finestra);
    } else if (codiceTasto == TastoDecimaleTastierino) {
        ImpostaPuntoTastierino(true);
    }
}

void GestisciKeyPress(QChar &carattere) {
    if (!PuntoTastierino())
        return;
    // Whatever character arrives while the note is set is replaced; clearing the note at once
    // limits that to one character.
    carattere = FonteRegionale::Correnti().decimale;
    ImpostaPuntoTastierino(false);
}

void ControlloSuccessivo(QWidget *finestra) {
    if (!finestra)
        return;
    const QWidget *attivo = ControlloAttivo(finestra);
    if (!attivo)
        return;
    // Worked out once, before the focus moves: from index 4 the target stays 5 for the whole loop.
    // With several controls at 5, the last one that accepts the focus keeps it.
    const auto successivo = static_cast<std::int16_t>(TabIndex(attivo) + 1);
    const QList<QWidget *> controlli = finestra->findChildren<QWidget *>();
    for (QWidget *controllo : controlli) {
        if (TabIndex(controllo) != successivo)
            continue;
        // setFocus ignores the focus policy, so NoFocus has to be tested here. Visibility is asked
        // relative to the window, whose own state then doesn't count.
        if (!controllo->isEnabled() || !controllo->isVisibleTo(finestra) ||
            controllo->focusPolicy() == Qt::NoFocus)
            continue;
        controllo->setFocus(Qt::OtherFocusReason);
        SelezionaTesto(controllo);
    }
}

bool SelezionaTesto(QWidget *controllo) {
    if (auto *riga = qobject_cast<QLineEdit *>(controllo)) {
        riga->setSelection(0, int(riga->text().size()));
        return true;
    }
    if (auto *testo = qobject_cast<QTextEdit *>(controllo)) {
        testo->selectAll();
        return true;
    }
    if (auto *testo = qobject_cast<QPlainTextEdit *>(controllo)) {
        testo->selectAll();
        return true;
    }
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(controllo)) {
        spin->selectAll();
        return true;
    }
    return false;
}

AnteprimaTasti::AnteprimaTasti(QWidget *finestra) : QObject(finestra), m_finestra(finestra) {
    Installa();
}

void AnteprimaTasti::Installa() {
    if (!m_finestra)
        return;
    const QList<QWidget *> controlli = m_finestra->findChildren<QWidget *>();
    for (QWidget *controllo : controlli) {
        // Calling Installa again leaves one installation per control, so a key isn't handled
        // twice.
        controllo->removeEventFilter(this);
        controllo->installEventFilter(this);
    }
}

bool AnteprimaTasti::eventFilter(QObject *oggetto, QEvent *evento) {
    if (evento->type() != QEvent::KeyPress || m_inoltro || !m_finestra)
        return false;
    // A key a control leaves unhandled travels on to its parents: only its
    // first stop, the focused widget, is the key's own event.
    if (oggetto != m_finestra->focusWidget())
        return false;
    auto *tasto = static_cast<QKeyEvent *>(evento);
    // Taken before GestisciKeyDown, which may move the focus: the click and the replaced key still
    // go to the control the key was typed in.
    auto *destinatario = static_cast<QWidget *>(oggetto);

    std::int16_t codice = CodiceTasto(*tasto);
    GestisciKeyDown(codice, m_finestra);
    // The key then reaches the control it was typed in: Enter presses a
    // command button, which on its own takes only Space (Enter only when it
    // is a dialog's default button).
    if (codice == TastoInvio) {
        if (auto *pulsante = qobject_cast<QPushButton *>(destinatario)) {
            pulsante->click();
            return true;
        }
    }

    const QString testo = tasto->text();
    if (testo.size() != 1)
        return false;
    QChar carattere = testo.at(0);
    GestisciKeyPress(carattere);
    // With "," as the regional character, a keypad "." becomes "," and is sent anew below; with
    // "." nothing changed and the original event goes on.
    if (carattere == testo.at(0))
        return false;
    // The control receives the key with the replaced character.
    const int chiave = carattere == QLatin1Char(',') ? Qt::Key_Comma : Qt::Key_Period;
    QKeyEvent sostituto(QEvent::KeyPress, chiave, tasto->modifiers(), QString(carattere),
                        tasto->isAutoRepeat());
    // The substitute passes through this same filter; the flag lets it go straight to the control.
    m_inoltro = true;
    QCoreApplication::sendEvent(destinatario, &sostituto);
    m_inoltro = false;
    // Swallows the original key, which would otherwise be typed besides its substitute.
    return true;
}

SelezioneAlFuoco::SelezioneAlFuoco(QWidget *casella) : QObject(casella) {
    casella->installEventFilter(this);
}

bool SelezioneAlFuoco::eventFilter(QObject *oggetto, QEvent *evento) {
    auto *casella = static_cast<QWidget *>(oggetto);
    switch (evento->type()) {
    case QEvent::FocusIn:
        SelezionaTesto(casella);
        // The filter runs before the box handles the event, so the click's cursor placement comes
        // after this selection; the flag asks for another one on release.
        m_daClic = static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason;
        break;
    case QEvent::MouseButtonRelease:
        if (m_daClic) {
            m_daClic = false;
            auto *riga = qobject_cast<QLineEdit *>(casella);
            if (!riga || !riga->hasSelectedText())
                SelezionaTesto(casella);
        }
        break;
    case QEvent::FocusOut:
        m_daClic = false;
        break;
    default:
        break;
    }
    // The event is only observed: the box still does its own handling.
    return false;
}

} // namespace Brivona
