// The clipboard: text put there for the user to paste elsewhere (the error
// display's technical details).
#pragma once

#include <string>

namespace zanto::io {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
};

// The desktop's clipboard through Qt. Needs the application object (a
// QGuiApplication); without one both calls raise zanto::Exception.
class QtClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::string Text() const override;
};

// A clipboard of its own, for tests.
class MemoryClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string Text() const override { return text_; }

private:
    std::string text_;
};

// The process-wide clipboard; a QtClipboard until another is installed.
Clipboard& CurrentClipboard();
// Installs a clipboard the caller keeps alive, or the production one again
// for nullptr; returns the one it replaces.
Clipboard* SetClipboard(Clipboard* clipboard);

class ScopedClipboard {
public:
    explicit ScopedClipboard(Clipboard& clipboard) : previous_(SetClipboard(&clipboard)) {}
    ~ScopedClipboard() { SetClipboard(previous_); }
    ScopedClipboard(const ScopedClipboard&) = delete;
    ScopedClipboard& operator=(const ScopedClipboard&) = delete;

private:
    Clipboard* previous_;
};

} // namespace zanto::io
