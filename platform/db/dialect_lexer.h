// Tokens of an Oracle statement, as the dialect translator reads them.
//
// Comments are dropped (a token only remembers whether blank space or a
// comment stood before it, so pass-through text keeps its spacing). String
// literals and quoted identifiers are unescaped; unquoted identifiers keep
// their letters and carry an upper-case copy for matching.
#pragma once

#include "platform/core/error.h"

#include <string>
#include <string_view>
#include <vector>

namespace zanto::db::dialect {

enum class Tok {
    Ident,       // unquoted identifier or keyword
    QuotedIdent, // "Name"
    String,      // 'text' (value unescaped)
    Number,      // 12, 1.5, .5, 1e3
    Param,       // ?1, ?, :name
    Op,          // ( ) , . ; + - * / || = <> != ^= < > <= >= := % => and the like
    End,
};

struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifier as written, string value, operator, number, parameter
    std::string upper; // upper-case identifier (Ident only)
    std::size_t pos = 0;
    bool spaceBefore = false;

    bool is(std::string_view word) const { return kind == Tok::Ident && upper == word; }
    bool op(std::string_view o) const { return kind == Tok::Op && text == o; }
};

// ASCII letters only: keywords, function names and format models.
std::string AsciiUpper(std::string_view s);

// The dialect's errors: "ORA-<code>: <text>".
[[noreturn]] inline void Ora(int code, const std::string& text) { throw EDatabaseError(code, text); }

// Raises EDatabaseError for an unterminated literal or quoted name.
std::vector<Token> Tokenize(std::string_view sql);

} // namespace zanto::db::dialect
