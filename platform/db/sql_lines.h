// SQL text kept as lines, as the query components keep it.
//
// Text() gives every line followed by a line break; SetText splits on CR LF,
// LF or CR, and a final line break adds no empty line, so Text and SetText
// round-trip. Every change tells the owner (the query closes and rebuilds its
// parameters); BeginUpdate/EndUpdate fold a series of changes into one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zanto {

class TSqlLines {
public:
    TSqlLines() = default;
    explicit TSqlLines(std::function<void()> onChange) : onChange_(std::move(onChange)) {}
    TSqlLines(const TSqlLines&) = delete;
    TSqlLines& operator=(const TSqlLines&) = delete;
    // Replaces the whole text.
    TSqlLines& operator=(std::string_view text) {
        SetText(text);
        return *this;
    }

    std::string Text() const;
    void SetText(std::string_view text);
    void Add(std::string_view line);
    void Insert(std::size_t index, std::string_view line);
    void Delete(std::size_t index);
    void Set(std::size_t index, std::string_view line);
    void Clear();
    std::size_t Count() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](std::size_t index) const { return lines_.at(index); }
    const std::vector<std::string>& Lines() const { return lines_; }

    void BeginUpdate() { ++updating_; }
    void EndUpdate();

private:
    void Changed();
    std::vector<std::string> lines_;
    std::function<void()> onChange_;
    int updating_ = 0;
    bool pending_ = false;
};

} // namespace zanto
