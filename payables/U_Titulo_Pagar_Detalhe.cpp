#include "U_Titulo_Pagar_Detalhe.h"

#include "U_GerarParcelasContasPagar.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"
#include "U_Titulo_Pagar_Detalhe_Custo.h"
#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/core/clock.h"
#include "platform/core/dialogs.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/database.h"
#include "platform/db/transacao.h"
#include "platform/ui/application.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/C_Declarado.h"
#include "shell/U_FuncoesGerais.h"
#include "shell/U_FuncoesGerais_Controles.h"

#include <algorithm>
#include <optional>

namespace zanto::payables {

using namespace zanto::shell;
using payment_modalities::F_Titulo_Pagar_Detalhe_Modalidade;

// Registers the class under the same screen name that the constructor passes to BindData.
ZANTO_SCREEN(TF_Titulo_Pagar_Detalhe, "U_Titulo_Pagar_Detalhe");

FormVar<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

namespace {

// The columns of the groups that are fields of the row.
const std::vector<std::string>& ColunasDoGrupo(Grupo g) {
    // Only the groups listed here are fields of the row; Matricula, Origem and the cost, payment,
    // Novo, instalment, occurrence and attachment groups are missing, get the empty list, and are
    // read and set through their own controls in EstadosAtuais and AplicaEstados.
    static const std::map<Grupo, std::vector<std::string>> colunas{
        {Grupo::Empresa, {"CODIGO_EMPRESA"}},
        {Grupo::LocalCobranca, {"CODIGO_EMPRESA_LOCAL"}},
        {Grupo::Especie, {"CODIGO_ESPECIE"}},
        {Grupo::Numero, {"NUMERO_TITULO"}},
        {Grupo::Fornecedor, {"CODIGO_FORNECEDOR"}},
        {Grupo::Contrato, {"ID_CONTRATO"}},
        {Grupo::Documento, {"DOCUMENTO"}},
        {Grupo::Emissao, {"DATA_EMISSAO"}},
        {Grupo::VencimentoOriginal, {"DATA_VENCIMENTO_ORIGINAL"}},
        {Grupo::Vencimento, {"DATA_VENCIMENTO"}},
        {Grupo::DataDesconto, {"DATA_DESCONTO"}},
        {Grupo::Moeda, {"CODIGO_INDICE"}},
        {Grupo::Valor, {"VALOR"}},
        {Grupo::Desconto, {"DESCONTO"}},
        {Grupo::TipoDesconto, {"DESC_TIPO_DESCONTO"}},
        {Grupo::Encargos,
         {"JUROS_MULTA", "MULTA", "JUROS_MORA", "MORA_DIARIA", "VALOR_JUROS", "DESCONTO_DIARIO", "DESPESAS",
          "TAXA_BOLETO"}},
        {Grupo::Banco, {"CODIGO_BANCO", "NUMERO_TITULO_BANCO"}},
        {Grupo::Observacao, {"OBSERVACAO"}},
        {Grupo::ObservacaoPagfor, {"OBSERVACAO_PAGFOR"}},
    };
    // Static, so the reference returned for a group with no columns still points at a live object
    // after the call returns.
    static const std::vector<std::string> nenhuma;
    auto it = colunas.find(g);
    // Callers loop over every column of a group, so a group missing from the map simply
    // contributes nothing, never an error.
    return it == colunas.end() ? nenhuma : it->second;
}

// Plain membership test against string literals; an empty list gives false. Example: Um("T", {"M",
// "T", "A"}) is true and Um("C", {"M", "T", "A"}) is false.
bool Um(const std::string& s, std::initializer_list<const char*> valores) {
    for (const char* v : valores)
        if (s == v) return true;
    return false;
}

// A control counts as open only when it exists and is enabled, and, for an edit, is not read-only;
// an enabled control of another kind counts as open with no further check.
bool Aberto(const TControl* c) {
    if (!c || !c->Enabled()) return false;
    if (auto* e = dynamic_cast<const TCustomEdit*>(c)) return !e->ReadOnly();
    return true;
}

} // namespace

// The constructor only binds queries and wires events: the row is not read here, because the key
// lambda below is evaluated only when the occurrence and attachment helpers run their queries.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    InheritUi<Ui::TF_Titulo_Pagar_Detalhe>(this);
    BindData("U_Titulo_Pagar_Detalhe", DS_TituloPagar, Q_Custo_Titulo_Pagar, Upd_Custo_Titulo_Pagar,
             DS_Custo_Titulo_Pagar, DS_TituloTotais, Q_Total_Custo, DS_Total_Custo, Q_Titulo_Modalidade,
             Upd_Titulo_Modalidade, DS_Titulo_Modalidade, Q_Total_Modalidade, Q_NotaEntrada, DS_NotaEntrada,
             Q_Baixa, DS_Baixa, Q_ConfigZanto, Q_Resumo, DS_Resumo, Q_Total, DS_Total, Q_TipoBaixa,
             DS_TipoBaixa, Q_ConversaoOrigem, DS_ConversaoOrigem, Q_ConversaoDestino, DS_ConversaoDestino,
             Q_TituloPagarAnexos, DS_TituloPagarAnexos, Q_Cotacao, Q_ValorAtualizado, Q_Aux,
             Q_HistoricoCancelamento, DS_HistoricoCancelamento, Q_Parametros, Q_HistoricoAprovacao,
             DS_HistoricoAprovacao, Q_HistoricoCancelamentoPagFor, DS_HistoricoCancelamentoPagFor,
             Q_TitulosAdiantamento, DS_TitulosAdiantamento, UPD_TituloPagarAnexos, Q_HistoricoOcorrencia,
             Upd_HistoricoOcorrencia, DS_HistoricoOcorrencia);
    // Reads the key at call time, so occurrences and attachments always follow the title bound at
    // that moment; Linha throws if no row is bound when it is called.
    auto chaveDoTitulo = [this] { return Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value(); };
    PreparaOcorrenciasTituloPagar(Q_HistoricoOcorrencia, Upd_HistoricoOcorrencia, chaveDoTitulo);
    PreparaAnexosTituloPagar(Q_TituloPagarAnexos, UPD_TituloPagarAnexos, chaveDoTitulo);
    DBEdit20->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit20Exit);
    DBEdit13->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit13Exit);
    DBEdit15->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit15Exit);
    DBEdit1->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit1Exit);
    DBEdit2->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit2Exit);
    DBEdit18->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit18Exit);
    DBEdit4->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit4Exit);
    DBDateEdit2->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit);
    DBDateEdit3->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit);
    // The discount date and the discount limit value share one exit handler, so either edit
    // re-runs the same discount-limit logic.
    DBDateEdit4->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::LimiteDescontoExit);
    DBEdit8->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::LimiteDescontoExit);
    DBEdit7->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
    // The closing-rate edit shares DBEdit7's exit handler, so a change to either runs the same
    // step.
    DBEdit_TaxaFechamento->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::DBEdit7Exit);
    edtFavorecido->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::edtFavorecidoExit);
    // Each amount edit is paired with the Montante it holds, so one handler, SaidaMontante, serves
    // all seven exits and knows which amount was left.
    const std::pair<TDBEdit*, Montante> montantes[] = {
        {dbMultaPerc, Montante::JurosMulta},     {dbMoraPerc, Montante::JurosMora},
        {DBEdit12, Montante::ValorJuros},        {DBEdit9, Montante::MoraDiaria},
        {DBEdit16, Montante::DescontoDiario},    {VelkorDBCalcEdit4, Montante::Desconto},
        {dbEdtTaxaBoleto, Montante::TaxaBoleto},
    };
    // The init-capture copies the pair's Montante into the lambda, which must outlive the loop and
    // this constructor.
    for (auto [edit, m] : montantes)
        edit->OnExit = [this, m = m](TObject*) { SaidaMontante(m); };
    // The discount type combo is not an amount edit but reports through the same SaidaMontante
    // path with its own Montante value.
    DBComboBox1->OnExit = [this](TObject*) { SaidaMontante(Montante::TipoDesconto); };
    PageControl1->OnChange = Handler(&TF_Titulo_Pagar_Detalhe::PageControl1Change);
    Q_Custo_Titulo_Pagar.AfterOpen = [this](TDataSet& ds) { Q_Custo_Titulo_PagarAfterOpen(ds); };
    Q_Custo_Titulo_Pagar.AfterInsert = [this](TDataSet& ds) { Q_Custo_Titulo_PagarAfterInsert(ds); };
    Q_Custo_Titulo_Pagar.AfterScroll = [this](TDataSet& ds) { Q_Custo_Titulo_PagarAfterScroll(ds); };
    // Every posted cost row triggers the invoice distribution; GeraCustoTituloPagar itself returns
    // at once for a view, a barred save, or while it is already running.
    Q_Custo_Titulo_Pagar.AfterPost = [this](TDataSet&) { GeraCustoTituloPagar(); };
    Q_Custo_Titulo_Pagar.BeforePost = [this](TDataSet& ds) { Q_Custo_Titulo_PagarBeforePost(ds); };
    Q_Custo_Titulo_Pagar.BeforeDelete = [this](TDataSet& ds) { Q_Custo_Titulo_PagarBeforeDelete(ds); };
    Q_Total_Custo.AfterOpen = [this](TDataSet& ds) { Q_Total_CustoAfterOpen(ds); };
    // The total under the advances' grid, in the grid's format.
    Q_TitulosAdiantamento.AfterOpen = [](TDataSet& ds) {
        ds.FieldByName("TOTAL_PAGO").DisplayFormat = ",0.00;-,0.00";
    };
    // oldOrigem keeps the 1-based position of the button chosen on entry; voltaOrigem subtracts
    // one to restore it. Example: the third button (ItemIndex 2) stores 3.
    RG_Origem->OnEnter = [this](TObject*) { oldOrigem = RG_Origem->ItemIndex() + 1; };
    // A contract title goes on to its contract.
    RG_Origem->OnExit = [this](TObject*) {
        // Stops unless a row is bound, the chosen origin is "T" and CONTRATO_CAMBIO is zero, the
        // same case in which VisibilidadePorOrigem shows DBEdit18.
        if (!MainTable || RG_Origem->Value() != "T" || Linha().FieldByName("CONTRATO_CAMBIO").AsFloat() != 0)
            return;
        if (DBEdit18->CanFocus()) SetActiveControl(DBEdit18);
    };
    RG_Origem->OnClick = [this](TObject*) {
        // voltaOrigem raises escolhendoOrigem_ while it sets ItemIndex back, so that programmatic
        // change does not run the click logic again and ask a second time.
        if (escolhendoOrigem_) return;
        RG_OrigemClick();
        VisibilidadePorOrigem();
    };
    // Searches, code descriptions and grid columns are declared once here, bound to
    // DS_TituloPagar; their parameter lambdas read the row when a search runs.
    DeclaraPesquisas();
    OnDestroy = Handler(&TF_Titulo_Pagar_Detalhe::FormDestroy);
    b_adiciona->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::b_adicionaClick);
    b_modifica->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::b_modificaClick);
    b_exclui->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::b_excluiClick);
    // The menu items click their buttons instead of calling the handlers, so each button's own
    // checks, including the Enabled test inside b_modificaClick, apply to both paths.
    Item(Adiciona1)->OnClick = [this](TObject*) { b_adiciona->Click(); };
    Item(Modifica1)->OnClick = [this](TObject*) { b_modifica->Click(); };
    Item(Exclui1)->OnClick = [this](TObject*) { b_exclui->Click(); };
    DBGrid2->OnDblClick = [this](TObject*) { b_modifica->Click(); };
    // The payment rows: their own query's steps, the buttons and their menu.
    Q_Titulo_Modalidade.AfterOpen = [this](TDataSet& ds) { Q_Titulo_ModalidadeAfterOpen(ds); };
    Q_Titulo_Modalidade.AfterInsert = [this](TDataSet& ds) { Q_Titulo_ModalidadeAfterInsert(ds); };
    Q_Titulo_Modalidade.BeforePost = [this](TDataSet& ds) { Q_Titulo_ModalidadeBeforePost(ds); };
    SpeedButton1->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::SpeedButton1Click);
    SpeedButton2->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::SpeedButton2Click);
    SpeedButton3->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::SpeedButton3Click);
    Item(Adiciona3)->OnClick = [this](TObject*) { SpeedButton1->Click(); };
    Item(Modifica3)->OnClick = [this](TObject*) { SpeedButton2->Click(); };
    Item(Exclui3)->OnClick = [this](TObject*) { SpeedButton3->Click(); };
    // The Enabled test matters here: a double click reaches the grid even while the rules have
    // closed SpeedButton2.
    DBGrid3->OnDblClick = [this](TObject*) {
        if (SpeedButton2->Enabled()) SpeedButton2->Click();
    };
    // b_parcela is closed or opened by AplicaEstados through the GerarParcelas group and forced
    // open again after each Novo.
    b_parcela->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::b_parcelaClick);
    Edit2->OnExit = Handler(&TF_Titulo_Pagar_Detalhe::Edit2Exit);
    SpeedButton5->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::SpeedButton5Click);
    SpeedButton6->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::SpeedButton6Click);
    Item(Vencimentos1)->OnClick = [this](TObject*) {
        if (SpeedButton6->Enabled()) SpeedButton6->Click();
    };
    // Formats the three money columns and opens the invoice attachments button only when at least
    // one invoice row is shown.
    Q_NotaEntrada.AfterOpen = [this](TDataSet& ds) {
        for (const char* f : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            ds.FieldByName(f).DisplayFormat = ",0.00";
        B_AnexosNotaEntrada->SetEnabled(!ds.IsEmpty());
    };
    Q_NotaEntrada.AfterScroll = [this](TDataSet& ds) { Q_NotaEntradaAfterScroll(ds); };
    B_AnexosNotaEntrada->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick);
    // The occurrences: their buttons, menu and the observation's click.
    b_AdicionaOcorrencia->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::b_AdicionaOcorrenciaClick);
    b_ExcluiOcorrencia->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::b_ExcluiOcorrenciaClick);
    Item(Adiciona2)->OnClick = [this](TObject*) {
        if (b_AdicionaOcorrencia->Enabled()) b_AdicionaOcorrencia->Click();
    };
    Item(Exclui2)->OnClick = [this](TObject*) {
        if (b_ExcluiOcorrencia->Enabled()) b_ExcluiOcorrencia->Click();
    };
    // Occurrences are never edited in the grid; changes go through the occurrence buttons and
    // their screen.
    DBGrid4->SetReadOnly(true);
    DBGrid4->OnCellClick = Handler(&TF_Titulo_Pagar_Detalhe::DBGrid4CellClick);
    // The attachments: three buttons, their menu, the file name's click.
    Q_TituloPagarAnexos.AfterOpen = [this](TDataSet& ds) { Q_TituloPagarAnexosAfterOpen(ds); };
    B_AdicionaAnexos->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick);
    B_ModificaAnexos->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick);
    B_ExcluiAnexos->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick);
    tabAnexos->OnShow = [this](TObject*) { tabAnexosShow(); };
    Item(MenuItem4)->OnClick = [this](TObject* s) { B_AdicionaAnexosClick(s); };
    Item(MenuItem5)->OnClick = [this](TObject* s) { B_ModificaAnexosClick(s); };
    Item(MenuItem7)->OnClick = [this](TObject* s) { B_ExcluiAnexosClick(s); };
    // The attachment view gets its two columns here, and editing in the view is turned off so
    // clicks below act as commands rather than starting an edit.
    cxGridAnexosDBTV->AddColumn("DESCRICAO", QT_TR_NOOP("Descrição"), 420);
    cxGridAnexosDBTV->AddColumn("NOME_ARQUIVO", QT_TR_NOOP("Arquivo"), 260);
    cxGridAnexosDBTV->SetEditing(false);
    QObject::connect(
        &cxGridAnexosDBTV->Table(), &QTableView::clicked, cxGridAnexosDBTV, [this](const QModelIndex& i) {
            // Only a click in the file-name column opens the file; clicks in other columns do
            // nothing.
            if (cxGridAnexosDBTV->TableFieldName(i.column()) == "NOME_ARQUIVO")
                Dispatch(cxGridAnexosDBTV,
                         [this] { cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(cxGridAnexosDBTV); });
        });
    QObject::connect(&cxGridAnexosDBTV->Table(), &QTableView::doubleClicked, cxGridAnexosDBTV,
                     [this](const QModelIndex&) {
                         // Through the button: its rights' guard.
                         Dispatch(cxGridAnexosDBTV, [this] {
                             if (B_ModificaAnexos->Enabled()) B_ModificaAnexos->Click();
                         });
                     });
    // The payment history: reversals in red, the print and its menu item.
    Q_Baixa.AfterOpen = [this](TDataSet& ds) { Q_BaixaAfterOpen(ds); };
    // Reversed settlements, ESTORNO equal to 1, are drawn in red; a null or empty ESTORNO and
    // every other value are drawn in black.
    DBGrid1->OnCellStyle = [](int, const std::function<Variant(const std::string&)>& valor,
                              TCellStyle& estilo) {
        const Variant estorno = valor("ESTORNO");
        estilo.font = !estorno.isNullOrEmpty() && estorno.toDouble() == 1 ? clRed : clBlack;
    };
    B_Imprime->OnClick = Handler(&TF_Titulo_Pagar_Detalhe::B_ImprimeClick);
    Item(Imprime1)->OnClick = [this](TObject*) {
        if (B_Imprime->Enabled()) B_Imprime->Click();
    };
    // The summary's three settled totals share one money format.
    Q_Resumo.AfterOpen = [](TDataSet& ds) {
        for (const char* f : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
            ds.FieldByName(f).DisplayFormat = ",0.00";
    };
    MontaRelatorioHistorico();
    Q_Total.AfterOpen = [](TDataSet& ds) {
        for (const char* f : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            ds.FieldByName(f).DisplayFormat = "##,###,##0.00";
    };
    Q_TipoBaixa.AfterOpen = [](TDataSet& ds) { ds.FieldByName("VALOR_PAGO").DisplayFormat = ",0.00"; };
    // Origin and destination conversion lists share one format so negative values show a leading
    // minus in both.
    for (TQuery* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino})
        q->AfterOpen = [](TDataSet& ds) { ds.FieldByName("VALOR").DisplayFormat = ",0.00;-,0.00"; };
    // The title shown in navy bold among the conversion's titles.
    auto conversao = [this](int, const std::function<Variant(const std::string&)>& valor,
                            TCellStyle& estilo) {
        // A conversion row is the title's own when its CHAVE equals the bound title's key; with no
        // row bound, every line is plain black.
        const bool proprio =
            MainTable && valor("CHAVE") == MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
        estilo.font = proprio ? clNavy : clBlack;
        estilo.bold = proprio;
    };
    // One style function serves both grids, so origin and destination mark the current title the
    // same way.
    DBGrid_ConversaoOrigem->OnCellStyle = conversao;
    DBGrid_ConversaoDestino->OnCellStyle = conversao;
    // The attachments of the invoices open their own screen.
    B_AnexosNotaEntrada->SetEnabled(false);
    // The cost and payment rows are written by their screens' own save and
    // delete; the table's rows and the instalments by the title's save.
    DeclaraAcoes(*this, {{"b_adiciona", Direito::Incluir},
                         {"b_modifica", Direito::Alterar},
                         {"b_exclui", Direito::Excluir},
                         {"Adiciona1", Direito::Incluir},
                         {"Modifica1", Direito::Alterar},
                         {"Exclui1", Direito::Excluir},
                         {"SpeedButton1", Direito::Incluir},
                         {"SpeedButton2", Direito::Alterar},
                         {"SpeedButton3", Direito::Excluir},
                         {"Adiciona3", Direito::Incluir},
                         {"Modifica3", Direito::Alterar},
                         {"Exclui3", Direito::Excluir},
                         {"SpeedButton5", Direito::Incluir},
                         {"b_parcela", Direito::Incluir},
                         {"b_AdicionaOcorrencia", Direito::Incluir},
                         {"b_ExcluiOcorrencia", Direito::Excluir},
                         {"Adiciona2", Direito::Incluir},
                         {"Exclui2", Direito::Excluir},
                         {"B_AdicionaAnexos", Direito::Incluir},
                         {"B_ModificaAnexos", Direito::Alterar},
                         {"B_ExcluiAnexos", Direito::Excluir},
                         {"MenuItem4", Direito::Incluir},
                         {"MenuItem5", Direito::Alterar},
                         {"MenuItem7", Direito::Excluir}});
}

