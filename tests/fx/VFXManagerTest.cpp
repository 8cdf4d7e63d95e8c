// The pooled battle effects as a player sees them: the hit pool's cap within a hit's lifetime, a melee
// kind drawn with every copy busy, requests raised above the point asked for, the coin's jump and the
// UI coin that lands on the gold counter.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Screen.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "fx/VFXManager.h"
#include "fx/VFXTemplates.h"

using engine::Harness;
using engine::Vec2;
using engine::Vec3;

namespace {

// Builds a VFXManager by hand in a bare harness instead of starting the game. The tests request
// effects, move game time forward and count what is still showing.
class VFX : public ::testing::Test {
protected:
    void SetUp() override {
        h.Launch();
        engine::Scene& scene = h.GetScene();
        // The templates have to be registered before the loads below can find them by path.
        VFXTemplates::EnsureRegistered();
        vfx = scene.CreateObject("VFXManager")->AddComponent<VFXManager>();
        auto load = [](const char* path) {
            return engine::Templates::Load(path)->GetComponent<EffectController>();
        };
        vfx->hit = load("VFX/Hit");
        // The coin is driven by CoinAnim rather than EffectController, so the helper above does
        // not fit it.
        vfx->coin = engine::Templates::Load("VFX/Coin")->GetComponent<CoinAnim>();
        // Two melee kinds are needed so a test can tell a dropped request from one moved to the
        // other kind.
        vfx->meleeEfct = {load("VFX/Melee0"), load("VFX/Melee1")};
        vfx->expldEfct = {load("VFX/Explode0")};
        // Comes last because the pools are filled from the templates assigned above.
        vfx->CreatePools();
    }
    Harness h;
    VFXManager* vfx = nullptr;
};

} // namespace

TEST_F(VFX, HitPoolShowsSeventyWithinAHitsLifetimeAndServesAgainOnceTheyHide) {
    ASSERT_EQ(vfx->hitPool.size(), 70u);
    for (int i = 0; i < 40; ++i)
        vfx->EnableEffect({0, 0, 0});
    // The pause gives the two groups different ages, so they hide at different times. In all, 40 +
    // 31 = 71 requests meet 70 copies.
    h.AdvanceGameTime(0.1);
    for (int i = 0; i < 31; ++i)
        vfx->EnableEffect({1, 0, 0});
    EXPECT_EQ(vfx->ActiveHits(), 70) << "the 71st request within 0.3 s shows nothing";

    // The first forty hide 0.3 s after they were shown; the other thirty are still up.
    h.AdvanceGameTime(0.22);
    // At 0.32 s the first forty are past their 0.3 s, while the thirty that got a copy are 0.22 s
    // old.
    EXPECT_EQ(vfx->ActiveHits(), 30);
    vfx->EnableEffect({2, 0, 0});
    EXPECT_EQ(vfx->ActiveHits(), 31) << "a freed copy serves the next request";
    // The newest hit is now 0.35 s old and the group of thirty 0.57 s, so all have hidden.
    h.AdvanceGameTime(0.35);
    EXPECT_EQ(vfx->ActiveHits(), 0);
}

TEST_F(VFX, MeleeRequestWhoseDrawnKindIsAllBusyShowsNothing) {
    // One forced draw for each request, all of kind 0, whose pool holds 20 copies.
    std::vector<int> kindZero(21, 0);
    vfx->Rng().ForceNextInts(kindZero);
    for (int i = 0; i < 21; ++i)
        vfx->EnableMeleeEffect({0, 0, 0});
    EXPECT_EQ(vfx->ActiveMelee(), 20) << "the 21st of kind 0 is dropped, not moved to kind 1";
    for (EffectController* e : vfx->meleePool[1])
        EXPECT_FALSE(e->IsActive());

    // A draw of kind 1 is served straight away, which makes 20 + 1 showing and proves that the
    // earlier request was dropped although free copies existed.
    vfx->Rng().ForceNextInts({1});
    vfx->EnableMeleeEffect({0, 0, 0});
    EXPECT_EQ(vfx->ActiveMelee(), 21);
    h.AdvanceGameTime(2.05);
    EXPECT_EQ(vfx->ActiveMelee(), 0) << "melee effects show for 2 s";
}

