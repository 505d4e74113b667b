/*
 * Drives the COM slip component through its dotted property and method names.
 * ConfigurarContaCobreBemX sets the account, the e-mail defaults and the printed layout.
 * PreencherDocumentoCobreBemX clears the document list, adds one document and fills it from the
 * title row. ImprimirBoletoCobreBemX runs both, in that order, on the same object and then asks
 * the component to print without preview. The object comes from a replaceable factory kept in a
 * function-local static; the default factory throws kCobreBemXAusente. Refusals are handed to the
 * context's recusa callback, so the caller decides whether they throw.
 */
#include "bankslip_issue/U_CobreBemX.h"

#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/io/settings.h"
#include "shell/U_FuncoesGerais.h"

namespace zanto::bankslip_issue {

namespace {

// Default factory: it never yields an object and raises the missing-component message on every
// call.
std::unique_ptr<TCobreBemX> Producao() { throw Exception(kCobreBemXAusente); }

TFabricaCobreBemX& Fabrica() {
    // Function-local static, so the factory exists before first use from any caller; it starts as
    // Producao.
    static TFabricaCobreBemX f = &Producao;
    return f;
}

// Deployment settings of the component's e-mail defaults; never logged.
std::string Ajuste(std::string_view chave) { return io::Setting(chave).value_or(std::string()); }

// Day, month and four-digit year separated by slashes, the form every date property below is
// given.
std::string Data(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

} // namespace

// Returns the replaced factory so a caller can put it back later. An empty function reinstalls
// Producao, so Fabrica() never holds an empty std::function that would throw on call.
TFabricaCobreBemX SetFabricaCobreBemX(TFabricaCobreBemX fabrica) {
    TFabricaCobreBemX anterior = Fabrica();
    Fabrica() = fabrica ? std::move(fabrica) : TFabricaCobreBemX(&Producao);
    return anterior;
}

// Each call asks the installed factory for a new object, and ownership passes to the caller.
std::unique_ptr<TCobreBemX> CriaCobreBemX() { return Fabrica()(); }

std::string PastaImagensCobreBemX(const std::string& caminho) {
    // Adds '/' only when it is missing: "imgs" becomes "imgs/", "imgs/" stays as is, and an empty
    // path becomes "/".
    if (!caminho.empty() && caminho.back() == '/') return caminho;
    return caminho + "/";
}

void ConfigurarContaCobreBemX(TCobreBemX& c, const TContextoCobreBemX& ctx) {
    const TLinhaBoleto& t = ctx.titulo;
    const TLinhaBoleto& ag = ctx.agencia;
    // Without the images folder nothing below is set and the title is refused; the return only
    // matters when recusa does not throw.
    if (ctx.financeiro.Nulo("CAMINHO_IMAGENS_COBREBEMX")) {
        ctx.recusa("É necessário informar o caminho das imagens nos Parâmetros Financeiro!",
                   "É necessário informar o caminho das imagens nos Parâmetros Financeiro! ");
        return;
    }
    // The agency is set plain first. If a check digit exists, the agency is read back from the
    // component and extended: agency 1234 with digit 5 becomes "1234-5", and a blank digit leaves
    // "1234".
    std::string agencia = ag.Texto("CODIGO_AGENCIA_DEFAULT");
    c.Set("CodigoAgencia", agencia);
    if (!Trim(ag.Texto("DIGITO_AGENCIA_DEFAULT")).empty()) {
        agencia = c.Get("CodigoAgencia").toString() + "-" + ag.Texto("DIGITO_AGENCIA_DEFAULT");
        c.Set("CodigoAgencia", agencia);
    }
    // Account and digit are always joined with '-', even when the digit is empty, giving for
    // example "9876-".
    c.Set("NumeroContaCorrente",
          t.Texto("CONTA_CORRENTE_DEFAULT") + "-" + t.Texto("DIGITO_CONTA_CORRENTE_DEFAULT"));
    c.Set("CodigoCedente", Trim(t.Texto("CODIGO_CEDENTE_FORMATADO")));
    // Fixed range values for the component; the title's own number is set later in
    // PreencherDocumentoCobreBemX.
    c.Set("InicioNossoNumero", "1");
    c.Set("FimNossoNumero", "4");
    c.Set("ProximoNossoNumero", "2");

    // Prefix for the e-mail defaults. Host and port are fixed, while the credentials and image
    // URLs come from settings and are empty strings when a setting is absent.
    const std::string email = "PadroesBoleto.PadroesBoletoEmail.";
    c.Set(email + "SMTP.Servidor", "localhost");
    c.Set(email + "SMTP.Porta", 25);
    c.Set(email + "SMTP.Usuario", Ajuste("COBREBEMX_SMTP_USUARIO"));
    c.Set(email + "SMTP.Senha", Ajuste("COBREBEMX_SMTP_SENHA"));
    c.Set(email + "URLImagensCodigoBarras", Ajuste("COBREBEMX_URL_IMAGENS_CODIGO_BARRAS"));
    c.Set(email + "URLLogotipo", Ajuste("COBREBEMX_URL_LOGOTIPO"));
    c.Set(email + "PadroesEmail.Assunto", "Boleto de Cobrança");
    c.Set(email + "PadroesEmail.EmailFrom.Endereco", t.Texto("EMAIL_FINANCEIRO"));
    c.Set(email + "PadroesEmail.EmailFrom.Nome", t.Texto("NOME_EMPRESA"));
    c.Set(email + "PadroesEmail.FormaEnvio", 0);

    // The logo is taken as BannerCBX.gif inside the same normalised images folder; RotaCobreBemX
    // builds the same path for CaminhoExe.
    const std::string pasta = PastaImagensCobreBemX(ctx.financeiro.Texto("CAMINHO_IMAGENS_COBREBEMX"));
    const std::string impresso = "PadroesBoleto.PadroesBoletoImpresso.";
    c.Set(impresso + "CaminhoImagensCodigoBarras", pasta);
    c.Set(impresso + "ArquivoLogotipo", pasta + "BannerCBX.gif");
    c.Set(impresso + "MargemSuperior", 3);
}

// Every "Documento." property below targets the document made by DocumentosCobranca.Add, so the
// Clear and the Add must come first.
void PreencherDocumentoCobreBemX(TCobreBemX& c, const TContextoCobreBemX& ctx) {
    const TLinhaBoleto& t = ctx.titulo;
    c.Chama("DocumentosCobranca.Clear");
    const std::string impresso = "PadroesBoleto.PadroesBoletoImpresso.";
    // A bank HTML template selects the custom receipt layout with that HTML; without one a fixed
    // layout name is used.
    if (!ctx.htmlBoleto.empty()) {
        c.Set(impresso + "LayoutBoleto", "PadraoReciboPersonalizado");
        c.Set(impresso + "HTMLReciboPersonalizado", ctx.htmlBoleto);
    } else {
        c.Set(impresso + "LayoutBoleto", "CarnetReciboTopo");
    }
    c.Chama("DocumentosCobranca.Add");
    const std::string nomeSacado = t.Texto("NOME_CLIENTE");
    c.Set("Documento.NumeroDocumento", shell::LimpaNomeArquivo(t.Texto("NUMERO_DOCUMENTO")));
    c.Set("Documento.NomeSacado", nomeSacado);
    // Only "F" fills the CPF property; any other value, an empty one included, fills CNPJ. Both
    // take CNPJ_CLIENTE.
    if (t.Texto("TIPO_INSCRICAO") != "F")
        c.Set("Documento.CNPJSacado", t.Texto("CNPJ_CLIENTE"));
    else
        c.Set("Documento.CPFSacado", t.Texto("CNPJ_CLIENTE"));
    c.Set("Documento.EnderecoSacado", t.Texto("ENDERECO"));
    c.Set("Documento.BairroSacado", t.Texto("BAIRRO"));
    c.Set("Documento.CidadeSacado", t.Texto("CIDADE"));
    c.Set("Documento.EstadoSacado", t.Texto("UF"));
    c.Set("Documento.CepSacado", t.Texto("CEP"));
    c.Set("Documento.DataDocumento", Data(ctx.hoje));
    // A null due date leaves the due-date property unset.
    if (!t.Nulo("DATA_VENCIMENTO"))
        c.Set("Documento.DataVencimento", Data(t["DATA_VENCIMENTO"].toDateTime()));
    c.Set("Documento.DataProcessamento", Data(ctx.hoje));
    c.Set("Documento.ValorDocumento", t.Numero("VALOR"));
    // Mora is sent as a daily amount except under METODO_C, where the same number goes as a
    // percentage. The fine works the same way, with METODO_A choosing the percentage.
    if (ctx.calculoMora != "METODO_C")
        c.Set("Documento.ValorJurosDiaAtraso", t.Numero("MORA_DIARIA"));
    else
        c.Set("Documento.PercentualJurosDiaAtraso", t.Numero("MORA_DIARIA"));
    if (ctx.calculoMulta != "METODO_A")
        c.Set("Documento.valorMultaAtraso", t.Numero("MULTA"));
    else
        c.Set("Documento.PercentualMultaAtraso", t.Numero("MULTA"));

    // This title's observation goes first, so the rebate below follows it.
    std::string instrucoes;
    // With no observation row, or a null observation text, the cashier instructions stay empty.
    if (ctx.observacao && !ctx.observacao->Nulo("OBSERVACAO_BOLETO"))
        instrucoes = SubstituiMarcadores(ctx.observacao->Texto("OBSERVACAO_BOLETO"), t,
                                         ctx.observacao->Inteiro("GERAR_OBS_PADRAO_VARIAVEIS"), 0,
                                         ctx.consultas, ctx.flags);
    // The discount is sent only when the parameter is exactly 1 and ctx.flags.valorAbatimento is
    // zero. Otherwise 0.0 is sent explicitly.
    const bool desconto =
        ctx.parametros.Inteiro("DESCONTO_ABATIMENTO_BOLETO") == 1 && ctx.flags.valorAbatimento == 0;
    c.Set("Documento.ValorDesconto", desconto ? t.Numero("DESCONTO_ABATIMENTO") : 0.0);
    c.Set("Documento.ValorOutrosAcrescimos", 0.0);
    c.Set("Documento.PadroesBoleto.Demonstrativo", "");
    c.Set("Documento.PadroesBoleto.InstrucoesCaixa", instrucoes);

    // Adds one payer e-mail entry with the payer's name and an empty address. The three
    // per-document processing switches are all set to 0.
    c.Chama("Documento.EnderecosEmailSacado.Add");
    c.Set("Email.Nome", nomeSacado);
    c.Set("Email.Endereco", "");
    c.Set("Documento.ControleProcessamentoDocumento.Imprime", 0);
    c.Set("Documento.ControleProcessamentoDocumento.EnviaEmail", 0);
    c.Set("Documento.ControleProcessamentoDocumento.GravaRemessa", 0);

    const std::string& nn = ctx.nossoNumero;
    c.Set("Documento.NossoNumero", nn);
    // Lengths are counted in UTF-8 characters. With a mask value of 10, numbers of 10 characters
    // or fewer get CalculaDacNossoNumero, and an 11-character number does not.
    if (!nn.empty() && static_cast<double>(Utf8Length(nn)) < c.Get("MascaraNossoNumero").toDouble() + 1)
        c.Set("Documento.CalculaDacNossoNumero", true);
    // Checked after every property is set: an empty number, or one that reads as zero such as
    // "000", is refused.
    if (nn.empty() || StrToFloat(nn) == 0)
        ctx.recusa("Nosso Número em branco ou Inválido (" + nn + ")",
                   "Nosso Número em branco ou Inválido (" + nn + ")");
}

// Account setup, then document filling, then the component's print without preview, all on the
// same object.
void ImprimirBoletoCobreBemX(TCobreBemX& c, const TContextoCobreBemX& ctx) {
    ConfigurarContaCobreBemX(c, ctx);
    PreencherDocumentoCobreBemX(c, ctx);
    c.Chama("ImprimeBoletosSemPreview");
}

} // namespace zanto::bankslip_issue
