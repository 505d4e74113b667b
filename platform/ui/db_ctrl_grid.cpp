/*
 * Shows one panel per dataset row, each with a caption from LabelField and a text from the first
 * adopted control's DataField. The controls the .ui placed in the grid are moved into the current
 * row's panel, in place of its text label. A private TDataLink calls Atualiza, rebuilding the
 * panels on activity, dataset and scroll changes but only refreshing texts on a record change. A
 * click on a panel is dispatched as SetRecNo, which moves the dataset and so leads back into
 * Atualiza. saindo_ stops updates once destruction begins.
 */
#include "platform/ui/db_ctrl_grid.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/db_controls.h"

#include <QDynamicPropertyChangeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zanto {

class TDBCtrlGrid::Link : public TDataLink {
public:
    explicit Link(TDBCtrlGrid& g) : grid_(g) {}

protected:
    void ActiveChanged() override { grid_.Atualiza(true); }
    void DataSetChanged() override { grid_.Atualiza(true); }
    // A scroll can change the current row, so it takes the full path.
    void DataSetScrolled() override { grid_.Atualiza(true); }
    // Typing in the current panel leaves the panels where they are.
    void RecordChanged(TField*) override { grid_.Atualiza(false); }

private:
    TDBCtrlGrid& grid_;
};

TDBCtrlGrid::TDBCtrlGrid(QWidget* parent)
    : TControlOf<QFrame, TCustomPanel>(parent), link_(std::make_unique<Link>(*this)) {
    SetTabStop(false);
    setFrameShape(QFrame::StyledPanel);
    coluna_ = new QVBoxLayout(this);
    coluna_->setContentsMargins(2, 2, 2, 2);
    coluna_->setSpacing(1);
    coluna_->addStretch(1);
}

TDBCtrlGrid::~TDBCtrlGrid() {
    // Set before detaching, so any update that detaching sets off returns at once.
    saindo_ = true;
    link_->SetDataSource(nullptr);
}

TDataSource* TDBCtrlGrid::DataSource() const { return link_->DataSource(); }

void TDBCtrlGrid::SetDataSource(TDataSource* source) {
    link_->SetDataSource(source);
    // Refreshes at once, so the panels follow the new source right away.
    Atualiza(true);
}

void TDBCtrlGrid::BindNames(const Finder& find) {
    if (DataSource() || DataSourceName.empty()) return;
    if (TDataSource* s = find(DataSourceName)) SetDataSource(s);
}

std::vector<std::string> TDBCtrlGrid::NamesToBind() const {
    if (DataSource() || DataSourceName.empty()) return {};
    return {DataSourceName};
}

bool TDBCtrlGrid::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray n = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        if (n == "dataSource") DataSourceName = property("dataSource").toString().toStdString();
        if (n == "labelField") LabelField = property("labelField").toString().toStdString();
    }
    return QFrame::event(e);
}

// The controls the .ui placed in the grid become the current panel's.
void TDBCtrlGrid::AdotaControles() {
    // Adoption happens once, at the first update, before any panel exists, so panels are never
    // adopted as controls.
    if (adotados_) return;
    adotados_ = true;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) {
            controles_.push_back(w);
            w->hide();
        }
}

std::string TDBCtrlGrid::Texto(int linha, const std::string& campo) const {
    TDataSet* ds = link_->DataSet();
    if (!ds || campo.empty()) return {};
    for (int i = 0; i < ds->FieldCount(); ++i)
        if (ds->Fields(i).FieldName() == campo) return ds->CellValue(linha, i).toString();
    return {};
}

