#pragma once
// A progress bar through the current world-map area, between the area's picture and the next one's.
// The lose popup's bar follows every change at once; the win popup's bar keeps the change for when
// it is shown, and then fills up to it step by step.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

class ProcessWorldMap : public engine::Component {
public:
    enum class UI { Lose = 0, Win = 1 };

    static constexpr int kSteps = 40;
    static constexpr double kStepTime = 0.017;
    static constexpr float kPointHeight = 50.0f;

    engine::Ref<engine::Image> begin;
    engine::Ref<engine::Image> end;
    engine::Ref<engine::Image> process;
    engine::Ref<engine::SceneObject> point;
    // Half the track's length, and how far from the centre the marker may go.
    float length = 250.0f;
    float lengthPoint = 250.0f;
    float curFill = 0.0f;
    float tarFill = 0.0f;
    engine::Ref<engine::SceneObject> buttonHide;
    UI ui = UI::Lose;

    void UpdateUI(const std::string& beginPicture, const std::string& endPicture, float fill);
    void UpdateProcess(float fill);
    float Fill() const;
    bool Filling() const;

    void OnEnable() override;

private:
    void SetFill(float fill);
    engine::Routine IEFill();
    engine::RoutineHandle filling_;
};
