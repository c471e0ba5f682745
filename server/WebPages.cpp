/*
 * Serves fixed HTML documents and runs a login flow that ends in a redirect with a code. Register
 * connects the paths to handlers; the login and sign-up paths share AnswerLogin, which checks the
 * caller, reads the current mode and then answers with a page, a redirect or a form. The form
 * posts back to a handler that issues the code itself. Configure changes the mode and account
 * between requests, so both are guarded by the mutex. Codes are created inside a database
 * transaction that is committed before the redirect is set.
 */
#include "server/WebPages.h"

#include <optional>
#include <utility>
#include <vector>

#include "server/ApiError.h"
#include "server/ServerCrypto.h"

namespace Quor::Server {

namespace {

constexpr const char* HtmlType = "text/html; charset=utf-8";

// The app's redirect target is its custom scheme; anything else would make this an open redirect.
bool IsAppRedirect(const std::string& uri) {
    // rfind with position 0 is a prefix test: the scheme must open the address. CR and LF would
    // break the Location header line, and quotes or angle brackets would break the markup the
    // address is put into.
    return uri.rfind("vessa://", 0) == 0 && uri.size() <= 512 && uri.find_first_of(" \r\n\"<>") == std::string::npos;
}

// Takes 1 to 64 bytes from 0x21 to 0x7e. Non-ASCII bytes fail with signed char (negative) and with
// unsigned char (0x80 and up) alike.
bool IsAccountName(const std::string& account) {
    if (account.empty() || account.size() > 64) return false;
    for (char c : account)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

std::string WithCode(const std::string& redirect, const std::string& code) {
    return redirect + (redirect.find('?') == std::string::npos ? "?code=" : "&code=") + code;
}

// Answers with a page rather than an exception, and escapes the message, so callers pass plain
// text.
void Refuse(httplib::Response& res, const std::string& message) {
    res.status = 400;
    res.set_content(WebPages::Page("Error", "<p>" + WebPages::HtmlEscape(message) + "</p>"), HtmlType);
}

} // namespace

// The database and the auth store are held by reference and must outlive this object.
WebPages::WebPages(Database& db, AuthStore& auth, std::string clientId, Clock clock)
    : _db(db), _auth(auth), _clientId(std::move(clientId)), _clock(std::move(clock)) {}

// Works in one pass, so the "&" of an entity it writes is not escaped again: "<b>" becomes
// "&lt;b&gt;". Both quote characters are covered, which lets the result stand inside an attribute
// value. UTF-8 bytes pass unchanged.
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

// The title is plain text and is escaped here; the body is inserted as markup, so callers must
// escape any text they place in it.
std::string WebPages::Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"ja\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width\"><title>" +
           HtmlEscape(title) + "</title></head><body>" + body + "</body></html>";
}

void WebPages::Configure(const nlohmann::json& body) {
    // Both members are checked into locals before either setting is touched, so a valid account
    // sent with a bad mode changes nothing.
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
        // The match is exact and case-sensitive. A mode that is not a string matches no name and
        // ends in the error below.
        for (const auto& [name, value] : names)
            if (it->is_string() && it->get<std::string>() == name) mode = value;
        if (!mode)
            throw ApiError::BadRequest("mode must be redirect, form, empty_code, no_redirect, bad_code or conflict");
    }
    // One lock covers both writes, so a login never sees the new account with the old mode.
    std::lock_guard lock(_mutex);
    if (account) _loginAccount = *account;
    if (mode) _mode = *mode;
}

void WebPages::AnswerLogin(const httplib::Request& req, httplib::Response& res, bool signUp) {
    const std::string redirect = req.get_param_value("redirect_uri");
    // A missing parameter reads as an empty string. Both parameters are tested before the mode is
    // looked at, so no mode can redirect to an unchecked address.
    if (!ServerCrypto::ConstantTimeEquals(req.get_param_value("client_id"), _clientId))
        return Refuse(res, "client_id is not the app's.");
    if (!IsAppRedirect(redirect)) return Refuse(res, "redirect_uri is not the app's address.");
    Mode mode;
    std::string account;
    {
        // The settings are copied so that the lock is released before pages are built or the
        // database is used.
        std::lock_guard lock(_mutex);
        mode = _mode;
        account = _loginAccount;
    }
    switch (mode) {
    case Mode::Form:
        // The checked address travels in a hidden field to the POST handler. Sign-up and login
        // differ only in the title here, since the form does not carry signUp onward.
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
    // The token goes straight into the redirect without being given to the auth store.
    case Mode::BadCode: res.set_redirect(WithCode(redirect, ServerCrypto::RandomToken(24))); return;
    // These two modes go on to the shared path below, which creates a code through the auth store.
    case Mode::Redirect:
    case Mode::Conflict: break;
    }
    Database::Transaction transaction(_db);
    const std::string code =
        mode == Mode::Conflict
            ? _auth.CreateConflictingAuthCode(_clock())
            : _auth.CreateAuthCode(signUp ? "signup-" + ServerCrypto::RandomToken(9) : account, _clock());
    // Commit comes before the redirect, so the app is not handed a code whose transaction is still
    // open.
    transaction.Commit();
    res.set_redirect(WithCode(redirect, code));
}

