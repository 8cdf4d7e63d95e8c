#include "scenes/screens/SettingsPopup.h"

#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "fx/SoundManager.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace SettingsPopup {

namespace {
using engine::Vec2;
using widgets::color::Hex;

const Vec2 kPanelSize{860, 760};
const Vec2 kPanelPos{0, 40};

// One switch: its card, the icon, the label, the toggle and the "off" mark over the toggle.
engine::SceneObject* SwitchRow(engine::Scene& scene, engine::SceneObject* panel, const std::string& what,
                               const std::string& op, float y, const std::string& label,
                               const std::string& icon, std::function<void()> toggle) {
    engine::Image* card = widgets::Picture(scene, panel, "g_" + what + "Row", {0, y}, {760, 220}, "card",
                                           widgets::color::Card());
    engine::SceneObject* c = &card->Owner();
    widgets::Picture(scene, c, "img_" + what + "Icon", {-290, 0}, {120, 120}, icon);
    widgets::Label(scene, c, "txt_" + what, {-60, 0}, {300, 90}, label, 60, widgets::color::White(),
                   engine::TextAlignment::MiddleLeft);
    engine::Button* b = widgets::RoundButton(scene, c, "btn_" + op, {250, 0}, 150, icon,
                                             widgets::color::Secondary(), std::move(toggle));
    // Off: the toggle turns to a grey face with the struck-out speaker, "OFF" beneath.
    engine::Image* off = widgets::Picture(scene, &b->Owner(), "g_Not" + what, {0, 4}, {138, 138}, "circle",
                                          widgets::color::Locked());
    widgets::Picture(scene, &off->Owner(), "img_Not" + what, {0, 0}, {96, 96}, "notsound");
    widgets::Label(scene, &off->Owner(), "txt_Not" + what, {0, -104}, {150, 48}, "OFF", 36, Hex(0xFF6B6B));
    off->Owner().SetActive(false);
    return &off->Owner();
}
} // namespace

void Build(engine::Scene& scene) {
    UIManager* ui = UIManager::Instance();
    auto* canvas = scene.CreateObject("SettingsCanvas")->AddComponent<engine::Canvas>();
    canvas->sortOrder = 40;
    engine::SceneObject* root = &canvas->Owner();

    auto popup = widgets::MakePopup(scene, root, "settingPopup", kPanelSize, kPanelPos, "SETTINGS",
                                    "btn_CloseSettingPopup", [ui] { ui->CloseSettingPopup(); });
    // The switches find the sound manager when pressed: it may be made after the screens.
    ui->g_NotSound = SwitchRow(scene, popup.panel, "Sound", "ButtonChangeSound", 110, "MUSIC", "music", [] {
        if (SoundManager* s = SoundManager::instance()) s->ButtonChangeSound();
    });
    ui->g_NotSfx = SwitchRow(scene, popup.panel, "Sfx", "ButtonChangeFx", -150, "SOUND FX", "sound", [] {
        if (SoundManager* s = SoundManager::instance()) s->ButtonChangeFx();
    });
    ui->settingPopup = popup.root;
    popup.root->SetActive(false);

    // The gear sits with the main screen's icons, so it leaves with them when a popup or battle comes.
    if (engine::SceneObject* bar = ui->go_IconBar.Get())
        widgets::RoundButton(scene, bar, "btn_OpenSettingPopup", {446, 700}, 112, "gear", Hex(0x5A6178),
                             [ui] { ui->OpenSettingPopup(); });
}

} // namespace SettingsPopup
