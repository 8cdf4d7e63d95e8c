/*
 * Keeps the upgrade popup's skill image, its text box and the one-time pointer in step. Showing
 * the panel refreshes the cards, decides whether the pointer is due, closes the box and loads
 * class 0; after that the hub's event changes the skill until the panel is hidden. While the
 * pointer shows, the image sits under another parent, and the first press stores DataKey::m_Skill,
 * which ends the hint and sends the image home.
 */
#include "progression/PanelUpgrade.h"

#include "core/UIEvent.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "game/DataKey.h"
#include "game/DataManager.h"
#include "progression/AbilityText.h"
#include "progression/UpgradeManager.h"
#include "ui/Tutorial.h"

namespace {
engine::KeyValueStore& Store() {
    return engine::Engine::Current().Store();
}

engine::RectTransform* RectOf(engine::SceneObject* o) {
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// An element's place under its panel, in the panel's own units (the panel scales as it opens).
engine::Vec2 OffsetIn(engine::SceneObject* o, const engine::SceneObject* panel) {
    engine::Vec2 sum(0.0f);
    // The panel's own position is left out, and parents without a RectTransform add nothing.
    for (; o && o != panel; o = o->Parent())
        if (engine::RectTransform* rt = RectOf(o)) sum += rt->AnchoredPosition();
    return sum;
}
} // namespace

void PanelUpgrade::OnEnable() {
    if (UpgradeManager* m = UpgradeManager::Instance()) m->RefreshAll();
    SkillTutorialCheck();
    if (g_Description) g_Description->SetActive(false);
    SetUpgradeSkillImg(0, AbilityText::Description(0));
    if (UIEvent* hub = UIEvent::Instance())
        hub->OnSetUpgradePanelSkill.Add(this, &PanelUpgrade::SetUpgradeSkillImg);
}

void PanelUpgrade::OnDisable() {
    if (UIEvent* hub = UIEvent::CachedInstance())
        hub->OnSetUpgradePanelSkill.Remove(this, &PanelUpgrade::SetUpgradeSkillImg);
}

void PanelUpgrade::SkillTutorialCheck() {
    DataManager* data = DataManager::Instance();
    if (!Tutorial::m_Offered || !data || data->GetCurrentLevel() <= kLastLevelWithoutSkillHint) return;
    if (Store().HasKey(DataKey::m_Skill)) return;
    if (!panelTutorial) return;
    panelTutorial->Owner().SetActive(true);
    MoveSkillImage(tf_SkillTutorial.Get());
    UIEvent::SetupTutorial(TUTORIAL::TUT_UNITSKILL);
}

bool PanelUpgrade::SkillHintShowing() const {
    return panelTutorial && panelTutorial->Owner().ActiveInHierarchy();
}

// Keeps the image where it is on the screen while it changes parent.
void PanelUpgrade::MoveSkillImage(engine::SceneObject* parent) {
    engine::SceneObject* image = img_Skill.Get();
    // Reopening the panel with the hint still pending stops here, as does a first press when the
    // image was never moved (skillHome_ is null).
    if (!image || !parent || image->Parent() == parent) return;
    // Recorded on the first move only; overwriting it later could make the pointer's holder the
    // home.
    if (!skillHome_) skillHome_ = image->Parent();
    // Measured before SetParent, which changes the chain being summed. An image at (140, 10) in
    // the panel, moved under a parent at (90, -20), gets (50, 30).
    const engine::Vec2 at = OffsetIn(image, &Owner());
    image->SetParent(parent, false);
    if (engine::RectTransform* rt = RectOf(image)) rt->SetAnchoredPosition(at - OffsetIn(parent, &Owner()));
}

void PanelUpgrade::SetUpgradeSkillImg(int classType, const std::string& description) {
    if (!img_Skill) return;
    bool locked = false;
    if (DataManager* data = DataManager::Instance(); data && data->unitData) {
        const auto& records = data->unitData->unitLvData;
        // The negative test comes before the cast, which would turn -1 into a huge index. Without
        // unit data the image stays visible.
        locked = classType < 0 || static_cast<size_t>(classType) >= records.size() ||
                 records[static_cast<size_t>(classType)].presLv <= 0;
    }
    img_Skill->SetActive(!locked);
    if (txt_Description) txt_Description->text = description;
}

void PanelUpgrade::DisplaySkillDescription() {
    if (!Store().HasKey(DataKey::m_Skill)) {
        Store().SetInt(DataKey::m_Skill, 1);
        if (panelTutorial) panelTutorial->Owner().SetActive(false);
        MoveSkillImage(skillHome_.Get());
    }
    if (g_Description) g_Description->SetActive(!g_Description->ActiveSelf());
}
