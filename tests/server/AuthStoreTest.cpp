#include <gtest/gtest.h>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

namespace {

// Follows the account service's page and form to the app's redirect and returns the code.
std::string LoginCode(TestServer& server, const std::string& account) {
    auto client = server.Client();
    auto page = client->Get("/login.html?client_id=quor&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted");
    EXPECT_TRUE(page && page->status == 200);
    EXPECT_NE(page->body.find("/account/authorize"), std::string::npos);
    auto redirect =
        client->Post("/account/authorize", "account=" + account + "&redirect_uri=vessa%3A%2F%2Fquor-vessa%2Faccepted",
                     "application/x-www-form-urlencoded");
    EXPECT_TRUE(redirect && redirect->status == 302);
    const std::string location = redirect->get_header_value("Location");
    const std::string prefix = "vessa://quor-vessa/accepted?code=";
    EXPECT_EQ(location.rfind(prefix, 0), 0u) << location;
    return location.substr(prefix.size());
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

TEST(AuthStoreTest, LinkingAnAccountFromAnotherDeviceMakesTheOldOneConflictUntilForced) {
    TestServer server;
    Player phone(server);
    ASSERT_EQ(phone.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", LoginCode(server, "producer-1")}})
                  .status,
              200);
    EXPECT_EQ(phone.Call("GET", "/api/v1/users/me").json()["rukan"], "producer-1");

    // A second install logs in with the same account and takes it over.
    Player tablet(server);
    const std::string code = LoginCode(server, "producer-1");
    ASSERT_EQ(tablet.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", code}}).status, 200);
    EXPECT_EQ(tablet.Call("GET", "/api/v1/users/me").json()["id"], phone.userId);
    // A code works once.
    EXPECT_EQ(tablet.Call("POST", "/api/v1/users/me/rukan-linkage", json{{"auth_code", code}}).status, 400);

    auto conflict = phone.Connect();
    EXPECT_EQ(conflict.status, 409);
    EXPECT_EQ(phone.Connect("?connect=force").status, 200);
    EXPECT_EQ(tablet.Call("GET", "/api/v1/users/me").status, 401);
    EXPECT_EQ(tablet.Connect().status, 409);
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
