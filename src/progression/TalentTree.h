#pragma once
// The talent board: talent points bought with gold, each raising a random talent not yet at its maximum
// after a roulette across the board, and the values the rest of the game reads from the learnt talents.
// Talents act once the board is unlocked (m_Active); boosted mana reads its two talents regardless.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TalentItem.h"
#include "progression/TalentSkill.h"
#include "progression/TreeType.h"

class TalentTree : public Singleton<TalentTree> {
public:
    // The board opens, and its talents act, above this stored level.
    static constexpr int kUnlockLevel = 10;
    static constexpr const char* kAllFull = "All of talent is full!!!";
    static constexpr double kHopTime = 0.2;

    std::vector<TalentItem> talentItems;
    std::vector<engine::Ref<TalentSkill>> talentSkills;
    int level = 1; // the next talent point
    int coin = 0;  // its price
    engine::Ref<engine::SceneObject> g_Upgrade;
    engine::Ref<engine::SceneObject> g_CantUpgrade;
    engine::Ref<engine::SceneObject> g_NotEnoughCoin;
    engine::Ref<engine::SceneObject> curBtnState;
    engine::Ref<engine::Text> txt_Cost;
    engine::Ref<engine::Text> txt_NotEnoughCoin;
    engine::Ref<engine::SceneObject> anim; // the result popup
    engine::Ref<engine::Image> img_icon;
    engine::Ref<engine::Text> txt_level;
    engine::Ref<engine::Text> txt_title;
    engine::Ref<engine::Text> txt_description;
    engine::Ref<engine::Text> txt_statBefore;
    engine::Ref<engine::Text> txt_statAfter;
    engine::Ref<engine::SceneObject> tf_Highlight; // its parent is the roulette layer
    engine::Ref<TalentSkill> current;

    static inline bool m_Active = false;

    // Whether the board is open to a player at this stored level.
    static bool Unlocked(int storedLevel) { return storedLevel > kUnlockLevel; }
    // m_Active from the current stored level: a won level 10 switches the talents on for the next battle.
    static void SyncActive();

    // 0 when not learnt, else (origin + step x stored level) / 100; read from the store on every call.
    float GetTalentPercentageValue(TreeType t) const;
    // 0 when not learnt, else origin + step x stored level.
    float GetTalentUnitValue(TreeType t) const;
    // The same values for readers that need no board: the scene's tree when there is one, else the
    // configured items. Neither looks at m_Active.
    static float PercentageValue(TreeType t);
    static float UnitValue(TreeType t);
    // The stored level of talent t (-1 not learnt), within -1 ... its MaxLevel.
    int StoredLevel(int t) const;

    void InitTree();
    void BtnUpgrade();
    void UpdateCost();
    // 1000 x the price step of point n; points past the table keep the last step.
    static int Cost(int n);
    void OpenDescript(TalentSkill* node);
    void CloseDescript();
    void BtnClose();
    void BtnUpgradeState(engine::SceneObject* look);
    // The value at display level d with its unit ("15%", "3").
    std::string GetValue(int id, int displayLevel) const;
    static std::string GetStatType(TreeType t);
    void SetResult(int id, int n);
    void UpgradeSkill(int id, int n);

    const TalentItem* Item(int id) const;
    // The roulette is running (the back key is off).
    bool Rolling() const { return rolling_; }
    // The talent the last purchase raised, -1 before any.
    int LastPicked() const { return lastPicked_; }

    void OnCreate() override;
    void OnDisable() override;
    // The flag belongs to the scene's board: gone with it.
    void OnDestroy() override;

private:
    engine::Routine IEAnimAction(int target, int storedLevel);
    void MoveHighlight(int node);

    bool rolling_ = false;
    int lastPicked_ = -1;
    engine::RoutineHandle roulette_;
};
