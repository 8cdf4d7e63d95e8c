#pragma once
// The developer overlay (F1), in Dear ImGui: frame times, the scene tree with active flags (which can
// be switched), the selected object's transform and components with their basic fields, and the
// store's keys and values.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;
class SceneObject;

class DevOverlay {
public:
    DevOverlay();
    bool visible = false;
    // A second developer panel (F2) the program supplies, drawn in the same ImGui frame; F2 does
    // nothing without one. It may clear `panelVisible` to close itself.
    std::function<void(Engine&)> panel;
    bool panelVisible = false;
    // A line about the front end (renderer, what was drawn), shown under the frame times.
    std::string info;

    // Call once per frame with the frame's real length, visible or not, so the graph is current.
    void RecordFrame(double frameSeconds, double renderSeconds);
    // Builds the overlay's windows for this ImGui frame.
    void Draw(Engine& engine);
    // Warnings and errors (a damaged save, a broken level file) shown to the player for a while,
    // overlay or not: the terminal may not be in sight.
    void DrawProblems(double realNow);

private:
    void DrawTree(SceneObject& obj);
    void DrawSelection(Engine& engine);
    void DrawStore(Engine& engine);

    std::array<float, 120> frames_{};
    std::array<float, 120> renders_{};
    size_t next_ = 0;
    size_t count_ = 0;      // samples recorded, up to the ring's size
    uint64_t selected_ = 0; // instance id
    uint64_t problemCursor_ = 0;
    std::vector<std::pair<std::string, double>> problems_; // text, real time it goes away
};

} // namespace engine
