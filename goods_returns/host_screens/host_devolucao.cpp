// The host's goods-return screen for the plug-in's goods-return services.
// Its open-titles text keeps the settlement screen's three parameters but
// lets company and local company 0 stand for any: the wizard opens the
// settlement with both company lookups at 0.
#include "goods_returns/host_screens/host_devolucao.h"

#include "platform/core/error.h"

#include <string>

namespace zanto::goods_returns {

namespace {

// The settlement screen's open-titles text: an :EMPRESA or :LOCAL of 0 makes DECODE compare the
// column with itself, so that filter lets every company through, while PERMISSAO_EMPRESA must
// still return 1. The text ends on a newline with no ORDER BY, so a customer clause can be
// appended.
const char* const kTitulosAbertos =
    "SELECT V.*,\n"
    "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
    "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
    "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
    "VALOR_ATUALIZADO\n"
    "FROM ZANTO_FIN.V_TITULO_RECEBER_ABERTO V\n"
    "WHERE V.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
    "AND V.CODIGO_EMPRESA_LOCAL = DECODE(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL)\n"
    "AND ZANTO.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1\n";

const char* const kCliente =
    "SELECT CODIGO_CLIENTE FROM ZANTO_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE";

// The customer's titles not yet settled (DATA_BAIXA empty), lowest SEQUENCIAL_TITULO_RECEBER
// first, so the row current after Open is the return's title.
const char* const kTituloDevolucao = "SELECT SEQUENCIAL_TITULO_RECEBER\n"
                                     "FROM ZANTO_FIN.TITULO_RECEBER\n"
                                     "WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                     "AND DATA_BAIXA IS NULL\n"
                                     "ORDER BY SEQUENCIAL_TITULO_RECEBER";

// One row per order, none when the order is missing or its SITUACAO is 'C'; an empty SITUACAO
// counts as 'A' and passes. NOTA is the order's lowest invoice, AGRUPADO the count of its
// distribution items, FORNECEDOR the lowest supplier sharing the customer's entity; each is null
// when nothing matches.
const char* const kPedido =
    "SELECT P.CODIGO_EMPRESA, P.CODIGO_CLIENTE, P.SEQUENCIAL_ROMANEIO,\n"
    "       (SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA) FROM ZANTO_MAT.NOTA_SAIDA N\n"
    "         WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA,\n"
    "       (SELECT COUNT(*) FROM ZANTO_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
    "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) AGRUPADO,\n"
    "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM ZANTO_FIN.CLIENTE C, ZANTO_MAT.FORNECEDOR F\n"
    "         WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND F.ID_ENTIDADE = C.ID_ENTIDADE) FORNECEDOR,\n"
    "       (SELECT R.NUMERO_LACRE FROM ZANTO_VEN.ROMANEIO R\n"
    "         WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO) LACRE\n"
    "FROM ZANTO_VEN.PEDIDO P\n"
    "WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND NVL(P.SITUACAO, 'A') <> 'C'";

// The company's goods-return parameters.
const char* const kParametros =
    "SELECT CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO,\n"
    "       CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO, INSTRUCAO_PARCIAL_DEPOSITO,\n"
    "       INSTRUCAO_INTEGRAL_DEPOSITO, CLASSIFICACAO_COM_ENVIO, DEVOLUCAO_OUTRA_VENDA_C_ENVIO\n"
    "FROM ZANTO_FIN.PARAMETROS\n"
    "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The open receivable titles of an order, for the instruction screen.
const char* const kInstrucaoTitulo =
    "SELECT V.SEQUENCIAL_TITULO_RECEBER \"Chave\", V.NUMERO_TITULO \"Numero\", V.CODIGO_EMPRESA \"Codigo "
    "Empresa\",\n"
    "       V.CODIGO_ESPECIE \"Especie\", V.FAVORECIDO \"Favorecido\", V.DATA_VENCIMENTO \"Vencimento\",\n"
    "       V.VALOR \"Valor\", V.CODIGO_CLIENTE \"Codigo Cliente\", V.DATA_EMISSAO \"Data Emissão\",\n"
    "       V.ORIGEM \"Origem\", V.CODIGO_BANCO \"Codigo Banco\", V.ABATIMENTO, V.NUMERO_TITULO_BANCO,\n"
    "       V.SEQUENCIAL_BORDERO \"Borderô\",\n"
    "       ZANTO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(V.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
    "FROM ZANTO_FIN.V_TITULO_RECEBER V\n"
    "WHERE V.DATA_BAIXA IS NULL\n"
    "AND V.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"
    "       FROM ZANTO_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)\n"
    "ORDER BY V.DATA_VENCIMENTO, V.SEQUENCIAL_TITULO_RECEBER";

// Drops the order's earlier work rows, so that opening the same order again does not stack a
// second copy of its items.
const char* const kLimpaItens = "DELETE FROM TEMP_ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The returned share of each item; a unit item's value counts its weight.
const char* const kCopiaItens =
    "INSERT INTO TEMP_ITEM_PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
    "QUANTIDADE_CAIXAS,\n"
    "       DESCONTO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO, "
    "VALOR_UNITARIO_FATURAMENTO,\n"
    "       QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA)\n"
    "SELECT I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, ROUND(I.QUANTIDADE * :PARTE, 4),\n"
    "       ROUND(I.QUANTIDADE * :PARTE, 4),\n"
    "       ROUND(I.QUANTIDADE * :PARTE * I.VALOR_UNITARIO\n"
    "             * DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', NVL(PR.PESO_LIQUIDO, 1), 1), 2),\n"
    "       I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA, I.UNIDADE_MEDIDA_FATURAMENTO, "
    "I.VALOR_UNITARIO_FATURAMENTO,\n"
    "       I.QUANTIDADE_FATURAMENTO, I.VALOR_UNITARIO_TABELA\n"
    "FROM ZANTO_VEN.ITEM_PEDIDO I, ZANTO_VEN.PRODUTO PR\n"
    "WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

// The work rows read back with ID_TEMP_ITEM_PEDIDO, the key the remove-item button deletes by.
const char* const kItens =
    "SELECT ID_TEMP_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,\n"
    "       QUANTIDADE_CAIXAS, DESCONTO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA,\n"
    "       UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO,\n"
    "       VALOR_UNITARIO_TABELA\n"
    "FROM TEMP_ITEM_PEDIDO\n"
    "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "ORDER BY ID_TEMP_ITEM_PEDIDO";

// The totals of the returned items. DESCONTO holds each item's returned
// value; the stand-in keeps no tax substitution, so the goods' total is the
// grand total. The over-price share is the part of each returned value sold
// above the table price.
const char* const kTotalItens =
    "SELECT NVL(SUM(DESCONTO), 0) TOTAL_DESCONTO,\n"
    "       NVL(SUM(DESCONTO), 0) TOTAL_DESCONTO_2,\n"
    "       0 TOTAL_VALOR_ICMS_ST,\n"
    "       NVL(SUM(DESCONTO), 0) TOTAL_GERAL,\n"
    "       NVL(SUM(CASE WHEN VALOR_UNITARIO > NVL(VALOR_UNITARIO_TABELA, VALOR_UNITARIO)\n"
    "                    THEN ROUND(DESCONTO * (VALOR_UNITARIO - VALOR_UNITARIO_TABELA) / VALOR_UNITARIO, "
    "2)\n"
    "                    ELSE 0 END), 0) DESCONTO_SOBREPRECO\n"
    "FROM TEMP_ITEM_PEDIDO\n"
    "WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// Totals the work rows of v_PedidoDevolucao, so it must run after that is set. It runs after the
// copy and after each removal, keeping the totals in step with the rows left.
void AbreTotalItens(TF_DevolucaoMercadoria& tela) {
    tela.Q_TotalItens.Close();
    tela.Q_TotalItens.SQL.SetText(kTotalItens);
    tela.Q_TotalItens.ParamByName("SEQUENCIAL_PEDIDO").SetValue(tela.v_PedidoDevolucao);
    tela.Q_TotalItens.Open();
}

// The customer's open titles for the settlement screen, and the first of
// them as the return's title. The customer goes into the text: the
// settlement screen binds only its own three parameters.
void TitulosDoClienteDevolucao(TF_DevolucaoMercadoria& tela, double cliente) {
    tela.Q_TituloAberto.Close();
    // Only the text is set here, since the settlement screen binds its own three parameters and
    // opens it. The customer is cast to a whole number for the text, so 1234.0 is written as 1234.
    tela.Q_TituloAberto.SQL.SetText(std::string(kTitulosAbertos) + "AND V.CODIGO_CLIENTE = " +
                                    std::to_string(static_cast<long long>(cliente)) + "\n");
    // Bound as a parameter, unlike the text above. After Open, the current row is the customer's
    // first open title, or there is none when every title is settled.
    tela.Q_TituloDevolucao.Close();
    tela.Q_TituloDevolucao.SQL.SetText(kTituloDevolucao);
    tela.Q_TituloDevolucao.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
    tela.Q_TituloDevolucao.Open();
}

// A null field reads as 0, so a missing invoice, supplier or company becomes 0 on the screen.
double Numero(TQuery& q, const char* campo) {
    TField& f = q.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsFloat();
}

} // namespace

void AbreDevolucaoPedido(TF_DevolucaoMercadoria& tela, double pedido, int tipo, bool integral, bool quebra) {
    TQuery q("Data_Base");
    q.SQL.SetText(kPedido);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    q.Open();
    // Raised before anything on the screen changes, so a failed lookup leaves the previous return
    // in place.
    if (q.IsEmpty())
        throw Exception("Pedido inexistente ou cancelado: " + std::to_string(static_cast<long long>(pedido)));

    tela.ZoziviRadioGroup1->SetItemIndex(tipo);
    tela.ZoziviRadioGroup2->SetItemIndex(integral ? 1 : 0);
    tela.CheckBox1->SetChecked(quebra);
    // The company comes from the order, and Empresa() reads it back; a null company gives 0.
    tela.DBLookupComboBox1->SetKeyValue(Numero(q, "CODIGO_EMPRESA"));
    tela.v_PedidoDevolucao = pedido;
    tela.v_CodigoClienteDevolucao = Numero(q, "CODIGO_CLIENTE");
    tela.v_NotaSaidaDevolucao = Numero(q, "NOTA");
    // Any number of distribution items collapses to the flag 1 and none gives 0: 3 items give 1.
    tela.v_PedidoAgrupado = Numero(q, "AGRUPADO") > 0 ? 1 : 0;
    tela.v_FornecedorDevolucao = Numero(q, "FORNECEDOR");
    // A null seal becomes an empty string; carrier and plate are not touched here.
    tela.v_NumeroLacreDevolucao =
        q.FieldByName("LACRE").IsNull() ? std::string() : q.FieldByName("LACRE").AsString();
    // Cleared for each new return, so an id or wizard outcome left by an earlier return on this
    // screen does not carry over.
    tela.v_IdDevolucaoPedido = 0;
    tela.v_AssistenteConcluido = false;
    tela.v_AssistenteAtivo = 0;
    TitulosDoClienteDevolucao(tela, tela.v_CodigoClienteDevolucao);
    tela.Q_Parametros.Close();
    tela.Q_Parametros.SQL.SetText(kParametros);
    tela.Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(Numero(q, "CODIGO_EMPRESA"));
    tela.Q_Parametros.Open();
    // The order's composition and its items' totals, which the instruction
    // screen's complement reads.
    tela.Q_Pedido.Close();
    tela.Q_Pedido.SQL.SetText(
        "SELECT SEQUENCIAL_PEDIDO, COMPOSICAO FROM ZANTO_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO");
    tela.Q_Pedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    tela.Q_Pedido.Open();
    // This opening over the order's own items lasts only until AbreTotalItens below reopens
    // Q_TotalItens on the work rows.
    tela.Q_TotalItens.Close();
    tela.Q_TotalItens.SQL.SetText(
        "SELECT NVL(SUM(DESCONTO_2), 0) TOTAL_DESCONTO_2, NVL(SUM(VALOR_ICMS_ST), 0) TOTAL_VALOR_ICMS_ST,\n"
        "       NVL(SUM(QUANTIDADE * VALOR_UNITARIO), 0) TOTAL_GERAL, NVL(SUM(DESCONTO), 0) TOTAL_DESCONTO,\n"
        "       NVL(SUM(DESCONTO_SOBREPRECO), 0) DESCONTO_SOBREPRECO\n"
        "FROM ZANTO_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    tela.Q_TotalItens.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    tela.Q_TotalItens.Open();
    // Only its text is read: the instruction screen binds the order.
    tela.Q_InstrucaoTitulo.Close();
    tela.Q_InstrucaoTitulo.SQL.SetText(kInstrucaoTitulo);

    // One query object runs both statements. The delete goes first, so the copy always starts from
    // no work rows for this order.
    TQuery w("Data_Base");
    w.SQL.SetText(kLimpaItens);
    w.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    w.ExecSQL();
    w.SQL.SetText(kCopiaItens);
    w.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    // PARTE is 1 for a full return and 0.5 for a partial one. For example, 10 units at 3.00 of a
    // product with net weight 2 give 5 units and a DESCONTO of 5 × 3.00 × 2 = 30.00. Items whose
    // product has no PRODUTO row are not copied.
    w.ParamByName("PARTE").SetValue(integral ? 1.0 : 0.5);
    w.ExecSQL();

    tela.Q_WorkItemPedido.Close();
    tela.Q_WorkItemPedido.SQL.SetText(kItens);
    tela.Q_WorkItemPedido.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    tela.Q_WorkItemPedido.Open();
    // The return's amount is the sum of the returned values, with a null one counting as 0.
    double total = 0;
    for (tela.Q_WorkItemPedido.First(); !tela.Q_WorkItemPedido.Eof(); tela.Q_WorkItemPedido.Next())
        total += Numero(tela.Q_WorkItemPedido, "DESCONTO");
    // Back to the first row, so the screen and the remove button start on the first item.
    tela.Q_WorkItemPedido.First();
    tela.v_ValorTotalDevolucao = total;
    AbreTotalItens(tela);

    // Each call replaces the button's handler. It captures the screen by reference and acts on
    // whichever work row is current when clicked.
    tela.B_ExcluirItem->OnClick = [&tela](TObject*) {
        TQuery& itens = tela.Q_WorkItemPedido;
        if (itens.IsEmpty()) return;
        TQuery del("Data_Base");
        del.SQL.SetText("DELETE FROM TEMP_ITEM_PEDIDO WHERE ID_TEMP_ITEM_PEDIDO = :ID");
        del.ParamByName("ID").SetValue(itens.FieldByName("ID_TEMP_ITEM_PEDIDO").AsFloat());
        del.ExecSQL();
        // Closing and reopening rereads the rows so the deleted one disappears; the totals are
        // then reopened to match.
        itens.Close();
        itens.Open();
        AbreTotalItens(tela);
    };
}

// Sets only the customer, kind 0, the extent and the titles. The order, the items, the parameters
// and the rest of the context left on the screen are not touched.
void AbreDevolucaoCliente(TF_DevolucaoMercadoria& tela, double cliente, bool integral) {
    TQuery q("Data_Base");
    q.SQL.SetText(kCliente);
    q.ParamByName("CODIGO_CLIENTE").SetValue(cliente);
    q.Open();
    // Checked first, so an unknown customer leaves the screen as it was.
    if (q.IsEmpty())
        throw Exception("Cliente inexistente: " + std::to_string(static_cast<long long>(cliente)));

    tela.v_CodigoClienteDevolucao = cliente;
    tela.ZoziviRadioGroup1->SetItemIndex(0);
    tela.ZoziviRadioGroup2->SetItemIndex(integral ? 1 : 0);
    TitulosDoClienteDevolucao(tela, cliente);
}

} // namespace zanto::goods_returns
