// Filling of the four slip layouts: the title's values into the layout's
// named boxes.
//
// One routine walks the bands and fills every box the layout has; the
// layouts' own rules are the few virtual steps the three special fillers
// override. Boxes a layout lacks are skipped, so a band only ever gets the
// boxes it was designed with.
#include "bankslip_component/cbBoleto.h"

#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbUtil.h"
#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace zanto::cb {
namespace {

// The four bands of a slip, in the order Executar fills them. The part, not the band's name,
// decides which boxes and rules a band gets.
enum class TParte { Entrega, Recibo, Ficha, Compensacao };

// A band as the filler sees it: its name in the layout, the suffix added to every box base name
// inside it, and its part.
struct TBanda {
    std::string_view nome;
    std::string_view sufixo;
    TParte parte;
};

// Box names are built as base plus suffix. For example, "txtNossoNumero" in the receipt band is
// "txtNossoNumero" followed by the receipt's suffix.
constexpr TBanda kEntrega{kBandaEntrega, kSufixoEntrega, TParte::Entrega};
constexpr TBanda kRecibo{kBandaRecibo, kSufixoRecibo, TParte::Recibo};
constexpr TBanda kFicha{kBandaFicha, kSufixoFicha, TParte::Ficha};
constexpr TBanda kCompensacao{kBandaCompensacao, kSufixoCompensacao, TParte::Compensacao};

// Masks handed to FormatarMascara for the registration numbers of the drawee and guarantor and for
// the drawee's postcode.
constexpr std::string_view kMascaraCPF = "!000\\.000\\.000\\-00;0; ";
constexpr std::string_view kMascaraCNPJ = "!00\\.000\\.000\\/0000\\-00;0; ";
constexpr std::string_view kMascaraCEP = "00000-000;0; ";

// The logo a bank shows in the slip header and what happens to the
// bank-name box beneath it. Logo "" is the plain bank picture.
struct TLogoBanco {
    std::string_view banco;
    std::string_view logo;
    bool esvaziaNome;
    double fonteNome; // 0: as designed
};

// MostrarLogo searches this table front to back by bank code and uses the first match. A bank not
// listed gets no logo and its name in bold text instead. fonteNome only matters when esvaziaNome
// is set; a positive value resizes the emptied name box.
constexpr std::array<TLogoBanco, 16> kLogos{{
    {"033", "Santander", true, 15},
    {"246", "ABC", true, 15},
    {"212", "Original", true, 15},
    {"399", "", false, 0},
    {"356", "Real", false, 0},
    {"748", "Sicredi", true, 0},
    {"341", "Itau", true, 0},
    {"653", "Voiter", true, 0},
    {"707", "Daycoval", true, 0},
    {"224", "Fibra", true, 0},
    {"756", "Sicoob", true, 0},
    {"643", "Pine", true, 0},
    {"329", "QI", true, 0},
    {"604", "Industrial", true, 0},
    {"457", "UY3", true, 0},
    {"094", "Finaxis", true, 0},
}};

// Payee name top and left, address top and "Beneficiário" heading top, with
// and without the address line.
struct TPosicaoCedente {
    double nomeTopo, nomeEsquerda, enderecoTopo, cabecalhoTopo;
};

struct TPosicoesCedente {
    TPosicaoCedente comEndereco, semEndereco;
};

// Positions are in the layout's units, one set per part; the receipt and the delivery proof share
// the default set. For example, the registration form puts the name at top 59, left 48 when there
// is an address line, and at top 68, left 8 when there is none.
TPosicoesCedente PosicoesCedente(TParte parte) {
    switch (parte) {
    case TParte::Ficha:
        return {{59, 48, 72, 61}, {68, 8, 72, 59}};
    case TParte::Compensacao:
        return {{63, 48, 76, 65}, {72, 8, 76, 61}};
    default:
        return {{61, 48, 74, 63}, {71, 8, 74, 61}};
    }
}

// The base is copied and the band's suffix appended, so the same base names a different box in
// each band.
std::string Nome(std::string_view base, const TBanda& b) {
    std::string n(base);
    n += b.sufixo;
    return n;
}

// Dates print as day/month/four-digit year.
std::string DataDoBoleto(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }
// A date box of a date never set stays blank rather than reading 30/12/1899.
std::string DataSeHouver(TDateTime d) { return d.value != 0 ? DataDoBoleto(d) : std::string(); }
// Amounts print with thousands grouping and two decimals. Montante adds the "R$ " prefix for
// amounts quoted inside instruction sentences.
std::string ValorDoBoleto(Currency v) { return FormatCurr("#,##0.00", v); }
// An amount box stays blank rather than showing "0,00".
std::string ValorSeHouver(Currency v) { return v > Currency() ? ValorDoBoleto(v) : std::string(); }
std::string Montante(Currency v) { return FormatCurr("\"R$ \"#,##0.00", v); }

// Empty when the account has no correspondent bank. Otherwise it is the code as CodigoRegraBanco
// returns it, which the 320, 637 and 707 checks compare against.
std::string Correspondente(const TcbTitulo& t) {
    const std::string& c = t.Cedente().ContaBancaria().BancoCorrespondente;
    return c.empty() ? std::string() : CodigoRegraBanco(c);
}

// Empty and zero are refused with the slip's own message; anything that is
// not a number raises the platform's conversion error.
void ValidarNossoNumero(const std::string& nossoNumero) {
    // Blanks around the number are dropped first, so a number of spaces only counts as empty.
    const std::string texto = Trim(nossoNumero);
    bool zero = texto.empty();
    if (!zero) {
        const bool soDigitos =
            std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Digits only: compared as text, so a long nosso número cannot
        // overflow the conversion.
        zero = soDigitos ? texto.find_first_not_of('0') == std::string::npos : StrToInt(texto) == 0;
    }
    // Executar runs this check before it touches any box, so a refused title leaves the layout as
    // it was.
    if (zero) throw ECobrancaError("Nosso Número em branco ou Inválido (" + nossoNumero + ")!");
}

// Every instruction line must print (they are also stored as the slip's
// message): a list longer than the memo holds at its designed font is set
// smaller, down to a floor below which print would not be legible (at 4 pt
// the memo holds the four standard lines, nine of the title's own and the
// three of an assigned title).
void CaberNoMemo(report::TRMemo& memo) {
    constexpr double kFonteMinima = 4;
    // Wrapping and line height come from the report, so the fit is measured with the metrics used
    // at print time.
    const report::TReport& r = memo.Band().Report();
    std::string texto;
    for (std::size_t i = 0; i < memo.Lines.size(); ++i)
        texto += (i ? "\n" : "") + memo.Lines[i];
    // Tries the designed size first, then steps down half a point at a time, and returns at the
    // first size at which the wrapped text fits. When no size above the floor fits, the loop stops
    // once the size reaches the floor or drops below it, and that last size is kept without a
    // check.
    for (; memo.Font.Size > kFonteMinima; memo.Font.Size -= 0.5) {
        const double linhas = static_cast<double>(r.WrapLines(memo.Font, texto, memo.Width).size());
        // The lines that fit are the memo height divided by the line height, rounded down. The
        // 0.01 makes a height of 39.999 with 10-unit lines count as 4 lines rather than 3.
        if (std::floor(memo.Height / r.LineHeight(memo.Font) + 0.01) >= linhas) return;
    }
}

// The shared filling; the defaults are the general layout's rules.
class TPreenchimento {
public:
    // Holds references only, so the title and the layout must outlive the filler; the entry points
    // below use a temporary.
    TPreenchimento(TcbTitulo& titulo, TcbLayoutBoleto& layout) : t_(titulo), l_(layout) {}
    virtual ~TPreenchimento() = default;

