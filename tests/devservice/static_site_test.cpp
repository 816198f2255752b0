// SPDX-License-Identifier: Apache-2.0
#include "devservice/static_site.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <stdexcept>

namespace quorin::devservice {
namespace {

namespace fs = std::filesystem;

// The tests build a small site on disk, ask StaticSite for paths as an HTTP request would, and
// check status, body and headers of the reply, or that there is none. The fixture creates the
// folder anew for each test, with a secret file next to it and symbolic links that lead there.
// Most tests go through get(), which makes a new StaticSite per request; the ETag test keeps one
// across requests. header() returns an empty string for a header that isn't there, so comparing
// with "" means the header must be absent or empty.
std::string header(const HttpServerReply& reply, const std::string& name) {
    for (const auto& [n, v] : reply.headers)
        if (n == name) return v;
    return "";
}

// A site folder with a secret file beside it (outside), and links into and out of the site.
class StaticSiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time apart. Removing the folder
        // first clears what an interrupted run with the same name may have left.
        base_ = fs::temp_directory_path() / ("quorin-site-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        fs::create_directories(site() / "data" / "sub");
        write(site() / "index.html", "<p>home</p>");
        write(site() / "app.wasm", "wasm!");
        write(site() / "app.wasm.gz", "gzipped");
        write(site() / "app.wasm.br", "brotli");
        write(site() / "app.js", "js");
        write(site() / "app.js.gz", "js-gz");
        write(site() / "data" / "a b.png", "png");
        write(site() / "data" / "sub" / "index.html", "sub index");
        write(base_ / "secret.txt", "secret");
        write(base_ / "secret.txt.gz", "secret-gz");
        // Two links lead out of the site, to a file and to the whole parent folder, and one stays
        // inside. The last makes the compressed sibling of index.html point at the file outside.
        fs::create_symlink(base_ / "secret.txt", site() / "leak.txt");
        fs::create_symlink(base_, site() / "up");
        fs::create_symlink(site() / "app.js", site() / "alias.js");
        fs::create_symlink(base_ / "secret.txt.gz", site() / "index.html.gz");
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path site() const { return base_ / "site"; }
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is served.
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // The request fields are method, path, body, accepted encodings and the ETag the client
    // already has. An empty optional means the site has nothing to serve for the path.
    std::optional<HttpServerReply> get(const std::string& path, const std::string& accept = "") const {
        StaticSite s(site());
        return s.serve({"GET", path, "", accept, ""});
    }

    fs::path base_;
};

TEST_F(StaticSiteTest, ServesFilesWithTheirTypes) {
    struct Case {
        std::string path, body, type;
    };
    for (const Case& c : std::vector<Case>{
             {"/", "<p>home</p>", "text/html; charset=utf-8"},
             {"/index.html", "<p>home</p>", "text/html; charset=utf-8"},
             {"/app.wasm", "wasm!", "application/wasm"},
             {"/app.js", "js", "text/javascript; charset=utf-8"},
             {"/data/a%20b.png", "png", "image/png"},
             {"/data/sub/", "sub index", "text/html; charset=utf-8"},
             {"/data/sub", "sub index", "text/html; charset=utf-8"},
             {"//data//sub//index.html", "sub index", "text/html; charset=utf-8"},
             {"/alias.js", "js", "text/javascript; charset=utf-8"},  // a link that stays inside
         }) {
        SCOPED_TRACE(c.path);
        const auto reply = get(c.path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->body, c.body);
        EXPECT_EQ(reply->content_type, c.type);
        // Compressed siblings exist for some of these files, but no encoding was accepted, so the
        // plain file must come.
        EXPECT_EQ(header(*reply, "Content-Encoding"), "");
    }
}

TEST_F(StaticSiteTest, NeverServesAnythingOutsideTheSite) {
    // Covers parent steps written plainly and percent-encoded, links that lead out, encoded
    // slashes, a backslash, a zero byte, broken percent codes and paths without a leading slash.
    // Some would not leave the site but are refused all the same: "/./index.html" has a dot
    // segment, and "/data" is a folder without an index page.
    for (const std::string path : {"/../secret.txt", "/data/../../secret.txt", "/%2e%2e/secret.txt",
                                   "/data/%2E%2E/%2e%2e/secret.txt", "/leak.txt", "/up/secret.txt",
                                   "/..", "/./index.html", "/data%2f..%2f..%2fsecret.txt",
                                   "/index.html%00.png", "/..%5csecret.txt", "/%zz", "/%2", "", "secret.txt",
                                   "/missing.html", "/data"}) {
        SCOPED_TRACE(path);
        // Accepts both encodings, so compressed siblings are covered by the refusal as well.
        EXPECT_FALSE(get(path, "gzip, br")) << "served " << path;
    }
    // A compressed sibling that links outside is not sent in place of the file.
    const auto index = get("/", "gzip");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->body, "<p>home</p>");
    EXPECT_EQ(header(*index, "Content-Encoding"), "");
}

TEST_F(StaticSiteTest, SendsACompressedSiblingOnlyWhenAccepted) {
    struct Case {
        std::string path, accept, body, encoding;
    };
    // When both are accepted br wins over gzip, and "*" accepts either. A q of 0 refuses an
    // encoding, so "br;q=0, gzip;q=0.5" leaves gzip. Names must match whole: "x-gzip-ish" is not
    // gzip.
    for (const Case& c : std::vector<Case>{
             {"/app.wasm", "", "wasm!", ""},
             {"/app.wasm", "gzip, deflate, br", "brotli", "br"},
             {"/app.wasm", "gzip", "gzipped", "gzip"},
             {"/app.wasm", "br;q=0, gzip;q=0.5", "gzipped", "gzip"},
             {"/app.wasm", "br;q=0.0, gzip;q=0", "wasm!", ""},
             {"/app.wasm", "*", "brotli", "br"},
             {"/app.wasm", "identity", "wasm!", ""},
             {"/app.wasm", "x-gzip-ish", "wasm!", ""},
             {"/app.js", "br, gzip", "js-gz", "gzip"},  // no .br there
         }) {
        SCOPED_TRACE(c.path + " / " + c.accept);
        const auto reply = get(c.path, c.accept);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, c.body);
        EXPECT_EQ(header(*reply, "Content-Encoding"), c.encoding);
        // Sent with the plain file too, so that a shared cache doesn't give one client's encoding
        // to another that can't read it.
        EXPECT_EQ(header(*reply, "Vary"), "Accept-Encoding");
        // The type is the file's, not the sibling's.
        EXPECT_EQ(reply->content_type, std::string(mime_type(c.path)));
    }
}

