#pragma once
// A navigation agent: while enabled on an active object it is one agent of the crowd, placed at
// the transform's position projected onto the navmesh. In the navigation phase of each frame it
// moves the transform's position toward its destination (x and z from the crowd, y from the
// mesh). It never rotates the transform: units face their targets themselves.
//
// - Disabled (component or object): out of the crowd; the transform belongs to code.
// - Stopped: still in the crowd (others avoid it), but does not move the transform.
// - Enabled or stopped, transform moves made by others (code, a rigid body's slide) are adopted
//   as the agent's new position at the next update.
// - Off mesh: enabled where no mesh is near (or with no mesh set). Destinations are ignored
//   until the agent is enabled again on the mesh (or the mesh is replaced).
//
// The tuning fields below are read by the crowd at every update.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavigationSystem;

class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Within this 2D distance of the destination the agent stops advancing; it resumes when the
    // destination moves farther away.
    float stoppingDistance = 0.0f;

    NavAgent() = default;
    NavAgent(const NavAgent& other);
    ~NavAgent() override;

    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    // False (with a debug log) when the agent is not in the crowd or nothing of the mesh is near
    // the point. Setting the same destination again does not re-plan or slow the agent.
    bool SetDestination(const Vec3& point);
    bool HasDestination() const { return hasDestination_; }
    // The destination projected onto the mesh; the transform's position when there is none.
    Vec3 Destination() const;
    void ResetPath();

    // Along the current path corners when moving, else the 2D distance to the destination;
    // 0 without a destination.
    float RemainingDistance() const;
    Vec3 Velocity() const;
    // Moves the transform to the nearest mesh point of `point` and the agent with it (velocity
    // cleared). A disabled agent only moves the transform. True when the agent is on the mesh.
    bool Warp(const Vec3& point);
    bool HasPath() const;
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    void ClearRuntime();

    bool stopped_ = false;
    // Runtime state, owned by the navigation system; never copied.
    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    bool hasDestination_ = false;
    bool moving_ = false; // a move target is requested in the crowd
    bool loggedIgnored_ = false;
    Vec3 target_{0.0f};        // destination on the mesh
    Vec3 asked_{0.0f};         // the point target_ was found for
    Vec3 requested_{0.0f};     // the target the crowd is planning for
    Vec3 anchor_{0.0f};        // where a stopped agent is held
    uint64_t seenVersion_ = 0; // the transform as last written or adopted
    Vec3 seenPosition_{0.0f};
    float stalledTime_ = 0; // moving toward the target at a crawl
    float freeTime_ = 0;    // moving well while pushing through
    bool pushing_ = false;  // avoidance off, to push through a jam
    bool standing_ = false; // no move target: avoidance and separation off
    float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
};

} // namespace engine
