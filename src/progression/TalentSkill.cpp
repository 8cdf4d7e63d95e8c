/*
 * Displays one talent of the board from its stored level and the item its tree holds for the ID.
 * Initialize supplies the tree and must come first: until then UpdateUI and OnClick do nothing.
 */
#include "progression/TalentSkill.h"

#include "progression/TalentTree.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
} // namespace

bool TalentSkill::IsMaxLevel() const {
    const TalentItem* item = parent ? parent->Item(ID) : nullptr;
    return item && level >= item->MaxLevel();
}

void TalentSkill::Initialize(TalentTree* tree, int id, int storedLevel) {
    parent = tree;
    ID = id;
    level = storedLevel;
    UpdateUI();
}

void TalentSkill::UpdateUI() {
    // A level below 0 leaves the picture and texts untouched.
    if (level < 0 || !parent) return;
    const TalentItem* item = parent->Item(ID);
    if (!item) return;
    if (img_Avt) {
        img_Avt->sprite = item->icon;
        img_Avt->color = {1, 1, 1, 1};
    }
    // Stored level 0 reads "LV 1"; with a MaxLevel of 9, stored level 9 reads "Max".
    SetText(txt_Level, IsMaxLevel() ? "Max" : "LV " + std::to_string(level + 1));
    SetText(txt_Title, item->typeName);
    SetText(txt_DescriptionTitle, item->typeName);
    SetText(txt_Description, item->desciption + " + " + parent->GetValue(ID, level + 1));
}

void TalentSkill::OnClick() {
    if (parent) parent->OpenDescript(this);
}

void TalentSkill::SetActiveDescript(bool shown) {
    if (g_Descript) g_Descript->SetActive(shown);
}