    // The order matters. Shared texts and instruction lines are computed once and reused in every
    // band. The bank name is read before TituloRelatorio, which quotes it. The typed line is set
    // before CabecalhoRecibo shows it. The receipt and compensation bands are always enabled. The
    // delivery and registration bands are enabled only when their print flags are not "no", and a
    // disabled band is not filled.
    void Executar() {
        ValidarNossoNumero(t_.NossoNumero);
        TextosCompartilhados();
        instrucoes_ = LinhasInstrucao();
        nomeBanco_ = Banco().Nome();
        l_.Relatorio().Title = TituloRelatorio();
        rotulo_ = RotuloCodigo();
        barras_ = t_.CodigoBarra();
        linha_ = barras_.LinhaDigitavel();
        hoje_ = DataDoBoleto(LocalNow());

        report::TRBand& entrega = l_.Banda(kBandaEntrega);
        entrega.Enabled = t_.ImprimeComprovanteEntrega != aNao;
        if (entrega.Enabled) PreencherBanda(kEntrega);

        l_.Banda(kBandaRecibo).Enabled = true;
        PreencherBanda(kRecibo);
        CabecalhoRecibo();

        report::TRBand& ficha = l_.Banda(kBandaFicha);
        ficha.Enabled = t_.ImprimeFichaRegistro != tNao;
        if (ficha.Enabled) PreencherBanda(kFicha);

        l_.Banda(kBandaCompensacao).Enabled = true;
        PreencherBanda(kCompensacao);
        // The typed line and bar code of the compensation slip have fixed box names, so they are
        // set outside the per-band filling.
        Definir("txtLinhaDigitavel3", linha_);
        l_.Barras("imgCodigoBarras3").CodigoBarra = barras_;
    }

protected:
    const TcbBanco& Banco() const { return t_.Cedente().ContaBancaria().Banco(); }
    const std::string& CodigoBanco() const { return Banco().Codigo(); }

