#pragma once
// A spin wheel of eight prize slots. The main wheel turns for 50 gems or a rewarded video; the win wheel,
// shown after a won level, turns by itself. The prize is drawn before the wheel moves; the wheel then
// turns freely, slows down onto the drawn slot, and the claim panel offers the prize, multiplied by a
// second video if the player wants.
//
// A gem-bought spin commits its drawn prize with the payment (DataKey::SpinGemPending, "type,number"),
// and the claim pays it and clears the key in one frame: a game killed or quit in between pays the base
// prize at its next start. Free and video spins cost nothing and keep no such record.
#include <array>
#include <cstdint>
#include <string>

#include "core/ChanceTable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "rewards/SpinItem.h"

// How a spin was paid for, as the "Spin" analytics event reports it.
enum class Spin_Type { WatchVideo = 0, Gem = 1, Win = 2 };

class Spinner : public engine::Component {
public:
    enum class TypeSpin { Popup = 0, Win = 1 };

    static constexpr int kSlots = 8;
    static constexpr int kSpinGemPrice = 50;
    static constexpr int kGemPrize = 50;
    // Slot index weights, by slot (sum 1000).
    static constexpr std::array<int, kSlots> kSlotWeights = {250, 150, 200, 50, 125, 100, 100, 25};
    static constexpr double kFreeTurnTime = 1.5;
    static constexpr double kWinSpinDelay = 1.7;
    static constexpr float kFreeTurnDivisor = 30.0f;
    static constexpr float kSlowDown = 0.97f;
    static constexpr float kStopSpeed = 0.1f;
    static constexpr int kGoldBonus = 3;
    static constexpr int kGemBonus = 2;
    // Claim-panel button sets.
    static constexpr int kPlainClaim = 0, kDoubleByVideo = 1, kTripleByVideo = 2;
    // The pictures of the gold slots (0 ... 3), the gem slot (4) and the epic box slot (5).
    static constexpr int kGemPicture = 4, kEpicBoxPicture = 5;

    engine::Ref<engine::RectTransform> wheel;
    std::array<engine::Ref<SpinItem>, kSlots> spinItems;
    // Wheel angle (degrees about z) at which slot 0 rests under the pointer.
    float initRotateZ = 0.0f;
    engine::Vec3 targetAngle{0.0f};
    int itemTarget = -1;
    float rotationSpeed = 700.0f;
    bool spin = false;
    float speed = 0.0f;
    // Game time at which the slow-down begins.
    double timeSlow = 0.0;
    TypeSpin type = TypeSpin::Popup;
    ChanceTable<int> SpinItemsRatio;
    engine::Ref<SpinItem> targetItem;
    std::array<engine::Ref<engine::SceneObject>, 3> buttons_Claim;
    engine::Ref<engine::SceneObject> currentClaim;
    engine::Ref<engine::SceneObject> x2;
    // Stored level at the last slot refresh.
    int currentLevel = -1;
    engine::Ref<engine::SceneObject> spinClaim;
    engine::Ref<engine::SceneObject> button_Spin;
    engine::Ref<engine::SceneObject> allBtns;
    std::array<std::string, 6> goldPictures{};

    // What the last claim of this wheel paid ("Gold4:3600", "Hero:6x2"), "" before any; and when, in
    // the order of claims of every wheel.
    std::string lastPrize;
    uint64_t lastPrizeOrder = 0;

    // Gold slot amount at stored level `level` for the kind (Gold2 ... Gold8).
    static int GoldAmount(TypeItemSpin kind, int level);

    static constexpr const char* kPendingPrizePaid = "YOUR LAST SPIN'S PRIZE WAS ADDED";
    static constexpr const char* kPendingPriceReturned = "YOUR LAST SPIN'S 50 GEMS WERE RETURNED";
    // The pending-prize text of a prize ("3,50").
    static std::string PendingText(TypeItemSpin type, int number);
    // At start-up: pays a prize left pending by a game that ended before its claim (the base amount,
    // with a notice) and clears the key. A value that names no prize is reported naming the key and
    // the spin's gems are returned instead, since they were certainly paid.
    static void PayPendingPrize();

    void InitSpinnerItem();
    void ButtonSpin();
    void SetTarget(int k);
    void GetResult();
    void BuySpinGem();
    // The video spin control: the rewarded video of kind spinMain or spinWin turns the wheel.
    void SpinByVideo();
    // The double and triple controls: the rewarded video of kind spinMainBonus or spinWinBonus pays
    // ButtonAdsx2Done.
    void ButtonAdsx2();
    void ButtonAdsx2Done();
    void ButtonClaim();
    void SetButtonClaim(int index);

    bool Claiming() const;
    // The wheel's current angle about z, in [0, 360).
    float WheelAngle() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFixedUpdate() override;

private:
    engine::Routine IEWinSpin();
    void ShowControls(bool shown);
    void Report(Spin_Type how);
    void RecordPrize(const std::string& text);
    void TickPastSlots(float angle);

    bool bonusDone_ = false;
    // The prize on the claim panel is recorded as pending in the save.
    bool prizePending_ = false;
    int tickSlot_ = 0;
};

// On an object active from the start (both wheels are inactive then): runs Spinner::PayPendingPrize
// when the scene is made. Unlisted in the execution order, it is created after every manager has
// loaded the save, and the prize is paid before the scene's first frame.
class SpinPrizeRestore : public engine::Component {
public:
    void OnCreate() override { Spinner::PayPendingPrize(); }
};
