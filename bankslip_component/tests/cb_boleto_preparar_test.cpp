// The four filling routines, checked on the filled layout box by box: no
// drawing, only the captions, fonts, positions and on/off states the
// filling leaves.
//
// Two test banks stand beside the real rules: 990 has a name, a digit and a
// free field but no slip formatting, 991 also rewrites the five slip texts
// with visible marks. Both record the order in which the filling first asks
// for each operation.
#include "bankslip_component/cbBanco.h"
#include "bankslip_component/cbBoleto.h"
#include "bankslip_component/cbCobCodBar.h"
#include "bankslip_component/tests/cb_boleto_exemplo.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/report/prepared.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zanto::cb {
namespace {

// Shared log that the test banks append to. It is a function-local static, so it lives for the
// whole run and keeps growing across tests unless cleared. SetUp clears it before each test, and a
// test that fills twice must clear it itself between the fillings.
std::vector<std::string>& Chamadas() {
    static std::vector<std::string> chamadas;
    return chamadas;
}

// Test rule registered below under code 990, so the filling runs without any real bank rule. Each
// override first logs its operation name in Chamadas and then returns a fixed value, whatever the
// title holds. FormatarBoleto is not overridden, and the cases for 990 expect the five slip texts
// exactly as the filling builds them.
class TBancoTeste : public TcbRegraBanco {
public:
    std::string GetNomeBanco() const override {
        Chamadas().push_back("Nome");
        return "Banco Teste S.A.";
    }
    // Always returns "7". That is why the sample's nosso número "1234567" shows as "1234567-7"
    // wherever the digit is printed, and as plain "1234567" once ImprimirDigitoBoleto is 0.
    std::string CalcularDigitoNossoNumero(const TcbTitulo&) const override {
        Chamadas().push_back("CalcularDigitoNossoNumero");
        return "7";
    }
    // A fixed 25-character free field that goes into the barcode. The barcode test compares the
    // 44-character code and the typed line built from it, so any fixed content works here.
    std::string GetCampoLivreCodigoBarra(const TcbTitulo&) const override {
        Chamadas().push_back("CodigoBarra");
        return "1234567890123456789012345";
    }
};

// Registered as 991. It keeps the name, the digit and the free field of TBancoTeste and adds the
// formatting step. Each in-out text is wrapped in its own two-letter mark, so a test can see which
// box received which text. For example, the agency "1234/1234567" comes back as
// "AG[1234/1234567]", and an empty species comes back as "ES[]".
class TBancoTesteFormata final : public TBancoTeste {
public:
    void FormatarBoleto(const TcbTitulo&, std::string& agencia, std::string& nosso, std::string& carteira,
                        std::string& especie, std::string& uso) const override {
        // Logged so that OrdemDasOperacoesDoBanco can place formatting between the digit and the
        // name.
        Chamadas().push_back("FormatarBoleto");
        agencia = "AG[" + agencia + "]";
        nosso = "NN[" + nosso + "]";
        carteira = "CT[" + carteira + "]";
        especie = "ES[" + especie + "]";
        uso = "UB[" + uso + "]";
    }
};

// Namespace-scope objects, built before any test runs. The cases rely on 990 and 991 being usable
// by code, while 999, which has no such object, fails.
const TcbRegistroBanco<TBancoTeste> registro990("990");
const TcbRegistroBanco<TBancoTesteFormata> registro991("991");

// Picks both the layout class and the matching filling routine. NovoLayout and Preparar must be
// given the same value.
enum class Layout { Geral, B021, B104, SemRegistro };

// Returns a fresh, unfilled layout. Geral, and any value not listed, gets the generic TBoleto.
std::unique_ptr<TcbLayoutBoleto> NovoLayout(Layout l) {
    switch (l) {
    case Layout::B021:
        return std::make_unique<TBoleto021>();
    case Layout::B104:
        return std::make_unique<TBoleto104>();
    case Layout::SemRegistro:
        return std::make_unique<TBoletoSemRegistro>();
    default:
        return std::make_unique<TBoleto>();
    }
}

// Runs the filling routine for l. The static_casts are unchecked, so b must come from NovoLayout
// called with the same l. Any exception from the routine passes straight through to the caller.
void Preparar(Layout l, TcbTitulo& t, TcbLayoutBoleto& b) {
    switch (l) {
    case Layout::B021:
        PrepararBoleto021(t, static_cast<TBoleto021&>(b));
        break;
    case Layout::B104:
        PrepararBoleto104(t, static_cast<TBoleto104&>(b));
        break;
    case Layout::SemRegistro:
        PrepararBoletoSemRegistro(t, static_cast<TBoletoSemRegistro&>(b));
        break;
    default:
        PrepararBoleto(t, static_cast<TBoleto&>(b));
        break;
    }
}

using Ajuste = std::function<void(TcbTitulo&)>;

// gtest names each instantiated case by its nome, for example
// Preparar/Caixas.caixas_do_titulo/0-style names. gtest requires these names to be unique within a
// suite and to use only letters, digits and underscores.
template <class T> std::string NomeDoCaso(const ::testing::TestParamInfo<T>& i) { return i.param.nome; }

// Every band on, so that all four get filled.
void TodasAsBandas(TcbTitulo& t) {
    // The delivery-receipt flag and the registration-form flag switch the Entrega and Ficha bands.
    // The receipt and compensation bands need no flag: configuracao_padrao_so_recibo_e_compensacao
    // sets both flags off and still expects those two bands on.
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
}

class Preenchimento : public ::testing::Test {
protected:
    // Pins the clock so that the processing-date box is the same on every run. Clears the call log
    // so that calls from earlier tests cannot show up in the order checks.
    void SetUp() override {
        SetLocalClock([] { return EncodeDateTime(2026, 12, 14, 10, 30, 0, 0); });
        Chamadas().clear();
    }
    // Hands SetLocalClock an empty function, which undoes the override from SetUp for later tests.
    void TearDown() override { SetLocalClock({}); }

    // A sample title of the bank, adjusted, filled into a new layout.
    std::unique_ptr<TcbLayoutBoleto> Preencher(Layout l, const char* banco, const Ajuste& ajuste) {
        // The order matters. The sample fills the title first, then the adjustment overwrites
        // chosen fields, and only then is the layout made and filled. Because t_ is a member, the
        // test can later read from the same title the values the filling used, such as its typed
        // line or ASBACE key.
        teste::PreencherTituloExemplo(t_, banco);
        if (ajuste) ajuste(t_);
        auto layout = NovoLayout(l);
        Preparar(l, t_, *layout);
        return layout;
    }

    // Searches items first, then bands. When neither has the name, it records a non-fatal failure
    // and returns false. A misspelled name therefore fails the test even when the case expects
    // "off".
    static bool Ativo(const TcbLayoutBoleto& b, const std::string& nome) {
        if (const report::TRItem* item = b.Relatorio().FindItem(nome)) return item->Enabled;
        if (const report::TRBand* banda = b.Relatorio().BandByName(nome)) return banda->Enabled;
        ADD_FAILURE() << "no part named " << nome;
        return false;
    }

