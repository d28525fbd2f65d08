#include "ui/dialogocomune.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace Brivona {

DialogoComune::DialogoComune(QWidget *genitore) : m_genitore(genitore) {}

DialogoComune::~DialogoComune() = default;

void DialogoComune::ImpostaRisponditore(RisponditoreDialogo risponditore) {
    m_risponditore = std::move(risponditore);
}

QPrinter &DialogoComune::Stampante() {
    if (!m_stampante)
        m_stampante = std::make_unique<QPrinter>();
    return *m_stampante;
}

QStringList DialogoComune::FiltriQt(const QString &filter) {
    QStringList filtri;
    const QStringList parti = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        const QString descrizione = parti.at(i).trimmed();
        QString modelli = parti.at(i + 1).trimmed();
        modelli.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The file dialog takes its patterns from the last parentheses of an
        // entry: a description that already shows them is used as it is.
        if (descrizione.endsWith(QLatin1Char('(') + modelli + QLatin1Char(')')))
            filtri << descrizione;
        else
            filtri << descrizione + QStringLiteral(" (") + modelli + QLatin1Char(')');
    }
    return filtri;
}

RichiestaDialogo DialogoComune::Richiesta(TipoDialogo tipo) const {
    RichiestaDialogo richiesta;
    richiesta.tipo = tipo;
    richiesta.titolo = DialogTitle;
    richiesta.cartella = InitDir;
    richiesta.nomeFile = FileName;
    richiesta.filtri = FiltriQt(Filter);
    richiesta.filtroScelto =
        richiesta.filtri.isEmpty() ? 0 : qBound(0, FilterIndex - 1, int(richiesta.filtri.size()) - 1);
    richiesta.flags = Flags;
    return richiesta;
}

void DialogoComune::Configura(QFileDialog &dialogo, const RichiestaDialogo &richiesta) {
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    const bool salva = richiesta.tipo == TipoDialogo::Salva;
    dialogo.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (salva)
        dialogo.setFileMode(QFileDialog::AnyFile);
    else if (richiesta.flags & FlagDialogo::SelezioneMultipla)
        dialogo.setFileMode(QFileDialog::ExistingFiles);
    else if (richiesta.flags & FlagDialogo::FileEsistente)
        dialogo.setFileMode(QFileDialog::ExistingFile);
    else
        dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite,
                      !(richiesta.flags & FlagDialogo::ConfermaSovrascrittura));
    // No default suffix: a name typed without extension is kept as typed.
    dialogo.setDefaultSuffix(QString());
    if (!richiesta.titolo.isEmpty())
        dialogo.setWindowTitle(richiesta.titolo);
    if (!richiesta.filtri.isEmpty()) {
        dialogo.setNameFilters(richiesta.filtri);
        dialogo.selectNameFilter(richiesta.filtri.at(richiesta.filtroScelto));
    }
    if (!richiesta.cartella.isEmpty())
        dialogo.setDirectory(richiesta.cartella);
    if (!richiesta.nomeFile.isEmpty())
        dialogo.selectFile(richiesta.nomeFile);
}

RispostaDialogo DialogoComune::Esegui(const RichiestaDialogo &richiesta) {
    if (m_risponditore)
        return m_risponditore(richiesta);
    RispostaDialogo risposta;
    if (richiesta.tipo == TipoDialogo::Stampante) {
        if (richiesta.flags & FlagStampante::ImpostaStampante) {
            QPageSetupDialog dialogo(&Stampante(), m_genitore);
            if (!richiesta.titolo.isEmpty())
                dialogo.setWindowTitle(richiesta.titolo);
            risposta.confermato = dialogo.exec() == QDialog::Accepted;
            return risposta;
        }
        QPrintDialog dialogo(&Stampante(), m_genitore);
        if (!richiesta.titolo.isEmpty())
            dialogo.setWindowTitle(richiesta.titolo);
        dialogo.setOption(QAbstractPrintDialog::PrintSelection,
                          !(richiesta.flags & FlagStampante::NessunaSelezione));
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange,
                          !(richiesta.flags & FlagStampante::NessunIntervallo));
        dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialogo.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
        // The dialog reads the range it opens with from the printer.
        dialogo.setPrintRange(Stampante().printRange() == QPrinter::Selection
                                  ? QAbstractPrintDialog::Selection
                                  : QAbstractPrintDialog::AllPages);
        risposta.confermato = dialogo.exec() == QDialog::Accepted;
        return risposta;
    }
    QFileDialog dialogo(m_genitore);
    Configura(dialogo, richiesta);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return risposta;
    risposta.confermato = true;
    risposta.percorso = dialogo.selectedFiles().constFirst();
    risposta.filtroScelto = qMax(0, int(richiesta.filtri.indexOf(dialogo.selectedNameFilter())));
    return risposta;
}

bool DialogoComune::Concludi(const RispostaDialogo &risposta) {
    if (!risposta.confermato) {
        if (CancelError)
            throw ErroreDialogo{ErroreAnnullato};
        return false;
    }
    return true;
}

bool DialogoComune::MostraFile(TipoDialogo tipo) {
    const RispostaDialogo risposta = Esegui(Richiesta(tipo));
    if (!Concludi(risposta))
        return false;
    const QFileInfo info(risposta.percorso);
    FileName = info.absoluteFilePath();
    FileTitle = info.fileName();
    FilterIndex = risposta.filtroScelto + 1;
    return true;
}

bool DialogoComune::ShowSave() {
    return MostraFile(TipoDialogo::Salva);
}

bool DialogoComune::ShowOpen() {
    return MostraFile(TipoDialogo::Apri);
}

bool DialogoComune::ShowPrinter() {
    const RichiestaDialogo richiesta = Richiesta(TipoDialogo::Stampante);
    QPrinter &stampante = Stampante();
    const bool selezione =
        (richiesta.flags & FlagStampante::Selezione) && !(richiesta.flags & FlagStampante::NessunaSelezione);
    stampante.setPrintRange(selezione ? QPrinter::Selection : QPrinter::AllPages);
    return Concludi(Esegui(richiesta));
}

} // namespace Brivona
