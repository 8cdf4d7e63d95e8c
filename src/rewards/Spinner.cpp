/*
 * Runs a prize wheel from draw to payment. ButtonSpin draws a slot by weight, SetTarget copies
 * that slot's prize to the claim display and fixes the rest angle, OnFixedUpdate turns the wheel
 * there, and GetResult opens the claim panel; ButtonClaim then pays what the display holds and
 * refreshes the slots. Two states guard this cycle: the spin flag while the wheel turns and the
 * claim panel's active state while a prize waits. A gem spin also leaves a record in the store,
 * which the claim deletes or PayPendingPrize settles at start-up.
 */
#include "rewards/Spinner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/FormatTextHelper.h"
#include "core/Saturating.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "fx/SoundManager.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "inventory/TypeInventory.h"
#include "inventory/WeaponManager.h"
#include "rewards/Treasure.h"
#include "services/AnalyticsManager.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kNotEnoughGem = "NOT ENOUGH GEM!!!";
constexpr const char* kVideoUnavailable = "VIDEO UNAVAILABLE";

using sound::PressButton;

// Accepts an unset reference, so a wheel may leave out optional parts such as its x2 marker or
// button sets.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Falls back to level 1 when there is no data manager, which keeps the gold slots above the 0 a
// level of 0 would give.
int StoredLevel() {
    DataManager* data = DataManager::Instance();
    return data ? data->GetCurrentLevel() : 1;
}

// Claims of both wheels in the order they were paid.
uint64_t& PrizeCounter() {
    // Shared by the wheels because it is a function-level static. It lives in memory, so the order
    // starts over with each run of the game.
    static uint64_t counter = 0;
    return counter;
}

engine::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}

// Pays a prize as the claim panel shows it, `copies` times for an item or a box.
void PayPrize(TypeItemSpin type, int number, int copies) {
    // Copies is ignored for gold and gems, since ButtonAdsx2Done has already multiplied their
    // number; applying it here too would pay the bonus twice. The HUD is updated only if it
    // exists, but the balance changes either way.
    DataManager* data = DataManager::Instance();
    UIManager* ui = UIManager::Existing();
    switch (type) {
    case TypeItemSpin::Gold2:
    case TypeItemSpin::Gold4:
    case TypeItemSpin::Gold6:
    case TypeItemSpin::Gold8:
        if (data) {
            data->ClaimGold(number);
            if (ui) ui->SetGold(engine::IntText(data->GetGold()));
        }
        break;
    case TypeItemSpin::Gem:
        if (data) {
            data->ClaimGem(number);
            if (ui) ui->SetGem(FormatTextHelper::FormatText(data->GetGem()));
        }
        break;
    case TypeItemSpin::Hero:
    case TypeItemSpin::Item:
        if (WeaponManager* wm = WeaponManager::Instance())
            for (int i = 0; i < copies; ++i)
                wm->NewWeapon(number, 0);
        break;
    case TypeItemSpin::EpicBox:
        if (Treasure* boxes = Treasure::Instance())
            for (int i = 0; i < copies; ++i)
                boxes->SpinEpicBox();
        break;
    }
}

// A pending prize as a spin could have drawn it: "type,number", the number an amount above 0, a hero
// or weapon id of that kind, or 1 for the box.
std::optional<std::pair<TypeItemSpin, int>> ReadPending(const std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<int> kind = engine::ParseInt(std::string_view(text).substr(0, comma));
    const std::optional<int> number = engine::ParseInt(std::string_view(text).substr(comma + 1));
    // The range check must come before the cast below: it limits the kind to 0 ... 7, the values
    // TypeItemSpin defines.
    if (!kind || !number || *kind < 0 || *kind >= Spinner::kSlots) return std::nullopt;
    const auto type = static_cast<TypeItemSpin>(*kind);
    bool fits = false;
    switch (type) {
    case TypeItemSpin::Hero:
        fits = WeaponManager::IsCharacter(*number);
        break;
    case TypeItemSpin::Item:
        fits = *number >= 0 && WeaponManager::IsWeapon(*number);
        break;
    case TypeItemSpin::EpicBox:
        fits = *number == 1;
        break;
    // Gold and gem prizes land here. "3,50" passes as 50 gems, while "3,0" is refused. The amount
    // is not compared with the current level, which may differ from the one it was drawn at.
    default:
        fits = *number > 0;
        break;
    }
    if (!fits) return std::nullopt;
    return std::pair{type, *number};
}
} // namespace

