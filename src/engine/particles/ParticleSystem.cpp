/*
 * Emits particles and moves them in world space. Play resets the clock and fires the burst, then
 * OnLateUpdate passes the scaled frame time to Simulate, which ages, moves and removes particles
 * before it emits new ones through Emit. The playing and paused flags steer this: paused freezes
 * everything, while stopped without clearing lets live particles finish.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::OnCreate() {
    // A clone of a playing effect starts fresh, with its own sequence.
    rng_.Seed(seed ? seed : 0x9E3779B97F4A7C15ull ^ InstanceId());
    particles_.clear();
    // A copied playing_ would make Play return early, so the clone would never fire its burst.
    playing_ = paused_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::OnLateUpdate() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    if (playing_ || !IsActiveAndEnabled()) return; // a hidden effect starts when it is shown
    bool fresh = !paused_;
    playing_ = true;
    paused_ = false;
    // Resuming from pause keeps the elapsed time and emission debt and skips the burst.
    if (fresh) {
        elapsed_ = 0.0f;
        emitDebt_ = 0.0f;
        Emit(burstCount);
    }
}

void ParticleSystem::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Vec3 origin = transform().Position();
    Quat rotation = transform().Rotation();
    float spread = std::clamp(spreadDegrees, 0.0f, 180.0f) * math::kDeg2Rad;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap of the spread angle.
        float cosTheta = 1.0f - rng_.Value() * (1.0f - std::cos(spread));
        // Rounding can push the difference slightly below zero, which would make the root NaN.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = rng_.Value() * 2.0f * math::kPi;
        Vec3 dir{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        Particle p;
        p.position = origin;
        if (emitRadius > 0.0f) {
            Vec3 offset{rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f)};
            p.position += offset * emitRadius;
        }
        float speed = startSpeed;
        if (speedVariation > 0.0f) speed *= 1.0f - std::clamp(speedVariation, 0.0f, 1.0f) * rng_.Value();
        p.velocity = rotation * dir * speed;
        p.color = startColor;
        p.endColor = colorOverLifetime ? endColor : startColor;
        p.size = startSize;
        if (sizeVariation > 0.0f) p.size *= 1.0f - std::clamp(sizeVariation, 0.0f, 1.0f) * rng_.Value();
        p.endSize = p.size * endSizeScale;
        p.lifetime = lifetime;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // The floor keeps strong drag from reversing motion: drag 5 with dt 0.3 gives -0.5, taken
        // as 0.
        if (drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
    }
    // Removing the dead first frees room under maxParticles for this step's emission.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    if (!looping && elapsed_ >= duration) {
        playing_ = false;
        return;
    }
    // Carries fractions between frames: at rate 10 and dt 0.016 each adds 0.16, so the seventh
    // reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += emissionRate * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

} // namespace engine
