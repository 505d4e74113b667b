/*
 * Hands a goods return's state to the collection-instruction screen in return mode and shows that
 * screen modally. ValorDoRetornoInstrucao reads one numeric column of a query's current row and
 * gives 0 when the query is closed or empty, the column is absent or the value is null.
 * RetornoDaInstrucao uses it to copy the return's kind, flags, order, id, composition and totals
 * into a value. AbreInstrucaoDevolucao creates the screen into its global, fills it with that
 * value and the title query, disables the search controls and shows it.
 */
#include "goods_returns/U_DevolucaoInstrucao.h"

#include "settlement/U_Instrucao_Titulo.h"

#include "platform/db/query.h"

namespace zanto::goods_returns {

using settlement::F_Instrucao_Titulo;
using settlement::TF_Instrucao_Titulo;

namespace {

double ValorDoRetornoInstrucao(const TQuery& q, const char* coluna) {
    if (!q.Active() || q.IsEmpty()) return 0;
    const TField* f = q.FindField(coluna);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The return as the instruction screen reads it: values, not the screen.
settlement::DevolucaoInstrucao RetornoDaInstrucao(const TF_DevolucaoMercadoria& d, double pedido) {
    settlement::DevolucaoInstrucao r;
    r.tipo = d.ZoziviRadioGroup1->ItemIndex();
    r.integral = d.Integral();
    r.quebraPeso = d.CheckBox1->Checked();
    // The grouped-order indicator is truncated to int.
    r.indicadorAgrupado = static_cast<int>(d.v_PedidoAgrupado);
    r.pedido = pedido;
    r.idDevolucao = d.v_IdDevolucaoPedido;
    if (d.Q_Pedido.Active() && !d.Q_Pedido.IsEmpty())
        if (const TField* f = d.Q_Pedido.FindField("COMPOSICAO")) r.composicao = f->AsString();
    const auto c = [&d](const char* n) {
        // Each total is taken as Currency from the current row of Q_TotalItens; a closed or empty
        // query, or a missing or null column, gives zero.
        return Currency::FromDouble(ValorDoRetornoInstrucao(d.Q_TotalItens, n));
    };
    r.totalDesconto2 = c("TOTAL_DESCONTO_2");
    r.totalValorIcmsSt = c("TOTAL_VALOR_ICMS_ST");
    r.totalGeral = c("TOTAL_GERAL");
    r.totalDesconto = c("TOTAL_DESCONTO");
    r.descontoSobrepreco = c("DESCONTO_SOBREPRECO");
    return r;
}

} // namespace

void AbreInstrucaoDevolucao(TComponent* assistente, TF_DevolucaoMercadoria& devolucao, double pedido,
                            const std::optional<InstrucaoPresetada>& instrucao, bool integral) {
    TF_Instrucao_Titulo* t = CreateForm(assistente, F_Instrucao_Titulo);
    // Libera works on the global, not on `t`. When the call ends, normally or by a throw, it
    // clears return mode and frees whatever F_Instrucao_Titulo then holds.
    struct Libera {
        ~Libera() {
            if (F_Instrucao_Titulo) {
                F_Instrucao_Titulo->devolucao = false;
                F_Instrucao_Titulo->Free();
            }
        }
    } libera;
    t->devolucao = true;
    t->retorno = RetornoDaInstrucao(devolucao, pedido);
    t->codigo_instrucao_integral =
        ValorDoRetornoInstrucao(devolucao.Q_Parametros, "CODIGO_INSTRUCAO_INTEGRAL");
    t->Q_Titulo.Close();
    // The parameter is set after the SQL text is copied, so the goods-return screen's title query
    // must declare SEQUENCIAL_PEDIDO.
    t->Q_Titulo.SQL.SetText(devolucao.Q_InstrucaoTitulo.SQL.Text());
    t->Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    t->Q_Titulo.Open();
    for (QWidget* w : std::initializer_list<QWidget*>{t->ComboBox1, t->ComboBox2, t->B_Pesquisa})
        w->setEnabled(false);
    if (!integral)
        for (QWidget* w : std::initializer_list<QWidget*>{t->CheckBox1, t->DBLookupComboBox1, t->b_seleciona})
            w->setEnabled(false);
    if (instrucao) {
        t->Edit_Instrucao->SetText(instrucao->codigo);
        t->Lb_Instrucao->SetCaption(instrucao->descricao);
    }
    t->ShowModal();
}

} // namespace zanto::goods_returns
