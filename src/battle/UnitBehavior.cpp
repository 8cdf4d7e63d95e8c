/*
 * Runs a fighter's moment-to-moment behaviour through a state machine whose states call the
 * handlers here. A unit normally picks a target, runs until it is within stopping distance,
 * attacks, and runs again when the target dies or moves off; knocks, deaths and field weapons
 * interrupt that loop. The target is an index into the UnitManager's list of the other side, so it
 * is checked again before use. Hits go through the target's Unit, which owns health and death.
 * Values are reset on disable, so whatever a spawner sets must come after that and before the next
 * enable.
 */
#include "battle/UnitBehavior.h"

#include <algorithm>
#include <cmath>

#include "battle/FieldHandWeapon.h"
#include "battle/Unit.h"
#include "battle/UnitAnimHooks.h"
#include "battle/UnitBodyParts.h"
#include "battle/UnitInformation.h"
#include "battle/UnitManager.h"
#include "battle/states/UnitStates.h"
#include "core/RandomHelper.h"
#include "core/UnitEvent.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "fx/VFXManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"

namespace {

// The position here is the index given to SetBoolAnim and matches the first ten State values, so
// the order must not change.
constexpr const char* kAnimBools[UnitBehavior::kAnimBoolCount] = {
    "Idle", "Run", "Attack", "Attack2", "JumpToStage", "Shoot", "Slash", "Smash", "Flee", "JumpToCorner"};

// WeaponType values of the hand weapons.
constexpr int kWeaponSmash = 0;
constexpr int kWeaponSlash = 2;
constexpr int kWeaponShoot = 3;

constexpr double kGunSparkSeconds = 0.1;

engine::Random& Rng() {
    return engine::Random::Global();
}

bool GameStarted() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameStart;
}

engine::Vec3 Flat(engine::Vec3 v) {
    v.y = 0;
    return v;
}

} // namespace

UnitBehavior::UnitBehavior() = default;
UnitBehavior::UnitBehavior(const UnitBehavior& o) = default;
UnitBehavior::~UnitBehavior() = default;

// ---------------------------------------------------------------------------------------------
// Lifecycle

void UnitBehavior::OnCreate() {
    UnitAnimHooks::Register();
    animStr.assign(std::begin(kAnimBools), std::end(kAnimBools));
    tf = &transform();
    agent = GetComponent<engine::NavAgent>();
    unit = GetComponent<Unit>();
    collider = GetComponent<engine::Collider>();
    rb = GetComponent<engine::RigidBody>();
    unitWeaCon = UnitBodyParts::FindHandWeaponController(Owner());
    // The unit has to be found first, since it supplies the asset and health bar when none were
    // set. The reset comes last because it uses the components collected above.
    if (!infor && unit) infor = unit->infor;
    if (!healthBar && unit) healthBar = unit->healthBar;
    if (!anim) anim = Owner().GetComponentInChildren<engine::Animator>(true);
    ResetUnitStatus();
}

// Points the copied references at the clone's own bar and animator, so that it does not drive
// those of its source.
void UnitBehavior::OnCloned(const engine::CloneMap& map) {
    healthBar = UnitBodyParts::Remap(map, healthBar);
    anim = map.Remap(anim);
}

void UnitBehavior::OnEnable() {
    StartListenToEvent();
    SetupOnEnable();
}

void UnitBehavior::OnDisable() {
    StopListenToEvent();
    ResetUnitStatus();
}

// Reads boss, which ResetUnitStatus clears on create and disable. The flag and the unit's base
// numbers must therefore be set before the object is enabled. A boss with 200 health and 30 damage
// starts with 2000 and 60.
void UnitBehavior::SetupOnEnable() {
    if (rb) {
        rb->WakeUp();
        rb->SetVelocity(engine::Vec3(0.0f));
        rb->SetAngularVelocity(engine::Vec3(0.0f));
        rb->SetRotation(engine::math::Identity());
        rb->SetMass(boss ? 100.0f : 1.0f);
    }
    const UnitGeneralInfor* general =
        DataManager::Instance() ? DataManager::Instance()->unitConfigInfor : nullptr;
    if (boss) {
        stopFactor = general ? general->bossStopCombat : 1.0f;
        if (tf_BossScalePoint) tf_BossScalePoint->transform().SetLocalScale(engine::Vec3(2.5f));
        if (unit) {
            unit->health *= 10;
            unit->damage *= 2;
            // The bar is filled after the multiplication so that its full length stands for the
            // raised health.
            UnitBodyParts::FillHealthBar(healthBar, unit->health);
        }
    } else {
        stopFactor = general ? general->nonBossStopCombat : 1.0f;
        if (tf_BossScalePoint) tf_BossScalePoint->transform().SetLocalScale(engine::Vec3(1.0f));
    }
}