    report::TRLabel* Texto(std::string_view nome) const { return l_.BuscarTexto(nome); }
    // A box the layout lacks is skipped without error, which is how one routine serves all four
    // layouts.
    void Definir(std::string_view nome, std::string texto) const {
        if (report::TRLabel* x = Texto(nome)) x->Caption = std::move(texto);
    }
    void Definir(std::string_view base, const TBanda& b, std::string texto) const {
        Definir(Nome(base, b), std::move(texto));
    }

    // Disables every logo of the band and shows the one named, if the layout
    // has it.
    void MostrarSoLogo(const TBanda& b, const std::string& nomeLogo) const {
        for (TcbLogoBoleto* logo : l_.Logos(b.sufixo))
            logo->Enabled = false;
        if (nomeLogo.empty()) return;
        if (TcbLogoBoleto* logo = l_.BuscarLogo(nomeLogo)) {
            logo->CodigoBanco = CodigoBanco();
            logo->NomeBanco = nomeBanco_;
            logo->Enabled = true;
        }
    }

    // The plain bank picture of the band (the compensation slip's is "03").
    static std::string LogoSimples(const TBanda& b) {
        switch (b.parte) {
        case TParte::Entrega:
            return "imgNomeBancoEntrega";
        case TParte::Compensacao:
            return "imgNomeBanco03";
        default:
            return Nome("imgNomeBanco", b);
        }
    }

    // Clears the band's bank-name box beneath a logo. A positive size also resizes the box; 0
    // keeps the designed size.
    void EsvaziarNomeBanco(const TBanda& b, double fonte) const {
        if (report::TRLabel* x = Texto(Nome("txtNomeBanco", b))) {
            if (fonte > 0) x->Font.Size = fonte;
            x->Caption.clear();
        }
    }

    // Built only when the title's flag is 1. Each nonzero amount adds one line, so the list holds
    // zero to four lines. The abatement line falls back to the due date when no abatement date is
    // set.
    std::vector<std::string> LinhasPadrao() const {
        std::vector<std::string> linhas;
        if (t_.GeraObsevacaoPadraoVariaveis != 1) return linhas;
        if (t_.DataProtesto.value != 0) linhas.push_back("Protestar em " + DataDoBoleto(t_.DataProtesto));
        if (t_.ValorAbatimento != Currency()) {
            std::string s = "Conceder abatimento de " + Montante(t_.ValorAbatimento);
            const TDateTime ate = t_.DataAbatimento.value != 0 ? t_.DataAbatimento : t_.DataVencimento;
            if (ate.value != 0) s += " para pagamento até " + DataDoBoleto(ate);
            linhas.push_back(std::move(s));
        }
        if (t_.ValorDesconto != Currency()) {
            std::string s = "Conceder desconto de " + Montante(t_.ValorDesconto);
            if (t_.DataDesconto.value != 0) s += " para pagamento até " + DataDoBoleto(t_.DataDesconto);
            linhas.push_back(std::move(s));
        }
        if (t_.ValorMoraJuros != Currency()) {
            std::string s = "Cobrar juros de " + Montante(t_.ValorMoraJuros) + " por dia de atraso";
            if (t_.DataMoraJuros.value != 0)
                s += " para pagamento a partir de " + DataDoBoleto(t_.DataMoraJuros);
            linhas.push_back(std::move(s));
        }
        return linhas;
    }

    // The assignee's lines of an account whose slips go through bank 320.
    std::string LinhaCNPJCedente320() const {
        const TcbCedente& c = t_.Cedente();
        return c.RazaoSocial + " CNPJ: " + c.NumeroCPFCGC;
    }
    std::string LinhaEnderecoCedente320() const {
        const TcbEndereco& e = t_.Cedente().Endereco();
        return e.Rua + ", " + e.Numero + " - " + e.CEP.str() + " " + e.Bairro + " " + e.Cidade + " " +
               e.Estado.str();
    }
    // Either these three lines or none, depending on whether the correspondent resolves to 320.
    std::vector<std::string> Linhas320() const {
        if (Correspondente(t_) != "320") return {};
        return {"Titulo cedido fiduciariamente, não pagar diretamente a " + t_.Cedente().RazaoSocial,
                LinhaCNPJCedente320(), LinhaEnderecoCedente320()};
    }

