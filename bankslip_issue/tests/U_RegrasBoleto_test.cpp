// The engine's rules on plain rows: run flags, stored-slip reuse, the
// filling of the slip object, instruction lines, file names, e-mail tags,
// the homologation snapshot and the range warning.
#include "bankslip_issue/U_RegrasBoleto.h"

#include "bankslip_component/cbModel.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zanto::bankslip_issue {
namespace {

using cb::TcbTitulo;

// Test double for the lookups that instruction placeholders use: each call returns the text held
// in a field and ignores its numeric argument. The two failure switches make the invoice or the
// client lookup throw, so the tests can check that a failed lookup does not stop the other
// replacements.
struct ConsultasFake : TConsultasInstrucao {
    std::string nota = "4711";
    std::string pedido = "880";
    std::string cliente = "15";
    std::string agente = "7";
    // Failure switches, both off by default; nothing sets one for the order lookup.
    bool falhaNota = false;
    bool falhaCliente = false;
    // Throws when falhaNota is set, otherwise returns nota; SubstituiMarcadores must then leave
    // "<numero nota>" as it stands.
    std::string NumeroNota(double) override {
        if (falhaNota) throw std::runtime_error("nota");
        return nota;
    }
    std::string NumeroPedido(double) override { return pedido; }
    // Client and agent come back as one pair, so a single failure here keeps both "<codigo
    // cliente>" and "<codigo agente>" in the text, as the failure case further down expects.
    std::pair<std::string, std::string> ClienteAgente(double) override {
        if (falhaCliente) throw std::runtime_error("cliente");
        return {cliente, agente};
    }
};

// ---- flags, reuse and selection ------------------------------------------------------

struct CasoFlags {
    // Label printed with each failed expectation so that the failing row of the table can be
    // identified.
    const char* nome;
    // Origin code passed through: "A" for automatic, anything else for manual in these rows.
    const char* origem;
    bool enviar;
    // Non-zero means the title is not to be issued on invoicing; it only matters for origin "A".
    int naoEmite;
    // Issue option: 0 lists and outputs, 1 depends on whether a slip is already stored, any other
    // value leaves the flags untouched.
    int apenasSeNaoExistir;
    bool existe;
    // Flags before the call; DecideFlagsTitulo changes them in place, so the untouched cases show
    // up only when this differs from the default.
    TFlagsTitulo antes;
    TFlagsTitulo esperado;
    // Whether the existence callback must have been called; only option 1 rows expect it.
    bool perguntaExistencia;
};

// Table-driven check of DecideFlagsTitulo; the three-value braces are read in the order enviar,
// listar, saida, the order the expectations compare them.
TEST(FlagsTitulo, PorOrigemEOpcaoDeEnvio) {
    const TFlagsTitulo nada{false, false, false};
    const TFlagsTitulo tudo{true, true, true};
    // Trace of the second row: origin "A", no send, naoEmite 1, option 0 gives send off from the
    // send option and list and output on from option 0, so {false, true, true}.
    const CasoFlags casos[] = {
        {"automatic, not to be issued on invoicing: send and list off, output kept",
         "A",
         true,
         1,
         0,
         false,
         tudo,
         {false, false, true},
         false},
        {"automatic without send: the rule of the option",
         "A",
         false,
         1,
         0,
         false,
         nada,
         {false, true, true},
         false},
        {"option 0 lists and outputs always", "M", true, 0, 0, true, nada, {true, true, true}, false},
        {"option 1 with a stored slip: kept out", "M", true, 0, 1, true, tudo, {true, false, false}, true},
        {"option 1 without one: listed", "M", false, 0, 1, false, nada, {false, true, true}, true},
        {"any other option leaves the previous title's flags", "M", true, 0, 2, false, tudo, tudo, false},
        {"... and the first title's false ones", "M", true, 0, 7, false, nada, nada, false},
    };
    for (const auto& c : casos) {
        // Copy of the previous flags, because the options other than 0 and 1 must leave exactly
        // this value.
        TFlagsTitulo f = c.antes;
        bool perguntou = false;
        // The callback both reports the stored-slip answer and records that it was asked, so an
        // extra lookup is caught even when the flags come out right.
        DecideFlagsTitulo(f, c.origem, c.enviar, c.naoEmite, c.apenasSeNaoExistir, [&] {
            perguntou = true;
            return c.existe;
        });
        EXPECT_EQ(f.enviar, c.esperado.enviar) << c.nome;
        EXPECT_EQ(f.listar, c.esperado.listar) << c.nome;
        EXPECT_EQ(f.saida, c.esperado.saida) << c.nome;
        EXPECT_EQ(perguntou, c.perguntaExistencia) << c.nome;
    }
}

// DecideReuso per operation: "V" shows, "I" prints and "N" e-mails a slip already stored at the
// given path. An empty path means nothing is stored.
TEST(ReusoBoleto, PorOperacao) {
    struct Caso {
        const char* nome;
        const char* operacao;
        const char* caminho;
        bool envioOk;
        // Expected outputs. resultado is only checked when resultadoDefinido is true, and the last
        // two flags ask the caller to skip output and regeneration.
        bool encontrado, resultadoDefinido, resultado, desligaSaida, desligaRegerar, enviou;
    };
    // Only e-mail with a stored file calls the send callback. A refused send gives result false
    // and turns off both output and regeneration. Show and print of a stored file succeed without
    // sending anything.
    const Caso casos[] = {
        {"show, stored", "V", "/tmp/a.pdf", true, true, true, true, false, false, false},
        {"print, stored", "I", "/tmp/a.pdf", true, true, true, true, false, false, false},
        {"print, nothing stored", "I", "", true, false, false, false, false, false, false},
        {"e-mail, nothing stored", "N", "", true, false, false, false, false, false, false},
        {"e-mail, stored and queued", "N", "/tmp/a.pdf", true, true, true, true, false, false, true},
        {"e-mail, stored, queue refused", "N", "/tmp/a.pdf", false, true, true, false, true, true, true},
    };
    for (const auto& c : casos) {
        bool enviou = false;
        // The send callback returns the row's envioOk and records the call, so the tests also
        // check when sending is attempted.
        const TReusoBoleto r = DecideReuso(c.operacao, c.caminho, [&] {
            enviou = true;
            return c.envioOk;
        });
        EXPECT_EQ(r.encontrado, c.encontrado) << c.nome;
        EXPECT_EQ(r.resultadoDefinido, c.resultadoDefinido) << c.nome;
        // When the result is undefined the caller decides, so its value is not compared.
        if (r.resultadoDefinido) {
            EXPECT_EQ(r.resultado, c.resultado) << c.nome;
        }
        EXPECT_EQ(r.desligaSaida, c.desligaSaida) << c.nome;
        EXPECT_EQ(r.desligaRegerar, c.desligaRegerar) << c.nome;
        EXPECT_EQ(enviou, c.enviou) << c.nome;
    }
}

// Only the exact uppercase "A" picks the automatic criterion and the order by invoice then title
// sequence. Lowercase "a" and the empty origin fall to the default.
TEST(SelecaoTitulos, OrigemEscolheTrechoEOrdem) {
    EXPECT_EQ(SelecaoPorOrigem("A").trecho, "CRITERIO-01");
    EXPECT_EQ(SelecaoPorOrigem("A").orderBy, " ORDER BY t.nota_saida, t.sequencial_titulo_receber ");
    // Each non-"A" origin must give both the default criterion and ordering by title sequence
    // alone.
    for (const char* o : {"M", "", "a"}) {
        EXPECT_EQ(SelecaoPorOrigem(o).trecho, "CRITERIO-00") << o;
        EXPECT_EQ(SelecaoPorOrigem(o).orderBy, " ORDER BY t.sequencial_titulo_receber ") << o;
    }
}

// Maps the management-screen action and its second option to the origin and operation used to
// generate the slips.
TEST(ChamadaGerenciamento, OrigemEOperacao) {
    struct Caso {
        TOperacaoBoleto op;
        bool segundaOpcao;
        const char* origem;
        const char* operacao;
    };
    // Showing prints ("I") and both sending actions e-mail ("N"). The second option only changes
    // the origin of showing, from "A" to "M". Sending with it stays "A".
    const Caso casos[] = {
        {TOperacaoBoleto::opVisualizar, false, "A", "I"}, {TOperacaoBoleto::opEnviar, false, "A", "N"},
        {TOperacaoBoleto::opReenviar, false, "A", "N"},   {TOperacaoBoleto::opVisualizar, true, "M", "I"},
        {TOperacaoBoleto::opEnviar, true, "A", "N"},
    };
    for (const auto& c : casos) {
        // The returned pair is compared as text for each row.
        const TChamadaGerar g = ChamadaGerenciamento(c.op, c.segundaOpcao);
        EXPECT_EQ(g.origem, c.origem);
        EXPECT_EQ(g.operacao, c.operacao);
    }
}

// ---- filling -------------------------------------------------------------------------

TLinhaBoleto TituloBase() {
    // Baseline title row used by the fill tests. Several values are deliberately malformed to test
    // trimming: an eleven-digit postal code, a three-letter state and a number with '/' that must
    // become a file-name-safe text.
    return TLinhaBoleto{
        {"SEQUENCIAL_TITULO_RECEBER", 501.0},
        {"CODIGO_BANCO", 237.0},
        {"LOCAL_PAGAMENTO", "PAGÁVEL EM QUALQUER AGÊNCIA"},
        {"CIDADE", "CURITIBA"},
        {"DATA_VENCIMENTO", TDateTime{46100}},
        {"DATA_EMISSAO", TDateTime{46070}},
        {"VENCIMENTO_JULIANO", "0396"},
        {"PARCELA", "002"},
        {"TIPO_IDENTIFICADOR_BOLETO", 4.0},
        {"COBRANCA_REGISTRADA", 1.0},
        {"NOME_CEDENTE", "CONTA COBRANÇA LTDA"},
        {"CODIGO_CEDENTE", "1234567"},
        {"DIGITO_CEDENTE", "8"},
        {"CODIGO_EMPRESA_BANCO", "55501"},
        {"IDENTIFICACAO_EMPRESA_COBRANCA", "00091234567890"},
        {"CONTA_CORRENTE_DEFAULT", "12345"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "6"},
        {"TIPO_CONTA", "C"},
        {"CIP", "000"},
        {"NUMERO_TITULO", "NF 10/1"},
        {"CARTEIRA", "09"},
        {"VALOR", 1500.0},
        {"VALOR_DESCONTO", 30.0},
        {"DATA_DESCONTO", TDateTime{46090}},
        {"MORA_DIARIA", 1.5},
        {"NOME_CLIENTE", "CLIENTE EXEMPLO SA"},
        {"TIPO_INSCRICAO", "J"},
        {"CNPJ_CLIENTE", "12345678000195"},
        {"ENDERECO", "RUA DAS FLORES 10"},
        {"BAIRRO", "CENTRO"},
        {"CEP", "80000000123"},
        {"UF", "PRX"},
        {"DESCONTO_ABATIMENTO", 12.0},
        {"SACADOR_AVALISTA", "AVALISTA LTDA"},
        {"SACADOR_AVALISTA_CNPJ", "11.222.333/0001-81"},
    };
}

// Agency row: the first six values are joined with '|' into dadosAgencia and the seventh is
// returned as postoAgencia.
const TLinhaBoleto kAgencia{
    {"CODIGO_AGENCIA_DEFAULT", "3380"},
    {"DIGITO_AGENCIA_DEFAULT", "1"},
    {"CODIGO_AGENCIA_CORRESPONDENTE", "777"},
    {"DIGITO_AGENCIA_CORRESPONDENTE", "2"},
    {"NUMERO_CONTA_CORRESPONDENTE", "999"},
    {"DIGITO_CONTA_CORRESPONDENTE", "3"},
    {"POSTO_AGENCIA", "05"},
};
// Company row, used when the account has no name, when correspondent 320 makes the company the
// assignor, and for the company registration number in instruction lines.
const TLinhaBoleto kCedente{
    {"CEDENTE", "EMPRESA DEMO LTDA"},
    {"CGC", "01.234.567/0001-89"},
    {"ENDERECO", "AV BRASIL 100"},
    {"CEP", "01310100"},
    {"BAIRRO", "BELA VISTA"},
    {"CIDADE", "SAO PAULO"},
    {"UF", "SP"},
};

// One fill's outputs. The slip sits in its own unique_ptr, so every call starts from a freshly
// built slip.
struct Preenchido {
    std::unique_ptr<TcbTitulo> boleto = std::make_unique<TcbTitulo>();
    TResultadoPreenchimento r;
    TFlagsObservacao flags;
};

// Fills a new slip from a title row. The defaults give value option 0, no billing or interest
// method, no observation and empty parameter and financial rows.
Preenchido Preenche(const TLinhaBoleto& t, int opcaoValor = 0, std::string metodo = "", std::string mora = "",
                    const TLinhaBoleto* obs = nullptr, TLinhaBoleto parametros = {}, TLinhaBoleto fin = {}) {
    Preenchido p;
    ConsultasFake consultas;
    // Context order as read here: title, agency, company, parameters, financial row, observation,
    // the two method names, value option, our-number text and processing date.
    const TContextoPreenchimento ctx{t,          kAgencia,   kCedente,          parametros,
                                     fin,        obs,        std::move(metodo), std::move(mora),
                                     opcaoValor, "00000123", TDateTime{46080.5}};
    // The observation flags end up in p.flags; the lookups object lives only for this call.
    p.r = PreencheBoleto(*p.boleto, ctx, consultas, p.flags);
    return p;
}

// Returns a copy of the row with the given columns set, so each case starts from the untouched
// baseline.
TLinhaBoleto Com(TLinhaBoleto t, std::initializer_list<std::pair<std::string, Variant>> mudancas) {
    for (const auto& [k, v] : mudancas)
        t.Set(k, v);
    return t;
}

// Baseline fill with bank 237 and no correspondent or avalist flag.
TEST(PreencheBoleto, TituloDoBancoBase) {
    const Preenchido p = Preenche(TituloBase());
    const TcbTitulo& b = *p.boleto;
    EXPECT_EQ(b.LocalPagamento, "PAGÁVEL EM QUALQUER AGÊNCIA");
    EXPECT_EQ(b.Cedente().ContaBancaria().Banco().Codigo(), "237");
    EXPECT_EQ(b.Cedente().Nome, "CONTA COBRANÇA LTDA");
    // The seven-digit assignor code "1234567" is left-padded with zeros to nine digits.
    EXPECT_EQ(b.Cedente().CodigoCedente, "001234567");
    EXPECT_EQ(b.Cedente().CodigoConvenio, "55501");
    EXPECT_EQ(b.Cedente().ContaBancaria().BoletoResponsabilidade, "B");
    EXPECT_EQ(b.Cedente().ContaBancaria().CodigoAgencia, "3380");
    // The '/' in "NF 10/1" becomes '-', giving "NF 10-1".
    EXPECT_EQ(b.NumeroDocumento, "NF 10-1") << "file-name characters become '-'";
    EXPECT_EQ(b.NossoNumero, "00000123");
    EXPECT_EQ(b.DataProcessamento.value, 46080.5);
    EXPECT_EQ(b.Carteira, "09");
    // Money is stored in ten-thousandths: 1500.0 × 10000 = 15,000,000 raw, 30.0 gives 300,000 and
    // the daily interest 1.5 gives 15,000.
    EXPECT_EQ(b.ValorDocumento, Currency::FromRaw(15000000));
    EXPECT_EQ(b.ValorDesconto, Currency::FromRaw(300000));
    EXPECT_EQ(b.DataDesconto.value, 46090);
    EXPECT_EQ(b.ValorMoraJuros, Currency::FromRaw(15000));
    // Postal code "80000000123" is cut to its first eight characters and state "PRX" to its first
    // two.
    EXPECT_EQ(b.Sacado().Endereco().CEP.str(), "80000000");
    EXPECT_EQ(b.Sacado().Endereco().Estado.str(), "PR");
    EXPECT_EQ(b.SacadoAvalista().Nome, "") << "no correspondent and no avalist flag";
    // The six agency values of kAgencia joined in order with '|'.
    EXPECT_EQ(p.r.dadosAgencia, "3380|1|777|2|999|3");
    EXPECT_EQ(p.r.postoAgencia, "05");
}

// One bank case: columns changed on the baseline and a check run on the filled slip.
struct CasoBanco {
    const char* nome;
    std::initializer_list<std::pair<std::string, Variant>> mudancas;
    std::function<void(const TcbTitulo&)> confere;
};

// Per-bank differences, each case on a fresh copy of the baseline.
TEST(PreencheBoleto, DiferencasPorBanco) {
    const CasoBanco casos[] = {
        {"741 without print wallet: wallet 19 and bank 237",
         {{"CODIGO_BANCO", 741.0}},
         [](const TcbTitulo& b) {
             // Bank 741 without a print wallet gets wallet 19 and prints as bank 237.
             EXPECT_EQ(b.Carteira, "19");
             EXPECT_EQ(b.Cedente().ContaBancaria().Banco().Codigo(), "237");
         }},
        {"107 prints as 237",
         {{"CODIGO_BANCO", 107.0}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.Cedente().ContaBancaria().Banco().Codigo(), "237"); }},
        {"033 with a 7-digit code keeps 7 digits",
         {{"CODIGO_BANCO", 33.0}, {"CODIGO_CEDENTE", "1234567"}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.Cedente().CodigoCedente, "1234567"); }},
        {"033 with an 8-digit code gets 9",
         {{"CODIGO_BANCO", 33.0}, {"CODIGO_CEDENTE", "12345678"}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.Cedente().CodigoCedente, "012345678"); }},
        {"104 with 7 characters",
         {{"CODIGO_BANCO", 104.0}},
         [](const TcbTitulo& b) { EXPECT_TRUE(b.Cedente().Cedente7posicoes); }},
        {"104 with 6 characters",
         {{"CODIGO_BANCO", 104.0}, {"CODIGO_CEDENTE", "123456"}},
         [](const TcbTitulo& b) { EXPECT_FALSE(b.Cedente().Cedente7posicoes); }},
        {"707 from the DAYCOVAL columns",
         {{"CODIGO_BANCO", 707.0},
          {"CODIGO_CEDENTE_DAYCOVAL", 4321.0},
          {"DIGITO_CEDENTE_DAYCOVAL", "9"},
          {"OPERACAO_DAYCOVAL", "OP1"}},
         [](const TcbTitulo& b) {
             // The bank-specific numeric code 4321 becomes text padded to nine digits,
             // "000004321", and the operation column becomes the agreement code.
             EXPECT_EQ(b.Cedente().CodigoCedente, "000004321");
             EXPECT_EQ(b.Cedente().DigitoCodigoCedente, "9");
             EXPECT_EQ(b.Cedente().CodigoConvenio, "OP1");
         }},
        {"224: own code, DAYCOVAL operation",
         {{"CODIGO_BANCO", 224.0}, {"OPERACAO_DAYCOVAL", "OP2"}},
         [](const TcbTitulo& b) {
             // Bank 224 keeps the general code padded to nine but takes its agreement code from
             // the operation column.
             EXPECT_EQ(b.Cedente().CodigoCedente, "001234567");
             EXPECT_EQ(b.Cedente().CodigoConvenio, "OP2");
         }},
        {"246 convênio of the account",
         {{"CODIGO_BANCO", 246.0}, {"CODIGO_CONVENIO_PAGAMENTO", "CV9"}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.Cedente().CodigoConvenio, "CV9"); }},
        {"453 contract from the identification",
         {{"CODIGO_BANCO", 453.0}},
         [](const TcbTitulo& b) {
             // The identification "00091234567890" ends in "12", "3456789", "0": its last ten
             // characters split 2, 7 and 1 into contract type, number and check digit.
             EXPECT_EQ(b.Cedente().ContaBancaria().TipoContrato, "12");
             EXPECT_EQ(b.Cedente().ContaBancaria().NumeroContrato, "3456789");
             EXPECT_EQ(b.Cedente().ContaBancaria().DigitoContrato, "0");
         }},
        {"604 names the beneficiary",
         {{"CODIGO_BANCO", 604.0}, {"NOME_BENEFICIARIO", "BENEFICIÁRIO"}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.Cedente().Nome, "BENEFICIÁRIO"); }},
        {"blank account name falls back to the company",
         {{"NOME_CEDENTE", Variant()}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.Cedente().Nome, "EMPRESA DEMO LTDA"); }},
        {"341 without payment place",
         {{"CODIGO_BANCO", 341.0}, {"LOCAL_PAGAMENTO", Variant()}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.LocalPagamento, "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"); }},
        {"another bank without payment place: the payer's city",
         {{"LOCAL_PAGAMENTO", Variant()}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.LocalPagamento, "CURITIBA"); }},
        {"correspondent 320: the company as assignor",
         {{"BANCO_CORRESPONDENTE", 320.0}},
         [](const TcbTitulo& b) {
             // With correspondent 320 the company row fills the assignor. Its registration
             // "01.234.567/0001-89" is reduced to digits and padded to fifteen, "001234567000189".
             EXPECT_EQ(b.Cedente().RazaoSocial, "EMPRESA DEMO LTDA");
             EXPECT_EQ(b.Cedente().NumeroCPFCGC, "001234567000189");
             EXPECT_EQ(b.Cedente().Endereco().Cidade, "SAO PAULO");
             EXPECT_EQ(b.Cedente().ContaBancaria().BancoCorrespondente, "320");
         }},
        {"399 unregistered: the assignor address of the row",
         {{"CODIGO_BANCO", 399.0},
          {"COBRANCA_REGISTRADA", 0.0},
          {"ENDERECO_CEDENTE", "RUA A 1"},
          {"COMPLEMENTO_CEDENTE", "SALA 2"}},
         [](const TcbTitulo& b) {
             // Bank 399 with unregistered billing takes the assignor address from the title row
             // and the wallet "CNR".
             EXPECT_EQ(b.Cedente().Endereco().Rua, "RUA A 1");
             EXPECT_EQ(b.Cedente().Endereco().Complemento, "SALA 2");
             EXPECT_EQ(b.Carteira, "CNR");
         }},
        {"acceptance S",
         {{"ACEITE_COBRANCA", "S"}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.AceiteDocumento, cb::adSim); }},
        {"payer F keeps the CPF as stored",
         {{"TIPO_INSCRICAO", "F"}, {"CNPJ_CLIENTE", "123.456.789-09"}},
         [](const TcbTitulo& b) {
             // Individual payers keep the stored CPF, punctuation included.
             EXPECT_EQ(b.Sacado().TipoInscricao, cb::tiPessoaFisica);
             EXPECT_EQ(b.Sacado().NumeroCPFCGC, "123.456.789-09");
         }},
        {"payer J: its fourteen digits, as the CNPJ mask prints them",
         {{"TIPO_INSCRICAO", "J"}},
         [](const TcbTitulo& b) {
             // Company payers keep fourteen digits; the short "8.000/195" becomes "00000008000195"
             // in the next case.
             EXPECT_EQ(b.Sacado().TipoInscricao, cb::tiPessoaJuridica);
             EXPECT_EQ(b.Sacado().NumeroCPFCGC, "12345678000195");
         }},
        {"payer J with a short number padded to fourteen",
         {{"TIPO_INSCRICAO", "J"}, {"CNPJ_CLIENTE", "8.000/195"}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.Sacado().NumeroCPFCGC, "00000008000195"); }},
        {"avalist CNPJ reduced to its digits",
         {{"IMPRIME_SACADOR_AVALISTA", 1.0}},
         [](const TcbTitulo& b) {
             // The avalist prints only when IMPRIME_SACADOR_AVALISTA is set. Its CNPJ is reduced
             // to digits, short numbers are padded to fourteen, and a Null number gives fifteen
             // zeros.
             EXPECT_EQ(b.SacadoAvalista().Nome, "AVALISTA LTDA");
             EXPECT_EQ(b.SacadoAvalista().NumeroCPFCGC, "11222333000181");
         }},
        {"avalist short number padded to 14",
         {{"IMPRIME_SACADOR_AVALISTA", 1.0}, {"SACADOR_AVALISTA_CNPJ", "123"}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.SacadoAvalista().NumeroCPFCGC, "00000000000123"); }},
        {"avalist without number",
         {{"IMPRIME_SACADOR_AVALISTA", 1.0}, {"SACADOR_AVALISTA_CNPJ", Variant()}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.SacadoAvalista().NumeroCPFCGC, "000000000000000"); }},
        {"money halves to even (312.5 ten-thousandths)",
         {{"VALOR", 0.03125}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.ValorDocumento.raw(), 312); }},
        {"money halves to even (937.5 ten-thousandths)",
         {{"VALOR", 0.09375}},
         [](const TcbTitulo& b) { EXPECT_EQ(b.ValorDocumento.raw(), 938); }},
    };
    // The two last rows check round-half-to-even: 0.03125 is 312.5 ten-thousandths and rounds down
    // to even 312, while 0.09375 is 937.5 and rounds up to even 938.
    for (const auto& c : casos) {
        // The case name labels every failure raised inside the check lambda.
        SCOPED_TRACE(c.nome);
        const Preenchido p = Preenche(Com(TituloBase(), c.mudancas));
        c.confere(*p.boleto);
    }
}

