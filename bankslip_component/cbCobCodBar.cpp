/*
 * Derives everything drawable from the barcode string Codigo: the typed line, the bar pattern, the
 * element list and a pixel image. Imagem calls Elementos, which calls PadraoBarras, which hands
 * the whole object to GerarPadraoBarras. A pattern of "Erro" becomes an empty element list, and
 * then an image whose Texto is "Erro".
 */
#include "bankslip_component/cbCobCodBar.h"

#include "bankslip_component/cbUtil.h"

#include <string_view>

namespace zanto::cb {

namespace {

// Positions are 1-based, as the barcode layout counts them; a short code
// gives short pieces.
std::string_view TrechoDoCodigo(std::string_view codigo, std::size_t inicio, std::size_t fim) {
    if (inicio > codigo.size()) return {};
    // substr clamps the end, so a range that runs past the code is cut short. inicio must be at
    // least 1.
    return codigo.substr(inicio - 1, fim - inicio + 1);
}

std::string CampoComDigito(std::string campo) {
    campo += Modulo10(campo);
    return campo;
}

// "5 digits.rest": the point goes after the fifth character.
std::string ComPonto(const std::string& campo) {
    if (campo.size() <= 5) return campo + ".";
    return campo.substr(0, 5) + "." + campo.substr(5);
}

} // namespace

std::string TcbCobCodBar::LinhaDigitavel() const {
    const std::string_view c = Codigo;
    // Field 1 is positions 1-4 and 20-24 plus a Modulo10 digit, ten characters in all. Fields 2
    // and 3 are ten positions each plus a digit, eleven. With points, spaces, position 5 and
    // positions 6-19, a full code gives 11 + 1 + 12 + 1 + 12 + 1 + 1 + 1 + 14 = 54.
    std::string campo1 =
        CampoComDigito(std::string(TrechoDoCodigo(c, 1, 4)) + std::string(TrechoDoCodigo(c, 20, 24)));
    std::string campo2 = CampoComDigito(std::string(TrechoDoCodigo(c, 25, 34)));
    std::string campo3 = CampoComDigito(std::string(TrechoDoCodigo(c, 35, 44)));
    std::string linha;
    linha.reserve(54);
    linha += ComPonto(campo1);
    linha += ' ';
    linha += ComPonto(campo2);
    linha += ' ';
    linha += ComPonto(campo3);
    linha += ' ';
    linha += TrechoDoCodigo(c, 5, 5);
    linha += ' ';
    linha += TrechoDoCodigo(c, 6, 19);
    return linha;
}

std::string TcbCobCodBar::PadraoBarras() const { return GerarPadraoBarras(*this); }

std::vector<TcbElementoBarra> TcbCobCodBar::Elementos() const {
    const std::string padrao = PadraoBarras();
    std::vector<TcbElementoBarra> elementos;
    if (padrao == "Erro") return elementos;
    elementos.reserve(padrao.size());
    for (std::size_t i = 0; i < padrao.size(); ++i)
        elementos.push_back(TcbElementoBarra{i % 2 == 0, padrao[i] != '0'});
    return elementos;
}

TcbImagemBarras TcbCobCodBar::Imagem() const {
    TcbImagemBarras imagem;
    imagem.Altura = AlturaImagem;
    const std::vector<TcbElementoBarra> elementos = Elementos();
    if (elementos.empty()) {
        imagem.Texto = "Erro";
        return imagem;
    }
    for (const TcbElementoBarra& e : elementos)
        imagem.Largura += e.Largura();
    // Pixels are stored row by row, Largura per row, with 1 for bar columns and 0 for space
    // columns.
    imagem.Pixels.assign(static_cast<std::size_t>(imagem.Largura) * imagem.Altura, 0);
    int x = 0;
    for (const TcbElementoBarra& e : elementos) {
        const int largura = e.Largura();
        if (e.Barra)
            for (int y = 0; y < imagem.Altura; ++y)
                for (int k = 0; k < largura; ++k)
                    imagem.Pixels[static_cast<std::size_t>(y) * imagem.Largura + x + k] = 1;
        x += largura;
    }
    return imagem;
}

} // namespace zanto::cb
