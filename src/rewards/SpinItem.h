#pragma once
// One prize slot of a spin wheel, and also the result display on the wheel's claim panel: its pictures,
// the hero marker and the amount, with the prize kind and number they show.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Spinner;

// The prize kind of a slot; slot i of a wheel always holds kind i.
enum class TypeItemSpin {
    Gold2 = 0,
    Hero = 1,
    Gold4 = 2,
    Gem = 3,
    Gold6 = 4,
    Item = 5,
    Gold8 = 6,
    EpicBox = 7
};

// The member name ("Gold4"), as the script queries print it.
const char* TypeItemSpinName(TypeItemSpin type);
bool IsGoldPrize(TypeItemSpin type);

class SpinItem : public engine::Component {
public:
    // The wheel the slot belongs to.
    Spinner* parent = nullptr;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::SceneObject> img_NumberHero;
    engine::Ref<engine::Text> txt_NumberGold;
    // What shows and hides with the amount (its pill or outline); the text alone when unset.
    engine::Ref<engine::SceneObject> g_NumberGold;
    TypeItemSpin type = TypeItemSpin::Gold2;
    // Gold or gem amount, item id, or 1 for the box.
    int number = 0;

    // Both pictures, the hero marker, and the amount as a plain integer, shown only when it is not 0.
    void SetContent(const std::string& iconSprite, const std::string& bgSprite, bool hero, int amount);
    // The amount text as an integer (0 when there is none or it does not read as one).
    int ShownAmount() const;
    bool HeroMarkerShown() const;
    void SetAmount(int amount);
};
