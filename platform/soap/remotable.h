// The SOAP runtime's object side: the remotable base of every data-contract
// class, the decimal and date-time holders and the base of service interfaces.
//
// Nothing here knows a binding. A data-contract object owns the objects it
// holds; the destruction hook lets a test see in which order a tree of them
// is freed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zanto::soap {

struct TypeInfo;
class TRemotable;

// A scope that frees the remotable objects made in it. While one is active
// on a thread, every remotable object that thread makes joins the innermost
// active context; the object leaves it when it is destroyed or when a holder
// takes it (a generated setter, an array setter, ObjectOps::set, ReadXml's
// root). At its end the context frees the objects still in it. Each object
// belongs to at most one holder at a time, so an object kept past the end
// goes to a holder first. Nothing in the library opens one.
class TDataContext {
public:
    TDataContext();
    ~TDataContext();
    TDataContext(const TDataContext&) = delete;
    TDataContext& operator=(const TDataContext&) = delete;

    // This thread's innermost active context, or null.
    static TDataContext* Active();
    // The objects in it now.
    std::size_t Count() const;

private:
    friend class TRemotable;
    void Join(TRemotable* o);
    void Leave(TRemotable* o);

    mutable std::mutex mutex_;
    std::unordered_set<TRemotable*> objects_;
    TDataContext* outer_;
};

class TRemotable {
public:
    TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    virtual ~TRemotable();

    // Out of its data context, if it is in one: a holder has taken it.
    void LeaveDataContext();

    // The class's own description (members, kind); generated classes answer
    // their own, the holders theirs.
    virtual const TypeInfo& ClassType() const = 0;

    // Called with every remotable object as its base part is destroyed, that
    // is after the members it owned were freed. Tests only; empty by default.
    using DestroyHook = std::function<void(const TRemotable*)>;
    static void SetDestroyHook(DestroyHook hook);

private:
    friend class TDataContext;
    // Written under the context's lock; atomic, as the object may be
    // destroyed on another thread than its context's.
    std::atomic<TDataContext*> context_{nullptr};
};

// What a holder does with each object it takes.
inline void TakeOut(TRemotable* o) {
    if (o) o->LeaveDataContext();
}
template <class T> void TakeOutItems(const std::vector<std::unique_ptr<T>>& items) {
    for (const auto& item : items)
        TakeOut(item.get());
}

// An xs:decimal kept as its canonical text, so no digit is lost to binary
// floating point. Watch out: "1.50" and "1.5" are one value and one text.
class TXSDecimal : public TRemotable {
public:
    TXSDecimal() = default;
    explicit TXSDecimal(std::string_view text) { SetDecimalString(text); }
    // Throws std::invalid_argument for text that is not an xs:decimal.
    void SetDecimalString(std::string_view text);
    const std::string& DecimalString() const { return text_; }
    const TypeInfo& ClassType() const override;
    static const TypeInfo& StaticType();

private:
    std::string text_ = "0";
};

// An xs:dateTime: date, time, fraction of a second (as its digits) and an
// optional offset from UTC in minutes ("Z" is 0). No zone is applied: the
// value writes back as it was read.
class TXSDateTime : public TRemotable {
public:
    TXSDateTime() = default;
    explicit TXSDateTime(std::string_view text) { SetXSDateTime(text); }
    // Throws std::invalid_argument for text that is not an xs:dateTime.
    void SetXSDateTime(std::string_view text);
    std::string NativeToXS() const;

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    const std::string& FractionDigits() const { return fraction_; }
    std::optional<int> OffsetMinutes() const { return offset_; }

    const TypeInfo& ClassType() const override;
    static const TypeInfo& StaticType();

private:
    int year_ = 1, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
    std::string fraction_;
    std::optional<int> offset_;
};

// Frees an owning array's items from the first to the last, each slot
// cleared before its item goes, then empties the array.
template <class T> void FreeItems(std::vector<std::unique_ptr<T>>& items) {
    for (auto& slot : items)
        delete slot.release();
    items.clear();
}

// The base of every service interface. Nothing in the library calls one.
class IInvokable {
public:
    virtual ~IInvokable() = default;
};

} // namespace zanto::soap