// Value option and the discount and interest methods.
TEST(PreencheBoleto, OpcaoValorEMetodos) {
    {
        SCOPED_TRACE("value option 2: no discount, rebate or interest");
        // Value option 2 zeroes discount, rebate, rebate date and interest, whatever methods are
        // passed.
        const Preenchido p = Preenche(TituloBase(), 2, "METODO_E", "METODO_C");
        EXPECT_EQ(p.boleto->ValorDesconto, Currency{});
        EXPECT_EQ(p.boleto->ValorAbatimento, Currency{});
        EXPECT_EQ(p.boleto->DataAbatimento.value, 0);
        EXPECT_EQ(p.boleto->ValorMoraJuros, Currency{});
    }
    {
        SCOPED_TRACE("METODO_E: a rebate with its date");
        // METODO_E moves the 30.0 discount (300,000 raw) to the rebate with the discount date and
        // leaves the discount empty.
        const Preenchido p = Preenche(TituloBase(), 0, "METODO_E");
        EXPECT_EQ(p.boleto->ValorAbatimento, Currency::FromRaw(300000));
        EXPECT_EQ(p.boleto->DataAbatimento.value, 46090);
        EXPECT_EQ(p.boleto->ValorDesconto, Currency{});
    }
    {
        SCOPED_TRACE("METODO_C: a rebate without date");
        // METODO_C makes the same rebate but without a date.
        const Preenchido p = Preenche(TituloBase(), 0, "METODO_C");
        EXPECT_EQ(p.boleto->ValorAbatimento, Currency::FromRaw(300000));
        EXPECT_EQ(p.boleto->DataAbatimento.value, 0);
    }
    {
        SCOPED_TRACE("interest METODO_C: value × percentage / 100");
        const Preenchido p = Preenche(TituloBase(), 0, "", "METODO_C");
        // Interest METODO_C computes value × daily rate / 100: 1500 × 1.5 / 100 = 22.5, which is
        // 225,000 raw.
        EXPECT_EQ(p.boleto->ValorMoraJuros, Currency::FromRaw(225000));
    }
    {
        SCOPED_TRACE("a Null discount date is day 0");
        // A Null discount date must become day 0, not an error.
        const Preenchido p = Preenche(Com(TituloBase(), {{"DATA_DESCONTO", Variant()}}));
        EXPECT_EQ(p.boleto->DataDesconto.value, 0);
    }
}

