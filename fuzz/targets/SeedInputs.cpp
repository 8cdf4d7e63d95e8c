// Hand-made starting inputs of the targets whose inputs are no files the game ships.
#include "FuzzTargets.h"

#include <cstdint>

#include "game/DataKey.h"

namespace fuzz {

namespace {

using Seeds = std::vector<std::pair<std::string, std::string>>;

// Writes the low byte first: Le(300, 2) gives 0x2c 0x01. bytes may be 8 at most, as a shift by 64
// is undefined.
std::string Le(uint64_t v, int bytes) {
    std::string s;
    for (int k = 0; k < bytes; ++k)
        s += static_cast<char>((v >> (8 * k)) & 0xff);
    return s;
}

// AnalyticsFuzz.cpp's encoding.
std::string Text(const std::string& t) {
    return std::string(1, '\x03') + static_cast<char>(t.size()) + t;
}
// The cast keeps the two's complement pattern, so -1 becomes eight 0xff bytes after the type byte.
std::string Int(int64_t v) {
    return "\x01" + Le(static_cast<uint64_t>(v), 8);
}
// The two leading zeros are made by count because a literal converted to a string stops at its
// first zero byte.
std::string Event(const std::string& time, const std::string& name) {
    return std::string(2, '\0') + Text(time) + Text(name);
}
// value is appended as it stands, so it must already carry its own type byte, as the results of
// Int and Text do.
std::string Parameter(unsigned char event, unsigned char position, const std::string& name,
                      const std::string& value) {
    return std::string("\x01") + static_cast<char>(event) + static_cast<char>(position) + Text(name) + value;
}

// A key that is not in the table gives 0, the same as the first row, so callers must pass keys
// spelled as the table has them.
size_t Row(std::string_view key) {
    const auto& table = DataKey::Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].key == key) return i;
    return 0;
}

// InventoryFuzz.cpp's encoding: the index among its rows, then the record's tail.
std::string InventoryRecord(std::string_view key, int number, int type, std::string_view bytes) {
    // Counts the accepted rows that come before the key. The condition must select the same rows,
    // in the same order, as the inventory target does, or the seeds will address other keys.
    size_t index = 0;
    for (const SavedKey& row : DataKey::Table()) {
        if (row.key == key) break;
        if (row.folder == "inventory" || row.folder == "rewards" || row.key == "gold" || row.key == "gem" ||
            row.key == "level" || row.key == "SpinCount")
            ++index;
    }
    std::string r = EncodeSaveRecord(Row(key), number, type, bytes);
    // EncodeSaveRecord needs the row in the whole table to know whether a number follows the key.
    // Only then is the first byte replaced by the index among the inventory rows; the rest of the
    // record is the same in both encodings.
    r[0] = static_cast<char>(index);
    return r;
}

// -3 becomes 0xfd 0xff 0xff 0xff, which Bytes::Word puts together again.
std::string IntBytes(int v) {
    return Le(static_cast<uint32_t>(v), 4);
}

} // namespace

std::vector<std::pair<std::string, std::string>> SeedInputs(const std::string& target) {
    // These sit on the edges of CheckReader and Truncated. 2147483647.9 truncates to the largest
    // int and is kept, while -5 and 2147483648 do not fit and leave the default in place. 1e400 is
    // beyond a double, and the text, the nested object and the array are no flat object of
    // numbers, so an ordinary reading yields no values for them.
    if (target == "remote_config")
        return Seeds{
            {"seed-both", "{\"remote_interstitial\": 90, \"remote_inter_level\": 3}"},
            {"seed-empty-object", "{}"},
            {"seed-no-file-text", ""},
            {"seed-too-large", "{\"remote_interstitial\": 1e400}"},
            {"seed-a-text", "{\"remote_interstitial\": \"90\"}"},
            {"seed-out-of-range", "{\"remote_interstitial\": -5, \"remote_inter_level\": 2147483648}"},
            {"seed-largest", "{\"remote_interstitial\": 2147483647.9, \"remote_inter_level\": 0}"},
            {"seed-nested", "{\"remote_interstitial\": {\"a\": 1}, \"other\": [1, 2]}"},
            {"seed-array", "[90]"},
        };
    if (target == "analytics_rows") {
        // Parameters are numbered from 0 within their event: 0 and 1 under event 0, then 0 again
        // under event 1. Several seeds below extend this text.
        const std::string two = Event("2026-12-31T10:00:00", "Level_Up") + Parameter(0, 0, "level", Int(3)) +
                                Parameter(0, 1, "watch_type", Text("Inter")) +
                                Event("2026-12-31T10:01:00", "Lose_Level") + Parameter(1, 0, "wave", Int(2));
        return Seeds{
            {"seed-empty", ""},
            {"seed-two-events", two},
            {"seed-odd-values",
             Event("t", "e") + Parameter(0, 0, "real", "\x02" + Le(0x3ff8000000000000, 8)) +
                 Parameter(0, 1, "blob", "\x04\x02\xff\xfe") + Parameter(0, 2, "null", "\x00")},
            {"seed-parameter-of-no-event", "\x01\xf0" + Le(1, 8) + std::string(1, '\0') + Text("n") + Int(1)},
            {"seed-damaged", two + "\x02\x00\x64\x5a" + "\x02\x02\x10\xff"},
            {"seed-other-table", two + "\x03\x00"},
            {"seed-no-parameters", two + "\x03\x01"},
        };
    }
    if (target == "inventory_rewards") {
        // Actions by their index in InventoryFuzz.cpp's table.
        const std::string merge = std::string("\x00") + "\x20\x00\x00" + "\x20\x00\x00" +
                                  std::string(1, '\0') + "\x01\x0a\x0b" + "\x02" + "\x03";
        // Where records are given, the first byte equals their number, 2 for gold and gem, and the
        // action bytes follow the last record; adding a record means raising that byte. Key_SR is
        // written with type 2, so WriteSaveRecord copies the bits 0x7fc00000 into a float, which
        // is a NaN.
        return Seeds{
            {"seed-first-start", std::string(1, '\0')},
            {"seed-merge", merge},
            {"seed-boxes", std::string("\x02") + InventoryRecord("gold", 0, 1, IntBytes(5000)) +
                               InventoryRecord("gem", 0, 1, IntBytes(300)) + "\x08\x09\x21\x12\x0f\x21\x15"},
            {"seed-wheel-special", std::string("\x01") + InventoryRecord("gem", 0, 1, IntBytes(500)) +
                                       "\x16\x18\x21\x19\x1a\x1b\x22\x1c"},
            {"seed-rows-and-locks", std::string("\x04") + InventoryRecord("IndexInvent", 0, 1, IntBytes(63)) +
                                        InventoryRecord("NumberUnlock", 0, 1, IntBytes(33)) +
                                        InventoryRecord("ID_Inve", 60, 1, IntBytes(3)) +
                                        InventoryRecord("Lv_Inve", 60, 1, IntBytes(2)) +
                                        "\x00\x04\x05\x06\x24"},
            {"seed-damaged-values", std::string("\x04") + InventoryRecord("NormalBox", 0, 1, IntBytes(-3)) +
                                        InventoryRecord("coinNormalBox", 0, 3, "lots") +
                                        InventoryRecord("ID_Inve", 300, 1, IntBytes(2)) +
                                        InventoryRecord("Key_SR", 0, 2, IntBytes(0x7fc00000)) +
                                        "\x08\x0f\x24"},
        };
    }
    // level_map, config_file, save_values and script get an empty list here, and so does a name
    // that is no target. The names compared above must match those in Targets().
    return {};
}

} // namespace fuzz
