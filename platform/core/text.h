// Small UTF-8 text helpers shared by every layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zanto {

// Upper case of ASCII and Latin-1 letters (à → À, ç → Ç) in UTF-8, as the
// database folds them; other characters unchanged. Independent of locale.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);

// Decode and encode UTF-8 code points; invalid bytes decode as U+FFFD.
std::u32string Utf8ToU32(std::string_view s);
std::string U32ToUtf8(std::u32string_view s);
// Number of code points.
std::size_t Utf8Length(std::string_view s);
// Length of the well-formed UTF-8 sequence that starts at s[i] (1 to 4); 0
// when the byte there starts none (a stray Latin-1 byte, a cut sequence, an
// overlong form, a surrogate, a code point above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);

std::string Trim(std::string_view s);
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);
std::vector<std::string> Split(std::string_view s, char sep);

// A text quoted from a received file, fit for a message or a terminal: C0
// and C1 control characters and DEL as "\xNN" (ESC as "\x1B", NUL as
// "\x00"), a byte that starts no UTF-8 sequence as "\xNN" too; the rest as
// it is.
std::string TextoLegivel(std::string_view s);

} // namespace zanto
