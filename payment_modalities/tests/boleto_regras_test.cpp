// Slip capture as tables: the split of an entry by the field configuration,
// the typed line turned back into a barcode, the exit checks per page and
// form of payment, collection barcodes built here with digit routines of
// the test's own, and where a reading of the serial reader goes.
#include "payment_modalities/boleto_regras.h"

#include "bankslip_component/cbCobCodBar.h"
#include "bankslip_component/cbModel.h"
#include "bankslip_component/tests/cb_boleto_exemplo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zanto::payment_modalities::boleto {
namespace {

// ---- the test's own collection barcodes ------------------------------------------

int Mod10(const std::string& d) {
    // Weights run 2, 1, 2, 1 from the rightmost digit, and a product above 9 adds its two digits.
    // For "1": p = 2, soma = 2, and the digit is (10 - 2) % 10 = 8.
    int soma = 0, peso = 2;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        const int p = (*it - '0') * peso;
        soma += p / 10 + p % 10;
        // Toggles the weight between 2 and 1.
        peso = 3 - peso;
    }
    // The outer % 10 turns a sum that is already a multiple of ten into digit 0 rather than 10.
    return (10 - soma % 10) % 10;
}

// Weights cycle 2 to 9 from the rightmost digit and then restart at 2. For "9": soma = 18, r = 7,
// and the digit is 11 - 7 = 4.
int Mod11(const std::string& d) {
    int soma = 0, peso = 2;
    for (auto it = d.rbegin(); it != d.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both map to 0.
    return r < 2 ? 0 : 11 - r;
}

// Value kinds '6' and '7' use modulo 10 and every other kind uses modulo 11, which is the split
// the decoding test expects from ModuloArrecadacao.
int Digito(const std::string& d, char tipoValor) {
    return tipoValor == '6' || tipoValor == '7' ? Mod10(d) : Mod11(d);
}

// A collection barcode: product "8", segment, value kind, its general digit,
// eleven value digits and the 29 digits after them (company, free field).
std::string Arrecadacao(char segmento, char tipoValor, const std::string& valor11,
                        const std::string& resto29) {
    // This builds 43 digits: "8", segment, kind, 11 value digits and 29 more. The check digit is
    // computed over these 43 before it is inserted.
    const std::string sem = std::string("8") + segmento + tipoValor + valor11 + resto29;
    // The digit goes in at index 3, giving 44 digits. The tests below read "00000123456" as
    // 1234.56.
    return sem.substr(0, 3) + std::to_string(Digito(sem, tipoValor)) + sem.substr(3);
}

// Cuts the 44 digits into four 11-digit blocks and appends each block's own digit, giving the four
// 12-digit blocks of a typed line. barra[2] is the value kind, so the blocks use the same modulus
// as the whole barcode.
std::array<std::string, 4> Blocos(const std::string& barra) {
    std::array<std::string, 4> b;
    for (int i = 0; i < 4; ++i) {
        // Block i covers digits 11*i to 11*i+10. For example, block 1 starts at index 11.
        b[i] = barra.substr(i * 11, 11);
        b[i] += std::to_string(Digito(b[i], barra[2]));
    }
    return b;
}

} // namespace

// This is gtest's printing hook for ValorColuna, so a failed comparison of write lists shows each
// entry as column=value.
void PrintTo(const ValorColuna& v, std::ostream* os) {
    *os << v.coluna << "=";
    // Each variant alternative is printed in its own way so that equal-looking values stay apart:
    // text is quoted, integers carry an "L" suffix so 237 is not taken for the double 237, and
    // dates print their raw value. Any other alternative prints as null.
    if (const auto* s = std::get_if<std::string>(&v.valor))
        *os << '"' << *s << '"';
    else if (const auto* d = std::get_if<double>(&v.valor))
        *os << *d;
    else if (const auto* i = std::get_if<std::int64_t>(&v.valor))
        *os << *i << "L";
    else if (const auto* t = std::get_if<TDateTime>(&v.valor))
        *os << "date " << t->value;
    else
        *os << "null";
}

