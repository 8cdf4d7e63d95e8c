// Building the navmesh: the arena covers the stage at floor height, boxes are cut out (no
// islands on or inside them), and bad input gives a message instead of a mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NavTestArena.h"
#include "engine/nav/NavMesh.h"

using namespace engine;

namespace {

// Navmeshes are built from a rectangle or a triangle list, with boxes cut out, and then probed
// with FindNearest, which gives a walkable point within a search box or nothing. The small extents
// here make a hit mean that there is floor at that very spot, and a miss mean a hole or an edge.
// Failed builds are judged by their null result and the text written to the error string.
const Vec3 kNear{0.3f, 1.0f, 0.3f};

TEST(NavMeshBuild, ArenaCoversTheStageAtFloorHeight) {
    auto mesh = navtest::ArenaMesh();
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolyCount(), 0);
    for (float x : {-5.5f, 0.0f, 5.5f}) {
        for (float z : {-5.5f, 0.0f, 5.5f}) {
            auto p = mesh->FindNearest({x, 0, z}, kNear);
            ASSERT_TRUE(p) << x << ", " << z;
            // Over the mesh the nearest point keeps the x and z asked for, so these are held
            // tightly, while the height gets a wider tolerance.
            EXPECT_NEAR(p->x, x, 1e-3f);
            EXPECT_NEAR(p->z, z, 1e-3f);
            EXPECT_NEAR(p->y, 0.0f, 0.05f) << "the surface sits on the floor, not on top of the voxels";
        }
    }
    EXPECT_FALSE(mesh->FindNearest({0, 0, 40}, kNear)) << "nothing beyond the floor";
}

TEST(NavMeshBuild, RaisedFloorKeepsItsHeight) {
    NavRect floor;
    floor.y = 3.7f;
    std::string error;
    auto mesh = NavMesh::BuildFromFloor({}, floor, {}, &error);
    ASSERT_TRUE(mesh) << error;
    // The search reaches only 1 unit up and down, so a mesh wrongly built at height 0 would not be
    // found at all.
    auto p = mesh->FindNearest({1, 3.7f, 2}, kNear);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 3.7f, 0.05f);
}

TEST(NavMeshBuild, BoxesAreCutOutWithTheirTopsAndInsides) {
    // A hollow-looking 4 x 3 x 4 box: tall enough that its inside and top would be walkable
    // islands if the box were only rasterized.
    const NavBox box{{0, 1.5f, 0}, {2, 1.5f, 2}, 0};
    std::string error;
    auto mesh = NavMesh::BuildFromFloor({}, NavRect{}, {box}, &error);
    ASSERT_TRUE(mesh) << error;
    // The search covers 1 unit each way and the box 2, so floor outside the box cannot produce a
    // false hit. The probe at the top looks between y = 2 and 4, out of reach of the ground.
    EXPECT_FALSE(mesh->FindNearest({0, 0, 0}, {1, 1, 1})) << "floor inside the box";
    EXPECT_FALSE(mesh->FindNearest({0, 3, 0}, {1, 1, 1})) << "top of the box";
    auto beside = mesh->FindNearest({3.2f, 0, 0}, kNear);
    ASSERT_TRUE(beside) << "the floor next to the box stays walkable";
    // Starts on the box's face and reaches out to x = 3.5 in a narrow strip, so the point found is
    // the edge of the walkable area on that side.
    auto edge = mesh->FindNearest({2.0f, 0, 0}, {1.5f, 1, 0.2f});
    ASSERT_TRUE(edge);
    EXPECT_GE(edge->x, 2.0f + 0.45f) << "walkable area keeps the agent radius clear of the box";
}

