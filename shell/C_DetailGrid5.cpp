/*
 * Builds the second family's record screen on the record core, plus a helper that rewrites a
 * query's SQL to sort by one column. The constructor wires the same buttons and menu items as the
 * first family. Deletion can take a prepared answer instead of asking. A title click rewrites the
 * grid's query text through the helper and reopens it.
 */
#include "shell/C_DetailGrid5.h"

#include "platform/core/dialogs.h"
#include "platform/db/sql_lines.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::shell {

ZANTO_SCREEN(TF_DetailGrid5, "C_DetailGrid5");

namespace {
constexpr std::string_view kMarcaOrderBy5 = "/* Clausula ORDER BY */";
}

std::string SqlOrdenadoPorColuna(std::string_view sql, std::string_view campo) {
    TSqlLines linhas;
    linhas.SetText(sql);
    // Count() stands for "no marker found". The backwards scan makes the last marker line win.
    std::size_t marca = linhas.Count();
    for (std::size_t i = linhas.Count(); i-- > 0;)
        if (linhas[i].find(kMarcaOrderBy5) != std::string::npos) {
            marca = i;
            break;
        }
    if (marca < linhas.Count()) {
        while (linhas.Count() > marca)
            linhas.Delete(linhas.Count() - 1);
    } else {
        linhas.Add("/* Clausula WHERE */");
    }
    linhas.Add(kMarcaOrderBy5);
    linhas.Add("ORDER BY " + NomeEntreAspas(campo));
    return linhas.Text();
}

TF_DetailGrid5::TF_DetailGrid5(TComponent* owner)
    : TF_Global_Form5(owner), TRecordCore(static_cast<TForm&>(*this)) {
    InheritUi<Ui::TF_DetailGrid5>(this);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu | biMinimize);
    LigaHandlers({B_Novo, B_Grava, B_Sair, Item(Novo1), Item(Grava1), Item(Sair1)});
}

std::string TF_DetailGrid5::IDS_0() { return tr("Deseja excluir registro?").toStdString(); }

std::string TF_DetailGrid5::IDS_1() { return tr("Dados alterados. Deseja gravar o registro?").toStdString(); }

void TF_DetailGrid5::ExcluiRegistro(TQuery& MTable, bool Pergunta, int Retorno) {
    // A prepared answer other than Yes returns before the rights check and the pending-text step.
    if (!Pergunta && Retorno != mrYes) return;
    RecusaSemDireito(Direito::Excluir);
    EscreveTextoPendente();
    const int resposta = Pergunta ? MessageDlg(IDS_0(), MsgDlgType::Confirmation, mbYesNo) : Retorno;
    if (resposta != mrYes) return;
    ExcluiConfirmado(MTable);
}

void TF_DetailGrid5::FormCreate(TObject* Sender) {
    TRecordCore::FormCreate(Sender);
    // Read after the core's create step, so FirstTabField records the control that step leaves
    // focused.
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    if (!Column) return;
    TDataSource* ds = Column->Grid().DataSource();
    auto* q = ds ? dynamic_cast<TQuery*>(ds->DataSet()) : nullptr;
    if (!q) return;
    HourGlass busy;
    q->SQL.SetText(SqlOrdenadoPorColuna(q->SQL.Text(), Column->FieldName()));
    q->Open();
}

} // namespace zanto::shell
