#pragma once
// The rating prompt's parts: the five stars that light up to the one pressed, and the submit controls
// (a full rating opens the store page, a lower one only closes the prompt); both never ask again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

enum class RateSubmit : int { RATE_FULL = 0, RATE_NOTFULL = 1 };

class RateStar : public engine::Component {
public:
    static constexpr float m_Rated = 1.0f;
    static constexpr float m_NotRated = 0.2f;

    void OnEnable() override;
    void OnDisable() override;
    // The press: every star hears how many are lit.
    void Press();
    void SetHowManyRateStar(int starNo);

    int m_StarNo = 1;
    engine::Ref<engine::Image> img_Star;
    engine::Ref<engine::Button> btn;
};

class Btn_SubmitRate : public engine::Component {
public:
    void Click();

    RateSubmit rateSubmit = RateSubmit::RATE_NOTFULL;
    engine::Ref<engine::Button> btn;
};

// Which submit control the prompt offers: the full one from kFullFrom lit stars on.
class RateUsChoice : public engine::Component {
public:
    static constexpr int kFullFrom = 4;

    void OnEnable() override;
    void OnDisable() override;
    void SetHowManyRateStar(int starNo);

    engine::Ref<engine::SceneObject> g_SubmitFull;
    engine::Ref<engine::SceneObject> g_SubmitNotFull;
    int lit = 0;
};
