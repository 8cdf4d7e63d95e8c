#pragma once
// The three value types a store key can hold.

#include <string>
#include <variant>

namespace engine {

// The numbers are also the type codes written in the file's `type` column.
enum class StoreType { None = 0, Int = 1, Float = 2, Text = 3 };

// Index order matches StoreType minus one.
using StoreValue = std::variant<int, float, std::string>;

inline StoreType TypeOfValue(const StoreValue& value) {
    return static_cast<StoreType>(value.index() + 1);
}

const char* StoreTypeName(StoreType type);

} // namespace engine
