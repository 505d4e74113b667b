#include "bankslip_component/cbCob021.h"

#include "bankslip_component/cbCobComum.h"

namespace zanto::cb {

using namespace regras;

namespace {

// Weights 2 and 1 from the right; a product above 9 counts as product - 9.
int DigitoAsbaceModulo10(std::string_view chave) {
    int soma = 0, peso = 2;
    for (std::size_t i = chave.size(); i-- > 0;) {
        const char c = chave[i];
        if (c < '0' || c > '9')
            throw EConvertError("'" + std::string(1, c) + "' não é um valor inteiro válido");
        int produto = (c - '0') * peso;
        if (produto > 9) produto -= 9;
        soma += produto;
        peso = peso == 2 ? 1 : 2;
    }
    return soma % 10 == 0 ? 0 : 10 - soma % 10;
}

// Remainder 1 has no second digit: the first one is raised and the second
// computed again. Raising it moves the remainder by 2 (by 4 from 9 to 0), so
// the next try never gives 1 again.
std::string DigitoAsbaceModulo11(std::string_view chave, int& d1) {
    for (;;) {
        const int r = std::stoi(Modulo11(std::string(chave) + static_cast<char>('0' + d1), 7, true));
        if (r != 1) return std::to_string(r == 0 ? 0 : 11 - r);
        d1 = (d1 + 1) % 10;
    }
}

// The 25-character ASBACE key: 23 digits of title and account, then D1 D2.
std::string CalcularDigitosAsbace(const TcbTitulo& ATitulo) {
    const TcbContaBancaria& conta = ATitulo.Cedente().ContaBancaria();
    const std::string chave = FormatarCampo(ATitulo.NossoNumero, 8) +
                              FormatarCampo(Esquerda(conta.NumeroConta, 11) + conta.DigitoConta, 11) + "4" +
                              "021";
    int d1 = DigitoAsbaceModulo10(chave);
    const std::string d2 = DigitoAsbaceModulo11(chave, d1);
    return chave + static_cast<char>('0' + d1) + d2;
}

} // namespace

std::string TcbBanco021::GetNomeBanco() const { return "BANESTES"; }

// Two digits: the second runs over the nosso número and the first.
std::string TcbBanco021::CalcularDigitoNossoNumero(const TcbTitulo& ATitulo) const {
    const std::string nossoNumero = FormatarCampo(ATitulo.NossoNumero, 8);
    const std::string d1 = Modulo11Base9(nossoNumero);
    return d1 + Modulo11(nossoNumero + d1, 10, false);
}

std::string TcbBanco021::GetCampoLivreCodigoBarra(const TcbTitulo& ATitulo) const {
    return CalcularDigitosAsbace(ATitulo);
}

void TcbBanco021::FormatarBoleto(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira,
                                 std::string& AEspecieDocumento, std::string& AUsoBanco) const {
    const TcbCedente& cedente = ATitulo.Cedente();
    const TcbContaBancaria& conta = cedente.ContaBancaria();
    AAgenciaCodigoCedente = FormatarCampo(conta.CodigoAgencia, 4) + "/" +
                            FormatarCampo(cedente.CodigoCedente, 11) + "-" + cedente.DigitoCodigoCedente;
    ANossoNumero = FormatarCampo(ATitulo.NossoNumero, 8) + "-" + ATitulo.CalcularDigitoNossoNumero();
    ACarteira = FormatarCampo(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Trim(conta.UsoBanco);
}

bool TcbBanco021::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const { RecusarRemessa("021"); }
bool TcbBanco021::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const { RecusarRetorno("021"); }

namespace {
const TcbRegistroBanco<TcbBanco021> registro021("021");
}

} // namespace zanto::cb
