// The older COM route against a recording stand-in of the component: the
// settings in the order they are made, and the production factory's refusal.
#include "bankslip_issue/U_CobreBemX.h"

#include "platform/core/error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace zanto::bankslip_issue {
namespace {

using ::testing::HasSubstr;

// Records every set, read and call in order; MascaraNossoNumero reads as given.
class CobreBemXGravador : public TCobreBemX {
public:
    // Each Set, Get and Chama adds one entry to the caller's log, so a test can compare the whole
    // call order at once. mascara is what a read of MascaraNossoNumero returns, which lets a case
    // move the check-digit threshold.
    explicit CobreBemXGravador(std::vector<std::string>& log, double mascara = 8)
        : log_(log), mascara_(mascara) {}
    // The value is also kept, so a later Get of the same name reads back what was set. The route
    // relies on this for CodigoAgencia before it appends the digit.
    void Set(const std::string& p, const Variant& v) override {
        valores_[p] = v;
        log_.push_back(p + "=" + v.toString());
    }
    // A leading "?" marks reads apart from sets. A name never set reads as a default Variant,
    // because operator[] inserts one.
    Variant Get(const std::string& p) override {
        log_.push_back("?" + p);
        if (p == "MascaraNossoNumero") return mascara_;
        return valores_[p];
    }
    // Method calls get a trailing "()" so they read apart from properties in the same log.
    void Chama(const std::string& m) override { log_.push_back(m + "()"); }

private:
    // A reference, so the vector must outlive the recorder; each test declares the vector first.
    std::vector<std::string>& log_;
    double mascara_;
    std::map<std::string, Variant> valores_;
};

// Fixed answers to the route's lookups. NumeroNota fills the <numero nota> tag of the observation,
// which gives "NF 4711." in the cashier instructions.
struct Consultas : TConsultasInstrucao {
    std::string NumeroNota(double) override { return "4711"; }
    std::string NumeroPedido(double) override { return ""; }
    std::pair<std::string, std::string> ClienteAgente(double) override { return {"15", "7"}; }
};

// A distinct type lets a test tell a refusal raised through the context's callback from any other
// error the route throws.
struct Recusa : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RotaCobreBemX : public ::testing::Test {
public:
    // The SMTP user, password and image URLs are read from these variables, and ContaNaOrdem
    // expects each one verbatim in the log.
    void SetUp() override {
        setenv("ZANTO_COBREBEMX_SMTP_USUARIO", "boletos", 1);
        setenv("ZANTO_COBREBEMX_SMTP_SENHA", "segredo", 1);
        setenv("ZANTO_COBREBEMX_URL_IMAGENS_CODIGO_BARRAS", "https://img.exemplo/cb", 1);
        setenv("ZANTO_COBREBEMX_URL_LOGOTIPO", "https://img.exemplo/logo.gif", 1);
    }
    // Each variable is unset so later tests in the same process do not inherit it.
    void TearDown() override {
        for (const char* k : {"ZANTO_COBREBEMX_SMTP_USUARIO", "ZANTO_COBREBEMX_SMTP_SENHA",
                              "ZANTO_COBREBEMX_URL_IMAGENS_CODIGO_BARRAS", "ZANTO_COBREBEMX_URL_LOGOTIPO"})
            unsetenv(k);
    }

