#include "server/WebPages.h"

#include <optional>
#include <utility>

#include "server/ApiError.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

namespace {

constexpr const char* HtmlType = "text/html; charset=utf-8";

// The app's redirect target is its custom scheme; anything else would make this an open redirect.
bool IsAppRedirect(const std::string& uri) {
    return uri.rfind("vessa://", 0) == 0 && uri.size() <= 512 && uri.find_first_of(" \r\n\"<>") == std::string::npos;
}

bool IsAccountName(const std::string& account) {
    if (account.empty() || account.size() > 64) return false;
    for (char c : account)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

std::string WithCode(const std::string& redirect, const std::string& code) {
    return redirect + (redirect.find('?') == std::string::npos ? "?code=" : "&code=") + code;
}

void Refuse(httplib::Response& res, const std::string& message) {
    res.status = 400;
    res.set_content(WebPages::Page("Error", "<p>" + WebPages::HtmlEscape(message) + "</p>"), HtmlType);
}

} // namespace

WebPages::WebPages(Database& db, AuthStore& auth, std::string clientId, Clock clock)
    : _db(db), _auth(auth), _clientId(std::move(clientId)), _clock(std::move(clock)) {}

std::string WebPages::HtmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string WebPages::Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"ja\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width\"><title>" +
           HtmlEscape(title) + "</title></head><body>" + body + "</body></html>";
}

void WebPages::Configure(const nlohmann::json& body) {
    std::optional<std::string> account;
    std::optional<Mode> mode;
    if (auto it = body.find("login_account"); it != body.end() && !it->is_null()) {
        if (!it->is_string() || !IsAccountName(it->get<std::string>()))
            throw ApiError::BadRequest("login_account must be 1 to 64 printable ASCII characters");
        account = it->get<std::string>();
    }
    if (auto it = body.find("mode"); it != body.end() && !it->is_null()) {
        static const std::pair<const char*, Mode> names[] = {
            {"redirect", Mode::Redirect},      {"form", Mode::Form},        {"empty_code", Mode::EmptyCode},
            {"no_redirect", Mode::NoRedirect}, {"bad_code", Mode::BadCode}, {"conflict", Mode::Conflict}};
        for (const auto& [name, value] : names)
            if (it->is_string() && it->get<std::string>() == name) mode = value;
        if (!mode)
            throw ApiError::BadRequest("mode must be redirect, form, empty_code, no_redirect, bad_code or conflict");
    }
    std::lock_guard lock(_mutex);
    if (account) _loginAccount = *account;
    if (mode) _mode = *mode;
}

void WebPages::AnswerLogin(const httplib::Request& req, httplib::Response& res, bool signUp) {
    const std::string redirect = req.get_param_value("redirect_uri");
    if (!ServerCrypto::ConstantTimeEquals(req.get_param_value("client_id"), _clientId))
        return Refuse(res, "client_id is not the app's.");
    if (!IsAppRedirect(redirect)) return Refuse(res, "redirect_uri is not the app's address.");
    Mode mode;
    std::string account;
    {
        std::lock_guard lock(_mutex);
        mode = _mode;
        account = _loginAccount;
    }
    switch (mode) {
    case Mode::Form:
        res.set_content(
            Page(signUp ? "Sign up" : "Login", "<form method=\"post\" action=\"/account/authorize\">"
                                               "<input type=\"hidden\" name=\"redirect_uri\" value=\"" +
                                                   HtmlEscape(redirect) +
                                                   "\"><label>ID <input name=\"account\" maxlength=\"64\"></label>"
                                                   "<button type=\"submit\">ログイン</button></form>"),
            HtmlType);
        return;
    case Mode::NoRedirect: res.set_content(Page("Login", "<p>ログインしています…</p>"), HtmlType); return;
    case Mode::EmptyCode: res.set_redirect(WithCode(redirect, "")); return;
    case Mode::BadCode: res.set_redirect(WithCode(redirect, ServerCrypto::RandomToken(24))); return;
    case Mode::Redirect:
    case Mode::Conflict: break;
    }
    Database::Transaction transaction(_db);
    const std::string code =
        mode == Mode::Conflict
            ? _auth.CreateConflictingAuthCode(_clock())
            : _auth.CreateAuthCode(signUp ? "signup-" + ServerCrypto::RandomToken(9) : account, _clock());
    transaction.Commit();
    res.set_redirect(WithCode(redirect, code));
}

void WebPages::Register(httplib::Server& server) {
    static const std::pair<const char*, const char*> pages[] = {
        {"/webview/news", "お知らせ"},
        {"/webview/qa", "ヘルプ"},
        {"/webview/terms", "利用規約"},
        {"/webview/license", "コピーライト"},
    };
    for (const auto& [path, title] : pages) {
        const std::string html = Page(title, "<h1>" + HtmlEscape(title) + "</h1><p>quor-server</p>");
        server.Get(path, [html](const httplib::Request&, httplib::Response& res) { res.set_content(html, HtmlType); });
    }

    server.Get("/login.html",
               [this](const httplib::Request& req, httplib::Response& res) { AnswerLogin(req, res, false); });
    server.Get("/signup.html",
               [this](const httplib::Request& req, httplib::Response& res) { AnswerLogin(req, res, true); });
    server.Post("/account/authorize", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string redirect = req.get_param_value("redirect_uri");
        const std::string account = req.get_param_value("account");
        if (!IsAppRedirect(redirect) || !IsAccountName(account))
            return Refuse(res, "Enter an ID of printable characters.");
        Database::Transaction transaction(_db);
        const std::string code = _auth.CreateAuthCode(account, _clock());
        transaction.Commit();
        res.set_redirect(WithCode(redirect, code));
    });
}

} // namespace Quor::Server
