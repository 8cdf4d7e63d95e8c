#pragma once
// A single-tile Detour navigation mesh built with Recast from floor triangles (Y up, faces
// pointing +Y) and solid boxes. Limits: one tile, so the vertex count of the simplified mesh
// must stay below 65535 (a 40 x 60 arena with a few boxes uses a few dozen); 32-bit poly refs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null with *error set when the input or a build stage fails; never throws.
    static std::unique_ptr<NavMesh> BuildFromFloor(const NavBuildSettings& settings, const NavRect& floor,
                                                   const std::vector<NavBox>& obstacles = {},
                                                   std::string* error = nullptr);
    // `triangles` holds three corners per triangle, wound so that (b - a) x (c - a) points up.
    static std::unique_ptr<NavMesh> BuildFromFloor(const NavBuildSettings& settings,
                                                   const std::vector<Vec3>& triangles,
                                                   const std::vector<NavBox>& obstacles = {},
                                                   std::string* error = nullptr);

    // The closest point of the mesh inside the box center +- halfExtents, if any.
    std::optional<Vec3> FindNearest(const Vec3& point, const Vec3& halfExtents) const;
    // Same, with the polygon it lies on (0 when nothing is near).
    uint32_t FindNearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3* nearest) const;

    int PolyCount() const { return polyCount_; }
    const NavBuildSettings& Settings() const { return settings_; }
    Vec3 BoundsMin() const { return boundsMin_; }
    Vec3 BoundsMax() const { return boundsMax_; }

    // For the crowd.
    dtNavMesh* Detour() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    const dtQueryFilter& Filter() const { return *filter_; }

private:
    NavMesh() = default;

    NavBuildSettings settings_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    int polyCount_ = 0;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
};

} // namespace engine
