/*
 * Keeps inactive copies of units, bullets, effects, weapons and lights, and uses them to put a
 * level on the field. An object is lent out by activating it and comes back by being deactivated;
 * the Enable methods look for an idle copy and, for units, bullets and effects, add one when none
 * is left. Loading a level empties both sides in UnitManager, reads the map, fills the shared
 * GameManager fields and the screen, spawns the first wave and then the starting heroes. The pools
 * have to be built before the first load, since spawning draws on them at once.
 */
#include "levels/PoolManager.h"

#include <string>

#include "battle/HealthBar.h"
#include "battle/Unit.h"
#include "battle/UnitBehavior.h"
#include "battle/UnitInformation.h"
#include "battle/UnitManager.h"
#include "battle/UnitMaterials.h"
#include "battle/states/IdleState.h"
#include "core/FindOnly.h"
#include "core/UIEvent.h"
#include "core/UnitEvent.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "fx/EffectController.h"
#include "game/ConfigManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/LightSpawn.h"
#include "game/MapEnviManager.h"
#include "levels/MapJson.h"
#include "progression/TalentTree.h"
#include "services/AdsManager.h"
#include "ui/UIManager.h"
#include "weapons/BULLET_TYPE.h"
#include "weapons/Bullet.h"

namespace {

int CurrentLevel() {
    return DataManager::Instance()->GetCurrentLevel();
}

const UnitGeneralInfor& General() {
    return *DataManager::Instance()->unitConfigInfor;
}

// The scene's screen; a bare test field has none.
UIManager* Hud() {
    // Null is a normal answer here, and each caller tests for it before touching the screen.
    if (UIManager* ui = UIManager::CachedInstance()) return ui;
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<UIManager>();
}

void SetFightPressable(bool pressable) {
    if (UIManager* ui = Hud())
        if (ui->uiFightBtn) ui->uiFightBtn->interactable = pressable;
}

// Valid indexes run from 0 to size minus 1, so an empty list accepts none. The pool methods use
// this to turn an unknown type number into an early return instead of a bad access.
template <class T> bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

} // namespace

// --- pools -------------------------------------------------------------------------------------------

PoolManager* PoolManager::Existing() {
    if (PoolManager* p = CachedInstance()) return p;
    return FindOnly<PoolManager>::Get();
}

// Returns null for an empty template slot, so one missing entry costs only its own copies and the
// other pools are still filled.
engine::SceneObject* PoolManager::MakeInstance(engine::SceneObject* tmpl) {
    if (!tmpl) return nullptr;
    // The clone runs its creation and enable hooks inside Instantiate, then waits inactive.
    engine::SceneObject* o = Owner().GetScene()->Instantiate(*tmpl);
    o->SetActive(false);
    return o;
}

// A copy without a UnitBehavior is logged and gives null, which the callers do not store, so the
// unit pools hold no null entries from here.
UnitBehavior* PoolManager::MakeUnitInstance(engine::SceneObject* tmpl) {
    engine::SceneObject* o = MakeInstance(tmpl);
    if (!o) return nullptr;
    if (auto* agent = o->GetComponent<engine::NavAgent>()) agent->SetEnabled(false);
    auto* unit = o->GetComponent<UnitBehavior>();
    if (!unit) engine::Log::Error("PoolManager: unit template '" + tmpl->Name() + "' has no UnitBehavior");
    return unit;
}

void PoolManager::CreatePool() {
    // The lists stay empty but must already have the shape of the templates, one per weapon and
    // level: GetRangeWeapon checks its indexes against weaponPool and would otherwise return null
    // for each request.
    if (lazyWeaponPool) {
        // Copies are made on request (GetRangeWeapon), up to weaPoolMax.
        weaponPool.assign(weaponTemplates.size(), {});
        for (size_t i = 0; i < weaponTemplates.size(); ++i)
            weaponPool[i].assign(weaponTemplates[i].size(), {});
    } else {
        CreateRangeWeaponPool();
    }
    // One list per template, in the same order, so a type number indexes the template and its pool
    // alike. The enemy, hero, bullet and effect tables all depend on this.
    e_UnitPool.assign(e_UnitType.size(), {});
    for (size_t i = 0; i < e_UnitType.size(); ++i)
        CreateEnemyPool(static_cast<int>(i), maxEUnitPool);
    unitPool.assign(unitType.size(), {});
    for (size_t i = 0; i < unitType.size(); ++i)
        CreateUnitPool(static_cast<int>(i), maxUnitPool);
    m_BulletPool.assign(m_BulletTypes.size(), {});
    for (size_t i = 0; i < m_BulletTypes.size(); ++i)
        CreateBulletPool(static_cast<int>(i), maxBulletPool);
    CreateLightPool();
    m_VFXPool.assign(m_VFXTypes.size(), {});
    // Effects share the bullets' starting count, so a change to maxBulletPool changes both.
    for (size_t i = 0; i < m_VFXTypes.size(); ++i)
        CreateVFXPool(static_cast<int>(i), maxBulletPool);
}

