/*
 * Keeps a query's SQL as a list of lines. Every edit changes lines_ and then goes through Changed.
 * Outside an update, Changed calls the owner's callback at once. Between BeginUpdate and EndUpdate
 * it only marks a change as pending, and the outermost EndUpdate then calls the callback once.
 */
#include "platform/db/sql_lines.h"

#include <stdexcept>

namespace zanto {

std::string TSqlLines::Text() const {
    std::string out;
    for (const auto& l : lines_) {
        out += l;
        out += '\n';
    }
    return out;
}

void TSqlLines::SetText(std::string_view text) {
    lines_.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR directly followed by LF counts as one break, so "a\r\nb" gives lines "a" and "b"
        // and no empty line between them; a lone CR or a lone LF also ends a line.
        if (text[i] == '\r' || text[i] == '\n') {
            lines_.emplace_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    // Only text after the last break becomes an extra line, so "a\n" gives just "a", which Text
    // turns back into "a\n"; empty text gives no lines.
    if (start < text.size()) lines_.emplace_back(text.substr(start));
    Changed();
}

void TSqlLines::Add(std::string_view line) {
    lines_.emplace_back(line);
    Changed();
}

void TSqlLines::Insert(std::size_t index, std::string_view line) {
    if (index > lines_.size()) throw std::out_of_range("TSqlLines::Insert");
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::string(line));
    Changed();
}

void TSqlLines::Delete(std::size_t index) {
    if (index >= lines_.size()) throw std::out_of_range("TSqlLines::Delete");
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    Changed();
}

void TSqlLines::Set(std::size_t index, std::string_view line) {
    lines_.at(index) = std::string(line);
    Changed();
}

void TSqlLines::Clear() {
    lines_.clear();
    Changed();
}

void TSqlLines::EndUpdate() {
    // Only the outermost EndUpdate calls back, and only if some change came in meanwhile; an
    // EndUpdate with no open update does nothing.
    if (updating_ > 0 && --updating_ == 0 && pending_) {
        pending_ = false;
        if (onChange_) onChange_();
    }
}

void TSqlLines::Changed() {
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    if (onChange_) onChange_();
}

} // namespace zanto
