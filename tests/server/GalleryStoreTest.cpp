/*
 * Takes designs through the gallery's HTTP calls: publish, upload the canvas to the address in the
 * answer, then list, filter, like and download. A published design stays out of the gallery until
 * its canvas has arrived, so the first test uploads one after each publish that it expects to see
 * listed. The server's time is moved on between publishes to give the designs a definite order.
 * The second test covers the limit of ten designs per author.
 */
#include <gtest/gtest.h>

#include "ServerTestSupport.h"

using namespace QuorTest;
using nlohmann::json;

namespace {
// Category, brands and idols are parameters because the list filters work on them; the other
// members are fixed values that the publish call accepts. An empty vector becomes an empty JSON
// array, not null.
json Design(const std::string& name, int category, std::vector<int> brands, std::vector<int> idols) {
    return json{{"name", name},
                {"category_id", category},
                {"brand_ids", brands},
                {"profile", {{"producer_name", "P"}, {"idol_ids", idols}}},
                {"has_both_sides", false},
                {"is_portrait", true},
                {"card_texts", {"t"}}};
}

// Uploads the canvas of a published design as the app does after publishing; the storage's status.
int UploadCanvas(TestServer& server, const json& published) {
    const std::string url = published["canvas_upload_url"];
    auto client = server.Client();
    auto answer = client->Put(url.substr(server.server().baseUrl().size()).c_str(), std::string("{}"),
                              "application/octet-stream");
    // Without an answer there is no status to read, so -1 stands for a failed connection and makes
    // the caller's comparison with 200 fail.
    return answer ? answer->status : -1;
}

// The const operator[] must not be used for a missing key, so the page has to hold a list; the
// caller asserts status 200 first.
std::vector<std::string> Names(const json& page) {
    std::vector<std::string> names;
    for (const auto& d : page["list"]) names.push_back(d["name"]);
    return names;
}
} // namespace

