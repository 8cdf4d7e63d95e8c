/*
 * Fits a canvas into the screen at one uniform scale with centred bars and converts points both
 * ways; mapping and world position are worked out on each call, so they follow a resized screen or
 * a moving followed object.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiTriggerSystem.h"

namespace engine {

CanvasMapping CanvasMapping::For(Resolution screen, Vec2 canvasSize) {
    CanvasMapping m;
    m.canvasSize = canvasSize;
    m.screenSize = {static_cast<float>(std::max(screen.width, 1)),
                    static_cast<float>(std::max(screen.height, 1))};
    // The smaller ratio keeps the whole canvas visible: 1080x1920 in 720x1440 gives min(0.667,
    // 0.75) = 0.667 and an offset of (0, 80).
    m.scale = std::min(m.screenSize.x / canvasSize.x, m.screenSize.y / canvasSize.y);
    m.offset = (m.screenSize - canvasSize * m.scale) * 0.5f;
    return m;
}

Vec2 CanvasMapping::ScreenToCanvas(Vec2 screenPx) const {
    Vec2 p = (screenPx - offset) / scale;
    return {p.x, canvasSize.y - p.y};
}

Vec2 CanvasMapping::CanvasToScreen(Vec2 canvasPoint) const {
    Vec2 flipped{canvasPoint.x, canvasSize.y - canvasPoint.y};
    return flipped * scale + offset;
}

CanvasMapping Canvas::Mapping() const {
    return CanvasMapping::For(Screen::Size(), size);
}

void Canvas::OnCreate() {
    if (Scene* s = Owner().GetScene()) {
        s->GetEngine().System<Input>();
        s->GetEngine().System<UiTriggerSystem>();
    }
}

Vec3 Canvas::WorldPosition() const {
    if (SceneObject* f = follow.Get()) return f->transform().Position() + followOffset;
    return transform().Position();
}

} // namespace engine
