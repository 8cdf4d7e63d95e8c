/*
 * Connects events to the class pages and decides which controls each card shows. UIEvent and
 * DataEvent calls are passed to every page, and each page picks out its own by class or id; pages
 * then call back SetUpgradeBtnUI with their level and prices. That call picks the claim, upgrade
 * or prestige state, and ChooseUpgradeBtnStatusUI shows, places and enables the controls to match.
 * Pages and cards are both indexed by class number, and an UpgrdAdsID cast to int is used as that
 * same number. OnUpdate keeps the badge in line with what the gold can buy.
 */
#include "progression/UpgradeManager.h"

#include "core/DataEvent.h"
#include "core/EventManager.h"
#include "core/UIEvent.h"
#include "engine/platform/NumberText.h"
#include "engine/ui/RectTransform.h"
#include "game/DataManager.h"
#include "inventory/WeaponManager.h"
#include "progression/UnitCardUI.h"
#include "progression/UpgradeButtons.h"
#include "progression/UpgradeInfor.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {
// Calls SetActive only on a real change, so the frequent refreshes do not activate an object
// again.
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

// The position is always applied, but a size with either side at zero or below leaves the built
// size alone.
void Place(engine::SceneObject* o, engine::Vec2 pos, engine::Vec2 size) {
    if (!o) return;
    auto* rt = o->GetComponent<engine::RectTransform>();
    if (!rt) return;
    rt->SetAnchoredPosition(pos);
    if (size.x > 0.0f && size.y > 0.0f) rt->SetSize(size);
}

UnitLevelData* Record(int c) {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->unitData) return nullptr;
    auto& records = dm->unitData->unitLvData;
    if (c < 0 || c >= static_cast<int>(records.size())) return nullptr;
    return &records[static_cast<size_t>(c)];
}
} // namespace

// Null for a class out of range, and a slot inside the range may be null too, so every caller
// checks the result.
UpgradeInfor* UpgradeManager::Page(int c) const {
    if (c < 0 || c >= static_cast<int>(m_UnitInfors.size())) return nullptr;
    return m_UnitInfors[static_cast<size_t>(c)];
}

void UpgradeManager::OnStart() {
    RefreshAll();
}

void UpgradeManager::OnEnable() {
    if (UIEvent* ui = UIEvent::Instance()) {
        ui->OnUpgradeBtn.Add(this, &UpgradeManager::OnUpgradeBtn);
        ui->OnUpdateUnlockUnitOnStart.Add(this, &UpgradeManager::OnUpdateUnlockUnitOnStart);
    }
    if (DataEvent* data = DataEvent::Instance()) {
        data->OnUpgradePrestigeSuccess.Add(this, &UpgradeManager::OnUpgradePrestigeSuccess);
        data->OnClaimUnitByVideo.Add(this, &UpgradeManager::OnClaimUnitByVideo);
    }
}

// Mirrors OnEnable: a handler added there must be removed here, or it stays subscribed while the
// manager is disabled.
void UpgradeManager::OnDisable() {
    if (UIEvent* ui = UIEvent::CachedInstance()) {
        ui->OnUpgradeBtn.Remove(this, &UpgradeManager::OnUpgradeBtn);
        ui->OnUpdateUnlockUnitOnStart.Remove(this, &UpgradeManager::OnUpdateUnlockUnitOnStart);
    }
    if (DataEvent* data = DataEvent::CachedInstance()) {
        data->OnUpgradePrestigeSuccess.Remove(this, &UpgradeManager::OnUpgradePrestigeSuccess);
        data->OnClaimUnitByVideo.Remove(this, &UpgradeManager::OnClaimUnitByVideo);
    }
}

// Pages save inside Upgrade, even for another class's press, so the direct save below is needed
// only when there are no pages.
void UpgradeManager::OnUpgradeBtn(int c, UpgrdAdsID id) {
    for (UpgradeInfor* page : m_UnitInfors)
        if (page) page->Upgrade(c, id);
    // No page for the class (no screen): the records are still saved.
    if (m_UnitInfors.empty())
        if (DataManager* dm = DataManager::Instance()) dm->SaveUnitUpgradeInfor();
}

void UpgradeManager::OnUpgradePrestigeSuccess(UpgrdAdsID id) {
    for (UpgradeInfor* page : m_UnitInfors)
        if (page) page->UpgradePrestigeSuccess(id);
}

void UpgradeManager::OnClaimUnitByVideo(UpgrdAdsID id, int level) {
    for (UpgradeInfor* page : m_UnitInfors)
        if (page) page->ClaimUnitVideoSuccess(id, level);
    // The enum value doubles as the class number here, so the order of UpgrdAdsID must follow the
    // class order. Only the claimed card gets true; the rest are reset to false.
    const int claimed = static_cast<int>(id);
    for (UnitCardUI* card : img_Cards)
        if (card) card->SetBgSprite(card->m_UnitClass == claimed);
    OnUpdateUnlockUnitOnStart();
}