// Puts the unit back to a neutral state, both on creation and whenever it is disabled, so that a
// reused object carries nothing over from its last fight.
void UnitBehavior::ResetUnitStatus() {
    boss = false;
    UnitBodyParts::ShowHealthBar(healthBar, false);
    unitSide = UnitSide::None;
    onStage = false;

    if (agent) {
        // The agent stays off until the unit enters the stage, since it would otherwise compete
        // with moves made through the transform.
        agent->SetEnabled(false);
        agent->stoppingDistance = 3;
        if (infor) agent->speed = infor->runningSpeed;
    }
    if (collider) collider->SetEnabled(true);
    if (rb) rb->SetKinematic(true);

    for (auto& fx : hitVFX) {
        if (fx) fx->SetActive(false);
    }
    if (gunSpark) gunSpark->SetActive(false);

    runTimeMax = 1;
    // A melee weapon or gun lasts 4 or 5 seconds of fighting, drawn once per life.
    weaponTimeMax = static_cast<float>(Rng().RangeInclusive(4, 5));
    weaponTime = 0;
    m_BossKnockTime = 0;
    knockBack = false;
    handWeapon = HandWeaponEnum::Bomb;
    m_CanPickWeapon = infor ? infor->m_CanPickWeapon : false;

    // Builds a new machine instead of changing state, so the unit starts again from Idle whatever
    // it was doing.
    stateMachine = StateMachine<UnitBehavior>(*this);
    stateMachine.Init(IdleState::Instance());
}

// Each Add here has its Remove in StopListenToEvent. The two lists must stay in step, or a
// disabled unit would still answer events.
void UnitBehavior::StartListenToEvent() {
    UnitEvent* ev = UnitEvent::Instance();
    if (!ev) return;
    ev->OnSetUnitEndState.Add(this, &UnitBehavior::SetUnitWinState);
    ev->OnChooseNearestTarget.Add(this, &UnitBehavior::ChooseNearestTarget);
    ev->OnBeginFight.Add(this, &UnitBehavior::UnitBeginFight);
    ev->OnSetPlayersWaitForNewWave.Add(this, &UnitBehavior::SetPlayersWaitForNewWave);
    ev->OnSetPlayersFightForNewWave.Add(this, &UnitBehavior::SetPlayersFightForNewWave);
    ev->OnFixFlyAwayOnNewWave.Add(this, &UnitBehavior::FixFlyAwayOnNewWave);
    ev->OnKnockBackAllPlayers.Add(this, &UnitBehavior::KnockBackAllPlayers);
    ev->OnRunToStage.Add(this, &UnitBehavior::RunToStage);
}

void UnitBehavior::StopListenToEvent() {
    // Takes the existing hub only, so that disabling a unit during teardown does not create a new
    // one.
    UnitEvent* ev = UnitEvent::CachedInstance();
    if (!ev) return;
    ev->OnSetUnitEndState.Remove(this, &UnitBehavior::SetUnitWinState);
    ev->OnChooseNearestTarget.Remove(this, &UnitBehavior::ChooseNearestTarget);
    ev->OnBeginFight.Remove(this, &UnitBehavior::UnitBeginFight);
    ev->OnSetPlayersWaitForNewWave.Remove(this, &UnitBehavior::SetPlayersWaitForNewWave);
    ev->OnSetPlayersFightForNewWave.Remove(this, &UnitBehavior::SetPlayersFightForNewWave);
    ev->OnFixFlyAwayOnNewWave.Remove(this, &UnitBehavior::FixFlyAwayOnNewWave);
    ev->OnKnockBackAllPlayers.Remove(this, &UnitBehavior::KnockBackAllPlayers);
    ev->OnRunToStage.Remove(this, &UnitBehavior::RunToStage);
}

void UnitBehavior::OnUpdate() {
    // A state is executed either here or in OnFixedUpdate, not in both, and unitState decides
    // which. KnockBack must therefore be set by its enter handler for the slide to run in physics
    // steps.
    if (unitState != State::KnockBack) stateMachine.ExecuteStateUpdate();
    // This clock paces the shock wave of an enemy boss; SetTargetBehaviourAfterDamageIfAlive reads
    // and resets it.
    if (boss && unitSide != UnitSide::Player) m_BossKnockTime += engine::Time::DeltaTime();
}

void UnitBehavior::OnFixedUpdate() {
    // The knock slide moves the body in physics steps only.
    if (unitState == State::KnockBack) stateMachine.ExecuteStateUpdate();
}

// ---------------------------------------------------------------------------------------------
// Called by other parts

void UnitBehavior::SetUnitState(IState<UnitBehavior>* state) {
    stateMachine.ChangeState(state);
}

// Places a hero but does not put it on stage; SetUpOnStage or UnitBeginFight does that later.
void UnitBehavior::SetupUnitBehaviour(const engine::Vec3& pos, int /*classType*/) {
    tf->SetPosition(pos);
    unitSide = UnitSide::Player;
}

// onStage and the agent are set before the Run state, whose enter handler already looks for a
// target and whose steps need the agent to move.
void UnitBehavior::SetUpOnStage() {
    onStage = true;
    if (agent) {
        agent->SetEnabled(true);
        agent->SetStopped(false);
    }
    SetUnitState(RunState::Instance());
}

// Removes the unit quietly, without gold, death routine or animation. Deactivating it also
// triggers the reset in OnDisable.
void UnitBehavior::SetUnitDie() {
    onStage = false;
    if (unit) unit->health = 0;
    Owner().SetActive(false);
}

bool UnitBehavior::IsActive() const {
    return Owner().ActiveInHierarchy();
}

// A behaviour without a Unit reports 0 and so counts as dead everywhere health is tested.
float UnitBehavior::Health() const {
    return unit ? unit->health : 0.0f;
}
float UnitBehavior::Damage() const {
    return unit ? unit->damage : 0.0f;
}

void UnitBehavior::SetBodyMass(float bossMass, float otherMass) {
    if (rb) rb->SetMass(boss ? bossMass : otherMass);
}

// ---------------------------------------------------------------------------------------------
// Animation parameters and hooks

