// A table of texts shown by a view: the model reads a TabellaTesti value
// and nothing else, so that a long value table costs no widget per cell.
#pragma once

#include "sito/tabellatesti.h"

#include <QAbstractTableModel>

namespace Brivona {

class ModelloTabella : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloTabella(QObject *genitore = nullptr);

    // The new contents in one reset. Columns after the first are aligned
    // right (numbers), the first one left; with intestazioneRighe the first
    // column becomes the rows' heading instead.
    void Imposta(TabellaTesti tabella, bool intestazioneRighe = false);
    const TabellaTesti &Tabella() const noexcept { return m_tabella; }

    int rowCount(const QModelIndex &genitore = {}) const override;
    int columnCount(const QModelIndex &genitore = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;

private:
    TabellaTesti m_tabella;
    bool m_intestazioneRighe = false;
};

} // namespace Brivona
