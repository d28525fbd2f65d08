/*
 * Gives the commands one way to reach the active child: a cast to frmDocument finds the text box
 * and the document's own caption setter, while other windows use the plain window title.
 */
#include "shell/figliattivo.h"

#include "ordinanza/frmdocument.h"

namespace Brivona {

QTextEdit *FinestraFiglia::rtfText() const {
    const auto *documento = qobject_cast<const frmDocument *>(m_finestra.data());
    return documento != nullptr ? documento->rtfText() : nullptr;
}

QString FinestraFiglia::Caption() const {
    return m_finestra ? m_finestra->windowTitle() : QString();
}

void FinestraFiglia::ImpostaCaption(const QString &caption) const {
    if (auto *documento = qobject_cast<frmDocument *>(m_finestra.data())) {
        documento->ImpostaCaption(caption);
    } else if (m_finestra) {
        m_finestra->setWindowTitle(caption);
    }
}

} // namespace Brivona
