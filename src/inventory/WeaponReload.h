#pragma once
// The cost overlay of a weapon button: a shade over the button that shrinks as the mana pool fills up
// towards the button's cost, so the bright part rises from the bottom.
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class WeaponReload : public engine::Component {
public:
    engine::Image* image = nullptr;
    bool active = false;
    int IdWeapon = -1;
    float deltaTime = 0;
    // The item's configured cdTime; the game refills by mana, not by time.
    float timeReload = 0;

    void SetIdWeapon(int id);
    void SetCooldown(float mana, float manaNeeded);
};
