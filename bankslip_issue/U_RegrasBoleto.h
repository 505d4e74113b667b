// The slip engine's rules that need no database: which titles a run lists
// and sends, how a title row fills the slip object, the instruction lines
// and their placeholders, the stored file names and e-mail tags, the
// homologation snapshot and the nosso-número range warning.
//
// The engine (U_EdocImpressaoBoleto) reads its queries into TLinhaBoleto
// rows and hands them here, so every rule can be tested on plain rows.
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/variant.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zanto::cb {
class TcbTitulo;
}

namespace zanto::bankslip_issue {

// One row of a query by column name; names are matched without regard to
// case, as the queries' field lookups are. An absent column reads as Null.
class TLinhaBoleto {
public:
    TLinhaBoleto() = default;
    TLinhaBoleto(std::initializer_list<std::pair<std::string, Variant>> colunas);

    void Set(std::string_view coluna, Variant valor);
    Variant operator[](std::string_view coluna) const;
    bool Nulo(std::string_view coluna) const { return (*this)[coluna].isNullOrEmpty(); }
    std::string Texto(std::string_view coluna) const; // Null as ""
    double Numero(std::string_view coluna) const;     // Null as 0
    int Inteiro(std::string_view coluna) const;       // Null as 0
    bool Vazia() const { return colunas_.empty(); }

private:
    std::map<std::string, Variant> colunas_;
};

// A query number as money: the number × 10000 rounded to the nearest
// integer, halves to even. Null is 0.
Currency DinheiroDe(const Variant& valor);

// The first n characters (not bytes) of a UTF-8 text.
std::string CortaCaracteres(std::string_view texto, std::size_t n);

// ---- selection and per-title flags ---------------------------------------------------

// The optional block of the title query a run keeps and the order it appends.
struct TSelecaoTitulos {
    std::string trecho;  // "CRITERIO-00" (titles of key 10) or "CRITERIO-01" (invoices of key 9)
    std::string orderBy; // appended to the query text
};
TSelecaoTitulos SelecaoPorOrigem(std::string_view origem);

// Send, list and output flags of one title. They live for one run and start
// false; a title may leave them as the previous one did.
struct TFlagsTitulo {
    bool enviar = false;
    bool listar = false;
    bool saida = false;
};
// `existeBoleto` is asked only when the rule needs it.
void DecideFlagsTitulo(TFlagsTitulo& flags, std::string_view origem, bool enviar,
                       int naoEmiteBoletoFaturamento, int enviaApenasSeNaoExistir,
                       const std::function<bool()>& existeBoleto);

// What the lookup of a stored slip decides when `regerar` is false.
struct TReusoBoleto {
    bool encontrado = false;
    bool resultadoDefinido = false; // the run's result is set to `resultado`
    bool resultado = false;
    bool desligaSaida = false;   // output flag := false
    bool desligaRegerar = false; // regerar := false for the rest of the run
};
// `caminhoArmazenado`: the path carregarBoleto gave (empty: none stored);
// `enviaArmazenado` e-mails the stored slip (only for Operacao "N").
TReusoBoleto DecideReuso(std::string_view operacao, const std::string& caminhoArmazenado,
                         const std::function<bool()>& enviaArmazenado);

enum class TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };
struct TChamadaGerar {
    std::string origem;
    std::string operacao;
};
// GerenciarGeracaoBoleto's origin and operation; `segundaOpcaoEdoc`: the
// e-document manager screen is showing with its second option visible.
TChamadaGerar ChamadaGerenciamento(TOperacaoBoleto operacao, bool segundaOpcaoEdoc);

// ---- instruction lines and placeholders ----------------------------------------------

// Lookups the placeholders need; each may raise, and the placeholder's step
// then leaves the text as it was.
class TConsultasInstrucao {
public:
    virtual ~TConsultasInstrucao() = default;
    virtual std::string NumeroNota(double sequencialTitulo) = 0;   // first linked invoice, "" when none
    virtual std::string NumeroPedido(double sequencialTitulo) = 0; // first linked order, "" when none
    // The title's customer and agent codes; both "" when the title is not found.
    virtual std::pair<std::string, std::string> ClienteAgente(double sequencialTitulo) = 0;
};

// The per-title flags the observation placeholders set.
struct TFlagsObservacao {
    int valorAbatimento = 0; // "<valor abatimento>" was replaced
    int diasProtesto = 0;    // "<dias protesto>" was replaced
};

// Replaces the placeholders of an observation text in their order.
std::string SubstituiMarcadores(std::string texto, const TLinhaBoleto& titulo, int gerarObsPadraoVariaveis,
                                int opcaoValor, TConsultasInstrucao& consultas, TFlagsObservacao& flags);