// Throws instead of returning null, so callers that may run before a row is bound test MainTable
// first, as VisibilidadePorOrigem and Q_Custo_Titulo_PagarAfterScroll do.
TQuery& TF_Titulo_Pagar_Detalhe::Linha() const {
    if (!MainTable) throw Exception("TF_Titulo_Pagar_Detalhe: no row");
    return *MainTable;
}

// False when no row is bound, so handlers can call it before any title is shown.
bool TF_Titulo_Pagar_Detalhe::Editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// ---- create, show -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::FormCreate(TObject* Sender) {
    // The base creation runs first; FirstTabField set here is only a default that FormShow
    // replaces for each title.
    TF_DetailGrid2::FormCreate(Sender);
    FirstTabField = DBEdit20;
    // The payment screen is owned by this screen, the others by the application; FormDestroy frees
    // all five and clears the globals.
    CreateForm(this, F_Titulo_Pagar_Detalhe_Modalidade);
    F_Titulo_Pagar_Detalhe_Modalidade->DS_Modalidade.SetDataSet(&Q_Titulo_Modalidade);
    // The cost screen's data sources are pointed at this screen's queries, so rows it adds or
    // changes land in Q_Custo_Titulo_Pagar and its total in Q_Total_Custo.
    CreateForm(Application(), F_Titulo_Pagar_Detalhe_Custo);
    F_Titulo_Pagar_Detalhe_Custo->DS_Custo.SetDataSet(&Q_Custo_Titulo_Pagar);
    F_Titulo_Pagar_Detalhe_Custo->DS_Total.SetDataSet(&Q_Total_Custo);
    CreateForm(Application(), F_GerarParcelasContasPagar);
    CreateForm(Application(), F_Titulo_Pagar_Detalhe_Ocorrencia);
    CreateForm(Application(), F_Titulo_Pagar_Detalhe_Anexos);
    // Captions and values are cleared and refilled together so that index i in Items, in Values
    // and in ItemButton(i) always names the same origin.
    RG_Origem->Items().Clear();
    RG_Origem->Values.clear();
    // The origin buttons depend on UTILIZA_ACADEMICO; RegraOrigemDaLista rebuilds the same list to
    // find button indexes, so both read the same setting.
    for (const BotaoOrigem& b : BotoesOrigem(ConfigValor("UTILIZA_ACADEMICO"))) {
        RG_Origem->Items().Add(b.rotulo);
        RG_Origem->Values.push_back(b.valor);
    }
    RG_Origem->SetColumns(4);
    // Advance titles come from other screens.
    if (QWidget* adiantamento = RG_Origem->ItemButton(2)) adiantamento->setEnabled(false);
}

// The actions a view keeps: TravaGravacaoDaVisao skips them, and FormShow hands them to
// VisaoComAcoesDeclaradas when distribution may be changed.
const std::vector<std::string>& TF_Titulo_Pagar_Detalhe::AcoesDaVisao() {
    static const std::vector<std::string> acoes{"b_adiciona", "b_modifica", "b_exclui", "SpeedButton5"};
    return acoes;
}

// Can run several times for one title (FormShow twice and FormActivate); each run closes saving
// and records only the actions still enabled at that moment.
void TF_Titulo_Pagar_Detalhe::TravaGravacaoDaVisao() {
    B_Grava->SetEnabled(false);
    Item(Grava1)->SetEnabled(false);
    gravacaoTravada_ = true;
    // Occurrences and attachments save the title first: the view stores
    // nothing. The payment rows, the instalments and their menu items are
    // never offered by a view.
    const auto& daVisao = AcoesDaVisao();
    // Walks the components bound to declared actions, leaving the view's own actions as they are.
    for (TComponent* c : ComponentesDasAcoes(*this)) {
        if (std::find(daVisao.begin(), daVisao.end(), c->Name()) != daVisao.end()) continue;
        bool aberta = false;
        // Controls and menu items are disabled by their own calls; a component of another kind is
        // left alone and never recorded.
        if (auto* controle = dynamic_cast<TControl*>(c)) {
            aberta = controle->Enabled();
            controle->SetEnabled(false);
        } else if (auto* item = dynamic_cast<TMenuItem*>(c)) {
            aberta = item->Enabled();
            item->SetEnabled(false);
        }
        // Only components this call actually closed are recorded, so reopening gives back what the
        // view took and not what the rules had already closed.
        if (aberta) fechadasPelaVisao_.emplace_back(c);
    }
}

void TF_Titulo_Pagar_Detalhe::FormActivate(TObject* Sender) {
    // The base activation runs first; the view lock then closes again whatever it opened.
    TF_DetailGrid2::FormActivate(Sender);
    // After the rights' lock, which may give back what an earlier entry left.
    if (!AtivaOuDesativa) TravaGravacaoDaVisao();
}

