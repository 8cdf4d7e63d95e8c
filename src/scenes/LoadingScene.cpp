/*
 * Builds the loading canvas in code, from the backdrop and title down to the bar and version
 * label, then hands the bar and the label to a Loading component. That component does the rest: it
 * starts the load, resizes the bar and completes the version text.
 */
#include "scenes/LoadingScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "scenes/Loading.h"
#include "scenes/ui/Widgets.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"

namespace LoadingScene {

namespace {
using engine::Vec2;
using widgets::color::Hex;

constexpr float kBarY = -560;
// The bar is 8 units tall by its own numbers; shown three times as thick.
constexpr float kBarThickness = 3.0f;
} // namespace

void Build(engine::Scene& scene) {
    // Both outlive the scene change; the game scene finds them.
    if (!AnalyticsManager::Instance())
        scene.CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    if (!scene.Find<SocialManager>()) scene.CreateObject("SocialManager")->AddComponent<SocialManager>();

    auto* canvas = scene.CreateObject("LoadingCanvas")->AddComponent<engine::Canvas>();
    engine::SceneObject* root = &canvas->Owner();
    auto* bg = widgets::Fill(scene, root, "img_LoadingBackground")->AddComponent<engine::Image>();
    bg->sprite = "loading_backdrop";
    bg->color = widgets::color::White();

    widgets::Picture(scene, root, "img_LogoRays", {0, 330}, {1000, 1000}, "rays", Hex(0xFFE08A, 0.22f));
    widgets::Picture(scene, root, "img_Logo", {0, 380}, {560, 560}, "loading_logo");
    // The shadow sits 6 units right of and 6 below the title, and is created first so the title
    // covers it.
    widgets::Label(scene, root, "txt_TitleShadow", {6, -2}, {1000, 170}, "BRAWLMORE", 150,
                   Hex(0x15161F, 0.7f));
    widgets::Label(scene, root, "txt_Title", {0, 4}, {1000, 170}, "BRAWLMORE", 150, widgets::color::Gold());
    widgets::Label(scene, root, "txt_Tagline", {0, -130}, {1000, 70},
                   "MERGE  \xC2\xB7  CAST  \xC2\xB7  CONQUER", 44, Hex(0xE8ECFF));

    widgets::Label(scene, root, "txt_Loading", {0, kBarY + 80}, {900, 60}, "LOADING...", 40, Hex(0xC9CCE0));
    // The track is 8 * 3 + 24 = 48 units high and 900 wide, which leaves a margin of 12 above and
    // below the full bar and 25 at each end.
    widgets::Picture(scene, root, "img_LoadingTrack", {0, kBarY}, {900, 8 * kBarThickness + 24}, "bar",
                     Hex(0x15161F, 0.9f));
    engine::SceneObject* holder =
        widgets::Node(scene, root, "g_LoadingBar", {0, kBarY}, {Loading::widthMax, 8});
    // Loading sets the bar's height back to 8 on every step, so the extra thickness has to come
    // from the parent's scale. X stays at 1 to keep its position and width sums valid.
    holder->transform().SetLocalScale({1.0f, kBarThickness, 1.0f});
    // Zero width at the left end is the same state ShowFill gives for a fill of 0.
    engine::Image* bar = widgets::Picture(scene, holder, "rect_loading", {Loading::InitPos, 0}, {0, 8}, "bar",
                                          widgets::color::Gold());

    engine::Text* version =
        widgets::Label(scene, root, "txt_Version", {0, -860}, {600, 50}, "v", 32, Hex(0xC9CCE0));

    auto* loading = scene.CreateObject("Loading")->AddComponent<Loading>();
    // Without this link the load still runs, but ShowFill returns before moving anything.
    loading->rect_loading = &bar->Owner();
    loading->versionText = version;
}

} // namespace LoadingScene
