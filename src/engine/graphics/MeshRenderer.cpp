/*
 * Keeps a process-wide table of material colours behind one mutex and resolves a renderer's colour
 * from it.
 */
#include "engine/graphics/MeshRenderer.h"

#include <map>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mutex;
std::map<std::string, Vec4>& Table() {
    static std::map<std::string, Vec4> t;
    return t;
}
} // namespace

void Materials::Define(const std::string& name, Vec4 color) {
    std::lock_guard lock(g_mutex);
    // Defining a name again replaces its colour.
    Table()[name] = color;
}

bool Materials::Find(const std::string& name, Vec4& color) {
    std::lock_guard lock(g_mutex);
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    color = it->second;
    return true;
}

void Materials::Clear() {
    std::lock_guard lock(g_mutex);
    Table().clear();
}

Vec4 MeshRenderer::EffectiveColor() const {
    Vec4 c;
    // Only the first slot is looked up; if that name is undefined, later slots are not tried.
    if (!materials.empty() && Materials::Find(materials.front(), c)) return c;
    return color;
}

} // namespace engine