void TF_Titulo_Pagar_Detalhe::FormShow(TObject* Sender) {
    // Fetched first so a screen with no row throws before any control is changed.
    TQuery& linha = Linha();
    // Before the base show: the rights' lock, at the activation, comes after.
    if (!AtivaOuDesativa) {
        // The view lock runs before the base show and again after the rules below, since
        // AplicaEstados may open actions in between.
        TravaGravacaoDaVisao();
        // Whatever the rights, nothing the view runs writes.
        SomenteLeituraAteFechar(EscopoSomenteLeitura::Motivo::Visao);
    } else if (gravacaoTravada_) {
        B_Grava->SetEnabled(true);
        Item(Grava1)->SetEnabled(true);
        gravacaoTravada_ = false;
        for (const TComponentRef<TComponent>& ref : fechadasPelaVisao_) {
            if (auto* controle = dynamic_cast<TControl*>(ref.get())) controle->SetEnabled(true);
            if (auto* item = dynamic_cast<TMenuItem*>(ref.get())) item->SetEnabled(true);
        }
        fechadasPelaVisao_.clear();
    }
    // The key read once here feeds every side query reopened below.
    const Variant chave = linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    pgcObservacao->SetActivePage(tsObservacao);
    // The advance totals are reopened before the tab captions are chosen.
    ReabreTotalAdiantamento(chave);
    // An advance shows how it was compensated.
    const bool adiantamento = linha.FieldByName("ORIGEM").AsString() == "A";
    // An advance relabels the invoice tab and shows the totals and settlement-type panels; any
    // other origin hides both panels.
    TabSheet6->SetCaption(adiantamento ? "Compensação" : "Nota Entrada");
    p_Total->SetVisible(adiantamento);
    gbTipoBaixa->SetVisible(adiantamento);
    // Caps the invoice group's height at 132 for an advance and lifts the cap otherwise.
    gbNotaEntrada->setMaximumHeight(adiantamento ? 132 : QWIDGETSIZE_MAX);
    // The emission label reads "Movimento" under METODO_C and "Emissão" under any other setting.
    Label32->SetCaption(ConfigValor("CALCULO_FATURAMENTO") == Variant("METODO_C") ? "Movimento" : "Emissão");
    // The first tab stop is the first usable control in the order origin, DBEdit13, DBEdit20;
    // DBEdit15 is taken with no test when none of them is usable.
    if (RG_Origem->Enabled())
        FirstTabField = RG_Origem;
    else if (DBEdit13->Enabled() && !DBEdit13->ReadOnly())
        FirstTabField = DBEdit13;
    else if (DBEdit20->Enabled() && !DBEdit20->ReadOnly())
        FirstTabField = DBEdit20;
    else
        FirstTabField = DBEdit15;
    TF_DetailGrid2::FormShow(Sender);
    // A null or empty setting counts as 0, so only a stored 1 turns on the unified chart.
    plano_contas_unificado = ConfigValor("PLANO_CONTAS_UNIFICADO").isNullOrEmpty()
                                 ? 0
                                 : ConfigValor("PLANO_CONTAS_UNIFICADO").toInt();
    // The unified chart has the distribution tables; its cost grid's third
    // column names the account.
    Panel12->SetVisible(plano_contas_unificado == 1);
    // The count test keeps the caption change from reaching a third column the grid does not have.
    if (DBGrid2->Columns().Count() > 2)
        DBGrid2->Columns().Items(2)->SetTitleCaption(
            plano_contas_unificado == 1 ? QT_TR_NOOP("Conta Contábil") : QT_TR_NOOP("Empenho"));
    // Each show starts on the first tab, whatever tab the previous title was left on.
    PageControl1->SetActivePage(TabSheet1);
    // The other money fields take VALOR's display format, so they all show the title's currency
    // mask.
    const std::string formato = linha.FieldByName("VALOR").DisplayFormat;
    for (const char* f : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO",
                          "DESCONTO", "DESCONTO_DIARIO"})
        linha.FieldByName(f).DisplayFormat = formato;
    // The quotation line of a third currency.
    const Variant indice = linha.FieldByName("CODIGO_INDICE").Value();
    // A third currency is one set on the title that is neither the national nor the first foreign
    // currency. Example: an index equal to MOEDA_NACIONAL hides the quotation line.
    const bool terceira = !indice.isNullOrEmpty() && !(indice == ConfigValor("MOEDA_NACIONAL")) &&
                          !(indice == ConfigValor("MOEDA_ESTRANGEIRA1"));
    Label45->SetVisible(terceira);
    DBEdit_CotacaoDia->SetVisible(terceira);
    // The tabs' queries: cost rows, payment rows, the cancelled settlements
    // and the approval history; the other history tabs and the attachments
    // with their screens.
    DS_TituloTotais.SetDataSet(&linha);
    ReabreCustos(chave);
    ReabreHistoricos(chave);
    // Q_Baixa's statement text is kept in sql_baixa each show, before ReabreHistoricoPagamento
    // runs.
    sql_baixa = Q_Baixa.SQL.Text();
    ReabreHistoricoPagamento();
    ReabreResumo();
    ReabreModalidades();
    ReabreNotaEntrada();
    // The settlement-type list is reopened for this title's key.
    Q_TipoBaixa.Close();
    Q_TipoBaixa.ParamByName("CHAVE").SetValue(chave);
    Q_TipoBaixa.Open();
    ReabreConversao(chave);
    ReabreOcorrencias();
    ReabreAnexos();
    // A row in edit or insert with no origin takes "M"; a row being browsed is left untouched.
    if (Editando() && linha.FieldByName("ORIGEM").IsNull()) linha.FieldByName("ORIGEM").SetValue("M");
    {
        // Only informs: the show goes on whatever this query returns, and the box appears only
        // when its first column is 1.
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_PedidoCheque"));
        q.ParamByName("SEQUENCIAL_TITULO").SetValue(chave);
        q.Open();
        if (!q.IsEmpty() && q.Fields(0).AsInteger() == 1)
            MessageBox("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", "Atenção",
                       MB_OK | MB_ICONINFORMATION);
    }
    // Cleared for each title; FormClose refreshes the list only when something set it to 1 during
    // this show.
    gerou_parcela = 0;
    // The return wizard fills company, supplier and its name, value and emission date from values
    // the list holds, the date from the server clock.
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        auto& lista = *F_Titulo_Pagar;
        linha.FieldByName("CODIGO_EMPRESA").SetValue(Variant(lista.v_EmpresaDevolucao));
        linha.FieldByName("CODIGO_FORNECEDOR").SetValue(Variant(lista.v_ClienteDevolucao));
        linha.FieldByName("RAZAO_SOCIAL_FORNECEDOR")
            .SetValue(BuscaCampo("ZANTO_MAT.Fornecedor", "Razao_Social", "Codigo_Fornecedor", Condicao(),
                                 Variant(lista.v_ClienteDevolucao)));
        linha.FieldByName("VALOR").SetValue(Variant(lista.v_ValorDevolucao));
        linha.FieldByName("DATA_EMISSAO").SetValue(DataHoraServidor());
    }
    // The rules run after every side query is open, since they read facts such as the payment
    // history.
    RegrasDoShow();
    // After the rules: the view lock again, and the cost and distribution actions given back when
    // the rules allow distribution changes.
    if (!AtivaOuDesativa) {
        TravaGravacaoDaVisao();
        // The cost rows and the distribution table write through their
        // declared actions; nothing else of the view writes.
        if (altera_distribuicao) VisaoComAcoesDeclaradas(AcoesDaVisao());
    }
    // The wizard's title is one: after AtivaDesativaControle, which opens "&Novo".
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        // The wizard's title is a single one: Novo is closed and focus goes to DBEdit1 when it can
        // take it.
        B_Novo->SetEnabled(false);
        Item(Novo1)->SetEnabled(false);
        if (DBEdit1->CanFocus()) SetActiveControl(DBEdit1);
    }
    // Visibility follows the origin only after the rules, so the rules' own label and tab settings
    // are then overridden by origin.
    VisibilidadePorOrigem();
    // The origin on entry, used to restore the group when the clerk backs out of removing
    // invoices.
    oldOrigem = RG_Origem->ItemIndex() + 1;
    // Contract titles and contract forecasts are made by the contract.
    const std::string origem = linha.FieldByName("ORIGEM").AsString();
    // Origin "T", or "P" while the list is registering a contract, hides and disables Novo and its
    // menu item.
    if (origem == "T" || (origem == "P" && F_Titulo_Pagar && F_Titulo_Pagar->v_CadastroContrato)) {
        B_Novo->SetVisible(false);
        B_Novo->SetEnabled(false);
        Item(Novo1)->SetVisible(false);
        Item(Novo1)->SetEnabled(false);
        // The shortcut is cleared too, so the keyboard cannot reach the hidden item.
        Item(Novo1)->SetShortCut("");
    }
}

// ---- the editing rules ----------------------------------------------------------------

EntradaEdicao TF_Titulo_Pagar_Detalhe::EntradaDasRegras() const {
    // Collects every fact the rule functions need; Linha throws when no row is bound.
    const TQuery& linha = Linha();
    EntradaEdicao e;
    // Insert, edit and browse map to the three row states; any other dataset state counts as
    // browsing.
    e.estado = linha.State() == dsInsert ? EstadoLinha::Insercao
               : linha.State() == dsEdit ? EstadoLinha::Edicao
                                         : EstadoLinha::Consulta;
    e.origem = linha.FieldByName("ORIGEM").AsString();
    e.situacaoAprovacao = linha.FieldByName("SITUACAO_APROVACAO").AsString();
    // Integrated needs both an integration date and a non-zero RECNO; either alone leaves it
    // false.
    e.integrado = !linha.FieldByName("DATA_INTEGRACAO").IsNull() &&
                  linha.FieldByName("NUMERO_RECNO_DATAFLEX").AsFloat() != 0;
    e.tributacaoEntrada = !linha.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").IsNull();
    e.notaEntradaFechado = v_nota_entrada_fechado;
    e.ativaOuDesativa = AtivaOuDesativa;
    e.alteraDistribuicao = altera_distribuicao;
    if (F_Titulo_Pagar) {
        auto& lista = *F_Titulo_Pagar;
        e.cadastroContrato = lista.v_CadastroContrato;
        e.capitalGiro = lista.vCapitalGiro;
        e.habilitarDataEmissao = lista.habilitarDataEmissao(linha);
        // The lock value is copied only when the list's query is open and has a row; otherwise the
        // default in EntradaEdicao stays.
        if (lista.Q_BloqueiaAlteracaoTitulo.Active() && !lista.Q_BloqueiaAlteracaoTitulo.IsEmpty())
            e.alteraTituloPagar = lista.Q_BloqueiaAlteracaoTitulo.Fields(0).Value();
    }
    // Settings are copied as stored; the rule functions compare them.
    e.aprovacaoPagamento = ConfigValor("APROVACAO_PAGAMENTO");
    e.utilizaReplicacao = ConfigValor("UTILIZA_REPLICACAO_DADOS");
    e.utilizaAcademico = ConfigValor("UTILIZA_ACADEMICO");
    e.calculoFaturamento = ConfigValor("CALCULO_FATURAMENTO");
    e.moedaNacional = ConfigValor("MOEDA_NACIONAL");
    e.codigoIndice = linha.FieldByName("CODIGO_INDICE").Value();
    const Variant chave = linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    // The distribution setting is fetched only for a stored title whose approval status is "A" or
    // "V".
    if (e.estado != EstadoLinha::Insercao && Um(e.situacaoAprovacao, {"A", "V"})) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_AlterarDistribuicao"));
        q.Open();
        if (!q.IsEmpty()) e.alterarDistribuicao = q.Fields(0).Value();
    }
    {
        // The payment-history count runs for every title; a count of zero or no row gives false.
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_HistoricoPagamento"));
        q.ParamByName("CHAVE").SetValue(chave);
        q.Open();
        e.temHistoricoPagamento = !q.IsEmpty() && q.Fields(0).AsInteger() > 0;
    }
    // METODO_C adds a lookup of the stored title by key and original due date; when it returns no
    // row the three stored facts keep their defaults.
    if (e.calculoFaturamento == Variant("METODO_C")) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_TituloIntegrado"));
        q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
        q.ParamByName("DATA_VENCIMENTO_ORIGINAL")
            .SetValue(linha.FieldByName("DATA_VENCIMENTO_ORIGINAL").Value());
        q.Open();
        if (!q.IsEmpty()) {
            e.recnoArmazenado = !q.FieldByName("NUMERO_RECNO_DATAFLEX").IsNull();
            e.diasAteVencimentoOriginal = q.FieldByName("DIAS").AsFloat();
            e.situacaoArmazenada = q.FieldByName("SITUACAO_APROVACAO").AsString();
        }
    }
    // Only a manual title ("M") asks whether its company has a billing location configured; any
    // row returned counts as configured.
    if (e.origem == "M") {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_LocalCobranca"));
        q.ParamByName("CODIGO_EMPRESA").SetValue(linha.FieldByName("CODIGO_EMPRESA").Value());
        q.Open();
        e.localCobrancaConfigurado = !q.IsEmpty();
    }
    // Returned by value; each caller runs the queries again, so facts are read fresh for every
    // rule pass.
    return e;
}

// Overlays the screen's current column states on s: a group is open when the first control bound
// to its first column is open per Aberto.
EstadosEdicao TF_Titulo_Pagar_Detalhe::EstadosDasColunas(EstadosEdicao s) const {
    for (int i = 0; i < kGrupos; ++i) {
        const auto g = static_cast<Grupo>(i);
        const auto& colunas = ColunasDoGrupo(g);
        // Groups without columns are left as s holds them.
        if (colunas.empty()) continue;
        const auto controles = ControlesDaColuna(*this, &DS_TituloPagar, colunas.front());
        // A column with no bound control counts as closed.
        s[g].aberto = !controles.empty() && Aberto(controles.front());
    }
    // Runs to the smaller of the button count and the state vector's size, so neither is indexed
    // past its end.
    for (int i = 0; i < RG_Origem->Items().Count() && i < static_cast<int>(s.botoesOrigem.size()); ++i)
        if (QWidget* b = RG_Origem->ItemButton(i))
            s.botoesOrigem[static_cast<std::size_t>(i)] = b->isEnabled();
    return s;
}

// What the screen shows now, the groups bound to no column included: a rule
// run between shows changes only what it decides.
EstadosEdicao TF_Titulo_Pagar_Detalhe::EstadosAtuais() {
    // Starts from the initial states, overlays the column states, then reads each non-column group
    // from its control, so a rule run from here changes only what it decides.
    EstadosEdicao s = EstadosDasColunas(EstadosIniciais(ConfigValor("UTILIZA_ACADEMICO")));
    auto ligado = [](const TControl* c) { return c && c->Enabled(); };
    s[Grupo::Matricula].aberto = ligado(b_Matricula);
    s[Grupo::Origem].aberto = ligado(RG_Origem);
    // Both origin groups read the one RG_Origem flag; AplicaEstados enables the group only when
    // both are open, so reading back gives the same value.
    s[Grupo::OrigemGravavel].aberto = ligado(RG_Origem);
    s[Grupo::CustoAdiciona].aberto = ligado(b_adiciona);
    s[Grupo::CustoModifica].aberto = ligado(b_modifica);
    s[Grupo::CustoExclui].aberto = ligado(b_exclui);
    // The three cost menu items are set together from one group, so Adiciona1 alone stands for
    // them.
    s[Grupo::CustoMenu].aberto = Item(Adiciona1)->Enabled();
    s[Grupo::PagamentoAdiciona].aberto = ligado(SpeedButton1);
    s[Grupo::PagamentoModifica].aberto = ligado(SpeedButton2);
    s[Grupo::PagamentoExclui].aberto = ligado(SpeedButton3);
    // Novo counts as open only when it is also visible, since FormShow hides it for contract
    // titles.
    s[Grupo::Novo].aberto = ligado(B_Novo) && B_Novo->Visible();
    s[Grupo::GerarParcelas].aberto = ligado(b_parcela);
    s[Grupo::Ocorrencias].aberto = ligado(b_AdicionaOcorrencia);
    s[Grupo::TabOcorrencias].aberto = ligado(TabSheet5);
    s[Grupo::Anexos].aberto = ligado(cxGridAnexos);
    return s;
}

