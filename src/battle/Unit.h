#pragma once
// A fighter's numbers: damage, health, prestige look. It takes damage, pays the gold for hurting
// and killing enemies, and runs the death routine. Its brain is the UnitBehavior on the same object.
#include <string>
#include <vector>

#include "battle/UnitClass.h"
#include "battle/UnitInformation.h"
#include "battle/UnitSide.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/time/Routine.h"

class UnitBehavior;
class UnitHandWeaponController;
class HealthBar;

// The talent values a hero reads (percentages as fractions); inactive until the talent tree exists.
struct UnitTalents {
    bool active = false;
    float attack = 0;
    float hp = 0;
    float attackSpeed = 0;
    float berserk = 0;
    float goldEarn = 0;
};

class Unit : public engine::Component {
public:
    static constexpr float kEnemyDamageFactor = 1.5f;
    static constexpr float kDeathDelay = 2.5f;

    int m_PresLv = 0;
    const UnitInformation* infor = nullptr; // the class's asset, shared
    UnitBehavior* unitBehavior = nullptr;
    UnitHandWeaponController* unitWeaCon = nullptr;
    UnitClass unitClass = UnitClass::BOY;
    float damage = 0;
    float health = 0;
    float m_MaxHealth = 0;
    float runningSpeed = 0;
    bool checkDie = false;
    bool m_BerserkTalent = false;
    engine::Ref<engine::MeshRenderer> skinMesh;
    std::vector<std::string> materials; // one per prestige model
    HealthBar* healthBar = nullptr;     // the bar over bosses, a part of the unit
    engine::RoutineHandle animateRoutine;
    std::vector<engine::Ref<engine::SceneObject>> model_ByPresLv; // index = prestige level - 1

    Unit() = default;
    Unit(const Unit&) = default;
    ~Unit() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void StartListenToEvent();
    virtual void StopListenToEvent();
    virtual void SetupAppearance(int presLv);
    virtual void SetEnemyStrenghtByFactor() {}
    virtual void SetupModelByPresLv(int presLv);
    virtual void SetupDmgAndHealthFormula(int presLv, int lv);
    virtual void TakeDamage(float damage);
    virtual void DecreaseHealth(float damage);
    // The death routine; CheckDie starts it.
    virtual engine::Routine AnimateDie();

    // The spawner's hero set-up: stats from the class's saved prestige and level.
    void SetUpUnitData(int unitClassType);
    void AddBonusToPlayerStrenght();
    void AddBonusToPlayerStrenght(const UnitTalents& talents);
    // Health of this class at the current map level's enemy prestige and level (for gold).
    float GetEnemyHealth() const;
    void CheckDie();
    bool IsPlayers() const;
    UnitSide Side() const;

    void DieByLevelTimeout();
    void ClearUnitDie();
    void StopAnimateDie();
    void ChooseRandomDeadState(int dead);

    // The talent tree's values for heroes; none are learned until the talent tree exists.
    static UnitTalents CurrentTalents();
    // The model currently shown (index into model_ByPresLv), or -1.
    int CurrentModel() const { return currentModel_; }

protected:
    void OnCloned(const engine::CloneMap& map) override;
    // Enable steps shared by every class: checkDie off, the saved prestige look, listeners.
    void CommonEnable();
    void SetAtkSpeed(float value);
    // Makes model i current: the behaviour's animator, skinMesh and its material, the weapon hand.
    void MakeModelCurrent(size_t i);

private:
    void PayGold(int gold);
    int currentModel_ = -1;
};
