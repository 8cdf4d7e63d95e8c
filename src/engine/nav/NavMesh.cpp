/*
 * Turns floor triangles and solid boxes into a Detour navmesh and answers nearest-point queries on
 * it. BuildFromFloor hands its input to Build, which runs the Recast stages in a fixed order:
 * voxelise, filter, cut out boxes, erode by the agent radius, split into regions, trace contours,
 * then make polygons and detail heights. The first failure ends the build with a message. The
 * measured height error is then taken out and the result packed into one data block, which the
 * Detour mesh takes over. FindNearest relies on the query and filter that BuildFromFloor sets up
 * last.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Build puts this bit on walkable polygons and the query filter asks for it; if the two differ,
// queries find nothing.
constexpr unsigned short kWalkFlag = 1;
constexpr int kQueryNodes = 2048;

// Recast objects must go back through their own free functions. Held in a RecastPtr, they are
// released on every early return in Build.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns an empty string when the settings are usable. The range tests are written as negated
// comparisons so that NaN, which fails every comparison, is rejected too.
std::string CheckSettings(const NavBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(s.cellSize)) return "cellSize must be above 0";
    if (!positive(s.cellHeight)) return "cellHeight must be above 0";
    if (!positive(s.agentHeight)) return "agentHeight must be above 0";
    if (!(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0))
        return "agentRadius and agentMaxClimb must be 0 or more";
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) return "agentMaxSlope must be in [0, 90)";
    if (s.maxVertsPerPoly < 3 || s.maxVertsPerPoly > DT_VERTS_PER_POLYGON)
        return "maxVertsPerPoly must be 3..6";
    if (s.minRegionArea < 0 || s.mergeRegionArea < 0) return "region areas must be 0 or more";
    return {};
}

// The footprint corners of a box, counter-clockwise seen from above.
// Grown by `margin`: Recast marks only the cells whose centres fall inside.
std::vector<float> Footprint(const NavBox& box, float margin) {
    const float a = box.yawDegrees * math::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    // Taking absolute values lets a box with negative half extents keep a proper outline.
    const float hx = std::fabs(box.halfExtents.x) + margin, hz = std::fabs(box.halfExtents.z) + margin;
    const float corners[4][2] = {{-hx, -hz}, {-hx, hz}, {hx, hz}, {hx, -hz}};
    std::vector<float> out;
    // With yaw 90, cos is 0 and sin is 1, so corner (2, 1) lands at x + 1, z - 2: the box's long
    // side moves from x to z.
    for (const auto& k : corners) {
        // Same turn as a transform rotated by yaw about +Y.
        out.push_back(box.center.x + k[0] * c + k[1] * s);
        out.push_back(box.center.y);
        out.push_back(box.center.z - k[0] * s + k[1] * c);
    }
    return out;
}

// Solves p = a + u(c - a) + v(b - a) on x and z, then uses the same weights for the height. With a
// and b at height 0, c at 2 and u = 0.25, the height is 0.5. The output is written only when the
// result is true.
bool PointInTriangle2D(float px, float pz, const float* a, const float* b, const float* c, float* height) {
    const float v0x = c[0] - a[0], v0z = c[2] - a[2];
    const float v1x = b[0] - a[0], v1z = b[2] - a[2];
    const float v2x = px - a[0], v2z = pz - a[2];
    const float den = v0x * v1z - v1x * v0z;
    // This is twice the signed area seen from above; a vertical or collapsed triangle has none and
    // cannot be divided by.
    if (std::fabs(den) < 1e-9f) return false;
    const float u = (v2x * v1z - v1x * v2z) / den;
    const float v = (v0x * v2z - v2x * v0z) / den;
    // The small tolerance keeps a point on an edge shared by two triangles from being missed by
    // both through rounding.
    const float eps = 1e-4f;
    if (u < -eps || v < -eps || u + v > 1 + eps) return false;
    *height = a[1] + u * (c[1] - a[1]) + v * (b[1] - a[1]);
    return true;
}

// The mesh comes out up to a couple of cell heights off the real surface (voxel tops, and the
// detail mesh is offset from the polygon corners); measure that at a sample of vertices so it
// can be moved back onto the floor.
float MeasureLift(const std::vector<Vec3>& points, const std::vector<float>& verts,
                  const std::vector<int>& tris, float maxLift) {
    std::vector<float> lifts;
    // Every point is tested against every triangle, so large meshes are thinned out: 1000 points
    // give a step of 15 and 67 samples, while fewer than 128 points are all used.
    const size_t step = std::max<size_t>(1, points.size() / 64);
    for (size_t i = 0; i < points.size(); i += step) {
        const Vec3& v = points[i];
        // Starts out of range, so a point with no floor within maxLift adds no sample. With
        // maxLift 0.6, floors at 0 and 3 and a point at 0.2, the lifts are 0.2 and -2.8, and 0.2
        // is kept.
        float best = maxLift + 1;
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            float h;
            if (!PointInTriangle2D(v.x, v.z, &verts[tris[t] * 3], &verts[tris[t + 1] * 3],
                                   &verts[tris[t + 2] * 3], &h))
                continue;
            const float lift = v.y - h;
            if (std::fabs(lift) <= maxLift && std::fabs(lift) < std::fabs(best)) best = lift;
        }
        if (std::fabs(best) <= maxLift) lifts.push_back(best);
    }
    if (lifts.empty()) return 0;
    // The median keeps a few odd samples from shifting the whole mesh, and nth_element finds it
    // without a full sort. For an even count this is the upper of the two middle values.
    std::nth_element(lifts.begin(), lifts.begin() + static_cast<long>(lifts.size() / 2), lifts.end());
    return lifts[lifts.size() / 2];
}

// Returns an empty string on success, else the reason for the failure. On success the caller owns
// *outData, which must be released with dtFree or handed to a Detour mesh.
std::string Build(const NavBuildSettings& s, const std::vector<Vec3>& triangles,
                  const std::vector<NavBox>& boxes, unsigned char** outData, int* outSize, int* polyCount) {
    if (std::string bad = CheckSettings(s); !bad.empty()) return bad;
    if (triangles.empty()) return "no floor triangles";
    if (triangles.size() % 3 != 0)
        return "triangle list size " + std::to_string(triangles.size()) + " is not a multiple of 3";
    for (const Vec3& v : triangles) {
        if (!Finite(v)) return "a floor vertex is not finite";
    }
    for (const NavBox& b : boxes) {
        if (!Finite(b.center) || !Finite(b.halfExtents) || !std::isfinite(b.yawDegrees))
            return "an obstacle box is not finite";
    }

    std::vector<float> verts;
    verts.reserve(triangles.size() * 3);
    for (const Vec3& v : triangles)
        verts.insert(verts.end(), {v.x, v.y, v.z});
    // The floor is a plain triangle list without shared vertices, so the indices simply count up.
    const int nverts = static_cast<int>(triangles.size());
    const int ntris = nverts / 3;
    std::vector<int> tris(static_cast<size_t>(nverts));
    for (int i = 0; i < nverts; ++i)
        tris[static_cast<size_t>(i)] = i;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these in whole cells. Height and radius round up and climb rounds down, so
    // rounding never favours the agent. By default height 2.0 / 0.2 gives 10 cells, climb 0.9 /
    // 0.2 gives 4, and radius 0.5 / 0.3 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea;
    cfg.maxVertsPerPoly = s.maxVertsPerPoly;
    // Zero turns detail sampling off; spacing finer than about one cell would find no more than
    // the voxels hold.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0 : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // A flat floor has bounds of zero height, so room for one agent is added on top.
    cfg.bmax[1] += s.agentHeight;
    // The default 40 by 60 floor with 0.3 cells becomes a grid of 133 by 200.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return "the floor has no area";
    // Widened before multiplying, since 50000 by 50000 cells would already overflow an int.
    if (static_cast<long long>(cfg.width) * cfg.height > 4096LL * 4096LL)
        return "the floor is too large for a cell size of " + std::to_string(cfg.cs);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return "could not create the heightfield";
    // Triangles start as not walkable, and the next call marks only those facing up within the
    // slope limit.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, tris.data(), ntris,
                            areas.data());
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; }))
        return "no floor triangle faces up (wind them so that (b - a) x (c - a) points +Y)";
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *hf,
                              cfg.walkableClimb))
        return "could not rasterize the floor";
    // This filter can make spans walkable again, so it must run before the ledge filter or it
    // would undo part of that work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return "could not build the compact heightfield";
    // The compact heightfield holds its own data, so the larger voxel grid can go before the
    // remaining stages allocate.
    hf.reset();
    // Cut boxes out before eroding, so the agent radius is kept clear around them too.
    for (const NavBox& b : boxes) {
        // Half a cell of margin also catches cells that the box covers only in part: with 0.3
        // cells, a half extent of 0.5 becomes 0.65.
        const std::vector<float> foot = Footprint(b, 0.5f * cfg.cs);
        // Reaches one climb below the base, so a box slightly above the floor still cuts it. A box
        // centred at 0.5 with half height 0.5 and climb 0.9 clears from -0.9 to 1.
        const float hmin = b.center.y - std::fabs(b.halfExtents.y) - s.agentMaxClimb;
        const float hmax = b.center.y + std::fabs(b.halfExtents.y);
        rcMarkConvexPolyArea(&ctx, foot.data(), 4, hmin, hmax, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return "could not erode the walkable area";
    // Region building grows its regions from this field, so it has to exist first, and it must be
    // computed after erosion has settled which cells remain.
    if (!rcBuildDistanceField(&ctx, *chf)) return "could not build the distance field";
    // The border size is 0 because the whole floor is one tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return "could not build regions";

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return "could not build contours";
    if (cset->nconts == 0)
        return "no walkable area is left (floor narrower than the agent, or covered by boxes)";
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return "could not build polygons";
    if (pmesh->npolys == 0) return "no walkable polygons";
    // Polygons store 16-bit vertex indices, and 0xffff is reserved to mean no vertex.
    if (pmesh->nverts >= 0xffff) return "too many vertices for one tile; use a larger cell size";
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return "could not build the detail mesh";
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Recast leaves the flags at zero, and a polygon without a flag would never pass the query
        // filter.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkFlag;
    }

    // Polygon corners are stored as cell counts from bmin, so x and z scale by cs and y by ch:
    // (10, 2, 20) with 0.3 and 0.2 is an offset of (3, 0.4, 6). Detail vertices are already in
    // world units.
    std::vector<Vec3> corners, details;
    for (int i = 0; i < pmesh->nverts; ++i) {
        const unsigned short* v = &pmesh->verts[i * 3];
        corners.push_back(
            {pmesh->bmin[0] + v[0] * cfg.cs, pmesh->bmin[1] + v[1] * cfg.ch, pmesh->bmin[2] + v[2] * cfg.cs});
    }
    for (int i = 0; i < dmesh->nverts; ++i)
        details.push_back({dmesh->verts[i * 3], dmesh->verts[i * 3 + 1], dmesh->verts[i * 3 + 2]});
    const float maxLift = 3 * cfg.ch;
    // Corners and detail vertices sit at different offsets from the floor, so each set gets its
    // own correction.
    const float lift = MeasureLift(corners, verts, tris, maxLift);
    const float detailLift = MeasureLift(details, verts, tris, maxLift);
    for (int i = 0; i < dmesh->nverts; ++i)
        dmesh->verts[i * 3 + 1] -= detailLift;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // The corners are integers and cannot take a fraction of a cell, so the origin they are
    // measured from moves instead. Both bounds shift together to keep the height range.
    params.bmin[1] -= lift;
    params.bmax[1] -= lift;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    // Copies all the arrays into one block, so the Recast objects may be freed on return.
    if (!dtCreateNavMeshData(&params, outData, outSize)) return "could not create the Detour mesh data";
    *polyCount = pmesh->npolys;
    return {};
}

} // namespace

NavMesh::~NavMesh() {
    // The query refers to the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::BuildFromFloor(const NavBuildSettings& settings, const NavRect& floor,
                                                 const std::vector<NavBox>& obstacles, std::string* error) {
    const Vec3 a{floor.minX, floor.y, floor.minZ}, b{floor.minX, floor.y, floor.maxZ};
    const Vec3 c{floor.maxX, floor.y, floor.maxZ}, d{floor.maxX, floor.y, floor.minZ};
    // Wound so that the normals point to +Y: (b - a) runs along +z and (c - a) along +x and +z,
    // whose cross product points up. The reverse order would leave no walkable triangle.
    std::vector<Vec3> tris{a, b, c, a, c, d};
    // An empty or inverted rectangle becomes an empty list, which Build reports as having no floor
    // triangles.
    if (floor.maxX <= floor.minX || floor.maxZ <= floor.minZ) tris.clear();
    return BuildFromFloor(settings, tris, obstacles, error);
}

// Returns null on failure, with the reason in `error` when that is given; success clears it.
std::unique_ptr<NavMesh> NavMesh::BuildFromFloor(const NavBuildSettings& settings,
                                                 const std::vector<Vec3>& triangles,
                                                 const std::vector<NavBox>& obstacles, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<NavMesh> {
        if (error) *error = "navmesh build: " + why;
        return nullptr;
    };
    unsigned char* data = nullptr;
    int size = 0;
    int polys = 0;
    if (std::string why = Build(settings, triangles, obstacles, &data, &size, &polys); !why.empty())
        return fail(why);

    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = settings;
    nav->polyCount_ = polys;
    nav->mesh_ = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands the block to the mesh, but only if init succeeds. That is why this
    // failure frees it by hand, while later ones leave it to the NavMesh destructor.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("could not initialise the Detour mesh");
    }
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kQueryNodes)))
        return fail("could not initialise the mesh query");
    nav->filter_ = std::make_unique<dtQueryFilter>();
    nav->filter_->setIncludeFlags(kWalkFlag);
    nav->filter_->setExcludeFlags(0);
    // The cast picks Detour's public const overload of getTile. The bounds read here already
    // include the lift correction.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav->mesh_)->getTile(0);
    if (tile && tile->header) {
        nav->boundsMin_ = {tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]};
        nav->boundsMax_ = {tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]};
    }
    if (error) error->clear();
    return nav;
}

// Returns 0 when nothing is found, and writes `nearest` only on a hit.
uint32_t NavMesh::FindNearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3* nearest) const {
    if (!Finite(point) || !Finite(halfExtents)) return 0;
    const float center[3] = {point.x, point.y, point.z};
    const float ext[3] = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    dtPolyRef ref = 0;
    float pt[3] = {point.x, point.y, point.z};
    // Detour reports success even when the box holds no polygon, so the reference has to be
    // checked as well.
    if (dtStatusFailed(query_->findNearestPoly(center, ext, filter_.get(), &ref, pt)) || ref == 0) return 0;
    // Detour picks polygons by their bounds, so the closest point may lie outside the box.
    for (int i = 0; i < 3; ++i) {
        // With a half extent of 1, a closest point 1.5 away on x counts as a miss. The small
        // allowance absorbs rounding for points right on the box's edge.
        if (std::fabs(pt[i] - center[i]) > ext[i] + 1e-4f) return 0;
    }
    if (nearest) *nearest = {pt[0], pt[1], pt[2]};
    return ref;
}

std::optional<Vec3> NavMesh::FindNearest(const Vec3& point, const Vec3& halfExtents) const {
    Vec3 p;
    if (FindNearestPoly(point, halfExtents, &p) == 0) return std::nullopt;
    return p;
}

} // namespace engine
