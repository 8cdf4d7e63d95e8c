#pragma once
// The level editor behind the window's F2 panel: one level's map held in memory and edited through the
// authoring operations (EditorCore), checked after every edit by the same rules as `validate` (the
// level's file replaced by the edit), saved into a levels folder of the user's choice, and played at once
// in the running game without writing anything.
//
// The shipped levels folder is refused as a save target unless `overwriteShipped` is set.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Result.h"
#include "levels/EditorCore.h"

class LevelEditor {
public:
    // Levels are read from <assetsDir>/levels, the check runs on assetsDir; saves go to `saveFolder`.
    LevelEditor(std::filesystem::path assetsDir, std::filesystem::path saveFolder);

    int MaxLevel() const { return maxLevel_; }
    // 0 before the first load.
    int Level() const { return level_; }
    const EditorCore& Core() const { return core_; }

    engine::Result<void> Load(int level);

    // Edits of the loaded level (waves counted from 1, entries from 0); each re-checks the level.
    // False when nothing changed.
    bool AddEnemy(int wave, int unitClass, int amount, bool boss);
    bool RemoveEnemy(int wave, int entry);
    bool AddWave();
    bool RemoveWave(int wave);
    void SetMode(int mode);
    void SetEnvironment(int envi);

    // The check's faults about this level's file, and those about any other file (an edit of the area
    // bounds can break the levels beside it).
    const std::vector<std::string>& Faults() const { return faults_; }
    const std::vector<std::string>& OtherFaults() const { return otherFaults_; }
    // The faults naming member `m_Waves[wave - 1]` (or inside it).
    std::vector<std::string> FaultsOfWave(int wave) const;
    // The faults naming `member` exactly ("m_Mode", "m_MapEnvi", ...).
    std::vector<std::string> FaultsOf(const std::string& member) const;

    // The environment the level's area should show by the area rules (area k shows environment k), from
    // the shipped levels' areas; -1 when the level's bounds open no known area.
    int AreaEnvironment() const;

    std::string saveFolder;
    bool overwriteShipped = false;
    // Writes <saveFolder>/N.json (the folder is made when missing) through the map writer.
    engine::Result<std::filesystem::path> Save();

    // Makes the edited level the game's current level with the edited map in place of its file, loads it
    // and starts its battle once the fight button is ready (Tick). Only from the main screen.
    engine::Result<void> Play();
    // Call once a frame: presses the fight button of a pending Play when it is ready.
    void Tick();
    bool PlayPending() const { return playPending_; }
    // Puts the game back on the level files (the edit stays in the editor).
    void StopPlaying();
    bool Playing() const;

    // The last operation's outcome, for the panel.
    std::string status;
    bool statusIsError = false;

    std::filesystem::path ShippedLevels() const { return assetsDir_ / "levels"; }

private:
    void Recheck();
    void Note(std::string text, bool error);

    std::filesystem::path assetsDir_;
    EditorCore core_;
    int level_ = 0;
    int maxLevel_ = 0;
    std::vector<std::string> faults_;
    std::vector<std::string> otherFaults_;
    bool playPending_ = false;
    int pendingFrames_ = 0;
    int readyFrames_ = 0;
};