TEST(NavMeshBuild, TurnedBoxFootprintFollowsItsYaw) {
    // A long thin wall turned 90 degrees lies along x instead of z.
    const NavBox wall{{0, 1, 0}, {0.5f, 1, 6}, 90};
    std::string error;
    auto mesh = NavMesh::BuildFromFloor({}, NavRect{}, {wall}, &error);
    ASSERT_TRUE(mesh) << error;
    // Unturned, the wall would cover z from -6 to 6 and leave this point free. Turned, it covers x
    // from -6 to 6, so the two probes swap their results.
    EXPECT_FALSE(mesh->FindNearest({4, 0, 0}, kNear));
    EXPECT_TRUE(mesh->FindNearest({0, 0, 4}, kNear));
}

TEST(NavMeshBuild, TriangleListBuildsLikeTheRectangle) {
    // Two triangles form a 12 x 12 square. Their corners are ordered so that the normals point up,
    // and the opposite order is refused as a floor that faces down.
    const std::vector<Vec3> tris{{-6, 0, -6}, {-6, 0, 6}, {6, 0, 6}, {-6, 0, -6}, {6, 0, 6}, {6, 0, -6}};
    // Filled beforehand to show that a successful build empties the string.
    std::string error = "stale";
    auto mesh = NavMesh::BuildFromFloor({}, tris, {}, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(mesh->FindNearest({5, 0, -5}, kNear));
    EXPECT_FALSE(mesh->FindNearest({8, 0, 0}, kNear));
}

struct BadBuild {
    const char* name;
    std::vector<Vec3> triangles;
    std::vector<NavBox> boxes;
    NavBuildSettings settings;
    const char* mentions;
};

// Starts from the default settings and changes one thing, so a case fails for that reason alone.
// The parameter is a plain function pointer, which only lambdas without captures convert to.
NavBuildSettings With(void (*edit)(NavBuildSettings&)) {
    NavBuildSettings s;
    edit(s);
    return s;
}

// A valid floor for the cases where the settings or the boxes are at fault.
const std::vector<Vec3> kFloor{{-6, 0, -6}, {-6, 0, 6}, {6, 0, 6}, {-6, 0, -6}, {6, 0, 6}, {6, 0, -6}};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NavMeshBuild, BadInputGivesAMessageAndNoMesh) {
    const std::vector<BadBuild> cases{
        {"empty geometry", {}, {}, {}, "no floor triangles"},
        {"broken triangle list", {{0, 0, 0}, {0, 0, 1}}, {}, {}, "multiple of 3"},
        {"floor facing down", {{-6, 0, -6}, {6, 0, 6}, {-6, 0, 6}}, {}, {}, "faces up"},
        {"not finite", {{0, 0, 0}, {0, 0, kNaN}, {1, 0, 0}}, {}, {}, "not finite"},
        {"zero cell size", kFloor, {}, With([](NavBuildSettings& s) { s.cellSize = 0; }), "cellSize"},
        {"too many poly verts",
         kFloor,
         {},
         With([](NavBuildSettings& s) { s.maxVertsPerPoly = 9; }),
         "maxVertsPerPoly"},
        {"floor narrower than the agent", {{0, 0, 0}, {0, 0, 0.6f}, {0.6f, 0, 0.6f}}, {}, {}, "walkable"},
        {"floor covered by a box", kFloor, {NavBox{{0, 1, 0}, {8, 1, 8}, 0}}, {}, "walkable"},
    };
    // Each case must name its cause, so a build that fails for a different reason is caught too.
    for (const BadBuild& c : cases) {
        std::string error;
        auto mesh = NavMesh::BuildFromFloor(c.settings, c.triangles, c.boxes, &error);
        EXPECT_FALSE(mesh) << c.name;
        EXPECT_NE(error.find("navmesh build"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_FALSE(NavMesh::BuildFromFloor({}, std::vector<Vec3>{})) << "no error out-parameter is fine too";
    // All four edges are at 1, so the rectangle has no area.
    EXPECT_FALSE(NavMesh::BuildFromFloor({}, NavRect{1, 1, 1, 1, 0}));
}

} // namespace
