/*
 * Builds the world map popup and, separately, a progress bar on a parent the caller chooses. Build
 * lays the paths, the areas and the marker on the board in that order, so that each lies over what
 * came before, and passes them to WorldMap. Each area gets a Destination holding the pictures and
 * objects of its states. WarPulse and MarkerHop poll the triggers set on the animators and turn
 * them into motion frame by frame. BuildBar registers its bar with the WorldMap that exists at
 * that moment, so Build has to run first.
 */
#include "scenes/screens/WorldMapScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/Destination.h"
#include "rewards/WorldMap.h"
#include "scenes/ui/Motion.h"
#include "scenes/ui/Widgets.h"

namespace WorldMapScreen {

namespace {
using engine::Vec2;
using widgets::ButtonKind;
using widgets::color::Hex;

const Vec2 kBoardSize{1000, 1500};
const Vec2 kBoardPos{0, 40};
constexpr float kArea = 210.0f;
// The areas from the shore at the bottom up to the castle at the top, left and right of the path.
const std::array<Vec2, kAreas> kAreaPos = {
    Vec2{-250, -460}, Vec2{240, -280}, Vec2{-240, -80}, Vec2{250, 120}, Vec2{-230, 320}, Vec2{210, 500},
};
// Raise kAreas and this table, kAreaLevels and kAreaPos all need a new entry. A missing name would
// be a null pointer, which BuildArea turns into a std::string, and that is undefined behaviour.
const std::array<const char*, kAreas> kAreaNames = {"MEADOW",  "DUNES",  "GLACIER",
                                                    "VOLCANO", "JUNGLE", "CASTLE"};
const std::array<const char*, kAreas> kAreaLevels = {"1-10", "11-20", "21-30", "31-40", "41-50", "51-60"};
// The flag stands on the area's upper right, where the marker lands.
const Vec2 kFlagPos{62, 78};
constexpr float kPathDot = 16.0f;
constexpr float kPathStep = 44.0f;
const char* const kFinalPicture = "map_crown";

// The fighting on an area while its controller runs: the crossed swords beat, and "startwar" (an
// area just reached) pops them.
class WarPulse : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> swords;

    void OnUpdate() override {
        engine::Animator* a = anim.Get();
        // Nothing moves until the animator is enabled and the node is shown. A trigger set before
        // that is not reset here, so its pop still plays once both hold.
        if (!a || !a->Enabled() || !swords || !swords->ActiveSelf()) return;
        if (a->IsTriggerSet("startwar")) {
            a->ResetTrigger("startwar");
            pop_ = 1.0f;
        }
        // Cleared with no other effect: the beat runs whether or not "war" was set.
        if (a->IsTriggerSet("war")) a->ResetTrigger("war");
        const float dt = engine::Time::DeltaTime();
        clock_ += dt;
        pop_ = std::max(0.0f, pop_ - dt * 1.6f);
        // The beat swings the scale between 0.93 and 1.07 about once a second (2 pi / 6). A pop
        // adds up to 0.55 and, falling by 1.6 a second, is gone after 0.625 seconds; squaring it
        // makes the drop fast at first and soft at the end.
        const float s = 1.0f + 0.07f * std::sin(clock_ * 6.0f) + 0.55f * pop_ * pop_;
        swords->transform().SetLocalScale({s, s, 1.0f});
    }

private:
    float clock_ = 0;
    float pop_ = 0;
};

// The marker's hop: "run" (landed on a new area) bounces it, "idle" (taking off) settles it.
class MarkerHop : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> visual;
    // The pin's height when still. It has to match the height the pin was built at, or the pin
    // jumps on the first update.
    float rest = 0;

    void OnUpdate() override {
        engine::Animator* a = anim.Get();
        if (!a || !visual) return;
        if (a->IsTriggerSet("run")) {
            a->ResetTrigger("run");
            hop_ = 1.0f;
        }
        // Read after "run", so when both are set in one frame "idle" wins and the pin stays down.
        if (a->IsTriggerSet("idle")) {
            a->ResetTrigger("idle");
            hop_ = 0.0f;
        }
        hop_ = std::max(0.0f, hop_ - engine::Time::DeltaTime() * 2.5f);
        // hop_ falls from 1 to 0 in 0.4 seconds, one full turn of the sine. abs folds its lower
        // half up, which makes two bounces of 60, with peaks at hop_ 0.75 and 0.25 and a landing
        // at 0.5.
        const float lift = 60.0f * std::abs(std::sin(hop_ * 6.2831853f));
        // Written every frame, so any other move of the pin is lost; to move the marker, move the
        // pin's parent.
        visual->transform().SetLocalPosition({0.0f, rest + lift, 0.0f});
    }

private:
    float hop_ = 0;
};