void TDBCtrlGrid::Atualiza(bool linhas) {
    if (saindo_) return;
    AdotaControles();
    // Controls deleted elsewhere drop out through their QPointer.
    std::erase_if(controles_, [](const QPointer<QWidget>& c) { return c.isNull(); });
    TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
    const int n = ds ? ds->RecordCount() : 0;
    const int atual = ds ? ds->CurrentRowIndex() : -1;
    std::string campo;
    if (!controles_.empty())
        if (auto* d = dynamic_cast<TDataAware*>(controles_.front().data())) campo = d->DataField();
    if (linhas) {
        while (PanelCount() > n) {
            Painel p = paineis_.back();
            paineis_.pop_back();
            // Adopted controls are moved back to the grid before their panel is deleted, so
            // deleting the panel does not take them with it.
            for (QWidget* c : controles_)
                if (c->parentWidget() == p.painel) {
                    c->hide();
                    c->setParent(this);
                }
            delete p.painel;
        }
        while (PanelCount() < n) {
            Painel p;
            p.painel = new QFrame(this);
            static_cast<QFrame*>(p.painel)->setFrameShape(QFrame::StyledPanel);
            auto* l = new QHBoxLayout(p.painel);
            l->setContentsMargins(4, 2, 4, 2);
            p.legenda = new QLabel(p.painel);
            p.legenda->setMinimumWidth(160);
            p.texto = new QLabel(p.painel);
            l->addWidget(p.legenda);
            l->addWidget(p.texto, 1);
            // The filter sits on the panel and both labels, so a click anywhere on a row reaches
            // eventFilter.
            p.painel->installEventFilter(this);
            p.texto->installEventFilter(this);
            p.legenda->installEventFilter(this);
            // Inserting at PanelCount() keeps every panel above the stretch added in the
            // constructor.
            coluna_->insertWidget(PanelCount(), p.painel);
            paineis_.push_back(p);
        }
    }
    for (int i = 0; i < n; ++i) {
        Painel& p = paineis_[static_cast<std::size_t>(i)];
        p.legenda->setText(QString::fromStdString(Texto(i, LabelField)));
        p.texto->setText(QString::fromStdString(Texto(i, campo)));
    }
    // A record change on the same row keeps the controls where they are; only the texts were
    // refreshed.
    if (!linhas && atual == ativo_) return;
    // The previously active panel shows its text label again.
    if (ativo_ >= 0 && ativo_ < n) paineis_[static_cast<std::size_t>(ativo_)].texto->show();
    ativo_ = atual;
    // With no current row, or one beyond the panels, the controls are hidden and returned to the
    // grid, and ativo_ becomes -1.
    if (ativo_ < 0 || ativo_ >= n) {
        for (QWidget* c : controles_) {
            c->hide();
            c->setParent(this);
        }
        ativo_ = -1;
        return;
    }
    Painel& p = paineis_[static_cast<std::size_t>(ativo_)];
    // With row 2 current, panel 2's text label hides and the controls join its layout, each added
    // only once.
    p.texto->hide();
    auto* l = static_cast<QHBoxLayout*>(p.painel->layout());
    for (QWidget* c : controles_) {
        if (c->parentWidget() != p.painel) l->addWidget(c, 1);
        c->show();
    }
}

std::string TDBCtrlGrid::PanelCaption(int i) const {
    return i >= 0 && i < PanelCount() ? paineis_[static_cast<std::size_t>(i)].legenda->text().toStdString()
                                      : "";
}

std::string TDBCtrlGrid::PanelText(int i) const {
    // The active panel yields empty text, since its label is hidden behind the controls.
    if (i < 0 || i >= PanelCount() || i == ativo_) return {};
    return paineis_[static_cast<std::size_t>(i)].texto->text().toStdString();
}

QWidget* TDBCtrlGrid::Panel(int i) const {
    return i >= 0 && i < PanelCount() ? paineis_[static_cast<std::size_t>(i)].painel : nullptr;
}

bool TDBCtrlGrid::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && isEnabled())
        for (int i = 0; i < PanelCount(); ++i) {
            const Painel& p = paineis_[static_cast<std::size_t>(i)];
            if (o != p.painel && o != p.legenda && o != p.texto) continue;
            TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
            // RecNo counts from 1, so panel i moves to record i + 1; the click is consumed even on
            // the current row.
            if (ds && i != ds->CurrentRowIndex())
                Application()->Dispatch(this, [ds, i] { ds->SetRecNo(i + 1); });
            return true;
        }
    return QFrame::eventFilter(o, e);
}

} // namespace zanto