    // One title row with values that get reshaped: the padded assignor code is trimmed, the slash
    // in "NF 10/1" becomes a hyphen, and the rebate of 12 shows either as a discount or inside the
    // instructions.
    TLinhaBoleto titulo{{"CONTA_CORRENTE_DEFAULT", "12345"},
                        {"DIGITO_CONTA_CORRENTE_DEFAULT", "6"},
                        {"CODIGO_CEDENTE_FORMATADO", " 0001234567-8 "},
                        {"EMAIL_FINANCEIRO", "financeiro@zanto.com.br"},
                        {"NOME_EMPRESA", "ZANTO LTDA"},
                        {"NUMERO_DOCUMENTO", "NF 10/1"},
                        {"NOME_CLIENTE", "CLIENTE SA"},
                        {"TIPO_INSCRICAO", "J"},
                        {"CNPJ_CLIENTE", "12345678000195"},
                        {"ENDERECO", "RUA A"},
                        {"BAIRRO", "CENTRO"},
                        {"CIDADE", "MARINGÁ"},
                        {"UF", "PR"},
                        {"CEP", "87013000"},
                        {"DATA_VENCIMENTO", TDateTime{46100}},
                        {"VALOR", 1500.0},
                        {"MORA_DIARIA", 1.5},
                        {"MULTA", 2.0},
                        {"DESCONTO_ABATIMENTO", 12.0},
                        {"SEQUENCIAL_TITULO_RECEBER", 501.0}};
    // Agency and digit are joined as "3380-1". A blank digit leaves the code as it was first set.
    TLinhaBoleto agencia{{"CODIGO_AGENCIA_DEFAULT", "3380"}, {"DIGITO_AGENCIA_DEFAULT", "1"}};
    // No trailing slash, so ContaNaOrdem sees the route add one before it names the folder and the
    // logo file.
    TLinhaBoleto financeiro{{"CAMINHO_IMAGENS_COBREBEMX", "/opt/cbx"}};
    TLinhaBoleto parametros{{"DESCONTO_ABATIMENTO_BOLETO", 1.0}};
    // Both tags are filled: <numero nota> from Consultas and <valor abatimento> from the title's
    // rebate, printed as "12,00".
    TLinhaBoleto observacao{{"OBSERVACAO_BOLETO", "NF <numero nota>. <valor abatimento>"},
                            {"GERAR_OBS_PADRAO_VARIAVEIS", 0.0}};
    // These are fixture members rather than locals of Contexto, so they live as long as the test
    // and any context built from them. The callback captures this to reach recusas.
    Consultas consultas;
    TFlagsObservacao flags;
    std::vector<std::string> recusas;

