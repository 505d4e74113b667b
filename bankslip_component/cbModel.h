// The bank-slip model: one title with its payee, payer, drawer, account and
// bank, filled by the slip engine and read by the bank rules and layouts.
//
// Plain property holders: values are public members, owned objects are
// reached through accessors and never replaced, only filled. Texts are
// UTF-8; dates are day numbers where 0 means "not set"; values carry four
// decimals. The only computed members are TcbBanco::Digito and Nome and the
// title's DigitoNossoNumero and CodigoBarra (bank dispatch, cbBanco.h).
#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

class QImage;

namespace zanto::cb {

class TcbCobCodBar;

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };

enum TEspecieDocumento {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant
};

// 14 remittance commands, then 57 return events.
enum TTipoOcorrencia {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

// A text of fixed capacity: anything longer is cut to its first N characters
// on assignment, as the state abbreviation and the CEP digits are.
template <std::size_t N> class TTextoCurto {
public:
    TTextoCurto() = default;
    TTextoCurto(std::string_view s) : valor_(Cortar(s)) {}
    TTextoCurto(const std::string& s) : valor_(Cortar(s)) {}
    TTextoCurto(const char* s) : valor_(Cortar(s)) {}

    const std::string& str() const { return valor_; }
    operator const std::string&() const { return valor_; }
    bool empty() const { return valor_.empty(); }
    template <std::size_t M> bool operator==(const TTextoCurto<M>& outro) const {
        return valor_ == outro.str();
    }
    bool operator==(std::string_view s) const { return valor_ == s; }

private:
    // Cuts after N UTF-8 characters, never inside one.
    static std::string Cortar(std::string_view s) {
        std::size_t i = 0;
        for (std::size_t n = 0; i < s.size() && n < N; ++n) {
            ++i;
            while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
                ++i;
        }
        return std::string(s.substr(0, i));
    }
    std::string valor_;
};

using TEstado = TTextoCurto<2>;
using TCEP = TTextoCurto<8>;

class TcbEndereco {
public:
    std::string Rua;
    std::string Numero;
    std::string Complemento;
    std::string Bairro;
    std::string Cidade;
    TEstado Estado;
    TCEP CEP;
    std::string EMail;

    void Assign(const TcbEndereco& source) { *this = source; }
};

class TcbBanco {
public:
    // Three digits with leading zeros; empty when not set. SetCodigo("1")
    // stores "001", SetCodigo("1234") "234", "0" or "" an empty code.
    const std::string& Codigo() const { return codigo_; }
    void SetCodigo(std::string_view codigo);
    // Modulo 11 digit of the code (001-9, 237-2); empty when no code.
    std::string Digito() const;
    // The bank's name from its rule; raises when the bank has no rule.
    std::string Nome() const;

    void Assign(const TcbBanco& source) { SetCodigo(source.Codigo()); }

private:
    std::string codigo_;
};

class TcbContaBancaria {
public:
    TcbContaBancaria();
    ~TcbContaBancaria();
    TcbContaBancaria(const TcbContaBancaria&) = delete;
    TcbContaBancaria& operator=(const TcbContaBancaria&) = delete;

    TcbBanco& Banco() { return *banco_; }
    const TcbBanco& Banco() const { return *banco_; }

    std::string CodigoAgencia;
    std::string DigitoAgencia;
    std::string PostoAgencia;
    std::string NumeroConta;
    std::string DigitoConta;
    // The bank through which the account's slips are issued, and its agency
    // and account there.
    std::string BancoCorrespondente;
    std::string CodigoAgenciaCorrespondente;
    std::string DigitoAgenciaCorrespondente;
    std::string NumeroContaCorrespondente;
    std::string DigitoContaCorrespondente;
    std::string CIP;
    std::string NomeCliente;
    std::string TipoConta;
    std::string UsoBanco;
    std::string TipoContrato;
    std::string NumeroContrato;
    std::string DigitoContrato;
    int ImprimirDigitoBoleto = 0; // 1: the nosso número is printed with "-" and its digit
    int NossoNumeroRegraPadrao = 0;
    std::string BoletoResponsabilidade; // "S": the drawer answers for the slip's data

    // Copies every property, the bank included.
    void Assign(const TcbContaBancaria& source);

private:
    std::unique_ptr<TcbBanco> banco_;
};

class TcbPessoa {
public:
    TcbPessoa();
    virtual ~TcbPessoa();
    TcbPessoa(const TcbPessoa&) = delete;
    TcbPessoa& operator=(const TcbPessoa&) = delete;

    TTipoInscricao TipoInscricao = tiPessoaFisica;
    std::string NumeroCPFCGC;
    std::string Nome;
    std::string EnderecoCedente; // one-line address under the payee's name
    std::string RazaoSocial;

    TcbEndereco& Endereco() { return *endereco_; }
    const TcbEndereco& Endereco() const { return *endereco_; }
    TcbContaBancaria& ContaBancaria() { return *conta_; }
    const TcbContaBancaria& ContaBancaria() const { return *conta_; }

    // The person's properties; a TcbCedente also copies its own when the
    // source is a payee too.
    virtual void Assign(const TcbPessoa& source);

private:
    std::unique_ptr<TcbEndereco> endereco_;
    std::unique_ptr<TcbContaBancaria> conta_;
};

class TcbCedente : public TcbPessoa {
public:
    std::string CodigoConvenio;
    std::string IdentificacaoEmpresa;
    std::string CodigoEmpresaBanco;
    std::string CodigoCedente;
    std::string DigitoCodigoCedente;
    std::string LinhaDigitavelRecibPagador; // "1": the payer's receipt shows the typed line
    bool Cedente7posicoes = false;

