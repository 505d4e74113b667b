/*
 * Sets up the record screen of one destination title and keeps its names and formats in step with
 * the row. The constructor declares the lookups and code-to-name pairs to the shell, wires the
 * exit and enter handlers and greys the fields the user does not type. DS_Titulo starts unbound:
 * FormCreate points it at the conversion dialog's Q_Titulo_Destino when that dialog exists, and
 * FormShow re-points it at MainTable when one is set. Each show reads the unified chart setting,
 * fills the names of a row being edited or inserted, and refreshes the company and bank labels and
 * the amounts' display format.
 */
#include "settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include "settlement/U_Recebimento_Titulo_Conversao.h"

#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::settlement {

ZANTO_SCREEN(TF_Recebimento_Titulo_Conversao_Detalhe, "U_Recebimento_Titulo_Conversao_Detalhe");

FormVar<TF_Recebimento_Titulo_Conversao_Detalhe> F_Recebimento_Titulo_Conversao_Detalhe;

namespace {

// Applied in the constructor to the key, the client and every name field: read-only plus the
// button-face colour set them apart from the fields the user types.
void FechaCampoConversao(TCustomEdit* e) {
    e->SetReadOnly(true);
    e->SetColor(clBtnFace);
}

// A null or empty variant gives an empty string rather than the variant's own text, so a missing
// name clears its label.
std::string TextoConversao(const Variant& v) { return v.isNullOrEmpty() ? std::string() : v.toString(); }

// A null data set gives false, so callers can pass DS_Titulo.DataSet() without checking it first.
bool EditandoConversao(const TDataSet* ds) {
    return ds && (ds->State() == dsEdit || ds->State() == dsInsert);
}

} // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(TComponent* owner)
    : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Recebimento_Titulo_Conversao_Detalhe>(this);
    BindData("U_Recebimento_Titulo_Conversao_Detalhe", DS_Titulo);
    shell::TDeclaracao d{.fonte = &DS_Titulo};
    // Every lookup added through this lambda returns column 2 of its search. It captures d by
    // reference, so it must not be called after d is moved into Declara.
    const auto pesquisa = [&](const char* botao, const char* coluna, const char* sql, bool palavra,
                              std::function<void()> depois = {}) {
        shell::TPesquisa p{
            .botao = botao, .coluna = coluna, .sql = sql, .colunaResultado = 2, .palavra = palavra};
        p.depois = std::move(depois);
        d.pesquisas.push_back(std::move(p));
    };
    pesquisa("B_Local", "CODIGO_EMPRESA_LOCAL", "SQL_Pesquisa_Empresa", true);
    pesquisa("B_Empresa", "CODIGO_EMPRESA", "SQL_Pesquisa_Empresa", true, [this] { NomeEmpresa(); });
    pesquisa("B_Especie", "CODIGO_ESPECIE", "SQL_Pesquisa_Especie", false);
    pesquisa("B_Agente", "CODIGO_REPRESENTANTE", "SQL_Pesquisa_Representante", true);
    pesquisa("B_Empenho", "CODIGO_EMPENHO", "SQL_Pesquisa_Empenho", true);
    // Attaches parameters to the last lookup pushed, B_Empenho. The commitment search is filtered
    // by plano_contas_unificado and the row's CODIGO_EMPRESA, both read when the search runs, so
    // it sees the setting from the latest show. With no data set, EMPRESA is a null variant.
    d.pesquisas.back().parametros = [this](TQuery& q) {
        q.ParamByName("PLANO").SetValue(plano_contas_unificado);
        TDataSet* ds = DS_Titulo.DataSet();
        q.ParamByName("EMPRESA").SetValue(ds ? ds->FieldByName("CODIGO_EMPRESA").Value() : Variant());
    };
    // Pushed directly rather than through pesquisa: this lookup returns column 1, keeps the
    // default word flag and has no follow-up action.
    d.pesquisas.push_back({.botao = "B_EspecieCobranca",
                           .coluna = "ID_ESPECIE_COBRANCA",
                           .sql = "SQL_Pesquisa_Especie_Cobranca",
                           .colunaResultado = 1});
    pesquisa("B_Banco", "CODIGO_BANCO", "SQL_Pesquisa_Banco", true, [this] { NomeBanco(); });
    pesquisa("B_Moeda", "CODIGO_INDICE", "SQL_Pesquisa_Indice", false, [this] { Moeda(); });
    // Each entry pairs a code column with the description column and the SQL that names it.
    // FormShow asks for these by code through PreencheDescricao.
    d.descricoes = {
        {.codigo = "CODIGO_EMPRESA_LOCAL",
         .descricao = "RAZAO_SOCIAL_EMPRESA_ORIGEM",
         .sql = "SQL_Nome_Empresa"},
        {.codigo = "CODIGO_ESPECIE", .descricao = "DESCRICAO_ESPECIE_TITULO", .sql = "SQL_Descricao_Especie"},
        {.codigo = "CODIGO_REPRESENTANTE",
         .descricao = "RAZAO_SOCIAL_REPRESENTANTE",
         .sql = "SQL_Nome_Representante"},
        {.codigo = "CODIGO_EMPENHO", .descricao = "DESCRICAO_EMPENHO", .sql = "SQL_Descricao_Empenho"},
        {.codigo = "ID_ESPECIE_COBRANCA",
         .descricao = "DESCRICAO_ESPECIE_COBRANCA",
         .sql = "SQL_Descricao_Especie_Cobranca"},
        {.codigo = "CODIGO_INDICE", .descricao = "DESCRICAO_INDICE", .sql = "SQL_Indice"},
        {.codigo = "CODIGO_CLIENTE", .descricao = "RAZAO_SOCIAL_CLIENTE", .sql = "SQL_Nome_Cliente"},
    };
    shell::Declara(*this, std::move(d));

    // The company, bank and currency are refreshed on leaving their edits as well as after a
    // lookup, so codes that are typed in are handled too.
    E_Empresa->OnExit = [this](TObject*) { NomeEmpresa(); };
    E_Banco->OnExit = [this](TObject*) { NomeBanco(); };
    E_Moeda->OnExit = [this](TObject*) { Moeda(); };
    E_VencimentoOriginal->OnExit = [this](TObject*) { VencimentoOriginalExit(); };
    E_Desconto->OnEnter = [this](TObject*) { DescontoEnter(); };
    E_DataDesconto->OnEnter = [this](TObject*) { DataDescontoEnter(); };
    for (TDBEdit* e : {E_Chave, E_Cliente, E_NomeCliente, E_DescricaoEmpenho, E_NomeLocal, E_DescricaoEspecie,
                       E_NomeAgente, E_DescricaoEspecieCobranca, E_DescricaoMoeda})
        FechaCampoConversao(e);
    for (TDBEdit* e : {E_NomeCliente, E_DescricaoEmpenho, E_NomeLocal, E_DescricaoEspecie, E_NomeAgente,
                       E_DescricaoEspecieCobranca, E_DescricaoMoeda})
        e->setMinimumWidth(240);
    Grid1->setColumnStretch(3, 1);
    resize(760, 720);
}