// Builds each weapon copy up front. The cost is weapons times levels times weaPoolMax: 5 weapons
// of 3 levels at 20 copies would be 300 objects.
void PoolManager::CreateRangeWeaponPool() {
    weaponPool.assign(weaponTemplates.size(), {});
    for (size_t i = 0; i < weaponTemplates.size(); ++i) {
        weaponPool[i].assign(weaponTemplates[i].size(), {});
        for (size_t j = 0; j < weaponTemplates[i].size(); ++j) {
            for (int k = 0; k < weaPoolMax; ++k) {
                if (engine::SceneObject* o = MakeInstance(weaponTemplates[i][j]))
                    weaponPool[i][j].push_back(o);
            }
        }
    }
}

// Adds to the pool without replacing it, so it serves both the first fill and the growth by one in
// EnableUnit. The resize lets it work even when the table is shorter than the template list.
void PoolManager::CreateUnitPool(int classType, int amount) {
    if (!InRange(unitType, classType)) return;
    if (unitPool.size() < unitType.size()) unitPool.resize(unitType.size());
    for (int k = 0; k < amount; ++k) {
        if (UnitBehavior* u = MakeUnitInstance(unitType[classType])) {
            // FirstFree hands out only units whose side is None, so a new copy needs this mark to
            // be usable.
            u->unitSide = UnitSide::None;
            unitPool[classType].push_back(u);
        }
    }
}

void PoolManager::CreateEnemyPool(int classType, int amount) {
    if (!InRange(e_UnitType, classType)) return;
    if (e_UnitPool.size() < e_UnitType.size()) e_UnitPool.resize(e_UnitType.size());
    for (int k = 0; k < amount; ++k) {
        if (UnitBehavior* u = MakeUnitInstance(e_UnitType[classType])) {
            // As with the heroes, the side must be None before the copy counts as free.
            u->unitSide = UnitSide::None;
            e_UnitPool[classType].push_back(u);
        }
    }
}

void PoolManager::CreateBulletPool(int type, int amount) {
    if (!InRange(m_BulletTypes, type)) return;
    if (m_BulletPool.size() < m_BulletTypes.size()) m_BulletPool.resize(m_BulletTypes.size());
    for (int k = 0; k < amount; ++k) {
        if (engine::SceneObject* o = MakeInstance(m_BulletTypes[type])) m_BulletPool[type].push_back(o);
    }
}

void PoolManager::CreateVFXPool(int type, int amount) {
    if (!InRange(m_VFXTypes, type)) return;
    if (m_VFXPool.size() < m_VFXTypes.size()) m_VFXPool.resize(m_VFXTypes.size());
    for (int k = 0; k < amount; ++k) {
        engine::SceneObject* o = MakeInstance(m_VFXTypes[type]);
        if (!o) continue;
        // Puts the new effect in the same state ClearVFXPool leaves behind: stopped and without a
        // parent. A parent would matter, because FirstInactive looks at the whole hierarchy and an
        // effect under an inactive parent would count as free.
        if (auto* fx = o->GetComponent<EffectController>()) fx->Deactive();
        o->SetParent(nullptr, true);
        m_VFXPool[type].push_back(o);
    }
}

void PoolManager::CreateLightPool() {
    light.clear();
    // Without a light template the list stays empty and EnableLight returns null.
    for (int k = 0; k < maxLightPool; ++k) {
        if (engine::SceneObject* o = MakeInstance(g_light)) light.push_back(o);
    }
}