void UnitBehavior::SetBoolAnim(int i) {
    // Turns on one parameter and clears the other nine, so two looping animations are not
    // requested together.
    if (!anim) return;
    for (int k = 0; k < static_cast<int>(animStr.size()); ++k)
        anim->SetBool(animStr[k], k == i);
}

void UnitBehavior::SetTriggerAnim(std::string_view name) {
    if (!anim) return;
    anim->SetTrigger(name);
    // The looping parameters are cleared so that none of them pulls the animator away from the
    // triggered animation.
    for (const std::string& b : animStr)
        anim->SetBool(b, false);
}

void UnitBehavior::ThrowWeaponStateEnd() {
    // The weapon must leave the hand before the state changes, because Run chooses its range by
    // handWeapon and may send an empty-handed hero to the next weapon.
    ThrowWeapon();
    SetUnitState(Health() > 0 ? static_cast<IState<UnitBehavior>*>(RunState::Instance())
                              : DieState::Instance());
}

// Undoes what OnKnockBackEnter did: the body becomes kinematic again and the agent may move.
void UnitBehavior::SetGetup() {
    if (rb) rb->SetKinematic(true);
    if (agent) {
        agent->SetEnabled(true);
        agent->SetStopped(false);
    }
    SetUnitState(Health() > 0 ? static_cast<IState<UnitBehavior>*>(RunState::Instance())
                              : DieState::Instance());
}

// Ends a flight in one of three ways: a dead unit goes to Die, a living one outside the stage runs
// back, and a living one inside gets up where it is. SetUpOnStage is needed as well as SetGetup
// because it sets onStage.
void UnitBehavior::FixFlyAway() {
    if (Health() > 0) {
        if (CheckOutStage()) {
            SetUnitState(RunToStageState::Instance());
        } else {
            SetGetup();
            SetUpOnStage();
        }
    } else {
        SetUnitState(DieState::Instance());
    }
}

void UnitBehavior::PickTargetInIdleState() {
    if (!IsActive() || !onStage) return;
    if (Health() > 0) {
        PickFirstTarget();
    } else {
        SetUnitState(DieState::Instance());
    }
}

void UnitBehavior::StopFlyKick() {
    // The kick animation is also left when its killer dies mid-kick; a dead unit keeps the state
    // its death gave it.
    if (Health() > 0) SetUnitState(RunState::Instance());
}

void UnitBehavior::HandleEndAnim() {
    SetUnitState(Health() > 0 ? static_cast<IState<UnitBehavior>*>(RunState::Instance())
                              : DieState::Instance());
}

// ---------------------------------------------------------------------------------------------
// Targets

std::vector<UnitBehavior*>& UnitBehavior::OpposingList() const {
    // Any side other than Player gets the players' list, including None. The UnitManager must
    // exist.
    UnitManager* um = UnitManager::Instance();
    return unitSide == UnitSide::Player ? um->enemies : um->players;
}

// The lists shrink when units die, so an index that was valid a frame ago may now be past the end.
bool UnitBehavior::TargetIndexInRange() const {
    return randomUnit >= 0 && randomUnit < static_cast<int>(OpposingList().size());
}

// A unit that is dying keeps dying; anything else waits in Idle, where a new target is chosen.
void UnitBehavior::FallBackFromBadTarget() {
    if (unitState == State::Death || unitState == State::FlyAway) {
        SetUnitState(DieState::Instance());
    } else {
        SetUnitState(IdleState::Instance());
    }
}

// Returning null has a side effect: the state has already been changed. Callers should stop what
// they were doing instead of setting up the old state further.
UnitBehavior* UnitBehavior::ReadTarget() {
    if (!TargetIndexInRange()) {
        FallBackFromBadTarget();
        return nullptr;
    }
    return OpposingList()[static_cast<size_t>(randomUnit)];
}

bool UnitBehavior::CheckAllEnemiesCleared() {
    return OpposingList().empty();
}

// A missing target counts as dead, and so does one that has left the stage, even with health left.
bool UnitBehavior::IsTargetDie() {
    UnitBehavior* t = ReadTarget();
    if (!t) return true;
    return t->Health() <= 0 || !t->onStage;
}

bool UnitBehavior::IsTargetKnockBack() {
    UnitBehavior* t = ReadTarget();
    if (!t) return true;
    return t->unitState == State::KnockBack;
}

// Without a target this gives the stage origin, so TargetDistance2 then measures to the origin:
// from x 3, z 4 it returns 5.
engine::Vec2 UnitBehavior::GetTargetPos2() {
    UnitBehavior* t = ReadTarget();
    if (!t) return engine::Vec2(0.0f);
    engine::Vec3 p = t->tf->Position();
    return {p.x, p.z};
}

float UnitBehavior::TargetDistance2() {
    engine::Vec2 target = GetTargetPos2();
    engine::Vec3 own = tf->Position();
    return glm::length(engine::Vec2(own.x, own.z) - target);
}

float UnitBehavior::StoppingDistance() const {
    return agent ? agent->stoppingDistance : 0.0f;
}

bool UnitBehavior::IsUnitOnstageAndAlive() const {
    return onStage && Health() > 0 && IsActive();
}

