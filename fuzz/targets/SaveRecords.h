#pragma once
// The save records the save_values and inventory_rewards targets write, and what they compare.
//
// A record, one after the other:
//   byte  key: an index into the rows the target offers (modulo their number)
//   number, for numbered keys only: one byte 0 ... 127, or two (high bit set: 15 bits, big-endian),
//         so inventory slots up to the last added row are reached ("Talent" + n; weaponMerge takes id
//         n / 16, level n % 16)
//   byte  type, modulo 4: 0 the key is deleted, 1 int, 2 float, 3 text
//   int and float: 4 bytes, little-endian (a float is its bit pattern: NaN and infinities come too)
//   text: a length byte, then that many bytes (any bytes: NUL, invalid UTF-8)
// A record cut short by the end of the input takes zero bytes for what is missing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/DataKey.h"

namespace fuzz {

class Bytes {
public:
    explicit Bytes(std::string_view in) : in_(in) {}
    bool AtEnd() const { return pos_ >= in_.size(); }
    unsigned char Byte() { return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_++]) : 0; }
    uint32_t Word();
    std::string Text(size_t n);

private:
    std::string_view in_;
    size_t pos_ = 0;
};

// The store key of a row with its number (ignored for whole keys).
std::string KeyOf(const SavedKey& row, int number);

// Reads one record from `in` over `rows` and makes it in the store; returns the key it touched.
std::string WriteSaveRecord(Bytes& in, const std::vector<const SavedKey*>& rows,
                            engine::KeyValueStore& store);
// Every row of DataKey::Table(), in order.
const std::vector<const SavedKey*>& AllKeyRows();

// Every key with its type and its value's bytes (a float by its bit pattern, so NaN equals itself).
using Snapshot = std::map<std::string, std::pair<engine::StoreType, std::string>>;
Snapshot Take(const engine::KeyValueStore& store);
// The first key whose value differs, or empty.
std::string Difference(const Snapshot& a, const Snapshot& b);

// The configuration a game start loads, forgotten so that the next input starts as a new process.
void ForgetConfiguration();

} // namespace fuzz
