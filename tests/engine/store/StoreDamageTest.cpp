/*
 * Feeds Open a range of broken or foreign database files and checks that it saves the old file
 * under a new name and starts an empty store at the original path. A table of cases builds the
 * damage; one loop then compares bytes, names, message and log before and after Open. Bytes must
 * be captured before Open, since it moves the file. A last test damages the same path twice and
 * expects both copies to be kept.
 */
#include "engine/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <regex>

#include "engine/platform/Log.h"
#include "engine/store/StoreTestFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using storetest::ReadBytes;
using storetest::StoreTestFolder;
using storetest::WriteBytes;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Suffixes SQLite adds to the database name for its side files. Those present beside a damaged
// file must move along with it.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// The same count and seed give the same bytes on every run, so a test can call this again to get
// the expected content instead of keeping a copy.
std::string RandomBytes(size_t count, uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng() & 0xff);
    return bytes;
}

// A real store with enough rows to span many pages.
void WriteBigStore(const fs::path& file) {
    auto store = KeyValueStore::Open(file);
    for (int i = 0; i < 3000; ++i) {
        store->SetText("row" + std::to_string(i), "value number " + std::to_string(i * 7919));
    }
    // The full flush moves the rows out of the WAL into the main file, which is the only file the
    // damage cases read and edit.
    store->Flush(true);
}

// One way to break a file: make writes it at the given path, and reason is a part of the message
// that Open must give for it.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason; // expected in the message
};

const DamageCase kDamageCases[] = {
    {"garbage bytes", [](const fs::path& f) { WriteBytes(f, "not a save\n" + RandomBytes(4096, 1)); },
     "not an SQLite database"},
    {"garbage with a stale WAL beside it",
     [](const fs::path& f) {
         WriteBytes(f, RandomBytes(8192, 2));
         // Gives the case a side file, so the companion checks in the loop have something to
         // compare.
         WriteBytes(f.string() + "-wal", RandomBytes(1000, 3));
     },
     "not an SQLite database"},
    {"kv table of the wrong shape",
     [](const fs::path& f) { storetest::RawExec(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)"); },
     "kv table has the columns (key TEXT PRIMARY KEY, value)"},
    {"kv value column with an affinity",
     [](const fs::path& f) {
         // REAL affinity makes SQLite convert integers to floating point on insert, so the column
         // could not keep values exactly as written.
         storetest::RawExec(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value REAL)");
     },
     "value REAL"},
    {"another program's database",
     [](const fs::path& f) {
         storetest::RawExec(f, "CREATE TABLE events(id INTEGER PRIMARY KEY, name TEXT)");
     },
     "tables events but no kv"},
    {"pages overwritten in the middle",
     [](const fs::path& f) {
         WriteBigStore(f);
         std::string bytes = ReadBytes(f);
         const size_t middle = bytes.size() / 2;
         // Replaces 6000 bytes with as many others, so the file size and the position of later
         // pages stay the same.
         bytes.replace(middle, 6000, RandomBytes(6000, 4));
         WriteBytes(f, bytes);
     },
     "it is corrupt"},
    {"keys edited out of order",
     [](const fs::path& f) {
         WriteBigStore(f);
         std::string bytes = ReadBytes(f);
         const size_t at = bytes.find("row2000");
         // Inside a lambda this returns only from the lambda; the loop would carry on with the
         // unedited file.
         ASSERT_NE(at, std::string::npos);
         // Seven bytes for seven, so the page layout stays intact. Only the order breaks:
         // "row0000" now sits where "row2000" belongs, which takes an integrity check to notice.
         bytes.replace(at, 7, "row0000");
         WriteBytes(f, bytes);
     },
     "failed the integrity check: row not in PRIMARY KEY order"},
    {"truncated to half",
     [](const fs::path& f) {
         WriteBigStore(f);
         const std::string bytes = ReadBytes(f);
         WriteBytes(f, bytes.substr(0, bytes.size() / 2));
     },
     "it is corrupt"},
};

// The set-aside files in the folder: name -> bytes.
std::map<std::string, std::string> AsideFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".damaged-") != std::string::npos) files[name] = ReadBytes(entry.path());
    }
    return files;
}

TEST(StoreDamage, DamagedFileIsSetAsideUntouchedAndAFreshStoreStarts) {
    // Used with regex_match, which needs the whole name to fit, so a set-aside "-wal" file is not
    // taken for the main one.
    const std::regex asideName(R"(store\.db\.damaged-\d{8}-\d{6})");
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        StoreTestFolder folder;
        const fs::path file = folder / "store.db";
        c.make(file);
        const std::string before = ReadBytes(file);
        std::map<std::string, std::string> companionsBefore;
        for (const char* suffix : kCompanions) {
            if (fs::exists(file.string() + suffix))
                companionsBefore[suffix] = ReadBytes(file.string() + suffix);
        }

        // The log is shared between cases, so lines from an earlier one could otherwise satisfy
        // the warning check.
        engine::Log::ClearLines();
        std::string message;
        auto store = KeyValueStore::Open(file, &message);

        const std::map<std::string, std::string> aside = AsideFiles(folder.Path());
        auto main = std::find_if(aside.begin(), aside.end(),
                                 [&](const auto& e) { return std::regex_match(e.first, asideName); });
        ASSERT_NE(main, aside.end()) << message;
        const fs::path asidePath = folder / main->first;
        EXPECT_EQ(main->second, before) << "the damaged file must be kept byte for byte";
        for (const auto& [suffix, bytes] : companionsBefore) {
            // A companion takes the new main name plus its old suffix, so SQLite would still find
            // the two as a pair.
            ASSERT_TRUE(aside.count(main->first + suffix)) << suffix;
            EXPECT_EQ(aside.at(main->first + suffix), bytes) << suffix;
        }
        EXPECT_THAT(message, HasSubstr(file.string() + " was damaged"));
        EXPECT_THAT(message, HasSubstr(asidePath.string()));
        EXPECT_THAT(message, HasSubstr(c.reason));
        const auto lines = engine::Log::Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
            return l.level == engine::LogLevel::Warning &&
                   l.text.find(asidePath.string()) != std::string::npos;
        }));

        ASSERT_TRUE(store->IsPersistent());
        EXPECT_THAT(store->Keys(), IsEmpty());
        store->SetInt("fresh", 1);
        store->Flush();
        // Closes the fresh store before the same path is opened again.
        store.reset();
        std::string again;
        store = KeyValueStore::Open(file, &again);
        EXPECT_EQ(again, "");
        EXPECT_EQ(store->GetInt("fresh"), 1);
        EXPECT_EQ(AsideFiles(folder.Path()).size(), aside.size()) << "a healthy reopen sets nothing aside";
    }
}

TEST(StoreDamage, ASecondDamagedFileNeverReplacesTheFirst) {
    StoreTestFolder folder;
    const fs::path file = folder / "store.db";
    WriteBytes(file, RandomBytes(3000, 10));
    // Sets the first file aside and closes the fresh store, so the next write replaces that new
    // file and not the saved copy.
    KeyValueStore::Open(file).reset();
    WriteBytes(file, RandomBytes(3000, 11));
    std::string message;
    KeyValueStore::Open(file, &message);

    std::vector<std::string> kept;
    for (const auto& [name, bytes] : AsideFiles(folder.Path()))
        kept.push_back(bytes);
    // The second Open has to pick a name that is not taken, or only one file would remain.
    // Contents are compared in any order because the map sorts by file name, not by age.
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre(RandomBytes(3000, 10), RandomBytes(3000, 11)));
}

} // namespace