// Keeps the old index when no opponent is fighting yet, so units do not chase ones that are still
// on their way in. m_OldRanUnit is handed to the search along with the position.
void UnitBehavior::ChooseNearestTarget() {
    if (CheckAllEnemiesCleared()) {
        SetUnitState(IdleState::Instance());
        return;
    }
    UnitManager* um = UnitManager::Instance();
    if (unitSide == UnitSide::Player) {
        if (um->CountFightingEnemies() == 0) return;
        randomUnit = um->GetNearestEnemy(tf->Position(), m_OldRanUnit);
    } else {
        if (um->CountFightingPlayers() == 0) return;
        randomUnit = um->GetNearestPlayer(tf->Position(), m_OldRanUnit);
    }
    const auto& list = OpposingList();
    // If the chosen unit cannot be fought, the unit returns to Run instead of attacking it.
    if (randomUnit >= 0 && randomUnit < static_cast<int>(list.size()) &&
        !list[static_cast<size_t>(randomUnit)]->IsUnitOnstageAndAlive()) {
        SetUnitState(RunState::Instance());
    }
}

void UnitBehavior::PickNextTarget() {
    if (IsTargetDie()) ChooseNearestTarget();
}

void UnitBehavior::PickFirstTarget() {
    UnitManager* um = UnitManager::Instance();
    randomUnit = unitSide == UnitSide::Player ? um->GetNearestEnemy(tf->Position(), m_OldRanUnit)
                                              : um->GetNearestPlayer(tf->Position(), m_OldRanUnit);
}

// Spreads attackers over several targets. Each call notes the current index in m_OldRanUnit until
// there are as many notes as opponents, then starts the list again. With three opponents, three
// calls add a note and choose a random or the nearest target, and the fourth clears the list and
// picks at random. The opposing list must not be empty.
void UnitBehavior::RetargetWhileRunning() {
    runTime = 0;
    const size_t n = OpposingList().size();
    if (m_OldRanUnit.size() < n) {
        m_OldRanUnit.push_back(randomUnit);
        // Heroes switch to a random target more readily than enemies, at 55 percent against 35.
        const float spread = unitSide == UnitSide::Player ? 55.0f : 35.0f;
        if (RandomHelper::Random2Probability(spread)) {
            randomUnit = Rng().Index(n);
        } else {
            PickFirstTarget();
        }
    } else {
        m_OldRanUnit.clear();
        m_OldRanUnit.push_back(randomUnit);
        randomUnit = Rng().Index(n);
    }
}

// ---------------------------------------------------------------------------------------------
// Facing and moving

void UnitBehavior::LookAtTarget() {
    if (CheckAllEnemiesCleared()) SetUnitState(IdleState::Instance());
    if (!TargetIndexInRange()) {
        SetUnitState(IdleState::Instance());
        return;
    }
    UnitBehavior* t = OpposingList()[static_cast<size_t>(randomUnit)];
    LookAtTargetQuaternion(t->tf->Position());
}

void UnitBehavior::LookAtTarget(const engine::Vec3& p) {
    tf->LookAt(p);
}

// Height is dropped from the direction, so the unit turns on the spot and does not tilt towards a
// higher or lower target.
void UnitBehavior::LookAtTargetQuaternion(const engine::Vec3& p) {
    engine::Vec3 dir = Flat(p - tf->Position());
    tf->SetRotation(engine::math::LookRotation(dir, engine::math::Up(), tf->Rotation()));
}

// A destination is set only with an enabled agent and a target that can be fought. If the target
// is dead, another is chosen and the move waits for a later frame.
void UnitBehavior::MoveToTarget() {
    if (CheckAllEnemiesCleared() || !TargetIndexInRange()) {
        SetUnitState(IdleState::Instance());
        return;
    }
    UnitBehavior* t = OpposingList()[static_cast<size_t>(randomUnit)];
    if (agent && agent->Enabled() && t->IsUnitOnstageAndAlive()) {
        agent->SetDestination(t->tf->Position());
    } else if (IsTargetDie()) {
        ChooseNearestTarget();
    }
}

void UnitBehavior::MoveToTarget(const engine::Vec3& p) {
    if (agent) agent->SetDestination(p);
}

// stopFactor comes from the boss or ordinary setting. A range of 2 with a factor of 1.5 stops the
// unit 3 away.
void UnitBehavior::SetStoppingDistance(float range) {
    if (agent) agent->stoppingDistance = stopFactor * range;
}

// Bomb is also the value of an empty hand, so it falls through to the plain melee range. The cases
// must agree with AttackStateForHandWeapon, or a unit would stop at the wrong distance for its
// attack.
float UnitBehavior::RangeForHandWeapon() const {
    if (!infor) return 0;
    switch (handWeapon) {
    case HandWeaponEnum::Shoot:
        return infor->shootRange;
    case HandWeaponEnum::Slash:
    case HandWeaponEnum::Smash:
        return infor->meleeWeaponRange;
    case HandWeaponEnum::Bomb:
        break;
    }
    return infor->meleeRange;
}

IState<UnitBehavior>* UnitBehavior::AttackStateForHandWeapon() const {
    switch (handWeapon) {
    case HandWeaponEnum::Smash:
        return SmashState::Instance();
    case HandWeaponEnum::Slash:
        return SlashState::Instance();
    case HandWeaponEnum::Shoot:
        return ShootState::Instance();
    case HandWeaponEnum::Bomb:
        break;
    }
    return AttackState::Instance();
}

// Moves along the facing direction, so the caller turns the unit first. It bypasses the agent, and
// the states that use it keep the agent disabled.
void UnitBehavior::MoveByTf(float speed) {
    tf->SetPosition(tf->Position() + tf->Forward() * engine::Time::DeltaTime() * speed);
}

