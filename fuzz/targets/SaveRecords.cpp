/*
 * Turns bytes of fuzz input into changes of a key-value store, and stores into snapshots that can
 * be compared. WriteSaveRecord draws key, number, type and value from a Bytes cursor in that
 * order, and EncodeSaveRecord builds the same layout over the whole table, so the two must change
 * together. Take flattens a store into a sorted map, and Difference relies on that order to walk
 * two of them side by side.
 */
#include "SaveRecords.h"

#include <algorithm>
#include <cstring>

#include "FuzzTargets.h"
#include "battle/UnitInformation.h"
#include "engine/platform/NumberText.h"
#include "game/ConfigAssets.h"
#include "levels/ArenaConfig.h"

namespace fuzz {

uint32_t Bytes::Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i)
        w |= static_cast<uint32_t>(Byte()) << (8 * i);
    return w;
}

std::string Bytes::Text(size_t n) {
    // pos_ may already lie past the end, because the next line adds n whatever was left, and
    // substr throws for a start beyond the size. With 5 bytes left and n = 200, the 5 are taken
    // and resize adds 195 zeros.
    std::string s = std::string(in_.substr(std::min(pos_, in_.size()), n));
    pos_ += n;
    s.resize(n, '\0');
    return s;
}

std::string KeyOf(const SavedKey& row, int number) {
    if (!row.numbered) return std::string(row.key);
    if (row.key == "weaponMerge") return DataKey::WeaponMerge(number / 16, number % 16);
    return std::string(row.key) + std::to_string(number);
}

namespace {

int Number(Bytes& in) {
    const int first = in.Byte();
    if (first < 0x80) return first;
    // The bytes 0x81 0x2c give (1 << 8) | 0x2c = 300.
    return ((first & 0x7f) << 8) | in.Byte();
}

} // namespace

std::string WriteSaveRecord(Bytes& in, const std::vector<const SavedKey*>& rows,
                            engine::KeyValueStore& store) {
    // rows must not be empty, or the modulus is zero; one byte reaches no row past the 256th.
    const SavedKey& row = *rows[in.Byte() % rows.size()];
    const std::string key = KeyOf(row, row.numbered ? Number(in) : 0);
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
    return key;
}

const std::vector<const SavedKey*>& AllKeyRows() {
    static const std::vector<const SavedKey*> rows = [] {
        std::vector<const SavedKey*> all;
        for (const SavedKey& row : DataKey::Table())
            all.push_back(&row);
        return all;
    }();
    return rows;
}

// keyIndex must be a row of the table below 256, as it is written in one byte. For a deletion
// bytes must be empty, and for an int or float 4 long: the reader takes fixed amounts, so a
// surplus or a lack would shift the record that follows.
std::string EncodeSaveRecord(size_t keyIndex, int number, int type, std::string_view bytes) {
    std::string r(1, static_cast<char>(keyIndex));
    if (DataKey::Table()[keyIndex].numbered) {
        number = std::clamp(number, 0, 0x7fff);
        if (number >= 0x80) r += static_cast<char>(0x80 | (number >> 8));
        r += static_cast<char>(number >= 0x80 ? number & 0xff : number);
    }
    r += static_cast<char>(type);
    if (type == 3) r += static_cast<char>(std::min<size_t>(bytes.size(), 255));
    r += bytes.substr(0, type == 3 ? 255 : 4);
    return r;
}

std::string SaveRecordKey(std::string_view record) {
    Bytes in(record);
    // The record is really applied, to a throwaway store, so the key comes from the same decoding
    // as in a run.
    auto store = engine::KeyValueStore::OpenInMemory();
    return WriteSaveRecord(in, AllKeyRows(), *store);
}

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

namespace {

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

} // namespace

std::string Difference(const Snapshot& a, const Snapshot& b) {
    auto ia = a.begin();
    auto ib = b.begin();
    while (ia != a.end() || ib != b.end()) {
        // The smaller of the two current keys is missing on the other side. With a = {x, z} and b
        // = {x, y, z}, x matches, then y < z reports that y was nothing before.
        if (ib == b.end() || (ia != a.end() && ia->first < ib->first))
            return "\"" + ia->first + "\": " + Show(&*ia) + " became nothing";
        if (ia == a.end() || ib->first < ia->first)
            return "\"" + ib->first + "\": nothing became " + Show(&*ib);
        // The pair holds the type too, so an int 5 and a text "5" differ although their bytes are
        // equal.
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

} // namespace fuzz
