/*
 * Keeps a fighter's numbers and carries it from set-up to death. Set-up picks the prestige model
 * first and then computes damage and health, with talents added on top for heroes. A hit enters
 * through TakeDamage, which lowers health, pays gold for bosses and ends in CheckDie; that pays
 * the kill and starts the AnimateDie routine. The side stored in the UnitBehavior decides between
 * hero and enemy rules, so it has to be read before the death routine clears it.
 */
#include "battle/Unit.h"

#include <algorithm>
#include <cmath>

#include "battle/HealthBar.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitBodyParts.h"
#include "battle/UnitManager.h"
#include "battle/states/DieState.h"
#include "battle/states/FlyAway.h"
#include "battle/states/RunState.h"
#include "core/EventKey.h"
#include "core/EventManager.h"
#include "core/UnitEvent.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Random.h"
#include "fx/SoundManager.h"
#include "fx/VFXManager.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "progression/TalentTree.h"
#include "ui/UIManager.h"

namespace {

// The saved prestige level of a class; a class without a record counts as locked.
int SavedPresLv(UnitClass c) {
    DataManager* data = DataManager::Instance();
    if (!data || !data->unitData) return 0;
    const auto& records = data->unitData->unitLvData;
    size_t i = static_cast<size_t>(c);
    return i < records.size() ? records[i].presLv : 0;
}

// ConfigManager and its levelConfig must be loaded before any gold is computed, since both are
// dereferenced directly.
const LevelConfig& Levels() {
    return *ConfigManager::Instance()->levelConfig;
}

int CurrentLevel() {
    return DataManager::Instance()->GetCurrentLevel();
}

// max / health >= 2 as floats divide: a unit at exactly 0 health is past half.
bool AtOrBelowHalf(float maxHealth, float health) {
    if (health == 0.0f) return maxHealth > 0.0f;
    // With a maximum of 100, health 50 gives 2.0 and counts as half, while 51 gives about 1.96 and
    // does not.
    return maxHealth / health >= 2.0f;
}

} // namespace

Unit::~Unit() = default;

// While the tree is inactive the result keeps its zero values, so callers can apply it without
// changing any number.
UnitTalents Unit::CurrentTalents() {
    UnitTalents t;
    t.active = TalentTree::m_Active;
    if (!t.active) return t;
    t.attack = TalentTree::PercentageValue(TreeType::Attack);
    t.hp = TalentTree::PercentageValue(TreeType::HP);
    t.attackSpeed = TalentTree::PercentageValue(TreeType::AttackSpeed);
    t.berserk = TalentTree::PercentageValue(TreeType::Berserk);
    t.goldEarn = TalentTree::PercentageValue(TreeType::GoldEarn);
    return t;
}

void Unit::OnCreate() {
    checkDie = false;
    unitBehavior = GetComponent<UnitBehavior>();
    // UnitHandWeaponController (the weapons' hand-model holder) is found here once it exists.
}

// The copied pointers still refer to the parts of the source object, so they are mapped to the
// clone's own parts.
void Unit::OnCloned(const engine::CloneMap& map) {
    healthBar = map.Remap(healthBar);
    unitBehavior = map.Remap(unitBehavior);
}

// unitClass has to be set before the object is enabled, because the look is chosen from that
// class's saved record.
void Unit::CommonEnable() {
    checkDie = false;
    // Enemies too show the look of the player's own prestige tier for their class.
    m_PresLv = SavedPresLv(unitClass);
    SetupModelByPresLv(m_PresLv);
    StartListenToEvent();
}

void Unit::OnEnable() {
    CommonEnable();
}

void Unit::OnDisable() {
    StopListenToEvent();
}

void Unit::StartListenToEvent() {
    EventManager::StartListening(EventKey::OnSetLevelTimeOut, this, &Unit::DieByLevelTimeout);
    UnitEvent::Instance()->OnSetStopAnimateDie.Add(this, &Unit::StopAnimateDie);
}

void Unit::StopListenToEvent() {
    EventManager::StopListening(EventKey::OnSetLevelTimeOut, this, &Unit::DieByLevelTimeout);
    // Never makes a hub during teardown.
    if (UnitEvent* hub = UnitEvent::CachedInstance())
        hub->OnSetStopAnimateDie.Remove(this, &Unit::StopAnimateDie);
}

void Unit::SetUpUnitData(int unitClassType) {
    runningSpeed = infor ? infor->runningSpeed : 0.0f;
    int presLv = 0, level = 0;
    if (DataManager* data = DataManager::Instance(); data && data->unitData) {
        const auto& records = data->unitData->unitLvData;
        if (unitClassType >= 0 && static_cast<size_t>(unitClassType) < records.size()) {
            presLv = records[unitClassType].presLv;
            level = records[unitClassType].level;
        }
    }
    // The look comes first because it sets the behaviour's animator, and the formula then writes
    // the attack speed into that animator. A class without a record runs both with prestige 0 and
    // level 0.
    SetupAppearance(presLv);
    SetupDmgAndHealthFormula(presLv, level);
}