    // The title of the last Preencher call. Each call refills it from the sample for the given
    // bank before running the adjustment.
    TcbTitulo t_;
};

// ---- boxes ------------------------------------------------------------------

struct Caixa {
    // Name of a text box on the layout. The suffixes "", "2" and "3" select the band, as NasTres
    // shows.
    std::string nome;
    std::string texto; // "{linha}": the title's typed line; "{asbace}": its ASBACE key
};
// Expected on/off state of an item or a band, looked up by Ativo under this name.
struct Estado {
    std::string nome;
    bool ativo;
};
// Expected font size in points of the named text box. It is compared with EXPECT_DOUBLE_EQ.
struct Fonte {
    std::string nome;
    double pontos;
};

// One filling and what it must leave behind. estados and fontes default to empty, so most rows
// give only captions. ajuste may be null.
struct CasoCaixas {
    const char* nome;
    Layout layout;
    const char* banco;
    Ajuste ajuste;
    std::vector<Caixa> caixas;
    std::vector<Estado> estados = {};
    std::vector<Fonte> fontes = {};
};

// gtest prints the parameter through this in failure messages. Only the name is printed, since the
// std::function member has no printable form.
void PrintTo(const CasoCaixas& c, std::ostream* os) { *os << c.nome; }

// Fixture for the caption table. It adds GetParam to the filling helpers of Preenchimento.
class Caixas : public Preenchimento, public ::testing::WithParamInterface<CasoCaixas> {};

TEST_P(Caixas, ValoresEEstados) {
    const CasoCaixas& c = GetParam();
    // The case's own adjustment runs after TodasAsBandas, so a row can turn bands back off again,
    // as configuracao_padrao_so_recibo_e_compensacao does.
    const auto layout = Preencher(c.layout, c.banco, [&](TcbTitulo& t) {
        TodasAsBandas(t);
        if (c.ajuste) c.ajuste(t);
    });
    // Computed from the title after filling, so "{linha}" is checked against the title's own code
    // and not against a typed-in literal.
    const std::string linha = t_.CodigoBarra().LinhaDigitavel();
    for (const Caixa& x : c.caixas) {
        std::string esperado = x.texto;
        if (esperado == "{linha}") esperado = linha;
        // The ASBACE key is read from t_ after filling, with the fixed "CHAVE ASBACE: " prefix the
        // box is expected to show.
        if (esperado == "{asbace}") esperado = "CHAVE ASBACE: " + t_.ChaveASBACE;
        EXPECT_EQ(layout->Texto(x.nome).Caption, esperado) << x.nome;
    }
    // States go through Ativo, so a row may name either an item or a whole band.
    for (const Estado& e : c.estados)
        EXPECT_EQ(Ativo(*layout, e.nome), e.ativo) << e.nome;
    for (const Fonte& f : c.fontes)
        EXPECT_DOUBLE_EQ(layout->Texto(f.nome).Font.Size, f.pontos) << f.nome;
}

// The same boxes in the receipt, the registration form and the compensation
// slip.
std::vector<Caixa> NasTres(const std::string& nome, const std::string& texto) {
    // Expands one box into its three bands: "txtCarteira" becomes txtCarteira, txtCarteira2 and
    // txtCarteira3, all expected to show the same text.
    return {{nome, texto}, {nome + "2", texto}, {nome + "3", texto}};
}
// Concatenates the groups in order. A box listed twice is simply checked twice.
std::vector<Caixa> Juntas(std::initializer_list<std::vector<Caixa>> grupos) {
    std::vector<Caixa> todas;
    for (const auto& g : grupos)
        todas.insert(todas.end(), g.begin(), g.end());
    return todas;
}
// Receipt and compensation slip: the bands with the drawer.
std::vector<Caixa> ReciboECompensacao(const std::string& nome, const std::string& texto) {
    // Only the suffixes "" and "3". The registration form, "2", is left out of the drawer checks.
    return {{nome, texto}, {nome + "3", texto}};
}

// Payee name of the sample title. Several rows expect a correspondent-specific text appended to
// it.
const std::string kCedente = "COMÉRCIO DE PEÇAS ZANTO LTDA";
// Heading expected for bank 990. It ends with the name that TBancoTeste::GetNomeBanco returns.
const std::string kLocalBancoTeste =
    "Local de Pagamento (Pagável preferencialmente em qualquer Agência Banco Teste S.A.)";

// Cents become the Brazilian format in the value boxes: 1050 shows "10,50" as discount, 123456
// shows "1.234,56" as charged, and 700 of other credits shows "7,00" in the MoraMultaB box.
// Carteira "109" replaces the sample's "09", so the carteira box shows whether it was printed at
// all.
void Valores(TcbTitulo& t) {
    t.DescontoAbatimento = Currency::FromCents(1050);
    t.ValorCobrado = Currency::FromCents(123456);
    t.ValorOutrosCreditos = Currency::FromCents(700);
    t.Carteira = "109";
}

// Rows for the generic layout come first, then those for 021, 104 and the unregistered 399 layout.
// The sample title's agency "1234/1234567", nosso número "1234567" and carteira "09" explain the
// plain expected texts.
const CasoCaixas kCasosCaixas[] = {
    {"caixas_do_titulo", Layout::Geral, "990", nullptr,
     Juntas({NasTres("txtDataVencimento", "15/01/2027"),
             NasTres("txtDataDocumento", "01/12/2026"),
             NasTres("txtNumeroDocumento", "NF10-1"),
             NasTres("txtAceite", "N"),
             NasTres("txtDataProcessamento", "14/12/2026"),
             NasTres("txtValorDocumento", "1.234,56"),
             NasTres("txtCIP", "865"),
             NasTres("txtEspecieMoeda", "R$"),
             NasTres("txtQuantidadeMoeda", ""),
             NasTres("txtValorMoeda", ""),
             NasTres("txtSacadoNome", "JOSÉ DA SILVA ARAÚJO"),
             NasTres("txtSacadoRuaNumeroComplemento", "AVENIDA BRASIL, 250   APTO 12"),
             NasTres("txtSacadoCEPBairroCidadeEstado", "80010-000    CENTRO    CURITIBA    PR"),
             NasTres("txtNomeCedente", kCedente),
             NasTres("txtEnderecoCedente",
                     "Rua das Indústrias, 1500 - Distrito Industrial - Joinville/SC - 89219-500"),
             {{"txtDataVencimentoEntrega", "15/01/2027"}, {"txtNumeroDocumentoEntrega", "NF10-1"},
              {"txtDataProcessamentoEntrega", "14/12/2026"}, {"txtValorDocumentoEntrega", "1.234,56"},
              {"txtEspecieMoedaEntrega", "R$"}, {"txtSacadoNomeEntrega", "JOSÉ DA SILVA ARAÚJO"},
              {"txtNomeCedenteEntrega", kCedente},
              {"txtLocalPagamento", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
              {"txtLinhaDigitavel3", "{linha}"}}}),
     {{"txtEnderecoCedente", true}, {"txtEnderecoCedente2", true}, {"txtEnderecoCedente3", true}},
     {{"txtLocalPagamento", 8}, {"txtLocalPagamento3", 8}}},
    {"sem_formatacao_do_banco_textos_padrao", Layout::Geral, "990", nullptr,
     Juntas({NasTres("txtAgenciaCodigoCedente", "1234/1234567"), NasTres("txtNossoNumero", "1234567-7"),
             NasTres("txtCodigoBaixa", "1234567-7"), NasTres("txtCarteira", "09"),
             NasTres("txtEspecieDocumento", ""), NasTres("txtUsoBanco", ""),
             {{"txtAgenciaCodigoCedenteEntrega", "1234/1234567"}, {"txtNossoNumeroEntrega", "1234567-7"}}})},
    {"formatacao_do_banco_reescreve_os_cinco_textos", Layout::Geral, "991", nullptr,
     Juntas({NasTres("txtAgenciaCodigoCedente", "AG[1234/1234567]"),
             NasTres("txtNossoNumero", "NN[1234567-7]"), NasTres("txtCodigoBaixa", "NN[1234567-7]"),
             NasTres("txtCarteira", "CT[09]"), NasTres("txtEspecieDocumento", "ES[]"),
             NasTres("txtUsoBanco", "UB[]"), {{"txtNossoNumeroEntrega", "NN[1234567-7]"}}})},
    {"nosso_numero_sem_digito", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().ImprimirDigitoBoleto = 0; },
     Juntas({NasTres("txtNossoNumero", "1234567"), NasTres("txtCodigoBaixa", "1234567")})},
    {"valores_vazios_nunca_zero", Layout::Geral, "990", nullptr,
     Juntas({NasTres("txtValorDescontoAbatimento", ""), NasTres("txtValorDescontoAbatimentoB", ""),
             NasTres("txtValorMoraMulta", ""), NasTres("txtValorMoraMultaB", ""),
             NasTres("txtValorCobrado", "")})},
    {"valores_negativos_vazios", Layout::Geral, "990",
     [](TcbTitulo& t) {
         // Negative values, both large and tiny, leave the boxes blank, the same as zero. No
         // "-1,00" or "-0,01" is ever printed.
         t.DescontoAbatimento = Currency::FromCents(-100);
         t.ValorCobrado = Currency::FromCents(-1);
     },
     Juntas({NasTres("txtValorDescontoAbatimento", ""), NasTres("txtValorCobrado", "")})},
    {"valores_preenchidos", Layout::Geral, "990", Valores,
     Juntas({NasTres("txtValorDescontoAbatimento", "10,50"), NasTres("txtValorMoraMultaB", "7,00"),
             NasTres("txtValorCobrado", "1.234,56"), NasTres("txtValorDescontoAbatimentoB", ""),
             NasTres("txtValorMoraMulta", ""), NasTres("txtCarteira", "109")})},
    {"banco_341_sem_registro_sem_carteira_nem_valores", Layout::Geral, "341",
     [](TcbTitulo& t) {
         // For 341, once the title is unregistered, the carteira and value boxes and the two
         // deduction and addition labels stay blank even though values were set. The document
         // value box is still filled.
         Valores(t);
         t.CobrancaRegistrada = 0;
     },
     Juntas({NasTres("txtCarteira", ""), NasTres("txtValorDescontoAbatimento", ""),
             NasTres("txtValorCobrado", ""), NasTres("txtValorMoraMultaB", ""),
             NasTres("lblOutrasDeducoes", ""), NasTres("lblOutrosAcrescimos", ""),
             NasTres("txtValorDocumento", "1.234,56")})},
    {"banco_341_registrado_com_carteira_e_valores", Layout::Geral, "341", Valores,
     Juntas({NasTres("txtCarteira", "109"), NasTres("txtValorDescontoAbatimento", "10,50"),
             NasTres("txtValorCobrado", "1.234,56"), NasTres("txtValorMoraMultaB", "7,00"),
             NasTres("lblOutrasDeducoes", "(-) Outras Deduções"),
             NasTres("lblOutrosAcrescimos", "(+) Outros Acréscimos")})},
    {"sacado_outro_numero_sem_prefixo", Layout::Geral, "990",
     [](TcbTitulo& t) {
         // With the "other" inscription type, the number is printed as given: no CPF or CNPJ
         // prefix, no mask, and the leading zeros kept.
         t.Sacado().TipoInscricao = tiOutro;
         t.Sacado().NumeroCPFCGC = "00012345";
     },
     NasTres("txtSacadoCPFCGC", "00012345")},
    {"sacado_pessoa_mascara_cpf", Layout::Geral, "990", nullptr,
     NasTres("txtSacadoCPFCGC", "CPF: 123.456.789-09")},
    {"sacado_empresa_mascara_cnpj", Layout::Geral, "990",
     [](TcbTitulo& t) {
         // A legal-entity payer with 14 digits gets the CNPJ mask 2.3.3/4-2, turning
         // "12345678000195" into "12.345.678/0001-95".
         t.Sacado().TipoInscricao = tiPessoaJuridica;
         t.Sacado().NumeroCPFCGC = "12345678000195";
     },
     NasTres("txtSacadoCPFCGC", "CNPJ: 12.345.678/0001-95")},
    {"avalista_empresa", Layout::Geral, "990", nullptr,
     Juntas({ReciboECompensacao("txtSacadoAvalistaNome", "FOMENTO MERCANTIL SUL S.A."),
             ReciboECompensacao("txtSacadoAvalistaCPFCGC", "CNPJ: 98.765.432/0001-10")})},
    {"avalista_pessoa_mascara_cpf", Layout::Geral, "990",
     [](TcbTitulo& t) {
         // A natural-person guarantor gets the CPF mask 3.3.3-2. Unlike the payer, a guarantor of
         // the "other" type still gets the CNPJ mask, as the next row expects.
         t.SacadoAvalista().TipoInscricao = tiPessoaFisica;
         t.SacadoAvalista().NumeroCPFCGC = "12345678909";
     },
     ReciboECompensacao("txtSacadoAvalistaCPFCGC", "CPF: 123.456.789-09")},
    {"avalista_outro_mascara_cnpj", Layout::Geral, "990",
     [](TcbTitulo& t) { t.SacadoAvalista().TipoInscricao = tiOutro; },
     ReciboECompensacao("txtSacadoAvalistaCPFCGC", "CNPJ: 98.765.432/0001-10")},
    {"sem_avalista_cabecalho_e_valores_vazios", Layout::Geral, "990",
     [](TcbTitulo& t) { t.SacadoAvalista().Nome.clear(); },
     Juntas({ReciboECompensacao("lblSacadoAvalista", ""), ReciboECompensacao("txtSacadoAvalistaNome", ""),
             ReciboECompensacao("txtSacadoAvalistaCPFCGC", "")})},
    {"sem_endereco_do_cedente_linha_oculta", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().EnderecoCedente.clear(); }, NasTres("txtEnderecoCedente", ""),
     {{"txtEnderecoCedente", false}, {"txtEnderecoCedente2", false}, {"txtEnderecoCedente3", false}}},
    {"todas_as_bandas_ligadas", Layout::Geral, "990", nullptr, {},
     {{std::string(kBandaEntrega), true}, {std::string(kBandaRecibo), true},
      {std::string(kBandaFicha), true}, {std::string(kBandaCompensacao), true}}},
    {"configuracao_padrao_so_recibo_e_compensacao", Layout::Geral, "990",
     [](TcbTitulo& t) {
         // Both flags off: only the receipt and the compensation bands are on, and nosso número is
         // still filled in both of them.
         t.ImprimeComprovanteEntrega = aNao;
         t.ImprimeFichaRegistro = tNao;
     },
     {{"txtNossoNumero", "1234567-7"}, {"txtNossoNumero3", "1234567-7"}},
     {{std::string(kBandaEntrega), false}, {std::string(kBandaRecibo), true},
      {std::string(kBandaFicha), false}, {std::string(kBandaCompensacao), true}}},
    {"banco_033_carteira_101_rcr", Layout::Geral, "033", [](TcbTitulo& t) { t.Carteira = "101"; },
     NasTres("txtCarteira", "RCR")},
    {"banco_033_outra_carteira", Layout::Geral, "033", [](TcbTitulo& t) { t.Carteira = "102"; },
     NasTres("txtCarteira", "102")},
    {"banco_399_registrado_pd_e_real", Layout::Geral, "399", nullptr,
     Juntas({NasTres("txtEspecieDocumento", "PD"), NasTres("txtEspecieMoeda", "REAL"),
             {{"txtEspecieMoedaEntrega", "REAL"}}})},
    {"local_409_como_escrito", Layout::Geral, "409", nullptr,
     {{"txtLocalPagamento", "Pagável em qualquer banco até o vencimento"}}, {}, {{"txtLocalPagamento", 8}}},
    {"local_001_fonte_7", Layout::Geral, "001", nullptr,
     NasTres("txtLocalPagamento", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"), {},
     {{"txtLocalPagamento", 7}, {"txtLocalPagamento2", 7}, {"txtLocalPagamento3", 7},
      {"txtLocalPagamentoEntrega", 7}}},
    {"cedente_correspondente_707_em_todas_as_bandas", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().BancoCorrespondente = "707"; },
     Juntas({NasTres("txtNomeCedente", kCedente + " / BANCO DAYCOVAL S.A"),
             {{"txtNomeCedenteEntrega", kCedente + " / BANCO DAYCOVAL S.A"}}})},
    {"cedente_correspondente_637_cnpj_menos_na_entrega", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().BancoCorrespondente = "637"; },
     Juntas({NasTres("txtNomeCedente", kCedente + "      CNPJ: 12345678000195"),
             {{"txtNomeCedenteEntrega", kCedente}}})},
    {"cedente_correspondente_637_sem_cnpj", Layout::Geral, "990",
     [](TcbTitulo& t) {
         // With correspondent 637 and no payee CNPJ, the name stands alone, without a dangling
         // "CNPJ:" label.
         t.Cedente().ContaBancaria().BancoCorrespondente = "637";
         t.Cedente().NumeroCPFCGC.clear();
     },
     NasTres("txtNomeCedente", kCedente)},
    {"recibo_com_linha_digitavel", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().LinhaDigitavelRecibPagador = "1"; },
     {{"txtLinhaDigitavel", "{linha}"}, {"lblReciboPagador", "Recibo Pagador"}},
     {{"txtLinhaDigitavel", true}, {"lblReciboPagador", true}, {"lblReciboSacado", false}}},
    {"recibo_sem_linha_digitavel", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().LinhaDigitavelRecibPagador = "0"; },
     {{"txtLinhaDigitavel", ""}, {"lblReciboPagador", ""}},
     {{"txtLinhaDigitavel", false}, {"lblReciboPagador", false}, {"lblReciboSacado", true}}},
    {"instrucoes_responsabilidade_do_sacador", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().BoletoResponsabilidade = "S"; },
     NasTres("lblInstrucoes", "Instruções (Todas as informações deste bloqueto são de exclusiva "
                              "responsabilidade do Sacador/Avalista.)")},
    {"instrucoes_responsabilidade_do_beneficiario", Layout::Geral, "990",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().BoletoResponsabilidade = "N"; },
     NasTres("lblInstrucoes", "Instruções (Todas as informações deste bloqueto são de exclusiva "
                              "responsabilidade do beneficiário.)")},

    // ---- bank 021 ----
    {"b021_chave_asbace_e_moeda", Layout::B021, "021", nullptr,
     Juntas({NasTres("txtChaveASBACE", "{asbace}"), NasTres("txtEspecieMoeda", "R$"),
             NasTres("txtCodigoBanco", "021-3"), {{"txtLinhaDigitavel3", "{linha}"}}})},
    {"b021_cedente_707_so_na_ficha", Layout::B021, "021",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().BancoCorrespondente = "707"; },
     {{"txtNomeCedenteEntrega", kCedente}, {"txtNomeCedente", kCedente},
      {"txtNomeCedente2", kCedente + " / BANCO DAYCOVAL S.A"}, {"txtNomeCedente3", kCedente}}},
    {"b021_valores_sempre", Layout::B021, "021", Valores,
     Juntas({NasTres("txtValorDescontoAbatimento", "10,50"), NasTres("txtValorCobrado", "1.234,56"),
             NasTres("txtValorMoraMultaB", "7,00"), NasTres("txtCarteira", "09")})},
    {"b021_local_maiusculo_fonte_8", Layout::B021, "021", nullptr,
     NasTres("txtLocalPagamento", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"), {},
     {{"txtLocalPagamento", 8}, {"txtLocalPagamento3", 8}}},

    // ---- bank 104 ----
    {"b104_cabecalhos", Layout::B104, "104",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().BoletoResponsabilidade = "N"; },
     Juntas({NasTres("lblLocalPagamento", "Local de Pagamento"),
             NasTres("lblInstrucoes", "Instruções (Texto de Responsabilidade do Beneficiário)"),
             NasTres("txtCodigoBanco", "104-0"), {{"lblLocalPagamentoEntrega", "Local de Pagamento"}}})},
    {"b104_cabecalho_do_sacador_ficha_com_ponto", Layout::B104, "104",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().BoletoResponsabilidade = "S"; },
     {{"lblInstrucoes", "Instruções (Texto de Responsabilidade do Sacador/Avalista)"},
      {"lblInstrucoes2", "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"},
      {"lblInstrucoes3", "Instruções (Texto de Responsabilidade do Sacador/Avalista)"}}},
    {"b104_recibo_sempre_com_linha", Layout::B104, "104",
     [](TcbTitulo& t) { t.Cedente().LinhaDigitavelRecibPagador = "0"; },
     {{"txtLinhaDigitavel4", "{linha}"}, {"txtLinhaDigitavel3", "{linha}"},
      {"lblReciboSacado", "Recibo do Pagador"}, {"txtEspecieMoeda", "R$"}},
     {{"txtLinhaDigitavel4", true}, {"lblReciboSacado", true}}},

    // ---- bank 399 without registration ----
    {"sem_registro_caixas", Layout::SemRegistro, "399", [](TcbTitulo& t) { t.CobrancaRegistrada = 0; },
     Juntas({NasTres("txtAgenciaCodigoCedente", "1234567"), NasTres("txtNossoNumero", "1234567"),
             NasTres("txtCodigoBaixa", ""), NasTres("txtEspecieDocumento", ""), NasTres("txtAceite", ""),
             NasTres("txtDataProcessamento", ""), NasTres("txtEspecieMoeda", "REAL"),
             NasTres("txtParcela", "1"), NasTres("txtCodigoBanco", "399-9"),
             NasTres("lblLocalPagamento", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"),
             NasTres("txtNomeCedente", kCedente + "      CNPJ: 12345678000195"),
             {{"txtNossoNumeroEntrega", "1234567"}, {"txtDataProcessamentoEntrega", ""},
              {"txtNomeCedenteEntrega", kCedente + "      CNPJ: 12345678000195"},
              {"txtCedenteRuaNumeroComplementoBairro", "Rua das Indústrias"},
              {"txtCedenteCEPEstado", "Galpão 3"}, {"txtLinhaDigitavel3", "{linha}"}}})},
    {"sem_registro_valores_da_tabela", Layout::SemRegistro, "399",
     [](TcbTitulo& t) {
         // Unlike the generic layout for 341, the unregistered layout prints the values even for
         // an unregistered title.
         Valores(t);
         t.CobrancaRegistrada = 0;
     },
     Juntas({NasTres("txtValorDescontoAbatimento", "10,50"), NasTres("txtValorCobrado", "1.234,56"),
             NasTres("txtValorMoraMultaB", "7,00")})},
    {"sem_registro_cedente_sem_cnpj", Layout::SemRegistro, "399",
     [](TcbTitulo& t) {
         // As with correspondent 637 on the generic layout, an empty payee CNPJ leaves only the
         // name.
         t.CobrancaRegistrada = 0;
         t.Cedente().NumeroCPFCGC.clear();
     },
     NasTres("txtNomeCedente", kCedente)},
    {"sem_registro_cedente_707", Layout::SemRegistro, "399",
     [](TcbTitulo& t) {
         // The 707 correspondent text is appended in the unregistered layout too, in all three
         // bands.
         t.CobrancaRegistrada = 0;
         t.Cedente().ContaBancaria().BancoCorrespondente = "707";
     },
     NasTres("txtNomeCedente", kCedente + " / BANCO DAYCOVAL S.A")},
};