// The stage is a square around the origin, and a point exactly on the edge still counts as inside.
bool UnitBehavior::CheckOutStage() const {
    engine::Vec3 p = tf->Position();
    return p.x > kStageHalfSize || p.x < -kStageHalfSize || p.z > kStageHalfSize || p.z < -kStageHalfSize;
}

void UnitBehavior::KnockBackWardByTf(float speed, const engine::Vec3& direction) {
    // Normalizing makes the slide equally fast however far away the attacker stands.
    engine::Vec3 step = engine::math::Normalize(direction) * engine::Time::DeltaTime() * speed;
    if (rb) {
        rb->SetPosition(rb->Position() + step);
    } else {
        tf->SetPosition(tf->Position() + step);
    }
}

// Pushes the unit away from enemyKnockPos, which has to be set before the state is entered.
// Leaving the stage clears knockBack, so the slide stops there and does not resume until another
// knock sets the flag.
void UnitBehavior::SlideAwayFromKnock() {
    if (CheckOutStage()) {
        knockBack = false;
    } else if (knockBack) {
        KnockBackWardByTf(kKnockSpeed, tf->Position() - enemyKnockPos);
    }
}

// ---------------------------------------------------------------------------------------------
// Hits

void UnitBehavior::FireBullet() {
    // This is the ordinary direct hit: damage first, then effects at the target's position.
    // Classes with projectiles override it.
    UnitBehavior* target = ReadTarget();
    if (!target) return;
    ApplyDamageToTarget(*target);
    SetEffectForAttackType(*target);
}

void UnitBehavior::ApplyDamageToTarget(UnitBehavior& target) {
    // The outcome is predicted before the damage is dealt. With damage 30, a target at 31 survives
    // and one at 30 takes the death branch. A target off the stage takes that branch whatever its
    // health, and OnFlyAwayEnter then brings a survivor back.
    if (target.Health() - Damage() > 0 && target.onStage) {
        SetTargetBehaviourAfterDamageIfAlive(target);
    } else {
        SetTargetBehaviourAfterDamageIfDie(target);
    }
}

void UnitBehavior::SetEffectForAttackType(UnitBehavior& target) {
    VFXManager* vfx = VFXManager::Existing();
    const engine::Vec3 at = target.transform().Position();
    if (vfx) vfx->EnableEffect(at);
    if (handWeapon == HandWeaponEnum::Slash || handWeapon == HandWeaponEnum::Smash) {
        // The extra melee effect shows on about 40 percent of hits with a held melee weapon.
        if (RandomHelper::Random2Probability(40)) {
            if (vfx) vfx->EnableMeleeEffect(at);
        }
    }
}

void UnitBehavior::ApplyDamageToTargetLogic(UnitBehavior& target) {
    if (target.unit) target.unit->TakeDamage(Damage());
}

void UnitBehavior::SetTargetBehaviourAfterDamageIfAlive(UnitBehavior& target) {
    ApplyDamageToTargetLogic(target);
    // A target that is throwing, already knocked or taunting is left alone so that its animation
    // can finish, and bosses are not knocked by single hits.
    if (RandomHelper::Random2Probability(static_cast<float>(knockEnemyPercent))) {
        const State s = target.unitState;
        if (s != State::ThrowWeapon && s != State::KnockBack && s != State::Taunt && !target.boss) {
            // The position is stored before the state change because the slide takes its direction
            // from it.
            target.enemyKnockPos = tf->Position();
            target.SetUnitState(KnockBack::Instance());
        }
    }
    // An enemy boss whose clock has run past its limit knocks all heroes on stage with its next
    // non-lethal hit, then starts counting again.
    if (boss && unitSide != UnitSide::Player && m_BossKnockTime > m_BossKnockTimeMax) {
        UnitEvent::Instance()->KnockBackAllPlayers(tf->Position());
        m_BossKnockTime = 0;
    }
    if (handWeapon == HandWeaponEnum::Shoot && gunSpark) {
        gunSpark->SetActive(true);
        // The spark is captured by itself and tested again when the timer fires, because it may be
        // gone by then.
        Schedule("GunSpark", kGunSparkSeconds, [spark = gunSpark] {
            if (spark) spark->SetActive(false);
        });
    }
}

void UnitBehavior::SetTargetBehaviourAfterDamageIfDie(UnitBehavior& target) {
    ApplyDamageToTargetLogic(target);
    // An empty-handed attacker finishes with a flying kick, and StopFlyKick later returns it to
    // Run. Attackers holding a weapon stay in their state.
    if (handWeapon == HandWeaponEnum::Bomb) SetUnitState(KnockBackDie::Instance());
    target.enemyKnockPos = tf->Position();
    target.SetUnitState(FlyAway::Instance());
}

// ---------------------------------------------------------------------------------------------
// Hand weapons

bool UnitBehavior::CheckCanRunToPickWeapon() {
    // Only an empty-handed unit that is running or attacking may go for a weapon. OnRunEnter sets
    // unitState before asking, so a unit that has just started to run qualifies.
    allowStates = {State::Attack, State::Attack2, State::Run};
    bool allowed = std::find(allowStates.begin(), allowStates.end(), unitState) != allowStates.end();
    return allowed && handWeapon == HandWeaponEnum::Bomb && m_CanPickWeapon;
}

