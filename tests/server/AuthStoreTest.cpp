#include <gtest/gtest.h>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

namespace {

const std::string LoginPage = "/login.html?client_id=quor&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted";
const std::string CodePrefix = "vessa://quor-vessa/accepted?code=";

// Opens the account service's login page as the web view does and returns the code of the
// redirect; `account` is the account that logs in.
std::string LoginCode(TestServer& server, const std::string& account) {
    EXPECT_EQ(server.Admin("/admin/account", json{{"login_account", account}}).status, 200);
    auto client = server.Client();
    auto redirect = client->Get(LoginPage);
    EXPECT_TRUE(redirect && redirect->status == 302);
    const std::string location = redirect ? redirect->get_header_value("Location") : std::string();
    EXPECT_EQ(location.rfind(CodePrefix, 0), 0u) << location;
    return location.substr(std::min(location.size(), CodePrefix.size()));
}

} // namespace

TEST(AuthStoreTest, RegistrationConnectionUserAndProfiles) {
    TestServer server;
    Player player(server);
    EXPECT_GT(player.userId, 0);

    // The device logs in with its id and secret and gets a fresh token; the old one is replaced.
    const std::string first = player.token;
    auto connected = player.Connect();
    ASSERT_EQ(connected.status, 200) << connected.body;
    EXPECT_NE(player.token, first);

    auto me = player.Call("GET", "/api/v1/users/me");
    ASSERT_EQ(me.status, 200) << me.body;
    EXPECT_EQ(me.json()["id"], player.userId);
    EXPECT_FALSE(me.Header("x-application-date").empty());

    auto update = player.Call("POST", "/api/v1/users/me",
                              json{{"icon_id", 4},
                                   {"exchange_card_id", nullptr},
                                   {"twitter_ids", nullptr},
                                   {"tutorial_finished", true},
                                   {"online_tutorial_finished", nullptr},
                                   {"twitter_tutorial_finished", nullptr},
                                   {"public_online_exchange", nullptr}});
    ASSERT_EQ(update.status, 200) << update.body;
    EXPECT_EQ(update.json()["icon_id"], 4);
    EXPECT_EQ(update.json()["tutorial_finished"], true);
    EXPECT_EQ(update.json()["public_online_exchange"], false);

    json profile{{"producer_name", "Aki"},
                 {"office_name", "Star"},
                 {"idol_ids", {1, 2}},
                 {"sns", {{{"type_id", 1}, {"account", "@aki"}}}},
                 {"comment", "hello"}};
    EXPECT_EQ(player.Call("PUT", "/api/v1/users/me/profiles/2", profile).status, 200);
    auto list = player.Call("GET", "/api/v1/users/me/profiles").json();
    ASSERT_EQ(list["count"], 1);
    EXPECT_EQ(list["list"][0]["number"], 2);
    EXPECT_EQ(list["list"][0]["profile"]["producer_name"], "Aki");
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me/profiles/2").json()["sns"][0]["account"], "@aki");
    EXPECT_EQ(player.Call("PUT", "/api/v1/users/me/profiles/5", profile).status, 400);
    EXPECT_EQ(player.Call("DELETE", "/api/v1/users/me/profiles/2").status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me/profiles/2").status, 404);
}

TEST(AuthStoreTest, WrongSecretAndMissingTokenAreUnauthorised) {
    TestServer server;
    Player player(server);
    auto client = server.Client();
    const httplib::Headers wrong{
        {"Authorization", "Basic " + Engine::Io::Base64Encode(player.deviceId + ":not-the-secret")}};
    auto answer = server.Send(*client, "GET", "/api/v1/connection", {}, wrong);
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(answer.json()["code"], 4010001);
    EXPECT_EQ(server.Send(*client, "GET", "/api/v1/users/me", {}, {{"Authorization", "Bearer forged"}}).status, 401);
    // The secret is kept only as a salted hash.
    auto lock = server.server().database().Lock();
    auto row = server.server().database().Prepare("SELECT secret_hash FROM devices WHERE id=?1");
    row.Bind(1, player.deviceId);
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Text(0).find(player.secret()), std::string::npos);
}

TEST(AuthStoreTest, ExpiredTokenIsAnsweredWith401UntilTheDeviceLogsInAgain) {
    TestServer server(60);
    Player player(server);
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 200);
    server.Advance(std::chrono::seconds(61));
    auto expired = player.Call("GET", "/api/v1/users/me");
    ASSERT_EQ(expired.status, 401);
    EXPECT_EQ(expired.json()["code"], 4010001);
    EXPECT_EQ(expired.json()["type"], "Unauthorized");
    ASSERT_EQ(player.Connect().status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 200);
}