// Stores the kind by its numeric value, so renumbering TypeItemSpin would change what records
// already saved mean to ReadPending.
std::string Spinner::PendingText(TypeItemSpin type, int number) {
    return engine::IntText(static_cast<int>(type)) + "," + engine::IntText(number);
}

void Spinner::PayPendingPrize() {
    engine::KeyValueStore& store = Store();
    const std::string& key = DataKey::SpinGemPending;
    // Without the key nothing is owed: no gem spin was left unclaimed.
    if (!store.HasKey(key)) return;
    const engine::StoreType type = store.TypeOf(key);
    const bool isText = type == engine::StoreType::Text;
    // The text is read only once the type is known to be text; another type leaves it empty and
    // goes on to the refund below.
    const std::string text = isText ? store.GetText(key) : std::string();
    const auto prize = isText ? ReadPending(text) : std::nullopt;
    // One frame: the payment and the cleared key commit together.
    store.DeleteKey(key);
    // One copy of the recorded number, because the record is written before a bonus video can be
    // watched and is not updated by one.
    if (prize) {
        PayPrize(prize->first, prize->second, 1);
        MessNotice::ShowNotice(kPendingPrizePaid);
        return;
    }
    // Quotes at most 40 characters of the bad value, so a long one cannot flood the log.
    const std::string held = isText ? "\"" + text.substr(0, 40) + "\""
                                    : std::string("a value of type ") + engine::StoreTypeName(type);
    engine::Log::Warning("save: \"" + key + "\" holds " + held + ", not a spin prize (\"type,number\"); " +
                         "the " + engine::IntText(kSpinGemPrice) + " gems paid for the spin are returned");
    if (DataManager* data = DataManager::Instance()) {
        data->ClaimGem(kSpinGemPrice);
        if (UIManager* ui = UIManager::Existing()) ui->SetGem(FormatTextHelper::FormatText(data->GetGem()));
    }
    MessNotice::ShowNotice(kPendingPriceReturned);
}

int Spinner::GoldAmount(TypeItemSpin kind, int level) {
    // Kinds 0, 2, 4 and 6 give the factors 2, 4, 6 and 8: for Gold6, 4 / 2 + 1 = 3, doubled is 6.
    // The sum is done in 64 bits and clamped, so a high level cannot overflow int.
    const int64_t factor = 2 * (static_cast<int64_t>(kind) / 2 + 1);
    return ClampToInt(static_cast<int64_t>(Treasure::GOLD_SCALE) * level * factor, 0);
}

void Spinner::OnCreate() {
    // Cleared first so that the weights are not added on top of entries already in the table. Each
    // entry's value is the slot index that SetTarget expects.
    SpinItemsRatio.ClearTable();
    for (int i = 0; i < kSlots; ++i)
        SpinItemsRatio.AddItem(i, kSlotWeights[static_cast<size_t>(i)]);
    for (auto& item : spinItems)
        if (item) item->parent = this;
    if (targetItem) targetItem->parent = this;
}

void Spinner::OnEnable() {
    const int level = StoredLevel();
    // The slots keep their prizes across reopenings at the same level. currentLevel starts at -1,
    // so the first opening normally fills them. A refresh during a spin cannot change the prize
    // being spun for, as SetTarget has already copied it.
    if (level != currentLevel) {
        currentLevel = level;
        InitSpinnerItem();
    }
    if (type == TypeSpin::Popup) {
        // A spin left turning when the popup closed goes on; its controls come back when it ends.
        if (!spin) ShowControls(true);
        return;
    }
    // From here on it is the win wheel: the controls stay hidden until GetResult, and the spin is
    // reported now, before the delay has passed.
    ShowControls(false);
    StartRoutine(IEWinSpin());
    Report(Spin_Type::Win);
}