struct TContextoInstrucoes {
    const TLinhaBoleto& titulo;
    const TLinhaBoleto* observacao; // Q_Observacao_Banco's row, null when none
    const TLinhaBoleto& cedente;    // Q_DadosCedente
    std::string metodoFaturamento;
    std::string bancoCorrespondente; // the slip's, as text
    int opcaoValor = 0;
};
struct TResultadoInstrucoes {
    bool temObservacao = false;
    std::string observacaoSubstituida; // the text after the placeholders
    std::string observacaoOriginal;    // as read (V_ObservacaoBoleto)
};
// Clears and fills the slip's instructions and its standard-lines flag, and
// sets the species where the billing method asks for it.
TResultadoInstrucoes MontaInstrucoes(cb::TcbTitulo& boleto, const TContextoInstrucoes& ctx,
                                     TConsultasInstrucao& consultas, TFlagsObservacao& flags);

// The eight stored lines of at most 70 characters each: cut from the
// observation at each full stop when it is not blank, else the first eight
// instructions.
std::vector<std::string> OitoLinhas(const std::string& observacaoSubstituida,
                                    const std::vector<std::string>& instrucoes);

// ---- filling the slip ------------------------------------------------------------------

struct TContextoPreenchimento {
    const TLinhaBoleto& titulo;     // the title query's current row
    const TLinhaBoleto& agencia;    // Q_AgenciaBoleto
    const TLinhaBoleto& cedente;    // Q_DadosCedente
    const TLinhaBoleto& parametros; // Q_Parametros (empty when no row)
    const TLinhaBoleto& financeiro; // Q_ParametrosFinanceiro (empty when no row)
    const TLinhaBoleto* observacao; // Q_Observacao_Banco (null when no row)
    std::string metodoFaturamento;
    std::string calculoMora;
    int opcaoValor = 0;
    std::string nossoNumero;
    TDateTime agora;
};
struct TResultadoPreenchimento {
    std::string dadosAgencia; // V_DadosAgenciaBoleto
    std::string postoAgencia; // V_PostoAgencia
    TResultadoInstrucoes instrucoes;
};
// Fills a slip object that holds its design-time values.
TResultadoPreenchimento PreencheBoleto(cb::TcbTitulo& boleto, const TContextoPreenchimento& ctx,
                                       TConsultasInstrucao& consultas, TFlagsObservacao& flags);

// The bank Q_Observacao_Banco is read for: the slip's correspondent bank
// when it has one, else the title's bank.
double BancoDaObservacao(const std::string& bancoCorrespondente, double codigoBanco);

// The wallet printed on the slip.
std::string CarteiraBoleto(const TLinhaBoleto& titulo, const std::string& metodoFaturamento);

// ---- storing, e-mailing ------------------------------------------------------------------

// "Tit" + key + the digits of the date and time as the short date and long
// time write them + ".pdf".
std::string NomeArquivoBoletoPadrao(double sequencialTitulo, TDateTime agora);
// A stored file name as a bare name: folders, ".." and control characters
// dropped; blank gives the default name.
std::string NomeArquivoArmazenado(const std::string& nomeArquivo, double sequencialTitulo, TDateTime agora);
// The entity's financial addresses joined by ";".
std::string JuntaEmails(const std::vector<std::string>& emails);
// The notification tags in the order the queue gets them; "<LISTA_ANEXO>"
// only with an attachment.
std::vector<std::pair<std::string, std::string>> TagsNotificacao(const TLinhaBoleto& dadosEmail,
                                                                 const std::string& nomeAnexo);
// The merged file is opened (true) or printed (false).
bool AbreSaida(const Variant& modoEmissaoDocumento, int imprimir);

// ---- homologation snapshot -------------------------------------------------------------

struct TCampoHomologacao {
    const char* valor;   // the column (or the engine's text) taken
    const char* legenda; // recorded as campo_alterado
};
// The 58 values of version 1, in order.
const std::vector<TCampoHomologacao>& CamposHomologacao();

struct TTextosHomologacao {
    std::string observacao;   // V_ObservacaoBoleto
    std::string postoAgencia; // V_PostoAgencia
    std::string dadosAgencia; // V_DadosAgenciaBoleto (six values joined by "|")
};
std::string MontaChaveHomologacao(const TLinhaBoleto& titulo, const TLinhaBoleto& financeiro,
                                  const TLinhaBoleto& parametros, const TTextosHomologacao& textos);
// The snapshot's texts from the agency row and the bank's observation row
// (null: none), which the slip's filling reads alike; no nosso número needed.
TTextosHomologacao TextosDaHomologacao(const TLinhaBoleto& agencia, const TLinhaBoleto* observacao);

struct TDivergencia {
    std::string campo;
    std::string antigo;
    std::string novo;
    bool operator==(const TDivergencia&) const = default;
};
// The divergences between the approved snapshot and the current one;
// `contagemDiferente` is set when the value counts differ.
std::vector<TDivergencia> ComparaChaves(const std::string& aprovada, const std::string& atual,
                                        bool& contagemDiferente);

// ---- nosso-número range -----------------------------------------------------------------

struct TAvisoFaixa {
    bool resultado = false; // the next number lies beyond the range's end
    bool mostra = false;
    std::string mensagem;
};
// From the range query's row (no row: an empty one).
TAvisoFaixa AvisoFaixaNossoNumero(const TLinhaBoleto& faixa);

Variant IifVariant(const Variant& valor, const Variant& comparando, const Variant& igual,
                   const Variant& diferente);

} // namespace zanto::bankslip_issue