void UpgradeManager::OnUpdateUnlockUnitOnStart() {
    for (UnitCardUI* card : img_Cards)
        if (card) card->UpdateUnlockUnitOnStart();
}

// Pages come before the badge only for display; the badge is worked out from the records, not from
// what the pages drew.
void UpgradeManager::RefreshAll() {
    for (UpgradeInfor* page : m_UnitInfors) {
        if (!page) continue;
        page->SetupUnitInformationUI();
        page->SetupUpgradeBtnUI();
    }
    OnUpdateUnlockUnitOnStart();
    SetNotiForNewUnit();
}

// Covers all pages because gold is shared: spending it on one class can put another's price out of
// reach.
void UpgradeManager::RefreshButtons() {
    for (UpgradeInfor* page : m_UnitInfors)
        if (page) page->SetupUpgradeBtnUI();
}

void UpgradeManager::UnlockUnit(int c) {
    // A class that is already claimed keeps its prestige and level, so a second hero item cannot
    // reset it to 1 and 1.
    if (UnitLevelData* r = Record(c); r && r->presLv <= 0) {
        r->presLv = 1;
        r->level = 1;
    }
    if (DataManager* dm = DataManager::Instance()) dm->SaveUnitUpgradeInfor();
    // Only this class is redrawn, as an unlock here spends no gold and leaves the other prices as
    // affordable as before.
    if (UpgradeInfor* page = Page(c)) {
        page->SetupUnitInformationUI();
        page->SetupUpgradeBtnUI();
    }
    if (c >= 0 && c < static_cast<int>(img_Cards.size()) && img_Cards[static_cast<size_t>(c)])
        img_Cards[static_cast<size_t>(c)]->UpdateUnlockUnitOnStart();
}

void UpgradeManager::UnlockUnitNormal(int c) {
    UnlockUnit(c);
}

bool UpgradeManager::AnyUpgradable() const {
    for (UpgradeInfor* page : m_UnitInfors)
        if (page && page->CanUpgrade()) return true;
    return false;
}

void UpgradeManager::OnUpdate() {
    // Checked every frame, but the badge is touched only when the answer flips. The starting -1
    // equals neither 0 nor 1, so the first check always sets it.
    if (badgeShown_ != static_cast<int>(AnyUpgradable())) SetNotiForNewUnit();
}

// Requests the icon animation on every call, changed or not, which is why OnUpdate compares first.
void UpgradeManager::SetNotiForNewUnit() {
    const bool any = AnyUpgradable();
    badgeShown_ = any;
    Show(go_NewUnitNoti, any);
    if (UIManager* ui = UIManager::Existing())
        UIManager::ExecuteAnim(ui->gamePlayAnim.Get(), any ? "UpgradeIconBeat" : "UpgradeIconIdle");
}

void UpgradeManager::SetUpgradeModel(int id) {
    // The card's portrait is the display model: it takes the prestige look of its class.
    ChangeIcon(id);
}

void UpgradeManager::ChangeIcon(int c) {
    if (c >= 0 && c < static_cast<int>(img_Cards.size()) && img_Cards[static_cast<size_t>(c)])
        img_Cards[static_cast<size_t>(c)]->UpdateUnlockUnitOnStart();
}

// Stamps the class and id onto the button components of all four controls. UpgradeInfor::Upgrade
// matches a press on both values, so a stale one would make the page ignore it.
void UpgradeManager::SetUpgradeBtnsUnitClass(int c, UpgrdAdsID id) {
    UpgradeInfor* page = Page(c);
    if (!page) return;
    for (engine::SceneObject* o :
         {page->btn_Upgrade ? &page->btn_Upgrade->Owner() : nullptr, page->btn_UpgradeByGem.Get(),
          page->btn_UpgradePrestige.Get(), page->g_BtnClaimUnitByVideo.Get()}) {
        if (!o) continue;
        for (UpgradeBtnGeneral* b : o->GetComponents<UpgradeBtnGeneral>()) {
            b->classType = c;
            b->upgrdAdsID = id;
        }
    }
}

