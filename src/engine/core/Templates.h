#pragma once
// Object templates: non-live hierarchies that never run hooks. Registered by path as builder
// functions ("Map/Map3"), built on first use, instantiated with Scene::Instantiate.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Templates {
public:
    using Builder = std::function<void(SceneObject& root)>;

    static void Register(std::string path, Builder builder);
    static bool IsRegistered(std::string_view path);
    // The template at path, built once; null when nothing is registered there.
    static SceneObject* Load(std::string_view path);
    // An anonymous template root owned by the template store.
    static SceneObject* Create(std::string name);
    // Drops built templates (registrations stay).
    static void ClearBuilt();
    static void ClearAll();
    static std::vector<std::string> Paths();
};

} // namespace engine
