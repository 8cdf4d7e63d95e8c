/*
 * Exercises a key-value store through its public calls: integers, floats and text are written,
 * flushed and read back, and rows planted with plain SQL are loaded. The file tests mostly follow
 * one path: open, write, Flush, destroy the store, open the same path again and compare. The
 * destruction in between matters, because the second store must then get its values from disk and
 * not from the first object. DirtyCount shows how much is waiting for the next Flush, and the
 * message filled in by Open shows what it could not use.
 */
#include "engine/store/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

#include "engine/store/StoreTestFolder.h"

namespace {

using engine::KeyValueStore;
using engine::StoreType;
using storetest::StoreTestFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Opens a file that should be healthy. The checks are EXPECT, so a failure is recorded but the
// caller still gets its store. Tests that want a complaint from Open call it directly instead.
std::unique_ptr<KeyValueStore> OpenClean(const std::filesystem::path& file) {
    std::string message;
    auto store = KeyValueStore::Open(file, &message);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(store->IsPersistent());
    return store;
}

// GoogleTest builds a new fixture object for every test, so no test sees a file left by another.
class StoreFile : public ::testing::Test {
protected:
    // Must stay above the path below: members are initialized in declaration order, and the path
    // is built from this folder.
    StoreTestFolder folder;
    // A folder that does not exist yet: Open creates it.
    std::filesystem::path file = folder / "save/nested/store.db";
};

// Holds the bit pattern rather than a float, because float comparison cannot judge these values:
// NaN differs from itself, and 0.0 equals -0.0.
struct FloatCase {
    const char* key;
    uint32_t bits;
};

// Values a double column could mangle: signs of zero, subnormals, the ends of the range,
// infinities and NaNs with payloads (SQLite turns a NaN REAL into NULL).
const FloatCase kFloats[] = {
    {"f.tenth", std::bit_cast<uint32_t>(0.1f)},
    {"f.zero", 0x00000000u},
    {"f.negzero", 0x80000000u},
    {"f.subnormal", 0x00000001u},
    {"f.min", std::bit_cast<uint32_t>(FLT_MIN)},
    {"f.max", std::bit_cast<uint32_t>(FLT_MAX)},
    {"f.lowest", std::bit_cast<uint32_t>(-FLT_MAX)},
    {"f.inf", 0x7f800000u},
    {"f.neginf", 0xff800000u},
    {"f.nan", 0x7fc00000u},
    {"f.nanpayload", 0x7fc12345u},
    {"f.negnan", 0xffc00001u},
};

TEST_F(StoreFile, AllThreeTypesSurviveReopenExactly) {
    // Holds UTF-8 sequences of two, three and four bytes. A hex escape runs on through following
    // hex digits, so a letter from a to f directly after one would change the byte.
    const std::string utf8 = "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x98\x80";
    // The explicit length keeps the zero byte; built from the pointer alone, the string would end
    // after "a".
    const std::string withNul("a\0b", 3);
    const std::string longText(100000, 'x');
    {
        auto store = OpenClean(file);
        store->SetInt("i.min", INT_MIN);
        store->SetInt("i.max", INT_MAX);
        store->SetInt("i.zero", 0);
        for (const FloatCase& c : kFloats)
            store->SetFloat(c.key, std::bit_cast<float>(c.bits));
        store->SetText("t.utf8", utf8);
        store->SetText("t.nul", withNul);
        store->SetText("t.empty", "");
        store->SetText("t.long", longText);
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->DirtyCount(), 0u);
    }
    auto store = OpenClean(file);
    // The defaults passed here differ from the stored values, so a lost key cannot pass for a
    // successful read.
    EXPECT_EQ(store->GetInt("i.min", 1), INT_MIN);
    EXPECT_EQ(store->GetInt("i.max", 1), INT_MAX);
    EXPECT_EQ(store->GetInt("i.zero", 1), 0);
    for (const FloatCase& c : kFloats) {
        EXPECT_EQ(store->TypeOf(c.key), StoreType::Float) << c.key;
        // Compares bits, so a changed NaN payload or a lost sign of zero fails even where the
        // floats would look alike.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(c.key, 42.0f)), c.bits) << c.key;
    }
    EXPECT_EQ(store->GetText("t.utf8"), utf8);
    EXPECT_EQ(store->GetText("t.nul"), withNul);
    EXPECT_EQ(store->TypeOf("t.empty"), StoreType::Text);
    // The default "def" tells a stored empty text from a missing key, which would return "def".
    EXPECT_EQ(store->GetText("t.empty", "def"), "");
    EXPECT_EQ(store->GetText("t.long"), longText);
    const std::vector<std::string> keys = store->Keys();
    // 3 integers, 12 floats and 4 texts make 19 keys, so an extra or lost row shows up here.
    EXPECT_EQ(keys.size(), 3u + std::size(kFloats) + 4u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(StoreFile, ReadingAsAnotherTypeGivesTheDefaultBeforeAndAfterReopen) {
    // Shared by both halves of the test, so pending values in memory and values loaded from disk
    // must give the same answers.
    auto check = [](const KeyValueStore& store) {
        EXPECT_EQ(store.TypeOf("i"), StoreType::Int);
        EXPECT_EQ(store.TypeOf("f"), StoreType::Float);
        EXPECT_EQ(store.TypeOf("t"), StoreType::Text);
        EXPECT_EQ(store.TypeOf("missing"), StoreType::None);
        EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(store.GetText("i", "d"), "d");
        EXPECT_EQ(store.GetInt("f", -1), -1);
        EXPECT_EQ(store.GetText("f", "d"), "d");
        EXPECT_EQ(store.GetInt("t", -1), -1);
        EXPECT_EQ(store.GetFloat("t", -1.0f), -1.0f);
        EXPECT_EQ(store.GetInt("missing", -1), -1);
        // A key may change type; the last write decides.
        EXPECT_EQ(store.TypeOf("changed"), StoreType::Text);
        EXPECT_EQ(store.GetText("changed"), "now text");
        EXPECT_EQ(store.GetInt("changed", -1), -1);
        EXPECT_THAT(store.Keys(), ElementsAre("changed", "f", "i", "t"));
    };
    {
        auto store = OpenClean(file);
        store->SetInt("i", 7);
        store->SetFloat("f", 1.5f);
        // Text that looks like a number: reading it as an integer must still give the default, not
        // 12.
        store->SetText("t", "12");
        store->SetInt("changed", 5);
        // Puts "changed" on disk as an integer first, so the next write has to replace the type of
        // an existing row as well as its value.
        store->Flush();
        store->SetText("changed", "now text");
        check(*store);
        store->Flush();
    }
    // The temporary store lives until the end of this full statement, so the reference stays valid
    // throughout the check.
    check(*OpenClean(file));
}

TEST_F(StoreFile, DeletionsArePersisted) {
    {
        auto store = OpenClean(file);
        for (const char* key : {"a", "b", "c", "d"})
            store->SetInt(key, 1);
        // All four rows are on disk from here on, so the deletions below have real rows to remove.
        store->Flush();
        store->DeleteKey("b");
        // For one key the last call before Flush decides: "d" is set and then deleted, so it goes;
        // "c" is deleted and then set, so it stays, now as text. "never" has no row on disk when
        // it is deleted.
        store->SetInt("d", 2);
        store->DeleteKey("d");
        store->DeleteKey("c");
        store->SetText("c", "back");
        store->SetInt("never", 1);
        store->DeleteKey("never");
        EXPECT_FALSE(store->HasKey("b"));
        store->Flush();
    }
    {
        auto store = OpenClean(file);
        EXPECT_THAT(store->Keys(), ElementsAre("a", "c"));
        EXPECT_EQ(store->GetText("c"), "back");
        store->DeleteAll();
        EXPECT_THAT(store->Keys(), IsEmpty());
        // Written after the wipe but flushed together with it. The wipe has to be applied first,
        // or this key would vanish too.
        store->SetInt("after.wipe", 3);
        store->Flush();
    }
    EXPECT_THAT(OpenClean(file)->Keys(), ElementsAre("after.wipe"));
}

TEST_F(StoreFile, AbandonLosesUnflushedWritesAndKeepsFlushedOnes) {
    {
        auto store = OpenClean(file);
        store->SetInt("kept", 1);
        store->SetInt("overwritten", 1);
        store->SetText("deleted", "still here");
        store->Flush();
        store->SetInt("overwritten", 2);
        store->SetFloat("new", 3.0f);
        store->DeleteKey("deleted");
        // The three are "overwritten", "new" and "deleted": a pending deletion counts like a
        // pending write.
        EXPECT_EQ(store->DirtyCount(), 3u);
        EXPECT_EQ(store->GetInt("overwritten"), 2); // reads see writes at once
        store->Abandon();
        EXPECT_FALSE(store->IsPersistent());
        // The store still accepts calls after Abandon, but neither this key nor the three pending
        // changes may reach the file, as the reopen below proves.
        store->SetInt("after.abandon", 1);
        store->Flush();
    }
    auto store = OpenClean(file);
    EXPECT_THAT(store->Keys(), ElementsAre("deleted", "kept", "overwritten"));
    EXPECT_EQ(store->GetInt("overwritten"), 1);
    EXPECT_EQ(store->GetText("deleted"), "still here");
}

TEST_F(StoreFile, DestructorDoesNotFlush) {
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // next line opens the file.
    OpenClean(file)->SetInt("unflushed", 1);
    EXPECT_FALSE(OpenClean(file)->HasKey("unflushed"));
}

TEST_F(StoreFile, OnlyRealChangesAreDirty) {
    auto store = OpenClean(file);
    store->SetInt("i", 1);
    store->SetFloat("zero", 0.0f);
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->Flush();
    store->SetInt("i", 1);
    // NaN is unequal to itself, so a plain float comparison would count this repeated write as a
    // change.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->DirtyCount(), 0u);
    store->SetFloat("zero", -0.0f); // equal as numbers, but not the same value
    store->SetFloat("i", 1.0f);     // same number, another type
    EXPECT_EQ(store->DirtyCount(), 2u);
    store->DeleteAll();
    // The wipe replaces the two pending changes and counts as one, although three keys were
    // removed.
    EXPECT_EQ(store->DirtyCount(), 1u);
    EXPECT_TRUE(store->Flush(true));
    EXPECT_EQ(store->DirtyCount(), 0u);
}

TEST_F(StoreFile, FullSyncFlushLeavesNoWal) {
    auto store = OpenClean(file);
    store->SetInt("a", 1);
    store->Flush();
    const std::filesystem::path wal = file.string() + "-wal";
    // ASSERT, because file_size below throws if the file is missing.
    ASSERT_TRUE(std::filesystem::exists(wal)); // WAL mode, and the commit is in it
    EXPECT_GT(std::filesystem::file_size(wal), 0u);
    store->SetInt("a", 2);
    store->Flush(true);
    // The file must still exist, only with length zero, since file_size throws for a missing one.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u); // checkpointed into the database
    store->SetInt("a", 3);                          // back to NORMAL, still works
    store->Flush();
    store.reset();
    EXPECT_EQ(OpenClean(file)->GetInt("a"), 3);
}

TEST(StoreMemory, EmptyPathAndInMemoryStoresWorkWithoutAFile) {
    // Starts with leftover text to show that a successful Open clears the message instead of
    // leaving it alone.
    std::string message = "stale";
    std::unique_ptr<KeyValueStore> stores[] = {KeyValueStore::Open("", &message),
                                               KeyValueStore::OpenInMemory()};
    EXPECT_EQ(message, "");
    for (const auto& store : stores) {
        EXPECT_FALSE(store->IsPersistent());
        store->SetInt("a", 1);
        EXPECT_EQ(store->DirtyCount(), 1u);
        // With no file behind it, a full flush still reports success and resets the dirty count,
        // so callers need no special case for memory stores.
        EXPECT_TRUE(store->Flush(true));
        EXPECT_EQ(store->DirtyCount(), 0u);
        EXPECT_EQ(store->GetInt("a"), 1);
    }
}

TEST(StoreMemory, UnopenableFileFallsBackToMemoryAndSaysSo) {
    StoreTestFolder folder;
    storetest::WriteBytes(folder / "plain-file", "not a folder");
    std::filesystem::create_directories(folder / "a-folder");
    // Two obstacles that prevent opening in different ways. Neither is a damaged database, so the
    // store must run in memory and leave both where they are.
    const std::filesystem::path cases[] = {
        folder / "plain-file/store.db", // a file where its folder should be
        folder / "a-folder",            // a folder where the file should be
    };
    for (const std::filesystem::path& file : cases) {
        SCOPED_TRACE(file.string());
        std::string message;
        auto store = KeyValueStore::Open(file, &message);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_THAT(message, HasSubstr(file.string()));
        EXPECT_THAT(message, HasSubstr("memory only"));
        // Keeps this outcome apart from the damage path, which moves the file aside and says so.
        EXPECT_THAT(message, ::testing::Not(HasSubstr("damaged")));
        store->SetText("still", "usable");
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->GetText("still"), "usable");
    }
    // Open may not delete or replace what stood in its way.
    EXPECT_EQ(storetest::ReadBytes(folder / "plain-file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a-folder"));
}

TEST_F(StoreFile, HandEditedRowsThatDoNotMatchTheirTypeAreSkipped) {
    // SQLite creates a missing database file but not its parent folders.
    std::filesystem::create_directories(file.parent_path());
    // The table has the shape Open accepts, so only single rows are at fault. The value column has
    // no declared type, so SQLite stores each value as given. 1099511627776 is 2 to the power of
    // 40, too big for a 32-bit int, and 1e300 is beyond the largest float, about 3.4e38. The
    // integer 2 in a float row is fine and reads as 2.0.
    ASSERT_EQ(storetest::RawExec(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                                       "WITHOUT ROWID;"
                                       "INSERT INTO kv VALUES"
                                       "('good.int', 1, 12), ('good.float', 2, 1.5), ('good.text', 3, 'hi'),"
                                       "('int.as.float', 2, 2),"
                                       "('bad.int.text', 1, 'abc'), ('bad.int.big', 1, 1099511627776),"
                                       "('bad.int.real', 1, 3.5), ('bad.float.text', 2, 'x'),"
                                       "('bad.float.huge', 2, 1e300), ('bad.text.int', 3, 5),"
                                       "('bad.type', 7, 1), ('bad.null', 3, NULL)"),
              "");
    const char* bad[] = {"bad.int.text",   "bad.int.big",  "bad.int.real", "bad.float.text",
                         "bad.float.huge", "bad.text.int", "bad.type",     "bad.null"};
    {
        std::string message;
        auto store = KeyValueStore::Open(file, &message);
        ASSERT_TRUE(store->IsPersistent());
        // The quotes around the key make the match exact, so one name cannot be found inside a
        // longer one.
        for (const char* key : bad)
            EXPECT_THAT(message, HasSubstr(std::string("'") + key + "'"));
        EXPECT_THAT(message, HasSubstr(file.string()));
        EXPECT_THAT(message, ::testing::Not(HasSubstr("damaged")));
        EXPECT_THAT(store->Keys(), ElementsAre("good.float", "good.int", "good.text", "int.as.float"));
        EXPECT_EQ(store->GetInt("good.int"), 12);
        EXPECT_EQ(store->GetFloat("good.float"), 1.5f);
        EXPECT_EQ(store->GetText("good.text"), "hi");
        EXPECT_EQ(store->GetFloat("int.as.float"), 2.0f);
        // Deleting a skipped key removes its row.
        store->DeleteKey("bad.type");
        store->Flush();
    }
    {
        std::string message;
        auto store = KeyValueStore::Open(file, &message);
        // The deleted row is gone from disk, while "bad.null" is reported again: skipping a row on
        // load does not remove it.
        EXPECT_THAT(message, ::testing::Not(HasSubstr("'bad.type'")));
        EXPECT_THAT(message, HasSubstr("'bad.null'"));
        // A wipe also clears rows the store could not read.
        store->DeleteAll();
        store->Flush();
    }
    // OpenClean also demands an empty message, which proves that the unreadable rows were removed
    // and not just hidden from Keys.
    EXPECT_THAT(OpenClean(file)->Keys(), IsEmpty());
}

} // namespace
