#pragma once
// A tab of the inventory screen: its panel and its tab image with the two looks.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

struct ButtonInventory {
    engine::Ref<engine::SceneObject> Go;
    engine::Ref<engine::Image> Img;
    std::string On;
    std::string Off;
};
