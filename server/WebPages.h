#pragma once
// The HTML the app opens in its web views: the fixed pages under "/webview/" and the account
// service stand-in, whose sign-up and login pages end with a redirect to the app's "vessa://"
// address carrying an authorisation code. How the login pages answer, and which account logs in,
// is switched through the admin endpoint so that tests reach every branch of the app's login.

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "server/AuthStore.h"
#include "server/Database.h"

namespace Quor::Server {

class WebPages {
public:
    // How "/login.html" and "/signup.html" answer.
    enum class Mode {
        Redirect,   // 302 to redirect_uri?code=<fresh code>
        Form,       // a form that names the account, posted to "/account/authorize"
        EmptyCode,  // 302 to redirect_uri?code=
        NoRedirect, // a page that never leaves
        BadCode,    // 302 with a code the server never issued
        Conflict,   // 302 with a code whose linkage answers 409
    };
    static constexpr const char* DefaultLoginAccount = "producer";

    using Clock = std::function<std::int64_t()>; // unix milliseconds
    WebPages(Database& db, AuthStore& auth, std::string clientId, Clock clock);

    void Register(httplib::Server& server);
    // POST "/admin/account" {"login_account", "mode"}: each member given replaces its setting.
    void Configure(const nlohmann::json& body);

    static std::string HtmlEscape(const std::string& text);
    static std::string Page(const std::string& title, const std::string& body);

private:
    void AnswerLogin(const httplib::Request& req, httplib::Response& res, bool signUp);

    Database& _db;
    AuthStore& _auth;
    std::string _clientId;
    Clock _clock;
    std::mutex _mutex;
    std::string _loginAccount = DefaultLoginAccount;
    Mode _mode = Mode::Redirect;
};

} // namespace Quor::Server
