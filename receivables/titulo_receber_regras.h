// The rules of a receivable title that need no widget: which blocks of the
// list query a search switches on, which fields of the record screen a title
// may change, the approval states of a manual title, the collection species'
// interest and fine, the account checks, the save checks and the defaults of
// a new title. The screens read the facts (rows, settings) and hand them
// here; what comes back they apply.
//
// Watch out: amounts are doubles, as the title row holds them; only
// ArredondarValor rounds, and it rounds ties to even, not away from zero.
#pragma once

#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/variant.h"
#include "platform/ui/types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zanto::receivables {

// ---- the list's condition -------------------------------------------------

struct PesquisaLista {
    double chave = 0;      // a title's key opens exactly that title
    int empresa = 0;       // 0: every permitted company
    bool restrito = false; // the user sees only the titles the user created
    bool aberto = true, liquidado = false, vencido = false;
};

// The optional blocks switched on, in the order they are named here:
// "U", "E", then "01" or the status blocks.
std::vector<std::string> BlocosDaPesquisa(const PesquisaLista& pesquisa);
// The status rule alone.
std::vector<std::string> BlocosDoStatus(bool aberto, bool liquidado, bool vencido);
// The operator written over the key block's placeholder: always "=", whatever
// the search's operator box says.
inline constexpr const char* kOperadorChave = "=";
// The list's block names, as the query's text fences them.
std::string NomeDoBloco(const std::string& bloco); // "A" -> "CRITERIO-A"

// ---- origin options -------------------------------------------------------

struct OpcaoOrigem {
    std::string legenda;
    std::string valor;
};
// "Mensalidades" only with utiliza_academico = 1, so "Conversão" is 5 or 6.
std::vector<OpcaoOrigem> OpcoesOrigem(bool academico);
// Index of an origin value among the options; -1 when absent.
int IndiceOrigem(const std::vector<OpcaoOrigem>& opcoes, const std::string& valor);

// ---- field states of the record screen ------------------------------------

enum class ModoRegistro { Insercao, Edicao };

// What the show step knows of the title, its company and the user.
struct SituacaoTitulo {
    ModoRegistro modo = ModoRegistro::Insercao;
    bool consulta = false; // the list opened the title for viewing only
    std::string origem = "D";
    std::string alterarTitulo{};      // the employee's ALTERAR_TITULO flag
    int especieCobrancaParametro = 1; // the company's CODIGO_ESPECIE_COBRANCA
    bool dataIntegracao = false;      // DATA_INTEGRACAO filled
    bool recnoDataflex = false;       // NUMERO_RECNO_DATAFLEX filled
    bool replicacao = false;          // utiliza_replicacao_dados = 1
    bool calculoFaturamentoC = false; // CALCULO_FATURAMENTO = METODO_C
    bool utilizaEmitente = false;     // UTILIZA_EMITENTE_TITULO not 0
    bool possuiRecebimentos = false;  // settlement history rows
    bool adiantamento = false;        // reimburses a supplier advance
    bool instrucaoLocal = false;      // an instruction locks the local company
    bool instrucaoDesconto = false;   // an instruction locks the discount
    bool descontoPreenchido = false;  // DESCONTO not empty nor 0
    bool romaneio = false;            // SEQUENCIAL_ROMANEIO not 0
    bool manual = false;
    std::string situacaoAprovacao{};
    bool consultaParametrosCobranca = false;
    bool especieCobranca = false; // ID_ESPECIE_COBRANCA filled
    std::string tipoEspecieCobranca{};
    bool bancoCorrespondente = false;
    bool dataEmissaoLivre = false; // habilitarDataEmissao
    bool academico = false;
    bool autorizacaoFornecedor = false; // SUPPLIER_CODIGO_AUTORIZACAO filled
    bool notaSaida = false;             // SEQUENCIAL_NOTA_SAIDA filled
    bool calculoFaturamentoA = false;   // CALCULO_FATURAMENTO = METODO_A
};

