// The front end's pieces that need no window: letterboxing, primitive meshes, the keyframed poses and
// the body they pose, the sprite registry and the camera's projection.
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
#include "engine/render/SpriteIcons.h"
#include "engine/render/UnitPose.h"
#include "engine/render/VectorPainter.h"
#include "battle/UnitPoses.h"
#include "engine/testing/Harness.h"

namespace windowtest {
namespace {

// --- letterboxing ---------------------------------------------------------------------------------

struct FitCase {
    // The window and the screen go into GameViewport::Fit; origin and size are the rectangle it
    // must return, in window pixels.
    Vec2 window, screen, origin, size;
};

TEST(GameViewport, FitsTheScreenLargestAndCentred) {
    // The scale is the smaller of the two axis ratios, and the space left over is split evenly.
    // For a 1920x1080 window and a 540x960 screen that is min(3.56, 1.125) = 1.125, giving
    // 607.5x1080 at x = (1920 - 607.5) / 2 = 656.25. The table holds whole numbers, so the checks
    // allow half a pixel.
    const FitCase cases[] = {
        {{540, 960}, {540, 960}, {0, 0}, {540, 960}},      // same size
        {{540, 960}, {1080, 1920}, {0, 0}, {540, 960}},    // same shape
        {{540, 960}, {540, 1080}, {30, 0}, {480, 960}},    // taller game: bars left and right
        {{1920, 1080}, {540, 960}, {656, 0}, {608, 1080}}, // landscape full screen
        {{540, 1200}, {540, 960}, {0, 120}, {540, 960}},   // taller window: bars above and below
    };
    for (const FitCase& c : cases) {
        GameViewport v = GameViewport::Fit(c.window, c.screen);
        EXPECT_NEAR(v.origin.x, c.origin.x, 0.5f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(v.origin.y, c.origin.y, 0.5f);
        EXPECT_NEAR(v.size.x, c.size.x, 0.5f);
        EXPECT_NEAR(v.size.y, c.size.y, 0.5f);
        // The two mappings must undo each other. The point lies off centre by different shares on
        // each axis, so swapped axes would show.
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
    // This is a share of the volume; the check adds a small absolute slack of 1e-3 to it.
    float tolerance;
};

// Signed volume by the divergence theorem: positive only when every face winds outwards.
float SignedVolume(const MeshData& m) {
    // Each triangle spans a tetrahedron with the origin, of signed volume a . (b x c) / 6. Over a
    // closed mesh the parts outside the shape cancel; on an open one the sum would depend on where
    // the origin lies. Vertices are read as plain triples, without an index list.
    float v = 0;
    // Writing i + 2 < size() rather than i < size() - 2 keeps an empty mesh from wrapping the
    // unsigned subtraction.
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3)
        v += glm::dot(m.vertices[i].position,
                      glm::cross(m.vertices[i + 1].position, m.vertices[i + 2].position)) /
             6.0f;
    return v;
}

TEST(MeshData, ClosedShapesAreWoundOutwardsWithFaceNormals) {
    const float pi = math::kPi;
    // The ideal shapes have diameter 1. A capsule of height 3 is a cylinder of length 2 plus two
    // half spheres: pi/4 * 2 + pi/6, about 2.09. Flat facets only approximate curved surfaces, so
    // the round shapes get wider tolerances than the box.
    MeshCase cases[] = {
        {"box", MeshData::Box(), 1.0f, 1e-4f},
        {"sphere", MeshData::Sphere(2), pi / 6.0f, 0.05f},
        {"capsule", MeshData::Capsule(3.0f), pi / 4.0f * 2.0f + pi / 6.0f, 0.1f},
        {"cylinder", MeshData::Cylinder(24), pi / 4.0f, 0.02f},
    };
    for (const MeshCase& c : cases) {
        EXPECT_NEAR(SignedVolume(c.mesh), c.volume, c.volume * c.tolerance + 1e-3f) << c.name;
        for (size_t i = 0; i + 2 < c.mesh.vertices.size(); i += 3) {
            const auto& a = c.mesh.vertices[i];
            // The volume checks the winding; this checks the stored normals separately. It works
            // because these shapes are convex around the origin, so the vector from the origin to
            // a face's centre points outwards.
            Vec3 centroid =
                (a.position + c.mesh.vertices[i + 1].position + c.mesh.vertices[i + 2].position) / 3.0f;
            // An assertion ends the test at the first bad face instead of reporting hundreds of
            // them.
            ASSERT_GT(glm::dot(a.normal, centroid), 0.0f) << c.name << " face " << i / 3 << " faces inwards";
            ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
        }
    }
}

// Flat shapes enclose no volume, so only their normals are checked: plane and disc look up +y, the
// quad looks along -z. For a unit normal, 0.99 allows a tilt of about 8 degrees.
TEST(MeshData, FlatShapesFaceTheirStatedWay) {
    for (const MeshVertex& v : MeshData::Plane().vertices)
        EXPECT_GT(v.normal.y, 0.99f);
    for (const MeshVertex& v : MeshData::Disc().vertices)
        EXPECT_GT(v.normal.y, 0.99f);
    for (const MeshVertex& v : MeshData::Quad().vertices)
        EXPECT_LT(v.normal.z, -0.99f);
}

TEST(MeshData, CapsulesHaveTheirHeightAndDiameter) {
    MeshData m = MeshData::Capsule(2.5f);
    // The bounds start inverted, so the first vertex replaces both.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The height counts both round caps, and the diameter stays 1 whatever height is asked for.
    EXPECT_NEAR(hi.y - lo.y, 2.5f, 1e-4f);
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-3f);
}

// --- poses ----------------------------------------------------------------------------------------

// A set of two neutral clips: a linear wave of the lean and a smooth lift with a held middle.
PoseSet TwoClips() {
    PoseSet set;
    PoseClip sway;
    // Keys are time and value, here with the default ease, which is linear: at 0.25 the lean is
    // halfway from 0 to 10, the 5 that the fallback test expects.
    sway.channels[static_cast<int>(PoseChannel::Lean)] = {{0, 0}, {0.5f, 10}, {1, 0}};
    PoseClip hop;
    // A key's ease shapes the stretch that arrives at it, not the one that leaves it.
    hop.channels[static_cast<int>(PoseChannel::Lift)] = {
        {0.2f, 0}, {0.4f, 1, PoseEase::Smooth}, {0.6f, 1}, {0.8f, 0, PoseEase::SineIn}};
    set.clips["sway"] = sway;
    set.clips["hop"] = hop;
    set.fallback = "sway";
    return set;
}

TEST(BodyPoses, KeysInterpolateByTheirEaseAndHoldOutsideTheirSpan) {
    const PoseSet set = TwoClips();
    const PoseClip& hop = set.clips.at("hop");
    struct Case {
        double t;
        float lift;
    };
    // At 0.25 the clip is a quarter of the way from 0.2 to 0.4, and the smooth ease gives 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625. At 0.7 the sine ease is halfway down, leaving cos(pi/4),
    // about 0.707. Times 0.0, 0.9 and 2.0 lie outside the keys and hold the nearest one's value.
    for (Case c : {Case{0.0, 0.0f}, Case{0.3, 0.5f}, Case{0.25, 0.15625f}, Case{0.5, 1.0f}, Case{0.7,
                   1.0f - (1.0f - std::cos(0.25f * math::kPi))}, Case{0.9, 0.0f}, Case{2.0, 0.0f}})
        EXPECT_NEAR(hop.Evaluate(c.t).lift, c.lift, 1e-5f) << c.t;
    // Channels without keys keep the neutral pose.
    UnitPoseAngles neutral;
    EXPECT_EQ(hop.Evaluate(0.5).armSpread[0], neutral.armSpread[0]);
    // The neutral squash is 1, not 0, so a channel without keys must not simply be zeroed.
    EXPECT_EQ(hop.Evaluate(0.5).squash, 1.0f);
}

TEST(BodyPoses, UnknownClipsTakeTheFallbackAndNoSetStandsNeutral) {
    // The installed set is shared by the whole process, so this test has to put the game's poses
    // back before it ends.
    BodyPoses::Install(std::make_shared<const PoseSet>(TwoClips()));
    EXPECT_NEAR(BodyPoses::Angles("sway", 0.25).lean, 5.0f, 1e-5f);
    EXPECT_NEAR(BodyPoses::Angles("no such clip", 0.25).lean, 5.0f, 1e-5f);
    BodyPoses::Install(nullptr);
    EXPECT_EQ(BodyPoses::Angles("sway", 0.25).lean, 0.0f);
    EXPECT_TRUE(BodyPoses::ChannelNamed("armPitchRight") == PoseChannel::ArmPitchRight);
    // An unknown channel name has to be distinguishable from a real channel, so the result tests
    // as false.
    EXPECT_FALSE(BodyPoses::ChannelNamed("elbow"));
    // The window tests draw with the game's poses.
    ASSERT_TRUE(UnitPoses::Install());
}

TEST(UnitPose, EnemiesGetHornsAndRedEyes) {
    auto hero = UnitPose::Build({}, false), enemy = UnitPose::Build({}, true);
    EXPECT_EQ(enemy.size(), hero.size() + 2);
    // The base colour passed in is mostly blue with red at 0.2, so a red above 0.8 can only come
    // from the enemy flag.
    Vec4 eye = UnitPose::PartColor(BodyPartKind::EyeLeft, Vec4(0.2f, 0.4f, 0.9f, 1), true, 0);
    EXPECT_GT(eye.r, 0.8f);
}

// --- sprites --------------------------------------------------------------------------------------

TEST(SpriteIcons, SplitsNamesIntoWords) {
    // Words break at underscores, spaces, a capital after a small letter and a digit after a
    // letter, and come out in lower case. A run of capitals gives its last one to the next word,
    // so UIButton is ui and button.
    EXPECT_EQ(SpriteIcons::Words("img_PanelValue4"), (std::vector<std::string>{"img", "panel", "value", "4"}));
    EXPECT_EQ(SpriteIcons::Words("redIcon"), (std::vector<std::string>{"red", "icon"}));
    EXPECT_EQ(SpriteIcons::Words("UIButton x2"), (std::vector<std::string>{"ui", "button", "x", "2"}));
}

TEST(SpriteIcons, ARegisteredNameWinsAndPanelWordsGiveShapes) {
    // The name contains the word Bar, which by itself would suggest a bar; getting a ring shows
    // that the registration is asked first. The registry is shared, so the entry stays for later
    // tests.
    SpriteIcons::Get().Register("sp_Special_Bar", {"ring", Vec4(1.0f), 0, 0});
    EXPECT_EQ(SpriteIcons::Get().Resolve("sp_Special_Bar").drawing, "ring");
    EXPECT_EQ(SpriteIcons::PanelWord(SpriteIcons::Words("img_ProgressBar")), "bar");
    EXPECT_EQ(SpriteIcons::PanelWord(SpriteIcons::Words("btn_Tabs")), "button");
    EXPECT_EQ(SpriteIcons::PanelWord(SpriteIcons::Words("zzz_unheard_of")), "");
}

// Every drawing puts something on screen; icons are more than a box.
TEST(SpriteIcons, EveryDrawingDrawsSomething) {
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without this ImGui would write its settings file into the working directory.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(512, 512);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The pixels are not used: the call builds the font atlas, which NewFrame needs when no
    // renderer backend has done so.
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
        // These drawings are plain shapes and only have to draw something. A square-cornered
        // filled rectangle takes ImGui four vertices, so an icon needs more than three of those.
        bool panel = d == "rect" || d == "line" || d == "panel" || d == "button" || d == "bar" ||
                     d == "slot" || d == "card" || d == "tab" || d == "circle" || d == "glow" || d == "dot" ||
                     d == "ring";
        if (!panel) {
            EXPECT_GT(added, 12) << d << " is hardly more than a box";
        }
    }
    ImGui::EndFrame();
    ImGui::DestroyContext(ctx);
}

TEST(FontSet, DejaVuAtSeveralSizesOrTheBuiltInFont) {
    ImFontAtlas atlas;
    FontSet fonts;
    ASSERT_TRUE(fonts.Load(atlas)) << "fonts-dejavu-core is installed with the game";
    EXPECT_TRUE(fonts.UsingDejaVu());
    ASSERT_TRUE(atlas.Build());
    EXPECT_LT(fonts.Pick(12.0f)->FontSize, fonts.Pick(60.0f)->FontSize);
    // A font up to 8% smaller than asked may be picked and scaled up: for 30 that is 27.6 or more.
    EXPECT_GE(fonts.Pick(30.0f)->FontSize, 30.0f * 0.92f);
    EXPECT_EQ(fonts.Pick(500.0f), fonts.Pick(1000.0f)) << "the largest size scales up";

    ImFontAtlas fallbackAtlas;
    // A failed load still leaves usable fonts, so callers of Pick and Small get a font either way.
    FontSet fallback;
    EXPECT_FALSE(fallback.Load(fallbackAtlas, "/no/such/font.ttf"));
    EXPECT_NE(fallback.Pick(40.0f), nullptr);
    EXPECT_NE(fallback.Small(), nullptr);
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
    // A point 10 units straight ahead lands in the middle of the screen, with z as its distance in
    // front of the camera.
    Vec3 centre = cam->WorldToScreenPoint(o->transform().Position() + o->transform().Forward() * 10.0f, size);
    EXPECT_NEAR(centre.x, 270.0f, 0.01f);
    EXPECT_NEAR(centre.y, 480.0f, 0.01f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
    Vec3 base(0.0f, 0.0f, 2.0f);
    Vec3 p = cam->WorldToScreenPoint(base, size);
    EXPECT_GT(cam->WorldToScreenPoint(base + o->transform().Right(), size).x, p.x);
    // Screen y grows downwards, so a higher world point has a smaller y.
    EXPECT_LT(cam->WorldToScreenPoint(base + Vec3(0, 1, 0), size).y, p.y);
    for (Vec3 w : {Vec3(0, 0, 0), Vec3(-3, 0, 4), Vec3(2, 1.5f, 1)}) {
        Vec3 s = cam->WorldToScreenPoint(w, size);
        Ray r = cam->ScreenPointToRay({s.x, s.y}, size);
        Vec3 toPoint = w - r.origin;
        // Taking away the part along the ray leaves the perpendicular from the ray to the point,
        // whose length must be almost nothing. This relies on the direction having unit length.
        float along = glm::dot(toPoint, r.direction);
        EXPECT_NEAR(glm::length(toPoint - r.direction * along), 0.0f, 1e-3f);
    }
    // A point behind the camera gets a negative z, which is how callers can tell it from one in
    // front.
    EXPECT_LT(cam->WorldToScreenPoint(o->transform().Position() - o->transform().Forward(), size).z, 0.0f);
}

} // namespace
} // namespace windowtest
