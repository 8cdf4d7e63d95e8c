#pragma once
// The level editor's Dear ImGui window, the window program's F2 panel.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/LevelEditor.h"

namespace engine {
class Engine;
}

class LevelEditorPanel {
public:
    // Reads the levels of the game's assets; saves go to <dataDir>/levels-edited by default.
    explicit LevelEditorPanel(const std::filesystem::path& dataDir);

    // Picks and loads a level (the panel's "level" field and its Load button).
    void Open(int level);
    // Builds the window for this ImGui frame; `open` is cleared by its close button.
    void Draw(engine::Engine& engine, bool& open);

    LevelEditor& Editor() { return editor_; }
    // Sets the save folder as its text field would.
    void SetSaveFolder(const std::string& folder);

    // Presses a control on the next frame as a click on it would. The toolkit reads the mouse from the
    // system, and a window without mouse focus (SDL's offscreen driver has none) gets no clicks.
    void Press(const std::string& control) { pressed_.push_back(control); }

    // Where the last frame put each control, in window pixels: "Load", "level+", "Play", "Save",
    // "add wave", "overwrite", and per wave W "add/W", "boss/W", "remove wave/W", "remove/W/E".
    struct Rect {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Centre() const { return (min + max) * 0.5f; }
    };
    const std::map<std::string, Rect>& Controls() const { return controls_; }
    // Frames drawn, and the fault lines (red) the last one showed.
    int FramesDrawn() const { return frames_; }
    int FaultLinesShown() const { return faultLines_; }

private:
    struct AddRow {
        int unitClass = 0;
        int amount = 1;
        bool boss = false;
    };
    void Mark(const std::string& name);
    // Whether `name` was pressed through Press (then forgotten).
    bool Pressed(const std::string& name);

    LevelEditor editor_;
    int pick_ = 1;
    std::array<AddRow, 16> rows_{};
    char folder_[512] = {};
    std::map<std::string, Rect> controls_;
    std::vector<std::string> pressed_;
    int frames_ = 0;
    int faultLines_ = 0;
};
