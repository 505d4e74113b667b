// The older COM slip route: accounts marked UTILIZA_COBREBEMX hand their
// title to an outside automation component that lays out and prints the
// slip itself. The component is reached through TCobreBemX, by the names it
// publishes ("PadroesBoleto.PadroesBoletoImpresso.MargemSuperior"); the
// factory that makes it is replaceable. This system has no such component
// on Linux: the production factory raises, before any number is drawn.
#pragma once

#include "bankslip_issue/U_RegrasBoleto.h"
#include "platform/core/datetime.h"
#include "platform/core/variant.h"

#include <functional>
#include <memory>
#include <string>

namespace zanto::bankslip_issue {

class TCobreBemX {
public:
    virtual ~TCobreBemX() = default;
    // A property by its dotted path; "Documento." is the collection document
    // the last DocumentosCobranca.Add made, "Email." the payer address the
    // last EnderecosEmailSacado.Add made.
    virtual void Set(const std::string& propriedade, const Variant& valor) = 0;
    virtual Variant Get(const std::string& propriedade) = 0;
    // A method by its dotted path ("DocumentosCobranca.Add").
    virtual void Chama(const std::string& metodo) = 0;
};

using TFabricaCobreBemX = std::function<std::unique_ptr<TCobreBemX>()>;
// Installs a factory (an empty one restores the production factory) and
// gives back the previous one.
TFabricaCobreBemX SetFabricaCobreBemX(TFabricaCobreBemX fabrica);
// "CobreBemX.ContaCorrente" through the factory in use.
std::unique_ptr<TCobreBemX> CriaCobreBemX();

inline constexpr const char* kCobreBemXAusente =
    "O componente de boletos COM não está instalado neste computador.";

// A refusal by the engine error rule: the text raised when batch-driven and
// the text of the error box otherwise.
using TRecusaBoleto = std::function<void(const std::string& erro, const std::string& caixa)>;

struct TContextoCobreBemX {
    const TLinhaBoleto& titulo;
    const TLinhaBoleto& agencia;
    const TLinhaBoleto& financeiro;
    const TLinhaBoleto& parametros;
    const TLinhaBoleto* observacao; // Q_Observacao_Banco, null when no row
    std::string htmlBoleto;         // the bank's receipt template, "" when none
    std::string calculoMora;
    std::string calculoMulta;
    std::string nossoNumero; // as drawn (bank 104 already without its first character)
    TDateTime hoje;
    TConsultasInstrucao& consultas;
    TFlagsObservacao& flags;
    TRecusaBoleto recusa;
};

// The images folder with its closing "/" (the folder as given when it has one).
std::string PastaImagensCobreBemX(const std::string& caminho);

void ConfigurarContaCobreBemX(TCobreBemX& cbx, const TContextoCobreBemX& ctx);
void PreencherDocumentoCobreBemX(TCobreBemX& cbx, const TContextoCobreBemX& ctx);
// Configures, fills and prints the current title on an object made by CriaCobreBemX.
void ImprimirBoletoCobreBemX(TCobreBemX& cbx, const TContextoCobreBemX& ctx);

} // namespace zanto::bankslip_issue
