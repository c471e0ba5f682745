/*
 * Waits for the inner filter's outcome and decides whether to pass it on, repair and re-send, or
 * report it and throw. CoSend makes that decision; FingerPrintCheckFailed and TryToConnect do the
 * two repairs, fetching new data through the hooks, storing it in ApplicationConfig and sending
 * the same request object through SendRequestAsync again. A property on the request limits the
 * fingerprint repair, and a flag on the filter limits the login. Cancellation is passed on without
 * a report.
 */
#include "api/net/HttpErrorHandlingFilter.h"

#include "api/net/ErrorHandler.h"
#include "api/net/FingerPrintCheckHandler.h"
#include "api/net/HttpExceptions.h"
#include "core/ApplicationConfig.h"
#include "core/AsyncOperationRunner.h"
#include "core/OperationCanceledException.h"

namespace Quor::Net::Http::Filters {

using Model::Data::AccessTokenData;
using Model::Data::ErrorData;
using Model::Data::SystemDataData;

namespace {

using Response = std::shared_ptr<HttpResponseMessage>;

// rethrow_exception must not be given a null pointer, so an operation that ended without an
// exception counts as cancelled.
std::exception_ptr OutcomeOf(const AsyncOperation<>& operation) {
    return operation.exception() ? operation.exception() : std::make_exception_ptr(OperationCanceledException());
}

bool UriContains(const HttpRequestMessage& request, std::string_view part) {
    return request.uri() && request.uri()->ToString().find(part) != std::string::npos;
}

// The pin handler stores its last rejection, and CoPoll reads it after a failed transfer. A fresh
// handler starts without one, so nothing of the failed attempt carries over to the re-send. Other
// kinds of handler are kept.
void RenewCertificateHandler(HttpRequestMessage& request) {
    if (dynamic_cast<FingerPrintCheckHandler*>(request.certificateHandler.get()))
        request.certificateHandler = std::make_shared<FingerPrintCheckHandler>();
}

// Clears the reconnect flag however the reconnect ends, also when its task is dropped.
struct TryingConnectGuard {
    // Keeps the filter alive until the destructor has written through the flag pointer, which
    // points into it.
    std::shared_ptr<HttpErrorHandlingFilter> filter;
    bool* flag;
    ~TryingConnectGuard() { *flag = false; }
};

} // namespace

HttpErrorHandlingFilter::Hooks& HttpErrorHandlingFilter::hooks() {
    static Hooks table;
    return table;
}

std::shared_ptr<ResponseOperation> HttpErrorHandlingFilter::SendRequestAsync(
    std::shared_ptr<HttpRequestMessage> request, CancellationToken cancellationToken) {
    // The coroutine holds this pointer, so the filter survives while a request is waiting.
    auto self = weak_from_this().lock();
    if (!self) // not owned by a shared_ptr: no reconnect, only the plain chain
        return _innerFilter->SendRequestAsync(std::move(request), std::move(cancellationToken));
    return AsyncOperationRunner::Run<Response>(CoSend(std::move(self), std::move(request), cancellationToken));
}

Engine::Routine HttpErrorHandlingFilter::CoSend(std::shared_ptr<HttpErrorHandlingFilter> self,
                                                std::shared_ptr<HttpRequestMessage> request,
                                                CancellationToken cancellationToken) {
    auto operation = self->_innerFilter->SendRequestAsync(request, cancellationToken);
    co_yield operation;
    if (operation->isCanceled()) std::rethrow_exception(OutcomeOf(*operation));

    if (operation->isFaulted()) {
        std::exception_ptr error = operation->exception();
        std::vector<std::uint8_t> certificate;
        bool rejected = false;
        try {
            std::rethrow_exception(error);
        } catch (CertificateCheckFailedException& pin) {
            rejected = true;
            certificate = pin.data();
            // The certificate bytes are copied out first because they are still needed for the
            // refresh request.
            pin.Dispose();
        } catch (...) {}
        // The mark is set by FingerPrintCheckFailed. A request that is rejected again with it goes
        // on to the error report below instead of starting another refresh.
        bool refreshed = request && request->ContainsCustomProperty(FingerPrintRefreshedKey);
        if (rejected && !refreshed && request) {
            auto refresh = AsyncOperationRunner::Run<Response>(
                FingerPrintCheckFailed(self, request, std::move(certificate), cancellationToken));
            co_yield refresh;
            // Not handed to ErrorHandler here: a re-sent request has come through this filter
            // itself and reported its own failure.
            if (!refresh->success()) std::rethrow_exception(OutcomeOf(*refresh));
            co_yield refresh->result();
            co_return;
        }
        if (request) ErrorHandler::HandleError(*request, error);
        std::rethrow_exception(error);
    }

    Response response = operation->result();
    if (!response || response->isSuccessStatusCode()) {
        co_yield response;
        co_return;
    }

    // Body and status are taken before Dispose, which releases the transfer that the body is read
    // from.
    std::string body = response->content ? response->content->ReadAsString() : std::string();
    int status = response->statusCode;
    response->Dispose();
    std::shared_ptr<ErrorData> record;
    try {
        record = ErrorData::FromJson(body);
    } catch (...) {
        // Not JSON (a storage service's XML, an HTML page): reported with the reader's fault.
        auto parseError = std::current_exception();
        if (request) ErrorHandler::HandleError(*request, parseError);
        std::rethrow_exception(parseError);
    }
    // The login request has a client and filter of its own, where this flag is not set, so the URI
    // test is what keeps a refused login from starting another login. The flag belongs to the
    // filter, not the request: other requests refused while a login runs are reported at once.
    if (record && !self->_isTryingConnect && record->IsUnauthorized() && request &&
        !UriContains(*request, "/connection")) {
        auto reconnect = AsyncOperationRunner::Run<Response>(TryToConnect(self, request, cancellationToken));
        co_yield reconnect;
        if (!reconnect->success()) std::rethrow_exception(OutcomeOf(*reconnect));
        co_yield reconnect->result();
        co_return;
    }
    // Also reached with a null record, so the exception may carry only the status.
    auto failed = std::make_exception_ptr(ServiceFailedException(status, record));
    if (request) ErrorHandler::HandleError(*request, failed);
    std::rethrow_exception(failed);
}

Engine::Routine HttpErrorHandlingFilter::TryToConnect(std::shared_ptr<HttpErrorHandlingFilter> self,
                                                      std::shared_ptr<HttpRequestMessage> request,
                                                      CancellationToken cancellationToken) {
    self->_isTryingConnect = true;
    TryingConnectGuard guard{self, &self->_isTryingConnect};

    std::shared_ptr<ConnectionOperation> connection;
    try {
        connection = hooks().getConnection();
    } catch (...) {
        // A throwing hook and a null result both become a faulted operation, so one failure path
        // below covers them.
        connection = ConnectionOperation::Fault(std::current_exception());
    }
    if (!connection) connection = ConnectionOperation::Fault(std::make_exception_ptr(WebException("no login")));
    co_yield connection;
    if (!connection->success()) {
        std::exception_ptr error = OutcomeOf(*connection);
        try {
            // Thrown only to look at its type: status 409 gets its own handling, and in each case
            // the same error is then passed on.
            std::rethrow_exception(error);
        } catch (const ServiceFailedException& failed) {
            if (failed.statusCode() == 409) ErrorHandler::HandleLoggedInWithOtherDevice();
        } catch (...) {}
        std::rethrow_exception(error);
    }
    std::string token = connection->result() ? connection->result()->accessToken.value_or("") : std::string();
    ApplicationConfig::SetAccessToken(token);
    // The same request object is sent again, so its own header needs the new token; storing the
    // token in the configuration does not change it.
    request->headers().Set("Authorization", "Bearer " + token);
    RenewCertificateHandler(*request);

    // Passes this filter again while the flag is set: a second expired token is reported.
    auto resent = self->SendRequestAsync(request, cancellationToken);
    co_yield resent;
    if (!resent->success()) std::rethrow_exception(OutcomeOf(*resent));
    co_yield resent->result();
}

Engine::Routine HttpErrorHandlingFilter::FingerPrintCheckFailed(std::shared_ptr<HttpErrorHandlingFilter> self,
                                                                std::shared_ptr<HttpRequestMessage> request,
                                                                std::vector<std::uint8_t> certificate,
                                                                CancellationToken cancellationToken) {
    std::shared_ptr<SystemDataOperation> systemData;
    try {
        systemData = hooks().postSystemData(std::move(certificate));
    } catch (...) {
        systemData = SystemDataOperation::Fault(std::current_exception());
    }
    if (!systemData)
        systemData = SystemDataOperation::Fault(std::make_exception_ptr(WebException("no fingerprint refresh")));
    co_yield systemData;
    if (!systemData->success()) std::rethrow_exception(OutcomeOf(*systemData));
    // Null entries are skipped, and the resulting list replaces the configured one as a whole.
    std::vector<std::string> list;
    if (systemData->result() && systemData->result()->data)
        for (const auto& entry : *systemData->result()->data)
            if (entry) list.push_back(*entry);
    ApplicationConfig::SetFingerPrints(std::move(list));
    RenewCertificateHandler(*request);
    // Must be set before the re-send, because CoSend reads it when that attempt fails; without it
    // a certificate that keeps being rejected would be refreshed endlessly.
    request->properties().Set(FingerPrintRefreshedKey, true);

    // This path leaves the login flag as it is, so the re-sent request can still trigger a login
    // if its token is refused.
    auto resent = self->SendRequestAsync(request, cancellationToken);
    co_yield resent;
    if (!resent->success()) std::rethrow_exception(OutcomeOf(*resent));
    co_yield resent->result();
}

} // namespace Quor::Net::Http::Filters