void UnitBehavior::ChooseWeapon() {
    UnitManager* um = UnitManager::Instance();
    if (!CheckCanRunToPickWeapon() || !um->CheckWeaponList()) return;
    // The index refers to a list shared with other units, so OnRunToHandWeaponExecute checks it
    // again on each step.
    randomWeapon = Rng().Index(um->atvHandWeapon.size());
    SetUnitState(RunToHandWeapon::Instance());
}

// The caller passes its own copy of the weapon, so the data stays valid after the entry is removed
// from the field list.
void UnitBehavior::PickUpHandWeapon(const FieldHandWeapon& weapon) {
    m_IdThrow = weapon.idThrow;
    m_LevelThrow = weapon.levelThrow;
    weaponLevel = weapon.level;
    // totalDamage is a fraction of the present damage: 0.2 raises 50 to 60.
    if (unit) unit->damage = unit->damage + weapon.totalDamage * unit->damage;
    UnitManager::Instance()->RemoveHandWeaponFromList(randomWeapon);
    UnitBodyParts::EnableHandWeapon(unitWeaCon, weapon.weaponType, weaponLevel);
    if (infor && agent) {
        switch (weapon.weaponType) {
        case kWeaponSmash:
            handWeapon = HandWeaponEnum::Smash;
            agent->stoppingDistance = infor->meleeWeaponRange * stopFactor;
            break;
        case kWeaponSlash:
            handWeapon = HandWeaponEnum::Slash;
            agent->stoppingDistance = infor->meleeWeaponRange * stopFactor;
            break;
        case kWeaponShoot:
            handWeapon = HandWeaponEnum::Shoot;
            agent->stoppingDistance = infor->shootRange * stopFactor;
            break;
        // A weapon type without a case leaves handWeapon as it was, so the unit goes on with the
        // plain attack.
        default:
            break;
        }
    }
    SetUnitState(RunAttackByWeapon::Instance());
}

void UnitBehavior::ThrowWeapon() {
    const auto& list = OpposingList();
    if (!list.empty()) {
        // If the old target index is no longer valid, the weapon is thrown at the first opponent
        // in the list.
        const UnitBehavior* aim = TargetIndexInRange() ? list[static_cast<size_t>(randomUnit)] : list.front();
        UnitBodyParts::ThrowHeldWeapon(*this, aim->tf->Position());
    }
    // With nobody left to aim at, the weapon is simply dropped from the hand.
    UnitBodyParts::HideHandWeapons(unitWeaCon);
    handWeapon = HandWeaponEnum::Bomb;
}

// ---------------------------------------------------------------------------------------------
// State handlers

void UnitBehavior::OnIdleEnter() {
    unitState = State::Idle;
    SetBoolAnim(0);
}

void UnitBehavior::OnIdleExecute() {
    // A unit stays idle until the game has started and it is alive on stage.
    if (!GameStarted() || !onStage || Health() <= 0) return;
    ChooseNearestTarget();
    // Goes to the attack state without a distance check, since that state's own step sends the
    // unit to Run when the target is too far.
    SetUnitState(AttackStateForHandWeapon());
}

void UnitBehavior::OnRunEnter() {
    unitState = State::Run;
    SetBoolAnim(1);
    if (rb) rb->SetKinematic(true);
    if (agent) {
        agent->SetEnabled(true);
        agent->SetStopped(false);
    }
    SetBodyMass(100, 1);
    runTime = 0;
    // A hero with empty hands prefers a weapon on the field to an opponent; enemies skip this.
    if (UnitManager::Instance()->CheckWeaponList() && handWeapon == HandWeaponEnum::Bomb &&
        unitSide == UnitSide::Player) {
        ChooseWeapon();
        return;
    }
    ChooseNearestTarget();
    // Set on each entry because the held weapon, and with it the range, may have changed since the
    // last run.
    SetStoppingDistance(RangeForHandWeapon());
}

void UnitBehavior::OnRunExecute() {
    if (CheckAllEnemiesCleared()) {
        SetUnitState(IdleState::Instance());
        return;
    }
    runTime += engine::Time::DeltaTime();
    const float dist = TargetDistance2();
    // A run longer than runTimeMax, one second after a reset, reconsiders its target, so a unit
    // does not chase the same opponent without end.
    if (runTime > runTimeMax) {
        RetargetWhileRunning();
        return;
    }
    if (!IsTargetDie()) {
        // Outside the stopping distance the unit keeps chasing; inside it, it attacks with
        // whatever it holds.
        if (dist > StoppingDistance()) {
            LookAtTarget();
            MoveToTarget();
            return;
        }
        if (!IsTargetDie()) {
            SetUnitState(AttackStateForHandWeapon());
            return;
        }
    }
    runTime = 0;
    if (IsTargetDie()) ChooseNearestTarget();
}

void UnitBehavior::OnAttackEnter() {
    unitState = State::Attack;
    // Picks one of the two attack animations at random; unitState is Attack for both.
    SetBoolAnim(Rng().Index(2) == 0 ? 3 : 2);
    // Fighting units are made heavier than running ones, so others passing by push them less.
    SetBodyMass(500, 10);
}

// Deals no damage itself; it keeps the unit facing its target and leaves for Run when the target
// dies or moves out of range.
void UnitBehavior::OnAttackExecute() {
    if (CheckAllEnemiesCleared()) {
        SetUnitState(IdleState::Instance());
        return;
    }
    if (!IsTargetDie() && TargetDistance2() <= StoppingDistance()) {
        LookAtTarget();
        return;
    }
    if (IsTargetDie()) ChooseNearestTarget();
    SetUnitState(RunState::Instance());
}