TEST(AuthStoreTest, BanSwitchRefusesTheConnectionEndpointWith403) {
    TestServer server;
    Player player(server);
    EXPECT_EQ(server.Admin("/admin/ban", json{{"user_id", player.userId}, {"banned", true}}).status, 200);
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 401); // tokens end with the ban
    auto refused = player.Connect();
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.json()["code"], 4030001);
    EXPECT_EQ(server.Admin("/admin/ban", json{{"user_id", player.userId}, {"banned", false}}).status, 200);
    EXPECT_EQ(player.Connect().status, 200);

    // The switch is not open to the app's own credentials.
    auto client = server.Client();
    auto withBearer =
        server.Send(*client, "POST", "/admin/ban", json{{"user_id", player.userId}, {"banned", true}}.dump(),
                    {{"Authorization", "Bearer " + player.token}});
    EXPECT_EQ(withBearer.status, 404);
    EXPECT_EQ(player.Connect().status, 200);
}

TEST(AuthStoreTest, LinkingAnAccountInUseOnAnotherDeviceIsA409UntilTheForcedConnection) {
    TestServer server;
    Player phone(server);
    ASSERT_EQ(phone.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", LoginCode(server, "producer-1")}})
                  .status,
              200);
    EXPECT_EQ(phone.Call("GET", "/api/v1/users/me").json()["rukan"], "producer-1");

    // A second install logs in with the same account while the phone runs it: the tablet now
    // belongs to the account's user, but takes nothing over until the user says so.
    Player tablet(server);
    const std::string code = LoginCode(server, "producer-1");
    auto linkage = tablet.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", code}});
    ASSERT_EQ(linkage.status, 409) << linkage.body;
    EXPECT_EQ(linkage.json()["code"], 4090001);
    EXPECT_EQ(tablet.Call("GET", "/api/v1/users/me").status, 401);
    EXPECT_EQ(phone.Call("GET", "/api/v1/users/me").status, 200);
    EXPECT_EQ(tablet.Connect().status, 409);

    // "起動する": the forced connection takes the account over; the phone now conflicts.
    ASSERT_EQ(tablet.Connect("?connect=force").status, 200);
    EXPECT_EQ(tablet.Call("GET", "/api/v1/users/me").json()["id"], phone.userId);
    EXPECT_EQ(phone.Call("GET", "/api/v1/users/me").status, 401);
    EXPECT_EQ(phone.Connect().status, 409);
    // A code works once.
    EXPECT_EQ(tablet.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", code}}).status, 400);
}

TEST(AuthStoreTest, LoginPagesAnswerAsTheAccountSwitchSays) {
    TestServer server;
    auto client = server.Client();
    client->set_follow_location(false);
    auto location = [&](const std::string& page) {
        auto answer = client->Get(page);
        return answer && answer->status == 302 ? answer->get_header_value("Location") : std::string();
    };
    Player player(server);
    auto link = [&](const std::string& code) {
        return player.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", code}}).status;
    };

    // Sign-up makes a new account each time; login gives the switched account (default "producer").
    const std::string signUp = "/signup.html?client_id=quor&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted";
    const std::string first = location(signUp);
    ASSERT_EQ(first.rfind(CodePrefix, 0), 0u) << first;
    ASSERT_EQ(link(first.substr(CodePrefix.size())), 200);
    const auto account = player.Call("GET", "/api/v1/users/me").json()["rukan"].get<std::string>();
    EXPECT_EQ(account.rfind("signup-", 0), 0u) << account;
    Player other(server);
    const std::string login = location(LoginPage);
    ASSERT_EQ(other.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", login.substr(CodePrefix.size())}})
                  .status,
              200);
    EXPECT_EQ(other.Call("GET", "/api/v1/users/me").json()["rukan"], "producer");

    EXPECT_EQ(server.Admin("/admin/account", json{{"mode", "empty_code"}}).status, 200);
    EXPECT_EQ(location(LoginPage), CodePrefix);
    EXPECT_EQ(server.Admin("/admin/account", json{{"mode", "bad_code"}}).status, 200);
    const std::string bad = location(LoginPage);
    ASSERT_GT(bad.size(), CodePrefix.size());
    EXPECT_EQ(link(bad.substr(CodePrefix.size())), 400);
    EXPECT_EQ(server.Admin("/admin/account", json{{"mode", "no_redirect"}}).status, 200);
    auto still = client->Get(LoginPage);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->status, 200);
    EXPECT_EQ(still->body.find("vessa:"), std::string::npos);
    EXPECT_EQ(server.Admin("/admin/account", json{{"mode", "form"}}).status, 200);
    auto form = client->Get(LoginPage);
    ASSERT_TRUE(form && form->status == 200);
    EXPECT_NE(form->body.find("/account/authorize"), std::string::npos);
    auto posted = client->Post("/account/authorize", "account=typed&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted",
                               "application/x-www-form-urlencoded");
    ASSERT_TRUE(posted && posted->status == 302);

    // Conflict: the account's user is active elsewhere, so the linkage answers 409 and the forced
    // connection then makes this device theirs.
    EXPECT_EQ(server.Admin("/admin/account", json{{"mode", "conflict"}}).status, 200);
    Player late(server);
    const std::string conflicting = location(LoginPage);
    auto refused =
        late.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", conflicting.substr(CodePrefix.size())}});
    EXPECT_EQ(refused.status, 409);
    ASSERT_EQ(late.Connect("?connect=force").status, 200);
    const auto me = late.Call("GET", "/api/v1/users/me").json();
    EXPECT_NE(me["id"], late.userId);
    EXPECT_EQ(me["rukan"].get<std::string>().rfind("conflict-", 0), 0u);

    for (const json& wrong : {json{{"mode", "sideways"}}, json{{"login_account", ""}}, json{{"login_account", "a b"}}})
        EXPECT_EQ(server.Admin("/admin/account", wrong).status, 400) << wrong.dump();
}

