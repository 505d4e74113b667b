// The contract screens' rules that need no screen and no database: the
// screens gather the row and the facts they look up, these decide.
#pragma once

#include "platform/core/datetime.h"
#include "platform/core/variant.h"
#include "shell/U_ArquivoAnexo.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::contracts {

// ---- types ----------------------------------------------------------------

// The list's DESC_TIPO_CONTRATO: "Contrato a Pagar", ... "Outros".
std::string DescricaoTipoLista(std::string_view tipo);
// The record screen's type exit names any type it does not know "Contrato a
// Receber", as its own query does.
std::string DescricaoTipoRegistro(std::string_view tipo);

inline constexpr const char* kDescricaoCapitalGiro = "Contrato de Capital de Giro";

// ---- search ----------------------------------------------------------------

struct ControlesBusca {
    Variant empresa{};     // the company selector's key
    Variant dataInicial{}; // the three date edits
    Variant dataFinal{};
    Variant dataBase{};
    std::string tipo{};      // the type filter's text
    bool pendentes = true;   // "Pendentes"
    bool liquidados = false; // "Liquidados"
};

struct ParametrosBusca {
    Variant codigoEmpresa{};
    Variant dataInicial{};
    Variant dataFinal{};
    Variant dataBase{};
    std::int64_t idTipoContrato = 0;
    int filtrarPendentes = 0;
    int filtrarLiquidados = 0;
};

inline constexpr const char* kMsgTipoNaoNumerico = "O tipo de contrato deve ser um número inteiro.";

// The list's parameters; an empty type text is every type. A type text that
// is no whole number gives nothing (the caller refuses with
// kMsgTipoNaoNumerico and keeps the list as it was).
std::optional<ParametrosBusca> ParametrosDaBusca(const ControlesBusca& controles);

// ---- the contract row --------------------------------------------------------

// The columns of one contract row the rules read or write, by field name
// (upper case). A missing column reads as Null.
using Linha = std::map<std::string, Variant>;

Variant Coluna(const Linha& linha, const std::string& nome);

// What after insert gives a new row: key, bank number, company, index 1
// "Real", the zero values.
Linha ValoresAposInsercao(std::int64_t idContrato, const Variant& empresa);

// ---- before post --------------------------------------------------------------

// An accounting account found by number for the row's company.
struct ContaEncontrada {
    Variant codigo{};
    bool ativa = true;
    bool possuiFilhos = false;
};

// The facts the checks need, looked up by the screen beforehand. An entity
// fact is nullopt when the code names no row; it is only read when the code
// is filled and not 0.
struct FatosAntesGravar {
    std::string tipo{};       // the type last resolved by the record screen
    Variant valorLiquidado{}; // the list's expressions at the base date
    Variant valorAberto{};
    std::optional<ContaEncontrada> conta{};
    std::optional<bool> fornecedorAtivo{}; // the supplier's entity is active
    std::optional<bool> clienteAtivo{};
    Variant prazoInformado{}; // the record screen's term spin box
};

struct ResultadoAntesGravar {
    // Empty when the row may be posted; else the message of the first check
    // that failed.
    std::string recusa{};
    // The row with what the checks wrote (also when refused: what was
    // written before the refusal stays in the edit buffer).
    Linha linha{};
};

// Messages of the checks, in their order.
inline constexpr const char* kMsgContaInativa = "A conta contábil não está ativa !";
inline constexpr const char* kMsgContaNaoUltimoNivel = "A conta contábil não é do último nível !";
inline constexpr const char* kMsgTipoVazio = "O Campo \"Tipo\" deve ser preenchido!";
inline constexpr const char* kMsgFornecedorVazio = "O Campo \"Fornecedor\" deve ser preenchido!";
inline constexpr const char* kMsgClienteVazio = "O Campo \"Cliente\" deve ser preenchido!";
inline constexpr const char* kMsgDataVazia =
    "O Campo \"Data Contrato\" da aba \"Dados Contrato\" deve ser preenchido!";
