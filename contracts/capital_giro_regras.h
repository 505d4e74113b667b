// The working-capital loan's rules that need no screen: the contract's
// amortization fields, the instalment schedule, the checks before the
// instalments are generated and the decisions of the interest pass.
//
// Watch out: two roundings meet here. The contract's amortization goes
// through TruncaDecimais (an exact half to the even cent) while each
// instalment's goes half away from zero with the remainder on the last, so
// a value that does not split into whole cents shows a contract amortization
// other than the last instalment's.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::contracts {

// ---- the contract's amortization fields --------------------------------------------

struct AmortizacaoContrato {
    double taxa = 0;           // CAPITAL_TAXA
    Variant prazo{};           // CAPITAL_PRAZO: the term spin box as it is
    double amortizacao = 0;    // CAPITAL_VALOR_AMORTIZACAO
    double parcela = 0;        // CAPITAL_PARCELA
    double jurosApropriar = 0; // CAPITAL_JUROS_APROPRIAR
};

// From the gross value, the term spin box (Null when empty; 0 or less counts
// as one month) and the contract's CAPITAL_JUROS.
AmortizacaoContrato CalculaCapitalGiro(const Variant& valor, const Variant& prazo, const Variant& juros);

// ---- the schedule --------------------------------------------------------------------

struct ParcelaCapital {
    int numero = 0;
    TDateTime vencimento{};
    Currency amortizacao{};
};

struct Cronograma {
    std::vector<ParcelaCapital> parcelas{};
    std::string recusa{}; // set when the value cannot be split over the term
};

// n instalments, the first on `primeiroVencimento` and each later one a month
// after the one before it (SomaMeses, so a day clamped by a short month stays
// clamped); each amortizes valor / n in cents, halves away from zero, and the
// last takes what is left. A split that leaves the last negative is refused.
Cronograma CronogramaCapitalGiro(Currency valor, int prazo, TDateTime primeiroVencimento);

std::string MsgValorNaoDivide(Currency valor, int prazo);

// ---- checks before generating ------------------------------------------------------------

enum class CampoCapital { Prazo, Valor, Data, DataCredito, ContaCorrente, Banco };

struct CamposCapital {
    Variant prazo{};         // the term spin box
    Variant valor{};         // VALOR
    Variant data{};          // DATA
    Variant dataCredito{};   // CAPITAL_DATA_CREDITO
    Variant contaCorrente{}; // CAPITAL_CONTA_CORRENTE, the chosen account's key
    Variant banco{};         // CAPITAL_CODIGO_BANCO
};

struct RecusaCampo {
    CampoCapital campo;
    std::string mensagem;
};

inline constexpr const char* kMsgInformePrazo = "Atenção! Informe o Prazo para ser Calculado! ";
inline constexpr const char* kMsgInformeValorBruto = "Atenção! Informe o Valor Bruto. Por Favor! ";
inline constexpr const char* kMsgInformeDataEmissao =
    "Atenção! Informe a Data de Emissão para ser Gerada as Parcelas! ";
inline constexpr const char* kMsgInformeDataCredito =
    "Atenção! Informe a Data de Crédito para ser Gerada as Parcelas! ";
inline constexpr const char* kMsgInformeContaCorrente =
    "Atenção! Informe a Conta Corrente para ser Gerada as Parcelas! ";
inline constexpr const char* kMsgInformeBanco = "Atenção! Informe o Banco para ser Gerada as Parcelas! ";

// The first check that fails, in order; nothing when all hold. A value that
// reads as no number fails its check.
std::optional<RecusaCampo> ValidaCamposCapitalGiro(const CamposCapital& campos);

struct TipoContratoTitulo {
    Variant fornecedor{}; // CODIGO_FORNECEDOR_TIT
    Variant conta{};      // CODIGO_CONTA_CONTABIL_TIT
    Variant prefixo{};    // PREFIXO_DOCUMENTO_TIT
};

inline constexpr const char* kMsgTipoSemFornecedor =
    "Atenção! Informe o Fornecedor para a Geração do Título no Cadastro de Tipo Contrato! ";
inline constexpr const char* kMsgTipoSemConta =
    "Atenção! Informe a Conta Contabil para a Geração do Título no Cadastro de Tipo Contrato! ";
inline constexpr const char* kMsgTipoSemPrefixo =
    "Atenção! Informe o Prefixo para a Geração do Título no Cadastro de Tipo Contrato! ";

// Empty when the type can make the instalments' titles, else its message.
std::string RecusaTipoContratoTitulo(const TipoContratoTitulo& tipo);

// ---- generating and the interest pass ----------------------------------------------------

inline constexpr const char* kMsgConfirmaGerar = "Atenção! Deseja Realmente Gerar Parcela? ";
inline constexpr const char* kMsgConfirmaExcluir = "Atenção! Deseja Realmente Excluir Parcelas? ";
inline constexpr const char* kMsgParcelasBaixadas =
    "Atenção! Os Títulos Pagar estão Baixados não podem ser Excluídos! ";
inline constexpr const char* kMsgVencimentoPrimeira =
    "Atenção! É necessário informar a Data de Vencimento da 1ª Parcela. Por favor, verifique.";
inline constexpr const char* kMsgFalhaJuros = "Falha ao Calcular os Juros -> ";
inline constexpr const char* kMsgJaPossuiParcelas = "O contrato já possui parcelas geradas.";

// The instalments were written but the loan's list, read again, does not
// show them all (a company without parameters, an instalment without its
// title): they stay, and "Gerar Parcelas" refuses a second set.
std::string MsgParcelasNaoListadas(int listadas, int gravadas);

std::string MsgFormulaComErros(const Variant& idRotina, const Variant& nomeRotina);
std::string MsgSemIndice(const Variant& dataIndice);

// The trace workbook of the counter'th evaluation in `pasta` (ends in "/").
std::string ArquivoRastroJuros(std::string_view pasta, int contador);

enum class AcaoJuros { SemFormula, SemIndice, Avalia };

struct PassoJuros {
    AcaoJuros acao = AcaoJuros::SemFormula;
    bool avisa = false; // SemIndice: the warning shows on this row
    int contador = 0;   // Avalia: the trace file's number
};

// One generation run's interest pass: the rows come first to last.
class PassagemJuros {
public:
    PassoJuros Proximo(std::string_view formula, const Variant& valorCdi);

private:
    int contador_ = 1;
    bool avisado_ = false;
};

} // namespace zanto::contracts