void PathBetween(engine::Scene& scene, engine::SceneObject* board, Vec2 a, Vec2 b, int index) {
    const Vec2 line = b - a;
    const float length = std::sqrt(line.x * line.x + line.y * line.y);
    const int dots = static_cast<int>(length / kPathStep);
    for (int i = 1; i < dots; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(dots);
        // The path bends a little, as a road over hills would.
        const Vec2 bend{0, 40.0f * std::sin(t * 3.14159265f)};
        widgets::Picture(scene, board, "map_path_" + std::to_string(index) + "_" + std::to_string(i),
                         a + line * t + bend, {kPathDot, kPathDot}, "circle", Hex(0xFFF1C9, 0.75f));
    }
}

// Builds the area in its locked look: locked picture and lock showing, flag and fighting hidden,
// animator off. Destination gets the other two pictures and the objects to switch between. k
// indexes the tables unchecked, so it must lie from 0 to kAreas - 1.
Destination* BuildArea(engine::Scene& scene, engine::SceneObject* board, int k) {
    const std::string name = "area_" + std::to_string(k);
    engine::SceneObject* root =
        widgets::Node(scene, board, name, kAreaPos[static_cast<size_t>(k)], {kArea, kArea});
    widgets::Picture(scene, root, name + "_shadow", {0, -14}, {kArea, kArea * 0.9f}, "circle",
                     {0, 0, 0, 0.3f});
    engine::Image* img =
        widgets::Picture(scene, root, name + "_img", {0, 0}, {kArea, kArea}, AreaLockedPicture(k));

    engine::SceneObject* lock = widgets::Node(scene, root, name + "_lock", {0, 0}, {kArea, kArea});
    widgets::Picture(scene, lock, name + "_lockIcon", {0, 6}, {96, 96}, "lock", widgets::color::White());

    engine::SceneObject* war = widgets::Node(scene, root, name + "_war", {0, 0}, {kArea, kArea});
    widgets::Picture(scene, war, name + "_warGlow", {0, 0}, {kArea * 1.2f, kArea * 1.2f}, "glow",
                     Hex(0xE63333, 0.55f));
    for (int side : {-1, 1}) {
        engine::Image* sword = widgets::Picture(scene, war, name + "_sword" + (side < 0 ? "L" : "R"), {0, 8},
                                                {120, 120}, "sword", widgets::color::White());
        // The drawing leans one way; a quarter turn crosses the pair.
        sword->Owner().transform().SetLocalEulerAngles({0, 0, side < 0 ? 0.0f : 90.0f});
    }

    engine::Image* flag = widgets::Picture(scene, root, name + "_flag", kFlagPos, {96, 96}, "flag_blue");

    engine::Image* pill =
        widgets::Picture(scene, root, name + "_label", {0, -128}, {230, 52}, "bar", Hex(0x15161F, 0.85f));
    widgets::Label(scene, &pill->Owner(), name + "_name", {0, 0}, {220, 48},
                   std::string(kAreaNames[static_cast<size_t>(k)]) + "  " +
                       kAreaLevels[static_cast<size_t>(k)],
                   28, widgets::color::White());

    auto* d = root->AddComponent<Destination>();
    d->warPicture = AreaWarPicture(k);
    d->occupiedPicture = AreaOccupiedPicture(k);
    d->image = img;
    d->flag = &flag->Owner();
    d->g_Lock = lock;
    d->g_War = war;
    d->anim = widgets::TriggerAnimator(root, "anim/Destination", {"startwar", "war"});
    d->anim->SetEnabled(false);
    auto* pulse = root->AddComponent<WarPulse>();
    pulse->anim = d->anim;
    // This is the whole fighting node, so the glow grows and shrinks together with the swords.
    pulse->swords = war;
    flag->Owner().SetActive(false);
    war->SetActive(false);
    return d;
}

