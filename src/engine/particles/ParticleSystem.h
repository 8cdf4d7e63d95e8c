#pragma once
// A cosmetic particle emitter simulated in world space each frame with the scaled frame time.
// It draws from its own generator, seeded per system, so effects never change the game's random
// sequence. Deactivating the object stops and clears it; activating it again plays it from the start
// when playOnAwake is set (an effect hidden and shown at once restarts).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"

namespace engine {

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Vec4 color{1.0f};
    float size = 0.1f;
    Vec4 endColor{1.0f}; // colour and size reached at the end of its life
    float endSize = 0.13f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    float emissionRate = 10.0f; // particles per second while playing
    int burstCount = 0;         // emitted at once when play starts from stopped
    float lifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    Vec4 startColor{1.0f};
    Vec3 gravity{0.0f};
    // Over each particle's life the colour goes to endColor (when set) and the size to
    // startSize * endSizeScale; the last 40 % of a life also fades out.
    bool colorOverLifetime = false;
    Vec4 endColor{1.0f};
    float endSizeScale = 1.3f;
    // Fractions of startSpeed and startSize taken off at random per particle (0: all alike).
    float speedVariation = 0.0f;
    float sizeVariation = 0.0f;
    // Share of the velocity lost per second.
    float drag = 0.0f;
    // Particles start anywhere within this radius of the object's position.
    float emitRadius = 0.0f;
    // Directions are spread within this angle around the object's up axis (180 = every direction).
    float spreadDegrees = 30.0f;
    // Non-looping systems stop emitting after `duration` seconds.
    bool looping = true;
    float duration = 1.0f;
    int maxParticles = 500;
    bool playOnAwake = true;
    // 0: derived from the instance id.
    uint64_t seed = 0;

    void Play();
    void Pause();
    void Stop(bool clear = true);
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    size_t ParticleCount() const { return particles_.size(); }
    // For the renderer (billboards).
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances the simulation; called every frame while active.
    void Simulate(float dt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void Emit(int count);

    Random rng_;
    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace engine
