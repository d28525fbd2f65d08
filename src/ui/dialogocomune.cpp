#include "ui/dialogocomune.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace Brivona {

QString RispostaDialogo::NomeFile() const {
    return QFileInfo(percorso).fileName();
}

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
        // A choice outside the list is taken as its first entry.
        const bool valido = richiesta.filtroScelto >= 0 && richiesta.filtroScelto < richiesta.filtri.size();
        dialogo.selectNameFilter(richiesta.filtri.at(valido ? richiesta.filtroScelto : 0));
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
    risposta.percorsi = dialogo.selectedFiles();
    risposta.filtroScelto = qMax(0, int(richiesta.filtri.indexOf(dialogo.selectedNameFilter())));
    return risposta;
}

RispostaDialogo DialogoComune::Mostra(const RichiestaDialogo &richiesta) {
    if (richiesta.tipo == TipoDialogo::Stampante) {
        const bool selezione = (richiesta.flags & FlagStampante::Selezione) &&
                               !(richiesta.flags & FlagStampante::NessunaSelezione);
        Stampante().setPrintRange(selezione ? QPrinter::Selection : QPrinter::AllPages);
        return Esegui(richiesta);
    }
    RispostaDialogo risposta = Esegui(richiesta);
    if (risposta.confermato) {
        risposta.percorso = QFileInfo(risposta.percorso).absoluteFilePath();
        if (risposta.percorsi.isEmpty())
            risposta.percorsi = QStringList{risposta.percorso};
        for (QString &p : risposta.percorsi)
            p = QFileInfo(p).absoluteFilePath();
    }
    return risposta;
}

} // namespace Brivona
