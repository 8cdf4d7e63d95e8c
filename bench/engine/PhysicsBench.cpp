// One fixed physics step of a battle-sized world: eight dice rolling on their table and sixty
// kinematic capsule units, each with a trigger, moving a little every step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/DiceKit.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

void ThrowAll(const std::vector<RigidBody*>& dice, Random& rng) {
    for (size_t i = 0; i < dice.size(); ++i) {
        const float x = -3.0f + 2.0f * static_cast<float>(i % 4);
        const float z = i < 4 ? -1.5f : 1.5f;
        DiceKit::Throw(*dice[i], DiceKit::RandomThrow(rng, {x, 4, z}));
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    Harness h;
    h.Launch();
    Scene& scene = h.GetScene();
    Random rng(5);
    DiceKit::BuildTable(scene);
    std::vector<RigidBody*> dice;
    for (int i = 0; i < 8; ++i)
        dice.push_back(DiceKit::BuildDie(scene));

    SceneObject* field = scene.CreateObject("field");
    field->transform().SetPosition({40, -0.5f, 0});
    field->AddComponent<BoxCollider>(Vec3(40, 1, 40));
    std::vector<SceneObject*> units;
    for (int i = 0; i < 60; ++i) {
        SceneObject* u = scene.CreateObject("unit");
        u->transform().SetPosition(
            {30.0f + 1.4f * static_cast<float>(i % 10), 1, -4.0f + 1.4f * static_cast<float>(i / 10)});
        u->AddComponent<RigidBody>()->SetKinematic(true);
        u->AddComponent<CapsuleCollider>(0.5f, 2.0f);
        u->AddComponent<SphereCollider>(0.9f)->SetTrigger(true);
        units.push_back(u);
    }
    ThrowAll(dice, rng);
    h.StepPhysicsOnly(2);

    int step = 0;
    for (auto _ : state) {
        // Units sway back and forth, so their triggers keep meeting and leaving each other.
        const float dx = (step / 25) % 2 == 0 ? 0.03f : -0.03f;
        for (size_t i = 0; i < units.size(); ++i) {
            units[i]->transform().Translate({i % 2 == 0 ? dx : -dx, 0, 0}, Space::World);
        }
        h.StepPhysicsOnly(1);
        // A fresh throw every two seconds keeps the dice busy instead of asleep.
        if (++step % 100 == 0) ThrowAll(dice, rng);
    }
    state.counters["contacts"] = static_cast<double>(h.GetEngine().System<PhysicsWorld>().ContactCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace
