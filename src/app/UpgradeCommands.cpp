/*
 * Reports the heroes' upgrade state to scripts, for one class by query or for the whole list in
 * the dump. Both go through UnitJson, which joins the saved record of a class with its fixed
 * information and works out state, price and stats from the two. Nothing is cached, so an answer
 * follows the saved data at the time of the call.
 */
#include "app/UpgradeCommands.h"

#include "app/ScriptRunner.h"
#include "battle/UnitClass.h"
#include "battle/UnitInformation.h"
#include "engine/core/Engine.h"
#include "engine/platform/NumberText.h"
#include "game/DataManager.h"
#include "progression/UpgradeInfor.h"
#include "progression/UpgradeTalent.h"
#include "progression/UpgrdBtnStt.h"

namespace {

DataManager* Data() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<DataManager>();
}

// What the upgrade screen shows for class c: the saved progress, the displayed stats, the next price
// and the state of its upgrade control.
nlohmann::json UnitJson(const DataManager& dm, int c) {
    const auto& records = dm.unitData->unitLvData;
    // Checked before the index is used for the record or cast to UnitClass; a class outside the
    // list gives null.
    if (c < 0 || c >= static_cast<int>(records.size())) return nullptr;
    const UnitLevelData& r = records[static_cast<size_t>(c)];
    const UnitInformation& info = UnitInformation::Of(static_cast<UnitClass>(c));
    // The claim test comes first, so presLv 0 means ClaimStt whatever the level. With maxPresLv 10
    // and presLv 1, level 9 stays UpgradeStt and level 10 becomes PresStt.
    UpgrdBtnStt state = UpgrdBtnStt::UpgradeStt;
    if (r.presLv < 1) {
        state = UpgrdBtnStt::ClaimStt;
    } else if (r.level >= info.maxPresLv) {
        state = UpgrdBtnStt::PresStt;
    }
    // Claiming has its own fixed price; the other two states share the upgrade formula, which also
    // takes the talent's cost percentage.
    const int price = state == UpgrdBtnStt::ClaimStt
                          ? info.claimPrice
                          : UpgradeInfor::UpgradePriceInfor(info, *dm.unitConfigInfor, r.presLv, r.level,
                                                            UpgradeTalent::UpgradeCostPercent());
    // A hero not yet claimed shows 0 for both stats, and the formulas are not called with a presLv
    // below 1.
    const bool locked = r.presLv < 1;
    return {{"name", r.name},
            {"presLv", r.presLv},
            {"level", r.level},
            {"videoClaim", r.videoClaim},
            {"damage", locked ? 0.0f : UpgradeInfor::DmgInfor(info, r.presLv, r.level)},
            {"health", locked ? 0.0f : UpgradeInfor::HealthInfor(info, r.presLv, r.level)},
            {"price", price},
            {"state", UpgrdBtnSttName(state)}};
}

} // namespace

void AddUpgradeCommands(ScriptRunner& runner) {
    runner.AddQuery("unit.", [](const std::string& rest) -> std::optional<nlohmann::json> {
        // Splits at the first dot: "2.level" is class 2, field "level". Text without a dot gets no
        // answer.
        auto dot = rest.find('.');
        if (dot == std::string::npos) return std::nullopt;
        auto c = engine::ParseInt(rest.substr(0, dot));
        DataManager* dm = Data();
        if (!c || !dm) return std::nullopt;
        nlohmann::json all = UnitJson(*dm, *c);
        const std::string field = rest.substr(dot + 1);
        // Any key of UnitJson can be asked for, so name and videoClaim work too.
        if (!all.is_object() || !all.contains(field)) return std::nullopt;
        return all[field];
    });
    runner.AddDumpSection("units", []() -> nlohmann::json {
        DataManager* dm = Data();
        if (!dm) return nullptr;
        nlohmann::json list = nlohmann::json::array();
        // Records are added in index order, so a position in the list is the C of unit.C.
        for (size_t c = 0; c < dm->unitData->unitLvData.size(); ++c)
            list.push_back(UnitJson(*dm, static_cast<int>(c)));
        return list;
    });
}