    // The defaults are interest METODO_A, fine METODO_B, no observation, no HTML template and an
    // eight-digit nosso número. Each Variacoes case changes one of them.
    TContextoCobreBemX Contexto(const TLinhaBoleto* obs = nullptr, std::string html = "",
                                std::string mora = "METODO_A", std::string multa = "METODO_B",
                                std::string nn = "00000123") {
        // The fixed TDateTime{46080} is logged as both DataDocumento and DataProcessamento, apart
        // from the title's own due date.
        return TContextoCobreBemX{titulo,
                                  agencia,
                                  financeiro,
                                  parametros,
                                  obs,
                                  std::move(html),
                                  std::move(mora),
                                  std::move(multa),
                                  std::move(nn),
                                  TDateTime{46080},
                                  consultas,
                                  flags,
                                  [this](const std::string& erro, const std::string&) {
                                      // The message is recorded before the throw, so a test can
                                      // still check it after EXPECT_THROW has swallowed the
                                      // exception. The throw stops the route at its first refusal.
                                      recusas.push_back(erro);
                                      throw Recusa(erro);
                                  }};
    }
};

// The account setup runs once in full, then twice more on the same recorder after changes to the
// fixture rows. Contexto builds a new context from those rows on each call.
TEST_F(RotaCobreBemX, ContaNaOrdem) {
    std::vector<std::string> log;
    CobreBemXGravador c(log);
    ConfigurarContaCobreBemX(c, Contexto());
    // The agency is set bare, read back, then set again with its digit. The assignor code arrives
    // trimmed, and the image folder gains a slash before it names the logo inside it.
    const std::vector<std::string> esperado = {
        "CodigoAgencia=3380",
        "?CodigoAgencia",
        "CodigoAgencia=3380-1",
        "NumeroContaCorrente=12345-6",
        "CodigoCedente=0001234567-8",
        "InicioNossoNumero=1",
        "FimNossoNumero=4",
        "ProximoNossoNumero=2",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Servidor=localhost",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Porta=25",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Usuario=boletos",
        "PadroesBoleto.PadroesBoletoEmail.SMTP.Senha=segredo",
        "PadroesBoleto.PadroesBoletoEmail.URLImagensCodigoBarras=https://img.exemplo/cb",
        "PadroesBoleto.PadroesBoletoEmail.URLLogotipo=https://img.exemplo/logo.gif",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.Assunto=Boleto de Cobrança",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Endereco=financeiro@zanto.com.br",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome=ZANTO LTDA",
        "PadroesBoleto.PadroesBoletoEmail.PadroesEmail.FormaEnvio=0",
        "PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras=/opt/cbx/",
        "PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo=/opt/cbx/BannerCBX.gif",
        "PadroesBoleto.PadroesBoletoImpresso.MargemSuperior=3",
    };
    EXPECT_EQ(log, esperado);

    // Clearing the log keeps the recorder's stored values, so the indexes below count only the new
    // run.
    log.clear();
    // With a blank digit, the read and the second CodigoAgencia set drop out and every later entry
    // moves up two. The account lands at index 1, and the image folder at 16 instead of 18.
    agencia.Set("DIGITO_AGENCIA_DEFAULT", " ");
    financeiro.Set("CAMINHO_IMAGENS_COBREBEMX", "/opt/cbx/");
    ConfigurarContaCobreBemX(c, Contexto());
    EXPECT_EQ(log[1], "NumeroContaCorrente=12345-6") << "a blank agency digit adds nothing";
    EXPECT_EQ(log[16], "PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras=/opt/cbx/")
        << "a folder with its slash keeps it";

    // An empty folder value is refused through the callback. recusas holds exactly one message
    // because the two earlier runs refused nothing.
    financeiro.Set("CAMINHO_IMAGENS_COBREBEMX", Variant());
    EXPECT_THROW(ConfigurarContaCobreBemX(c, Contexto()), Recusa);
    EXPECT_EQ(recusas, std::vector<std::string>{
                           "É necessário informar o caminho das imagens nos Parâmetros Financeiro!"});
}

// One document is filled in full with the observation row passed, so the rebate goes into the
// instructions.
TEST_F(RotaCobreBemX, DocumentoNaOrdem) {
    std::vector<std::string> log;
    CobreBemXGravador c(log);
    PreencherDocumentoCobreBemX(c, Contexto(&observacao));
    // ValorDesconto is 0 because the observation already prints the rebate. The nosso número
    // "00000123" has 8 digits against a mask of 8, fewer than 9, so after reading the mask the
    // route asks the component for the check digit.
    const std::vector<std::string> esperado = {
        "DocumentosCobranca.Clear()",
        "PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto=CarnetReciboTopo",
        "DocumentosCobranca.Add()",
        "Documento.NumeroDocumento=NF 10-1",
        "Documento.NomeSacado=CLIENTE SA",
        "Documento.CNPJSacado=12345678000195",
        "Documento.EnderecoSacado=RUA A",
        "Documento.BairroSacado=CENTRO",
        "Documento.CidadeSacado=MARINGÁ",
        "Documento.EstadoSacado=PR",
        "Documento.CepSacado=87013000",
        "Documento.DataDocumento=27/02/2026",
        "Documento.DataVencimento=19/03/2026",
        "Documento.DataProcessamento=27/02/2026",
        "Documento.ValorDocumento=1500",
        "Documento.ValorJurosDiaAtraso=1,5",
        "Documento.valorMultaAtraso=2",
        "Documento.ValorDesconto=0",
        "Documento.ValorOutrosAcrescimos=0",
        "Documento.PadroesBoleto.Demonstrativo=",
        "Documento.PadroesBoleto.InstrucoesCaixa=NF 4711. 12,00",
        "Documento.EnderecosEmailSacado.Add()",
        "Email.Nome=CLIENTE SA",
        "Email.Endereco=",
        "Documento.ControleProcessamentoDocumento.Imprime=0",
        "Documento.ControleProcessamentoDocumento.EnviaEmail=0",
        "Documento.ControleProcessamentoDocumento.GravaRemessa=0",
        "Documento.NossoNumero=00000123",
        "?MascaraNossoNumero",
        "Documento.CalculaDacNossoNumero=True",
    };
    EXPECT_EQ(log, esperado) << "the rebate named in this title's observation is not given again";
}

// Each case changes one input and checks only the entries it concerns, present or absent, against
// a fresh recorder.
TEST_F(RotaCobreBemX, Variacoes) {
    struct Caso {
        const char* nome;
        std::function<TContextoCobreBemX(RotaCobreBemX&)> contexto;
        std::vector<std::string> presentes;
        std::vector<std::string> ausentes;
        // The mask the recorder reports. The last two cases lower it to 7 so their numbers sit on
        // either side of the threshold.
        double mascara = 8;
    };
    const Caso casos[] = {
        {"an HTML template gives the custom receipt",
         [](RotaCobreBemX& t) { return t.Contexto(nullptr, "<html/>"); },
         {"PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto=PadraoReciboPersonalizado",
          "PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado=<html/>"},
         {"PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto=CarnetReciboTopo"}},
        {"interest METODO_C as a percentage, kept",
         [](RotaCobreBemX& t) { return t.Contexto(nullptr, "", "METODO_C"); },
         {"Documento.PercentualJurosDiaAtraso=1,5"},
         {"Documento.ValorJurosDiaAtraso=1,5", "Documento.PercentualJurosDiaAtraso=0"}},
        {"fine METODO_A as a percentage",
         [](RotaCobreBemX& t) { return t.Contexto(nullptr, "", "", "METODO_A"); },
         {"Documento.PercentualMultaAtraso=2"},
         {"Documento.valorMultaAtraso=2"}},
        {"no observation: the company's rebate",
         [](RotaCobreBemX& t) { return t.Contexto(); },
         {"Documento.ValorDesconto=12", "Documento.PadroesBoleto.InstrucoesCaixa="},
         {}},
        {"a CPF payer",
         [](RotaCobreBemX& t) {
             // The lambda mutates the fixture's own title, which persists from case to case; the
             // loop resets it.
             t.titulo.Set("TIPO_INSCRICAO", "F");
             return t.Contexto();
         },
         {"Documento.CPFSacado=12345678000195"},
         {"Documento.CNPJSacado=12345678000195"}},
        {"no due date",
         [](RotaCobreBemX& t) {
             // An empty Variant as the due date makes the route leave DataVencimento out.
             t.titulo.Set("DATA_VENCIMENTO", Variant());
             return t.Contexto();
         },
         {},
         {"Documento.DataVencimento=19/03/2026"}},
        {"a number shorter than the mask + 1 asks for its digit",
         [](RotaCobreBemX& t) { return t.Contexto(nullptr, "", "", "", "1234567"); },
         {"Documento.CalculaDacNossoNumero=True"},
         {},
         7},
        {"a number as long as the mask + 1 has its digit",
         [](RotaCobreBemX& t) { return t.Contexto(nullptr, "", "", "", "12345678"); },
         {},
         {"Documento.CalculaDacNossoNumero=True"},
         7},
    };
    // Both fields are restored before each case because earlier lambdas changed them on the shared
    // fixture.
    for (const auto& c : casos) {
        titulo.Set("TIPO_INSCRICAO", "J");
        titulo.Set("DATA_VENCIMENTO", TDateTime{46100});
        std::vector<std::string> log;
        // Worked threshold with mask 7: "1234567" has 7 digits, fewer than 8, so
        // CalculaDacNossoNumero=True is set. "12345678" has 8 and is taken as already carrying its
        // digit.
        CobreBemXGravador g(log, c.mascara);
        PreencherDocumentoCobreBemX(g, c.contexto(*this));
        for (const auto& p : c.presentes)
            EXPECT_THAT(log, ::testing::Contains(p)) << c.nome;
        for (const auto& a : c.ausentes)
            EXPECT_THAT(log, ::testing::Not(::testing::Contains(a))) << c.nome;
    }
}

TEST_F(RotaCobreBemX, NossoNumeroInvalido) {
    // An empty number and an all-zero one both go through the refusal callback, and the message
    // quotes the number as given.
    for (const char* nn : {"", "0000"}) {
        std::vector<std::string> log;
        CobreBemXGravador g(log);
        // Cleared on each pass so the equality below sees only this pass's refusal.
        recusas.clear();
        EXPECT_THROW(PreencherDocumentoCobreBemX(g, Contexto(nullptr, "", "", "", nn)), Recusa) << nn;
        EXPECT_EQ(recusas,
                  std::vector<std::string>{"Nosso Número em branco ou Inválido (" + std::string(nn) + ")"});
    }
    std::vector<std::string> log;
    CobreBemXGravador g(log);
    // A non-numeric number fails in conversion with EConvertError, apart from the refusal
    // callback.
    EXPECT_THROW(PreencherDocumentoCobreBemX(g, Contexto(nullptr, "", "", "", "12A")), EConvertError);
}

TEST_F(RotaCobreBemX, ImprimeEFabrica) {
    std::vector<std::string> log;
    // The recording factory is swapped in and the previous one kept, so CriaCobreBemX hands out a
    // recorder for the print path.
    const TFabricaCobreBemX anterior =
        SetFabricaCobreBemX([&log] { return std::make_unique<CobreBemXGravador>(log); });
    auto c = CriaCobreBemX();
    // Printing runs the account setup first and ends with the preview-less print call, so only the
    // two ends of the log are checked.
    ImprimirBoletoCobreBemX(*c, Contexto());
    EXPECT_EQ(log.front(), "CodigoAgencia=3380");
    EXPECT_EQ(log.back(), "ImprimeBoletosSemPreview()");
    SetFabricaCobreBemX(anterior);

    // An empty factory leaves CriaCobreBemX with its production behaviour, which raises an
    // Exception naming the missing component.
    SetFabricaCobreBemX({});
    try {
        CriaCobreBemX();
        ADD_FAILURE() << "the production factory has no component here";
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("O componente de boletos COM não está instalado neste computador."));
    }
}

} // namespace
} // namespace zanto::bankslip_issue
