/*
 * Turns the periods typed in a box into a table of ordinates, a list of refusals and the copied or
 * exported data. Aggiorna is the hub: a change of the text or of the served window runs it, and it
 * reads the text, asks the served window for the ordinates and keeps them in m_ordinate. The table
 * model gets its own copy, while Copia and the two exports work from m_ordinate, so they give what
 * the last Aggiorna left. MostraPeriodiPropri is the way in, and makes at most one such window per
 * served window.
 */
#include "vista/frmperiodi.h"

#include "numtext/fonteregionale.h"
#include "numtext/lettura.h"
#include "vista/cartellavista.h"
#include "vista/esportavista.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace Brivona {

namespace {

// The refused entries the window lists before it only counts them.
constexpr qsizetype RifiutiElencati = 1000;

} // namespace

// The ordinates as the table shows them: one row per period, the texts made
// when asked for.
class ModelloPeriodi : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Rows and columns can both change with new ordinates, so the whole model is reset, not
    // updated cell by cell. The titles come from the same ordinates and set the column count, so
    // the two must be replaced together, between the begin and end calls.
    void Imposta(const OrdinatePeriodi &ordinate, QChar decimale) {
        beginResetModel();
        m_ordinate = ordinate;
        m_titoli = IntestazioniPeriodi(ordinate);
        m_decimale = decimale;
        endResetModel();
    }

    int rowCount(const QModelIndex &genitore = {}) const override {
        // A flat table: a valid parent is a cell, and cells have no children.
        return genitore.isValid() ? 0 : int(m_ordinate.periodi.size());
    }
    int columnCount(const QModelIndex &genitore = {}) const override {
        return genitore.isValid() ? 0 : int(m_titoli.size());
    }
    QVariant data(const QModelIndex &indice, int ruolo = Qt::DisplayRole) const override {
        if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) {
            return {};
        }
        if (ruolo == Qt::TextAlignmentRole) {
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
        if (ruolo != Qt::DisplayRole && ruolo != Qt::AccessibleTextRole) {
            return {};
        }
        // Columns 0 and 1 are made from the period itself, the others from valori, shifted by two:
        // for T = 0.5 column 1 shows the frequency 2, and column 3 reads valori[riga][1]. Each row
        // of valori must therefore hold a value for every title after the second, and T must not
        // be zero.
        const std::size_t riga = std::size_t(indice.row());
        const double T = m_ordinate.periodi[riga];
        switch (indice.column()) {
        case 0:
            return TestoOrdinata(T, m_decimale);
        case 1:
            return TestoOrdinata(1.0 / T, m_decimale);
        default:
            return TestoOrdinata(m_ordinate.valori[riga][std::size_t(indice.column() - 2)], m_decimale);
        }
    }
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override {
        if (ruolo != Qt::DisplayRole) {
            return {};
        }
        if (orientamento == Qt::Horizontal) {
            return sezione >= 0 && sezione < m_titoli.size() ? QVariant(m_titoli[sezione]) : QVariant();
        }
        // Rows are numbered from 1 by their place in the table, which need not be the line of the
        // text box that the refusals quote.
        return sezione + 1;
    }

private:
    OrdinatePeriodi m_ordinate;
    QStringList m_titoli;
    QChar m_decimale = QLatin1Char('.');
};

QString TestoRifiuto(const PeriodoRifiutato &rifiuto) {
    // The text and the reason go in through one two-argument arg call, which fills both places in
    // a single pass. With chained calls, a typed entry such as "%3" would itself be taken for a
    // place to fill.
    return QStringLiteral("Riga %1, \u00AB%2\u00BB: %3").arg(rifiuto.riga).arg(rifiuto.testo, rifiuto.motivo);
}