    static void Juntar(std::vector<std::string>& a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
    }

    // ---- the layouts' own steps ----

    // Agency and code, printed nosso número, wallet, document kind and bank
    // use, as the bank's rule leaves them.
    virtual void TextosCompartilhados() {
        const TcbContaBancaria& conta = t_.Cedente().ContaBancaria();
        // Bank 399 shows only the payee code. Every other bank joins agency and code with a slash;
        // for example, agency "1234" and code "56789" give "1234/56789".
        agencia_ = CodigoBanco() == "399" ? t_.Cedente().CodigoCedente
                                          : conta.CodigoAgencia + "/" + t_.Cedente().CodigoCedente;
        nossoNumero_ = NossoNumeroImpresso();
        carteira_ = t_.Carteira;
        especie_.clear();
        usoBanco_.clear();
        // The defaults are passed to FormatarBoletoBanco with the document kind and bank use
        // starting blank. Whatever these members hold afterward is printed unchanged in every
        // band.
        FormatarBoletoBanco(t_, agencia_, nossoNumero_, carteira_, especie_, usoBanco_);
    }

    virtual std::string NossoNumeroImpresso() const {
        // With the account's flag at 1, the check digit is appended after a hyphen; for example,
        // "12345" with digit "6" prints "12345-6".
        if (t_.Cedente().ContaBancaria().ImprimirDigitoBoleto == 1)
            return t_.NossoNumero + "-" + t_.CalcularDigitoNossoNumero();
        return t_.NossoNumero;
    }

    virtual std::vector<std::string> LinhasInstrucao() const {
        // For bank 329 the title's own instructions come before the standard lines; for every
        // other bank they come after. The 320 assignment lines always close the list.
        const bool primeiro = CodigoBanco() == "329";
        std::vector<std::string> linhas;
        if (primeiro) Juntar(linhas, t_.Instrucoes);
        Juntar(linhas, LinhasPadrao());
        if (!primeiro) Juntar(linhas, t_.Instrucoes);
        Juntar(linhas, Linhas320());
        return linhas;
    }

    virtual std::string TituloRelatorio() const {
        return " Cobrança - " + t_.NumeroDocumento + "  " + nomeBanco_ + " - Sacado: " + t_.Sacado().Nome;
    }

    virtual std::string RotuloCodigo() const {
        return RotuloCodigoBanco(CodigoBanco(), t_.Cedente().ContaBancaria().BancoCorrespondente);
    }

    virtual void MostrarLogo(const TBanda& b) {
        // A listed bank's logo name joins a base, the table's name and the band suffix. For
        // example, "033" in a receipt band looks for "imgNomeBancoSantander" plus that band's
        // suffix, and in the delivery proof for "imgNomeBancoEntregaSantander".
        const auto it = std::find_if(kLogos.begin(), kLogos.end(),
                                     [&](const TLogoBanco& x) { return x.banco == CodigoBanco(); });
        if (it == kLogos.end()) {
            MostrarSoLogo(b, {});
            if (report::TRLabel* x = Texto(Nome("txtNomeBanco", b))) {
                x->Caption = nomeBanco_;
                x->Font.Bold = true;
                // Bank 004's name is set at 8 pt; any other unlisted bank's name at 10 pt.
                x->Font.Size = CodigoBanco() == "004" ? 8 : 10;
            }
            return;
        }
        std::string logo;
        if (it->logo.empty())
            logo = LogoSimples(b);
        else if (b.parte == TParte::Entrega)
            logo = "imgNomeBancoEntrega" + std::string(it->logo);
        else
            logo = "imgNomeBanco" + std::string(it->logo) + std::string(b.sufixo);
        MostrarSoLogo(b, logo);
        // A listed bank keeps its name in the box only when the table says not to empty it, and
        // then the name is bold at the designed size.
        if (it->esvaziaNome) {
            EsvaziarNomeBanco(b, it->fonteNome);
        } else if (report::TRLabel* x = Texto(Nome("txtNomeBanco", b))) {
            x->Caption = nomeBanco_;
            x->Font.Bold = true;
        }
    }

