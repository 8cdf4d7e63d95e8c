/*
 * Backs one class page of the upgrade screen: it computes the displayed stats and prices and
 * carries out claiming, levelling and prestige. The saved record is the source; presLv, lv and
 * name are copies that Refresh takes from it, so a change is written to the record first and
 * refreshed afterwards. Upgrade and the two success handlers act only on this page's id, then
 * redraw through AfterChange. A prestige is not paid in gold: a rewarded video or gems lead to
 * UpgradePrestigeSuccess.
 */
#include "progression/UpgradeInfor.h"

#include <algorithm>
#include <cmath>

#include "battle/UnitInformation.h"
#include "core/DataEvent.h"
#include "core/FindOnly.h"
#include "core/GameEvent.h"
#include "core/UIEvent.h"
#include "engine/platform/Log.h"
#include "engine/platform/NumberText.h"
#include "fx/SoundManager.h"
#include "fx/VFXManager.h"
#include "game/DataManager.h"
#include "inventory/WeaponManager.h"
#include "levels/PoolManager.h"
#include "progression/AbilityText.h"
#include "progression/TalentTree.h"
#include "progression/UnitCardUI.h"
#include "progression/UpgradeButtons.h"
#include "progression/UpgradeManager.h"
#include "progression/UpgradeTalent.h"
#include "ui/MessNotice.h"
#include "ui/RewardedVideo.h"
#include "ui/UIManager.h"

