#pragma once
// The brain of every fighter: its state machine and the operations the states are made of
// (target keeping, facing and running on the navmesh, landing hits, knock slides, hand weapons),
// and its answers to the battle-wide unit events.
//
// A target is never a reference: `randomUnit` indexes the referee's opposing list (`enemies` for a
// Player unit, `players` for any other side), which shrinks as units die, so every read of it
// checks the range and falls back (IdleState, or DieState while in Death or FlyAway).
//
// Template builders set the editor references below (infor, tf_BossScalePoint, healthBar, hitVFX,
// gunSpark, anim) to parts of the template; clones get their own through OnCloned. unit, collider,
// agent, rb and unitWeaCon are found on the object when the behaviour is created.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/HandWeaponEnum.h"
#include "battle/State.h"
#include "battle/UnitSide.h"
#include "core/IState.h"
#include "core/StateMachine.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
class Collider;
class NavAgent;
class RigidBody;
} // namespace engine

class Unit;
class UnitInformation;
class UnitHandWeaponController;
class HealthBar;
struct FieldHandWeapon;

class UnitBehavior : public engine::Component {
public:
    static constexpr int kAnimBoolCount = 10;
    static constexpr float kStageHalfSize = 5.5f;
    static constexpr float kKnockSpeed = 18.0f;
    static constexpr float kRunToStageSpeed = 12.0f;
    static constexpr float kPickUpDistance = 1.0f;

    UnitBehavior();
    UnitBehavior(const UnitBehavior& o);
    ~UnitBehavior() override;

    // Fields in the order other parts know them.
    State unitState = State::Idle;
    HandWeaponEnum handWeapon = HandWeaponEnum::Bomb;
    bool m_CanPickWeapon = false;
    UnitSide unitSide = UnitSide::None;
    const UnitInformation* infor = nullptr;
    Unit* unit = nullptr;
    UnitHandWeaponController* unitWeaCon = nullptr;
    engine::Transform* tf = nullptr;
    engine::RigidBody* rb = nullptr;
    engine::Animator* anim = nullptr;
    engine::Collider* collider = nullptr;
    engine::NavAgent* agent = nullptr;
    StateMachine<UnitBehavior> stateMachine{*this};
    int randomUnit = 0;
    std::vector<int> m_OldRanUnit;
    bool onStage = false;
    float stopFactor = 1.0f;
    bool boss = false;
    engine::Ref<engine::SceneObject> tf_BossScalePoint;
    HealthBar* healthBar = nullptr;
    float weaponTimeMax = 4.0f;
    float weaponTime = 0.0f;
    int m_IdThrow = 0;
    int m_LevelThrow = 0;
    // Hit effects on the body; hidden on reset (the effect controllers of the effects issue).
    std::vector<engine::Ref<engine::SceneObject>> hitVFX;
    int randomWeapon = 0;
    int weaponLevel = 0;
    std::vector<std::string> animStr;
    int knockEnemyPercent = 0;
    engine::Ref<engine::SceneObject> gunSpark;
    float runTimeMax = 1.0f;
    float runTime = 0.0f;
    engine::Vec3 enemyKnockPos{0.0f};
    // Index in the referee's bomb list of the bomb that blasted this unit last.
    int randomBomb = 0;
    bool knockBack = false;
    std::vector<State> allowStates;
    float m_BossKnockTime = 0.0f;
    float m_BossKnockTimeMax = 9.0f;
    engine::Vec3 weaponPos{0.0f};

    // --- called by other parts ---
    void SetUnitState(IState<UnitBehavior>* state);
    bool CompareState(State s) const { return unitState == s; }
    // The spawner's hero set-up: placed at pos, side Player.
    void SetupUnitBehaviour(const engine::Vec3& pos, int classType);
    void SetUpOnStage();
    void SetUnitDie();
    void ChooseWeapon();
    bool CheckCanRunToPickWeapon();
    virtual void ResetScale() {}
    bool IsActive() const;
    void ResetUnitStatus();
    // The hit moment of every attack animation.
    virtual void FireBullet();

    // --- animation hooks and events ---
    void ThrowWeaponStateEnd();
    void SetGetup();
    void FixFlyAway();
    void PickTargetInIdleState();
    void StopFlyKick();
    virtual void HandleEndAnim();

    // --- animation parameters ---
    // Every body boolean false except animStr[i].
    void SetBoolAnim(int i);
    // Fires the trigger, then every body boolean false.
    void SetTriggerAnim(std::string_view name);

    // --- targets ---
    // The list randomUnit indexes: enemies for a Player unit, players otherwise.
    std::vector<UnitBehavior*>& OpposingList() const;
    virtual bool CheckAllEnemiesCleared();
    bool IsTargetDie();
    bool IsTargetKnockBack();
    engine::Vec2 GetTargetPos2();
    bool IsUnitOnstageAndAlive() const;
    virtual void ChooseNearestTarget();
    void PickNextTarget();
    void PickFirstTarget();
    // Inside RunState's update, every runTimeMax seconds.
    void RetargetWhileRunning();

