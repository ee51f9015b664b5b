/*
 * Carries either a value or an error message out of a call. Functions return a plain value or
 * Fail(...), and the implicit constructors turn both into a Result that callers test before use.
 */
#pragma once
// Result of loading and I/O: a value or a message that names the file and the reason.
#include <optional>
#include <string>
#include <utility>

namespace core {

// A type of its own, so Result<std::string> can tell a message from a value.
struct Error {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Needs ok() first: on a failed result this dereferences an empty optional, which is undefined
  // behaviour.
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  const std::string& error() const { return error_; }
  T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }

 private:
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error.message)), failed_(true) {}
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  // Kept apart from the message, so a failure with empty text still counts.
  bool failed_ = false;
};

inline Error Fail(std::string message) { return Error{std::move(message)}; }

}  // namespace core
