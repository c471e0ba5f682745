#include "api/net/CurlMulti.h"

#include <curl/curl.h>

#include "api/net/WebRequest.h"

namespace Quor::Net::Http {

CurlMulti& CurlMulti::Instance() {
    static CurlMulti instance;
    return instance;
}

CurlMulti::CurlMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

CurlMulti::~CurlMulti() {
    _registration.Reset();
    curl_multi_cleanup(_multi);
}

void CurlMulti::Add(WebRequest& request) {
    curl_multi_add_handle(_multi, request._easy);
    request._inMulti = true;
    ++_transfers;
}

void CurlMulti::Remove(WebRequest& request) {
    if (!request._inMulti) return;
    curl_multi_remove_handle(_multi, request._easy);
    request._inMulti = false;
    --_transfers;
}

void CurlMulti::Pump() {
    if (_transfers == 0) return;
    int running = 0;
    curl_multi_perform(_multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        WebRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        CURLcode code = message->data.result;
        if (request) {
            Remove(*request);
            request->OnFinished(code);
        }
    }
}

void CurlMulti::Wait(int timeoutMs) {
    if (_transfers == 0) return;
    curl_multi_poll(_multi, nullptr, 0, timeoutMs, nullptr);
}

void CurlMulti::AttachToRuntime() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (_attached == &runtime && _registration.active()) return;
    _attached = &runtime;
    _registration = runtime.AddPhaseHandler(Engine::FramePhase::Update, [this] { Pump(); });
}

} // namespace Quor::Net::Http
