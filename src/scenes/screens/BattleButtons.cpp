#include "scenes/screens/BattleButtons.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "inventory/BoostManaEffect.h"
#include "inventory/Btn_BoostMana.h"
#include "inventory/Btn_X2ManaSpeed.h"
#include "inventory/Button_Weapon.h"
#include "inventory/DragDropWeapon.h"
#include "inventory/WeaponManager.h"
#include "inventory/WeaponReload.h"
#include "levels/ArenaConfig.h"
#include "scenes/ui/Widgets.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace BattleButtons {

namespace {
using engine::Vec2;
using engine::Vec3;
using widgets::color::Hex;

// Canvas offsets from the centre (1080 x 1920): the row sits on the bottom safe margin.
constexpr float kButton = 200;
constexpr float kPreview = 130;
// The row and the bar above it stand clear of the advert banner strip along the bottom edge (105).
constexpr float kRowY = -716;
const float kButtonX[4] = {-392, -180, 32, 244};
constexpr float kPreviewX = 427;
constexpr float kManaBarY = -560;
constexpr float kHover = 3.0f; // a dragged weapon floats this high over the floor
const engine::Vec4 kMana = Hex(0x3FA9F5);
const engine::Vec4 kShade{0.05f, 0.06f, 0.1f, 0.62f};
// Over the whole row, the preview and the cost badges included.
const Vec2 kCancelZone{1032, 272};

// The row goes away with the battle; the next fight deals it afresh.
class BattleRowVisibility : public engine::Component {
public:
    void OnUpdate() override {
        if (!GameManager::Instance()->gameStart) WeaponManager::Instance()->HideBattleButtons();
    }
};

// Pointer rays meet the cancel zone on a box that sits where the zone shows on the screen, a little in
// front of the camera, so a ray through any pixel of the zone hits it.
class CancelZoneCollider : public engine::Component {
public:
    static constexpr float kDepth = 1.0f;
    engine::Ref<engine::SceneObject> box;

    void OnEnable() override {
        Sync();
        if (box) box->SetActive(true);
    }
    void OnDisable() override {
        if (box) box->SetActive(false);
    }
    void OnUpdate() override { Sync(); }

    void Sync() {
        auto* rect = GetComponent<engine::RectTransform>();
        auto* canvas = Owner().GetComponentInParent<engine::Canvas>();
        engine::Camera* cam = engine::Camera::Main();
        if (!rect || !canvas || !cam || !box) return;
        engine::UiRect r = rect->CanvasRect();
        engine::Resolution res = engine::Screen::Size();
        Vec2 screen(static_cast<float>(res.width), static_cast<float>(res.height));
        const engine::Transform& t = cam->transform();
        auto onPlane = [&](Vec2 canvasPoint) {
            engine::Ray ray = cam->ScreenPointToRay(canvas->CanvasToScreen(canvasPoint), screen);
            float along = engine::math::Dot(ray.direction, t.Forward());
            Vec3 p = ray.origin + ray.direction * (kDepth / std::max(along, 1e-4f));
            return Vec2(engine::math::Dot(p - t.Position(), t.Right()),
                        engine::math::Dot(p - t.Position(), t.Up()));
        };
        Vec2 a = onPlane(r.min), b = onPlane(r.max);
        Vec2 centre = (a + b) * 0.5f;
        box->transform().SetPositionAndRotation(
            t.Position() + t.Forward() * kDepth + t.Right() * centre.x + t.Up() * centre.y, t.Rotation());
        auto* collider = box->GetComponent<engine::BoxCollider>();
        Vec3 size(std::abs(b.x - a.x), std::abs(b.y - a.y), 0.05f);
        if (collider && collider->Size() != size) collider->SetSize(size);
    }
};

engine::SceneObject* Group(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                           Vec2 pos, Vec2 size) {
    engine::SceneObject* o = widgets::Node(scene, parent, name, pos, size);
    o->AddComponent<engine::Group>();
    return o;
}

// One weapon button; the preview has no count label and is smaller.
Button_Weapon* MakeWeaponButton(engine::Scene& scene, engine::SceneObject* row, const std::string& name,
                                int index, Vec2 pos, float size, bool preview) {
    engine::SceneObject* root = Group(scene, row, name, pos, {size, size});
    auto* b = root->AddComponent<Button_Weapon>();
    b->index = index;
    b->canvasGroup = root->GetComponent<engine::Group>();
    widgets::Picture(scene, root, name + "_shadow", {0, -10}, {size, size}, "slot", Hex(0x15161F, 0.7f));
    b->img_BG =
        widgets::Picture(scene, root, "img_BG", {0, 0}, {size, size}, "slot", widgets::color::White(), true);
    b->img_Icon = widgets::Picture(scene, root, "img_Icon", {0, 6}, {size * 0.7f, size * 0.7f}, "");
    // The shade over what the pool cannot pay yet.
    engine::Image* shade = widgets::Picture(scene, root, "img_Reload", {0, 0}, {size, size}, "slot", kShade);
    shade->fillDirection = engine::FillDirection::TopToBottom;
    shade->Owner().SetActive(false);
    auto* reload = root->AddComponent<WeaponReload>();
    reload->image = shade;
    b->weaponReload = reload;

    const float badgeW = preview ? 96 : 120, badgeH = preview ? 44 : 56;
    engine::SceneObject* mana = widgets::Node(scene, root, "g_mana", {0, -size / 2}, {badgeW, badgeH});
    widgets::Picture(scene, mana, "g_mana_pill", {0, 0}, {badgeW, badgeH}, "bar", Hex(0x15161F, 0.92f));
    widgets::Picture(scene, mana, "g_mana_icon", {-badgeW / 2 + badgeH / 2, 0}, {badgeH, badgeH}, "bolt",
                     kMana);
    b->txt_mana = widgets::Label(scene, mana, "txt_mana", {badgeH / 2 - 4, 0}, {badgeW - badgeH, badgeH}, "0",
                                 preview ? 30 : 38, widgets::color::White());
    b->g_mana = mana;
    if (!preview) {
        engine::SceneObject* number =
            widgets::Node(scene, root, "g_number", {size / 2 - 34, size / 2 - 30}, {64, 52});
        widgets::Picture(scene, number, "g_number_pill", {0, 0}, {64, 52}, "bar", Hex(0x15161F, 0.85f));
        b->txt_number =
            widgets::Label(scene, number, "txt_number", {0, 0}, {64, 52}, "1", 32, widgets::color::White());
        b->g_number = number;
    }
    return b;
}

engine::Camera* EnsureMainCamera(engine::Scene& scene) {
    if (engine::Camera* cam = scene.Find<engine::Camera>()) return cam;
    // The view the window shows when a scene has none: behind and above the heroes' side.
    engine::SceneObject* o = scene.CreateObject("Main Camera");
    Vec3 eye(0.0f, 14.0f, -16.0f);
    o->transform().SetPositionAndRotation(eye, engine::math::LookRotation(-eye));
    auto* cam = o->AddComponent<engine::Camera>();
    cam->fieldOfView = 45.0f;
    return cam;
}

} // namespace

