#pragma once
// The house adverts on screen, built from the engine's UI on a canvas of their own above every other
// one (it survives scene loads): the banner strip `g_AdBanner`, and the full-screen panels
// `pop_AdInterstitial` and `pop_AdRewarded`, each with `txt_AdTitle` ("Advertisement"), the card
// `img_AdVideo` with its progress bar `img_AdProgress`, the line `txt_AdCountdown` and the close
// control `btn_AdClose` ("Close"). The interstitial shows its countdown `txt_AdCloseTimer` where the
// close control appears once it has run out. The look is neutral; a game may restyle the objects.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/sdk/AdService.h"

namespace engine {

class Image;
class Scene;
class Text;

class HouseAdViews {
public:
    enum class Panel { Interstitial, Rewarded };

    HouseAdViews(Scene& scene, std::function<void()> onClose, std::function<void()> onBannerClick);
    ~HouseAdViews();
    HouseAdViews(const HouseAdViews&) = delete;
    HouseAdViews& operator=(const HouseAdViews&) = delete;

    void ShowBanner(BannerSize size, BannerPosition position);
    void HideBanner();
    void ShowPanel(Panel panel);
    void HidePanels();
    // `remaining` of `total` seconds; the countdown line, the progress bar and the close control follow.
    void SetCountdown(Panel panel, double remaining, double total);

    bool BannerVisible() const;
    bool PanelVisible(Panel panel) const;

private:
    struct PanelParts {
        Ref<SceneObject> root;
        Ref<Image> progress;
        Ref<Text> countdown;
        Ref<SceneObject> close;
        Ref<SceneObject> closeTimer;
        Ref<Text> closeTimerText;
    };
    SceneObject& Root();
    PanelParts& Parts(Panel panel);
    void Build(Panel panel, PanelParts& parts);

    Scene& scene_;
    std::function<void()> onClose_;
    std::function<void()> onBannerClick_;
    Ref<SceneObject> root_;
    Ref<SceneObject> banner_;
    PanelParts interstitial_;
    PanelParts rewarded_;
};

// "Reward in 5 s", "Close in 3 s": whole seconds, rounded up, so the last second reads 1.
int CountdownSeconds(double remaining);

} // namespace engine