TEST_F(VFX, MeleeAndExplosionsStandAboveThePointAsked) {
    // A lambda cannot capture a member by name, so the manager is copied to a local pointer first.
    VFXManager* m = vfx;
    struct Case {
        const char* what;
        std::function<void(const Vec3&)> request;
        std::vector<std::vector<EffectController*>>* pools;
    };
    const Case cases[] = {
        {"explosion", [m](const Vec3& at) { m->EnableExplodeEffect(at); }, &m->expldPool},
        {"melee", [m](const Vec3& at) { m->EnableMeleeEffect(at); }, &m->meleePool},
    };
    for (const Case& c : cases) {
        c.request({1, 0, 2});
        // The melee kind is left to chance here, so every pool is searched. Only one request was
        // made of each sort, so at most one copy is active.
        EffectController* shown = nullptr;
        for (auto& pool : *c.pools)
            for (EffectController* e : pool)
                if (e->IsActive()) shown = e;
        ASSERT_NE(shown, nullptr) << c.what;
        const Vec3 p = shown->transform().Position();
        EXPECT_FLOAT_EQ(p.x, 1.0f) << c.what;
        // The request was at height 0, so the effect stands 1.2 above it, with x and z unchanged.
        EXPECT_FLOAT_EQ(p.y, 1.2f) << c.what;
        EXPECT_FLOAT_EQ(p.z, 2.0f) << c.what;
    }
    h.AdvanceGameTime(2.05);
    EXPECT_EQ(vfx->ActiveExplosions(), 0) << "explosions show for 2 s";
}

TEST_F(VFX, CoinRisesSixUnitsAlongItsTiltInPointFourSecondsThenIsFree) {
    const Vec3 from{3, 0, -1};
    vfx->EnableCoinAnim(from);
    ASSERT_EQ(vfx->ActiveCoins(), 1);
    CoinAnim* coin = vfx->coinPool.front();
    // The axis is read at the start of the flight, to be compared with the whole movement
    // afterwards.
    const Vec3 up = coin->transform().Up();
    EXPECT_NEAR(engine::math::Angle(coin->transform().Rotation(), engine::math::Euler(50, -40, 0)), 0.0f,
                0.1f);

    // Seven steps of 0.05 s make 0.35 s; the eighth, below, reaches 0.4 s.
    for (int frame = 0; frame < 7; ++frame)
        h.StepFrame(0.05);
    EXPECT_TRUE(coin->IsShown()) << "still in the air at 0.35 s";
    h.StepFrame(0.05);
    EXPECT_FALSE(coin->IsShown()) << "hidden 0.4 s after it was shown";
    // A hidden coin stays where its flight ended, so its position can still be read.
    const Vec3 moved = coin->transform().Position() - from;
    EXPECT_NEAR(glm::length(moved), 6.0f, 1e-3f);
    // The length alone would allow any direction. A dot product with the unit up axis that is also
    // 6 leaves no sideways movement.
    EXPECT_NEAR(glm::dot(moved, up), 6.0f, 1e-3f) << "along its own up axis";

    vfx->EnableCoinAnim(from);
    EXPECT_EQ(vfx->ActiveCoins(), 1) << "the freed coin serves again";
    // With one coin active and this one shown, the request reused the first copy and did not take
    // another.
    EXPECT_TRUE(coin->IsShown());
}

