#pragma once
// Everything the player casts is a pooled weapon object with a RangeWeapon: the drag takes it from the
// pool, drops it and calls ClassifyWeaponBehaviour when it lands; bombs, hand weapons and hero carriers
// then go their own ways. A unit that throws its held weapon away uses a fresh copy and ThrowWeapon.
//
// Template builders set the configured fields; m_IdThrow and m_LevelThrow are set by whoever takes the
// object from the pool. While enabled the object answers "CANCEL_WHEN_SPAWN_NEWWAVE".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "weapons/WeaponType.h"

class UnitBehavior;

class RangeWeapon : public engine::Component {
public:
    static constexpr float kThrowSpeed = 30.0f;
    static constexpr float kThrowFallBack = 3.0f;
    static constexpr float kThrowBounceHeight = 3.0f;
    static constexpr double kThrowHideDelay = 1.0;

    int m_IdThrow = 0;
    int m_LevelThrow = 0;
    bool m_Landing = false;
    engine::Transform* tf = nullptr;
    WeaponType weaponType = WeaponType::Smash;
    int manaCast = 0;
    int level = 0;
    float damage = 0;
    int idCharacter = 0;
    int numberCharacter = -1;
    std::vector<UnitBehavior*> list_Character;
    std::vector<engine::Ref<engine::SceneObject>> tf_Character;
    // Set by the drop once the cast's mana was paid: only a paid cast is refunded, and only once.
    bool m_ManaPaid = false;

    RangeWeapon() = default;
    // A copy carries the configuration, never the units another copy carries.
    RangeWeapon(const RangeWeapon& o);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void StartListenToEvent();
    virtual void StopListenToEvent();
    virtual void RemoveProcess() {}
    virtual void ActiveWeapon(bool active);
    virtual void ClassifyWeaponBehaviour();
    virtual void ClearCharacter() {}
    virtual float GetTotalDamage() { return damage; }

    // Right after the object was taken from the pool for a cast: a hero carrier spawns its units.
    void Init();
    void CancelWhenSpawnNewWave();
    bool IsHandWeapon() const { return weaponType != WeaponType::Bomb; }
    bool IsBombWeapon() const { return weaponType == WeaponType::Bomb; }
    void ThrowWeapon(const engine::Transform& start, const engine::Vec3& target);
    engine::Routine IEThrow(engine::Vec3 target);

protected:
    // The versus bar after the heroes on the field changed.
    static void RefreshVersusBar();
};
