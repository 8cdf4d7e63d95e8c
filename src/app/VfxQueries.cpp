/*
 * Answers script queries with counts read from the VFXManager at the moment of asking.
 */
#include "app/VfxQueries.h"

#include <string>

#include "app/ScriptRunner.h"
#include "fx/VFXManager.h"

void AddVfxQueries(ScriptRunner& runner) {
    runner.AddQuery("vfx.", [](const std::string& field) -> std::optional<nlohmann::json> {
        const VFXManager* vfx = VFXManager::Existing();
        // This comes before the field is checked, so even a misspelt name gives null here; nullopt
        // needs a manager.
        if (!vfx) return nlohmann::json(nullptr);
        // Claim coins stay out of the sum: 2 hits, 1 melee, 0 explosions and 3 coins give 6.
        if (field == "active")
            return vfx->ActiveHits() + vfx->ActiveMelee() + vfx->ActiveExplosions() + vfx->ActiveCoins();
        if (field == "hit") return vfx->ActiveHits();
        if (field == "melee") return vfx->ActiveMelee();
        if (field == "explode") return vfx->ActiveExplosions();
        if (field == "coin") return vfx->ActiveCoins();
        if (field == "claim") return vfx->ActiveClaimCoins();
        if (field == "manaBoost") return vfx->manaBoost && vfx->manaBoost->IsActive() ? 1 : 0;
        if (field == "upgrade") return vfx->upgradeUnit && vfx->upgradeUnit->IsActive() ? 1 : 0;
        return std::nullopt;
    });
}
