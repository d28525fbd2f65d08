/*
 * Turns a request into a Qt file, page-setup or print dialog and the user's choice back into an
 * answer. Mostra prepares the printer's range beforehand or makes the returned paths absolute
 * afterwards; Esegui, in between, asks the installed answerer or builds the dialog on the stack.
 * File requests pass through Configura, and DialogoFile completes a typed name on accept with the
 * same filter helper that Configura uses for the default suffix. The answerer and the lazily made
 * printer are the state that lasts between calls.
 */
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

// Defined here because the header only forward-declares QPrinter, and unique_ptr needs the
// complete type to delete it.
DialogoComune::~DialogoComune() = default;

void DialogoComune::ImpostaRisponditore(RisponditoreDialogo risponditore) {
    m_risponditore = std::move(risponditore);
}

// The printer is never replaced once made, so the reference holds for this object's lifetime and
// settings chosen in one dialog are still there in the next.
QPrinter &DialogoComune::Stampante() {
    if (!m_stampante)
        m_stampante = std::make_unique<QPrinter>();
    return *m_stampante;
}

QStringList DialogoComune::FiltriQt(const QString &filter) {
    QStringList filtri;
    const QStringList parti = filter.split(QLatin1Char('|'));
    // Parts are taken two by two; a last description without a pattern is dropped, so "A|*.a|B"
    // gives one entry.
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        const QString descrizione = parti.at(i).trimmed();
        QString modelli = parti.at(i + 1).trimmed();
        // Qt separates patterns with spaces: "*.png;*.jpg" becomes "*.png *.jpg".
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

QString DialogoComune::EstensioneFiltro(const QString &filtro) {
    const qsizetype apre = filtro.lastIndexOf(QLatin1Char('('));
    const qsizetype chiude = filtro.lastIndexOf(QLatin1Char(')'));
    // Without a closed pair of parentheses the whole text is read as the pattern list, so a bare
    // "*.png" works too.
    const QString modelli = apre >= 0 && chiude > apre ? filtro.mid(apre + 1, chiude - apre - 1) : filtro;
    for (const QString &modello : modelli.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Drops the leading "*."; "*.*" leaves "*", which the wildcard test below rejects, and the
        // search goes on to the next pattern.
        const QString estensione = modello.mid(2);
        if (modello.startsWith(QLatin1String("*.")) && !estensione.isEmpty() &&
            !estensione.contains(QLatin1Char('*')) && !estensione.contains(QLatin1Char('?')))
            return estensione;
    }
    return QString();
}

bool DialogoComune::HaEstensione(const QString &nome) {
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    // A name without a dot or ending in one has no extension, and the size test also keeps at()
    // within the string.
    if (punto < 0 || punto + 1 >= nome.size() || !nome.at(punto + 1).isLetter())
        return false;
    for (qsizetype i = punto + 1; i < nome.size(); ++i) {
        if (!nome.at(i).isLetterOrNumber())
            return false;
    }
    return true;
}

namespace {

// The save dialog that gives a name without extension the filter's. The
// file dialog adds its default suffix only to a name with no "." at all;
// "Spettro-q=1.5" gets it here, before the dialog's own overwrite question.
class DialogoFile : public QFileDialog {
public:
    DialogoFile(QWidget *genitore, bool estensioneDalFiltro)
        : QFileDialog(genitore), m_estensioneDalFiltro(estensioneDalFiltro) {}

    void accept() override {
        if (m_estensioneDalFiltro && acceptMode() == QFileDialog::AcceptSave) {
            const QStringList scelti = selectedFiles();
            const QString estensione = DialogoComune::EstensioneFiltro(selectedNameFilter());
            if (scelti.size() == 1 && !estensione.isEmpty()) {
                const QFileInfo file(scelti.constFirst());
                // A folder is left alone for the base class to handle. With "*.txt" chosen,
                // "Spettro-q=1.5" becomes "Spettro-q=1.5.txt", because the character after its
                // last dot is a digit.
                if (!file.isDir() && !file.fileName().isEmpty() &&
                    !DialogoComune::HaEstensione(file.fileName()))
                    selectFile(file.fileName() + QLatin1Char('.') + estensione);
            }
        }
        QFileDialog::accept();
    }

private:
    bool m_estensioneDalFiltro;
};

} // namespace

void DialogoComune::Configura(QFileDialog &dialogo, const RichiestaDialogo &richiesta) {
    // Qt's own dialog also routes its Save button through accept(), which DialogoFile overrides.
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
    // Qt's option is the negative of the flag: a request without ConfermaSovrascrittura gets no
    // overwrite question.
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
    // Runs after selectNameFilter because it reads the filter now selected. The signal keeps the
    // suffix in step when the user picks another filter; one such as "*.*" gives an empty suffix
    // and so clears it.
    if (salva && richiesta.estensioneDalFiltro) {
        dialogo.setDefaultSuffix(EstensioneFiltro(dialogo.selectedNameFilter()));
        QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString &filtro) {
            dialogo.setDefaultSuffix(EstensioneFiltro(filtro));
        });
    }
    if (!richiesta.cartella.isEmpty())
        dialogo.setDirectory(richiesta.cartella);
    // Comes after setDirectory, so that an offered name carrying an absolute folder has the last
    // word on where the dialog opens.
    if (!richiesta.nomeFile.isEmpty())
        dialogo.selectFile(richiesta.nomeFile);
}

RispostaDialogo DialogoComune::Esegui(const RichiestaDialogo &richiesta) {
    // An answerer stands in for file and printer dialogs alike; Mostra still makes its confirmed
    // file paths absolute.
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
        // Both options are the negative of their flags, so a request with flags 0 offers the
        // selection and the page range.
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
    DialogoFile dialogo(m_genitore, richiesta.estensioneDalFiltro);
    Configura(dialogo, richiesta);
    // An accepted dialog without a file counts as a cancel, which also protects constFirst() below
    // from an empty list.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return risposta;
    risposta.confermato = true;
    risposta.percorso = dialogo.selectedFiles().constFirst();
    risposta.percorsi = dialogo.selectedFiles();
    // indexOf gives -1 when the selected filter is not in the request's list, for example when
    // that list is empty; the answer then says 0.
    risposta.filtroScelto = qMax(0, int(richiesta.filtri.indexOf(dialogo.selectedNameFilter())));
    return risposta;
}

RispostaDialogo DialogoComune::Mostra(const RichiestaDialogo &richiesta) {
    if (richiesta.tipo == TipoDialogo::Stampante) {
        // NessunaSelezione wins when both flags are set: 0x1 | 0x4 prints all pages.
        const bool selezione = (richiesta.flags & FlagStampante::Selezione) &&
                               !(richiesta.flags & FlagStampante::NessunaSelezione);
        // Set on each printer request, since the shared printer would otherwise keep the range of
        // the previous one. It must precede Esegui, which reads it back to open the print dialog.
        Stampante().setPrintRange(selezione ? QPrinter::Selection : QPrinter::AllPages);
        return Esegui(richiesta);
    }
    RispostaDialogo risposta = Esegui(richiesta);
    if (risposta.confermato) {
        // Made absolute first, so the list filled from it below starts with the same path.
        // Relative paths, which an answerer may give, are resolved against the current folder; an
        // unconfirmed answer passes through unchanged.
        risposta.percorso = QFileInfo(risposta.percorso).absoluteFilePath();
        if (risposta.percorsi.isEmpty())
            risposta.percorsi = QStringList{risposta.percorso};
        for (QString &p : risposta.percorsi)
            p = QFileInfo(p).absoluteFilePath();
    }
    return risposta;
}

} // namespace Brivona
