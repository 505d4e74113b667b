// One bank-slip barcode: the 44 digits, the typed line built from them and
// the interleaved 2 of 5 bars.
//
// The bars are given as a list of narrow/wide elements, alternately bar and
// space, so that a bitmap painter and a vector (PDF) painter draw the same
// thing; Imagem is the 1-bit raster the slip layouts stretch into their box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zanto::cb {

// One element of the bar pattern, left to right.
struct TcbElementoBarra {
    bool Barra = true;  // bar (black) or space (white)
    bool Largo = false; // wide or narrow

    // Width in units of the narrow element; wide is `razao` times narrow.
    int Largura(int estreito = 1, int razao = 3) const { return Largo ? estreito * razao : estreito; }
    bool operator==(const TcbElementoBarra&) const = default;
};

// A 1-bit raster: row-major, one byte per pixel (1 black, 0 white).
struct TcbImagemBarras {
    int Largura = 0;
    int Altura = 0;
    std::vector<std::uint8_t> Pixels;
    // Text drawn at the top-left corner ("Erro" when the code has no bars).
    std::string Texto;

    bool Preto(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Largura + x] != 0; }
};

class TcbCobCodBar {
public:
    static constexpr int AlturaImagem = 50;

    TcbCobCodBar() = default;
    explicit TcbCobCodBar(std::string codigo) : Codigo(std::move(codigo)) {}

    // The 44 barcode digits.
    std::string Codigo;

    // 54 characters "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D EEEEEEEEEEEEEE"
    // for a 44-digit code; a shorter code gives shorter fields.
    std::string LinhaDigitavel() const;

    // The element string of GerarPadraoBarras ("0000...100", or "Erro").
    std::string PadraoBarras() const;
    // The same pattern as elements; empty when the pattern is "Erro".
    std::vector<TcbElementoBarra> Elementos() const;
    // A new picture, 50 pixels high, one pixel per narrow element.
    TcbImagemBarras Imagem() const;
};

} // namespace zanto::cb
