/*
 * Shows and hides the main scene's HUD, popups and shop, and owns the free gem cooldown. Popup
 * methods come in pairs: opening typically sends the icons out, puts the popup on the BackKey
 * stack and clears its rivals in the row, and closing reverses the visible part. Cooldown events
 * reach the handlers through EventManager while the component is enabled, and the handlers repaint
 * labels. Balances live in DataManager; the labels are copies that must be written again after a
 * change. Show and ExecuteAnim skip unset references, so a scene may lack a widget or an animator.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "battle/UnitClass.h"
#include "core/CdType.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "core/FindOnly.h"
#include "core/FormatTextHelper.h"
#include "core/UIEvent.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"
#include "fx/SoundManager.h"
#include "fx/VFXManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "inventory/WeaponManager.h"
#include "progression/TalentTree.h"
#include "services/NotificationManager.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"

namespace {
// The share of the remaining gap closed per SetManaBar call, not per second: from 0 towards a full
// bar the fill goes 0.3, 0.51, 0.657.
constexpr float kManaEase = 0.3f;
constexpr double kManaNoticeTime = 0.3;
constexpr double kNetworkErrorTime = 2.5;
constexpr int kTalentLevel = TalentTree::kUnlockLevel;
constexpr const char* kNotEnoughGem = "NOT ENOUGH GEM!!!";
const engine::Vec4 kTimerWarning{0.902f, 0.2f, 0.2f, 1.0f};
const engine::Vec4 kTimerNormal{1.0f, 1.0f, 1.0f, 1.0f};

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
bool Shown(const engine::Ref<engine::SceneObject>& o) {
    return o && o->ActiveSelf();
}
// Needs an existing DataManager, since the pointer is dereferenced without a null test.
DataManager& Data() {
    return *DataManager::Instance();
}
using sound::PressButton;

// The suffix counts only while the cache is empty, so a cache must stay tied to one suffix.
// "IconShop" with "ComeOut" gives the trigger "IconShopComeOut". The result refers to the caller's
// cache, which therefore has to outlive it; both callers pass a static one.
const std::vector<std::string>& IconNames(const char* suffix, std::vector<std::string>& cache) {
    if (cache.empty()) {
        for (const char* icon : {"IconShop", "IconChest", "IconX2Mana", "IconSpecial", "IconSetting",
                                 "IconGold", "IconSpin", "IconGem", "Bot"})
            cache.push_back(std::string(icon) + suffix);
    }
    return cache;
}
} // namespace

// Tries the cached singleton pointer before searching, and does not go through Instance(). Callers
// must handle null.
UIManager* UIManager::Existing() {
    if (UIManager* live = CachedInstance()) return live;
    return FindOnly<UIManager>::Get();
}

const std::vector<std::string>& UIManager::IconsComeOut() {
    static std::vector<std::string> names;
    return IconNames("ComeOut", names);
}
const std::vector<std::string>& UIManager::IconsComeIn() {
    static std::vector<std::string> names;
    return IconNames("ComeIn", names);
}

void UIManager::ExecuteAnim(engine::Animator* controller, const std::vector<std::string>& names) {
    if (!controller) return;
    for (const auto& n : names)
        controller->SetTrigger(n);
}
void UIManager::ExecuteAnim(engine::Animator* controller, const std::string& name) {
    if (controller) controller->SetTrigger(name);
}

void UIManager::IconsOut() {
    ExecuteAnim(gamePlayAnim.Get(), IconsComeOut());
    // The bar leaves the screen with the triggers; without its slide it must not show through popups.
    Show(go_IconBar, false);
}
void UIManager::IconsIn() {
    ExecuteAnim(gamePlayAnim.Get(), IconsComeIn());
    Show(go_IconBar, true);
}

// ---------------------------------------------------------------------------------------------
// Start-up and listeners

void UIManager::OnCreate() {
    NotificationManager::Register(CdType::CD_FREEGEM, content);
    m_MaxFreeGemCdTime = kFreeGemCdTime;
    m_FreeGem = std::make_shared<CoolDown>(EventKey::OnSetFreeGemTimeOut, EventKey::OnSetFreeGemTimeRunning,
                                           EventKey::OnSetFreeGemTimeText, "freeGemCdTime", "freeGemOldDate",
                                           m_MaxFreeGemCdTime, CdType::CD_FREEGEM, true);
    m_FreeGem->Restore();
    // Restore reports through the bus, which may not be heard yet: show its outcome directly.
    SetShopFreeGemAvailable(!m_FreeGem->IsCooldown());

    // The battle widgets start hidden and the level label starts shown.
    Show(goldNumGO, false);
    if (levelTxt) levelTxt->text = "LEVEL " + std::to_string(Data().GetCurrentLevel());
    UpdateCurrencies();
    Show(vsBar, false);
    Show(go_WaveDots, false);
    for (auto& m : vsSideMarks)
        Show(m, false);
    SetLevelLabelShown(true);

    for (auto* b : {x3Gold.Get(), chest.Get(), noThanks.Get()})
        if (b) b->interactable = true;

    // WeaponManager numbers the heroes from MIN_ID_CHARACTER, so class c is passed as c plus that
    // offset.
    if (WeaponManager* wm = WeaponManager::Instance())
        for (int c = 0; c < kUnitClassCount; ++c)
            wm->SetPrestige(c + WeaponManager::MIN_ID_CHARACTER);
}

void UIManager::OnEnable() {
    Listen(true);
}
void UIManager::OnDisable() {
    Listen(false);
}

void UIManager::OnFreeGemTimeOut() {
    SetShopFreeGemAvailable(true);
}
void UIManager::OnFreeGemTimeRunning() {
    SetShopFreeGemAvailable(false);
}
void UIManager::OnFreeGemTimeText() {
    if (txt_CooldownShop && m_FreeGem)
        txt_CooldownShop->text = FormatTextHelper::ConvertSecondsToDateTimeFormat(3, m_FreeGem->cdTime);
}
void UIManager::OnX2ManaSpdTimeRunning() {
    if (VFXManager* vfx = VFXManager::Existing()) vfx->SetManaBoostActive();
}
void UIManager::OnX2ManaSpdTimeOut() {
    if (txt_BoostedTimeRemaining) txt_BoostedTimeRemaining->Owner().SetActive(false);
    if (VFXManager* vfx = VFXManager::Existing()) vfx->SetManaBoostDeactive();
}
// The boost cooldown belongs to GameManager and may not exist; the label then keeps its old text.
void UIManager::OnX2ManaSpdTimeText() {
    GameManager* gm = GameManager::Instance();
    if (!txt_BoostedTimeRemaining || !gm || !gm->m_BoostMana) return;
    txt_BoostedTimeRemaining->text = gm->m_BoostMana->GetCdTimeRemaining(2);
}

void UIManager::Listen(bool on) {
    // Makes repeated calls harmless: a second enable does not subscribe a handler twice, and a
    // disable without an enable removes nothing.
    if (on == listening_) return;
    listening_ = on;
    struct Entry {
        const char* key;
        void (UIManager::*method)();
    };
    // One table serves both directions, so an event added here is also unsubscribed. A handler
    // registered elsewhere would miss that and could be called after the component is disabled.
    const Entry entries[] = {
        {EventKey::OnSetFreeGemTimeOut, &UIManager::OnFreeGemTimeOut},
        {EventKey::OnSetFreeGemTimeRunning, &UIManager::OnFreeGemTimeRunning},
        {EventKey::OnSetFreeGemTimeText, &UIManager::OnFreeGemTimeText},
        {EventKey::OnSetLevelTimeText, &UIManager::SetLevelTimeText},
        {EventKey::OnSetX2ManaSpdTimeRunning, &UIManager::OnX2ManaSpdTimeRunning},
        {EventKey::OnSetX2ManaSpdTimeOut, &UIManager::OnX2ManaSpdTimeOut},
        {EventKey::OnSetX2ManaSpdTimeText, &UIManager::OnX2ManaSpdTimeText},
    };
    for (const Entry& e : entries) {
        if (on)
            EventManager::StartListening(e.key, this, e.method);
        else
            EventManager::StopListening(e.key, this, e.method);
    }
    // OnSpawnAfterLose and "DOUBLEDICE" are heard by the battle screens and the dice.
}

void UIManager::OnUpdate() {
    if (m_FreeGem) m_FreeGem->CountingCdTime();
}
// Losing focus saves the cooldown and regaining it restores it. The end of a pause does nothing in
// OnApplicationPause, so the restore depends on the focus event.
void UIManager::OnApplicationFocus(bool focused) {
    if (!m_FreeGem) return;
    if (focused)
        m_FreeGem->Restore();
    else
        m_FreeGem->Save();
}
void UIManager::OnApplicationPause(bool paused) {
    if (paused && m_FreeGem) m_FreeGem->Save();
}
void UIManager::OnApplicationQuit() {
    if (m_FreeGem) m_FreeGem->Save();
}

// ---------------------------------------------------------------------------------------------
// HUD setters

void UIManager::SetGold(const std::string& text) {
    for (auto& t : txt_GoldInShop)
        if (t) t->text = text;
}
void UIManager::SetGem(const std::string& text) {
    for (auto& t : txt_GemInShop)
        if (t) t->text = text;
}
// Overwrites the labels with the current balances. Popup openers call it so that amounts changed
// elsewhere are right when the counter appears.
void UIManager::UpdateCurrencies() {
    SetGold(FormatTextHelper::FormatText(Data().GetGold()));
    SetGem(FormatTextHelper::FormatText(Data().GetGem()));
}

// Eases the bar towards curMana / maxMana by a fixed share of the gap, so it has to be called
// repeatedly to arrive. With 30 of 100 mana and an empty bar the fill becomes 0.09, then 0.153,
// and closes in on 0.3.
void UIManager::SetManaBar(float curMana, int maxMana) {
    GameManager* gm = GameManager::Instance();
    // A maximum of zero or less counts as a full bar, which avoids the division.
    const float target = maxMana > 0 ? curMana / static_cast<float>(maxMana) : 1.0f;
    fillAmount = target;
    // Overfull mana snaps the bar to full and also cuts the game's own mana back to the maximum,
    // so this setter changes battle state. fillAmount keeps the uncut ratio: 120 of 100 leaves 1.2
    // there.
    if (curMana > static_cast<float>(maxMana)) {
        if (manaBar) manaBar->SetFillAmount(1.0f);
        if (gm) gm->mana = static_cast<float>(maxMana);
    } else if (manaBar && manaBar->FillAmount() != target) {
        manaBar->SetFillAmount(engine::math::Lerp(manaBar->FillAmount(), target, kManaEase));
    }
    // Reads the manager's mana after the cut above, not curMana, and drops the fraction: 7.9 shows
    // as 7.
    if (manaCountTxt && gm) manaCountTxt->text = std::to_string(static_cast<int>(gm->mana));
}

void UIManager::SetLevelGold() {
    ExecuteAnim(gamePlayAnim.Get(), "LevelGold");
    if (levelGold && GameManager::Instance())
        levelGold->text = std::to_string(GameManager::Instance()->goldWin);
}
void UIManager::SetLevelGoldWin(const std::string& text) {
    if (levelGoldWin) levelGoldWin->text = text;
}
void UIManager::SetLevelGoldLose(const std::string& text) {
    if (levelGoldLose) levelGoldLose->text = text;
}

void UIManager::SetLevelTimeText() {
    if (txt_LvTime && GameManager::Instance())
        txt_LvTime->text = GameManager::Instance()->GetLevelTimeByString();
}
// The warning colour stays until SetLevelTimeNotWarning sets the normal one; the time text setter
// does not touch it.
void UIManager::SetLevelTimeWarning() {
    if (txt_LvTime) txt_LvTime->color = kTimerWarning;
    ExecuteAnim(gamePlayAnim.Get(), "WatchShake");
}
void UIManager::SetLevelTimeNotWarning() {
    if (txt_LvTime) txt_LvTime->color = kTimerNormal;
    ExecuteAnim(gamePlayAnim.Get(), "WatchNotShake");
}

void UIManager::NoticeManaConsume(const std::string& cost) {
    // The pending hide must be cancelled, or it would cut the new notice short: with a second cost
    // 0.2 s after the first, the old call would hide it after only 0.1 s.
    if (Shown(go_ManaConsume)) {
        CancelScheduled("HideManaConsume");
        Show(go_ManaConsume, false);
    }
    if (txt_ManaConsume) txt_ManaConsume->text = "-" + cost;
    Show(go_ManaConsume, true);
    ExecuteAnim(anim_WeaponPanel.Get(), "NoticeManaConsume");
    Schedule("HideManaConsume", kManaNoticeTime, [this] { Show(go_ManaConsume, false); });
}

void UIManager::ResetWaves() {
    for (auto& w : m_Waves)
        Show(w, false);
}
// Clears only the first waveAmount dots of the row, cut to the dots that exist: 7 waves on a row
// of 5 clear 5. A zero or negative amount clears none, and an unknown row index is ignored.
void UIManager::ResetWaveDots(int index, int waveAmount) {
    if (index < 0 || index >= static_cast<int>(m_WaveDots.size())) return;
    auto& dots = m_WaveDots[static_cast<size_t>(index)].m_WaveDots;
    const int n = std::min(waveAmount, static_cast<int>(dots.size()));
    for (int i = 0; i < n; ++i)
        Show(dots[static_cast<size_t>(i)], false);
}
void UIManager::SetWaveType(int index) {
    if (index < 0 || index >= static_cast<int>(m_Waves.size())) return;
    Show(m_Waves[static_cast<size_t>(index)], true);
}
// Lights one dot and leaves the earlier ones lit, so the row fills up as waves pass until
// ResetWaveDots clears it.
void UIManager::SetActiveWave(int index, int waveIndex) {
    if (index < 0 || index >= static_cast<int>(m_WaveDots.size())) return;
    auto& dots = m_WaveDots[static_cast<size_t>(index)].m_WaveDots;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(dots.size())) return;
    Show(dots[static_cast<size_t>(waveIndex)], true);
}

// The muted mark shows only when a SoundManager exists and its sound is off; without a manager the
// mark stays hidden. SetSfx follows the same rule.
void UIManager::SetSound() {
    SoundManager* sm = SoundManager::instance();
    Show(g_NotSound, sm && !sm->isSound);
}
void UIManager::SetSfx() {
    SoundManager* sm = SoundManager::instance();
    Show(g_NotSfx, sm && !sm->isFx);
}

// ---------------------------------------------------------------------------------------------
// Main-screen popups

bool UIManager::AnyMainPopupOpen() const {
    // Talents, settings and the spin wheel count as well, though CloseRowExcept leaves the first
    // two alone. The rating prompt and the network banner do not count.
    for (const auto* p :
         {&upgrdPopup, &invenPopup, &lootBoxPopup, &shopPopup, &pop_Talent, &go_SpinMain, &settingPopup})
        if (Shown(*p)) return true;
    return false;
}

// Leaves one popup of the row open. The talent and setting popups are not in the list, so they
// stay open and on the stack. The others are hidden without their close animation or the label and
// icon changes of their Close methods, because the popup taking over has set those already or is
// about to.
void UIManager::CloseRowExcept(engine::SceneObject* keep) {
    for (auto* p : {&upgrdPopup, &invenPopup, &lootBoxPopup, &shopPopup, &go_SpinMain}) {
        engine::SceneObject* o = p->Get();
        if (!o || o == keep) continue;
        o->SetActive(false);
        // Taken off without the empty-stack return: the popup replacing it is pushed as well.
        if (BackKey* k = BackKey::Existing())
            std::erase_if(k->go_Popups, [o](const auto& r) { return r.Get() == o; });
    }
}

// Opening also hides the level gold icon; closing does not bring it back.
void UIManager::ShowGoldCounter(bool popupOpen) {
    Show(goldNumGO, popupOpen);
    if (popupOpen) Show(goldLevelIconGO, false);
}

void UIManager::OpenUpgradePopup2() {
    PressButton();
    IconsOut();
    ExecuteAnim(anim_UpgradePopup.Get(), "OpenUpgrade");
    Show(g_TalentUnlockNotice, false);
    // Pushed before the row is cleared: with the inventory open the stack goes from inventory, to
    // inventory and upgrade, to upgrade alone.
    BackKey::Add(upgrdPopup.Get());
    ShowGoldCounter(true);
    Show(upgrdPopup, true);
    CloseRowExcept(upgrdPopup.Get());
    SetLevelLabelShown(false);
    if (UIEvent* ev = UIEvent::Instance()) {
        ev->UpdateUnlockUnitOnStart();
        ev->SetUnitCardNoti();
    }
    UpdateCurrencies();
}

// Undoes OpenUpgradePopup2. The popup is hidden before it leaves the stack, because removing the
// last entry restores the main screen.
void UIManager::CloseUpgradePopup2() {
    PressButton();
    ExecuteAnim(anim_UpgradePopup.Get(), "CloseUpgrade");
    Show(upgrdPopup, false);
    BackKey::Remove(upgrdPopup.Get());
    ShowGoldCounter(false);
    Show(gamePlayGO, true);
    Show(upgradeBtnGO, true);
    SetLevelLabelShown(true);
    IconsIn();
}

// Unlike OpenUpgradePopup2 this swaps out the whole GameUI and does not use the BackKey stack. It
// must be closed with CloseUpgradePopup: CloseUpgradePopup2 does not show GameUI again.
void UIManager::OpenUpgradePopup() {
    PressButton();
    ShowGoldCounter(true);
    Show(upgrdPopup, true);
    Show(invenPopup, false);
    Show(GameUI, false);
}

void UIManager::CloseUpgradePopup() {
    PressButton();
    ShowGoldCounter(false);
    Show(gamePlayGO, true);
    Show(upgradeBtnGO, true);
    Show(upgrdPopup, false);
    Show(GameUI, true);
}

void UIManager::OpenInvenpopup() {
    PressButton();
    // The weapon locks are checked against the current level before the popup appears.
    if (WeaponManager* wm = WeaponManager::Instance()) wm->CheckUnSimpleLock(Data().GetCurrentLevel());
    Show(invenPopup, true);
    IconsOut();
    ExecuteAnim(anim_Invent.Get(), "Open");
    Show(g_TalentUnlockNotice, false);
    BackKey::Add(invenPopup.Get());
    SetLevelLabelShown(false);
    CloseRowExcept(invenPopup.Get());
    if (WeaponManager* wm = WeaponManager::Instance()) {
        wm->Button_Inventory(Inventory::Slot);
        wm->SuggestSameWeapon();
        // Opening the inventory counts as having seen the new weapon, so its mark goes out.
        Show(wm->g_haveNewWeapon, false);
    }
    ExecuteAnim(gamePlayAnim.Get(), "IconInventIdle");
}

void UIManager::CloseInventPopup() {
    PressButton();
    ExecuteAnim(anim_Invent.Get(), "Close");
    // Hidden before leaving the stack, so an emptied stack finds the main screen uncovered.
    Show(invenPopup, false);
    BackKey::Remove(invenPopup.Get());
    Show(gamePlayGO, true);
    Show(inventBtnGO, true);
    SetLevelLabelShown(true);
    // Closing makes the same claim call as the tutorial's Merge_Finish_Claim, so it runs however
    // the popup was left open.
    if (WeaponManager* wm = WeaponManager::Instance()) wm->Button_Claim();
    IconsIn();
}

void UIManager::OpenLootBoxPopup() {
    PressButton();
    IconsOut();
    ExecuteAnim(anim_LootBoxPopup.Get(), "Open");
    Show(g_TalentUnlockNotice, false);
    BackKey::Add(lootBoxPopup.Get());
    SetLevelLabelShown(false);
    Show(lootBoxPopup, true);
    CloseRowExcept(lootBoxPopup.Get());
    ShowGoldCounter(true);
    UpdateCurrencies();
}

void UIManager::CloseLootBoxPopup() {
    PressButton();
    ExecuteAnim(anim_LootBoxPopup.Get(), "Close");
    Show(lootBoxPopup, false);
    BackKey::Remove(lootBoxPopup.Get());
    SetLevelLabelShown(true);
    ShowGoldCounter(false);
    IconsIn();
}

void UIManager::OpenShopPopup() {
    PressButton();
    IconsOut();
    Show(g_TalentUnlockNotice, false);
    ExecuteAnim(anim_ShopPopup.Get(), "Open");
    SetLevelLabelShown(false);
    Show(shopPopup, true);
    CloseRowExcept(shopPopup.Get());
    // Pushed after the row is cleared, so the stack may be empty for a moment. That is harmless
    // because CloseRowExcept erases entries directly and does not trigger the return to the main
    // screen.
    BackKey::Add(shopPopup.Get());
    ShowGoldCounter(true);
    UpdateCurrencies();
}

void UIManager::CloseShopPopup() {
    PressButton();
    ExecuteAnim(anim_ShopPopup.Get(), "Close");
    SetLevelLabelShown(true);
    Show(shopPopup, false);
    BackKey::Remove(shopPopup.Get());
    ShowGoldCounter(false);
    IconsIn();
}

void UIManager::OpenTalentPopup() {
    PressButton();
    // The unlock level itself is still refused: if it were 5, level 5 would get the notice and
    // level 6 the popup. The return comes before the icons leave, so a refusal changes nothing but
    // the notice.
    if (Data().GetCurrentLevel() <= kTalentLevel) {
        // Hidden first so its animation starts again.
        Show(g_TalentUnlockNotice, false);
        Show(g_TalentUnlockNotice, true);
        return;
    }
    IconsOut();
    ExecuteAnim(anim_TalentPop.Get(), "Open");
    Show(g_TalentUnlockNotice, false);
    // The row is not cleared here, so a row popup that is already open stays beneath this one on
    // the stack.
    BackKey::Add(pop_Talent.Get());
    ShowGoldCounter(true);
    Show(pop_Talent, true);
    SetLevelLabelShown(false);
    UpdateCurrencies();
}

void UIManager::CloseTalentPopup() {
    PressButton();
    ExecuteAnim(anim_TalentPop.Get(), "Close");
    Show(pop_Talent, false);
    BackKey::Remove(pop_Talent.Get());
    Show(gamePlayGO, true);
    SetLevelLabelShown(true);
    IconsIn();
}

void UIManager::OpenSpinMainScenePopup() {
    PressButton();
    IconsOut();
    ExecuteAnim(anim_SpinMain.Get(), "OpenSpin");
    Show(g_TalentUnlockNotice, false);
    Show(go_SpinMain, true);
    CloseRowExcept(go_SpinMain.Get());
    // Not on the stack: with it the only popup, the back key leaves the wheel alone.
    BackKey* k = BackKey::Existing();
    // With the row cleared, an entry left on the stack belongs to a popup outside it, such as
    // talents or settings, and the label is then left as it is. Without a BackKey it is not
    // touched either.
    if (k && k->go_Popups.empty()) SetLevelLabelShown(false);
}

void UIManager::CloseSpinMainScenePopup() {
    PressButton();
    Show(go_SpinMain, false);
    ExecuteAnim(anim_SpinMain.Get(), "CloseSpin");
    SetLevelLabelShown(true);
    IconsIn();
}

// Hides GameUI as a whole instead of sending the icons out, so CloseSettingPopup has to show
// GameUI again and does not call IconsIn.
void UIManager::OpenSettingPopup() {
    PressButton();
    Show(settingPopup, true);
    BackKey::Add(settingPopup.Get());
    ShowGoldCounter(true);
    Show(GameUI, false);
}

void UIManager::CloseSettingPopup() {
    PressButton();
    Show(settingPopup, false);
    BackKey::Remove(settingPopup.Get());
    ShowGoldCounter(false);
    Show(GameUI, true);
}

void UIManager::OpenNetworkError() {
    ExecuteAnim(anim_ErrorNetwork.Get(), "Open");
    // The banner's own animation would end it; here it ends itself after the same time.
    IEOpenNetworkError();
}

void UIManager::IEOpenNetworkError() {
    Show(netWorkdError, true);
    Schedule("HideNetworkError", kNetworkErrorTime, [this] { Show(netWorkdError, false); });
}

// The label group takes precedence; when it is set, the text's own object is not switched. The
// text object is the fallback for a scene without the group.
void UIManager::SetLevelLabelShown(bool shown) {
    if (go_LevelLabel)
        go_LevelLabel->SetActive(shown);
    else if (levelTxt)
        levelTxt->Owner().SetActive(shown);
}

// ---------------------------------------------------------------------------------------------
// Shop

void UIManager::SetShopFreeGemAvailable(bool available) {
    // The claim control and the countdown are always switched to opposite states.
    Show(g_FreeGemShop, available);
    Show(g_CooldownShop, !available);
    if (txt_CooldownShop) txt_CooldownShop->Owner().SetActive(!available);
    // Fills in the time at once, so the countdown does not appear with old text until the next
    // text event.
    if (!available) OnFreeGemTimeText();
}

// Runs as the reward callback of the free gem video. The cooldown starts before the gems are paid,
// so from then on ClaimFreeGem turns further presses away.
void UIManager::SetFreeGemBeginCd() {
    if (!m_FreeGem) return;
    m_FreeGem->BeginCoolDown();
    SetShopFreeGemAvailable(false);
    Data().ClaimGem(kFreeGemReward);
    SetGem(FormatTextHelper::FormatText(Data().GetGem()));
}

void UIManager::ClaimFreeGem() {
    PressButton();
    // A second press while cooling down (the control is hidden then) must not pay twice.
    if (m_FreeGem && m_FreeGem->IsCooldown()) return;
    // Nothing is paid here; payment waits for the callback after a fully watched video. A player
    // that has already told the user why nothing played returns true, which keeps this notice from
    // appearing on top.
    if (!RewardedVideo::Show("freeGem", [this] { SetFreeGemBeginCd(); }))
        MessNotice::ShowNotice("VIDEO UNAVAILABLE");
}

void UIManager::OpenRateUsPopup() {
    Show(pop_RateUs, true);
}

void UIManager::CloseRateUsPopup() {
    PressButton();
    Show(pop_RateUs, false);
}

void UIManager::Exchange(int gems, int gold, const std::string& notice) {
    // Tested before anything changes, so a refusal leaves both balances as they were. An exact
    // balance is enough: 70 gems buy the 70 gem offer and leave 0. With 250 gems, the 200 gem
    // offer leaves 50 and adds 330000 gold.
    if (Data().GetGem() < gems) {
        MessNotice::ShowNotice(kNotEnoughGem);
        return;
    }
    Data().SetGem(Data().GetGem() - gems);
    SetGem(FormatTextHelper::FormatText(Data().GetGem()));
    Data().ClaimGold(gold);
    SetGold(FormatTextHelper::FormatText(Data().GetGold()));
    MessNotice::ShowNotice(notice);
}

void UIManager::Buy100kGoldBy70Gem() {
    // The notice is a separate text from the amount, so the two must be changed together, here and
    // in the two offers below.
    Exchange(70, 100000, "YOU RECEIVED 100K GOLD");
}
void UIManager::Buy330kGoldBy200Gem() {
    Exchange(200, 330000, "YOU RECEIVED 330K GOLD");
}
void UIManager::Buy1MkGoldBy500Gem() {
    Exchange(500, 1000000, "YOU RECEIVED 1M GOLD");
}

void UIManager::SetBoostManaBeginCd() {
    // The label is switched on and filled at once, without waiting for the next text event.
    // OnX2ManaSpdTimeOut switches the label and the glow off again.
    if (txt_BoostedTimeRemaining) txt_BoostedTimeRemaining->Owner().SetActive(true);
    OnX2ManaSpdTimeText();
    // The cooldown raises its running event only when restored: the glow starts with the boost itself.
    if (VFXManager* vfx = VFXManager::Existing()) vfx->SetManaBoostActive();
}

void UIManager::RandomMapEnvi() {
    if (mapEnvis.empty()) return;
    // One pass shows the picked map and hides the rest, so no earlier map stays visible. The
    // current map is not excluded and may be picked again.
    const int pick = engine::Random::Global().Index(mapEnvis.size());
    for (size_t i = 0; i < mapEnvis.size(); ++i)
        Show(mapEnvis[i], static_cast<int>(i) == pick);
}