TEST(GalleryStoreTest, PublishListFilterSortAndLike) {
    TestServer server;
    Player author(server);
    Player fan(server);
    std::map<std::string, std::string> ids;
    // The values are chosen so that each filter below picks a different pair: category 1 gives
    // first and third, brand 10 first and second, idol 4 second and third.
    for (const auto& [name, category, brands, idols] :
         std::vector<std::tuple<std::string, int, std::vector<int>, std::vector<int>>>{
             {"first", 1, {10}, {3}}, {"second", 2, {10, 11}, {4}}, {"third", 1, {11}, {3, 4}}}) {
        auto published =
            author.Call("POST", "/api/v1/design-gallery/my-designs", Design(name, category, brands, idols));
        ASSERT_EQ(published.status, 200) << published.body;
        EXPECT_TRUE(published.json()["canvas_upload_url"].is_string());
        EXPECT_TRUE(published.json()["remove_design_id"].is_null());
        ids[name] = published.json()["design_info"]["id"];
        ASSERT_EQ(UploadCanvas(server, published.json()), 200);
        // One second between publishes keeps the order by newest and oldest definite.
        server.Advance(std::chrono::seconds(1));
    }
    // A design whose canvas never arrived cannot be downloaded: it is listed nowhere.
    Player hasty(server);
    // This design has category 1 and brand 10, so it would turn up in the expected lists below if
    // it were listed without its canvas.
    ASSERT_EQ(hasty.Call("POST", "/api/v1/design-gallery/my-designs", Design("pending", 1, {10}, {3})).status, 200);
    EXPECT_EQ(
        fan.Call("GET", "/api/v1/design-gallery/users/" + std::to_string(hasty.userId) + "/exists").json()["exists"],
        false);

    EXPECT_EQ(fan.Call("PUT", "/api/v1/design-gallery/designs/" + ids["second"] + "/like").status, 200);
    EXPECT_EQ(fan.Call("PUT", "/api/v1/design-gallery/designs/" + ids["second"] + "/like").status,
              200); // once per user
    // Likes now stand at two for third, one for second and none for first, which is the order that
    // like_all has to give. An author may like a design of their own.
    EXPECT_EQ(author.Call("PUT", "/api/v1/design-gallery/designs/" + ids["third"] + "/like").status, 200);
    EXPECT_EQ(fan.Call("PUT", "/api/v1/design-gallery/designs/" + ids["third"] + "/like").status, 200);

    const std::string list = "/api/v1/design-gallery/designs?category_id=&brand_id=&idol_id=&user_id=&order=";
    struct Case {
        std::string query;
        std::vector<std::string> names;
    };
    // A filter with an empty value acts like one left out. The fan has published nothing, so
    // filtering by that user gives an empty list with status 200, not an error.
    for (const auto& c : std::vector<Case>{
             {"/api/v1/design-gallery/designs?category_id=&brand_id=&idol_id=&user_id=&order=newest",
              {"third", "second", "first"}},
             {"/api/v1/design-gallery/designs?order=oldest", {"first", "second", "third"}},
             {"/api/v1/design-gallery/designs?order=like_all", {"third", "second", "first"}},
             {"/api/v1/design-gallery/designs?category_id=1&brand_id=&idol_id=&user_id=&order=newest",
              {"third", "first"}},
             {"/api/v1/design-gallery/designs?brand_id=10&order=oldest", {"first", "second"}},
             {"/api/v1/design-gallery/designs?idol_id=4&order=oldest", {"second", "third"}},
             {"/api/v1/design-gallery/designs?user_id=" + std::to_string(fan.userId), {}},
         }) {
        auto page = fan.Call("GET", c.query);
        ASSERT_EQ(page.status, 200) << c.query << " " << page.body;
        EXPECT_EQ(Names(page.json()), c.names) << c.query;
    }
    auto detail = fan.Call("GET", "/api/v1/design-gallery/designs/" + ids["second"]).json();
    // The fan's two likes of this design count once. The liked member answers for the user who
    // asks.
    EXPECT_EQ(detail["like_count"], 1);
    EXPECT_EQ(detail["liked"], true);
    EXPECT_EQ(fan.Call("DELETE", "/api/v1/design-gallery/designs/" + ids["second"] + "/like").status, 200);
    EXPECT_EQ(fan.Call("GET", "/api/v1/design-gallery/designs/" + ids["second"]).json()["liked"], false);

    EXPECT_EQ(
        fan.Call("GET", "/api/v1/design-gallery/users/" + std::to_string(author.userId) + "/exists").json()["exists"],
        true);
    EXPECT_EQ(fan.Call("GET", "/api/v1/design-gallery/users/0/exists").json()["exists"], false);
    // Three and not four: the design without a canvas is not counted here either.
    EXPECT_EQ(fan.Call("GET", "/api/v1/design-gallery/todays-pickup").json()["count"], 3);
    EXPECT_EQ(fan.Call("GET", "/api/v1/download-urls/design/" + ids["first"] + "/canvas").status, 200);
    EXPECT_EQ(fan.Call("GET", "/api/v1/download-urls/design/" + ids["first"] + "/thumbnail").status, 400);
    // The list address ends in "order=", so swapping its last character for "=popular" asks for an
    // unknown order, which is refused.
    EXPECT_EQ(fan.Call("GET", list.substr(0, list.size() - 1) + "=popular").status, 400);
}

TEST(GalleryStoreTest, TheEleventhDesignRemovesTheOldest) {
    TestServer server;
    Player author(server);
    std::vector<std::string> ids;
    // No canvas is uploaded in this test, yet the designs still count toward the author's limit.
    // The eleventh publish, at i == 10, succeeds and names ids[0] as the one removed, leaving ten.
    for (int i = 0; i < 11; ++i) {
        auto published =
            author.Call("POST", "/api/v1/design-gallery/my-designs", Design("d" + std::to_string(i), 1, {}, {}));
        ASSERT_EQ(published.status, 200) << published.body;
        ids.push_back(published.json()["design_info"]["id"]);
        if (i == 10) {
            EXPECT_EQ(published.json()["remove_design_id"], ids[0]);
        }
        server.Advance(std::chrono::seconds(1));
    }
    auto mine = author.Call("GET", "/api/v1/design-gallery/my-designs").json();
    EXPECT_EQ(mine["count"], 10);
    EXPECT_EQ(author.Call("GET", "/api/v1/design-gallery/designs/" + ids[0]).status, 404);
}
