/*
 * Maps a store type to a fixed lowercase word, with "?" for values outside the enum.
 */
#include "engine/store/StoreValue.h"

namespace engine {

const char* StoreTypeName(StoreType type) {
    switch (type) {
    case StoreType::None:
        return "none";
    case StoreType::Int:
        return "int";
    case StoreType::Float:
        return "float";
    case StoreType::Text:
        return "text";
    }
    return "?";
}

} // namespace engine
