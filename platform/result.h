// Results of operations on outside input: a value, or the reason there is none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

template <class T>
struct Result {
    std::optional<T> value;
    std::string error;  // set when there is no value

    explicit operator bool() const { return value.has_value(); }

    static Result Success(T v) { return Result{std::move(v), {}}; }
    static Result Failure(std::string why) { return Result{std::nullopt, std::move(why)}; }
};

// The outcome of an action that yields nothing but can fail.
struct Status {
    std::string error;  // empty on success

    explicit operator bool() const { return error.empty(); }

    static Status Ok() { return {}; }
    static Status Failed(std::string why) { return Status{std::move(why)}; }
};

}  // namespace platform
