/*
 * Model classes of the slip: a bank code kept as three digits, with "000" stored as no bank. The
 * bank's name, nosso-número digit and barcode free field come from that bank's rule through
 * ChamarRegraBanco. Each Assign copies field by field into the target's own sub-objects (address,
 * account, bank), so references already taken from the target stay valid. TcbTituloList owns its
 * titles through unique_ptr: Add stores a copy, Insert and SetItem take ownership, and every
 * indexed access checks its bounds and throws.
 */
#include "bankslip_component/cbModel.h"

#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbCobCodBar.h"
#include "bankslip_component/cbUtil.h"
#include "platform/core/format.h"

namespace zanto::cb {

// ---- TcbBanco ---------------------------------------------------------------

void TcbBanco::SetCodigo(std::string_view codigo) {
    std::string formatado = FormatarCampo(codigo, 3, false, '0');
    // A code that pads to "000" is stored empty, which Digito and the report read as "no bank".
    codigo_ = formatado == "000" ? std::string() : std::move(formatado);
}

std::string TcbBanco::Digito() const {
    // An empty code gives an empty digit without calling Modulo11.
    if (codigo_.empty()) return {};
    return Modulo11(codigo_, 9, false);
}

std::string TcbBanco::Nome() const {
    // The name is whatever the bank's rule gives; the two templates take the code for
    // ChamarRegraBanco's messages.
    return ChamarRegraBanco(codigo_, "O banco %s não está disponível",
                            "O nome do banco %s não está disponível",
                            [](const TcbRegraBanco& regra) { return regra.GetNomeBanco(); });
}

// ---- TcbContaBancaria -------------------------------------------------------

TcbContaBancaria::TcbContaBancaria() : banco_(std::make_unique<TcbBanco>()) {}
TcbContaBancaria::~TcbContaBancaria() = default;

void TcbContaBancaria::Assign(const TcbContaBancaria& source) {
    // The self-check keeps the copy from working on its own fields.
    if (&source == this) return;
    // Copies into the existing TcbBanco, so the pointer never changes and references taken from
    // Banco() stay valid.
    banco_->Assign(*source.banco_);
    CodigoAgencia = source.CodigoAgencia;
    DigitoAgencia = source.DigitoAgencia;
    PostoAgencia = source.PostoAgencia;
    NumeroConta = source.NumeroConta;
    DigitoConta = source.DigitoConta;
    // The correspondent bank decides the nosso-número digit and free field of
    // some banks, so a copy without it would print another slip.
    BancoCorrespondente = source.BancoCorrespondente;
    CodigoAgenciaCorrespondente = source.CodigoAgenciaCorrespondente;
    DigitoAgenciaCorrespondente = source.DigitoAgenciaCorrespondente;
    NumeroContaCorrespondente = source.NumeroContaCorrespondente;
    DigitoContaCorrespondente = source.DigitoContaCorrespondente;
    CIP = source.CIP;
    NomeCliente = source.NomeCliente;
    TipoConta = source.TipoConta;
    UsoBanco = source.UsoBanco;
    TipoContrato = source.TipoContrato;
    NumeroContrato = source.NumeroContrato;
    DigitoContrato = source.DigitoContrato;
    ImprimirDigitoBoleto = source.ImprimirDigitoBoleto;
    NossoNumeroRegraPadrao = source.NossoNumeroRegraPadrao;
    BoletoResponsabilidade = source.BoletoResponsabilidade;
}

// ---- TcbPessoa / TcbCedente -------------------------------------------------

TcbPessoa::TcbPessoa()
    : endereco_(std::make_unique<TcbEndereco>()), conta_(std::make_unique<TcbContaBancaria>()) {}
TcbPessoa::~TcbPessoa() = default;

void TcbPessoa::Assign(const TcbPessoa& source) {
    if (&source == this) return;
    TipoInscricao = source.TipoInscricao;
    NumeroCPFCGC = source.NumeroCPFCGC;
    Nome = source.Nome;
    EnderecoCedente = source.EnderecoCedente;
    RazaoSocial = source.RazaoSocial;
    // The address and account are deep-copied into this person's own objects, not shared with the
    // source.
    endereco_->Assign(*source.endereco_);
    conta_->Assign(*source.conta_);
}

void TcbCedente::Assign(const TcbPessoa& source) {
    if (&source == this) return;
    TcbPessoa::Assign(source);
    // The cedente's own fields are copied only when the source really is a TcbCedente. Assigning a
    // plain TcbPessoa copies just the base part and keeps this cedente's codes.
    const auto* cedente = dynamic_cast<const TcbCedente*>(&source);
    if (!cedente) return;
    CodigoConvenio = cedente->CodigoConvenio;
    IdentificacaoEmpresa = cedente->IdentificacaoEmpresa;
    CodigoEmpresaBanco = cedente->CodigoEmpresaBanco;
    CodigoCedente = cedente->CodigoCedente;
    DigitoCodigoCedente = cedente->DigitoCodigoCedente;
    LinhaDigitavelRecibPagador = cedente->LinhaDigitavelRecibPagador;
    Cedente7posicoes = cedente->Cedente7posicoes;
}

// ---- TcbTitulo --------------------------------------------------------------

TcbTitulo::TcbTitulo(void* AOwner)
    : owner_(AOwner), cedente_(std::make_unique<TcbCedente>()), sacado_(std::make_unique<TcbPessoa>()),
      avalista_(std::make_unique<TcbPessoa>()) {}

TcbTitulo::~TcbTitulo() = default;

std::string TcbTitulo::CalcularDigitoNossoNumero() const {
    // The cedente's bank picks the rule that computes the digit.
    return ChamarRegraBanco(
        Cedente().ContaBancaria().Banco().Codigo(), "Os boletos para o banco %s não estão disponíveis",
        "O cálculo do dígito do nosso número para o banco %s não está disponível",
        [this](const TcbRegraBanco& regra) { return regra.CalcularDigitoNossoNumero(*this); });
}

// Not const: it also sets ChaveASBACE. The 44 digits are bank (3), "9", due-date factor (4), value
// and the 25-digit free field. The value takes the remaining 10 digits, making 43, and the check
// digit inserted at index 4 makes 44.
TcbCobCodBar TcbTitulo::CodigoBarra() {
    const std::string banco = FormatarCampo(Cedente().ContaBancaria().Banco().Codigo(), 3, false, '0');
    const std::string campoLivre = ChamarRegraBanco(
        banco, "Os boletos para o banco %s não estão disponíveis",
        "A geração de código de barras para títulos do banco %s não está disponível",
        [this](const TcbRegraBanco& regra) { return regra.GetCampoLivreCodigoBarra(*this); });
    // A free field of another length would shift every later digit of the
    // barcode and the typed line.
    if (campoLivre.size() != 25)
        throw ECobrancaError("O campo livre do código de barras do banco " + banco + " tem " +
                             std::to_string(campoLivre.size()) + " caracteres em vez de 25");
    // The due-date factor is padded with zeros to 4 digits.
    const std::string fator = FormatarCampo(CalcularFatorVencimento(DataVencimento), 4, false, '0');
    const std::string valor = FormatarValorCodigoBarra(ValorDocumento);

    // Holds the free field only for bank "021"; for every other bank it is cleared on each call.
    ChaveASBACE = banco == "021" ? campoLivre : std::string();

    std::string codigo = banco + "9" + fator + valor + campoLivre;
    // The digit is computed over the 43 digits, then placed fifth, after the bank code and "9".
    codigo.insert(4, DigitoCodigoBarra(codigo));
    return TcbCobCodBar(std::move(codigo));
}

std::string TcbTitulo::ModuloHsbc(std::string_view Valor1, std::string_view Valor2,
                                  std::string_view Valor3) const {
    // Converts each argument with StrToFloat, adds the three, and returns the sum as text via
    // FloatToStr.
    return FloatToStr(StrToFloat(Valor1) + StrToFloat(Valor2) + StrToFloat(Valor3));
}

void TcbTitulo::Assign(const TcbTitulo& source) {
    // The owner is not copied: a copy keeps the owner it was made with.
    if (&source == this) return;
    TipoOcorrencia = source.TipoOcorrencia;
    OcorrenciaOriginal = source.OcorrenciaOriginal;
    MotivoRejeicaoComando = source.MotivoRejeicaoComando;
    LocalPagamento = source.LocalPagamento;
    // Cedente, sacado and guarantor are deep-copied into this title's own objects through their
    // Assign.
    cedente_->Assign(*source.cedente_);
    sacado_->Assign(*source.sacado_);
    avalista_->Assign(*source.avalista_);
    SeuNumero = source.SeuNumero;
    NossoNumero = source.NossoNumero;
    NumeroDocumento = source.NumeroDocumento;
    Carteira = source.Carteira;
    AceiteDocumento = source.AceiteDocumento;
    ImprimeComprovanteEntrega = source.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = source.ImprimeFichaRegistro;
    EspecieDocumento = source.EspecieDocumento;
    DataProcessamento = source.DataProcessamento;
    DataDocumento = source.DataDocumento;
    DataVencimento = source.DataVencimento;
    DataOcorrencia = source.DataOcorrencia;
    DataCredito = source.DataCredito;
    DataAbatimento = source.DataAbatimento;
    DataDesconto = source.DataDesconto;
    DataMoraJuros = source.DataMoraJuros;
    DataProtesto = source.DataProtesto;
    DataBaixa = source.DataBaixa;
    ValorDocumento = source.ValorDocumento;
    ValorDespesaCobranca = source.ValorDespesaCobranca;
    ValorAbatimento = source.ValorAbatimento;
    ValorDesconto = source.ValorDesconto;
    ValorMoraJuros = source.ValorMoraJuros;
    ValorIOF = source.ValorIOF;
    ValorOutrasDespesas = source.ValorOutrasDespesas;
    ValorOutrosCreditos = source.ValorOutrosCreditos;
    Instrucoes = source.Instrucoes;
    EmissaoBoleto = source.EmissaoBoleto;
    DescontoAbatimento = source.DescontoAbatimento;
    ValorCobrado = source.ValorCobrado;
    Parcela = source.Parcela;
    TipoIdentificadorBoleto = source.TipoIdentificadorBoleto;
    CobrancaRegistrada = source.CobrancaRegistrada;
    // DataJuliana and ChaveASBACE keep their own values: the slip engine sets
    // the first per slip and CodigoBarra the second.
    GeraObsevacaoPadraoVariaveis = source.GeraObsevacaoPadraoVariaveis;
}

// ---- TcbTituloList ----------------------------------------------------------

namespace {
[[noreturn]] void IndiceInvalido(int index) {
    // Every index check in the list throws this with the bad index in the message.
    throw zanto::Exception("Índice da lista fora dos limites (" + std::to_string(index) + ")");
}
} // namespace

int TcbTituloList::Add(const TcbTitulo& ATitulo) {
    // The list keeps a copy, so later changes to ATitulo do not reach it. DataJuliana and
    // ChaveASBACE start from the new title's defaults rather than the source's values.
    auto copia = std::make_unique<TcbTitulo>();
    copia->Assign(ATitulo);
    itens_.push_back(std::move(copia));
    return Count() - 1;
}

void TcbTituloList::Insert(int Index, std::unique_ptr<TcbTitulo> ATitulo) {
    // Index == Count() is allowed and appends. A null title is refused.
    if (Index < 0 || Index > Count()) IndiceInvalido(Index);
    if (!ATitulo) throw zanto::Exception("Título vazio não pode ser incluído na lista");
    itens_.insert(itens_.begin() + Index, std::move(ATitulo));
}

void TcbTituloList::SetItem(int Index, std::unique_ptr<TcbTitulo> ATitulo) {
    if (Index < 0 || Index >= Count()) IndiceInvalido(Index);
    if (!ATitulo) throw zanto::Exception("Título vazio não pode ser incluído na lista");
    // The replaced title is destroyed as its unique_ptr is overwritten.
    itens_[static_cast<std::size_t>(Index)] = std::move(ATitulo);
}

TcbTitulo& TcbTituloList::GetItem(int Index) {
    if (Index < 0 || Index >= Count()) IndiceInvalido(Index);
    return *itens_[static_cast<std::size_t>(Index)];
}

const TcbTitulo& TcbTituloList::GetItem(int Index) const {
    if (Index < 0 || Index >= Count()) IndiceInvalido(Index);
    return *itens_[static_cast<std::size_t>(Index)];
}

int TcbTituloList::IndexOf(const TcbTitulo* ATitulo) const {
    // Matches by address, not content. A title given to Add is not found here, because the list
    // holds a copy of it.
    for (int i = 0; i < Count(); ++i)
        if (itens_[static_cast<std::size_t>(i)].get() == ATitulo) return i;
    return -1;
}

int TcbTituloList::Remove(const TcbTitulo* ATitulo) {
    const int i = IndexOf(ATitulo);
    // The removed title is destroyed. The return value is its former index, or -1 when it was not
    // in the list.
    if (i >= 0) itens_.erase(itens_.begin() + i);
    return i;
}

} // namespace zanto::cb
