/*
 * Holds the bank registry: a single function-local static map from a three-digit code to that
 * bank's rule, with a list that keeps registration order. Registration and lookup both pass codes
 * through CodigoRegraBanco, so "41" and "041" find the same rule. Each base operation of
 * TcbRegraBanco throws TcbOperacaoAusente, and ChamarRegraBanco and FormatarBoletoBanco catch it
 * to tell a missing operation from a real failure. MensagemBanco fills the dispatch messages, and
 * RotuloCodigoBanco builds the code label printed on slips.
 */
#include "bankslip_component/cbBanco.h"

#include <map>

namespace zanto::cb {

namespace {

struct Registro {
    // std::less<> makes lookups transparent: find accepts a string_view without building a
    // std::string.
    std::map<std::string, std::unique_ptr<const TcbRegraBanco>, std::less<>> regras;
    // The map iterates in sorted order, so this list alone records the order in which banks
    // registered.
    std::vector<std::string> ordem;
};

// Built on first use, so the banks' static registrations may run in any order.
Registro& Regras() {
    static Registro registro;
    return registro;
}

} // namespace

// Every base operation throws TcbOperacaoAusente, which tells the dispatcher that the bank lacks
// the operation.
std::string TcbRegraBanco::GetNomeBanco() const { throw TcbOperacaoAusente{}; }

std::string TcbRegraBanco::CalcularDigitoNossoNumero(const TcbTitulo&) const { throw TcbOperacaoAusente{}; }

std::string TcbRegraBanco::GetCampoLivreCodigoBarra(const TcbTitulo&) const { throw TcbOperacaoAusente{}; }

void TcbRegraBanco::FormatarBoleto(const TcbTitulo&, std::string&, std::string&, std::string&, std::string&,
                                   std::string&) const {
    throw TcbOperacaoAusente{};
}

bool TcbRegraBanco::GerarRemessa(TcbCobranca&, std::vector<std::string>&) const {
    throw TcbOperacaoAusente{};
}

bool TcbRegraBanco::LerRetorno(TcbCobranca&, const std::vector<std::string>&) const {
    throw TcbOperacaoAusente{};
}

void TcbRegraBanco::RecusarRemessa(std::string_view codigo) const {
    // Calls GetNomeBanco. A rule that refuses without overriding it therefore raises
    // TcbOperacaoAusente instead of this ECobrancaError.
    throw ECobrancaError("Geração de arquivo remessa não está disponível para o banco " +
                         CodigoRegraBanco(codigo) + " - " + GetNomeBanco());
}

void TcbRegraBanco::RecusarRetorno(std::string_view codigo) const {
    throw ECobrancaError("Processamento de arquivo retorno não está disponível para o banco " +
                         CodigoRegraBanco(codigo) + " - " + GetNomeBanco());
}

void RegistrarRegraBanco(std::string_view codigo, std::unique_ptr<const TcbRegraBanco> regra) {
    Registro& r = Regras();
    std::string chave = CodigoRegraBanco(codigo);
    // A null rule is ignored. A code already present keeps its first rule, and because of this
    // check it never appears twice in ordem.
    if (!regra || r.regras.count(chave)) return;
    r.ordem.push_back(chave);
    r.regras.emplace(std::move(chave), std::move(regra));
}

namespace {
bool TresDigitos(std::string_view codigo) {
    // Exactly three ASCII digits. "41", " 41" and "0041" all fail.
    return codigo.size() == 3 && codigo[0] >= '0' && codigo[0] <= '9' && codigo[1] >= '0' &&
           codigo[1] <= '9' && codigo[2] >= '0' && codigo[2] <= '9';
}
} // namespace

// Codes already in key form skip the formatting: every barcode passes here.
std::string CodigoRegraBanco(std::string_view codigo) {
    // Other codes are padded to three characters with '0', e.g. "41" becomes "041".
    return TresDigitos(codigo) ? std::string(codigo) : FormatarCampo(codigo, 3, false, '0');
}

const TcbRegraBanco* BuscarRegraBanco(std::string_view codigo) {
    const Registro& r = Regras();
    // Codes already in key form are found straight from the view with no allocation. Others are
    // normalised first, and no match gives nullptr.
    auto it = TresDigitos(codigo) ? r.regras.find(codigo) : r.regras.find(CodigoRegraBanco(codigo));
    return it == r.regras.end() ? nullptr : it->second.get();
}

// Returns a copy, so callers cannot change the registry's order.
std::vector<std::string> BancosRegistrados() { return Regras().ordem; }

std::string MensagemBanco(std::string_view mensagem, std::string_view codigo) {
    std::string texto(mensagem);
    const std::size_t p = texto.find("%s");
    // Only the first "%s" is replaced. For example, "banco %s" with "041" gives "banco 041". Text
    // without "%s" is returned unchanged.
    if (p != std::string::npos) texto.replace(p, 2, codigo);
    return texto;
}

bool FormatarBoletoBanco(const TcbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                         std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                         std::string& AUsoBanco) {
    // The rule is chosen by the bank code on the title's cedente account.
    const TcbRegraBanco* regra = BuscarRegraBanco(ATitulo.Cedente().ContaBancaria().Banco().Codigo());
    if (!regra) return false;
    // The rule writes into copies, so a missing operation leaves the texts
    // exactly as the filler prepared them.
    std::string agencia = AAgenciaCodigoCedente, nosso = ANossoNumero, carteira = ACarteira,
                especie = AEspecieDocumento, uso = AUsoBanco;
    try {
        regra->FormatarBoleto(ATitulo, agencia, nosso, carteira, especie, uso);
    } catch (const TcbOperacaoAusente&) {
        return false;
    }
    // The texts are written back only after the rule returns normally. Other exceptions from the
    // rule propagate and leave the caller's texts unchanged.
    AAgenciaCodigoCedente = std::move(agencia);
    ANossoNumero = std::move(nosso);
    ACarteira = std::move(carteira);
    AEspecieDocumento = std::move(especie);
    AUsoBanco = std::move(uso);
    return true;
}

std::string RotuloCodigoBanco(std::string_view codigoBanco, std::string_view bancoCorrespondente) {
    TcbBanco banco;
    // The code goes through TcbBanco::SetCodigo, so Codigo() and Digito() below come from that
    // normalised bank.
    banco.SetCodigo(codigoBanco);
    const std::string& codigo = banco.Codigo();
    const std::string correspondente =
        bancoCorrespondente.empty() ? std::string() : CodigoRegraBanco(bancoCorrespondente);
    // The cases are checked in order. Bank 237 with correspondent 229 gives "237-2", with 707
    // gives "237-4", and with any other falls through to 237 plus its own digit. 094, 748 and 329
    // get their fixed digit whatever the correspondent.
    if (codigo == "237" && correspondente == "229") return "237-2";
    if (codigo == "094") return "094-1";
    if (codigo == "748") return "748-X";
    if (codigo == "237" && correspondente == "707") return "237-4";
    if (codigo == "329") return "329-8";
    return codigo + "-" + banco.Digito();
}

} // namespace zanto::cb
