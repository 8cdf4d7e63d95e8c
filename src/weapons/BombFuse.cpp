/*
 * Keeps the spark lit, except in the animator's Warning state, where clip time drives a quickening
 * blink.
 */
#include "weapons/BombFuse.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"

void BombFuse::OnCreate() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

void BombFuse::OnCloned(const engine::CloneMap& map) {
    anim = map.Remap(anim);
    spark = map.Remap(spark);
}

void BombFuse::OnUpdate() {
    if (!anim || !spark) return;
    if (!anim->IsInState("Warning")) {
        spark->SetEnabled(true);
        return;
    }
    // Blinks from 4 to 12 times a second over the fuse's two seconds.
    double t = anim->ClipTime();
    double rate = 4.0 + 4.0 * t;
    // Lit while the fraction is below one half: t = 0.5 gives 3.0, on; t = 0.6 gives 3.84, off.
    spark->SetEnabled(std::fmod(t * rate, 1.0) < 0.5);
}
