/*
 * Initialises the social SDK if it is not ready yet, then reports the app activation. Its
 * visibility callback stops game time at scale 0 and restores it to 1.
 */
#include "services/SocialManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/sdk/Services.h"
#include "engine/time/Time.h"

void SocialManager::OnCreate() {
    Owner().DontDestroyOnLoad();
}

void SocialManager::OnStart() {
    if (!engine::Engine::HasCurrent()) return;
    engine::SocialService& social = engine::Services::Current().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        [] {
            // Init may answer later, when the engine is already gone, so it is checked again.
            if (!engine::Engine::HasCurrent()) return;
            engine::SocialService& s = engine::Services::Current().Social();
            if (s.IsInitialized())
                s.ActivateApp();
            else
                engine::Log::Warning("Failed to Initialize the social SDK");
        },
        [](bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); });
}