namespace {

// ---- split ------------------------------------------------------------------------

std::optional<TipoColuna> TipoDaLinha(const std::string& c) {
    // Gives DivideEntrada the type of each column name. An unknown name gives nullopt, which the
    // "coluna_inexistente" refusal relies on.
    if (c == "VALOR_DOCUMENTO" || c == "VALOR") return TipoColuna::Decimal;
    if (c == "ID_TIPO_CODBAR" || c == "CODIGO_BANCO_FORNECEDOR") return TipoColuna::Inteiro;
    if (c == "DATA_VENCIMENTO_BOLETO") return TipoColuna::Data;
    if (c == "NOSSO_NUMERO" || c == "CAMPO_LIVRE" || c == "FATOR_VENCIMENTO" || c == "MOEDA" ||
        c == "CARTEIRA")
        return TipoColuna::Texto;
    return std::nullopt;
}

// Both name slots of CampoConfig get the same string. pos is 1-based: Cfg(1, "CAMPO_LIVRE", 1, 3)
// on "1234567" takes "123". chave breaks ties of ordem.
CampoConfig Cfg(int ordem, const char* campo, int pos, int tam, int chave = 0) {
    return {ordem, chave, campo, campo, pos, tam};
}

TEST(DivideEntrada, PiecesGoIntoTheirColumnsInOrder) {
    // The reference date against which four-digit due-date factors are placed.
    const TDateTime hoje = EncodeDate(2025, 3, 1);
    const struct {
        // Names the case so a failure shows which row broke.
        const char* nome;
        // The entry as typed or read.
        const char* entrada;
        // The order in this list does not matter. In "repetida_junta" ordem 1 (pos 1, "123") comes
        // before ordem 2 (pos 5, "56"), giving "12356".
        std::vector<CampoConfig> config;
        // Expected writes, one per column, in order. A repeated column joins its pieces: text is
        // concatenated, "23" then "7" gives the integer 237, and VALOR_DOCUMENTO "0000150075" is
        // read in cents as 1500.75 and then has "12" appended, giving 1500.7512. VALOR "12" stays
        // 12.0. Factor 1000 lands on 2025-02-22 and 9999 lands one day earlier, while 0000 and a
        // blank date give null.
        std::vector<ValorColuna> escritas;
    } casos[] = {
        {"repetida_junta",
         "1234567",
         {Cfg(2, "CAMPO_LIVRE", 5, 2), Cfg(1, "CAMPO_LIVRE", 1, 3)},
         {{"CAMPO_LIVRE", std::string("12356")}}},
        {"valor_em_centavos",
         "0000150075",
         {Cfg(1, "VALOR_DOCUMENTO", 1, 10)},
         {{"VALOR_DOCUMENTO", 1500.75}}},
        {"valor_repetido_anexa",
         "000015007512",
         {Cfg(1, "VALOR_DOCUMENTO", 1, 10), Cfg(2, "VALOR_DOCUMENTO", 11, 2)},
         {{"VALOR_DOCUMENTO", 1500.7512}}},
        // "0.##" drops the trailing zero before the next piece.
        {"valor_zero_final",
         "000015007012",
         {Cfg(1, "VALOR_DOCUMENTO", 1, 10), Cfg(2, "VALOR_DOCUMENTO", 11, 2)},
         {{"VALOR_DOCUMENTO", 1500.712}}},
        {"outro_decimal_como_texto", "12", {Cfg(1, "VALOR", 1, 2)}, {{"VALOR", 12.0}}},
        {"inteiro_junta",
         "2379",
         {Cfg(1, "CODIGO_BANCO_FORNECEDOR", 1, 2), Cfg(2, "CODIGO_BANCO_FORNECEDOR", 3, 1)},
         {{"CODIGO_BANCO_FORNECEDOR", std::int64_t{237}}}},
        // Same ORDEM: the key decides.
        {"empate_pela_chave",
         "ABCD",
         {Cfg(1, "NOSSO_NUMERO", 3, 2, 9), Cfg(1, "NOSSO_NUMERO", 1, 2, 4)},
         {{"NOSSO_NUMERO", std::string("ABCD")}}},
        {"fator_1000",
         "1000",
         {Cfg(1, "DATA_VENCIMENTO_BOLETO", 1, 4)},
         {{"DATA_VENCIMENTO_BOLETO", EncodeDate(2025, 2, 22)}}},
        {"fator_9999",
         "9999",
         {Cfg(1, "DATA_VENCIMENTO_BOLETO", 1, 4)},
         {{"DATA_VENCIMENTO_BOLETO", EncodeDate(2025, 2, 21)}}},
        {"fator_1234",
         "1234",
         {Cfg(1, "DATA_VENCIMENTO_BOLETO", 1, 4)},
         {{"DATA_VENCIMENTO_BOLETO", EncodeDate(2025, 10, 14)}}},
        {"fator_0000_nulo",
         "0000",
         {Cfg(1, "DATA_VENCIMENTO_BOLETO", 1, 4)},
         {{"DATA_VENCIMENTO_BOLETO", {}}}},
        {"data_em_branco_nula",
         "X    ",
         {Cfg(1, "MOEDA", 1, 1), Cfg(2, "DATA_VENCIMENTO_BOLETO", 2, 4)},
         {{"MOEDA", std::string("X")}, {"DATA_VENCIMENTO_BOLETO", {}}}},
        // A barcode of 44 with every piece, as a bank type configures it.
        {"barra_inteira",
         "23797123400001234561234567890123456789012345",
         {Cfg(1, "MOEDA", 4, 1), Cfg(2, "FATOR_VENCIMENTO", 6, 4), Cfg(3, "VALOR_DOCUMENTO", 10, 10),
          Cfg(4, "CAMPO_LIVRE", 20, 25)},
         {{"MOEDA", std::string("9")},
          {"FATOR_VENCIMENTO", std::string("1234")},
          {"VALOR_DOCUMENTO", 1234.56},
          {"CAMPO_LIVRE", std::string("1234567890123456789012345")}}},
    };
    // EXPECT_EQ on the vectors checks the column order and the count of writes as well as the
    // values.
    for (const auto& c : casos) {
        const Divisao d = DivideEntrada(c.entrada, c.config, TipoDaLinha, hoje);
        // value_or("") puts the refusal text into the failure message without dereferencing an
        // empty optional.
        EXPECT_FALSE(d.erro) << c.nome << ": " << d.erro.value_or("");
        EXPECT_EQ(d.escritas, c.escritas) << c.nome;
    }
}

// A refusal is all or nothing: even a column that split well before the bad one is not written.
TEST(DivideEntrada, RefusalsWriteNothing) {
    // The same reference date as the split cases, so only the entries decide.
    const TDateTime hoje = EncodeDate(2025, 3, 1);
    const struct {
        const char* nome;
        const char* entrada;
        std::vector<CampoConfig> config;
        // The cases show that "!", an empty entry and an empty configuration stop silently. A
        // configuration that reaches position 44 (20 + 25 - 1) against 7 characters is refused,
        // naming both numbers. A letter inside a decimal, integer or factor, an eight-digit date
        // and a column TipoDaLinha does not know are also refused.
        const char* termo; // "" no refusal, nothing written either
    } casos[] = {
        {"exclamacao", "!", {Cfg(1, "MOEDA", 1, 1)}, ""},
        {"vazia", "", {Cfg(1, "MOEDA", 1, 1)}, ""},
        {"sem_configuracao", "1234", {}, ""},
        {"curta",
         "1234567",
         {Cfg(1, "MOEDA", 1, 1), Cfg(2, "CAMPO_LIVRE", 20, 25)},
         "até a posição 44 e o código de barras informado possui apenas 7 posições."},
        // The good first column is not written either.
        {"valor_nao_numero",
         "712X4",
         {Cfg(1, "MOEDA", 1, 1), Cfg(2, "VALOR_DOCUMENTO", 2, 4)},
         "\"12X4\" não é um valor válido para o campo VALOR_DOCUMENTO"},
        {"inteiro_nao_numero",
         "7A",
         {Cfg(1, "MOEDA", 1, 1), Cfg(2, "ID_TIPO_CODBAR", 2, 1)},
         "ID_TIPO_CODBAR"},
        {"fator_com_letra",
         "712X4",
         {Cfg(1, "MOEDA", 1, 1), Cfg(2, "DATA_VENCIMENTO_BOLETO", 2, 4)},
         "\"12X4\" não é um valor válido para o campo DATA_VENCIMENTO_BOLETO"},
        {"data_de_oito", "20250301", {Cfg(1, "DATA_VENCIMENTO_BOLETO", 1, 8)}, "DATA_VENCIMENTO_BOLETO"},
        {"coluna_inexistente", "7123", {Cfg(1, "MOEDA", 1, 1), Cfg(2, "NAO_EXISTE", 2, 3)}, "NAO_EXISTE"},
    };
    for (const auto& c : casos) {
        const Divisao d = DivideEntrada(c.entrada, c.config, TipoDaLinha, hoje);
        EXPECT_TRUE(d.escritas.empty()) << c.nome;
        // Tests the first character, since an empty term marks the silent cases.
        if (!*c.termo) {
            EXPECT_FALSE(d.erro) << c.nome;
        } else {
            // ASSERT leaves the test at once, so the dereference below only runs when an error
            // exists.
            ASSERT_TRUE(d.erro) << c.nome;
            // The error only has to contain the term, so the full wording can change around it.
            EXPECT_NE(d.erro->find(c.termo), std::string::npos) << c.nome << ": " << *d.erro;
        }
    }
}

TEST(ValorDaGrade, ColumnsAsTheGridShowsThem) {
    // Decimals use a comma and drop trailing zeros: 1500.70 becomes "1500,7" and 12.0 becomes
    // "12". An empty value shows as "0", while empty text and empty dates show as a single space.
    EXPECT_EQ(ValorDaGrade(TipoColuna::Decimal, 1500.70), "1500,7");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Decimal, 12.0), "12");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Decimal, Valor{}), "0");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Texto, Valor{}), " ");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Texto, std::string()), " ");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Texto, std::string("ABC")), "ABC");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Inteiro, std::int64_t{237}), "237");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Data, EncodeDate(2025, 2, 22)), "22/02/2025");
    EXPECT_EQ(ValorDaGrade(TipoColuna::Data, Valor{}), " ");
}