void Unit::SetupAppearance(int presLv) {
    SetupModelByPresLv(presLv);
}

// Activates one model and hides the others. With three models, presLv 2 shows index 1, while
// presLv 0 or 5 matches no index and falls through to index 2. An empty slot at the matching index
// also ends in that fallback.
void Unit::SetupModelByPresLv(int presLv) {
    if (model_ByPresLv.empty()) return;
    bool matched = false;
    for (size_t i = 0; i < model_ByPresLv.size(); ++i) {
        engine::SceneObject* model = model_ByPresLv[i].Get();
        if (!model) continue;
        if (static_cast<int>(i) == presLv - 1) {
            model->SetActive(true);
            MakeModelCurrent(i);
            matched = true;
        } else {
            model->SetActive(false);
        }
    }
    if (matched) return;
    // A prestige level beyond the list (or a locked class) shows the last model.
    size_t last = model_ByPresLv.size() - 1;
    if (engine::SceneObject* model = model_ByPresLv[last].Get()) {
        model->SetActive(true);
        MakeModelCurrent(last);
    }
}

// The slot must hold a model; both calls in SetupModelByPresLv test that first. Each change of
// model must pass through here, or the behaviour would go on driving the animator of a hidden
// model.
void Unit::MakeModelCurrent(size_t i) {
    engine::SceneObject* model = model_ByPresLv[i].Get();
    currentModel_ = static_cast<int>(i);
    if (unitBehavior) unitBehavior->anim = model->GetComponent<engine::Animator>();
    engine::SceneObject* body = model->GetChild(0);
    skinMesh = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (skinMesh && i < materials.size()) skinMesh->SetMaterials({materials[i]});
    UnitHandWeaponController* holder = unitBehavior ? unitBehavior->unitWeaCon : nullptr;
    // The search covers a behaviour that has not cached its weapon holder yet.
    if (!holder) holder = UnitBodyParts::FindHandWeaponController(Owner());
    UnitBodyParts::SetWeaponListToRightHand(holder, static_cast<int>(i));
}

void Unit::SetAtkSpeed(float value) {
    if (unitBehavior && unitBehavior->anim) unitBehavior->anim->SetFloat("AtkSpeed", value);
}

// Overwrites damage and health from the class asset, so earlier changes to them are lost. An enemy
// with base damage 20 ends with 30. Talents come last because they scale the values set here.
void Unit::SetupDmgAndHealthFormula(int presLv, int lv) {
    if (!infor) return;
    damage = infor->DamageAt(presLv, lv);
    // Everyone but a hero hits harder, also a unit whose side is not set yet.
    if (!IsPlayers()) damage = damage * kEnemyDamageFactor;
    health = infor->HealthAt(presLv, lv);
    m_MaxHealth = health;
    SetAtkSpeed(infor->atkSpd);
    AddBonusToPlayerStrenght();
}

void Unit::AddBonusToPlayerStrenght() {
    AddBonusToPlayerStrenght(CurrentTalents());
}

// Damage and health grow from their present values, so a second call without a fresh formula would
// compound them: attack 0.5 turns 40 into 60, then into 90. Attack speed starts from the asset
// each time and does not compound.
void Unit::AddBonusToPlayerStrenght(const UnitTalents& talents) {
    if (!IsPlayers() || !talents.active) return;
    damage = damage + talents.attack * damage;
    health = health + talents.hp * health;
    m_MaxHealth = health;
    if (infor) SetAtkSpeed(infor->atkSpd + talents.attackSpeed * infor->atkSpd);
}

// Uses the map level's enemy prestige and level, not this unit's present health, so the tenfold
// boss health does not raise the gold.
float Unit::GetEnemyHealth() const {
    if (!infor) return 0.0f;
    int level = CurrentLevel();
    return infor->HealthAt(Levels().GetEnemyPresLv(level), Levels().GetEnemyLevel(level));
}