// The rebate on the slip and the delivery-receipt flag.
TEST(PreencheBoleto, DescontoAbatimentoEComprovante) {
    // Parameter row that enables the rebate on the slip; without it the rebate stays empty.
    const TLinhaBoleto comDesconto{{"DESCONTO_ABATIMENTO_BOLETO", 1.0}};
    const TLinhaBoleto obsComAbatimento{{"OBSERVACAO_BOLETO", "Abatimento <valor abatimento>."},
                                        {"GERAR_OBS_PADRAO_VARIAVEIS", 1.0}};
    const TLinhaBoleto obsSem{{"OBSERVACAO_BOLETO", "Sem marcador."}};
    // With the rebate enabled, DESCONTO_ABATIMENTO 12.0 goes to the slip as 120,000 raw, whether
    // there is no observation or one without the rebate placeholder.
    EXPECT_EQ(Preenche(TituloBase(), 0, "", "", nullptr, comDesconto).boleto->DescontoAbatimento,
              Currency::FromRaw(120000));
    EXPECT_EQ(Preenche(TituloBase(), 0, "", "", &obsSem, comDesconto).boleto->DescontoAbatimento,
              Currency::FromRaw(120000));
    // An observation that replaced "<valor abatimento>" with its generated sentence sets the
    // observation flag, and the slip rebate is then left empty so the amount is not shown twice.
    EXPECT_EQ(Preenche(TituloBase(), 1, "", "", &obsComAbatimento, comDesconto).boleto->DescontoAbatimento,
              Currency{})
        << "the observation already named the rebate";
    EXPECT_EQ(Preenche(TituloBase()).boleto->DescontoAbatimento, Currency{}) << "company without rebate";

    // The financial row's IMPRIME_COMPROVANTE_ENTREGA maps 1 to aSim and 0 to aNao.
    EXPECT_EQ(Preenche(TituloBase(), 0, "", "", nullptr, {}, {{"IMPRIME_COMPROVANTE_ENTREGA", 1.0}})
                  .boleto->ImprimeComprovanteEntrega,
              cb::aSim);
    EXPECT_EQ(Preenche(TituloBase(), 0, "", "", nullptr, {}, {{"IMPRIME_COMPROVANTE_ENTREGA", 0.0}})
                  .boleto->ImprimeComprovanteEntrega,
              cb::aNao);
}

