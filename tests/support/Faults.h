#pragma once
// What a failed operation ended with, read for checks: its exception's type and text, and the
// status and error body a service failure carries. Header-only.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "api/net/HttpExceptions.h"
#include "api/records/AccountRecords.h"
#include "core/AsyncOperation.h"

namespace QuorTest {

// The text of the exception `op` faulted with; "<not faulted>" when it did not, "<unknown>" for
// anything that is no std::exception.
inline std::string FaultOf(const Quor::AsyncOperation<>& op) {
    if (!op.isFaulted() || !op.exception()) return "<not faulted>";
    try {
        std::rethrow_exception(op.exception());
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {}
    return "<unknown>";
}

// True when `op` faulted with an E; its text goes to `message` when given.
template <class E>
bool FaultedWith(const Quor::AsyncOperation<>& op, std::string* message = nullptr) {
    if (!op.isFaulted() || !op.exception()) return false;
    try {
        std::rethrow_exception(op.exception());
    } catch (const E& e) {
        if (message) *message = e.what();
        return true;
    } catch (...) {
        return false;
    }
}

// The status and error body of a service failure. Status 0: no exception; -1: another exception,
// whose text is in `message`.
struct ServiceFailure {
    int status = 0;
    std::shared_ptr<const Quor::Model::Data::ErrorData> error;
    std::string message;
};

inline ServiceFailure ServiceFailureOf(const std::exception_ptr& exception) {
    if (!exception) return {};
    try {
        std::rethrow_exception(exception);
    } catch (const Quor::Net::Http::ServiceFailedException& e) {
        return {e.statusCode(), e.error(), e.what()};
    } catch (const std::exception& e) {
        return {-1, nullptr, e.what()};
    } catch (...) {
        return {-1, nullptr, "<unknown>"};
    }
}

inline ServiceFailure ServiceFailureOf(const Quor::AsyncOperation<>& op) {
    return op.isFaulted() ? ServiceFailureOf(op.exception()) : ServiceFailure{};
}

} // namespace QuorTest
