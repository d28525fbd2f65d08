// The active child of the main window as the commands reach it: a document
// window has a hidden rich-text box and a caption; a browser window has only
// a caption; with no active child there is neither.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QTextEdit;

namespace Brivona {

class FinestraFiglia {
public:
    explicit FinestraFiglia(QWidget *finestra = nullptr) : m_finestra(finestra) {}

    bool Esiste() const noexcept { return !m_finestra.isNull(); }
    QWidget *Finestra() const noexcept { return m_finestra.data(); }
    // The box the file, print and edit commands work on; nullptr for a
    // window without one (a browser window) and for no window.
    QTextEdit *rtfText() const;
    // The window's caption (its title); empty for no window.
    QString Caption() const;
    // Renames the window; nothing for no window.
    void ImpostaCaption(const QString &caption) const;

private:
    QPointer<QWidget> m_finestra;
};

} // namespace Brivona