UnitBehavior* PoolManager::FirstFree(const std::vector<UnitBehavior*>& pool) {
    // Inactive but still sided means its side has not been reset yet: not free.
    for (UnitBehavior* u : pool) {
        if (u && !u->Owner().ActiveInHierarchy() && u->unitSide == UnitSide::None) return u;
    }
    return nullptr;
}

// These objects have no side, so being inactive is enough to be free. The object is returned still
// inactive: until the caller activates it, another call finds the same one.
engine::SceneObject* PoolManager::FirstInactive(const std::vector<engine::SceneObject*>& pool) {
    for (engine::SceneObject* o : pool) {
        if (o && !o->ActiveInHierarchy()) return o;
    }
    return nullptr;
}

// Returns a hero that the caller still has to activate and set up. When each copy is busy the pool
// grows by one and the newest is used, so the starting size is a head start and not a limit.
UnitBehavior* PoolManager::EnableUnit(int classType) {
    if (!InRange(unitType, classType) || !unitType[classType]) {
        engine::Log::Warning("PoolManager: no player unit template for class " + std::to_string(classType));
        return nullptr;
    }
    if (unitPool.size() < unitType.size()) unitPool.resize(unitType.size());
    UnitBehavior* u = FirstFree(unitPool[classType]);
    if (!u) {
        CreateUnitPool(classType, 1);
        if (unitPool[classType].empty()) return nullptr;
        u = unitPool[classType].back();
    }
    // A hero carried by a character weapon hangs under it; it comes back to the field at its size.
    if (u && u->Owner().Parent()) {
        u->Owner().SetParent(nullptr, true);
        u->ResetScale();
    }
    return u;
}

// Grows on demand like EnableUnit. The enemy comes back inactive and without a side, so the caller
// must give it a side or activate it before asking for another of the same class, or it gets the
// same unit again.
UnitBehavior* PoolManager::EnableEnemy(int classType) {
    if (!InRange(e_UnitType, classType) || !e_UnitType[classType]) {
        engine::Log::Warning("PoolManager: no enemy unit template for class " + std::to_string(classType));
        return nullptr;
    }
    if (e_UnitPool.size() < e_UnitType.size()) e_UnitPool.resize(e_UnitType.size());
    UnitBehavior* u = FirstFree(e_UnitPool[classType]);
    if (!u) {
        CreateEnemyPool(classType, 1);
        if (e_UnitPool[classType].empty()) return nullptr;
        u = e_UnitPool[classType].back();
    }
    return u;
}

engine::SceneObject* PoolManager::EnableBullet(int type,
                                               const std::function<void(engine::SceneObject&)>& setup) {
    if (!InRange(m_BulletTypes, type)) return nullptr;
    if (m_BulletPool.size() < m_BulletTypes.size()) m_BulletPool.resize(m_BulletTypes.size());
    engine::SceneObject* o = FirstInactive(m_BulletPool[type]);
    if (!o) {
        CreateBulletPool(type, 1);
        if (m_BulletPool[type].empty()) return nullptr;
        o = m_BulletPool[type].back();
    }
    // Setup runs while the object is still inactive, so its enable hooks already see the data of
    // the new shot and not that of the last one.
    if (setup) setup(*o);
    o->SetActive(true);
    return o;
}

engine::SceneObject* PoolManager::EnableBullet(BULLET_TYPE type, const BulletInfo& bulletInfo) {
    // Capturing by reference is fine because the setup function is called before EnableBullet
    // returns and is not kept.
    return EnableBullet(static_cast<int>(type), [&bulletInfo](engine::SceneObject& o) {
        if (auto* bullet = o.GetComponent<Bullet>()) bullet->SetupBullet(bulletInfo);
    });
}

// Takes only the position from the transform; its rotation and scale are not used.
engine::SceneObject* PoolManager::EnableVFX(int type, const engine::Transform& tf) {
    if (!InRange(m_VFXTypes, type)) return nullptr;
    if (m_VFXPool.size() < m_VFXTypes.size()) m_VFXPool.resize(m_VFXTypes.size());
    engine::SceneObject* o = FirstInactive(m_VFXPool[type]);
    if (!o) {
        CreateVFXPool(type, 1);
        if (m_VFXPool[type].empty()) return nullptr;
        o = m_VFXPool[type].back();
    }
    auto* fx = o->GetComponent<EffectController>();
    // The effect is moved before it is activated, so it does not appear at the place of its last
    // use. Active comes last, on an object that is already switched on.
    if (fx) {
        fx->SetPos(tf.Position());
    } else {
        o->transform().SetPosition(tf.Position());
    }
    o->SetActive(true);
    if (fx) fx->Active();
    return o;
}

