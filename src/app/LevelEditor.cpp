/*
 * Holds one level's map for editing, checks it, saves it and starts it in the running game. A
 * level has to be loaded first: a level number below 1 means none is. Successful edits change the
 * core and then rebuild the fault lists, which in turn decide whether the level may be played.
 * Playing hands the edited map to the map reader as an override and starts the load; the per-frame
 * tick then waits for the main screen and presses the fight button. Most outcomes are left in a
 * shared status line.
 */
#include "app/LevelEditor.h"

#include <system_error>

#include "engine/assets/Assets.h"
#include "engine/assets/Json.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "levels/LevelSet.h"
#include "levels/LevelValidator.h"
#include "levels/MAPENVI.h"
#include "levels/MapJson.h"
#include "levels/PoolManager.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// Long enough for the level load and the main screen's return; a fight button that never comes is told.
constexpr int kPlayFrames = 600;
// The count must exceed this, so the fourth ready tick in a row triggers the press.
constexpr int kSettleFrames = 3;

// A string shorter than the prefix compares unequal, so no length check is needed.
bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// core_ is built from the member assetsDir_, as the parameter has been moved from by then;
// assetsDir_ therefore has to stay declared before core_.
LevelEditor::LevelEditor(fs::path assetsDir, fs::path saveFolder_)
    : saveFolder(saveFolder_.string()), assetsDir_(std::move(assetsDir)), core_(assetsDir_ / "levels") {
    // The level count of the folder edited, as the check reads it; the built-in one when it is unusable.
    maxLevel_ = LevelSet::BuiltIn().maxLevel;
    fs::path setFile = assetsDir_ / LevelSet::kAsset;
    // += appends the extension to the file name, where / would add a new path component.
    setFile += ".json";
    if (auto text = engine::Assets::ReadFile(setFile)) {
        auto set = engine::ParseJson<LevelSet>(text.value(), setFile.string());
        if (set && set.value().Validate().empty()) maxLevel_ = set.value().maxLevel;
    }
}

void LevelEditor::Note(std::string text, bool error) {
    status = std::move(text);
    statusIsError = error;
}

// level_ changes only after the core has read the file, because the check, saving and playing all
// take it as the number of the map in core_.
engine::Result<void> LevelEditor::Load(int level) {
    if (level < 1 || level > maxLevel_)
        return engine::Fail("level " + std::to_string(level) + " is not one of 1-" +
                            std::to_string(maxLevel_));
    if (auto loaded = core_.LoadJson(std::to_string(level)); !loaded) {
        Note(loaded.error(), true);
        return loaded;
    }
    level_ = level;
    Recheck();
    Note("loaded level " + std::to_string(level) + " from " + core_.FileNameOf(std::to_string(level)), false);
    return {};
}

// Checks the map in memory, unsaved edits included, and splits the result: faults reported against
// this level's own file go to faults_, the rest to otherFaults_. Only faults_ blocks Play.
void LevelEditor::Recheck() {
    faults_.clear();
    otherFaults_.clear();
    if (level_ < 1) return;
    LevelValidator::Report report = LevelValidator::Check(assetsDir_, level_, core_.ToMap());
    // The prefix must match the validator's spelling of the path; for level 7 it ends in
    // "levels/7.json:".
    const std::string own =
        (assetsDir_ / "levels" / (std::to_string(level_) + ".json")).generic_string() + ":";
    for (auto& fault : report.faults)
        (StartsWith(fault, own) ? faults_ : otherFaults_).push_back(std::move(fault));
}

// Waves count from 1 here but from 0 in the fault text, so wave 3 looks for "member 'm_Waves[2]".
std::vector<std::string> LevelEditor::FaultsOfWave(int wave) const {
    const std::string member = "member 'm_Waves[" + std::to_string(wave - 1) + "]";
    std::vector<std::string> found;
    for (const auto& f : faults_) {
        const size_t at = f.find(member);
        if (at == std::string::npos) continue;
        const char next = at + member.size() < f.size() ? f[at + member.size()] : '\0';
        // A quote means the fault names the wave itself, a dot that it names something inside it;
        // anything else is skipped.
        if (next == '\'' || next == '.') found.push_back(f);
    }
    return found;
}

