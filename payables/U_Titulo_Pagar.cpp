/*
 * Implements the payable title list that the record screen edits: it builds and filters
 * Q_TituloPagar, fills a new row's defaults, refreshes a row when it enters edit, and runs the
 * save checks before each post. Every search starts again from sql_titulo_pagar, which FormCreate
 * keeps. On each open, BeforeOpen switches the statement's blocks to match the bound parameters,
 * and PreparaTituloPorChave builds the single-title form of the statement. TF_Titulo_Pagar_Detalhe
 * works on the list's current row, so the dataset events here also drive it: after a post it
 * regenerates the cost rows, and after an edit or a post the origin rule is applied to it. The
 * before-post checks run in a fixed order. Each refusal shows its message and then throws EAbort.
 */
#include "U_Titulo_Pagar.h"

#include "U_Titulo_Pagar_Detalhe.h"
#include "titulo_pagar_regras.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::payables {

using namespace zanto::shell;

ZANTO_SCREEN(TF_Titulo_Pagar, "U_Titulo_Pagar");

FormVar<TF_Titulo_Pagar> F_Titulo_Pagar;

namespace {

// A statement of the list's .sql in a query of its own, freed by its scope.
struct Consulta {
    // Each Consulta owns its query. One declared inside a braced block therefore closes at the end
    // of that block. Its statement is looked up by name through the list's Sql.
    TQuery q{"Data_Base"};
    Consulta(const TF_Titulo_Pagar& lista, const std::string& nome) { q.SQL.SetText(lista.Sql(nome)); }
    TParam& operator[](std::string_view p) { return q.ParamByName(p); }
    TQuery* operator->() { return &q; }
};

// The refusals of the before-post step: their message, then a silent abort.
[[noreturn]] void Impede(Checagem c, unsigned icone, int dias = 0) {
    // The abort unwinds out of BeforePost, so the row stays in edit or insert and nothing is
    // posted. dias fills the message for the due-date limit and is 0 for every other check.
    MessageBox(MensagemDaChecagem(c, dias), "Atenção", MB_OK | icone);
    throw EAbort();
}

// The species queries compare against the trimmed, upper-cased user: " ab " becomes "AB".
std::string UsuarioMaiusculo() { return UpperCase(Trim(UsuarioBanco())); }

} // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(TComponent* owner) : TF_EntryGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Pagar>(this);
    BindData("U_Titulo_Pagar", Q_TituloPagar, UpdateSQL1, DS_TituloPagar, Q_Empresa, DSEmpresa,
             Q_BloqueiaAlteracaoTitulo, Q_Ocorrencias, Q_ValidaEmpresa);
    ParDoRegistro(Q_TituloPagar, F_Titulo_Pagar_Detalhe, &TF_Titulo_Pagar_Detalhe::DS_TituloPagar, DBGrid1);
    // Hooking the events here means every open, insert, edit and post of Q_TituloPagar runs this
    // file's handlers, including those the record screen starts.
    Q_TituloPagar.BeforeOpen = [this](TDataSet& ds) { Q_TituloPagarBeforeOpen(ds); };
    Q_TituloPagar.AfterOpen = [this](TDataSet& ds) { Q_TituloPagarAfterOpen(ds); };
    Q_TituloPagar.AfterInsert = [this](TDataSet& ds) { Q_TituloPagarAfterInsert(ds); };
    Q_TituloPagar.AfterEdit = [this](TDataSet& ds) { Q_TituloPagarAfterEdit(ds); };
    Q_TituloPagar.BeforePost = [this](TDataSet& ds) { Q_TituloPagarBeforePost(ds); };
    Q_TituloPagar.AfterPost = [this](TDataSet& ds) { Q_TituloPagarAfterPost(ds); };
    B_Pesquisa->OnClick = Handler(&TF_Titulo_Pagar::B_PesquisaClick);
    DBGrid1->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Número"));
    DBGrid1->Columns().Add("RAZAO_SOCIAL_FORNECEDOR", QT_TR_NOOP("Fornecedor"));
    DBGrid1->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"));
    DBGrid1->Columns().Add("VALOR", QT_TR_NOOP("Valor"));
    DBGrid1->Columns().Add("SITUACAO", QT_TR_NOOP("Situação"));
}

