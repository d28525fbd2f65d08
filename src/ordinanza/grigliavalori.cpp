/*
 * Serves a value table to a Qt table view and redoes only the work a change calls for. The view
 * hands a finished table to its model, which offers the first row and column as header data and
 * the rest as cells. MostraCurva compares a new curve with the copies kept from the last build: on
 * a match it refreshes the column widths alone, otherwise it rebuilds the texts through Imposta.
 * Geometry work asked for while the view is hidden waits until it is shown.
 */
#include "ordinanza/grigliavalori.h"

#include "numtext/twips.h"

#include <QHeaderView>
#include <algorithm>

namespace Brivona {

void ModelloTabellaValori::Imposta(TabellaValori tabella) {
    beginResetModel();
    m_tabella = std::move(tabella);
    endResetModel();
}

void ModelloTabellaValori::ImpostaColonne(std::vector<int> larghezze,
                                          std::vector<Qt::Alignment> allineamenti) {
    m_tabella.larghezze = std::move(larghezze);
    m_tabella.allineamenti = std::move(allineamenti);
    // An empty table has no corner cells to name in the signal, so nothing is emitted for it.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
    }
}

int ModelloTabellaValori::rowCount(const QModelIndex &parent) const {
    // The table's counts include the header row, so 101 table rows give 100 here; the lower bound
    // keeps an empty table at 0 instead of -1. A valid parent has no children, as the model is
    // flat.
    return parent.isValid() ? 0 : std::max(m_tabella.righe - 1, 0);
}

int ModelloTabellaValori::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : std::max(m_tabella.colonne - 1, 0);
}

QVariant ModelloTabellaValori::data(const QModelIndex &indice, int ruolo) const {
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= columnCount()) {
        return {};
    }
    const int colonna = indice.column() + 1;
    switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_tabella.Testo(indice.row() + 1, colonna);
    case Qt::TextAlignmentRole:
        // Indexed by table column, without a check: allineamenti needs an entry for each column,
        // the number column at 0 included.
        return QVariant::fromValue(m_tabella.allineamenti[std::size_t(colonna)]);
    default:
        return {};
    }
}

QVariant ModelloTabellaValori::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    const bool orizzontale = orientamento == Qt::Horizontal;
    if (sezione < 0 || sezione >= (orizzontale ? columnCount() : rowCount())) {
        return {};
    }
    switch (ruolo) {
    case Qt::DisplayRole:
        // Section 0 is the first value column or row, hence the shift by one: horizontal section 2
        // reads table cell (0, 3), vertical section 2 reads (3, 0).
        return orizzontale ? m_tabella.Testo(0, sezione + 1) : m_tabella.Testo(sezione + 1, 0);
    case Qt::TextAlignmentRole:
        // The header row follows its column; the number column keeps the
        // grid's default alignment.
        return QVariant::fromValue(orizzontale ? m_tabella.allineamenti[std::size_t(sezione + 1)]
                                               : m_tabella.allineamenti[0]);
    default:
        return {};
    }
}

GrigliaValori::GrigliaValori(QWidget *parent)
    : QTableView(parent), m_modello(new ModelloTabellaValori(this)) {
    setObjectName(QStringLiteral("Grid1"));
    setAccessibleName(QStringLiteral("Tabella dei valori"));
    setModel(m_modello);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Fixed sections: no per-row measuring, so 32,767 rows cost nothing.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setHighlightSections(false);
    // At 96 dpi a pixel is 15 twips, which makes this 457 by 337 pixels.
    resize(Pixel(6855), Pixel(5055));
}

void GrigliaValori::updateGeometries() {
    if (!isVisible()) {
        // Remembers that a layout was asked for; however many requests arrive while hidden,
        // showEvent runs one.
        m_geometrieRimandate = true;
        return;
    }
    m_geometrieRimandate = false;
    QTableView::updateGeometries();
}

void GrigliaValori::showEvent(QShowEvent *evento) {
    // Qt marks the widget visible before it delivers this event, so the call gets past the
    // visibility test in updateGeometries.
    if (m_geometrieRimandate) {
        updateGeometries();
    }
    QTableView::showEvent(evento);
}

int GrigliaValori::Pixel(int twips) const {
    return TwipsInPixel(twips, logicalDpiX());
}

int GrigliaValori::Width() const {
    return PixelInTwips(width(), logicalDpiX());
}

void GrigliaValori::Imposta(TabellaValori tabella) {
    m_modello->Imposta(std::move(tabella));
    // A table set from outside need not match the remembered curve, so the next MostraCurva must
    // rebuild. MostraCurva itself sets the flag again after calling this.
    m_costruita = false;
    // Comes after the model has taken the table, because the header sections to be resized exist
    // only from then on.
    ApplicaLarghezze();
}

void GrigliaValori::ApplicaLarghezze() {
    const TabellaValori &tabella = m_modello->Tabella();
    if (tabella.larghezze.empty()) {
        return;
    }
    verticalHeader()->setFixedWidth(Pixel(tabella.larghezze[0]));
    // Table column c is header section c - 1, since column 0 is the vertical header. larghezze
    // must hold at least colonne entries once it is not empty.
    for (int c = 1; c < tabella.colonne; ++c) {
        horizontalHeader()->resizeSection(c - 1, Pixel(tabella.larghezze[std::size_t(c)]));
    }
}

void GrigliaValori::MostraCurva(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                                const std::vector<ColonnaSpettro> &altre) {
    // The sign is tested before the cast, as a negative n would turn into a huge unsigned count.
    // With n = 120 and 100 values in vSd, 100 points are shown.
    const std::size_t punti = n <= 0 ? 0 : std::min({std::size_t(n), vT.size(), vSd.size()});
    const SeparatoriRegionali separatori = FonteRegionale::Correnti();
    // The size test stands before the std::equal calls, which read as many elements from vT and
    // vSd as the stored copies hold.
    const bool stessaCurva = m_costruita && separatori == m_separatori && m_vT.size() == punti &&
                             std::equal(m_vT.begin(), m_vT.end(), vT.begin()) &&
                             std::equal(m_vSd.begin(), m_vSd.end(), vSd.begin()) && m_altre == altre;
    if (stessaCurva) {
        // Same texts: only the widths can follow a new grid width. The
        // widths do not depend on the rows: lay out none, rather than an
        // empty text for every cell at each new period.
        TabellaValori schema = PreparaGriglia(Width(), 2 + int(altre.size()), 0);
        if (schema.larghezze != Tabella().larghezze) {
            m_modello->ImpostaColonne(std::move(schema.larghezze), std::move(schema.allineamenti));
            ApplicaLarghezze();
        }
        return;
    }
    // Must precede the assignments below: Imposta clears m_costruita, and the flag may be raised
    // only once the copies describe the texts now in the model.
    Imposta(TabellaSpettro(Width(), std::int16_t(punti), vT, vSd, altre, separatori));
    m_vT.assign(vT.begin(), vT.begin() + std::ptrdiff_t(punti));
    m_vSd.assign(vSd.begin(), vSd.begin() + std::ptrdiff_t(punti));
    m_altre = altre;
    m_separatori = separatori;
    m_costruita = true;
}

} // namespace Brivona