namespace {

// The pointers are not owned. They are filled from string literals, which live as long as the
// program; a temporary string's c_str() would dangle.
struct Document {
    const char* title;
    std::vector<const char*> paragraphs;
};

std::string DocumentPage(const Document& doc) {
    std::string body = "<h1>" + WebPages::HtmlEscape(doc.title) + "</h1>";
    for (const char* paragraph : doc.paragraphs) body += "<p>" + WebPages::HtmlEscape(paragraph) + "</p>";
    // The title is passed unescaped because Page escapes it; escaping it here as well would show
    // entities in the title.
    return WebPages::Page(doc.title, body);
}

// The documents of the consent page's tabs, by consent type (0 overview, 1 analysis, 2 advertising).
const Document& ConsentDocument(int type) {
    // Static, so the returned reference stays valid after the call.
    static const Document documents[] = {
        {"お客様情報の取扱いについて（概要）",
         {"本アプリは、サービスの提供と改善のために、お客様の端末情報や利用状況を取り扱います。",
          "広告出稿と分析への利用は、それぞれのタブの説明をお読みのうえ、同意するかどうかをお選びください。",
          "同意の内容は、設定画面からいつでも変更できます。"}},
        {"分析への利用について",
         {"アプリの利用状況（画面の表示回数や操作の傾向）を集計し、機能の改善に役立てます。",
          "集計した情報から、お客様個人が特定されることはありません。"}},
        {"広告出稿への利用について",
         {"広告の効果を測るために、広告識別子と本アプリの起動情報を広告配信事業者と共有します。",
          "同意されない場合も、アプリの機能はすべてご利用いただけます。"}},
    };
    return documents[type >= 0 && type <= 2 ? type : 0];
}

} // namespace

// The login handlers capture this, so the object must outlive the server's use of them.
void WebPages::Register(httplib::Server& server) {
    static const std::pair<const char*, Document> pages[] = {
        {"/webview/news",
         {"お知らせ",
          {"2026/12/01　ローカルサーバーでの運用を開始しました。",
           "名刺の作成、交換、ギャラリーなどの機能をご利用いただけます。"}}},
        {"/webview/qa",
         {"ヘルプ",
          {"Q. 名刺はどこで作成できますか？", "A. ホーム画面の「作成する」から作成できます。",
           "Q. 名刺を交換するには？", "A. ホーム画面の「交換する」から、QRコードまたはオンラインで交換できます。"}}},
        {"/webview/license",
         {"コピーライト",
          {"本アプリは次のソフトウェアを利用しています。",
           "OpenSSL, libcurl, SQLite, cairo, pango, libpng, libqrencode, zxing-cpp, nlohmann/json, cpp-httplib"}}},
        {"/privacy/jp",
         {"プライバシーポリシー",
          {"お客様からお預かりした情報は、本サービスの提供のためにのみ利用します。",
           "法令に基づく場合を除き、お客様の同意なく第三者に提供することはありません。"}}},
    };
    for (const auto& [path, doc] : pages) {
        // Rendered once at registration. The handler captures its own copy, because this string
        // ends with the loop pass.
        const std::string html = DocumentPage(doc);
        server.Get(path, [html](const httplib::Request&, httplib::Response& res) { res.set_content(html, HtmlType); });
    }
    // The terms of use; with a consent type, the consent page's document of that tab.
    const std::string terms =
        DocumentPage({"利用規約",
                      {"本規約は、本アプリの利用に関する条件を定めるものです。",
                       "お客様は、本規約に同意したうえで本アプリを利用するものとします。",
                       "他のお客様の名刺やデザインを、権利者の許可なく複製・公開しないでください。"}});
    server.Get("/webview/terms", [terms](const httplib::Request& req, httplib::Response& res) {
        // An absent parameter gives the terms, but one that is present and unknown gives the
        // overview: "consent_type=9" and "consent_type=01" both lead to index 0. Comparing text
        // avoids a number parse that could fail.
        if (!req.has_param("consent_type")) return res.set_content(terms, HtmlType);
        const std::string type = req.get_param_value("consent_type");
        const int index = type == "1" ? 1 : type == "2" ? 2 : 0;
        res.set_content(DocumentPage(ConsentDocument(index)), HtmlType);
    });

    server.Get("/login.html",
               [this](const httplib::Request& req, httplib::Response& res) { AnswerLogin(req, res, false); });
    server.Get("/signup.html",
               [this](const httplib::Request& req, httplib::Response& res) { AnswerLogin(req, res, true); });
    server.Post("/account/authorize", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string redirect = req.get_param_value("redirect_uri");
        const std::string account = req.get_param_value("account");
        // The address comes back as form data, so it is tested again instead of relying on the
        // check made when the form was served. The configured mode and account play no part here;
        // the typed account is used.
        if (!IsAppRedirect(redirect) || !IsAccountName(account))
            return Refuse(res, "Enter an ID of printable characters.");
        Database::Transaction transaction(_db);
        const std::string code = _auth.CreateAuthCode(account, _clock());
        transaction.Commit();
        res.set_redirect(WithCode(redirect, code));
    });
}

} // namespace Quor::Server
