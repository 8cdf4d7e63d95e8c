/*
 * Draws the level editor window once per ImGui frame and turns its controls, clicked or pressed by
 * name, into calls on the LevelEditor it owns. Draw ticks the editor first, then lays out the
 * level picker, mode, waves, check results and the play and save rows from the editor's current
 * state. As it goes it records control rectangles in controls_ under string names. Press queues
 * the same names in pressed_, and the next Draw consumes them; whatever is left when Draw returns
 * is dropped, so a press lasts one frame at most.
 */
#include "app/LevelEditorPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/assets/Assets.h"
#include "levels/MAPENVI.h"
#include "levels/MapJson.h"
#include "levels/Wave.h"

namespace {

const ImVec4 kFault{1.0f, 0.35f, 0.3f, 1.0f};
const ImVec4 kGood{0.45f, 0.9f, 0.45f, 1.0f};

// Sets no text wrap itself, so callers push one around it. The returned count is for adding to
// faultLines_.
int FaultLines(const std::vector<std::string>& faults) {
    for (const auto& f : faults)
        ImGui::TextColored(kFault, "%s", f.c_str());
    return static_cast<int>(faults.size());
}

// The fault without its file name: the panel already says which level it is.
std::string Short(const std::string& fault) {
    // Cuts at the first separator only: "12.json: m_Mode: bad" becomes "m_Mode: bad". A fault
    // without a separator is kept whole.
    const size_t at = fault.find(": ");
    return at == std::string::npos ? fault : fault.substr(at + 2);
}

int ShortFaultLines(const std::vector<std::string>& faults) {
    ImGui::PushTextWrapPos(0.0f);
    for (const auto& f : faults)
        ImGui::TextColored(kFault, "%s", Short(f).c_str());
    ImGui::PopTextWrapPos();
    return static_cast<int>(faults.size());
}

// ImGui gets only a pointer through `out`, so the text lives in a static array with one slot per
// class and outlives the call. A class that is no enemy returns false but keeps its index, so the
// index picked in the combo is the class number itself.
bool ClassItem(void*, int i, const char** out) {
    static std::string names[UnitSpawn::kClassCount];
    if (!UnitSpawn::IsEnemyClass(i)) return false;
    names[i] = std::string(UnitSpawn::ClassName(i));
    *out = names[i].c_str();
    return true;
}

} // namespace

LevelEditorPanel::LevelEditorPanel(const std::filesystem::path& dataDir)
    : editor_(engine::Assets::Root(), dataDir / "levels-edited") {
    std::snprintf(folder_, sizeof folder_, "%s", editor_.saveFolder.c_str());
}

void LevelEditorPanel::SetSaveFolder(const std::string& folder) {
    std::snprintf(folder_, sizeof folder_, "%s", folder.c_str());
    // Copied from the buffer rather than the argument: a path longer than 511 bytes is cut by
    // snprintf, and this way the editor saves to the same text the field shows.
    editor_.saveFolder = folder_;
}

// Reads the rectangle of the last ImGui item, so it must follow its widget before another one is
// drawn.
void LevelEditorPanel::Mark(const std::string& name) {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    controls_[name] = Rect{{a.x, a.y}, {b.x, b.y}};
}

// Takes one queued entry per call.
bool LevelEditorPanel::Pressed(const std::string& name) {
    auto it = std::find(pressed_.begin(), pressed_.end(), name);
    if (it == pressed_.end()) return false;
    pressed_.erase(it);
    return true;
}

void LevelEditorPanel::Open(int level) {
    // Set before loading, so the number field shows the requested level even when the load fails.
    pick_ = level;
    (void)editor_.Load(level);
}

