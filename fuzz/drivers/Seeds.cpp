// fuzz_seeds DIR: writes the seeds of the targets whose inputs are not files of the game as they
// ship (fuzz/run.sh copies those): DIR/save_values/ gets a first start's save, the store edits of
// the scenarios and one record per key of the DataKey table and type; remote_config, analytics_rows
// and inventory_rewards get fuzz::SeedInputs.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzTargets.h"
#include "app/ScriptRunner.h"
#include "engine/store/KeyValueStore.h"
#include "game/DataKey.h"

namespace fs = std::filesystem;

namespace {

// Counts the calls of Write, for the summary main prints.
int written = 0;

// The folder must exist already; main creates each one before writing to it. Binary mode keeps the
// bytes as they are, and a seed of the same name from an earlier run is replaced.
void Write(const fs::path& dir, const std::string& name, const std::string& bytes) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ++written;
}

// Finds the table entry for a store key; the first match in table order wins. A numbered entry
// also matches as a prefix, and the digits after it become the number, held within 0 to 32767:
// with a numbered entry ID_Inve, the key ID_Inve3 gives 3. An unknown key gives the table's size,
// which callers must check for.
size_t IndexOf(const std::string& key, int& number) {
    const auto& table = DataKey::Table();
    number = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        if (key == table[i].key) return i;
        if (table[i].numbered && key.starts_with(table[i].key)) {
            number = std::clamp(std::atoi(key.c_str() + table[i].key.size()), 0, 0x7fff);
            return i;
        }
    }
    return table.size();
}

// One store value as a save record, with type 1 for an integer, 2 for a float and 3 for text. An
// unknown key or another kind of value gives an empty string, so callers can append the result
// without a check.
std::string Record(const std::string& key, const nlohmann::json& v) {
    int number = 0;
    size_t index = IndexOf(key, number);
    if (index >= DataKey::Table().size()) return {};
    // Integers must be tested first, since is_number is true for them too and would encode them as
    // floats.
    if (v.is_number_integer()) {
        // Keeps the low 32 bits, written lowest byte first: -2 becomes fe ff ff ff.
        auto i = static_cast<uint32_t>(v.get<long long>());
        std::string b(4, '\0');
        for (int k = 0; k < 4; ++k)
            b[k] = static_cast<char>((i >> (8 * k)) & 0xff);
        return fuzz::EncodeSaveRecord(index, number, 1, b);
    }
    if (v.is_number()) {
        float f = v.get<float>();
        std::string b(4, '\0');
        std::memcpy(b.data(), &f, 4);
        return fuzz::EncodeSaveRecord(index, number, 2, b);
    }
    if (v.is_string()) return fuzz::EncodeSaveRecord(index, number, 3, v.get<std::string>());
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR SCENARIOS_DIR\n");
        return 2;
    }
    const fs::path out = fs::path(argv[1]) / "save_values";
    fs::create_directories(out);

    // Nothing: a first start.
    Write(out, "seed-empty", "");

    // The save a first start writes, as records.
    {
        ScriptRunner runner({});
        runner.Start();
        auto& store = runner.GetHarness().Store();
        std::string all;
        for (const std::string& key : store.Keys()) {
            // The value passes through JSON so that Record can serve the scenarios' edits as well;
            // the JSON type carries the store's type over.
            nlohmann::json v;
            switch (store.TypeOf(key)) {
            case engine::StoreType::Int:
                v = store.GetInt(key);
                break;
            case engine::StoreType::Float:
                v = static_cast<double>(store.GetFloat(key));
                break;
            default:
                v = store.GetText(key);
            }
            all += Record(key, v);
        }
        runner.GetHarness().Quit();
        Write(out, "seed-first-start", all);
    }

    // The scenarios' store edits, one seed per scenario.
    for (const auto& entry : fs::directory_iterator(argv[2])) {
        if (entry.path().extension() != ".sim") continue;
        std::ifstream in(entry.path());
        std::string line, all;
        while (std::getline(in, line)) {
            auto words = SplitScriptLine(line);
            // Takes lines such as "set store.Gold 500" and cuts the six characters of "store.",
            // leaving the key Gold. A scenario without such edits gets no seed.
            if (words.size() == 3 && words[0] == "set" && words[1].starts_with("store."))
                all += Record(words[1].substr(6), ParseScriptValue(words[2]));
        }
        if (!all.empty()) Write(out, "seed-scenario-" + entry.path().stem().string(), all);
    }

    // Each key with a value of each type.
    const auto& table = DataKey::Table();
    // Five seeds per key, all with number 3: the integers 5 and -1, the float 1.5 (00 00 c0 3f,
    // lowest byte first), the text 12, and type 0 with no bytes for a deleted key. Strings with
    // zero bytes need their length of 4 spelled out, or they would end at the first zero.
    for (size_t i = 0; i < table.size(); ++i) {
        std::string name = "seed-key-" + std::string(table[i].key);
        Write(out, name + "-int", fuzz::EncodeSaveRecord(i, 3, 1, std::string("\x05\0\0\0", 4)));
        Write(out, name + "-negative", fuzz::EncodeSaveRecord(i, 3, 1, "\xff\xff\xff\xff"));
        Write(out, name + "-float", fuzz::EncodeSaveRecord(i, 3, 2, std::string("\0\0\xc0\x3f", 4)));
        Write(out, name + "-text", fuzz::EncodeSaveRecord(i, 3, 3, "12"));
        Write(out, name + "-deleted", fuzz::EncodeSaveRecord(i, 3, 0, ""));
    }
    for (const char* target : {"remote_config", "analytics_rows", "inventory_rewards"}) {
        // These folders stand beside save_values, one per target and named after it.
        const fs::path dir = fs::path(argv[1]) / target;
        fs::create_directories(dir);
        for (const auto& [name, bytes] : fuzz::SeedInputs(target))
            Write(dir, name, bytes);
    }
    std::printf("fuzz_seeds: %d seeds in %s\n", written, argv[1]);
    return 0;
}
