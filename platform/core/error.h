// The error types every layer raises.
//
// EAbort is the silent abort: the dispatcher swallows it and no display shows
// it. EDatabaseError carries the Oracle-style text "ORA-nnnnn: text" so the
// error display can look the code up.
#pragma once

#include <stdexcept>
#include <string>

namespace zanto {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    const std::string message() const { return what(); }
};

// Silent abort: stops an operation without any message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// Text that does not convert to a number or date, an impossible date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EDatabaseError : public Exception {
public:
    // code 0: an error of the database layer itself, not of the server.
    EDatabaseError(int oraCode, const std::string& text);
    explicit EDatabaseError(const std::string& text) : Exception(text), code_(0) {}
    int oraCode() const { return code_; }

private:
    int code_;
};

// Formats "ORA-" + five digits + ": " + text.
std::string OraMessage(int code, const std::string& text);

// Raises the silent abort.
[[noreturn]] void Abort();

} // namespace zanto
