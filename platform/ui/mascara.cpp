/*
 * Converts the screens' edit-mask strings into Qt input masks, and reduces a typed text to the
 * value to store. SeparaMascara splits the string into the picture, the literal-keeping flag and
 * the blank. Posicoes turns the picture into one entry per Qt element. MascaraQt joins those
 * entries into Qt's mask, and TextoParaGravar walks them alongside the text. Both public functions
 * parse the mask again on every call and share no state.
 */
#include "platform/ui/mascara.h"

#include <vector>

namespace zanto {
namespace {

// One position of the picture: the Qt text for it and whether it is a
// literal (else a place the user types in). Case switches take no position.
struct PosicaoMascara {
    std::string qt;
    bool literal = false;
    bool posicao = true;
    char caractere = 0; // the literal itself
};

// These are Qt's mask letters. A literal that is one of them must get a leading "\" or Qt reads it
// as a letter of its own: an escaped "\A" in the picture becomes Qt's "\A".
bool LetraDoQt(char c) {
    static constexpr std::string_view kLetras = "AaNnXx90Dd#HhBb><!\\[]{};";
    return kLetras.find(c) != std::string_view::npos;
}

struct PartesMascara {
    std::string_view figura;
    bool mantem = true;
    char branco = '_';
};

// The picture ends at the first ";" that no "\" escapes.
PartesMascara SeparaMascara(std::string_view m) {
    PartesMascara p;
    std::size_t i = 0;
    // A "\" skips the character after it, so "\;" stays in the picture. A "\" at the very end
    // pushes i to size+1, which the min below clamps.
    for (; i < m.size(); ++i) {
        if (m[i] == '\\') {
            ++i;
            continue;
        }
        if (m[i] == ';') break;
    }
    p.figura = m.substr(0, std::min(i, m.size()));
    if (i >= m.size()) return p;
    // For "!99/99/0000;0;" the rest is "0;", so mantem becomes false. With nothing after the
    // second ";", branco stays '_'.
    std::string_view resto = m.substr(i + 1);
    const std::size_t sep = resto.find(';');
    const std::string_view literais = resto.substr(0, sep);
    p.mantem = literais != "0";
    if (sep != std::string_view::npos && sep + 1 < resto.size()) p.branco = resto[sep + 1];
    return p;
}

std::vector<PosicaoMascara> Posicoes(std::string_view figura) {
    std::vector<PosicaoMascara> out;
    auto literal = [&](char c) {
        PosicaoMascara p;
        p.literal = true;
        p.caractere = c;
        p.qt = LetraDoQt(c) ? std::string("\\") + c : std::string(1, c);
        out.push_back(p);
    };
    auto lugar = [&](const char* qt) {
        PosicaoMascara p;
        p.qt = qt;
        out.push_back(p);
    };
    auto chave = [&](const char* qt) {
        PosicaoMascara p;
        p.qt = qt;
        p.posicao = false;
        out.push_back(p);
    };
    for (std::size_t i = 0; i < figura.size(); ++i) {
        const char c = figura[i];
        switch (c) {
        case '!':
            if (i == 0) break; // blanks trimmed at the start: Qt has none
            literal(c);
            break;
        case '\\':
            // An escaped character is copied as a literal. A "\" at the picture's end yields
            // nothing.
            if (i + 1 < figura.size()) literal(figura[++i]);
            break;
        case '<':
            // "<" directly followed by ">" becomes Qt's "!" (no case change) and consumes both
            // characters. A lone "<" is Qt's lowercase switch.
            if (i + 1 < figura.size() && figura[i + 1] == '>') {
                chave("!");
                ++i;
            } else {
                chave("<");
            }
            break;
        case '>':
            chave(">");
            break;
        case '0':
            lugar("9");
            break;
        case '9':
            lugar("0");
            break;
        case '#':
            lugar("#");
            break;
        case 'L':
            lugar("A");
            break;
        case 'l':
            lugar("a");
            break;
        case 'A':
            lugar("N");
            break;
        case 'a':
            lugar("n");
            break;
        case 'C':
            lugar("X");
            break;
        case 'c':
            lugar("x");
            break;
        case '_':
            literal(' ');
            break;
        default:
            literal(c);
            break;
        }
    }
    return out;
}

} // namespace

MascaraEdicao MascaraQt(std::string_view mascara) {
    const PartesMascara partes = SeparaMascara(mascara);
    MascaraEdicao m;
    m.mantemLiterais = partes.mantem;
    m.branco = partes.branco;
    // An empty picture leaves the Qt mask empty, while the flag and the blank are still filled in.
    if (partes.figura.empty()) return m;
    for (const PosicaoMascara& p : Posicoes(partes.figura))
        m.qt += p.qt;
    // Qt reads its blank after ";": "!99/99/0000;0;" gives "00/00/9999;_".
    m.qt += ';';
    m.qt += m.branco;
    return m;
}

std::string TextoParaGravar(std::string_view mascara, std::string_view texto) {
    const PartesMascara partes = SeparaMascara(mascara);
    if (partes.figura.empty()) return std::string(texto);
    std::string out;
    std::size_t i = 0;
    for (const PosicaoMascara& p : Posicoes(partes.figura)) {
        // Case switches match no character of the text, so they must not advance i.
        if (!p.posicao) continue;
        if (i >= texto.size()) break;
        const char c = texto[i++];
        if (p.literal) {
            if (partes.mantem) out += c;
        } else if (c != partes.branco && c != ' ') {
            out += c;
        }
    }
    return out;
}

} // namespace zanto
