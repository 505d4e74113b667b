// The payable title's rules without a screen: which criteria blocks a search
// switches on, whether a title opens for change, the editing states of the
// record screen's control groups, the net value and the amount exits, the
// save checks' order and the small decisions around them. The screens feed
// them the row's values and apply what they return.
#pragma once

#include "platform/core/datetime.h"
#include "platform/core/variant.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::payables {

// ---- the list's search ---------------------------------------------------------

// Every fenced block of the list query, in the order the before-open step
// switches them off.
const std::vector<std::string>& BlocosDaLista();

struct ParametrosBusca {
    Variant chave{};         // 0 or empty: no single title
    Variant empresa{};       // 0 or empty: every company
    Variant aberto{};        // "S" / "N" / unset
    Variant liquidado{};     // idem
    Variant vencido{};       // idem
    Variant retornoPagfor{}; // 1: only titles waiting for an electronic-payment return
    bool somenteProprios = false;
};

// The block names ("CRITERIO-A" ...) the before-open step switches on.
std::set<std::string> BlocosLigados(const ParametrosBusca& p);

// SomenteTitulosProprios: the employee's visualizar_titulo_pagar, none when
// the user has no employee row.
bool SomenteTitulosProprios(const std::optional<Variant>& visualizarTituloPagar);

// ---- the Alter entry -----------------------------------------------------------

// Editable when the title has neither approval nor visa rows, or its
// company's ALTERA_TITULO_PAGAR is not 0 (no row counts as 0).
bool TituloEditavel(double existeAprovacao, double existeVisto,
                    const std::optional<Variant>& alteraTituloPagar);

// SITUACAO_APROVACAO as the list shows it.
std::string DescricaoSituacao(std::string_view situacaoAprovacao);

// ---- editing rules of the record screen -------------------------------------------

enum class Grupo {
    Empresa,
    LocalCobranca,
    Especie,
    Numero,
    Fornecedor,
    Contrato,
    Documento,
    Matricula, // the enrolment lookup button
    Emissao,
    VencimentoOriginal,
    Vencimento,
    DataDesconto,
    Moeda,
    Valor,
    Desconto,
    TipoDesconto,
    Encargos, // every charge edit, the slip fee included
    Banco,    // bank, its button and the bank number
    Observacao,
    ObservacaoPagfor,
    Origem,         // the origin group enabled
    OrigemGravavel, // and writable
    CustoAdiciona,
    CustoModifica,
    CustoExclui,
    CustoMenu, // the cost menu items
    PagamentoAdiciona,
    PagamentoModifica,
    PagamentoExclui,
    Novo, // "&Novo" and its menu item
    GerarParcelas,
    Ocorrencias, // the occurrence buttons
    TabOcorrencias,
    Anexos,
};
inline constexpr int kGrupos = static_cast<int>(Grupo::Anexos) + 1;
const char* NomeDoGrupo(Grupo g);

struct EstadoGrupo {
    bool aberto = true;
    bool corMenu = false; // locked with the menu colour instead of button face
};

// The origin group's buttons (7, or 8 with the academic configuration).
struct BotaoOrigem {
    const char* rotulo;
    const char* valor;
};
std::vector<BotaoOrigem> BotoesOrigem(const Variant& utilizaAcademico);

struct EstadosEdicao {
    std::array<EstadoGrupo, kGrupos> grupos{};
    std::vector<bool> botoesOrigem; // enabled, by position - 1
    std::optional<bool> labelEmissaoVisivel;
    std::optional<bool> tabNotaEntradaVisivel;
    std::optional<bool> fechamentoCambioVisivel;
    bool travaTela = false;             // HabilitaControles(false) over header and pages first
    bool somenteLeituraCapital = false; // HabilitaEdicao(false) over header and tabs first
    bool alteraDistribuicao = false;    // the screen's altera_distribuicao afterwards

    EstadoGrupo& operator[](Grupo g) { return grupos[static_cast<std::size_t>(g)]; }
    const EstadoGrupo& operator[](Grupo g) const { return grupos[static_cast<std::size_t>(g)]; }
    // The open groups' names, for tests and messages.
    std::set<std::string> Abertos() const;
};

enum class EstadoLinha { Consulta, Edicao, Insercao };

struct EntradaEdicao {
    EstadoLinha estado = EstadoLinha::Insercao;
    std::string origem;            // the row's ORIGEM (the origin group's value)
    std::string situacaoAprovacao; // the row's
    bool integrado = false;        // DATA_INTEGRACAO set and NUMERO_RECNO_DATAFLEX not 0
    bool tributacaoEntrada = false;
    bool notaEntradaFechado = false;
    bool ativaOuDesativa = true;
    bool alteraDistribuicao = false; // the screen's value before the show
    bool cadastroContrato = false;
    bool capitalGiro = false;
    bool habilitarDataEmissao = false;
    std::optional<Variant> alteraTituloPagar;   // Q_BloqueiaAlteracaoTitulo
    std::optional<Variant> alterarDistribuicao; // the employee row's flag
    bool temHistoricoPagamento = false;
    // PreencheLocalCobranca (origin "M"): a collection company is configured
    // for the company and the user.
    bool localCobrancaConfigurado = false;
    // Configuration.
    Variant aprovacaoPagamento, utilizaReplicacao, utilizaAcademico, calculoFaturamento;
    // With CALCULO_FATURAMENTO "METODO_C": the stored title's values.
    bool recnoArmazenado = false;
    double diasAteVencimentoOriginal = 0;
    std::string situacaoArmazenada;
    // MostraFechamentoCambio.
    Variant codigoIndice, moedaNacional;
};

// The starting state: everything open (the close step re-enables the
// editors), origin button 3 disabled.
EstadosEdicao EstadosIniciais(const Variant& utilizaAcademico);

// Rules 1 to 19 of the show step in their order, from `inicio`.
EstadosEdicao RegrasDeEdicao(const EntradaEdicao& e, EstadosEdicao inicio);
// AtivaDesativaControle alone, on `s`.
void AtivaDesativaControle(const EntradaEdicao& e, EstadosEdicao& s);
// habilita_origem_previsao alone, on `s`.
void HabilitaOrigemPrevisao(const EntradaEdicao& e, EstadosEdicao& s);

// ---- title number, amounts ----------------------------------------------------------

// The title number's accents and symbols as the bank files take them.
std::string LimpaNumeroTitulo(std::string_view numero);

struct ValoresTitulo {
    double valor = 0, abatimento = 0, multa = 0, moraDiaria = 0, valorJuros = 0;
    double desconto = 0, descontoDiario = 0, taxaBoleto = 0;
    double jurosMulta = 0, jurosMora = 0;
    std::string descTipoDesconto = "%";
    std::optional<TDateTime> dataBaixa, vencimentoOriginal, dataDesconto;
};

// The net value today (`hoje`, the workstation's date).
double ValorLiquidoCalculado(const ValoresTitulo& v, TDateTime hoje);

enum class Montante {
    JurosMulta,
    JurosMora,
    ValorJuros,
    MoraDiaria,
    Multa,
    DataDesconto,
    DescontoDiario,
    Desconto,
    TipoDesconto,
    TaxaBoleto,
};

struct EfeitoSaida {
    bool calculaLiquido = false; // Calcula_Valor_Liquido afterwards
    bool limpaDataDesconto = false;
    std::optional<bool> abreDataDesconto{}; // enable / disable the discount date
    std::optional<bool> abreTipoDesconto{};
    std::string foco{}; // "TipoDesconto", "DataDesconto", "DescontoDiario" or empty
};

// An amount edit's exit on the row's values (changed in place).
EfeitoSaida SaidaMontante(Montante m, ValoresTitulo& v, bool editando);

// The discount-limit check of the due date, discount date and fine exits:
// true when the discount date lies after the due date.
bool DescontoAlemDoVencimento(const std::optional<TDateTime>& vencimento,
                              const std::optional<TDateTime>& dataDesconto);

struct ConversaoNovoTitulo {
    double valorTotal, valorTitulo, valorAtualizado, valorAberto, valorCambio, cotacaoHoje;
};
// The value exit of a title being inserted: `taxa` is the day's rate of its
// currency, `valorCambio` and `cotacaoHoje` what Q_Cotacao read.
ConversaoNovoTitulo ConverteNovoTitulo(double codigoIndice, double valor, double taxa, double valorCambio,
                                       double cotacaoHoje);