// CarteiraBoleto for each row of its table.
TEST(CarteiraBoleto, CadaLinhaDaTabela) {
    struct Caso {
        const char* nome;
        double banco;
        Variant impressao;
        int registrada;
        int tipo;
        const char* metodo;
        const char* esperada;
    };
    // With a print wallet: 741 gives "19", 399 simple gives "CSB" or "CNR" by registration, other
    // types and banks give the print wallet. Without one: fixed per-bank codes, 422 depending on
    // METODO_H, otherwise the row's "09".
    const Caso casos[] = {
        {"print wallet, 741", 741, "07", 1, 0, "", "19"},
        {"print wallet, 399 registered simple", 399, "07", 1, 0, "", "CSB"},
        {"print wallet, 399 unregistered simple", 399, "07", 0, 0, "", "CNR"},
        {"print wallet, 399 other type", 399, "07", 1, 1, "", "07"},
        {"print wallet, any bank", 237, "07", 1, 0, "", "07"},
        {"no print wallet, 453", 453, Variant(), 1, 0, "", "CS-46"},
        {"no print wallet, 422 METODO_H", 422, Variant(), 1, 0, "METODO_H", "02"},
        {"no print wallet, 422 other method", 422, Variant(), 1, 0, "METODO_B", "09"},
        {"no print wallet, 399 registered", 399, Variant(), 1, 3, "", "CSB"},
        {"no print wallet, 399 unregistered", 399, Variant(), 0, 3, "", "CNR"},
        {"no print wallet, 741", 741, Variant(), 1, 0, "", "19"},
        {"no print wallet, any bank", 1, Variant(), 1, 0, "", "09"},
    };
    for (const auto& c : casos) {
        // Only the five columns CarteiraBoleto reads; registration and type are stored as ints.
        const TLinhaBoleto t{{"CODIGO_BANCO", c.banco},
                             {"CARTEIRA_IMPRESSAO", c.impressao},
                             {"COBRANCA_REGISTRADA", c.registrada},
                             {"TIPO_COBRANCA_CARTEIRA", c.tipo},
                             {"CARTEIRA", "09"}};
        EXPECT_EQ(CarteiraBoleto(t, c.metodo), c.esperada) << c.nome;
    }
}