    // This must run after MostrarLogo for the same band, because the fallback heading quotes the
    // bank-name box. Where the logo rule emptied that box, the parentheses close on nothing after
    // "Agência".
    virtual void CabecalhoLocalPagamento(const TBanda& b) {
        const std::string& banco = CodigoBanco();
        const std::string corresp = Correspondente(t_);
        std::string cabecalho;
        if (banco == "341")
            cabecalho = "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)";
        else if (banco == "399")
            cabecalho = "Local de Pagamento (Pagar preferencialmente em agência do HSBC)";
        else if (banco == "409")
            cabecalho = "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.";
        else if (banco == "001" || banco == "329" ||
                 (banco == "237" && (corresp == "229" || corresp == "707")))
            cabecalho = "Local de Pagamento";
        else {
            // Whatever the logo rule left in this band's bank-name box.
            const report::TRLabel* nomeBanco = Texto(Nome("txtNomeBanco", b));
            cabecalho = "Local de Pagamento (Pagável preferencialmente em qualquer Agência " +
                        (nomeBanco ? nomeBanco->Caption : std::string()) + ")";
        }
        Definir("lblLocalPagamento", b, std::move(cabecalho));
    }

    // The correspondent decides any suffix. 707 appends the fixed bank name in every band. 637
    // appends the CNPJ outside the delivery proof, and only when one is on file.
    virtual std::string NomeCedente(const TBanda& b) const {
        const TcbCedente& c = t_.Cedente();
        const std::string corresp = Correspondente(t_);
        std::string nome = UpperCase(c.Nome);
        if (corresp == "707") return nome + " / BANCO DAYCOVAL S.A";
        if (corresp == "637" && b.parte != TParte::Entrega && !c.NumeroCPFCGC.empty())
            return nome + "      CNPJ: " + c.NumeroCPFCGC;
        return nome;
    }

    // The receipt's typed line and its heading.
    virtual void CabecalhoRecibo() { CabecalhoRecibo(t_.Cedente().LinhaDigitavelRecibPagador == "1"); }

    // True shows the typed line under the "Recibo Pagador" heading and disables "lblReciboSacado".
    // False blanks and disables both of those and enables "lblReciboSacado", so one of the two
    // headings is enabled.
    void CabecalhoRecibo(bool comLinha) {
        if (report::TRLabel* x = Texto("txtLinhaDigitavel")) {
            x->Caption = comLinha ? linha_ : std::string();
            x->Enabled = comLinha;
        }
        if (report::TRLabel* x = Texto("lblReciboPagador")) {
            x->Caption = comLinha ? "Recibo Pagador" : "";
            x->Enabled = comLinha;
        }
        if (report::TRLabel* x = Texto("lblReciboSacado")) x->Enabled = !comLinha;
    }

    virtual std::string CabecalhoInstrucoes(const TBanda&) const {
        // The heading names the guarantor as responsible only when the account's flag is "S"; any
        // other value names the payee.
        return t_.Cedente().ContaBancaria().BoletoResponsabilidade == "S"
                   ? "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                     "Sacador/Avalista.)"
                   : "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do "
                     "beneficiário.)";
    }

    // Bank 341 without registration prints neither wallet nor amounts.
    virtual bool OmitirValores() const { return CodigoBanco() == "341" && t_.CobrancaRegistrada == 0; }

    // What a layout adds to or changes in a band after the shared filling.
    virtual void CompletarBanda(const TBanda&) {}

    const TcbTitulo& Titulo() const { return t_; }
    const std::string& NomeBanco() const { return nomeBanco_; }
    const std::string& LinhaDigitavel() const { return linha_; }

private:
    // The delivery proof gets only these header boxes; the other bands continue in PreencherCorpo.
    // CompletarBanda runs last, so what a layout sets there overrides the shared filling.
    void PreencherBanda(const TBanda& b) {
        const TcbPessoa& sacado = t_.Sacado();
        const std::string& banco = CodigoBanco();

        // This comes before CabecalhoLocalPagamento, which reads the bank-name box that
        // MostrarLogo leaves behind.
        MostrarLogo(b);
        Definir("txtCodigoBanco", b, rotulo_);
        CabecalhoLocalPagamento(b);
        if (report::TRLabel* x = Texto(Nome("txtLocalPagamento", b))) {
            // Bank 409's place of payment keeps its case and every other bank's is uppercased.
            // Bank 001 prints it at 7 pt, all others at 8 pt.
            x->Caption = banco == "409" ? t_.LocalPagamento : UpperCase(t_.LocalPagamento);
            x->Font.Size = banco == "001" ? 7 : 8;
        }
        Definir("txtDataVencimento", b, DataSeHouver(t_.DataVencimento));
        Definir("txtNomeCedente", b, NomeCedente(b));
        Definir("txtAgenciaCodigoCedente", b, agencia_);
        Definir("txtNumeroDocumento", b, t_.NumeroDocumento);
        Definir("txtDataProcessamento", b, hoje_);
        Definir("txtNossoNumero", b, nossoNumero_);
        Definir("txtEspecieMoeda", b, banco == "399" ? "REAL" : "R$");
        // The document amount is printed even when it is zero, unlike the body's amount boxes,
        // which go through ValorSeHouver.
        Definir("txtValorDocumento", b, ValorDoBoleto(t_.ValorDocumento));
        Definir("txtSacadoNome", b, UpperCase(sacado.Nome));
        if (b.parte != TParte::Entrega) PreencherCorpo(b);
        CompletarBanda(b);
    }

