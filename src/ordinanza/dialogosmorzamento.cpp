/*
 * Asks for a damping percentage in one box and hands the accepted number to the document window
 * that opened the dialog. OK runs accept, which either refuses the text and leaves the dialog open
 * or stores the number and closes. ChiediSmorzamento does not wait for an answer: a handler on the
 * accepted signal passes the number to the window, and the dialog deletes itself on closing.
 */
#include "ordinanza/dialogosmorzamento.h"

#include "engine/altrispettri.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"
#include "numtext/messaggi.h"
#include "ordinanza/frmdocument.h"
#include "ui/modulodialogo.h"

#include <QFormLayout>
#include <QLineEdit>

namespace Brivona {

DialogoSmorzamento::DialogoSmorzamento(double smorzamento, QWidget *genitore, AmbienteFinestra ambiente)
    : QDialog(genitore), m_ambiente(std::move(ambiente)), m_txtSmorzamento(new QLineEdit(this)),
      m_smorzamento(smorzamento) {
    setObjectName(QStringLiteral("DialogoSmorzamento"));
    setWindowTitle(QStringLiteral("Smorzamento \u03BE"));
    m_txtSmorzamento->setObjectName(QStringLiteral("txtSmorzamento"));
    m_txtSmorzamento->setAccessibleName(QStringLiteral("Smorzamento viscoso \u03BE [%]"));
    m_txtSmorzamento->setText(TestoGenerale(smorzamento, m_ambiente.Separatori().decimale));
    m_txtSmorzamento->selectAll();

    auto *modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("Smorzamento viscoso \u03BE [%]:"), m_txtSmorzamento);
    ComponiModulo(*this, modulo);
}

void DialogoSmorzamento::accept() {
    // "," or "." as the decimal mark, no grouping, as in every window added
    // beside the ordinance's.
    const std::optional<double> xi = NumeroConPuntoOVirgola(m_txtSmorzamento->text().trimmed());
    if (!xi || !SmorzamentoValido(*xi)) {
        m_ambiente.Messaggeria().Mostra({QString::fromUtf8(TitoloApplicazione),
                                         QString::fromUtf8(MsgSmorzamento), IconaMessaggio::Avviso});
        m_txtSmorzamento->setFocus(Qt::OtherFocusReason);
        m_txtSmorzamento->selectAll();
        return;
    }
    // Stored before QDialog::accept, which emits accepted: the handler in ChiediSmorzamento reads
    // Smorzamento() at that moment and would otherwise get the old value.
    m_smorzamento = *xi;
    QDialog::accept();
}

void ChiediSmorzamento(frmDocument &finestra) {
    auto *dialogo =
        new DialogoSmorzamento(finestra.AltriSpettriScelti().Smorzamento(), &finestra, finestra.Ambiente());
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialogo, &QDialog::accepted, &finestra, [dialogo, &finestra] {
        // A copy of the choice as it stands at acceptance, with the damping replaced;
        // ImpostaAltriSpettri ignores it when nothing has changed.
        SceltaAltriSpettri scelta = finestra.AltriSpettriScelti();
        scelta.ImpostaSmorzamento(dialogo->Smorzamento());
        finestra.ImpostaAltriSpettri(scelta);
    });
    dialogo->open();
}

} // namespace Brivona