TEST(PreencheBoleto, BoletoNovoNaoHerdaDoTituloAnterior) {
    // Title 1 has an avalist and a discount date; title 2 neither. Each title
    // gets a fresh slip object, so nothing of title 1 shows on title 2.
    const Preenchido p1 = Preenche(Com(TituloBase(), {{"IMPRIME_SACADOR_AVALISTA", 1.0}}));
    ASSERT_EQ(p1.boleto->SacadoAvalista().Nome, "AVALISTA LTDA");
    // Value option 2 is used too, so discount fields of the second fill come only from its own
    // row.
    const Preenchido p2 = Preenche(Com(TituloBase(), {{"DATA_DESCONTO", Variant()}}), 2);
    EXPECT_EQ(p2.boleto->SacadoAvalista().Nome, "");
    EXPECT_EQ(p2.boleto->DataDesconto.value, 0);
}

// ---- instructions ---------------------------------------------------------------------

TLinhaBoleto TituloMarcadores() {
    // Title row with one value for every placeholder, so the expected texts can be traced by hand.
    return TLinhaBoleto{
        {"SEQUENCIAL_TITULO_RECEBER", 501.0},
        {"DESCONTO_ABATIMENTO", 50.0},
        {"VALOR_MULTA", 12.5},
        {"DIAS_PROTESTO", 5.0},
        {"MULTA", 2.0},
        {"MORA_DIARIA", 0.33},
        {"PERCENTUAL_MORA_DIARIA", 0.033},
        {"VALOR_DESCONTO", 1234.5},
        {"DESCONTO", 3.0},
        {"DATA_DESCONTO", TDateTime{46090}},
        {"DATA_PROTESTO", "17/03/2026"},
    };
}

// SubstituiMarcadores: numbers use a decimal comma and two places, and dates are printed
// day/month/year.
TEST(SubstituiMarcadores, CadaMarcador) {
    struct Caso {
        const char* texto;
        int gerar;
        int opcao;
        const char* esperado;
    };
    // Traces: 50 gives "50,00"; with gerar 1 the rebate and protest placeholders become full
    // sentences, and with option 1 as well the rebate becomes empty. "<percentual multa>" prints
    // MULTA, and PERCENTUAL_MORA_DIARIA 0.033 prints "0,03". Placeholders are case-sensitive.
    const Caso casos[] = {
        {"NF <numero nota>", 0, 0, "NF 4711"},
        {"PED <numero pedido>", 0, 0, "PED 880"},
        {"<codigo cliente>/<codigo agente>", 0, 0, "15/7"},
        {"A:<valor abatimento>", 0, 0, "A:50,00"},
        {"A:<valor abatimento>", 1, 0, "A: Conceder Abatimento de R$50,00 sobre o Valor do Título"},
        {"A:<valor abatimento>", 1, 1, "A:"},
        {"M:<valor_multa>", 0, 0, "M:12,50"},
        {"P:<dias protesto>", 0, 0, "P:5"},
        {"P:<dias protesto>", 1, 0, "P:Sujeito a Protesto após 5 dias do Vencimento"},
        {"<valor multa> <multa> <percentual multa>", 0, 0, "12,50 2,00 2,00"},
        {"<valor mora diaria> <percentual mora diaria>", 0, 0, "0,33 0,03"},
        {"<valor desconto> <percentual desconto>", 0, 0, "1234,50 3,00"},
        {"<data desconto> <data protesto>", 0, 0, "09/03/2026 17/03/2026"},
        {"twice <multa> and <multa>", 0, 0, "twice 2,00 and 2,00"},
        {"case matters: <Multa> <NUMERO NOTA>", 0, 0, "case matters: <Multa> <NUMERO NOTA>"},
    };
    for (const auto& c : casos) {
        ConsultasFake q;
        TFlagsObservacao f;
        // A fresh lookup object and fresh flags for each row, so no row sees another's state.
        EXPECT_EQ(SubstituiMarcadores(c.texto, TituloMarcadores(), c.gerar, c.opcao, q, f), c.esperado)
            << c.texto;
    }
}

// Replacement order, flag handling and failing lookups.
TEST(SubstituiMarcadores, OrdemFlagsEFalhas) {
    const TLinhaBoleto t = TituloMarcadores();
    {
        SCOPED_TRACE("the invoice comes first, so a value it brings is replaced later");
        ConsultasFake q;
        // The invoice lookup returns a client placeholder, which the later client replacement
        // turns into "15"; this shows the invoice is replaced first.
        q.nota = "<codigo cliente>";
        TFlagsObservacao f;
        EXPECT_EQ(SubstituiMarcadores("<numero nota>", t, 0, 0, q, f), "15");
    }
    {
        SCOPED_TRACE("a failing lookup keeps its placeholder, the rest goes on");
        ConsultasFake q;
        // Both failing lookups keep their placeholders, and the fine placeholder after them is
        // still replaced.
        q.falhaNota = true;
        q.falhaCliente = true;
        TFlagsObservacao f;
        EXPECT_EQ(
            SubstituiMarcadores("<numero nota> <codigo cliente> <codigo agente> <multa>", t, 0, 0, q, f),
            "<numero nota> <codigo cliente> <codigo agente> 2,00");
    }
    {
        SCOPED_TRACE("flags are set by a replacement and cleared otherwise");
        ConsultasFake q;
        // Flags start at 1 to prove that a text without the placeholders clears them.
        TFlagsObservacao f{1, 1};
        SubstituiMarcadores("nada", t, 1, 0, q, f);
        EXPECT_EQ(f.valorAbatimento, 0);
        EXPECT_EQ(f.diasProtesto, 0);
        SubstituiMarcadores("<valor abatimento><dias protesto>", t, 1, 1, q, f);
        // With gerar 1 and option 1 the rebate placeholder becomes empty, yet its flag is still
        // set to 1.
        EXPECT_EQ(f.valorAbatimento, 1) << "set even when it became empty";
        EXPECT_EQ(f.diasProtesto, 1);
    }
    {
        SCOPED_TRACE("empty dates give empty text");
        ConsultasFake q;
        TFlagsObservacao f;
        // A row without date columns must give empty text for both dates.
        const TLinhaBoleto vazio{{"SEQUENCIAL_TITULO_RECEBER", 1.0}};
        EXPECT_EQ(SubstituiMarcadores("[<data desconto>][<data protesto>]", vazio, 0, 0, q, f), "[][]");
    }
}

// Instruction outputs: the slip's lines and document kind, and the results returned by
// MontaInstrucoes.
struct Instrucoes {
    std::vector<std::string> linhas;
    cb::TEspecieDocumento especie;
    TResultadoInstrucoes r;
};

// Builds the instructions on a new slip for the given billing method, option, observation and
// correspondent.
Instrucoes Monta(const TLinhaBoleto& t, const std::string& metodo, int opcao = 0,
                 const TLinhaBoleto* obs = nullptr, const std::string& correspondente = "") {
    TcbTitulo b;
    // A leftover line, so each test also proves that MontaInstrucoes replaces the list instead of
    // appending to it.
    b.Instrucoes = {"sobra de antes"};
    ConsultasFake q;
    TFlagsObservacao f;
    // Context order: title, observation, company row, method, correspondent, option.
    const TContextoInstrucoes ctx{t, obs, kCedente, metodo, correspondente, opcao};
    Instrucoes i;
    i.r = MontaInstrucoes(b, ctx, q, f);
    i.linhas = b.Instrucoes;
    i.especie = b.EspecieDocumento;
    return i;
}

