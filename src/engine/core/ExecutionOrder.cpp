/*
 * Ranks component types by their place in a configured list, and derives the short type names used
 * as keys.
 */
#include "engine/core/ExecutionOrder.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

void ExecutionOrder::Set(const std::vector<std::string>& typeNames) {
    names_ = typeNames;
    index_.clear();
    // emplace keeps the first position of a repeated name: A, B, A ranks A at 0 and B at 1.
    for (size_t i = 0; i < names_.size(); ++i)
        index_.emplace(names_[i], static_cast<int>(i));
}

int ExecutionOrder::Of(std::string_view typeName) const {
    auto it = index_.find(std::string(typeName));
    return it == index_.end() ? kUnlisted : it->second;
}

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                             std::free);
    std::string full = status == 0 && d ? d.get() : mangled;
    // Drop template arguments, then namespaces.
    if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
    // Must follow the template cut: a::Foo<b::Bar> would otherwise yield "Bar>".
    if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
    return full;
}

} // namespace engine
