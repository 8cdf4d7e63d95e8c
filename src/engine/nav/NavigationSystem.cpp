/*
 * Moves registered agents with a Detour crowd and copies the results to their transforms. Each
 * OnNavigation adopts outside transform moves, applies changed tuning and settles move targets,
 * then updates the crowd once, and finally holds stopped agents, checks arrival and writes the
 * other transforms. agents_ holds the registered agents, while a crowdIndex_ of -1 marks one
 * without a crowd slot, which has to be ruled out before crowd state is read. A new mesh or new
 * settings rebuild the crowd and place the agents again.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Clears the actual, the avoidance-adjusted and the desired velocity together, so that none of
// them carries the agent on in the next update.
void ZeroVelocity(dtCrowdAgent& ag) {
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    ag.desiredSpeed = 0;
}

std::string Where(const Vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// Transform moves up to this long are slid along the mesh; longer ones re-place the agent.
constexpr float kShortMove = 1.0f;
// Tolerance in world units within which Adopt takes a rewritten position for the old one.
constexpr float kSamePlace = 1e-4f;

std::string Who(const NavAgent& a) {
    return "NavAgent '" + a.Owner().Name() + "'";
}

// Leaves out y, so a height difference between agent and target does not delay arrival.
float Dist2D(const float* a, const Vec3& b) {
    const float dx = b.x - a[0], dz = b.z - a[2];
    return std::sqrt(dx * dx + dz * dz);
}

// Velocity sampling per quality level: (divisions, rings, depth) of the adaptive sampler.
dtObstacleAvoidanceParams AvoidanceParams(int divs, int rings, int depth) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = static_cast<unsigned char>(divs);
    p.adaptiveRings = static_cast<unsigned char>(rings);
    p.adaptiveDepth = static_cast<unsigned char>(depth);
    return p;
}

} // namespace

NavigationSystem::NavigationSystem(Engine& /*engine*/) {}

NavigationSystem::~NavigationSystem() {
    // An agent still registered would otherwise call Unregister on a destroyed system from
    // OnDisable or its destructor.
    for (NavAgent* a : agents_) {
        a->system_ = nullptr;
        a->ClearRuntime();
    }
    dtFreeCrowd(crowd_);
}

void NavigationSystem::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    RebuildCrowd();
}

void NavigationSystem::SetCrowdSettings(const NavCrowdSettings& settings) {
    settings_ = settings;
    settings_.maxAgents = std::max(1, settings_.maxAgents);
    settings_.maxAgentRadius = std::max(0.01f, settings_.maxAgentRadius);
    RebuildCrowd();
}

int NavigationSystem::CrowdAgentCount() const {
    return static_cast<int>(
        std::count_if(agents_.begin(), agents_.end(), [](const NavAgent* a) { return a->crowdIndex_ >= 0; }));
}

void NavigationSystem::RebuildCrowd() {
    // Old indices are dropped before the crowd is replaced. Place calls Leave first, and a stale
    // index there would remove some other agent's slot from the new crowd.
    for (NavAgent* a : agents_)
        a->crowdIndex_ = -1;
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    if (mesh_) {
        crowd_ = dtAllocCrowd();
        if (!crowd_ || !crowd_->init(settings_.maxAgents, settings_.maxAgentRadius, mesh_->Detour())) {
            Log::Error("navigation: could not create a crowd of " + std::to_string(settings_.maxAgents) +
                       " agents");
            dtFreeCrowd(crowd_);
            crowd_ = nullptr;
        } else {
            const dtObstacleAvoidanceParams low = AvoidanceParams(5, 2, 1), medium = AvoidanceParams(5, 2, 2);
            const dtObstacleAvoidanceParams good = AvoidanceParams(7, 2, 2), high = AvoidanceParams(7, 3, 3);
            crowd_->setObstacleAvoidanceParams(0, &low);
            crowd_->setObstacleAvoidanceParams(1, &medium);
            crowd_->setObstacleAvoidanceParams(2, &good);
            crowd_->setObstacleAvoidanceParams(3, &high);
            *crowd_->getEditableFilter(0) = mesh_->Filter();
        }
    }
    // Destinations are looked up again on the new mesh, and are lost for agents that cannot be
    // placed. The flag is saved and cleared first: with it still set, SetDestination would return
    // early for a target equal to asked_ and keep the point found on the previous mesh.
    for (NavAgent* a : agents_) {
        const bool had = a->hasDestination_;
        const Vec3 target = a->target_;
        a->moving_ = false;
        a->hasDestination_ = false;
        a->loggedIgnored_ = false;
        a->appliedSpeed_ = -1;
        if (!Place(*a, a->transform().Position())) {
            Log::Debug(Who(*a) + ": off mesh at " + Where(a->transform().Position()));
        } else if (had) {
            SetDestination(*a, target);
        }
    }
}

