/*
 * Lets scripts read the special reward, field by field through queries or as one JSON object. Both
 * ways find the button and the panel in the current scene at each call, so no pointer is kept
 * across a restart. A query gives no answer when its object is absent, while the JSON holds
 * whichever parts exist.
 */
#include "app/SpecialRewardQueries.h"

#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "rewards/ButtonSpecialReward.h"
#include "rewards/SpecialReward.h"

namespace {

// The scene belongs to the current engine; without one the two finders below return null as well.
engine::Scene* GameScene() {
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().GetScene() : nullptr;
}

ButtonSpecialReward* Offer() {
    engine::Scene* scene = GameScene();
    return scene ? scene->Find<ButtonSpecialReward>() : nullptr;
}

SpecialReward* Panel() {
    engine::Scene* scene = GameScene();
    return scene ? scene->Find<SpecialReward>() : nullptr;
}

// Empty slots are skipped, so an entry's position need not be its slot. An item with id 3, level
// 2, amount 10, then an empty slot, then 5, 1, 1 gives "3:2:10,5:1:1".
std::string ItemsText(const SpecialReward& panel) {
    std::string text;
    for (const auto& item : panel.items) {
        if (!item) continue;
        if (!text.empty()) text += ",";
        text +=
            std::to_string(item->id) + ":" + std::to_string(item->level) + ":" + std::to_string(item->amount);
    }
    return text;
}

} // namespace

nlohmann::json SpecialRewardJson() {
    ButtonSpecialReward* offer = Offer();
    SpecialReward* panel = Panel();
    // Null needs both to be absent; one alone still gives an object with just its own keys.
    if (!offer && !panel) return nullptr;
    nlohmann::json j = nlohmann::json::object();
    if (offer) {
        j["active"] = offer->active;
        // The offer's flag and its button's visibility are reported apart, and a missing button
        // counts as not shown.
        j["shown"] = offer->btn && offer->btn->ActiveInHierarchy();
        j["ring"] = offer->refill ? offer->refill->FillAmount() : 0.0f;
        // Without a counter these three keys are left out rather than set to zero.
        if (const TimeRefillUnit* t = offer->time.get()) {
            j["value"] = t->m_CurrentValue;
            j["timeToNextAdd"] = t->m_TimeToNextAdd;
            j["lastTimeChange"] = t->m_LastTimeChange.ToIsoString();
        }
    }
    if (panel) {
        j["panelOpen"] = panel->panel && panel->panel->ActiveSelf();
        j["claimOffered"] = panel->claim && panel->claim->ActiveInHierarchy();
        // Starts as an array, so a panel without items gives [] and not null.
        nlohmann::json items = nlohmann::json::array();
        for (const auto& item : panel->items)
            if (item) items.push_back({{"id", item->id}, {"level", item->level}, {"amount", item->amount}});
        j["items"] = items;
    }
    return j;
}

void AddSpecialRewardQueries(ScriptRunner& runner) {
    runner.AddQuery("special.", [](const std::string& field) -> std::optional<nlohmann::json> {
        if (field == "active") {
            ButtonSpecialReward* offer = Offer();
            if (!offer) return std::nullopt;
            // Given as a number, so a script compares it with 1 or 0, not with true or false.
            return offer->active ? 1 : 0;
        }
        if (field == "value") {
            ButtonSpecialReward* offer = Offer();
            if (!offer || !offer->time) return std::nullopt;
            return offer->time->m_CurrentValue;
        }
        if (field == "items") {
            SpecialReward* panel = Panel();
            if (!panel) return std::nullopt;
            return ItemsText(*panel);
        }
        return std::nullopt;
    });
}