// The show's rule pass starts from the initial and column states rather than from EstadosAtuais,
// so the non-column groups begin from their initial values on every show.
void TF_Titulo_Pagar_Detalhe::RegrasDoShow() {
    const EntradaEdicao e = EntradaDasRegras();
    const EstadosEdicao s = RegrasDeEdicao(e, EstadosDasColunas(EstadosIniciais(e.utilizaAcademico)));
    // Kept on the screen: the cost buttons' handlers and the view's actions read it later.
    altera_distribuicao = s.alteraDistribuicao;
    // A manual title gets its billing location filled before the states are applied.
    if (e.origem == "M") PreencheLocalCobranca();
    MostraFechamentoCambio();
    AplicaEstados(s);
}

// Applies a full state set; column groups go through AbreCampo, the other groups through their
// controls and menu items.
void TF_Titulo_Pagar_Detalhe::AplicaEstados(const EstadosEdicao& s) {
    // Locking the whole screen runs first, so the per-group settings below are applied after it.
    if (s.travaTela) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
    }
    // Capital-of-work read-only mode turns editing off in the header panel and in four tabs,
    // leaving the other tabs as they were.
    if (s.somenteLeituraCapital) {
        HabilitaEdicao(Panel1, 0);
        for (TWinControl* aba : {static_cast<TWinControl*>(TabSheet1), static_cast<TWinControl*>(TabSheet2),
                                 static_cast<TWinControl*>(TabSheet4), static_cast<TWinControl*>(TabSheet5)})
            HabilitaEdicao(aba, 0);
    }
    // Every column of every group is set, including all eight charge columns of Encargos, although
    // EstadosDasColunas reads only the first.
    for (int i = 0; i < kGrupos; ++i) {
        const auto g = static_cast<Grupo>(i);
        const EstadoGrupo& estado = s[g];
        // Each field gets clWindow paired with clMenu or clBtnFace, chosen by the group's corMenu.
        const TAparencia aparencia{clWindow, estado.corMenu ? clMenu : clBtnFace};
        for (const std::string& coluna : ColunasDoGrupo(g))
            AbreCampo(*this, &DS_TituloPagar, coluna, estado.aberto, aparencia);
    }
    // Null-tolerant, so a control missing from the layout is skipped.
    auto liga = [](TControl* c, bool on) {
        if (c) c->SetEnabled(on);
    };
    liga(b_Matricula, s[Grupo::Matricula].aberto);
    // The origin group is enabled only when both the origin and its writable group are open.
    liga(RG_Origem, s[Grupo::Origem].aberto && s[Grupo::OrigemGravavel].aberto);
    liga(b_adiciona, s[Grupo::CustoAdiciona].aberto);
    // "Tabela" adds cost rows: its box, lookup and apply go with "A&diciona".
    for (TControl* c : {static_cast<TControl*>(Edit2), static_cast<TControl*>(SpeedButton4),
                        static_cast<TControl*>(SpeedButton5)})
        liga(c, s[Grupo::CustoAdiciona].aberto);
    // Edit and delete cost buttons follow their own groups, independent of the add group.
    liga(b_modifica, s[Grupo::CustoModifica].aberto);
    liga(b_exclui, s[Grupo::CustoExclui].aberto);
    // The three cost menu items follow one group together.
    for (QAction* a : {Adiciona1, Modifica1, Exclui1})
        Item(a)->SetEnabled(s[Grupo::CustoMenu].aberto);
    // "Ad&iciona" is the payment rows' (their after-open): the rules only close it.
    if (!s[Grupo::PagamentoAdiciona].aberto) liga(SpeedButton1, false);
    // Edit and delete payment buttons are opened and closed by the rules, unlike the add button.
    liga(SpeedButton2, s[Grupo::PagamentoModifica].aberto);
    liga(SpeedButton3, s[Grupo::PagamentoExclui].aberto);
    // When Novo's group is open it is also made visible; when closed, its visibility is left as it
    // is.
    liga(B_Novo, s[Grupo::Novo].aberto);
    if (s[Grupo::Novo].aberto) B_Novo->SetVisible(true);
    // The Novo menu item is enabled with the group but its visibility is never changed here.
    Item(Novo1)->SetEnabled(s[Grupo::Novo].aberto);
    liga(b_parcela, s[Grupo::GerarParcelas].aberto);
    liga(b_AdicionaOcorrencia, s[Grupo::Ocorrencias].aberto);
    liga(b_ExcluiOcorrencia, s[Grupo::Ocorrencias].aberto);
    liga(TabSheet5, s[Grupo::TabOcorrencias].aberto);
    liga(cxGridAnexos, s[Grupo::Anexos].aberto);
    // Each origin button is set after the group itself, so a button can be disabled inside an
    // enabled group.
    for (std::size_t i = 0; i < s.botoesOrigem.size(); ++i)
        if (QWidget* b = RG_Origem->ItemButton(static_cast<int>(i))) b->setEnabled(s.botoesOrigem[i]);
    // Optional results: a label or tab is changed only when the rule set a value.
    if (s.labelEmissaoVisivel) Label32->SetVisible(*s.labelEmissaoVisivel);
    if (s.tabNotaEntradaVisivel) TabSheet6->SetTabVisible(*s.tabNotaEntradaVisivel);
}

// Runs the payables rule of the same name, which the member function hides, hence the qualified
// call.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    // Starts from what the screen shows now, so anything the rule leaves untouched keeps its
    // current state.
    EstadosEdicao s = EstadosAtuais();
    payables::AtivaDesativaControle(EntradaDasRegras(), s);
    AplicaEstados(s);
}

// Same pattern as AtivaDesativaControle for the forecast-origin rule.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    EstadosEdicao s = EstadosAtuais();
    HabilitaOrigemPrevisao(EntradaDasRegras(), s);
    AplicaEstados(s);
}

// Applies the list's origin restrictions: origin "O" disables the whole group, and the buttons for
// "O", "L" and "A" are disabled whatever the origin.
void TF_Titulo_Pagar_Detalhe::RegraOrigemDaLista(const std::string& origem) {
    const auto botoes = BotoesOrigem(ConfigValor("UTILIZA_ACADEMICO"));
    if (origem == "O") RG_Origem->SetEnabled(false);
    // Indexes match ItemButton because FormCreate filled the group from the same BotoesOrigem list
    // and setting.
    for (std::size_t i = 0; i < botoes.size(); ++i) {
        const std::string valor = botoes[i].valor;
        if (valor == "O" || valor == "L" || valor == "A")
            if (QWidget* b = RG_Origem->ItemButton(static_cast<int>(i))) b->setEnabled(false);
    }
}

// Closes the company field with AbreCampo's default look.
void TF_Titulo_Pagar_Detalhe::TravaEmpresa() { AbreCampo(*this, &DS_TituloPagar, "CODIGO_EMPRESA", false); }

// Closes the emission date field with AbreCampo's default look.
void TF_Titulo_Pagar_Detalhe::TravaEmissao() { AbreCampo(*this, &DS_TituloPagar, "DATA_EMISSAO", false); }

void TF_Titulo_Pagar_Detalhe::AjustaCampoEmissao() {
    // Opens the emission date only when the list exists, a row is bound and the list allows it for
    // this row; anything missing closes it.
    const bool abre = F_Titulo_Pagar && MainTable && F_Titulo_Pagar->habilitarDataEmissao(*MainTable);
    AbreCampo(*this, &DS_TituloPagar, "DATA_EMISSAO", abre);
}

// Only "DataDesconto" and "Especie" name a control; any other group name leaves focus where it is.
void TF_Titulo_Pagar_Detalhe::Foca(const std::string& grupo) {
    TWinControl* c = grupo == "DataDesconto" ? static_cast<TWinControl*>(DBDateEdit4)
                     : grupo == "Especie"    ? static_cast<TWinControl*>(DBEdit15)
                                             : nullptr;
    if (c && c->CanFocus()) SetActiveControl(c);
}

// Silent without a row, since the origin group's events can fire before one is bound.
void TF_Titulo_Pagar_Detalhe::VisibilidadePorOrigem() {
    if (!MainTable) return;
    std::string valor = RG_Origem->Value();
    // With no button chosen, the stored ORIGEM decides.
    if (valor.empty()) valor = Linha().FieldByName("ORIGEM").AsString();
    // Origins "M", "T" and "A" show the emission label and the invoice tab; any other origin hides
    // both.
    const bool comNota = Um(valor, {"M", "T", "A"});
    Label32->SetVisible(comNota);
    TabSheet6->SetTabVisible(comNota);
    // Contract controls show for "T", or for "P" while the list registers a contract, and only
    // when CONTRATO_CAMBIO is zero.
    const bool contrato =
        (valor == "T" || (valor == "P" && F_Titulo_Pagar && F_Titulo_Pagar->v_CadastroContrato)) &&
        Linha().FieldByName("CONTRATO_CAMBIO").AsFloat() == 0;
    for (TControl* c : {static_cast<TControl*>(Label_Contrato), static_cast<TControl*>(DBEdit18),
                        static_cast<TControl*>(B_Contrato)})
        c->SetVisible(contrato);
    // The document field and its enrolment search belong to origin "C" only.
    for (TControl* c : {static_cast<TControl*>(Label_Documento), static_cast<TControl*>(dbdtDocumento),
                        static_cast<TControl*>(b_Matricula)})
        c->SetVisible(valor == "C");
}

// Silent without a row, like VisibilidadePorOrigem.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick() {
    if (!MainTable) return;
    TQuery& linha = Linha();
    // 1-based like oldOrigem; positions 1 to 3 never lead to removing invoices below.
    const int posicao = RG_Origem->ItemIndex() + 1;
    const std::string valor = RG_Origem->Value();
    const bool comNota = Um(valor, {"M", "T", "A"});
    TabSheet6->SetTabVisible(comNota);
    // The company field is open only for origins without invoices; for a row in edit the
    // replication setting then decides instead. Example: in edit with UTILIZA_REPLICACAO_DADOS
    // equal to 1 it is closed whatever the origin.
    AbreCampo(*this, &DS_TituloPagar, "CODIGO_EMPRESA", !comNota);
    // Only "M" is written into the row here; other origins reach the row through the group's data
    // binding.
    if (valor == "M" && Editando()) linha.FieldByName("ORIGEM").SetValue(Variant("M"));
    if (linha.State() == dsEdit)
        AbreCampo(*this, &DS_TituloPagar, "CODIGO_EMPRESA",
                  !(ConfigValor("UTILIZA_REPLICACAO_DADOS") == Variant(1)));
    // Supplier and company: white while open, button face once locked.
    for (auto [coluna, edit] : {std::pair{"CODIGO_FORNECEDOR", static_cast<TControl*>(DBEdit2)},
                                std::pair{"CODIGO_EMPRESA", static_cast<TControl*>(DBEdit20)}})
        AbreCampo(*this, &DS_TituloPagar, coluna, Aberto(edit), {clWhite, clBtnFace});
    // The billing location is filled again for the origin just chosen.
    PreencheLocalCobranca();
    // Only a change the clerk makes on a row being edited removes invoices:
    // the group showing the stored origin is no change.
    if (posicao < 4 || !Editando()) return;
    // Choosing the stored origin again is no change, so invoices stay.
    if (linha.FieldByName("ORIGEM").OldValue() == Variant(valor)) return;
    // The invoices the tab shows.
    ReabreNotaEntrada();
    // With no invoices linked, the new origin is taken with no question.
    if (Q_NotaEntrada.IsEmpty()) return;
    // Puts the group back on the entry origin with its click handler held off, then returns focus
    // to the group.
    auto voltaOrigem = [this] {
        escolhendoOrigem_ = true;
        RG_Origem->SetItemIndex(oldOrigem - 1);
        escolhendoOrigem_ = false;
        if (RG_Origem->CanFocus()) SetActiveControl(RG_Origem);
    };
    try {
        // The clerk's right to change is checked before asking; a refusal restores the origin and
        // passes the abort on.
        RecusaSemDireito(Direito::Alterar);
    } catch (const EAbort&) {
        voltaOrigem();
        throw;
    }
    // Yes removes the invoices and keeps the new origin; No restores the previous one.
    if (MessageBox("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", "Atenção",
                   MB_YESNO | MB_ICONWARNING) == IDYES) {
        // At once, outside the cached row (a later cancel does not bring
        // them back), both in one frame.
        TransacaoOuSavepoint frame(BaseDeDados());
        // Invoice links first, then their due dates, both keyed by the title.
        for (const char* sql : {"SQL_RemoveNotas", "SQL_RemoveVencimentosNota"}) {
            TQuery q("Data_Base");
            q.SQL.SetText(Sql(sql));
            q.ParamByName("SEQUENCIAL_TITULO_PAGAR")
                .SetValue(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
            q.ExecSQL();
        }
        // Confirmed only after both statements ran; an exception from either skips this call.
        frame.Confirma();
        // Reopened so the tab shows the invoices are gone.
        ReabreNotaEntrada();
        return;
    }
    // Declining leaves the invoices and undoes the choice.
    voltaOrigem();
}

// ---- the cost rows --------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::ReabreCustos(const Variant& chave) {
    // Cost rows are reopened for the given key; the total follows for the bound row.
    Q_Custo_Titulo_Pagar.Close();
    Q_Custo_Titulo_Pagar.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
    Q_Custo_Titulo_Pagar.Open();
    ReabreTotalCusto();
}