namespace {

// Steps 1-3 of the display formula: the first prestige counts its M levels from the base, every
// middle prestige M increments, the current one l increments.
float Stat(float base, float incr, int maxPresLv, int p, int l) {
    // A level past the cap counts as level 1 of the next prestige, however far past it is: with M
    // = 5, prestige 1 at level 6 becomes prestige 2 at level 1.
    if (maxPresLv < l) {
        p += 1;
        l = 1;
    }
    if (p < 2) return base + incr * static_cast<float>(l - 1);
    // The parts join without a jump. With base 100, increment 10 and M = 5, prestige 1 level 5
    // gives 140, prestige 2 level 1 gives 140 + 0 + 10 = 150, and prestige 3 level 1 gives 140 +
    // 50 + 10 = 200.
    const float first = base + incr * static_cast<float>(maxPresLv - 1);
    return first + incr * static_cast<float>(maxPresLv) * static_cast<float>(p - 2) +
           incr * static_cast<float>(l);
}

// Rounded to 2 decimals, general format.
std::string Shown(float v) {
    return engine::GeneralText(std::round(v * 100.0f) / 100.0f);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

DataManager* Data() {
    return DataManager::Instance();
}

void SaveRecords() {
    if (DataManager* dm = Data()) dm->SaveUnitUpgradeInfor();
}

// The pools when the scene has them; a scene without a battlefield has no heroes to refresh.
PoolManager* Pool() {
    return FindOnly<PoolManager>::Get();
}

void RefreshCurrencies() {
    if (UIManager* ui = UIManager::Existing()) ui->UpdateCurrencies();
}

// The burst over the card's hero picture.
void PlayUpgradeEffect(const UpgradeInfor& page) {
    VFXManager* vfx = VFXManager::Existing();
    if (!vfx) return;
    const engine::Image* icon = page.unitCardUI ? page.unitCardUI->img_UnitIcon.Get() : nullptr;
    vfx->PlayUpgrade(icon ? icon->GetComponent<engine::RectTransform>()
                          : page.GetComponent<engine::RectTransform>());
}

} // namespace

float UpgradeInfor::DmgInfor(const UnitInformation& u, int p, int l) {
    return Stat(u.m_BaseDmg, u.m_DmgIncrs, u.maxPresLv, p, l);
}

float UpgradeInfor::HealthInfor(const UnitInformation& u, int p, int l) {
    return Stat(u.m_BaseHealth, u.m_HealthIncrs, u.maxPresLv, p, l);
}

// costTalent is a fraction: 1000 with 0.25 becomes 750.
int UpgradeInfor::PriceAfterTalent(float x, float costTalent) {
    const float cut = x * costTalent;
    x = x - cut;
    if (!std::isfinite(x)) return 0;
    // 2147483520 is the largest float below 2^31; casting a larger one to int is undefined. NaN,
    // which a clamp would let through, has already returned 0 above.
    return static_cast<int>(std::clamp(std::trunc(x), -2147483648.0f, 2147483520.0f));
}

int UpgradeInfor::UpgradePriceInfor(const UnitInformation& u, const UnitGeneralInfor& g, int p, int l,
                                    float costTalent) {
    // A level outside the table (only a damaged save has one) takes the nearest entry.
    const int last = static_cast<int>(g.unitBasePrice.size()) - 1;
    const float base = g.unitBasePrice[static_cast<size_t>(std::clamp(l, 0, last))];
    // Each prestige after the first adds pricePresFactor to the multiplier: a table entry of 200
    // with factors 1 and 0.5 at prestige 3 gives 200 x (1 + 0.5 x 2) = 400 before the talent cut.
    const float x = base * (u.basePriceFactor + u.pricePresFactor * static_cast<float>(p - 1));
    return PriceAfterTalent(x, costTalent);
}

float UpgradeInfor::GetDmgInfor(int p, int l) const {
    if (!infor) return 0.0f;
    const float x = DmgInfor(*infor, p, l);
    // PercentageValue ignores m_Active, so the switch has to be tested here; a talent of 0.25
    // turns 150 into 187.5.
    return TalentTree::m_Active ? x + x * TalentTree::PercentageValue(TreeType::Attack) : x;
}

float UpgradeInfor::GetHealthInfor(int p, int l) const {
    if (!infor) return 0.0f;
    const float x = HealthInfor(*infor, p, l);
    return TalentTree::m_Active ? x + x * TalentTree::PercentageValue(TreeType::HP) : x;
}

float UpgradeInfor::GetAtkSpdInfor() const {
    if (!infor) return 0.0f;
    const float a = infor->atkSpd;
    return TalentTree::m_Active ? a + a * TalentTree::PercentageValue(TreeType::AttackSpeed) : a;
}

// Reads the record directly, so the price follows the saved level even when presLv and lv have not
// been refreshed; those serve only when there is no record. Without the unit's or the price
// configuration it gives 0.
int UpgradeInfor::GetUpgradePriceInfor() const {
    DataManager* dm = Data();
    if (!infor || !dm || !dm->unitConfigInfor) return 0;
    const UnitLevelData* r = Record();
    const int p = r ? r->presLv : presLv;
    const int l = r ? r->level : lv;
    return UpgradePriceInfor(*infor, *dm->unitConfigInfor, p, l, UpgradeTalent::UpgradeCostPercent());
}

int UpgradeInfor::GetClaimPriceInfor() const {
    return infor ? infor->claimPrice : 0;
}

bool UpgradeInfor::CanUpgrade() const {
    const UnitLevelData* r = Record();
    DataManager* dm = Data();
    if (!r || !dm || !r->CheckUnlockedUnit() || r->level >= MaxPresLv()) return false;
    return dm->GetGold() >= GetUpgradePriceInfor();
}

UpgrdBtnStt UpgradeInfor::CurrentState() const {
    const UnitLevelData* r = Record();
    const int p = r ? r->presLv : presLv;
    const int l = r ? r->level : lv;
    if (p < 1) return UpgrdBtnStt::ClaimStt;
    if (l >= MaxPresLv()) return UpgrdBtnStt::PresStt;
    return UpgrdBtnStt::UpgradeStt;
}

// Returns a pointer into the saved data, not a copy: writes through it change the record, and
// SaveRecords then stores them. Null when there is no data or classType has no entry, so callers
// test it.
UnitLevelData* UpgradeInfor::Record() const {
    DataManager* dm = Data();
    if (!dm || !dm->unitData) return nullptr;
    auto& records = dm->unitData->unitLvData;
    if (classType < 0 || classType >= static_cast<int>(records.size())) return nullptr;
    return &records[static_cast<size_t>(classType)];
}

// Never below 1, because SetupUnitInformationUI divides by it.
int UpgradeInfor::MaxPresLv() const {
    return infor ? std::max(infor->maxPresLv, 1) : 1;
}

void UpgradeInfor::Refresh() {
    if (const UnitLevelData* r = Record()) {
        presLv = r->presLv;
        lv = r->level;
        name = r->name;
    }
}

// Works from the cached presLv and does not test the level cap itself; Upgrade refreshes and
// checks both before calling. False means nothing was paid and nothing changed.
bool UpgradeInfor::SetupBtnLogic() {
    UnitLevelData* r = Record();
    DataManager* dm = Data();
    if (!r || !dm) return false;
    // Paid first: a refused payment leaves the class as it was, never an item or a level for nothing.
    if (presLv <= 0) {
        if (!dm->ClaimGold(-GetClaimPriceInfor())) {
            MessNotice::ShowNotice("NOT ENOUGH GOLD");
            return false;
        }
        if (WeaponManager* wm = WeaponManager::Instance())
            wm->NewWeapon(classType + WeaponManager::MIN_ID_CHARACTER, 0);
        r->presLv = 1;
        r->level = 1;
    } else {
        if (!dm->ClaimGold(-GetUpgradePriceInfor())) {
            MessNotice::ShowNotice("NOT ENOUGH GOLD");
            return false;
        }
        r->level += 1;
    }
    Refresh();
    RefreshCurrencies();
    return true;
}

// Three outcomes by state: a locked class is claimed, one below the cap gains a level, one at the
// cap starts a video for a prestige. The redraw follows even after a refused payment, and the
// records are saved even when the call was for another class.
void UpgradeInfor::Upgrade(int c, UpgrdAdsID id) {
    if (c == classType && id == upgradeAdsID) {
        Refresh();
        if (presLv <= 0 || lv < MaxPresLv()) {
            // Kept now because SetupBtnLogic refreshes presLv, after which a fresh claim no longer
            // looks locked; SetVideoClaim is called for a level gained, not for a claim.
            const bool locked = presLv <= 0;
            const bool upgraded = SetupBtnLogic();
            if (upgraded) sound::Play(Fx::LevelUp);
            if (upgraded) PlayUpgradeEffect(*this);
            if (upgraded && !locked) {
                if (UpgradeManager* m = UpgradeManager::Instance()) m->SetVideoClaim(classType);
            }
        } else {
            const UpgrdAdsID ads = upgradeAdsID;
            // The callback holds the id alone and goes through the hub, so it does not depend on
            // this page still existing.
            RewardedVideo::Show("upgradePrestige", static_cast<int>(ads), [ads] {
                if (DataEvent* hub = DataEvent::Instance()) hub->UpgradePrestigeSuccess(ads);
            });
        }
        AfterChange();
        if (GameEvent* g = GameEvent::Instance()) g->SetupUnitRandomType();
        if (UpgradeManager* m = UpgradeManager::Instance()) m->SetNotiForNewUnit();
        if (PoolManager* pool = Pool()) pool->FixAvailableUnitAfterUpgrade();
    }
    SaveRecords();
}

// A new prestige or a newly claimed class: the card, the model and the ability line change together.
void UpgradeInfor::ShowNewLook() {
    Refresh();
    AfterChange();
    if (UpgradeManager* m = UpgradeManager::Instance()) {
        m->SetUpgradeModel(classType);
        m->SetNotiForNewUnit();
    }
    if (UIEvent* ui = UIEvent::Instance())
        ui->SetUpgradePanelSkill(classType, AbilityText::Description(classType));
    PlayUpgradeEffect(*this);
}

// Takes no payment; for gems, Btn_UpgradeByGem has already charged. The level returns to 1, yet
// the stats still rise, because Stat counts the earlier prestiges in full.
void UpgradeInfor::UpgradePrestigeSuccess(UpgrdAdsID id) {
    if (id != upgradeAdsID) return;
    UnitLevelData* r = Record();
    if (!r) return;
    r->presLv += 1;
    r->level = 1;
    ShowNewLook();
    if (PoolManager* pool = Pool()) pool->FixAvailableUnitAfterUpgrade();
    SaveRecords();
}

// Leaves the record's prestige and level alone; it shows and saves what the record holds by now.
void UpgradeInfor::ClaimUnitVideoSuccess(UpgrdAdsID id, int /*level*/) {
    if (id != upgradeAdsID) return;
    ShowNewLook();
    SaveRecords();
}

void UpgradeInfor::AfterChange() {
    SetupUnitInformationUI();
    // The gold or gems just spent may no longer cover what the other cards offer.
    if (UpgradeManager* m = UpgradeManager::Instance()) m->RefreshButtons();
    SetupUpgradeBtnUI();
    if (UIEvent* ui = UIEvent::Instance()) ui->UpdateUnlockUnitOnStart();
}

void UpgradeInfor::SetupUnitInformationUI() {
    Refresh();
    const int m = MaxPresLv();
    SetText(txt_Name, name);
    SetText(txt_PresLv, engine::IntText(presLv));
    SetText(txt_PresNextLv, engine::IntText(presLv + 1));
    SetText(txt_Skill, AbilityText::Description(classType));
    if (img_PresLvBar) img_PresLvBar->SetFillAmount(static_cast<float>(lv) / static_cast<float>(m));
    for (size_t i = 0; i < img_PresStars.size(); ++i) {
        if (!img_PresStars[i]) continue;
        const bool lit = static_cast<int>(i) < presLv;
        img_PresStars[i]->color =
            lit ? engine::Vec4(1.0f, 0.78f, 0.16f, 1.0f) : engine::Vec4(0.08f, 0.09f, 0.12f, 0.8f);
    }
    // A locked class returns here, so the question marks are not overwritten by computed stats.
    if (presLv <= 0) {
        SetText(txt_Lv, "LV " + engine::IntText(0));
        SetText(txt_Dmg, "???");
        SetText(txt_Health, "???");
        SetText(txt_AtkSpd, "???");
        return;
    }
    SetText(txt_Lv, "LV " + engine::IntText(lv));
    if (!infor) return;
    // The first number includes an active talent while the increment is the raw one, so 150 with a
    // 0.25 talent and an increment of 10 reads 187.5  +  10.
    SetText(txt_Dmg, Shown(GetDmgInfor(presLv, lv)) + "  +  " + engine::GeneralText(infor->m_DmgIncrs));
    SetText(txt_Health,
            Shown(GetHealthInfor(presLv, lv)) + "  +  " + engine::GeneralText(infor->m_HealthIncrs));
    SetText(txt_AtkSpd, Shown(GetAtkSpdInfor()));
}

void UpgradeInfor::SetupUpgradeBtnUI() {
    Refresh();
    if (UpgradeManager* m = UpgradeManager::Instance())
        m->SetUpgradeBtnUI(classType, lv, presLv, MaxPresLv(), GetClaimPriceInfor(), GetUpgradePriceInfor());
}
