#pragma once
// The battle referee: who is fighting, and what every death means for the battle.
//
// `players` and `enemies` are the lists every unit's target index points into, so they are only
// appended to, removed from and cleared, never sorted. The referee has no per-frame work: the
// battle decision (CheckEndGame) runs after every death check.
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Math.h"

class UnitBehavior;
class RangeWeapon;
struct FieldHandWeapon;

class UnitManager : public Singleton<UnitManager> {
public:
    std::vector<UnitBehavior*> players;
    std::vector<UnitBehavior*> enemies;
    // Weapons lying on the field (the weapons' own component, RangeWeapon).
    std::vector<RangeWeapon*> atvHandWeapon;
    std::vector<RangeWeapon*> atvBombWeapon;
    // The next lost battle from level 4 on offers to continue with supporters.
    bool spawnLose = false;

    // --- counting and judging ---
    // Heroes still carried inside another object (a parent above them) do not count.
    int CountPlayersAlive() const;
    int CountEnemiesAlive() const;
    int CountFightingPlayers() const;
    int CountFightingEnemies() const;
    // The enemies' share of the living units; 0.5 when nobody is alive.
    float SetEnemiesPercent() const;
    // The nearest unit with health, on stage and with its agent enabled, skipping excluded indices;
    // ties go to the lower index; 0 when none qualifies.
    int GetNearestEnemy(const engine::Vec3& pos, const std::vector<int>& exclude) const;
    int GetNearestPlayer(const engine::Vec3& pos, const std::vector<int>& exclude) const;
    static int GetNearest(const std::vector<UnitBehavior*>& list, const engine::Vec3& pos,
                          const std::vector<int>& exclude);
    // After every death: next wave, level won, level lost, or the continue offer.
    void CheckEndGame();
    void RefuseContinueLevelWithSuppoter();

    // --- field weapons ---
    void AddHandWeaponToList(RangeWeapon* weapon);
    void AddBombWeaponToList(RangeWeapon* weapon);
    void RemoveBombWeaponFromList(RangeWeapon* weapon);
    void RemoveHandWeaponFromList(int index);
    bool CheckWeaponList() const { return !atvHandWeapon.empty(); }
    // Heroes that may pick hand weapons up, in list order.
    std::vector<UnitBehavior*> GetAllUnitCanPickWeapon() const;
    void ClearHandWeaponList();
    void ClearBombWeaponList();
    // What a unit reads of the hand weapon at `index`; nothing outside the list.
    std::optional<FieldHandWeapon> GetHandWeapon(int index) const;

    // --- clearing units ---
    void DisableAndClearPlayers();
    void DisableAndClearEnemies();
    void ClearAllEnemiesDieOnstage();

    // --- list upkeep for the spawner and the death routine ---
    void AddPlayer(UnitBehavior* unit) { players.push_back(unit); }
    void AddEnemy(UnitBehavior* unit) { enemies.push_back(unit); }
    // False when the unit was not listed.
    bool RemovePlayer(UnitBehavior* unit);
    bool RemoveEnemy(UnitBehavior* unit);
    // Index in players, or -1.
    int IndexOfPlayer(const UnitBehavior* unit) const;

    void OnSetBeginFight() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    static void DisableAndClear(std::vector<UnitBehavior*>& list);
    // Weapon buttons off and every cast still in the air abandoned.
    static void CancelCastsInTheAir();
    void WinLevel();
    void NextWave();
    void LoseLevel();
};
