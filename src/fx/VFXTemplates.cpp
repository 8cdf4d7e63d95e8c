/*
 * Builds the looks of the battle effects out of simple meshes, particle bursts and tweens, and
 * wires them to the manager that shows them. EnsureRegistered ties a path to each template
 * builder; Build then loads the templates by path and hands them to a new VFXManager, whose pools
 * copy them. Helpers such as Burst and Tween add one configured component and return it for
 * further tuning. The mana glow, the upgrade burst and the claim coins are not pooled: Build makes
 * them hidden in the UI, and the glow and the coins' target need the UI manager to be there first.
 */
#include "fx/VFXTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "fx/CoinAnim.h"
#include "fx/CoinClaimEffect.h"
#include "fx/EffectController.h"
#include "fx/TweenEffect.h"
#include "fx/VFXManager.h"
#include "scenes/ui/Widgets.h"
#include "ui/UIManager.h"

namespace VFXTemplates {
namespace {

using engine::MeshShape;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The paths are the link between registering and loading, so both sides take them from here.
constexpr const char* kHitPath = "VFX/Hit";
constexpr const char* kCoinPath = "VFX/Coin";
constexpr const char* kSkillSumoPath = "VFX/SkillSumo";
std::string MeleePath(int k) {
    return "VFX/Melee" + std::to_string(k);
}
std::string ExplodePath(int k) {
    return "VFX/Explode" + std::to_string(k);
}

// A one-shot burst: everything leaves at once, then fades.
engine::ParticleSystem& Burst(SceneObject& o, int count, float speed, float life, float size, Vec4 from,
                              Vec4 to) {
    auto* ps = o.AddComponent<engine::ParticleSystem>();
    ps->burstCount = count;
    // With no steady emission and no looping, the burst is all that this system gives off. Callers
    // change the returned system where they need a narrower spread, gravity or drag.
    ps->emissionRate = 0.0f;
    ps->looping = false;
    ps->duration = 0.05f;
    ps->lifetime = life;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startColor = from;
    ps->colorOverLifetime = true;
    ps->endColor = to;
    ps->spreadDegrees = 180.0f;
    // The cap equals the burst, so a caller that raises the burst count afterwards must raise this
    // too.
    ps->maxParticles = count;
    return *ps;
}

engine::MeshRenderer& Mesh(SceneObject& o, MeshShape shape, Vec3 size, Vec4 color) {
    auto* r = o.AddComponent<engine::MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = color;
    return *r;
}

// The alphas reach only the mesh or graphic on this same object, not its children. A parent that
// just groups pieces therefore passes 1 and 1, and each piece gets a fade of its own.
TweenEffect& Tween(SceneObject& o, float duration, Vec3 fromScale, Vec3 toScale, float fromAlpha,
                   float toAlpha) {
    auto* t = o.AddComponent<TweenEffect>();
    t->duration = duration;
    t->fromScale = fromScale;
    t->toScale = toScale;
    t->fromAlpha = fromAlpha;
    t->toAlpha = toAlpha;
    return *t;
}

SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 at = Vec3(0.0f),
                   Vec3 euler = Vec3(0.0f)) {
    SceneObject* c = parent.CreateChild(name);
    c->transform().SetLocalPosition(at);
    c->transform().SetLocalEulerAngles(euler);
    return *c;
}

// A flat ring of thin tiles on the ground that widens from `from` to `to` in `time` and fades.
void ShockRing(SceneObject& parent, Vec3 at, float from, float to, float time, Vec4 color) {
    SceneObject& ring = Child(parent, "Shockwave", at);
    // The tiles sit at distance 1 from the centre, so the parent's scale is the ring's radius: the
    // larger blast, at scale 1.2, goes from 0.36 to 3.6. Height stays at 1 so the tiles do not
    // thicken, and x and z grow alike so the turned tiles are not skewed.
    Tween(ring, time, {from, 1.0f, from}, {to, 1.0f, to}, 1.0f, 1.0f);
    constexpr int kTiles = 16;
    for (int i = 0; i < kTiles; ++i) {
        // Angle 0 points along z, and the same angle is used as the tile's yaw, which lays its
        // long side along the circle. Tile 4 of 16 is at 90 degrees, at (1, 0, 0). Neighbours are
        // about 0.39 apart and a tile is 0.42 long, so the ring closes at whatever radius.
        const float a = 360.0f * static_cast<float>(i) / kTiles;
        const float rad = a * engine::math::kDeg2Rad;
        SceneObject& tile =
            Child(ring, "Tile" + std::to_string(i), {std::sin(rad), 0.0f, std::cos(rad)}, {0, a, 0});
        Mesh(tile, MeshShape::Box, {0.42f, 0.02f, 0.07f}, color);
        // The tween writes its own alpha over the mesh's, so the colour's alpha has to be passed
        // again as the starting value.
        Tween(tile, time, Vec3(1.0f), Vec3(1.0f), color.a, 0.0f);
    }
}

void BuildHit(SceneObject& root) {
    auto* fx = root.AddComponent<EffectController>();
    // Requests come at the target's feet; the sparks fly off its body.
    SceneObject& body = Child(root, "Sparks", {0.0f, 0.5f, 0.0f});
    SceneObject& flash = Child(body, "Flash");
    // One particle with no speed: it swells in place and is gone after 0.22 s. This and the
    // sparks' 0.3 s fit the manager's kHitTime of 0.3; a longer life would be cut off when the
    // copy is hidden.
    auto& glow = Burst(flash, 1, 0.0f, 0.22f, 0.8f, {1.0f, 0.95f, 0.7f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.7f});
    glow.endSizeScale = 1.6f;
    auto& sparks = Burst(body, 18, 4.0f, 0.3f, 0.2f, {1.0f, 0.88f, 0.35f, 1.0f}, {1.0f, 0.35f, 0.05f, 1.0f});
    sparks.speedVariation = 0.6f;
    sparks.sizeVariation = 0.4f;
    sparks.endSizeScale = 0.35f;
    sparks.gravity = {0.0f, -9.0f, 0.0f};
    sparks.drag = 3.0f;
    fx->m_Effect = &sparks;
}

// What tells one slash kind from another; shape and timing are common to both. The colour also
// serves as the end colour of the sparks.
struct SlashLook {
    Vec3 tilt;
    Vec4 color;
    float sweep; // degrees per second, the sign is the direction of the swing
};

// A crescent of flattened segments, thick in the middle and thin at the tips, swung round while it fades.
void BuildSlash(SceneObject& root, const SlashLook& look) {
    root.AddComponent<EffectController>();
    // The request stands above the target's head; the swing crosses its body.
    SceneObject& pivot = Child(root, "Slash", {0.0f, -0.75f, 0.0f}, look.tilt);
    // The pivot has no mesh, so this tween only grows and turns the crescent. At 520 degrees per
    // second it sweeps 156 degrees in its 0.3 s and 182 by the time the segments have faded at
    // 0.35 s. The spin goes on after that, which the full fade keeps out of sight.
    auto& swing = Tween(pivot, 0.3f, Vec3(0.75f), Vec3(1.25f), 1.0f, 1.0f);
    swing.spin = {0.0f, look.sweep, 0.0f};
    constexpr int kSegments = 11;
    constexpr float kRadius = 0.65f;
    for (int i = 0; i < kSegments; ++i) {
        // Runs from 0 to 1 with both ends included, hence the division by one less than the count.
        // Segment 0 is at -75 degrees with thickness 0.04, segment 5 at 0 degrees with 0.2, and
        // segment 10 at 75 degrees with 0.04 again.
        const float t = static_cast<float>(i) / (kSegments - 1);
        const float a = -75.0f + 150.0f * t;
        const float rad = a * engine::math::kDeg2Rad;
        const float thick = 0.04f + 0.16f * std::sin(engine::math::kPi * t);
        SceneObject& seg = Child(pivot, "Seg" + std::to_string(i),
                                 {kRadius * std::sin(rad), 0.0f, kRadius * std::cos(rad)}, {0, a, 0});
        Mesh(seg, MeshShape::Sphere, {0.2f, 0.03f, thick}, look.color);
        Tween(seg, 0.35f, Vec3(1.0f), Vec3(1.0f), 0.98f, 0.0f);
    }
    SceneObject& sparkAt = Child(root, "Sparks", {0.0f, -0.75f, 0.0f});
    auto& sparks = Burst(sparkAt, 10, 3.0f, 0.25f, 0.08f, {1.0f, 1.0f, 1.0f, 1.0f}, look.color);
    sparks.speedVariation = 0.5f;
    sparks.drag = 2.0f;
    sparks.endSizeScale = 0.4f;
}

// Spikes flung out from the point of impact.
void BuildImpactStar(SceneObject& root) {
    root.AddComponent<EffectController>();
    SceneObject& star = Child(root, "Star", {0.0f, -0.75f, 0.0f}, {35.0f, 0.0f, 0.0f});
    auto& grow = Tween(star, 0.28f, Vec3(0.3f), Vec3(1.3f), 1.0f, 1.0f);
    grow.spin = {0.0f, 90.0f, 0.0f};
    const Vec4 color{1.0f, 0.35f, 0.25f, 0.98f};
    constexpr int kSpikes = 8;
    for (int i = 0; i < kSpikes; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kSpikes;
        const float rad = a * engine::math::kDeg2Rad;
        // Long and short spikes alternate every 45 degrees; an even count keeps two long ones from
        // meeting where the circle closes.
        const float len = i % 2 ? 0.32f : 0.5f;
        SceneObject& spike = Child(star, "Spike" + std::to_string(i),
                                   {0.35f * std::sin(rad), 0.0f, 0.35f * std::cos(rad)}, {0, a, 0});
        Mesh(spike, MeshShape::Sphere, {0.07f, 0.02f, len}, color);
        Tween(spike, 0.3f, Vec3(1.0f), Vec3(1.0f), 0.95f, 0.0f);
    }
    // As a child of the star, the core has its own scale multiplied by the star's: it starts at
    // 0.3 x 0.3 x 0.6 = 0.054 across. It fades in 0.2 s, before the spikes do.
    SceneObject& core = Child(star, "Core");
    Mesh(core, MeshShape::Sphere, Vec3(0.3f), {1.0f, 0.95f, 0.7f, 0.9f});
    Tween(core, 0.2f, Vec3(0.6f), Vec3(1.4f), 0.9f, 0.0f);
}

// The colours and size of one explosion kind. The scale stretches speeds, radii and most sizes,
// but not the lifetimes, the gravity or the size of the sparks, so a bigger blast takes no longer.
struct BlastLook {
    Vec4 fireFrom, fireTo, core, smoke, ring;
    float scale;
};

// Fireball, smoke and a shock ring on the ground, with sparks thrown about.
void BuildExplosion(SceneObject& root, const BlastLook& look) {
    auto* fx = root.AddComponent<EffectController>();
    const float s = look.scale;
    // The request stands 1.2 above the bomb; the blast sits on the ground.
    SceneObject& blast = Child(root, "Blast", {0.0f, -0.9f, 0.0f});
    // Drawn in this order: the smoke behind the fire, the sparks over both.
    SceneObject& smokeAt = Child(blast, "Smoke", {0.0f, 0.3f, 0.0f});
    // The smoke lives longest of the pieces, 1.3 s, still inside the 2 s of kExplodeTime. At scale
    // 1 a puff grows from 0.6 to 0.6 x 2.6 = 1.56.
    auto& smoke = Burst(smokeAt, 10, 1.2f * s, 1.3f, 0.6f * s, look.smoke, {0.33f, 0.32f, 0.35f, 0.35f});
    smoke.spreadDegrees = 70.0f;
    smoke.speedVariation = 0.5f;
    smoke.endSizeScale = 2.6f;
    smoke.emitRadius = 0.4f * s;
    smoke.drag = 0.8f;
    smoke.gravity = {0.0f, 0.6f, 0.0f};

    SceneObject& core = Child(blast, "Fireball", {0.0f, 0.4f, 0.0f});
    Mesh(core, MeshShape::Sphere, Vec3(1.0f), look.core);
    // The mesh is one unit across, so the tween's scale is the fireball's size: 0.6 to 2.8, or
    // 0.72 to 3.36 for the larger kind.
    Tween(core, 0.35f, Vec3(0.6f * s), Vec3(2.8f * s), 0.95f, 0.0f);

    SceneObject& fireAt = Child(blast, "Fire", {0.0f, 0.4f, 0.0f});
    auto& fire = Burst(fireAt, 30, 3.2f * s, 0.6f, 0.85f * s, look.fireFrom, look.fireTo);
    fire.speedVariation = 0.6f;
    fire.sizeVariation = 0.35f;
    fire.endSizeScale = 1.7f;
    fire.drag = 3.0f;
    fire.gravity = {0.0f, 2.0f, 0.0f};
    fire.emitRadius = 0.2f * s;
    fx->m_Effect = &fire;

    SceneObject& debrisAt = Child(blast, "Sparks", {0.0f, 0.3f, 0.0f});
    auto& debris = Burst(debrisAt, 16, 6.5f * s, 0.55f, 0.12f, {1.0f, 0.97f, 0.6f, 1.0f}, look.fireTo);
    debris.spreadDegrees = 75.0f;
    debris.speedVariation = 0.5f;
    debris.gravity = {0.0f, -12.0f, 0.0f};
    debris.endSizeScale = 0.5f;

    // The ring lies 0.9 + 0.27 = 1.17 below the request, which leaves it 0.03 above the ground so
    // that the thin tiles do not sink into it.
    ShockRing(blast, {0.0f, -0.27f, 0.0f}, 0.3f * s, 3.0f * s, 0.42f, look.ring);
}

void BuildCoin(SceneObject& root) {
    root.AddComponent<CoinAnim>();
    // The coin's face is across its up axis, the way it flies.
    Mesh(Child(root, "Rim"), MeshShape::Cylinder, {0.5f, 0.07f, 0.5f}, {1.0f, 0.74f, 0.1f, 1.0f});
    // Narrower than the rim but thicker, 0.09 against 0.07, so it stands out on both sides instead
    // of being buried in the rim.
    Mesh(Child(root, "Face"), MeshShape::Cylinder, {0.36f, 0.09f, 0.36f}, {1.0f, 0.88f, 0.36f, 1.0f});
    auto* trail = root.AddComponent<engine::ParticleSystem>();
    trail->burstCount = 0;
    // A steady trail instead of a burst: 30 a second living 0.3 s is about 9 at a time, well under
    // the cap of 16.
    trail->emissionRate = 30.0f;
    trail->lifetime = 0.3f;
    trail->startSpeed = 0.3f;
    trail->startSize = 0.07f;
    trail->startColor = {1.0f, 0.95f, 0.6f, 1.0f};
    trail->spreadDegrees = 180.0f;
    trail->maxParticles = 16;
}

// The taunt: a red ring bursting out round the unit and sparks of anger rising.
void BuildSkillSumo(SceneObject& root) {
    auto* fx = root.AddComponent<EffectController>();
    // The longest piece, the sparks, lasts 0.6 s, so the whole look has faded before this time is
    // up. Keep it above the longest life when tuning.
    fx->hideAfter = 1.0f;
    auto& anger = Burst(root, 18, 2.4f, 0.6f, 0.13f, {1.0f, 0.35f, 0.25f, 1.0f}, {1.0f, 0.75f, 0.2f, 1.0f});
    anger.spreadDegrees = 45.0f;
    anger.speedVariation = 0.5f;
    anger.gravity = {0.0f, -2.0f, 0.0f};
    anger.endSizeScale = 0.5f;
    fx->m_Effect = &anger;
    ShockRing(root, {0.0f, -0.3f, 0.0f}, 0.3f, 2.2f, 0.55f, {1.0f, 0.3f, 0.22f, 0.9f});
    SceneObject& flash = Child(root, "Flash");
    Mesh(flash, MeshShape::Sphere, Vec3(1.0f), {1.0f, 0.4f, 0.3f, 0.6f});
    Tween(flash, 0.35f, Vec3(0.3f), Vec3(1.1f), 0.6f, 0.0f);
}

// The blue swirl by the mana icon: a pulsing halo and sparks orbiting it.
EffectController* BuildManaBoost(engine::Scene& scene, SceneObject* manaBar) {
    SceneObject* root = widgets::Node(scene, manaBar, "vfx_ManaBoost", {-466, 0}, {160, 160});
    auto* fx = root->AddComponent<EffectController>();
    engine::Image* halo = widgets::Picture(scene, root, "img_BoostHalo", {0, 0}, {170, 170}, "glow",
                                           {0.25f, 0.65f, 1.0f, 0.9f});
    auto& pulse = Tween(halo->Owner(), 0.7f, Vec3(0.85f), Vec3(1.25f), 0.95f, 0.45f);
    // The loop starts over rather than running backwards: the halo swells and dims for 0.7 s, then
    // jumps back to small and bright.
    pulse.loop = true;
    SceneObject* swirl = widgets::Node(scene, root, "g_BoostSwirl", {0, 0}, {160, 160});
    auto& turn = Tween(*swirl, 1.0f, Vec3(1.0f), Vec3(1.0f), 1.0f, 1.0f);
    // Turning the parent carries the sparks round with it, one full turn in 360 / 240 = 1.5 s, so
    // they need no motion of their own.
    turn.spin = {0.0f, 0.0f, -240.0f};
    turn.loop = true;
    constexpr int kSparks = 7;
    for (int i = 0; i < kSparks; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kSparks;
        const float rad = a * engine::math::kDeg2Rad;
        // Radii repeat as 58, 64, 70 while sizes shrink from 40 to 22, which makes the sparks look
        // like a loose swirl rather than an even ring. Spark 4 gets radius 64 and size 28.
        const float r = 58.0f + 6.0f * static_cast<float>(i % 3);
        const float size = 40.0f - 3.0f * static_cast<float>(i);
        const Vec4 tint = i % 2 ? Vec4(0.6f, 0.95f, 1.0f, 1.0f) : Vec4(0.3f, 0.55f, 1.0f, 1.0f);
        widgets::Picture(scene, swirl, "img_BoostSpark" + std::to_string(i),
                         {r * std::cos(rad), r * std::sin(rad)}, {size, size}, "glow", tint);
    }
    root->SetActive(false);
    return fx;
}

// A golden burst over the upgraded card: rays turning out and a flash.
EffectController* BuildUpgradeBurst(engine::Scene& scene, SceneObject* area) {
    SceneObject* root = widgets::Node(scene, area, "vfx_UpgradeUnit", {0, 0}, {300, 300});
    auto* fx = root->AddComponent<EffectController>();
    // Just past the 0.7 s of the rays, the longer of the two tweens.
    fx->hideAfter = 0.8f;
    engine::Image* rays = widgets::Picture(scene, root, "img_UpgradeRays", {0, 0}, {320, 320}, "rays",
                                           {1.0f, 0.85f, 0.3f, 0.9f});
    auto& spread = Tween(rays->Owner(), 0.7f, Vec3(0.3f), Vec3(1.3f), 0.95f, 0.0f);
    spread.spin = {0.0f, 0.0f, 90.0f};
    engine::Image* flash = widgets::Picture(scene, root, "img_UpgradeFlash", {0, 0}, {220, 220}, "glow",
                                            {1.0f, 0.97f, 0.7f, 1.0f});
    Tween(flash->Owner(), 0.45f, Vec3(0.2f), Vec3(1.4f), 1.0f, 0.0f);
    root->SetActive(false);
    return fx;
}

} // namespace

