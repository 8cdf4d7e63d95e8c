/*
 * Lets scripts read the environment, the camera pose and the loading fill, and send the game back
 * to the loading scene. Each query finds its object in the current scene at the moment it is
 * asked, and returns no value when the object is missing or the rest of the name is not known. The
 * command reaches the engine through the runner's harness, so the harness must exist before it is
 * run.
 */
#include "app/SceneQueries.h"

#include <cmath>

#include "app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/CameraController.h"
#include "game/MapEnviManager.h"
#include "scenes/GameScenes.h"
#include "scenes/Loading.h"

namespace {

template <class T> T* Live() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().GetScene().Find<T>();
}

// Widens to double before rounding, so 1.23456f prints as 1.23 without a tail of float digits.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

} // namespace

void AddSceneQueries(ScriptRunner& runner) {
    runner.AddQuery("envi.", [](const std::string& what) -> std::optional<nlohmann::json> {
        const MapEnviManager* m = Live<MapEnviManager>();
        if (!m) return std::nullopt;
        if (what == "shown") return m->Shown();
        return std::nullopt;
    });
    // The camera's position and Euler angles: [x, y, z, rx, ry, rz].
    runner.AddQuery("camera.", [](const std::string& what) -> std::optional<nlohmann::json> {
        const CameraController* c = Live<CameraController>();
        const engine::SceneObject* o = c ? c->tf.Get() : nullptr;
        if (!o || what != "pose") return std::nullopt;
        const engine::Vec3 p = o->transform().Position();
        const engine::Vec3 e = engine::math::ToEuler(o->transform().Rotation());
        return nlohmann::json::array(
            {Rounded(p.x), Rounded(p.y), Rounded(p.z), Rounded(e.x), Rounded(e.y), Rounded(e.z)});
    });
    runner.AddQuery("loading.", [](const std::string& what) -> std::optional<nlohmann::json> {
        const Loading* l = Live<Loading>();
        if (!l || what != "fill") return std::nullopt;
        return Rounded(l->Fill());
    });
    runner.AddCommand("loading", [&runner](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (!a.empty()) return "loading takes no arguments";
        // Steps no frame itself; the script's own `frames` or `wait` lines move the game on.
        runner.GetHarness().GetEngine().LoadScene(GameScenes::kLoadingScene);
        return std::nullopt;
    });
}