// Unlike the other Enable methods this one neither activates the light nor grows the pool. When
// all lights are busy it returns the last one, so a caller may receive a light that is still in
// use.
engine::SceneObject* PoolManager::EnableLight() {
    if (engine::SceneObject* o = FirstInactive(light)) return o;
    return light.empty() ? nullptr : light.back();
}

engine::Transform* PoolManager::GetRangeWeapon(int id, int level, const engine::Vec3& origin,
                                               const engine::Quat& rotation) {
    // Bad indexes give null, and so does a full pool, so callers must be ready for it.
    if (!InRange(weaponPool, id) || !InRange(weaponPool[id], level)) return nullptr;
    std::vector<engine::SceneObject*>& pool = weaponPool[id][level];
    engine::SceneObject* o = FirstInactive(pool);
    // Only the lazy pool grows here, and only up to weaPoolMax: with a limit of 20, a request made
    // while 20 copies are active gets null.
    if (!o && lazyWeaponPool && static_cast<int>(pool.size()) < weaPoolMax && InRange(weaponTemplates, id) &&
        InRange(weaponTemplates[id], level)) {
        o = MakeInstance(weaponTemplates[id][level]);
        if (o) pool.push_back(o);
    }
    if (!o) return nullptr;
    // Placed before activation, so the enable hooks run with the weapon at its new origin.
    o->transform().SetPositionAndRotation(origin, rotation);
    o->SetActive(true);
    return &o->transform();
}

// Units and lights are left alone; units leave the field through UnitManager's clearing methods.
void PoolManager::ClearAllPools() {
    ClearBulletPool();
    ClearWeaponPool();
    ClearVFXPool();
}

void PoolManager::ClearBulletPool() {
    // Tests the object's own flag and not the hierarchy, so a bullet under an inactive parent is
    // switched off too and does not reappear when that parent is shown.
    for (auto& pool : m_BulletPool)
        for (engine::SceneObject* o : pool)
            if (o && o->ActiveSelf()) o->SetActive(false);
}

void PoolManager::ClearWeaponPool() {
    for (auto& byLevel : weaponPool)
        for (auto& pool : byLevel)
            for (engine::SceneObject* o : pool)
                if (o && o->ActiveSelf()) o->SetActive(false);
}

void PoolManager::ClearVFXPool() {
    for (auto& pool : m_VFXPool) {
        for (engine::SceneObject* o : pool) {
            // Effects already switched off are skipped, so they are not stopped a second time.
            if (!o || !o->ActiveSelf()) continue;
            o->SetActive(false);
            if (auto* fx = o->GetComponent<EffectController>()) fx->Deactive();
            o->SetParent(nullptr, true);
        }
    }
}

// --- level loading -----------------------------------------------------------------------------------

void PoolManager::StartReadJsonAndLoadMap(int popup, bool loseSpawnPopup) {
    loadRoutine_ = StartRoutine(ReadJsonAndLoadMap(popup, loseSpawnPopup));
}

engine::Routine PoolManager::ReadJsonAndLoadMap(int popup, bool loseSpawnPopup) {
    // Blocked before the wait, so no fight can be started on the old field while the load is
    // pending.
    SetFightPressable(false);
    // With popup 0 the level loads at once; any other value waits first.
    if (popup != 0) co_await engine::Wait(kResultScreenWait);
    LoadLevel(popup, loseSpawnPopup, true);
}

// Reloads the current level without the wait, the environment change and the stop screen. It loads
// within the call, so the new wave stands on the field when it returns.
void PoolManager::ReadJsonAndLoadMap2() {
    SetFightPressable(false);
    LoadLevel(0, false, false);
}