void UpgradeManager::SetUpgradeBtnUI(int c, int l, int p, int maxPresLv, int claimPrice, int upgradePrice) {
    UpgradeInfor* page = Page(c);
    if (!page) return;
    SetUpgradeBtnsUnitClass(c, static_cast<UpgrdAdsID>(c));
    UpgrdBtnStt state = UpgrdBtnStt::UpgradeStt;
    // Claim is tested before the level cap, so a locked class never lands in the prestige state.
    // With maxPresLv 10: p 0 gives ClaimStt, p 1 at level 9 gives UpgradeStt, and p 1 at level 10
    // gives PresStt.
    if (p < 1) {
        if (page->txt_ClaimPrice) page->txt_ClaimPrice->text = engine::IntText(claimPrice);
        state = UpgrdBtnStt::ClaimStt;
    } else if (l >= maxPresLv) {
        state = UpgrdBtnStt::PresStt;
    } else {
        if (page->txt_UpgradePrice) page->txt_UpgradePrice->text = engine::IntText(upgradePrice);
    }
    ChooseUpgradeBtnStatusUI(c, state, claimPrice, upgradePrice);
}

void UpgradeManager::ChooseUpgradeBtnStatusUI(int c, UpgrdBtnStt state, int claimPrice, int upgradePrice) {
    UpgradeInfor* page = Page(c);
    if (!page) return;
    page->state = state;
    // The index is the numeric value of UpgrdBtnStt, so at most one of the three objects is shown
    // and the enum's values must match the array order.
    for (size_t i = 0; i < page->upgradeBtnGO.size(); ++i)
        Show(page->upgradeBtnGO[i], static_cast<int>(i) == static_cast<int>(state));
    if (state == UpgrdBtnStt::PresStt) {
        // The gem and video prestige controls take the upgrade control's place.
        if (page->btn_Upgrade) {
            // Clears a disabled state that SetUpgrBtnInteract may have left for lack of gold,
            // before the control is hidden.
            page->btn_Upgrade->interactable = true;
            Show(engine::Ref<engine::SceneObject>(&page->btn_Upgrade->Owner()), false);
        }
        if (page->upgradeButton) page->upgradeButton->StopListen();
        const bool video = RewardedVideo::Available();
        Show(page->btn_UpgradeByGem, true);
        Show(page->btn_UpgradePrestige, video);
        // Without a video the gem control stands alone, so it takes the other position and size.
        Place(page->btn_UpgradeByGem.Get(), video ? gemBesideVideo : gemAlone,
              video ? gemSizeBesideVideo : gemSizeAlone);
        Show(page->btn_UpgradeDefault, false);
        Show(page->g_BtnClaimUnitByVideo, false);
        // Leaves before the gold check and the video claim, which would show or move controls that
        // this state hides.
        return;
    }
    if (page->btn_Upgrade) Show(engine::Ref<engine::SceneObject>(&page->btn_Upgrade->Owner()), true);
    // A locked class is measured against its claim price and an unlocked one against the next
    // level's price.
    SetUpgrBtnInteract(c, state == UpgrdBtnStt::ClaimStt ? claimPrice : upgradePrice);
    SetVideoClaim(c);
    Show(page->btn_UpgradeByGem, false);
    Show(page->btn_UpgradePrestige, false);
    Show(page->btn_UpgradeDefault, true);
}

void UpgradeManager::SetUpgrBtnInteract(int c, int price) {
    UpgradeInfor* page = Page(c);
    DataManager* dm = DataManager::Instance();
    if (!page || !dm) return;
    // Gold equal to the price is enough.
    const bool afford = dm->GetGold() >= price;
    if (page->btn_Upgrade) page->btn_Upgrade->interactable = afford;
    if (UpgradeButton* b = page->upgradeButton.Get()) {
        if (afford) {
            b->StartListen();
        } else {
            b->StopListen();
            // The pressed flag is dropped together with the listening, so no press stays recorded
            // while the price is out of reach.
            b->m_Pressed = false;
        }
    }
}

void UpgradeManager::SetVideoClaim(int c) {
    UpgradeInfor* page = Page(c);
    const UnitLevelData* r = Record(c);
    if (!page || !r) return;
    const int amount = WeaponManager::ClaimAmount(c);
    const int v = r->videoClaim;
    // The offer needs a locked class, a positive amount, fewer videos watched than that amount and
    // a video ready to play. With amount 3, one watched video shows "1/3" and the third ends the
    // offer.
    const bool offer = v < amount && amount > 0 && !r->CheckUnlockedUnit() && RewardedVideo::Available();
    if (page->btn_Upgrade)
        Place(&page->btn_Upgrade->Owner(), offer ? upgradeBesideClaim : upgradeAlone,
              offer ? upgradeSizeBesideClaim : upgradeSizeAlone);
    Show(page->g_BtnClaimUnitByVideo, offer);
    if (offer && page->txt_WatchedUnitClaim)
        page->txt_WatchedUnitClaim->text = engine::IntText(v) + "/" + engine::IntText(amount);
}
