#pragma once
// Prepares each level (clears the field, reads the level's map, spawns the first wave and the starting
// heroes), spawns later waves and heroes on request, and owns the object pools: units, enemies, range
// weapons, bullets, effects and light projectiles are made once and reused, never destroyed in play.
//
// An instance is free when it is inactive (and, for units, on no side). Free-instance searches run from
// index 0, so the oldest instances are reused first; a pool that grows appends one instance and hands
// that one out. The weapon pools (weaPoolMax per weapon and level) and the light pool (24) never grow.
//
// The template lists are scene content, set before the scene's hooks run; their order is the index the
// callers use (UnitClass for units and enemies, bullet and effect type numbers).
#include <functional>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"

class UnitBehavior;
struct BulletInfo;
struct MapJson;
enum class BULLET_TYPE : int;

class PoolManager : public Singleton<PoolManager> {
public:
    static constexpr int kLightPoolSize = 24;
    static constexpr int kEnemyKnockPercent = 30;
    static constexpr float kEnemyAtkSpeed = 2.5f;
    static constexpr double kResultScreenWait = 3.0;

    // Spawn points outside the stage for the enemies of the second and later waves.
    std::vector<engine::Ref<engine::SceneObject>> m_PosOutsides;

    std::vector<engine::SceneObject*> unitType; // player unit templates by UnitClass
    std::vector<std::vector<UnitBehavior*>> unitPool;
    std::vector<engine::SceneObject*> e_UnitType; // enemy unit templates by UnitClass
    std::vector<std::vector<UnitBehavior*>> e_UnitPool;
    // weaponPool[i][j]: weaPoolMax instances of weaponTemplates[i][j] (the weapon manager's
    // weaponUnits[i].templates[j]).
    std::vector<std::vector<engine::SceneObject*>> weaponTemplates;
    std::vector<std::vector<std::vector<engine::SceneObject*>>> weaponPool;
    std::vector<engine::SceneObject*> m_BulletTypes; // by bullet type
    std::vector<std::vector<engine::SceneObject*>> m_BulletPool;
    std::vector<engine::SceneObject*> m_VFXTypes; // by effect type
    std::vector<std::vector<engine::SceneObject*>> m_VFXPool;
    engine::SceneObject* g_light = nullptr;
    std::vector<engine::SceneObject*> light;

    int maxUnitPool = 0;
    int maxEUnitPool = 0;
    int maxBulletPool = 0;
    int weaPoolMax = 0;
    int maxLightPool = 0;
    // The game makes weapon copies on demand, up to weaPoolMax per weapon and level: 12 x 9 x 20 copies
    // made when the pools are built would slow every start. Requests see the same rule either way.
    bool lazyWeaponPool = false;

    // --- level loading (3.2) ---
    // The full level load; popup 0 at start-up and reset, 1 after a win, 2 after a loss; see SetUIGameStop.
    engine::Routine ReadJsonAndLoadMap(int popup, bool loseSpawnPopup);
    // The same load at once: no wait, no environment reload, no end-of-battle screen.
    void ReadJsonAndLoadMap2();
    void SpawnEnemiesByWave(const MapJson& mapJson, int curWave);
    void SetupStartingUnitByTalent();
    void SetupStartingUnitByTalent(int startingUnits);
    // UnitClass values whose record is unlocked (presLv > 0), ascending.
    std::vector<int> GetUnlockedUnitIndexList() const;
    UnitBehavior* SpawnUnitWithInfo(int classType, const engine::Vec3& spawnPos, bool onStage);
    void FixAvailableUnitAfterUpgrade();
    void SpawnPlayerUnitAfterLose(int amount);
    void SetEnemiesPercentUI();
    void SetPosOutSide(UnitBehavior& unit);
    // The handle of the running full load, for tests and the lead's flows.
    engine::RoutineHandle LoadRoutine() const { return loadRoutine_; }
    void StartReadJsonAndLoadMap(int popup, bool loseSpawnPopup);

    // The scene's pool manager, never made on demand (a unit on a bare test field has none).
    static PoolManager* Existing();

    // --- pools (3.3) ---
    void CreatePool();
    void CreateRangeWeaponPool();
    void CreateUnitPool(int classType, int amount);
    void CreateEnemyPool(int classType, int amount);
    void CreateBulletPool(int type, int amount);
    void CreateVFXPool(int type, int amount);
    void CreateLightPool();
    // A free player unit of the class, still inactive (the pool grows by one when none is free); null for
    // a class without a template.
    UnitBehavior* EnableUnit(int classType);
    UnitBehavior* EnableEnemy(int classType);
    // A free bullet of the type, set up by `setup` (the bullet's SetupBullet with its description) while
    // still inactive, then shown.
    engine::SceneObject* EnableBullet(int type, const std::function<void(engine::SceneObject&)>& setup = {});
    // The same with the bullet's SetupBullet(bulletInfo).
    engine::SceneObject* EnableBullet(BULLET_TYPE type, const BulletInfo& bulletInfo);
    engine::SceneObject* EnableVFX(int type, const engine::Transform& tf);
    // The first inactive light; with every light flying, the last one (its new caller redirects it).
    engine::SceneObject* EnableLight();
    // A free pooled copy of weapon (id, level) placed and shown; null when all weaPoolMax are out.
    engine::Transform* GetRangeWeapon(int id, int level, const engine::Vec3& origin,
                                      const engine::Quat& rotation);
    void ClearAllPools();
    void ClearBulletPool();
    void ClearWeaponPool();
    void ClearVFXPool();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SceneObject* MakeInstance(engine::SceneObject* tmpl);
    UnitBehavior* MakeUnitInstance(engine::SceneObject* tmpl);
    static UnitBehavior* FirstFree(const std::vector<UnitBehavior*>& pool);
    static engine::SceneObject* FirstInactive(const std::vector<engine::SceneObject*>& pool);
    // Steps 3 onwards of both loads; false when the map could not be read.
    bool LoadLevel(int popup, bool loseSpawnPopup, bool fullLoad);
    engine::Vec3 PlayerStandPosition(size_t index) const;

    engine::RoutineHandle loadRoutine_;
};
