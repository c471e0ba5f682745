/*
 * Pins down the building blocks of a request without a network: URL building and escaping, the
 * request and response messages, and the contents that carry a body. Two kinds of escaping are
 * kept apart: query values use "+" and lower-case hex, whole URIs and path segments use %20 and
 * upper-case hex. A request creates its property map on first use, and content wrapped as JSON
 * parses its inner text once and keeps the object. Bad arguments and reads after disposal surface
 * as exceptions of their own types.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/net/HttpExceptions.h"
#include "api/net/HttpJsonContent.h"
#include "api/net/HttpRequestMessage.h"
#include "api/net/HttpResponseMessage.h"
#include "api/net/ParameterUtility.h"
#include "api/net/StringUtility.h"
#include "api/net/Uri.h"
#include "api/records/AccountRecords.h"

using namespace Quor::Net::Http;
using Quor::Net::Http::Utility::ParameterUtility;
using Quor::Net::Http::Utility::StringUtility;

namespace {

struct Point {
    int x = 0;
    int y = 0;
};
void from_json(const nlohmann::json& j, Point& p) {
    p.x = j.at("x").get<int>();
    p.y = j.at("y").get<int>();
}

TEST(ParameterUtilityTest, BuildUrlAppendsEscapedValuesInInsertionOrder) {
    struct Case {
        std::string url;
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string expected;
    };
    // A value is escaped but its key is not: "a b/c" becomes a+b%2fc while "Key Raw" keeps its
    // space. The separator is "&" once the URL already has a query, and z before a shows that keys
    // are not sorted.
    const Case cases[] = {
        {"https://h/a", {}, "https://h/a"},
        {"https://h/a?x=1", {{"b", "2"}}, "https://h/a?x=1&b=2"},
        {"https://h/a", {{"q", "a b/c"}, {"Key Raw", "v"}}, "https://h/a?q=a+b%2fc&Key Raw=v"},
        {"https://h/a", {{"z", ""}, {"a", "1"}}, "https://h/a?z=&a=1"},
        {"https://h/a", {{"cursor", "ab+/=="}}, "https://h/a?cursor=ab%2b%2f%3d%3d"},
    };
    for (const auto& c : cases) {
        CaseInsensitiveMap<std::string> map;
        for (const auto& [k, v] : c.pairs) map.Set(k, v);
        EXPECT_EQ(ParameterUtility::BuildUrl(c.url, map), c.expected);
    }
}

TEST(ParameterUtilityTest, EscapeUrlCoversTheListedCharactersAndBytes) {
    EXPECT_EQ(ParameterUtility::EscapeURL(""), "");
    EXPECT_EQ(ParameterUtility::EscapeURL("a b/c"), "a+b%2fc");
    EXPECT_EQ(ParameterUtility::EscapeURL("@&;:<>=?\"'/\\!#%+$,{}|^[]`"),
              "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
    EXPECT_EQ(ParameterUtility::EscapeURL("az-_.~*()"), "az-_.~*()");
    // Escaping works on bytes, not characters: 名 is three bytes in UTF-8 and gives three escapes.
    EXPECT_EQ(ParameterUtility::EscapeURL("\x01\x7f名"), "%01%7f%e5%90%8d");
}

TEST(ParameterUtilityTest, ParameterStringsAndPairs) {
    EXPECT_EQ(ParameterUtility::ParameterToString(true), "true");
    EXPECT_EQ(ParameterUtility::ParameterToString(false), "false");
    EXPECT_EQ(ParameterUtility::ParameterToString(std::int64_t{-42}), "-42");
    EXPECT_EQ(ParameterUtility::ParameterToString(std::optional<int>()), "");
    EXPECT_EQ(ParameterUtility::ParameterToString(nullptr), "");
    EXPECT_EQ(ParameterUtility::ParameterToString(std::vector<int>{1, 2, 3}), "1,2,3");
    EXPECT_TRUE(ParameterUtility::IsCollection(std::vector<int>{}));
    // A string does not count as a collection of characters, so the "multi" format below still
    // gives one pair for "ab".
    EXPECT_FALSE(ParameterUtility::IsCollection(std::string("x")));

    // With no format named the elements are joined into one pair, ids=4,5; "multi" gives ids=4 and
    // ids=5.
    auto joined = ParameterUtility::ParameterToKeyValuePairs("", "ids", std::vector<int>{4, 5});
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].second, "4,5");
    auto multi = ParameterUtility::ParameterToKeyValuePairs("multi", "ids", std::vector<int>{4, 5});
    ASSERT_EQ(multi.size(), 2u);
    EXPECT_EQ(multi[1], (std::pair<std::string, std::string>{"ids", "5"}));
    EXPECT_EQ(ParameterUtility::ParameterToKeyValuePairs("multi", "s", std::string("ab")).size(), 1u);
}

TEST(StringUtilityTest, ServerUrlHashSpellsTheTextAsUpperCaseHex) {
    // Each byte is written as two hex digits (a is 61, / is 2F, b is 62), so the result grows with
    // the text and no fixed-length digest is involved.
    EXPECT_EQ(StringUtility::GenerateServerUrlHash("a/b"), "612F62");
    EXPECT_EQ(StringUtility::GenerateServerUrlHash(""), "");
    EXPECT_EQ(StringUtility::Base64Encode("id:secret"), "aWQ6c2VjcmV0");
}

TEST(UriTest, ResolvesReferencesAndEscapesOnce) {
    Uri base("https://api.example.test:8443/base/dir/page?x=1");
    struct Case {
        const char* reference;
        const char* expected;
    };
    // Relative paths resolve against /base/dir/, since the last segment "page" is dropped: "../up"
    // climbs from there to /base/up. A bare query keeps the page and swaps the query. The base's
    // own x=1 appears in none of the results.
    const Case cases[] = {
        {"/api/v1/home/information", "https://api.example.test:8443/api/v1/home/information"},
        {"sub/leaf", "https://api.example.test:8443/base/dir/sub/leaf"},
        {"../up", "https://api.example.test:8443/base/up"},
        {"?y=2", "https://api.example.test:8443/base/dir/page?y=2"},
        {"https://other.test/p", "https://other.test/p"},
    };
    for (const auto& c : cases) EXPECT_EQ(base.Resolve(Uri(c.reference)).ToString(), c.expected) << c.reference;
    EXPECT_FALSE(Uri("/api/v1").isAbsolute());
    EXPECT_EQ(Uri("https://u@h:1/p").host(), "h");

    // An existing escape is escaped again: %2f turns into %252f, because "%" is treated as plain
    // text. Text that holds an escape therefore changes with each pass.
    EXPECT_EQ(EscapeUriString("https://h/a b?q=a+b%2f&n=名"), "https://h/a%20b?q=a+b%252f&n=%E5%90%8D");
    EXPECT_EQ(EscapeUriString("/api/v1/mycards/{card_id}"), "/api/v1/mycards/%7Bcard_id%7D");
    EXPECT_EQ(EscapeUriString("https://u@h:1/p;x=1?a=[b]&c=$!'()*,#f"), "https://u@h:1/p;x=1?a=[b]&c=$!'()*,#f")
        << "reserved characters and # stay";
    EXPECT_EQ(EscapePathSegment("a/b c"), "a%2Fb%20c");
    // A segment of just two dots would be read as a step up the path, so its dots are escaped; in
    // file.png the dot stays.
    EXPECT_EQ(EscapePathSegment(".."), "%2E%2E");
    EXPECT_EQ(EscapePathSegment("file.png"), "file.png");
}

TEST(HttpRequestMessageTest, MapsAreMadeOnFirstUseAndUriMustBeAbsolute) {
    HttpRequestMessage request;
    EXPECT_FALSE(request.ContainsCustomProperty("Json-Content"));
    EXPECT_FALSE(request.hasProperties());
    std::any value;
    EXPECT_FALSE(request.TryGetCustomProperty("x", value));
    // Asking for a property must not create the map; properties() does, so a request that was only
    // queried stays without one.
    EXPECT_FALSE(request.hasProperties());

    request.properties().Set("Response-Type", 1);
    EXPECT_TRUE(request.ContainsCustomProperty("response-type"));
    request.headers().Set("Accept", "a");
    request.headers().Set("ACCEPT", "b");
    EXPECT_EQ(request.headers().size(), 1u);
    EXPECT_EQ(*request.headers().Find("accept"), "b");

    try {
        request.uri(Uri("/relative"));
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "uri must not be a relative URI.");
    }
    EXPECT_THROW(HttpRequestMessage("GET", Uri("relative")), ArgumentException);

    request.queryParams().Set("q", "1");
    request.content = std::make_shared<HttpBinaryContent>(std::vector<std::uint8_t>{1, 2});
    // Dispose drops content, properties and headers but leaves the query parameters in place.
    request.Dispose();
    EXPECT_FALSE(request.content);
    EXPECT_FALSE(request.hasProperties());
    EXPECT_FALSE(request.hasHeaders());
    EXPECT_TRUE(request.hasQueryParams());
}

TEST(HttpContentTest, ContentTypesSizesAndArguments) {
    HttpStringContent text("名刺", "application/json");
    EXPECT_EQ(*text.headers().Find("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(text.ReadAsBytes().size(), 6u);
    // The size is reported as 0 although the text takes 6 bytes, so GetFileSize is no measure of a
    // string body; a binary content does report its length.
    EXPECT_EQ(text.GetFileSize(), 0);
    EXPECT_THROW(HttpStringContent(static_cast<const char*>(nullptr), "text/plain"), ArgumentNullException);
    try {
        HttpStringContent("x", "");
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.paramName(), "mediaType");
    }

    HttpBinaryContent binary({1, 2, 3});
    EXPECT_EQ(binary.GetFileSize(), 3);
    EXPECT_EQ(binary.ReadAsString(), "");
    EXPECT_FALSE(binary.hasHeaders());
    binary.SetContentType("image/png", "");
    EXPECT_EQ(*binary.headers().Find("content-type"), "image/png");
    // An empty media type leaves the earlier value in place instead of clearing it.
    binary.SetContentType("", "utf-8");
    EXPECT_EQ(*binary.headers().Find("content-type"), "image/png");

    EXPECT_THROW(HttpJsonContent(nullptr), ArgumentNullException);
}

TEST(HttpJsonContentTest, ParsesOnceAndRefusesReadsAfterDisposal) {
    auto inner = std::make_shared<HttpStringContent>(R"({"x":1,"y":2})", "text/plain");
    HttpJsonContent json(inner);
    // The wrapper reports its own JSON content type, not the text/plain of the inner content.
    EXPECT_EQ(*json.headers().Find("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(json.GetFileSize(), 0);
    auto first = json.ReadAsObject<Point>();
    auto second = json.ReadAsObject<Point>();
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->y, 2);
    // The first read fixes the cached type. Another type is not parsed afresh but rejected while
    // the cache is read.
    EXPECT_THROW(json.ReadAsObject<int>(), std::bad_any_cast); // cached object is not an int
    auto op = json.ReadAsObjectAsync<Point>();
    EXPECT_TRUE(op->success());
    EXPECT_EQ(op->result().get(), first.get());

    json.Dispose();
    try {
        json.ReadAsString();
        FAIL();
    } catch (const ObjectDisposedException& e) {
        EXPECT_EQ(e.objectName(), "ChainedHttpContent");
    }

    HttpJsonContent broken(std::make_shared<HttpStringContent>("<xml/>", "text/plain"));
    auto failed = broken.ReadAsObjectAsync<Point>();
    EXPECT_TRUE(failed->isFaulted());
    EXPECT_THROW(broken.ReadAsObject<Point>(), std::exception);
}

TEST(HttpResponseMessageTest, StatusRangeAndMessages) {
    HttpResponseMessage response;
    for (int code : {200, 204, 299}) {
        response.statusCode = code;
        EXPECT_TRUE(response.isSuccessStatusCode()) << code;
        EXPECT_NO_THROW(response.EnsureSuccessStatusCode());
    }
    response.statusCode = 404;
    EXPECT_FALSE(response.isSuccessStatusCode());
    try {
        response.EnsureSuccessStatusCode();
        FAIL();
    } catch (const WebException& e) {
        EXPECT_STREQ(e.what(), "Status Code: NotFound(404)");
    }
    // A code without a known name puts its number in both places.
    EXPECT_EQ(StatusCodeMessage(599), "Status Code: 599(599)");
    EXPECT_EQ(StatusCodeMessage(503), "Status Code: ServiceUnavailable(503)");
    ServiceFailedException fault(409, nullptr);
    EXPECT_STREQ(fault.what(), "Status Code: Conflict(409)");
    EXPECT_EQ(fault.statusCode(), 409);
    // A fault without an error record is a valid case, so a caller has to test error() before
    // using it.
    EXPECT_EQ(fault.error(), nullptr);

    auto error = Quor::Model::Data::ErrorData::FromJson(
        R"({"code":5030001,"message":"メンテナンス中","data":null,"type":"Maintenance"})");
    ServiceFailedException maintenance(503, error);
    // The text comes from the HTTP status alone; the server's code and type are reached through
    // error().
    EXPECT_STREQ(maintenance.what(), "Status Code: ServiceUnavailable(503)");
    ASSERT_NE(maintenance.error(), nullptr);
    EXPECT_EQ(maintenance.error()->code, 5030001);
    EXPECT_EQ(maintenance.error()->type, "Maintenance");
}

} // namespace