// The marker is two nested objects: the outer one holds its place on the board and the pin inside
// it does the hopping, so a bounce never changes the place. It starts at the board's centre.
void BuildMarker(engine::Scene& scene, engine::SceneObject* board, WorldMap& map) {
    // The marker's position is the pin's tip.
    engine::SceneObject* point = widgets::Node(scene, board, "localPoint", {0, 0}, {120, 120});
    engine::Image* pin = widgets::Picture(scene, point, "locationPoint", {0, 52}, {104, 104}, "pin_red");
    map.localPoint = point;
    map.locationPoint = &pin->Owner();
    map.locationAnim = widgets::TriggerAnimator(point, "anim/LocationPoint", {"idle", "run"});
    auto* hop = point->AddComponent<MarkerHop>();
    hop->anim = map.locationAnim;
    hop->visual = &pin->Owner();
    // Half the pin's height of 104, the same value the pin is placed at above, which puts its
    // lower edge on the marker's origin.
    hop->rest = 52;
}
} // namespace

// The other three names add a suffix to this one, so area 2 has map_area_2, map_area_2_locked,
// map_area_2_war and map_area_2_taken. Numbers start at 0 and are not checked.
std::string AreaPicture(int area) {
    return "map_area_" + std::to_string(area);
}
std::string AreaLockedPicture(int area) {
    return AreaPicture(area) + "_locked";
}
std::string AreaWarPicture(int area) {
    return AreaPicture(area) + "_war";
}
std::string AreaOccupiedPicture(int area) {
    return AreaPicture(area) + "_taken";
}

void Build(engine::Scene& scene) {
    // WorldMap gets its own object rather than a place in the popup, so hiding the popup does not
    // switch it off.
    auto* map = scene.CreateObject("WorldMap")->AddComponent<WorldMap>();
    for (int k = 0; k < kAreas; ++k)
        map->spriteMap.push_back(AreaPicture(k));
    map->lastPicture = kFinalPicture;

    engine::SceneObject* canvas = scene.CreateObject("WorldMapCanvas");
    // Over the result popups it opens from; the notice panel stays above.
    canvas->AddComponent<engine::Canvas>()->sortOrder = 45;
    engine::SceneObject* root = widgets::Fill(scene, canvas, "pop_WorldMap");
    auto* dim = widgets::Fill(scene, root, "pop_WorldMap_dim")->AddComponent<engine::Image>();
    dim->color = {0, 0, 0, 0.75f};

    // The dimming is a sibling of the body, not a child, so the body can be moved or scaled
    // without it.
    engine::SceneObject* body = widgets::Node(scene, root, "pop_WorldMap_body", {0, 0}, {1080, 1920});
    widgets::Picture(scene, body, "pop_WorldMap_shadow", kBoardPos + Vec2(0, -14), kBoardSize, "panel",
                     {0, 0, 0, 0.4f});
    engine::Image* board = widgets::Picture(scene, body, "pop_WorldMap_board", kBoardPos, kBoardSize, "panel",
                                            Hex(0x2A6E9C), true);
    engine::SceneObject* sea = &board->Owner();
    // Wave marks on the open sea.
    const std::array<Vec2, 8> waves = {Vec2{-380, -620}, Vec2{60, -560}, Vec2{390, -470}, Vec2{20, -260},
                                       Vec2{-390, 140},  Vec2{10, 230},  Vec2{400, 330},  Vec2{-30, 560}};
    for (size_t i = 0; i < waves.size(); ++i)
        widgets::Picture(scene, sea, "map_wave_" + std::to_string(i), waves[i], {90, 18}, "bar",
                         Hex(0xFFFFFF, 0.16f));
    // Each path joins an area to the next, so the last area starts none: six areas give five
    // paths.
    for (int k = 0; k + 1 < kAreas; ++k)
        PathBetween(scene, sea, kAreaPos[static_cast<size_t>(k)], kAreaPos[static_cast<size_t>(k) + 1], k);
    // Added in area order, so an index in destinations is the area's number, as in spriteMap.
    for (int k = 0; k < kAreas; ++k)
        map->destinations.emplace_back(BuildArea(scene, sea, k));
    BuildMarker(scene, sea, *map);

    // The ribbon, the area text and the button are children of the body, not of the board, so each
    // adds kBoardPos itself. The ribbon's centre lands at y 790 and the button's at -710, on the
    // board's top and bottom edges.
    engine::Image* ribbon = widgets::Picture(scene, body, "pop_WorldMap_ribbon", kBoardPos + Vec2(0, 750),
                                             {660, 150}, "ribbon", widgets::color::Secondary());
    widgets::Label(scene, &ribbon->Owner(), "pop_WorldMap_title", {0, 16}, {560, 100}, "WORLD MAP", 72);
    map->txt_MapArea = widgets::OutlinedLabel(scene, body, "txt_MapArea", kBoardPos + Vec2(0, 630), {600, 60},
                                              "AREA 1 OF 6", 44, widgets::color::Gold(), 4);
    widgets::LabelButton(scene, body, "btn_CloseMap", kBoardPos + Vec2(0, -750), {520, 150}, "CONTINUE",
                         ButtonKind::Primary, [map] { map->CloseMap(); });

    widgets::AddPopupMotion(root, body);
    root->SetActive(false);
    map->panel = root;
}

