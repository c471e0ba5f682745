/*
 * Carries several failures as one throwable error with a fixed text of its own, so the causes are
 * found only through the stored pointers.
 */
#pragma once
// An error that wraps a list of others; innerException() is the first of them.

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Quor {

class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions)
        : std::runtime_error("One or more errors occurred."), _innerExceptions(std::move(innerExceptions)) {}
    explicit AggregateException(std::exception_ptr innerException)
        : AggregateException(std::vector<std::exception_ptr>{std::move(innerException)}) {}

    const std::vector<std::exception_ptr>& innerExceptions() const { return _innerExceptions; }
    // Null for an empty list, so test it before rethrowing. AsyncOperation's HandleError keeps
    // just this first error and drops the others.
    std::exception_ptr innerException() const { return _innerExceptions.empty() ? nullptr : _innerExceptions.front(); }

private:
    std::vector<std::exception_ptr> _innerExceptions;
};

} // namespace Quor
