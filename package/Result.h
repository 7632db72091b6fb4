#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace kivra::package {

// Success, or a one-line message for the user. Nothing in the file layer
// throws; every failure comes back as a value.
class Status {
public:
    static Status success() { return Status(); }
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    Status() = default;
    explicit Status(std::string message) : error_(std::move(message)) {
        if (error_.empty())
            error_ = "unknown error";
    }
    std::string error_;
};

// A value, or the message of the failure that prevented it.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status failure) : error_(failure.ok() ? "unknown error" : failure.error()) {}

    bool ok() const { return value_.has_value(); }
    const std::string& error() const { return error_; }
    // Only after ok(): a failed result holds no value (checked in debug builds).
    T& value() {
        assert(value_.has_value() && "value() of a failed Result");
        return *value_;
    }
    const T& value() const {
        assert(value_.has_value() && "value() of a failed Result");
        return *value_;
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::optional<T> value_;
    std::string error_;
};

} // namespace kivra::package
