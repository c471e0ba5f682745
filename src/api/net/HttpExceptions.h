#pragma once
// The faults with which a request ends above and below the transport.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quor::Model::Data {
struct ErrorData;
}

namespace Quor::Net::Http {

// The status's name in PascalCase ("NotFound" for 404), nullopt for a status without a name.
std::optional<std::string> HttpStatusName(int statusCode);
// "Status Code: NotFound(404)", or "Status Code: 599(599)" for a status without a name.
std::string StatusCodeMessage(int statusCode);

// A transport failure, or a failure to read what the transport delivered.
class WebException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RequestTimeoutException : public std::runtime_error {
public:
    explicit RequestTimeoutException(const std::string& uri) : std::runtime_error("Request timeout: " + uri) {}
};

class ArgumentException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(std::move(paramName)) {
    }
    const std::string& paramName() const { return _paramName; }

private:
    std::string _paramName;
};

class ObjectDisposedException : public std::logic_error {
public:
    explicit ObjectDisposedException(std::string objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          _objectName(std::move(objectName)) {}
    const std::string& objectName() const { return _objectName; }

private:
    std::string _objectName;
};

class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A request the service refuses to build (for example an empty id in a path); nothing is sent.
class InvalidRequestException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

// A server certificate rejected by the pin check; carries the certificate as DER bytes.
class CertificateCheckFailedException : public std::runtime_error {
public:
    explicit CertificateCheckFailedException(std::vector<std::uint8_t> data)
        : std::runtime_error("Unknown Error"), _data(std::move(data)) {}
    const std::vector<std::uint8_t>& data() const { return _data; }
    void Dispose() {
        _data.clear();
        _data.shrink_to_fit();
    }

private:
    std::vector<std::uint8_t> _data;
};

// The fault of an answer outside 2xx whose body was JSON or empty.
class ServiceFailedException : public std::runtime_error {
public:
    ServiceFailedException(int statusCode, std::shared_ptr<const Model::Data::ErrorData> error)
        : std::runtime_error(StatusCodeMessage(statusCode)), _statusCode(statusCode), _error(std::move(error)) {}
    int statusCode() const { return _statusCode; }
    // Null when the body was empty or JSON null.
    const std::shared_ptr<const Model::Data::ErrorData>& error() const { return _error; }

private:
    int _statusCode;
    std::shared_ptr<const Model::Data::ErrorData> _error;
};

} // namespace Quor::Net::Http