    void Assign(const TcbPessoa& source) override;
};

class TcbTitulo {
public:
    // The owner is kept for callers that pass one; the title does not
    // belong to it.
    explicit TcbTitulo(void* AOwner = nullptr);
    virtual ~TcbTitulo();
    TcbTitulo(const TcbTitulo&) = delete;
    TcbTitulo& operator=(const TcbTitulo&) = delete;

    void* Owner() const { return owner_; }

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    std::string OcorrenciaOriginal;
    std::string MotivoRejeicaoComando;
    std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";

    TcbCedente& Cedente() { return *cedente_; }
    const TcbCedente& Cedente() const { return *cedente_; }
    TcbPessoa& Sacado() { return *sacado_; }
    const TcbPessoa& Sacado() const { return *sacado_; }
    TcbPessoa& SacadoAvalista() { return *avalista_; }
    const TcbPessoa& SacadoAvalista() const { return *avalista_; }

    std::string SeuNumero;
    std::string NossoNumero;
    std::string NumeroDocumento;
    std::string Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataProcessamento;
    TDateTime DataDocumento;
    TDateTime DataVencimento;
    TDateTime DataOcorrencia;
    TDateTime DataCredito;
    TDateTime DataAbatimento;
    TDateTime DataDesconto;
    TDateTime DataMoraJuros;
    TDateTime DataProtesto;
    TDateTime DataBaixa;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    std::vector<std::string> Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    std::string Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1; // 0: unregistered collection
    std::string DataJuliana;
    std::string ChaveASBACE; // set by CodigoBarra
    int GeraObsevacaoPadraoVariaveis = 0;

    // The nosso-número check digit by the rule of the payee's bank.
    std::string CalcularDigitoNossoNumero() const;
    std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // Assembles the 44-digit barcode again on every call (and sets
    // ChaveASBACE). Raises when the bank has no rule, the value does not fit
    // or the due date is before 1997-10-07.
    TcbCobCodBar CodigoBarra();

    // Fill the title's slip layout (cbBoleto.h) and show it in the preview
    // or print it on the default printer.
    void Visualizar();
    void Imprimir();
    // Writes the slip as a PDF into the temporary folder and returns the
    // file's full path; MensagemInstrucao is replaced by the instruction
    // lines printed on the slip. Then Operacao "I..." prints the slip (on
    // the PDF printer chosen for every origin but "A"), "V..." previews it,
    // anything else does nothing more. A file written a moment earlier is
    // never overwritten.
    std::string GerarPDF(std::string_view Operacao, std::string_view OrigemGeracao,
                         std::vector<std::string>& MensagemInstrucao);
    // The first page of the general layout (whatever the bank) as a new
    // black-and-white picture of the page's size at screen resolution, and
    // its lower part (x 35-762, y 720 to the foot, stretched to the width).
    std::unique_ptr<QImage> ImagemBoleto();
    std::unique_ptr<QImage> ImagemFichaCompensacao();

    // Sum of three decimal texts in the library's number format.
    std::string ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3) const;

    // Copies every property but DataJuliana and ChaveASBACE; payee, payer and
    // drawer member by member.
    void Assign(const TcbTitulo& source);

private:
    void* owner_ = nullptr;
    std::unique_ptr<TcbCedente> cedente_;
    std::unique_ptr<TcbPessoa> sacado_;
    std::unique_ptr<TcbPessoa> avalista_;
};

// A list that owns its titles.
class TcbTituloList {
public:
    TcbTituloList() = default;
    TcbTituloList(const TcbTituloList&) = delete;
    TcbTituloList& operator=(const TcbTituloList&) = delete;

    int Count() const { return static_cast<int>(itens_.size()); }

    // Appends a copy of ATitulo; the caller keeps its own object.
    int Add(const TcbTitulo& ATitulo);
    // Store the given object itself, which the list then owns.
    void Insert(int Index, std::unique_ptr<TcbTitulo> ATitulo);
    void SetItem(int Index, std::unique_ptr<TcbTitulo> ATitulo);
    TcbTitulo& GetItem(int Index);
    const TcbTitulo& GetItem(int Index) const;
    TcbTitulo& operator[](int Index) { return GetItem(Index); }
    const TcbTitulo& operator[](int Index) const { return GetItem(Index); }

    // -1 when absent.
    int IndexOf(const TcbTitulo* ATitulo) const;
    // Removes and frees the object; its former index, -1 when absent.
    int Remove(const TcbTitulo* ATitulo);
    void Clear() { itens_.clear(); }

    // First item from AStartAt on whose class is T (AExact) or derives from
    // it; -1 when none.
    template <class T> int FindInstanceOf(bool AExact = true, int AStartAt = 0) const {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            const TcbTitulo& t = *itens_[static_cast<std::size_t>(i)];
            if (AExact ? typeid(t) == typeid(T) : dynamic_cast<const T*>(&t) != nullptr) return i;
        }
        return -1;
    }

private:
    std::vector<std::unique_ptr<TcbTitulo>> itens_;
};

} // namespace zanto::cb