// The closing quote makes this a whole-name match, so faults in nested members are not returned.
std::vector<std::string> LevelEditor::FaultsOf(const std::string& member) const {
    std::vector<std::string> found;
    for (const auto& f : faults_)
        if (f.find("member '" + member + "'") != std::string::npos) found.push_back(f);
    return found;
}

// Returns the index, from 0, of the area holding the loaded level, or -1 when it cannot be told.
// If level 1 gives m_MaxLevel 10 and level 11 gives 20, level 12 skips area 0, moves start to 11
// and returns 1.
int LevelEditor::AreaEnvironment() const {
    if (level_ < 1) return -1;
    // The areas follow each other from level 1; each opening level gives the next area's bounds.
    int start = 1;
    for (int area = 0; start <= maxLevel_ && start <= level_ && area <= maxLevel_; ++area) {
        MapJson head;
        // When the loaded level opens an area, its edited bounds count, not those on disk.
        if (start == level_) {
            head = core_.ToMap();
        } else if (auto read = MapJson::ReadFile(assetsDir_ / "levels" / (std::to_string(start) + ".json"))) {
            head = read.value();
        } else {
            return -1;
        }
        // An area ending before it starts would stop start from advancing, so the walk ends here.
        if (head.m_MaxLevel < start) return -1;
        if (level_ <= head.m_MaxLevel) return area;
        start = head.m_MaxLevel + 1;
    }
    return -1;
}

// The boss flag is stored as 1 or 0. A refused spawn leaves the map alone, so the faults are not
// rebuilt.
bool LevelEditor::AddEnemy(int wave, int unitClass, int amount, bool boss) {
    if (level_ < 1 || !UnitSpawn::IsEnemyClass(unitClass) || amount < 1) return false;
    if (!core_.AddSpawn(wave, UnitSpawn(unitClass, amount, boss ? 1 : 0))) return false;
    Recheck();
    return true;
}

bool LevelEditor::RemoveEnemy(int wave, int entry) {
    if (!core_.RemoveSpawn(wave, entry)) return false;
    Recheck();
    return true;
}

bool LevelEditor::AddWave() {
    if (level_ < 1 || !core_.AddWave()) return false;
    Recheck();
    return true;
}

bool LevelEditor::RemoveWave(int wave) {
    if (!core_.RemoveWave(wave)) return false;
    Recheck();
    return true;
}

// Setting the value already held returns early and spares a full check.
void LevelEditor::SetMode(int mode) {
    if (level_ < 1 || core_.m_Mode == mode) return;
    core_.m_Mode = mode;
    Recheck();
}

void LevelEditor::SetEnvironment(int envi) {
    if (level_ < 1 || core_.m_MapEnvi == envi) return;
    core_.m_MapEnvi = envi;
    Recheck();
}

// Writes the edited map as the level's number plus the core's file naming, and returns that path.
// Each refusal goes both to the status line and to the caller.
engine::Result<fs::path> LevelEditor::Save() {
    auto refuse = [this](std::string why) -> engine::Result<fs::path> {
        Note(why, true);
        return engine::Fail(std::move(why));
    };
    if (level_ < 1) return refuse("load a level first");
    if (saveFolder.empty()) return refuse("give a folder to save into");
    const fs::path folder(saveFolder);
    std::error_code ec;
    // Comparing canonical paths catches another spelling of the shipped folder, such as one with
    // ".." in it; the weak form also accepts a folder that does not exist yet.
    const bool shipped = fs::weakly_canonical(folder, ec) == fs::weakly_canonical(ShippedLevels(), ec);
    if (shipped && !overwriteShipped)
        return refuse(folder.string() +
                      " holds the shipped levels; tick \"overwrite shipped files\" to write there");
    fs::create_directories(folder, ec);
    if (ec) return refuse(folder.string() + ": cannot make the folder: " + ec.message());
    // A second core bound to the target folder does the writing, so core_ stays tied to the assets
    // folder for later loads.
    EditorCore writer(folder);
    writer.SetFromMap(core_.ToMap());
    const std::string name = std::to_string(level_);
    if (auto saved = writer.SaveToJson(name); !saved) return refuse(saved.error());
    fs::path path = writer.FileNameOf(name);
    Note("saved " + path.string(), false);
    return path;
}