void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto() {
    Q_Total_Custo.Close();
    // The total is always keyed by the bound row, not by a key passed in.
    Q_Total_Custo.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_Total_Custo.Open();
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterOpen(TDataSet& ds) {
    // The cost rows' value column always takes this fixed money format.
    ds.FieldByName("VALOR").DisplayFormat = "##,###,##0.00";
}

// A new part proposes what is still to distribute, the whole value at first.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(TDataSet& ds) {
    // Linha throws before the new row gets an ID if no title is bound.
    TQuery& linha = Linha();
    // The ID comes from the database sequence as soon as the row is inserted, before the cost
    // screen shows it.
    ds.FieldByName("ID_CUSTO_TITULO_PAGAR")
        .SetValue(Variant(ProximoSequencial("ZANTO_FIN.SQ_CUSTO_TITULO_PAGAR")));
    ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    // The total is reopened first so the proposed value reflects rows already posted.
    ReabreTotalCusto();
    // No total row means nothing distributed yet, so the whole title value is proposed; otherwise
    // whatever A_DISTRIBUIR holds.
    ds.FieldByName("VALOR").SetValue(Q_Total_Custo.IsEmpty()
                                         ? linha.FieldByName("VALOR").Value()
                                         : Q_Total_Custo.FieldByName("A_DISTRIBUIR").Value());
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterScroll(TDataSet&) {
    // Every scroll refreshes the total, guarded because scrolls can happen before a row is bound.
    if (MainTable) ReabreTotalCusto();
}

// The totals in the title's currency; without cost rows "A Distribuir" shows
// the title's value.
void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(TDataSet& ds) {
    // The title's MASCARA is used when the row has that field and it is not empty; otherwise
    // ",0.00".
    const std::string mascara = MainTable && MainTable->FindField("MASCARA")
                                    ? MainTable->FieldByName("MASCARA").AsString()
                                    : std::string();
    for (const char* f : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
        ds.FieldByName(f).DisplayFormat = mascara.empty() ? ",0.00" : mascara;
    const bool comLinha = !ds.IsEmpty();
    // With a total row the edit shows A_DISTRIBUIR from the totals; without one it shows the
    // title's VALOR through DS_TituloTotais.
    DBEdit_ADistribuir->SetDataSource(comLinha ? &DS_Total_Custo : &DS_TituloTotais);
    DBEdit_ADistribuir->SetDataField(comLinha ? "A_DISTRIBUIR" : "VALOR");
    // The cost screen's "A Distribuir" shows the same.
    if (F_Titulo_Pagar_Detalhe_Custo) {
        auto& custo = *F_Titulo_Pagar_Detalhe_Custo;
        // The cost screen's edit is switched the same way, so both screens show the same amount.
        custo.DBEdit_ADistribuir->SetDataSource(comLinha ? &custo.DS_Total : &DS_TituloTotais);
        custo.DBEdit_ADistribuir->SetDataField(comLinha ? "A_DISTRIBUIR" : "VALOR");
    }
}

namespace {

// Error and information map to their icons; any other value gets the warning icon.
unsigned IconeDaCaixa(IconeRecusa i) {
    return i == IconeRecusa::Erro         ? MB_ICONERROR
           : i == IconeRecusa::Informacao ? MB_ICONINFORMATION
                                          : MB_ICONWARNING;
}

// A count of one of the checks' statements, with the parameters it names.
int Conta(const TForm& tela, const std::string& nome, const std::map<std::string, Variant>& valores) {
    // Runs the named statement of this screen; the caller passes the screen because the helper
    // sits outside the class.
    TQuery q("Data_Base");
    q.SQL.SetText(tela.Sql(nome));
    for (const auto& [p, v] : valores)
        if (TParam* param = q.Params().FindParam(p)) param->SetValue(v);
    q.Open();
    // An empty result counts as zero.
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

} // namespace

// The invoice cost regime applies only to a manual title linked to an invoice that has an invoice
// cost row; any of those missing gives false.
bool TF_Titulo_Pagar_Detalhe::RegimeCustoNota() {
    TQuery& linha = Linha();
    const Variant nota = linha.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    if (nota.isNullOrEmpty() || linha.FieldByName("ORIGEM").AsString() != "M") return false;
    TQuery q("Data_Base");
    q.SQL.SetText(Sql("SQL_CustoNotaEntrada"));
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
    q.Open();
    if (q.IsEmpty()) return false;
    // The regime's start date comes from DATA_SISTEMA_CUSTO_NE; null dates, here or in the
    // invoice's second column, become empty optionals.
    const Variant inicio = ConfigValor("DATA_SISTEMA_CUSTO_NE");
    auto dia = [](const Variant& v) {
        return v.isNullOrEmpty() ? std::optional<TDateTime>() : std::optional<TDateTime>(v.toDateTime());
    };
    return RegimeCustoDaNota("M", true, q.Fields(0).AsString(), dia(inicio), dia(q.Fields(1).Value()));
}

// The cost row's checks in their order; a refusal shows its box and leaves
// the row in insert or edit, nothing written.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(TDataSet& ds) {
    // Gathers every fact the cost checks need into f, lets ChecaCusto decide, applies its
    // cost-object effect, then refuses or completes the row.
    TQuery& linha = Linha();
    const Variant empresa = linha.FieldByName("CODIGO_EMPRESA").Value();
    const Variant empenho = ds.FieldByName("CODIGO_EMPENHO").Value();
    // A null cost object is sent to the statements as 0.
    const Variant objeto = ds.FieldByName("CODIGO_OBJETO_CUSTO").IsNull()
                               ? Variant(0)
                               : ds.FieldByName("CODIGO_OBJETO_CUSTO").Value();
    FatosCusto f;
    // METODO_C skips the permission counts below.
    f.metodoC = ConfigValor("CALCULO_FATURAMENTO") == Variant("METODO_C");
    f.unificado = plano_contas_unificado == 1;
    f.temObjeto = !ds.FieldByName("CODIGO_OBJETO_CUSTO").IsNull();
    Variant contaContabil, objetoDaConta;
    // Under the unified chart, the commitment's account tells whether cost centres and objects
    // apply; no row leaves those facts at their defaults and the account null.
    if (f.unificado) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_ContaContabilDoEmpenho"));
        q.ParamByName("CODIGO_EMPENHO").SetValue(empenho);
        q.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        q.Open();
        if (!q.IsEmpty()) {
            f.possuiCentroCusto = q.FieldByName("POSSUI_CENTRO_CUSTO").AsInteger();
            f.objetosDaConta = q.FieldByName("POSSUI_OBJETO_CUSTO").AsInteger();
            contaContabil = q.FieldByName("CODIGO_CONTA_CONTABIL").Value();
            objetoDaConta = q.FieldByName("CODIGO_OBJETO_CUSTO").Value();
        }
    }
    // The suffix picks the unified variant of each statement. Example: "SQL_CustoParidade" becomes
    // "SQL_CustoParidadeUnificado".
    const std::string u = f.unificado ? "Unificado" : "";
    const std::map<std::string, Variant> valores{
        {"CODIGO_EMPRESA", empresa}, {"EMPENHO", empenho}, {"OBJETO_CUSTO", objeto}};
    // Permission counts are taken only outside METODO_C, and the object permission only when an
    // object is set.
    if (!f.metodoC) {
        f.permissaoEmpenho = Conta(*this, "SQL_CustoPermissaoEmpenho" + u, valores);
        if (f.temObjeto) f.permissaoObjeto = Conta(*this, "SQL_CustoPermissaoObjeto" + u, valores);
    }
    // Parity and the user's object check are turned into booleans: any count above zero passes.
    f.paridade = Conta(*this, "SQL_CustoParidade" + u, valores) > 0;
    if (f.temObjeto) f.objetoDoUsuario = Conta(*this, "SQL_CustoObjetoUsuario" + u, valores) > 0;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_CustoGrupoEmpenho"));
        q.ParamByName("EMPENHO").SetValue(empenho);
        q.Open();
        // The commitment's group type; an empty string when the commitment has no group row.
        f.tipoGrupo = q.IsEmpty() ? std::string() : q.Fields(0).AsString();
    }
    {
        // Term check: minimo and dias come from the company's minimum term, and LimitePrazoCusto
        // also weighs whether the title is settled and the commitment's own term (-1 when it has
        // none).
        int minimo = 0;
        double dias = 0;
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_PrazoMinimo"));
        q.ParamByName("EMPRESA").SetValue(linha.FieldByName("CODIGO_EMPRESA_LOCAL").Value());
        q.ParamByName("DATA_VENCIMENTO").SetValue(linha.FieldByName("DATA_VENCIMENTO").Value());
        q.ParamByName("DATA_EMISSAO").SetValue(linha.FieldByName("DATA_EMISSAO").Value());
        q.Open();
        if (!q.IsEmpty()) {
            minimo = q.FieldByName("DIAS_MINIMO_VENCIMENTO").AsInteger();
            dias = q.FieldByName("DIAS").AsFloat();
        }
        TQuery e("Data_Base");
        e.SQL.SetText(Sql("SQL_CustoPrazoEmpenho"));
        e.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(ds.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        e.ParamByName("codigo_empenho").SetValue(empenho);
        e.Open();
        const int limite = LimitePrazoCusto(minimo, !linha.FieldByName("DATA_BAIXA").IsNull(),
                                            e.IsEmpty() ? -1 : e.Fields(0).AsInteger());
        // A limit is recorded as refused only when it is positive, the days fall short and no
        // due-date release exists. Example: limit 30, 20 days and no release give prazoRecusado
        // 30.
        if (limite > 0 && dias < limite &&
            VerificaLiberacaoVencimento(linha.FieldByName("NUMERO_TITULO").AsString(),
                                        UpperCase(Trim(UsuarioBanco())),
                                        linha.FieldByName("CODIGO_EMPRESA").AsFloat(),
                                        linha.FieldByName("CODIGO_FORNECEDOR").AsFloat(),
                                        linha.FieldByName("DATA_VENCIMENTO").AsDateTime()) == 0)
            f.prazoRecusado = limite;
    }
    if (f.unificado) {
        // The cost object as the account leaves it (filled or cleared below).
        const ObjetoPelaConta efeito =
            ObjetoDaConta(true, f.possuiCentroCusto, f.objetosDaConta, f.temObjeto);
        // The object as it will stand once the account's effect is applied, so the account check
        // tests the final value, not the typed one.
        const Variant final = efeito == ObjetoPelaConta::Preenche ? objetoDaConta
                              : efeito == ObjetoPelaConta::Limpa
                                  ? Variant()
                                  : ds.FieldByName("CODIGO_OBJETO_CUSTO").Value();
        f.objetoNaConta = Conta(*this, "SQL_CustoObjetoNaConta",
                                {{"CODIGO_CONTA_CONTABIL", contaContabil},
                                 {"codigo_objeto_custo", final.isNullOrEmpty() ? Variant(0) : final}}) > 0;
        f.contaValida = Conta(*this, "SQL_CustoContaValida", valores) > 0;
    }
    // A row the regeneration after the post would drop is refused as the
    // invoice regime's are.
    f.regimeNota = RegimeCustoNota() || RegeneraCustoAgora(false);
    // Inserts and changed destinations are told apart from an edit that keeps commitment and
    // object.
    f.inserindo = ds.State() == dsInsert;
    // The destination changed when either the commitment or the cost object differs from its old
    // value.
    f.destinoMudou =
        !(ds.FieldByName("CODIGO_EMPENHO").OldValue() == empenho) ||
        !(ds.FieldByName("CODIGO_OBJETO_CUSTO").OldValue() == ds.FieldByName("CODIGO_OBJETO_CUSTO").Value());
    const DecisaoCusto d = ChecaCusto(f);
    // The account's effect is written before any refusal, so a refused row stays in edit with the
    // object already filled or cleared.
    if (d.objeto == ObjetoPelaConta::Preenche) {
        ds.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(objetoDaConta);
    } else if (d.objeto == ObjetoPelaConta::Limpa) {
        ds.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        ds.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    }
    if (d.recusa) {
        MessageBox(d.recusa->mensagem, "Atenção", MB_OK | IconeDaCaixa(d.recusa->icone));
        // EAbort stops the post silently after the box, leaving the row in insert or edit.
        throw EAbort();
    }
    // Once the checks pass, the history code is turned into its ID for the row.
    ds.FieldByName("ID_HISTORICO")
        .SetValue(BuscaCampo("ZANTO_FIS.HISTORICO", "ID_HISTORICO", "Codigo_Historico", Condicao(),
                             ds.FieldByName("CODIGO_HISTORICO").Value()));
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(TDataSet&) {
    // Deleting a cost row is refused under the invoice regime, with the same message the post
    // uses.
    if (!RegimeCustoNota()) return;
    MessageBox(kMensagemRegimeNota, "Atenção", MB_OK | MB_ICONERROR);
    throw EAbort();
}

// Detaches the cost screen from this screen's queries before freeing it, and points its
// DBEdit_ADistribuir back at its own DS_Total since Q_Total_CustoAfterOpen may have left it on
// DS_TituloTotais.
void TF_Titulo_Pagar_Detalhe::FormDestroy(TObject*) {
    if (F_Titulo_Pagar_Detalhe_Custo) {
        F_Titulo_Pagar_Detalhe_Custo->DS_Custo.SetDataSet(nullptr);
        F_Titulo_Pagar_Detalhe_Custo->DS_Total.SetDataSet(nullptr);
        F_Titulo_Pagar_Detalhe_Custo->DBEdit_ADistribuir->SetDataSource(
            &F_Titulo_Pagar_Detalhe_Custo->DS_Total);
    }
    // FreeAndNil clears each global, so later tests such as if (F_Titulo_Pagar_Detalhe_Custo) see
    // null.
    FreeAndNil(F_Titulo_Pagar_Detalhe_Custo);
    FreeAndNil(F_Titulo_Pagar_Detalhe_Modalidade);
    FreeAndNil(F_GerarParcelasContasPagar);
    FreeAndNil(F_Titulo_Pagar_Detalhe_Ocorrencia);
    FreeAndNil(F_Titulo_Pagar_Detalhe_Anexos);
}

// ---- the cost tab's actions ---------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::VerificaPermissaoDistribuicao(AcaoDistribuicao acao) {
    // Empty optionals mean a setting query returned no row, which RecusaDistribuicao can tell
    // apart from a null value.
    std::optional<Variant> permite, alterar;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_PermiteDistribuicao"));
        q.Open();
        if (!q.IsEmpty()) permite = q.Fields(0).Value();
    }
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_AlterarDistribuicao"));
        q.Open();
        if (!q.IsEmpty()) alterar = q.Fields(0).Value();
    }
    TQuery& linha = Linha();
    // Refusal depends on the action, both settings, the payment approval setting, the approval
    // status and the origin.
    const auto recusa = RecusaDistribuicao(acao, permite, ConfigValor("APROVACAO_PAGAMENTO"),
                                           linha.FieldByName("SITUACAO_APROVACAO").AsString(),
                                           linha.FieldByName("ORIGEM").AsString(), alterar);
    if (!recusa) return;
    // A refusal informs and aborts the click, so nothing is added, changed or deleted.
    MessageBox(*recusa, "Informação", MB_OK | MB_ICONINFORMATION);
    throw EAbort();
}