TEST_F(StaticSiteTest, AnUnchangedFileIsNotSentAgain) {
    StaticSite s(site());
    // The tag belongs to the gzip sibling, since that is what this request receives.
    const auto first = s.serve({"GET", "/app.wasm", "", "gzip", ""});
    ASSERT_TRUE(first);
    const std::string tag = header(*first, "ETag");
    ASSERT_FALSE(tag.empty());
    const auto again = s.serve({"GET", "/app.wasm", "", "gzip", tag});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_EQ(again->body, "");
    // The compressed and the plain file are different entities.
    const auto plain = s.serve({"GET", "/app.wasm", "", "", tag});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->status, 200);
    EXPECT_EQ(plain->body, "wasm!");
    EXPECT_NE(header(*plain, "ETag"), tag);
    // A rewritten file is sent again.
    write(site() / "app.wasm.gz", "gzipped, longer now");
    // The new text is 19 bytes instead of 7, so the files differ in size even if both were written
    // within one tick of the file clock.
    const auto changed = s.serve({"GET", "/app.wasm", "", "gzip", tag});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, "gzipped, longer now");
}

TEST_F(StaticSiteTest, IsolationHeadersOnlyWhenAskedAndOnlyForGet) {
    const HttpServerRequest request{"GET", "/app.js", "", "", ""};
    const auto plain = StaticSite(site()).serve(request);
    ASSERT_TRUE(plain);
    EXPECT_EQ(header(*plain, "Cross-Origin-Opener-Policy"), "");
    // The option is off by default; passing true adds both headers.
    const auto isolated = StaticSite(site(), {true}).serve(request);
    ASSERT_TRUE(isolated);
    EXPECT_EQ(header(*isolated, "Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(header(*isolated, "Cross-Origin-Embedder-Policy"), "require-corp");
    // Posts go to the API.
    EXPECT_FALSE(StaticSite(site()).serve({"POST", "/app.js", "x=1", "", ""}));
}

// The constructor itself throws, both for a path that doesn't exist and for one that is a file, so
// a wrong folder is noticed before the first request.
TEST_F(StaticSiteTest, RefusesAMissingFolder) {
    EXPECT_THROW(StaticSite(base_ / "nowhere"), std::runtime_error);
    EXPECT_THROW(StaticSite(site() / "index.html"), std::runtime_error);
}

}  // namespace
}  // namespace quorin::devservice