void Spinner::OnDisable() {
    Show(button_Spin, false);
}

engine::Routine Spinner::IEWinSpin() {
    co_await engine::Wait(kWinSpinDelay);
    ButtonSpin();
}

void Spinner::ShowControls(bool shown) {
    Show(button_Spin, shown);
    Show(allBtns, shown);
}

// The panel's active state is the only record that a prize waits. GetResult sets it and
// ButtonClaim clears it; hiding the panel elsewhere would make ButtonClaim ignore the press and
// let a new spin start.
bool Spinner::Claiming() const {
    return spinClaim && spinClaim->ActiveSelf();
}

float Spinner::WheelAngle() const {
    return wheel ? wheel->transform().LocalEulerAngles().z : 0.0f;
}

// Refills the slots from the stored level and draws a new hero and item id. It runs on a level
// change and after each claim, so the next spin offers fresh prizes.
void Spinner::InitSpinnerItem() {
    WeaponManager* wm = WeaponManager::Instance();
    const int level = StoredLevel();
    const std::string neutral = wm ? wm->GetColor(-1, -1, TypeInventory::Slot) : std::string();
    for (int i = 0; i < kSlots; ++i) {
        SpinItem* item = spinItems[static_cast<size_t>(i)].Get();
        if (!item) continue;
        const auto kind = static_cast<TypeItemSpin>(i);
        item->type = kind;
        switch (kind) {
        case TypeItemSpin::Gold2:
        case TypeItemSpin::Gold4:
        case TypeItemSpin::Gold6:
        case TypeItemSpin::Gold8:
            item->number = GoldAmount(kind, level);
            // Even kinds map to pictures 0 ... 3, for example Gold6: 4 / 2 = 2.
            item->SetContent(goldPictures[static_cast<size_t>(i / 2)], neutral, false, item->number);
            break;
        case TypeItemSpin::Hero: {
            const int id = wm ? wm->GetRandomIDCharacter(WeaponManager::TypeTreasure::Video)
                              : WeaponManager::MIN_ID_CHARACTER;
            item->number = id;
            // Amount 0 hides the number, and SetTarget later reads that 0 as a prize that can be
            // doubled but not tripled.
            item->SetContent(wm ? wm->GetSprite(id, 0, false) : std::string(),
                             wm ? wm->GetColor(id, 0, TypeInventory::Slot) : neutral, true, 0);
            break;
        }
        case TypeItemSpin::Gem:
            item->number = kGemPrize;
            item->SetContent(goldPictures[kGemPicture], neutral, false, kGemPrize);
            break;
        case TypeItemSpin::Item: {
            const int id = wm ? wm->GetRandomIDWeapon() : 0;
            item->number = id;
            item->SetContent(wm ? wm->GetSprite(id, 0, false) : std::string(),
                             wm ? wm->GetColor(id, 0, TypeInventory::Slot) : neutral, false, 0);
            break;
        }
        case TypeItemSpin::EpicBox:
            item->number = 1;
            item->SetContent(goldPictures[kEpicBoxPicture], neutral, false, 0);
            break;
        }
    }
}

void Spinner::ButtonSpin() {
    // One spin at a time, and never over an unclaimed prize.
    if (spin || Claiming()) return;
    ShowControls(false);
    spin = true;
    const float step = engine::Time::FixedDeltaTime();
    // The inverse of the step makes speed * dt start at 1 when dt equals the fixed step, whatever
    // its length: 1 / 0.02 = 50. The lower bound prevents a division by zero.
    speed = 1.0f / std::max(step, 1e-4f);
    timeSlow = engine::Time::GameTime() + kFreeTurnTime;
    // The draw happens at once, so itemTarget is already set when this returns; BuySpinGem depends
    // on that.
    SetTarget(SpinItemsRatio.GetRandomItem());
}

