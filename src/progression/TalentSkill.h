#pragma once
// One node of the talent board: its picture, level and title, and the description bubble it opens.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TalentTree;

class TalentSkill : public engine::Component {
public:
    engine::Ref<engine::SceneObject> tf; // where the roulette highlight lands
    engine::Ref<engine::Image> img_Avt;
    engine::Ref<engine::Text> txt_Level;
    engine::Ref<engine::Text> txt_Title;
    engine::Ref<engine::Text> txt_DescriptionTitle;
    engine::Ref<engine::Text> txt_Description;
    engine::Ref<engine::SceneObject> g_Descript;
    engine::Ref<TalentTree> parent;
    bool isLock = false;
    int ID = 0;
    int level = -1; // stored level: -1 not learnt, 0 the first level

    // At or past the item's last level (a hand-edited save may hold more).
    bool IsMaxLevel() const;
    void Initialize(TalentTree* tree, int id, int storedLevel);
    // A node not learnt keeps the look it was built with.
    void UpdateUI();
    // Opens this node's bubble (closing any other).
    void OnClick();
    void SetActiveDescript(bool shown);
};
