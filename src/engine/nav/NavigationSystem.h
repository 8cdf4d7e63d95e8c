#pragma once
// The navigation phase: the active navmesh, one DetourCrowd for every enabled NavAgent, and the
// per-frame update that moves agents and writes their transforms (with the frame's scaled time;
// nothing moves at time scale 0).
//
// Stopping distance is checked here after each crowd update: an agent that is close enough has
// its move target reset and its velocity zeroed, so it stops at once instead of coasting. It stays
// in the crowd; if it is pushed (or its destination moves) beyond the distance it walks again.
// An agent jammed behind arrived ones pushes through them (NavCrowdSettings::unjamSeconds).
//
// Transforms are written only when the crowd position changed. A transform changed by others is
// adopted at the next update: short moves slide the agent along the mesh keeping its velocity,
// longer ones re-place it (velocity cleared); rewriting the same position is not a move.
//
// Create it (engine.System<NavigationSystem>()) and set the mesh while building the scene, before
// agents are enabled in later frame phases.
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavCrowdSettings.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace engine {

class NavAgent;

class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Replacing the mesh re-adds every enabled agent at its transform (destinations kept when they
    // are still on the new mesh). Null leaves every agent off mesh.
    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    NavMesh* GetNavMesh() const { return mesh_.get(); }

    // Rebuilds the crowd with these settings and re-adds the enabled agents.
    void SetCrowdSettings(const NavCrowdSettings& settings);
    const NavCrowdSettings& CrowdSettings() const { return settings_; }

    // Enabled agents, on the mesh or not, in the order they were enabled.
    const std::vector<NavAgent*>& Agents() const { return agents_; }
    int CrowdAgentCount() const;

    void OnNavigation(double dt) override;

private:
    friend class NavAgent;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    // Joins the crowd at the mesh point nearest to `position`; false leaves the agent off mesh.
    bool Place(NavAgent& agent, const Vec3& position);
    void Leave(NavAgent& agent);
    // Takes over a transform move made by others since the last update; false if it left the mesh.
    bool Adopt(NavAgent& agent);
    bool Warp(NavAgent& agent, const Vec3& point);
    bool SetDestination(NavAgent& agent, const Vec3& point);
    void Halt(NavAgent& agent);
    void HoldStopped(NavAgent& agent);
    void Steer(NavAgent& agent);
    void SyncParameters(NavAgent& agent);
    unsigned char UpdateFlags(const NavAgent& agent) const;
    void ApplyUpdateFlags(NavAgent& agent);
    void SetPushing(NavAgent& agent, bool pushing);
    void SetStanding(NavAgent& agent, bool standing);
    void Unjam(NavAgent& agent, float dt);
    void WriteTransform(NavAgent& agent);
    float RemainingDistance(const NavAgent& agent) const;
    Vec3 Velocity(const NavAgent& agent) const;
    bool HasPath(const NavAgent& agent) const;
    Vec3 CrowdPosition(const NavAgent& agent) const;
    void RebuildCrowd();

    std::shared_ptr<NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    NavCrowdSettings settings_;
    std::vector<NavAgent*> agents_;
};

} // namespace engine
