#pragma once
// The main screen's round special-reward button: offered for 30 seconds with a ring that drains as its
// wall-clock counter counts, then gone. Tapping it opens the special-reward panel with three new items.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "rewards/TimeRefillUnit.h"

class ButtonSpecialReward : public engine::Component {
public:
    static constexpr int TimeRefill = 1;
    static constexpr int MaxValue = 30;
    // Below it the item draws have too few heroes to offer.
    static constexpr int kFirstOfferLevel = 5;
    static constexpr const char* kKey = "Key_SR";
    static constexpr const char* kUnitEvent = "Update_SR";
    static constexpr const char* kFullEvent = "Fulfil_SR";

    engine::Ref<engine::SceneObject> btn;
    engine::Ref<engine::Image> refill;
    std::shared_ptr<TimeRefillUnit> time;
    bool active = false;
    engine::Ref<engine::SceneObject> specialRewardPopup;

    // Offers the button (nothing while it is offered).
    void Skip();
    void Cancel();
    void TimeUpdate();
    void TimeDone();
    // The button's tap: the panel opens with three new items.
    void OpenSpecialReward();
    // Back on the main screen after a won level: the offer, from stored level kFirstOfferLevel on.
    void OfferAfterWin();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetRing();
};