namespace {

// True when VALOR differs from the value the row was loaded with.
bool ValorMudou(const TQuery& linha) {
    const TField& v = linha.FieldByName("VALOR");
    return !(v.OldValue() == v.Value());
}

} // namespace

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(TObject*) {
    // A view without distribution rights ignores the click.
    if (!AtivaOuDesativa && !altera_distribuicao) return;
    VerificaPermissaoDistribuicao(AcaoDistribuicao::Adicionar);
    TQuery& linha = Linha();
    // A stored title shown unchanged: the first click only opens it.
    if (linha.State() == dsBrowse && !ValorMudou(linha)) {
        // A stored, browsed title with an unchanged value is only put into edit; a second click
        // then goes on to add the row.
        linha.Edit();
        return;
    }
    // The cost rows refer to a stored title; a viewed one is not saved.
    if (AtivaOuDesativa) Gravar(linha);
    // Dereferenced without a test: FormCreate created the cost screen.
    auto& custo = *F_Titulo_Pagar_Detalhe_Custo;
    // In the wizard the row is inserted here and the cost screen shown modally over it; otherwise
    // the cost screen's own NovoRegistro handles insert and save.
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        custo.MainTable = &Q_Custo_Titulo_Pagar;
        Q_Custo_Titulo_Pagar.Insert();
        custo.ShowModal();
    } else {
        if (!Editando()) linha.Edit();
        custo.NovoRegistro(Q_Custo_Titulo_Pagar);
    }
    // Leaves the title in edit after the cost screen closes.
    if (!Editando()) linha.Edit();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(TObject*) {
    if (!AtivaOuDesativa && !altera_distribuicao) return;
    // The permission check runs before the button test, so a refusal is shown even when there is
    // nothing to change.
    VerificaPermissaoDistribuicao(AcaoDistribuicao::Alterar);
    if (!b_modifica->Enabled() || Q_Custo_Titulo_Pagar.IsEmpty()) return;
    TQuery& linha = Linha();
    // A title being inserted or with a changed value is saved first so the cost row refers to a
    // stored title; the current cost row is then put in edit.
    if (AtivaOuDesativa && (linha.State() == dsInsert || ValorMudou(linha))) {
        Gravar(linha);
        Q_Custo_Titulo_Pagar.Edit();
    }
    auto& custo = *F_Titulo_Pagar_Detalhe_Custo;
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        custo.MainTable = &Q_Custo_Titulo_Pagar;
        // In the wizard the cost row is put in edit only if not already, and the cost screen is
        // shown modally.
        if (Q_Custo_Titulo_Pagar.State() != dsEdit) Q_Custo_Titulo_Pagar.Edit();
        custo.ShowModal();
    } else {
        // Outside the wizard the cost screen's AlteraRegistro handles the edit.
        custo.AlteraRegistro(Q_Custo_Titulo_Pagar);
    }
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(TObject*) {
    if (!AtivaOuDesativa && !altera_distribuicao) return;
    VerificaPermissaoDistribuicao(AcaoDistribuicao::Excluir);
    if (Q_Custo_Titulo_Pagar.IsEmpty()) return;
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        // At once, inside the wizard's transaction: a later reopen would
        // drop a deletion left in the cache.
        Q_Custo_Titulo_Pagar.Delete();
        // The deletion is applied and committed from the cache at once.
        Q_Custo_Titulo_Pagar.ApplyUpdates();
        Q_Custo_Titulo_Pagar.CommitUpdates();
    } else {
        F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    }
    // After a deletion the total is reopened and AvisoADistribuir may warn; no total row is passed
    // as an empty value.
    ReabreTotalCusto();
    const auto aviso = AvisoADistribuir(
        Q_Total_Custo.IsEmpty() ? std::nullopt
                                : std::optional<double>(Q_Total_Custo.FieldByName("A_DISTRIBUIR").AsFloat()),
        Linha().FieldByName("VALOR").AsFloat());
    if (aviso) MessageBox(*aviso, "Atenção", MB_OK | MB_ICONWARNING);
}

// ---- the invoice's distribution ---------------------------------------------------

bool TF_Titulo_Pagar_Detalhe::RegeneraCustoAgora(bool semCustos) {
    // Whether the invoice distribution runs now depends on a linked invoice, the absence of cost
    // rows, a changed value, the cost regime's start date and the emission date.
    TQuery& linha = Linha();
    auto dia = [](const Variant& v) {
        return v.isNullOrEmpty() ? std::optional<TDateTime>() : std::optional<TDateTime>(v.toDateTime());
    };
    return RegeneraCustoDaNota(!linha.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull(), semCustos,
                               ValorMudou(linha), dia(ConfigValor("DATA_SISTEMA_CUSTO_NE")),
                               dia(linha.FieldByName("DATA_EMISSAO").Value()));
}

// The purchase invoice's distribution writes the title's cost rows again.
// A viewed title, or one the rights read at the show bar from being saved,
// is left as stored, silently. Else the value, the row and the package go
// in one frame: a refusal or an error leaves title and cost rows as stored
// and the row in edit as typed.
void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // No active row or a run already under way ends at once.
    if (!MainTable || !MainTable->Active() || gerandoCusto_) return;
    TQuery& linha = Linha();
    // A view never writes cost rows.
    if (!AtivaOuDesativa) return;
    // A row inserted and posted but not yet applied still counts as new for the save flags.
    const bool novo = linha.State() == dsInsert || linha.UpdateStatus() == usInserted;
    if (novo ? NO_Insert : NO_Update) return;
    // Part of the title's save, whatever step runs it (New, a tab, a field's
    // exit): it writes through the screen's scope as the save frame does.
    std::optional<EscopoDeEscrita> comoGravacao;
    // The write scope comes from the screen when it has one, else from the cost query's connected
    // database; it is held until the method returns.
    if (Escopo())
        comoGravacao.emplace(*Escopo());
    else if (TDatabase* banco = Q_Custo_Titulo_Pagar.Database(); banco && banco->Connected())
        comoGravacao.emplace(banco->RequireHandle());
    // The value typed is posted into the row first; the value's exit that
    // this runs comes back here and finds it running.
    gerandoCusto_ = true;
    // Clears gerandoCusto_ on every exit, including early returns and exceptions.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{gerandoCusto_};
    // Moving focus off DBEdit7 fires its exit, which posts the typed value; the flag set above
    // makes that exit return at once.
    if (DBEdit7->Focused() && dbMultaPerc->CanFocus()) SetActiveControl(dbMultaPerc);
    // No cost rows, or the cost query closed, count as "without costs" for the decision.
    if (!RegeneraCustoAgora(!Q_Custo_Titulo_Pagar.Active() || Q_Custo_Titulo_Pagar.IsEmpty())) return;
    const Variant chave = linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    TDatabase* db = Q_Custo_Titulo_Pagar.Database();
    if (!db) throw Exception("TF_Titulo_Pagar_Detalhe: no database");
    // Only a row in edit is posted and applied inside the frame.
    const bool gravaLinha = linha.State() == dsEdit;
    // Posted by a save whose apply comes after (the list's after-post): the
    // package reads the stored value, so the value being stored goes first,
    // inside the save's frame.
    const bool postadaSemAplicar = linha.State() == dsBrowse && linha.UpdateStatus() == usModified;
    // Everything below runs in one frame: the value update, the row's apply and the package.
    TransacaoOuSavepoint frame(*db);
    try {
        // The stored value is updated first so the package reads the value being saved.
        if (gravaLinha || postadaSemAplicar) {
            TQuery q("Data_Base");
            q.SQL.SetText(Sql("SQL_GravaValorTitulo"));
            q.ParamByName("VALOR").SetValue(linha.FieldByName("VALOR").Value());
            q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
            q.ExecSQL();
        }
        // The row is posted and applied inside the frame, so an error after this still undoes it.
        if (gravaLinha) {
            linha.Post();
            linha.ApplyUpdates();
        }
        // The frame holds a transaction: the block joins it.
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_GeraCustoTituloPagarNaTransacao"));
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA")
            .SetValue(linha.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
        // The due date goes without its time part; a null date is sent as null.
        const Variant vencimento = linha.FieldByName("DATA_VENCIMENTO").Value();
        q.ParamByName("DATA_VENCIMENTO")
            .SetValue(vencimento.isNullOrEmpty() ? Variant() : Variant(DateOf(vencimento.toDateTime())));
        q.ExecSQL();
        // Confirmed only after the package ran.
        frame.Confirma();
    } catch (...) {
        // Undone on any error; the row is put back into edit, and an error from Edit itself is
        // swallowed so the original one is what propagates.
        frame.Desfaz();
        // The cache keeps what was typed; the row back into edit.
        if (gravaLinha && linha.State() != dsEdit && linha.State() != dsInsert) {
            try {
                linha.Edit();
            } catch (...) {
            }
        }
        throw;
    }
    // The cache is cleared only after the frame is confirmed, then the row goes back into edit for
    // further typing.
    if (gravaLinha) {
        linha.CommitUpdates();
        linha.Edit();
    }
    // Reopened so the grid shows the regenerated rows.
    ReabreCustos(chave);
}

bool TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    // A view, a missing row or a zero value always passes.
    if (!AtivaOuDesativa || !MainTable) return true;
    TQuery& linha = Linha();
    const double valor = linha.FieldByName("VALOR").AsFloat();
    if (valor == 0) return true;
    const Variant exige =
        BuscaCampo("ZANTO_FIN.ESPECIE_TITULO", "obrigatorio_rateio_custo_pagar", "Codigo_especie", Condicao(),
                   linha.FieldByName("CODIGO_ESPECIE").Value());
    double soma = 0;
    // The distribution sum is read only when the title's species requires distribution; otherwise
    // soma stays 0.
    if (!exige.isNullOrEmpty() && exige.toInt() == 1) {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_TotalRateio"));
        q.ParamByName("sequencial_titulo").SetValue(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        q.Open();
        if (!q.IsEmpty()) soma = q.Fields(0).AsFloat();
    }
    // RateioNaoConfere compares the value with the sum and returns the message to show, if any.
    const auto mensagem =
        RateioNaoConfere(AtivaOuDesativa, valor, !exige.isNullOrEmpty() && exige.toInt() == 1, soma);
    if (!mensagem) return true;
    // The instalment dialog's last copy is forgotten with it.
    if (F_GerarParcelasContasPagar) F_GerarParcelasContasPagar->v_new_sequencial = 0;
    // A failing check leaves the title in edit and shows the error; the caller decides whether to
    // abort.
    if (!Editando()) linha.Edit();
    MessageBox(*mensagem, "Erro", MB_OK | MB_ICONERROR);
    return false;
}

// Finds the title's conversion, then lists both sides of it.
void TF_Titulo_Pagar_Detalhe::ReabreConversao(const Variant& chave) {
    Variant conversao;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_ConversaoDoTitulo"));
        q.ParamByName("SEQUENCIAL_TITULO").SetValue(chave);
        q.Open();
        if (!q.IsEmpty()) conversao = q.Fields(0).Value();
    }
    for (TQuery* q : {&Q_ConversaoOrigem, &Q_ConversaoDestino}) {
        q->Close();
        // No conversion sends 0, so both lists open empty rather than unfiltered.
        q->ParamByName("SEQUENCIAL_CONVERSAO").SetValue(conversao.isNullOrEmpty() ? Variant(0) : conversao);
        q->Open();
    }
    // The conversion tab is shown only when the destination list has rows.
    tbs_Conversao->SetTabVisible(!Q_ConversaoDestino.IsEmpty());
}