ProcessWorldMap* BuildBar(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          engine::Vec2 pos, ProcessWorldMap::UI ui, const std::string& buttonName,
                          engine::Vec2 buttonPos, std::function<void()> onButton) {
    constexpr float kLength = 230.0f;
    constexpr float kPicture = 116.0f;
    engine::SceneObject* root =
        widgets::Node(scene, parent, name, pos, {2 * kLength + 2 * kPicture + 60, 160});
    engine::Image* fill = widgets::ProgressBar(scene, root, name + "_track", {0, 0}, {2 * kLength + 24, 40},
                                               widgets::color::Gold());
    // Half the track (230 + 12), half a picture (58) and a gap of 10 make 310. The ring is 7 wider
    // than the picture on each side, so it stops 3 short of the track.
    const float side = kLength + 12 + kPicture * 0.5f + 10;
    auto picture = [&](const std::string& part, float x) {
        widgets::Picture(scene, root, name + "_" + part + "_ring", {x, 0}, {kPicture + 14, kPicture + 14},
                         "circle", Hex(0x15161F));
        return widgets::Picture(scene, root, name + "_" + part, {x, 0}, {kPicture, kPicture}, AreaPicture(0));
    };
    // As the last area shows it: that area, then the crown of the whole map.
    engine::Image* begin = picture("begin", -side);
    engine::Image* end = picture("end", side);
    // The helper gave both ends the first area's picture; it is replaced here. Areas count from 0,
    // so the last one is kAreas - 1.
    begin->sprite = AreaPicture(kAreas - 1);
    end->sprite = kFinalPicture;
    // The pin starts at the left end of its run, which agrees with the fill of 0 set below.
    engine::Image* pin = widgets::Picture(scene, root, name + "_point",
                                          {-kLength, ProcessWorldMap::kPointHeight}, {60, 60}, "pin_red");

    auto* bar = root->AddComponent<ProcessWorldMap>();
    bar->ui = ui;
    bar->begin = begin;
    bar->end = end;
    bar->process = fill;
    bar->point = &pin->Owner();
    bar->length = kLength;
    bar->lengthPoint = kLength;
    fill->SetFillAmount(0.0f);

    // The button hangs on parent, not on the bar's root, so hiding the root leaves it visible;
    // buttonHide gives the bar its own hold on it.
    engine::Button* button = widgets::RoundButton(scene, parent, buttonName, buttonPos, 130, "map",
                                                  widgets::color::Secondary(), std::move(onButton));
    widgets::Label(scene, &button->Owner(), buttonName + "_label", {0, -92}, {180, 44}, "MAP", 32);
    bar->buttonHide = &button->Owner();

    // With no WorldMap yet, the bar is still returned but not registered. There is one slot for
    // each ui value, so a second bar with the same value replaces the first.
    if (WorldMap* map = WorldMap::Instance()) map->process[static_cast<size_t>(ui)] = bar;
    return bar;
}

} // namespace WorldMapScreen
