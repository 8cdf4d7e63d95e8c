// The data folder and its save as the programs open them: refused folders, the schema version row,
// saves of a newer game left untouched, read-only saves played without a write.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "app/DataFolder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreTestFolder.h"

namespace {

using engine::KeyValueStore;
using storetest::RawExec;
using storetest::ReadBytes;
using testing::HasSubstr;
using testing::IsEmpty;
namespace fs = std::filesystem;

// The schemaVersion rows of the file as "type value", one line each.
std::string SchemaRows(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string rows;
    sqlite3_exec(
        db, "SELECT type || ' ' || value FROM kv WHERE key = 'schemaVersion'",
        [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            text += (text.empty() ? "" : "\n") + std::string(values[0] ? values[0] : "");
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// A save holding level 3, written by the store as the game writes it.
fs::path MakeLevel3Save(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path file = folder / data_folder::kSaveFile;
    auto store = KeyValueStore::Open(file);
    store->SetInt("level", 3);
    EXPECT_TRUE(store->Flush(true));
    return file;
}

TEST(DataFolderTest, RefusesAFileOrAPathUnderOneAndMakesAMissingFolder) {
    storetest::StoreTestFolder tmp("data-folder");
    storetest::WriteBytes(tmp / "afile", "x");
    EXPECT_THAT(data_folder::Prepare(tmp / "afile").value_or(""),
                HasSubstr("is not a folder (it is a file)"));
    EXPECT_THAT(data_folder::Prepare(tmp / "afile" / "sub").value_or(""),
                HasSubstr("cannot create the data folder " + (tmp / "afile" / "sub").string()));
    EXPECT_EQ(data_folder::Prepare(tmp / "new" / "deeper"), std::nullopt);
    EXPECT_TRUE(fs::is_directory(tmp / "new" / "deeper"));
}

TEST(DataFolderTest, FirstStartWritesSchemaVersionOneKeptOutOfTheKeys) {
    storetest::StoreTestFolder tmp("data-folder");
    const fs::path file = MakeLevel3Save(tmp.Path());
    EXPECT_THAT(KeyValueStore::Open(file)->Keys(), testing::ElementsAre("level"));
    EXPECT_EQ(SchemaRows(file), "1 1");
}

// Versions this build cannot read: each is refused, the file kept byte for byte.
TEST(DataFolderTest, SavesOfANewerOrUnknownSchemaAreRefusedAndNeverWritten) {
    struct Case {
        const char* typeAndValue; // the row as a hand edit or a newer game left it
        const char* message;
    };
    const Case cases[] = {
        {"type = 1, value = 2",
         "written by a newer version of the game (schemaVersion 2; this version reads up to 1)"},
        {"type = 1, value = 999999", "schemaVersion 999999"},
        {"type = 1, value = 0", "its schemaVersion is not a version of the game"},
        {"type = 3, value = '1'", "its schemaVersion is not a version of the game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeAndValue);
        storetest::StoreTestFolder tmp("data-folder");
        const fs::path file = MakeLevel3Save(tmp.Path());
        ASSERT_EQ(
            RawExec(file, std::string("UPDATE kv SET ") + c.typeAndValue + " WHERE key = 'schemaVersion'"),
            "");
        const std::string before = ReadBytes(file);
        EXPECT_THAT(data_folder::Prepare(tmp.Path()).value_or(""), HasSubstr(c.message));
        {
            std::string message;
            auto store = KeyValueStore::Open(file, &message);
            EXPECT_TRUE(store->IsRefused());
            EXPECT_FALSE(store->IsPersistent());
            EXPECT_THAT(message, HasSubstr("it is left untouched"));
            EXPECT_THAT(store->Keys(), IsEmpty());
            store->SetInt("level", 1);
            store->DeleteAll();
            EXPECT_TRUE(store->Flush(true));
        }
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_FALSE(fs::exists(file.string() + "-wal") && fs::file_size(file.string() + "-wal") > 0);
    }
}

// Runs `body` in a child that cannot write the folder: as nobody when the test runs as root, whom
// access(2) lets write anything. The child's exit status: 0 when every check held, else the failing one.
int AsPlayerWithoutWriteAccess(const fs::path& folder, const std::function<int()>& body) {
    chmod(folder.parent_path().c_str(), 0755);
    for (const auto& entry : fs::directory_iterator(folder))
        chmod(entry.path().c_str(), 0444);
    chmod(folder.c_str(), 0555);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(folder.c_str(), 0755);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST(DataFolderTest, AReadOnlySaveIsPlayedAndNeverWritten) {
    storetest::StoreTestFolder tmp("data-folder");
    const fs::path folder = tmp / "data";
    const fs::path file = MakeLevel3Save(folder);
    const std::string before = ReadBytes(file);
    const int failed = AsPlayerWithoutWriteAccess(folder, [&] {
        if (data_folder::Prepare(folder)) return 1;
        std::string message;
        auto store = KeyValueStore::Open(file, &message);
        if (!store->IsReadOnly() || store->IsPersistent()) return 2;
        if (store->GetInt("level") != 3) return 3;
        if (message.find("progress will not be saved") == std::string::npos) return 4;
        store->SetInt("level", 4);
        if (!store->Flush(true) || store->GetInt("level") != 4) return 5;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ReadBytes(file), before);
}

// A game killed in mid-play leaves its last commits in the -wal journal: read through the -shm index
// when it is there, through a copy of the file and the journal when it is not.
TEST(DataFolderTest, AReadOnlySaveWithAJournalShowsItsLatestProgress) {
    for (const bool withIndex : {true, false}) {
        SCOPED_TRACE(withIndex ? "with -shm" : "without -shm");
        storetest::StoreTestFolder tmp("data-folder");
        const fs::path file = MakeLevel3Save(tmp / "live");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE kv SET value = 7 WHERE key = 'level'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The copy is what a kill leaves: the commit in the journal, the main file without it.
        const fs::path folder = tmp / "data";
        fs::create_directories(folder);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (!withIndex && std::string(suffix) == "-shm") continue;
            fs::copy_file(file.string() + suffix, (folder / data_folder::kSaveFile).string() + suffix);
        }
        sqlite3_close(db);
        const int failed = AsPlayerWithoutWriteAccess(folder, [&] {
            std::string message;
            auto store = KeyValueStore::Open(folder / data_folder::kSaveFile, &message);
            if (!store->IsReadOnly()) return 1;
            if (store->GetInt("level") != 7) return 2;
            return message.find("cannot be read") != std::string::npos ? 3 : 0;
        });
        EXPECT_EQ(failed, 0);
    }
}

} // namespace
