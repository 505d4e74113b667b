// The bank record's grid of barcode types: the bank's default type is
// written in blue, the others in black, the selected row in white on the
// selection colour (the whole row, so its text never vanishes on white).
#pragma once

#include "platform/db/dataset.h"
#include "platform/ui/grids.h"

#include <QBrush>
#include <QColor>
#include <QPalette>

namespace zanto::bankslip_issue {

class TDBGridTipoCodBar : public TDBGrid {
public:
    explicit TDBGridTipoCodBar(QWidget* parent = nullptr) : TDBGrid(parent) {}

    // The text colour of a row as the grid draws it.
    QColor CorDaLinha(int row) const {
        TDataSet* ds = DataSet();
        if (!ds || row < 0 || row >= ds->RecordCount()) return Qt::black;
        if (row == ds->RecNo() - 1) return Qt::white;
        const Variant padrao = ds->CellValue(row, ds->FieldByName("CODIGO_BARRA_PADRAO").Index());
        return !padrao.isNullOrEmpty() && padrao.toDouble() == 1 ? QColor(Qt::blue) : QColor(Qt::black);
    }

    QVariant TableStyle(int row, int, int role) const override {
        if (role == Qt::ForegroundRole) return QBrush(CorDaLinha(row));
        TDataSet* ds = DataSet();
        if (role == Qt::BackgroundRole && ds && row == ds->RecNo() - 1)
            return QBrush(palette().color(QPalette::Highlight));
        return {};
    }

protected:
    // The colours follow the current row: the whole view is drawn again.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        TDBGrid::currentChanged(current, previous);
        viewport()->update();
    }
};

} // namespace zanto::bankslip_issue
