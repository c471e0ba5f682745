#pragma once
// The cancellation error: an operation that ends with it (or with anything derived from it) is
// Canceled rather than Faulted.

#include <exception>
#include <stdexcept>
#include <string>

namespace Quor {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

// True when error is an OperationCanceledException or derived from it.
inline bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Quor