// Returns false when the map cannot be read. By then both sides have been cleared, but GameManager
// still holds the values of the level before, because they are written only after a successful
// read.
bool PoolManager::LoadLevel(int popup, bool loseSpawnPopup, bool fullLoad) {
    UnitManager* referee = UnitManager::Instance();
    referee->DisableAndClearPlayers();
    referee->DisableAndClearEnemies();

    int level = CurrentLevel();
    auto map = MapJson::Load(level);
    if (!map) {
        // The field stays empty and the game runs on; nothing of the save is touched.
        engine::Log::Error("level " + std::to_string(level) + " cannot be loaded: " + map.error());
        return false;
    }
    const MapJson& m = map.value();
    if (fullLoad) {
        if (MapEnviManager* envi = MapEnviManager::Instance()) envi->LoadMap(m.m_MapEnvi);
        if (UIManager* ui = Hud()) ui->SetUIGameStop(std::to_string(level), popup, "0", loseSpawnPopup);
    }
    GameManager* game = GameManager::Instance();
    // m_CurWave counts from 1 while SpawnEnemiesByWave counts from 0, so wave 1 here is index 0
    // below.
    game->m_CurWave = 1;
    game->m_Mode = m.m_Mode;
    game->goldWin = 0;
    // Must be set before the spawn, which reads it back from GameManager to choose the wave
    // display.
    game->m_WaveAmount = m.m_WaveAmount;
    if (UIManager* ui = Hud()) {
        // The display index is the wave count minus 2: a level of 2 waves uses 0 and one of 5 uses
        // 3. A single wave gives -1, which is passed on to the screen as it is.
        const int w = m.m_WaveAmount;
        ui->ResetWaves();
        ui->ResetWaveDots(w - 2, w);
        ui->SetWaveType(w - 2);
        ui->SetActiveWave(w - 2, 0);
    }
    // The plain reload leaves the fight button to the screen that shows next; without one it is
    // pressable again at once.
    if (!fullLoad) SetFightPressable(true);
    SpawnEnemiesByWave(m, 0);
    SetupStartingUnitByTalent();
    if (AdsManager* ads = AdsManager::Existing()) ads->DisplayInterstitial();
    return true;
}

// Spawns the wave with the zero-based index curWave. The first wave stands on the configured
// positions, later ones start from random outside points. An index beyond the map is logged and
// spawns nothing, though the wave display has been changed by then.
void PoolManager::SpawnEnemiesByWave(const MapJson& mapJson, int curWave) {
    if (UIManager* ui = Hud()) ui->SetActiveWave(GameManager::Instance()->m_WaveAmount - 2, curWave);
    if (!InRange(mapJson.m_Waves, curWave)) {
        engine::Log::Warning("PoolManager: the map has no wave " + std::to_string(curWave + 1));
        return;
    }
    std::vector<glm::vec3> positions = General().enemyPos;
    int level = CurrentLevel();
    const LevelConfig& levels = *ConfigManager::Instance()->levelConfig;
    int presLv = levels.GetEnemyPresLv(level);
    int enemyLv = levels.GetEnemyLevel(level);
    UnitManager* referee = UnitManager::Instance();

    // Counts across the entries of the wave and not within one: with entries of 2 and 3 enemies,
    // the second entry takes positions 2 to 4. It also advances when an enemy could not be made,
    // so that place stays empty and the others keep theirs.
    size_t k = 0;
    for (const UnitSpawn& entry : mapJson.m_Waves[curWave].units) {
        for (int a = 0; a < entry.m_Amount; ++a, ++k) {
            UnitBehavior* enemy = EnableEnemy(entry.m_Type);
            if (!enemy || !enemy->unit) continue;
            Unit& unit = *enemy->unit;
            if (curWave == 0 && k < positions.size()) {
                // Only x and z come from the configuration; the height is set to 0.
                enemy->Owner().transform().SetPosition({positions[k].x, 0.0f, positions[k].z});
            } else {
                if (curWave == 0)
                    engine::Log::Warning(
                        "PoolManager: the first wave has more enemies than enemyPos entries");
                SetPosOutSide(*enemy);
            }
            // Set before activation: it marks the pooled unit as taken and lets its enable hooks
            // see which side it is on.
            enemy->unitSide = UnitSide::Enemy;
            // A reused unit may still carry the speed of its last fight, so it is set again from
            // the class data.
            if (unit.infor) unit.runningSpeed = unit.infor->runningSpeed;
            unit.SetupDmgAndHealthFormula(presLv, enemyLv);
            unit.SetEnemyStrenghtByFactor();
            enemy->knockEnemyPercent = kEnemyKnockPercent;
            if (entry.m_IsBoss == 1) {
                // Marked before activation, so the boss multipliers apply after the class factors.
                enemy->boss = true;
                if (enemy->healthBar) enemy->healthBar->SetActive(true);
            }
            enemy->Owner().SetActive(true);
            if (unit.skinMesh) unit.skinMesh->SetMaterials({UnitMaterials::kEnemy});
            if (enemy->anim) enemy->anim->SetFloat("AtkSpeed", kEnemyAtkSpeed);
            enemy->Owner().transform().SetRotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
            // A pooled enemy can come back still in the FlyAway state; it is put to idle so that
            // it starts the wave standing.
            if (enemy->CompareState(State::FlyAway)) enemy->SetUnitState(IdleState::Instance());
            // Added last, once side, strength, place and state are set, so the referee's list
            // receives a finished enemy.
            referee->AddEnemy(enemy);
        }
    }
    // The events are raised after the loop, so their listeners find the whole wave registered. The
    // first wave begins the fight setup, a later one makes the units run to the stage.
    UnitEvent* units = UnitEvent::Instance();
    if (curWave == 0) {
        units->BeginFight();
        units->SetPlayersFightForNewWave();
    } else {
        units->RunToStage();
    }
    UIEvent::Instance()->ActivateWeaponBtn(true);
}

