#include "goods_returns/U_DevolucaoExportacaoProdutosManual.h"

#include "goods_returns/consulta_devolucao.h"
#include "platform/core/error.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/C_RecordCore.h"

namespace zanto::goods_returns {

ZANTO_SCREEN(TF_DevolucaoExportacaoProdutosManual, "U_DevolucaoExportacaoProdutosManual");

FormVar<TF_DevolucaoExportacaoProdutosManual> F_DevolucaoExportacaoProdutosManual;

namespace {

// The pale yellow of the columns the clerk types.
constexpr TColor kAmareloExportacaoManual = 0xC0FFFF;

} // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(TComponent* owner)
    : shell::TF_Single_Form(owner) {
    InheritUi<Ui::TF_DevolucaoExportacaoProdutosManual>(this);
    BindData("U_DevolucaoExportacaoProdutosManual", Q_Item_Pedido, Upd_Item, DS_Item_Pedido);
    Q_Item_Pedido.AfterOpen = [](TDataSet& ds) {
        ds.FieldByName("QUANTIDADE_EXPEDIDO").DisplayFormat = ",0.00";
        ds.FieldByName("QUANTIDADE_PESO").DisplayFormat = ",0.00";
    };
    // Rows are never added here; each change is written at once.
    Q_Item_Pedido.AfterInsert = [](TDataSet& ds) {
        ds.Cancel();
        Abort();
    };
    // The rights read at the post itself: a change by any way into the row
    // is refused to a user barred from changes. Nothing ships less than none.
    Q_Item_Pedido.BeforePost = [](TDataSet& ds) {
        shell::RecusaSemDireito(shell::Direito::Alterar);
        const auto recusa = [](const char* mensagem) {
            MessageDlg(mensagem, MsgDlgType::Warning, mbOK);
            Abort();
        };
        if (ds.FieldByName("QUANTIDADE_EXPEDIDO").AsFloat() < 0) recusa("Quantidade não pode ser negativa!");
        if (ds.FieldByName("QUANTIDADE_PESO").AsFloat() < 0) recusa("Peso não pode ser negativo!");
    };
    Q_Item_Pedido.AfterPost = [this](TDataSet&) {
        Q_Item_Pedido.ApplyUpdates();
        Q_Item_Pedido.CommitUpdates();
    };
    EditPedido->DecimalPlaces = 0;
    EditPedido->DisplayFormat = "0";
    EditPedido->OnExit = Handler(&TF_DevolucaoExportacaoProdutosManual::EditPedidoExit);
    DBGrid1->OnCellStyle = [](int coluna, const std::function<Variant(const std::string&)>&,
                              TCellStyle& estilo) {
        if (coluna >= 2) estilo.background = kAmareloExportacaoManual;
    };
    OnClose = [this](TObject*, TCloseAction&) {
        // Who may not change anything leaves without writing.
        if (DBGrid1->ReadOnly()) {
            if (Q_Item_Pedido.State() == dsEdit) Q_Item_Pedido.Cancel();
            return;
        }
        // The cell being typed goes into its row first, as a focus change
        // would put it.
        if (isVisible() && ActiveControl()) SetActiveControl(nullptr);
        GravaPendente();
    };

    shell::TPesquisa pedido{.botao = "b_pedido",
                            .dialogo = shell::Dialogo::PesquisaGlobal2,
                            .sql = "SQL_PesquisaPedido",
                            .colunaResultado = 1,
                            .operadorPadrao = 4,
                            .campoPadrao = 1};
    pedido.edit = "EditPedido";
    shell::Declara(*this,
                   {.pesquisas = {pedido},
                    .grades = {{.grade = "DBGrid1",
                                .colunas = {{"CODIGO_PRODUTO", QT_TR_NOOP("Código"), 70},
                                            {"DESCRICAO", QT_TR_NOOP("Produto"), 300},
                                            {"QUANTIDADE_EXPEDIDO", QT_TR_NOOP("Quantidade"), 90, ",0.00"},
                                            {"QUANTIDADE_PESO", QT_TR_NOOP("Peso"), 90, ",0.00"}}}}});
    for (int i = 0; i < 2; ++i)
        DBGrid1->Columns()[i]->ReadOnly = true;
}

void TF_DevolucaoExportacaoProdutosManual::FormCreate(TObject* Sender) {
    shell::TF_Single_Form::FormCreate(Sender);
    SemPedido();
}

void TF_DevolucaoExportacaoProdutosManual::SemPedido() {
    Q_Item_Pedido.Close();
    LigaValorOuNulo(Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO"), Variant());
    Q_Item_Pedido.Open();
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(TObject* Sender) {
    shell::TF_Single_Form::FormShow(Sender);
    // Who may not change the quantities sees them only.
    DBGrid1->SetReadOnly(shell::LeDireitos().NO_Update);
    TQuery pedidos("Data_Base");
    pedidos.SQL.SetText(Sql("SQL_PedidosDevolucao"));
    pedidos.Open();
    if (pedidos.IsEmpty()) {
        EditPedido->SetValue(0);
        return;
    }
    EditPedido->SetValue(pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::GravaPendente() {
    if (Q_Item_Pedido.State() == dsEdit) Q_Item_Pedido.Post();
    // A change the database refused at its post is still only in the cache.
    if (Q_Item_Pedido.Active() && Q_Item_Pedido.UpdatesPending()) {
        Q_Item_Pedido.ApplyUpdates();
        Q_Item_Pedido.CommitUpdates();
    }
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit(TObject*) {
    GravaPendente();
    const double pedido = EditPedido->Value();
    if (pedido == 0) {
        // No order named: no order's items stay editable under it.
        Label4->SetCaption("-");
        SemPedido();
        return;
    }
    TQuery cliente("Data_Base");
    cliente.SQL.SetText(Sql("SQL_ClientePedido"));
    cliente.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    cliente.Open();
    if (cliente.IsEmpty()) {
        // No such order: nothing of another stays editable under its number.
        Label4->SetCaption("-");
        Q_Item_Pedido.Close();
        return;
    }
    Label4->SetCaption(cliente.Fields(0).AsString());
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    Q_Item_Pedido.Open();
}

} // namespace zanto::goods_returns
