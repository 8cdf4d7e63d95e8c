/*
 * Searches the current scene in creation order for an enabled light; without an engine the answer
 * is null.
 */
#include "engine/graphics/Light.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Light* Light::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Light* l : Engine::Current().GetScene().FindAll<Light>(false))
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

} // namespace engine