// ---- insert defaults and save checks -----------------------------------------------

struct Especie {
    double sequencial = 0;
    std::string codigo;
};
// The default species among those granted to the user: DUP, then TIT, then
// the first other one; none when nothing is granted.
std::optional<Especie> EspeciePadrao(const std::vector<Especie>& concedidas);

// TIPO_DESCONTO from the screen's "%" / "$".
std::string AjustaTipoDesconto(std::string_view descTipoDesconto);

// habilitarDataEmissao: a new other-expenses title with a window configured.
bool HabilitarDataEmissao(bool inserindo, std::string_view origem, int diasEmissaoAvulso);

struct JanelaEmissao {
    bool aceita = true;
    std::string mensagem{}; // the warning when refused
};
// ValidaDataEmissao, comparing days.
JanelaEmissao ValidaDataEmissao(bool habilitar, TDateTime dataEmissao, TDateTime hoje, int diasEmissaoAvulso);

// Whether the favoured party changed in this edit (empty, 0 and below are one
// value).
bool FavorecidoAlterado(const Variant& antes, const Variant& agora);

// The before-post checks, in their order.
enum class Checagem {
    FornecedorSemNome,
    EspecieDesconhecida,
    MatriculaDeOutraEmpresa,
    VencimentoFuturo,
    FornecedorInativo,
    EntidadeInativa,
    ContratoAusente,
    ContratoDeOutroFornecedor,
    EmpresaNaoPermitida,
    LocalNaoPermitido,
    DescontoSemData,
    EspecieNaoConcedida,
    JanelaEmissao,
    FavorecidoAprovado,
};

// What the checks found; each is "the check refuses".
struct FatosGravacao {
    std::set<Checagem> recusas{};
    int diasVencimentoFuturo = 0; // for the message
    std::string mensagemJanela{}; // ValidaDataEmissao's
};
struct Recusa {
    Checagem checagem;
    std::string mensagem{}; // empty: the step showed its own box
    std::string foco{};     // "DataDesconto", "Especie" or empty
};
// The first refusal in the checks' order.
std::optional<Recusa> PrimeiraRecusa(const FatosGravacao& f);
const std::vector<Checagem>& OrdemDasChecagens();
std::string MensagemDaChecagem(Checagem c, int diasVencimentoFuturo = 0);

// The close's minimum-term check: the minimum to show, none when the close
// goes on. `minimoEmpenhos` -1 is "no commitment with a minimum".
std::optional<int> PrazoMinimoRecusa(int minimoEmpresa, int minimoEmpenhos, double dias,
                                     bool alteracoesPendentes, bool destinoConversao);

// ---- cost split and payment rows ---------------------------------------------------

// Verifica_Rateio's comparison: the message when the stored cost rows do not
// add up to the title's value, compared as two-decimal texts (a difference
// below half a cent passes). Only a title being edited, of a value other
// than 0, whose species demands the split, is checked.
std::optional<std::string> RateioNaoConfere(bool ativaOuDesativa, double valorTitulo, bool especieExigeRateio,
                                            double somaCustos);

// The amount times 10 to `digitos`, rounded to the nearest integer with
// halves to the even neighbour, divided by 100 (to cents with 2 digits).
double ArredondaCentavos(int digitos, double valor);

// VALOR_CARTEIRA after the payment rows are opened: D is the net value less
// what was paid outside payment rows, L the rows launched less the rejected
// ones. None: the title is settled, or has rows and nothing left (not
// written). D and L are compared in cents; the value is a whole cent.
std::optional<double> ValorCarteira(bool liquidado, bool temLinhas, double d, double l);

// The payment rows' "Ad&iciona" after they are opened: open while D passes
// L by a cent or more.
bool AdicionaPagamentoAberto(double d, double l, bool notaEntradaFechado);

enum class AcaoDistribuicao { Adicionar, Alterar, Excluir };

