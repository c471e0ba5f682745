// libcurl's curl_easy_init answered null: the request fails at once instead of crashing. The
// test replaces curl_easy_init for this test program and hands every other call to libcurl.

#include "api/net/WebRequest.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>

namespace {
std::atomic<bool> g_failEasyInit{false};
}

extern "C" CURL* curl_easy_init() {
    if (g_failEasyInit) return nullptr;
    using Init = CURL* (*)();
    static const auto real = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "curl_easy_init"));
    return real ? real() : nullptr;
}

TEST(WebRequestInitFailure, ARequestWithoutAHandleFailsAtOnce) {
    g_failEasyInit = true;
    Quor::Net::Http::WebRequest request("https://127.0.0.1:1/ok", "GET");
    request.SetRequestHeader("Accept", "application/json");
    request.Send();
    g_failEasyInit = false;
    EXPECT_TRUE(request.isDone());
    EXPECT_TRUE(request.transferFailed());
    EXPECT_FALSE(request.error().empty());
    EXPECT_FALSE(request.hasResponseHeaders());
    request.Dispose();
}