// An agent stays registered even when Place fails. It then waits in agents_ with index -1, and the
// next RebuildCrowd tries to place it again.
void NavigationSystem::Register(NavAgent& agent) {
    if (agent.system_ == this) return;
    agent.ClearRuntime();
    agent.system_ = this;
    agents_.push_back(&agent);
    if (!Place(agent, agent.transform().Position())) {
        Log::Debug(Who(agent) + ": enabled off the navmesh at " + Where(agent.transform().Position()) +
                   (mesh_ ? "" : " (no navmesh is set)") + "; destinations are ignored");
    }
}

void NavigationSystem::Unregister(NavAgent& agent) {
    if (agent.system_ != this) return;
    // Leave has to come before ClearRuntime, which wipes the index that removeAgent needs.
    Leave(agent);
    std::erase(agents_, &agent);
    agent.system_ = nullptr;
    agent.ClearRuntime();
}

// Gives the agent a new crowd slot at the mesh point nearest to position, after giving up the one
// it had. On failure the index stays -1. The transform is not moved here, only its version and
// position are recorded. The destination is kept while moving_ is cleared, so the next Steer
// requests the target again from the new slot.
bool NavigationSystem::Place(NavAgent& agent, const Vec3& position) {
    Leave(agent);
    agent.seenVersion_ = agent.transform().Version();
    agent.seenPosition_ = agent.transform().Position();
    if (!crowd_ || !mesh_) return false;
    Vec3 onMesh;
    if (mesh_->FindNearestPoly(position, settings_.searchExtents, &onMesh) == 0) return false;

    dtCrowdAgentParams params{};
    params.userData = &agent;
    const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
    // Clamped speeds are never negative, so -1 gets past the unchanged test in SyncParameters and
    // refreshes all four cached values.
    agent.appliedSpeed_ = -1;
    SyncParameters(agent); // fills the cached values; the crowd index is still -1 here
    params.radius = agent.appliedRadius_;
    params.height = agent.appliedHeight_;
    params.maxAcceleration = agent.appliedAcceleration_;
    params.maxSpeed = agent.appliedSpeed_;
    // With the default settings a radius of 0.5 gives a query range of 0.5 * 12 = 6 units and a
    // path range of 0.5 * 30 = 15.
    params.collisionQueryRange = params.radius * settings_.collisionQueryRadii;
    params.pathOptimizationRange = params.radius * settings_.pathOptimizationRadii;
    params.separationWeight = settings_.separationWeight;
    agent.pushing_ = false;
    agent.standing_ = false;
    params.updateFlags = UpdateFlags(agent);
    // Low to High are 1 to 4 in the enum and use the sampling slots 0 to 3 filled by RebuildCrowd,
    // so Medium takes slot 1. None has no slot, and its flag is left out by UpdateFlags.
    if (settings_.avoidance != NavAvoidance::None)
        params.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(settings_.avoidance) - 1);
    params.queryFilterType = 0;

    const int idx = crowd_->addAgent(pos, &params);
    if (idx < 0) {
        Log::Warning(Who(agent) + ": the crowd is full (" + std::to_string(settings_.maxAgents) + " agents)");
        return false;
    }
    agent.crowdIndex_ = idx;
    agent.stalledTime_ = agent.freeTime_ = 0;
    agent.anchor_ = onMesh;
    agent.loggedIgnored_ = false;
    return true;
}

void NavigationSystem::Leave(NavAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.moving_ = false;
}

unsigned char NavigationSystem::UpdateFlags(const NavAgent& agent) const {
    unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // A standing agent has no move target and a desired speed of zero (Halt), so velocity sampling
    // could only pick zero: skipping it changes nothing but its cost, most of a crowd update when
    // the units stand fighting. Collisions still keep it apart from others and let movers shove it.
    const bool steer = !agent.pushing_ && !agent.standing_;
    if (settings_.avoidance != NavAvoidance::None && steer) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (settings_.separation && steer) flags |= DT_CROWD_SEPARATION;
    return flags;
}