    // The boxes of the receipt, the registration form and the compensation
    // slip beyond those of the delivery proof.
    void PreencherCorpo(const TBanda& b) {
        const TcbPessoa& sacado = t_.Sacado();
        const std::string& banco = CodigoBanco();

        EnderecoCedente(b);
        Definir("txtDataDocumento", b, DataSeHouver(t_.DataDocumento));
        Definir("txtEspecieDocumento", b, banco == "399" ? "PD" : especie_);
        Definir("txtAceite", b, t_.AceiteDocumento == adNao ? "N" : "S");
        Definir("txtUsoBanco", b, usoBanco_);
        Definir("txtCIP", b, t_.Cedente().ContaBancaria().CIP);
        Definir("txtQuantidadeMoeda", b, "");
        Definir("txtValorMoeda", b, "");

        Definir("lblInstrucoes", b, CabecalhoInstrucoes(b));
        // The instruction box is looked up as a generic report item and filled only when it is a
        // memo. The shrinking runs per band, so the memos of different bands can end at different
        // sizes.
        if (auto* memo = dynamic_cast<report::TRMemo*>(l_.Relatorio().FindItem(Nome("txtInstrucoes", b)))) {
            memo->Lines = instrucoes_;
            CaberNoMemo(*memo);
        }

        const bool omitir = OmitirValores();
        // For bank 033, wallet "101" prints as "RCR"; any other wallet prints as
        // FormatarBoletoBanco left it.
        Definir("txtCarteira", b, omitir ? "" : (banco == "033" && carteira_ == "101" ? "RCR" : carteira_));
        Definir("txtValorDescontoAbatimento", b, omitir ? "" : ValorSeHouver(t_.DescontoAbatimento));
        Definir("txtValorDescontoAbatimentoB", b, "");
        Definir("txtValorMoraMulta", b, "");
        Definir("txtValorMoraMultaB", b, omitir ? "" : ValorSeHouver(t_.ValorOutrosCreditos));
        Definir("txtValorCobrado", b, omitir ? "" : ValorSeHouver(t_.ValorCobrado));
        // When the amounts are omitted, the headings of the other-deductions and other-additions
        // boxes are blanked as well.
        if (omitir) {
            Definir("lblOutrasDeducoes", b, "");
            Definir("lblOutrosAcrescimos", b, "");
        }

        std::string inscricao;
        // A registration kind outside these three leaves the box empty.
        switch (sacado.TipoInscricao) {
        case tiPessoaFisica:
            inscricao = "CPF: " + FormatarMascara(kMascaraCPF, sacado.NumeroCPFCGC);
            break;
        case tiPessoaJuridica:
            inscricao = "CNPJ: " + FormatarMascara(kMascaraCNPJ, sacado.NumeroCPFCGC);
            break;
        case tiOutro:
            inscricao = sacado.NumeroCPFCGC;
            break;
        }
        Definir("txtSacadoCPFCGC", b, std::move(inscricao));
        const TcbEndereco& e = sacado.Endereco();
        Definir("txtSacadoRuaNumeroComplemento", b,
                UpperCase(e.Rua + ", " + e.Numero + "   " + e.Complemento));
        Definir("txtSacadoCEPBairroCidadeEstado", b,
                UpperCase(FormatarMascara(kMascaraCEP, e.CEP.str()) + "    " + e.Bairro + "    " + e.Cidade +
                          "    " + e.Estado.str()));
        // The write-off code repeats the printed nosso número.
        Definir("txtCodigoBaixa", b, nossoNumero_);

        // The registration form is filled without the guarantor step.
        if (b.parte != TParte::Ficha) Avalista(b);
    }

