#pragma once
// The floating icon of an inventory drag: it takes the pressed slot's item and follows the pointer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UIUnitDrag : public engine::Component {
public:
    // The surface the icon slides on is the canvas plane of the inventory, so no layer mask is needed:
    // the pointer's canvas point is where a ray would meet it.
    int Layer = 0;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> imageBG;
    engine::Ref<engine::RectTransform> tf;
    int id = -1;
    int level = 0;
    int index_Invent = -1;
    bool stateDrop = false;
    engine::Vec3 offset{0.0f};

    void SetSprite(const std::string& sprite, int id, int level, int indexInvent);
    void SetState(bool shown);
    // The drop flag, cleared by reading it.
    bool GetState();
    int GetID() const { return id; }
    int GetLevel() const { return level; }
    int GetIndexInvent() const { return index_Invent; }
    engine::RectTransform* GetTransform();
    bool IsShown() const;

    void OnUpdate() override;

private:
    void FollowPointer();
};