struct EstadoCampos {
    std::map<std::string, bool> campos; // column -> open (its lookup button follows)
    std::vector<bool> origens;          // origin options enabled
    bool somenteSair = false;           // every control but "&Sair" locked
    bool edicaoTravada = false;         // a manual title out of "P" opened locked
    std::map<std::string, bool> botoes; // boleto buttons the step decides (others keep theirs)
};

// Every column the policy decides, in the screen's focus order.
const std::vector<std::string>& CamposDoTitulo();
// The show step's field states, in the order of its steps; fields a step
// does not name keep what an inserted row has (open).
EstadoCampos EstadoDosCampos(const SituacaoTitulo& titulo);
// HabilitaEdicaoTitulo over a state already computed.
void HabilitaEdicaoTitulo(EstadoCampos& estado, const SituacaoTitulo& titulo, bool habilitar);

// The five boleto buttons of the "Boleto" tab, by component name.
const std::vector<std::string>& BotoesBoleto();
// Entering the "Boleto" tab: all five open for a title whose boleto this
// system issues (a collection species without an outgoing invoice under
// METODO_A, a "CO" species or an invoiced title), then the locks of
// TravaBotoesBoleto.
std::map<std::string, bool> BotoesDaAbaBoleto(const SituacaoTitulo& titulo);
// The locks every show and tab change apply over `botoes`: a consultation of
// the billing parameters locks all but "Visualiza"; a boleto authorised by
// an outside supplier may only be viewed and sent.
void TravaBotoesBoleto(std::map<std::string, bool>& botoes, const SituacaoTitulo& titulo);

// ---- approval of a manual title -------------------------------------------

// An empty state counts as pending.
std::string SituacaoEfetiva(const std::string& situacao);
std::string DescricaoSituacao(const std::string& situacao); // "P" -> "Pendente" ...
std::string SituacaoAprova(const std::string& situacao);    // null -> "A"

struct CorSituacao {
    TColor fundo;
    TColor texto;
    std::string rotulo; // "Aprovação" or "Reprovação"
};
CorSituacao CorDaSituacao(const std::string& situacao);

struct BotaoAprovacao {
    bool visivel = false;
    std::string legenda{};
    std::string dica{};
};
BotaoAprovacao ConfiguraEnvioAprovacao(bool obrigatoria, bool manual, bool diversos,
                                       const std::string& situacao);

inline constexpr const char* kLegendaEnviar = "Enviar Aprovação";
inline constexpr const char* kLegendaRetornar = "Retornar Edição";

// One press of the button: either a refusal or the question and what a
// "Yes" stores and shows.
struct PassoAprovacao {
    std::string recusa{}; // not empty: error box, nothing else
    char operacao = 0;    // 'F' send, 'R' back to edit
    std::string pergunta{};
    std::string novaSituacao{}; // "N" or "P"
    std::string descricao{};
    BotaoAprovacao botao{};
    bool editavel = false;
};
PassoAprovacao PedidoAprovacao(bool baixado, const std::string& situacao, const std::string& legendaBotao);

// ---- amounts ----------------------------------------------------------------

// digits 2 or 4; ties go to the even neighbour. Raises on other digits.
double ArredondarValor(int digits, double value);

struct MoraMulta {
    std::optional<double> moraDiaria; // set only when the percentage is not 0
    std::optional<double> multa;
    bool moraAberta = true;
    bool multaAberta = true;
};
// The collection species' percentages over the title's value. METODO_C keeps
// the daily interest as the percentage but turns the fine into an amount.
MoraMulta CalculaMoraMulta(double valor, double mora, double multa, const std::string& calculoMora,
                           const std::string& calculoMulta);

struct AjusteDesconto {
    bool limpaData = false;
    bool dataSomenteLeitura = false;
};
AjusteDesconto AjustaDataDesconto(bool descontoHabilitado, double desconto);

// ---- currency ------------------------------------------------------------

// A filled index other than the national currency.
bool MoedaEstrangeira(const Variant& indice, const Variant& moedaNacional);