    void Avalista(const TBanda& b) {
        const TcbPessoa& avalista = t_.SacadoAvalista();
        // With no guarantor, the heading and both boxes are blanked, so the band shows no bare
        // labels.
        if (avalista.Nome.empty()) {
            Definir("lblSacadoAvalista", b, "");
            Definir("txtSacadoAvalistaNome", b, "");
            Definir("txtSacadoAvalistaCPFCGC", b, "");
            return;
        }
        Definir("txtSacadoAvalistaNome", b, UpperCase(avalista.Nome));
        // Any kind other than a natural person gets the CNPJ mask.
        Definir("txtSacadoAvalistaCPFCGC", b,
                avalista.TipoInscricao == tiPessoaFisica
                    ? "CPF: " + FormatarMascara(kMascaraCPF, avalista.NumeroCPFCGC)
                    : "CNPJ: " + FormatarMascara(kMascaraCNPJ, avalista.NumeroCPFCGC));
    }

    void EnderecoCedente(const TBanda& b) {
        // A band without the payee address box keeps its designed positions. Otherwise the address
        // box is enabled only when there is text, and the name, address and heading move to the
        // position set for the band's part.
        report::TRLabel* endereco = Texto(Nome("txtEnderecoCedente", b));
        if (!endereco) return;
        const std::string& texto = t_.Cedente().EnderecoCedente;
        const TPosicoesCedente posicoes = PosicoesCedente(b.parte);
        const TPosicaoCedente& p = texto.empty() ? posicoes.semEndereco : posicoes.comEndereco;
        endereco->Caption = texto;
        endereco->Enabled = !texto.empty();
        endereco->Top = p.enderecoTopo;
        if (report::TRLabel* nome = Texto(Nome("txtNomeCedente", b))) {
            nome->Top = p.nomeTopo;
            nome->Left = p.nomeEsquerda;
        }
        // The "Beneficiário" heading beside the name.
        if (report::TRLabel* cabecalho = Texto(Nome("lblNomeCedente", b))) cabecalho->Top = p.cabecalhoTopo;
    }

    // The title and the layout are referenced, not owned.
    TcbTitulo& t_;
    TcbLayoutBoleto& l_;
    // Computed once by TextosCompartilhados and printed unchanged in every band.
    std::string agencia_, nossoNumero_, carteira_, especie_, usoBanco_;
    std::vector<std::string> instrucoes_;
    // Set in Executar before the first band is filled; PreencherBanda and CabecalhoRecibo read
    // them.
    std::string nomeBanco_, rotulo_, linha_, hoje_;
    TcbCobCodBar barras_;
};

// Bank 021: its own logo in every band and the ASBACE key line.
class TPreenchimento021 final : public TPreenchimento {
public:
    using TPreenchimento::TPreenchimento;

protected:
    // The standard lines, then the title's own, with neither the bank 329 reordering nor the 320
    // lines.
    std::vector<std::string> LinhasInstrucao() const override {
        std::vector<std::string> linhas = LinhasPadrao();
        Juntar(linhas, Titulo().Instrucoes);
        return linhas;
    }
    // Every band shows the logo named from its own suffix, and the bank-name box is left as
    // designed.
    void MostrarLogo(const TBanda& b) override { MostrarSoLogo(b, Nome("imgNomeBancoBanestes", b)); }
    void CabecalhoLocalPagamento(const TBanda&) override {} // as designed
    std::string NomeCedente(const TBanda& b) const override {
        // Only the registration form keeps the general rules; the other bands print the plain
        // uppercased name.
        return b.parte == TParte::Ficha ? TPreenchimento::NomeCedente(b) : UpperCase(Titulo().Cedente().Nome);
    }
    bool OmitirValores() const override { return false; }
    // Fills the key box in every band except the delivery proof, when the layout has one.
    void CompletarBanda(const TBanda& b) override {
        if (b.parte == TParte::Entrega) return;
        if (report::TRLabel* x = Texto(Nome("txtChaveASBACE", b))) {
            x->Caption = "CHAVE ASBACE: " + Titulo().ChaveASBACE;
            x->Font.Bold = true;
        }
    }
};

