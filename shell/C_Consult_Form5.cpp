/*
 * Builds the second family's query screen and holds its search click and its title-click sort.
 * CliqueTitulo reaches the query through the column's grid and data source, rewrites its SQL lines
 * with SqlOrderedBy, and reopens it under an hourglass.
 */
#include "shell/C_Consult_Form5.h"

#include "platform/core/text.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"
#include "platform/ui/screen.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_Consult_Form5, "C_Consult_Form5");

TF_Consult_Form5::TF_Consult_Form5(TComponent* owner) : TF_Single_Form5(owner) {
    InheritUi<Ui::TF_Consult_Form5>(this);
    SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
    KeepTranslated([this] { B_Sair->setToolTip(tr("Fechar a janela")); });
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    B_Localiza->OnClick = Handler(&TF_Consult_Form5::B_LocalizaClick);
    SomenteLeituraAoMostrar(*this);
}

// Clearing the active control takes focus off whatever edit holds it before a descendant's search
// goes on.
void TF_Consult_Form5::B_LocalizaClick(TObject*) { SetActiveControl(nullptr); }

std::vector<std::string> SqlOrderedBy(const std::vector<std::string>& lines, const std::string& fieldName) {
    const std::string marker = "/* Clausula ORDER BY */";
    std::vector<std::string> out = lines;
    std::size_t cut = out.size();
    for (std::size_t i = out.size(); i-- > 0;)
        if (out[i].find(marker) != std::string::npos) {
            cut = i;
            break;
        }
    if (cut < out.size())
        out.resize(cut);
    else
        out.push_back("/* Clausula WHERE */");
    out.push_back(marker);
    // Embedded double quotes are doubled so the name stays one quoted identifier: a"b becomes
    // "a""b".
    out.push_back("ORDER BY \"" + ReplaceAll(fieldName, "\"", "\"\"") + "\"");
    return out;
}

void TF_Consult_Form5::CliqueTitulo(TColumn* Column) {
    if (!Column) return;
    TDataSource* source = Column->Grid().DataSource();
    auto* query = source ? dynamic_cast<TQuery*>(source->DataSet()) : nullptr;
    if (!query) return;
    HourGlass wait;
    const auto lines = SqlOrderedBy(query->SQL.Lines(), Column->FieldName());
    // The lines are swapped between BeginUpdate and EndUpdate, and the query is opened only after
    // the new statement is complete.
    query->SQL.BeginUpdate();
    query->SQL.Clear();
    for (const auto& l : lines)
        query->SQL.Add(l);
    query->SQL.EndUpdate();
    query->Open();
}

} // namespace zanto::shell
