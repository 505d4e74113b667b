/*
 * Turns statement text into a vector of tokens in one left-to-right pass over a single index, and
 * always finishes with an End token placed at the text's length. Each round first skips blanks and
 * both comment forms, then lets the first remaining character choose the token kind. Every branch
 * moves the index past exactly what it consumed. An unterminated block comment, quoted name or
 * string literal throws EDatabaseError as soon as the text runs out.
 */
#include "platform/db/dialect_lexer.h"

#include "platform/core/error.h"

#include <cctype>

namespace zanto::db::dialect {

namespace {

// Bytes from 0x80 up count as name characters, so UTF-8 names stay whole identifiers without being
// decoded.
bool IdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// '$' and '#' may continue a name but cannot start one.
bool IdentChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c == '#' || c >= 0x80; }

} // namespace

std::string AsciiUpper(std::string_view s) {
    // In the default C locale std::toupper changes only a to z; the cast to unsigned char keeps
    // bytes above 0x7F from reaching it as negative values.
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::vector<Token> Tokenize(std::string_view sql) {
    std::vector<Token> out;
    std::size_t i = 0, n = sql.size();
    // Set by any skipped blank or comment, copied into the next token and then cleared, so one
    // flag covers the whole gap before a token.
    bool space = false;
    while (true) {
        // blanks and comments
        while (i < n) {
            unsigned char c = sql[i];
            if (std::isspace(c)) {
                ++i;
                space = true;
                continue;
            }
            // The line comment stops at the newline without consuming it; the next round skips
            // that newline as a blank.
            if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
                while (i < n && sql[i] != '\n')
                    ++i;
                space = true;
                continue;
            }
            if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
                std::size_t end = sql.find("*/", i + 2);
                if (end == std::string_view::npos)
                    throw EDatabaseError(1742, "comment not terminated properly");
                i = end + 2;
                space = true;
                continue;
            }
            break;
        }
        Token t;
        t.pos = i;
        t.spaceBefore = space;
        space = false;
        if (i >= n) {
            t.kind = Tok::End;
            out.push_back(std::move(t));
            return out;
        }
        unsigned char c = sql[i];
        if (IdentStart(c)) {
            std::size_t s = i;
            while (i < n && IdentChar(static_cast<unsigned char>(sql[i])))
                ++i;
            t.kind = Tok::Ident;
            t.text = std::string(sql.substr(s, i - s));
            t.upper = AsciiUpper(t.text);
        } else if (c == '"') {
            std::size_t s = ++i;
            std::string v;
            while (true) {
                if (i >= n) throw EDatabaseError(1740, "missing double quote in identifier");
                if (sql[i] == '"') {
                    // A doubled quote inside stands for one quote: "a""b" yields a"b.
                    if (i + 1 < n && sql[i + 1] == '"') {
                        v += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += sql[i++];
            }
            (void)s;
            if (v.empty()) throw EDatabaseError(1741, "illegal zero-length identifier");
            t.kind = Tok::QuotedIdent;
            t.text = std::move(v);
        } else if (c == '\'') {
            ++i;
            std::string v;
            while (true) {
                if (i >= n) throw EDatabaseError(1756, "quoted string not properly terminated");
                if (sql[i] == '\'') {
                    // Same doubling rule as for names: 'it''s' yields it's, and an empty literal
                    // gives empty text.
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        v += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += sql[i++];
            }
            t.kind = Tok::String;
            t.text = std::move(v);
        } else if (std::isdigit(c) ||
                   (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            // A number starts with a digit, or with '.' followed by a digit, so ".5" is a number
            // but a lone "." is an operator.
            std::size_t s = i;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                ++i;
            // A dot followed by another dot is left alone, so "1..5" lexes as 1, ".." and 5.
            if (i < n && sql[i] == '.' && !(i + 1 < n && sql[i + 1] == '.')) {
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                    ++i;
            }
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t e = i + 1;
                if (e < n && (sql[e] == '+' || sql[e] == '-')) ++e;
                // The exponent is taken only when a digit follows the optional sign: "1e+5" is one
                // number, while "1e" gives 1 and then the identifier e.
                if (e < n && std::isdigit(static_cast<unsigned char>(sql[e]))) {
                    i = e;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                        ++i;
                }
            }
            t.kind = Tok::Number;
            t.text = std::string(sql.substr(s, i - s));
        } else if (c == '?') {
            std::size_t s = i++;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                ++i;
            t.kind = Tok::Param;
            t.text = std::string(sql.substr(s, i - s));
        } else if (c == ':' && i + 1 < n && (IdentChar(static_cast<unsigned char>(sql[i + 1])))) {
            std::size_t s = i++;
            while (i < n && IdentChar(static_cast<unsigned char>(sql[i])))
                ++i;
            t.kind = Tok::Param;
            t.text = std::string(sql.substr(s, i - s));
        } else {
            // Pairs are tried first. Any other character, unknown ones such as '@' included,
            // becomes a one-character operator; at the last character substr yields a single
            // character and matches no pair.
            static const char* const two[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>", ".."};
            t.kind = Tok::Op;
            for (const char* o : two) {
                if (sql.substr(i, 2) == o) {
                    t.text = o;
                    break;
                }
            }
            if (t.text.empty()) t.text = std::string(1, static_cast<char>(c));
            i += t.text.size();
        }
        out.push_back(std::move(t));
    }
}

} // namespace zanto::db::dialect