// The value's exit on an inserted row: the amounts in the national currency
// at today's index value. Only an index other than 1 resets the open and
// total converted amounts (the literal 1, not MOEDA_NACIONAL).
struct ValoresConvertidos {
    std::optional<double> valorAberto;
    std::optional<double> valorTotalConvertido;
    double valorConvertido = 0;
    double valorAtualizado = 0;
};
ValoresConvertidos ConverteValor(double valor, int indice, double valorIndiceDia);

// ---- commitment, accounting account and cost object -------------------------

// The commitment (or accounting account) row the exit reads; nullopt: none.
struct EmpenhoLido {
    int possuiFilho = 0; // read only under the unified chart
    int ativo = 1;
    int tipoFinanceiro = 1;
};
// Empty when the code may be kept. A code without a row fails as inactive.
std::string RecusaEmpenho(int planoContasUnificado, const std::string& codigo,
                          const std::optional<EmpenhoLido>& lido);

// Q_ContaContabil's row for the commitment and the company.
struct ContaContabilLida {
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0; // how many cost objects the account carries
    Variant objetoCusto{};     // the one cost object when there is exactly one
    std::string descricaoObjetoCusto{};
};
// What verifica_conta_contabil does to the cost object.
struct ObjetoCustoDaConta {
    bool preenche = false; // take the account's single cost object
    bool limpa = false;    // empty code and description
    bool aberto = false;   // writable, button enabled
};
ObjetoCustoDaConta DecideObjetoCusto(const std::optional<ContaContabilLida>& conta);
inline constexpr const char* kObjetoCustoDesativado = "Objeto de Custo Desativado!!";

// ---- the bank account -----------------------------------------------------

enum class AcaoNumeroConta { Limpa, BuscaPorNumero, Pesquisa };
// After the account number was typed: an empty number clears the account,
// one match (or none) is read by number, two or more open the lookup.
AcaoNumeroConta DecideNumeroConta(const std::string& numero, int quantidade);
inline constexpr const char* kContasRepetidas =
    "Existem várias contas correntes com o número informado..\r Informe a conta corrente "
    "desejada na pesquisa a seguir!";

// The account row as ValidaContaCorrente reads it, with the names of the
// accounts it may move to.
struct ContaLida {
    std::string nome;
    double sequencial = 0;
    std::string numero;
    int codigoBanco = 0;
    int correspondente = 0; // the bank's flag
    double seqCorrespondente = 0;
    std::string numeroCorrespondente;
    int bancoCorrespondente = 0;
    int codigoEmpresa = 0;
    std::string nomeCorrespondente; // name of the account with the correspondent number
    std::string nomeBanco;          // the chosen bank's name
};

struct ContaDoTitulo {
    int codigoBanco = 0;
    double sequencialConta = 0;
    std::string numeroConta;
    bool baixado = false;
    int empresaLocal = 0;
};

struct ResultadoConta {
    std::string recusa{};                   // not empty: error box; the account is emptied
    bool verificou = false;                 // the account row was needed
    std::map<std::string, Variant> colunas; // column -> value written (Null: emptied)
    int oldBanco = 0;
    double oldConta = 0;
};
// Whether the check reads the account row: a number is there and the bank or
// the account changed since the last check. `lida` is that row (nullopt: none).
bool ContaPrecisaLeitura(const ContaDoTitulo& titulo, int oldBanco, double oldConta);
ResultadoConta ValidaContaCorrente(const ContaDoTitulo& titulo, int oldBanco, double oldConta,
                                   bool utilizaEmpresaLocal, const std::optional<ContaLida>& lida);

// ---- save checks ----------------------------------------------------------

struct Adiantamento {
    double valorAdiantamento = 0;
    TDateTime dataCriacao{};
    double valorPago = 0;    // rounded by the database
    double totalTitulos = 0; // the other reimbursing titles, rounded by the database
};
// Empty when the title fits within the advance.
std::string RecusaAdiantamento(double valor, const Adiantamento& adiantamento);

bool HabilitarDataEmissao(bool insercao, const std::string& origem, int diasEmissao);
// Empty when the issue date is within the window (or the window is off).
std::string RecusaDataEmissao(bool habilitado, TDateTime hoje, int dias, TDateTime emissao);

