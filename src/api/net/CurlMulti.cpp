#include "api/net/CurlMulti.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

#include "api/net/WebRequest.h"

namespace Quor::Net::Http {

namespace {

using Finished = std::vector<std::pair<WebRequest*, int>>;

Finished::iterator FindFinished(Finished& finished, const WebRequest* request) {
    return std::find_if(finished.begin(), finished.end(), [&](const auto& entry) { return entry.first == request; });
}

} // namespace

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
    if (_thread.joinable()) {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _work.notify_all();
        curl_multi_wakeup(_multi);
        _thread.join();
    }
    curl_multi_cleanup(_multi);
}

void CurlMulti::Add(WebRequest& request) {
    request._inMulti = true;
    ++_transfers;
    {
        std::lock_guard lock(_mutex);
        _toAdd.push_back(&request);
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _work.notify_one();
    curl_multi_wakeup(_multi);
}

void CurlMulti::Remove(WebRequest& request) {
    if (!request._inMulti) return;
    request._inMulti = false;
    --_transfers;
    std::unique_lock lock(_mutex);
    auto it = std::find(_toAdd.begin(), _toAdd.end(), &request);
    if (it != _toAdd.end()) {
        _toAdd.erase(it); // never reached the transfer thread
        return;
    }
    auto finished = FindFinished(_finished, &request);
    if (finished != _finished.end()) {
        _finished.erase(finished); // out of the multi already
        return;
    }
    _toRemove.push_back(&request);
    _work.notify_one();
    curl_multi_wakeup(_multi);
    _finishes.wait(lock, [&] { return std::find(_toRemove.begin(), _toRemove.end(), &request) == _toRemove.end(); });
}

void CurlMulti::Pump() {
    if (_transfers == 0) return;
    std::vector<std::pair<WebRequest*, int>> finished;
    {
        std::lock_guard lock(_mutex);
        finished.swap(_finished);
    }
    for (auto [request, code] : finished) {
        request->_inMulti = false;
        --_transfers;
        request->OnFinished(code);
    }
}

void CurlMulti::Wait(int timeoutMs) {
    if (_transfers == 0) return;
    std::unique_lock lock(_mutex);
    _finishes.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !_finished.empty(); });
}

void CurlMulti::Run() {
    std::size_t inMulti = 0;
    std::vector<std::pair<CURL*, int>> done;
    std::unique_lock lock(_mutex);
    while (!_stop) {
        for (WebRequest* request : _toAdd) {
            curl_multi_add_handle(_multi, request->_easy);
            ++inMulti;
        }
        _toAdd.clear();
        if (!_toRemove.empty()) {
            for (WebRequest* request : _toRemove) {
                // It finished while the request was being removed: out of the multi already.
                auto finished = FindFinished(_finished, request);
                if (finished != _finished.end()) {
                    _finished.erase(finished);
                    continue;
                }
                curl_multi_remove_handle(_multi, request->_easy);
                --inMulti;
            }
            _toRemove.clear();
            _finishes.notify_all();
        }
        if (inMulti == 0) {
            _work.wait(lock, [&] { return _stop || !_toAdd.empty() || !_toRemove.empty(); });
            continue;
        }
        lock.unlock();
        int running = 0;
        curl_multi_perform(_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            done.emplace_back(message->easy_handle, message->data.result);
        }
        // Out of the multi before it is handed over, so that the main thread owns the handle.
        for (auto [easy, code] : done) curl_multi_remove_handle(_multi, easy);
        lock.lock();
        inMulti -= done.size();
        for (auto [easy, code] : done) {
            WebRequest* request = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
            if (request) _finished.emplace_back(request, code);
        }
        if (!done.empty()) _finishes.notify_all();
        done.clear();
        if (!_toAdd.empty() || !_toRemove.empty() || _stop) continue;
        lock.unlock();
        curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        lock.lock();
    }
}

void CurlMulti::AttachToRuntime() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (_attached == &runtime && _registration.active()) return;
    _attached = &runtime;
    _registration = runtime.AddPhaseHandler(Engine::FramePhase::Update, [this] { Pump(); });
}

} // namespace Quor::Net::Http