// The index is not checked: callers must keep it below the number of unitPos entries, as those
// here do.
engine::Vec3 PoolManager::PlayerStandPosition(size_t index) const {
    return General().unitPos[index];
}

void PoolManager::SetupStartingUnitByTalent() {
    // Every level load passes here: a level just won may have unlocked the talents.
    TalentTree::SyncActive();
    int startingUnits = 0;
    // The cast drops the fraction, so a value of 2.9 gives 2 heroes. With the talents inactive the
    // count stays 0, and the call below still clears the heroes.
    if (TalentTree::m_Active) startingUnits = static_cast<int>(TalentTree::UnitValue(TreeType::Crowded));
    SetupStartingUnitByTalent(startingUnits);
}

void PoolManager::SetupStartingUnitByTalent(int startingUnits) {
    UnitManager* referee = UnitManager::Instance();
    referee->DisableAndClearPlayers();
    std::vector<int> unlocked = GetUnlockedUnitIndexList();
    if (unlocked.empty()) return;
    size_t stands = General().unitPos.size();
    for (int i = 0; i < startingUnits; ++i) {
        // The next place is the number of heroes already registered, not i, so a failed spawn
        // leaves no gap. It is also the limit: 8 starting heroes with 6 places give 6.
        if (referee->players.size() >= stands) break;
        // Each draw is independent, so the same class can come up more than once.
        int pick = engine::Random::Global().Range(0, static_cast<int>(unlocked.size()));
        SpawnUnitWithInfo(unlocked[pick], PlayerStandPosition(referee->players.size()), true);
    }
}

// The position of a record in unitLvData is the class number, so the result can be passed straight
// to SpawnUnitWithInfo.
std::vector<int> PoolManager::GetUnlockedUnitIndexList() const {
    std::vector<int> out;
    const auto& records = DataManager::Instance()->unitData->unitLvData;
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].presLv > 0) out.push_back(static_cast<int>(i));
    }
    return out;
}

// Takes a hero from the pool, activates it, and only then places it and loads its class data, so
// its enable hooks run before the new data is in. It joins the referee's list last. Returns null,
// with nothing added, when the class has no usable template.
UnitBehavior* PoolManager::SpawnUnitWithInfo(int classType, const engine::Vec3& spawnPos, bool onStage) {
    UnitBehavior* u = EnableUnit(classType);
    if (!u) return nullptr;
    u->Owner().SetActive(true);
    u->Owner().transform().SetPosition(spawnPos);
    u->SetupUnitBehaviour(spawnPos, classType);
    if (u->unit) u->unit->SetUpUnitData(classType);
    u->onStage = onStage;
    UnitManager::Instance()->AddPlayer(u);
    return u;
}