// Keyed by the bound row, so it follows an origin change on the same title.
void TF_Titulo_Pagar_Detalhe::ReabreNotaEntrada() {
    Q_NotaEntrada.Close();
    Q_NotaEntrada.ParamByName("SEQUENCIAL_TITULO_PAGAR")
        .SetValue(Linha().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_NotaEntrada.Open();
}

// Opens the advance totals shown for advance titles.
void TF_Titulo_Pagar_Detalhe::ReabreTotalAdiantamento(const Variant& chave) {
    Q_Total.Close();
    Q_Total.ParamByName("CHAVE").SetValue(chave);
    Q_Total.Open();
}

void TF_Titulo_Pagar_Detalhe::ReabreHistoricos(const Variant& chave) {
    Q_TitulosAdiantamento.Close();
    Q_TitulosAdiantamento.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
    Q_TitulosAdiantamento.Open();
    // Each history tab is shown only when its query has rows.
    tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento.IsEmpty());
    Q_HistoricoCancelamento.Close();
    Q_HistoricoCancelamento.ParamByName("sequencial_titulo").SetValue(chave);
    Q_HistoricoCancelamento.Open();
    Q_HistoricoCancelamentoPagFor.Close();
    Q_HistoricoCancelamentoPagFor.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
    Q_HistoricoCancelamentoPagFor.Open();
    TabSheet7->SetTabVisible(!Q_HistoricoCancelamentoPagFor.IsEmpty());
    Q_Parametros.Close();
    Q_Parametros.ParamByName("CODIGO_EMPRESA").SetValue(Linha().FieldByName("CODIGO_EMPRESA").Value());
    Q_Parametros.Open();
    // The approval tab depends on the company's parameter: it shows only when the first column is
    // above 1.
    tbsHistoricoAprovacao->SetTabVisible(!Q_Parametros.IsEmpty() && Q_Parametros.Fields(0).AsInteger() > 1);
    Q_HistoricoAprovacao.Close();
    Q_HistoricoAprovacao.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
    Q_HistoricoAprovacao.Open();
}

// ---- save, new, close --------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::B_GravaClick(TObject* Sender) {
    // A title shown for viewing is never saved from here.
    if (!AtivaOuDesativa) return;
    // A missing number or species stops the save with its box before anything is posted.
    TQuery& linha = Linha();
    if (linha.FieldByName("NUMERO_TITULO").IsNull()) {
        MessageBox("Numero do Titulo Precisa Ser Preenchido !", "Atenção", MB_OK | MB_ICONERROR);
        throw EAbort();
    }
    // A null species is reported as not allowed for the user, since the species search is filtered
    // by the user's name.
    if (linha.FieldByName("CODIGO_ESPECIE").IsNull()) {
        MessageBox("Espécie de Título não permitida para o usuário! Por favor, verifique!", "Atenção",
                   MB_OK | MB_ICONERROR);
        throw EAbort();
    }
    // The row is put in edit so the base save has something to post.
    if (!Editando()) linha.Edit();
    // The wizard saves through Gravar and closes, bypassing the base save.
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        Gravar(linha);
        Close();
        return;
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// Distribution is regenerated and checked before a new title is started; a failed check aborts
// Novo.
void TF_Titulo_Pagar_Detalhe::B_NovoClick(TObject* Sender) {
    GeraCustoTituloPagar();
    if (!Verifica_Rateio()) throw EAbort();
    if (!Editando()) Linha().Edit();
    TF_DetailGrid2::B_NovoClick(Sender);
    // Instalment generation is reopened for the new title whatever the rules had set.
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus()) SetActiveControl(RG_Origem);
    // Fields the rules may have closed on the previous title are reopened for the new one.
    for (const char* c : {"CODIGO_EMPRESA", "DESCONTO", "DATA_DESCONTO", "OBSERVACAO", "OBSERVACAO_PAGFOR"})
        AbreCampo(*this, &DS_TituloPagar, c, true, kAparenciaCampo);
}

void TF_Titulo_Pagar_Detalhe::Gravar(TQuery& query) {
    // A title only shown stores nothing; the caller goes on.
    if (!AtivaOuDesativa) return;
    // Rights are checked only when something is pending: an insert, cached updates or changed
    // data.
    const bool pendente = query.State() == dsInsert || query.UpdatesPending() || DadosAlterados(&query);
    // Inserts, including rows posted but not applied, need the include right; other changes need
    // the change right.
    if (pendente)
        RecusaSemDireito(query.State() == dsInsert || query.UpdateStatus() == usInserted ? Direito::Incluir
                                                                                         : Direito::Alterar);
    // The save itself runs in AplicaLinha's frame.
    AplicaLinha(query);
    // The row goes back into edit after a successful save.
    query.Edit();
}

void TF_Titulo_Pagar_Detalhe::AplicaLinha(TQuery& query) {
    TDatabase* db = query.Database();
    if (!db) throw Exception("TF_Titulo_Pagar_Detalhe: no database");
    // The post's regeneration of the cost rows joins this frame: nothing of
    // it is confirmed before the row's apply.
    TransacaoOuSavepoint frame(*db);
    // Post and apply run inside the record's frame of MainTable, or of the query when no row is
    // bound.
    try {
        // The title's save, outside the record frame: it writes as the frame does.
        NoQuadroDe(MainTable ? *MainTable : query, [&] {
            if (query.State() == dsEdit || query.State() == dsInsert) query.Post();
            query.ApplyUpdates();
        });
        // Confirmed only after the apply, so the cost regeneration triggered by the post is
        // confirmed with the row.
        frame.Confirma();
    } catch (...) {
        // Any error undoes the frame and puts the row back into edit as typed.
        frame.Desfaz();
        if (query.State() != dsEdit && query.State() != dsInsert) query.Edit();
        throw;
    }
    // The cache is cleared only after the frame is confirmed; on error it still holds the changes.
    query.CommitUpdates();
}

// A view never saves, even through the base Grava.
void TF_Titulo_Pagar_Detalhe::Grava() {
    if (!AtivaOuDesativa) return;
    TF_DetailGrid2::Grava();
}

// Decides what to store before closing, runs the close checks, then resets the fields and origin
// group for the next title.
void TF_Titulo_Pagar_Detalhe::FormClose(TObject* Sender, TCloseAction& Action) {
    TQuery* linha = MainTable;
    auto pendente = [linha] {
        return linha && linha->CachedUpdates() && (linha->UpdatesPending() || DadosAlterados(linha));
    };
    if (F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1) {
        // Only pending changes in a cached row prompt in the wizard; declining closes without
        // storing.
        if (pendente() && MessageBox(PerguntaGravar(), "Confirmação", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The wizard opens the row itself, past the list's buttons: the
            // user's right is checked here, before anything is stored.
            try {
                // AplicaLinha does not check rights, so the wizard path checks them here; a
                // refusal keeps the screen open.
                shell::RecusaSemDireito(linha->State() == dsInsert ? shell::Direito::Incluir
                                                                   : shell::Direito::Alterar);
            } catch (const EAbort&) {
                // caNone keeps the form open with nothing stored.
                Action = caNone;
                return;
            }
            // The checks of the close run on the row as it is about to be
            // stored: a refusal leaves nothing written and the row as typed.
            if (AtivaOuDesativa) {
                // Distribution and the minimum term are checked on the row before it is applied;
                // either refusal keeps the screen open.
                try {
                    if (!Verifica_Rateio()) throw EAbort();
                    VerificaPrazoMinimo(false);
                } catch (const EAbort&) {
                    Action = caNone;
                    return;
                }
            }
            // The wizard reads the row and its key afterwards, from a cache
            // that holds nothing more to apply.
            AplicaLinha(*linha);
        }
    } else {
        // A title shown for viewing stores nothing: its changes go unasked.
        PerguntaAoFechar(
            linha, NO_Update || !AtivaOuDesativa, PerguntaGravar(), [this] { ExecutaOnExit(); },
            [this] { Grava(); }, [this] { Cancela(); }, Action);
        // A declined or failed prompt keeps the screen open and skips the checks below.
        if (Action == caNone) return;
    }
    // Close checks for an editable title: distribution, the list refresh after instalments and,
    // for pending changes, the minimum term.
    if (AtivaOuDesativa) {
        try {
            if (!Verifica_Rateio()) throw EAbort();
            // After instalments were generated the list is reset to key 0, company 0, default
            // boxes and combos and an empty word, then searched again so the new titles show.
            if (gerou_parcela == 1 && F_Titulo_Pagar) {
                auto& lista = *F_Titulo_Pagar;
                lista.Q_TituloPagar.Close();
                lista.Q_TituloPagar.ParamByName("CHAVE").SetValue(Variant(0));
                lista.Combo_Empresa->SetKeyValue(Variant(0));
                lista.CheckBox1->SetChecked(true);
                lista.CheckBox2->SetChecked(false);
                lista.CheckBox3->SetChecked(false);
                lista.ComboBox1->SetItemIndex(0);
                lista.ComboBox2->SetItemIndex(0);
                lista.Word_Search->SetText("");
                lista.B_Pesquisa->Click();
            }
            // true exempts a row with unposted edits, as VerificaPrazoMinimo's own comment
            // explains.
            if (pendente()) VerificaPrazoMinimo(true);
        } catch (const EAbort&) {
            Action = caNone;
            return;
        }
    }
    // All column fields except the emission date are reopened for the next title shown.
    for (int i = 0; i < kGrupos; ++i)
        for (const std::string& coluna : ColunasDoGrupo(static_cast<Grupo>(i)))
            if (coluna != "DATA_EMISSAO") AbreCampo(*this, &DS_TituloPagar, coluna, true);
    RG_Origem->SetEnabled(true);
    LegendasNacionais();
    // Leftover edits are cancelled once the close is accepted.
    if (linha && (linha->State() == dsEdit || linha->State() == dsInsert)) linha->Cancel();
}

// Raises EAbort after a box when the due date falls short of the minimum term.
void TF_Titulo_Pagar_Detalhe::VerificaPrazoMinimo(bool isentaNaoPostado) {
    TQuery& linha = Linha();
    int minimo = 0;
    double dias = 0;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_PrazoMinimo"));
        q.ParamByName("EMPRESA").SetValue(linha.FieldByName("CODIGO_EMPRESA_LOCAL").Value());
        q.ParamByName("DATA_VENCIMENTO").SetValue(linha.FieldByName("DATA_VENCIMENTO").Value());
        q.ParamByName("DATA_EMISSAO").SetValue(linha.FieldByName("DATA_EMISSAO").Value());
        q.Open();
        if (!q.IsEmpty()) {
            minimo = q.FieldByName("DIAS_MINIMO_VENCIMENTO").AsInteger();
            dias = q.FieldByName("DIAS").AsFloat();
        }
    }
    // -1 means the title has no commitment row.
    int empenhos = -1;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_PrazoMinimoEmpenho"));
        q.ParamByName("SEQUENCIAL").SetValue(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        q.Open();
        if (!q.IsEmpty()) empenhos = q.Fields(0).AsInteger();
    }
    // A conversion for this title makes it a destination, which PrazoMinimoRecusa takes into
    // account.
    bool destino = false;
    {
        TQuery q("Data_Base");
        q.SQL.SetText(Sql("SQL_Conversao"));
        q.ParamByName("SEQUENCIAL_TITULO").SetValue(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        q.Open();
        destino = !q.IsEmpty();
    }
    const auto recusa = PrazoMinimoRecusa(minimo, empenhos, dias, true, destino);
    // A row with an edit not yet posted closes without the check.
    if (!recusa || (isentaNaoPostado && linha.Modified())) return;
    // Example: a refusal of 30 shows "O prazo de vencimento deve ser maior que 30 dias!", then
    // focus goes to the due date.
    MessageBox("O prazo de vencimento deve ser maior que " + std::to_string(*recusa) + " dias!", "Atenção",
               MB_OK | MB_ICONINFORMATION);
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->CanFocus()) SetActiveControl(DBDateEdit2);
    // The abort stops the caller's save or close.
    throw EAbort();
}

// ---- the row refresh ---------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::RecarregaTituloPagar() {
    // Reloads the row from the stored title, then locks the key fields whether the reload
    // succeeded or threw.
    TQuery& linha = Linha();
    // Reopens cost rows, disables the origin group, closes the eight key fields and sets the label
    // and tab by origin.
    auto trava = [this, &linha] {
        ReabreCustos(linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        RG_Origem->SetEnabled(false);
        for (const char* c : {"CODIGO_EMPRESA", "CODIGO_ESPECIE", "NUMERO_TITULO", "DATA_VENCIMENTO_ORIGINAL",
                              "DATA_VENCIMENTO", "CODIGO_INDICE", "VALOR", "CODIGO_FORNECEDOR"})
            AbreCampo(*this, &DS_TituloPagar, c, false);
        const bool comNota = Um(linha.FieldByName("ORIGEM").AsString(), {"M", "T", "A"});
        Label32->SetVisible(comNota);
        TabSheet6->SetTabVisible(comNota);
    };
    try {
        TQuery armazenado("Data_Base");
        F_Titulo_Pagar->PreparaTituloPorChave(armazenado,
                                              linha.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        armazenado.Open();
        // The row is refreshed only when the stored title is found; otherwise it stays as it was.
        if (!armazenado.IsEmpty()) linha.RefreshRecord(armazenado);
    } catch (...) {
        // The lock runs before the error is passed on, so the screen never stays open for editing
        // after a failed reload.
        trava();
        throw;
    }
    trava();
}

// ---- tabs ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::PageControl1Change(TObject*) {
    TTabSheet* aba = PageControl1->ActivePage();
    if (aba == TabSheet4) {
        // The payment tab reopens its rows each time it is shown.
        ReabreModalidades();
    } else if (aba == TabSheet2) {
        // Showing the cost tab runs the invoice distribution first, so it shows current rows.
        GeraCustoTituloPagar();
    } else if (aba == TabSheet3) {
        const Variant indice = Linha().FieldByName("CODIGO_INDICE").Value();
        // Any currency other than the national one shows the foreign panels, titled with its
        // symbol.
        const bool estrangeiro = !indice.isNullOrEmpty() && !(indice == ConfigValor("MOEDA_NACIONAL"));
        MostraPaineisMoeda(estrangeiro);
        if (estrangeiro) pMoedaEstrangeira->SetCaption(CifraMoeda(indice));
        // A row in edit with nothing open gets today's quotation cleared.
        if (Editando() && Linha().FieldByName("VALOR_ABERTO").AsFloat() == 0)
            Linha().FieldByName("COTACAO_HOJE").SetValue(Variant(0));
    } else if (aba == tbFavorecido) {
        // The beneficiary tab applies the document mask when shown.
        MascaraDocumentoFavorecido();
    }
}

