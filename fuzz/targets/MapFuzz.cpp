// Level map files: what parses writes out and reads back equal, through the text and through a file.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include "levels/MapJson.h"

namespace fuzz {

std::string LevelMap(std::string_view input) {
    auto map = MapJson::Parse(input, "levels/fuzz.json");
    if (!map) return {};
    const std::string text = map.value().ToText();
    auto again = MapJson::Parse(text, "levels/fuzz.json");
    if (!again) return "the written map does not read back: " + again.error() + "\n" + text;
    if (!(again.value() == map.value())) return "the written map reads back different:\n" + text;
    if (again.value().ToText() != text) return "the map written a second time differs:\n" + text;

    // The level tool writes maps through a file, replaced at once.
    const auto path = ScratchFolder() / "map.json";
    if (auto written = map.value().WriteFile(path); !written)
        return "cannot write the map: " + written.error();
    auto fromFile = MapJson::ReadFile(path, "levels/fuzz.json");
    if (!fromFile) return "the map file does not read back: " + fromFile.error();
    if (!(fromFile.value() == map.value())) return "the map file reads back different:\n" + text;
    return {};
}

} // namespace fuzz
