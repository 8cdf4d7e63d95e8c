#pragma once
// The rating prompt over the win screens: five stars that light up to the one pressed, a submit
// control that goes to the store from four stars on (Btn_SubmitRate_0, full) and only thanks below
// (Btn_SubmitRate_1, not full), and the close X.
namespace engine {
class Scene;
}

namespace RatingScreen {
void Build(engine::Scene& scene);
}
