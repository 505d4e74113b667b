// TDBCtrlGrid: the rows of a data source as a column of panels, one per row,
// each with the row's label column as its caption.
//
// The controls placed in the grid (in a .ui file, its child widgets) sit on
// the current row's panel and edit that row; every other panel shows, in
// their place, the text of the field the first of them is bound to.
// Clicking a panel makes its row the current one, so the dataset's scroll
// steps run as for any move. The grid never inserts a row of its own. In a
// .ui file the binding is the dynamic properties "dataSource" and
// "labelField".
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/data_bound.h"

#include <QFrame>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace zanto {

class TDataSource;

class TDBCtrlGrid : public TControlOf<QFrame, TCustomPanel>, public TDataBound {
public:
    explicit TDBCtrlGrid(QWidget* parent = nullptr);
    ~TDBCtrlGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    std::string DataSourceName;
    // The column each panel shows as its caption.
    std::string LabelField;

    // One panel per row of the open dataset.
    int PanelCount() const { return static_cast<int>(paineis_.size()); }
    // 0-based; -1 without rows.
    int ActivePanel() const { return ativo_; }
    std::string PanelCaption(int i) const;
    // What panel i shows in its controls' place; the current one "".
    std::string PanelText(int i) const;
    // The panel of row i (its controls when current).
    QWidget* Panel(int i) const;

    void BindNames(const Finder& find) override;
    std::vector<std::string> NamesToBind() const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    class Link;
    struct Painel {
        QWidget* painel;
        QLabel* legenda;
        QLabel* texto;
    };
    void Atualiza(bool linhas);
    void AdotaControles();
    std::string Texto(int linha, const std::string& campo) const;

    std::unique_ptr<Link> link_;
    QVBoxLayout* coluna_ = nullptr;
    std::vector<Painel> paineis_;
    // Freed with their form, perhaps before the grid.
    std::vector<QPointer<QWidget>> controles_;
    bool saindo_ = false;
    bool adotados_ = false;
    int ativo_ = -1;
};

} // namespace zanto
