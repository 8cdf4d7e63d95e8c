/*
 * Checks KeyValueStore against real SQLite files in temporary folders, plus stores with no file
 * behind them. The usual pattern is to write through one store, end it by flush, abandon or
 * destruction, then open the same path again and compare what survived. Tests of commit timing
 * keep the store open and read the file through a second SQLite connection, which tells a waiting
 * write from a committed one. Time reaches the store as an argument to FlushFrame, or through the
 * harness's frames, so these tests need no sleeping. The last test drives the same rules through
 * the engine's frame loop.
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

#include "engine/core/Engine.h"
#include "engine/store/StoreTestFolder.h"
#include "engine/testing/Harness.h"

namespace {

using engine::KeyValueStore;
using engine::StoreType;
using storetest::StoreTestFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Expects a persistent open with no message, so it suits files that should load without complaint.
// The checks are EXPECT rather than ASSERT because ASSERT cannot be used in a function that
// returns a value; after a failure the caller still gets the store and carries on.
std::unique_ptr<KeyValueStore> OpenClean(const std::filesystem::path& file) {
    std::string message;
    auto store = KeyValueStore::Open(file, &message);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(store->IsPersistent());
    return store;
}

// Each test gets a new fixture and so a new folder. Stores are locals of the test body, so they
// close before the fixture removes the folder.
class StoreFile : public ::testing::Test {
protected:
    // Must stay declared above `file`, whose initializer reads it; members are initialized in
    // declaration order.
    StoreTestFolder folder;
    // A folder that does not exist yet: Open creates it.
    std::filesystem::path file = folder / "save/nested/store.db";
};

// The value the file holds for `key` as another connection sees it (committed rows only), as
// text; "-" when there is no such row.
std::string Committed(const std::filesystem::path& file, const std::string& key) {
    // "-" also comes back when the file cannot be opened, the table is missing or the value is
    // NULL, so a test expecting "-" cannot tell these from an absent row.
    std::string out = "-";
    // Both handles start null because the cleanup below runs on every path, and SQLite accepts
    // null in finalize and close.
    sqlite3* db = nullptr;
    sqlite3_stmt* row = nullptr;
    // Opened read-only, so looking at a missing file does not create it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &row, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // SQLite converts numbers to text here, so a stored integer 3 reads as "3" and integer
        // keys can be checked too. A text with an embedded NUL would be cut at it.
        if (sqlite3_step(row) == SQLITE_ROW && sqlite3_column_text(row, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(row);
    sqlite3_close(db);
    return out;
}

// The write mode that FlushFrame may hold back. A setter called without it makes an ordinary
// write, which the next FlushFrame commits.
constexpr auto kLazy = KeyValueStore::Write::Lazy;

// Holds bit patterns rather than floats, because float comparison cannot check these cases: NaN
// differs from itself, and 0.0 equals -0.0.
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
    // Mixes ASCII with UTF-8 sequences of two, three and four bytes.
    const std::string utf8 = "h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x98\x80";
    // The length is needed: built from the literal alone, the string would end at the NUL and hold
    // just "a".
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
        // Flushed by hand because closing the store does not save pending writes.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->DirtyCount(), 0u);
    }
    auto store = OpenClean(file);
    // The default of 1 differs from all three stored integers, so a lost row shows up as a
    // failure. With a default of 0, losing "i.zero" would go unnoticed.
    EXPECT_EQ(store->GetInt("i.min", 1), INT_MIN);
    EXPECT_EQ(store->GetInt("i.max", 1), INT_MAX);
    EXPECT_EQ(store->GetInt("i.zero", 1), 0);
    for (const FloatCase& c : kFloats) {
        EXPECT_EQ(store->TypeOf(c.key), StoreType::Float) << c.key;
        // Compared as bits, so a changed NaN payload or a lost sign of zero fails. The default
        // 42.0f is not among the cases.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(c.key, 42.0f)), c.bits) << c.key;
    }
    EXPECT_EQ(store->GetText("t.utf8"), utf8);
    EXPECT_EQ(store->GetText("t.nul"), withNul);
    EXPECT_EQ(store->TypeOf("t.empty"), StoreType::Text);
    // A stored empty text is a value of its own: the default must not replace it.
    EXPECT_EQ(store->GetText("t.empty", "def"), "");
    EXPECT_EQ(store->GetText("t.long"), longText);
    const std::vector<std::string> keys = store->Keys();
    // 3 integers, 12 floats and 4 texts make 19 keys; a larger count would mean the store lists
    // keys nobody wrote.
    EXPECT_EQ(keys.size(), 3u + std::size(kFloats) + 4u);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(StoreFile, ReadingAsAnotherTypeGivesTheDefaultBeforeAndAfterReopen) {
    // Run on the live store while the last change is still pending, then on a reopened one, so
    // memory and file must give the same answers.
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
        // Keys come back sorted, and asking for "missing" above has not created it.
        EXPECT_THAT(store.Keys(), ElementsAre("changed", "f", "i", "t"));
    };
    {
        auto store = OpenClean(file);
        store->SetInt("i", 7);
        store->SetFloat("f", 1.5f);
        // Text that looks like a number: GetInt must still give the default instead of parsing it.
        store->SetText("t", "12");
        store->SetInt("changed", 5);
        // Puts "changed" on disk as an integer first, so the text written next has to replace a
        // committed row of another type.
        store->Flush();
        store->SetText("changed", "now text");
        check(*store);
        store->Flush();
    }
    check(*OpenClean(file));
}

TEST_F(StoreFile, DeletionsArePersisted) {
    {
        auto store = OpenClean(file);
        for (const char* key : {"a", "b", "c", "d"})
            store->SetInt(key, 1);
        store->Flush();
        // Four orders of deletion in one flush: "b" is deleted after being committed, "d" is
        // changed and then deleted, "c" is deleted and then written again as text, and "never"
        // comes and goes without reaching the file. The last operation on a key decides.
        store->DeleteKey("b");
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
        // The wipe and the write after it share one flush, so the wipe has to be applied first;
        // the other way round, "after.wipe" would be lost.
        store->DeleteAll();
        EXPECT_THAT(store->Keys(), IsEmpty());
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
        // One each for the changed value, the new key and the deletion; "kept" was flushed and not
        // touched since.
        EXPECT_EQ(store->DirtyCount(), 3u);
        EXPECT_EQ(store->GetInt("overwritten"), 2); // reads see writes at once
        // From here the store is cut off from its file: the pending changes are dropped, and
        // "after.abandon" below stays out of the file even though Flush is called.
        store->Abandon();
        EXPECT_FALSE(store->IsPersistent());
        store->SetInt("after.abandon", 1);
        store->Flush();
    }
    auto store = OpenClean(file);
    EXPECT_THAT(store->Keys(), ElementsAre("deleted", "kept", "overwritten"));
    EXPECT_EQ(store->GetInt("overwritten"), 1);
    EXPECT_EQ(store->GetText("deleted"), "still here");
}

TEST_F(StoreFile, DestructorDoesNotFlush) {
    // The temporary store is destroyed at the end of this statement with its write still pending.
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
    // Writing the same NaN again is no change, so the store cannot compare with ==, under which a
    // NaN differs from itself and would be dirty after every write.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->DirtyCount(), 0u);
    store->SetFloat("zero", -0.0f); // equal as numbers, but not the same value
    store->SetFloat("i", 1.0f);     // same number, another type
    EXPECT_EQ(store->DirtyCount(), 2u);
    store->DeleteAll();
    // The two pending changes are gone and the wipe itself counts as one, so it still gets flushed
    // although no key is left.
    EXPECT_EQ(store->DirtyCount(), 1u);
    EXPECT_TRUE(store->Flush(true));
    EXPECT_EQ(store->DirtyCount(), 0u);
}

TEST_F(StoreFile, FullSyncFlushLeavesNoWal) {
    auto store = OpenClean(file);
    store->SetInt("a", 1);
    store->Flush();
    // SQLite names the log by adding "-wal" to the whole file name, so the extension is kept, not
    // replaced.
    const std::filesystem::path wal = file.string() + "-wal";
    ASSERT_TRUE(std::filesystem::exists(wal)); // WAL mode, and the commit is in it
    EXPECT_GT(std::filesystem::file_size(wal), 0u);
    store->SetInt("a", 2);
    store->Flush(true);
    // The log is emptied, not removed: file_size would throw if the file were gone.
    EXPECT_EQ(std::filesystem::file_size(wal), 0u); // checkpointed into the database
    store->SetInt("a", 3);                          // back to NORMAL, still works
    store->Flush();
    store.reset();
    EXPECT_EQ(OpenClean(file)->GetInt("a"), 3);
}

TEST(StoreMemory, EmptyPathAndInMemoryStoresWorkWithoutAFile) {
    // Starts non-empty to show that Open clears the message when it has nothing to report.
    std::string message = "stale";
    std::unique_ptr<KeyValueStore> stores[] = {KeyValueStore::Open("", &message),
                                               KeyValueStore::OpenInMemory()};
    EXPECT_EQ(message, "");
    for (const auto& store : stores) {
        EXPECT_FALSE(store->IsPersistent());
        store->SetInt("a", 1);
        EXPECT_EQ(store->DirtyCount(), 1u);
        // Flush succeeds and clears the dirty count even with no file behind the store, so callers
        // need no special case for memory stores.
        EXPECT_TRUE(store->Flush(true));
        EXPECT_EQ(store->DirtyCount(), 0u);
        EXPECT_EQ(store->GetInt("a"), 1);
    }
}

TEST(StoreMemory, UnopenableFileFallsBackToMemoryAndSaysSo) {
    StoreTestFolder folder;
    storetest::WriteBytes(folder / "plain-file", "not a folder");
    std::filesystem::create_directories(folder / "a-folder");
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
        // A path that cannot be opened must not be reported as a damaged file.
        EXPECT_THAT(message, ::testing::Not(HasSubstr("damaged")));
        store->SetText("still", "usable");
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->GetText("still"), "usable");
    }
    // The failed opens must leave what was in the way as it was: the plain file keeps its bytes
    // and the folder stays empty.
    EXPECT_EQ(storetest::ReadBytes(folder / "plain-file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a-folder"));
}

TEST_F(StoreFile, HandEditedRowsThatDoNotMatchTheirTypeAreSkipped) {
    // SQLite creates a missing file but not its folders, and here the file is made without going
    // through Open.
    std::filesystem::create_directories(file.parent_path());
    // As the reads below show, type 1 is an integer, 2 a float and 3 a text; 7 is none of these.
    // 1099511627776 is 2^40 and does not fit an int, and 1e300 is beyond the float range.
    // "int.as.float" holds the integer 2 in a float row and is accepted as 2.0.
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
        // Unreadable rows do not push the store into memory; the good ones stay usable and
        // saveable.
        ASSERT_TRUE(store->IsPersistent());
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
        // The deletion has to reach the file although the store never listed "bad.type" among its
        // keys.
        store->Flush();
    }
    {
        std::string message;
        auto store = KeyValueStore::Open(file, &message);
        // "bad.type" is gone, while "bad.null" is still reported: skipped rows stay in the file
        // until they are deleted.
        EXPECT_THAT(message, ::testing::Not(HasSubstr("'bad.type'")));
        EXPECT_THAT(message, HasSubstr("'bad.null'"));
        // A wipe also clears rows the store could not read.
        store->DeleteAll();
        store->Flush();
    }
    // OpenClean also expects an empty message, so a leftover unreadable row would fail here even
    // though Keys does not list it.
    EXPECT_THAT(OpenClean(file)->Keys(), IsEmpty());
}

// End-of-frame commits at the times given: a lazy write alone waits until a second has passed
// since the last commit, whatever committed last.
TEST_F(StoreFile, LazyWritesAloneCommitAtMostOnceASecond) {
    struct Frame {
        double now;
        const char* stamp; // lazy write of the frame, if any
        const char* gold;  // ordinary write of the frame, if any
        const char* committedStamp;
    };
    // One store runs through the rows in order, so each expected value depends on the rows before
    // it. The commit at 2.60 restarts the wait: "g" at 2.70 and "h" at 3.59 are held, and "h" goes
    // out at 3.60 in a frame that writes nothing. FlushFrame therefore has to be called in frames
    // without writes as well.
    const Frame frames[] = {
        {0.00, "a", nullptr, "a"}, // nothing committed yet: no wait
        {0.50, "b", nullptr, "a"},
        {0.99, "c", nullptr, "a"},
        {1.00, "d", nullptr, "d"}, // a second after the last commit
        {1.20, nullptr, nullptr, "d"},
        {2.50, "e", nullptr, "e"}, // more than a second since the last: at once
        {2.60, "f", "10", "f"},    // an ordinary write carries the lazy one with it...
        {2.70, "g", nullptr, "f"}, // ...and the second counts from that commit
        {3.59, "h", nullptr, "f"},
        {3.60, nullptr, nullptr, "h"},
        {1.00, "i", nullptr, "i"}, // a clock that went back does not hold writes back
    };
    auto store = OpenClean(file);
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.now);
        if (f.stamp) store->SetText("stamp", f.stamp, kLazy);
        if (f.gold) store->SetText("gold", f.gold);
        // Holding a lazy write back is not a failure, so this is true in waiting frames too.
        EXPECT_TRUE(store->FlushFrame(f.now));
        EXPECT_EQ(Committed(file, "stamp"), f.committedStamp);
        if (f.gold) {
            EXPECT_EQ(Committed(file, "gold"), f.gold) << "an ordinary write never waits";
        }
        // "gold" is committed in its own frame, so "stamp" is the one key that can still be dirty:
        // 1 while the file lags behind memory, otherwise 0.
        EXPECT_EQ(store->DirtyCount(), Committed(file, "stamp") == store->GetText("stamp") ? 0u : 1u);
    }
}

// Pause, quit and scene change flush with Flush: nothing lazy waits through them.
TEST_F(StoreFile, FlushCommitsLazyWritesAtOnce) {
    // Both rounds use the same file. The second starts with "second" on disk, so writing "first"
    // is a real change again.
    for (const bool fullSync : {false, true}) {
        SCOPED_TRACE(fullSync);
        auto store = OpenClean(file);
        store->SetText("stamp", "first", kLazy);
        // A newly opened store has no commit to wait for, so this lazy write goes out at once and
        // starts the second.
        store->FlushFrame(10.0);
        store->SetText("stamp", "second", kLazy);
        store->SetFloat("left", 2.5f, kLazy);
        store->FlushFrame(10.1);
        // Makes sure the write really is waiting; otherwise the check after Flush would prove
        // nothing.
        ASSERT_EQ(Committed(file, "stamp"), "first");
        EXPECT_TRUE(store->Flush(fullSync));
        EXPECT_EQ(Committed(file, "stamp"), "second");
        EXPECT_EQ(store->DirtyCount(), 0u);
        store.reset();
        EXPECT_EQ(OpenClean(file)->GetFloat("left"), 2.5f);
    }
}

// How a key written both ways in one frame commits: any ordinary write of it, before or after a
// lazy one, even of the value it already holds, makes the frame commit it.
TEST_F(StoreFile, AnOrdinaryWriteOfALazyKeyDoesNotWait) {
    // `committed` is the value expected in the file after the second frame, with 0 meaning that
    // the row is gone.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*writes)(KeyValueStore&);
        int committed;
    };
    const Case cases[] = {
        {"lazy only", [](KeyValueStore& s) { s.SetInt("k", 2, kLazy); }, 1},
        {"ordinary then lazy",
         [](KeyValueStore& s) {
             s.SetInt("k", 2);
             s.SetInt("k", 3, kLazy);
         },
         3},
        {"lazy then ordinary",
         [](KeyValueStore& s) {
             s.SetInt("k", 2, kLazy);
             s.SetInt("k", 3);
         },
         3},
        {"lazy then the same value ordinarily",
         [](KeyValueStore& s) {
             s.SetInt("k", 2, kLazy);
             // Changes no value, yet it must end the wait: skipping it as a repeated write would
             // leave 1 in the file.
             s.SetInt("k", 2);
         },
         2},
        {"lazy then deleted",
         [](KeyValueStore& s) {
             s.SetInt("k", 2, kLazy);
             // A deletion counts as an ordinary change and does not wait, even when the key's last
             // write was lazy.
             s.DeleteKey("k");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's database so that each case starts without a row. The store
        // of that case was closed at the end of its loop pass.
        std::filesystem::remove_all(folder / "save");
        auto store = OpenClean(file);
        store->SetInt("k", 1);
        // Commits 1 at time 0.0, so the frame at 0.1 falls inside the second and a purely lazy
        // change has to wait.
        store->FlushFrame(0.0);
        c.writes(*store);
        store->FlushFrame(0.1);
        EXPECT_EQ(Committed(file, "k"), c.committed ? std::to_string(c.committed) : "-");
    }
}

// A kill at any frame of a 60 frames-per-second run that restamps a key lazily every frame and
// writes an ordinary key once: reopened, the stamp is at most a second old and the ordinary
// write is there if it was made.
TEST_F(StoreFile, AKillLosesAtMostTheLastSecondOfLazyWrites) {
    constexpr int kFps = 60;
    constexpr int kEarned = 100; // the frame of the ordinary write
    // The frames lie around the points where something commits: the first second, the ordinary
    // write at 100 and a second after it. The commits fall on frames 1, 61, 100, 160 and 220.
    for (const int killAt : {1, 2, 59, 60, 61, 99, 100, 101, 159, 160, 161, 220}) {
        SCOPED_TRACE(killAt);
        std::filesystem::remove_all(folder / "save");
        {
            auto store = OpenClean(file);
            for (int frame = 1; frame <= killAt; ++frame) {
                store->SetInt("stamp", frame, kLazy);
                if (frame == kEarned) store->SetInt("gold", 50);
                store->FlushFrame(frame / static_cast<double>(kFps));
            }
            // Plays the part of the kill: whatever has not been committed is dropped.
            store->Abandon();
        }
        auto store = OpenClean(file);
        const int stamp = store->GetInt("stamp", 0);
        // The tightest cases meet this bound exactly: killed at frame 159, the file still holds
        // the stamp of frame 100, and 159 - 60 + 1 = 100.
        EXPECT_GE(stamp, killAt - kFps + 1);
        EXPECT_LE(stamp, killAt);
        EXPECT_EQ(store->GetInt("gold", 0), killAt >= kEarned ? 50 : 0);
        if (killAt >= kEarned) {
            EXPECT_GE(stamp, kEarned) << "the ordinary write carried the stamp";
        }
    }
}

// The frame loop: a component restamping a key lazily every frame commits it about once a
// second, and fully on going to the background and on a scene change.
class LazyStamper : public engine::Component {
public:
    // Belongs to the component, so a stamper created by loading the scene again starts over from
    // 1.
    int frame = 0;
    void OnUpdate() override { engine::Engine::Current().Store().SetInt("stamp", ++frame, kLazy); }
};

TEST(StoreFrames, TheFrameLoopCommitsLazyWritesOnceASecondAndAtSavePoints) {
    StoreTestFolder folder;
    engine::EngineConfig cfg;
    cfg.storePath = folder / "save.db";
    engine::Engine::RegisterScene(0, "stamps", [](engine::Scene& s) {
        s.CreateObject("stamper")->AddComponent<LazyStamper>();
    });
    engine::Engine::RegisterScene(1, "other", [](engine::Scene&) {});
    engine::Harness h(cfg);
    h.Launch();
    // Reads the file through its own connection while the engine keeps its store open, so it shows
    // commits and not pending stamps.
    auto stamp = [&] { return Committed(cfg.storePath, "stamp"); };
    h.StepFrame();
    EXPECT_EQ(stamp(), "1");
    // This is frame 59: stamps 2 to 59 are waiting, less than a second after the commit in frame
    // 1.
    h.StepFrames(58);
    EXPECT_EQ(stamp(), "1");
    h.StepFrames(2);
    EXPECT_EQ(stamp(), "61") << "a second after the last commit";
    h.StepFrames(10);
    EXPECT_EQ(stamp(), "61");
    // 71 frames have run and 61 is on disk; going to the background commits the ten waiting
    // stamps' latest value.
    h.EnterBackground();
    EXPECT_EQ(stamp(), "71");
    h.ExitBackground();
    h.StepFrames(10);
    EXPECT_EQ(stamp(), "71");
    h.GetEngine().LoadScene(1);
    // LoadScene itself commits the waiting stamp, with no further frame needed.
    EXPECT_EQ(stamp(), "81");
    h.GetEngine().LoadScene(0);
    // Half a second of frames, too short for a lazy commit, so Kill loses the new stamps and 81
    // remains from the scene change.
    h.StepFrames(30);
    h.Kill();
    h.Relaunch();
    EXPECT_EQ(h.Store().GetInt("stamp"), 81) << "the new scene's stamps had not waited a second";
    // Scenes are registered through static functions, not on this harness, so they are cleared
    // here to keep them from later tests.
    engine::Engine::ClearSceneRegistry();
}

} // namespace
