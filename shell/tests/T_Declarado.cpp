/*
 * Builds a record screen driven by a declaration. The constructor binds the account and bank
 * queries and makes the bank edit's exit count itself and fill the bank's description. It then
 * fills declaracao with two lookups, two description rules, three field-state rules and one grid's
 * columns. Nothing is applied here: a caller passes declaracao to Declara afterwards, so it can be
 * changed first.
 */
#include "T_Declarado.h"

namespace zanto::shell {

TF_Declarado::TF_Declarado(TComponent* owner) : TForm(owner) {
    SetupUi<Ui::TF_Declarado>(this);
    BindData("T_Declarado", Q_Conta, DS_Conta, Q_Bancos, DS_Bancos);
    Q_Conta.SetCachedUpdates(true);
    // PreencheDescricao is given the code column; the declared description rows tie "BANCO" to
    // NOME_BANCO.
    E_Banco->OnExit = [this](TObject*) {
        ++saidasBanco;
        PreencheDescricao(*this, "BANCO");
    };
    declaracao.fonte = &DS_Conta;
    declaracao.pesquisas = {
        {.botao = "B_Banco",
         .coluna = "BANCO",
         .sql = "SQL_PesquisaBanco",
         .colunaResultado = 2,
         .antes = [this] { return !recusa; }},
        {.botao = "B_Correspondente",
         .coluna = "SEQ_CONTA_CORRESPONDENTE",
         .dialogo = Dialogo::PesquisaGlobal5,
         .sql = "SQL_PesquisaConta",
         .colunaResultado = 1,
         .parametros =
             [this](TQuery& q) {
                 // The parameter is created on the lookup's statement rather than bound by name,
                 // and takes the account's current bank.
                 q.Params().CreateParam(ftInteger, "BANCO").SetValue(Q_Conta.FieldByName("BANCO").Value());
             }},
    };
    declaracao.descricoes = {
        {"BANCO", "NOME_BANCO", "SQL_NomeBanco", ""},
        {"SEQ_CONTA_CORRESPONDENTE", "NOME_CORRESPONDENTE", "SQL_NomeConta",
         "Atenção! Essa Conta encontra-se inativada no Sistema."},
    };
    // A rule opens or locks its columns by the record's state. The third applies only when the
    // setting utiliza_empresa_local equals 1.
    declaracao.estados = {
        {.nome = "new account", .estados = {dsInsert}, .abre = {"BANCO", "NUMERO_CONTA"}},
        {.nome = "existing account", .estados = {dsEdit, dsBrowse}, .fecha = {"BANCO", "NUMERO_CONTA"}},
        {.nome = "local company",
         .configuracao = "utiliza_empresa_local",
         .valor = Variant(1),
         .abre = {"CODIGO_EMPRESA"}},
    };
    declaracao.grades = {{"DBGrid_Bancos",
                          {{"CODIGO_BANCO", QT_TR_NOOP("Código"), 60},
                           {"NOME", QT_TR_NOOP("Nome"), 200},
                           {"VALOR_CAMBIO", QT_TR_NOOP("Câmbio"), 80, ",0.0000"}}}};
}

} // namespace zanto::shell