// Only starts the load; the battle itself begins from Tick. Every precondition is tested before
// any game state is changed, so a refusal alters nothing but the status.
engine::Result<void> LevelEditor::Play() {
    auto refuse = [this](std::string why) -> engine::Result<void> {
        Note(why, true);
        return engine::Fail(std::move(why));
    };
    if (level_ < 1) return refuse("load a level first");
    // The game trusts its level files to pass the check; an edit in play has to as well.
    if (!faults_.empty()) return refuse("fix this level's faults before playing it");
    if (!engine::Engine::HasCurrent()) return refuse("no game is running");
    GameManager* gm = GameManager::CachedInstance();
    PoolManager* pool = PoolManager::Existing();
    DataManager* data = DataManager::CachedInstance();
    if (!gm || !pool || !data) return refuse("Play needs the game's main screen");
    if (gm->gameStart) return refuse("a battle is running: Play starts from the main screen");
    if (playPending_) return refuse("the level is already being started");
    // The override is set before the load starts, so that the load can pick up the edited map.
    MapJson::SetPlayOverride(level_, core_.ToMap());
    data->SetGameLevel(level_);
    if (ConfigManager* config = ConfigManager::Instance())
        if (config->levelConfig) config->levelConfig->SetEnemyLevel(level_);
    pool->StartReadJsonAndLoadMap(0, false);
    playPending_ = true;
    pendingFrames_ = 0;
    readyFrames_ = 0;
    Note("starting level " + std::to_string(level_) + " with the edited map", false);
    return {};
}

// Has to be called once per frame while a start is pending; otherwise it returns at once.
void LevelEditor::Tick() {
    if (!playPending_ || !engine::Engine::HasCurrent()) return;
    PoolManager* pool = PoolManager::Existing();
    UIManager* ui = UIManager::CachedInstance();
    engine::Button* fight = ui ? ui->uiFightBtn.Get() : nullptr;
    const bool loading = pool && pool->IsRunning(pool->LoadRoutine());
    // One tick that is not ready sets the count back to 0, so the ready ticks must be consecutive.
    const bool ready = !loading && fight && fight->IsInteractable() && engine::UiIsVisible(fight->Owner());
    // The load hands the main screen its reset for the next frame; the press waits until that is done.
    readyFrames_ = ready ? readyFrames_ + 1 : 0;
    if (readyFrames_ > kSettleFrames) {
        playPending_ = false;
        // What the fight button does on a press.
        if (GameManager* gm = GameManager::CachedInstance()) gm->ClickFightBtn();
        Note("playing level " + std::to_string(level_) + " with the edited map (no file was written)", false);
        return;
    }
    // Counts every waiting tick, ready or not, and gives up on the 601st. The override stays in
    // force after that.
    if (++pendingFrames_ > kPlayFrames) {
        playPending_ = false;
        Note("the fight button did not become ready; the level is loaded with the edited map", true);
    }
}

void LevelEditor::StopPlaying() {
    MapJson::ClearPlayOverride();
    Note("the game plays the level files again", false);
}

// True only when the overridden level is the one loaded here, so loading a different level turns
// it false while the override itself remains.
bool LevelEditor::Playing() const {
    return level_ > 0 && MapJson::PlayOverrideLevel() == level_;
}