inline constexpr const char* kMsgDataCreditoVazia =
    "O Campo \"Data Crédito\" da aba \"Capital de Giro\" deve ser preenchido!";
inline constexpr const char* kMsgPrazoVazio =
    "O Campo \"Prazo\" da aba \"Capital de Giro\" deve ser preenchido!";
inline constexpr const char* kMsgVencimentoVazio =
    "O Campo \"Vencimento\" da aba \"Dados Contrato\" deve ser preenchido!";
inline constexpr const char* kMsgValorVazio =
    "O Campo \"Valor\" da aba \"Dados Contrato\" deve ser preenchido!";
inline constexpr const char* kMsgValorBrutoVazio =
    "O Campo \"Valor Bruto\" da aba \"Capital de Giro\" deve ser preenchido!";
inline constexpr const char* kMsgDescricaoVazia =
    "O Campo \"Descrição\" da aba \"Dados Contrato\" deve ser preenchido!";
inline constexpr const char* kMsgFornecedorInexistente = "Fornecedor inexistente ou inativo !";
inline constexpr const char* kMsgClienteInexistente = "Cliente inexistente ou inativo !";
inline constexpr const char* kMsgFornecedorInativado =
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* kMsgClienteInativado =
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
inline constexpr const char* kMsgSemProduto = "Atenção! Não foi informado nenhum produto financeiro vigente "
                                              "para o banco e conta corrente. Por favor verifique.";

// Whether a party code is filled and not 0 (the entity checks run then).
bool CodigoInformado(const Variant& codigo);

// The checks before a contract row is posted, in their order.
ResultadoAntesGravar ChecaAntesGravar(const Linha& linha, const FatosAntesGravar& fatos);

// ---- type layout ------------------------------------------------------------------

// How the record screen lays itself out for a type.
struct LayoutTipo {
    std::string tipo{};              // "FO", "CL", "DP", "CG" or "" for any other
    bool dadosContrato = true;       // tab shown and enabled
    bool fornecedor = true;          // supplier field and button enabled
    bool fornecedorCorJanela = true; // window colour (else menu)
    bool cliente = false;
    bool clienteCorJanela = false;
    std::vector<std::string> limpa{}; // columns emptied on the row
    std::string descricao{};          // written into DESCRICAO when not empty
    bool pagar = true;                // "Títulos a Pagar"
    bool receber = false;             // "Títulos a Receber"
    bool capitalGiro = false;         // shown and enabled
    bool paineisContaGrupo = true;    // account and group/quota panels
    bool colunasNota = false;         // "Nota Entrada", "Data Entrada"
    std::string abaAtiva = "Tab_Contrato";
    bool prazoDoRegistro = false; // the spin box takes CAPITAL_PRAZO (else cleared)
};

// The layout rows, FO, CL, DP, CG and the one for every other type.
const std::vector<LayoutTipo>& TabelaLayouts();
// The row of a type; an empty or unknown type takes the last.
const LayoutTipo& LayoutDoTipo(std::string_view tipo);

// ---- blocks ------------------------------------------------------------------------

struct HistoricoFornecedor {
    std::int64_t sequencial = 0;
    std::string tipo{};
};
struct HistoricoCliente {
    TDateTime data{};
    std::int64_t id = 0;
    std::string tipo{};
};

// The supplier's latest row by sequence is a block ("B").
bool FornecedorBloqueado(const std::vector<HistoricoFornecedor>& historico);
// Among the client's rows of the latest day, the greatest id decides.
bool ClienteBloqueado(const std::vector<HistoricoCliente>& historico);

// ---- bank account --------------------------------------------------------------------

struct ContaCorrente {
    std::int64_t sequencial = 0;
    std::int64_t banco = 0;
    std::int64_t empresa = 0;
    std::string numero{};
};

