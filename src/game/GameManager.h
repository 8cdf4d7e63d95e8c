#pragma once
// The state of one battle: mana and its refill, the boosted-mana cooldown, the level timer,
// the wave counter, the battle's gold, pausing, and the fight button.
#include <memory>
#include <string>
#include <vector>

#include "core/CoolDown.h"
#include "core/CoolDownGeneral.h"
#include "core/Saturating.h"
#include "core/Singleton.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "progression/TalentTree.h"

class GameManager : public Singleton<GameManager> {
public:
    using ReloadMana = engine::Multicast<float>;

    bool gameStart = false;
    int maxLevel = 5;
    std::vector<int> slots;
    int goldWin = 0;
    int m_Mode = 0;
    int m_CurWave = 1;
    int m_WaveAmount = 0;
    std::shared_ptr<CoolDown> m_BoostMana;
    int m_MaxBoostManaTime = 600;
    float mana = 0;
    float manaRecoverSpeed = 0;
    int manaBase = 0;
    int addedMana = 0;
    int maxMana = 0;
    double m_MaxLvTimeOut = 0;
    std::shared_ptr<CoolDownGeneral> m_LvTimeOut;
    ReloadMana reloadMana;
    int gem = 0;
    // The scene's talent board, set at start-up.
    engine::Ref<TalentTree> talentTree;

    bool IsEnoughMana(int amount) const { return mana >= static_cast<float>(amount); }
    bool ConsumeMana(int consume);
    void ConsumeManaBack(float manaBack);
    void IncrsManaByTime(float added);
    void SetX2ManaSpdCdBegin();
    void ResetMana();
    void SetX2SpdManaTimeOut();
    void SetX2SpdManaRunning();
    void SetManaRecoverSpeedByLevel();
    void BeginLevelCoolDownTime();
    void ResetCoolDown();
    std::string GetLevelTimeByString() const;
    double GetLevelTimeByDigits() const;
    void SetLevelTimeWarning();
    bool IsLastWave() const { return m_CurWave >= m_WaveAmount; }
    // Saturates at the int's limits.
    void ClaimGoldWhenDestroyEnemy(int addGold) { goldWin = SaturatingAdd(goldWin, addGold); }
    void SetLevelGold(int levelGold) { goldWin = levelGold; }
    void PauseGame(bool pause);
    void PauseGame();
    void ClickFightBtn();
    void SetGameStart();
    void SetWatchOut();
    void Gem_Init();
    // Saturate at the int's limits; Gem_Sub refuses (false, nothing taken) more than the counter holds.
    void Gem_Add(int n);
    bool Gem_Sub(int n);
    bool Gem_Enough(int n) const { return gem >= n; }

    // Reads the current level's map: its mode and wave count; the first wave and no battle gold.
    void ReadLevelMap();
    // Whether the level timer shows its warning (10 seconds or less left).
    bool LevelTimeWarning() const { return levelTimeWarning_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    struct TalentValues {
        bool active = false;
        int maxEnergyUnits = 0;       // U
        float speedEnergyPercent = 0; // P, a fraction
    };
    TalentValues Talents() const;
    // Where the HUD's mana bar is told; a refill never leaves mana above the maximum.
    void UpdateManaBar();

    bool levelTimeWarning_ = false;
};
