/*
 * Serves requests for battle effects from pools of hidden copies filled at creation. A request
 * takes the first inactive copy, moves it and then enables it for its time; for pooled copies the
 * active flag is the record of use, so nothing has to be handed back. Melee and explosion requests
 * first draw a kind. A coin request also sends a UI coin to the gold counter, turning the world
 * point into canvas coordinates.
 */
#include "fx/VFXManager.h"

#include "core/FindOnly.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

VFXManager* VFXManager::Existing() {
    if (VFXManager* live = CachedInstance()) return live;
    return FindOnly<VFXManager>::Get();
}

void VFXManager::OnCreate() {
    CreatePools();
}

namespace {
template <class T> T* Copy(engine::Scene& scene, T* tmpl) {
    // A null template adds no copies, so its pool stays empty and requests for it are dropped.
    if (!tmpl) return nullptr;
    // The copy runs its creation and enable hooks here, then waits hidden until asked for.
    T* copy = scene.Instantiate(*tmpl);
    copy->Owner().SetActive(false);
    return copy;
}

template <class T> void Fill(engine::Scene& scene, std::vector<T*>& pool, T* tmpl, int count) {
    // Drops the pointers only: copies from an earlier fill stay in the scene, so the pools are
    // built once per manager.
    pool.clear();
    for (int k = 0; k < count; ++k)
        if (T* copy = Copy(scene, tmpl)) pool.push_back(copy);
}

template <class T> int CountShown(const std::vector<T*>& pool) {
    int n = 0;
    for (const T* c : pool)
        if (c && c->Owner().ActiveSelf()) ++n;
    return n;
}
} // namespace

void VFXManager::CreatePools() {
    engine::Scene& scene = *Owner().GetScene();
    Fill(scene, hitPool, hit, hitPoolSize);
    Fill(scene, coinPool, coin, hitPoolSize);
    // Sized to the templates first so that pool i belongs to template i, even when one is null and
    // its pool stays empty. With the default sizes, three melee and two explosion kinds give 70 +
    // 70 + 60 + 40 = 240 copies.
    expldPool.assign(expldEfct.size(), {});
    for (size_t i = 0; i < expldEfct.size(); ++i)
        Fill(scene, expldPool[i], expldEfct[i], expldMaxPool);
    meleePool.assign(meleeEfct.size(), {});
    for (size_t i = 0; i < meleeEfct.size(); ++i)
        Fill(scene, meleePool[i], meleeEfct[i], meleeMaxPool);
}

template <class T> T* VFXManager::FirstFree(const std::vector<T*>& pool) {
    for (T* c : pool)
        if (c && !c->Owner().ActiveSelf()) return c;
    return nullptr;
}

EffectController* VFXManager::FromRandomKind(std::vector<std::vector<EffectController*>>& pools) {
    // No kinds means no range to draw an index from.
    if (pools.empty()) return nullptr;
    // Only the drawn kind is tried: with its copies all busy the request shows nothing.
    return FirstFree(pools[static_cast<size_t>(rng_.Index(pools.size()))]);
}

void VFXManager::EnableEffect(const engine::Vec3& position) {
    EffectController* e = FirstFree(hitPool);
    if (!e) return;
    e->SetPos(position);
    e->EnableEffect(kHitTime);
}

void VFXManager::EnableMeleeEffect(const engine::Vec3& position) {
    EffectController* e = FromRandomKind(meleePool);
    if (!e) return;
    e->SetPosFix(position);
    e->EnableEffect(kMeleeTime);
}

void VFXManager::EnableExplodeEffect(const engine::Vec3& position) {
    EffectController* e = FromRandomKind(expldPool);
    if (!e) return;
    e->SetPosFix(position);
    e->EnableEffect(kExplodeTime);
}

void VFXManager::EnableCoinAnim(const engine::Vec3& position) {
    // The two coins are asked for separately: with the pool all busy the UI coin can still fly.
    if (CoinAnim* c = FirstFree(coinPool)) c->SetOriginPos(position);
    LaunchClaimCoin(position);
}

void VFXManager::LaunchClaimCoin(const engine::Vec3& world) {
    if (!tf_ClaimArea || !tf_GoldCounter) return;
    CoinClaimEffect* free = nullptr;
    for (const auto& c : claimCoins) {
        // A coin without a start point is passed over, since that point is moved below.
        if (c && !c->IsShown() && c->tf_Start) {
            free = c.Get();
            break;
        }
    }
    if (!free) return;
    engine::Camera* cam = engine::Camera::Main();
    auto* canvas = tf_ClaimArea->Owner().GetComponentInParent<engine::Canvas>();
    if (!cam || !canvas) return;
    const engine::Resolution r = engine::Screen::Size();
    const engine::Vec3 px =
        cam->WorldToScreenPoint(world, {static_cast<float>(r.width), static_cast<float>(r.height)});
    if (px.z <= 0.0f) return; // behind the camera: no screen point to fly from
    // Anchored positions are taken here from the canvas centre, so half the size comes off: on a
    // 1000 by 600 canvas the point (700, 400) becomes (200, 100).
    const engine::Vec2 half = canvas->size * 0.5f;
    free->tf_Start->SetAnchoredPosition(canvas->ScreenToCanvas({px.x, px.y}) - half);
    if (free->tf_End) free->tf_End->SetAnchoredPosition(tf_GoldCounter->CanvasRect().Center() - half);
    // Shown last, after the end points are moved, so whatever runs on enabling finds them in
    // place.
    free->Owner().SetActive(true);
}

void VFXManager::SetManaBoostActive() {
    if (manaBoost) manaBoost->EnableEffect();
}

void VFXManager::SetManaBoostDeactive() {
    if (manaBoost) manaBoost->DisableEffect();
}

void VFXManager::PlayUpgrade(const engine::RectTransform* over) {
    if (!upgradeUnit) return;
    auto* self = upgradeUnit->GetComponent<engine::RectTransform>();
    auto* canvas = upgradeUnit->Owner().GetComponentInParent<engine::Canvas>();
    // Without a card or a canvas the burst still plays, where it last stood.
    if (over && self && canvas) self->SetAnchoredPosition(over->CanvasRect().Center() - canvas->size * 0.5f);
    upgradeUnit->EnableEffectUpgrade();
    upgradeUnit->Active();
}

int VFXManager::ActiveHits() const {
    return CountShown(hitPool);
}

int VFXManager::ActiveMelee() const {
    int n = 0;
    for (const auto& pool : meleePool)
        n += CountShown(pool);
    return n;
}

int VFXManager::ActiveExplosions() const {
    int n = 0;
    for (const auto& pool : expldPool)
        n += CountShown(pool);
    return n;
}

int VFXManager::ActiveCoins() const {
    return CountShown(coinPool);
}

int VFXManager::ActiveClaimCoins() const {
    int n = 0;
    for (const auto& c : claimCoins)
        if (c && c->IsShown()) ++n;
    return n;
}
