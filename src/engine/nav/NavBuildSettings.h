#pragma once
// What a navmesh is built from: voxel and agent settings, the floor, and solid boxes standing on it.
// Lengths are world units (metres) unless a field says cells.
#include "engine/core/Math.h"

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.3f;   // voxel width on x and z
    float cellHeight = 0.2f; // voxel height
    // The widest agent the mesh is built for: walkable area keeps this far from edges and boxes.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.9f;
    float agentMaxSlope = 45.0f; // degrees
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    int minRegionArea = 64;    // cells; smaller isolated patches are dropped
    int mergeRegionArea = 400; // cells; smaller regions merge into neighbours
    int maxVertsPerPoly = 6;   // 3..6
    float detailSampleDistance = 1.8f;
    float detailSampleMaxError = 0.2f;
};

// An axis-aligned floor rectangle at height y; its triangles face up.
struct NavRect {
    float minX = -20;
    float minZ = -30;
    float maxX = 20;
    float maxZ = 30;
    float y = 0;
};

// A solid box standing on the floor, turned about Y. Its footprint is cut out of the walkable
// area (tops and insides of boxes never become islands agents could be sent to).
struct NavBox {
    Vec3 center{0.0f};
    Vec3 halfExtents{0.5f};
    float yawDegrees = 0;
};

} // namespace engine