// Qt::Window gives a window of its own although it has a parent, and the parent still deletes it.
// The model and the controls are children of this window in turn, so nothing here is deleted by
// hand.
frmPeriodi::frmPeriodi(FinestraVista &finestra)
    : QWidget(&finestra.Widget(), Qt::Window), m_finestra(finestra), m_modello(new ModelloPeriodi(this)),
      m_txtPeriodi(new QPlainTextEdit(this)), m_tabPeriodi(new QTableView(this)),
      m_lblRifiuti(new QLabel(this)), m_txtRifiuti(new QPlainTextEdit(this)),
      m_cmdCopia(new QPushButton(QStringLiteral("Copia"), this)),
      m_cmdEsportaCsv(new QPushButton(QStringLiteral("Esporta CSV..."), this)),
      m_cmdEsportaXlsx(new QPushButton(QStringLiteral("Esporta Excel..."), this)) {
    setObjectName(QStringLiteral("frmPeriodi"));
    auto *lblPeriodi = new QLabel(
        QStringLiteral("Periodi propri T [s], uno per riga o separati da spazi o punti e virgola:"), this);
    lblPeriodi->setWordWrap(true);
    lblPeriodi->setObjectName(QStringLiteral("lblPeriodi"));
    lblPeriodi->setBuddy(m_txtPeriodi);
    m_txtPeriodi->setObjectName(QStringLiteral("txtPeriodi"));
    m_txtPeriodi->setAccessibleName(QStringLiteral("Periodi propri T [s]"));
    // Tab would otherwise put a tab character in the text, and the keyboard could not leave the
    // box with it.
    m_txtPeriodi->setTabChangesFocus(true);
    m_lblRifiuti->setObjectName(QStringLiteral("lblRifiuti"));
    m_lblRifiuti->setText(QStringLiteral("Voci rifiutate:"));
    m_lblRifiuti->setBuddy(m_txtRifiuti);
    m_txtRifiuti->setObjectName(QStringLiteral("txtRifiuti"));
    m_txtRifiuti->setAccessibleName(QStringLiteral("Voci rifiutate"));
    m_txtRifiuti->setReadOnly(true);
    m_txtRifiuti->setTabChangesFocus(true);
    // About seven lines of text at most, so that a long list scrolls and leaves the height to the
    // periods box above.
    m_txtRifiuti->setMaximumHeight(fontMetrics().height() * 7);
    m_txtRifiuti->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tabPeriodi->setObjectName(QStringLiteral("tabPeriodi"));
    m_tabPeriodi->setAccessibleName(QStringLiteral("Ordinate ai periodi propri"));
    m_tabPeriodi->setModel(m_modello);
    m_tabPeriodi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for the longest general text of a float, without measuring rows.
    m_tabPeriodi->horizontalHeader()->setDefaultSectionSize(
        fontMetrics().horizontalAdvance(QStringLiteral("-0,0001234567")) + 12);
    m_tabPeriodi->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tabPeriodi->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_cmdCopia->setObjectName(QStringLiteral("cmdCopia"));
    m_cmdEsportaCsv->setObjectName(QStringLiteral("cmdEsportaCsv"));
    m_cmdEsportaXlsx->setObjectName(QStringLiteral("cmdEsportaXlsx"));
    auto *cmdChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));

    auto *sinistra = new QVBoxLayout;
    sinistra->addWidget(lblPeriodi);
    sinistra->addWidget(m_txtPeriodi, 1);
    sinistra->addWidget(m_lblRifiuti);
    sinistra->addWidget(m_txtRifiuti);
    auto *centro = new QHBoxLayout;
    centro->addLayout(sinistra, 1);
    centro->addWidget(m_tabPeriodi, 3);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_cmdCopia);
    pulsanti->addWidget(m_cmdEsportaCsv);
    pulsanti->addWidget(m_cmdEsportaXlsx);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdChiudi);
    auto *colonna = new QVBoxLayout(this);
    colonna->addLayout(centro, 1);
    colonna->addLayout(pulsanti);
    resize(900, 460);

    connect(m_txtPeriodi, &QPlainTextEdit::textChanged, this, &frmPeriodi::Aggiorna);
    // This window is passed as the context, which ends the action with it: the lambda holds a bare
    // this.
    m_finestra.AlCambiamento(*this, [this] { Aggiorna(); });
    connect(&m_finestra.Widget(), &QWidget::windowTitleChanged, this, &frmPeriodi::AggiornaTitolo);
    connect(m_cmdCopia, &QPushButton::clicked, this, &frmPeriodi::Copia);
    connect(m_cmdEsportaCsv, &QPushButton::clicked, this, [this] { EsportaCsv(); });
    connect(m_cmdEsportaXlsx, &QPushButton::clicked, this, [this] { EsportaXlsx(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QWidget::close);
    // No signal has come yet, so the first pass is made by hand, once all controls and the model
    // are in place. It sets the title, the table, the visibility of the refusals and the state of
    // the buttons.
    AggiornaTitolo();
    Aggiorna();
    m_txtPeriodi->setFocus(Qt::OtherFocusReason);
}

frmPeriodi::~frmPeriodi() = default;

void frmPeriodi::AggiornaTitolo() {
    setWindowTitle(QStringLiteral("Periodi propri - ") + m_finestra.Widget().windowTitle());
}

void frmPeriodi::Aggiorna() {
    // The windows added beside the ordinance's take "," and "." alike as the
    // decimal mark, with no grouping: "0.48" is 0,48 s in every language.
    m_elenco = LeggiPeriodi(m_txtPeriodi->toPlainText(), NumeroConPuntoOVirgola,
                            std::numeric_limits<double>::infinity(), OltreIMassimi::Contate);
    // The function is asked for again at each pass, since the served window may have changed. When
    // it is empty the ordinates are emptied too: the table clears and the buttons go off, but the
    // refusals are still listed.
    const auto ordinate = m_finestra.OrdinateAiPeriodi();
    m_ordinate = ordinate ? ordinate(m_elenco.periodi) : OrdinatePeriodi{};
    m_modello->Imposta(m_ordinate, m_finestra.Ambiente().Separatori().decimale);
    // A long paste lists its first refusals and counts the rest, so that a
    // keystroke never rebuilds a list of thousands of lines.
    QStringList rifiuti;
    for (qsizetype i = 0; i < m_elenco.rifiuti.size() && i < RifiutiElencati; ++i) {
        rifiuti << TestoRifiuto(m_elenco.rifiuti[i]);
    }
    // With exactly 1000 refusals all are listed and no count follows; with 1003 the last line
    // counts the other 3.
    if (m_elenco.rifiuti.size() > RifiutiElencati) {
        rifiuti
            << QStringLiteral("... e altre %1 voci rifiutate").arg(m_elenco.rifiuti.size() - RifiutiElencati);
    }
    if (m_elenco.nonLette == 1) {
        rifiuti << QStringLiteral("Riga %1: 1 voce oltre i %2 periodi, non letta")
                       .arg(m_elenco.primaRigaNonLetta)
                       .arg(PeriodiMassimi);
    } else if (m_elenco.nonLette > 1) {
        rifiuti << QStringLiteral("Righe %1-%2: %3 voci oltre i %4 periodi, non lette")
                       .arg(m_elenco.primaRigaNonLetta)
                       .arg(m_elenco.ultimaRigaNonLetta)
                       .arg(m_elenco.nonLette)
                       .arg(PeriodiMassimi);
    }
    // Only the periods box has its textChanged connected, so filling this one does not start
    // Aggiorna again.
    m_txtRifiuti->setPlainText(rifiuti.join(QLatin1Char('\n')));
    m_lblRifiuti->setVisible(!rifiuti.isEmpty());
    m_txtRifiuti->setVisible(!rifiuti.isEmpty());
    // The buttons follow the ordinates, not the periods read: periods for which the window gave no
    // ordinates leave nothing to export.
    const bool periodi = !m_ordinate.periodi.empty();
    m_cmdCopia->setEnabled(periodi);
    m_cmdEsportaCsv->setEnabled(periodi);
    m_cmdEsportaXlsx->setEnabled(periodi);
}

void frmPeriodi::Copia() {
    // Callers can reach this without the button, so the check is made here too; the clipboard then
    // keeps what it had.
    if (m_ordinate.periodi.empty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(
        TestoAppuntiTabella(TabellaPeriodi(m_ordinate), m_finestra.Ambiente().Separatori().decimale));
}

// With no ordinates it reports Annullato without opening the dialog. The content is made from
// m_ordinate when the save asks for it, whatever file was chosen.
EsitoSalvataggio frmPeriodi::EsportaCsv() {
    if (m_ordinate.periodi.empty()) {
        return EsitoSalvataggio::Annullato;
    }
    return SalvaDaFinestra(m_finestra, QStringLiteral("Esporta CSV dei periodi propri"),
                           QStringLiteral("File CSV (*.csv)|*.csv"),
                           m_finestra.Vista().nomeFile + QStringLiteral("-periodi.csv"),
                           [this](const SceltaFile &) { return CsvPeriodi(m_ordinate); });
}

EsitoSalvataggio frmPeriodi::EsportaXlsx() {
    if (m_ordinate.periodi.empty()) {
        return EsitoSalvataggio::Annullato;
    }
    // One value serves both the workbook and the offered name, so the two describe the same state
    // of the window.
    const VistaFinestra vista = m_finestra.Vista();
    const QByteArray cartella =
        BytesCartella(m_finestra, CartellaDellaVista(vista, QStringLiteral("Periodi"), CsvPeriodi(m_ordinate),
                                                     m_finestra.Ambiente().Separatori().decimale));
    // The workbook is made before the dialog opens, so a failure ends here and the user is not
    // asked for a file name.
    if (cartella.isEmpty()) {
        return EsitoSalvataggio::Fallito;
    }
    return SalvaDaFinestra(m_finestra, QStringLiteral("Esporta Excel dei periodi propri"),
                           QStringLiteral("Cartella di lavoro Excel (*.xlsx)|*.xlsx"),
                           vista.nomeFile + QStringLiteral("-periodi.xlsx"),
                           [&cartella](const SceltaFile &) { return cartella; });
}

frmPeriodi &MostraPeriodiPropri(FinestraVista &finestra) {
    // No pointer is kept anywhere: the served window's direct children are the record of whether
    // one exists. Closing only hides it, as it is not set to be deleted on close, so it is found
    // again with its text.
    auto *periodi = finestra.Widget().findChild<frmPeriodi *>(QString(), Qt::FindDirectChildrenOnly);
    const bool nuova = periodi == nullptr;
    if (nuova) {
        periodi = new frmPeriodi(finestra);
    }
    // Shown before it is placed, because the frame's size is known only once the window system has
    // decorated it. A window found again is not placed anew and stays where the user left it.
    periodi->show();
    if (nuova) {
        // A window of its own opens inside the screen: over the window it
        // serves, moved (and shrunk if it must) into the screen's free area.
        QScreen *schermo = finestra.Widget().screen();
        if (schermo != nullptr) {
            const QRect libero = schermo->availableGeometry();
            QRect g = periodi->frameGeometry();
            // resize takes the size without the frame, move the position with it. A frame of 916 x
            // 499 around 900 x 460 gives 16 x 39; on a free area 800 wide the frame shrinks to 800
            // and the inside to 784.
            const QSize cornice = g.size() - periodi->geometry().size();
            g.setSize(g.size().boundedTo(libero.size()));
            g.moveCenter(finestra.Widget().mapToGlobal(finestra.Widget().rect().center()));
            // QRect::right() is left + width - 1, hence the + 1: in a free area from 0 to 1919, a
            // frame 916 wide can start at 1004 at most. std::clamp needs its lower bound not above
            // the upper, which the shrinking above ensures.
            g.moveLeft(std::clamp(g.left(), libero.left(), libero.right() - g.width() + 1));
            g.moveTop(std::clamp(g.top(), libero.top(), libero.bottom() - g.height() + 1));
            periodi->resize(g.size() - cornice);
            periodi->move(g.topLeft());
        }
    }
    periodi->raise();
    periodi->activateWindow();
    return *periodi;
}

} // namespace Brivona
