/*
 * Lets scripts read the open popups and the texts on screen. The hud queries and the dump section
 * build the same object through UiJson, so a key added there appears in both.
 */
#include "app/UiCommands.h"

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "ui/BackKey.h"
#include "ui/MessNotice.h"
#include "ui/UIManager.h"

namespace {

// Null when no engine is current or the scene holds no T, so callers must test the result.
template <class T> T* Existing() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<T>();
}

// Without a BackKey this is an empty array, not null, the same as when no popup is open.
nlohmann::json Popups() {
    nlohmann::json names = nlohmann::json::array();
    if (BackKey* k = Existing<BackKey>())
        for (const auto& n : k->PopupNames())
            names.push_back(n);
    return names;
}

// A missing text reads as "", so a script cannot tell it from an empty one.
std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text : std::string();
}

nlohmann::json UiJson() {
    UIManager* ui = Existing<UIManager>();
    if (!ui) return nullptr;
    // The shop texts are lists; the first entry stands for the whole list, and an empty list gives
    // "".
    return {{"popups", Popups()},
            {"level", TextOf(ui->levelTxt)},
            {"gold", ui->txt_GoldInShop.empty() ? std::string() : TextOf(ui->txt_GoldInShop.front())},
            {"gem", ui->txt_GemInShop.empty() ? std::string() : TextOf(ui->txt_GemInShop.front())},
            {"mana", ui->manaBar ? ui->manaBar->FillAmount() : 0.0f},
            {"timer", TextOf(ui->txt_LvTime)},
            {"freeGem", ui->g_FreeGemShop && ui->g_FreeGemShop->ActiveSelf() ? 1 : 0},
            {"notice", MessNotice::LastNotice()}};
}

} // namespace

void AddUiCommands(ScriptRunner& runner) {
    runner.AddQuery("popups", [](const std::string& rest) -> std::optional<nlohmann::json> {
        if (!rest.empty()) return std::nullopt;
        return Popups();
    });
    runner.AddQuery("hud.", [](const std::string& field) -> std::optional<nlohmann::json> {
        nlohmann::json all = UiJson();
        // Null from UiJson (no UIManager) and an unknown field both end as no answer.
        if (!all.is_object() || !all.contains(field)) return std::nullopt;
        return all[field];
    });
    runner.AddDumpSection("ui", UiJson);
}
