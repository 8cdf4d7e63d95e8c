#pragma once
// A value or the message saying why there is none. Loaders return these instead of throwing, so a bad
// file never unwinds through a frame.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

struct Failure {
    std::string message;
};

// return Fail("levels/12.json: ...");
inline Failure Fail(std::string message) {
    return Failure{std::move(message)};
}

namespace result_detail {
// Reading the value of a failed result is a programming error: it aborts with the message.
[[noreturn]] void ValueOfFailure(const std::string& error);
} // namespace result_detail

template <class T> class [[nodiscard]] Result {
public:
    template <class U = T>
    requires std::is_convertible_v<U&&, T> Result(U&& value) : value_(std::forward<U>(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return Checked(); }
    const T& value() const& { return const_cast<Result*>(this)->Checked(); }
    T&& value() && { return std::move(Checked()); }
    T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }

    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    T& Checked() {
        if (!value_) result_detail::ValueOfFailure(error_);
        return *value_;
    }

    std::optional<T> value_;
    std::string error_;
};

template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

} // namespace engine
