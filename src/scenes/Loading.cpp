/*
 * A routine started in OnStart requests the next scene but holds back its activation, and feeds
 * elapsed time to ShowFill each frame. The bar therefore tracks the clock, not load progress.
 */
#include "scenes/Loading.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void Loading::OnStart() {
    StartRoutine(LoadScene());
    if (engine::Text* t = versionText.Get()) t->text = "v" + engine::AppInfo::Version();
    // The routine still waits on the operation after activation is allowed, so its owner must
    // outlive the scene change.
    Owner().DontDestroyOnLoad();
}

void Loading::ShowFill(double timer) {
    fill_ = static_cast<float>(std::min(timer / TIMELOADING, 1.0));
    engine::SceneObject* bar = rect_loading.Get();
    if (!bar) return;
    engine::Vec3 p = bar->transform().LocalPosition();
    // The centre shifts as the bar widens, keeping the left edge at -425: at half fill, x is
    // -212.5 and the width 425.
    p.x = (1.0f - fill_) * InitPos;
    bar->transform().SetLocalPosition(p);
    if (auto* rt = bar->GetComponent<engine::RectTransform>()) rt->SetSize({fill_ * widthMax, kBarHeight});
}

engine::Routine Loading::LoadScene() {
    operation = engine::Engine::Current().LoadSceneAsync(nextScene);
    operation->allowSceneActivation = false;
    double timer = 0;
    auto step = [&] {
        timer += engine::Time::DeltaTime();
        ShowFill(timer);
    };
    while (timer <= TIMELOADING) {
        step();
        co_await engine::NextFrame();
    }
    // The fill is already capped at 1 here, so a slow load just leaves the bar full.
    while (operation->progress < 0.9f) {
        step();
        co_await engine::NextFrame();
    }
    operation->allowSceneActivation = true;
    while (!operation->isDone)
        co_await engine::NextFrame();
}
