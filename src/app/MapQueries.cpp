/*
 * Answers script queries about the world map and builds its section of the state dump, both from
 * the WorldMap in the current scene. Each answer looks the map up again through Map(), so no
 * pointer is kept across a scene change. Without a map a query returns no value, while the dump
 * section is JSON null. Both share Bars and StateName, so they print the same text.
 */
#include "app/MapQueries.h"

#include <cmath>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/NumberText.h"
#include "rewards/WorldMap.h"

namespace {

WorldMap* Map() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<WorldMap>();
}

const char* StateName(DestinationState s) {
    switch (s) {
    case DestinationState::LOCK:
        return "LOCK";
    case DestinationState::WAR:
        return "WAR";
    case DestinationState::OCCUPIED:
        return "OCCUPIED";
    case DestinationState::WARING:
        return "WARING";
    }
    return "LOCK";
}

// A fill to three decimals, as short as it goes ("0.4", "0.111").
std::string FillText(const ProcessWorldMap* bar) {
    // A missing bar counts as 0. Rounding before printing turns 0.11111 into 0.111.
    const float fill = bar ? bar->Fill() : 0.0f;
    return engine::GeneralText(std::round(fill * 1000.0f) / 1000.0f);
}

// The lose bar's fill, then the win bar's: "0.4,0.5".
std::string Bars(const WorldMap& m) {
    return FillText(m.Bar(WorldMap::kLoseBar)) + "," + FillText(m.Bar(WorldMap::kWinBar));
}

nlohmann::json States(const WorldMap& m) {
    nlohmann::json out = nlohmann::json::array();
    // An empty slot still adds "", so that position K here matches `map.state.K`.
    for (const auto& d : m.destinations)
        out.push_back(d ? StateName(d->state) : "");
    return out;
}

} // namespace

nlohmann::json WorldMapJson() {
    const WorldMap* m = Map();
    if (!m) return nullptr;
    engine::Vec3 marker{0.0f};
    // Without a local point the marker stays at 0, 0.
    if (m->localPoint) marker = m->localPoint->transform().LocalPosition();
    return {
        {"area", m->currentMap},
        {"bars", Bars(*m)},
        {"open", m->IsOpen()},
        {"newmap", m->newmap},
        {"flying", m->Flying()},
        {"states", States(*m)},
        {"marker", {marker.x, marker.y}},
    };
}

void AddMapQueries(ScriptRunner& runner) {
    runner.AddQuery("map.", [](const std::string& what) -> std::optional<nlohmann::json> {
        const WorldMap* m = Map();
        if (!m) return std::nullopt;
        if (what == "area") return m->currentMap;
        if (what == "bars") return Bars(*m);
        if (what == "open") return m->IsOpen();
        if (what == "newmap") return m->newmap;
        if (what == "flying") return m->Flying();
        if (what.starts_with("state.")) {
            const auto k = engine::ParseInt(what.substr(6));
            // K must parse and lie within the list: with six destinations 0 to 5 pass, while 6 and
            // -1 give no value.
            if (!k || *k < 0 || *k >= static_cast<int>(m->destinations.size())) return std::nullopt;
            const auto& d = m->destinations[static_cast<size_t>(*k)];
            return d ? StateName(d->state) : "";
        }
        return std::nullopt;
    });
    runner.AddDumpSection("map", WorldMapJson);
}