TEST_F(VFX, ClaimCoinFliesFromTheUnitsScreenPointToTheGoldCounter) {
    engine::Scene& scene = h.GetScene();
    engine::SceneObject* camObj = scene.CreateObject("Main Camera");
    // Ten up, ten back and pitched by 45 degrees, the camera has the origin, where the unit
    // stands, on its line of sight.
    camObj->transform().SetPositionAndRotation({0, 10, -10}, engine::math::Euler(45, 0, 0));
    auto* cam = camObj->AddComponent<engine::Camera>();
    auto* canvas = scene.CreateObject("Hud")->AddComponent<engine::Canvas>();
    auto* area = scene.CreateObject("area", &canvas->Owner())->AddComponent<engine::RectTransform>();
    // Anchored to both corners with no extra size, the area covers the whole canvas, so positions
    // measured from its centre are also measured from the canvas centre.
    area->SetAnchors({0, 0}, {1, 1});
    area->sizeDelta = {0, 0};
    auto* gold = scene.CreateObject("gold", &canvas->Owner())->AddComponent<engine::RectTransform>();
    gold->Place({-300, 840}, {260, 84});
    auto node = [&](const char* name) {
        auto* rt = scene.CreateObject(name, &area->Owner())->AddComponent<engine::RectTransform>();
        rt->Place({0, 0}, {10, 10});
        return rt;
    };
    engine::RectTransform* start = node("start");
    engine::RectTransform* end = node("end");
    engine::RectTransform* coinRt = node("coin");
    auto* claim = coinRt->Owner().AddComponent<CoinClaimEffect>();
    claim->tf_Start = start;
    claim->tf_End = end;
    // The coin begins hidden, as a free one does; an active coin would already count in
    // ActiveClaimCoins.
    coinRt->Owner().SetActive(false);
    vfx->claimCoins = {claim};
    vfx->tf_ClaimArea = area;
    vfx->tf_GoldCounter = gold;

    const Vec3 unit{0, 0, 0};
    // The same request that raises the coin in the world also sends a UI coin to the counter.
    vfx->EnableCoinAnim(unit);
    ASSERT_EQ(vfx->ActiveClaimCoins(), 1);
    const engine::Resolution r = engine::Screen::Size();
    const Vec3 px =
        cam->WorldToScreenPoint(unit, {static_cast<float>(r.width), static_cast<float>(r.height)});
    // Canvas points are counted from the bottom-left corner but anchored positions from the
    // centre, so half the canvas size is taken off both ends of the path.
    const Vec2 half = canvas->size * 0.5f;
    const Vec2 startAt = canvas->ScreenToCanvas({px.x, px.y}) - half;
    const Vec2 goldAt = gold->CanvasRect().Center() - half;
    EXPECT_NEAR(glm::distance(coinRt->AnchoredPosition(), startAt), 0.0f, 0.5f) << "leaves from the unit";

    // Half of the 0.2 s flight, so a coin moving evenly in a straight line is at the midpoint.
    h.StepFrame(0.1);
    const Vec2 halfway = coinRt->AnchoredPosition();
    EXPECT_NEAR(glm::distance(halfway, (startAt + goldAt) * 0.5f), 0.0f, 0.5f) << "a straight line";
    // Stops just short of the end, because at 0.2 s the coin hides and goes back to its start, and
    // the landing could no longer be seen.
    h.StepFrame(0.099);
    // 0.199 of 0.2 s: within half a percent of the flight from the counter.
    const float slack = 0.006f * glm::distance(startAt, goldAt);
    EXPECT_LT(glm::distance(coinRt->AnchoredPosition(), goldAt), slack) << "lands on the counter";
    // Compares the two centres in canvas coordinates as well, which does not depend on the offset
    // worked out above.
    EXPECT_LT(glm::distance(coinRt->CanvasRect().Center(), gold->CanvasRect().Center()), slack);
    h.StepFrame(0.01);
    EXPECT_EQ(vfx->ActiveClaimCoins(), 0) << "hidden after 0.2 s";
    EXPECT_NEAR(glm::distance(coinRt->AnchoredPosition(), startAt), 0.0f, 0.5f) << "back at its start";
}

TEST_F(VFX, AbilityEffectHidesItselfAfterItsShowing) {
    engine::SceneObject* tmpl = VFXTemplates::AbilityEffects().at(0);
    // Works on a copy, so showing and hiding it does not alter the registered template.
    engine::SceneObject* taunt = h.GetScene().Instantiate(*tmpl);
    auto* fx = taunt->GetComponent<EffectController>();
    fx->EnableEffectUpgrade();
    fx->Active();
    EXPECT_TRUE(fx->IsActive());
    // Nothing hides the effect from outside; passing one second of game time is enough.
    h.AdvanceGameTime(1.05);
    EXPECT_FALSE(fx->IsActive());
}