// updateAgentParameters replaces the whole set, so the current parameters are copied to keep the
// other values.
void NavigationSystem::ApplyUpdateFlags(NavAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    dtCrowdAgentParams params = crowd_->getAgent(agent.crowdIndex_)->params;
    params.updateFlags = UpdateFlags(agent);
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

// Both timers restart even when the state does not change, which lets Halt discard a half-counted
// stall.
void NavigationSystem::SetPushing(NavAgent& agent, bool pushing) {
    agent.stalledTime_ = 0;
    agent.freeTime_ = 0;
    if (agent.pushing_ == pushing) return;
    agent.pushing_ = pushing;
    ApplyUpdateFlags(agent);
}

void NavigationSystem::SetStanding(NavAgent& agent, bool standing) {
    if (agent.standing_ == standing) return;
    agent.standing_ = standing;
    ApplyUpdateFlags(agent);
}

// A switch with one timer for each state. With the defaults and a speed of 3.5, crawling means
// slower than 0.7: one unbroken second of it turns pushing on, and one unbroken second at 0.7 or
// faster turns it off. A single frame on the other side of the limit resets the running timer, so
// brief changes do not flip the state.
void NavigationSystem::Unjam(NavAgent& agent, float dt) {
    if (settings_.unjamSeconds <= 0 || settings_.avoidance == NavAvoidance::None) return;
    const float* v = crowd_->getAgent(agent.crowdIndex_)->vel;
    const bool crawling = std::sqrt(v[0] * v[0] + v[2] * v[2]) < 0.2f * agent.appliedSpeed_;
    if (!agent.pushing_) {
        agent.stalledTime_ = crawling ? agent.stalledTime_ + dt : 0;
        if (agent.stalledTime_ >= settings_.unjamSeconds) SetPushing(agent, true);
    } else {
        agent.freeTime_ = crawling ? 0 : agent.freeTime_ + dt;
        if (agent.freeTime_ >= settings_.unjamSeconds) SetPushing(agent, false);
    }
}

// Takes over a transform change made since the system last recorded it. False means that Place
// failed and the agent lost its crowd index, so the caller must skip it for the rest of the frame.
bool NavigationSystem::Adopt(NavAgent& agent) {
    Transform& t = agent.transform();
    if (t.Version() == agent.seenVersion_) return true;
    const Vec3 moved = t.Position();
    // seenPosition_ is not updated for tiny rewrites. A stopped agent's transform is not written
    // back, so its small drifts add up: of two steps of 0.00006 the second passes the 0.0001
    // tolerance and is adopted.
    agent.seenVersion_ = t.Version();
    // Rewrites of the same position (a body written back every step) are not moves.
    if (math::Distance(moved, agent.seenPosition_) <= kSamePlace) return true;
    agent.seenPosition_ = moved;

    dtCrowdAgent& ag = *crowd_->getEditableAgent(agent.crowdIndex_);
    const float p[3] = {moved.x, moved.y, moved.z};
    // A move of 0.6 is slid along the mesh, while one of 1.5 goes to Place, which starts the agent
    // afresh without its velocity.
    if (ag.state == DT_CROWDAGENT_STATE_WALKING && dtVdist(ag.npos, p) <= kShortMove) {
        // A nudge or a knock slide: slide the agent along the mesh and keep its velocity.
        ag.corridor.movePosition(p, mesh_->Query(), crowd_->getFilter(ag.params.queryFilterType));
        // The corridor can stop short of p at a mesh edge, so npos follows the corridor and not
        // the transform. The wall segments cached for the old spot are dropped so that the next
        // update gathers new ones.
        dtVcopy(ag.npos, ag.corridor.getPos());
        ag.boundary.reset();
        agent.anchor_ = {ag.npos[0], ag.npos[1], ag.npos[2]};
        return true;
    }
    if (!Place(agent, moved)) {
        Log::Debug(Who(agent) + ": moved off the navmesh to " + Where(moved));
        return false;
    }
    return true;
}

bool NavigationSystem::Warp(NavAgent& agent, const Vec3& point) {
    Vec3 onMesh = point;
    if (mesh_) mesh_->FindNearestPoly(point, settings_.searchExtents, &onMesh);
    // Written before Place, which records the new version; otherwise Adopt would take the warp for
    // an outside move in the next frame.
    agent.transform().SetPosition(onMesh);
    if (!Place(agent, onMesh)) {
        Log::Debug(Who(agent) + ": warped off the navmesh to " + Where(point));
        return false;
    }
    return true;
}

// Records the goal without telling the crowd; Steer makes the request in the next navigation
// phase. A failed lookup returns before the fields are written, so an earlier destination stays in
// force.
bool NavigationSystem::SetDestination(NavAgent& agent, const Vec3& point) {
    // Logs the first refusal and stays silent until the agent is placed again, as callers may ask
    // every frame.
    auto ignore = [&](const std::string& why) {
        if (!agent.loggedIgnored_)
            Log::Debug(Who(agent) + ": destination " + Where(point) + " ignored: " + why);
        agent.loggedIgnored_ = true;
        return false;
    };
    if (agent.crowdIndex_ < 0) return ignore("the agent is off the navmesh");
    // Units give their target's position every frame; a point given again maps to the same place.
    if (agent.hasDestination_ && point == agent.asked_) return true;
    Vec3 onMesh;
    if (mesh_->FindNearestPoly(point, settings_.searchExtents, &onMesh) == 0)
        return ignore("no navmesh near it");
    agent.target_ = onMesh;
    // The raw point is kept beside the projected target_ because the repeat test compares what
    // callers pass in.
    agent.asked_ = point;
    agent.hasDestination_ = true;
    return true;
}

// Drops the crowd's move target but keeps hasDestination_, so an arrived agent that is shoved
// beyond its stopping distance gets a new request from Steer and walks back. Zeroing the velocity
// stops it at once instead of letting it brake.
void NavigationSystem::Halt(NavAgent& agent) {
    if (agent.crowdIndex_ < 0) return;
    SetPushing(agent, false);
    crowd_->resetMoveTarget(agent.crowdIndex_);
    ZeroVelocity(*crowd_->getEditableAgent(agent.crowdIndex_));
    agent.moving_ = false;
}

// Has to run after the crowd update, which is what displaces the agent. The transform is left
// alone, and when other code moves it, Adopt shifts the anchor along.
void NavigationSystem::HoldStopped(NavAgent& agent) {
    dtCrowdAgent& ag = *crowd_->getEditableAgent(agent.crowdIndex_);
    ZeroVelocity(ag);
    const float anchor[3] = {agent.anchor_.x, agent.anchor_.y, agent.anchor_.z};
    if (dtVequal(ag.npos, anchor)) return;
    // Neighbours push a stopped agent like any other; put it back where its transform is.
    ag.corridor.movePosition(anchor, mesh_->Query(), crowd_->getFilter(ag.params.queryFilterType));
    dtVcopy(ag.npos, ag.corridor.getPos());
}

// Values are clamped before they are compared, so a speed left at -2 is cached as 0 and does not
// resend the parameters every frame. Without a crowd slot this fills the cache alone, from which
// Place builds the new agent's parameters.
void NavigationSystem::SyncParameters(NavAgent& agent) {
    const float spd = std::max(0.0f, agent.speed), acc = std::max(0.0f, agent.acceleration);
    const float rad = std::max(0.01f, agent.radius), hgt = std::max(0.01f, agent.height);
    if (spd == agent.appliedSpeed_ && acc == agent.appliedAcceleration_ && rad == agent.appliedRadius_ &&
        hgt == agent.appliedHeight_)
        return;
    agent.appliedSpeed_ = spd;
    agent.appliedAcceleration_ = acc;
    agent.appliedRadius_ = rad;
    agent.appliedHeight_ = hgt;
    if (agent.crowdIndex_ < 0) return;
    dtCrowdAgentParams params = crowd_->getAgent(agent.crowdIndex_)->params;
    params.maxSpeed = spd;
    params.maxAcceleration = acc;
    params.radius = rad;
    params.height = hgt;
    params.collisionQueryRange = rad * settings_.collisionQueryRadii;
    params.pathOptimizationRange = rad * settings_.pathOptimizationRadii;
    crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationSystem::Steer(NavAgent& agent) {
    if (agent.stopped_ || !agent.hasDestination_) {
        if (agent.moving_) Halt(agent);
        return;
    }
    const float stop = std::max(agent.stoppingDistance, settings_.arrivalDistance);
    const Vec3 pos = CrowdPosition(agent);
    if (math::Distance2(pos, agent.target_) <= stop) {
        if (agent.moving_) Halt(agent);
        return;
    }
    // Compares with the target last requested, not with last frame's, so slow drift still adds up.
    // With a replan distance of 0.1 and a target moving 0.04 a frame, the third frame reaches 0.12
    // and plans again.
    if (agent.moving_ && math::Distance(agent.requested_, agent.target_) <= settings_.replanDistance) return;
    Vec3 onMesh;
    // SetDestination keeps just the point, while the crowd also needs the polygon under it.
    const uint32_t ref = mesh_->FindNearestPoly(agent.target_, settings_.searchExtents, &onMesh);
    const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
    if (ref == 0 || !crowd_->requestMoveTarget(agent.crowdIndex_, ref, p)) {
        // A refused request gives the destination up instead of retrying it each frame.
        agent.hasDestination_ = false;
        return;
    }
    agent.requested_ = agent.target_;
    agent.moving_ = true;
}

void NavigationSystem::WriteTransform(NavAgent& agent) {
    Transform& t = agent.transform();
    const Vec3 p = CrowdPosition(agent);
    if (t.Position() != p) t.SetPosition(p);
    // Read back after the write, so that Adopt does not mistake the system's own move for an
    // outside one.
    agent.seenVersion_ = t.Version();
    agent.seenPosition_ = t.Position();
}

Vec3 NavigationSystem::CrowdPosition(const NavAgent& agent) const {
    const float* p = crowd_->getAgent(agent.crowdIndex_)->npos;
    return {p[0], p[1], p[2]};
}

void NavigationSystem::OnNavigation(double dt) {
    // Written as a negation so that a NaN dt is turned away too.
    if (!(dt > 0) || !crowd_) return;
    // Agents are only added and removed by hooks, which never run inside this function.
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        if (!Adopt(*a)) continue;
        SyncParameters(*a);
        Steer(*a);
        // Must follow Steer, which settles moving_ for this frame, and precede the update that
        // uses the flags.
        SetStanding(*a, !a->moving_);
    }

    crowd_->update(static_cast<float>(dt), nullptr);

    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        if (a->stopped_) {
            HoldStopped(*a);
            continue;
        }
        if (a->moving_) {
            const float* npos = crowd_->getAgent(a->crowdIndex_)->npos;
            // Testing arrival here, without waiting for the next Steer, lets Velocity and HasPath
            // report the stop in the same frame.
            if (Dist2D(npos, a->target_) <= std::max(a->stoppingDistance, settings_.arrivalDistance))
                Halt(*a);
            else
                Unjam(*a, static_cast<float>(dt));
        }
        // Standing agents are written as well, so a shove from a neighbour shows on their
        // transforms.
        WriteTransform(*a);
    }
}

float NavigationSystem::RemainingDistance(const NavAgent& agent) const {
    if (!agent.hasDestination_ || agent.crowdIndex_ < 0) return 0;
    const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
    if (!agent.moving_ || ag.ncorners == 0) return Dist2D(ag.npos, agent.target_);
    float sum = 0;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        sum += dtVdist2D(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    // The crowd holds just the next few corners. If the last is not the path's end, a straight
    // line to the target stands in for the rest, which can be shorter than the real way. Legs of 3
    // and 4 with 5 left over give 12.
    if (!(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) sum += Dist2D(from, agent.target_);
    return sum;
}

Vec3 NavigationSystem::Velocity(const NavAgent& agent) const {
    if (agent.crowdIndex_ < 0 || agent.stopped_) return Vec3{0.0f};
    const float* v = crowd_->getAgent(agent.crowdIndex_)->vel;
    return {v[0], v[1], v[2]};
}

// Stays false after a request until the crowd has finished planning, so a moving agent may briefly
// have no path.
bool NavigationSystem::HasPath(const NavAgent& agent) const {
    if (agent.crowdIndex_ < 0 || !agent.moving_) return false;
    return crowd_->getAgent(agent.crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

} // namespace engine