// Replaces the heroes on the field with fresh ones of the same classes, so each loads its data
// again. They keep their order but move to the first places, and any beyond the number of places
// are dropped.
void PoolManager::FixAvailableUnitAfterUpgrade() {
    UnitManager* referee = UnitManager::Instance();
    // The classes are noted first because clearing the referee empties the list they are read
    // from.
    std::vector<int> classes;
    for (UnitBehavior* p : referee->players) {
        if (p && p->unit) classes.push_back(static_cast<int>(p->unit->unitClass));
    }
    referee->DisableAndClearPlayers();
    size_t stands = General().unitPos.size();
    for (size_t i = 0; i < classes.size() && i < stands; ++i)
        SpawnUnitWithInfo(classes[i], PlayerStandPosition(i), true);
}

void PoolManager::SpawnPlayerUnitAfterLose(int amount) {
    std::vector<int> classes;
    const auto& records = DataManager::Instance()->unitData->unitLvData;
    for (size_t i = 0; i < records.size(); ++i) {
        // Stricter than GetUnlockedUnitIndexList: the class must also have a level above 0.
        if (records[i].presLv > 0 && records[i].level > 0) classes.push_back(static_cast<int>(i));
    }
    if (classes.empty()) {
        engine::Log::Warning("PoolManager: no hero class is unlocked to come back after a loss");
    } else {
        size_t stands = General().unitPos.size();
        // Places are filled from 0 and the amount is cut to their number: 5 heroes with 3 places
        // give 3.
        for (int i = 0; i < amount && static_cast<size_t>(i) < stands; ++i) {
            int pick = engine::Random::Global().Range(0, static_cast<int>(classes.size()));
            engine::SceneObject* carrier = EnableLight();
            LightSpawn* flight = carrier ? carrier->GetComponent<LightSpawn>() : nullptr;
            const engine::Vec3 stand = PlayerStandPosition(static_cast<size_t>(i));
            // A light carries the class and its place to the target. Without a usable light the
            // hero is spawned on the place directly, so it still arrives.
            if (flight) {
                flight->SetTargetLight({0.0f, 1.0f, 0.0f}, stand, classes[pick], 1.0f, 0.0f, true, false);
            } else {
                SpawnUnitWithInfo(classes[pick], stand, true);
            }
        }
    }
    UIManager* ui = Hud();
    if (ui) ui->CloseSpawnAfterLosePopup(1);
    // Raised even when no class was available, so the fight goes on in either case.
    UnitEvent::Instance()->BeginFight();
    if (ui) ui->CloseSpawnAfterLosePopup(1);
    Schedule(1.0, [this] { SetEnemiesPercentUI(); });
}

void PoolManager::SetEnemiesPercentUI() {
    const float share = UnitManager::Instance()->SetEnemiesPercent();
    if (UIManager* ui = Hud()) ui->SetVersusBarStatus(share);
}

// Picks one of the outside points at random, so several enemies of a wave may start from the same
// one. If the chosen point no longer exists, the unit stays where it is.
void PoolManager::SetPosOutSide(UnitBehavior& unit) {
    if (m_PosOutsides.empty()) {
        engine::Log::Warning("PoolManager: no outside spawn points; the unit stays where it is");
        return;
    }
    int i = engine::Random::Global().Range(0, static_cast<int>(m_PosOutsides.size()));
    if (engine::SceneObject* point = m_PosOutsides[i].Get())
        unit.Owner().transform().SetPosition(point->transform().Position());
}

// --- lifecycle ---------------------------------------------------------------------------------------

void PoolManager::OnCreate() {
    // These values replace whatever the fields held before and must be set ahead of CreatePool,
    // which reads them. One copy per type is enough where the pool can grow; weaPoolMax is a hard
    // limit and so starts higher.
    maxUnitPool = 1;
    maxEUnitPool = 1;
    maxBulletPool = 1;
    weaPoolMax = 20;
    maxLightPool = kLightPoolSize;
    CreatePool();
    // Comes after CreatePool because popup 0 means no wait, so enemies are drawn from the pools
    // right away.
    StartReadJsonAndLoadMap(0, false);
}

void PoolManager::OnEnable() {
    UnitEvent::Instance()->OnSpawnAfterLose.Add(this, &PoolManager::SpawnPlayerUnitAfterLose);
}

void PoolManager::OnDisable() {
    // Asks only for a hub that already exists; if it is gone, there is nothing left to unsubscribe
    // from.
    if (UnitEvent* hub = UnitEvent::CachedInstance())
        hub->OnSpawnAfterLose.Remove(this, &PoolManager::SpawnPlayerUnitAfterLose);
}
