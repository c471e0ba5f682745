#pragma once
// A JSON body over another content, parsed at most once: the first typed read (the JSON filter's
// check) is kept and every later read returns that same object. Reads parse the body where it
// lies, without copying it.

#include <any>
#include <memory>
#include <typeinfo>

#include "api/net/HttpContent.h"
#include "api/net/JsonCodec.h"
#include "core/AsyncOperation.h"

namespace Quor::Net::Http {

class HttpJsonContent : public ChainedHttpContentBase {
public:
    explicit HttpJsonContent(std::shared_ptr<IHttpContent> innerContent);

    const std::vector<std::uint8_t>& ReadAsBytes() override { return Inner().ReadAsBytes(); }
    std::string ReadAsString() override;
    std::int64_t GetFileSize() override { return 0; }
    void Dispose() override;

    // Parses with `type` unless a result is cached; returns the cached std::shared_ptr<T> as std::any.
    const std::any& ReadAsObject(const ResponseType& type);
    // std::bad_any_cast when the cached object is not a T.
    template <typename T>
    std::shared_ptr<T> ReadAsObject() {
        return std::any_cast<const std::shared_ptr<T>&>(ReadAsObject(ResponseType::Of<T>()));
    }
    // Already completed: Success with the object, or Faulted with the parser's exception.
    template <typename T>
    std::shared_ptr<AsyncOperation<std::shared_ptr<T>>> ReadAsObjectAsync() {
        try {
            return AsyncOperation<std::shared_ptr<T>>::Success(ReadAsObject<T>());
        } catch (...) {
            return AsyncOperation<std::shared_ptr<T>>::Fault(std::current_exception());
        }
    }

private:
    std::any _resultCache;
};

} // namespace Quor::Net::Http
