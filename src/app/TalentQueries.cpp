/*
 * Answers script questions about the talent board, finding the tree afresh for each one.
 * Board-wide words are matched first; anything else must be a talent and a field joined by a dot,
 * or it gets no answer.
 */
#include "app/TalentQueries.h"

#include <string>

#include "app/ScriptRunner.h"
#include "core/FindOnly.h"
#include "progression/TalentTree.h"

namespace {
TalentTree* Tree() {
    return FindOnly<TalentTree>::Get();
}
} // namespace

void AddTalentQueries(ScriptRunner& runner) {
    runner.AddQuery("talent.", [](const std::string& what) -> std::optional<nlohmann::json> {
        TalentTree* tree = Tree();
        // This flag is static, so it is answered before the check that a tree exists.
        if (what == "active") return TalentTree::m_Active;
        if (!tree) return std::nullopt;
        if (what == "cost") return TalentTree::Cost(tree->level);
        if (what == "level") return tree->level;
        if (what == "rolling") return tree->Rolling();
        if (what == "picked") return tree->LastPicked();
        // Splitting at the last dot turns "0.level" into talent "0" and field "level". A negative
        // index means no such talent.
        const size_t dot = what.rfind('.');
        if (dot == std::string::npos) return std::nullopt;
        const int t = TreeTypeIndex(what.substr(0, dot));
        if (t < 0) return std::nullopt;
        const std::string field = what.substr(dot + 1);
        const auto type = static_cast<TreeType>(t);
        if (field == "level") return tree->StoredLevel(t);
        // Percentage talents as their percent (15 for 15 %), the others as their plain number: both are
        // origin + step x stored level.
        if (field == "value") return tree->GetTalentUnitValue(type);
        return std::nullopt;
    });
}
