#pragma once
// Owners of libcurl's handles and lists: each frees what it holds with the call libcurl pairs
// with making it. The header keeps curl.h out of its includers.

#include <memory>

typedef void CURL;
typedef void CURLM;
typedef void CURLSH;
struct curl_slist;
struct curl_mime;

namespace Quor::Net::Http {

struct EasyHandleFree {
    void operator()(CURL* handle) const;
};
struct MultiHandleFree {
    void operator()(CURLM* handle) const;
};
struct ShareHandleFree {
    void operator()(CURLSH* handle) const;
};
struct HeaderListFree {
    void operator()(curl_slist* list) const;
};
struct MimeFree {
    void operator()(curl_mime* mime) const;
};

using EasyHandle = std::unique_ptr<CURL, EasyHandleFree>;
using MultiHandle = std::unique_ptr<CURLM, MultiHandleFree>;
using ShareHandle = std::unique_ptr<CURLSH, ShareHandleFree>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListFree>;
using Mime = std::unique_ptr<curl_mime, MimeFree>;

// Adds a line at the end of the list; on failure (out of memory) the list stays as it was.
void Append(HeaderList& list, const char* line);

} // namespace Quor::Net::Http
