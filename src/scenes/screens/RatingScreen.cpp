/*
 * Builds the hidden rating popup and connects its stars and submit buttons to their components. A
 * tap goes from the Button's listener to RateStar::Press or Btn_SubmitRate::Click; the star's
 * number and the submit kind are set here, before any tap can arrive. RateUsChoice on the popup's
 * root holds both submit objects, and UIManager holds the root to open and close the prompt.
 */
#include "scenes/screens/RatingScreen.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/ui/Widgets.h"
#include "ui/RateUs.h"
#include "ui/UIManager.h"

namespace RatingScreen {

namespace {
using engine::Vec2;
using widgets::color::Hex;

const Vec2 kPanelSize{900, 820};
const Vec2 kPanelPos{0, 40};
constexpr float kStar = 140;
// A pitch of 160 leaves 20 units between stars of 140, and five of them make a row 800 wide inside
// the 900 panel.
constexpr float kStarGap = 160;
constexpr int kStars = 5;

// Both submit buttons are placed at the same spot, so only one should be active at a time;
// RateUsChoice gets their objects for that.
Btn_SubmitRate* Submit(engine::Scene& scene, engine::SceneObject* panel, int index, RateSubmit kind,
                       const std::string& label, widgets::ButtonKind look) {
    engine::Button* b = widgets::LabelButton(scene, panel, "Btn_SubmitRate_" + std::to_string(index),
                                             {0, -250}, {520, 140}, label, look, {});
    auto* submit = b->Owner().AddComponent<Btn_SubmitRate>();
    submit->rateSubmit = kind;
    submit->btn = b;
    // The listener holds a Ref and tests it on each click, so a tap does nothing once the
    // component is gone.
    engine::Ref<Btn_SubmitRate> ref(submit);
    b->AddListener([ref] {
        if (Btn_SubmitRate* s = ref.Get()) s->Click();
    });
    return submit;
}

} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    auto* canvas = scene.CreateObject("RateUsCanvas")->AddComponent<engine::Canvas>();
    canvas->sortOrder = 50;
    auto popup = widgets::MakePopup(scene, &canvas->Owner(), "pop_RateUs", kPanelSize, kPanelPos, "RATE US",
                                    "btn_CloseRateUsPopup", [ui] { ui->CloseRateUsPopup(); });
    engine::SceneObject* panel = popup.panel;
    widgets::Label(scene, panel, "txt_RateUsTitle", {0, 210}, {800, 80}, "ENJOYING BRAWLMORE?", 56,
                   widgets::color::White());
    widgets::Label(scene, panel, "txt_RateUsBody", {0, 130}, {800, 70}, "Tap a star to rate the game", 38,
                   Hex(0xC9CCE0));

    engine::SceneObject* row =
        widgets::Node(scene, panel, "g_RateStars", {0, -40}, {kStarGap * kStars, kStar});
    for (int i = 0; i < kStars; ++i) {
        // Centres the row around zero: with five stars the middle index is 2, so star 0 lands at
        // (0 - 2) * 160 = -320 and star 4 at 320.
        const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * kStarGap;
        engine::Image* img = widgets::Picture(scene, row, "RateStar_" + std::to_string(i), {x, 0},
                                              {kStar, kStar}, "star", Hex(0xFFD23F), true);
        auto* button = img->Owner().AddComponent<engine::Button>();
        auto* star = img->Owner().AddComponent<RateStar>();
        // Star numbers count from 1, so the leftmost star means a rating of 1 and the rightmost 5.
        star->m_StarNo = i + 1;
        star->img_Star = img;
        star->btn = button;
        engine::Ref<RateStar> ref(star);
        button->AddListener([ref] {
            if (RateStar* s = ref.Get()) s->Press();
        });
    }

    auto* choice = popup.root->AddComponent<RateUsChoice>();
    choice->g_SubmitFull =
        &Submit(scene, panel, 0, RateSubmit::RATE_FULL, "RATE ON STORE", widgets::ButtonKind::Primary)
             ->Owner();
    choice->g_SubmitNotFull =
        &Submit(scene, panel, 1, RateSubmit::RATE_NOTFULL, "SUBMIT", widgets::ButtonKind::Secondary)->Owner();
    ui->pop_RateUs = popup.root;
    popup.root->SetActive(false);
}

} // namespace RatingScreen