enum class ResolucaoConta { Nenhuma, Uma, Varias };

struct ContaResolvida {
    ResolucaoConta resolucao = ResolucaoConta::Nenhuma;
    std::int64_t sequencial = 0; // when one
};

// The typed account number among the accounts of the row's bank and company:
// one is taken, several open the lookup, none is refused.
ContaResolvida ResolveConta(const std::vector<ContaCorrente>& contas, std::int64_t banco,
                            std::int64_t empresa, std::string_view numero);

inline constexpr const char* kMsgContaNaoEncontrada =
    "Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!";
inline constexpr const char* kMsgBancoNaoInformado = "O Banco não foi informado. Por favor Verifique!";

// ---- financial product --------------------------------------------------------------

struct ProdutoFinanceiro {
    std::int64_t id = 0;
    TDateTime inicioVigencia{};
    std::string descricao{};
    Variant percentualCdi{};
    Variant spread{};
};

// What the automatic product step sees.
struct EstadoProduto {
    bool inserindo = false;                    // the row is being inserted (else edited)
    Variant produto{};                         // ID_PRODUTO_FINANCEIRO
    Variant banco{}, conta{}, data{};          // CAPITAL_CODIGO_BANCO, CAPITAL_CONTA_CORRENTE, DATA
    Variant bancoOld{}, contaOld{}, dataOld{}; // held when the fields were entered
};

// Whether the automatic product step looks a product up.
bool BuscaProdutoAutomatico(const EstadoProduto& estado);

// The newest product whose validity starts strictly before the date.
std::optional<ProdutoFinanceiro> EscolheProduto(const std::vector<ProdutoFinanceiro>& candidatos,
                                                TDateTime data);

// ---- print -----------------------------------------------------------------------------

// The report's statement: after a column click the list's text ordered by
// that column (ID_CONTRATO when none was clicked); after the filter dialog
// the text as the filter left it. With `soMostrados` (the grid's own filter
// is on) only the contracts whose keys the print put into the scratch
// IN-list (key 0) are kept.
std::string SqlDoRelatorio(const std::string& textoLista, int ordenacao, const std::string& pOrdenacao,
                           bool soMostrados = false);

// ---- titles of a contract ------------------------------------------------------------

// The number proposed for a new payable of the contract: the contract's id,
// "-" and the first of count + 1, count + 2 ... that no stored payable of the
// contract carries (after a deletion the count alone would repeat one).
std::string NumeroTituloPagar(std::int64_t idContrato, const std::vector<std::string>& numerosDoContrato);

// A payable made by a contract is "P" for an expenses contract ("DP") and
// "T" for any other; a receivable is always "T".
std::string OrigemTituloPagar(std::string_view tipoContrato);
inline constexpr const char* kOrigemTituloReceber = "T";

struct EspecieTitulo {
    double sequencial = 0;
    std::string codigo{};
    std::string descricao{};
};
// "DUP" first, then "TIT", then the first of the others, as listed.
std::optional<EspecieTitulo> EspeciePreferida(const std::vector<EspecieTitulo>& especies);

// The contract's exchange closing goes to a new title only with a rate that
// is filled and not 0.
bool CopiaFechamentoCambio(const Variant& valorFechamentoCambio);

// A title of the tab: "Liquidado" once settled, else "Aberto" when due on or
// after the base date (whole days), else "Vencido".
std::string SituacaoTitulo(const Variant& dataBaixa, const Variant& vencimento, TDateTime dataBase);

// ---- attachments --------------------------------------------------------------------------

// The chosen file's name without its folder ("/" or "\" separated).
std::string NomeSemPasta(std::string_view caminho);

// The stored file's name and where it is written for opening: the shell's
// (shell/U_ArquivoAnexo.h), shared with the title attachments.
using shell::CaminhoDoAnexo;
using shell::kMsgNomeAnexoInvalido;

} // namespace zanto::contracts