// VerificaPermissaoDistribuicao: the refusal's message, none when allowed.
// `permiteExcluir`: the employee's PERMITE_EXCLUIR_DISTRIB_FIN (none: no
// employee row); `alterarDistribuicao`: the employee's ALTERAR_DISTRIBUICAO.
std::optional<std::string> RecusaDistribuicao(AcaoDistribuicao acao,
                                              const std::optional<Variant>& permiteExcluir,
                                              const Variant& aprovacaoPagamento,
                                              std::string_view situacaoAprovacao, std::string_view origem,
                                              const std::optional<Variant>& alterarDistribuicao);

// The instalment dialog's count for a contract's title: the contract's value
// over the title's, to the nearest whole instalment. None for a value of 0
// ("Valor deve ser digitado !").
std::optional<std::string> QuantidadeParcelasDoContrato(double valorContrato, double valorTitulo);

// After a cost row is deleted: the warning of what is left to distribute
// (the title's value once no cost row is left); none when nothing is left.
std::optional<std::string> AvisoADistribuir(const std::optional<double>& aDistribuir, double valorTitulo);

// ---- a cost row's before-post checks -------------------------------------------------

enum class IconeRecusa { Aviso, Erro, Informacao };
struct RecusaCusto {
    std::string mensagem;
    IconeRecusa icone = IconeRecusa::Aviso;
    bool operator==(const RecusaCusto&) const = default;
};

// What the cost row's checks read, in their order. The counts are the rows
// the checks' statements found; `objetosDaConta` and `possuiCentroCusto` are
// the commitment's account (unified chart).
struct FatosCusto {
    bool metodoC = false;   // calculo_faturamento "METODO_C": no user permissions
    bool unificado = false; // plano_contas_unificado 1
    bool temObjeto = false;
    int objetosDaConta = 0;
    int possuiCentroCusto = 0;
    int permissaoEmpenho = 0;         // 1.1
    int permissaoObjeto = 0;          // 1.2
    bool paridade = false;            // 2
    bool objetoDoUsuario = false;     // 3
    std::string tipoGrupo;            // 4
    std::optional<int> prazoRecusado; // 5: the limit, when the term is short and no release was granted
    bool objetoNaConta = false;       // 6.2, for the cost object as step 6.1 leaves it
    bool contaValida = false;         // 6.4
    bool regimeNota = false;          // 7: the title's invoice is under the invoice-driven regime
    bool inserindo = false;
    bool destinoMudou = false; // commitment or cost object changed
};

// What the unified chart's account does to the row's cost object (6.1, 6.3).
enum class ObjetoPelaConta { Mantem, Preenche, Limpa };
ObjetoPelaConta ObjetoDaConta(bool unificado, int possuiCentroCusto, int objetosDaConta, bool temObjeto);

struct DecisaoCusto {
    std::optional<RecusaCusto> recusa;
    // Applied once steps 1 to 5 passed.
    ObjetoPelaConta objeto = ObjetoPelaConta::Mantem;
};
DecisaoCusto ChecaCusto(const FatosCusto& f);

// Step 5's limit: the company's minimum while not settled, 0 once settled; a
// commitment minimum of 0 or more replaces it.
int LimitePrazoCusto(int minimoEmpresa, bool liquidado, int minimoEmpenho);

// Step 7 and the delete: a purchase-invoice title ("M") whose invoice ("M")
// entered on or after the regime's start date.
bool RegimeCustoDaNota(std::string_view origemTitulo, bool temNota, std::string_view origemNota,
                       const std::optional<TDateTime>& dataSistemaCusto,
                       const std::optional<TDateTime>& dataEntrada);
extern const char* const kMensagemRegimeNota;

// GeraCustoTituloPagar's rule: a title with a purchase invoice, without
// cost rows or whose value changed, emitted on or after the start of the
// invoice-driven cost (none set: never).
bool RegeneraCustoDaNota(bool temNota, bool semCustos, bool valorMudou,
                         const std::optional<TDateTime>& dataSistemaCusto,
                         const std::optional<TDateTime>& dataEmissao);

// ---- a payment row's before-post checks -----------------------------------------------