// What the before-post chain needs of the row and of the look-ups, in the
// order it asks.
struct FatosGravacao {
    bool insercao = false;
    std::string origem = "D";
    bool grupoEmpenhoReceita = true; // the commitment's group is R or I
    int planoContasUnificado = 0;
    int possuiObjetoCusto = 0;
    int possuiCentroCusto = 1;
    bool obrigatorioObjetoCusto = false;
    bool objetoCustoVazio = true;
    bool objetoCustoPermitido = false; // active and linked to the account
    bool empenhoPreenchido = true;
    bool contaContabilValida = true;
    std::string recusaConta{}; // ValidaContaCorrente's refusal
    std::string recusaAdiantamento{};
    bool clienteInativo = false, emitenteInativo = false, agenteInativo = false;
    std::string recusaEmissao{};
};

struct ResultadoGravacao {
    std::string recusa{}; // empty: the post goes on
    bool limpaObjetoCusto = false;
};
ResultadoGravacao VerificaGravacao(const FatosGravacao& fatos);

inline constexpr const char* kEspecieDesconhecida = "Espécie do título não cadastrada. Verifique!";
inline constexpr const char* kLocalDesconhecido = "Empresa local não cadastrada. Verifique!";
inline constexpr const char* kEmpresaNaoPermitida =
    "Empresa não cadastrada ou sem permissão para este usuário. Verifique!";
inline constexpr const char* kOrigemFaturamento = "Não é possível incluir títulos com a Origem Faturamento!";
inline constexpr const char* kObjetoCustoObrigatorio = "Objeto de Custo Obrigatório";
inline constexpr const char* kObjetoCustoNaoPermitido =
    "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
inline constexpr const char* kContaContabilInvalida =
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
    "necessário configurá-la no cadastro de Plano de Contas! ";
inline constexpr const char* kContaInvalida = "Conta corrente inválida ou não pertence ao banco informado!";
inline constexpr const char* kContaOutraEmpresa =
    "A Conta Corrente informada pertence a outra empresa. Por favor verifique!";
std::string MensagemInativo(const std::string& papel); // "Cliente", "Emitente", "Agente", "Cedente"
std::string MensagemGrupoEmpenho(int planoContasUnificado);

// ---- a new title ----------------------------------------------------------

struct PadraoInsercao {
    double chave = 0;
    int empresaLista = 0;
    int empresaAtual = 0;
    TDateTime hoje{};
    bool contratoAberto = false;
};
struct ValoresInsercao {
    double chave = 0;
    int empresa = 0;
    int empresaLocal = 0;
    bool preencheLocal = true; // run the local company's exit step
    std::string origem = "D";
    int manual = 1;
    std::string situacao = "P";
    std::string descricaoSituacao = "Pendente";
    TDateTime emissao{};
    double valorFechamentoCambio = 0;
    std::string numeroTituloBanco = ".";
};
ValoresInsercao ValoresDeInsercao(const PadraoInsercao& padrao);

// ---- instalments -----------------------------------------------------------

inline constexpr const char* kDigiteParcelas = "Digite a quantidade de parcelas !";
// An instalment's number has three digits.
inline constexpr int kMaximoParcelas = 999;
inline constexpr const char* kDiasInvalidos = "Digite a quantidade de dias entre as parcelas !";
inline constexpr const char* kValorContratoDiferente =
    "Valor total parcelas diferente do valor do contrato !";
inline constexpr const char* kParcelaDuplicada =
    "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
    "espécie e empresa!";
inline constexpr const char* kParcelasGeradas = "Parcelas geradas com sucesso !";