void Build(engine::Scene& scene) {
    WeaponManager* wm = WeaponManager::Instance();
    EnsureMainCamera(scene);

    engine::SceneObject* canvasObj = scene.CreateObject("BattleCanvas");
    // Above the main screen, which the battle screens will hide during a fight.
    canvasObj->AddComponent<engine::Canvas>()->sortOrder = 30;
    engine::SceneObject* rowRoot = widgets::Fill(scene, canvasObj, "g_BattleButtons");
    rowRoot->SetActive(false);
    rowRoot->AddComponent<BattleRowVisibility>();
    wm->g_BattleButtons = rowRoot;

    // The mana pool, with the boost glow behind it.
    engine::SceneObject* manaBar = widgets::Node(scene, rowRoot, "g_ManaBar", {0, kManaBarY}, {984, 56});
    auto* boost = manaBar->AddComponent<BoostManaEffect>();
    engine::Image* glow =
        widgets::Picture(scene, manaBar, "go_Effect", {0, 0}, {1010, 84}, "glow", Hex(0xFFC729, 0.8f));
    glow->Owner().SetActive(false);
    boost->go_Effect = &glow->Owner();
    // The HUD's mana bar: UIManager fills it as the pool changes.
    UIManager* ui = UIManager::Instance();
    ui->manaBarGO = manaBar;
    ui->manaBar = widgets::ProgressBar(scene, manaBar, "img_ManaBar", {24, 0}, {936, 40}, kMana);
    ui->manaBar->SetFillAmount(0.0f);
    widgets::Picture(scene, manaBar, "img_ManaIcon", {-466, 0}, {72, 72}, "bolt", kMana);
    ui->manaCountTxt = widgets::Label(scene, manaBar, "txt_Mana", {24, 0}, {400, 40}, "0", 36);

    // The weapon row and the preview.
    wm->buttonSlot_Weapons.clear();
    for (int i = 0; i < 4; ++i) {
        std::string name = "weapon_" + std::to_string(i);
        wm->buttonSlot_Weapons.push_back(
            MakeWeaponButton(scene, rowRoot, name, i, {kButtonX[i], kRowY}, kButton, false));
    }
    Button_Weapon* next =
        MakeWeaponButton(scene, rowRoot, "slot_Next", 4, {kPreviewX, kRowY - 35}, kPreview, true);
    widgets::Label(scene, &next->Owner(), "txt_Next", {0, kPreview / 2 + 26}, {160, 40}, "NEXT", 30,
                   Hex(0xFFFFFF, 0.9f));
    wm->slot_Next = next;
    wm->buttonSlot_Weapons.push_back(next);

    // The deal: a card with the preview's item flies to the row button that was cast from
    // (anim/DealWeapon, one state per "weapon_" + index). Drawn over the row; it takes no pointer.
    engine::SceneObject* deal =
        Group(scene, rowRoot, "g_DealWeapon", {kPreviewX, kRowY - 35}, {kButton, kButton});
    widgets::Picture(scene, deal, "img_DealShadow", {0, -10}, {kButton, kButton}, "slot",
                     Hex(0x15161F, 0.7f));
    wm->img_DealBG = widgets::Picture(scene, deal, "img_DealBG", {0, 0}, {kButton, kButton}, "slot");
    wm->img_DealIcon =
        widgets::Picture(scene, deal, "img_DealIcon", {0, 6}, {kButton * 0.7f, kButton * 0.7f}, "");
    auto* dealAnim = deal->AddComponent<engine::Animator>();
    dealAnim->drivesProperties = true;
    if (auto ctl = engine::AnimatorController::Load("anim/DealWeapon"))
        dealAnim->SetController(ctl.value());
    else
        engine::Log::Error(ctl.error());
    wm->anim_DealWeapon = dealAnim;

    // The double-mana offer: 30 seconds from the fight's start.
    engine::SceneObject* offer = widgets::Node(scene, rowRoot, "Btn_BoostMana", {414, -440}, {156, 190});
    auto* offerLogic = offer->AddComponent<Btn_BoostMana>();
    engine::Button* x2 =
        widgets::RoundButton(scene, offer, "btn_x2", {0, 16}, 140, "video", Hex(0x9E59E6), [] {
            const bool shown = RewardedVideo::Show("x2ManaSpd", [] {
                if (GameManager* gm = GameManager::Instance()) gm->SetX2ManaSpdCdBegin();
            });
            if (!shown) MessNotice::ShowNotice("VIDEO UNAVAILABLE");
        });
    x2->Owner().AddComponent<Btn_X2ManaSpeed>();
    widgets::Label(scene, &x2->Owner(), "txt_x2", {0, -34}, {120, 48}, "x2", 40);
    offerLogic->btn_x2 = x2;
    offerLogic->img_ProgressBar =
        widgets::ProgressBar(scene, offer, "img_ProgressBar", {0, -78}, {140, 20}, Hex(0x9E59E6));

    // The battle drag, with what it shows while a weapon is held: the cancel zone over the row.
    engine::SceneObject* dragObj = scene.CreateObject("DragDropWeapon");
    auto* drag = dragObj->AddComponent<DragDropWeapon>();
    drag->LAYER_GROUND = 1u << ArenaConfig::Get().groundLayer;
    drag->LAYER_CANCEL = 1u << kUiRayLayer;
    drag->high = kHover;
    wm->dropWeapon = drag;

    engine::SceneObject* limit = widgets::Fill(scene, canvasObj, "g_lineLimit");
    limit->SetActive(false);
    drag->g_lineLimit = limit;
    widgets::Picture(scene, limit, "img_LineLimit", {0, -660}, {1080, 8}, "bar", Hex(0xFFFFFF, 0.75f));
    // Opaque, so the faded row does not show through: a red danger plate with a dark rim.
    engine::SceneObject* zone = widgets::Node(scene, limit, "g_CancelZone", {0, kRowY - 4}, kCancelZone);
    widgets::Picture(scene, zone, "g_CancelZone_shadow", {0, -12}, kCancelZone, "panel",
                     Hex(0x000000, 0.45f));
    widgets::Picture(scene, zone, "g_CancelZone_rim", {0, 0}, kCancelZone, "panel", widgets::color::Border());
    widgets::Picture(scene, zone, "g_CancelZone_panel", {0, 0}, kCancelZone - Vec2(12, 12), "panel",
                     widgets::color::Danger());
    widgets::Picture(scene, zone, "g_CancelZone_lip", {0, -kCancelZone.y / 2 + 20}, {kCancelZone.x - 12, 28},
                     "bar", Hex(0xB02222));
    widgets::Picture(scene, zone, "img_CancelXRim", {-356, 4}, {156, 156}, "circle",
                     widgets::color::Border());
    widgets::Picture(scene, zone, "img_CancelXDisc", {-356, 4}, {140, 140}, "circle",
                     widgets::color::White());
    widgets::Picture(scene, zone, "img_CancelX", {-356, 4}, {116, 116}, "close", widgets::color::Danger());
    widgets::Label(scene, zone, "txt_CancelShadow", {84, 0}, {720, 80}, "DROP HERE TO CANCEL", 52,
                   Hex(0x7A1414));
    widgets::Label(scene, zone, "txt_Cancel", {80, 4}, {720, 80}, "DROP HERE TO CANCEL", 52);
    engine::SceneObject* box = scene.CreateObject("g_CancelZone_collider");
    box->SetLayer(kUiRayLayer);
    box->AddComponent<engine::BoxCollider>(Vec3(1.0f, 1.0f, 0.05f))->SetTrigger(true);
    box->SetActive(false);
    zone->AddComponent<CancelZoneCollider>()->box = box;
}

} // namespace BattleButtons