// The prefix "Preparar" is shared by every suite in this file. Full names stay distinct because
// the fixture names differ.
INSTANTIATE_TEST_SUITE_P(Preparar, Caixas, ::testing::ValuesIn(kCasosCaixas), NomeDoCaso<CasoCaixas>);

// ---- bank code label and "Local de Pagamento" heading -----------------------

struct CasoBanco {
    // Case name. banco and correspondente feed the title; an empty correspondente means none.
    const char* nome;
    const char* banco;
    const char* correspondente;
    std::string rotulo;
    std::string cabecalho;
};

// Prints only the case name for gtest's failure messages.
void PrintTo(const CasoBanco& c, std::ostream* os) { *os << c.nome; }

// Fixture for the bank-code label and the "Local de Pagamento" heading.
class RotuloECabecalho : public Preenchimento, public ::testing::WithParamInterface<CasoBanco> {};

TEST_P(RotuloECabecalho, EmTodasAsBandas) {
    const CasoBanco& c = GetParam();
    const auto layout = Preencher(Layout::Geral, c.banco, [&](TcbTitulo& t) {
        TodasAsBandas(t);
        // For bank 237 the label depends on the correspondent: 229, or no correspondent, gives
        // "237-2", while 707 gives "237-4".
        t.Cedente().ContaBancaria().BancoCorrespondente = c.correspondente;
    });
    // "{nome}": the bank's name, as the bank-name box keeps it.
    std::string cabecalho = c.cabecalho;
    // Replaces only the first "{nome}"; 6 is its length. The name is read from the filled title,
    // so the row need not spell it out.
    if (auto p = cabecalho.find("{nome}"); p != std::string::npos)
        cabecalho.replace(p, 6, t_.Cedente().ContaBancaria().Banco().Nome());
    // The same label and heading are expected in every one of the four bands.
    for (std::string_view sufixo : {kSufixoEntrega, kSufixoRecibo, kSufixoFicha, kSufixoCompensacao}) {
        const std::string s(sufixo);
        EXPECT_EQ(layout->Texto("txtCodigoBanco" + s).Caption, c.rotulo) << s;
        EXPECT_EQ(layout->Texto("lblLocalPagamento" + s).Caption, cabecalho) << s;
    }
}

