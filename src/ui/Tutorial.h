#pragma once
// The first levels' guided steps: fight (0), cast a weapon (1), upgrade a hero (2), open a loot box (3),
// merge and equip in the inventory (4). Each step is a full-screen panel of highlighted copies of the
// real controls; a copy's operation does the real action and moves the highlight on. A step shows only
// in its level and only until it has been finished once ("Tutor" + step in the store).
#include <array>
#include <string>

#include "core/ObjectPair.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class Button_Weapon;
class WeaponInventory;

class Tutorial : public engine::Component {
public:
    static constexpr int kSteps = 5;
    // The weapon step pauses the battle; its end lets it run again.
    static constexpr float kBattleTimeScale = 1.0f;

    std::array<engine::Ref<engine::SceneObject>, kSteps> g_tutors;
    ObjectPair g_fight;
    std::array<ObjectPair, 4> g_upgrades;
    std::array<ObjectPair, 4> g_Boxs;
    std::array<ObjectPair, 5> g_Inventories;
    engine::Ref<Button_Weapon> button_Weapon1;
    // Source and target slot of each drag: [0] is pressed, [1] takes the drop.
    std::array<engine::Ref<WeaponInventory>, 2> merge;
    std::array<engine::Ref<WeaponInventory>, 2> wear;
    engine::Ref<engine::SceneObject> anim_Slide_DropWeapon;
    engine::Ref<engine::SceneObject> anim_Slide_Merge;
    engine::Ref<engine::SceneObject> anim_Slide_Wear;
    engine::Ref<engine::Text> txt_coinUpGrade;
    engine::Ref<engine::Text> txt_coinUpGradeTutorial;
    engine::Ref<engine::SceneObject> tf_PanelTut;
    engine::Ref<engine::SceneObject> g_GameplayFightBtn;

    // Whether steps begin at all. Scripted runs and tests that are not about the tutorial play a save
    // as if it had been through it; the game itself always offers the tutorial.
    static inline bool m_Offered = true;

    // The scene's tutorial, found on first use; null when the scene has none.
    static Tutorial* Instance();

    // Shows the step when the stored level is `level` and the step has not been finished.
    void Begin_Tutor(int level, int step);
    // Unless already finished: hides the step and stores it as finished.
    void End_Tutor(int step);
    static bool Finished(int step);
    // The step whose panel shows, -1 when none.
    int ShowingStep() const;

    void Button_Fight();
    void Button_Weapon_Down();
    void Button_Weapon_Up();
    void Button_Upgrade();
    void Button_Upgrade_Boy();
    void Button_Upgrade_Close();
    void Button_Upgrade_Fight();
    void Button_Box_UI();
    void Button_Box_Open();
    void Button_Box_Claim();
    void Button_Box_Close();
    void Button_Inventory_Open();
    void Merge_Start_Down();
    void Merge_Start_Up();
    void Merge_Finish_Drop();
    void Merge_Finish_Claim();
    void Wear_Start_Down();
    void Wear_Start_Up();
    void Wear_Finish_Drop();
    void Button_Inventory_Close();

private:
    bool Showing(int step) const;
    void ShowStep(int step);
    void HideStep(int step);
    // The back key works again once no panel shows.
    void ReleaseBackKey() const;
};
