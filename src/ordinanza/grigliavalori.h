// Grid1: the value table shown in a QTableView. Row 0 of the table is the
// view's horizontal header and column 0 its vertical header, so both stay
// visible while the values scroll, like the fixed row and column of a grid.
#pragma once

#include "formati/valorispettro.h"
#include "numtext/fonteregionale.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <memory>

namespace Brivona {

// The values of a TabellaValori without its header row and number column;
// those are the header data. Texts are answered on demand from the table.
class ModelloTabellaValori : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Imposta(TabellaValori tabella);
    // New column widths and alignments, the texts kept.
    void ImpostaColonne(std::vector<int> larghezze, std::vector<Qt::Alignment> allineamenti);
    const TabellaValori &Tabella() const noexcept { return m_tabella; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;

private:
    TabellaValori m_tabella;
};

class GrigliaValori : public QTableView {
    Q_OBJECT
public:
    // Design size 6855 x 5055 twips; objectName "Grid1".
    explicit GrigliaValori(QWidget *parent = nullptr);

    // Width of the grid in twips at the screen's logical resolution.
    int Width() const;

    // Shows the table: texts, column widths (twips mapped to pixels) and
    // column alignments.
    void Imposta(TabellaValori tabella);
    const TabellaValori &Tabella() const noexcept { return m_modello->Tabella(); }

    // The table of a curve, with the other spectra's columns after Sd,
    // rebuilding the texts only when the curve, the columns or the regional
    // separators differ from those last shown.
    void MostraCurva(std::int16_t n, const std::vector<float> &vT, const std::vector<float> &vSd,
                     const std::vector<ColonnaSpettro> &altre = {});

    // Pixels of a length in twips at this widget's logical resolution.
    int Pixel(int twips) const;

protected:
    // The headers' and scroll bars' geometry is worked out when the table
    // is shown, not for every curve while it is hidden behind the chart:
    // measuring the header texts is most of the cost of a new curve.
    void updateGeometries() override;
    void showEvent(QShowEvent *evento) override;

private:
    void ApplicaLarghezze();

    ModelloTabellaValori *m_modello;
    // What the texts were built from.
    std::vector<float> m_vT;
    std::vector<float> m_vSd;
    std::vector<ColonnaSpettro> m_altre;
    SeparatoriRegionali m_separatori;
    bool m_costruita = false;
    bool m_geometrieRimandate = false;
};

} // namespace Brivona