void Spinner::SetTarget(int k) {
    itemTarget = std::clamp(k, 0, kSlots - 1);
    const int step = 360 / kSlots;
    // Slots are 45 degrees apart, so slot 3 with initRotateZ 0 rests at -135.
    targetAngle = {0.0f, 0.0f, initRotateZ - static_cast<float>(itemTarget * step)};
    SpinItem* slot = spinItems[static_cast<size_t>(itemTarget)].Get();
    SpinItem* shown = targetItem.Get();
    if (!slot || !shown) return;
    const int amount = slot->ShownAmount();
    // A copy, not a link to the slot: the bonus can change the displayed number without touching
    // the wheel, and a slot refresh leaves the prize alone.
    shown->SetContent(slot->icon ? slot->icon->sprite : std::string(),
                      slot->background ? slot->background->sprite : std::string(), slot->HeroMarkerShown(),
                      amount);
    shown->type = slot->type;
    shown->number = slot->number;
    bonusDone_ = false;
    // Hero, item and box show no amount and get the double offer, as do the 50 gems; other amounts
    // are gold and get the triple offer. These must match the factors in ButtonAdsx2Done.
    SetButtonClaim(amount <= 0 || amount == kGemPrize ? kDoubleByVideo : kTripleByVideo);
}

void Spinner::OnFixedUpdate() {
    if (!spin) return;
    engine::Transform* tf = wheel ? &wheel->transform() : nullptr;
    const float dt = engine::Time::DeltaTime();
    if (engine::Time::GameTime() <= timeSlow) {
        if (tf) {
            engine::Vec3 e = tf->LocalEulerAngles();
            // With speed * dt at 1 this is 700 / 30, about 23 degrees a step. The angle falls here
            // as it does in the slow-down, so the direction does not change.
            e.z -= speed * rotationSpeed / kFreeTurnDivisor * dt;
            tf->SetLocalEulerAngles(e);
            TickPastSlots(tf->LocalEulerAngles().z);
        }
        return;
    }
    // Set from the target rather than added to the last angle, so the wheel ends at the drawn slot
    // wherever the free turn left it. The offset starts near 700 degrees, almost two turns, and
    // shrinks with speed.
    if (tf) tf->SetLocalEulerAngles(targetAngle + engine::Vec3(0.0f, 0.0f, rotationSpeed * speed * dt));
    if (tf) TickPastSlots(tf->LocalEulerAngles().z);
    speed *= kSlowDown;
    // From 50, the 0.97 factor takes about 205 steps to reach 0.1. At a 0.02 s step the last
    // offset is about 1.4 degrees, well inside a 45 degree slot.
    if (speed <= kStopSpeed) GetResult();
}

void Spinner::TickPastSlots(float angle) {
    // One tick each time a slot edge passes the pointer.
    const int slot = static_cast<int>(std::floor(angle / (360.0f / kSlots)));
    if (slot != tickSlot_) sound::Play(Fx::WheelTick);
    tickSlot_ = slot;
}

void Spinner::GetResult() {
    ShowControls(true);
    spin = false;
    Show(spinClaim, true);
}

void Spinner::BuySpinGem() {
    PressButton();
    // Same test as in ButtonSpin, needed before the payment: otherwise gems would be taken for a
    // spin that ButtonSpin then refuses.
    if (spin || Claiming()) return;
    DataManager* data = DataManager::Instance();
    if (!data || data->GetGem() < kSpinGemPrice) {
        MessNotice::ShowNotice(kNotEnoughGem);
        return;
    }
    if (!data->ClaimGem(-kSpinGemPrice)) return;
    if (UIManager* ui = UIManager::Existing()) ui->SetGem(FormatTextHelper::FormatText(data->GetGem()));
    ButtonSpin();
    // Written in the payment's frame, so that one commit holds both.
    const SpinItem* drawn = itemTarget >= 0 ? spinItems[static_cast<size_t>(itemTarget)].Get() : nullptr;
    if (drawn) {
        Store().SetText(DataKey::SpinGemPending, PendingText(drawn->type, drawn->number));
        prizePending_ = true;
    }
    Report(Spin_Type::Gem);
}

