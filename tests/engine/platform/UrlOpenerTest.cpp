#include "engine/platform/Log.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SpawnUrlOpener.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const kRefused[] = {
    "",
    "https://",
    "http://play.brawlmore.example/store",
    "HTTPS://play.brawlmore.example/",
    "file:///etc/passwd",
    "javascript:alert(1)",
    " https://play.brawlmore.example/",
    "https://play.brawlmore.example/a b",
    "https://play.brawlmore.example/\tx",
    "https://play.brawlmore.example/\nx",
    "https://play.brawlmore.example/\x7f",
    "https://play.brawlmore.example/caf\xc3\xa9",
    // No host, or something other than a host where it belongs.
    "https:///etc/passwd",
    "https:///",
    "https://?q=1",
    "https://#top",
    "https://user:pass@play.brawlmore.example/",
    "https://user@play.brawlmore.example/",
    "https://@play.brawlmore.example/",
    "https://play.brawlmore.example@evil.example/",
    "https://play.brawlmore.example\\@evil.example/",
    "https://play.brawlmore.example:/",
    "https://play.brawlmore.example:443x/",
    "https://play.brawlmore.example:123456/",
    "https://:443/",
    "https://.example/",
    "https://play.brawlmore.example-/",
    "https://play_brawlmore.example/",
    "https://play%2ebrawlmore.example/",
    "https://[::1]/",
};

// Plain links with a host: every one is handed to the opener.
const char* const kAccepted[] = {
    "https://play.brawlmore.example",
    "https://play.brawlmore.example/",
    "https://play.brawlmore.example:8443/store",
    "https://play.brawlmore.example?id=com.brawlmore.game",
    "https://play.brawlmore.example#top",
    "https://localhost/",
    "https://192.168.1.1/a/b?c=d&e=f#g",
    "https://play.brawlmore.example/store/apps/details?id=com.brawlmore.game&who=a@b",
    "https://xn--caf-dma.example/caf%C3%A9",
};

class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUrlOpener(&recorder);
        Log::ClearLines();
    }
    void TearDown() override { SetUrlOpener(nullptr); }
    RecordingUrlOpener recorder;
};

TEST_F(OpenUrlTest, PlainHttpsLinksReachTheOpener) {
    const std::string url = "https://play.brawlmore.example/store/apps/details?id=com.brawlmore.game";
    EXPECT_TRUE(OpenUrl(url));
    recorder.result = false;
    EXPECT_FALSE(OpenUrl(url));
    EXPECT_EQ(recorder.Urls(), (std::vector<std::string>{url, url}));
}

TEST_F(OpenUrlTest, EveryPlainLinkWithAHostIsAccepted) {
    for (const char* url : kAccepted) {
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
        EXPECT_TRUE(OpenUrl(url)) << url;
    }
    EXPECT_EQ(recorder.Urls().size(), std::size(kAccepted));
}

TEST_F(OpenUrlTest, RefusesAnythingElseWithAWarning) {
    for (const char* url : kRefused) {
        EXPECT_FALSE(IsOpenableUrl(url)) << url;
        EXPECT_FALSE(OpenUrl(url)) << url;
    }
    EXPECT_TRUE(recorder.Urls().empty());
    auto lines = Log::Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, LogLevel::Warning);
}

TEST(SpawnUrlOpenerTest, RefusedLinksStartNoProcess) {
    SpawnUrlOpener opener("true");
    for (const char* url : kRefused)
        EXPECT_FALSE(opener.Open(url)) << url;
    EXPECT_EQ(opener.Spawned(), 0u);

    SpawnUrlOpener missing("/nonexistent/brawlmore-url-opener");
    EXPECT_FALSE(missing.Open("https://play.brawlmore.example/"));
}

TEST(SpawnUrlOpenerTest, PassesTheLinkAsOneArgumentWithoutAShell) {
    testsupport::TempFolder folder("url");
    fs::path dir = folder.Path();
    fs::path script = dir / "opener";
    fs::path out = dir / "args";
    {
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);

    // Shell syntax in a link must arrive as plain text.
    const std::string url = "https://play.brawlmore.example/?a=1&b=$(touch${IFS}pwned);c=`id`|x";
    SpawnUrlOpener opener(script.string());
    ASSERT_TRUE(opener.Open(url));
    opener.WaitAll();
    EXPECT_EQ(opener.ReapFinished(), 0u);
    EXPECT_EQ(opener.Spawned(), 1u);

    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
}

} // namespace
} // namespace engine