void TF_Titulo_Pagar_Detalhe::DeclaraPesquisas() {
    // The user's name goes upper-cased and trimmed, as the species search expects.
    auto usuario = [](TQuery& q) { q.ParamByName("USUARIO").SetValue(UpperCase(Trim(UsuarioBanco()))); };
    auto fornecedor = [this](TQuery& q) {
        q.ParamByName("FORNECEDOR").SetValue(Linha().FieldByName("CODIGO_FORNECEDOR").Value());
    };
    auto empresa = [this](TQuery& q) {
        q.ParamByName("CODIGO_EMPRESA").SetValue(Linha().FieldByName("CODIGO_EMPRESA").Value());
    };
    // A no-op used as the after-step of the contract and enrolment searches.
    auto nada = [] {};
    // A conversion's origin and destination titles are listed alike.
    const std::vector<TColunaGrade> colunasConversao = {{"CHAVE", QT_TR_NOOP("Chave"), 60},
                                                        {"FORNECEDOR", QT_TR_NOOP("Fornecedor"), 200},
                                                        {"EMISSAO", QT_TR_NOOP("Emissão"), 80},
                                                        {"VENCIMENTO", QT_TR_NOOP("Vencimento"), 80},
                                                        {"VALOR", QT_TR_NOOP("Valor"), 90, ",0.00;-,0.00"},
                                                        {"LOCAL_COBRANCA", QT_TR_NOOP("Local"), 45},
                                                        {"EMPRESA", QT_TR_NOOP("Empresa"), 55},
                                                        {"NUMERO_TITULO", QT_TR_NOOP("Número Título"), 100},
                                                        {"CONVERSAO", QT_TR_NOOP("Conversão"), 70},
                                                        {"DATA", QT_TR_NOOP("Data"), 80},
                                                        {"ESP", QT_TR_NOOP("Esp"), 40}};
    // Ten searches, four code descriptions and twelve grids are declared; SpeedButton4's search
    // has no column and writes into Edit2, whose exit then applies the chosen table; both
    // conversion grids share one column set.
    Declara(*this, {.fonte = &DS_TituloPagar,
                    .pesquisas = {{.botao = "b_Empresa",
                                   .coluna = "CODIGO_EMPRESA",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaEmpresa",
                                   .colunaResultado = 1,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 2},
                                  {.botao = "B_Local",
                                   .coluna = "CODIGO_EMPRESA_LOCAL",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaEmpresa",
                                   .colunaResultado = 1,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 2},
                                  {.botao = "B_Especie",
                                   .coluna = "CODIGO_ESPECIE",
                                   .dialogo = Dialogo::PesquisaGlobal,
                                   .sql = "SQL_PesquisaEspecie",
                                   .colunaResultado = 2,
                                   .palavra = false,
                                   .parametros = usuario},
                                  {.botao = "b_Fornecedor",
                                   .coluna = "CODIGO_FORNECEDOR",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaFornecedor",
                                   .colunaResultado = 2,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 1},
                                  {.botao = "B_Contrato",
                                   .coluna = "ID_CONTRATO",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaContrato",
                                   .colunaResultado = 2,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 1,
                                   .parametros = fornecedor,
                                   .depois = nada},
                                  {.botao = "b_Matricula",
                                   .coluna = "DOCUMENTO",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaMatricula",
                                   .colunaResultado = 1,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 1,
                                   .parametros = empresa,
                                   .depois = nada},
                                  {.botao = "b_indice",
                                   .coluna = "CODIGO_INDICE",
                                   .dialogo = Dialogo::PesquisaGlobal,
                                   .sql = "SQL_PesquisaIndice",
                                   .colunaResultado = 2,
                                   .palavra = false},
                                  {.botao = "b_Banco",
                                   .coluna = "CODIGO_BANCO",
                                   .dialogo = Dialogo::PesquisaGlobal,
                                   .sql = "SQL_PesquisaBanco",
                                   .colunaResultado = 2,
                                   .palavra = true},
                                  {.botao = "btnFavorecido",
                                   .coluna = "CODIGO_FAVORECIDO",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaFavorecido",
                                   .colunaResultado = 1,
                                   .operadorPadrao = 3,
                                   .campoPadrao = 2,
                                   .antes =
                                       [this] {
                                           // The beneficiary search needs a supplier: it runs only
                                           // when CODIGO_FORNECEDOR is set.
                                           if (!Linha().FieldByName("CODIGO_FORNECEDOR").IsNull())
                                               return true;
                                           MessageBox("Informe o Fornecedor!", "Atenção",
                                                      MB_OK | MB_ICONERROR);
                                           // false stops the search after the box.
                                           return false;
                                       },
                                   .parametros = fornecedor},
                                  {.botao = "SpeedButton4",
                                   .dialogo = Dialogo::PesquisaGlobal5,
                                   .sql = "SQL_PesquisaTabelaRateio",
                                   .colunaResultado = 1,
                                   .operadorPadrao = 1,
                                   .campoPadrao = 2,
                                   .antes =
                                       [this] {
                                           // Focus moves to Edit2 before the table search so the
                                           // result lands in the box the after-step reads.
                                           if (Edit2->CanFocus()) SetActiveControl(Edit2);
                                           return true;
                                       },
                                   .depois = [this] { Edit2Exit(Edit2); },
                                   .edit = "Edit2"}},
                    .descricoes = {{"CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", "SQL_Empresa", ""},
                                   {"CODIGO_EMPRESA_LOCAL", "RAZAO_SOCIAL_LOCAL", "SQL_Empresa", ""},
                                   {"CODIGO_INDICE", "DESCRICAO_INDICE", "SQL_Indice", ""},
                                   {"CODIGO_BANCO", "NOME_BANCO", "SQL_Banco", ""}},
                    .grades = {{"DBGrid2",
                                {{"VALOR", QT_TR_NOOP("Valor"), 100, ",0.00"},
                                 {"DESCRICAO_OBJETO_CUSTO", QT_TR_NOOP("Objeto Custo"), 240},
                                 {"DESCRICAO_EMPENHO", QT_TR_NOOP("Empenho"), 280}}},
                               {"DBGrid3",
                                {{"CODIGO_BANCO_MODALIDADE", QT_TR_NOOP("Banco"), 50},
                                 {"MODALIDADE_PAGAMENTO", QT_TR_NOOP("Modalidade"), 80},
                                 {"DESCRICAO_MODALIDADE", QT_TR_NOOP("Descrição"), 200},
                                 {"VALOR", QT_TR_NOOP("Valor"), 90, ",0.00"},
                                 {"CODIGO_BANCO_FORNECEDOR", QT_TR_NOOP("Banco Fornecedor"), 105},
                                 {"CODIGO_AGENCIA_FORNECEDOR", QT_TR_NOOP("Agencia Fornecedor"), 115},
                                 {"DIGITO_AGENCIA_FORNECEDOR", QT_TR_NOOP("Dígito"), 40},
                                 {"CONTA_CORRENTE_FORNECEDOR", QT_TR_NOOP("CC Fornecedor"), 90},
                                 {"DIGITO_CONTA_FORNECEDOR", QT_TR_NOOP("Dígito"), 40}}},
                               {"DBGrid1",
                                {{"CONCILIADO", QT_TR_NOOP("Conc."), 40},
                                 {"DATA", QT_TR_NOOP("Data"), 80},
                                 {"SITUACAO", QT_TR_NOOP("Situação"), 140},
                                 {"CODIGO_TIPO_BAIXA", QT_TR_NOOP("Tipo"), 40},
                                 {"CIFRA", QT_TR_NOOP("Moeda"), 50},
                                 {"VALOR_BRUTO", QT_TR_NOOP("Bruto"), 90, "##,###,##0.00"},
                                 {"ACRESCIMOS", QT_TR_NOOP("Acréscimos"), 90, "##,###,##0.00"},
                                 {"DESCONTOS", QT_TR_NOOP("Descontos"), 90, "##,###,##0.00"},
                                 {"VALOR_LIQUIDO", QT_TR_NOOP("Líquido"), 90, "##,###,##0.00"},
                                 {"CODIGO_BANCO", QT_TR_NOOP("Banco"), 50},
                                 {"CODIGO_AGENCIA", QT_TR_NOOP("Agência"), 60},
                                 {"NUMERO_CONTA", QT_TR_NOOP("Conta"), 80},
                                 {"DOCUMENTO", QT_TR_NOOP("Documento"), 140},
                                 {"USUARIO", QT_TR_NOOP("Usuário"), 90},
                                 {"VALOR_COTACAO", QT_TR_NOOP("Cotação"), 80, "##,###,##0.00"},
                                 {"OBSERVACAO", QT_TR_NOOP("Observação"), 200}}},
                               {"DBGrid_TipoBaixa",
                                {{"CHAVE", QT_TR_NOOP("Chave"), 70},
                                 {"NUMERO_TITULO", QT_TR_NOOP("Número"), 110},
                                 {"RAZAO_SOCIAL", QT_TR_NOOP("Fornecedor"), 240},
                                 {"DATA_BAIXA", QT_TR_NOOP("Data Baixa"), 90},
                                 {"VALOR_PAGO", QT_TR_NOOP("Valor Pago"), 100, ",0.00"}}},
                               {"DBGrid_ConversaoOrigem", colunasConversao},
                               {"DBGrid_ConversaoDestino", colunasConversao},
                               {"DBGrid_NotaEntrada",
                                {{"NOTA_ENTRADA", QT_TR_NOOP("Nota Entrada"), 90},
                                 {"ESPECIE", QT_TR_NOOP("Espécie"), 60},
                                 {"SERIE", QT_TR_NOOP("Série"), 50},
                                 {"DATA_ENTRADA", QT_TR_NOOP("Data Entrada"), 90},
                                 {"DATA_EMISSAO", QT_TR_NOOP("Data Emissão"), 90},
                                 {"DESC_CATEGORIA", QT_TR_NOOP("Categoria"), 150},
                                 {"VALOR_TOTAL", QT_TR_NOOP("Valor Total"), 100, ",0.00"},
                                 {"VALOR_PAGO", QT_TR_NOOP("Valor Pago"), 100, ",0.00"},
                                 {"ADIANTAMENTO", QT_TR_NOOP("Valor Adiantamento"), 110, ",0.00"},
                                 {"ORDEM_COMPRA", QT_TR_NOOP("Ordem Compra"), 160}}},
                               {"DBGrid4",
                                {{"ID_HISTORICO_OCORRENCIA", QT_TR_NOOP("Id"), 60},
                                 {"DATA", QT_TR_NOOP("Data"), 80},
                                 {"USUARIO", QT_TR_NOOP("Usuário"), 90},
                                 {"ID_OCORRENCIA_PAGAR", QT_TR_NOOP("Ocorrência"), 70},
                                 {"DESCRICAO_OCORRENCIA", QT_TR_NOOP("Descrição"), 240},
                                 {"COMPLEMENTO", QT_TR_NOOP("Complemento"), 110},
                                 {"OBSERVACAO_MOSTRAR", QT_TR_NOOP("Observação"), 300}}},
                               {"DBGrid_HistoricoCancelamento",
                                {{"DATA_CRIACAO", QT_TR_NOOP("Cancelamento"), 150},
                                 {"USUARIO", QT_TR_NOOP("Usuário"), 120},
                                 {"DATA", QT_TR_NOOP("Baixa"), 90},
                                 {"VALOR", QT_TR_NOOP("Valor"), 110, "##,###,##0.00"}}},
                               {"DBGrid_TitulosAdiantamento",
                                {{"SEQUENCIAL_ADIANTAMENTO", QT_TR_NOOP("Chave"), 70},
                                 {"NUMERO_TITULO", QT_TR_NOOP("Número"), 110},
                                 {"VALOR", QT_TR_NOOP("Valor"), 100, ",0.00;-,0.00"},
                                 {"DATA_BAIXA", QT_TR_NOOP("Data Baixa"), 90},
                                 {"CODIGO_FORNECEDOR", QT_TR_NOOP("Fornecedor"), 80},
                                 {"RAZAO_SOCIAL", QT_TR_NOOP("Razão Social"), 220},
                                 {"VALOR_PAGO", QT_TR_NOOP("Valor Pago"), 100, ",0.00;-,0.00"}}},
                               {"DBGrid_HistoricoCancelamentoPagFor",
                                {{"SEQUENCIAL_PAGAMENTO", QT_TR_NOOP("Pagamento"), 80},
                                 {"NUMERO_PAGAMENTO", QT_TR_NOOP("Número"), 70},
                                 {"DATA_PAGAMENTO", QT_TR_NOOP("Data Pagamento"), 110},
                                 {"ID_TITULO_PAGAR_MODALIDADE", QT_TR_NOOP("Id Modalidade"), 100},
                                 {"MODALIDADE_PAGAMENTO", QT_TR_NOOP("Modalidade"), 80},
                                 {"RETORNO", QT_TR_NOOP("Retorno"), 80},
                                 {"USUARIO_CANCELAMENTO", QT_TR_NOOP("Usuário"), 100},
                                 {"DATA_CANCELAMENTO", QT_TR_NOOP("Cancelamento"), 150},
                                 {"DATA_BAIXA", QT_TR_NOOP("Baixa"), 90}}},
                               {"DBGrid_HistoricoAprovacao",
                                {{"DESCRICAO_TIPO", QT_TR_NOOP("Tipo"), 120},
                                 {"USUARIO", QT_TR_NOOP("Usuário"), 140},
                                 {"DATA", QT_TR_NOOP("Data"), 150}}}}});
}

} // namespace zanto::payables
