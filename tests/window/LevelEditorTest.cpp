// The level editor on F2, opened with the window's key and driven on the running game: pick a
// level, add an enemy, watch a fault come with a broken edit and go with its fix, save into a folder of
// its own (read back equal and accepted by the check), and play the edit at once. Also the refusals that
// keep the shipped files as they are.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "WindowTestSupport.h"
#include "app/ItemSprites.h"
#include "app/LevelEditor.h"
#include "app/LevelEditorPanel.h"
#include "app/MapSprites.h"
#include "app/RewardSprites.h"
#include "app/ScriptRunner.h"
#include "battle/UnitManager.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Screen.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/LevelValidator.h"
#include "levels/MapJson.h"
#include "support/TempFolder.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LevelEditorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        ItemSprites::Register();
        RewardSprites::Register();
        MapSprites::Register();
        window = std::make_unique<GameWindow>(HiddenWindow());
        std::string error;
        ASSERT_TRUE(window->Open(error)) << error;
        runner = std::make_unique<ScriptRunner>(ScriptRunner::Options{});
        runner->Start();
        Screen::Reset();
        window->Attach(runner->GetHarness().GetEngine());
        panel = std::make_unique<LevelEditorPanel>(data.Path());
        window->Overlay().panel = [this](Engine& e) { panel->Draw(e, window->Overlay().panelVisible); };
    }
    void TearDown() override {
        MapJson::ClearPlayOverride();
        if (window) {
            window->Overlay().panel = nullptr;
            window->Detach();
        }
        if (runner) runner->GetHarness().Quit();
        runner.reset();
        window.reset();
        Engine::ClearSceneRegistry();
        Screen::Reset();
    }

    Uint32 WindowId() { return SDL_GetWindowID(window->GetWindow().Sdl()); }
    void Frame() {
        window->PumpEvents();
        runner->GetHarness().StepFrame();
    }
    void Key(SDL_Keycode key) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = WindowId();
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            SDL_PushEvent(&e);
        }
        Frame();
        Frame();
    }
    // A press of a control the panel drew on the last frame, inside the window. SDL's offscreen driver
    // gives no window the mouse focus, without which the toolkit takes no clicks, so the press goes
    // through the panel's own Press.
    void Click(const std::string& control) {
        auto it = panel->Controls().find(control);
        ASSERT_NE(it, panel->Controls().end()) << "no control " << control << " on the panel";
        const glm::vec2 size = window->GetWindow().Size();
        EXPECT_TRUE(it->second.min.x >= 0 && it->second.min.y >= 0 && it->second.max.x <= size.x &&
                    it->second.max.y <= size.y)
            << control << " lies outside the window";
        panel->Press(control);
        Frame();
        Frame();
    }

    testsupport::TempFolder data{"editor-data"};
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<ScriptRunner> runner;
    std::unique_ptr<LevelEditorPanel> panel;
};

