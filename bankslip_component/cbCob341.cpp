#include "bankslip_component/cbCob341.h"

#include "platform/core/text.h"

namespace zanto::cb {

std::string TcbBanco341::GetNomeBanco() const { return "Banco Itaú S.A."; }

std::string TcbBanco341::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    return Modulo10(FormatarCampo(conta.CodigoAgencia, 4) + FormatarCampo(conta.NumeroConta, 5) +
                    FormatarCampo(ATitulo.Carteira, 3) + FormatarCampo(ATitulo.NossoNumero, 8));
}

std::string TcbBanco341::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string agencia = FormatarCampo(conta.CodigoAgencia, 4);
    const std::string numeroConta = FormatarCampo(conta.NumeroConta, 5);
    const std::string carteira = FormatarCampo(ATitulo.Carteira, 3);
    const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 8);
    return carteira + nossoNumero + Modulo10(agencia + numeroConta + carteira + nossoNumero) + agencia +
           numeroConta + Modulo10(agencia + numeroConta) + "000";
}

void TcbBanco341::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(cedente.CodigoCedente, 5) + "-" + cedente.DigitoCodigoCedente;
    ANossoNumero = FormatarCampo(ATitulo.Carteira, 3) + "/" + FormatarCampo(ATitulo.NossoNumero, 8) + "-" +
                   ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

// The CNAB400 layouts of this bank are written separately; until then the
// request fails instead of yielding an empty file.
bool TcbBanco341::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const {
    throw ECobrancaError("Geração de arquivo remessa CNAB400 do banco 341 - " + GetNomeBanco() +
                         " ainda não implementada");
}
bool TcbBanco341::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const {
    throw ECobrancaError("Processamento de arquivo retorno CNAB400 do banco 341 - " + GetNomeBanco() +
                         " ainda não implementado");
}

namespace {
const TcbRegistroBanco<TcbBanco341> registro("341");
}

} // namespace zanto::cb
