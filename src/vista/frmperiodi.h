// "Periodi propri...": the window where the user pastes or types the
// structure's own periods (from a modal analysis) and reads the spectra of a
// window at each of them. Any window whose value gives ordinateAiPeriodi
// can open it.
#pragma once

#include "formati/periodipropri.h"
#include "ui/salvacondialogo.h"
#include "vista/vistafinestra.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace Brivona {

class ModelloPeriodi;

// The text of a refused entry as the window lists it:
// "Riga 3, «abc»: non è un numero".
QString TestoRifiuto(const PeriodoRifiutato &rifiuto);

// A window of its own over the window it serves, which owns it. The box
// "txtPeriodi" takes the periods as LeggiPeriodi reads them with "," or "."
// as the decimal mark and no grouping (NumeroConPuntoOVirgola), whatever the
// regional settings (one per line, or parted by blanks or semicolons; up to
// PeriodiMassimi, the entries beyond counted in one line, not read; beyond
// 1000 refusals the rest are counted too). At every change of the text, and
// at every change of what the window shows, the table "tabPeriodi" shows T,
// f and the window's ordinates at each period (its value's
// ordinateAiPeriodi: for the document window Sd and the checked spectra with
// its damping), each number TestoOrdinata with the regional decimal
// character; "txtRifiuti" lists the refused entries, one TestoRifiuto a
// line, and shows only when there are some. "Copia" puts TestoPeriodiAppunti
// (the window's decimal character) on the clipboard; "Esporta CSV..." saves
// CsvPeriodi through the window's save dialog, offering "<nomeFile>-periodi.csv"; both wait for a period to
// be read; "Esporta Excel..." saves the same table as a workbook. The title is "Periodi propri -"
// and the window's own.
class frmPeriodi : public QWidget {
    Q_OBJECT
public:
    explicit frmPeriodi(FinestraVista &finestra);
    ~frmPeriodi() override;

    const ElencoPeriodi &Elenco() const noexcept { return m_elenco; }
    const OrdinatePeriodi &Ordinate() const noexcept { return m_ordinate; }

    void Copia();
    EsitoSalvataggio EsportaCsv();
    // The same table as an Excel workbook (sheet "Periodi", then "Dati").
    EsitoSalvataggio EsportaXlsx();

private:
    void Aggiorna();
    void AggiornaTitolo();

    FinestraVista &m_finestra;
    ElencoPeriodi m_elenco;
    OrdinatePeriodi m_ordinate;
    ModelloPeriodi *m_modello;
    QPlainTextEdit *m_txtPeriodi;
    QTableView *m_tabPeriodi;
    QLabel *m_lblRifiuti;
    QPlainTextEdit *m_txtRifiuti;
    QPushButton *m_cmdCopia;
    QPushButton *m_cmdEsportaCsv;
    QPushButton *m_cmdEsportaXlsx;
};

// Shows the periods window of the window, raised and active: made at the
// first call, the same one (with its text) at the next, while the window
// lives.
frmPeriodi &MostraPeriodiPropri(FinestraVista &finestra);

} // namespace Brivona
