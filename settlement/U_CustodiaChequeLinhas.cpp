// The pure part of the custody files: field alignment, the file-name rule
// and the return file's lines. Nothing here touches a screen, the database
// or a file, so the fuzz target of the return reader links only this and
// platform/core.
#include "settlement/U_CustodiaChequeBradesco.h"

#include "platform/core/text.h"

namespace zanto::settlement {

namespace {

// The platform's Copy: `n` bytes from the 1-based `ini`, shorter (or empty)
// past the end of the line. Received lines are 8-bit text, one byte a column.
std::string_view Copia(std::string_view s, std::size_t ini, std::size_t n) {
    if (ini == 0 || ini > s.size()) return {};
    return s.substr(ini - 1, n);
}

// A field's value loses its blanks only; the return lines go through Trim.
std::string SoBrancos(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

} // namespace

bool NomeArquivoValido(std::string_view caminho) {
    const std::size_t barra = caminho.find_last_of('/');
    const std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
    return !Trim(nome).empty() && Utf8Length(nome) <= 21;
}

std::string AlinhaCampo(std::string_view valor, char tipo, int largura, bool corta) {
    std::u32string t = Utf8ToU32(SoBrancos(valor));
    const std::size_t w = largura < 0 ? 0 : static_cast<std::size_t>(largura);
    if (t.size() < w) {
        if (tipo == 'N')
            t.insert(0, w - t.size(), U'0');
        else if (tipo == 'A')
            t.append(w - t.size(), U' ');
    }
    if (corta && t.size() > w) t.resize(w);
    return U32ToUtf8(t);
}

std::string RemoveZerosEsquerda(std::string_view texto) {
    const std::size_t p = texto.find_first_not_of('0');
    return p == std::string_view::npos ? std::string() : std::string(texto.substr(p));
}

CabecalhoRetorno LeCabecalhoRetorno(std::string_view linha) {
    CabecalhoRetorno c;
    c.layout = Trim(Copia(linha, 78, 5));
    c.agencia = Trim(Copia(linha, 48, 4));
    c.conta = Trim(Copia(linha, 56, 10));
    return c;
}

DetalheRetorno LeDetalheRetorno(std::string_view linha) {
    DetalheRetorno d;
    // Trimmed of control characters too: a DOS end-of-file mark (Ctrl+Z) or
    // a tab-only line is a blank line, not a cheque that cannot be found.
    const std::string_view nove = Copia(linha, 1, 47);
    d.trailer = nove.size() == 47 && nove.find_first_not_of('9') == std::string_view::npos;
    const std::string inicio = Trim(nove);
    d.ignorada = inicio.find_first_not_of('9') == std::string::npos;
    if (d.ignorada) return d;
    d.chave = RemoveZerosEsquerda(Trim(Copia(linha, 132, 13)));
    d.texto = Trim(Copia(linha, 1, 53));
    return d;
}

} // namespace zanto::settlement
