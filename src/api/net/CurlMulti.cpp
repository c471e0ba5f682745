#include "api/net/CurlMulti.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "api/net/WebRequest.h"

namespace Quor::Net::Http {

namespace {

template <class List, class Match>
bool EraseFirst(List& list, Match match) {
    auto it = std::find_if(list.begin(), list.end(), match);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The longest the transfer thread sleeps with transfers running; libcurl's own timers and any
// socket activity wake it sooner.
constexpr int IdlePollMs = 1000;
// How long each side stays awake for the other after a hand-over: about a request's round trip
// on a kept loopback connection.
constexpr auto GlimpseTime = std::chrono::microseconds(250);

} // namespace

CurlMulti& CurlMulti::Instance() {
    static CurlMulti instance;
    return instance;
}

CurlMulti::CurlMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi.reset(curl_multi_init());
    curl_multi_setopt(_multi.get(), CURLMOPT_MAX_HOST_CONNECTIONS, MaxConnectionsPerHost);
}

CurlMulti::~CurlMulti() {
    _registration.Reset();
    Stop();
}

void CurlMulti::Stop() {
    if (!_thread.joinable()) return;
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _work.notify_all();
    curl_multi_wakeup(_multi.get());
    _thread.join();
}

void CurlMulti::Add(WebRequest& request) {
    request._inMulti = true;
    ++_transfers;
    {
        std::lock_guard lock(_mutex);
        _toAdd.push_back(&request);
        _anyWork = true;
        if (!_thread.joinable()) {
            _thread = std::thread([this] { Run(); });
            // Joined at exit before the statics made until now (those the handlers read) are gone.
            std::atexit([] { Instance().Stop(); });
        }
    }
    _work.notify_one();
    curl_multi_wakeup(_multi.get());
}

void CurlMulti::Remove(WebRequest& request) {
    if (!request._inMulti) return;
    request._inMulti = false;
    --_transfers;
    std::unique_lock lock(_mutex);
    if (EraseFirst(_toAdd, [&](WebRequest* r) { return r == &request; })) return;          // never reached the thread
    if (EraseFirst(_finished, [&](const auto& f) { return f.first == &request; })) return; // out of the multi
    if (_stop) {
        // The thread has ended (Stop runs on this thread): nobody else uses the multi.
        curl_multi_remove_handle(_multi.get(), request._easy.get());
        return;
    }
    _toRemove.push_back(&request);
    _anyWork = true;
    _work.notify_one();
    curl_multi_wakeup(_multi.get());
    _finishes.wait(lock, [&] { return std::find(_toRemove.begin(), _toRemove.end(), &request) == _toRemove.end(); });
}

void CurlMulti::Pump() {
    if (_transfers == 0) return;
    _handing.clear();
    {
        std::lock_guard lock(_mutex);
        _handing.swap(_finished);
        _anyFinished = false;
    }
    for (auto [request, code] : _handing) {
        request->_inMulti = false;
        --_transfers;
        request->OnFinished(code);
    }
}

void CurlMulti::Wait(int timeoutMs) {
    if (_transfers == 0 || Glimpse(_anyFinished)) return;
    std::unique_lock lock(_mutex);
    _finishes.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !_finished.empty(); });
}

void CurlMulti::AttachToRuntime() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (_attached == &runtime && _registration.active()) return;
    _attached = &runtime;
    _registration = runtime.AddPhaseHandler(Engine::FramePhase::Update, [this] { Pump(); });
}

void CurlMulti::Run() {
    std::size_t inMulti = 0;
    Finished done;
    std::unique_lock lock(_mutex);
    for (;;) {
        for (WebRequest* request : _toAdd) curl_multi_add_handle(_multi.get(), request->_easy.get());
        inMulti += _toAdd.size();
        _toAdd.clear();
        TakeRemovals(inMulti);
        _anyWork = false;
        if (_stop) return;
        if (inMulti == 0) {
            _work.wait(lock, [&] { return _stop || !_toAdd.empty() || !_toRemove.empty(); });
            continue;
        }
        lock.unlock();
        Perform(done);
        lock.lock();
        const bool handedOver = !done.empty();
        if (handedOver) {
            inMulti -= done.size();
            _finished.insert(_finished.end(), done.begin(), done.end());
            _anyFinished = true;
            done.clear();
            _finishes.notify_all();
        }
        if (!_toAdd.empty() || !_toRemove.empty() || _stop) continue;
        lock.unlock();
        // Whoever took the outcome often sends the next request at once.
        if (handedOver && Glimpse(_anyWork)) {
            lock.lock();
            continue;
        }
        // A wake-up from Add, Remove or Stop made while this thread was not polling is kept
        // for the next poll, so none is lost.
        curl_multi_poll(_multi.get(), nullptr, 0, IdlePollMs, nullptr);
        lock.lock();
    }
}

bool CurlMulti::Glimpse(const std::atomic<bool>& flag) {
    const auto until = std::chrono::steady_clock::now() + GlimpseTime;
    while (!flag.load()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::yield();
    }
    return true;
}

void CurlMulti::TakeRemovals(std::size_t& inMulti) {
    if (_toRemove.empty()) return;
    for (WebRequest* request : _toRemove) {
        // It finished while its removal was on the way: out of the multi already.
        if (EraseFirst(_finished, [&](const auto& f) { return f.first == request; })) continue;
        curl_multi_remove_handle(_multi.get(), request->_easy.get());
        --inMulti;
    }
    _toRemove.clear();
    _finishes.notify_all();
}

void CurlMulti::Perform(Finished& done) {
    int running = 0;
    curl_multi_perform(_multi.get(), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        WebRequest* request = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        // Out of the multi before it is handed over, so that the main thread owns the handle.
        curl_multi_remove_handle(_multi.get(), easy);
        if (request->RetryOnFreshConnection(code)) {
            curl_multi_add_handle(_multi.get(), easy);
            continue;
        }
        done.emplace_back(request, code);
    }
}

} // namespace Quor::Net::Http