// The title number cut at the company's separator ("/" and "-" both count
// as one): the text before the first separator and the instalment after it,
// up to a second one; "1" when there is none.
struct NumeroParcelado {
    std::string prefixo;
    std::string parcela;
    // What follows a third separator, as a complementary title keeps it.
    std::string sufixo{};
};
NumeroParcelado DivideNumeroTitulo(const std::string& numero, const std::string& separador);
// The first new instalment: the title's own plus one, 1 when it is no number.
int PrimeiraParcela(const std::string& parcela);
// A whole number typed in a field; nullopt for anything else.
std::optional<int> Inteiro(const std::string& texto);
// How many copies are made: N standalone; with a contract the title is the
// first instalment, and N times its value must be the contract's (in cents).
struct QuantidadeParcelas {
    int copias = 0;
    std::string recusa;
};
QuantidadeParcelas ContaParcelas(int n, double valorTitulo, std::optional<double> valorContrato);
// The copies' due dates: "Fixo" keeps the first due date, otherwise each
// falls `dias` after the one before.
std::vector<TDateTime> VencimentosParcelas(TDateTime original, int copias, bool fixo, int dias);

// ---- collection instructions --------------------------------------------------

inline constexpr const char* kInstrucaoInvalida = "A instrução de cobrança informada não é válida.";
inline constexpr const char* kSemInstrucao =
    "É necessário informar uma instrução de cobrança! Por Favor verifique! .";
inline constexpr const char* kInstrucaoDevolucao =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução "
    "Financeira) para efetuar a manutenção da instrução.";
inline constexpr const char* kSemComplemento =
    "É necessário preencher o complemento para esta instrução! Por Favor verifique! .";
inline constexpr const char* kComplementoNaoData =
    "O complemento desta instrução deve ser uma data (dd/mm/aaaa)!";
inline constexpr const char* kOrdemExclusaoInstrucao =
    "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
    "excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser "
    "excluída.";
inline constexpr const char* kSemPermissaoExcluirInstrucao =
    "Usuário não possui permissão para excluir a Instrução !";
inline constexpr const char* kMascaraData = "99/99/0000";

// The permission refusal: on delete without the kind's description, on exit
// and post with it.
std::string MensagemPermissaoInstrucao(const std::string& usuario,
                                       const std::optional<std::string>& descricao);
// An instruction that changes the collection species belongs to the
// instruction screen.
std::string MensagemInstrucaoEspecie();

// The instruction grid's buttons.
struct InstrucaoCorrente {
    bool existe = false;
    bool remessa = false; // carried by a remittance
    bool retorno = false; // answered by a return
    bool necessitaAprovacao = false;
    std::string situacaoAprovacao;
};
struct EstadoGradeInstrucao {
    bool exclui = false;
    bool modifica = false;
};
EstadoGradeInstrucao EstadoDaGradeInstrucao(const InstrucaoCorrente& i, bool consulta,
                                            int aprovacaoPagamento);

// What the before-post step reads of the instruction and its kind.
struct FatosInstrucao {
    bool codigoPreenchido = false;
    int permissao = 1;
    std::string descricao;
    std::string campoModificacao;
    bool devolucao = false;         // ID_BOLETIM_OCORRENCIA_DEV filled
    bool complementoAberto = false; // the kind asks for a complement
    std::string tipoComplemento;
    std::string complemento;
};
struct RecusaInstrucao {
    std::string texto; // empty: the instruction may be stored
    MsgDlgType tipo = MsgDlgType::Error;
    std::string titulo; // the box's caption, when it has its own
    bool focaCodigo = false;
};
RecusaInstrucao VerificaInstrucao(const FatosInstrucao& f, const std::string& usuario);

// Title-changing instructions go newest first; a goods return keeps its own.
std::string RecusaExclusaoInstrucao(bool atualizaTitulo, std::optional<TDateTime> ultimaCriacao,
                                    TDateTime criacao, bool devolucao);

// The complement field as the kind leaves it.
struct EstadoComplemento {
    bool aberto = false;         // enabled and white
    bool somenteLeitura = false; // shown, not typed
    std::string mascara;
    std::optional<std::string> valor; // written into the row
};
EstadoComplemento ComplementoDaInstrucao(int temComplemento, const std::string& tipoComplemento);

// ---- follow-up notes ------------------------------------------------------------

inline constexpr const char* kComentarioSoAutor =
    "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!";