// The fixed lines each billing method writes.
TEST(MontaInstrucoes, LinhasDoMetodoDeFaturamento) {
    using V = std::vector<std::string>;
    // METODO_B needs the local company; the value decides the protest days and the line ends with
    // the client/agent code and the invoice.
    const TLinhaBoleto b300{{"EMPRESA_LOCAL", 1.0},
                            {"VALOR", 300.0},
                            {"CODIGO_CLIENTE_REPRESENTANTE", "15/7"},
                            {"NOTA_SAIDA", 4711.0}};
    // Eight lines with blank spacers. The company registration comes from kCedente and the last
    // line combines the representative code and invoice 4711.
    const V metodoB20 = {"  ", "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO",
                         "  ", "C.N.P.J./CEDENTE - 01.234.567/0001-89",
                         "  ", "  ",
                         "  ", "(15/7) (NF: 4711)"};
    EXPECT_EQ(Monta(b300, "METODO_B").linhas, metodoB20);
    V metodoB05 = metodoB20;
    metodoB05[1] = "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO";
    // 300.00 protests after 20 days; 300.01, just above it, after 05.
    EXPECT_EQ(Monta(Com(b300, {{"VALOR", 300.01}}), "METODO_B").linhas, metodoB05);
    // Without the local company METODO_B writes no lines, and the leftover line is gone too.
    EXPECT_EQ(Monta(Com(b300, {{"EMPRESA_LOCAL", 0.0}}), "METODO_B").linhas, V{}) << "not the local company";

    const TLinhaBoleto e{{"CODIGO_BANCO", 237.0}, {"MULTA", 2.5}};
    const Instrucoes outro = Monta(e, "METODO_E");
    // METODO_E on bank 237 with MULTA 2.5: the fine, the payment-order warning and protest after
    // 03 days; the kind is invoice.
    EXPECT_EQ(outro.linhas, (V{"Apos o vencimento cobrar 2,5%", "***Ordem de pagamento nao quita o boleto***",
                               "Sujeito a protesto apos 03 dias do vencimento"}));
    EXPECT_EQ(outro.especie, cb::edFatura);
    // Bank 453 drops the payment-order line and protests after 05 days.
    const Instrucoes b453 = Monta(Com(e, {{"CODIGO_BANCO", 453.0}}), "METODO_E");
    EXPECT_EQ(b453.linhas,
              (V{"Apos o vencimento cobrar 2,5%", "Sujeito a protesto apos 05 dias do vencimento"}));
    EXPECT_EQ(b453.especie, cb::edFatura);
    // Bank 1 gets no lines but keeps the invoice kind.
    const Instrucoes b001 = Monta(Com(e, {{"CODIGO_BANCO", 1.0}}), "METODO_E");
    EXPECT_EQ(b001.linhas, V{});
    EXPECT_EQ(b001.especie, cb::edFatura);
    // Correspondent 320 writes no lines and switches the kind to receipt.
    const Instrucoes c320 = Monta(e, "METODO_E", 0, nullptr, "320");
    EXPECT_EQ(c320.linhas, V{});
    EXPECT_EQ(c320.especie, cb::edRecibo);
    // Option 2 drops the fine line and adds two lines about paying only up to the due date.
    EXPECT_EQ(
        Monta(e, "METODO_E", 2).linhas,
        (V{"***Ordem de pagamento nao quita o boleto***", "Sujeito a protesto apos 03 dias do vencimento",
           "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
           "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."}));

    // METODO_H on bank 107 charges VALOR × MULTA per day: 12345.6 × 0.1 = 1234.56, printed
    // "R$1.234,56" with a thousands point.
    const TLinhaBoleto h{{"CODIGO_BANCO", 107.0}, {"MULTA", 0.1}, {"VALOR", 12345.6}};
    const Instrucoes m107 = Monta(h, "METODO_H");
    EXPECT_EQ(m107.linhas,
              (V{"Após o vencimento cobrar R$1.234,56 diários, referentes a mora.",
                 "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."}));
    EXPECT_EQ(m107.especie, cb::edFatura);
    // METODO_H on any other bank writes nothing.
    EXPECT_EQ(Monta(Com(h, {{"CODIGO_BANCO", 237.0}}), "METODO_H").linhas, V{});
}

// Observation lines and the document kind read from ESPECIE_BOLETO.
TEST(MontaInstrucoes, ObservacaoEEspecie) {
    using V = std::vector<std::string>;
    // " DM " is trimmed before it is mapped to a kind.
    const TLinhaBoleto t{{"CODIGO_BANCO", 237.0}, {"ESPECIE_BOLETO", " DM "}, {"MULTA", 2.0}};
    const TLinhaBoleto obs{{"OBSERVACAO_BOLETO", "Multa <multa>%."}, {"GERAR_OBS_PADRAO_VARIAVEIS", 1.0}};
    const Instrucoes i = Monta(t, "METODO_E", 0, &obs);
    // With an observation, METODO_E writes only a blank spacer and the replaced observation. Both
    // the original and the replaced text are returned.
    EXPECT_EQ(i.linhas, (V{"  ", "Multa 2,00%."})) << "METODO_E adds nothing with an observation";
    EXPECT_EQ(i.especie, cb::edDuplicataMercantil);
    EXPECT_EQ(i.r.observacaoOriginal, "Multa <multa>%.");
    EXPECT_EQ(i.r.observacaoSubstituida, "Multa 2,00%.");
    EXPECT_TRUE(i.r.temObservacao);
    // Correspondent 320 omits the spacer.
    EXPECT_EQ(Monta(t, "", 0, &obs, "320").linhas, V{"Multa 2,00%."}) << "no blank line for 320";
    EXPECT_EQ(Monta(Com(t, {{"ESPECIE_BOLETO", "DMI"}}), "").especie, cb::edDuplicataMercantialIndicacao);
    // A Null observation counts as none: temObservacao stays false and the list is emptied.
    const TLinhaBoleto obsNula{{"OBSERVACAO_BOLETO", Variant()}};
    EXPECT_FALSE(Monta(t, "", 0, &obsNula).r.temObservacao);
    EXPECT_EQ(Monta(t, "", 0, &obsNula).linhas, V{}) << "old entries cleared";
}

// OitoLinhas always returns eight lines, cut at sentence-ending points.
TEST(OitoLinhas, CortaNosPontos) {
    using V = std::vector<std::string>;
    // Ninety characters, to show the cut at 70.
    const std::string noventa(90, 'x');
    struct Caso {
        const char* nome;
        std::string texto;
        V esperado;
    };
    // Traces: the CRLF is dropped; text after the last point ("Protestar em 5 dias") is lost; the
    // points in "1.234" and "0.33" do not end a line, but "10." followed by a space does; a ninth
    // sentence is discarded.
    const Caso casos[] = {
        {"three sentences, two with a full stop",
         "Não receber após o vencimento.\r\nMulta de 12,50 após vencimento. Protestar em 5 dias",
         {"Não receber após o vencimento.", "Multa de 12,50 após vencimento.", "", "", "", "", "", ""}},
        {"a sentence of 90 characters is cut at 70",
         noventa + ".",
         {std::string(70, 'x'), "", "", "", "", "", "", ""}},
        {"thousands points do not end a line",
         "Valor R$1.234,56 a pagar. Juros 0.33 ao dia.",
         {"Valor R$1.234,56 a pagar.", "Juros 0.33 ao dia.", "", "", "", "", "", ""}},
        {"a final point after a number ends its line",
         "Total 10. Fim.",
         {"Total 10.", "Fim.", "", "", "", "", "", ""}},
        {"without a point: eight empty lines", "sem ponto final", {"", "", "", "", "", "", "", ""}},
        {"more than eight sentences: the ninth is not stored",
         "1a.2a.3a.4a.5a.6a.7a.8a.9a.",
         {"1a.", "2a.", "3a.", "4a.", "5a.", "6a.", "7a.", "8a."}},
    };
    // The instruction list is only used when the observation is blank, so in these rows it must
    // never appear.
    for (const auto& c : casos)
        EXPECT_EQ(OitoLinhas(c.texto, {"nao usada"}), c.esperado) << c.nome;

    // A blank observation uses the instruction lines, each cut to 70 characters, with the list
    // padded to eight.
    EXPECT_EQ(OitoLinhas("   ", {"  ", noventa, "terceira"}),
              (V{"  ", std::string(70, 'x'), "terceira", "", "", "", "", ""}))
        << "blank observation: the instructions";
    // 69 'a' plus "ção" is cut after 70 characters, so "ç" stays whole, while a cut after 70 bytes
    // would split it.
    EXPECT_EQ(OitoLinhas("", {std::string(69, 'a') + "ção"})[0], std::string(69, 'a') + "ç")
        << "characters, not bytes";
}

