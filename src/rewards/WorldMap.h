#pragma once
// The world map: the chain of areas the levels belong to, the two progress bars through the current
// area on the win and lose popups, and the unlocking of the next area once the last level of the
// current one is won, with the location marker flying to it on an arc.
#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "rewards/Destination.h"
#include "rewards/MoveParabol.h"
#include "rewards/ProcessWorldMap.h"

class WorldMap : public Singleton<WorldMap> {
public:
    static constexpr double kUnlockDelay = 0.7;
    static constexpr float kFiringAngle = 30.0f;
    static constexpr float kGravity = 1.0f;
    static constexpr float kSpeed = 2.0f;
    static constexpr int kLoseBar = static_cast<int>(ProcessWorldMap::UI::Lose);
    static constexpr int kWinBar = static_cast<int>(ProcessWorldMap::UI::Win);

    std::vector<engine::Ref<Destination>> destinations;
    int currentMap = 0;
    // One picture per area; a bar shows the current area's and the next one's.
    std::vector<std::string> spriteMap;
    // What a bar shows after the last area's picture.
    std::string lastPicture;
    std::array<engine::Ref<ProcessWorldMap>, 2> process;
    engine::Ref<engine::SceneObject> localPoint;
    engine::Ref<engine::SceneObject> locationPoint;
    engine::Ref<engine::Animator> locationAnim;
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::SceneObject> g_WinBloomLight;
    // The map's line under its title ("AREA 2 OF 6"), when it has one.
    engine::Ref<engine::Text> txt_MapArea;
    bool newmap = false;
    // Map-plane units to one unit of the arc: the flight's angle, gravity and speed are set for
    // distances of a few units.
    float arcUnit = 125.0f;

    // The scene's WorldMap when there is one; never creates it.
    static WorldMap* Existing();
    // How far `level` is through the area min ... max.
    static float Fraction(int level, int min, int max);

    void InitWorldMap(int level, int min, int max, int map);
    void InitMap(int map);
    void UpdateLevel(int level, int min, int max);
    void OpenMap();
    void OpenMapWhenLose();
    void CloseMap();
    bool IsNewMap() const { return newmap; }
    void UnlockNewMap();
    void Done();

    // True from the opening that unlocks an area until the marker has landed.
    bool Unlocking() const { return unlockPending_ || flying_; }
    bool Flying() const { return flying_; }
    bool IsOpen() const;
    const ProcessWorldMap* Bar(int index) const { return process[static_cast<size_t>(index)].Get(); }

private:
    void Open();
    void PlaceMarker(engine::Vec3 mapPos);
    void ShowCurrentArea();
    void UpdateBars(float fill);
    Destination* Area(int index) const;

    bool unlockPending_ = false;
    bool flying_ = false;
    // The map was opened by the win popup's close, which goes on once the map closes.
    bool leadsIntoWinClose_ = false;
    engine::RoutineHandle flight_;
};
