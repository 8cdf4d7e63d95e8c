#pragma once
// Crowd tuning shared by every agent. The defaults suit units of radius ~0.5 running at ~3.5.
//
// Known crowd behaviour to design content around: an agent that has arrived (or is stopped)
// stays in the crowd as an obstacle. Others steer around it, push it and can be blocked by it,
// and each agent only considers its six nearest neighbours. So keep formation and goal points
// at least two agent radii apart, and use stopping distances no smaller than the agent radius.
#include "engine/core/Math.h"

namespace engine {

enum class NavAvoidance {
    None, // steer straight at the path; only collision resolution keeps agents apart
    Low,  // fewest velocity samples, cheapest
    Medium,
    Good,
    High, // most samples, smoothest and most expensive
};

struct NavCrowdSettings {
    int maxAgents = 512;
    // Largest radius any agent will use; sizes the crowd's neighbour grid.
    float maxAgentRadius = 1.0f;
    NavAvoidance avoidance = NavAvoidance::Medium;
    bool separation = true;
    float separationWeight = 2.0f;
    // In agent radii: how far neighbours and walls are looked for, and how far ahead the path is
    // straightened.
    float collisionQueryRadii = 12.0f;
    float pathOptimizationRadii = 30.0f;
    // Half size of the box searched for the mesh when an agent enables, adopts a moved transform
    // or is given a destination; nothing inside means "off mesh" / destination ignored.
    Vec3 searchExtents{1.0f, 2.0f, 1.0f};
    // A destination set again closer than this to the one already planned for is not re-planned.
    float replanDistance = 0.1f;
    // The agent stops at max(stoppingDistance, arrivalDistance), so a zero stopping distance
    // still arrives instead of creeping forever.
    float arrivalDistance = 0.05f;
    // Avoidance treats arrived agents as walls and can freeze an agent behind them. One crawling
    // (below a fifth of its speed) toward its target this long drops avoidance and pushes through,
    // shoving the arrived agents aside (they walk back to their spots), until it has moved freely
    // for as long again. 0 turns this off.
    float unjamSeconds = 1.0f;
};

} // namespace engine
