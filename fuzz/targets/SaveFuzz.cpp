// The save as the game restores it: arbitrary values and types under the game's keys, a start-up,
// a quit; the file then holds what the game had, and a second start changes nothing.
//
// Input: records one after the other, each
//   byte  key: an index into DataKey::Table(), modulo its size
//   byte  number, for numbered keys only ("Talent" + n; weaponMerge takes id n / 16, level n % 16)
//   byte  type, modulo 4: 0 the key is deleted, 1 int, 2 float, 3 text
//   int and float: 4 bytes, little-endian (a float is its bit pattern: NaN and infinities come too)
//   text: a length byte, then that many bytes (any bytes: NUL, invalid UTF-8)
// A record cut short by the end of the input takes zero bytes for what is missing.
#include "FuzzSupport.h"
#include "FuzzTargets.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include "battle/UnitInformation.h"
#include "engine/core/Engine.h"
#include "engine/platform/NumberText.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "game/ConfigAssets.h"
#include "game/DataKey.h"
#include "levels/ArenaConfig.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

class Bytes {
public:
    explicit Bytes(std::string_view in) : in_(in) {}
    bool AtEnd() const { return pos_ >= in_.size(); }
    unsigned char Byte() { return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_++]) : 0; }
    uint32_t Word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w |= static_cast<uint32_t>(Byte()) << (8 * i);
        return w;
    }
    std::string Text(size_t n) {
        std::string s = std::string(in_.substr(std::min(pos_, in_.size()), n));
        pos_ += n;
        s.resize(n, '\0');
        return s;
    }

private:
    std::string_view in_;
    size_t pos_ = 0;
};

std::string KeyOf(const SavedKey& row, unsigned char number) {
    if (!row.numbered) return std::string(row.key);
    if (row.key == "weaponMerge") return DataKey::WeaponMerge(number / 16, number % 16);
    return std::string(row.key) + std::to_string(number);
}

void WriteRecords(std::string_view input, engine::KeyValueStore& store) {
    Bytes in(input);
    const auto& table = DataKey::Table();
    while (!in.AtEnd()) {
        const SavedKey& row = table[in.Byte() % table.size()];
        const std::string key = KeyOf(row, row.numbered ? in.Byte() : 0);
        switch (in.Byte() % 4) {
        case 0:
            store.DeleteKey(key);
            break;
        case 1:
            store.SetInt(key, static_cast<int>(in.Word()));
            break;
        case 2: {
            uint32_t bits = in.Word();
            float f;
            std::memcpy(&f, &bits, sizeof f);
            store.SetFloat(key, f);
            break;
        }
        default:
            store.SetText(key, in.Text(in.Byte()));
            break;
        }
    }
}

// Every key with its type and its value's bytes (a float by its bit pattern, so NaN equals itself).
using Snapshot = std::map<std::string, std::pair<engine::StoreType, std::string>>;

Snapshot Take(const engine::KeyValueStore& store) {
    Snapshot s;
    for (const std::string& key : store.Keys()) {
        engine::StoreType type = store.TypeOf(key);
        std::string bytes;
        if (type == engine::StoreType::Int) {
            bytes = std::to_string(store.GetInt(key));
        } else if (type == engine::StoreType::Float) {
            float f = store.GetFloat(key);
            bytes.assign(reinterpret_cast<const char*>(&f), sizeof f);
        } else {
            bytes = store.GetText(key);
        }
        s[key] = {type, std::move(bytes)};
    }
    return s;
}

std::string Show(const Snapshot::value_type* entry) {
    if (!entry) return "nothing";
    const auto& [type, bytes] = entry->second;
    std::string v;
    if (type == engine::StoreType::Float) {
        float f;
        std::memcpy(&f, bytes.data(), sizeof f);
        v = engine::GeneralText(f);
    } else {
        v = bytes.size() > 60 ? bytes.substr(0, 60) + "..." : bytes;
    }
    return std::string(engine::StoreTypeName(type)) + " " + v;
}

// The first key whose value differs, or empty.
std::string Difference(const Snapshot& a, const Snapshot& b) {
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first))
            return "\"" + ia->first + "\": " + Show(&*ia) + " became nothing";
        if (ia == a.end() || ib->first < ia->first)
            return "\"" + ib->first + "\": nothing became " + Show(&*ib);
        if (ia->second != ib->second) return "\"" + ia->first + "\": " + Show(&*ia) + " became " + Show(&*ib);
        ++ia;
        ++ib;
    }
    return {};
}

void ForgetConfiguration() {
    ConfigAssets::Unload();
    UnitInformation::Unload();
    ArenaConfig::Unload();
}

// Start-up as a player's, a few frames, a quit; what the store holds then.
Snapshot StartAndQuit(engine::Harness& h) {
    ForgetConfiguration();
    h.Launch();
    GameScenes::WaitUntilPlayable(h);
    h.StepFrames(2);
    h.Quit();
    return Take(h.Store());
}

} // namespace

std::string EncodeSaveRecord(size_t keyIndex, int number, int type, std::string_view bytes) {
    std::string r(1, static_cast<char>(keyIndex));
    if (DataKey::Table()[keyIndex].numbered) r += static_cast<char>(number);
    r += static_cast<char>(type);
    if (type == 3) r += static_cast<char>(std::min<size_t>(bytes.size(), 255));
    r += bytes.substr(0, type == 3 ? 255 : 4);
    return r;
}

std::string SaveValues(std::string_view input) {
    const fs::path dir = ScratchFolder() / "save";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    const fs::path file = dir / "save.db";
    {
        auto store = engine::KeyValueStore::Open(file);
        WriteRecords(input, *store);
        store->Flush(true);
    }

    engine::EngineConfig cfg;
    cfg.storePath = file;
    cfg.startScene = GameScenes::kGameScene;
    GameScenes::Register();
    std::string problem;
    {
        engine::Harness h(cfg);
        // The wall clock stands still: cooldowns saved with the time left read back the same.
        h.SetWallMode(engine::Harness::WallMode::Manual);
        const Snapshot first = StartAndQuit(h);
        const Snapshot reopened = Take(*engine::KeyValueStore::Open(file));
        if (std::string d = Difference(first, reopened); !d.empty()) {
            problem = "the repaired save reopens with other values: " + d;
        } else {
            const Snapshot second = StartAndQuit(h);
            if (std::string d2 = Difference(first, second); !d2.empty())
                problem = "a second start changes the repaired save: " + d2;
        }
    }
    engine::Engine::ClearSceneRegistry();
    ForgetConfiguration();
    ForgetLog();
    return problem;
}

} // namespace fuzz
