/*
 * Keeps a process-wide registry of template builders and the hierarchies made from them. Load runs
 * a builder the first time a path is asked for and returns the cached root afterwards. Each
 * template object, root or child, is owned by one flat list, while the built map holds plain
 * pointers into it.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
struct Store {
    // The transparent comparator lets a string_view be looked up without making a string.
    std::map<std::string, Templates::Builder, std::less<>> builders;
    std::map<std::string, SceneObject*, std::less<>> built;
    std::vector<std::unique_ptr<SceneObject>> owned;
};
Store& S() {
    // Constructed on first use, so registration also works from static initializers in other
    // source files.
    static Store s;
    return s;
}
} // namespace

// Forgetting the built entry makes the next Load use the new builder. The old hierarchy stays
// owned until ClearBuilt, so pointers to it remain valid. The erase comes first because path is
// moved from on the next line.
void Templates::Register(std::string path, Builder builder) {
    S().built.erase(path);
    S().builders[std::move(path)] = std::move(builder);
}

bool Templates::IsRegistered(std::string_view path) {
    return S().builders.find(path) != S().builders.end();
}

SceneObject* Templates::Load(std::string_view path) {
    auto& s = S();
    if (auto it = s.built.find(path); it != s.built.end()) return it->second;
    auto b = s.builders.find(path);
    if (b == s.builders.end()) return nullptr;
    std::string name(path);
    // The root is named after the last path segment: "Map/Map3" gives "Map3".
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    SceneObject* root = Create(name);
    b->second(*root);
    s.built.emplace(std::string(path), root);
    return root;
}

SceneObject* Templates::Create(std::string name) {
    auto obj = std::make_unique<SceneObject>(nullptr, std::move(name));
    SceneObject* raw = obj.get();
    S().owned.push_back(std::move(obj));
    return raw;
}

// Pointers obtained from Load or Create dangle after this.
void Templates::ClearBuilt() {
    auto& s = S();
    s.built.clear();
    // Children are owned by their template roots' store entries too; drop everything.
    s.owned.clear();
}

void Templates::ClearAll() {
    ClearBuilt();
    S().builders.clear();
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (auto& [k, v] : S().builders)
        out.push_back(k);
    return out;
}

} // namespace engine