// Plain heading, used by banks that add nothing to it.
const std::string kLocal = "Local de Pagamento";
// Open-ended heading: rows close it with ")", with or without the bank name. For 094, 748 and 033
// no name follows "Agência ".
const std::string kLocalAgencia = "Local de Pagamento (Pagável preferencialmente em qualquer Agência ";

// Each row: case name, bank, correspondent, expected code label and expected heading.
const CasoBanco kCasosBanco[] = {
    {"b237_correspondente_229", "237", "229", "237-2", kLocal},
    {"b237_correspondente_707", "237", "707", "237-4", kLocal},
    {"b237_sem_correspondente", "237", "", "237-2", kLocalAgencia + "{nome})"},
    {"b094", "094", "", "094-1", kLocalAgencia + ")"},
    {"b748", "748", "", "748-X", kLocalAgencia + ")"},
    {"b329", "329", "", "329-8", kLocal},
    {"b001", "001", "", "001-9", kLocal},
    {"b341", "341", "", "341-7", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"},
    {"b399", "399", "", "399-9", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
    {"b409", "409", "", "409-0", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."},
    {"b033_logo_esvazia_o_nome", "033", "", "033-7", kLocalAgencia + ")"},
    {"banco_de_teste", "990", "", "990-3", kLocalBancoTeste},
};

INSTANTIATE_TEST_SUITE_P(Preparar, RotuloECabecalho, ::testing::ValuesIn(kCasosBanco), NomeDoCaso<CasoBanco>);

// ---- logos ------------------------------------------------------------------

struct CasoLogo {
    // Bank code. NomeDoLogo also builds the case name from it, so each code may appear only once
    // in the table.
    const char* banco;
    Layout layout;
    const char* logo; // nullptr: none; "": the plain picture; else the bank's logo word
    bool nomeVazio;   // the bank-name box emptied
    double fonte;     // the bank-name box's size; 0: as designed
};

// Prints the bank code for gtest's failure messages.
void PrintTo(const CasoLogo& c, std::ostream* os) { *os << c.banco; }

// Fixture for the logo pictures and the bank-name box.
class Logos : public Preenchimento, public ::testing::WithParamInterface<CasoLogo> {};

// Builds the expected logo item name for one band. For B021 it is one fixed picture plus the
// suffix, whatever the logo word is. For the plain picture (""), the delivery band uses
// "imgNomeBancoEntrega" and the compensation band uses "imgNomeBanco03", with no suffix appended
// to either; the other bands append their suffix. With a logo word X, the delivery band gets
// "imgNomeBancoEntrega"+X and the others get "imgNomeBanco"+X+suffix.
std::string NomeLogo(const CasoLogo& c, std::string_view sufixo) {
    const std::string s(sufixo);
    if (c.layout == Layout::B021) return "imgNomeBancoBanestes" + s;
    // Callers pass only cases whose logo is not null, since a null pointer cannot build a
    // std::string.
    const std::string logo = c.logo;
    if (logo.empty()) {
        if (sufixo == kSufixoEntrega) return "imgNomeBancoEntrega";
        if (sufixo == kSufixoCompensacao) return "imgNomeBanco03";
        return "imgNomeBanco" + s;
    }
    if (sufixo == kSufixoEntrega) return "imgNomeBancoEntrega" + logo;
    return "imgNomeBanco" + logo + s;
}

// In each band exactly one logo is on, the expected one, and it carries the bank's code and name.
// When logo is null, none is on. The name box must be blank or show the bank name, and its font is
// checked only where a size is given.
TEST_P(Logos, SoOLogoDoBancoEmCadaBanda) {
    const CasoLogo& c = GetParam();
    const auto layout = Preencher(c.layout, c.banco, TodasAsBandas);
    const std::string nomeBanco = t_.Cedente().ContaBancaria().Banco().Nome();
    for (std::string_view sufixo : {kSufixoEntrega, kSufixoRecibo, kSufixoFicha, kSufixoCompensacao}) {
        // An empty expected name matches no logo, so with a null logo every picture is expected
        // off.
        const std::string esperado = c.logo ? NomeLogo(c, sufixo) : std::string();
        const std::vector<TcbLogoBoleto*> logos = layout->Logos(sufixo);
        // ASSERT stops the test at once if a band has no logos, so a wrong suffix cannot pass by
        // checking nothing.
        ASSERT_FALSE(logos.empty()) << sufixo;
        int ativos = 0;
        for (const TcbLogoBoleto* logo : logos) {
            EXPECT_EQ(logo->Enabled, logo->Name == esperado) << logo->Name;
            // The bool adds as 0 or 1, so this counts the pictures that are on.
            ativos += logo->Enabled;
        }
        EXPECT_EQ(ativos, c.logo ? 1 : 0) << sufixo;
        if (c.logo) {
            const TcbLogoBoleto& logo = layout->Logo(esperado);
            EXPECT_EQ(logo.CodigoBanco, c.banco);
            EXPECT_EQ(logo.NomeBanco, nomeBanco);
        }
        // The B021 layout has no bank-name box, so only its logos are checked.
        if (c.layout == Layout::B021) continue; // no bank-name box
        const report::TRLabel& nome = layout->Texto("txtNomeBanco" + std::string(sufixo));
        EXPECT_EQ(nome.Caption, c.nomeVazio ? "" : nomeBanco) << sufixo;
        if (c.fonte > 0) {
            EXPECT_DOUBLE_EQ(nome.Font.Size, c.fonte) << sufixo;
        }
    }
}

// Rows with 15 points have the name box emptied. 004, 237 and 001 show no logo but set the name
// box's font to 8 or 10 points. 399 and 356 keep the name beside their picture.
const CasoLogo kCasosLogo[] = {
    {"033", Layout::Geral, "Santander", true, 15}, {"246", Layout::Geral, "ABC", true, 15},
    {"212", Layout::Geral, "Original", true, 15},  {"399", Layout::Geral, "", false, 0},
    {"356", Layout::Geral, "Real", false, 0},      {"748", Layout::Geral, "Sicredi", true, 0},
    {"341", Layout::Geral, "Itau", true, 0},       {"653", Layout::Geral, "Voiter", true, 0},
    {"707", Layout::Geral, "Daycoval", true, 0},   {"224", Layout::Geral, "Fibra", true, 0},
    {"756", Layout::Geral, "Sicoob", true, 0},     {"643", Layout::Geral, "Pine", true, 0},
    {"329", Layout::Geral, "QI", true, 0},         {"604", Layout::Geral, "Industrial", true, 0},
    {"457", Layout::Geral, "UY3", true, 0},        {"094", Layout::Geral, "Finaxis", true, 0},
    {"004", Layout::Geral, nullptr, false, 8},     {"237", Layout::Geral, nullptr, false, 10},
    {"001", Layout::Geral, nullptr, false, 10},    {"021", Layout::B021, "Banestes", false, 0},
    {"104", Layout::B104, "", true, 15},
};

// Prefixes the code with "b", so 033 yields the case name "b033".
std::string NomeDoLogo(const ::testing::TestParamInfo<CasoLogo>& i) {
    return "b" + std::string(i.param.banco);
}

INSTANTIATE_TEST_SUITE_P(Preparar, Logos, ::testing::ValuesIn(kCasosLogo), NomeDoLogo);

// The unregistered 399 layout shows the plain picture in every band and keeps the bank name in the
// name box.
TEST_F(Preenchimento, SemRegistroMostraAFiguraSimplesEONomeDoBanco) {
    const auto layout = Preencher(Layout::SemRegistro, "399", [](TcbTitulo& t) {
        TodasAsBandas(t);
        t.CobrancaRegistrada = 0;
    });
    const std::string nomeBanco = t_.Cedente().ContaBancaria().Banco().Nome();
    // Used only to feed NomeLogo. A non-B021 layout with logo "" selects the plain-picture names.
    const CasoLogo simples{"399", Layout::SemRegistro, "", false, 0};
    for (std::string_view sufixo : {kSufixoEntrega, kSufixoRecibo, kSufixoFicha, kSufixoCompensacao}) {
        const std::string esperado = NomeLogo(simples, sufixo);
        for (const TcbLogoBoleto* logo : layout->Logos(sufixo))
            EXPECT_EQ(logo->Enabled, logo->Name == esperado) << logo->Name;
        // Checked separately, in case the loop over the band's logos did not contain the expected
        // one.
        EXPECT_TRUE(layout->Logo(esperado).Enabled);
        EXPECT_EQ(layout->Texto("txtNomeBanco" + std::string(sufixo)).Caption, nomeBanco);
    }
}

// The B021 filling leaves the "Local de Pagamento" headings exactly as drawn.
TEST_F(Preenchimento, B021CabecalhoDoLocalComoDesenhado) {
    // Never filled, so its captions are the designed ones to compare against.
    const TBoleto021 desenho;
    const auto layout = Preencher(Layout::B021, "021", TodasAsBandas);
    for (std::string_view sufixo : {kSufixoEntrega, kSufixoRecibo, kSufixoFicha, kSufixoCompensacao}) {
        const std::string nome = "lblLocalPagamento" + std::string(sufixo);
        EXPECT_EQ(layout->Texto(nome).Caption, desenho.Texto(nome).Caption) << nome;
    }
}

// ---- payee address line and the payee name's position ------------------------

struct CasoEndereco {
    // Case name. sufixo selects the receipt (""), the registration form ("2") or the compensation
    // slip ("3").
    const char* nome;
    std::string sufixo;
    bool comEndereco;
    // Expected positions in layout units: the name's top and left, the address line's top, and the
    // top of the heading.
    double nomeTopo, nomeEsquerda, enderecoTopo, cabecalhoTopo;
};

void PrintTo(const CasoEndereco& c, std::ostream* os) { *os << c.nome; }

// Fixture for the payee name's position, with and without the address line.
class EnderecoCedente : public Preenchimento, public ::testing::WithParamInterface<CasoEndereco> {};

TEST_P(EnderecoCedente, MoveONomeEOCabecalho) {
    const CasoEndereco& c = GetParam();
    const auto layout = Preencher(Layout::Geral, "990", [&](TcbTitulo& t) {
        TodasAsBandas(t);
        // Clearing the address hides its line and moves the name and the heading within the band.
        if (!c.comEndereco) t.Cedente().EnderecoCedente.clear();
    });
    const report::TRLabel& nome = layout->Texto("txtNomeCedente" + c.sufixo);
    const report::TRLabel& endereco = layout->Texto("txtEnderecoCedente" + c.sufixo);
    EXPECT_DOUBLE_EQ(nome.Top, c.nomeTopo);
    EXPECT_DOUBLE_EQ(nome.Left, c.nomeEsquerda);
    EXPECT_DOUBLE_EQ(endereco.Top, c.enderecoTopo);
    // The address line keeps its top either way and is only switched off.
    EXPECT_EQ(endereco.Enabled, c.comEndereco);
    // The "Beneficiário" heading.
    const report::TRLabel& cabecalho = layout->Texto("lblNomeCedente" + c.sufixo);
    EXPECT_DOUBLE_EQ(cabecalho.Top, c.cabecalhoTopo);
}

// In the receipt with an address, the name sits at top 61, left 48, with the heading at 63.
// Without one, the name moves down to 71 and left to 8, and the heading moves up to 61. The
// address top, 74, is the same in both rows.
const CasoEndereco kCasosEndereco[] = {
    {"recibo_com_endereco", "", true, 61, 48, 74, 63},
    {"recibo_sem_endereco", "", false, 71, 8, 74, 61},
    {"ficha_com_endereco", "2", true, 59, 48, 72, 61},
    {"ficha_sem_endereco", "2", false, 68, 8, 72, 59},
    {"compensacao_com_endereco", "3", true, 63, 48, 76, 65},
    {"compensacao_sem_endereco", "3", false, 72, 8, 76, 61},
};

INSTANTIATE_TEST_SUITE_P(Preparar, EnderecoCedente, ::testing::ValuesIn(kCasosEndereco),
                         NomeDoCaso<CasoEndereco>);

// ---- instruction lines --------------------------------------------------------

struct CasoInstrucoes {
    // linhas is the full expected memo, in order, the same for all three bands.
    const char* nome;
    Layout layout;
    const char* banco;
    Ajuste ajuste;
    std::vector<std::string> linhas;
};

void PrintTo(const CasoInstrucoes& c, std::ostream* os) { *os << c.nome; }

class Instrucoes : public Preenchimento, public ::testing::WithParamInterface<CasoInstrucoes> {};

// Only the receipt, the form and the compensation slip are checked. The delivery band's
// instructions are not compared.
TEST_P(Instrucoes, NaOrdemEmTodasAsBandas) {
    const CasoInstrucoes& c = GetParam();
    const auto layout = Preencher(c.layout, c.banco, [&](TcbTitulo& t) {
        TodasAsBandas(t);
        if (c.ajuste) c.ajuste(t);
    });
    for (std::string_view sufixo : {kSufixoRecibo, kSufixoFicha, kSufixoCompensacao})
        EXPECT_EQ(layout->Memo("txtInstrucoes" + std::string(sufixo)).Lines, c.linhas) << sufixo;
}

// These two lines, in this order, are what the sample title carries as its own instructions.
const std::string kInstrucao1 = "Não receber após 30 dias do vencimento.";
const std::string kInstrucao2 = "Multa de 2% após o vencimento.";
// Built from LinhasPadrao: 1000 cents prints "R$ 10,00", 550 prints "R$ 5,50" and 33 prints "R$
// 0,33". Each line pairs a value with its date.
const std::vector<std::string> kPadrao = {
    "Protestar em 20/01/2027",
    "Conceder abatimento de R$ 10,00 para pagamento até 10/01/2027",
    "Conceder desconto de R$ 5,50 para pagamento até 05/01/2027",
    "Cobrar juros de R$ 0,33 por dia de atraso para pagamento a partir de 16/01/2027",
};
// Lines added for correspondent 320: the payee name in capitals without accents, a line with its
// CNPJ, and the address with the postal code digits unpunctuated.
const std::vector<std::string> k320 = {
    "Titulo cedido fiduciariamente, não pagar diretamente a COMERCIO DE PECAS ZANTO LTDA",
    "COMERCIO DE PECAS ZANTO LTDA CNPJ: 12345678000195",
    "Rua das Indústrias, 1500 - 89219500 Distrito Industrial Joinville SC",
};

// Setting GeraObsevacaoPadraoVariaveis to 1 turns the standard lines on. Each value and date pair
// below becomes one line of kPadrao, and the protest date alone gives the first one.
void LinhasPadrao(TcbTitulo& t) {
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = EncodeDate(2027, 1, 20);
    t.ValorAbatimento = Currency::FromCents(1000);
    t.DataAbatimento = EncodeDate(2027, 1, 10);
    t.ValorDesconto = Currency::FromCents(550);
    t.DataDesconto = EncodeDate(2027, 1, 5);
    t.ValorMoraJuros = Currency::FromCents(33);
    t.DataMoraJuros = EncodeDate(2027, 1, 16);
}
// Standard lines plus correspondent 320, so that both the standard and the 320 lines appear.
void Correspondente320(TcbTitulo& t) {
    LinhasPadrao(t);
    t.Cedente().ContaBancaria().BancoCorrespondente = "320";
}

// Same as Juntas, but for text lines.
std::vector<std::string> Seguidas(std::initializer_list<std::vector<std::string>> grupos) {
    std::vector<std::string> todas;
    for (const auto& g : grupos)
        todas.insert(todas.end(), g.begin(), g.end());
    return todas;
}

// The standard lines come before the title's own, except for 329, which reverses the order. The
// 320 lines come last: three of them, two on the unregistered layout, and none on B021.
const CasoInstrucoes kCasosInstrucoes[] = {
    {"so_as_do_titulo_sem_padrao", Layout::Geral, "990", nullptr, {kInstrucao1, kInstrucao2}},
    {"padrao_antes_das_do_titulo", Layout::Geral, "990", LinhasPadrao,
     Seguidas({kPadrao, {kInstrucao1, kInstrucao2}})},
    {"padrao_sem_datas",
     Layout::Geral,
     "990",
     [](TcbTitulo& t) {
         // With no dates, the protest line disappears and the abatement line falls back to the due
         // date. The discount and interest lines are cut off after the value.
         LinhasPadrao(t);
         t.DataProtesto = {};
         t.DataAbatimento = {};
         t.DataDesconto = {};
         t.DataMoraJuros = {};
     },
     {"Conceder abatimento de R$ 10,00 para pagamento até 15/01/2027", "Conceder desconto de R$ 5,50",
      "Cobrar juros de R$ 0,33 por dia de atraso", kInstrucao1, kInstrucao2}},
    {"abatimento_sem_data_alguma", Layout::Geral, "990",
     [](TcbTitulo& t) {
         // With no due date either, the abatement line ends after its value.
         LinhasPadrao(t);
         t.DataAbatimento = {};
         t.DataVencimento = {};
     },
     Seguidas({{kPadrao[0], "Conceder abatimento de R$ 10,00", kPadrao[2], kPadrao[3]},
               {kInstrucao1, kInstrucao2}})},
    {"padrao_sem_valores",
     Layout::Geral,
     "990",
     [](TcbTitulo& t) {
         // With no values, only the protest line is left. A line is dropped when its value is
         // missing, even if its date is set.
         LinhasPadrao(t);
         t.ValorAbatimento = {};
         t.ValorDesconto = {};
         t.ValorMoraJuros = {};
     },
     {"Protestar em 20/01/2027", kInstrucao1, kInstrucao2}},
    {"banco_329_as_do_titulo_primeiro", Layout::Geral, "329", LinhasPadrao,
     Seguidas({{kInstrucao1, kInstrucao2}, kPadrao})},
    {"correspondente_320_tres_linhas", Layout::Geral, "990", Correspondente320,
     Seguidas({kPadrao, {kInstrucao1, kInstrucao2}, k320})},
    {"b021_sem_linhas_do_320", Layout::B021, "021", Correspondente320,
     Seguidas({kPadrao, {kInstrucao1, kInstrucao2}})},
    {"b104_linhas_do_320_no_fim", Layout::B104, "104", Correspondente320,
     Seguidas({kPadrao, {kInstrucao1, kInstrucao2}, k320})},
    {"sem_registro_duas_linhas_do_320", Layout::SemRegistro, "399",
     [](TcbTitulo& t) {
         Correspondente320(t);
         t.CobrancaRegistrada = 0;
     },
     Seguidas({kPadrao, {kInstrucao1, kInstrucao2}, {k320[1], k320[2]}})},
};

INSTANTIATE_TEST_SUITE_P(Preparar, Instrucoes, ::testing::ValuesIn(kCasosInstrucoes),
                         NomeDoCaso<CasoInstrucoes>);

// The lines are stored as the slip's message too: more than the memo holds at
// its designed font must still all print, in a smaller font.
TEST_F(Preenchimento, InstrucoesAlemDoMemoSaoTodasImpressas) {
    // Each layout is paired with a bank it serves.
    for (Layout l : {Layout::Geral, Layout::B021, Layout::B104, Layout::SemRegistro}) {
        const char* banco = l == Layout::B021 ? "021" : l == Layout::B104 ? "104" : "399";
        std::vector<std::string> proprias;
        // Nine own lines, four standard lines and three or two 320 lines make 16 or 15, so 13 is
        // only a loose floor.
        for (int i = 1; i <= 9; ++i)
            proprias.push_back("Instrução própria número " + std::to_string(i));
        const auto layout = Preencher(l, banco, [&](TcbTitulo& t) {
            Correspondente320(t);
            if (l == Layout::SemRegistro) t.CobrancaRegistrada = 0;
            t.Instrucoes = proprias;
        });
        const report::TRMemo& memo = layout->Memo("txtInstrucoes");
        ASSERT_GE(memo.Lines.size(), 13u);
        // Renders the report and takes the first page's texts. Each memo line must occur exactly
        // twice there, so a line that is cut off or printed a third time fails the check.
        const std::vector<std::string> textos = layout->Relatorio().Prepare()->Texts(0);
        for (const std::string& linha : memo.Lines)
            EXPECT_EQ(std::count(textos.begin(), textos.end(), linha), 2)
                << layout->ClassName() << ": " << linha;
        // The font may shrink to fit more lines, but not below 4 points.
        EXPECT_GE(memo.Font.Size, 4);
    }

    // Two lines keep the designed font.
    TBoleto designado;
    // Read from an unfilled layout, so this is the designed size.
    const double fonte = designado.Memo("txtInstrucoes").Font.Size;
    // With the sample's two lines, the filled memo keeps the designed size.
    EXPECT_EQ(Preencher(Layout::Geral, "237", nullptr)->Memo("txtInstrucoes").Font.Size, fonte);
}

// ---- report title, bars, call order --------------------------------------------

TEST_F(Preenchimento, TituloDoRelatorio) {
    // The registered form starts with a space and puts two spaces before the bank name. The
    // unregistered form has no leading space and uses " - " before the name.
    const std::string geral = " Cobrança - NF10-1  {banco} - Sacado: José da Silva Araújo";
    struct {
        Layout layout;
        const char* banco;
        int registrada;
        std::string titulo;
    } const casos[] = {
        {Layout::Geral, "990", 1, geral},
        {Layout::B021, "021", 1, geral},
        {Layout::B104, "104", 1, geral},
        {Layout::SemRegistro, "399", 0, "Cobrança - NF10-1 - {banco} - Sacado: José da Silva Araújo"},
    };
    for (const auto& c : casos) {
        // A fresh local title filled without Preencher, so no adjustment runs and no bands are
        // switched on.
        TcbTitulo t;
        teste::PreencherTituloExemplo(t, c.banco);
        t.CobrancaRegistrada = c.registrada;
        auto layout = NovoLayout(c.layout);
        Preparar(c.layout, t, *layout);
        std::string esperado = c.titulo;
        // Each template holds exactly one "{banco}", 7 characters long, which is replaced by the
        // filled title's bank name.
        esperado.replace(esperado.find("{banco}"), 7, t.Cedente().ContaBancaria().Banco().Nome());
        EXPECT_EQ(layout->Relatorio().Title, esperado) << c.banco;
    }
}

// The barcode item and the typed line in the compensation slip must both come from the same
// 44-character code.
TEST_F(Preenchimento, BarrasETextoDaLinhaDoMesmoCodigo) {
    for (Layout l : {Layout::Geral, Layout::B021, Layout::B104, Layout::SemRegistro}) {
        const char* banco = l == Layout::B021          ? "021"
                            : l == Layout::B104        ? "104"
                            : l == Layout::SemRegistro ? "399"
                                                       : "237";
        const auto layout = Preencher(l, banco, [&](TcbTitulo& t) {
            if (l == Layout::SemRegistro) t.CobrancaRegistrada = 0;
        });
        // Recomputed from the title after filling, and compared with what the barcode item holds.
        const TcbCobCodBar codigo = t_.CodigoBarra();
        ASSERT_EQ(codigo.Codigo.size(), 44u);
        EXPECT_EQ(layout->Barras("imgCodigoBarras3").CodigoBarra.Codigo, codigo.Codigo) << banco;
        EXPECT_EQ(layout->Texto("txtLinhaDigitavel3").Caption, codigo.LinhaDigitavel()) << banco;
    }
}

// Keeps the first occurrence of each name, in order. For example,
// {"Nome","Nome","CodigoBarra","Nome"} gives {"Nome","CodigoBarra"}.
std::vector<std::string> PrimeiroUso(const std::vector<std::string>& chamadas) {
    std::vector<std::string> ordem;
    for (const std::string& c : chamadas)
        if (std::find(ordem.begin(), ordem.end(), c) == ordem.end()) ordem.push_back(c);
    return ordem;
}

// With the digit printed, the digit is asked first, then formatting, then the name, then the free
// field. With ImprimirDigitoBoleto at 0, the digit is never asked for at all.
TEST_F(Preenchimento, OrdemDasOperacoesDoBanco) {
    Preencher(Layout::Geral, "991", nullptr);
    EXPECT_EQ(PrimeiroUso(Chamadas()), (std::vector<std::string>{"CalcularDigitoNossoNumero",
                                                                 "FormatarBoleto", "Nome", "CodigoBarra"}));

    // SetUp clears the log only once per test, so it is cleared here to separate the two fillings.
    Chamadas().clear();
    Preencher(Layout::Geral, "991",
              [](TcbTitulo& t) { t.Cedente().ContaBancaria().ImprimirDigitoBoleto = 0; });
    EXPECT_EQ(PrimeiroUso(Chamadas()), (std::vector<std::string>{"FormatarBoleto", "Nome", "CodigoBarra"}));
}

// ---- failures -------------------------------------------------------------------

enum class Erro { Cobranca, Conversao };

struct CasoFalha {
    const char* nome;
    Layout layout;
    const char* banco;
    Ajuste ajuste;
    // Which exception type the filling must throw. A different type escapes the try and fails the
    // test.
    Erro erro;
    std::string mensagem; // empty: not checked
};

void PrintTo(const CasoFalha& c, std::ostream* os) { *os << c.nome; }

class Falhas : public Preenchimento, public ::testing::WithParamInterface<CasoFalha> {};

// A failure must happen before any box is touched. The report title stays empty, the delivery band
// keeps the state a new layout starts with, the sampled boxes and memos stay blank, and the
// barcode stays empty.
TEST_P(Falhas, AntesDePreencherQualquerCaixa) {
    const CasoFalha& c = GetParam();
    // Preencher is not used here because the call that throws must sit inside the try.
    teste::PreencherTituloExemplo(t_, c.banco);
    TodasAsBandas(t_);
    // Called without a null check, so every row must supply a function. The last row passes an
    // empty lambda for this reason.
    c.ajuste(t_);
    auto layout = NovoLayout(c.layout);
    try {
        Preparar(c.layout, t_, *layout);
        // Reached only if nothing was thrown. FAIL returns from the test, so the layout checks
        // after the try are skipped.
        FAIL() << "no error";
    } catch (const ECobrancaError& e) {
        EXPECT_EQ(c.erro, Erro::Cobranca) << e.what();
        if (!c.mensagem.empty()) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
    } catch (const EConvertError& e) {
        EXPECT_EQ(c.erro, Erro::Conversao) << e.what();
    }
    EXPECT_EQ(layout->Relatorio().Title, "");
    // TodasAsBandas switched the delivery band on in the title, but the filling never got that
    // far. The band is as designed.
    EXPECT_TRUE(layout->Banda(kBandaEntrega).Enabled);
    for (std::string_view sufixo : {kSufixoRecibo, kSufixoFicha, kSufixoCompensacao}) {
        const std::string s(sufixo);
        EXPECT_EQ(layout->Texto("txtNossoNumero" + s).Caption, "") << s;
        EXPECT_EQ(layout->Texto("txtNomeCedente" + s).Caption, "") << s;
        EXPECT_EQ(layout->Texto("txtCodigoBanco" + s).Caption, "") << s;
        EXPECT_TRUE(layout->Memo("txtInstrucoes" + s).Lines.empty()) << s;
    }
    EXPECT_TRUE(layout->Barras("imgCodigoBarras3").CodigoBarra.Codigo.empty());
}

// An empty, all-zero or blank nosso número throws ECobrancaError with the raw value in
// parentheses, while a non-numeric one throws a conversion error. For 999, which has no rule, the
// message depends on the first operation asked for: the digit when it is printed, otherwise the
// name.
const CasoFalha kCasosFalha[] = {
    {"nosso_numero_vazio", Layout::Geral, "237", [](TcbTitulo& t) { t.NossoNumero.clear(); }, Erro::Cobranca,
     "Nosso Número em branco ou Inválido ()!"},
    {"nosso_numero_zeros", Layout::Geral, "237", [](TcbTitulo& t) { t.NossoNumero = "0000"; }, Erro::Cobranca,
     "Nosso Número em branco ou Inválido (0000)!"},
    {"nosso_numero_em_branco", Layout::Geral, "237", [](TcbTitulo& t) { t.NossoNumero = "   "; },
     Erro::Cobranca, "Nosso Número em branco ou Inválido (   )!"},
    {"nosso_numero_nao_numerico", Layout::Geral, "237", [](TcbTitulo& t) { t.NossoNumero = "12A4"; },
     Erro::Conversao, ""},
    {"b021_nosso_numero_zeros", Layout::B021, "021", [](TcbTitulo& t) { t.NossoNumero = "0"; },
     Erro::Cobranca, "Nosso Número em branco ou Inválido (0)!"},
    {"b104_nosso_numero_vazio", Layout::B104, "104", [](TcbTitulo& t) { t.NossoNumero.clear(); },
     Erro::Cobranca, "Nosso Número em branco ou Inválido ()!"},
    {"sem_registro_nosso_numero_zeros", Layout::SemRegistro, "399",
     [](TcbTitulo& t) {
         t.CobrancaRegistrada = 0;
         t.NossoNumero = "00000";
     },
     Erro::Cobranca, "Nosso Número em branco ou Inválido (00000)!"},
    {"banco_sem_regra_falha_no_nome", Layout::Geral, "999",
     [](TcbTitulo& t) { t.Cedente().ContaBancaria().ImprimirDigitoBoleto = 0; }, Erro::Cobranca,
     "O banco 999 não está disponível"},
    {"banco_sem_regra_com_digito_falha_no_digito", Layout::Geral, "999", [](TcbTitulo&) {}, Erro::Cobranca,
     "Os boletos para o banco 999 não estão disponíveis"},
};

INSTANTIATE_TEST_SUITE_P(Preparar, Falhas, ::testing::ValuesIn(kCasosFalha), NomeDoCaso<CasoFalha>);

// A date never set (0) is no date: the box stays blank, never 30/12/1899.
TEST_F(Preenchimento, DatasNaoDefinidasFicamEmBranco) {
    // Each layout with a matching bank. The unregistered layout needs CobrancaRegistrada at 0.
    struct {
        Layout layout;
        const char* banco;
        int registrada;
    } const casos[] = {{Layout::Geral, "237", 1},
                       {Layout::B021, "021", 1},
                       {Layout::B104, "104", 1},
                       {Layout::SemRegistro, "399", 0}};
    for (const auto& c : casos) {
        const auto layout = Preencher(c.layout, c.banco, [&](TcbTitulo& t) {
            TodasAsBandas(t);
            t.CobrancaRegistrada = c.registrada;
            // Zeroed dates must leave the boxes blank, never showing the zero date.
            t.DataVencimento = {};
            t.DataDocumento = {};
        });
        for (std::string_view sufixo : {kSufixoEntrega, kSufixoRecibo, kSufixoFicha, kSufixoCompensacao}) {
            const std::string s(sufixo);
            EXPECT_EQ(layout->Texto("txtDataVencimento" + s).Caption, "") << c.banco << " " << s;
            // The delivery band is checked only for the due date.
            if (sufixo != kSufixoEntrega) {
                EXPECT_EQ(layout->Texto("txtDataDocumento" + s).Caption, "") << c.banco << " " << s;
            }
        }
    }
}

// A 24-digit nosso número is well past the roughly 19 digits a 64-bit integer holds, and the box
// must still show it exactly as given. Digit printing is off, so no "-7" is appended.
TEST_F(Preenchimento, NossoNumeroLongoNaoEstoura) {
    const auto layout = Preencher(Layout::Geral, "990", [](TcbTitulo& t) {
        t.NossoNumero = "000000000000000000000001";
        t.Cedente().ContaBancaria().ImprimirDigitoBoleto = 0;
    });
    EXPECT_EQ(layout->Texto("txtNossoNumero").Caption, "000000000000000000000001");
}

} // namespace
} // namespace zanto::cb
