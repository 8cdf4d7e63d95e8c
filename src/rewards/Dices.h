#pragma once
// The dice bonus: at the fight press one die per hero class in the formation is thrown onto the table;
// once they have settled the top faces are read, that many extra heroes of each die's class fly onto the
// field, and the battle-begin sequence starts.
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Dice;
class WeaponInventory;

class Dices : public Singleton<Dices> {
public:
    static constexpr double kFlyTime = 2.0;
    static constexpr double kReadTime = 0.8;
    static constexpr float kThrowSpeed = -60.0f;
    static constexpr int kTutorLevels = 3;

    // By class index (UnitClass).
    std::vector<Dice*> dices;
    // The formation slots; the hero equipment slots of the inventory unless the scene sets them.
    std::vector<WeaponInventory*> weaponInventories;
    std::vector<engine::Ref<engine::SceneObject>> tf_Dices;
    std::vector<engine::Ref<engine::SceneObject>> tf_RollingDices;
    // Values read in the current throw, in reading order.
    std::vector<int> m_DiceValues;
    int IndexCharacter = 0;
    // The panel that shows the faces read, one picture per die ("img_DiceValue" + value), with the heroes
    // they bring.
    engine::Ref<engine::SceneObject> g_DicePanel;
    std::vector<engine::Ref<engine::Image>> img_DiceValues;
    engine::Ref<engine::Text> txt_DiceHeroes;
    static constexpr double kPanelShown = 3.3;

    // Ignored for a negative or unknown class.
    void UnlockCharacter(int classIndex, bool flag);
    void CheckDices();
    void RollDices();
    // The formation slot of the only equipped hero; -1 with none or several.
    int OnlyHaveOneCharacter() const;
    int CalculateDiceAmount() const;
    // Reads every shown die into m_DiceValues, then applies the throw kReadTime later.
    void Pause();
    // Sends value x ratio heroes for every thrown die, hides the dice and starts the battle-begin sequence.
    void Result(int ratio);
    // Between the fight press and the result.
    bool Rolling() const { return rolling_; }

    // The scene's dice, never made on demand (a bare inventory test has none).
    static Dices* Existing();

private:
    std::vector<WeaponInventory*> Formation() const;
    void ShowPanel();
    bool rolling_ = false;
};