// ---- typed line ---------------------------------------------------------------------

std::string SoDigitos(const std::string& s) {
    // Keeps only '0' to '9', so the formatted line's dots and spaces go and its length can be
    // checked as 47.
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// Each bank's sample slip must survive the round trip from barcode to typed line and back.
TEST(LinhaDigitavel, BackToTheBarcodeOfSeveralBanks) {
    for (const char* banco : {"001", "033", "104", "237", "341", "356", "399", "422", "745", "756"}) {
        cb::TcbTitulo t;
        cb::teste::PreencherTituloExemplo(t, banco);
        const cb::TcbCobCodBar barra = t.CodigoBarra();
        const std::string linha = SoDigitos(barra.LinhaDigitavel());
        // ASSERT stops before a conversion whose input is not a full 47-digit line.
        ASSERT_EQ(linha.size(), 47u) << banco;
        EXPECT_EQ(LinhaDigitavelParaCodBarra(linha), barra.Codigo) << banco;
    }
    // Anything that is not 47 digits comes back unchanged, and the empty string included.
    EXPECT_EQ(LinhaDigitavelParaCodBarra("23790123"), "23790123");
    EXPECT_EQ(LinhaDigitavelParaCodBarra(""), "");
}

// ---- exit ------------------------------------------------------------------------------

TEST(ConfereEntrada, ThePagesValidatedFormsOfPayment) {
    // sim lists the forms of payment whose entry this page checks, and nao lists those it lets
    // through unchecked.
    const struct {
        int banco;
        const char* leiaute;
        // For bank 41 the test accepts "1" and "0" and refuses "", as a substring of "30, 31",
        // whereas bank 1 refuses "" too. Bank 745 uses three-digit codes and bank 422 uses
        // letters.
        std::vector<const char*> sim, nao;
    } casos[] = {
        {1, "", {"30", "31"}, {"11", "01", ""}},
        {356, "", {"30", "31"}, {"19"}},
        {409, "", {"30", "31"}, {"05"}},
        {399, "", {"31"}, {"30"}},
        {237, "CNAB 500", {"31"}, {"30"}},
        {237, "CNAB 240", {"19", "30", "31"}, {"11"}},
        {341, "", {"13", "19", "28", "30", "31"}, {"11"}},
        {33, "", {"11", "30", "31"}, {"19"}},
        {745, "", {"081"}, {"071"}},
        // Contained in "30, 31": "1" and "0" count.
        {41, "", {"30", "31", "1", "0"}, {"11", "32", ""}},
        {637, "", {"30", "31"}, {"11"}},
        {756, "", {"30", "31"}, {"11"}},
        {422, "", {"CAB", "COB"}, {"TED", "CC"}},
    };
    for (const auto& c : casos) {
        // Bank 237 has one page per layout, and its "" layout uses the same entry field as "CNAB
        // 500".
        const PaginaBoleto* p = PaginaDoBanco(c.banco, c.leiaute);
        // ASSERT leaves the test before a null page could be dereferenced.
        ASSERT_TRUE(p) << c.banco;
        for (const char* s : c.sim)
            EXPECT_TRUE(ModalidadeValidada(*p, s)) << c.banco << " " << s;
        for (const char* n : c.nao)
            EXPECT_FALSE(ModalidadeValidada(*p, n)) << c.banco << " " << n;
    }
    // Bank 104 has no page, so callers must test for null.
    EXPECT_EQ(PaginaDoBanco(104, ""), nullptr);
    EXPECT_EQ(PaginaDoBanco(237, "CNAB 240")->entrada, std::string("edtCodBarBradesco"));
    EXPECT_EQ(PaginaDoBanco(237, "")->entrada, std::string("ed_Codigo_Barra"));
}

TEST(ConfereEntrada, LengthsDigitsAndTheSupplierBank) {
    // Every slip below comes from bank 341's sample title, so the same good barcode and line serve
    // all pages.
    cb::TcbTitulo t;
    cb::teste::PreencherTituloExemplo(t, "341");
    const std::string barra = t.CodigoBarra().Codigo;
    const std::string linha = SoDigitos(t.CodigoBarra().LinhaDigitavel());
    std::string barraErrada = barra;
    // Bumps the digit at index 4 so that the barcode no longer matches its check digit; 9 wraps to
    // 1 and the digit always changes.
    barraErrada[4] = barraErrada[4] == '9' ? '1' : static_cast<char>(barraErrada[4] + 1);
    std::string linhaErrada = linha;
    // The same bump at index 9 of the typed line. The table expects this to break the line's DAC
    // check.
    linhaErrada[9] = linhaErrada[9] == '9' ? '1' : static_cast<char>(linhaErrada[9] + 1);
    std::string barraComLetra = barra;
    // A letter does not change the length, and the table expects the check-digit refusal rather
    // than the length one.
    barraComLetra[10] = 'A';
    // The blocks' digits pass, the barcode's general digit does not.
    const auto troca = [](std::string l, std::size_t i) {
        // Any digit other than '1' becomes '1', and '1' becomes '2', so the position always
        // changes.
        l[i] = l[i] == '1' ? '2' : '1';
        return l;
    };
    // Indexes 37 and 33 sit in the last fourteen digits of the line. The table expects pages 341
    // and 33 to refuse these with the line's DAC message.
    const std::string linhaValorErrado = troca(linha, 37);
    const std::string linhaFatorErrado = troca(linha, 33);

    // The messages are compared whole, so their exact wording, accents and "\r" breaks are part of
    // each expectation.
    const char* const kTamanhoBarra = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    const char* const kDigitoBarra =
        "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!";
    const char* const kTamanhoLinha = "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!";
    const char* const kDigitoLinha =
        "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!";
    const char* const kBanco = "Informe o banco do fornecedor/pagamento para continuar!";
    // codigo is the form of payment, linha says whether the entry is a typed line, and
    // banco_fornecedor is the supplier bank field as typed.
    const struct {
        const char* nome;
        int banco;
        const char* codigo;
        bool linha;
        std::string entrada;
        const char* banco_fornecedor;
        const char* erro; // "" passes
        Foco foco;
    } casos[] = {
        {"barra_boa", 1, "30", false, barra, "", "", Foco::Fica},
        {"barra_digito_errado", 1, "30", false, barraErrada, "", kDigitoBarra, Foco::Entrada},
        {"barra_45", 1, "31", false, barra + "1", "", kTamanhoBarra, Foco::Entrada},
        // 43 digits are no length error: the digit check refuses them.
        {"barra_43", 1, "31", false, barra.substr(0, 43), "", kDigitoBarra, Foco::Entrada},
        {"barra_com_letra", 341, "30", false, barraComLetra, "", kDigitoBarra, Foco::Entrada},
        {"linha_boa", 356, "30", true, linha, "", "", Foco::Fica},
        {"linha_48", 356, "30", true, linha + "0", "", kTamanhoLinha, Foco::Entrada},
        {"linha_dac_errado", 356, "30", true, linhaErrada, "", kDigitoLinha, Foco::Entrada},
        {"linha_curta", 356, "30", true, linha.substr(0, 40), "", kDigitoLinha, Foco::Entrada},
        {"linha_boa_341", 341, "30", true, linha, "", "", Foco::Fica},
        {"linha_valor_341", 341, "30", true, linhaValorErrado, "", kDigitoLinha, Foco::Entrada},
        {"linha_fator_341", 341, "31", true, linhaFatorErrado, "", kDigitoLinha, Foco::Entrada},
        {"linha_valor_santander", 33, "30", true, linhaValorErrado, "", kDigitoLinha, Foco::Entrada},
        {"linha_fator_santander", 33, "31", true, linhaFatorErrado, "", kDigitoLinha, Foco::Entrada},
        // Another form of payment is not checked.
        {"nao_validada", 1, "01", false, barraErrada, "", "", Foco::Fica},
        {"vazia", 1, "30", false, "", "", "", Foco::Fica},
        {"banrisul_sem_banco", 41, "30", false, barra, "  ", kBanco, Foco::BancoFornecedor},
        {"sofisa_sem_banco_nao_validada", 637, "11", false, barra, "", kBanco, Foco::BancoFornecedor},
        {"sicoob_com_banco", 756, "31", false, barraErrada, "341", kDigitoBarra, Foco::Entrada},
        {"safra_cab", 422, "CAB", false, barra, "341", "", Foco::Fica},
        {"citibank", 745, "081", false, barraErrada, "", kDigitoBarra, Foco::Entrada},
    };
    // Every bank in the table has a page for the "" layout, so the dereference holds. The lengths
    // are not symmetric: 45 digits or 48 is a length error, but 43 or 40 falls to the digit check.
    // A form the page does not check, or an empty entry, passes. Banks 41 and 637 demand a
    // supplier bank even when it is only blanks, or when the form is unchecked.
    for (const auto& c : casos) {
        const ChecagemEntrada r =
            ConfereEntrada(*PaginaDoBanco(c.banco, ""), c.codigo, c.linha, c.entrada, c.banco_fornecedor);
        EXPECT_EQ(r.erro.value_or(""), c.erro) << c.nome;
        EXPECT_EQ(r.foco, c.foco) << c.nome;
        // The warning title appears only when focus goes to the supplier bank field.
        EXPECT_EQ(r.titulo, c.foco == Foco::BancoFornecedor ? ".:: Advertência ::." : "") << c.nome;
        // Only Santander's passing cases may carry a stored barcode, and those are checked below.
        if (c.banco != 33 || *c.erro) {
            EXPECT_FALSE(r.codigoBarraBoleto) << c.nome;
        }
    }
    // The issue's own line: a good 341 line with "1" at position 38.
    EXPECT_EQ(ConfereEntrada(*PaginaDoBanco(341, ""), "30", true,
                             "34191570071234567890312345000009110001000150075", "")
                  .erro.value_or(""),
              kDigitoLinha);
    // Santander stores the barcode, a typed line converted.
    const PaginaBoleto& santander = *PaginaDoBanco(33, "");
    // A good typed line comes back converted to the barcode. A good barcode is stored as it is,
    // even for form "11", while a wrong barcode or form "01" stores nothing.
    EXPECT_EQ(ConfereEntrada(santander, "30", true, linha, "").codigoBarraBoleto, barra);
    EXPECT_EQ(ConfereEntrada(santander, "11", false, barra, "").codigoBarraBoleto, barra);
    EXPECT_FALSE(ConfereEntrada(santander, "30", false, barraErrada, "").codigoBarraBoleto);
    EXPECT_FALSE(ConfereEntrada(santander, "01", false, barra, "").codigoBarraBoleto);
}

TEST(ConfereEntrada, WhatEnterSplits) {
    // Enter passes bank 1's entry on to the split unless the entry is empty or exactly "!". Padded
    // or blank text still goes on. Citibank refuses those too and lets digits through.
    const PaginaBoleto& bb = *PaginaDoBanco(1, "");
    const PaginaBoleto& citi = *PaginaDoBanco(745, "");
    EXPECT_FALSE(EntradaParaDividir(bb, ""));
    EXPECT_FALSE(EntradaParaDividir(bb, "!"));
    EXPECT_TRUE(EntradaParaDividir(bb, " ! "));
    EXPECT_TRUE(EntradaParaDividir(bb, "   "));
    EXPECT_FALSE(EntradaParaDividir(citi, " ! "));
    EXPECT_FALSE(EntradaParaDividir(citi, "   "));
    EXPECT_TRUE(EntradaParaDividir(citi, "2379"));
}

// ---- collection slips ------------------------------------------------------------------

TEST(Arrecadacao, DecodesValueDueDateAndBlocks) {
    // The issue date decides which embedded due dates count: those before it are dropped, and the
    // issue day itself is kept.
    const TDateTime emissao = EncodeDate(2026, 12, 1);
    // Company 0001, then the free field from position 20; segment 6 has
    // an eight-digit company number and its free field from 24.
    const struct {
        const char* nome;
        char segmento, tipoValor;
        const char* resto;
        // The cases expect a default TDateTime when there is no usable date: before the issue
        // date, 2027-02-30, or all zeros.
        TDateTime vencimento;
    } casos[] = {
        {"segmento_2_mod_10", '2', '6', "00012027011512345678901234567", EncodeDate(2027, 1, 15)},
        {"segmento_6_mod_10", '6', '7', "12345678202702281234567890123", EncodeDate(2027, 2, 28)},
        {"segmento_6_olha_de_24", '6', '8', "20270115202703311234567890123", EncodeDate(2027, 3, 31)},
        {"segmento_2_mod_11", '2', '8', "00012027011512345678901234567", EncodeDate(2027, 1, 15)},
        {"mod_11_nove", '3', '9', "00012027011512345678901234567", EncodeDate(2027, 1, 15)},
        {"antes_da_emissao", '2', '6', "00012026113012345678901234567", TDateTime()},
        {"no_dia_da_emissao", '2', '6', "00012026120112345678901234567", EncodeDate(2026, 12, 1)},
        {"data_impossivel", '2', '6', "00012027023012345678901234567", TDateTime()},
        {"sem_data", '2', '6', "00010000000012345678901234567", TDateTime()},
    };
    for (const auto& c : casos) {
        // Only the segment, value kind and remainder vary. "00000123456" always decodes to
        // 1234.56.
        const std::string barra = Arrecadacao(c.segmento, c.tipoValor, "00000123456", c.resto);
        ASSERT_EQ(barra.size(), 44u);
        // Kinds 6 and 7 use modulo 10; kinds 8 and 9 use modulo 11.
        EXPECT_EQ(ModuloArrecadacao(barra), c.tipoValor == '6' || c.tipoValor == '7' ? 10 : 11) << c.nome;
        TCodBarFEBRABAN r;
        // An empty optional means the barcode was accepted, and the result is then filled in.
        EXPECT_FALSE(DecodificaCodBarFEBRABAN(barra, emissao, r)) << c.nome;
        EXPECT_EQ(r.codigoBarra, barra) << c.nome;
        EXPECT_DOUBLE_EQ(r.Valor, 1234.56) << c.nome;
        EXPECT_EQ(r.DataVencimento, c.vencimento) << c.nome;
        // The decoder's four typed-line blocks must equal the ones rebuilt by this test's own
        // digit routines.
        const auto b = Blocos(barra);
        EXPECT_EQ(r.linhaDigitavelBloco1, b[0]) << c.nome;
        EXPECT_EQ(r.linhaDigitavelBloco2, b[1]) << c.nome;
        EXPECT_EQ(r.linhaDigitavelBloco3, b[2]) << c.nome;
        EXPECT_EQ(r.linhaDigitavelBloco4, b[3]) << c.nome;
        // A due date is present exactly in the cases where one was decoded.
        EXPECT_EQ(PossuiVencimentoCodBar(barra, emissao), c.vencimento.value > 0) << c.nome;
    }
}

TEST(Arrecadacao, RefusalsAndShortBarcodes) {
    const TDateTime emissao = EncodeDate(2026, 12, 1);
    const std::string barra = Arrecadacao('2', '6', "00000123456", "00012027011512345678901234567");
    TCodBarFEBRABAN r;
    // On a length refusal the result's barcode is left empty.
    EXPECT_EQ(DecodificaCodBarFEBRABAN(barra + "1", emissao, r).value_or(""),
              "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    EXPECT_TRUE(r.codigoBarra.empty());
    std::string errada = barra;
    // Bumping the general digit at index 3, with 9 wrapping to 0, must be caught. The blocks are
    // then not filled.
    errada[3] = errada[3] == '9' ? '0' : static_cast<char>(errada[3] + 1);
    EXPECT_EQ(DecodificaCodBarFEBRABAN(errada, emissao, r).value_or(""),
              "Atenção! Dígito Verificador não confere!");
    EXPECT_TRUE(r.linhaDigitavelBloco1.empty());
    std::string comLetra = barra;
    // A letter inside the value is reported as a check-digit failure.
    comLetra[20] = 'X';
    EXPECT_EQ(DecodificaCodBarFEBRABAN(comLetra, emissao, r).value_or(""),
              "Atenção! Dígito Verificador não confere!");

    // Only a collection barcode of 44 digits is decoded: a short one, or a
    // bank slip (a valid 341 barcode), is refused before anything is read.
    const char* const kTamanho = "Atenção! Quantidade de dígitos do Código de Barra Incorreta!";
    const char* const kOito =
        "Atenção! O Código de Barras de Contas e Tributos deve começar com 8. Por favor verifique.";
    const char* const kSegmento =
        "Atenção! Segmento do Código de Barras de Contas e Tributos inválido. Por favor verifique.";
    const char* const kIdentificador = "Atenção! Identificador de Valor do Código de Barras de Contas e "
                                       "Tributos inválido. Por favor verifique.";
    std::string curta = barra.substr(0, 43);
    // The digit is recomputed over the 42 digits that remain, so these 43 digits are consistent
    // and only the length can cause the refusal.
    curta[3] = static_cast<char>('0' + Digito(curta.substr(0, 3) + curta.substr(4), '6'));
    const std::string resto = "00012027011512345678901234567";
    const struct {
        const char* nome;
        std::string barra;
        const char* erro;
    } casos[] = {
        {"43_digitos", curta, kTamanho},
        {"vazia", "", kTamanho},
        {"boleto_341", "34199100000001500751570000000000000000000003", kOito},
        {"segmento_0", Arrecadacao('0', '6', "00000123456", resto), kSegmento},
        {"segmento_8", Arrecadacao('8', '6', "00000123456", resto), kSegmento},
        {"segmento_9", Arrecadacao('9', '6', "00000123456", resto), ""},
        {"segmento_1", Arrecadacao('1', '8', "00000123456", resto), ""},
        {"segmento_7", Arrecadacao('7', '9', "00000123456", resto), ""},
        {"identificador_5", Arrecadacao('2', '5', "00000123456", resto), kIdentificador},
        {"identificador_0", Arrecadacao('2', '0', "00000123456", resto), kIdentificador},
    };
    for (const auto& c : casos) {
        // The result is seeded with "antes" so each case shows it is overwritten: cleared on
        // refusal, or set to the barcode when accepted.
        r.codigoBarra = "antes";
        EXPECT_EQ(DecodificaCodBarFEBRABAN(c.barra, emissao, r).value_or(""), c.erro) << c.nome;
        EXPECT_EQ(r.codigoBarra, *c.erro ? "" : c.barra) << c.nome;
        // A refusal also leaves the value at 0. Segments 0 and 8 and kinds 5 and 0 are refused,
        // while segments 1, 7 and 9 pass.
        EXPECT_EQ(r.Valor, *c.erro ? 0 : 1234.56) << c.nome;
    }
    // The 43-digit barcode has no due date, while the full one carries 2027-01-15.
    EXPECT_FALSE(PossuiVencimentoCodBar(curta, emissao));
    EXPECT_TRUE(PossuiVencimentoCodBar(barra, emissao));
}

TEST(Arrecadacao, TypedLineBlocks) {
    // Kind '8', so the blocks use modulo 11.
    const std::string barra = Arrecadacao('2', '8', "00000123456", "00012027011512345678901234567");
    const auto bons = Blocos(barra);
    const char* const kDoze =
        "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.";
    const char* const kBloco1 =
        "Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.";
    const char* const kDigito = "Atenção! Dígito Verificardo não confere!";
    // Copies the four good blocks and replaces the listed indexes, so each case differs from the
    // good line only where named.
    auto com = [&](std::initializer_list<std::pair<int, std::string>> trocas) {
        auto b = bons;
        for (const auto& [i, v] : trocas)
            b[static_cast<std::size_t>(i)] = v;
        return b;
    };
    std::string digitoErrado = bons[2];
    // Bumps the third block's own check digit, its twelfth character; 9 wraps to 0.
    digitoErrado[11] = digitoErrado[11] == '9' ? '0' : static_cast<char>(digitoErrado[11] + 1);
    const struct {
        const char* nome;
        // bloco is a 0-based index into blocos: 1 means the second block, checked while the first
        // is empty.
        int bloco;
        std::array<std::string, 4> blocos;
        // With focoNoBloco false, a missing first block sends focus to the barcode, and a wrong
        // digit sends it to block 1.
        bool focoNoBloco;
        const char* erro;
        // Only the twelve-digit rule and the first-block rule are warnings.
        bool aviso;
        int foco;
        bool barra;
    } casos[] = {
        {"quatro_bons", 3, bons, true, "", false, ChecagemBloco::Fica, true},
        {"tres_bons", 2, com({{3, ""}}), true, "", false, ChecagemBloco::Fica, false},
        {"vazio", 1, com({{1, ""}}), true, "", false, ChecagemBloco::Fica, false},
        {"onze", 1, com({{1, bons[1].substr(0, 11)}}), true, kDoze, true, ChecagemBloco::Bloco, false},
        {"bloco2_antes_do_1", 1, com({{0, ""}}), true, kBloco1, true, ChecagemBloco::Bloco, false},
        {"bloco2_antes_do_1_banrisul", 1, com({{0, ""}}), false, kBloco1, true, ChecagemBloco::Barra, false},
        {"digito_errado", 2, com({{2, digitoErrado}}), true, kDigito, false, ChecagemBloco::Bloco, false},
        {"digito_errado_sofisa", 2, com({{2, digitoErrado}}), false, kDigito, false, ChecagemBloco::Bloco1,
         false},
    };
    for (const auto& c : casos) {
        // A barcode comes back only when block 3 is checked with all four blocks good. An empty
        // block passes silently.
        const ChecagemBloco r = ConfereBloco(c.bloco, c.blocos, c.focoNoBloco);
        EXPECT_EQ(r.erro.value_or(""), c.erro) << c.nome;
        EXPECT_EQ(r.aviso, c.aviso) << c.nome;
        EXPECT_EQ(r.foco, c.foco) << c.nome;
        EXPECT_EQ(r.codigoBarra.has_value(), c.barra) << c.nome;
        if (c.barra) {
            EXPECT_EQ(*r.codigoBarra, barra) << c.nome;
        }
    }
    // Dropping each block's twelfth digit rebuilds the 44-digit barcode.
    EXPECT_EQ(CodBarDosBlocos(bons), barra);
}

// ---- the reader's routing --------------------------------------------------------------

TEST(Leitura, EachBankAndFormOfPaymentHasItsField) {
    // The arrecadacao field serves modality "11", and outra is the field for "30".
    const struct {
        int banco;
        const char* leiaute;
        const char* arrecadacao; // modality "11"
        const char* outra;
    } casos[] = {
        {1, "", "edtCodBarBB", "edtCodBarBB"},
        {33, "", "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
        {41, "", "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
        {237, "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"},
        {237, "CNAB 500", "ed_Codigo_Barra", "ed_Codigo_Barra"},
        {237, "", "ed_Codigo_Barra", "ed_Codigo_Barra"},
        {341, "", "edtCodBarItau", "edtCodBarItau"},
        {356, "", "edtCodBarReal", "edtCodBarReal"},
        {399, "", "edtCodBarHSBC", "edtCodBarHSBC"},
        {409, "", "edtCodBarUnb", "edtCodBarUnb"},
        {422, "", "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
        {637, "", "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
        {745, "", "edtCodBarCtb", "edtCodBarCtb"},
        {756, "", "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
        {104, "", "", ""},
        {0, "", "", ""},
    };
    // Some banks use one field for both modalities, and others use a separate field for
    // collections. Banks 104 and 0 give an empty name.
    for (const auto& c : casos) {
        EXPECT_EQ(CampoDaLeitura(c.banco, c.leiaute, "11"), c.arrecadacao) << c.banco << c.leiaute;
        EXPECT_EQ(CampoDaLeitura(c.banco, c.leiaute, "30"), c.outra) << c.banco << c.leiaute;
    }
}

} // namespace
} // namespace zanto::payment_modalities::boleto
