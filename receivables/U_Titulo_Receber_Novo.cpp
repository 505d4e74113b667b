/*
 * Keeps the receivable titles' list query and the rules for saving one of its rows, while the
 * record screen edits the current row in place. Each search restores the statement saved at
 * creation. Every open of the list query, whether by the search, by an opener or by the record
 * screen, goes through BeforeOpen, which switches every optional block off and then back on for
 * the search its parameters describe. AfterInsert fills a new row's defaults, and BeforePost
 * checks every save, refusing with a dialog and EAbort; AfterPost and AfterScroll hand the row
 * back to the record screen. The approval report is printed to a temporary PDF whose bytes are
 * returned or stored beside the title.
 */
#include "receivables/U_Titulo_Receber_Novo.h"

#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/titulo_receber_regras.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/io/arquivos.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "shell/U_Consultas.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesTexto.h"
#include "shell/U_Relatorio_Default.h"

#include "platform/report/devices.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <algorithm>

namespace zanto::receivables {

ZANTO_SCREEN(TF_Titulo_Receber_Novo, "U_Titulo_Receber_Novo");

FormVar<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

namespace {

// Every optional block of the list query, switched off before each open.
std::vector<std::string> TodosOsBlocos() {
    std::vector<std::string> blocos;
    // Numbered blocks use two digits, so i = 7 gives "07" and i = 15 gives "15". That makes 22
    // numbered names plus the 7 lettered ones below, 29 in all, each passed through NomeDoBloco
    // the same way BlocosDaPesquisa's names are.
    for (int i = 0; i <= 21; ++i)
        blocos.push_back(NomeDoBloco(i < 10 ? "0" + std::to_string(i) : std::to_string(i)));
    for (const char* b : {"A", "B", "C", "D", "U", "E", "F"})
        blocos.push_back(NomeDoBloco(b));
    return blocos;
}

// Shows the message and throws EAbort, so the save or action that called it stops here and nothing
// after the call runs.
[[noreturn]] void Recusa(MsgDlgType tipo, const std::string& texto) {
    MessageDlg(texto, tipo, mbOK);
    throw EAbort();
}

using shell::Primeiro;

// Null or only blanks counts as empty: "  " is empty, "0" is not.
bool Vazio(const TField& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

} // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(TComponent* owner) : shell::TF_EntryGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Receber_Novo>(this);
    BindData("U_Titulo_Receber_Novo", Q_Titulo_Receber, Upd_Titulo_Receber, DS_Titulo_Receber,
             Q_RelatorioTituloReceber, Q_Empresa, DS_Empresa);
    // Pairs the list query with the record screen's data source and this list's grid, so the
    // record screen edits whatever row the list is on.
    ParDoRegistro(Q_Titulo_Receber, F_Titulo_Receber_Novo_Detalhe,
                  &TF_Titulo_Receber_Novo_Detalhe::DS_Titulo_Receber, DBGrid1);
    Q_Titulo_Receber.BeforeOpen = [this](TDataSet& ds) { Q_Titulo_ReceberBeforeOpen(ds); };
    Q_Titulo_Receber.AfterOpen = [this](TDataSet& ds) { Q_Titulo_ReceberAfterOpen(ds); };
    // Goes through the global record screen: moving to another row reloads its
    // cancelled-settlement history and commission for the new row, and does nothing while that
    // screen has not been created.
    Q_Titulo_Receber.AfterScroll = [](TDataSet& ds) {
        if (F_Titulo_Receber_Novo_Detalhe) {
            F_Titulo_Receber_Novo_Detalhe->AbreHistCancelamentoBaixa(ds);
            F_Titulo_Receber_Novo_Detalhe->AbreComissao(ds);
        }
    };
    // Insert defaults, save checks and the after-save hand-back are members of this class, so any
    // path that inserts or posts on the list query runs them, the record screen's save included.
    Q_Titulo_Receber.AfterInsert = [this](TDataSet& ds) { Q_Titulo_ReceberAfterInsert(ds); };
    Q_Titulo_Receber.BeforePost = [this](TDataSet& ds) { Q_Titulo_ReceberBeforePost(ds); };
    Q_Titulo_Receber.AfterPost = [this](TDataSet& ds) { Q_Titulo_ReceberAfterPost(ds); };
    B_Pesquisa->OnClick = Handler(&TF_Titulo_Receber_Novo::B_PesquisaClick);
    // One search field. The operator list keeps "Contendo" at index 0, so "=" lands at index 1,
    // the index PreparaBlocos selects for a search by key.
    ComboBox1->Items().Add("Numero Titulo");
    ComboBox2->Items().Add("Contendo");
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>", "Iniciado", "Finalizado"})
        ComboBox2->Items().Add(op);
    DBGrid1->Columns().Add("CHAVE", QT_TR_NOOP("Chave"), 70);
    DBGrid1->Columns().Add("NUMERO_TITULO", QT_TR_NOOP("Número"), 90);
    DBGrid1->Columns().Add("RAZAO_SOCIAL_CLIENTE", QT_TR_NOOP("Cliente"), 240);
    DBGrid1->Columns().Add("CIDADE_CLIENTE", QT_TR_NOOP("Cidade"), 110);
    DBGrid1->Columns().Add("CLIENTE_CNPJ", QT_TR_NOOP("CNPJ/CPF"), 130);
    DBGrid1->Columns().Add("DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80);
    DBGrid1->Columns().Add("CIFRA", QT_TR_NOOP("Moeda"), 50);
    DBGrid1->Columns().Add("VALOR", QT_TR_NOOP("Valor"), 90);
    DBGrid1->Columns().Add("COTACAO_EMISSAO", QT_TR_NOOP("Cotação Emissão"), 150);
    DBGrid1->Columns().Add("VALOR_CONVERTIDO", QT_TR_NOOP("Valor Convertido"), 110);
    DBGrid1->Columns().Add("VALOR_ABERTO", QT_TR_NOOP("Valor Aberto"), 90);
    DBGrid1->Columns().Add("VALOR_RECEBIDO_GRID", QT_TR_NOOP("Valor Recebido"), 100);
    DBGrid1->Columns().Add("NOTA_SAIDA", QT_TR_NOOP("Nota Saída"), 80);
    DBGrid1->Columns().Add("NUMERO_INVOICE", QT_TR_NOOP("Invoice"), 110);
    DBGrid1->Columns().Add("NUMERO_ORDEM_VENDA", QT_TR_NOOP("Ordem de Venda"), 110);
    DBGrid1->Columns().Add("NOTA_ENTRADA", QT_TR_NOOP("Nota Devolução"), 110);
    DBGrid1->Columns().Add("GERADO", QT_TR_NOOP("Boleto"), 50);
    DBGrid1->Columns().Add("DESCRICAO_SITUACAO_APROVACAO", QT_TR_NOOP("Aprovação"), 130);
}

void TF_Titulo_Receber_Novo::FormCreate(TObject* Sender) {
    shell::TF_EntryGrid2::FormCreate(Sender);
    ConsultaParametrosCobranca = false;
    id_adiantamento_fornecedor = 0;
    // The statement as designed, kept before any block is toggled: every search and
    // PreparaTituloPorChave start again from this text.
    sql_anterior = Q_Titulo_Receber.SQL.Text();
    Q_Empresa.Open();
    DBLookupComboBox1->SetKeyValue(0);
    shell::LimpaClausulaIn(33);
}

void TF_Titulo_Receber_Novo::FormShow(TObject* Sender) {
    // Both combos go to their first item, then a search runs at once, so the list is open with the
    // default filters before the base FormShow runs.
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItemIndex(0);
    B_Pesquisa->Click();
    shell::TF_EntryGrid2::FormShow(Sender);
    consulta = false;
    // Read at each show; BeforePost hands it to the save rules.
    plano_contas_unificado = shell::ConfigValor("plano_contas_unificado").toInt();
}

void TF_Titulo_Receber_Novo::B_NovoClick(TObject*) {
    // A new title may be split into installments; B_AlteraClick disables the same button for an
    // existing one.
    F_Titulo_Receber_Novo_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(TObject*) {
    // A restricted user opened on someone else's title gets no row.
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) {
        MessageDlg("Título não encontrado ou sem permissão de acesso para este usuário!", MsgDlgType::Warning,
                   mbOK);
        return;
    }
    F_Titulo_Receber_Novo_Detalhe->b_parcela->SetEnabled(false);
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_PesquisaClick(TObject*) {
    HourGlass espera;
    Q_Titulo_Receber.Close();
    // Back to the saved statement, so the previous open's block switches are gone before the
    // parameters are set.
    Q_Titulo_Receber.SQL.SetText(sql_anterior);
    const Variant empresa = DBLookupComboBox1->KeyValue();
    // No company chosen sends 0. CHAVE 0 means no key, so PreparaBlocos leaves the key operator
    // alone.
    Q_Titulo_Receber.ParamByName("EMPRESA").SetValue(empresa.isNullOrEmpty() ? Variant(0) : empresa);
    Q_Titulo_Receber.ParamByName("CHAVE").SetValue(0);
    // Each situation box becomes "S" or "N"; PreparaBlocos reads any text but "N" as on.
    Q_Titulo_Receber.ParamByName("ABERTO").SetValue(CheckBox1->Checked() ? "S" : "N");
    Q_Titulo_Receber.ParamByName("LIQUIDADO").SetValue(CheckBox2->Checked() ? "S" : "N");
    Q_Titulo_Receber.ParamByName("VENCIDO").SetValue(CheckBox3->Checked() ? "S" : "N");
    // Opening fires BeforeOpen, which builds the blocks from these values.
    Q_Titulo_Receber.Open();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(TDataSet&) { PreparaBlocos(Q_Titulo_Receber); }

void TF_Titulo_Receber_Novo::PreparaBlocos(TQuery& q) {
    // All 29 blocks go off first, so a block switched on by an earlier open of the same text never
    // carries into this one.
    shell::AlternaTrechoSQL(q, TodosOsBlocos(), false);
    q.ParamByName("HOJE").SetValue(DateOf(shell::DataHoraServidor()));
    q.ParamByName("USUARIO").SetValue(Trim(shell::UsuarioBanco()));
    // Reads a parameter as text; used below for the three situation flags.
    const auto texto = [&](const char* p) { return q.ParamByName(p).Value().toString(); };
    PesquisaLista pesquisa;
    const Variant veTodos = Primeiro(Sql("SQL_VeTodos"), {});
    // No row, or 0, from SQL_VeTodos restricts the list to what the user may see; any other number
    // lifts the restriction.
    pesquisa.restrito = veTodos.isNullOrEmpty() || veTodos.toInt() == 0;
    pesquisa.empresa = q.ParamByName("EMPRESA").Value().toInt();
    pesquisa.chave = q.ParamByName("CHAVE").Value().toDouble();
    // Any text but "N" counts as on; PreparaTituloPorChave sets all three to "S".
    pesquisa.aberto = texto("ABERTO") != "N";
    pesquisa.liquidado = texto("LIQUIDADO") != "N";
    pesquisa.vencido = texto("VENCIDO") != "N";
    std::vector<std::string> blocos;
    for (const auto& b : BlocosDaPesquisa(pesquisa))
        blocos.push_back(NomeDoBloco(b));
    shell::AlternaTrechoSQL(q, blocos, true);
    // A key search. The combo shows "=" only when the list's own query is being prepared, but
    // block "01"'s criterion gets the key operator for any query. Example: PreparaTituloPorChave's
    // separate query with key 1234 takes this branch and leaves the combo untouched.
    if (pesquisa.chave != 0) {
        if (&q == &Q_Titulo_Receber) ComboBox2->SetItemIndex(1); // "="
        shell::TrocaOperadorCriterio(q, NomeDoBloco("01"), kOperadorChave);
    }
}

void TF_Titulo_Receber_Novo::PreparaTituloPorChave(TQuery& q, const Variant& chave) {
    // Uses the same statement, any company and all three situations, so a title shows up whatever
    // its state. The caller opens q. PreparaBlocos runs here because q is not the list query and
    // gets no BeforeOpen from this class.
    q.Close();
    q.SQL.SetText(sql_anterior);
    q.ParamByName("EMPRESA").SetValue(0);
    q.ParamByName("CHAVE").SetValue(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.ParamByName(p).SetValue("S");
    PreparaBlocos(q);
}

// The record screen's cancelled-settlement history and commission follow the current row.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(TDataSet& ds) {
    if (F_Titulo_Receber_Novo_Detalhe) {
        F_Titulo_Receber_Novo_Detalhe->AbreHistCancelamentoBaixa(ds);
        F_Titulo_Receber_Novo_Detalhe->AbreComissao(ds);
    }
    // Formats are set by field name on each open, and a name the statement did not return is
    // skipped. Money shows two decimals with thousand separators (1234.5 as 1,234.50); rates and
    // exchange values show four.
    for (const char* f :
         {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA", "ABATIMENTO",
          "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
          "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR"})
        if (TField* c = ds.FindField(f)) c->DisplayFormat = ",0.00";
    for (const char* f : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField* c = ds.FindField(f)) c->DisplayFormat = ",0.0000";
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(TDataSet& ds) {
    PadraoInsercao p;
    p.chave = Primeiro(Sql("SQL_ProximaChave"), {}).toDouble();
    const Variant escolhida = DBLookupComboBox1->KeyValue();
    // No company in the list's lookup is sent as 0, which ValoresDeInsercao weighs against the
    // current company.
    p.empresaLista = escolhida.isNullOrEmpty() ? 0 : escolhida.toInt();
    p.empresaAtual = shell::EmpresaAtual().toInt();
    p.hoje = LocalNow();
    const ValoresInsercao v = ValoresDeInsercao(p);
    // The one key read from SQL_ProximaChave fills both CHAVE and SEQUENCIAL_TITULO_RECEBER.
    ds.FieldByName("CHAVE").SetValue(v.chave);
    ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(v.chave);
    ds.FieldByName("CODIGO_EMPRESA").SetValue(v.empresa);
    ds.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(v.empresaLocal);
    // This comes after CODIGO_EMPRESA_LOCAL is set, since PreencheLocal looks up the name of that
    // code.
    if (v.preencheLocal && F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->PreencheLocal();
    ds.FieldByName("ORIGEM").SetValue(v.origem);
    ds.FieldByName("MANUAL").SetValue(v.manual);
    ds.FieldByName("SITUACAO_APROVACAO").SetValue(v.situacao);
    ds.FieldByName("DESCRICAO_SITUACAO_APROVACAO").SetValue(v.descricaoSituacao);
    // The index is read for the company just written, so it follows v.empresa rather than the
    // lookup.
    ds.FieldByName("CODIGO_INDICE")
        .SetValue(Primeiro(Sql("SQL_IndiceEmpresa"), {{"CODIGO_EMPRESA", v.empresa}}));
    ds.FieldByName("DATA_EMISSAO").SetValue(v.emissao);
    {
        // A query of its own, destroyed at the block's end. With no row the species stays empty;
        // otherwise the first row's first two columns give the code and the description.
        TQuery especie("Data_Base");
        especie.SQL.SetText(Sql("SQL_MaiorEspecie"));
        especie.Open();
        if (!especie.IsEmpty()) {
            ds.FieldByName("CODIGO_ESPECIE").SetValue(especie.Fields(0).Value());
            ds.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(especie.Fields(1).Value());
        }
    }
    ds.FieldByName("VALOR_FECHAMENTO_CAMBIO").SetValue(v.valorFechamentoCambio);
    const Variant cifra = Primeiro(Sql("SQL_CifraNacional"), {});
    // The national currency symbol is written only when the query finds one, leaving the field as
    // it was otherwise.
    if (!cifra.isNullOrEmpty()) ds.FieldByName("CIFRA_MOEDA_NACIONAL").SetValue(cifra);
    ds.FieldByName("NUMERO_TITULO_BANCO").SetValue(v.numeroTituloBanco);
}

int TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso() const {
    // A null configuration value means 0 days.
    const Variant dias = Primeiro(Sql("SQL_DiasEmissao"), {});
    return dias.isNullOrEmpty() ? 0 : dias.toInt();
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(const TDataSet& ds) const {
    // The record screen uses this to open the emission date, and BeforePost uses it to decide
    // whether to check that date.
    return HabilitarDataEmissao(ds.State() == dsInsert, ds.FieldByName("ORIGEM").AsString(),
                                DiasEmissaoTituloAvulso());
}

// Runs on every save, insert or edit: an edited title's species, account,
// commitment, partners and advance are checked as a new one's.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(TDataSet& ds) {
    const bool insercao = ds.State() == dsInsert;
    const auto campo = [&](const char* nome) -> TField& { return ds.FieldByName(nome); };
    // On insert, MANUAL is 1 for origin "D" and 0 for any other; an edit keeps the stored flag.
    if (insercao) campo("MANUAL").SetValue(campo("ORIGEM").AsString() == "D" ? 1 : 0);
    // Looked up on every save. A species the query does not know leaves this null, and the check
    // further down refuses it.
    campo("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(
            Primeiro(Sql("SQL_SequencialEspecie"), {{"CODIGO_ESPECIE", campo("CODIGO_ESPECIE").Value()}}));

    FatosGravacao f;
    f.insercao = insercao;
    f.origem = campo("ORIGEM").AsString();
    // Only a new title with origin "F" is refused; an existing one with that origin is still
    // checked and saved.
    if (insercao && f.origem == "F") Recusa(MsgDlgType::Information, kOrigemFaturamento);
    // The description is rebuilt from client and commitment at each save, so changing either one
    // changes it.
    campo("DESCRICAO_TITULO")
        .SetValue(
            Primeiro(Sql("SQL_DescricaoTitulo"), {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE").Value()},
                                                  {"CODIGO_EMPENHO", campo("CODIGO_EMPENHO").Value()}}));
    f.planoContasUnificado = plano_contas_unificado;
    // Any non-null value from SQL_GrupoEmpenho marks the commitment as a revenue group.
    f.grupoEmpenhoReceita =
        !Primeiro(Sql("SQL_GrupoEmpenho"), {{"CODIGO_EMPENHO", campo("CODIGO_EMPENHO").Value()}})
             .isNullOrEmpty();
    // Only the company's value 1 requires a cost object.
    f.obrigatorioObjetoCusto =
        Primeiro(Sql("SQL_ObrigatorioObjetoCusto"), {{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA").Value()}})
            .toInt() == 1;
    f.objetoCustoVazio = Vazio(campo("CODIGO_OBJETO_CUSTO"));
    // The unified chart's facts come from the record screen's account query.
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->FatosPlanoContas(f);
    // A refusal ends the save; otherwise the rules may ask for the cost object to be emptied.
    auto r = VerificaGravacao(f);
    if (!r.recusa.empty()) Recusa(MsgDlgType::Error, r.recusa);
    if (r.limpaObjetoCusto) campo("CODIGO_OBJETO_CUSTO").Clear();

    // A title the list could not show again is not saved.
    if (campo("SEQUENCIAL_ESPECIE_TITULO").IsNull()) Recusa(MsgDlgType::Error, kEspecieDesconhecida);
    // The local company must be found (a count of 0 refuses), and the company must be one that
    // SQL_EmpresaPermitida allows.
    if (Primeiro(Sql("SQL_EmpresaExiste"), {{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA_LOCAL").Value()}})
            .toInt() == 0)
        Recusa(MsgDlgType::Error, kLocalDesconhecido);
    if (Primeiro(Sql("SQL_EmpresaPermitida"), {{"CODIGO_EMPRESA", campo("CODIGO_EMPRESA").Value()}})
            .toInt() == 0)
        Recusa(MsgDlgType::Error, kEmpresaNaoPermitida);

    // The collection type follows the collection species on every save.
    campo("TIPO_COBRANCA")
        .SetValue(Primeiro(Sql("SQL_TipoCobranca"),
                           {{"ID_ESPECIE_COBRANCA", campo("ID_ESPECIE_COBRANCA").Value()}}));
    // The account check writes the account's columns and throws EAbort when it refuses.
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->ValidaContaCorrente();

    // A title that reimburses a supplier advance may not pass it.
    id_adiantamento_fornecedor =
        Primeiro(Sql("SQL_AdiantamentoDoTitulo"), {{"CHAVE", campo("CHAVE").Value()}}).toDouble();
    // Kept on the list until AfterPost, B_Novo or the record screen's close resets it; a 0 from
    // the query skips the advance check.
    if (id_adiantamento_fornecedor != 0) {
        TQuery a("Data_Base");
        a.SQL.SetText(Sql("SQL_Adiantamento"));
        a.ParamByName("ID_ADIANTAMENTO_FORNECEDOR").SetValue(id_adiantamento_fornecedor);
        a.ParamByName("CHAVE").SetValue(campo("CHAVE").Value());
        a.Open();
        // With no row for this advance and title, nothing is checked.
        if (!a.IsEmpty()) {
            const Adiantamento ad{
                a.FieldByName("VALOR_ADIANTAMENTO").AsFloat(), a.FieldByName("DATA_CRIACAO").AsDateTime(),
                a.FieldByName("VALOR_PAGO").AsFloat(), a.FieldByName("TOTAL_TITULO").AsFloat()};
            // Refused with a plain message whenever RecusaAdiantamento returns one for this
            // title's value.
            const std::string msg = RecusaAdiantamento(campo("VALOR").AsFloat(), ad);
            if (!msg.empty()) {
                ShowMessage(msg);
                throw EAbort();
            }
        }
    }

    // Each partner gives the code column, the name column, the query that finds its entity, and
    // the role named in the message.
    struct Parceiro {
        const char* codigo;
        const char* nome;
        const char* sql;
        const char* papel;
    };
    for (const Parceiro& p :
         {Parceiro{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "SQL_EntidadeCliente", "Cliente"},
          Parceiro{"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "SQL_EntidadeCliente", "Emitente"},
          Parceiro{"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "SQL_EntidadeRepresentante",
                   "Agente"}}) {
        const TField& codigo = campo(p.codigo);
        // Skipped when the code is empty or 0, or the name is empty, so a partner never filled in
        // is not checked.
        if (Vazio(codigo) || codigo.AsFloat() == 0 || Vazio(campo(p.nome))) continue;
        const Variant entidade = Primeiro(Sql(p.sql), {{"CODIGO", codigo.Value()}});
        // A partner without an entity has nothing to be inactive.
        if (entidade.isNullOrEmpty()) continue;
        // An activity of 0 refuses with the role, for example "Emitente" for the issuer.
        if (shell::EntidadeAtiva(entidade.toDouble()) == 0)
            Recusa(MsgDlgType::Error, MensagemInativo(p.papel));
    }

    // Checked only when the emission date may be changed; the rule gets the local time now and the
    // allowed days.
    if (habilitarDataEmissao(ds)) {
        const std::string msg = RecusaDataEmissao(true, LocalNow(), DiasEmissaoTituloAvulso(),
                                                  campo("DATA_EMISSAO").AsDateTime());
        if (!msg.empty()) {
            ShowMessage(MsgDlgType::Warning, "Atenção", msg);
            throw EAbort();
        }
    }
    // Titles of any origin but "F" get the creator and creation date as approver and approval date
    // when those are blank.
    if (f.origem != "F") {
        if (Trim(campo("USUARIO_APROVA").AsString()).empty() && !Vazio(campo("USUARIO_CRIACAO")))
            campo("USUARIO_APROVA").SetValue(campo("USUARIO_CRIACAO").Value());
        if (Vazio(campo("DATA_APROVA")) && !Vazio(campo("DATA_CRIACAO")))
            campo("DATA_APROVA").SetValue(campo("DATA_CRIACAO").Value());
    }
    // Last, so the one apply of the save writes it.
    if (!campo("DATA_VENCIMENTO").IsNull()) {
        // The due date moves only when the query finds a date that differs from the stored one; a
        // null due date is never looked up.
        const Variant prorrogado = Primeiro(Sql("SQL_VencimentoProrrogado"),
                                            {{"CODIGO_EMPRESA_LOCAL", campo("CODIGO_EMPRESA_LOCAL").Value()},
                                             {"DATA_VENCIMENTO", campo("DATA_VENCIMENTO").Value()}});
        if (!prorrogado.isNullOrEmpty() && prorrogado.toDateTime() != campo("DATA_VENCIMENTO").AsDateTime())
            campo("DATA_VENCIMENTO").SetValue(prorrogado.toDateTime());
    }
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(TDataSet& ds) {
    // The advance read by BeforePost is forgotten once the save is through.
    id_adiantamento_fornecedor = 0;
    // The record screen refreshes its correspondent panel and takes the saved bank and account as
    // the reference for the next account check.
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->DepoisDeGravar(ds);
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(double sequencial_titulo_receber, const std::string& msg) {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_InsereInconsistencia"));
    q.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(sequencial_titulo_receber);
    q.ParamByName("MENSAGEM").SetAsString(msg);
    q.ExecSQL();
}

namespace {

// Removes the report's file whatever happens after it is written.
struct ArquivoTemporario {
    // An empty path removes nothing, and the result of the removal is ignored.
    std::string caminho;
    ~ArquivoTemporario() {
        if (!caminho.empty()) std::remove(caminho.c_str());
    }
};

void MontaPagina(shell::TF_Relatorio_Default& r, TDataSet& dados) {
    using namespace report;
    TReport& rep = r.QuickRep1;
    rep.Page.PaperWidthMm = 215.9; // Letter
    rep.Page.PaperHeightMm = 279.4;
    // 6.35 mm is a quarter inch on each side.
    rep.Page.LeftMarginMm = rep.Page.TopMarginMm = rep.Page.RightMarginMm = rep.Page.BottomMarginMm = 6.35;
    rep.DataSet = &dados;
    r.QRLabel1->Caption = "Título a Receber Manual";
    r.QRLabel4->Caption = "Usuário: " + shell::UsuarioBanco();
    // A detail band prints once for each row of the dataset.
    TRBand& detalhe = rep.AddBand(TRBandType::Detail);
    detalhe.Name = "DetailBand1";
    struct Linha {
        const char* rotulo;
        const char* campo;
        const char* formato;
    };
    // Each entry is a label, a column and a display format. Dates print as day/month/year; money
    // prints with separators and a minus sign for negatives.
    const Linha linhas[] = {
        {"Chave", "CHAVE", ""},
        {"Número", "NUMERO_TITULO", ""},
        {"Local", "LOCAL", ""},
        {"Empresa", "EMPRESA", ""},
        {"Espécie", "ESPECIE", ""},
        {"Cliente", "CLIENTE", ""},
        {"Emitente", "EMITENTE", ""},
        {"Agente", "AGENTE", ""},
        {"Conta Contábil", "CONTA_CONTABIL", ""},
        {"Banco", "BANCO", ""},
        {"Conta Corrente", "CONTA_CORRENTE", ""},
        {"Movimento", "DATA_EMISSAO", "dd/mm/yyyy"},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", "dd/mm/yyyy"},
        {"Vencimento", "DATA_VENCIMENTO", "dd/mm/yyyy"},
        {"Moeda", "MOEDA", ""},
        {"Valor", "VALOR", "#,0.00;-#,0.00"},
        {"Multa", "MULTA", "#,0.00;-#,0.00"},
        {"Mora Diária", "MORA_DIARIA", "#,0.00;-#,0.00"},
        {"Desconto", "DESCONTO", "#,0.00;-#,0.00"},
        {"Abatimento", "ABATIMENTO", "#,0.00;-#,0.00"},
        {"Valor Atualizado", "VALOR_ATUALIZADO", "#,0.00;-#,0.00"},
        {"Criação", "CRIACAO", ""},
    };
    // Rows are 20 apart starting at 4: the first at 4, the 22nd at 424. The observation then sits
    // at 444 and the band is 468 high.
    double topo = 4;
    for (const Linha& l : linhas) {
        detalhe.AddLabel(l.rotulo, 0, topo, 150, 16).Font.Bold = true;
        TRDBText& t = detalhe.AddDBText(l.campo, 160, topo, 400, 16);
        t.DisplayFormat = l.formato;
        // The discount row also shows its date. The value narrows to 130, so it ends at 290,
        // before the "%        Até" label at 300.
        if (std::string(l.campo) == "DESCONTO") {
            detalhe.AddLabel("%        Até", 300, topo, 80, 16);
            detalhe.AddDBText("DATA_DESCONTO", 390, topo, 120, 16).DisplayFormat = "dd/mm/yyyy";
            t.Width = 130;
        }
        topo += 20;
    }
    detalhe.AddLabel("Observação", 0, topo, 150, 16).Font.Bold = true;
    TRMemo& obs = detalhe.Add<TRMemo>();
    obs.DataField = "OBSERVACAO";
    obs.Left = 160;
    obs.Top = topo;
    obs.Width = 520;
    obs.Height = 16;
    // Stretch lets a long observation grow past the 16 it starts with.
    obs.Stretch = true;
    detalhe.Height = topo + 24;
}

} // namespace

std::optional<TF_Titulo_Receber_Novo::RelatorioAprovacao>
TF_Titulo_Receber_Novo::MontaRelatorio(double Chave, TDateTime Data) {
    // Reopened for this key and date on each call.
    Q_RelatorioTituloReceber.Close();
    Q_RelatorioTituloReceber.ParamByName("CHAVE").SetValue(Chave);
    Q_RelatorioTituloReceber.ParamByName("HOJE").SetValue(Data);
    Q_RelatorioTituloReceber.Open();
    // No title means nothing is printed and no file is made.
    if (Q_RelatorioTituloReceber.IsEmpty()) return std::nullopt;
    RelatorioAprovacao r;
    // The name returned is the report's ARQUIVO column plus ".PDF", not the temporary file's name.
    r.nome = Q_RelatorioTituloReceber.FieldByName("ARQUIVO").AsString() + ".PDF";
    // Only the bytes are kept, under the report's name: the file itself needs none.
    ArquivoTemporario arquivo{io::CriaArquivoUnico(shell::PastaTemporaria(), "aprovacao-", ".pdf")};
    shell::TF_Relatorio_Default ppReport_Ocorrencia;
    MontaPagina(ppReport_Ocorrencia, Q_RelatorioTituloReceber);
    report::PrintToPdf(ppReport_Ocorrencia.QuickRep1, arquivo.caminho);
    // The stream is declared after the temporary file, so it closes before the file's destructor
    // removes the file, whether the function returns or throws below.
    std::ifstream in(arquivo.caminho, std::ios::binary);
    r.pdf.assign(std::istreambuf_iterator<char>(in), {});
    // An empty read means no PDF was produced; the temporary file is still removed as the
    // exception leaves.
    if (r.pdf.empty()) throw Exception("Relatório de aprovação vazio: " + arquivo.caminho);
    return r;
}

void TF_Titulo_Receber_Novo::GeraRelatorio(double Chave, TDateTime Data, int GeraArquivo) {
    const auto relatorio = MontaRelatorio(Chave, Data);
    // The report is built even when GeraArquivo is not 1. Only 1 stores it, and a missing title
    // stores nothing.
    if (!relatorio || GeraArquivo != 1) return;
    TQuery bloco("Data_Base");
    bloco.SQL.SetText(Sql("SQL_GravaRelatorio"));
    bloco.ParamByName("CHAVE").SetValue(Chave);
    bloco.ParamByName("NOME_RELATORIO").SetAsString(relatorio->nome);
    bloco.ParamByName("RELATORIO_APROVACAO").SetAsBlob(relatorio->pdf);
    bloco.ExecSQL();
}

} // namespace zanto::receivables