void Spinner::SpinByVideo() {
    PressButton();
    if (spin || Claiming()) return;
    // The video may outlast the wheel, so the callback holds a reference and checks it. It also
    // tests the state again, since a spin may have started meanwhile, and a refused spin must not
    // be reported.
    engine::Ref<Spinner> self(this);
    const bool shown = RewardedVideo::Show(type == TypeSpin::Popup ? "spinMain" : "spinWin", [self] {
        Spinner* s = self.Get();
        if (!s || s->spin || s->Claiming()) return;
        s->ButtonSpin();
        s->Report(Spin_Type::WatchVideo);
    });
    if (!shown) MessNotice::ShowNotice(kVideoUnavailable);
}

void Spinner::ButtonAdsx2() {
    PressButton();
    // Checked again in ButtonAdsx2Done, because the prize can be claimed before the video's reward
    // arrives.
    if (!Claiming()) return;
    engine::Ref<Spinner> self(this);
    const bool shown =
        RewardedVideo::Show(type == TypeSpin::Popup ? "spinMainBonus" : "spinWinBonus", [self] {
            if (Spinner* s = self.Get()) s->ButtonAdsx2Done();
        });
    if (!shown) MessNotice::ShowNotice(kVideoUnavailable);
}

void Spinner::ButtonAdsx2Done() {
    SpinItem* shown = targetItem.Get();
    // The bonus goes on a prize waiting to be claimed, once.
    if (!shown || !Claiming() || bonusDone_) return;
    bonusDone_ = true;
    if (IsGoldPrize(shown->type)) {
        // Changes the number that is paid along with the text: 1200 gold becomes 3600 in both.
        shown->number = ClampToInt(static_cast<int64_t>(shown->number) * kGoldBonus);
        shown->SetAmount(shown->number);
    } else if (shown->type == TypeItemSpin::Gem) {
        shown->number = ClampToInt(static_cast<int64_t>(shown->number) * kGemBonus);
        shown->SetAmount(shown->number);
    } else {
        // The marker is also the state: ButtonClaim reads its visibility to pay two copies.
        Show(x2, true);
    }
    SetButtonClaim(kPlainClaim);
}

void Spinner::ButtonClaim() {
    PressButton();
    SpinItem* shown = targetItem.Get();
    // Paid once per spin: a second press of the same claim finds the panel gone.
    if (!shown || !Claiming()) return;
    // Read before the marker is hidden at the end; hiding it there keeps the doubling from
    // carrying over to the next prize.
    const bool doubled = x2 && x2->ActiveSelf();
    std::string prize = std::string(TypeItemSpinName(shown->type)) + ":" + engine::IntText(shown->number);
    const bool counted = shown->type == TypeItemSpin::Hero || shown->type == TypeItemSpin::Item ||
                         shown->type == TypeItemSpin::EpicBox;
    if (counted && doubled) prize += "x2";
    PayPrize(shown->type, shown->number, doubled ? 2 : 1);
    // In the payment's frame: a restart after it finds nothing owed.
    if (prizePending_) Store().DeleteKey(DataKey::SpinGemPending);
    prizePending_ = false;
    RecordPrize(prize);
    InitSpinnerItem();
    Show(spinClaim, false);
    Show(x2, false);
}

void Spinner::SetButtonClaim(int index) {
    // Hides the old set before showing the new one, so choosing the same index again still leaves
    // it visible.
    Show(currentClaim, false);
    currentClaim = buttons_Claim[static_cast<size_t>(std::clamp(index, 0, 2))];
    Show(currentClaim, true);
}

void Spinner::Report(Spin_Type how) {
    AnalyticsManager::SpinReported(how);
}

void Spinner::RecordPrize(const std::string& text) {
    lastPrize = text;
    // Incremented before use, so the first claim gets 1 and 0 keeps meaning that this wheel has
    // paid nothing.
    lastPrizeOrder = ++PrizeCounter();
}
