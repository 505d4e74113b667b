// Bank dispatch: one rule object per bank, found by the three-digit bank code.
//
// A bank's rule derives from TcbRegraBanco and overrides the operations the
// bank offers; an operation left out makes the dispatcher raise the
// caller's "not available" message for it. Rules hold no data and never
// change the title they are given. Each bank unit registers its rule once,
// when the library loads, through a static TcbRegistroBanco:
//
//     class TcbBanco237 final : public TcbRegraBanco {
//     public:
//         std::string GetNomeBanco() const override { return "BRADESCO S.A."; }
//         std::string CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override;
//         ...
//     };
//     namespace { const TcbRegistroBanco<TcbBanco237> registro("237"); }
//
// The registry is filled before main() (component objects are linked whole,
// so no unit is dropped) and only read afterwards.
#pragma once

#include "bankslip_component/cbModel.h"
#include "bankslip_component/cbUtil.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace zanto::cb {

class TcbCobranca; // the collection-file driver

// Thrown by the operations a rule does not override; only the dispatcher
// sees it.
struct TcbOperacaoAusente {};

class TcbRegraBanco {
public:
    virtual ~TcbRegraBanco() = default;

    // The bank's name as printed on slips.
    virtual std::string GetNomeBanco() const;
    // The check digit of the title's nosso número.
    virtual std::string CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const;
    // The 25 characters of barcode positions 20-44.
    virtual std::string GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const;
    // Rewrites, the bank's way, those of the five slip texts the bank sets.
    virtual void FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                std::string& ANossoNumero, std::string& ACarteira,
                                std::string& AEspecieDocumento, std::string& AUsoBanco) const;
    // Remittance lines; false: the bank writes no file.
    virtual bool GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const;
    // Reads a return file into the driver; false: nothing read.
    virtual bool LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const;

protected:
    // The refusals of banks without collection files, naming the bank's code
    // and name: "Geração de arquivo remessa não está disponível para o banco
    // %s - %s" and "Processamento de arquivo retorno não está disponível para
    // o banco %s - %s".
    [[noreturn]] void RecusarRemessa(std::string_view codigo) const;
    [[noreturn]] void RecusarRetorno(std::string_view codigo) const;
};

// Registers the rule of a bank; a code registered again keeps its first rule.
void RegistrarRegraBanco(std::string_view codigo, std::unique_ptr<const TcbRegraBanco> regra);

template <class TRegra> struct TcbRegistroBanco {
    explicit TcbRegistroBanco(std::string_view codigo) {
        RegistrarRegraBanco(codigo, std::make_unique<const TRegra>());
    }
};

// The code as the registry keys it: three digits with leading zeros ("41" is
// "041").
std::string CodigoRegraBanco(std::string_view codigo);
// The rule of the bank, nullptr when the bank has none.
const TcbRegraBanco* BuscarRegraBanco(std::string_view codigo);
// The registered codes in registration order.
std::vector<std::string> BancosRegistrados();

// "%s" replaced by the three-digit code.
std::string MensagemBanco(std::string_view mensagem, std::string_view codigo);

// Looks the bank's rule up and runs `chamada(regra)`. No rule: raises
// `semRegra`; the rule lacks the operation: raises `semOperacao` (both with
// "%s" replaced by the three-digit code). Errors of the operation itself pass
// through unchanged.
template <class F>
decltype(auto) ChamarRegraBanco(std::string_view codigo, std::string_view semRegra,
                                std::string_view semOperacao, F&& chamada) {
    const std::string cod = CodigoRegraBanco(codigo);
    const TcbRegraBanco* regra = BuscarRegraBanco(cod);
    if (!regra) throw ECobrancaError(MensagemBanco(semRegra, cod));
    try {
        return std::forward<F>(chamada)(*regra);
    } catch (const TcbOperacaoAusente&) {
        throw ECobrancaError(MensagemBanco(semOperacao, cod));
    }
}

// The six operations, as each bank's header declares them in its class.
#define ZANTO_CB_OPERACOES_DO_BANCO                                                                          \
    std::string GetNomeBanco() const override;                                                               \
    std::string CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const override;                          \
    std::string GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const override;                           \
    void FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,                        \
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,   \
                        std::string& AUsoBanco) const override;                                              \
    bool GerarRemessa(TcbCobranca& ACobranca, std::vector<std::string>& Remessa) const override;             \
    bool LerRetorno(TcbCobranca& ACobranca, const std::vector<std::string>& Retorno) const override;

// For the slip fillers: the bank's FormatarBoleto over the five texts;
// a bank without rule or without the operation leaves them as they are
// (result false).
bool FormatarBoletoBanco(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                         std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                         std::string& AUsoBanco);

// The bank-code label of the slips ("237-2", "748-X"): a few banks print a
// fixed digit that is not the modulo 11 digit of their code.
std::string RotuloCodigoBanco(std::string_view codigoBanco, std::string_view bancoCorrespondente);

} // namespace zanto::cb
// API-READY
