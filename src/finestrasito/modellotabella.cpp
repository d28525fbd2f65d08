/*
 * Serves a table of texts to Qt's views, optionally moving its first column into the row headings.
 * The column count, the cells and the horizontal headings all shift by the same one column in that
 * case, and must keep doing so together, or the headings would stand over the wrong values.
 */
#include "finestrasito/modellotabella.h"

namespace Brivona {

ModelloTabella::ModelloTabella(QObject *genitore) : QAbstractTableModel(genitore) {}

void ModelloTabella::Imposta(TabellaTesti tabella, bool intestazioneRighe) {
    // Table and flag change inside one reset, so a view never combines the new texts with the old
    // column shift.
    beginResetModel();
    m_tabella = std::move(tabella);
    m_intestazioneRighe = intestazioneRighe;
    endResetModel();
}

int ModelloTabella::rowCount(const QModelIndex &genitore) const {
    return genitore.isValid() ? 0 : int(m_tabella.righe.size());
}

int ModelloTabella::columnCount(const QModelIndex &genitore) const {
    if (genitore.isValid()) {
        return 0;
    }
    return int(m_tabella.intestazione.size()) - (m_intestazioneRighe ? 1 : 0);
}

QVariant ModelloTabella::data(const QModelIndex &indice, int ruolo) const {
    if (!indice.isValid() || indice.row() >= m_tabella.righe.size()) {
        return {};
    }
    // From here the column counts in the stored table: with row headings, the view's column 0 is
    // stored column 1, hence aligned right.
    const int colonna = indice.column() + (m_intestazioneRighe ? 1 : 0);
    if (ruolo == Qt::DisplayRole) {
        // value() gives an empty text where a row is shorter than the heading.
        return m_tabella.righe[indice.row()].value(colonna);
    }
    if (ruolo == Qt::TextAlignmentRole) {
        const bool numero = colonna > 0;
        return QVariant::fromValue(
            Qt::Alignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return {};
}

QVariant ModelloTabella::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    if (ruolo != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
    }
    if (orientamento == Qt::Horizontal) {
        return m_tabella.intestazione.value(sezione + (m_intestazioneRighe ? 1 : 0));
    }
    if (m_intestazioneRighe && sezione < m_tabella.righe.size()) {
        return m_tabella.righe[sezione].value(0);
    }
    return QString::number(sezione + 1);
}

} // namespace Brivona
