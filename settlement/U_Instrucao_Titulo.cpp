/*
 * Runs the screen where a clerk builds a list of collection instructions for receivable titles and
 * writes them all in one confirmation. The title grid (Q_Titulo) is driven by a saved base query,
 * the last search text in sql_apos_pesquisa and parameters bound by BindTitulo, and
 * Montar_SQL_Titulo rebuilds it after each change to the list, passing along the keys already
 * listed. Entries live in Q_Instrucao with cached updates until B_ConfirmarClick inserts each one,
 * records the new keys in gravadas and empties the list. In devolucao mode the caller supplies the
 * title query and the return data, the searches do nothing, the instruction comes from the
 * company's parameters, and PodeFechar can undo this visit's writes if the clerk rejects the
 * total. FormCreate must run before FormShow, and FormShow resets the lists on every show.
 */
#include "settlement/U_Instrucao_Titulo.h"

#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/application.h"
#include "platform/ui/mascara.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_PesquisaGlobalBusca.h"

#include <cmath>

namespace zanto::settlement {

ZANTO_SCREEN(TF_Instrucao_Titulo, "U_Instrucao_Titulo");

FormVar<TF_Instrucao_Titulo> F_Instrucao_Titulo;

namespace {

constexpr const char* kAtencao = ".:: Atenção ::.";

// A null field reads as 0, so a missing code or value never reaches AsFloat as null.
double NumeroInstrucao(const TField& f) { return f.IsNull() ? 0 : f.AsFloat(); }

std::string Aparado(const std::string& s) { return Trim(s); }

// Rounds to the nearest whole number, halves away from zero, before printing: 341.0 gives "341"
// and 2.5 gives "3", with no decimal part.
std::string TextoInteiro(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

void Aviso(const std::string& texto) { ShowMessage(MsgDlgType::Warning, kAtencao, texto); }

// Keeps only the whole part of the server's date-time value, so entries dated with it have no time
// of day.
double Hoje() { return std::floor(shell::DataHoraServidor().value); }

// Focus moves only on the screen shown (code may run it hidden).
template <class W> void Foca(W* c) {
    if (c->isVisible() && c->isEnabled()) c->SetFocus();
}

// Text that does not parse gives the default; callers pass -1 so that a non-numeric code matches
// no row instead of throwing.
double StrToFloatDef(const std::string& texto, double padrao) {
    return TryStrToFloat(texto).value_or(padrao);
}

// Splits on '\n' only; a '\r' stays in the line. Empty lines between breaks are kept, but a
// trailing break adds no empty line: "a\n\nb" gives {"a", "", "b"} and "a\n" gives {"a"}.
std::vector<std::string> LinhasDoTexto(const std::string& texto) {
    std::vector<std::string> r;
    std::string linha;
    for (char c : texto) {
        if (c == '\n') {
            r.push_back(linha);
            linha.clear();
        } else {
            linha += c;
        }
    }
    // The last piece is kept only if something followed the final break.
    if (!linha.empty()) r.push_back(linha);
    return r;
}

// The entries of the list, first to last, each as a reader of its columns.
template <class F> void CadaEntrada(TDataSet& ds, F&& f) {
    // Moves the dataset's cursor; after the loop it sits at the end, not where it started.
    for (ds.First(); !ds.Eof(); ds.Next())
        f();
}

} // namespace

// ---- the account ---------------------------------------------------------------------

void TContaCorrente::limpaDados() {
    // A key of 0 marks "no account loaded"; ValidaContaCorrenteEspecie checks it after
    // carregaDados.
    sequencialContaCorrente = numeroConta = codigoBanco = 0;
    descricaoConta.clear();
    nomeBanco.clear();
    codigoAgencia.clear();
    nomeAgencia.clear();
    textoConta.clear();
}

// Loads the account, its agency and its bank by account key. Every field is cleared first, so a
// key with no row leaves the object empty and sequencialContaCorrente at 0.
void TContaCorrente::carregaDados(double chave) {
    TQuery q("Data_Base");
    q.SQL.SetText("SELECT C.NUMERO_CONTA, C.NOME, B.CODIGO_BANCO, B.NOME NOME_BANCO, A.AGENCIA, A.NOME "
                  "NOME_AGENCIA FROM ZANTO_FIN.CONTA_CORRENTE C JOIN ZANTO_FIN.AGENCIA A ON "
                  "A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA JOIN ZANTO_FIN.BANCO B ON B.CODIGO_BANCO = "
                  "A.CODIGO_BANCO WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CHAVE");
    q.ParamByName("CHAVE").SetValue(chave);
    q.Open();
    limpaDados();
    if (q.IsEmpty()) return;
    sequencialContaCorrente = chave;
    textoConta = Aparado(q.FieldByName("NUMERO_CONTA").AsString());
    // numeroConta is filled only when the trimmed number is all digits: "00123" gives 123, while
    // "123-4" or an empty number gives 0. textoConta keeps the text either way.
    bool numerico = !textoConta.empty();
    for (char c : textoConta)
        numerico = numerico && c >= '0' && c <= '9';
    numeroConta = numerico ? std::stod(textoConta) : 0;
    descricaoConta = q.FieldByName("NOME").AsString();
    codigoBanco = NumeroInstrucao(q.FieldByName("CODIGO_BANCO"));
    nomeBanco = q.FieldByName("NOME_BANCO").AsString();
    codigoAgencia = q.FieldByName("AGENCIA").AsString();
    nomeAgencia = q.FieldByName("NOME_AGENCIA").AsString();
}

// ---- the screen ----------------------------------------------------------------------------

TF_Instrucao_Titulo::TF_Instrucao_Titulo(TComponent* owner) : TF_Single_Form(owner) {
    InheritUi<Ui::TF_Instrucao_Titulo>(this);
    BindData("U_Instrucao_Titulo", Q_Titulo, DS_Titulo, Q_Instrucao, DS_Instrucao, Q_Empresa, DS_Empresa);
    // Cached updates keep the list's Append, Post and Delete in the dataset; the database only
    // sees the entries when B_ConfirmarClick runs its own insert for each one.
    Q_Instrucao.SetCachedUpdates(true);

    // The operators are shown in this order; B_PesquisaClick passes the chosen text to Predicado
    // and does not rely on the index. ComboBox1 gets the title columns in FormShow.
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->Items().Add(o);
    for (TComboBox* c : {ComboBox1, ComboBox2})
        c->SetStyle(csDropDownList);
    for (const char* c : {"Maiúsculas", "Minúsculas", "Idêntico"})
        RadioGroup_Caixa->Items().Add(c);
    RadioGroup_Caixa->SetItemIndex(0);
    for (const char* c : {"Vencimento", "Emissão"})
        RadioGroup_Data->Items().Add(c);
    RadioGroup_Data->SetItemIndex(0);
    for (TLabel* l : {Lb_Instrucao, Lb_Especie, Lb_Local, Lb_Conta, Lb_Banco, Lb_Agencia})
        l->setMinimumWidth(160);
    for (TEdit* e : {Edit_Instrucao, Edit_Especie, Edit_Local, Edit_Conta, Edit_EspecieTitulo})
        e->setMaximumWidth(90);

    Edit_Especie->setEnabled(false);
    SpeedButton_Especie->setEnabled(false);
    DBGrid1->SetDataSource(&DS_Titulo);
    DBGrid2->SetDataSource(&DS_Instrucao);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetMultiSelect(true);
    // A header click re-sorts the title query by that column; a click outside a column passes null
    // and is ignored.
    DBGrid1->OnTitleClick = [this](TColumn* c) {
        if (c) OrdenaGridTitulo(c->FieldName());
    };
    DBGrid2->SetReadOnly(true);

    // The title grid's menu adds (Ins); the list's removes (Ctrl+Del).
    const auto menu = [this](TDBGrid* grade, const char* nomeMenu, const char* nome, const char* legenda,
                             const char* tecla, TButton* botao) {
        auto* m = new TPopupMenu(this);
        m->SetName(nomeMenu);
        auto* item = new TMenuItem(this);
        item->SetName(nome);
        item->SetCaption(legenda);
        item->SetShortCut(tecla);
        // The shortcut only acts when the button it stands for is enabled, so Ins and Ctrl+Del
        // obey the same state and rights as the buttons.
        item->OnClick = [botao](TObject*) {
            if (botao->isEnabled()) botao->Click();
        };
        m->Add(item);
        grade->SetPopupMenu(m);
    };
    menu(DBGrid1, "PopupTitulo", "Adiciona1", "Adiciona", "Ins", B_Adiciona);
    menu(DBGrid2, "PopupInstrucao", "Remove1", "Remove", "Ctrl+Del", B_Remove);

    Edit_Instrucao->OnExit = Handler(&TF_Instrucao_Titulo::Edit_InstrucaoExit);
    Edit_Especie->OnExit = Handler(&TF_Instrucao_Titulo::Edit_EspecieExit);
    Edit_Local->OnExit = Handler(&TF_Instrucao_Titulo::Edit_LocalExit);
    Edit_Conta->OnExit = Handler(&TF_Instrucao_Titulo::Edit_ContaExit);
    SpeedButton_Conta->OnClick = [this](TObject*) { ValidaContaCorrenteEspecie(true); };
    B_Pesquisa->OnClick = Handler(&TF_Instrucao_Titulo::B_PesquisaClick);
    B_PesquisaIncluir->OnClick = Handler(&TF_Instrucao_Titulo::B_PesquisaIncluirClick);
    b_seleciona->OnClick = Handler(&TF_Instrucao_Titulo::b_selecionaClick);
    B_Adiciona->OnClick = Handler(&TF_Instrucao_Titulo::B_AdicionaClick);
    B_Remove->OnClick = Handler(&TF_Instrucao_Titulo::B_RemoveClick);
    B_Confirmar->OnClick = Handler(&TF_Instrucao_Titulo::B_ConfirmarClick);
    // Closing is refused only when PodeFechar returns false, which can only happen in devolucao
    // mode.
    OnCloseQuery = [this](TObject*, bool& podeFechar) { podeFechar = PodeFechar(); };

    shell::TPesquisa instrucao{.botao = "SpeedButton_Instrucao",
                               .dialogo = shell::Dialogo::PesquisaGlobal2,
                               .sql = "SQL_PesquisaInstrucao",
                               .colunaResultado = 2,
                               .palavra = true,
                               .operadorPadrao = 1,
                               .campoPadrao = 1};
    instrucao.edit = "Edit_Instrucao";
    // The instruction search is bound to codigo_instrucao_cobranca, which FormShow reads from the
    // company parameters, so this search depends on FormShow having run.
    instrucao.parametros = [this](TQuery& q) {
        q.SQL.SetText(Sql("SQL_PesquisaInstrucao"));
        q.ParamByName("CODIGO_MAXIMO").SetValue(codigo_instrucao_cobranca);
    };
    shell::TPesquisa especie{.botao = "SpeedButton_Especie",
                             .dialogo = shell::Dialogo::PesquisaGlobal2,
                             .sql = "SQL_PesquisaEspecie",
                             .colunaResultado = 1,
                             .palavra = true,
                             .operadorPadrao = 1,
                             .campoPadrao = 2};
    especie.edit = "Edit_Especie";
    shell::TPesquisa local{.botao = "SpeedButton_Local",
                           .dialogo = shell::Dialogo::PesquisaGlobal2,
                           .sql = "SQL_PesquisaLocal",
                           .colunaResultado = 1,
                           .palavra = true,
                           .operadorPadrao = 1,
                           .campoPadrao = 2};
    local.edit = "Edit_Local";
    using shell::Direito;
    // The three buttons that write or add are tied to the Incluir right.
    shell::Declara(*this, {.pesquisas = {instrucao, especie, local},
                           .grades = {{"DBGrid1",
                                       {{"Codigo Empresa", QT_TR_NOOP("Empresa"), 50},
                                        {"Chave", QT_TR_NOOP("Chave"), 60},
                                        {"Especie", QT_TR_NOOP("Esp."), 40},
                                        {"Numero", QT_TR_NOOP("Número"), 90},
                                        {"NUMERO_TITULO_BANCO", QT_TR_NOOP("No Titulo Banco"), 90},
                                        {"Favorecido", QT_TR_NOOP("Favorecido"), 220},
                                        {"Vencimento", QT_TR_NOOP("Vencimento"), 80},
                                        {"Valor", QT_TR_NOOP("Valor"), 90, ",0.00"}}},
                                      {"DBGrid2",
                                       {{"SEQUENCIAL_TITULO_RECEBER", QT_TR_NOOP("Chave"), 60},
                                        {"NUMERO_TITULO", QT_TR_NOOP("Número"), 90},
                                        {"NUMERO_TITULO_BANCO", QT_TR_NOOP("No Título Banco"), 90},
                                        {"DATA_VENCIMENTO", QT_TR_NOOP("Vencimento"), 80},
                                        {"VALOR", QT_TR_NOOP("Valor"), 90, ",0.00"},
                                        {"DESCRICAO_INSTRUCAO", QT_TR_NOOP("Instrução"), 160},
                                        {"COMPLEMENTO", QT_TR_NOOP("Complemento"), 90},
                                        {"OBSERVACAO", QT_TR_NOOP("Observação"), 200}}}},
                           .acoes = {{"B_Adiciona", Direito::Incluir},
                                     {"B_PesquisaIncluir", Direito::Incluir},
                                     {"B_Confirmar", Direito::Incluir}}});
    resize(900, 640);
}

// contaCorrenteSelecionada is created in FormCreate; detalhe and the menus have this screen as
// owner and are not deleted here.
TF_Instrucao_Titulo::~TF_Instrucao_Titulo() { delete contaCorrenteSelecionada; }

void TF_Instrucao_Titulo::FormCreate(TObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // The designed query text becomes the base that TextoVariante falls back to and that a fresh
    // search starts from.
    sql_anterior_titulo = Q_Titulo.SQL.Text();
    sql_apos_pesquisa = sql_anterior_titulo;
    // The detail dialog edits the current record of Q_Instrucao, so B_AdicionaClick appends a
    // record before showing it.
    detalhe = new TF_Instrucao_Titulo_Detalhe(this);
    detalhe->Liga(Q_Instrucao);
    Q_Empresa.Open();
    DBLookupComboBox1->SetKeyValue(0);
    // Created last; LimpaConta and ValidaContaCorrenteEspecie dereference it without a check, so
    // those handlers must not run before FormCreate.
    contaCorrenteSelecionada = new TContaCorrente();
}

void TF_Instrucao_Titulo::FormShow(TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    Panel_Conta->setVisible(false);
    // Clause list 0 collects the keys found by B_PesquisaIncluirClick and list 5 the titles
    // confirmed in devolucao mode; both are emptied on each show.
    shell::LimpaClausulaIn(0);
    shell::LimpaClausulaIn(5);
    // gravadas and titulos_gravados only cover the current visit, so PodeFechar never undoes
    // writes from an earlier showing.
    gravadas.clear();
    titulos_gravados.clear();
    // In devolucao mode the caller has already set Q_Titulo's text and parameters; that text
    // becomes the search text and Montar_SQL_Titulo is not called.
    if (!devolucao) {
        Lb_Instrucao->SetCaption("< Nenhum >");
        sql_apos_pesquisa = sql_anterior_titulo;
        Montar_SQL_Titulo();
    } else {
        sql_apos_pesquisa = Q_Titulo.SQL.Text();
    }
    Lb_Especie->SetCaption("< Nenhum >");
    colunas_titulo.clear();
    ComboBox1->Items().Clear();
    if (Q_Titulo.Active())
        for (int i = 0; i < Q_Titulo.FieldCount(); ++i) {
            colunas_titulo.push_back(Q_Titulo.Fields(i).FieldName());
            ComboBox1->Items().Add(colunas_titulo.back());
        }
    // Column 5 is preselected when there are more than four columns, otherwise the first.
    ComboBox1->SetItemIndex(ComboBox1->Items().Count() > 4 ? 4 : 0);
    ComboBox2->SetItemIndex(0);
    if (!Q_Instrucao.Active()) Q_Instrucao.Open();
    // Leftover entries from an earlier visit are dropped one by one; with cached updates this only
    // touches the dataset.
    while (!Q_Instrucao.IsEmpty())
        Q_Instrucao.Delete();
    valor_total = 0;
    Lb_Total->SetCaption("0.00");

    TQuery p("Data_Base");
    p.SQL.SetText(Sql("SQL_Parametros"));
    p.ParamByName("EMPRESA").SetValue(shell::EmpresaAtual());
    p.Open();
    // With no parameter row the maximum stays null, and the instruction search is bound with a
    // null value.
    codigo_instrucao_cobranca = p.IsEmpty() ? Variant() : p.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value();
    // Each code is read through NumeroInstrucao, so a null parameter column becomes 0.
    if (devolucao && !p.IsEmpty()) {
        const auto c = [&p](const char* n) { return NumeroInstrucao(p.FieldByName(n)); };
        instrucoes_devolucao = {.classificacaoSemEnvio = c("CLASSIFICACAO_SEM_ENVIO"),
                                .classificacaoComEnvio = c("CLASSIFICACAO_COM_ENVIO"),
                                .instrucaoParcialDeposito = c("INSTRUCAO_PARCIAL_DEPOSITO"),
                                .codigoInstrucaoParcial = c("CODIGO_INSTRUCAO_PARCIAL"),
                                .instrucaoIntegralDeposito = c("INSTRUCAO_INTEGRAL_DEPOSITO"),
                                .codigoInstrucaoIntegral = c("CODIGO_INSTRUCAO_INTEGRAL"),
                                .devolucaoOutraVendaSemEnvio = c("DEVOLUCAO_OUTRA_VENDA_S_ENVIO"),
                                .devolucaoOutraVendaComEnvio = c("DEVOLUCAO_OUTRA_VENDA_C_ENVIO")};
    }
    EstadoBotoes();
}

TF_Instrucao_Titulo::PredicadoTitulo TF_Instrucao_Titulo::Predicado(const std::string& operador,
                                                                    const std::string& valor) const {
    const shell::TPredicado p = shell::Predicado(operador, valor);
    return {p.Texto, p.Valor};
}

void TF_Instrucao_Titulo::EstadoBotoes() {
    // Add needs at least one title; Remove and Confirm need at least one entry. The total label is
    // refreshed here as well, so every caller gets it.
    B_Adiciona->setEnabled(Q_Titulo.Active() && !Q_Titulo.IsEmpty());
    const bool comEntradas = Q_Instrucao.Active() && !Q_Instrucao.IsEmpty();
    B_Remove->setEnabled(comEntradas);
    B_Confirmar->setEnabled(comEntradas);
    Lb_Total->SetCaption(FormatFloat("0.00", valor_total));
}

// Collects the title keys of every entry in the list by row index, without moving the list's
// cursor. Montar_SQL_Titulo and B_PesquisaIncluirClick hand them to TextoSemListados with the
// search text.
std::vector<double> TF_Instrucao_Titulo::Listados() const {
    std::vector<double> r;
    if (!Q_Instrucao.Active()) return r;
    // RecordCount and CellValue are only reachable through the non-const dataset.
    TDataSet& ds = const_cast<TQuery&>(Q_Instrucao);
    const int campo = ds.FieldByName("SEQUENCIAL_TITULO_RECEBER").Index();
    for (int i = 0; i < ds.RecordCount(); ++i)
        r.push_back(ds.CellValue(i, campo).toDouble());
    return r;
}

// FindParam sets only the parameters the query text has, so the base, dated, folder and sorted
// variants can each use a different subset.
void TF_Instrucao_Titulo::BindTitulo(TQuery& q) {
    const Variant empresa = DBLookupComboBox1->KeyValue();
    const auto liga = [&q](const char* nome, const Variant& v) {
        if (TParam* p = q.Params().FindParam(nome)) p->SetValue(v);
    };
    // A company box with no choice binds 0.
    liga("empresa", empresa.isNullOrEmpty() ? Variant(0) : empresa);
    const std::string local = Aparado(Edit_Local->Text());
    // The local company filters only while the account panel is visible and holds a value;
    // otherwise 0 is bound.
    liga("codigo_empresa_local",
         !Panel_Conta->isHidden() && !local.empty() ? Variant(StrToFloat(local)) : Variant(0));
    // The date range is bound only with the date check on, which is when TextoVariante picks a
    // dated query.
    if (CheckBox1->Checked()) {
        liga("data_inicial", Variant(DateEdit1->Date()));
        liga("data_final", Variant(DateEdit2->Date()));
    }
    liga("CODIGO_ESPECIE", Variant(Aparado(Edit_EspecieTitulo->Text())));
    // valor_pesquisa_ is the value of the last search, so it must be set before this runs.
    liga(std::string(shell::kParametroPesquisa).c_str(), Variant(valor_pesquisa_));
}

void TF_Instrucao_Titulo::Montar_SQL_Titulo() {
    // In devolucao mode the grid's query belongs to the caller and is never rebuilt here.
    if (devolucao) return;
    Q_Titulo.Close();
    // The grid is rebuilt from the last search on every change to the list, so adding or removing
    // an entry reruns it with the current keys.
    Q_Titulo.SQL.SetText(TextoSemListados(sql_apos_pesquisa, Listados()));
    BindTitulo(Q_Titulo);
    Q_Titulo.Open();
    EstadoBotoes();
}

std::string TF_Instrucao_Titulo::TextoVariante() const {
    // Order of choice: the date check wins over the folder check, and with neither the base query
    // is used. Emission dates are used only at index 1.
    if (CheckBox1->Checked())
        return Sql(RadioGroup_Data->ItemIndex() == 1 ? "SQL_TituloEmissao" : "SQL_TituloVencimento");
    if (CheckBox2->Checked()) {
        std::string t;
        for (const std::string& linha : LinhasDoTexto(Sql("SQL_PastasFechadas")))
            if (CheckBox3->Checked() || linha.find("/*1(I)*/") == std::string::npos) t += linha + "\n";
        return t;
    }
    return sql_anterior_titulo;
}

void TF_Instrucao_Titulo::B_PesquisaClick(TObject*) {
    if (devolucao) return;
    const PredicadoTitulo p =
        Predicado(ComboBox2->Text(), ValorDaCaixa(Edit_Valor->Text(), RadioGroup_Caixa->ItemIndex()));
    const auto texto = TextoPesquisaTitulo(TextoVariante(), ComboBox1->Text(), p.texto, colunas_titulo);
    // No search text for the chosen column and operator ends the click quietly through Abort,
    // leaving the grid as it was.
    if (!texto) Abort();
    // The value is stored before Montar_SQL_Titulo because BindTitulo binds it into the search
    // parameter.
    valor_pesquisa_ = p.valor;
    sql_apos_pesquisa = *texto;
    Montar_SQL_Titulo();
}

void TF_Instrucao_Titulo::B_PesquisaIncluirClick(TObject*) {
    if (devolucao) return;
    const PredicadoTitulo p =
        Predicado(ComboBox2->Text(), ValorDaCaixa(Edit_Valor->Text(), RadioGroup_Caixa->ItemIndex()));
    const std::string variante = TextoVariante();
    const auto busca = TextoPesquisaTitulo(variante, ComboBox1->Text(), p.texto, colunas_titulo);
    if (!busca) Abort();
    valor_pesquisa_ = p.valor;
    // The grid then shows the chosen variant limited to keys in clause list 0. Keys accumulate
    // there across searches until FormShow clears the list.
    sql_apos_pesquisa = "SELECT * FROM (" + variante +
                        ") WHERE \"Chave\" IN (SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 0)";
    sql_apos_pesquisa2 = TextoSemListados(*busca, Listados());
    TQuery aux("Data_Base");
    aux.SQL.SetText(sql_apos_pesquisa2);
    BindTitulo(aux);
    aux.Open();
    const bool achou = !aux.IsEmpty();
    // Every row the search finds is added to clause list 0 before the grid is rebuilt, so the
    // rebuilt grid contains them.
    for (aux.First(); !aux.Eof(); aux.Next())
        shell::InsereClausulaIn(0, aux.FieldByName("Chave").Value());
    Montar_SQL_Titulo();
    // B_AdicionaClick works on the grid's selected rows, or on its current row when none is
    // selected.
    if (achou) B_AdicionaClick(this);
}

void TF_Instrucao_Titulo::b_selecionaClick(TObject*) {
    // Selection is by row index from 0 to RecordCount - 1.
    if (!Q_Titulo.Active()) return;
    for (int i = 0; i < Q_Titulo.RecordCount(); ++i)
        DBGrid1->SetRowSelected(i, true);
}

void TF_Instrucao_Titulo::OrdenaGridTitulo(const std::string& campo) {
    HourGlass espera;
    // The marker lets a later sort find and replace the ORDER BY instead of adding another one.
    const std::string marca = "/* Clausula ORDER BY T */";
    std::string t = Q_Titulo.SQL.Text();
    const auto pos = t.find(marca);
    // First sort: the current text is wrapped as a subquery. Later sorts: the text is cut at the
    // marker. So sorting by "Valor" and then "Numero" ends with the marker followed by ORDER BY
    // "Numero" only.
    t = pos != std::string::npos ? t.substr(0, pos) : "SELECT * FROM (" + t + ") X\n";
    Q_Titulo.Close();
    Q_Titulo.SQL.SetText(t + marca + "\nORDER BY \"" + campo + "\"");
    // Parameters are bound again after the text changes, so the filters stay in effect.
    BindTitulo(Q_Titulo);
    Q_Titulo.Open();
}

// ---- choosing the instruction, the species and the account -----------------------------------

TF_Instrucao_Titulo::Instrucao TF_Instrucao_Titulo::LeInstrucao() {
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Instrucao"));
    // A non-numeric code becomes -1, which makes the query empty and shows the invalid-code
    // message.
    q.ParamByName("CODIGO").SetValue(Variant(StrToFloatDef(Aparado(Edit_Instrucao->Text()), -1)));
    q.Open();
    // Both failures end in Abort, so callers never receive an Instrucao that is unknown or not
    // permitted.
    if (q.IsEmpty()) {
        MessageDlg("Instrução cobrança inválida !", MsgDlgType::Error, mbOK);
        Foca(Edit_Instrucao);
        Abort();
    }
    Instrucao i;
    i.codigo = NumeroInstrucao(q.FieldByName("CODIGO_INSTRUCAO_COBRANCA"));
    i.descricao = q.FieldByName("DESCRICAO").AsString();
    i.campoModificacao = Aparado(q.FieldByName("CAMPO_MODIFICACAO").AsString());
    i.tipoComplemento = Aparado(q.FieldByName("TIPO_COMPLEMENTO").AsString());
    i.complemento = q.FieldByName("COMPLEMENTO").AsInteger();
    i.geraRemessa = q.FieldByName("GERA_REMESSA").AsInteger();
    // Only a PERMISSAO of exactly 1 allows the instruction; 0, 2 or null are refused.
    if (q.FieldByName("PERMISSAO").AsInteger() != 1) {
        ShowMessage(MsgDlgType::Information, "",
                    "Operação não permitida! Usuário: \"" + shell::UsuarioBanco() +
                        "\", não tem permissão na instrução de cobrança: \"" + i.descricao +
                        "\".  Por favor, verifique");
        Abort();
    }
    return i;
}

void TF_Instrucao_Titulo::LimpaConta() {
    Panel_Conta->setVisible(false);
    Edit_Local->SetText("");
    Edit_Conta->SetText("");
    for (TLabel* l : {Lb_Local, Lb_Conta, Lb_Banco, Lb_Agencia})
        l->SetCaption("");
    contaCorrenteSelecionada->limpaDados();
}

void TF_Instrucao_Titulo::Edit_InstrucaoExit(TObject*) {
    // The caption is reset before reading, so an invalid code, which aborts in LeInstrucao, leaves
    // "< Nenhum >".
    Lb_Instrucao->SetCaption("< Nenhum >");
    if (Aparado(Edit_Instrucao->Text()).empty()) return;
    const Instrucao i = LeInstrucao();
    Lb_Instrucao->SetCaption(i.descricao);
    // Only instructions whose modification field is "I" take a species; any other instruction
    // clears species and account.
    const bool especie = i.campoModificacao == "I";
    Edit_Especie->setEnabled(especie);
    SpeedButton_Especie->setEnabled(especie);
    if (especie) {
        Foca(Edit_Especie);
        return;
    }
    Edit_Especie->SetText("");
    Lb_Especie->SetCaption("");
    LimpaConta();
    Foca(ComboBox1);
}

void TF_Instrucao_Titulo::Edit_EspecieExit(TObject*) {
    const std::string id = Aparado(Edit_Especie->Text());
    // Aborting on an empty species means the rest of the exit handler does not run.
    if (id.empty()) {
        ShowMessage(MsgDlgType::Warning, "", "É necessário selecionar uma Espécie Cobrança!");
        Abort();
    }
    Panel_Conta->setVisible(false);
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Especie"));
    q.ParamByName("ID").SetValue(Variant(StrToFloatDef(id, -1)));
    q.Open();
    Lb_Especie->SetCaption(q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO").AsString());
    // The account panel appears only for a species of type "CO"; any other type, or an unknown
    // species, keeps it hidden.
    if (!q.IsEmpty() && Aparado(q.FieldByName("TIPO").AsString()) == "CO") Panel_Conta->setVisible(true);
    // In devolucao mode the instruction code follows from the species just chosen.
    if (devolucao) EscolheInstrucaoDevolucao();
}

void TF_Instrucao_Titulo::Edit_LocalExit(TObject*) {
    const std::string local = Aparado(Edit_Local->Text());
    if (local.empty()) return;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_Local"));
    q.ParamByName("CODIGO").SetValue(Variant(StrToFloatDef(local, -1)));
    q.Open();
    if (q.IsEmpty()) {
        Aviso("Empresa Local não cadastrada!");
        Lb_Local->SetCaption("");
        Foca(Edit_Local);
        Abort();
    }
    Lb_Local->SetCaption(q.FieldByName("RAZAO_SOCIAL").AsString());
    // A valid local reruns the search, because BindTitulo filters by local whenever the account
    // panel is visible.
    B_PesquisaClick(this);
}

void TF_Instrucao_Titulo::Edit_ContaExit(TObject*) { ValidaContaCorrenteEspecie(false); }

bool TF_Instrucao_Titulo::ValidaContaCorrenteEspecie(bool daPesquisa) {
    const std::string id = Aparado(Edit_Especie->Text());
    if (id.empty()) {
        Aviso("Informe a Epécie de Cobrança!");
        Foca(Edit_Especie);
        return false;
    }
    // Two lookups on the same species row: one for its bank, one to tell "species missing" apart
    // from "species has no bank". The existence check runs first.
    const Variant banco =
        shell::BuscaCampo("ZANTO_FIN.ESPECIE_COBRANCA", "CODIGO_BANCO", "ID_ESPECIE_COBRANCA",
                          shell::Condicao(), Variant(StrToFloatDef(id, -1)));
    const Variant existe =
        shell::BuscaCampo("ZANTO_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA",
                          shell::Condicao(), Variant(StrToFloatDef(id, -1)));
    // Checked in order: species given, species exists, species has a bank, local company given.
    // The first failure warns and returns false.
    if (existe.isNullOrEmpty()) {
        Aviso("Espécie de Cobrança não cadastrada!");
        return false;
    }
    if (banco.isNullOrEmpty()) {
        Aviso("Banco não informado na Epécie de Cobrança!");
        return false;
    }
    const std::string local = Aparado(Edit_Local->Text());
    if (local.empty()) {
        ShowMessage(MsgDlgType::Information, kAtencao, "Informe a Empresa Local!");
        return false;
    }
    const auto liga = [banco, local](TQuery& q) {
        q.ParamByName("BANCO").SetValue(banco);
        q.ParamByName("EMPRESA").SetValue(Variant(StrToFloatDef(local, -1)));
    };
    // The account dialog returns column 7 of the chosen row as the key; a cancel or an empty value
    // gives 0.
    const auto lista = [this, liga]() {
        shell::TPesquisa p{.dialogo = shell::Dialogo::PesquisaGlobal2,
                           .sql = "SQL_ContasEspecie",
                           .colunaResultado = 7,
                           .palavra = true,
                           .operadorPadrao = 1,
                           .campoPadrao = 1};
        p.parametros = [this, liga](TQuery& q) {
            q.SQL.SetText(Sql("SQL_ContasEspecie"));
            liga(q);
        };
        // The dialog lists the accounts of the species' bank that belong to the local company.
        const Variant v = shell::AbrePesquisa(p, Sql("SQL_ContasEspecie"));
        return v.isNullOrEmpty() ? 0.0 : v.toDouble();
    };
    double escolhida = 0;
    std::string numero;
    // From the button the clerk picks in the dialog; from the edit the typed number is required.
    if (daPesquisa) {
        escolhida = lista();
    } else {
        numero = Aparado(Edit_Conta->Text());
        if (numero.empty()) {
            Aviso("Conta Corrente não Informada!\nPreenchimento obrigatório para Instruções de alteração de "
                  "Espécie de Cobrança.");
            Foca(Edit_Conta);
            return false;
        }
    }
    TQuery c("Data_Base");
    c.SQL.SetText(Sql("SQL_ContasEspecie"));
    liga(c);
    c.Open();
    std::vector<double> chaves;
    for (c.First(); !c.Eof(); c.Next()) {
        // A typed number keeps only accounts whose trimmed number equals it exactly.
        if (!numero.empty() && Aparado(c.FieldByName("Número").AsString()) != numero) continue;
        const double k = NumeroInstrucao(c.FieldByName("Chave"));
        // A key picked in the dialog keeps only that account. A cancelled dialog leaves escolhida
        // at 0, so no key filter applies.
        if (escolhida != 0 && k != escolhida) continue;
        chaves.push_back(k);
    }
    if (chaves.empty()) {
        for (TLabel* l : {Lb_Conta, Lb_Banco, Lb_Agencia})
            l->SetCaption("");
        Aviso("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!");
        Foca(Edit_Conta);
        return false;
    }
    // One match is used directly; several, such as a typed "123" shared by two agencies, open the
    // dialog again to choose one.
    const double chave = chaves.size() == 1 ? chaves.front() : lista();
    // A cancelled choice gives 0 and leaves the labels and the loaded account as they were.
    if (chave == 0) return false;
    contaCorrenteSelecionada->carregaDados(chave);
    // A key whose account row is gone loads nothing and fails here.
    if (contaCorrenteSelecionada->sequencialContaCorrente == 0) return false;
    const TContaCorrente& cc = *contaCorrenteSelecionada;
    Lb_Conta->SetCaption(cc.descricaoConta);
    Lb_Banco->SetCaption(TextoInteiro(cc.codigoBanco) + " - " + cc.nomeBanco);
    Lb_Agencia->SetCaption(cc.codigoAgencia + " - " + cc.nomeAgencia);
    Edit_Conta->SetText(cc.textoConta);
    return true;
}

// ---- the list ------------------------------------------------------------------------------

void TF_Instrucao_Titulo::PreencheEntrada(const std::string& especie, double conta, const Instrucao& i) {
    TDataSet& e = Q_Instrucao;
    const TQuery& t = Q_Titulo;
    // Copies the grid's current title into the list's current record; the caller must position
    // Q_Titulo and open a record in Q_Instrucao first.
    e.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("Chave").Value());
    e.FieldByName("NUMERO_TITULO").SetValue(t.FieldByName("Numero").Value());
    e.FieldByName("NUMERO_TITULO_BANCO").SetValue(t.FieldByName("NUMERO_TITULO_BANCO").Value());
    e.FieldByName("DATA_VENCIMENTO").SetValue(t.FieldByName("Vencimento").Value());
    e.FieldByName("VALOR").SetAsFloat(NumeroInstrucao(t.FieldByName("Valor")));
    e.FieldByName("FAVORECIDO").SetValue(t.FieldByName("Favorecido").Value());
    e.FieldByName("CODIGO_INSTRUCAO_COBRANCA").SetAsFloat(i.codigo);
    e.FieldByName("DESCRICAO_INSTRUCAO").SetAsString(i.descricao);
    e.FieldByName("DATA").SetAsDateTime(TDateTime(Hoje()));
    // An empty species is stored as null, and text that does not parse as 0.
    e.FieldByName("ID_ESPECIE_COBRANCA")
        .SetValue(especie.empty() ? Variant() : Variant(StrToFloatDef(especie, 0)));
    // Account 0 means no account and is stored as null; B_ConfirmarClick writes null back as 0.
    e.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(conta == 0 ? Variant() : Variant(conta));
}

std::string TF_Instrucao_Titulo::ComplementoDaDevolucao() {
    // Value, abatement and open value are taken from the current title row and handed to
    // ComplementoDevolucao as Currency, null fields as 0.
    const Currency v = Currency::FromDouble(NumeroInstrucao(Q_Titulo.FieldByName("Valor")));
    const Currency a = Currency::FromDouble(NumeroInstrucao(Q_Titulo.FieldByName("ABATIMENTO")));
    const Currency aberto = Currency::FromDouble(NumeroInstrucao(Q_Titulo.FieldByName("VALOR_ABERTO")));
    return TextoComplemento(ComplementoDevolucao(retorno, v, a, aberto));
}

void TF_Instrucao_Titulo::B_AdicionaClick(TObject*) {
    // With the account panel visible, the typed account is checked again before anything is added.
    if (!Panel_Conta->isHidden() && !ValidaContaCorrenteEspecie(false)) return;
    if (!Q_Titulo.Active() || Q_Titulo.IsEmpty()) return;
    const Instrucao i = LeInstrucao();
    // mudaEspecie needs both an enabled species edit and an "I" instruction; a disabled edit also
    // stores no species.
    const bool mudaEspecie = Edit_Especie->isEnabled() && i.campoModificacao == "I";
    const std::string especie = Edit_Especie->isEnabled() ? Aparado(Edit_Especie->Text()) : std::string();
    // A species change names a species that exists, or it is not listed.
    if (mudaEspecie &&
        shell::BuscaCampo("ZANTO_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA",
                          shell::Condicao(), Variant(StrToFloatDef(especie, -1)))
            .isNullOrEmpty()) {
        Aviso("Espécie de Cobrança não cadastrada!");
        Foca(Edit_Especie);
        return;
    }
    // The account goes into the entry only while the panel is visible; otherwise 0, which becomes
    // null.
    const double conta = !Panel_Conta->isHidden() ? contaCorrenteSelecionada->sequencialContaCorrente : 0;

    // A new entry with the complement the instruction takes.
    const auto novaEntrada = [this, &i]() {
        Q_Instrucao.Append();
        detalhe->AbreComplemento(i.complemento == 1, i.tipoComplemento);
        // The complement starts empty only when the instruction requires one and its type is not
        // "V"; otherwise it starts as ".".
        const bool digitado = i.complemento == 1 && i.tipoComplemento != "V";
        Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(digitado ? "" : ".");
        // In devolucao mode the complement always comes from the return data and overrides the
        // start value.
        if (devolucao) Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(ComplementoDaDevolucao());
        Q_Instrucao.FieldByName("OBSERVACAO").SetAsString("");
    };
    const auto soma = [this](double v) {
        // Each value is added through Currency rather than as a plain double sum.
        valor_total = (Currency::FromDouble(valor_total) + Currency::FromDouble(v)).toDouble();
    };

    // SelectedRows are 0-based while SetRecNo is 1-based, which is why each row number gets + 1.
    std::vector<int> marcados = DBGrid1->SelectedRows();
    novaEntrada();
    // No selection uses the grid's current row; a single selection moves to that row first.
    if (marcados.size() <= 1) {
        if (marcados.size() == 1) Q_Titulo.SetRecNo(marcados.front() + 1);
        PreencheEntrada(especie, conta, i);
        if (mudaEspecie) {
            Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(especie);
            Q_Instrucao.FieldByName("OBSERVACAO").SetAsString(".");
        } else if (detalhe->ShowModal() != mrOk) {
            Q_Instrucao.Cancel();
            return;
        }
        Q_Instrucao.Post();
        soma(NumeroInstrucao(Q_Instrucao.FieldByName("VALOR")));
    } else {
        // Several rows: the first selected title fills a draft that the dialog edits once; its
        // complement, observation and date are then reused for every selected title.
        Q_Titulo.SetRecNo(marcados.front() + 1);
        PreencheEntrada(especie, conta, i);
        // For a species change the shared complement is the species code and the observation ".",
        // with no dialog.
        std::string complemento = especie, observacao = ".";
        Variant dataEntrada{TDateTime(Hoje())};
        if (!mudaEspecie) {
            if (detalhe->ShowModal() != mrOk) {
                Q_Instrucao.Cancel();
                return;
            }
            complemento = Q_Instrucao.FieldByName("COMPLEMENTO").AsString();
            observacao = Q_Instrucao.FieldByName("OBSERVACAO").AsString();
            dataEntrada = Q_Instrucao.FieldByName("DATA").Value();
        }
        // The draft is discarded; every selected row, the first included, gets its own fresh entry
        // below.
        Q_Instrucao.Cancel();
        // Each row gets novaEntrada first, then the shared values overwrite its complement,
        // observation and date.
        for (int linha : marcados) {
            Q_Titulo.SetRecNo(linha + 1);
            novaEntrada();
            PreencheEntrada(especie, conta, i);
            Q_Instrucao.FieldByName("DATA").SetValue(dataEntrada);
            Q_Instrucao.FieldByName("COMPLEMENTO").SetAsString(complemento);
            Q_Instrucao.FieldByName("OBSERVACAO").SetAsString(observacao);
            Q_Instrucao.Post();
            soma(NumeroInstrucao(Q_Instrucao.FieldByName("VALOR")));
        }
    }
    // The title grid is rebuilt so it is run again with the keys now listed.
    Montar_SQL_Titulo();
    EstadoBotoes();
}

void TF_Instrucao_Titulo::B_RemoveClick(TObject*) {
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
    // The value is taken before the delete, while the entry to remove is still the current record.
    valor_total = (Currency::FromDouble(valor_total) -
                   Currency::FromDouble(NumeroInstrucao(Q_Instrucao.FieldByName("VALOR"))))
                      .toDouble();
    // Only the current entry is removed, and the grid is rebuilt with the keys that remain.
    Q_Instrucao.Delete();
    Montar_SQL_Titulo();
    EstadoBotoes();
}

void TF_Instrucao_Titulo::AplicaMultaMora(double titulo, double especie) {
    TQuery e("Data_Base");
    e.SQL.SetText(Sql("SQL_Especie"));
    e.ParamByName("ID").SetValue(especie);
    e.Open();
    // An unknown species or title, or a false answer from RedefineMultaMora, leaves the title's
    // fine and interest unchanged.
    if (e.IsEmpty()) return;
    TQuery t("Data_Base");
    t.SQL.SetText(Sql("SQL_TituloEspecie"));
    t.ParamByName("CHAVE").SetValue(titulo);
    t.Open();
    if (t.IsEmpty()) return;
    // The decision takes the title's origin, the species type and both banks, with null banks as
    // 0.
    if (!RedefineMultaMora(
            Aparado(t.FieldByName("ORIGEM").AsString()), Aparado(e.FieldByName("TIPO").AsString()),
            NumeroInstrucao(t.FieldByName("CODIGO_BANCO")), NumeroInstrucao(e.FieldByName("CODIGO_BANCO"))))
        return;
    const auto config = [](const Variant& v) { return v.isNullOrEmpty() ? std::string() : v.toString(); };
    std::string mora, multa;
    // EAbort is re-raised so a silent abort still ends the action; any other error leaves the
    // setting empty.
    try {
        mora = config(shell::ConfigValor("CALCULO_MORA"));
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
    try {
        multa = config(shell::ConfigValor("CALCULO_MULTA"));
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
    // The title value goes in as Currency, and the species' daily rate and fine as plain numbers,
    // null as 0.
    const MultaMora m = MultaMoraDaEspecie(Currency::FromDouble(NumeroInstrucao(t.FieldByName("VALOR"))),
                                           NumeroInstrucao(e.FieldByName("PERCENTUAL_MORA_DIARIA")),
                                           NumeroInstrucao(e.FieldByName("MULTA")), mora, multa);
    TQuery u("Data_Base");
    u.SQL.SetText(Sql("SQL_AtualizaMultaMora"));
    u.ParamByName("MULTA").SetValue(m.multa.toDouble());
    u.ParamByName("MORA_DIARIA").SetValue(m.moraDiaria);
    u.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(titulo);
    u.ExecSQL();
}

void TF_Instrucao_Titulo::B_ConfirmarClick(TObject*) {
    if (!Q_Instrucao.Active() || Q_Instrucao.IsEmpty()) return;
    std::vector<double> novas, titulos;
    {
        // Stand-alone: its own transaction; in a transaction it did not begin
        // (the wizard's) a savepoint, so a failure leaves no half list there.
        TransacaoOuSavepoint frame(shell::BaseDeDados());
        // One insert query serves every entry; each pass sets all its parameters before running
        // it.
        TQuery ins("Data_Base");
        ins.SQL.SetText(Sql("SQL_InsereInstrucao"));
        CadaEntrada(Q_Instrucao, [&] {
            const auto v = [this](const char* c) { return Q_Instrucao.FieldByName(c).Value(); };
            // Each entry takes the next value of the sequence as its key, one call per entry.
            const double chave = shell::ProximoSequencial("ZANTO_FIN.SQ_INSTRUCAO_TITULO");
            const double titulo = v("SEQUENCIAL_TITULO_RECEBER").toDouble();
            ins.ParamByName("SEQUENCIAL_INSTRUCAO_RECEBER").SetValue(chave);
            ins.ParamByName("CODIGO_INSTRUCAO_COBRANCA").SetValue(v("CODIGO_INSTRUCAO_COBRANCA"));
            ins.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(titulo);
            ins.ParamByName("DATA").SetValue(v("DATA"));
            ins.ParamByName("USUARIO").SetValue(shell::CodigoUsuarioBanco());
            ins.ParamByName("COMPLEMENTO").SetValue(v("COMPLEMENTO"));
            ins.ParamByName("OBSERVACAO").SetValue(v("OBSERVACAO"));
            const Variant conta = v("SEQUENCIAL_CONTA_CORRENTE");
            // A null account is written as 0.
            ins.ParamByName("SEQ_CONTA_CORRENTE").SetValue(conta.isNullOrEmpty() ? Variant(0) : conta);
            ins.ExecSQL();
            novas.push_back(chave);
            titulos.push_back(titulo);
            // In devolucao mode each new instruction is tied to the return and its title goes into
            // clause list 5; otherwise an entry with a species has the species' fine and interest
            // applied to its title.
            if (devolucao) {
                TQuery rel("Data_Base");
                rel.SQL.SetText(Sql("SQL_RelacionaInstrucao"));
                rel.ParamByName("ID_DEVOLUCAO_PEDIDO").SetValue(retorno.idDevolucao);
                rel.ParamByName("SEQUENCIAL_INSTRUCAO_RECEBER").SetValue(chave);
                rel.ExecSQL();
                shell::InsereClausulaIn(5, Variant(titulo));
            } else if (const Variant especie = v("ID_ESPECIE_COBRANCA"); !especie.isNullOrEmpty()) {
                AplicaMultaMora(titulo, especie.toDouble());
            }
        });
        frame.Confirma();
    }
    // The keys reach gravadas only after Confirma has run, so an exception inside the block leaves
    // gravadas and titulos_gravados unchanged.
    gravadas.insert(gravadas.end(), novas.begin(), novas.end());
    titulos_gravados.insert(titulos_gravados.end(), titulos.begin(), titulos.end());
    // Empties the list and its total; in devolucao mode the instruction code and label stay.
    Atualiza_Dados();
    if (devolucao) {
        // The order parameter is read before closing, because setting new text can reset
        // parameters.
        const Variant pedido = Q_Titulo.Params().FindParam("SEQUENCIAL_PEDIDO")
                                   ? Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").Value()
                                   : Variant();
        // The confirmed titles leave the grid. Each confirm wraps the current text once more, with
        // each layer excluding list 5.
        const std::string texto =
            "SELECT * FROM (" + Q_Titulo.SQL.Text() +
            ") WHERE \"Chave\" NOT IN(SELECT NUMERO FROM ZANTO.CLAUSULA_IN WHERE CHAVE = 5)";
        Q_Titulo.Close();
        Q_Titulo.SQL.SetText(texto);
        // The saved order is bound back after the new text, only if the query still has that
        // parameter.
        if (TParam* p = Q_Titulo.Params().FindParam("SEQUENCIAL_PEDIDO")) p->SetValue(pedido);
        Q_Titulo.Open();
        EstadoBotoes();
    } else {
        Foca(Edit_Instrucao);
    }
    ShowMessage(MsgDlgType::Information, "", "Operação confirmada !");
}

void TF_Instrucao_Titulo::Atualiza_Dados() {
    // Deletes only in the cached dataset; the rows already written stay.
    while (!Q_Instrucao.IsEmpty())
        Q_Instrucao.Delete();
    valor_total = 0;
    // In devolucao mode the instruction code and its label were chosen by
    // EscolheInstrucaoDevolucao and are kept.
    if (!devolucao) Edit_Instrucao->SetText("");
    Edit_Especie->SetText("");
    Lb_Especie->SetCaption("");
    if (!devolucao) Lb_Instrucao->SetCaption("");
    LimpaConta();
    EstadoBotoes();
}

void TF_Instrucao_Titulo::EscolheInstrucaoDevolucao() {
    const Variant eletronica =
        shell::BuscaCampo("ZANTO_FIN.ESPECIE_COBRANCA", "COBRANCA_ELETRONICA", "ID_ESPECIE_COBRANCA",
                          shell::Condicao(), Variant(StrToFloatDef(Aparado(Edit_Especie->Text()), -1)));
    // Sending applies only when COBRANCA_ELETRONICA equals 1; null or any other value means no
    // sending.
    const bool envia = !eletronica.isNullOrEmpty() && eletronica.toDouble() == 1;
    const std::optional<double> codigo = InstrucaoDaDevolucao(retorno, instrucoes_devolucao, envia);
    // With no code for this return and sending choice, the instruction edit and label stay as they
    // were.
    if (!codigo) return;
    Edit_Instrucao->SetText(TextoInteiro(*codigo));
    const Variant d = shell::BuscaCampo("ZANTO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO",
                                        "CODIGO_INSTRUCAO_COBRANCA", shell::Condicao(), Variant(*codigo));
    Lb_Instrucao->SetCaption(d.isNullOrEmpty() ? std::string() : d.toString());
}

bool TF_Instrucao_Titulo::PodeFechar() {
    // Outside devolucao mode, or when ConfereTotalDevolucao is false, the screen closes without
    // asking.
    if (!devolucao || !ConfereTotalDevolucao(retorno)) return true;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_SomaDevolucao"));
    q.ParamByName("CODIGO").SetValue(codigo_instrucao_integral);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(retorno.pedido);
    q.Open();
    // An empty result counts as a sum of 0.
    const Currency soma = Currency::FromDouble(q.IsEmpty() ? 0 : NumeroInstrucao(q.Fields(0)));
    const std::string pergunta = PerguntaTotalDevolucao(soma, retorno.totalDesconto);
    // An empty question means the totals need no confirmation.
    if (pergunta.empty()) return true;
    // Yes keeps what was written and closes.
    if (MessageDlg(pergunta, MsgDlgType::Information, mbYesNo) == mrYes) return true;
    // No: what this visit wrote goes, its links with it; the screen stays.
    TransacaoOuSavepoint frame(shell::BaseDeDados());
    TQuery d("Data_Base");
    d.SQL.SetText(Sql("SQL_ExcluiInstrucao"));
    // Deletes each instruction written in this visit by its key.
    for (double k : gravadas) {
        d.ParamByName("CHAVE").SetValue(k);
        d.ExecSQL();
    }
    // Their titles come back to the list, so the clerk can give them again.
    TQuery volta("Data_Base");
    volta.SQL.SetText(Sql("SQL_DevolveTitulo"));
    for (double t : titulos_gravados) {
        volta.ParamByName("TITULO").SetValue(t);
        volta.ExecSQL();
    }
    frame.Confirma();
    // Cleared only after Confirma, so a failed undo leaves the lists for another try.
    gravadas.clear();
    titulos_gravados.clear();
    if (Q_Titulo.Active()) {
        // The order parameter is saved and bound again around the reopen, so the grid shows the
        // returned titles for the same order.
        const Variant pedido = Q_Titulo.Params().FindParam("SEQUENCIAL_PEDIDO")
                                   ? Q_Titulo.ParamByName("SEQUENCIAL_PEDIDO").Value()
                                   : Variant();
        Q_Titulo.Close();
        if (TParam* p = Q_Titulo.Params().FindParam("SEQUENCIAL_PEDIDO")) p->SetValue(pedido);
        Q_Titulo.Open();
        EstadoBotoes();
    }
    // False keeps the screen open after the undo.
    return false;
}

} // namespace zanto::settlement
