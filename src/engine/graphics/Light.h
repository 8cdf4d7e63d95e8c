#pragma once
// The scene's sun and ambient light. The renderer lights the scene with the first enabled light on an
// active object; without one it uses these defaults.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    // Towards the sun, in world space (normalised when drawn).
    Vec3 towardsSun = Vec3(-0.45f, 0.85f, -0.35f);
    Vec3 sunColor{0.48f};
    // Light from above and from below; faces in between mix the two.
    Vec3 skyAmbient{0.58f};
    Vec3 groundAmbient{0.40f};

    static Light* Main();
};

} // namespace engine