TEST(AuthStoreTest, LoginPagesCheckTheClientIdAndTheAppRedirect) {
    TestServer server;
    auto client = server.Client();
    for (const std::string page :
         {"/login.html?redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted",
          "/signup.html?client_id=other&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted",
          "/login.html?client_id=quor&redirect_uri=vessa%3A%2F%2Fx%22%3E%3Cscript%3E", "/login.html?client_id=quor"}) {
        auto answer = client->Get(page);
        ASSERT_TRUE(answer) << page;
        EXPECT_EQ(answer->status, 400) << page;
        EXPECT_TRUE(answer->get_header_value("Location").empty());
    }
}

TEST(AuthStoreTest, DeviceUpdateWithTheBearerKeepsWhatItLeavesNullAndTheToken) {
    TestServer server;
    Player player(server);
    const std::string token = player.token;
    // The reconnect's update: no secret and no model, a new OS and push token.
    auto update =
        player.Call("POST", "/api/v1/device",
                    json{{"device_token", "push-2"}, {"secret_key", nullptr}, {"model", nullptr}, {"os", "Debian 13"}});
    ASSERT_EQ(update.status, 200) << update.body;
    EXPECT_EQ(update.json()["access_token"], token);
    EXPECT_EQ(update.json()["device"]["id"], player.deviceId);
    EXPECT_EQ(update.json()["device"]["os"], "Debian 13");
    EXPECT_EQ(update.json()["device"]["device_token"], "push-2");
    EXPECT_EQ(update.json()["device"]["model"], "desk");
    EXPECT_EQ(player.Call("GET", "/api/v1/users/me").status, 200); // the caller's token still works
    EXPECT_EQ(player.Connect().status, 200);                       // and so does its secret

    // Push switched off: the token is sent as null and is gone.
    auto cleared =
        player.Call("POST", "/api/v1/device",
                    json{{"device_token", nullptr}, {"secret_key", nullptr}, {"model", nullptr}, {"os", "Debian 13"}});
    ASSERT_EQ(cleared.status, 200) << cleared.body;
    EXPECT_TRUE(cleared.json()["device"]["device_token"].is_null());
    EXPECT_EQ(player.Call("GET", "/api/v1/device").json()["os"], "Debian 13");

    // Without a bearer a registration must bring its secret.
    auto client = server.Client();
    EXPECT_EQ(server.Send(*client, "POST", "/api/v1/device", json{{"os", "x"}}.dump(), {}).status, 400);
}

TEST(AuthStoreTest, LoginPageRefusesRedirectsOutsideTheAppScheme) {
    TestServer server;
    auto client = server.Client();
    auto page = client->Get("/login.html?client_id=quor&redirect_uri=https%3A%2F%2Fexample.org%2F");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 400);
    auto post = client->Post("/account/authorize", "account=a&redirect_uri=https%3A%2F%2Fexample.org%2F",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 400);
}
