/*
 * Builds the advert objects the first time they are needed and afterwards only switches them on
 * and off. Everything hangs under one canvas from Root; Parts finds or builds a full-screen panel,
 * and ShowBanner does the same for the strip. The objects are held through Ref and tested before
 * use, so a piece that has gone is built again on the next show. No time is kept here: the owner
 * passes in the seconds through SetCountdown, and presses go back to it through the two callbacks.
 */
#include "engine/sdk/HouseAdViews.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Above every canvas a game builds.
constexpr int kSortOrder = 1000;
// Banner points to canvas units: a 360-point-wide phone screen is 1080 units wide.
constexpr float kUnitsPerPoint = 3.0f;

Vec4 Hex(int rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

const Vec4 kBackdrop = Hex(0x101118);
const Vec4 kPanel = Hex(0x2A2D3E, 0.98f);
const Vec4 kTrack = Hex(0x15161F);
const Vec4 kMuted = Hex(0xC8CCD8);
const Vec4 kVideo = Hex(0x9E59E6);
const Vec4 kInfo = Hex(0x4080F2);
const Vec4 kClose = Hex(0xE63333);
const Vec4 kTag = Hex(0xFFC729);

SceneObject* Node(Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    SceneObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(pos, size);
    return o;
}

Image* Picture(Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
               const std::string& sprite, Vec4 color, bool takesPointer = false) {
    auto* img = Node(scene, parent, name, pos, size)->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    // Decoration leaves the pointer alone; only pictures that carry a Button ask for it.
    img->raycastTarget = takesPointer;
    return img;
}

Text* Label(Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size,
            const std::string& text, float fontSize, Vec4 color) {
    auto* t = Node(scene, parent, name, pos, size)->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

SceneObject* FillParent(Scene& scene, SceneObject* parent, const std::string& name) {
    SceneObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size make the object follow its parent's size,
    // unlike Node, which gives a fixed one.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    return o;
}

} // namespace

int CountdownSeconds(double remaining) {
    // The small allowance absorbs rounding left over from repeated subtraction: 3.0000000001 reads
    // 3 rather than 4, while 2.1 still reads 3.
    return remaining <= 0 ? 0 : static_cast<int>(std::ceil(remaining - 1e-9));
}

HouseAdViews::HouseAdViews(Scene& scene, std::function<void()> onClose, std::function<void()> onBannerClick)
    : scene_(scene), onClose_(std::move(onClose)), onBannerClick_(std::move(onBannerClick)) {}

HouseAdViews::~HouseAdViews() {
    // The canvas outlives scene loads, so it has to be removed explicitly. There is none if no
    // advert was ever shown.
    if (SceneObject* root = root_.Get()) root->Destroy();
}

SceneObject& HouseAdViews::Root() {
    if (SceneObject* root = root_.Get()) return *root;
    SceneObject* root = scene_.CreateObject("AdCanvas");
    root->DontDestroyOnLoad();
    root->AddComponent<Canvas>()->sortOrder = kSortOrder;
    root_ = root;
    return *root;
}

HouseAdViews::PanelParts& HouseAdViews::Parts(Panel panel) {
    PanelParts& parts = panel == Panel::Rewarded ? rewarded_ : interstitial_;
    // The root stands for the whole panel: Build assigns it last and fills in the other references
    // before it, so a live root means the parts were set.
    if (!parts.root.Get()) Build(panel, parts);
    return parts;
}

void HouseAdViews::Build(Panel panel, PanelParts& parts) {
    const bool rewarded = panel == Panel::Rewarded;
    const Vec2 half = Canvas::ReferenceSize() * 0.5f;
    SceneObject* root = FillParent(scene_, &Root(), rewarded ? "pop_AdRewarded" : "pop_AdInterstitial");
    // Built inactive, so that a panel created only for SetCountdown does not appear before
    // ShowPanel.
    root->SetActive(false);
    // Takes the pointer, so nothing of the game behind it can be pressed.
    auto* backdrop = FillParent(scene_, root, "img_AdBackdrop")->AddComponent<Image>();
    backdrop->color = kBackdrop;

    // Positions are centres measured from the middle of the canvas. The title is 110 high, so 64
    // plus 55 leaves a margin of 64 above it; likewise closePos takes a margin of 48 plus half of
    // the button's width of 260.
    const float top = half.y - 64 - 55;
    Label(scene_, root, "txt_AdTitle", {0, top}, {560, 110}, "Advertisement", 48, kMuted);
    const Vec2 closePos{half.x - 48 - 130, top};

    Image* card = Picture(scene_, root, "img_AdVideo", {0, 60}, {936, 960}, "panel", kPanel);
    Picture(scene_, &card->Owner(), "img_AdPlay", {0, 70}, {320, 320}, "play", Vec4(1.0f));
    Picture(scene_, &card->Owner(), "img_AdTrack", {0, -330}, {760, 40}, "bar", kTrack);
    // The fill is 12 units smaller than the track in both directions, which leaves a rim of 6 all
    // round.
    Image* fill = Picture(scene_, &card->Owner(), "img_AdProgress", {0, -330}, {748, 28}, "bar",
                          rewarded ? kVideo : kInfo);
    fill->fillDirection = FillDirection::LeftToRight;
    fill->SetFillAmount(0);
    parts.progress = fill;
    parts.countdown = Label(scene_, root, "txt_AdCountdown", {0, -560}, {900, 90}, "", 56, Vec4(1.0f));

    Image* close = Picture(scene_, root, "btn_AdClose", closePos, {260, 120}, "button", kClose, true);
    // The press is only passed on. The owner decides whether the panel may close and then calls
    // HidePanels.
    close->Owner().AddComponent<Button>()->AddListener([this] {
        if (onClose_) onClose_();
    });
    Label(scene_, &close->Owner(), "txt_AdClose", {0, 4}, {230, 100}, "Close", 48, Vec4(1.0f));
    parts.close = &close->Owner();

    Image* timer =
        Picture(scene_, root, "g_AdCloseTimer", {half.x - 48 - 60, top}, {110, 110}, "circle", kTrack);
    parts.closeTimerText =
        Label(scene_, &timer->Owner(), "txt_AdCloseTimer", {0, 0}, {110, 110}, "", 48, kMuted);
    parts.closeTimer = &timer->Owner();
    // SetCountdown turns the timer on for the interstitial alone; the rewarded panel keeps its
    // close button in view from the start.
    timer->Owner().SetActive(false);
    parts.root = root;
}

void HouseAdViews::ShowBanner(BannerSize size, BannerPosition position) {
    if (!banner_.Get()) {
        // Sizes below one point are raised to one, so the strip is at least 3 units each way. A
        // banner of 320 by 50 points becomes 960 by 150 units.
        const Vec2 units{static_cast<float>(std::max(size.width, 1)) * kUnitsPerPoint,
                         static_cast<float>(std::max(size.height, 1)) * kUnitsPerPoint};
        const float halfHeight = Canvas::ReferenceSize().y * 0.5f;
        // Half the strip's height keeps it wholly inside the edge: at 150 units high its centre
        // lies 75 units from the top or the bottom.
        const float y =
            position == BannerPosition::Top ? halfHeight - units.y * 0.5f : units.y * 0.5f - halfHeight;
        Image* strip = Picture(scene_, &Root(), "g_AdBanner", {0, y}, units, "panel", kPanel, true);
        strip->Owner().AddComponent<Button>()->AddListener([this] {
            if (onBannerClick_) onBannerClick_();
        });
        // At most 64 units, and otherwise 12 units clear above and below: a strip of 150 gives 64,
        // one of 60 gives 36.
        const float tagHeight = std::min(units.y - 24, 64.0f);
        Image* tag = Picture(scene_, &strip->Owner(), "img_AdTag", {-units.x * 0.5f + 24 + 48, 0},
                             {96, tagHeight}, "bar", kTag);
        Label(scene_, &tag->Owner(), "txt_AdTag", {0, 0}, {96, tagHeight}, "AD", 32, kTrack);
        // Narrowed and moved right to clear the tag. On a strip 960 wide the tag ends at -360 and
        // this text runs from -312 to 408.
        Label(scene_, &strip->Owner(), "txt_AdBanner", {48, 0}, {units.x - 240, units.y}, "Advertisement",
              std::min(40.0f, units.y * 0.45f), kMuted);
        banner_ = &strip->Owner();
    }
    banner_->SetActive(true);
}

void HouseAdViews::HideBanner() {
    if (SceneObject* b = banner_.Get()) b->SetActive(false);
}

void HouseAdViews::ShowPanel(Panel panel) {
    // Hiding both first means that two panels are never up together. The countdown is not reset
    // here, so the caller sets it after showing.
    HidePanels();
    Parts(panel).root->SetActive(true);
}

void HouseAdViews::HidePanels() {
    for (PanelParts* p : {&interstitial_, &rewarded_}) {
        if (SceneObject* r = p->root.Get()) r->SetActive(false);
    }
}

void HouseAdViews::SetCountdown(Panel panel, double remaining, double total) {
    PanelParts& p = Parts(panel);
    const int seconds = CountdownSeconds(remaining);
    // With 2 of 5 seconds left the bar is 0.6 full. A total of zero or less counts as finished,
    // which also avoids the division.
    const float done = total <= 0 ? 1.0f : static_cast<float>(std::clamp(1.0 - remaining / total, 0.0, 1.0));
    p.progress->SetFillAmount(done);
    if (panel == Panel::Rewarded) {
        p.countdown->text = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
        return;
    }
    p.countdown->text = seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "";
    // The close button and the timer take turns: exactly one of them is active, and the button
    // comes when the rounded-up seconds reach 0.
    p.close->SetActive(seconds == 0);
    p.closeTimer->SetActive(seconds > 0);
    p.closeTimerText->text = std::to_string(seconds);
}

bool HouseAdViews::BannerVisible() const {
    SceneObject* b = banner_.Get();
    return b && b->ActiveInHierarchy();
}

bool HouseAdViews::PanelVisible(Panel panel) const {
    // Reads the stored parts directly instead of calling Parts, so that asking about a panel does
    // not build it.
    const PanelParts& p = panel == Panel::Rewarded ? rewarded_ : interstitial_;
    SceneObject* r = p.root.Get();
    return r && r->ActiveInHierarchy();
}

} // namespace engine