// The hit path stands for the whole set, so repeated calls are harmless and both entry points
// below can make them in either order. A new template has to be registered inside this function,
// after the check.
void EnsureRegistered() {
    if (engine::Templates::IsRegistered(kHitPath)) return;
    engine::Templates::Register(kHitPath, BuildHit);
    engine::Templates::Register(kCoinPath, BuildCoin);
    engine::Templates::Register(kSkillSumoPath, BuildSkillSumo);
    const SlashLook slashes[] = {
        {{15.0f, 0.0f, 0.0f}, {0.35f, 0.9f, 1.0f, 0.98f}, 520.0f},
        {{20.0f, 0.0f, -35.0f}, {1.0f, 0.72f, 0.12f, 0.98f}, -520.0f},
    };
    // The look is captured by value because the array is local, while the builder is kept and may
    // run after this function has returned.
    engine::Templates::Register(MeleePath(0), [look = slashes[0]](SceneObject& r) { BuildSlash(r, look); });
    engine::Templates::Register(MeleePath(1), [look = slashes[1]](SceneObject& r) { BuildSlash(r, look); });
    engine::Templates::Register(MeleePath(2), BuildImpactStar);
    // Raising a count in the header stops the build here until the new kind has a look and, for
    // melee, a registration of its own.
    static_assert(kMeleeKinds == 3 && kExplodeKinds == 2, "one look per kind");
    const BlastLook blasts[] = {
        {{1.0f, 0.78f, 0.22f, 1.0f},
         {0.92f, 0.22f, 0.05f, 0.95f},
         {1.0f, 0.62f, 0.12f, 1.0f},
         {0.36f, 0.33f, 0.33f, 0.75f},
         {1.0f, 0.9f, 0.6f, 0.9f},
         1.0f},
        {{1.0f, 0.66f, 0.18f, 1.0f},
         {0.8f, 0.1f, 0.05f, 0.95f},
         {1.0f, 0.45f, 0.1f, 1.0f},
         {0.3f, 0.27f, 0.28f, 0.8f},
         {1.0f, 0.75f, 0.45f, 0.9f},
         1.2f},
    };
    for (int k = 0; k < kExplodeKinds; ++k)
        engine::Templates::Register(ExplodePath(k),
                                    [look = blasts[k]](SceneObject& r) { BuildExplosion(r, look); });
}