TEST_F(LevelEditorWindow, EditCheckSaveAndPlayALevelFromThePanel) {
    const fs::path shipped = engine::Assets::Root() / "levels" / "2.json";
    const std::string shippedText = ReadAll(shipped);
    LevelEditor& ed = panel->Editor();

    // F2 opens the panel over the main screen.
    Frame();
    EXPECT_EQ(panel->FramesDrawn(), 0);
    Key(SDLK_F2);
    ASSERT_TRUE(window->Overlay().panelVisible);
    ASSERT_GT(panel->FramesDrawn(), 0);

    // Level 2: one step up from level 1, then Load.
    Click("level+");
    Click("Load");
    ASSERT_EQ(ed.Level(), 2) << ed.status;
    ASSERT_TRUE(ed.Faults().empty()) << ::testing::PrintToString(ed.Faults());
    const size_t waves = ed.Core().m_Waves.size();
    const size_t entries = ed.Core().m_Waves[0].units.size();

    // One BOY more in the first wave, as the boss box is ticked: a boss.
    Click("boss/1");
    Click("add/1");
    ASSERT_EQ(ed.Core().m_Waves[0].units.size(), entries + 1);
    EXPECT_EQ(ed.Core().m_Waves[0].units.back(), UnitSpawn(0, 1, 1));
    EXPECT_TRUE(ed.Faults().empty());

    // A new wave holds nobody: the check says so next to it, in red, until it gets an enemy.
    const int added = static_cast<int>(waves) + 1;
    Click("add wave");
    ASSERT_EQ(ed.Core().m_Waves.size(), waves + 1);
    ASSERT_EQ(ed.FaultsOfWave(added).size(), 1u) << ::testing::PrintToString(ed.Faults());
    EXPECT_NE(ed.FaultsOfWave(added)[0].find("holds no enemy"), std::string::npos);
    EXPECT_GT(panel->FaultLinesShown(), 0);
    Click("add/" + std::to_string(added));
    EXPECT_TRUE(ed.Faults().empty()) << ::testing::PrintToString(ed.Faults());
    EXPECT_EQ(panel->FaultLinesShown(), 0);

    // Saved into a folder of its own: the file reads back as the edit, and the check of a level set
    // holding it finds nothing new.
    testsupport::TempFolder out{"editor-out"};
    panel->SetSaveFolder((out.Path() / "levels").string());
    Click("Save");
    const fs::path saved = out.Path() / "levels" / "2.json";
    ASSERT_TRUE(fs::exists(saved)) << ed.status;
    auto back = MapJson::ReadFile(saved);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), ed.Core().ToMap());
    EXPECT_EQ(ReadAll(shipped), shippedText);

    testsupport::TempFolder assets{"editor-assets"};
    fs::copy(engine::Assets::Root(), assets.Path(), fs::copy_options::recursive);
    fs::copy_file(saved, assets.Path() / "levels" / "2.json", fs::copy_options::overwrite_existing);
    const auto baseline = LevelValidator::Check(engine::Assets::Root()).faults;
    const auto withEdit = LevelValidator::Check(assets.Path()).faults;
    EXPECT_EQ(withEdit.size(), baseline.size()) << ::testing::PrintToString(withEdit);
    for (const auto& f : withEdit)
        EXPECT_EQ(f.find("levels/2.json"), std::string::npos) << f;

    // Play: level 2 with the edited map, straight into its battle; nothing written.
    Click("Play");
    Harness& h = runner->GetHarness();
    for (int i = 0; i < 600 && ed.PlayPending(); ++i)
        Frame();
    ASSERT_FALSE(ed.PlayPending());
    EXPECT_FALSE(ed.statusIsError) << ed.status;
    // The fight was pressed: the dice roll, then the battle begins (drawn frames are not needed for that).
    window->SetDrawing(false);

    h.RunUntil([] { return GameManager::Instance()->gameStart; }, 30.0);
    window->SetDrawing(true);
    ASSERT_TRUE(GameManager::Instance()->gameStart) << ed.status;
    EXPECT_EQ(DataManager::Instance()->GetCurrentLevel(), 2);
    EXPECT_EQ(GameManager::Instance()->m_WaveAmount, static_cast<int>(waves) + 1);
    EXPECT_EQ(UnitManager::Instance()->CountEnemiesAlive(), ed.Core().m_Waves[0].EnemyCount());
    EXPECT_TRUE(ed.Playing());
    EXPECT_EQ(ReadAll(shipped), shippedText);
    // A second Play while the battle runs is refused.
    EXPECT_FALSE(ed.Play().ok());
    h.StepFrames(2);
}

// The editor alone, no game: what it refuses.
TEST(LevelEditorRefusals, TheShippedFilesStayUnlessAskedAndPlayNeedsAGame) {
    testsupport::TempFolder assets{"editor-refuse"};
    fs::copy(engine::Assets::FindRoot(), assets.Path(), fs::copy_options::recursive);
    const fs::path file = assets.Path() / "levels" / "7.json";
    const std::string text = ReadAll(file);

    LevelEditor ed(assets.Path(), assets.Path() / "levels");
    EXPECT_FALSE(ed.Save().ok()); // nothing loaded
    EXPECT_FALSE(ed.Load(0).ok());
    EXPECT_FALSE(ed.Load(ed.MaxLevel() + 1).ok());
    ASSERT_TRUE(ed.Load(7).ok()) << ed.status;
    ASSERT_TRUE(ed.AddEnemy(1, 3, 2, false));

    // The shipped folder, however it is written, is refused without the box ticked.
    for (const fs::path& folder : {assets.Path() / "levels", assets.Path() / "levels" / ".",
                                   assets.Path() / "config" / ".." / "levels"}) {
        ed.saveFolder = folder.string();
        EXPECT_FALSE(ed.Save().ok()) << folder;
        EXPECT_EQ(ReadAll(file), text) << folder;
    }
    ed.saveFolder.clear();
    EXPECT_FALSE(ed.Save().ok());
    ed.saveFolder = (assets.Path() / "levels").string();
    ed.overwriteShipped = true;
    ASSERT_TRUE(ed.Save().ok()) << ed.status;
    EXPECT_EQ(MapJson::ReadFile(file).value(), ed.Core().ToMap());

    // Classes, amounts and waves that do not exist change nothing.
    const MapJson before = ed.Core().ToMap();
    EXPECT_FALSE(ed.AddEnemy(1, UnitSpawn::kClassCount, 1, false));
    EXPECT_FALSE(ed.AddEnemy(1, 0, 0, false));
    EXPECT_FALSE(ed.AddEnemy(99, 0, 1, false));
    EXPECT_EQ(ed.Core().ToMap(), before);

    // A level with faults is not played, and without a game there is nothing to play in.
    ASSERT_TRUE(ed.AddWave());
    EXPECT_FALSE(ed.Play().ok());
    ASSERT_TRUE(ed.RemoveWave(static_cast<int>(ed.Core().m_Waves.size())));
    EXPECT_TRUE(ed.Faults().empty());
    EXPECT_FALSE(ed.Play().ok());
    EXPECT_EQ(MapJson::PlayOverrideLevel(), 0);
}

} // namespace
} // namespace windowtest
