#include "bankslip_component/cbCob104.h"

#include "platform/core/text.h"

namespace zanto::cb {

namespace {

std::string Especie(TEspecieDocumento especie) {
    switch (especie) {
    case edApoliceSeguro:
        return "AP";
    case edCheque:
        return "CH";
    case edDuplicataMercantil:
        return "DM";
    case edDuplicataMercantialIndicacao:
        return "DMI";
    case edDuplicataRural:
        return "DR";
    case edDuplicataServico:
        return "DS";
    case edDuplicataServicoIndicacao:
        return "DSI";
    case edFatura:
        return "FAT";
    case edLetraCambio:
        return "LC";
    case edMensalidadeEscolar:
        return "ME";
    case edNotaCreditoComercial:
        return "NCC";
    case edNotaCreditoExportacao:
        return "NCE";
    case edNotaCreditoIndustrial:
        return "NCI";
    case edNotaCreditoRural:
        return "NCR";
    case edNotaDebito:
        return "ND";
    case edNotaPromissoria:
        return "NP";
    case edNotaPromissoriaRural:
        return "NPR";
    case edNotaSeguro:
        return "NS";
    case edParcelaConsorcio:
        return "PC";
    case edRecibo:
        return "RC";
    case edTriplicataMercantil:
        return "TM";
    case edTriplicataServico:
        return "TS";
    default:
        return {};
    }
}

} // namespace

std::string TcbBanco104::GetNomeBanco() const { return "Caixa Econ. Federal"; }

std::string TcbBanco104::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    return Modulo11Base9(FormatarCampo(ATitulo.NossoNumero, 17));
}

std::string TcbBanco104::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const std::string beneficiario =
        cedente.Cedente7posicoes
            ? FormatarCampo(cedente.CodigoCedente, 7)
            : FormatarCampo(cedente.CodigoCedente, 6) + FormatarCampo(cedente.DigitoCodigoCedente, 1);
    const std::string n = FormatarCampo(ATitulo.NossoNumero, 17);
    // The nosso número's first two characters (kind of collection and
    // issuer) go between its three blocks.
    const std::string campo =
        beneficiario + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    return campo + Modulo11Base9(campo);
}

void TcbBanco104::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(cedente.CodigoCedente, cedente.Cedente7posicoes ? 7 : 6) + "-" +
                            cedente.DigitoCodigoCedente;
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 17) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2, true, ' ');
    AEspecieDocumento = Especie(ATitulo.EspecieDocumento);
    AUsoBanco = Trim(conta.UsoBanco);
}

// The CNAB240 and CNAB400 layouts of this bank are written separately; until
// then the request fails instead of yielding an empty file.
bool TcbBanco104::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const {
    throw ECobrancaError("Geração de arquivo remessa CNAB240/CNAB400 do banco 104 - " + GetNomeBanco() +
                         " ainda não implementada");
}
bool TcbBanco104::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const {
    throw ECobrancaError("Processamento de arquivo retorno CNAB240/CNAB400 do banco 104 - " + GetNomeBanco() +
                         " ainda não implementado");
}

namespace {
const TcbRegistroBanco<TcbBanco104> registro("104");
}

} // namespace zanto::cb
