#pragma once
// The battle arena as scene content: the floor, the stage the units fight on, the area the navigation
// mesh covers, and the spawn points outside the stage where later waves come in from.
// Read from assets/config/Arena.json once per process.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

struct ArenaRect {
    float minX = 0;
    float minZ = 0;
    float maxX = 0;
    float maxZ = 0;

    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }

    template <class V> void Visit(V& v) {
        v("minX", minX);
        v("minZ", minZ);
        v("maxX", maxX);
        v("maxZ", maxZ);
    }
};

struct ArenaConfig {
    static constexpr const char* kAsset = "config/Arena";
    // The longest side of the floor and of navArea. The navigation mesh is built from navArea in cells
    // of 0.3 at every scene load, and refuses more than 4096 x 4096 cells: 200 keeps it well inside.
    static constexpr float kMaxSide = 200.0f;

    ArenaRect floor;
    float stageHalfSize = 0; // the stage is the square of this half size round the origin
    ArenaRect navArea;
    int groundLayer = 0; // the floor's layer, for rays aimed at the battle ground
    std::vector<glm::vec3> m_PosOutsides;

    // Empty when usable; otherwise what is wrong, naming the member.
    std::string Validate() const;
    static ArenaConfig BuiltIn();
    // Read on first use; a bad file is reported and the built-in arena is used.
    static const ArenaConfig& Get();
    static void Unload();

    template <class V> void Visit(V& v) {
        v("floor", floor);
        v("stageHalfSize", stageHalfSize);
        v("navArea", navArea);
        v("groundLayer", groundLayer);
        v("m_PosOutsides", m_PosOutsides);
    }
};
