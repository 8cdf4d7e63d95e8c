#pragma once
// Which component types run their hooks first. Listed types run in list order; all others
// follow in creation order.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ExecutionOrder {
public:
    static constexpr int kUnlisted = 1 << 20;

    void Set(const std::vector<std::string>& typeNames);
    int Of(std::string_view typeName) const;
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int> index_;
};

// "engine::ScoreBoard" -> "ScoreBoard".
std::string ShortTypeName(const char* mangled);

} // namespace engine