// The payment row's values the checks read ("" and 0 for empty).
struct LinhaPagamento {
    std::string bancoModalidade; // the paying bank
    std::string modalidade;      // two characters
    std::string tipoChave, chavePix, tipoConta, finalidadeDoc, pixQrcode;
    std::string razaoFavorecido, tipoPessoaFavorecido, cnpjCpfFavorecido;
    bool inserindo = true;
    double valor = 0, valorAntigo = 0;
    double valorDocumento = 0;
    std::string bancoFornecedor, agenciaFornecedor, contaFornecedor;
    std::string codigoBarraBoleto;
    double vencimentoBoleto = 0, pagamentoBoleto = 0; // day numbers, 0 empty
    std::string codigoBanco;
};

// The title's amounts and what its open payment rows already cover
// (VALOR_TOTAL less VALOR_MODALIDADE_BAIXADA).
struct TituloDoPagamento {
    double valor = 0, valorAberto = 0, valorAtualizado = 0, valorLiquido = 0;
    double cobertoPelasLinhas = 0;
};

enum class FocoPagamento { Nenhum, Valor, Modalidade };
struct RecusaPagamento {
    std::string mensagem;
    IconeRecusa icone = IconeRecusa::Aviso;
    FocoPagamento foco = FocoPagamento::Nenhum;
};

// What the checks change on the row, applied also before a later refusal.
struct EfeitoPagamento {
    std::optional<RecusaPagamento> recusa;
    std::optional<std::string> tipoConta;                  // "01" / "02"
    std::optional<std::string> digitoAgencia, digitoConta; // bank 237, modality "31"
    bool limpaCodigoBarra = false;                         // bank 33
    bool codigoBancoDaModalidade = false;                  // CODIGO_BANCO := the paying bank
    bool limpaTributo = false;                             // bank 756 outside modality "16"
};

// The first of them, by the paying bank (PIX and the favoured party), which
// the screen runs before it copies the slip fields into the row.
EfeitoPagamento ChecaPagamentoPorBanco(const LinhaPagamento& l, bool validarCnpjCpf);
// The ordered checks of a payment row before it is posted, but the slip
// fields' copy from the modality screen, which runs before the value check.
// `validarCnpjCpf`: the configuration's validar_cnpj_cpf is 1; `leiaute`:
// the paying bank's layout on the modality screen.
EfeitoPagamento ChecaPagamento(const LinhaPagamento& l, const TituloDoPagamento& t, bool validarCnpjCpf,
                               std::string_view leiaute);
// The favoured party's CNPJ or CPF: the message, none when valid or not
// checked.
std::optional<std::string> RecusaFavorecido(const LinhaPagamento& l, bool validarCnpjCpf);

} // namespace zanto::payables

namespace zanto::payables {

// ---- the payment history's captions and the amounts around it --------------------------------

// What the captions of the history tab's totals are built from.
struct EntradaLegendas {
    bool temConfiguracao = true; // the configuration row was found
    std::string cifraNacional, cifraEstrangeira1;
    int contaMoedaInternacional = 0;
    // The title's first and second foreign payment currencies' symbols
    // (none: not paid in that many foreign currencies).
    std::optional<std::string> cifraInternacional1, cifraInternacional2;
    bool tituloEstrangeiro = false; // the title's currency is not MOEDA_NACIONAL
    std::string cifraDoTitulo;      // CifraMoeda of the title's currency
};

// The captions, built from the design texts every time.
struct LegendasHistorico {
    std::string nacional = "Moeda Nacional";
    std::string estrangeira = "Moeda Estrangeira";
    bool linha1Visivel = true, linha2Visivel = true;
    std::string linha1 = "Liquidado", linha2 = "Liquidado";
    // The currency panels are laid out (with the foreign flag `estrangeiro`).
    bool dispoePaineis = false;
};
LegendasHistorico Legendas(const EntradaLegendas& e);

// A new payment row's value: the title's updated value less what the open
// rows already cover, in whole cents.
double PropostaPagamento(double valorAtualizado, double valorTotalLinhas, double valorBaixado);

// An advance's balance: its value less what was compensated and reimbursed.
double SaldoAdiantamento(double valor, double compensado, double ressarcido);

// The paid value outside payment rows: reversals take back.
struct LinhaHistorico {
    bool estorno = false;
    double valorBruto = 0;
};
double TotalPagoDoHistorico(const std::vector<LinhaHistorico>& linhas);

} // namespace zanto::payables