    // --- facing and moving ---
    virtual void LookAtTarget();
    virtual void LookAtTarget(const engine::Vec3& p);
    virtual void LookAtTargetQuaternion(const engine::Vec3& p);
    virtual void MoveToTarget();
    virtual void MoveToTarget(const engine::Vec3& p);
    virtual void SetStoppingDistance(float range);
    // The range for the held weapon: meleeRange, shootRange or meleeWeaponRange.
    float RangeForHandWeapon() const;
    void MoveByTf(float speed);
    bool CheckOutStage() const;
    void KnockBackWardByTf(float speed, const engine::Vec3& direction);
    // 2D ground distance to GetTargetPos2(), and the agent's stopping distance.
    float TargetDistance2();
    float StoppingDistance() const;

    // --- hits ---
    void ApplyDamageToTarget(UnitBehavior& target);
    void SetEffectForAttackType(UnitBehavior& target);
    virtual void ApplyDamageToTargetLogic(UnitBehavior& target);
    virtual void SetTargetBehaviourAfterDamageIfAlive(UnitBehavior& target);
    void SetTargetBehaviourAfterDamageIfDie(UnitBehavior& target);

    // --- hand weapons ---
    // The pick-up once the unit stands by the weapon at index randomWeapon.
    virtual void PickUpHandWeapon(const FieldHandWeapon& weapon);
    void ThrowWeapon();

    // --- the state the held weapon fights in ---
    IState<UnitBehavior>* AttackStateForHandWeapon() const;
    // Mass for a boss or any other unit.
    void SetBodyMass(float bossMass, float otherMass);
    float Health() const;
    float Damage() const;

    // --- state handlers (overridable by the unit classes) ---
    virtual void OnIdleEnter();
    virtual void OnIdleExecute();
    virtual void OnIdleExit() {}
    virtual void OnTauntEnter() {}
    virtual void OnTauntExecute() {}
    virtual void OnTauntExit() {}
    virtual void OnAttackEnter();
    virtual void OnAttackExecute();
    virtual void OnAttackExit() {}
    virtual void OnCallMoneyRainEnter() {}
    virtual void OnCallMoneyRainExecute() {}
    virtual void OnCallMoneyRainExit() {}
    virtual void OnRunEnter();
    virtual void OnRunExecute();
    virtual void OnRunExit() {}
    virtual void OnShootEnter();
    virtual void OnShootExecute();
    virtual void OnShootExit() {}
    virtual void OnSlashEnter();
    virtual void OnSlashExecute();
    virtual void OnSlashExit() {}
    virtual void OnSmashEnter();
    virtual void OnSmashExecute();
    virtual void OnSmashExit() {}
    virtual void OnThrowWeaponEnter();
    virtual void OnThrowWeaponExecute();
    virtual void OnThrowWeaponExit() {}
    virtual void OnRunToHandWeaponEnter();
    virtual void OnRunToHandWeaponExecute();
    virtual void OnRunToHandWeaponExit();
    virtual void OnRunAttackByWeaponEnter();
    virtual void OnRunAttackByWeaponExecute();
    virtual void OnRunAttackByWeaponExit() {}
    virtual void OnRunToStageEnter();
    virtual void OnRunToStageExecute();
    virtual void OnRunToStageExit() {}
    virtual void OnDieEnter();
    virtual void OnFlyAwayEnter();
    virtual void OnFlyAwayExecute();
    virtual void OnFlyAwayExit() {}
    virtual void OnKnockBackEnter();
    virtual void OnKnockBackExecute();
    virtual void OnKnockBackExit() {}
    virtual void OnKnockBackByBombEnter();
    virtual void OnKnockBackByBombExecute() {}
    virtual void OnKnockBackByBombExit() {}
    virtual void OnKnockBackDieEnter();
    virtual void OnKnockBackDieExecute() {}
    virtual void OnKnockBackDieExit() {}
    virtual void OnWinEnter();
    virtual void OnWinExecute() {}
    virtual void OnWinExit() {}

    // --- event listeners ---
    void SetUnitWinState();
    void UnitBeginFight();
    void SetPlayersWaitForNewWave();
    void SetPlayersFightForNewWave();
    void FixFlyAwayOnNewWave();
    void KnockBackAllPlayers(glm::vec3 knockPos);
    void RunToStage();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    virtual void StartListenToEvent();
    virtual void StopListenToEvent();
    // Physics reset and the boss set-up of the enable hook.
    void SetupOnEnable();
    // The common part of the Slash and Smash entries.
    void EnterHeldWeaponState(State s, int boolIndex);
    // The common update of the Shoot, Slash and Smash states.
    void ExecuteHeldWeaponState();
    void SlideAwayFromKnock();
    // The fallback of a bad target index.
    void FallBackFromBadTarget();
    // The target, or null after falling back.
    UnitBehavior* ReadTarget();
    bool TargetIndexInRange() const;
};
