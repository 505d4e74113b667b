// Edit masks as the screens' definitions write them ("!99/99/0000;0;",
// "99.999.999/9999-99;0;_"): three parts, the picture, whether the stored
// value keeps the literals ("0": no) and the blank character. Qt reads the
// same letters otherwise (its "9" is a required digit, the picture's "0";
// its "0" an optional one, the picture's "9"), so a picture goes to a
// QLineEdit only through MascaraQt.
#pragma once

#include <string>
#include <string_view>

namespace zanto {

struct MascaraEdicao {
    // Qt's input mask, its blank after ";" ("00/00/9999;_"); empty for an
    // empty picture.
    std::string qt;
    // The stored value keeps the literals (the second part is not "0").
    bool mantemLiterais = true;
    // The character shown in an empty position.
    char branco = '_';
};

// The picture's parts read and the picture turned into Qt's letters: "0" and
// "9" swapped, "C"/"c" any character ("X"/"x"), "<>" no case change ("!"),
// "_" a blank literal, ":" and "/" literals, "\x" the literal x; a leading
// "!" (blanks trimmed at the start) has no Qt counterpart and is dropped;
// every other character is a literal, escaped when Qt would read it as a
// letter of its own.
MascaraEdicao MascaraQt(std::string_view mascara);

// The text as the field stores it: with `texto` laid over the picture,
// position by position as Qt shows it, the literals are dropped when the
// picture does not keep them, and the blanks always. A text shorter than
// the picture is read as far as it goes.
std::string TextoParaGravar(std::string_view mascara, std::string_view texto);

} // namespace zanto
