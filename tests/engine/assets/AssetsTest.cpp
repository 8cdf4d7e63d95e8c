/*
 * Checks how asset names become files under one root folder and how that root is chosen. Each test
 * gets a temporary folder with a few small files, and Assets is pointed at it before the body
 * runs. The root and the environment variable belong to the whole process, so the fixture saves
 * the variable and puts both back in TearDown. The tests cover name mapping, error texts, refused
 * names and the order in which root sources are tried.
 */
#include "engine/assets/Assets.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A scratch assets folder; the env variable and the root are put back afterwards.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because the pointer from getenv may stop being valid once a test
        // calls setenv or unsetenv.
        if (const char* env = std::getenv("BRAWLMORE_ASSETS")) savedEnv = env;
        Write("levels/12.json", R"({"m_lvGold":12})");
        Write("UnitDatas/CharacterVideoClaim.json", "[]");
        Write("config/GameConfig.json", "{}");
        Assets::SetRoot(root);
    }
    void TearDown() override {
        // No saved value means the variable was not set, which is different from being set to
        // nothing, so it is removed again.
        if (savedEnv) {
            setenv("BRAWLMORE_ASSETS", savedEnv->c_str(), 1);
        } else {
            unsetenv("BRAWLMORE_ASSETS");
        }
        Assets::SetRoot({});
    }
    void Write(const std::string& relative, const std::string& text) {
        // An output stream does not create folders. The temporary stream closes at the end of its
        // statement, so the text is on disk when this returns.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }

    testsupport::TempFolder folder{"assets"};
    // Initialised from the folder, so it has to stay declared after it.
    fs::path root = folder.Path();
    std::optional<std::string> savedEnv;
};

TEST_F(AssetsTest, NamesMapToFilesUnderTheRoot) {
    struct Case {
        const char* name;
        const char* relative;
    };
    // A bare name such as "12" is looked up in levels/, while a name with a folder is taken from
    // the root. The extension is added only where it is not already there.
    const Case cases[] = {
        {"12", "levels/12.json"},
        {"UnitDatas/CharacterVideoClaim", "UnitDatas/CharacterVideoClaim.json"},
        {"config/GameConfig", "config/GameConfig.json"},
        {"config/GameConfig.json", "config/GameConfig.json"},
    };
    for (const Case& c : cases) {
        auto path = Assets::PathOf(c.name);
        ASSERT_TRUE(path.ok()) << path.error();
        EXPECT_EQ(path.value(), root / c.relative);
        EXPECT_TRUE(Assets::ReadText(c.name).ok()) << c.name;
    }
    EXPECT_EQ(Assets::ReadText("12").value(), R"({"m_lvGold":12})");
}

TEST_F(AssetsTest, MissingAssetNamesTheFullPath) {
    auto text = Assets::ReadText("99");
    ASSERT_FALSE(text.ok());
    EXPECT_NE(text.error().find((root / "levels/99.json").string()), std::string::npos) << text.error();
}

TEST_F(AssetsTest, NamesCannotLeaveTheRoot) {
    // Gives "levels/../secret" a real file inside the root to point at, so its refusal must come
    // from the form of the name and not from a missing file.
    Write("secret.json", "{}");
    const char* refused[] = {"",
                             "../x",
                             "levels/../../secret",
                             "levels/../secret",
                             "/etc/passwd",
                             "levels\\12",
                             "levels//12",
                             "./12",
                             "levels/",
                             ".."};
    for (const char* name : refused) {
        auto text = Assets::ReadText(name);
        EXPECT_FALSE(text.ok()) << name;
        // This wording separates a refused name from a file that was not found, whose error gives
        // the full path.
        EXPECT_NE(text.error().find("asset name"), std::string::npos) << text.error();
    }
}

TEST_F(AssetsTest, RootComesFromTheEnvironmentFirst) {
    setenv("BRAWLMORE_ASSETS", root.c_str(), 1);
    EXPECT_EQ(Assets::FindRoot(), root);

    // Without it, some real assets folder is found (beside the build or in the source tree).
    unsetenv("BRAWLMORE_ASSETS");
    EXPECT_TRUE(fs::is_directory(Assets::FindRoot())) << Assets::FindRoot();

    // SetRoot wins until it is cleared.
    setenv("BRAWLMORE_ASSETS", "/nonexistent/brawlmore-assets", 1);
    // The variable points elsewhere, yet the root set by the fixture still counts. After it is
    // cleared the variable's folder is returned as it stands, even though it does not exist.
    EXPECT_EQ(Assets::Root(), root);
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), fs::path("/nonexistent/brawlmore-assets"));
}

} // namespace
} // namespace engine