void LevelEditorPanel::Draw(engine::Engine&, bool& open) {
    LevelEditor& ed = editor_;
    // Runs before the early returns below, so a pending Play goes on while the window is
    // collapsed.
    ed.Tick();
    ++frames_;
    faultLines_ = 0;
    // Emptied each frame so that removed or collapsed controls leave no old rectangles behind.
    controls_.clear();
    ImGui::SetNextWindowPos(ImVec2(16, 40), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 720), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.92f);
    if (!ImGui::Begin("Level editor (F2)", &open)) {
        // ImGui wants End after every Begin, even one that returned false.
        ImGui::End();
        pressed_.clear();
        return;
    }

    // --- which level
    ImGui::SetNextItemWidth(120);
    ImGui::InputInt("level", &pick_);
    // Stands before the clamp below, so a press at the last level stays in range.
    if (Pressed("level+")) ++pick_;
    // InputInt's step buttons sit at the end of the item: "+" is the last frame-high square.
    {
        // The item's rectangle includes the label on the right, so label and spacing are taken off
        // first. With a right edge at 300, 40 for label and spacing and a frame height of 20, the
        // square runs from 240 to 260.
        const ImVec2 b = ImGui::GetItemRectMax();
        const float side = ImGui::GetFrameHeight();
        const float labelWidth = ImGui::CalcTextSize("level").x + ImGui::GetStyle().ItemInnerSpacing.x;
        controls_["level+"] = Rect{{b.x - labelWidth - side, b.y - side}, {b.x - labelWidth, b.y}};
    }
    // The inner max keeps the upper bound at 1 or more; std::clamp needs it no lower than the
    // lower bound, and MaxLevel can be 0.
    pick_ = std::clamp(pick_, 1, std::max(ed.MaxLevel(), 1));
    ImGui::SameLine();
    // The single | evaluates both sides. With || a click would skip Pressed and leave the name in
    // the queue.
    if (ImGui::Button("Load") | Pressed("Load")) (void)ed.Load(pick_);
    Mark("Load");
    ImGui::SameLine();
    ImGui::TextDisabled("1-%d", ed.MaxLevel());
    if (ed.Level() < 1) {
        ImGui::TextWrapped("Pick a level and load it to edit its waves.");
        ImGui::End();
        pressed_.clear();
        return;
    }
    // A reference, so edits made further down are visible to whatever is drawn after them in the
    // same frame.
    const EditorCore& core = ed.Core();
    ImGui::Separator();
    ImGui::Text("Level %d: %zu %s, %d enemies, area %d-%d", ed.Level(), core.m_Waves.size(),
                core.m_Waves.size() == 1 ? "wave" : "waves", core.ToMap().EnemyCount(), core.m_MinLevel,
                core.m_MaxLevel);

    // --- mode and environment
    int mode = core.m_Mode;
    ImGui::SetNextItemWidth(160);
    if (ImGui::Combo("mode", &mode, "normal\0boss level\0")) ed.SetMode(mode);
    faultLines_ += ShortFaultLines(ed.FaultsOf("m_Mode"));
    int envi = core.m_MapEnvi;
    ImGui::SetNextItemWidth(160);
    // The position in this list is the number handed to SetEnvironment (JAPAN is 1), so the order
    // matters.
    if (ImGui::Combo("environment", &envi, "TRAIN\0JAPAN\0FRANCE\0JAPAN2\0AMERICAN\0AMERICAN2\0"))
        ed.SetEnvironment(envi);
    if (int area = ed.AreaEnvironment(); area >= 0) {
        ImGui::SameLine();
        ImGui::TextDisabled("area shows %s", std::string(ToString(static_cast<MAPENVI>(area))).c_str());
    }
    faultLines_ += ShortFaultLines(ed.FaultsOf("m_MapEnvi"));

    // --- the waves
    ImGui::Separator();
    // Removals are only noted in the loop and carried out after it, because erasing there would
    // invalidate the wave and entry references in use. Waves count from 1 and entries from 0,
    // hence 0 and -1 for "none".
    int removeWave = 0;
    int removeWaveOf = 0, removeEntry = -1;
    for (size_t w = 0; w < core.m_Waves.size(); ++w) {
        const int wave = static_cast<int>(w) + 1;
        const Wave& wv = core.m_Waves[w];
        // Every wave uses the same widget labels; the wave number keeps their ImGui IDs apart.
        ImGui::PushID(wave);
        const bool openWave =
            ImGui::TreeNodeEx("wave", ImGuiTreeNodeFlags_DefaultOpen, "Wave %d  (%d/%d enemies)", wave,
                              wv.EnemyCount(), Wave::kMaxEnemies);
        ImGui::SameLine(ImGui::GetWindowWidth() - 120);
        ImGui::BeginDisabled(core.m_Waves.size() <= 1);
        if (ImGui::SmallButton("remove wave") | Pressed("remove wave/" + std::to_string(wave)))
            removeWave = wave;
        Mark("remove wave/" + std::to_string(wave));
        ImGui::EndDisabled();
        if (openWave) {
            for (size_t e = 0; e < wv.units.size(); ++e) {
                const UnitSpawn& u = wv.units[e];
                ImGui::PushID(static_cast<int>(e));
                ImGui::BulletText("%-8s x%d%s", std::string(UnitSpawn::ClassName(u.m_Type)).c_str(),
                                  u.m_Amount, u.IsBoss() ? "  BOSS" : "");
                ImGui::SameLine(ImGui::GetWindowWidth() - 60);
                if (ImGui::SmallButton("x") |
                    Pressed("remove/" + std::to_string(wave) + "/" + std::to_string(e))) {
                    removeWaveOf = wave;
                    removeEntry = static_cast<int>(e);
                }
                Mark("remove/" + std::to_string(wave) + "/" + std::to_string(e));
                ImGui::PopID();
            }
            faultLines_ += ShortFaultLines(ed.FaultsOfWave(wave));
            // Adding: class, amount, boss flag.
            AddRow& row = rows_[w % rows_.size()];
            ImGui::SetNextItemWidth(110);
            ImGui::Combo("##class", &row.unitClass, ClassItem, nullptr, UnitSpawn::kClassCount);
            ImGui::SameLine();
            ImGui::SetNextItemWidth(90);
            ImGui::InputInt("##amount", &row.amount);
            // InputInt accepts any number, so the amount is limited here before "add" can use it.
            row.amount = std::clamp(row.amount, 1, Wave::kMaxEnemies * 2);
            ImGui::SameLine();
            ImGui::Checkbox("boss", &row.boss);
            if (Pressed("boss/" + std::to_string(wave))) row.boss = !row.boss;
            Mark("boss/" + std::to_string(wave));
            ImGui::SameLine();
            // The wave's entries are already drawn at this point, so adding one does not disturb
            // the loop over them.
            if (ImGui::SmallButton("add") | Pressed("add/" + std::to_string(wave)))
                ed.AddEnemy(wave, row.unitClass, row.amount, row.boss);
            Mark("add/" + std::to_string(wave));
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    if (removeWave) ed.RemoveWave(removeWave);
    if (removeEntry >= 0) ed.RemoveEnemy(removeWaveOf, removeEntry);
    ImGui::BeginDisabled(static_cast<int>(core.m_Waves.size()) >= MapJson::kMaxWaves);
    if (ImGui::Button("add wave") | Pressed("add wave")) ed.AddWave();
    Mark("add wave");
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::TextDisabled("up to %d waves", MapJson::kMaxWaves);

    // --- the check
    ImGui::Separator();
    if (ed.Faults().empty()) {
        ImGui::TextColored(kGood, "validate: this level is clean");
    } else {
        ImGui::TextColored(kFault, "validate: %zu %s in this level", ed.Faults().size(),
                           ed.Faults().size() == 1 ? "fault" : "faults");
        ImGui::PushTextWrapPos(0.0f);
        // Faults shown beside their controls above appear here again and count again: faultLines_
        // is a number of lines, not of distinct faults.
        faultLines_ += FaultLines(ed.Faults());
        ImGui::PopTextWrapPos();
    }
    if (!ed.OtherFaults().empty() &&
        ImGui::TreeNode("others", "%zu faults in other files", ed.OtherFaults().size())) {
        ImGui::PushTextWrapPos(0.0f);
        FaultLines(ed.OtherFaults());
        ImGui::PopTextWrapPos();
        ImGui::TreePop();
    }

    // --- play and save
    ImGui::Separator();
    ImGui::BeginDisabled(!ed.Faults().empty() || ed.PlayPending());
    if (ImGui::Button("Play", ImVec2(120, 0)) | Pressed("Play")) (void)ed.Play();
    Mark("Play");
    ImGui::EndDisabled();
    if (ed.Playing()) {
        ImGui::SameLine();
        if (ImGui::Button("back to the level files")) ed.StopPlaying();
    }
    ImGui::SetNextItemWidth(-80);
    if (ImGui::InputText("folder", folder_, sizeof folder_)) ed.saveFolder = folder_;
    ImGui::Checkbox("overwrite shipped files", &ed.overwriteShipped);
    if (Pressed("overwrite")) ed.overwriteShipped = !ed.overwriteShipped;
    Mark("overwrite");
    if (ImGui::Button("Save", ImVec2(120, 0)) | Pressed("Save")) (void)ed.Save();
    Mark("Save");
    // Drawn last, so the outcome of a Play or Save pressed in this frame shows at once.
    if (!ed.status.empty()) {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(ed.statusIsError ? kFault : kGood, "%s", ed.status.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
    pressed_.clear();
}
