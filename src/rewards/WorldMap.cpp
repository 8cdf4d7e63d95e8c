#include "rewards/WorldMap.h"

#include "core/FindOnly.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "fx/SoundManager.h"
#include "ui/UIManager.h"

namespace {
using sound::PressButton;

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
} // namespace

WorldMap* WorldMap::Existing() {
    if (WorldMap* live = CachedInstance()) return live;
    return FindOnly<WorldMap>::Get();
}

float WorldMap::Fraction(int level, int min, int max) {
    // An area of one level is done once that level is.
    if (max <= min) return level >= max ? 1.0f : 0.0f;
    return static_cast<float>(level - min) / static_cast<float>(max - min);
}

Destination* WorldMap::Area(int index) const {
    if (index < 0 || index >= static_cast<int>(destinations.size())) return nullptr;
    return destinations[static_cast<size_t>(index)].Get();
}

// --- start and a passed level -----------------------------------------------------------------

void WorldMap::InitWorldMap(int level, int min, int max, int map) {
    // In the last area (no next picture) the bars keep what the scene gave them.
    if (map >= 0 && map < static_cast<int>(spriteMap.size()) - 1) {
        const float fill = Fraction(level, min, max);
        for (auto& bar : process)
            if (bar)
                bar->UpdateUI(spriteMap[static_cast<size_t>(map)], spriteMap[static_cast<size_t>(map) + 1],
                              fill);
    }
    InitMap(map);
}

void WorldMap::InitMap(int map) {
    currentMap = map;
    for (int i = 0; i < static_cast<int>(destinations.size()); ++i) {
        Destination* d = Area(i);
        if (!d) continue;
        if (i < map)
            d->ChangeState(DestinationState::OCCUPIED);
        else if (i == map)
            d->ChangeState(DestinationState::WARING);
        else
            d->ChangeState(DestinationState::LOCK);
    }
    if (Destination* current = Area(map)) PlaceMarker(current->GetFlagPos());
    ShowCurrentArea();
}

void WorldMap::UpdateLevel(int level, int min, int max) {
    newmap = level == max;
    if (newmap && process[kWinBar]) Show(process[kWinBar]->buttonHide, false);
    const float fill = Fraction(level, min, max);
    for (auto& bar : process)
        if (bar) bar->UpdateProcess(fill);
}

// --- the map screen ---------------------------------------------------------------------------

bool WorldMap::IsOpen() const {
    return panel && panel->ActiveSelf();
}

void WorldMap::OpenMap() {
    Show(g_WinBloomLight, false);
    PressButton();
    Open();
}

void WorldMap::OpenMapWhenLose() {
    PressButton();
    Open();
}

void WorldMap::Open() {
    // A second press while the area is being won changes nothing.
    if (IsOpen() && Unlocking()) return;
    Show(panel, true);
    if (Destination* current = Area(currentMap)) current->ChangeState(DestinationState::WARING);
    ShowCurrentArea();
    leadsIntoWinClose_ = newmap;
    if (!newmap) return;
    if (process[kWinBar]) Show(process[kWinBar]->buttonHide, false);
    unlockPending_ = true;
    Schedule("UnlockNewMap", kUnlockDelay, [this] { UnlockNewMap(); });
}

void WorldMap::UnlockNewMap() {
    unlockPending_ = false;
    Destination* from = Area(currentMap);
    Destination* to = Area(currentMap + 1);
    // Past the last area there is nothing to fly to.
    if (!from || !to) return;
    if (locationAnim) locationAnim->SetTrigger("idle");
    ArcFlight f;
    f.start = from->GetFlagPos() / arcUnit;
    f.finish = to->GetFlagPos() / arcUnit;
    f.firingAngle = kFiringAngle;
    f.gravity = kGravity;
    f.speed = kSpeed;
    // The map lies in the screen plane: the arc rises square to the line of flight, within the plane.
    const engine::Vec3 line = f.finish - f.start;
    if (glm::length(line) > 0) {
        const engine::Vec3 forward = glm::normalize(line);
        f.arcAxis = {-forward.y, forward.x, 0.0f};
    }
    flying_ = true;
    flight_ = StartRoutine(FlyArc(
        f, [this](engine::Vec3 p) { PlaceMarker(p * arcUnit); },
        [this] {
            flying_ = false;
            Done();
        }));
    if (!flight_) {
        flying_ = false;
        Done();
    }
}

void WorldMap::Done() {
    if (!Area(currentMap + 1)) return;
    if (Destination* taken = Area(currentMap)) taken->ChangeState(DestinationState::OCCUPIED);
    ++currentMap;
    Destination* front = Area(currentMap);
    front->ChangeState(DestinationState::WAR);
    // The arc lands within a frame's step of the flag; the marker then stands on it.
    PlaceMarker(front->GetFlagPos());
    if (locationAnim) locationAnim->SetTrigger("run");
    UpdateBars(0.0f);
    ShowCurrentArea();
}

void WorldMap::CloseMap() {
    PressButton();
    // Closed before the marker landed: the area is won all the same.
    if (unlockPending_) {
        CancelScheduled("UnlockNewMap");
        unlockPending_ = false;
        Done();
    } else if (flying_) {
        StopRoutine(flight_);
        flying_ = false;
        Done();
    }
    Show(panel, false);
    newmap = false;
    Show(g_WinBloomLight, true);
    if (!leadsIntoWinClose_) return;
    leadsIntoWinClose_ = false;
    // Back the way the win popup would have gone, now that no new area waits.
    if (!engine::Engine::HasCurrent()) return;
    if (auto* ui = engine::Engine::Current().GetScene().Find<UIManager>()) ui->CloseWinPopup();
}

void WorldMap::UpdateBars(float fill) {
    const auto picture = [this](int index, const engine::Ref<engine::Image>& shown) -> std::string {
        if (index >= 0 && index < static_cast<int>(spriteMap.size()))
            return spriteMap[static_cast<size_t>(index)];
        // The last area has no next picture.
        if (!lastPicture.empty()) return lastPicture;
        return shown ? shown->sprite : std::string();
    };
    for (auto& bar : process)
        if (bar) bar->UpdateUI(picture(currentMap, bar->begin), picture(currentMap + 1, bar->end), fill);
}

void WorldMap::PlaceMarker(engine::Vec3 mapPos) {
    if (localPoint) localPoint->transform().SetLocalPosition(mapPos);
}

void WorldMap::ShowCurrentArea() {
    if (!txt_MapArea) return;
    txt_MapArea->text =
        "AREA " + std::to_string(currentMap + 1) + " OF " + std::to_string(destinations.size());
}
