/*
 * Converts between UTF-8 and code points, measures and validates sequences, maps and compares case
 * for ASCII and Latin-1 letters, trims, replaces, splits, and escapes control bytes for display.
 * Utf8ToU32 checks only the bit patterns of lead and continuation bytes, while Utf8SequenceLength
 * also refuses overlong forms, surrogates and values above U+10FFFF; TextoLegivel uses the
 * stricter one. MapCase and SameText work on bytes while the text is ASCII, and decode through
 * Utf8ToU32 only when they meet a byte of 0x80 or more.
 */
#include "platform/core/text.h"

namespace zanto {

// The lead byte sets the length and its payload bits, and each continuation byte shifts in six
// more bits: C3 A7 gives 3<<6 | 0x27 = 0xE7 (ç).
std::u32string Utf8ToU32(std::string_view s) {
    std::u32string out;
    // There are never more code points than bytes, so this reservation is an upper bound.
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07;
            len = 4;
        } else {
            // A byte that leads nothing becomes U+FFFD, and only that byte is skipped, so the next
            // byte is tried as a lead.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text yields U+FFFD for its lead, and each of its
        // remaining bytes is then replaced in turn.
        if (i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            // Continuation bytes must match 10xxxxxx; on a mismatch only the lead is consumed, and
            // the stray byte is decoded next.
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Picks 1 to 4 bytes by the code point's range: U+00E7 becomes 0xC0|3 = C3, then 0x80|0x27 = A7.
std::string U32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Reads s[i] unchecked, so i must be below s.size(); bytes 80 to C1 and F5 to FF start no sequence
// and give 0.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    unsigned char min = 0x80, max = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) min = 0xA0; // overlong
        if (c == 0xED) max = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) min = 0x90; // overlong
        if (c == 0xF4) max = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    // The second byte's range is narrowed per lead, so E0 80 80 (overlong) and ED A0 80
    // (surrogate) both give 0.
    if (i + n > s.size() || b(i + 1) < min || b(i + 1) > max) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

// Counts the bytes that are not continuation bytes, without validating: "ção" is the 5 bytes 63 C3
// A7 C3 A3 6F, of which 3 are counted.
std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {
// Latin-1 lower-case letters sit 32 above their capitals; 0xF7 (÷) is skipped, ß (0xDF) is below
// the range and left as it is, and ÿ maps outside Latin-1 to U+0178.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    return c;
}
// The inverse of Upper, skipping 0xD7 (×).
char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}
// Pure ASCII is mapped byte by byte without decoding; otherwise the whole text goes through
// Utf8ToU32, so an invalid byte comes back as the three bytes of U+FFFD.
template <class F> std::string MapCase(std::string_view s, F f) {
    bool ascii = true;
    for (unsigned char c : s)
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        std::string out(s);
        for (auto& ch : out)
            ch = static_cast<char>(f(static_cast<unsigned char>(ch)));
        return out;
    }
    std::u32string u = Utf8ToU32(s);
    for (auto& c : u)
        c = f(c);
    return U32ToUtf8(u);
}
} // namespace

std::string UpperCase(std::string_view s) { return MapCase(s, Upper); }
std::string LowerCase(std::string_view s) { return MapCase(s, Lower); }
// Compares in place: names are looked up by this on every statement, so it
// must not allocate. Case pairs of ASCII and Latin-1 have the same UTF-8
// length, so texts of different lengths never match.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // While both bytes are ASCII, their upper cases are compared directly.
        if (x < 0x80 && y < 0x80) {
            if (x >= 'a' && x <= 'z') x -= 32;
            if (y >= 'a' && y <= 'z') y -= 32;
            if (x != y) return false;
            continue;
        }
        // A multi-byte character on either side: compare the rest by code points.
        std::u32string ua = Utf8ToU32(a.substr(i)), ub = Utf8ToU32(b.substr(i));
        // The bytes before i already matched, so only the rest is decoded; its code points must
        // agree one for one after Upper.
        if (ua.size() != ub.size()) return false;
        for (std::size_t k = 0; k < ua.size(); ++k)
            if (Upper(ua[k]) != Upper(ub[k])) return false;
        return true;
    }
    return true;
}

// Every byte up to 0x20 counts as blank, control characters included, while non-ASCII spaces are
// kept; an all-blank input gives an empty string.
std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position, so the text is returned unchanged.
    if (from.empty()) return std::string(s);
    std::string out;
    std::size_t pos = 0;
    // Matches are non-overlapping and taken left to right, and the replacement is never rescanned:
    // ReplaceAll("aaa", "aa", "b") gives "ba".
    while (true) {
        std::size_t hit = s.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

// Always returns at least one part and keeps empty fields: "a;;b;" gives "a", "", "b", "", and an
// empty text gives one empty part.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = s.find(sep, pos);
        if (hit == std::string_view::npos) {
            parts.emplace_back(s.substr(pos));
            break;
        }
        parts.emplace_back(s.substr(pos, hit - pos));
        pos = hit + 1;
    }
    return parts;
}

// ASCII controls and DEL are escaped, printable ASCII passes through, and each valid multi-byte
// sequence is copied whole; an invalid byte is escaped alone and the scan resumes at the next
// byte.
std::string TextoLegivel(std::string_view s) {
    static const char* const hex = "0123456789ABCDEF";
    auto escapa = [](std::string& out, unsigned v) {
        out += "\\x";
        out += hex[(v >> 4) & 0xF];
        out += hex[v & 0xF];
    };
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                escapa(out, c);
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The strict check keeps an overlong or surrogate sequence from reaching the output as raw
        // bytes.
        const std::size_t n = Utf8SequenceLength(s, i);
        if (n == 0) {
            escapa(out, c);
            ++i;
            continue;
        }
        // U+0080..U+009F are the two bytes C2 80..C2 9F.
        if (n == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0)
            escapa(out, static_cast<unsigned char>(s[i + 1]));
        else
            out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace zanto
