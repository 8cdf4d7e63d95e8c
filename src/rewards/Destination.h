#pragma once
// One area of the world map: its picture for war and for occupation, the flag planted once it is
// taken, and the controller that plays the fighting while it is the battlefront.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

enum class DestinationState { LOCK = 0, WAR = 1, OCCUPIED = 2, WARING = 3 };

class Destination : public engine::Component {
public:
    std::string warPicture;
    std::string occupiedPicture;
    engine::Ref<engine::SceneObject> flag;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Animator> anim;
    // What a locked area shows over its picture and what a fought one shows; either may be empty.
    engine::Ref<engine::SceneObject> g_Lock;
    engine::Ref<engine::SceneObject> g_War;

    DestinationState state = DestinationState::LOCK;

    void ChangeState(DestinationState next);
    // The flag's position in the map's plane (the parent of the areas).
    engine::Vec3 GetFlagPos() const;
};