void UnitBehavior::OnShootEnter() {
    unitState = State::Shoot;
    SetBoolAnim(5);
    SetBodyMass(500, 10);
}

// weaponTime grows only while the unit fights with the weapon, not while it runs after someone.
// With a limit of 4 and 3.9 already used, the state is entered and has about 0.1 seconds left.
// Once the time is used up, the unit throws the weapon instead.
void UnitBehavior::EnterHeldWeaponState(State s, int boolIndex) {
    if (weaponTimeMax > weaponTime) {
        unitState = s;
        SetBoolAnim(boolIndex);
        SetBodyMass(500, 10);
    } else {
        handWeapon = HandWeaponEnum::Bomb;
        weaponTime = 0;
        SetUnitState(ThrowWeaponState::Instance());
    }
}

void UnitBehavior::OnSlashEnter() {
    EnterHeldWeaponState(State::Slash, 6);
}
void UnitBehavior::OnSmashEnter() {
    EnterHeldWeaponState(State::Smash, 7);
}

// Shared by shooting, slashing and smashing. The limit is tested before the time is added, so the
// throw comes on the step after it is reached.
void UnitBehavior::ExecuteHeldWeaponState() {
    if (CheckAllEnemiesCleared()) {
        SetUnitState(WinState::Instance());
        return;
    }
    if (weaponTime >= weaponTimeMax) {
        handWeapon = HandWeaponEnum::Bomb;
        weaponTime = 0;
        SetUnitState(ThrowWeaponState::Instance());
        return;
    }
    weaponTime += engine::Time::DeltaTime();
    // A knocked target is sliding away, so the unit looks for another one rather than striking at
    // empty space.
    if (IsTargetDie() || IsTargetKnockBack()) {
        ChooseNearestTarget();
        SetUnitState(RunAttackByWeapon::Instance());
    } else if (TargetDistance2() <= StoppingDistance()) {
        LookAtTarget();
    } else {
        SetUnitState(RunAttackByWeapon::Instance());
    }
}

void UnitBehavior::OnShootExecute() {
    ExecuteHeldWeaponState();
}
void UnitBehavior::OnSlashExecute() {
    ExecuteHeldWeaponState();
}
void UnitBehavior::OnSmashExecute() {
    ExecuteHeldWeaponState();
}

void UnitBehavior::OnThrowWeaponEnter() {
    // While this value is set, the knock checks pass the unit over, so the throw is not
    // interrupted. ThrowWeaponStateEnd releases the weapon and leaves the state.
    unitState = State::ThrowWeapon;
    handWeapon = HandWeaponEnum::Bomb;
    SetTriggerAnim("ThrowWeapon");
}

void UnitBehavior::OnThrowWeaponExecute() {
    LookAtTarget();
}

void UnitBehavior::OnRunToHandWeaponEnter() {
    if (agent) {
        // The unit is moved through its transform on this run, so the agent is switched off until
        // the exit handler turns it on again.
        agent->SetEnabled(false);
        agent->stoppingDistance = 1;
    }
    SetBodyMass(100, 1);
    unitState = State::RunToHandWeapon;
    SetBoolAnim(1);
    if (!UnitManager::Instance()->CheckWeaponList()) SetUnitState(RunState::Instance());
}

void UnitBehavior::OnRunToHandWeaponExecute() {
    UnitManager* um = UnitManager::Instance();
    // Another unit may have taken a weapon in the meantime. If the index is now past the end, the
    // unit gives up and runs at opponents; if it is still valid, it heads for whichever weapon is
    // there now.
    if (randomWeapon >= static_cast<int>(um->atvHandWeapon.size())) {
        SetUnitState(RunState::Instance());
        return;
    }
    std::optional<FieldHandWeapon> weapon = um->GetHandWeapon(randomWeapon);
    if (!weapon) {
        SetUnitState(RunState::Instance());
        return;
    }
    weaponPos = weapon->position;
    if (engine::math::Distance(tf->Position(), weaponPos) < kPickUpDistance) {
        PickUpHandWeapon(*weapon);
        return;
    }
    LookAtTargetQuaternion(weaponPos);
    // The speed is drawn again on each step, 7 or 8, which makes the run slightly uneven.
    MoveByTf(static_cast<float>(Rng().RangeInclusive(7, 8)));
}

void UnitBehavior::OnRunToHandWeaponExit() {
    // Runs however the state ends, so a unit that is interrupted on its way can still use the
    // agent.
    if (agent) agent->SetEnabled(true);
}

void UnitBehavior::OnRunAttackByWeaponEnter() {
    if (agent) {
        agent->SetEnabled(true);
        agent->SetStopped(false);
    }
    runTime = 0;
    SetBodyMass(100, 1);
    unitState = State::RunAttackByWeapon;
    SetBoolAnim(1);
}

void UnitBehavior::OnRunAttackByWeaponExecute() {
    if (CheckAllEnemiesCleared()) {
        SetUnitState(IdleState::Instance());
        return;
    }
    runTime += engine::Time::DeltaTime();
    const float dist = TargetDistance2();
    // Unlike the ordinary run, the timer does not pick a random target here. It only restarts and
    // lets the unit replace a dead target, so an armed unit keeps to its opponent.
    if (runTime > runTimeMax) {
        runTime = 0;
    } else if (dist > StoppingDistance()) {
        LookAtTarget();
        MoveToTarget();
        return;
    } else if (!IsTargetDie()) {
        SetUnitState(AttackStateForHandWeapon());
        return;
    }
    if (IsTargetDie()) ChooseNearestTarget();
}