// Bank 104: the plain logo over an emptied name box, its own headings, and
// the receipt's typed line always shown.
class TPreenchimento104 final : public TPreenchimento {
public:
    using TPreenchimento::TPreenchimento;

protected:
    // The name box is emptied and set to 15 pt, whatever the logo table says for this bank.
    void MostrarLogo(const TBanda& b) override {
        MostrarSoLogo(b, LogoSimples(b));
        EsvaziarNomeBanco(b, 15);
    }
    void CabecalhoLocalPagamento(const TBanda& b) override {
        Definir("lblLocalPagamento", b, "Local de Pagamento");
    }
    // With the flag at "S", the registration form's heading ends with a period and the other
    // bands' headings do not.
    std::string CabecalhoInstrucoes(const TBanda& b) const override {
        if (Titulo().Cedente().ContaBancaria().BoletoResponsabilidade != "S")
            return "Instruções (Texto de Responsabilidade do Beneficiário)";
        return b.parte == TParte::Ficha ? "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"
                                        : "Instruções (Texto de Responsabilidade do Sacador/Avalista)";
    }
    // The typed line goes to a box of its own, whatever the payee's setting. The "lblReciboSacado"
    // box carries the heading and "lblReciboPagador" is hidden.
    void CabecalhoRecibo() override {
        Definir("txtLinhaDigitavel4", LinhaDigitavel());
        if (report::TRLabel* x = Texto("lblReciboSacado")) {
            x->Caption = "Recibo do Pagador";
            x->Enabled = true;
        }
        if (report::TRLabel* x = Texto("lblReciboPagador")) {
            x->Caption.clear();
            x->Enabled = false;
        }
    }
    bool OmitirValores() const override { return false; }
};

// Bank 399 without registration: nosso número as stored, the instalment and
// the payee's address lines; no document kind, acceptance, processing date
// or write-off code.
class TPreenchimentoSemRegistro final : public TPreenchimento {
public:
    using TPreenchimento::TPreenchimento;

protected:
    // Prints no check digit, whatever the account's flag.
    std::string NossoNumeroImpresso() const override { return Titulo().NossoNumero; }
    // Only the two payee lines are added for 320, without the line saying the title was assigned.
    std::vector<std::string> LinhasInstrucao() const override {
        std::vector<std::string> linhas = LinhasPadrao();
        Juntar(linhas, Titulo().Instrucoes);
        if (Correspondente(Titulo()) == "320") {
            linhas.push_back(LinhaCNPJCedente320());
            linhas.push_back(LinhaEnderecoCedente320());
        }
        return linhas;
    }
    std::string TituloRelatorio() const override {
        return "Cobrança - " + Titulo().NumeroDocumento + " - " + NomeBanco() +
               " - Sacado: " + Titulo().Sacado().Nome;
    }
    // Outside 707, the CNPJ is appended in every band, delivery proof included, whenever one is on
    // file.
    std::string NomeCedente(const TBanda&) const override {
        const TcbCedente& c = Titulo().Cedente();
        std::string nome = UpperCase(c.Nome);
        if (Correspondente(Titulo()) == "707") return nome + " / BANCO DAYCOVAL S.A";
        if (!c.NumeroCPFCGC.empty()) nome += "      CNPJ: " + c.NumeroCPFCGC;
        return nome;
    }
    // The receipt's typed line and its heading are always hidden.
    void CabecalhoRecibo() override { TPreenchimento::CabecalhoRecibo(false); }
    // Runs after the shared filling, so these four boxes end up blank in every band even though
    // PreencherBanda wrote them.
    void CompletarBanda(const TBanda& b) override {
        for (std::string_view caixa :
             {"txtEspecieDocumento", "txtAceite", "txtDataProcessamento", "txtCodigoBaixa"})
            Definir(caixa, b, "");
        if (b.parte == TParte::Entrega) return;
        Definir("txtParcela", b, Titulo().Parcela);
        if (b.parte == TParte::Recibo) {
            // These two use the unsuffixed overload, so they write fixed box names and are set
            // only while the receipt band is being filled.
            Definir("txtCedenteRuaNumeroComplementoBairro", Titulo().Cedente().Endereco().Rua);
            Definir("txtCedenteCEPEstado", Titulo().Cedente().Endereco().Complemento);
        }
    }
};

} // namespace

// Each entry point builds a temporary filler for its layout and runs it once, reading the title
// and writing the layout's boxes.
void PrepararBoleto(TcbTitulo& ATitulo, TBoleto& ABoleto) { TPreenchimento(ATitulo, ABoleto).Executar(); }

void PrepararBoleto021(TcbTitulo& ATitulo, TBoleto021& ABoleto) {
    TPreenchimento021(ATitulo, ABoleto).Executar();
}

void PrepararBoleto104(TcbTitulo& ATitulo, TBoleto104& ABoleto) {
    TPreenchimento104(ATitulo, ABoleto).Executar();
}

void PrepararBoletoSemRegistro(TcbTitulo& ATitulo, TBoletoSemRegistro& ABoleto) {
    TPreenchimentoSemRegistro(ATitulo, ABoleto).Executar();
}

} // namespace zanto::cb
