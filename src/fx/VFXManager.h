#pragma once
// Keeps pre-made copies of the battle's short effects (hit sparks, melee slashes, explosions and the
// coins that jump out of hit enemies) and shows a free copy where asked, for a fixed time, so no effect
// is made during a battle. A copy is free while inactive; the search runs from the first copy, and a
// request that finds none free is dropped. Also holds the mana-boost glow, the unit-upgrade burst and the
// UI coins that fly to the gold counter.
//
// The melee and explosion kinds are drawn from the manager's own generator: effects never change the
// game's random sequence.
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Random.h"
#include "engine/ui/RectTransform.h"
#include "fx/CoinAnim.h"
#include "fx/CoinClaimEffect.h"
#include "fx/EffectController.h"

class VFXManager : public Singleton<VFXManager> {
public:
    static constexpr float kHitTime = 0.3f;
    static constexpr float kMeleeTime = 2.0f;
    static constexpr float kExplodeTime = 2.0f;

    // Templates (scene content); the pools are copies of them.
    EffectController* hit = nullptr;
    std::vector<EffectController*> hitPool;
    int hitPoolSize = 70;
    CoinAnim* coin = nullptr;
    std::vector<CoinAnim*> coinPool;
    std::vector<EffectController*> expldEfct;
    std::vector<std::vector<EffectController*>> expldPool;
    int expldMaxPool = 20;
    std::vector<EffectController*> meleeEfct;
    std::vector<std::vector<EffectController*>> meleePool;
    int meleeMaxPool = 20;
    engine::Ref<EffectController> manaBoost;
    engine::Ref<EffectController> upgradeUnit;

    // UI coins that fly from a coin's screen point to the gold counter: each has its own start point,
    // moved to the coin before it flies; all share the end point.
    std::vector<engine::Ref<CoinClaimEffect>> claimCoins;
    engine::Ref<engine::RectTransform> tf_ClaimArea;   // the full-canvas parent of the claim coins
    engine::Ref<engine::RectTransform> tf_GoldCounter; // where they land

    void EnableEffect(const engine::Vec3& position);
    void EnableMeleeEffect(const engine::Vec3& position);
    void EnableExplodeEffect(const engine::Vec3& position);
    void EnableCoinAnim(const engine::Vec3& position);
    void SetManaBoostActive();
    void SetManaBoostDeactive();
    // The upgrade burst played again from the start over the given UI element (the upgraded card).
    void PlayUpgrade(const engine::RectTransform* over);

    // Shown copies, for scripts and tests.
    int ActiveHits() const;
    int ActiveMelee() const;
    int ActiveExplosions() const;
    int ActiveCoins() const;
    int ActiveClaimCoins() const;

    // The scene's manager, never made on demand (a bare test field has none).
    static VFXManager* Existing();
    engine::Random& Rng() { return rng_; }

    // Builds the pools from the templates (once, when the manager is created).
    void CreatePools();
    void OnCreate() override;

private:
    template <class T> static T* FirstFree(const std::vector<T*>& pool);
    EffectController* FromRandomKind(std::vector<std::vector<EffectController*>>& pools);
    void LaunchClaimCoin(const engine::Vec3& world);

    engine::Random rng_{0x5EEDF00Dull};
};
