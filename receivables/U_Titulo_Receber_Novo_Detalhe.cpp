/*
 * Shows and edits the single receivable title the list is on. After FormShow, MainTable points at
 * the list's query, and the tabs read settlements, negotiation batch, instructions, comments and
 * other side data by that row's key. Field exits fill descriptions and dependent values. The rules
 * in titulo_receber_regras decide what stays open, through Situacao (facts of the row and the
 * configuration), EstadoDosCampos and AplicaCampos. The list's BeforePost calls FatosPlanoContas
 * and ValidaContaCorrente, which go through Linha() so they work before this screen is first
 * shown. Instructions and comments are edited in sub-screens bound to this screen's queries, and
 * each committed instruction rereads the title from the database.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include "goods_returns/U_DevolucaoMercadoriaAssistente.h"
#include "receivables/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/titulo_receber_regras.h"
#include "settlement/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "platform/ui/types.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_ContratoAberto.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobal.h"
#include "shell/U_PesquisaGlobal5.h"

#include <QButtonGroup>
#include <QPalette>

#include <tuple>

namespace zanto::receivables {

ZANTO_SCREEN(TF_Titulo_Receber_Novo_Detalhe, "U_Titulo_Receber_Novo_Detalhe");

FormVar<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;

namespace {

using shell::Parametro;
using shell::Poe;
using shell::Primeiro;

// Filled means not null and not only blanks, the opposite of the list's Vazio.
bool Preenchido(const TField& f) { return !f.IsNull() && !Trim(f.AsString()).empty(); }

// Edit or insert, the states in which the row takes new values.
bool EmEdicao(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

// An account of a company, or of the company it is a branch of.
void FiltroEmpresaLocal(TQuery& q, int utiliza, const char* parametro, const Variant& empresa) {
    // Both parameters go together: each account query below is filtered by the company-local flag
    // read at show and by the company column the caller names.
    q.ParamByName("UTILIZA_EMPRESA_LOCAL").SetValue(utiliza);
    q.ParamByName(parametro).SetValue(empresa);
}

} // namespace

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TComponent* owner)
    : shell::TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo_Detalhe>(this);
    BindData("U_Titulo_Receber_Novo_Detalhe", DS_Titulo_Receber, Q_ContaContabil, Q_Parametro, Q_Cotacao,
             Q_Documento, DS_Documento, Q_Instrucao, Upd_Instrucao, DSQ_Instrucao_Titulo, Q_Comentario,
             Upd_Comentario, DS_Comentario, Q_OrigemSerasa, DS_OrigemSerasa, Q_BoletoSerasa, DS_BoletoSerasa,
             Q_IndiceLucroPerda, DS_IndiceLucroPerda, Q_Bordero, DS_Bordero, Q_HistCancelamentoBaixa,
             DS_HistCancelamentoBaixa, Q_Baixa, DS_Baixa, Q_ConfigZanto, Q_Resumo, DS_Resumo, Q_Conversao,
             DS_Conversao, Q_Origem, DS_Origem, Q_Destino, DS_Destino, Q_Comissao, DS_Comissao,
             Q_Comissao_Transferida, Q_Observacao, Upd_Observacao, DS_Observacao);
    // The settlement and cancellation grids only show data; with AutoEdit off, typing in them
    // never puts their queries into edit.
    DS_Baixa.AutoEdit = false;
    DS_HistCancelamentoBaixa.AutoEdit = false;
    DBGrid_HistCancelamento->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Título"), 100);
    DBGrid_HistCancelamento->Columns().Add("DATA_CANCELAMENTO", QT_TR_NOOP("Cancelamento"), 120);
    DBGrid_HistCancelamento->Columns().Add("USUARIO", QT_TR_NOOP("Usuário"), 90);
    DBGrid_HistCancelamento->Columns().Add("DATA_BAIXA", QT_TR_NOOP("Baixa"), 90);
    DBGrid_HistCancelamento->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 100);
    DS_Bordero.AutoEdit = false;
    // Each tuple gives field, title and width, added in this order.
    for (const auto& [campo, titulo, largura] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"NUMERO_BORDERO", QT_TR_NOOP("Borderô"), 80},
             {"DATA_BORDERO", QT_TR_NOOP("Data"), 80},
             {"DESCRICAO_DESTINO", QT_TR_NOOP("Banco / Factoring"), 160},
             {"CARTEIRA", QT_TR_NOOP("Carteira"), 60},
             {"QTD_TITULOS", QT_TR_NOOP("Títulos"), 60},
             {"AGENCIA_CONTA", QT_TR_NOOP("Agência / Conta"), 260},
             {"PRODUTO_FINANCEIRO", QT_TR_NOOP("Produto Financeiro"), 160},
             {"TAXA", QT_TR_NOOP("Taxa"), 60},
             {"VALOR_BRUTO", QT_TR_NOOP("Valor Bruto"), 100},
             {"VALOR_LIQUIDO", QT_TR_NOOP("Valor Líquido"), 100}})
        DBGrid_Bordero->Columns().Add(campo, titulo, largura);
    DBLookupComboBox3->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit);
    // The credit-bureau grids are read-only too.
    for (TDataSource* d : {&DS_OrigemSerasa, &DS_BoletoSerasa})
        d->AutoEdit = false;
    DBGrid_OrigemSerasa->Columns().Add("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 60);
    DBGrid_OrigemSerasa->Columns().Add("CHAVE", QT_TR_NOOP("Chave"), 70);
    DBGrid_OrigemSerasa->Columns().Add("DESCRICAO_INDICE", QT_TR_NOOP("Moeda"), 100);
    DBGrid_OrigemSerasa->Columns().Add("CODIGO_ESPECIE", QT_TR_NOOP("Espécie"), 60);
    DBGrid_OrigemSerasa->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Número"), 100);
    DBGrid_OrigemSerasa->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 90);
    DBGrid_OrigemSerasa->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 100);
    DBGrid_BoletoSerasa->Columns().Add("CODIGO_EMPRESA", QT_TR_NOOP("Empresa"), 60);
    DBGrid_BoletoSerasa->Columns().Add("DATA_EMISSAO", QT_TR_NOOP("Emissão"), 80);
    DBGrid_BoletoSerasa->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DBGrid_BoletoSerasa->Columns().Add("VALOR_BOLETO", QT_TR_NOOP("Valor Boleto"), 90);
    DBGrid_BoletoSerasa->Columns().Add("ESPECIE_COBRANCA", QT_TR_NOOP("Espécie Cobrança"), 130);
    DBGrid_BoletoSerasa->Columns().Add("TITULO_GERADO", QT_TR_NOOP("Título Gerado"), 90);
    DBGrid_BoletoSerasa->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Número"), 90);
    DBGrid_BoletoSerasa->Columns().Add("NOSSO_NUMERO", QT_TR_NOOP("Nosso Número"), 100);
    DBGrid_BoletoSerasa->Columns().Add("DATA_BASE", QT_TR_NOOP("Data Base"), 80);
    DBGrid_BoletoSerasa->Columns().Add("DATA_FECHAMENTO", QT_TR_NOOP("Fechamento"), 80);
    DBGrid_BoletoSerasa->Columns().Add("USUARIO_FECHAMENTO", QT_TR_NOOP("Usuário"), 80);
    DBGrid_BoletoSerasa->Columns().Add("NUMERO_REMESSA", QT_TR_NOOP("Remessa"), 70);
    btnVisualizaBoletoSerasa->OnClick =
        Handler(&TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick);
    // Stays disabled until AbreSerasa finds a boleto for the title.
    btnVisualizaBoletoSerasa->SetEnabled(false);
    // Comments change only through the follow-up screen, never by typing in the grid.
    DS_Comentario.AutoEdit = false;
    Q_Comentario.AfterInsert = [this](TDataSet& ds) { Q_ComentarioAfterInsert(ds); };
    Q_Comentario.BeforePost = [](TDataSet& ds) {
        // A rich-text note left as its text keeps its stored form.
        TField& f = ds.FieldByName("COMENTARIO");
        // The old value comes back only when all of these hold: the row is in edit, the old value
        // was rich text (its plain text differs from it), and the new value is exactly that plain
        // text. A note whose words changed is saved as typed. This covers a note written back
        // unchanged, which TDBMemoNota already avoids while the clerk leaves the text alone.
        const Variant antes = f.OldValue();
        if (ds.State() == dsEdit && !antes.isNullOrEmpty() &&
            TextoDoRtf(antes.toString()) != antes.toString() && f.AsString() == TextoDoRtf(antes.toString()))
            f.SetValue(antes);
    };
    DBGrid4->Columns().Add("DATA_OCORRENCIA", QT_TR_NOOP("Data"), 125);
    DBGrid4->Columns().Add("USUARIO", QT_TR_NOOP("Usuário"), 90);
    DBGrid4->Columns().Add("COMENTARIO_GRADE", QT_TR_NOOP("Comentário"), 520);
    DBGrid4->Columns().Add("DATA_PROX_OCORRENCIA", QT_TR_NOOP("Próximo Acompanhamento"), 150);
    DBGrid4->OnDblClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick);
    b_add_adiciona->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick);
    b_Mod_Comentario->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick);
    b_Del_comentario->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick);
    shell::DeclaraAcoes(*this, {{"b_add_adiciona", shell::Direito::Incluir},
                                {"b_Mod_Comentario", shell::Direito::Alterar, true},
                                {"b_Del_comentario", shell::Direito::Excluir}});
    DSQ_Instrucao_Titulo.AutoEdit = false;
    Q_Instrucao.AfterOpen = [this](TDataSet& ds) {
        // DATA shows time to the minute. The scroll handler then runs at once, so after every open
        // the buttons fit the first row, or an empty grid.
        if (TField* f = ds.FindField("DATA")) f->DisplayFormat = "dd/mm/yyyy hh:nn";
        Q_InstrucaoAfterScroll(ds);
    };
    Q_Instrucao.AfterScroll = [this](TDataSet& ds) { Q_InstrucaoAfterScroll(ds); };
    Q_Instrucao.AfterInsert = [this](TDataSet& ds) { Q_InstrucaoAfterInsert(ds); };
    Q_Instrucao.BeforePost = [this](TDataSet& ds) { Q_InstrucaoBeforePost(ds); };
    Q_Instrucao.AfterPost = [this](TDataSet& ds) { Q_InstrucaoAfterPost(ds); };
    Q_Instrucao.BeforeDelete = [this](TDataSet& ds) { Q_InstrucaoBeforeDelete(ds); };
    DBGrid2->Columns().Add("DATA", QT_TR_NOOP("Data"), 125);
    DBGrid2->Columns().Add("CODIGO_INSTRUCAO_COBRANCA", QT_TR_NOOP("Código"), 50);
    DBGrid2->Columns().Add("DESCRICAO", QT_TR_NOOP("Instrução"), 200);
    DBGrid2->Columns().Add("COMPLEMENTO", QT_TR_NOOP("Complemento"), 90);
    DBGrid2->Columns().Add("OBSERVACAO_MOSTRAR", QT_TR_NOOP("Observação"), 220);
    DBGrid2->Columns().Add("USERNAME", QT_TR_NOOP("Usuário"), 80);
    DBGrid2->Columns().Add("NUMERO_REMESSA", QT_TR_NOOP("Remessa"), 60);
    DBGrid2->Columns().Add("DATA_REMESSA", QT_TR_NOOP("Data Remessa"), 80);
    DBGrid2->Columns().Add("DATA_RETORNO", QT_TR_NOOP("Data Retorno"), 80);
    DBGrid2->Columns().Add("USUARIO_APROVACAO", QT_TR_NOOP("Aprovação"), 80);
    DBGrid2->OnDblClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblCick);
    // Clicking a column title sorts the instruction grid by that column.
    DBGrid2->OnTitleClick = [this](TColumn* c) { shell::OrdenaGridColuna(DBGrid2, c); };
    b_add_instrucao->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick);
    b_mod_Instrucao->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick);
    b_del_instrucao->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick);
    // The menu items act only through an enabled button.
    Item(Adiciona2)->OnClick = [this](TObject*) {
        // Each menu item runs the button's click, with all its checks, only while the button is
        // enabled.
        if (b_add_instrucao->Enabled()) b_add_instrucao->Click();
    };
    Item(Exclui2)->OnClick = [this](TObject*) {
        if (b_del_instrucao->Enabled()) b_del_instrucao->Click();
    };
    // "Modifica" opens the sub-screen, which keeps its own rights (a view-only
    // user sees the instruction and cannot save it; one who may change it
    // saves it through this screen's scope).
    shell::DeclaraAcoes(*this, {{"b_add_instrucao", shell::Direito::Incluir},
                                {"b_mod_Instrucao", shell::Direito::Alterar, true},
                                {"b_del_instrucao", shell::Direito::Excluir}});
    // Only a user's choice: the group's click also fires when the row moves
    // its index, and "Previsões" empties the client of whatever row is current.
    if (auto* grupo = VelkorDBRadioGroup1->findChild<QButtonGroup*>())
        QObject::connect(grupo, &QButtonGroup::idClicked, VelkorDBRadioGroup1, [this](int) {
            // The handler runs only from a click on one of the group's buttons; the id is ignored
            // and the handler reads the index itself.
            Dispatch(VelkorDBRadioGroup1, [this] { VelkorDBRadioGroup1Change(VelkorDBRadioGroup1); });
        });
    B_EnviarAprovacao->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick);
    b_parcela->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick);
    // Sending for approval (or taking it back) changes the title's state.
    shell::DeclaraAcoes(
        *this, {{"b_parcela", shell::Direito::Incluir}, {"B_EnviarAprovacao", shell::Direito::Alterar}});
    // Helpers for the declaration below. inativo builds a partner's inactive message; pesquisa
    // builds a search with result column 2 and word search unless told otherwise.
    const auto inativo = [](const char* papel) { return MensagemInativo(papel); };
    const auto pesquisa = [](const char* botao, const char* coluna, const char* sql, int resultado = 2,
                             bool palavra = true) {
        return shell::TPesquisa{
            .botao = botao, .coluna = coluna, .sql = sql, .colunaResultado = resultado, .palavra = palavra};
    };
    // One declaration over DS_Titulo_Receber. Each search button fills its column from the search.
    // Descriptions fill a name column from a code through a query, with an inactive message for
    // partners and an empty one otherwise. The settlement grid gets its columns and formats.
    shell::Declara(
        *this,
        {.fonte = &DS_Titulo_Receber,
         .pesquisas = {pesquisa("b_cliente", "CODIGO_CLIENTE", "SQL_PesquisaCliente"),
                       pesquisa("btnCedente", "CODIGO_CEDENTE", "SQL_PesquisaCliente"),
                       pesquisa("b_emitente", "CODIGO_CLIENTE_EMITENTE", "SQL_PesquisaEmitente"),
                       {.botao = "b_representante",
                        .coluna = "CODIGO_REPRESENTANTE",
                        .sql = "SQL_PesquisaRepresentante",
                        .colunaResultado = 2,
                        .parametros =
                            [this](TQuery& q) {
                                // The agent search is filtered by the configuration flag and by
                                // the title's current client.
                                q.ParamByName("FILTRA_AGENTE")
                                    .SetValue(shell::ConfigValor("FILTRA_AGENTE_TITULO_RECEBER").toInt());
                                q.ParamByName("CLIENTE").SetValue(
                                    MainTable->FieldByName("CODIGO_CLIENTE").Value());
                            }},
                       {.botao = "b_empenho",
                        .coluna = "CODIGO_EMPENHO",
                        .sql = "SQL_PesquisaEmpenho",
                        .colunaResultado = 2,
                        .parametros =
                            [this](TQuery& q) {
                                // The commitment search is given the chart mode and the title's
                                // company.
                                q.ParamByName("PLANO_CONTAS_UNIFICADO").SetValue(plano_contas_unificado);
                                q.ParamByName("CODIGO_EMPRESA")
                                    .SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
                            }},
                       pesquisa("b_banco", "CODIGO_BANCO", "SQL_PesquisaBanco"),
                       pesquisa("b_empresa", "CODIGO_EMPRESA", "SQL_PesquisaEmpresa"),
                       pesquisa("b_Local", "CODIGO_EMPRESA_LOCAL", "SQL_PesquisaEmpresa"),
                       pesquisa("B_Especie", "CODIGO_ESPECIE", "SQL_PesquisaEspecie", 2, false),
                       pesquisa("b_indice", "CODIGO_INDICE", "SQL_PesquisaIndice", 2, false),
                       pesquisa("b_Especie_Cobranca", "ID_ESPECIE_COBRANCA", "SQL_PesquisaEspecieCobranca",
                                1),
                       {.botao = "b_objeto_custo",
                        .coluna = "CODIGO_OBJETO_CUSTO",
                        .dialogo = shell::Dialogo::PesquisaGlobal5,
                        .sql = "SQL_PesquisaObjetoCusto",
                        .colunaResultado = 2,
                        .antes =
                            [this] {
                                // In the unified chart the account is read first, so the
                                // parameters below see Q_ContaContabil for the current commitment.
                                // The search then always goes on.
                                if (plano_contas_unificado == 1)
                                    verifica_conta_contabil(MainTable->FieldByName("CODIGO_EMPENHO").Value());
                                return true;
                            },
                        .parametros =
                            [this](TQuery& q) {
                                // Only the account's own cost objects when it has several.
                                const bool daConta =
                                    plano_contas_unificado == 1 && Q_ContaContabil.Active() &&
                                    !Q_ContaContabil.IsEmpty() &&
                                    Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger() > 1;
                                // Otherwise the account parameter is null.
                                Parametro(q, "CODIGO_CONTA_CONTABIL",
                                          daConta
                                              ? Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value()
                                              : Variant());
                            }}},
         .descricoes =
             {
                 {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "SQL_NomeCliente", inativo("Cliente")},
                 {"CODIGO_CEDENTE", "RAZAO_SOCIAL_CEDENTE", "SQL_NomeCliente", inativo("Cedente")},
                 {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "SQL_NomeCliente", inativo("Emitente")},
                 {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "SQL_NomeRepresentante",
                  inativo("Agente")},
                 {"CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO", "SQL_NomeEspecie", ""},
                 {"CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "SQL_NomeEmpresaCodigo", ""},
                 {"CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", "SQL_NomeEmpresaCodigo", ""},
                 {"CODIGO_EMPENHO", "DESCRICAO_EMPENHO", "SQL_NomeEmpenho", ""},
                 {"CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "SQL_NomeObjetoCusto", ""},
                 {"CODIGO_BANCO", "NOME_BANCO", "SQL_NomeBancoCodigo", ""},
                 {"CODIGO_INDICE", "DESCRICAO_INDICE", "SQL_NomeIndice", ""},
             },
         .grades = {{"DBGrid_Baixa",
                     {{"ESPECIE", QT_TR_NOOP("Espécie"), 55},
                      {"DOCUMENTO", QT_TR_NOOP("Documento"), 90},
                      {"DATA", QT_TR_NOOP("Data"), 80, "dd/mm/yyyy"},
                      {"BANCO", QT_TR_NOOP("Banco"), 50},
                      {"AGENCIA", QT_TR_NOOP("Agência"), 60},
                      {"CONTA", QT_TR_NOOP("Conta"), 80},
                      {"VALOR_BRUTO", QT_TR_NOOP("Valor Bruto"), 95, ",0.00"},
                      {"ACRESCIMO", QT_TR_NOOP("Acréscimos"), 85, ",0.00"},
                      {"DESCONTO", QT_TR_NOOP("Descontos"), 85, ",0.00"},
                      {"VALOR_LIQUIDO", QT_TR_NOOP("Valor Líquido"), 95, ",0.00"},
                      {"CIFRA", QT_TR_NOOP("Moeda"), 50},
                      {"COTACAO", QT_TR_NOOP("Cotação"), 70, ",0.0000"},
                      {"VALOR_RECEBIDO", QT_TR_NOOP("Total Recebido"), 100, ",0.00"},
                      {"NUMERO_RECEBIMENTO", QT_TR_NOOP("Recebimento"), 85},
                      {"DATA_PAGAMENTO", QT_TR_NOOP("Pagamento"), 80, "dd/mm/yyyy"},
                      {"OBSERVACAO", QT_TR_NOOP("Observação"), 240}}}}});
    DBEdit2->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit);
    DBEdit8->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit);
    DBEdit4->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit);
    VelkorDBDateTimeEdit2->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::VelkorDBDateTimeEdit2Exit);
    DBEdit3->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit);
    DBEdit15->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit);
    DBEdit27->OnEnter = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter);
    DBEdit27->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit);
    DBEdit17->OnChange = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change);
    DBEdit17->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit);
    DBEdit13->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit);
    DBEdit7->OnEnter = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter);
    DBEdit7->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit);
    // DBEdit20 shares DBEdit7's exit, so leaving either one reruns the discount and discount-date
    // rule.
    DBEdit20->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit);
    DBEdit30->OnExit = Handler(&TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit);
    b_conta_corrente->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick);
    PageControl1->OnChange = Handler(&TF_Titulo_Receber_Novo_Detalhe::PageControl1Change);
    btnVisualizaBoleto->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick);
    btnEnvia->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick);
    btnNovoBoleto->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick);
    btnSubstituirBoleto->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick);
    btnComplementar->OnClick = Handler(&TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick);
    // Both make a new title for what the source still owes; the notice's
    // boleto is drawn on a temporary title and stored in its item; Envia
    // writes the customer's notification.
    shell::DeclaraAcoes(*this, {{"btnSubstituirBoleto", shell::Direito::Incluir},
                                {"btnComplementar", shell::Direito::Incluir},
                                {"btnVisualizaBoletoSerasa", shell::Direito::Incluir},
                                {"btnEnvia", shell::Direito::Incluir}});
    LigaAbas();
    CriaGradeBoletos();
}

void TF_Titulo_Receber_Novo_Detalhe::FormCreate(TObject* Sender) {
    shell::TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = DBEdit11;
    // The instruction sub-screen is created once and bound to this screen's Q_Instrucao, so its
    // edits land in this title's instruction rows.
    CreateForm(this, F_Titulo_Receber_Novo_Detalhe_Instrucao);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->DSQ_Instrucao_Titulo.SetDataSet(&Q_Instrucao);
    // The wizard is here for its flag.
    CreateForm(this, F_GerarParcelasContasReceber);
    CreateForm(this, goods_returns::F_DevolucaoMercadoriaAssistente);
    VelkorDBRadioGroup1->SetColumns(2);
    // Shown once the company's parameters require it, never hidden again.
    for (TControl* c :
         std::initializer_list<TControl*>{L_DBEdit15, DBEdit15, b_objeto_custo, DBText_ObjetoCusto})
        c->SetVisible(false);
    // Labels and values are filled in parallel, so Values[i] is the origin code of item i.
    // DBEdit4Exit uses that index to set the quotation's ORIGEM.
    const auto opcoes = OpcoesOrigem(shell::ConfigValor("utiliza_academico") == Variant(1));
    VelkorDBRadioGroup1->Items().Clear();
    VelkorDBRadioGroup1->Values.clear();
    for (const auto& o : opcoes) {
        VelkorDBRadioGroup1->Items().Add(o.legenda);
        VelkorDBRadioGroup1->Values.push_back(o.valor);
    }
}

SituacaoTitulo TF_Titulo_Receber_Novo_Detalhe::Situacao() const {
    // Each call reads the row, the configuration and several queries afresh, so the facts match
    // the row at the moment of the call.
    TDataSet& row = *MainTable;
    const auto campo = [&](const char* nome) -> TField& { return row.FieldByName(nome); };
    SituacaoTitulo t;
    t.modo = row.State() == dsInsert ? ModoRegistro::Insercao : ModoRegistro::Edicao;
    // With no list, both consultation facts are false.
    t.consulta = F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->consulta;
    t.consultaParametrosCobranca = F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->ConsultaParametrosCobranca;
    t.origem = campo("ORIGEM").AsString();
    // Read only in edit mode and only for origins other than "F", "M" or "P"; otherwise
    // alterarTitulo stays empty.
    if (t.modo == ModoRegistro::Edicao && t.origem != "F" && t.origem != "M" && t.origem != "P")
        t.alterarTitulo = Primeiro(Sql("SQL_AlterarTitulo"), {}).toString();
    {
        TQuery p("Data_Base");
        p.SQL.SetText(Sql("SQL_ParametrosEmpresa"));
        p.ParamByName("CODIGO_EMPRESA").SetValue(campo("CODIGO_EMPRESA").Value());
        p.Open();
        // No parameters row for the company counts as collection species 1.
        t.especieCobrancaParametro = p.IsEmpty() ? 1 : p.FieldByName("CODIGO_ESPECIE_COBRANCA").AsInteger();
    }
    t.dataIntegracao = Preenchido(campo("DATA_INTEGRACAO"));
    t.recnoDataflex = Preenchido(campo("NUMERO_RECNO_DATAFLEX"));
    t.replicacao = shell::ConfigValor("utiliza_replicacao_dados") == Variant(1);
    t.calculoFaturamentoC = UpperCase(shell::ConfigValor("CALCULO_FATURAMENTO").toString()) == "METODO_C";
    t.utilizaEmitente = shell::ConfigValor("UTILIZA_EMITENTE_TITULO").toInt() != 0;
    const Variant chave = campo("CHAVE").Value();
    // A count above 0 means the title has receipts, or an advance.
    t.possuiRecebimentos = Primeiro(Sql("SQL_Recebimentos"), {{"CHAVE", chave}}).toInt() > 0;
    t.adiantamento = Primeiro(Sql("SQL_Adiantamento"), {{"CHAVE", chave}}).toInt() > 0;
    // Whether an instruction changed the local company ("L") or the discount ("T").
    t.instrucaoLocal = PossuiInstrucaoCampo("L");
    t.instrucaoDesconto = PossuiInstrucaoCampo("T");
    t.descontoPreenchido = campo("DESCONTO").AsFloat() != 0;
    t.romaneio = campo("SEQUENCIAL_ROMANEIO").AsFloat() != 0;
    t.manual = campo("MANUAL").AsInteger() == 1;
    t.situacaoAprovacao = campo("SITUACAO_APROVACAO").AsString();
    t.especieCobranca = Preenchido(campo("ID_ESPECIE_COBRANCA"));
    // The collection type is read only when a species is filled.
    if (t.especieCobranca)
        t.tipoEspecieCobranca =
            Primeiro(Sql("SQL_TipoCobranca"), {{"ID_ESPECIE_COBRANCA", campo("ID_ESPECIE_COBRANCA").Value()}})
                .toString();
    t.bancoCorrespondente = Preenchido(campo("BANCO_CORRESPONDENTE"));
    // Whether the emission date may change is the list's decision; with no list it may not.
    t.dataEmissaoLivre = F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->habilitarDataEmissao(row);
    t.academico = shell::ConfigValor("utiliza_academico") == Variant(1);
    t.autorizacaoFornecedor = Preenchido(campo("SUPPLIER_CODIGO_AUTORIZACAO"));
    t.notaSaida = Preenchido(campo("SEQUENCIAL_NOTA_SAIDA"));
    t.calculoFaturamentoA = UpperCase(shell::ConfigValor("CALCULO_FATURAMENTO").toString()) == "METODO_A";
    return t;
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaCampos(const SituacaoTitulo& situacao) {
    // The rules give each column's state, each origin button's state, the read-only case and the
    // named buttons' states, applied in that order.
    const EstadoCampos e = EstadoDosCampos(situacao);
    for (const auto& [coluna, aberto] : e.campos)
        shell::AbreCampo(*this, &DS_Titulo_Receber, coluna, aberto);
    // Origin i enables item button i; a button the group lacks is skipped.
    for (std::size_t i = 0; i < e.origens.size(); ++i)
        if (QWidget* b = VelkorDBRadioGroup1->ItemButton(static_cast<int>(i))) b->setEnabled(e.origens[i]);
    // In read-only mode the installments and approval buttons are disabled before the named
    // buttons are applied.
    if (e.somenteSair) {
        b_parcela->SetEnabled(false);
        B_EnviarAprovacao->SetEnabled(false);
    }
    AplicaBotoes(e.botoes);
}

void TF_Titulo_Receber_Novo_Detalhe::AplicaBotoes(const std::map<std::string, bool>& botoes) {
    // Names with no control on this screen are skipped.
    for (const auto& [nome, habilitado] : botoes)
        if (auto* b = Find<TControl>(nome)) b->SetEnabled(habilitado);
}

void TF_Titulo_Receber_Novo_Detalhe::TravaBoletoAutorizado() {
    // Only the supplier authorization is filled; the other facts keep SituacaoTitulo's defaults.
    SituacaoTitulo t;
    t.autorizacaoFornecedor = MainTable && Preenchido(MainTable->FieldByName("SUPPLIER_CODIGO_AUTORIZACAO"));
    std::map<std::string, bool> botoes;
    TravaBotoesBoleto(botoes, t);
    AplicaBotoes(botoes);
}

// The seams below are filled by the work on each tab's data.
void TF_Titulo_Receber_Novo_Detalhe::AbreDadosDasAbas() {
    // Settlement history, negotiation batch (and its tab's visibility),
    // instructions, observations, the history summary with its currency
    // columns and the documents query.
    TabLucrosPerdas->SetTabVisible(shell::ConfigValor("controla_lucro_perda") == Variant(1));
    // The index query opens once, while its tab is visible. The settlement history, batch,
    // instructions, observations and summary are then read for the title's key.
    if (TabLucrosPerdas->TabVisible() && !Q_IndiceLucroPerda.Active()) Q_IndiceLucroPerda.Open();
    AbreBaixa();
    AbreBordero();
    AbreInstrucoes();
    AbreObservacoes();
    AbreResumo();
    RecolheComissaoTransferida();
}

void TF_Titulo_Receber_Novo_Detalhe::CriaAcompanhamento() {
    // A new follow-up screen at each show, the previous one freed.
    FreeAndNil(F_Acompanhamento_Titulo_Receber);
    // Created as a child of this screen and bound to Q_Comentario, so its new, changed and deleted
    // notes are rows of the comments query.
    CreateForm(this, F_Acompanhamento_Titulo_Receber);
    F_Acompanhamento_Titulo_Receber->DS_Comentario.SetDataSet(&Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreAbaAtiva() {
    // Only the active tab's own query opens here, so tabs never visited are never read.
    TTabSheet* aba = PageControl1->ActivePage();
    if (aba == TabComentarios) AbreComentarios();
    if (aba == TabSerasa) AbreSerasa();
    if (aba == TabConversao) AbreConversao();
    if (aba == TabComissao) AbreComissaoTransferida();
    // The returned-to-portfolio box is checked only when the batch has a row whose flag is 1.
    if (aba == TabNegociacao)
        CheckBox_RetornadoCarteira->SetChecked(
            Q_Bordero.Active() && !Q_Bordero.IsEmpty() &&
            Q_Bordero.FieldByName("RETORNADO_CARTEIRA_COBRANC").AsInteger() == 1);
}

bool TF_Titulo_Receber_Novo_Detalhe::MoedaEstrangeira() const {
    // Foreign when receivables::MoedaEstrangeira finds the title's index differs from the national
    // currency that SQL_MoedaNacional returns.
    return receivables::MoedaEstrangeira(MainTable->FieldByName("CODIGO_INDICE").Value(),
                                         Primeiro(Sql("SQL_MoedaNacional"), {}));
}

double TF_Titulo_Receber_Novo_Detalhe::ValorIndiceDia(const Variant& indice) const {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ValorIndiceDia"));
    q.ParamByName("INDICE").SetValue(indice);
    q.ParamByName("DATA").SetValue(DateOf(shell::DataHoraServidor()));
    q.Open();
    // The index's value at the server date; a day with no row gives 1.
    return q.IsEmpty() ? 1 : q.Fields(0).AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::MostraPaineisMoeda(bool mostrar) {
    Panel_MoedaNacional->SetVisible(true);
    Panel_Cotacao->SetVisible(mostrar);
    Panel_MoedaEstrangeira->SetVisible(mostrar);
    // Alone the national panel takes the row; beside the others it narrows.
    Panel_MoedaNacional->setMinimumWidth(mostrar ? 220 : 420);
}

void TF_Titulo_Receber_Novo_Detalhe::FormatoDosValores() {
    // The other money fields take VALOR's display format, so all show the same way VALOR does.
    const std::string formato = MainTable->FieldByName("VALOR").DisplayFormat;
    for (const char* c :
         {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        if (TField* f = MainTable->FindField(c)) f->DisplayFormat = formato;
}

void TF_Titulo_Receber_Novo_Detalhe::FormShow(TObject* Sender) {
    // The previous title's state is reset before anything reads it: no pending account search, and
    // no species interest or fine.
    PesquisarConta = false;
    mora = multa = 0;
    // Configuration is read before the base FormShow, so anything it triggers already sees the
    // chart mode and the company-local flag.
    plano_contas_unificado = shell::ConfigValor("PLANO_CONTAS_UNIFICADO").toInt();
    nUtilizaEmpresaLocal = shell::ConfigValor("UTILIZA_EMPRESA_LOCAL").toInt();
    L_DBEdit3->SetCaption(plano_contas_unificado == 1 ? tr("Conta Contábil").toStdString()
                                                      : tr("Empenho").toStdString());
    shell::TF_DetailGrid2::FormShow(Sender);
    // From here on MainTable is the list's query; with no list, the base screen's MainTable stays.
    if (F_Titulo_Receber_Novo) MainTable = &F_Titulo_Receber_Novo->Q_Titulo_Receber;
    TDataSet& row = *MainTable;
    Q_Documento.Close();
    Q_Documento.ParamByName("CHAVE").SetValue(row.FieldByName("CHAVE").Value());
    Q_Documento.Open();
    Q_Parametro.Close();
    Q_Parametro.ParamByName("CODIGO_EMPRESA").SetValue(row.FieldByName("CODIGO_EMPRESA").Value());
    Q_Parametro.Open();
    // A company whose parameters give collection species 0 calls the date "Movimento"; any other
    // value, or none, calls it "Emissão".
    L_VelkorDBDateTimeEdit1->SetCaption(
        !Q_Parametro.IsEmpty() && !Q_Parametro.FieldByName("CODIGO_ESPECIE_COBRANCA").IsNull() &&
                Q_Parametro.FieldByName("CODIGO_ESPECIE_COBRANCA").AsInteger() == 0
            ? tr("Movimento").toStdString()
            : tr("Emissão").toStdString());
    // An existing title in the unified chart has its account read before the tabs open.
    if (row.State() != dsInsert && plano_contas_unificado == 1)
        verifica_conta_contabil(row.FieldByName("CODIGO_EMPENHO").Value());
    MostraCorrespondente(row);
    AbreDadosDasAbas();
    L_CNPJ->SetCaption(
        Primeiro(Sql("SQL_CnpjCliente"), {{"CODIGO_CLIENTE", row.FieldByName("CODIGO_CLIENTE").Value()}})
            .toString());
    PageControl1->SetActivePage(TabDocumento);
    // A stored code refused here has shown its warning; the title still opens.
    try {
        if (Preenchido(row.FieldByName("CODIGO_EMPENHO"))) DBEdit3Exit(this);
    } catch (const EAbort&) {
    }
    // Enter, then exit, on the bank with nothing typed. The exit sees the same bank it just
    // recorded, so it only fills the bank's name, and only when the row is in edit.
    DBEdit27Enter(this);
    DBEdit27Exit(this);
    DBEdit30Exit(this);
    // Runs after the exit handlers, so for every column the rules cover, their state replaces what
    // the handlers above set.
    AplicaCampos(Situacao());
    // The installments and full-rebate flags start clear for each title; FormClose acts on them.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    // The account controls show only when the configuration value is 1.
    const bool contaVisivel = shell::ConfigValor("conta_corrente_titulo_receber") == Variant(1);
    for (TControl* c : std::initializer_list<TControl*>{L_DBEdit17, DBEdit17, b_conta_corrente, DBText_Conta})
        c->SetVisible(contaVisivel);
    const bool estrangeira = MoedaEstrangeira();
    Panel_CotacaoDia->SetVisible(estrangeira);
    L_MoedaNacional->SetCaption(tr("Moeda Nacional").toStdString() + " (" +
                                row.FieldByName("CIFRA_MOEDA_NACIONAL").AsString() + ") ");
    L_MoedaEstrangeira->SetCaption(row.FieldByName("CIFRA").AsString());
    MostraPaineisMoeda(estrangeira);
    DBEdit30Exit(this);
    // The bank and account as loaded. ValidaContaCorrente compares against this pair when deciding
    // whether to read the account again.
    old_banco = row.FieldByName("CODIGO_BANCO").AsInteger();
    old_conta = row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    FocaPrimeiroCampo();
    AbreBoletosDoTitulo();
    L_Cifra1->SetVisible(estrangeira);
    L_Cifra2->SetVisible(estrangeira);
    CriaAcompanhamento();
    ConfiguraEnvioAprovacao();
}

void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampo() {
    // Focus goes to the first control in this order that can take focus and, if it is an edit, is
    // not read-only. A control that is not an edit counts as writable. With none available, focus
    // stays where it was.
    for (TWinControl* c : std::initializer_list<TWinControl*>{
             DBEdit11, DBEdit30, DBEdit12, DBEdit1,  DBEdit2,  DBEdit14, DBEdit16,
             DBEdit3,  DBEdit15, DBEdit8,  DBEdit27, DBEdit17, DBEdit18, DBEdit19,
             DBEdit21, DBEdit22, DBEdit23, DBEdit13, DBEdit4,  DBEdit5,  DBEdit6}) {
        const auto* edit = dynamic_cast<TCustomEdit*>(c);
        if (c->CanFocus() && !(edit && edit->ReadOnly())) {
            c->SetFocus();
            return;
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(TObject* Sender) {
    shell::TF_DetailGrid2::B_NovoClick(Sender);
    b_parcela->SetEnabled(true);
    mora = multa = 0;
    // The company may be chosen for a new title even when a previous save locked it.
    shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_EMPRESA", true);
    // A new title starts with no supplier advance.
    if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->id_adiantamento_fornecedor = 0;
}

bool TF_Titulo_Receber_Novo_Detalhe::Devolucao() const {
    // The wizard of the return that opened the list, else this screen's own.
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->assistente)
        return F_Titulo_Receber_Novo->assistente->titulo_devolucao;
    return goods_returns::F_DevolucaoMercadoriaAssistente &&
           goods_returns::F_DevolucaoMercadoriaAssistente->titulo_devolucao;
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(TObject* Sender) {
    // The observation lines are applied with the title (Grava), after it.
    if (Devolucao()) {
        // The host commits the return as a whole: inside its transaction the
        // save frame works in a savepoint, so a failure at the lines takes
        // the title back with them and a second save writes it once.
        Grava();
        Close();
        return;
    }
    shell::TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(TObject* Sender) {
    // In return mode, leaving only closes; the base exit is skipped.
    if (Devolucao()) {
        Close();
        return;
    }
    shell::TF_DetailGrid2::B_SairClick(Sender);
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(TObject* Sender) {
    shell::TF_DetailGrid2::FormActivate(Sender);
    // Nothing to apply without an open row.
    if (!MainTable || !MainTable->Active()) return;
    // Field states are reapplied at each activation only while ConsultaParametrosCobranca is set.
    if (F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->ConsultaParametrosCobranca) AplicaCampos(Situacao());
    // The return note panel shows only when the title has one.
    Panel_NotaEntrada->SetVisible(Preenchido(MainTable->FieldByName("NOTA_ENTRADA")));
}

void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(TObject*) {
    TDataSet& row = *MainTable;
    // Pending exit handlers run first, so a value just typed is in the row before it is checked.
    ExecutaOnExit();
    if (row.FieldByName("VALOR").IsNull()) {
        MessageDlg("Valor deve ser digitado !", MsgDlgType::Error, mbOK);
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        return;
    }
    // A title in edit is saved first, so the installments start from the stored title.
    if (EmEdicao(row)) Grava();
    TF_GerarParcelasContasReceber& p = *F_GerarParcelasContasReceber;
    // Empty text when the original due date is null; otherwise the date as text for the
    // installments screen.
    const std::string vencimento = row.FieldByName("DATA_VENCIMENTO_ORIGINAL").IsNull()
                                       ? std::string()
                                       : DateToStr(row.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime());
    const shell::ContratoAbertoRef contrato = shell::ContratoAberto();
    // With a contract open, the installments use its data source and this screen leaves without
    // reopening the list.
    if (contrato.form) {
        p.Prepara(vencimento, row.FieldByName("VALOR").AsFloat(), contrato.dataSource);
        p.ShowModal();
        B_SairClick(this);
        return;
    }
    p.Prepara(vencimento, row.FieldByName("VALOR").AsFloat(), nullptr);
    p.ShowModal();
    // The list reopens on the title the installments created, or on the current one when none was
    // created. For example, v_new_sequencial 5001 shows 5001, and 0 shows the current key. The
    // open goes through the list's BeforeOpen, so the blocks match this key search.
    const double chave = p.v_new_sequencial != 0 ? p.v_new_sequencial : row.FieldByName("CHAVE").AsFloat();
    if (!F_Titulo_Receber_Novo) return;
    TQuery& q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    q.Close();
    q.ParamByName("EMPRESA").SetValue(0);
    q.ParamByName("CHAVE").SetValue(chave);
    for (const char* c : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(c).SetValue("S");
    q.Open();
    // Back in edit, so the due date can be set at once.
    if (!q.IsEmpty()) q.Edit();
    PageControl1->SetActivePage(TabDocumento);
    if (VelkorDBDateTimeEdit2->CanFocus()) VelkorDBDateTimeEdit2->SetFocus();
    // Tells FormClose to reset the list, and lets the due-date exit work outside insert.
    gerou_parcela = 1;
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(TObject* Sender, TCloseAction& Action) {
    // Outside return mode the observations question may cancel the close (caNone), and then
    // nothing below runs.
    if (!Devolucao()) {
        PerguntaObservacoesAoFechar(Action);
        if (Action == caNone) return;
        shell::TF_DetailGrid2::FormClose(Sender, Action);
    }
    if (gerou_abatimento_integral == 1 && F_Titulo_Receber_Novo) {
        // Fully rebated: the title leaves the open ones.
        gerou_abatimento_integral = 0;
        F_Titulo_Receber_Novo->B_Pesquisa->Click();
    }
    if (gerou_parcela == 1 && F_Titulo_Receber_Novo) {
        // Back to the open titles, with nothing typed in the search.
        TF_Titulo_Receber_Novo& l = *F_Titulo_Receber_Novo;
        l.Q_Titulo_Receber.Close();
        l.Q_Titulo_Receber.ParamByName("CHAVE").SetValue(0);
        l.DBLookupComboBox1->SetKeyValue(0);
        l.CheckBox1->SetChecked(true);
        l.CheckBox2->SetChecked(false);
        l.CheckBox3->SetChecked(false);
        l.ComboBox1->SetItemIndex(0);
        l.ComboBox2->SetItemIndex(0);
        l.Word_Search->SetText("");
        l.B_Pesquisa->Click();
        gerou_parcela = 0;
    }
    // Every close that is not cancelled forgets the supplier advance.
    if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::PreencheLocal() {
    // Without a row nothing is filled. The name follows whatever local company code the row has
    // now, so the code must be set first.
    if (!MainTable) return;
    MainTable->FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .SetValue(Primeiro(Sql("SQL_NomeEmpresa"),
                           {{"CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA_LOCAL").Value()}}));
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    // Uses Linha(), not MainTable, because the list's BeforePost calls this even when the screen
    // was never shown.
    TDataSet& row = Linha();
    ContaDoTitulo t;
    t.codigoBanco = row.FieldByName("CODIGO_BANCO").AsInteger();
    t.sequencialConta = row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    t.numeroConta = Trim(row.FieldByName("NUMERO_CONTA").AsString());
    t.baixado = Preenchido(row.FieldByName("DATA_BAIXA"));
    t.empresaLocal = row.FieldByName("CODIGO_EMPRESA_LOCAL").AsInteger();
    std::optional<ContaLida> lida;
    // The account is read only when ContaPrecisaLeitura asks for it, given the last saved bank and
    // account; otherwise lida stays empty.
    if (ContaPrecisaLeitura(t, old_banco, old_conta)) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_Conta"));
        q.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
        q.ParamByName("CODIGO_BANCO").SetValue(row.FieldByName("CODIGO_BANCO").Value());
        q.Open();
        // An account the query does not find leaves lida empty, for the rule to judge.
        if (!q.IsEmpty()) {
            ContaLida c;
            c.nome = q.FieldByName("NOME").AsString();
            c.sequencial = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
            c.numero = q.FieldByName("NUMERO_CONTA").AsString();
            c.codigoBanco = q.FieldByName("CODIGO_BANCO").AsInteger();
            // A bank with a correspondent collects through it.
            c.correspondente = q.FieldByName("CORRESPONDENTE").AsInteger() == 1 ? 1 : 0;
            c.seqCorrespondente = q.FieldByName("SEQ_CONTA_CORRESPONDENTE").AsFloat();
            c.numeroCorrespondente = q.FieldByName("NRO_CORRESPONDENTE").AsString();
            c.bancoCorrespondente = q.FieldByName("BANCO_CORRESPONDENTE").AsInteger();
            c.codigoEmpresa = q.FieldByName("CODIGO_EMPRESA").AsInteger();
            c.nomeCorrespondente = q.FieldByName("NOME_CORRESPONDENTE").AsString();
            c.nomeBanco = q.FieldByName("NOME_BANCO").AsString();
            lida = c;
        }
    }
    const ResultadoConta r =
        receivables::ValidaContaCorrente(t, old_banco, old_conta, nUtilizaEmpresaLocal == 1, lida);
    // Columns the rule returns are written only when the row has them.
    for (const auto& [coluna, valor] : r.colunas)
        if (row.FindField(coluna)) row.FieldByName(coluna).SetValue(valor);
    // A refusal throws before the saved pair is updated, so the next attempt compares with the
    // same bank and account.
    if (!r.recusa.empty()) {
        MessageDlg(r.recusa, MsgDlgType::Error, mbOK);
        throw EAbort();
    }
    old_banco = r.oldBanco;
    old_conta = r.oldConta;
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCorrespondente(const TDataSet& ds) {
    // The correspondent panel shows only when the title has a correspondent account.
    Panel8->SetVisible(Preenchido(ds.FieldByName("SEQ_CONTA_CORRESPONDENTE")));
}

void TF_Titulo_Receber_Novo_Detalhe::DepoisDeGravar(TDataSet& ds) {
    MostraCorrespondente(ds);
    // With data replication, a company once saved can no longer be changed on this screen.
    if (shell::ConfigValor("utiliza_replicacao_dados") == Variant(1) &&
        Preenchido(ds.FieldByName("CODIGO_EMPRESA")))
        shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_EMPRESA", false);
    old_banco = ds.FieldByName("CODIGO_BANCO").AsInteger();
    old_conta = ds.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
}

void TF_Titulo_Receber_Novo_Detalhe::VelkorDBRadioGroup1Change(TObject*) {
    if (!MainTable || !MainTable->Active()) return;
    ConfiguraEnvioAprovacao();
    const auto abre = [this](const char* coluna, bool abrir) {
        shell::AbreCampo(*this, &DS_Titulo_Receber, coluna, abrir);
    };
    // Option 1 clears the client first; the client, commitment and bank are then opened for every
    // option.
    const int opcao = VelkorDBRadioGroup1->ItemIndex();
    // Only an invoiced title has a source document to show.
    const bool documento = opcao == 2;
    if (opcao == 1) MainTable->FieldByName("CODIGO_CLIENTE").Clear();
    for (const char* coluna : {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_BANCO"})
        abre(coluna, true);
    // The issuer is open for options 1 and 2. For the others it is open only when the
    // configuration uses issuers and the list is not in consultation.
    if (opcao == 1 || opcao == 2)
        abre("CODIGO_CLIENTE_EMITENTE", true);
    else
        abre("CODIGO_CLIENTE_EMITENTE", shell::ConfigValor("UTILIZA_EMITENTE_TITULO").toInt() != 0 &&
                                            !(F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->consulta));
    L_DocumentoOrigem->SetVisible(documento);
    DBText_DocumentoOrigem->SetVisible(documento);
    // The account goes with its bank.
    DBEdit17->SetEnabled(DBEdit27->Enabled());
    // The account edit's read-only state and colour follow the bank edit too. The account search
    // button works only while the account edit is enabled and writable.
    DBEdit17->SetReadOnly(DBEdit27->ReadOnly());
    DBEdit17->SetColor(DBEdit27->Color());
    b_conta_corrente->SetEnabled(DBEdit17->Enabled() && !DBEdit17->ReadOnly());
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraEnvioAprovacao() {
    if (!MainTable || !MainTable->Active()) return;
    // Whether the company requires approval of manual receivables comes from its parameters; only
    // a value of 1 counts as required.
    const Variant obrig = Primeiro(
        "SELECT OBRIG_APROV_RECEBER_MANUAIS FROM ZANTO_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        {{"CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA").Value()}});
    // The button's visibility, caption and hint come from the requirement, the manual flag,
    // whether origin 0 is chosen and the approval situation.
    const BotaoAprovacao b = receivables::ConfiguraEnvioAprovacao(
        obrig.toInt() == 1, MainTable->FieldByName("MANUAL").AsInteger() == 1,
        VelkorDBRadioGroup1->ItemIndex() == 0, MainTable->FieldByName("SITUACAO_APROVACAO").AsString());
    B_EnviarAprovacao->SetVisible(b.visivel);
    // The situation panel follows the button; when both are hidden, caption and colour are left as
    // they were.
    Panel_Situacao->SetVisible(b.visivel);
    if (!b.visivel) return;
    B_EnviarAprovacao->SetCaption(b.legenda);
    B_EnviarAprovacao->SetHint(b.dica);
    CorSituacaoAprovacao(MainTable->FieldByName("SITUACAO_APROVACAO").AsString());
}

void TF_Titulo_Receber_Novo_Detalhe::CorSituacaoAprovacao(const std::string& situacao) {
    // Label, background and text colour all come from the situation; the text colour goes through
    // the edit's palette.
    const CorSituacao cor = CorDaSituacao(situacao);
    L_Situacao->SetCaption(cor.rotulo);
    DBEdit_Situacao->SetColor(cor.fundo);
    QPalette p = DBEdit_Situacao->palette();
    p.setColor(QPalette::Text, ToQColor(cor.texto));
    DBEdit_Situacao->setPalette(p);
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(TObject*) {
    TDataSet& row = *MainTable;
    // A title in edit is saved first when it has changes (except in return mode) and put back in
    // edit, so the request works on the stored title.
    if (row.State() == dsEdit || row.State() == dsInsert) {
        if (!Devolucao() && shell::DadosAlterados(&row)) Grava();
        row.Edit();
    }
    // The step is chosen from whether the title is settled, its approval situation and the
    // button's current caption.
    const PassoAprovacao p =
        PedidoAprovacao(Preenchido(row.FieldByName("DATA_BAIXA")),
                        row.FieldByName("SITUACAO_APROVACAO").AsString(), B_EnviarAprovacao->Caption());
    if (!p.recusa.empty()) {
        MessageDlg(p.recusa, MsgDlgType::Error, mbOK);
        return;
    }
    // Any answer but Yes leaves everything as it was.
    if (MessageDlg(p.pergunta, MsgDlgType::Confirmation, mbYes | mbNo) != static_cast<int>(ModalResult::Yes))
        return;
    try {
        const double chave = row.FieldByName("CHAVE").AsFloat();
        TQuery bloco("Data_Base");
        // Operation 'F' stores the report's name and bytes with the new situation, through the
        // list's SQL_GravaAprovacao. Any other operation uses this screen's SQL_EnviaAprovacao
        // with situation and key only.
        if (p.operacao == 'F') {
            // The report first: the state is stored only together with it.
            const auto relatorio =
                F_Titulo_Receber_Novo->MontaRelatorio(chave, DateOf(shell::DataHoraServidor()));
            if (!relatorio)
                throw Exception("Título " + FloatToStr(chave) + " não encontrado para o relatório.");
            bloco.SQL.SetText(F_Titulo_Receber_Novo->Sql("SQL_GravaAprovacao"));
            bloco.ParamByName("NOME_RELATORIO").SetAsString(relatorio->nome);
            bloco.ParamByName("RELATORIO_APROVACAO").SetAsBlob(relatorio->pdf);
        } else {
            bloco.SQL.SetText(Sql("SQL_EnviaAprovacao"));
        }
        bloco.ParamByName("SITUACAO").SetValue(p.novaSituacao);
        bloco.ParamByName("CHAVE").SetValue(chave);
        // Nothing on screen changes until the statement has run, so a failure before this point
        // leaves the row, the button and the colours as they were.
        bloco.ExecSQL();
        B_EnviarAprovacao->SetCaption(p.botao.legenda);
        B_EnviarAprovacao->SetHint(p.botao.dica);
        // Both situation columns get the new value, and the approver and approval date are cleared
        // in the row itself, so the screen shows the new state without rereading the title.
        for (const char* c : {"SITUACAO_APROVACAO", "SITUACAO_APROVA"})
            row.FieldByName(c).SetValue(p.novaSituacao);
        row.FieldByName("DESCRICAO_SITUACAO_APROVACAO").SetValue(p.descricao);
        row.FieldByName("USUARIO_APROVA").Clear();
        row.FieldByName("DATA_APROVA").Clear();
        CorSituacaoAprovacao(p.novaSituacao);
        // Field states are recomputed for the new situation, and HabilitaEdicaoTitulo adjusts them
        // by the step's editable flag before they are applied.
        SituacaoTitulo s = Situacao();
        s.situacaoAprovacao = p.novaSituacao;
        EstadoCampos e = EstadoDosCampos(s);
        HabilitaEdicaoTitulo(e, s, p.editavel);
        for (const auto& [coluna, aberto] : e.campos)
            shell::AbreCampo(*this, &DS_Titulo_Receber, coluna, aberto);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& erro) {
        MessageDlg(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + erro.what(),
                   MsgDlgType::Error, mbOK);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit2Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    shell::PreencheDescricao(*this, "CODIGO_CLIENTE");
    // The assignor is the client unless told otherwise.
    TField& cedente = MainTable->FieldByName("CODIGO_CEDENTE");
    // An empty or 0 assignor takes the client and its name; a filled one is kept.
    if (cedente.IsNull() || cedente.AsFloat() == 0) {
        cedente.SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        shell::PreencheDescricao(*this, "CODIGO_CEDENTE");
    }
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit8Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    // Passing through the field changes nothing: the stored account and the
    // locked interest and fine stay as they are.
    if (!DBEdit8->ChangedSinceEntry()) return;
    TDataSet& row = *MainTable;
    TQuery q("Data_Base");
    // The species is read whatever the origin, to refresh its description.
    q.SQL.SetText(Sql("SQL_EspecieCobranca"));
    q.ParamByName("ID_ESPECIE_COBRANCA").SetValue(row.FieldByName("ID_ESPECIE_COBRANCA").Value());
    q.Open();
    row.FieldByName("DESCRICAO_ESPECIE_COBRANCA")
        .SetValue(row.FieldByName("ID_ESPECIE_COBRANCA").IsNull() ? Variant("< Todos >")
                  : q.IsEmpty()                                   ? Variant()
                                                                  : q.FieldByName("DESCRICAO").Value());
    // Origins other than 0 only open bank, interest and fine, and keep the account.
    if (VelkorDBRadioGroup1->ItemIndex() != 0) {
        for (const char* c : {"CODIGO_BANCO", "MORA_DIARIA", "MULTA"})
            shell::AbreCampo(*this, &DS_Titulo_Receber, c, true);
        return;
    }
    // For origin 0 the account fields are emptied before a bank is decided.
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        row.FieldByName(c).Clear();
    if (!q.IsEmpty() && q.FieldByName("TIPO").AsString() == "CO") {
        // Bank collection: the species' bank, its interest and fine.
        row.FieldByName("CODIGO_BANCO").SetValue(q.FieldByName("CODIGO_BANCO").Value());
        // Exit runs before enter. The exit compares the species' bank with the bank recorded at
        // the last enter and proposes that bank's account when they differ; the enter then records
        // the new bank as the reference.
        DBEdit27Exit(this);
        DBEdit27Enter(this);
        shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_BANCO", false);
        // The species' interest and fine rates are kept here for DBEdit4Exit to compute the
        // title's values.
        mora = q.FieldByName("PERCENTUAL_MORA_DIARIA").AsFloat();
        multa = q.FieldByName("MULTA").AsFloat();
    } else {
        shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_BANCO", true);
        // Any other species opens bank, interest and fine, with no stored rates.
        mora = multa = 0;
        for (const char* c : {"MORA_DIARIA", "MULTA"})
            shell::AbreCampo(*this, &DS_Titulo_Receber, c, true);
    }
    // The tab handler runs again so the boleto buttons and field locks follow the new species.
    PageControl1Change(this);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit4Exit(TObject*) {
    if (!MainTable) return;
    TDataSet& row = *MainTable;
    // Conversion runs only for a new title; an edited title keeps its stored values.
    if (row.State() == dsInsert) {
        Q_Cotacao.Close();
        Q_Cotacao.ParamByName("HOJE").SetValue(row.FieldByName("DATA_EMISSAO").Value());
        const int opcao = VelkorDBRadioGroup1->ItemIndex();
        // Turns the item index into an origin code through Values; no selection, or an index past
        // the values, gives a null origin.
        Q_Cotacao.ParamByName("ORIGEM").SetValue(
            opcao >= 0 && opcao < static_cast<int>(VelkorDBRadioGroup1->Values.size())
                ? Variant(VelkorDBRadioGroup1->Values[static_cast<std::size_t>(opcao)])
                : Variant());
        for (const char* c : {"VALOR", "CODIGO_INDICE", "SEQUENCIAL_TITULO_RECEBER"})
            Q_Cotacao.ParamByName(c).SetValue(row.FieldByName(c).Value());
        for (const char* c : {"VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2"})
            Q_Cotacao.ParamByName(c).SetValue(
                Q_Resumo.Active() && !Q_Resumo.IsEmpty() ? Q_Resumo.FieldByName(c).Value() : Variant(0));
        const TField* total = row.FindField("VALOR_TOTAL_CONVERTIDO");
        Q_Cotacao.ParamByName("VALOR_TOTAL").SetValue(total ? total->Value() : Variant());
        Q_Cotacao.Open();
        // Open and total converted values are written only when ConverteValor returns them;
        // converted and updated values always are.
        const ValoresConvertidos v =
            ConverteValor(row.FieldByName("VALOR").AsFloat(), row.FieldByName("CODIGO_INDICE").AsInteger(),
                          ValorIndiceDia(row.FieldByName("CODIGO_INDICE").Value()));
        if (v.valorAberto) Poe(row, "VALOR_ABERTO", *v.valorAberto);
        if (v.valorTotalConvertido) Poe(row, "VALOR_TOTAL_CONVERTIDO", *v.valorTotalConvertido);
        Poe(row, "VALOR_CONVERTIDO", v.valorConvertido);
        Poe(row, "VALOR_ATUALIZADO", v.valorAtualizado);
        Poe(row, "VALOR_CAMBIO", Q_Cotacao.FieldByName("VALOR_CAMBIO").Value());
        Poe(row, "COTACAO_HOJE", Q_Cotacao.FieldByName("COTACAO_HOJE").Value());
    }
    const bool estrangeira = MoedaEstrangeira();
    if (estrangeira)
        L_MoedaEstrangeira->SetCaption(
            Primeiro(Sql("SQL_CifraMoeda"), {{"CODIGO_MOEDA", row.FieldByName("CODIGO_INDICE").Value()}})
                .toString());
    MostraPaineisMoeda(estrangeira);
    // Interest and fine are computed only for origin 0, from the rates DBEdit8Exit kept.
    if (VelkorDBRadioGroup1->ItemIndex() != 0) return;
    const MoraMulta r = CalculaMoraMulta(row.FieldByName("VALOR").AsFloat(), mora, multa,
                                         UpperCase(shell::ConfigValor("CALCULO_MORA").toString()),
                                         UpperCase(shell::ConfigValor("CALCULO_MULTA").toString()));
    // The values are written only in edit or insert, but the fields' open state is set either way.
    if (EmEdicao(row)) {
        if (r.moraDiaria) row.FieldByName("MORA_DIARIA").SetValue(*r.moraDiaria);
        if (r.multa) row.FieldByName("MULTA").SetValue(*r.multa);
    }
    shell::AbreCampo(*this, &DS_Titulo_Receber, "MORA_DIARIA", r.moraAberta);
    shell::AbreCampo(*this, &DS_Titulo_Receber, "MULTA", r.multaAberta);
}

void TF_Titulo_Receber_Novo_Detalhe::VelkorDBDateTimeEdit2Exit(TObject*) {
    // Runs only for a new title or after installments; the due date then takes the original due
    // date and is locked.
    if (!MainTable || (MainTable->State() != dsInsert && gerou_parcela != 1)) return;
    MainTable->FieldByName("DATA_VENCIMENTO")
        .SetValue(MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
    shell::AbreCampo(*this, &DS_Titulo_Receber, "DATA_VENCIMENTO", false);
}

bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const std::string& campo) const {
    // Counts the title's instructions for a field code. The code is uppercased, so "l" finds "L".
    return Primeiro(Sql("SQL_Instrucao"),
                    {{"CHAVE", Linha().FieldByName("CHAVE").Value()}, {"CAMPO", UpperCase(campo)}})
               .toInt() > 0;
}

TDataSet& TF_Titulo_Receber_Novo_Detalhe::Linha() const {
    // The list's row, also when the list posts before the screen was ever shown.
    if (F_Titulo_Receber_Novo) return F_Titulo_Receber_Novo->Q_Titulo_Receber;
    return *MainTable;
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const Variant& codigo_empenho) {
    // Linha() again, because the list's BeforePost reaches this through FatosPlanoContas.
    TDataSet& row = Linha();
    Q_ContaContabil.Close();
    Q_ContaContabil.ParamByName("CODIGO_EMPENHO").SetValue(codigo_empenho);
    Q_ContaContabil.ParamByName("CODIGO_EMPRESA").SetValue(row.FieldByName("CODIGO_EMPRESA").Value());
    Q_ContaContabil.Open();
    // Puts the row in edit when it is not, since the cost object may be written below.
    if (!EmEdicao(row)) row.Edit();
    std::optional<ContaContabilLida> conta;
    if (!Q_ContaContabil.IsEmpty())
        conta = ContaContabilLida{Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger(),
                                  Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger(),
                                  Q_ContaContabil.FieldByName("CODIGO_OBJETO_CUSTO").Value(),
                                  Q_ContaContabil.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString()};
    // DecideObjetoCusto says whether to fill the cost object from the account, clear it or leave
    // it; the field is then opened or locked as it says.
    const ObjetoCustoDaConta d = DecideObjetoCusto(conta);
    if (d.preenche) {
        row.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(conta->objetoCusto);
        row.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(conta->descricaoObjetoCusto);
    } else if (d.limpa) {
        row.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        row.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    }
    shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_OBJETO_CUSTO", d.aberto);
}

void TF_Titulo_Receber_Novo_Detalhe::FatosPlanoContas(FatosGravacao& f) {
    // Only the unified chart has account facts; otherwise f stays as the list filled it.
    if (f.planoContasUnificado != 1) return;
    TDataSet& row = Linha();
    const Variant empenho = row.FieldByName("CODIGO_EMPENHO").Value();
    // The account rule runs again, so the cost object may be filled or cleared before the facts
    // read it.
    verifica_conta_contabil(empenho);
    const bool conta = !Q_ContaContabil.IsEmpty();
    f.possuiObjetoCusto = conta ? Q_ContaContabil.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger() : 0;
    f.possuiCentroCusto = conta ? Q_ContaContabil.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger() : 0;
    // Replaces the list's empty-cost-object fact with the value after that rule.
    f.objetoCustoVazio = !Preenchido(row.FieldByName("CODIGO_OBJETO_CUSTO"));
    // An empty cost object is never permitted and skips the query; with no account, the query gets
    // a null account.
    f.objetoCustoPermitido =
        !f.objetoCustoVazio &&
        Primeiro(Sql("SQL_ObjetoCustoPermitido"),
                 {{"CODIGO_OBJETO_CUSTO", row.FieldByName("CODIGO_OBJETO_CUSTO").Value()},
                  {"CODIGO_CONTA_CONTABIL",
                   conta ? Q_ContaContabil.FieldByName("CODIGO_CONTA_CONTABIL").Value() : Variant()}})
                .toInt() > 0;
    f.empenhoPreenchido = Preenchido(row.FieldByName("CODIGO_EMPENHO"));
    f.contaContabilValida =
        Primeiro(Sql("SQL_ContaContabilValida"),
                 {{"CODIGO_EMPENHO", empenho}, {"CODIGO_EMPRESA", row.FieldByName("CODIGO_EMPRESA").Value()}})
            .toInt() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit3Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable)) return;
    TDataSet& row = *MainTable;
    // Leaving an empty commitment checks nothing.
    if (!Preenchido(row.FieldByName("CODIGO_EMPENHO"))) return;
    shell::PreencheDescricao(*this, "CODIGO_EMPENHO");
    if (plano_contas_unificado == 1) verifica_conta_contabil(row.FieldByName("CODIGO_EMPENHO").Value());
    TQuery q("Data_Base");
    // Any chart mode other than 0 uses the account query, which also needs the company.
    q.SQL.SetText(Sql(plano_contas_unificado != 0 ? "SQL_EmpenhoContaContabil" : "SQL_Empenho"));
    q.ParamByName("CODIGO_EMPENHO").SetValue(row.FieldByName("CODIGO_EMPENHO").Value());
    if (plano_contas_unificado != 0)
        q.ParamByName("CODIGO_EMPRESA").SetValue(row.FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    std::optional<EmpenhoLido> lido;
    if (!q.IsEmpty())
        lido = EmpenhoLido{q.FieldByName("POSSUI_FILHO").AsInteger(), q.FieldByName("ATIVO").AsInteger(),
                           q.FieldByName("TIPO_EMPENHO_FINANCEIRO").AsInteger()};
    // The rule refuses based on the mode, the typed code and what was found; an empty text lets
    // the exit pass.
    const std::string recusa =
        RecusaEmpenho(plano_contas_unificado, Trim(row.FieldByName("CODIGO_EMPENHO").AsString()), lido);
    if (recusa.empty()) return;
    MessageDlg(recusa, MsgDlgType::Warning, mbOK);
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    // After the warning, focus goes back to the commitment and EAbort stops whatever called the
    // exit; FormShow catches it for a stored code.
    throw EAbort();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit15Exit(TObject*) {
    if (!MainTable || !EmEdicao(*MainTable) || !Preenchido(MainTable->FieldByName("CODIGO_OBJETO_CUSTO")))
        return;
    shell::PreencheDescricao(*this, "CODIGO_OBJETO_CUSTO");
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_NomeObjetoCusto"));
    q.ParamByName("CODIGO").SetValue(MainTable->FieldByName("CODIGO_OBJETO_CUSTO").Value());
    q.Open();
    // Only a cost object found with ATIVO 0 is refused; a code the query does not find passes this
    // check.
    if (q.IsEmpty() || q.FieldByName("ATIVO").AsInteger() != 0) return;
    MessageDlg(kObjetoCustoDesativado, MsgDlgType::Warning, mbOK);
    if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
    throw EAbort();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit30Exit(TObject*) {
    if (!MainTable) return;
    TDataSet& row = *MainTable;
    // The company name is filled only in edit, but the parameters are reread in any state.
    if (EmEdicao(row)) shell::PreencheDescricao(*this, "CODIGO_EMPRESA");
    Q_Parametro.Close();
    Q_Parametro.ParamByName("CODIGO_EMPRESA").SetValue(row.FieldByName("CODIGO_EMPRESA").Value());
    Q_Parametro.Open();
    if (!Q_Parametro.IsEmpty() && Q_Parametro.FieldByName("OBRIGATORIO_OBJETO_CUSTO").AsInteger() == 1)
        for (TControl* c :
             std::initializer_list<TControl*>{L_DBEdit15, DBEdit15, b_objeto_custo, DBText_ObjetoCusto})
            c->SetVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Enter(TObject*) {
    // The bank on entry, which DBEdit27Exit compares against; with no row, 0 is recorded.
    OldCodBanco = MainTable ? MainTable->FieldByName("CODIGO_BANCO").AsInteger() : 0;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit27Exit(TObject*) {
    if (!MainTable) return;
    TDataSet& row = *MainTable;
    // The bank is recorded even outside edit, but nothing else happens then.
    NewCodBanco = row.FieldByName("CODIGO_BANCO").AsInteger();
    if (!EmEdicao(row) || !Preenchido(row.FieldByName("CODIGO_BANCO"))) return;
    shell::PreencheDescricao(*this, "CODIGO_BANCO");
    // No account is proposed unless accounts are used on titles and the bank changed since the
    // last enter.
    if (shell::ConfigValor("conta_corrente_titulo_receber") != Variant(1) || NewCodBanco == OldCodBanco)
        return;
    // The bank's own account is proposed only when the bank really changed.
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ContaDoBanco"));
    q.ParamByName("CODIGO_BANCO").SetValue(NewCodBanco);
    FiltroEmpresaLocal(q, nUtilizaEmpresaLocal, "CODIGO_EMPRESA", row.FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    // A bank with no account, or with an empty account number, leaves the account as it is.
    if (q.IsEmpty() || !Preenchido(q.FieldByName("NUMERO_CONTA"))) return;
    row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
    row.FieldByName("NUMERO_CONTA").SetValue(q.FieldByName("NUMERO_CONTA").Value());
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Change(TObject*) {
    // Only typing while the row is in edit asks for a search on exit.
    if (MainTable && EmEdicao(*MainTable)) PesquisarConta = true;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit17Exit(TObject*) {
    if (!MainTable || !PesquisarConta) return;
    // Cleared first, so each typed change is searched at most once.
    PesquisarConta = false;
    TDataSet& row = *MainTable;
    const std::string numero = Trim(row.FieldByName("NUMERO_CONTA").AsString());
    const auto vazia = [&row] {
        for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE"})
            row.FieldByName(c).Clear();
    };
    // An empty number clears the account sequence and name.
    if (numero.empty()) {
        vazia();
        return;
    }
    try {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_QuantidadeContas"));
        q.ParamByName("CODIGO_BANCO").SetValue(row.FieldByName("CODIGO_BANCO").Value());
        q.ParamByName("NUMERO_CONTA").SetValue(numero);
        FiltroEmpresaLocal(q, nUtilizaEmpresaLocal, "CODIGO_EMPRESA_LOCAL",
                           row.FieldByName("CODIGO_EMPRESA_LOCAL").Value());
        q.Open();
        // DecideNumeroConta chooses, from the number and how many of this bank's accounts carry
        // it, between the direct lookup and a warning followed by the account search.
        if (DecideNumeroConta(numero, q.Fields(0).AsInteger()) == AcaoNumeroConta::BuscaPorNumero) {
            TQuery c("Data_Base");
            c.SQL.SetText(Sql("SQL_ContaPorNumero"));
            c.ParamByName("CODIGO_BANCO").SetValue(row.FieldByName("CODIGO_BANCO").Value());
            c.ParamByName("NUMERO_CONTA").SetValue(numero);
            FiltroEmpresaLocal(c, nUtilizaEmpresaLocal, "CODIGO_EMPRESA_LOCAL",
                               row.FieldByName("CODIGO_EMPRESA_LOCAL").Value());
            c.Open();
            // An account not found leaves sequence and name null.
            row.FieldByName("SEQUENCIAL_CONTA_CORRENTE")
                .SetValue(c.IsEmpty() ? Variant() : c.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value());
            row.FieldByName("NOME_CONTA_CORRENTE")
                .SetValue(c.IsEmpty() ? Variant() : c.FieldByName("NOME").Value());
            return;
        }
        MessageDlg(kContasRepetidas, MsgDlgType::Warning, mbOK);
        // The search's result column 5 gives the account sequence; a null choice clears number and
        // name as well.
        const Variant escolhida = pesquisaContaCorrente(5);
        row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(escolhida);
        if (escolhida.isNull()) {
            row.FieldByName("NUMERO_CONTA").Clear();
            row.FieldByName("NOME_CONTA_CORRENTE").Clear();
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        // The account is emptied; the clerk types it again.
        vazia();
        row.FieldByName("NUMERO_CONTA").Clear();
    }
}

Variant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    // Needs the global search screen; without it the call throws.
    if (!shell::F_PesquisaGlobal) throw Exception("Pesquisa não criada!");
    shell::TF_PesquisaGlobal& f = *shell::F_PesquisaGlobal;
    f.Query.SQL.SetText(Sql("SQL_PesquisaContaCorrente"));
    // The column returned. b_conta_correnteClick reads the number and name from result columns 1
    // and 2.
    f.ResultField = colunaRetorno;
    f.WordSearch = true;
    f.Query.ParamByName("CODIGO_BANCO").SetValue(MainTable->FieldByName("CODIGO_BANCO").Value());
    FiltroEmpresaLocal(f.Query, nUtilizaEmpresaLocal, "CODIGO_EMPRESA_LOCAL",
                       MainTable->FieldByName("CODIGO_EMPRESA_LOCAL").Value());
    Variant r;
    f.Open(r);
    return r;
}

void TF_Titulo_Receber_Novo_Detalhe::b_conta_correnteClick(TObject*) {
    if (DBEdit17->CanFocus()) DBEdit17->SetFocus();
    const Variant r = pesquisaContaCorrente(5);
    // No choice changes nothing.
    if (r.isNull()) return;
    TDataSet& row = *MainTable;
    if (!EmEdicao(row)) row.Edit();
    row.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(r);
    row.FieldByName("NUMERO_CONTA").SetValue(shell::F_PesquisaGlobal->GetResults(1));
    row.FieldByName("NOME_CONTA_CORRENTE").SetValue(shell::F_PesquisaGlobal->GetResults(2));
    // Cleared so that leaving the account edit does not search again over the account just chosen.
    PesquisarConta = false;
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit13Exit(TObject*) {
    if (!MainTable) return;
    TDataSet& row = *MainTable;
    // The symbols follow the currency in any state; the description and day quotation change only
    // in edit.
    const bool estrangeira = MoedaEstrangeira();
    L_Cifra1->SetVisible(estrangeira);
    L_Cifra2->SetVisible(estrangeira);
    if (EmEdicao(row)) {
        shell::PreencheDescricao(*this, "CODIGO_INDICE");
        if (estrangeira)
            Poe(row, "COTACAO_DIA",
                Primeiro(Sql("SQL_CotacaoDia"),
                         {{"CODIGO_INDICE", row.FieldByName("CODIGO_INDICE").Value()}}));
        Panel_CotacaoDia->SetVisible(estrangeira);
    }
    FormatoDosValores();
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Enter(TObject*) {
    // Entering a discount field opens its date; the exit may lock it again.
    shell::AbreCampo(*this, &DS_Titulo_Receber, "DATA_DESCONTO", true);
}

void TF_Titulo_Receber_Novo_Detalhe::DBEdit7Exit(TObject*) {
    if (!MainTable) return;
    TDataSet& row = *MainTable;
    TField& desconto = row.FieldByName("DESCONTO");
    // A null discount becomes 0 in edit, so the rule below gets a number.
    if (EmEdicao(row) && desconto.IsNull()) desconto.SetValue(0);
    // The rule takes whether the discount edit is writable, plus the discount. It may clear the
    // date (only in edit) and may lock it.
    const AjusteDesconto a = AjustaDataDesconto(!DBEdit7->ReadOnly(), desconto.AsFloat());
    if (a.limpaData && EmEdicao(row)) row.FieldByName("DATA_DESCONTO").Clear();
    if (a.dataSomenteLeitura) shell::AbreCampo(*this, &DS_Titulo_Receber, "DATA_DESCONTO", false);
}

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(TObject*) {
    if (!MainTable || !MainTable->Active()) return;
    RecolheComissaoTransferida();
    AbreAbaAtiva();
    const SituacaoTitulo t = Situacao();
    // The boleto tab's buttons are set only while that tab is active.
    if (PageControl1->ActivePage() == TabBoleto) AplicaBotoes(BotoesDaAbaBoleto(t));
    // Discount and its date lock once an instruction changed the discount; the local company locks
    // once one changed it.
    shell::AbreCampo(*this, &DS_Titulo_Receber, "DESCONTO", !t.instrucaoDesconto);
    shell::AbreCampo(*this, &DS_Titulo_Receber, "DATA_DESCONTO", !t.instrucaoDesconto);
    shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_EMPRESA_LOCAL", !t.instrucaoLocal);
    // While consultaParametrosCobranca is set, every title field is locked.
    if (t.consultaParametrosCobranca)
        for (const auto& c : CamposDoTitulo())
            shell::AbreCampo(*this, &DS_Titulo_Receber, c, false);
    std::map<std::string, bool> botoes;
    // The boleto buttons are locked again from the same facts on every tab change.
    TravaBotoesBoleto(botoes, t);
    AplicaBotoes(botoes);
    ZeraCotacaoHoje();
}

// Visualiza, Envia, Atualizar and the PEFIN view: U_Titulo_Receber_Novo_Detalhe_AcoesBoleto.cpp.

// ---- the instructions tab -------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreInstrucoes() {
    Q_Instrucao.Close();
    // The SEQUENCIAL parameter is the title's key.
    Q_Instrucao.ParamByName("SEQUENCIAL").SetValue(Linha().FieldByName("CHAVE").Value());
    Q_Instrucao.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterScroll(TDataSet& ds) {
    InstrucaoCorrente i;
    // A closed or empty grid counts as no instruction, and the rule also gives delete and modify
    // states for that case.
    i.existe = ds.Active() && !ds.IsEmpty();
    if (i.existe) {
        i.remessa = Preenchido(ds.FieldByName("NUMERO_REMESSA"));
        i.retorno = Preenchido(ds.FieldByName("SEQUENCIAL_RETORNO"));
        i.necessitaAprovacao = ds.FieldByName("NECESSITA_APROVACAO").AsInteger() == 1;
        i.situacaoAprovacao = ds.FieldByName("SITUACAO_APROVACAO").AsString();
    }
    const EstadoGradeInstrucao e =
        EstadoDaGradeInstrucao(i, F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->consulta,
                               shell::ConfigValor("aprovacao_pagamento").toInt());
    b_del_instrucao->SetEnabled(e.exclui);
    // The menu's delete item follows the delete button.
    Item(Exclui2)->SetEnabled(e.exclui);
    b_mod_Instrucao->SetEnabled(e.modifica);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterInsert(TDataSet& ds) {
    // The key comes from the database sequence at insert, before the sub-screen shows the row.
    ds.FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")
        .SetValue(shell::ProximoSequencial("zanto_fin.sq_instrucao_titulo"));
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(Linha().FieldByName("CHAVE").Value());
    ds.FieldByName("USUARIO").SetValue(shell::CodigoUsuarioBanco());
    ds.FieldByName("USERNAME").SetValue(shell::UsuarioBanco());
    // One server time fills both DATA and DATA_CRIACAO, so they are equal on a new instruction.
    const TDateTime agora = shell::DataHoraServidor();
    ds.FieldByName("DATA").SetValue(agora);
    ds.FieldByName("DATA_CRIACAO").SetValue(agora);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost(TDataSet& ds) {
    // The sub-screen may not exist; every read of it below checks first.
    auto* sub = F_Titulo_Receber_Novo_Detalhe_Instrucao.get();
    FatosInstrucao f;
    f.codigoPreenchido = Preenchido(ds.FieldByName("CODIGO_INSTRUCAO_COBRANCA"));
    if (f.codigoPreenchido) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_TipoInstrucao"));
        q.ParamByName("CODIGO").SetValue(ds.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
        q.Open();
        // An instruction code the query does not find counts as permission 0, with no description
        // or field.
        f.permissao = q.IsEmpty() ? 0 : q.FieldByName("PERMISSAO").AsInteger();
        f.descricao = q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO").AsString();
        f.campoModificacao = q.IsEmpty() ? std::string() : q.FieldByName("CAMPO_MODIFICACAO").AsString();
    }
    f.devolucao = Preenchido(ds.FieldByName("ID_BOLETIM_OCORRENCIA_DEV"));
    // The complement counts as open only when its edit can take focus and is writable; an edit
    // mask sets complement type "D".
    f.complementoAberto = sub && sub->DBEdit_Complemento->CanFocus() && !sub->DBEdit_Complemento->ReadOnly();
    f.tipoComplemento = sub && !sub->DBEdit_Complemento->property("editMask").toString().isEmpty() ? "D" : "";
    f.complemento = ds.FieldByName("COMPLEMENTO").AsString();
    // The grid preview is the first 250 characters of the observation, or all of a shorter one.
    ds.FieldByName("OBSERVACAO_MOSTRAR").SetValue(ds.FieldByName("OBSERVACAO").AsString().substr(0, 250));
    // A change writes the observation alone: the stored fields are not checked again.
    if (ds.State() == dsEdit) f.complementoAberto = false;
    // A refusal is shown with a title when the rule gives one, focus goes to the code when asked,
    // and EAbort stops the post.
    const RecusaInstrucao r = VerificaInstrucao(f, shell::UsuarioBanco());
    if (r.texto.empty()) return;
    if (!r.titulo.empty())
        ShowMessage(r.tipo, r.titulo, r.texto);
    else
        MessageDlg(r.texto, r.tipo, mbOK);
    if (r.focaCodigo && sub && sub->DBEdit1->CanFocus()) sub->DBEdit1->SetFocus();
    throw EAbort();
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterPost(TDataSet&) {
    const bool estrangeira = MoedaEstrangeira();
    L_Cifra1->SetVisible(estrangeira);
    L_Cifra2->SetVisible(estrangeira);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete(TDataSet& ds) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_TipoInstrucao"));
    q.ParamByName("CODIGO").SetValue(ds.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
    q.Open();
    // Only instructions whose type updates the title look for the last such instruction; the rule
    // weighs it against this one's creation date and a return link.
    const bool atualizaTitulo = !q.IsEmpty() && q.FieldByName("ATUALIZA_TITULO").AsInteger() == 1;
    std::optional<TDateTime> ultima;
    if (atualizaTitulo) {
        const Variant u = Primeiro(Sql("SQL_UltimaInstrucaoQueAtualiza"),
                                   {{"CHAVE", ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()}});
        if (!u.isNullOrEmpty()) ultima = u.toDateTime();
    }
    const std::string recusa =
        RecusaExclusaoInstrucao(atualizaTitulo, ultima, ds.FieldByName("DATA_CRIACAO").AsDateTime(),
                                Preenchido(ds.FieldByName("ID_BOLETIM_OCORRENCIA_DEV")));
    if (recusa.empty()) return;
    MessageDlg(recusa, MsgDlgType::Error, mbOK);
    throw EAbort();
}

void TF_Titulo_Receber_Novo_Detalhe::GravaTituloAntesDaInstrucao(bool testaAlteracao) {
    TDataSet& row = Linha();
    // Nothing to save outside edit.
    if (!EmEdicao(row)) return;
    // Without the test, any title in edit is saved. With it, only a changed one is saved, and
    // never in return mode. Either way the title goes back to edit.
    if (!testaAlteracao || (!Devolucao() && shell::DadosAlterados(&row))) Grava();
    if (!EmEdicao(row)) row.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::HabilitaLocalDesconto() {
    // Local company and discount lock once an instruction changed them.
    const bool local = !PossuiInstrucaoCampo("L"), desconto = !PossuiInstrucaoCampo("T");
    shell::AbreCampo(*this, &DS_Titulo_Receber, "CODIGO_EMPRESA_LOCAL", local);
    shell::AbreCampo(*this, &DS_Titulo_Receber, "DESCONTO", desconto);
    shell::AbreCampo(*this, &DS_Titulo_Receber, "DATA_DESCONTO", desconto);
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick(TObject*) {
    // The title is saved only if changed, before the instruction is created.
    GravaTituloAntesDaInstrucao(true);
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& sub = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    // Each committed instruction rereads the title, so the row shows what the database holds after
    // it.
    sub.OnCommit = [this](int) { RecarregaTituloReceber(); };
    sub.NovoRegistro(Q_Instrucao);
    TDataSet& row = Linha();
    // An updated value of 0 after NovoRegistro marks a full rebate, so FormClose searches the list
    // again.
    if (row.FindField("VALOR_ATUALIZADO") && row.FieldByName("VALOR_ATUALIZADO").AsFloat() == 0)
        gerou_abatimento_integral = 1;
    HabilitaLocalDesconto();
    // The title goes back to edit if it left it.
    if (row.Active() && !row.IsEmpty() && !EmEdicao(row)) row.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick(TObject*) {
    // A change saves the title whenever it is in edit, changed or not.
    GravaTituloAntesDaInstrucao(false);
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& sub = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    sub.OnCommit = [this](int) { RecarregaTituloReceber(); };
    sub.AlteraRegistro(Q_Instrucao);
    TDataSet& row = Linha();
    if (row.Active() && !row.IsEmpty() && !EmEdicao(row)) row.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick(TObject*) {
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
    const std::string usuario = Trim(shell::UsuarioBanco());
    // Two checks before anything changes: the user must be allowed to delete instructions, and the
    // instruction's type must be found with a permission other than 0.
    if (Primeiro(Sql("SQL_PermiteExcluirInstrucoes"), {{"USUARIO", usuario}}).toInt() == 0) {
        MessageDlg(kSemPermissaoExcluirInstrucao, MsgDlgType::Information, mbOK);
        return;
    }
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_TipoInstrucao"));
    q.ParamByName("CODIGO").SetValue(Q_Instrucao.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value());
    q.Open();
    if (q.IsEmpty() || q.FieldByName("PERMISSAO").AsInteger() == 0) {
        MessageDlg(MensagemPermissaoInstrucao(usuario, std::nullopt), MsgDlgType::Information, mbOK);
        return;
    }
    // A changed title is saved first, as for a new instruction.
    GravaTituloAntesDaInstrucao(true);
    TF_Titulo_Receber_Novo_Detalhe_Instrucao& sub = *F_Titulo_Receber_Novo_Detalhe_Instrucao;
    sub.OnCommit = [this](int) { RecarregaTituloReceber(); };
    sub.ExcluiRegistro(Q_Instrucao);
    HabilitaLocalDesconto();
    TDataSet& row = Linha();
    if (row.Active() && !row.IsEmpty() && !EmEdicao(row)) row.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblCick(TObject*) {
    // Only an instruction with a non-blank observation opens the viewer.
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty() ||
        Trim(Q_Instrucao.FieldByName("OBSERVACAO").AsString()).empty())
        return;
    settlement::MostraObservacaoInstrucao(DSQ_Instrucao_Titulo);
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() { RecarregaTituloReceber(); }

void TF_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber() {
    if (!F_Titulo_Receber_Novo) return;
    TQuery& linha = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    // A title not stored yet has nothing to read again.
    if (!linha.Active() || linha.IsEmpty() || linha.State() == dsInsert) return;
    // Read through a separate query with the list's statement and blocks, so the list query stays
    // open on its row; an empty result leaves the row as it was.
    TQuery armazenado("Data_Base");
    F_Titulo_Receber_Novo->PreparaTituloPorChave(armazenado, linha.FieldByName("CHAVE").Value());
    armazenado.Open();
    if (!armazenado.IsEmpty()) linha.RefreshRecord(armazenado);
    MostraCorrespondente(linha);
}

// ---- cancelled settlements ---------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreHistCancelamentoBaixa(const TDataSet& lista) {
    // Closed first, so with no list row the history stays closed.
    Q_HistCancelamentoBaixa.Close();
    if (!lista.Active() || lista.IsEmpty()) return;
    Q_HistCancelamentoBaixa.ParamByName("CHAVE").SetValue(lista.FieldByName("CHAVE").Value());
    Q_HistCancelamentoBaixa.Open();
    if (TField* f = Q_HistCancelamentoBaixa.FindField("VALOR")) f->DisplayFormat = ",0.00";
}

// ---- the settlement history ------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreBaixa() {
    Q_Baixa.Close();
    Q_Baixa.ParamByName("CHAVE").SetValue(Linha().FieldByName("CHAVE").Value());
    // The profit-and-loss flag goes to the query as a number.
    Q_Baixa.ParamByName("CONTROLA_LUCRO_PERDA").SetValue(shell::ConfigValor("controla_lucro_perda").toInt());
    Q_Baixa.Open();
}

// ---- the negotiation batch -----------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreBordero() {
    Q_Bordero.Close();
    Q_Bordero.ParamByName("CHAVE").SetValue(Linha().FieldByName("CHAVE").Value());
    Q_Bordero.Open();
    // Batch amounts show two decimals with thousand groups.
    for (const char* c : {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS",
                          "VALOR_TARIFA", "RECOMPRA", "OUTRAS_TAXAS", "VALOR_LIQUIDO"})
        if (TField* f = Q_Bordero.FindField(c)) f->DisplayFormat = "##,###,##0.00";
    // The tab shows only when the title is in a batch.
    TabNegociacao->SetTabVisible(!Q_Bordero.IsEmpty());
    const auto preenchido = [this](const char* c) {
        return !Q_Bordero.IsEmpty() && Q_Bordero.FieldByName(c).AsFloat() != 0;
    };
    // Each mark comes from a non-zero column of the batch; MarcasDoBordero decides bank or
    // factoring from the affiliate, bank and factoring codes.
    const MarcasBordero m = MarcasDoBordero(preenchido("CODIGO_EMPRESA_COLIGADA"), preenchido("CODIGO_BANCO"),
                                            preenchido("CODIGO_FACTORING"));
    CheckBox_BorderoBanco->SetChecked(m.banco);
    CheckBox_BorderoFactoring->SetChecked(m.factoring);
}

// ---- profit and loss -------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::DBLookupComboBox3Exit(TObject*) {
    TDataSet& row = Linha();
    // Runs only in edit with an index chosen; when no value is found, the profit or loss stays as
    // it was.
    if (!EmEdicao(row) || !Preenchido(row.FieldByName("CODIGO_INDICE_LUCRO_PERDA"))) return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ValorLucroPerda"));
    q.ParamByName("CODIGO_INDICE").SetValue(row.FieldByName("CODIGO_INDICE_LUCRO_PERDA").Value());
    q.ParamByName("CHAVE").SetValue(row.FieldByName("CHAVE").Value());
    q.Open();
    if (!q.IsEmpty()) row.FieldByName("VALOR_LUCRO_PERDA").SetValue(q.FieldByName("VALOR").Value());
}

// ---- the credit-bureau tab -------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreSerasa() {
    // Both queries are reread by the title's key each time the tab is shown.
    for (TQuery* q : {&Q_OrigemSerasa, &Q_BoletoSerasa}) {
        q->Close();
        q->ParamByName("CHAVE").SetValue(Linha().FieldByName("CHAVE").Value());
        q->Open();
    }
    for (auto [q, campo] : {std::pair{&Q_OrigemSerasa, "VALOR"}, std::pair{&Q_BoletoSerasa, "VALOR_BOLETO"}})
        if (TField* f = q->FindField(campo)) f->DisplayFormat = ",0.00";
    // The preview needs a boleto and the insert right its action is declared with.
    btnVisualizaBoletoSerasa->SetEnabled(!Q_BoletoSerasa.IsEmpty() &&
                                         !shell::DireitoBarrado(*this, shell::Direito::Incluir));
}

// The notice's boleto is shown by the boleto issue; a disabled button does nothing.

// ---- the comments tab -------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
    Q_Comentario.Close();
    Q_Comentario.ParamByName("CHAVE").SetValue(Linha().FieldByName("CHAVE").Value());
    Q_Comentario.Open();
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ComentarioAfterInsert(TDataSet& ds) {
    // The key comes from the database sequence. The time is the local clock, unlike instructions,
    // which take the server's.
    ds.FieldByName("ID_COMENTARIO_TITULO_RECEBER")
        .SetValue(shell::ProximoSequencial("ZANTO_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
    ds.FieldByName("DATA_OCORRENCIA").SetValue(LocalNow());
    ds.FieldByName("USUARIO").SetValue(shell::UsuarioBanco());
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(Linha().FieldByName("CHAVE").Value());
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_adicionaClick(TObject*) {
    // The comments query opens here when the tab was never shown.
    if (!Q_Comentario.Active()) AbreComentarios();
    F_Acompanhamento_Titulo_Receber->NovoRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_Mod_ComentarioClick(TObject*) {
    if (!Q_Comentario.Active() || Q_Comentario.IsEmpty()) return;
    // Only the note's author, as PodeAlterarComentario decides, may change it.
    if (!PodeAlterarComentario(Q_Comentario.FieldByName("USUARIO").AsString(), shell::UsuarioBanco())) {
        ShowMessage(MsgDlgType::Information, "Mensagem do Sistema", kComentarioSoAutor);
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(Q_Comentario);
}

// The note's change is a declared action: the grid goes through its button
// (a clerk barred from changing it still sees the note, locked).
void TF_Titulo_Receber_Novo_Detalhe::DBGrid4DblClick(TObject*) { b_Mod_Comentario->Click(); }

void TF_Titulo_Receber_Novo_Detalhe::b_exclui_comentarioClick(TObject*) {
    if (!Q_Comentario.Active() || Q_Comentario.IsEmpty()) return;
    // Rights are read per user and company; with no row, nobody may delete.
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_ExcluiComentario"));
    q.ParamByName("USUARIO").SetValue(Trim(shell::UsuarioBanco()));
    q.ParamByName("CODIGO_EMPRESA").SetValue(Linha().FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    // The rule weighs the author's and others' delete flags, the note's author against the current
    // user, and whether the rights row names a user.
    const bool pode =
        !q.IsEmpty() && PodeExcluirComentario(q.FieldByName("BO_PERMITE_USUARIO_EXCLUIR").AsInteger(),
                                              q.FieldByName("BO_PERMITE_OUTROS_EXCLUIR").AsInteger(),
                                              Q_Comentario.FieldByName("USUARIO").AsString(),
                                              shell::UsuarioBanco(), !q.FieldByName("USUARIO").IsNull());
    if (!pode) {
        ShowMessage(MsgDlgType::Information, "Mensagem do Sistema", MensagemExcluirComentario());
        return;
    }
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(Q_Comentario, true, 0);
}

} // namespace zanto::receivables