std::string MensagemExcluirComentario();
// Only the note's author changes it (users compared trimmed, in upper case).
bool PodeAlterarComentario(const std::string& autor, const std::string& usuario);
// The sales parameters: the author deletes a note when BO_PERMITE_USUARIO_EXCLUIR
// is 1, the collection users listed when BO_PERMITE_OUTROS_EXCLUIR is 1.
bool PodeExcluirComentario(int permiteUsuario, int permiteOutros, const std::string& autor,
                           const std::string& usuario, bool usuarioListado);
// A note stored as rich text ("{\rtf"), as its plain text: "\par" a line
// break, "\'hh" a Windows-1252 character, the header groups dropped. Any
// other text comes back as it is.
std::string TextoDoRtf(const std::string& texto);

// ---- settlement history summary ---------------------------------------------------

// The two foreign-currency "Liquidado" columns of the summary. Symbols are
// empty when the currency is absent: the configured foreign currencies
// (CONFIG_ZANTO) and the currencies of the first two receipts in a currency
// other than the national one.
struct MoedasDoResumo {
    std::string configurada1, configurada2;
    int contaMoedaInternacional = 0;
    std::string recebida1, recebida2;
};
struct ColunaLiquidado {
    bool visivel = false;
    std::string titulo;
    bool operator==(const ColunaLiquidado&) const = default;
};
// Nothing foreign configured nor received: both hidden; no receipt in a
// foreign currency and no international account (1): both shown with the
// configured symbols; else each shown with its receipt currency only.
std::pair<ColunaLiquidado, ColunaLiquidado> ColunasLiquidado(const std::string& titulo,
                                                             const MoedasDoResumo& moedas);

// A title received in full (nothing open, something received in any of the
// summary's currencies) shows no rate of today: true when the row's rate
// must become 0 (it is not 0 already).
bool ZeraCotacaoHoje(double valorAberto, double liquidoNacional, double liquidoE1, double liquidoE2,
                     const std::optional<double>& cotacaoHoje);

// ---- negotiation batch -----------------------------------------------------------

// The batch's marks: none for an associated company's batch; else "Banco"
// when it names a bank, "Factoring" when it names a factoring company.
struct MarcasBordero {
    bool banco = false, factoring = false;
    bool operator==(const MarcasBordero&) const = default;
};
MarcasBordero MarcasDoBordero(bool coligada, bool banco, bool factoring);

// ---- commission ------------------------------------------------------------------

// The titles a conversion moved the commission to, one line each:
// "<number>, chave <key>" ended by a carriage return.
struct TituloDestinoComissao {
    std::string numero;
    double chave = 0;
};
std::string TextoComissaoTransferida(const std::vector<TituloDestinoComissao>& destinos);

// ---- complementary and substitute boletos --------------------------------------

// What Complementar ("C") or Substituir ("S") does for the title, checked in
// order: a stored boleto, the invoice check (done by the screen), a title
// that came from a substitute or complementary boleto, the settlement
// history, then the bank-withdrawal instruction and the updated value.
struct EntradaBoletoComplementar {
    char operacao = 'C';
    bool temBoleto = false;
    bool notaAutorizada = true;
    bool originadoDeBoleto = false; // a conversion of origin "B" made the title
    bool temHistorico = false;
    bool retiradaBanco = false; // possui_retirada_banco is 1
    double valorAtualizado = 0;
    std::string instrucaoCancelamento;
};
struct SaidaBoletoComplementar {
    enum Acao { Abre, Informa, Erro, NotaNaoAutorizada, Nada } acao = Nada;
    std::string mensagem;
    bool operator==(const SaidaBoletoComplementar&) const = default;
};
SaidaBoletoComplementar ChecaBoletoComplementar(const EntradaBoletoComplementar& e);

// The number proposed for a complementary or substitute title: the next
// instalment of the source's number (formatada(prefix, instalment), the
// prefix being the instalment's own text when the number has none), with
// "/" and the suffix after it when there is one; while that number is taken
// the one after it, and so on. Raises after `limite` taken candidates.
std::string ProximoNumeroTitulo(const std::string& numero, const std::string& separador,
                                const std::function<std::string(const std::string&, int)>& formatada,
                                const std::function<bool(const std::string&)>& tomado, int limite = 1000);

} // namespace zanto::receivables