void TF_Titulo_Pagar::FormCreate(TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    // The record screen's MainTable points at this list's query from creation, so its controls
    // edit the list's current row.
    F_Titulo_Pagar_Detalhe->MainTable = &Q_TituloPagar;
    vCapitalGiro = false;
    // The statement is stored here before any search replaces its text. B_PesquisaClick and
    // PreparaTituloPorChave both rebuild from it, so blocks switched on by one search do not carry
    // into the next.
    sql_titulo_pagar = Q_TituloPagar.SQL.Text();
    Q_BloqueiaAlteracaoTitulo.Close();
    // The lock query is first opened for the current company. B_AlteraClick reopens it for the
    // row's own company.
    Q_BloqueiaAlteracaoTitulo.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    Q_BloqueiaAlteracaoTitulo.Open();
}

void TF_Titulo_Pagar::FormDestroy(TObject* Sender) { TF_EntryGrid2::FormDestroy(Sender); }

void TF_Titulo_Pagar::FormShow(TObject* Sender) {
    Q_Empresa.Close();
    Q_Empresa.Open();
    // Each show resets the filters (company key 0, the first item of both combos) and searches
    // with them. After that, the return and contract flags are cleared.
    Combo_Empresa->SetKeyValue(Variant(0));
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItemIndex(0);
    B_PesquisaClick(this);
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar::B_PesquisaClick(TObject*) {
    HourGlass ampulheta;
    Q_TituloPagar.Close();
    Q_TituloPagar.SQL.SetText(sql_titulo_pagar);
    // The company stays 0 unless the combo's key is found among the open companies. For example,
    // key 3 with no such row in Q_Empresa still binds 0.
    Variant empresa(0);
    if (Q_Empresa.Active() && Q_Empresa.Locate("CODIGO_EMPRESA", {Combo_Empresa->KeyValue()}))
        empresa = Q_Empresa.FieldByName("CODIGO_EMPRESA").Value();
    Q_TituloPagar.ParamByName("EMPRESA").SetValue(empresa);
    Q_TituloPagar.ParamByName("USUARIO").SetValue(UsuarioBanco());
    Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(0));
    Q_TituloPagar.ParamByName("ABERTO").SetValue(CheckBox1->Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("LIQUIDADO").SetValue(CheckBox2->Checked() ? "S" : "N");
    Q_TituloPagar.ParamByName("VENCIDO").SetValue(CheckBox3->Checked() ? "S" : "N");
    // RETORNO_PAGFOR is bound as the number 1 or 0, while the three statuses are bound as the text
    // "S" or "N".
    Q_TituloPagar.ParamByName("RETORNO_PAGFOR").SetValue(Variant(CheckBox4->Checked() ? 1 : 0));
    Q_TituloPagar.Open();
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet&) {
    TQuery& q = Q_TituloPagar;
    // All of the list's blocks are switched off first. Only the ones BlocosLigados picks are
    // switched back on, so the block set always follows the parameters bound at this open.
    AlternaTrechoSQL(q, BlocosDaLista(), false);
    // An opener may leave the status unset: unset is none of "S" and "N".
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO", "CHAVE", "EMPRESA", "RETORNO_PAGFOR"})
        if (!q.ParamByName(p).Bound()) q.ParamByName(p).Clear();
    // HOJE and USUARIO are set on every open, overriding anything an opener bound. HOJE keeps only
    // the date part of the server's time.
    q.ParamByName("HOJE").SetValue(DateOf(DataHoraServidor()));
    q.ParamByName("USUARIO").SetValue(Trim(UsuarioBanco()));
    ParametrosBusca p;
    p.chave = q.ParamByName("CHAVE").Value();
    p.empresa = q.ParamByName("EMPRESA").Value();
    p.aberto = q.ParamByName("ABERTO").Value();
    p.liquidado = q.ParamByName("LIQUIDADO").Value();
    p.vencido = q.ParamByName("VENCIDO").Value();
    p.retornoPagfor = q.ParamByName("RETORNO_PAGFOR").Value();
    // Each open runs the own-titles query once more through SomenteTitulosProprios.
    p.somenteProprios = SomenteTitulosProprios();
    const auto ligados = BlocosLigados(p);
    AlternaTrechoSQL(q, std::vector<std::string>(ligados.begin(), ligados.end()), true);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet& ds) {
    // FindField skips any field the current statement lacks. For example, a VALOR of 1234567.5
    // displays as "1,234,567.50", while the exchange fields show four decimals.
    for (const char* f : {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO",
                          "DESCONTO", "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                          "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO",
                          "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"})
        if (TField* c = ds.FindField(f)) c->DisplayFormat = ",0.00";
    for (const char* f : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField* c = ds.FindField(f)) c->DisplayFormat = ",0.0000";
}

bool TF_Titulo_Pagar::SomenteTitulosProprios() {
    Consulta c(*this, "SQL_SomenteProprios");
    c->Open();
    // A missing row is passed on as nullopt, so the shared rule decides the empty case.
    return payables::SomenteTitulosProprios(c->IsEmpty() ? std::nullopt
                                                         : std::optional<Variant>(c->Fields(0).Value()));
}

// q is left closed with the text and parameters ready; the caller opens it. BeforeOpen is hooked
// only on Q_TituloPagar, so another query keeps exactly the CRITERIO-01 block set here.
void TF_Titulo_Pagar::PreparaTituloPorChave(TQuery& q, const Variant& chave) {
    q.Close();
    q.SQL.SetText(AlternaTrechoTexto(sql_titulo_pagar, BlocosDaLista(), false));
    AlternaTrechoSQL(q, {"CRITERIO-01"}, true);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO", "EMPRESA", "RETORNO_PAGFOR"})
        q.ParamByName(p).Clear();
    q.ParamByName("CHAVE").SetValue(chave);
    q.ParamByName("HOJE").SetValue(DateOf(DataHoraServidor()));
    q.ParamByName("USUARIO").SetValue(Trim(UsuarioBanco()));
}

// ---- the Alter entry ----------------------------------------------------------------

void TF_Titulo_Pagar::B_AlteraClick(TObject* Sender) {
    TQuery& q = Q_TituloPagar;
    std::optional<Variant> altera;
    // The lock query is read only when the row has an approval or a visa. Otherwise altera stays
    // empty and TituloEditavel decides from the two counts alone.
    if (q.FieldByName("EXISTE_APROVACAO").AsFloat() > 0 || q.FieldByName("EXISTE_VISTO").AsFloat() > 0) {
        Q_BloqueiaAlteracaoTitulo.Close();
        Q_BloqueiaAlteracaoTitulo.ParamByName("CODIGO_EMPRESA")
            .SetValue(q.FieldByName("CODIGO_EMPRESA").Value());
        Q_BloqueiaAlteracaoTitulo.Open();
        if (!Q_BloqueiaAlteracaoTitulo.IsEmpty()) altera = Q_BloqueiaAlteracaoTitulo.Fields(0).Value();
    }
    auto& detalhe = *F_Titulo_Pagar_Detalhe;
    // An editable title goes through the grid's own change with the instalment button disabled.
    // Any other title opens the record screen modally with AtivaOuDesativa false.
    if (TituloEditavel(q.FieldByName("EXISTE_APROVACAO").AsFloat(), q.FieldByName("EXISTE_VISTO").AsFloat(),
                       altera)) {
        detalhe.AtivaOuDesativa = true;
        detalhe.b_parcela->SetEnabled(false);
        TF_EntryGrid2::B_AlteraClick(Sender);
    } else {
        detalhe.AtivaOuDesativa = false;
        detalhe.MainTable = &q;
        detalhe.ShowModal();
    }
    // On both paths, the advance total is reopened for the key of the row that is current after
    // the screen closes.
    detalhe.ReabreTotalAdiantamento(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
}

// ---- after edit, after post, the origin rule ------------------------------------------

void TF_Titulo_Pagar::RegraOrigem() {
    if (!F_Titulo_Pagar_Detalhe) return;
    F_Titulo_Pagar_Detalhe->RegraOrigemDaLista(Q_TituloPagar.FieldByName("ORIGEM").AsString());
}

void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet& ds) {
    ds.FieldByName("VALOR_LIQUIDO").DisplayFormat = "##,###,##0.00";
    RegraOrigem();
    // A row the save frame puts back into edit keeps what the user typed.
    if (ds.UpdateStatus() != usUnmodified) return;
    // The situation, the approval situation and the due date come from the stored title, so
    // changes stored since the list opened show on the row being edited. A title with no stored
    // row keeps its fields. The due date is written only when it differs.
    Consulta c(*this, "SQL_TituloArmazenado");
    c["SEQUENCIAL_TITULO_PAGAR"].SetValue(ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    c->Open();
    if (c->IsEmpty()) return;
    ds.FieldByName("SITUACAO_APROVACAO").SetValue(c->FieldByName("SITUACAO_APROVACAO").Value());
    ds.FieldByName("SITUACAO").SetValue(c->FieldByName("SITUACAO").Value());
    const Variant vencimento = c->FieldByName("DATA_VENCIMENTO").Value();
    if (!(vencimento == ds.FieldByName("DATA_VENCIMENTO").Value()))
        ds.FieldByName("DATA_VENCIMENTO").SetValue(vencimento);
}

void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet& ds) {
    if (!F_Titulo_Pagar_Detalhe) return;
    auto& detalhe = *F_Titulo_Pagar_Detalhe;
    // After each post the cost rows are regenerated. The company is locked only when data
    // replication is configured as 1 and the row has a company.
    detalhe.GeraCustoTituloPagar();
    if (ConfigValor("UTILIZA_REPLICACAO_DADOS") == Variant(1) && !ds.FieldByName("CODIGO_EMPRESA").IsNull())
        detalhe.TravaEmpresa();
    RegraOrigem();
}

// ---- insert defaults --------------------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet& ds) {
    {
        // The new key is taken first, from the first field of SQL_Sequencial.
        Consulta c(*this, "SQL_Sequencial");
        c->Open();
        ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(c->Fields(0).Value());
    }
    Variant empresa;
    // The list's current company is used when it is nonzero. For example, the filter company 0
    // falls back to EmpresaAtual.
    if (Q_Empresa.Active() && !Q_Empresa.IsEmpty() && Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat() != 0)
        empresa = Q_Empresa.FieldByName("CODIGO_EMPRESA").Value();
    else
        empresa = EmpresaAtual();
    ds.FieldByName("CODIGO_EMPRESA").SetValue(empresa);
    ds.FieldByName("RAZAO_SOCIAL_EMPRESA")
        .SetValue(BuscaCampo("ZANTO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", Condicao(), empresa));
    // The collection company comes from the current company's parameters.
    Variant local = EmpresaAtual();
    {
        Consulta c(*this, "SQL_LocalCobranca");
        c["CODIGO_EMPRESA"].SetValue(EmpresaAtual());
        c->Open();
        // A missing row or a null value leaves the collection company equal to the current
        // company.
        if (!c->IsEmpty() && !c->Fields(0).IsNull()) local = c->Fields(0).Value();
    }
    ds.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(local);
    ds.FieldByName("RAZAO_SOCIAL_LOCAL")
        .SetValue(BuscaCampo("ZANTO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", Condicao(), local));
    ds.FieldByName("CODIGO_USUARIO").SetValue(Variant(CodigoUsuarioBanco()));
    // A new title starts with origin "D", modality "00", every money field at 0, and a percentage
    // discount type: "P", shown as "%".
    ds.FieldByName("ORIGEM").SetValue("D");
    ds.FieldByName("USUARIO_CRIACAO").SetValue(UsuarioBanco());
    ds.FieldByName("MODALIDADE_PAGAMENTO").SetValue("00");
    for (const char* f : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                          "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO",
                          "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        ds.FieldByName(f).SetValue(Variant(0));
    ds.FieldByName("TIPO_DESCONTO").SetValue("P");
    ds.FieldByName("DESC_TIPO_DESCONTO").SetValue("%");
    {
        Consulta c(*this, "SQL_EspeciesConcedidas");
        c["USUARIO"].SetValue(UsuarioMaiusculo());
        c->Open();
        std::vector<Especie> concedidas;
        for (c->First(); !c->Eof(); c->Next())
            concedidas.push_back({c->Fields(0).AsFloat(), c->Fields(1).AsString()});
        // The default species is chosen from the species granted to the user. With none granted,
        // the sequential is 0 and the code is null, and the description lookup is then made with a
        // null code.
        const auto padrao = EspeciePadrao(concedidas);
        ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
            .SetValue(padrao ? Variant(padrao->sequencial) : Variant(0));
        ds.FieldByName("CODIGO_ESPECIE").SetValue(padrao ? Variant(padrao->codigo) : Variant());
    }
    ds.FieldByName("DESCRICAO_ESPECIE_TITULO")
        .SetValue(shell::Primeiro(Sql("SQL_DescricaoEspecie"),
                                  {{"ESPECIE", ds.FieldByName("CODIGO_ESPECIE").Value()}}));
    {
        Consulta c(*this, "SQL_MoedaEmpresa");
        c["CODIGO_EMPRESA"].SetValue(empresa);
        c->Open();
        if (!c->IsEmpty()) {
            ds.FieldByName("CODIGO_INDICE").SetValue(c->Fields(0).Value());
            ds.FieldByName("DESCRICAO_INDICE").SetValue(c->Fields(1).Value());
        }
    }
    // VALOR's display format, which AfterOpen set to ",0.00", is copied to the four charge fields.
    const std::string formato = ds.FieldByName("VALOR").DisplayFormat;
    for (const char* f : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
        ds.FieldByName(f).DisplayFormat = formato;
    // The emission date comes from the local clock, unlike the list's HOJE, which comes from the
    // server.
    ds.FieldByName("DATA_EMISSAO").SetValue(DateOf(LocalNow()));
}

// ---- the emission window --------------------------------------------------------

int TF_Titulo_Pagar::DiasEmissaoTituloAvulso() {
    Consulta c(*this, "SQL_DiasEmissao");
    c->Open();
    // A window that is not configured gives 0 days.
    if (c->IsEmpty() || c->Fields(0).IsNull()) return 0;
    return c->Fields(0).AsInteger();
}

bool TF_Titulo_Pagar::habilitarDataEmissao(const TDataSet& ds) {
    return HabilitarDataEmissao(ds.State() == dsInsert, ds.FieldByName("ORIGEM").AsString(),
                                DiasEmissaoTituloAvulso());
}

bool TF_Titulo_Pagar::ValidaDataEmissao(TDataSet& ds) {
    const bool habilitar = habilitarDataEmissao(ds);
    // When editing is enabled the window is queried again for the check. Otherwise 0 days are
    // passed.
    const auto janela = payables::ValidaDataEmissao(habilitar, ds.FieldByName("DATA_EMISSAO").AsDateTime(),
                                                    LocalNow(), habilitar ? DiasEmissaoTituloAvulso() : 0);
    if (!janela.aceita) {
        MessageBox(janela.mensagem, "Atenção", MB_OK | MB_ICONWARNING);
        return false;
    }
    // An accepted date is locked on the record screen, but only when the date field was enabled.
    if (habilitar && F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->TravaEmissao();
    return true;
}

void TF_Titulo_Pagar::AjustaTipoDesconto() {
    // The stored type is derived from the symbol shown, DESC_TIPO_DESCONTO.
    Q_TituloPagar.FieldByName("TIPO_DESCONTO")
        .SetValue(payables::AjustaTipoDesconto(Q_TituloPagar.FieldByName("DESC_TIPO_DESCONTO").AsString()));
}

// ---- the save checks, in their order ------------------------------------------------

void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet& ds) {
    using C = Checagem;
    // This default runs before any check can refuse, so a posted row never has a null modality.
    if (ds.FieldByName("MODALIDADE_PAGAMENTO").IsNull())
        ds.FieldByName("MODALIDADE_PAGAMENTO").SetValue("00");
    if (ds.FieldByName("RAZAO_SOCIAL_FORNECEDOR").IsNull()) Impede(C::FornecedorSemNome, MB_ICONERROR);
    {
        // An unknown code refuses as a species not granted would.
        Consulta c(*this, "SQL_EspecieDoCodigo");
        c["CODIGO_ESPECIE"].SetValue(ds.FieldByName("CODIGO_ESPECIE").Value());
        c->Open();
        if (c->IsEmpty()) Impede(C::EspecieDesconhecida, MB_ICONERROR);
        // The species sequential is always overwritten from the code's lookup, so it matches the
        // code the user typed.
        ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(c->Fields(0).Value());
    }
    {
        Consulta c(*this, "SQL_Favorecido");
        c["SEQUENCIAL_TITULO_PAGAR"].SetValue(ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        c->Open();
        ds.FieldByName("FAVORECIDO").SetValue(c->Fields(0).Value());
    }
    // Only origin "C" needs an enrolment. "00123" passes and is bound as 123; "12A" or a blank
    // document refuses before any query runs.
    if (ds.FieldByName("ORIGEM").AsString() == "C") {
        const std::string documento = Trim(ds.FieldByName("DOCUMENTO").AsString());
        const bool inteiro =
            !documento.empty() && documento.find_first_not_of("0123456789") == std::string::npos;
        // A document that is no whole number names no enrolment of the company.
        if (!inteiro) Impede(C::MatriculaDeOutraEmpresa, MB_ICONERROR);
        Consulta c(*this, "SQL_Matricula");
        c["CODIGO_EMPRESA"].SetValue(ds.FieldByName("CODIGO_EMPRESA").Value());
        c["ID_MATRICULA"].SetValue(Variant(std::stod(documento)));
        c->Open();
        if (c->IsEmpty() || c->Fields(0).IsNull()) Impede(C::MatriculaDeOutraEmpresa, MB_ICONERROR);
    }
    // The due-date limit is checked only when the record screen has cost rows. A limit of 0 or
    // less means no limit. With a limit of 90 and DIAS of 120, the post is refused and the message
    // names 90.
    if (F_Titulo_Pagar_Detalhe && F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.Active() &&
        !F_Titulo_Pagar_Detalhe->Q_Custo_Titulo_Pagar.IsEmpty()) {
        Consulta c(*this, "SQL_VencimentoFuturo");
        c["DATA_VENCIMENTO"].SetValue(ds.FieldByName("DATA_VENCIMENTO").Value());
        c["DATA_EMISSAO"].SetValue(ds.FieldByName("DATA_EMISSAO").Value());
        c["EMPRESA"].SetValue(ds.FieldByName("CODIGO_EMPRESA_LOCAL").Value());
        c->Open();
        if (!c->IsEmpty()) {
            const int limite = c->FieldByName("DIAS_VENCIMENTO_FUTURO_PAGAR").AsInteger();
            if (limite > 0 && c->FieldByName("DIAS").AsFloat() > limite)
                Impede(C::VencimentoFuturo, MB_ICONINFORMATION, limite);
        }
    }
    {
        Consulta c(*this, "SQL_Fornecedor");
        c["CODIGO_FORNECEDOR"].SetValue(ds.FieldByName("CODIGO_FORNECEDOR").Value());
        c->Open();
        // An unknown supplier passes this step. A known one is refused when its situation is "I"
        // or when it has an entity that is not active.
        if (!c->IsEmpty()) {
            if (c->FieldByName("SITUACAO").AsString() == "I") Impede(C::FornecedorInativo, MB_ICONERROR);
            if (!c->FieldByName("ID_ENTIDADE").IsNull() &&
                EntidadeAtiva(c->FieldByName("ID_ENTIDADE").AsFloat()) != 1)
                Impede(C::EntidadeInativa, MB_ICONERROR);
        }
    }
    // An origin "T" title without an exchange contract needs a contract ID, and that contract must
    // belong to this supplier.
    if (ds.FieldByName("ORIGEM").AsString() == "T" && ds.FieldByName("CONTRATO_CAMBIO").AsFloat() == 0 &&
        ds.FieldByName("ID_CONTRATO_CAMBIO").AsFloat() == 0) {
        if (ds.FieldByName("ID_CONTRATO").AsFloat() == 0) Impede(C::ContratoAusente, MB_ICONWARNING);
        Consulta c(*this, "SQL_Contrato");
        c["P_ID_CONTRATO"].SetValue(ds.FieldByName("ID_CONTRATO").Value());
        c["P_FORNECEDOR"].SetValue(ds.FieldByName("CODIGO_FORNECEDOR").Value());
        c->Open();
        if (c->IsEmpty()) Impede(C::ContratoDeOutroFornecedor, MB_ICONWARNING);
    }
    {
        Q_Ocorrencias.Close();
        Q_Ocorrencias.ParamByName("SEQUENCIAL_TITULO_PAGAR")
            .SetValue(ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        Q_Ocorrencias.Open();
        // ABATIMENTO is always replaced by the sum of the occurrences, or 0 when there are none.
        // For example, a typed 50 with occurrences summing to 30 posts 30.
        const double soma = Q_Ocorrencias.IsEmpty() ? 0 : Q_Ocorrencias.Fields(0).AsFloat();
        if (ds.FieldByName("ABATIMENTO").AsFloat() != soma)
            ds.FieldByName("ABATIMENTO").SetValue(Variant(soma));
    }
    // Both the company and the collection company must come back from Q_ValidaEmpresa. The company
    // is checked first.
    for (auto [coluna, checagem] : {std::pair{"CODIGO_EMPRESA", C::EmpresaNaoPermitida},
                                    {"CODIGO_EMPRESA_LOCAL", C::LocalNaoPermitido}}) {
        Q_ValidaEmpresa.Close();
        Q_ValidaEmpresa.ParamByName("CODIGO_EMPRESA").SetValue(ds.FieldByName(coluna).Value());
        Q_ValidaEmpresa.Open();
        if (Q_ValidaEmpresa.IsEmpty()) Impede(checagem, MB_ICONERROR);
    }
    // Unlike Impede, this refusal and the species one below move the focus on the record screen to
    // the field at fault before aborting.
    if (ds.FieldByName("DESCONTO").AsFloat() != 0 && ds.FieldByName("DATA_DESCONTO").IsNull()) {
        MessageBox(MensagemDaChecagem(C::DescontoSemData), "Atenção", MB_OK | MB_ICONERROR);
        if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->Foca("DataDesconto");
        throw EAbort();
    }
    {
        Consulta c(*this, "SQL_EspecieConcedida");
        c["SEQUENCIAL_ESPECIE_TITULO"].SetValue(ds.FieldByName("SEQUENCIAL_ESPECIE_TITULO").Value());
        c["USUARIO"].SetValue(UsuarioMaiusculo());
        c->Open();
        if (c->IsEmpty()) {
            MessageBox(MensagemDaChecagem(C::EspecieNaoConcedida), "Atenção", MB_OK | MB_ICONERROR);
            if (F_Titulo_Pagar_Detalhe) F_Titulo_Pagar_Detalhe->Foca("Especie");
            throw EAbort();
        }
    }
    // ValidaDataEmissao shows its own message, so a refusal there only aborts.
    AjustaTipoDesconto();
    if (!ValidaDataEmissao(ds)) throw EAbort();
    const Variant favorecido = ds.FieldByName("CODIGO_FAVORECIDO").Value();
    // A null, empty or non-positive payee clears the account. Otherwise the account becomes the
    // first row found for the supplier and payee pair.
    if (favorecido.isNullOrEmpty() || ds.FieldByName("CODIGO_FAVORECIDO").AsFloat() <= 0) {
        ds.FieldByName("ID_CONTA_CORRENTE_ENTIDADE").Clear();
    } else {
        ds.FieldByName("ID_CONTA_CORRENTE_ENTIDADE")
            .SetValue(shell::Primeiro(Sql("SQL_ContaFavorecido"),
                                      {{"CODIGO_FORNECEDOR", ds.FieldByName("CODIGO_FORNECEDOR").Value()},
                                       {"CODIGO_FAVORECIDO", favorecido}}));
    }
    // Only an edit whose payee differs from its old value is checked: a title stored with
    // situation "A" refuses the change.
    if (ds.State() == dsEdit &&
        FavorecidoAlterado(ds.FieldByName("CODIGO_FAVORECIDO").OldValue(), favorecido)) {
        Consulta c(*this, "SQL_SituacaoArmazenada");
        c["SEQUENCIAL_TITULO_PAGAR"].SetValue(ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        c->Open();
        if (!c->IsEmpty() && c->Fields(0).AsString() == "A") Impede(C::FavorecidoAprovado, MB_ICONERROR);
    }
}

} // namespace zanto::payables