// When the conversion dialog does not exist at creation, DS_Titulo stays unbound until FormShow
// binds MainTable.
void TF_Recebimento_Titulo_Conversao_Detalhe::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    if (F_Recebimento_Titulo_Conversao)
        DS_Titulo.SetDataSet(&F_Recebimento_Titulo_Conversao->Q_Titulo_Destino);
    FirstTabField = E_Local;
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(TObject* Sender) {
    // The rebinding comes before the base FormShow, so the base already sees the source on the
    // query being edited.
    if (MainTable) DS_Titulo.SetDataSet(MainTable);
    FirstTabField = E_Local;
    TF_DetailGrid2::FormShow(Sender);
    const Variant plano = shell::ConfigValor("plano_contas_unificado");
    // An empty setting gives 0, and any other value is truncated to int: "1" gives 1 and "2.7"
    // gives 2. Any non-zero value relabels the commitment field as "Conta Contábil".
    plano_contas_unificado = plano.isNullOrEmpty() ? 0 : static_cast<int>(plano.toDouble());
    Label_Empenho->SetCaption(plano_contas_unificado != 0 ? "Conta Contábil" : "Empenho");
    // A new title's codes come from its origin: their names shown with them.
    if (EditandoConversao(DS_Titulo.DataSet()))
        for (const char* c : {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "CODIGO_EMPRESA_LOCAL", "CODIGO_ESPECIE",
                              "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA", "CODIGO_INDICE"})
            shell::PreencheDescricao(*this, c);
    // These run on every show, editing or browsing, because the two labels and the amounts'
    // display format are not data-bound.
    NomeEmpresa();
    NomeBanco();
    Moeda();
    E_DataDesconto->setEnabled(true);
}

