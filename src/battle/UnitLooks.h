#pragma once
// What sets the eight classes apart on the field besides their colour: body proportions and the
// pieces each body model wears or holds (hat, helmet, mask, shield, gun). The pieces are plain
// shapes under the model, so they follow the joint they sit at and show with their prestige model.
#include "battle/UnitClass.h"

namespace engine {
class SceneObject;
}

class UnitLooks {
public:
    // Body width over the common body's width: Sumo wide, Ninja slim.
    static float WidthFactor(UnitClass c);
    // Adds the class's pieces to a body model of the given body height (model space) and width factor.
    static void AddPieces(engine::SceneObject& model, UnitClass c, float bodyHeight);
    // Gives every piece material its colour (idempotent).
    static void Define();
};