std::vector<engine::SceneObject*> AbilityEffects() {
    EnsureRegistered();
    return {engine::Templates::Load(kSkillSumoPath)};
}

void Build(engine::Scene& scene) {
    EnsureRegistered();
    auto* vfx = scene.CreateObject("VFXManager")->AddComponent<VFXManager>();
    // Gives null for a template that does not load; it is still pushed, so the kind numbers stay
    // in step and that kind simply gets an empty pool.
    auto effect = [](const std::string& path) {
        SceneObject* t = engine::Templates::Load(path);
        return t ? t->GetComponent<EffectController>() : nullptr;
    };
    vfx->hit = effect(kHitPath);
    if (SceneObject* c = engine::Templates::Load(kCoinPath)) vfx->coin = c->GetComponent<CoinAnim>();
    for (int k = 0; k < kMeleeKinds; ++k)
        vfx->meleeEfct.push_back(effect(MeleePath(k)));
    for (int k = 0; k < kExplodeKinds; ++k)
        vfx->expldEfct.push_back(effect(ExplodePath(k)));

    // Without the UI manager or its mana bar the glow is left unset, and the manager's calls for
    // it do nothing. Likewise, without the gold icon below no claim coin is launched.
    UIManager* ui = UIManager::Instance();
    if (ui && ui->manaBarGO) vfx->manaBoost = BuildManaBoost(scene, ui->manaBarGO.Get());

    // Above the popups, so a burst over a card and the coins on their way stay in sight.
    auto* canvas = scene.CreateObject("FxCanvas")->AddComponent<engine::Canvas>();
    canvas->sortOrder = 46;
    SceneObject* area = widgets::Fill(scene, &canvas->Owner(), "g_FxArea");
    vfx->tf_ClaimArea = area->GetComponent<engine::RectTransform>();
    if (ui && ui->goldLevelIconGO)
        vfx->tf_GoldCounter = ui->goldLevelIconGO->GetComponent<engine::RectTransform>();
    vfx->upgradeUnit = BuildUpgradeBurst(scene, area);
    SceneObject* end = widgets::Node(scene, area, "tf_ClaimEnd", {0, 0}, {10, 10});
    for (int i = 0; i < kClaimCoins; ++i) {
        // The start marker is a sibling of the coin, not its child, so the coin's flight does not
        // drag its own starting point along.
        SceneObject* start =
            widgets::Node(scene, area, "tf_ClaimStart_" + std::to_string(i), {0, 0}, {10, 10});
        engine::Image* img =
            widgets::Picture(scene, area, "img_ClaimCoin_" + std::to_string(i), {0, 0}, {64, 64}, "coin");
        auto* claim = img->Owner().AddComponent<CoinClaimEffect>();
        claim->tf_Start = start->GetComponent<engine::RectTransform>();
        claim->tf_End = end->GetComponent<engine::RectTransform>();
        // Hidden from the start, since the manager takes a coin that is not shown as free to
        // launch.
        img->Owner().SetActive(false);
        vfx->claimCoins.emplace_back(claim);
    }
}

} // namespace VFXTemplates