void Unit::TakeDamage(float dmg) {
    // Hit sounds Hit1 ... Hit5 for 5 ... 9; 10 and 11 stay silent.
    int hit = engine::Random::Global().RangeInclusive(5, 11);
    // Relies on Hit1 to Hit5 being consecutive in Fx: a roll of 7 plays Hit3.
    if (hit <= 9) sound::Play(static_cast<Fx>(static_cast<int>(Fx::Hit1) + hit - 5));
    DecreaseHealth(dmg);
    if (m_BerserkTalent && AtOrBelowHalf(m_MaxHealth, health)) {
        // The berserk value is read but, as in every release so far, nothing applies it.
        UnitTalents talents = CurrentTalents();
        [[maybe_unused]] float berserk = talents.active ? talents.berserk : 0.0f;
        m_BerserkTalent = false;
    }
    if (unitBehavior && unitBehavior->boss && !IsPlayers()) {
        if (VFXManager* vfx = VFXManager::Existing()) vfx->EnableCoinAnim(transform().Position());
        // A hit on a boss pays a fifth of the basic kill gold, cut to whole coins. With a factor
        // of 0.1 and enemy health 1000, that is 20 per hit.
        PayGold(static_cast<int>(Levels().killEnemyGoldFactor * GetEnemyHealth() / 5.0f));
        if (healthBar) healthBar->SetHealthBarSize(health);
    }
    CheckDie();
}

void Unit::DecreaseHealth(float dmg) {
    health = health - dmg;
}

void Unit::PayGold(int gold) {
    if (GameManager* game = GameManager::Instance()) game->ClaimGoldWhenDestroyEnemy(gold);
    if (UIManager* ui = UIManager::Existing()) ui->SetLevelGold();
}

// Does nothing while health is above 0. For an enemy, checkDie makes sure the kill is paid once,
// even if more hits land while the body is still active.
void Unit::CheckDie() {
    if (health > 0) return;
    if (unitBehavior) unitBehavior->onStage = false;
    if (!checkDie && !IsPlayers()) {
        if (VFXManager* vfx = VFXManager::Existing()) vfx->EnableCoinAnim(transform().Position());
        int gold = static_cast<int>(Levels().killEnemyGoldFactor * GetEnemyHealth());
        if (UnitTalents t = CurrentTalents(); t.active) {
            float g = static_cast<float>(gold);
            // The bonus is added to the already truncated amount: 100 gold with goldEarn 0.25 pays
            // 125.
            gold = static_cast<int>(g + t.goldEarn * g);
        }
        PayGold(gold);
        checkDie = true;
    }
    // The routine is started on an active object only, but the end of the game is checked in
    // either case.
    if (Owner().ActiveInHierarchy()) animateRoutine = StartRoutine(AnimateDie());
    if (UnitManager* referee = UnitManager::Instance()) referee->CheckEndGame();
}

bool Unit::IsPlayers() const {
    return Side() == UnitSide::Player;
}

UnitSide Unit::Side() const {
    return unitBehavior ? unitBehavior->unitSide : UnitSide::None;
}

engine::Routine Unit::AnimateDie() {
    int dead = engine::Random::Global().Range(0, 2);
    if (unitBehavior) {
        UnitManager* referee = UnitManager::Instance();
        bool player = unitBehavior->unitSide == UnitSide::Player;
        auto& list = player ? referee->players : referee->enemies;
        // Being in the list marks a unit whose death has not been handled. A later run finds it
        // gone, and so neither removes it twice nor picks another death state.
        if (std::find(list.begin(), list.end(), unitBehavior) != list.end()) {
            // The side was copied into player above, because clearing it here would lose which
            // list to remove the unit from.
            unitBehavior->unitSide = UnitSide::None;
            if (player) {
                referee->RemovePlayer(unitBehavior);
            } else {
                referee->RemoveEnemy(unitBehavior);
            }
            ChooseRandomDeadState(dead);
        }
    }
    co_await engine::Wait(kDeathDelay);
    Owner().SetActive(false);
}

void Unit::ChooseRandomDeadState(int dead) {
    if (!unitBehavior) return;
    if (dead == 1) {
        unitBehavior->SetUnitState(FlyAway::Instance());
    } else if (dead == 0) {
        unitBehavior->SetUnitState(DieState::Instance());
    }
}

// Deals damage equal to the hero's own health, so it lands on 0 and passes through the ordinary
// death path.
void Unit::DieByLevelTimeout() {
    if (IsPlayers()) TakeDamage(health);
}

// Takes the unit off the field without CheckDie, so there is no gold, death animation or
// end-of-game check.
void Unit::ClearUnitDie() {
    health = -1;
    if (unitBehavior) unitBehavior->SetUnitState(RunState::Instance());
    Owner().SetActive(false);
}

// Cuts the wait of kDeathDelay short and deactivates the unit at once. Without a running routine,
// only the handle is cleared.
void Unit::StopAnimateDie() {
    if (IsRunning(animateRoutine)) {
        StopRoutine(animateRoutine);
        if (unitBehavior) {
            bool player = unitBehavior->unitSide == UnitSide::Player;
            unitBehavior->unitSide = UnitSide::None;
            UnitManager* referee = UnitManager::Instance();
            if (player) {
                referee->RemovePlayer(unitBehavior);
            } else {
                referee->RemoveEnemy(unitBehavior);
            }
        }
        Owner().SetActive(false);
    }
    animateRoutine = {};
}
