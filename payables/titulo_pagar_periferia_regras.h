// The rules of the payable title's side screens, without a widget: the
// instalment series (numbers, due dates, values, the cost split of a copy),
// the occurrences (the kind's exit, the complement checks, which occurrence
// may be deleted) and the purchase invoice's due-date origins. The screens
// feed them the rows' values and apply what they return.
#pragma once

#include "platform/core/datetime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::payables {

// ---- instalments -------------------------------------------------------------------

inline constexpr const char* kDigiteQuantidadeParcelas = "Digite a quantidade de parcelas !";
inline constexpr const char* kPrazoParcelasInvalido = "Digite o prazo em dias entre as parcelas !";
inline constexpr const char* kConfirmaParcelas = "Confirma a criação das parcelas?";
inline constexpr const char* kParcelaPagarDuplicada = "Operação não permitida! Já existe um título a pagar "
                                                      "com este mesmo número, fornecedor, espécie e empresa!";
inline constexpr const char* kParcelasPagarGeradas = "Parcelas geradas com sucesso !";
inline constexpr const char* kInformeEmpresaLocal = "É necessário informar a Empresa Local!  ";
inline constexpr const char* kInformeEmissao = "É necessário informar data de Emissão!  ";

// A whole number typed in an edit (blanks around it allowed); none for empty
// or any other text.
std::optional<int> InteiroDigitado(std::string_view texto);

// The count the show step writes: the text rounded to a whole number
// ("####"), empty below one half; a text that is no number stays as it is.
std::string TextoQuantidadeParcelas(std::string_view texto);

// A title number split as the server splits it: "/" read as "-", the text
// before the first "-" the prefix, after the second one the suffix, between
// them the instalment ("1" when empty). A number without separator is the
// prefix as a whole, instalment 1.
struct NumeroPagarDividido {
    std::string prefixo;
    std::string sufixo;
    std::string parcela;
};
NumeroPagarDividido DivideNumeroPagar(std::string_view numero);

// The numbers of the copies: prefix "-" n ("/" suffix), n counting on from
// the instalment (from 1 in contract mode, 0 otherwise, when the instalment
// is no whole number).
std::vector<std::string> NumerosDasParcelas(std::string_view numero, int copias, bool contrato);

enum class RegraVencimentoPagar { DataFixa, DiaFixo, ProjecaoDias };

// Due dates of the copies for "Data Fixa" (the base date each time) and
// "Projeção Dias" (i × dias after the base date); "Dia Fixo" is the
// server's month arithmetic and is not computed here (empty).
std::vector<TDateTime> VencimentosParcelasPagar(RegraVencimentoPagar regra, TDateTime base, int copias,
                                                int dias);

// The series for a count Q of a title of value V: Q copies, or in contract
// mode Q − 1 (the title is the first instalment) with the remainder R =
// contract − Q × V going to the last copy.
struct SerieParcelasPagar {
    int copias = 0;
    std::optional<double> resto;
};
SerieParcelasPagar SerieDeParcelas(int quantidade, double valor, std::optional<double> valorContrato);

// The value of copy i (1-based) of the series: V; the last copy of a
// contract V + R; outside contract mode the last copy the purchase
// invoice's remainder when it is above 0. A forecast copy ("Previsão")
// always V.
double ValorDaParcela(const SerieParcelasPagar& serie, int quantidade, int i, double valor, bool previsao,
                      std::optional<double> restoNota);

// A series none of whose copies is worth 0 or less, or the message naming
// the largest count that keeps them all above 0 (contract mode, the
// remainder on the last copy; a forecast takes V on every copy).
std::optional<std::string> RecusaSerieDeParcelas(int quantidade, double valor,
                                                 std::optional<double> valorContrato, bool previsao);

// The cost rows of a copy of value W from the source's rows: as they are
// when they add up to W (or to nothing); otherwise in proportion, in cents,
// the rounding left on the last row.
std::vector<double> CustosDaParcela(const std::vector<double>& origem, double valorCopia);

// ---- occurrences -------------------------------------------------------------------

inline constexpr const char* kInformeComplemento = "Por Favor informe o Complemento!";
inline constexpr const char* kComplementoDataInvalida =
    "O Complemento deve ser uma data válida (dd/mm/aaaa)!";
inline constexpr const char* kComplementoNumeroInvalido =
    "O Complemento deve ser um valor numérico (com vírgula decimal)!";
inline constexpr const char* kSemPermissaoExcluirOcorrencia =
    "Usuário não possui permissão para excluir a Ocorrência !";
inline constexpr const char* kOcorrenciaGeradaCVF =
    "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias "
    "Fixo. Por "
    "favor verifique.";
inline constexpr const char* kOcorrenciaForaDeOrdem =
    "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser "
    "excluídas "
    "de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.";
inline constexpr const char* kMascaraComplementoData = "!99/99/0000;0;";

// The kind's refusal, at its exit and at the post.
std::string MensagemOcorrenciaSemPermissao(const std::string& usuario, const std::string& descricao);
// The same at a deletion, without the kind's name.
std::string MensagemExclusaoSemPermissao(const std::string& usuario);
// A deletion of an occurrence a logistics occurrence made.
std::string MensagemOcorrenciaDeLogistica(const std::string& idLogistica);

// A kind as the exit reads it.
struct TipoOcorrenciaPagar {
    std::string descricao;
    std::string tipoComplemento;  // "D" date, "C" text from a field, "V" none, other: free text
    std::string campoModificacao; // for "C": "U" number, "R" bank number, "G" none
    int temComplemento = 0;       // 1: asks for a complement
    int permissao = 1;            // PERMISSAO_USUARIO
};

enum class MascaraComplemento { Mantem, Data, Nenhuma };
enum class CorComplemento { Mantem, Janela, Botao, Menu };

// What the kind's exit does to the complement edit and the row.
struct SaidaTipoOcorrencia {
    bool recusa = false;            // not the user's: message, abort
    std::optional<bool> habilitado; // the edit enabled or disabled
    CorComplemento cor = CorComplemento::Mantem;
    MascaraComplemento mascara = MascaraComplemento::Mantem;
    std::optional<std::string> texto;       // the edit's text
    std::optional<std::string> complemento; // COMPLEMENTO written directly
    std::string descricao;                  // DESCRICAO_OCORRENCIA
};
SaidaTipoOcorrencia SaidaDoTipoOcorrencia(const std::optional<TipoOcorrenciaPagar>& tipo,
                                          const std::string& numero, const std::string& numeroBanco);

// The complement's check at the post: empty refused; a date kind's eight
// digits a real day; a numeric kind's a number with the decimal comma. The
// message, or none.
std::optional<std::string> ConfereComplemento(const std::string& complemento,
                                              const std::string& tipoComplemento);

// Whether an occurrence may be deleted: not one the fixed-days due-date rule
// made, and, of a title-updating kind, only the newest title-updating one
// (two made in the same second are both the newest). The message, or none.
struct OcorrenciaParaExcluir {
    bool temNotaEntrada = false;
    std::string origem;
    std::string observacao;
    int atualizaTitulo = 0;
    TDateTime dataCriacao{};
};
std::optional<std::string> ConfereOrdemExclusao(const OcorrenciaParaExcluir& o,
                                                std::optional<TDateTime> ultimaQueAtualiza);

} // namespace zanto::payables
