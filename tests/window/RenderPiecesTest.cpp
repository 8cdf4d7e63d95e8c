// The front end's pieces that need no window: letterboxing, primitive meshes, unit poses, the sprite
// registry, the sound recipes and the camera's projection.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "WindowTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/render/FontSet.h"
#include "engine/render/GameViewport.h"
#include "engine/render/MeshData.h"
#include "engine/render/SoundSynth.h"
#include "engine/render/SpriteIcons.h"
#include "engine/render/UnitPose.h"
#include "engine/render/VectorPainter.h"
#include "engine/testing/Harness.h"

namespace windowtest {
namespace {

// --- letterboxing ---------------------------------------------------------------------------------

struct FitCase {
    // The first two are inputs, the game's screen being scaled to fit the window; origin and size
    // are the expected picture rectangle, in window pixels.
    Vec2 window, screen, origin, size;
};

TEST(GameViewport, FitsTheScreenLargestAndCentred) {
    // The scale is the smaller of the two side ratios, and the leftover is split evenly. For
    // 1920x1080 and 540x960 that is min(3.56, 1.125) = 1.125, so the picture is 607.5 wide and
    // starts at (1920 - 607.5) / 2 = 656.25.
    const FitCase cases[] = {
        {{540, 960}, {540, 960}, {0, 0}, {540, 960}},      // same size
        {{540, 960}, {1080, 1920}, {0, 0}, {540, 960}},    // same shape
        {{540, 960}, {540, 1080}, {30, 0}, {480, 960}},    // taller game: bars left and right
        {{1920, 1080}, {540, 960}, {656, 0}, {608, 1080}}, // landscape full screen
        {{540, 1200}, {540, 960}, {0, 120}, {540, 960}},   // taller window: bars above and below
    };
    for (const FitCase& c : cases) {
        GameViewport v = GameViewport::Fit(c.window, c.screen);
        // Half a pixel of slack accepts both exact and whole-pixel results: 607.5 against the 608
        // in the table is just within it.
        EXPECT_NEAR(v.origin.x, c.origin.x, 0.5f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(v.origin.y, c.origin.y, 0.5f);
        EXPECT_NEAR(v.size.x, c.size.x, 0.5f);
        EXPECT_NEAR(v.size.y, c.size.y, 0.5f);
        // An off-centre point with different fractions per axis, so a forgotten origin or swapped
        // axes in one of the two mappings would show in the round trip.
        Vec2 p(0.3f * c.screen.x, 0.7f * c.screen.y);
        Vec2 back = v.WindowToScreen(v.ScreenToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

// --- meshes ---------------------------------------------------------------------------------------

struct MeshCase {
    const char* name;
    MeshData mesh;
    float volume; // of the ideal shape the mesh approximates
    // A fraction of the volume, not an absolute error: curved shapes built from flat faces miss
    // the ideal volume by an amount that grows with their size.
    float tolerance;
};

// Signed volume by the divergence theorem: positive only when every face winds outwards.
float SignedVolume(const MeshData& m) {
    // Each triangle and the origin span a tetrahedron of volume a . (b x c) / 6, with the sign
    // given by the winding. The vertices are read as a plain list, three to a triangle, with no
    // index buffer.
    float v = 0;
    // Writing the bound as i + 2 < size avoids the unsigned wrap that size - 2 would give for an
    // empty mesh.
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
        v += glm::dot(m.vertices[i].position,
                      glm::cross(m.vertices[i + 1].position, m.vertices[i + 2].position)) /
             6.0f;
    return v;
}

TEST(MeshData, ClosedShapesAreWoundOutwardsWithFaceNormals) {
    const float pi = math::kPi;
    // The ideal volumes are for shapes of diameter 1. The capsule of height 3 is a cylinder of
    // length 2 plus two half spheres: pi/4 * 2 + pi/6, about 2.09.
    MeshCase cases[] = {
        {"box", MeshData::Box(), 1.0f, 1e-4f},
        {"sphere", MeshData::Sphere(2), pi / 6.0f, 0.05f},
        {"capsule", MeshData::Capsule(3.0f), pi / 4.0f * 2.0f + pi / 6.0f, 0.1f},
        {"cylinder", MeshData::Cylinder(24), pi / 4.0f, 0.02f},
    };
    for (const MeshCase& c : cases) {
        // The extra 1e-3 leaves room for float rounding in the sum: the box is allowed 0.0011 in
        // all, the sphere about 0.027.
        EXPECT_NEAR(SignedVolume(c.mesh), c.volume, c.volume * c.tolerance + 1e-3f) << c.name;
        // The volume above depends only on positions and winding, so the stored normals need their
        // own check.
        for (size_t i = 0; i + 2 < c.mesh.vertices.size(); i += 3) {
            const auto& a = c.mesh.vertices[i];
            Vec3 centroid =
                (a.position + c.mesh.vertices[i + 1].position + c.mesh.vertices[i + 2].position) / 3.0f;
            // These shapes are convex and surround the origin, so an outward normal points the
            // same way as the vector from the origin to the face's centroid. The assertion ends
            // the test at the first bad face instead of reporting hundreds.
            ASSERT_GT(glm::dot(a.normal, centroid), 0.0f) << c.name << " face " << i / 3 << " faces inwards";
            ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        }
    }
}

TEST(MeshData, FlatShapesFaceTheirStatedWay) {
    // Plane and disc face up (+y), while the quad further down faces -z. The 0.99 limit leaves
    // room for rounding only.
    for (const MeshVertex& v : MeshData::Plane().vertices)
        EXPECT_GT(v.normal.y, 0.99f);
    for (const MeshVertex& v : MeshData::Disc().vertices)
        EXPECT_GT(v.normal.y, 0.99f);
    for (const MeshVertex& v : MeshData::Quad().vertices)
        EXPECT_LT(v.normal.z, -0.99f);
}

TEST(MeshData, CapsulesHaveTheirHeightAndDiameter) {
    MeshData m = MeshData::Capsule(2.5f);
    // The bounds start inside out, so the first vertex replaces both of them.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The height passed to Capsule includes the round caps; the diameter stays 1 whatever the
    // height.
    EXPECT_NEAR(hi.y - lo.y, 2.5f, 1e-4f);
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-3f);
}

// --- poses ----------------------------------------------------------------------------------------

Vec3 PartCentre(const std::vector<BodyPart>& parts, BodyPartKind kind) {
    // The part's matrix applied to its own origin gives its centre in body space; w = 1 keeps the
    // translation.
    for (const BodyPart& p : parts)
        if (p.kind == kind) return Vec3(p.local * Vec4(0, 0, 0, 1));
    // This marks the test as failed but does not stop it, so a value still has to be returned.
    ADD_FAILURE() << "no such part";
    return Vec3(0);
}
Vec3 LimbEnd(const std::vector<BodyPart>& parts, BodyPartKind kind) {
    // A limb's far end, hand or foot, is half its capsule's height down its own y axis, so a
    // raised arm has this point above its centre. A missing part gives the origin without a
    // failure.
    for (const BodyPart& p : parts)
        if (p.kind == kind) return Vec3(p.local * Vec4(0, -p.capsuleHeight * 0.5f, 0, 1));
    return Vec3(0);
}

TEST(UnitPose, StandingStatesKeepTheHeadUpAndUnknownOnesStandIdle) {
    // The last name is no known state on purpose: it must stand like the others.
    for (const char* s : {"Idle", "Run", "Attack", "Shoot", "Win", "Taunt", "NoSuchState"}) {
        auto parts = UnitPose::Build(UnitPose::Angles(s, 0.3), false);
        EXPECT_GT(PartCentre(parts, BodyPartKind::Head).y, 0.75f) << s;
    }
    auto idle = UnitPose::Build(UnitPose::Angles("Idle", 0.3), false);
    auto unknown = UnitPose::Build(UnitPose::Angles("NoSuchState", 0.3), false);
    // Compared exactly, since an unknown state should give the very same pose as Idle at the same
    // moment.
    EXPECT_EQ(PartCentre(idle, BodyPartKind::Head), PartCentre(unknown, BodyPartKind::Head));
}

TEST(UnitPose, RunningSwingsTheLegsOppositeWays) {
    auto parts = UnitPose::Build(UnitPose::Angles("Run", 0.125), false);
    float left = LimbEnd(parts, BodyPartKind::LegLeft).z, right = LimbEnd(parts, BodyPartKind::LegRight).z;
    // Opposite signs make the product negative. Feet at 0.4 and -0.4 give -0.16, and the lower
    // limit of -1 rejects legs flung absurdly far.
    EXPECT_GT(left * right, -1.0f);
    EXPECT_LT(left * right, 0.0f) << "one foot forwards, one back";
    // Without this, feet at 0.001 and -0.001 would also count as a stride.
    EXPECT_GT(std::fabs(left), 0.1f);
}

TEST(UnitPose, AttacksReachForwardsAtTheHitMoment) {
    for (const char* s : {"Attack", "Shoot", "Smash"}) {
        // The idle pose at the same moment is the baseline, so the check measures how much further
        // the right hand reaches along +z, which is forwards.
        auto rest = UnitPose::Build(UnitPose::Angles("Idle", 0.5), false);
        auto hit = UnitPose::Build(UnitPose::Angles(s, 0.5), false);
        EXPECT_GT(LimbEnd(hit, BodyPartKind::ArmRight).z, LimbEnd(rest, BodyPartKind::ArmRight).z + 0.15f)
            << s;
    }
}

TEST(UnitPose, KnockBacksLeanBackAndTheDeadLieDown) {
    auto knocked = UnitPose::Build(UnitPose::Angles("KnockBack", 0.2), false);
    // Backwards is -z, so the head must end up well behind the body's origin.
    EXPECT_LT(PartCentre(knocked, BodyPartKind::Head).z, -0.3f);
    for (const char* s : {"Die", "KnockBackDie"}) {
        UnitPoseAngles a = UnitPose::Angles(s, 1.0);
        auto dead = UnitPose::Build(a, false);
        // Standing poses keep the head above 0.75, so below 0.3 the body can only be lying or
        // folded down.
        EXPECT_LT(PartCentre(dead, BodyPartKind::Head).y, 0.3f) << s;
        EXPECT_GT(a.darken, 0.3f) << s;
    }
}

TEST(UnitPose, FlyingAwayTumblesAndWinningJumps) {
    auto flying = UnitPose::Build(UnitPose::Angles("FlyAway", 0.25), false);
    EXPECT_LT(PartCentre(flying, BodyPartKind::Head).y, PartCentre(flying, BodyPartKind::LegLeft).y)
        << "upside down a quarter of the way";
    auto win = UnitPose::Build(UnitPose::Angles("Win", 0.25), false);
    // The end of the leg is the foot; its height shows that the whole figure left the ground, not
    // just that a knee bent.
    EXPECT_GT(LimbEnd(win, BodyPartKind::LegLeft).y, 0.1f) << "off the ground";
    EXPECT_GT(LimbEnd(win, BodyPartKind::ArmLeft).y, PartCentre(win, BodyPartKind::Head).y) << "arms up";
}

TEST(UnitPose, EnemiesGetHornsAndRedEyes) {
    auto hero = UnitPose::Build({}, false), enemy = UnitPose::Build({}, true);
    // The two extra parts are the horns; the eyes exist on both bodies and differ only in colour.
    EXPECT_EQ(enemy.size(), hero.size() + 2);
    // The body colour passed in has a red of just 0.2, so a red above 0.8 must come from the enemy
    // flag.
    Vec4 eye = UnitPose::PartColor(BodyPartKind::EyeLeft, Vec4(0.2f, 0.4f, 0.9f, 1), true, 0);
    EXPECT_GT(eye.r, 0.8f);
}

// --- sprites --------------------------------------------------------------------------------------

TEST(SpriteIcons, SplitsNamesIntoWords) {
    // Words break at underscores, spaces, capitals and digits, and come out in lower case. A run
    // of capitals stays together except for its last letter when a small one follows: UIButton
    // gives "ui" and "button".
    EXPECT_EQ(SpriteIcons::Words("img_DiceValue4"), (std::vector<std::string>{"img", "dice", "value", "4"}));
    EXPECT_EQ(SpriteIcons::Words("goldIcon"), (std::vector<std::string>{"gold", "icon"}));
    EXPECT_EQ(SpriteIcons::Words("UIButton x2"), (std::vector<std::string>{"ui", "button", "x", "2"}));
}

TEST(SpriteIcons, ResolvesTheGamesKindsOfNames) {
    struct Case {
        const char* sprite;
        const char* drawing;
        int number;
    };
    // More telling words beat general ones: btn_Close is a close drawing, not a button, yet the bg
    // of bg_Gold outranks its gold and gives a panel. An empty name gives a plain rect, an unknown
    // one a panel, and a name without digits the number 0.
    const Case cases[] = {
        {"", "rect", 0},
        {"goldIcon", "coin", 0},
        {"gemIcon", "gem", 0},
        {"bg_Gold", "panel", 0},
        {"bg_Weapon3", "panel", 3},
        {"img_DiceValue4", "dice", 4},
        {"btn_Close", "close", 0},
        {"Btn_Fight", "play", 0},
        {"sp_StateButton1", "button", 1},
        {"img_ProgressBar", "bar", 0},
        {"x3Gold", "multiplier", 3},
        {"lockIcon", "lock", 0},
        {"spriteItems_Ninja_2", "person", 2},
        {"icon_Sword", "sword", 0},
        {"refill", "ring", 0},
        {"emptyIcon", "empty", 0},
        {"zzz_unheard_of", "panel", 0},
    };
    for (const Case& c : cases) {
        SpriteLook look = SpriteIcons::Get().Resolve(c.sprite);
        EXPECT_EQ(look.drawing, c.drawing) << c.sprite;
        EXPECT_EQ(look.number, c.number) << c.sprite;
        EXPECT_TRUE(SpriteIcons::Get().HasDrawing(look.drawing)) << c.sprite;
    }
    // Colour words tint panels; class names colour hero icons.
    EXPECT_GT(SpriteIcons::Get().Resolve("bg_Gold").accent.r,
              SpriteIcons::Get().Resolve("bg_Gold").accent.b + 0.3f);
    // Both names hold only a hero class besides "icon", so the class word alone must make the
    // difference.
    EXPECT_NE(SpriteIcons::Get().Resolve("icon_Ninja").accent,
              SpriteIcons::Get().Resolve("icon_Sumo").accent);
}

TEST(SpriteIcons, ARegisteredNameWins) {
    // The registry is shared and keeps this entry for later tests in the same process, so the name
    // should be one that no other test resolves.
    SpriteIcons::Get().Register("sp_Special_Gold", {"star", Vec4(1.0f), 0, 0});
    EXPECT_EQ(SpriteIcons::Get().Resolve("sp_Special_Gold").drawing, "star");
}

// Every drawing puts something on screen; icons are more than a box.
TEST(SpriteIcons, EveryDrawingDrawsSomething) {
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from reading or writing its settings file in the working directory.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(512, 512);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the texture builds the font atlas, which NewFrame needs when no render backend
    // does it. The pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (const std::string& d : SpriteIcons::Get().Drawings()) {
        // The game's empty item draws nothing on purpose; it is there once another test registered it.
        if (d == "item_nothing") continue;
        // All drawings go into one list, so each is measured by how much the vertex count grows.
        int before = list->VtxBuffer.Size;
        VectorPainter painter(*list, {10, 10}, {200, 120}, Vec4(1.0f), 1.0f);
        SpriteLook look{d, Vec4(1.0f), 3, 0};
        SpriteIcons::Get().DrawLook(painter, look);
        int added = list->VtxBuffer.Size - before;
        EXPECT_GT(added, 0) << d;
        // Shapes that may rightly be little more than a box; they only have to draw something.
        bool panel = d == "rect" || d == "line" || d == "panel" || d == "button" || d == "bar" ||
                     d == "slot" || d == "card" || d == "tab" || d == "circle" || d == "glow" || d == "dot" ||
                     d == "ring";
        if (!panel) {
            // A plain filled rectangle takes 4 vertices in ImGui, so an icon must amount to more
            // than three of them.
            EXPECT_GT(added, 12) << d << " is hardly more than a box";
        }
    }
    // Closes the frame without rendering it; the vertex counts are all the test needs.
    ImGui::EndFrame();
    ImGui::DestroyContext(ctx);
}

TEST(FontSet, DejaVuAtSeveralSizesOrTheBuiltInFont) {
    // The atlas owns the fonts that FontSet hands out, so it must outlive every use of them.
    ImFontAtlas atlas;
    FontSet fonts;
    ASSERT_TRUE(fonts.Load(atlas)) << "fonts-dejavu-core is installed with the game";
    EXPECT_TRUE(fonts.UsingDejaVu());
    ASSERT_TRUE(atlas.Build());
    EXPECT_LT(fonts.Pick(12.0f)->FontSize, fonts.Pick(60.0f)->FontSize);
    // The chosen font may be slightly smaller than asked for: 27.6 or more for a request of 30.
    EXPECT_GE(fonts.Pick(30.0f)->FontSize, 30.0f * 0.92f);
    EXPECT_EQ(fonts.Pick(500.0f), fonts.Pick(1000.0f)) << "the largest size scales up";

    ImFontAtlas fallbackAtlas;
    FontSet fallback;
    // A missing file makes Load return false, but the set must stay usable through the built-in
    // font.
    EXPECT_FALSE(fallback.Load(fallbackAtlas, "/no/such/font.ttf"));
    EXPECT_NE(fallback.Pick(40.0f), nullptr);
    EXPECT_NE(fallback.Small(), nullptr);
}

// --- sounds ---------------------------------------------------------------------------------------

TEST(SoundSynth, NamesPickTheirRecipes) {
    struct Case {
        const char* clip;
        const char* recipe;
    };
    // A number can choose another recipe, as in BGMInGame2, or leave the recipe's name alone, as
    // in Hit4. Names that match nothing get the blip.
    const Case cases[] = {
        {"BGMMainMenu", "menu music"},
        {"BGMInGame2", "battle music 2"},
        {"BGMBoss", "boss music"},
        {"PressButton", "press"},
        {"Fx_StartFight", "start fight"},
        {"BomExplore", "explosion"},
        {"Hit4", "hit"},
        {"Win", "win"},
        {"Fail1", "fail"},
        {"Kunai1", "kunai"},
        {"SomethingFall", "fall"},
        {"Whatever", "blip"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(SoundSynth::RecipeName(c.clip), c.recipe) << c.clip;
    EXPECT_TRUE(SoundSynth::IsMusic("BGMInGame1"));
    EXPECT_FALSE(SoundSynth::IsMusic("Hit1"));
}

float Peak(const std::vector<int16_t>& pcm, size_t from, size_t to) {
    int peak = 0;
    // Stops at the end of the data as well as at the given limit, so a range past the end is
    // harmless.
    for (size_t i = from; i < to && i < pcm.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
    return static_cast<float>(peak) / 32767.0f;
}

TEST(SoundSynth, EffectsAreShortAudibleAndRepeatable) {
    for (const char* clip : {"PressButton", "Hit1", "Hit5", "BomExplore", "Win", "Fail1", "Anything"}) {
        auto pcm = SoundSynth::Render(clip, 44100);
        // The samples are interleaved stereo, two per moment: 88200 of them last one second at
        // 44100 Hz.
        float seconds = static_cast<float>(pcm.size() / 2) / 44100.0f;
        EXPECT_GT(seconds, 0.03f) << clip;
        EXPECT_LT(seconds, 2.0f) << clip;
        EXPECT_GT(Peak(pcm, 0, pcm.size()), 0.1f) << clip;
        // Rendering twice must give identical samples, so any noise in a recipe has to come from a
        // fixed seed.
        EXPECT_EQ(pcm, SoundSynth::Render(clip, 44100)) << clip;
    }
    // Both clips are hits, but the number in the name must still vary the sound.
    EXPECT_NE(SoundSynth::Render("Hit1", 44100), SoundSynth::Render("Hit5", 44100));
}

TEST(SoundSynth, MusicLoopsWithoutAClick) {
    for (const char* clip : {"BGMMainMenu", "BGMInGame1", "BGMBoss"}) {
        auto pcm = SoundSynth::Render(clip, 48000);
        float seconds = static_cast<float>(pcm.size() / 2) / 48000.0f;
        EXPECT_GT(seconds, 5.0f) << clip;
        // Rules out a silent track, which would pass the checks on quiet ends below.
        EXPECT_GT(Peak(pcm, 0, pcm.size()), 0.2f) << clip;
        // The last and first samples meet: the loop point is quiet on both sides.
        EXPECT_LT(Peak(pcm, pcm.size() - 20, pcm.size()), 0.08f) << clip;
        // Twenty samples are ten stereo frames, about 0.2 ms at 48000 Hz.
        EXPECT_LT(Peak(pcm, 0, 20), 0.08f) << clip;
    }
}

// --- camera ---------------------------------------------------------------------------------------

TEST(CameraProjection, RightIsRightUpIsUpAndRaysGoBackThroughThePoint) {
    Harness h;
    h.Launch();
    SceneObject* o = h.GetScene().CreateObject("cam");
    o->transform().SetPosition({1.0f, 6.0f, -8.0f});
    o->transform().LookAt({0.0f, 0.0f, 2.0f});
    auto* cam = o->AddComponent<Camera>();
    const Vec2 size(540, 960);
    // A point straight ahead must land mid-screen, at 540 / 2 and 960 / 2, and its z is the
    // distance along the view direction in world units.
    Vec3 centre = cam->WorldToScreenPoint(o->transform().Position() + o->transform().Forward() * 10.0f, size);
    EXPECT_NEAR(centre.x, 270.0f, 0.01f);
    EXPECT_NEAR(centre.y, 480.0f, 0.01f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
    Vec3 base(0.0f, 0.0f, 2.0f);
    Vec3 p = cam->WorldToScreenPoint(base, size);
    EXPECT_GT(cam->WorldToScreenPoint(base + o->transform().Right(), size).x, p.x);
    // Screen y grows downwards, so a higher point has the smaller y.
    EXPECT_LT(cam->WorldToScreenPoint(base + Vec3(0, 1, 0), size).y, p.y);
    for (Vec3 w : {Vec3(0, 0, 0), Vec3(-3, 0, 4), Vec3(2, 1.5f, 1)}) {
        Vec3 s = cam->WorldToScreenPoint(w, size);
        Ray r = cam->ScreenPointToRay({s.x, s.y}, size);
        Vec3 toPoint = w - r.origin;
        float along = glm::dot(toPoint, r.direction);
        // Taking away the part along the ray leaves the distance from the point to the ray. This
        // relies on the direction having unit length.
        EXPECT_NEAR(glm::length(toPoint - r.direction * along), 0.0f, 1e-3f);
    }
    // A point behind the camera still gets x and y, so the negative z is what tells it apart from
    // a visible one.
    EXPECT_LT(cam->WorldToScreenPoint(o->transform().Position() - o->transform().Forward(), size).z, 0.0f);
}

} // namespace
} // namespace windowtest