void UnitBehavior::OnRunToStageEnter() {
    unitState = State::RunToStage;
    SetBoolAnim(1);
    // Off stage, the unit is not a valid target until SetUpOnStage marks its arrival.
    onStage = false;
    if (agent) agent->SetEnabled(false);
}

void UnitBehavior::OnRunToStageExecute() {
    if (!CheckOutStage()) {
        SetUpOnStage();
        return;
    }
    // The stage is centred on the origin, so running towards it brings the unit inside from any
    // direction.
    LookAtTargetQuaternion(engine::Vec3(0.0f));
    MoveByTf(kRunToStageSpeed);
}

void UnitBehavior::OnKnockBackEnter() {
    // A unit already outside plays the animation but does not slide further out.
    knockBack = !CheckOutStage();
    // The body must be non-kinematic for physics to act on it during the knock, and the agent is
    // stopped so that it does not steer against the slide. SetGetup reverses both.
    if (rb) rb->SetKinematic(false);
    if (agent) {
        agent->SetEnabled(true);
        agent->SetStopped(true);
    }
    SetBodyMass(20, 1);
    unitState = State::KnockBack;
    SetTriggerAnim("KnockBack");
}

void UnitBehavior::OnKnockBackExecute() {
    SlideAwayFromKnock();
}

void UnitBehavior::OnFlyAwayEnter() {
    if (Health() > 0) {
        // A living unit recovers at once instead of flying.
        if (CheckOutStage()) {
            SetUnitState(RunToStageState::Instance());
        } else {
            SetGetup();
            SetUpOnStage();
        }
        return;
    }
    if (agent) agent->SetEnabled(false);
    // A dead unit slides even if it starts outside the stage, but the first slide step then clears
    // the flag again.
    knockBack = true;
    SetBodyMass(100, 1);
    unitState = State::FlyAway;
    SetTriggerAnim("FlyAway");
}

void UnitBehavior::OnFlyAwayExecute() {
    // Health is tested on each step, so a unit that has health again leaves the flight and returns
    // to the fight.
    if (Health() > 0) {
        if (CheckOutStage()) {
            SetUnitState(RunToStageState::Instance());
        } else {
            SetGetup();
            SetUpOnStage();
        }
        return;
    }
    SlideAwayFromKnock();
}

void UnitBehavior::OnKnockBackByBombEnter() {
    unitState = State::KnockBackByBomb;
    SetTriggerAnim("KnockBack");
}

void UnitBehavior::OnKnockBackDieEnter() {
    // This state belongs to the killer, not the victim, and shows as FlyKick to other parts.
    unitState = State::FlyKick;
    SetTriggerAnim("FlyKick");
}

void UnitBehavior::OnDieEnter() {
    unitState = State::Death;
    SetTriggerAnim("Death");
    // A body that is dying must not go on following its last destination.
    if (agent) agent->SetEnabled(false);
}

void UnitBehavior::OnWinEnter() {
    unitState = State::Win;
    SetTriggerAnim(Rng().Index(2) == 0 ? "Win2" : "Win");
}

// ---------------------------------------------------------------------------------------------
// Event listeners

void UnitBehavior::SetUnitWinState() {
    if (Health() > 0) SetUnitState(WinState::Instance());
}

void UnitBehavior::UnitBeginFight() {
    if (agent) {
        agent->SetEnabled(true);
        agent->SetStopped(false);
    }
    // onStage is set before Run so that opponents starting in the same event can already choose
    // this unit.
    onStage = true;
    SetUnitState(RunState::Instance());
}

// Holds living heroes on stage in Idle between waves. The index is drawn again because the old one
// referred to the previous wave's list.
void UnitBehavior::SetPlayersWaitForNewWave() {
    if (Health() > 0 && unitSide == UnitSide::Player && IsActive() && onStage) {
        SetUnitState(IdleState::Instance());
        randomUnit = Rng().Index(OpposingList().size());
    }
}

void UnitBehavior::SetPlayersFightForNewWave() {
    if (Health() > 0 && unitSide == UnitSide::Player && IsActive() && onStage) {
        SetUnitState(RunState::Instance());
    }
}

void UnitBehavior::FixFlyAwayOnNewWave() {
    // A living unit caught in the flight state when a wave starts is put back to Idle, from where
    // it can choose a target.
    if (unitState == State::FlyAway && Health() > 0) SetUnitState(IdleState::Instance());
}

// Answers the boss's shock wave with the same exceptions for throwing and knocked units as a
// single hit. Each hero slides away from the boss, so the position is stored before the state
// changes.
void UnitBehavior::KnockBackAllPlayers(glm::vec3 knockPos) {
    if (unitSide != UnitSide::Player) return;
    if (unitState == State::ThrowWeapon || unitState == State::KnockBack || !onStage) return;
    enemyKnockPos = knockPos;
    SetUnitState(KnockBack::Instance());
}

void UnitBehavior::RunToStage() {
    // Enemies already on stage ignore this, so a repeated event does not pull them out of the
    // fight.
    if (!onStage && unitSide == UnitSide::Enemy) SetUnitState(RunToStageState::Instance());
}