// ---- storing and e-mail ----------------------------------------------------------------

TEST(NomesDeArquivo, PadraoEArmazenado) {
    // 16/03/2026 14:05:09
    const TDateTime quando{46097 + (14 * 3600 + 5 * 60 + 9) / 86400.0};
    // Default name: "Tit", the title sequence, day, month, year, hour, minute and second as digits
    // with no separators, then ".pdf".
    EXPECT_EQ(NomeArquivoBoletoPadrao(501, quando), "Tit50116032026140509.pdf");
    struct Caso {
        const char* armazenado;
        const char* esperado;
    };
    // Stored names are trimmed, cut to the part after the last '/' or '\', stripped of ".." and
    // control characters. Anything left empty falls back to the default name.
    const Caso casos[] = {
        {"Tit123.pdf", "Tit123.pdf"},
        {"  Tit123.pdf  ", "Tit123.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Temp\\boleto.pdf", "boleto.pdf"},
        {"a..b.pdf", "ab.pdf"},
        {"bole\tto\n.pdf", "boleto.pdf"},
        {"", "Tit50116032026140509.pdf"},
        {"   ", "Tit50116032026140509.pdf"},
        {"pasta/", "Tit50116032026140509.pdf"},
        {"..", "Tit50116032026140509.pdf"},
    };
    // The sequence and time only matter for the fallback rows.
    for (const auto& c : casos)
        EXPECT_EQ(NomeArquivoArmazenado(c.armazenado, 501, quando), c.esperado) << c.armazenado;
}

// E-mail addresses, notification tags and whether output opens.
TEST(Notificacao, EmailsTagsESaida) {
    EXPECT_EQ(JuntaEmails({"a@x.com", "b@x.com"}), "a@x.com;b@x.com");
    EXPECT_EQ(JuntaEmails({}), "");
    // Company, client and title columns the tags read; the columns behind tags 8 to 15 are not set
    // here.
    const TLinhaBoleto d{{"EMPRESA_CNPJ", "01"},
                         {"EMPRESA_RAZAO_SOCIAL", "EMP"},
                         {"EMPRESA_ENDERECO", "END"},
                         {"EMPRESA_CEP", "CEP"},
                         {"EMPRESA_UF", "SP"},
                         {"EMPRESA_CIDADE", "SAO PAULO"},
                         {"CLIENTE_CNPJ", "99"},
                         {"RAZAO_SOCIAL", "CLI"},
                         {"DATA_VENCIMENTO", TDateTime{46100}},
                         {"NOTA_SAIDA", 4711.0}};
    const auto com = TagsNotificacao(d, "Tit1.pdf");
    // Nineteen pairs with an attachment: company tags first, client after, then the due date, the
    // invoice and the attachment list last.
    ASSERT_EQ(com.size(), 19u);
    EXPECT_EQ(com[0], (std::pair<std::string, std::string>{"<EMPRESA_CNPJ>", "01"}));
    EXPECT_EQ(com[7], (std::pair<std::string, std::string>{"<CLIENTE_RAZAO_SOCIAL>", "CLI"}));
    // The tags at 8 to 15 come out empty for this row.
    for (std::size_t i = 8; i < 16; ++i)
        EXPECT_EQ(com[i].second, "") << com[i].first;
    EXPECT_EQ(com[16], (std::pair<std::string, std::string>{"<TITULO_DATA_VENCIMENTO>", "19/03/2026"}));
    EXPECT_EQ(com[17], (std::pair<std::string, std::string>{"<TITULO_NUMERO_NOTA>", "4711"}));
    EXPECT_EQ(com[18], (std::pair<std::string, std::string>{"<LISTA_ANEXO>", "Tit1.pdf"}));
    // Without an attachment name the "<LISTA_ANEXO>" tag is left out, giving eighteen.
    EXPECT_EQ(TagsNotificacao(d, "").size(), 18u) << "no attachment, no list tag";

    struct Caso {
        Variant modo;
        int imprimir;
        bool abre;
    };
    // Mode "V" always opens, "I" never does, and a Null mode opens only when imprimir is 0.
    const Caso casos[] = {
        {"V", 1, true}, {"V", 0, true}, {"I", 1, false}, {Variant(), 1, false}, {Variant(), 0, true}};
    for (const auto& c : casos)
        EXPECT_EQ(AbreSaida(c.modo, c.imprimir), c.abre) << c.modo.toString() << c.imprimir;
}

// ---- homologation -----------------------------------------------------------------------

TLinhaBoleto TituloHomologacao() {
    // Builds a row where the column of the i-th homologation field holds "v" followed by i, so
    // each key position can be traced to its field.
    TLinhaBoleto t;
    int n = 0;
    // Counting from 1, so the first field holds "v1".
    for (const auto& c : CamposHomologacao())
        t.Set(c.valor, "v" + std::to_string(++n));
    // Named, numeric and Null values overwrite three columns to test how each is written in the
    // key.
    t.Set("NOME_CEDENTE", "CONTA COBRANÇA LTDA");
    t.Set("MULTA", 2.0);
    t.Set("CIP", Variant());
    return t;
}

// The key is 58 values joined with '|' in a fixed order.
TEST(ChaveHomologacao, CinquentaEOitoValoresEmOrdem) {
    const TLinhaBoleto t = TituloHomologacao();
    const TTextosHomologacao textos{"Obs <multa>.", "05", "3380|1|777|2|999|3"};
    // The financial and parameter rows supply key positions 41 and 52.
    const std::string chave = MontaChaveHomologacao(t, {{"IMPRIME_COMPROVANTE_ENTREGA", 1.0}},
                                                    {{"DESCONTO_ABATIMENTO_BOLETO", 0.0}}, textos);
    const std::vector<std::string> v = Split(chave, '|');
    ASSERT_EQ(v.size(), 58u);
    EXPECT_EQ(v[0], "v1");
    EXPECT_EQ(v[11], "CONTA COBRANÇA LTDA");
    // MULTA 2.0 is written "2", with no decimals.
    EXPECT_EQ(v[28], "2") << "numbers as plain text";
    // The Null CIP column is written as an empty value.
    EXPECT_EQ(v[32], "") << "Null as empty";
    // Position 41 is the delivery-receipt flag; 42 and 43 are the observation and agency post from
    // the texts.
    EXPECT_EQ(v[41], "1");
    EXPECT_EQ(v[42], "Obs <multa>.");
    EXPECT_EQ(v[43], "05");
    // Positions 46 to 51 hold the six agency values split from dadosAgencia: "3380" first and "3"
    // last.
    EXPECT_EQ(v[46], "3380");
    EXPECT_EQ(v[51], "3");
    // Position 52 is the slip-rebate parameter.
    EXPECT_EQ(v[52], "0");
    EXPECT_EQ(v[57], "v58");
}

