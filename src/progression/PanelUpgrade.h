#pragma once
// The upgrade popup's panel: every time it is shown the cards are read again, since gold and heroes
// change while it is closed. Its skill image opens a box with the hero's skill; from level 4 a pointer
// shows it until it has been pressed once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/PanelTutorial.h"

class PanelUpgrade : public engine::Component {
public:
    static constexpr int kLastLevelWithoutSkillHint = 3;

    engine::Ref<engine::SceneObject> img_Skill;
    engine::Ref<engine::SceneObject> g_Description;
    engine::Ref<engine::Text> txt_Description;
    engine::Ref<PanelTutorial> panelTutorial;
    // Where the skill image sits while the pointer shows, above the pointer's dim.
    engine::Ref<engine::SceneObject> tf_SkillTutorial;

    void SetUpgradeSkillImg(int classType, const std::string& description);
    void DisplaySkillDescription();
    bool SkillHintShowing() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SkillTutorialCheck();
    void MoveSkillImage(engine::SceneObject* parent);
    engine::Ref<engine::SceneObject> skillHome_;
};
