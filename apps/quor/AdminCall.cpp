/*
 * Sends one blocking HTTPS request with libcurl and reduces its outcome to a string, empty for
 * success. CallAdmin turns down a missing token or user before any network work, fills the user id
 * into the body, then performs the call on a handle of its own and reads the status. Collect
 * gathers the response body, which reaches the caller only inside the error text.
 */
#include "apps/quor/AdminCall.h"

#include <curl/curl.h>

#include <memory>

namespace Quor::Program {

namespace {

// libcurl may deliver one response in several pieces, so each is appended; returning another count
// than size * count would abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

std::string WithUser(std::string body, const std::string& userId) {
    const std::string mark = "$user";
    // The search resumes behind the inserted id, so an id containing "$user" is not expanded again
    // and the loop ends.
    for (auto at = body.find(mark); at != std::string::npos; at = body.find(mark, at + userId.size()))
        body.replace(at, mark.size(), userId);
    return body;
}

} // namespace

std::string CallAdmin(const AdminAccess& access, const std::string& method, const std::string& path,
                      const std::string& body, const std::string& userId) {
    if (access.token.empty())
        return "no admin token for the server (quor --server-admin-token TOKEN, or QUOR_SERVER_ADMIN_TOKEN)";
    const bool needsUser = body.find("$user") != std::string::npos;
    if (needsUser && userId.empty()) return "$user: the app has no user yet (run the first launch before)";
    const std::string sent = WithUser(body.empty() && method == "POST" ? "{}" : body, userId);

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    if (!easy) return "no HTTP client";
    CURL* c = easy.get();
    const std::string url = access.url + path;
    const std::string header = "X-Admin-Token: " + access.token;
    curl_slist* headers = curl_slist_append(nullptr, header.c_str());
    headers = curl_slist_append(headers, "Content-Type: application/json");
    // libcurl keeps only the pointer to this list, so it must live until the transfer is over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owned(headers, &curl_slist_free_all);
    std::string answer;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!access.ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, access.ca.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
    if (method == "POST") {
        // POSTFIELDS is not copied either: `sent` has to outlive curl_easy_perform.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, sent.c_str());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(sent.size()));
    }
    if (const CURLcode code = curl_easy_perform(c); code != CURLE_OK)
        return std::string("the server's admin call failed: ") + curl_easy_strerror(code);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error such as 404 still ends in CURLE_OK, so the status needs its own check.
    if (status != 200) return "the server answered " + std::to_string(status) + ": " + answer;
    return "";
}

} // namespace Quor::Program
