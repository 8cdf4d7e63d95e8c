#pragma once
// The loading scene's bar: it fills over at least 2.5 seconds while the game scene loads in the
// background, and lets the game scene in once both are done.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneLoadOperation;
class SceneObject;
class Text;
} // namespace engine

class Loading : public engine::Component {
public:
    static constexpr double TIMELOADING = 2.5;
    static constexpr float InitPos = -425.0f;
    static constexpr float widthMax = 850.0f;
    static constexpr float kBarHeight = 8.0f;

    engine::Ref<engine::SceneObject> rect_loading;
    engine::Ref<engine::Text> versionText;
    std::shared_ptr<engine::SceneLoadOperation> operation;
    int nextScene = 1;

    void OnStart() override;
    // The shown fill, 0 ... 1.
    float Fill() const { return fill_; }

private:
    engine::Routine LoadScene();
    void ShowFill(double timer);

    float fill_ = 0;
};
