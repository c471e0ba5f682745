#include "api/net/CurlHandles.h"

#include <curl/curl.h>

namespace Quor::Net::Http {

void EasyHandleFree::operator()(CURL* handle) const { curl_easy_cleanup(handle); }
void MultiHandleFree::operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
void ShareHandleFree::operator()(CURLSH* handle) const { curl_share_cleanup(handle); }
void HeaderListFree::operator()(curl_slist* list) const { curl_slist_free_all(list); }
void MimeFree::operator()(curl_mime* mime) const { curl_mime_free(mime); }

void Append(HeaderList& list, const char* line) {
    // The head changes only when the list was empty; a null answer leaves the list untouched.
    curl_slist* head = curl_slist_append(list.get(), line);
    if (head && !list) list.reset(head);
}

} // namespace Quor::Net::Http
