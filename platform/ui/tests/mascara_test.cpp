// Edit masks as the screens write them, read into Qt's letters and the
// keep-literals flag, and the text a field stores under each.
#include "platform/ui/mascara.h"

#include <gtest/gtest.h>

namespace zanto {
namespace {

struct CasoMascara {
    const char* mascara;
    const char* qt;
    bool mantem;
    char branco;
};

TEST(MascaraEdicao, PicturesReadIntoQtsLetters) {
    const CasoMascara casos[] = {
        // the occurrence complement's date: required digits last, literals not kept
        {"!99/99/0000;0;", "00/00/9999;_", false, '_'},
        {"99.999.999/9999-99;0;_", "00.000.000/0000-00;_", false, '_'},
        {"999.999.999-99;0;_", "000.000.000-00;_", false, '_'},
        {"00000-000;1;_", "99999-999;_", true, '_'},
        {"00:00", "99:99;_", true, '_'},
        {"(99) 0000-0000;0; ", "(00) 9999-9999; ", false, ' '},
        // letters Qt would read as its own are escaped; "_" is a blank literal
        {"NF-000;1;*", "\\NF-999;*", true, '*'},
        {">LL<ll<>cC;0;_", ">AA<aa!xX;_", false, '_'},
        {"Aa#", "Nn#;_", true, '_'},
        {"\\0\\9 0_9", "\\0\\9 9 0;_", true, '_'}, // escaped: the digits themselves
        {"", "", true, '_'},
        {";0;_", "", false, '_'},
    };
    for (const CasoMascara& c : casos) {
        const MascaraEdicao m = MascaraQt(c.mascara);
        EXPECT_EQ(m.qt, c.qt) << c.mascara;
        EXPECT_EQ(m.mantemLiterais, c.mantem) << c.mascara;
        EXPECT_EQ(m.branco, c.branco) << c.mascara;
    }
}

TEST(MascaraEdicao, TheStoredTextKeepsLiteralsOnlyWhenThePictureSaysSo) {
    struct Caso {
        const char* mascara;
        const char* texto;
        const char* gravado;
    } casos[] = {
        {"!99/99/0000;0;", "01/02/2024", "01022024"},
        {"99.999.999/9999-99;0;_", "12.345.678/0001-95", "12345678000195"},
        {"00000-000;1;_", "87001-970", "87001-970"},
        {"00/00/0000;0;_", "01/__/____", "01"}, // blanks never stored
        {"00/00/0000;0;_", "01/0", "010"},      // as far as the text goes
        {"", "livre", "livre"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoParaGravar(c.mascara, c.texto), c.gravado) << c.mascara << " " << c.texto;
}

} // namespace
} // namespace zanto
