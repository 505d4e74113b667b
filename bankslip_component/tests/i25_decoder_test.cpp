// Reads the bars back: a decoder of interleaved 2 of 5 written from the
// standard (weights 1-2-4-7-0, two wide elements of five, start
// narrow-narrow-narrow-narrow, stop wide-narrow-narrow), sharing nothing with
// the encoder. It works on the pixels of the picture, so widths, colours and
// the 1:3 ratio are all checked.

#include "bankslip_component/cbCobCodBar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zanto::cb {
namespace {

struct Faixa {
    bool preta;
    int largura;
};

// Runs of equal colour along one pixel row.
std::vector<Faixa> Faixas(const TcbImagemBarras& img, int y) {
    std::vector<Faixa> faixas;
    for (int x = 0; x < img.Largura; ++x) {
        const bool preto = img.Preto(x, y);
        if (faixas.empty() || faixas.back().preta != preto) faixas.push_back({preto, 0});
        ++faixas.back().largura;
    }
    return faixas;
}

// Weights of the five elements; a wide element counts its weight.
std::optional<int> Digito(const std::vector<bool>& largos) {
    static const int pesos[5] = {1, 2, 4, 7, 0};
    int soma = 0, quantos = 0;
    for (int i = 0; i < 5; ++i)
        if (largos[static_cast<std::size_t>(i)]) {
            soma += pesos[i];
            ++quantos;
        }
    if (quantos != 2) return std::nullopt;
    if (soma == 11) return 0;
    if (soma > 9) return std::nullopt;
    return soma;
}

// The digits the picture encodes, or a text starting with "falha".
std::string Decodificar(const TcbImagemBarras& img) {
    if (img.Largura == 0) return "falha: sem barras";
    // Every row is the same vertical line pattern.
    for (int y = 1; y < img.Altura; ++y)
        for (int x = 0; x < img.Largura; ++x)
            if (img.Preto(x, y) != img.Preto(x, 0)) return "falha: linha " + std::to_string(y);
    const std::vector<Faixa> f = Faixas(img, 0);
    if (f.empty() || !f.front().preta) return "falha: não começa com barra";

    int estreito = f.front().largura, largo = 0;
    std::vector<bool> largos;
    for (const Faixa& faixa : f) {
        if (faixa.largura == estreito) {
            largos.push_back(false);
            continue;
        }
        if (largo == 0) largo = faixa.largura;
        if (faixa.largura != largo) return "falha: largura " + std::to_string(faixa.largura);
        largos.push_back(true);
    }
    if (largo != 3 * estreito)
        return "falha: razão " + std::to_string(largo) + ":" + std::to_string(estreito);
    for (std::size_t i = 0; i + 1 < f.size(); ++i)
        if (f[i].preta == f[i + 1].preta) return "falha: cores";

    const std::size_t n = largos.size();
    if (n < 7 || (n - 7) % 10 != 0) return "falha: " + std::to_string(n) + " elementos";
    for (std::size_t i = 0; i < 4; ++i)
        if (largos[i]) return "falha: início";
    if (!largos[n - 3] || largos[n - 2] || largos[n - 1]) return "falha: fim";

    std::string digitos;
    for (std::size_t p = 4; p + 3 < n; p += 10) {
        std::vector<bool> barras, espacos;
        for (std::size_t k = 0; k < 10; k += 2) {
            barras.push_back(largos[p + k]);
            espacos.push_back(largos[p + k + 1]);
        }
        auto a = Digito(barras), b = Digito(espacos);
        if (!a || !b) return "falha: par na posição " + std::to_string(p);
        digitos += static_cast<char>('0' + *a);
        digitos += static_cast<char>('0' + *b);
    }
    return digitos;
}

struct Caso {
    const char* nome;
    std::string codigo;
    std::string lido;
};

class LeituraDasBarras : public ::testing::TestWithParam<Caso> {};

TEST_P(LeituraDasBarras, VoltaAosDigitos) {
    const TcbCobCodBar barras(GetParam().codigo);
    EXPECT_EQ(Decodificar(barras.Imagem()), GetParam().lido);
}

std::string TodosOsPares() {
    std::string s;
    for (int i = 0; i < 100; ++i)
        s += std::to_string(i / 10) + std::to_string(i % 10);
    return s;
}

const Caso casos[] = {
    {"Boleto44", "99791166100001234560000000000000000000000123",
     "99791166100001234560000000000000000000000123"},
    {"CadaDigito", "0123456789", "0123456789"},
    {"TodosOsPares", TodosOsPares(), TodosOsPares()},
    {"ImparGanhaZero", "123", "0123"},
    {"Vazio", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Codigos, LeituraDasBarras, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return i.param.nome; });

TEST(LeituraDasBarrasErro, CodigoComLetraNaoTemBarras) {
    EXPECT_EQ(Decodificar(TcbCobCodBar("1A").Imagem()), "falha: sem barras");
}

} // namespace
} // namespace zanto::cb