// The caption is the first value of SQL_Nome_Empresa for the row's CODIGO_EMPRESA, or empty when
// there is no data set.
void TF_Recebimento_Titulo_Conversao_Detalhe::NomeEmpresa() {
    TDataSet* ds = DS_Titulo.DataSet();
    Label_NomeEmpresa->SetCaption(
        ds ? TextoConversao(shell::Primeiro(Sql("SQL_Nome_Empresa"),
                                            {{"CODIGO", ds->FieldByName("CODIGO_EMPRESA").Value()}}))
           : std::string());
}

// Unlike NomeEmpresa, this skips the query and blanks the label when the bank code is null or
// empty.
void TF_Recebimento_Titulo_Conversao_Detalhe::NomeBanco() {
    TDataSet* ds = DS_Titulo.DataSet();
    const Variant banco = ds ? ds->FieldByName("CODIGO_BANCO").Value() : Variant();
    Label_NomeBanco->SetCaption(
        banco.isNullOrEmpty() ? std::string()
                              : TextoConversao(shell::Primeiro(Sql("SQL_Nome_Banco"), {{"CODIGO", banco}})));
}

// The currency's mask is the amounts' display format.
void TF_Recebimento_Titulo_Conversao_Detalhe::Moeda() {
    TDataSet* ds = DS_Titulo.DataSet();
    if (!ds) return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Indice"));
    q.ParamByName("CODIGO").SetValue(ds->FieldByName("CODIGO_INDICE").Value());
    q.Open();
    const std::string mascara =
        q.IsEmpty() ? std::string() : TextoConversao(q.FieldByName("MASCARA").Value());
    // When the currency is not found or has no mask, the amounts keep the display format they
    // already had rather than being reset.
    if (mascara.empty()) return;
    // FindField skips any of the three amount fields that the query lacks.
    for (const char* c : {"VALOR", "MULTA", "DESPESAS"})
        if (TField* f = ds->FindField(c)) f->DisplayFormat = mascara;
}

// Acts only on insert. It copies the original due date into the due date and disables that edit,
// so a new title's due date follows the original one; editing an existing title leaves both
// untouched. Focus moves to the currency only while the screen is visible.
void TF_Recebimento_Titulo_Conversao_Detalhe::VencimentoOriginalExit() {
    TDataSet* ds = DS_Titulo.DataSet();
    if (!ds || ds->State() != dsInsert) return;
    ds->FieldByName("DATA_VENCIMENTO").SetValue(ds->FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
    E_Vencimento->setEnabled(false);
    if (isVisible()) E_Moeda->setFocus();
}

// Undoes the disabling done by DataDescontoEnter, so a discount typed after the date was skipped
// can still get its date.
void TF_Recebimento_Titulo_Conversao_Detalhe::DescontoEnter() { E_DataDesconto->setEnabled(true); }

// Entering the discount date with no discount (null or 0) clears DATA_DESCONTO, moves focus to
// E_Despesas and disables the date. For example, DESCONTO 0 clears the date, while DESCONTO 5
// leaves it and the focus alone. Focus leaves the edit before that edit is disabled.
void TF_Recebimento_Titulo_Conversao_Detalhe::DataDescontoEnter() {
    TDataSet* ds = DS_Titulo.DataSet();
    if (!EditandoConversao(ds)) return;
    const TField& desconto = ds->FieldByName("DESCONTO");
    if (!desconto.IsNull() && desconto.AsFloat() != 0) return;
    ds->FieldByName("DATA_DESCONTO").SetValue(Variant());
    if (isVisible()) E_Despesas->setFocus();
    E_DataDesconto->setEnabled(false);
}

} // namespace zanto::settlement