// Changing one column yields exactly one divergence with its label, old text and new text.
TEST(ChaveHomologacao, UmaColunaMudadaPorLinha) {
    const TTextosHomologacao textos{"Obs.", "05", "3380|1|777|2|999|3"};
    const TLinhaBoleto fin{{"IMPRIME_COMPROVANTE_ENTREGA", 1.0}};
    const TLinhaBoleto par{{"DESCONTO_ABATIMENTO_BOLETO", 0.0}};
    // The approved key every case is compared against.
    const std::string aprovada = MontaChaveHomologacao(TituloHomologacao(), fin, par, textos);
    struct Caso {
        const char* coluna;
        Variant novo;
        TDivergencia esperada;
    };
    // Comparison is case-sensitive; 2.5 becomes "2,5" in the new key; Null CIP against "000" shows
    // an empty old value.
    const Caso casos[] = {
        {"NOME_CEDENTE", "OUTRO NOME", {"Nome Cedente", "CONTA COBRANÇA LTDA", "OUTRO NOME"}},
        {"NOME_CEDENTE",
         "conta cobrança ltda",
         {"Nome Cedente", "CONTA COBRANÇA LTDA", "conta cobrança ltda"}},
        {"NUMERO_DOCUMENTO_BOLETO", "P", {"Número Documento", "v1", "P"}},
        {"MULTA", 2.5, {"Multa", "2", "2,5"}},
        {"CIP", "000", {"CIP", "", "000"}},
        {"FLAG_MENSAGEM", 0.0, {"Exibir Aviso de Término da Faixa", "v58", "0"}},
        {"SEQ_CONTA_CORRESPONDENTE", 9.0, {"Conta Correspondente", "v45", "9"}},
    };
    for (const auto& c : casos) {
        TLinhaBoleto t = TituloHomologacao();
        t.Set(c.coluna, c.novo);
        // Set to the opposite of the expected result, to prove ComparaChaves assigns it: false
        // when both keys have the same count.
        bool contagem = true;
        // Each row changes one column of a fresh homologation row.
        const auto d = ComparaChaves(aprovada, MontaChaveHomologacao(t, fin, par, textos), contagem);
        EXPECT_FALSE(contagem) << c.coluna;
        ASSERT_EQ(d.size(), 1u) << c.coluna;
        EXPECT_EQ(d[0], c.esperada) << c.coluna;
    }
    {
        SCOPED_TRACE("the engine's texts");
        bool contagem = true;
        const auto d = ComparaChaves(aprovada,
                                     MontaChaveHomologacao(TituloHomologacao(), fin,
                                                           {{"DESCONTO_ABATIMENTO_BOLETO", 1.0}},
                                                           {"Obs2.", "06", "3380|1|777|2|999|4"}),
                                     contagem);
        // Changes that come from the engine's texts and the parameter row are reported in key
        // order under their own labels.
        const std::vector<TDivergencia> esperadas = {{"Observação", "Obs.", "Obs2."},
                                                     {"Posto Agência", "05", "06"},
                                                     {"Dígito Conta Correspondente", "3", "4"},
                                                     {"Desconto Abatimento Boleto", "0", "1"}};
        EXPECT_EQ(d, esperadas);
    }
    {
        SCOPED_TRACE("unchanged");
        bool contagem = true;
        EXPECT_TRUE(ComparaChaves(aprovada, aprovada, contagem).empty());
    }
    {
        // A '|' in the observation adds a field, so only the count is reported. Counts are given
        // as fields minus one: 58 fields show 57, 59 show 58.
        SCOPED_TRACE("a '|' in the observation: only the count");
        bool contagem = false;
        const auto d = ComparaChaves(
            aprovada,
            MontaChaveHomologacao(TituloHomologacao(), fin, par, {"a|b", "06", textos.dadosAgencia}),
            contagem);
        EXPECT_TRUE(contagem);
        // Only the count divergence is returned, not the shifted fields.
        EXPECT_EQ(d, (std::vector<TDivergencia>{
                         {"ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE", "57", "58"}}));
    }
    {
        // An empty approved key counts as -1 against 57.
        SCOPED_TRACE("an empty approved key");
        bool contagem = false;
        const auto d = ComparaChaves("", aprovada, contagem);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].antigo, "-1");
        EXPECT_EQ(d[0].novo, "57");
    }
    {
        SCOPED_TRACE("line breaks in the stored key are ignored");
        bool contagem = true;
        std::string comQuebra = aprovada;
        // A CRLF inserted into the stored key must not produce a divergence.
        comQuebra.insert(10, "\r\n");
        EXPECT_TRUE(ComparaChaves(comQuebra, aprovada, contagem).empty());
    }
}

// ---- range warning ----------------------------------------------------------------------

TEST(AvisoFaixa, Casos) {
    // Builds a range row: numbering type, last number used, range end, warning threshold and
    // warning flag, plus the bank and account names the message uses.
    auto faixa = [](const char* tipo, double ultimo, Variant fim, double resta, int flag) {
        return TLinhaBoleto{
            {"TIPO_NUMERACAO_BOLETO", tipo},    {"NUMERO_BOLETO", ultimo}, {"NOSSO_NUMERO_FIM", fim},
            {"QUANTIDADE_RESTA_MSG", resta},    {"FLAG_MENSAGEM", flag},   {"NOME_BANCO", "BRADESCO"},
            {"NOME_CONTA", "12345-6(COBRANÇA)"}};
    };
    // Closing text of every shown message; lines are separated with '\r'.
    const std::string fimB = "\r\rEntre em contato com o Banco BRADESCO, para obter uma nova faixa.";
    struct Caso {
        const char* nome;
        TLinhaBoleto f;
        bool mostra;
        bool resultado;
        std::string mensagem;
    };
    // The next number is the last plus one: 999 gives 1000, equal to the end, so the message shows
    // but the result is false; 1000 gives 1001, past the end, so the result is true. With 10
    // allowed, last 990 warns only when the flag is set; 989 does not warn. Type "C" names the
    // account, and a Null end never warns.
    const Caso casos[] = {
        {"next equals the end: used up, still inside", faixa("B", 999, 1000.0, 0, 0), true, false,
         "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 1000\r Limite -> 1000" + fimB},
        {"next beyond the end", faixa("B", 1000, 1000.0, 0, 0), true, true,
         "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 1001\r Limite -> 1000" + fimB},
        {"near the end with the flag", faixa("B", 990, 1000.0, 10, 1), true, false,
         "A faixa de nosso-número atual está acabando!!\rNosso-Número: \r Atual  -> 991\r Limite -> 1000" +
             fimB},
        {"near the end without the flag", faixa("B", 990, 1000.0, 10, 0), false, false, ""},
        {"not near enough", faixa("B", 989, 1000.0, 10, 1), false, false, ""},
        {"per account names the account", faixa("C", 1000, 1000.0, 0, 0), true, true,
         "A faixa de nosso-número da conta corrente 12345-6(COBRANÇA) acabou!\rNosso-Número: \r Atual  -> "
         "1001\r "
         "Limite -> 1000" +
             fimB},
        {"per account, ending", faixa("C", 995, 1000.0, 10, 1), true, false,
         "A faixa de nosso-número atual da conta corrente 12345-6(COBRANÇA) está acabando!!\rNosso-Número: "
         "\r Atual  "
         "-> 996\r Limite -> 1000" +
             fimB},
        {"no range end never warns", faixa("B", 5000, Variant(), 10, 1), false, false, ""},
        {"no row", TLinhaBoleto{}, false, false, ""},
    };
    // Display, result and the full message text are all checked.
    for (const auto& c : casos) {
        const TAvisoFaixa a = AvisoFaixaNossoNumero(c.f);
        EXPECT_EQ(a.mostra, c.mostra) << c.nome;
        EXPECT_EQ(a.resultado, c.resultado) << c.nome;
        EXPECT_EQ(a.mensagem, c.mensagem) << c.nome;
    }
    // IifVariant returns the first choice when both values are equal and the second otherwise.
    EXPECT_EQ(IifVariant(1, 1, "a", "b").toString(), "a");
    EXPECT_EQ(IifVariant(1, 2, "a", "b").toString(), "b");
    // Two Null values count as equal.
    EXPECT_EQ(IifVariant(Variant(), Variant(), "a", "b").toString(), "a");
}

} // namespace
} // namespace zanto::bankslip_issue
