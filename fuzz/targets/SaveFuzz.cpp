// The save as the game restores it: arbitrary values and types under the game's keys, a start-up,
// a quit; the file then holds what the game had, and a second start changes nothing.
//
// Input: save records one after the other (SaveRecords.h) over every row of DataKey::Table().
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "SaveRecords.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "scenes/GameScenes.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

void WriteRecords(std::string_view input, engine::KeyValueStore& store) {
    Bytes in(input);
    while (!in.AtEnd())
        WriteSaveRecord(in, AllKeyRows(), store);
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

std::string SaveValues(std::string_view input) {
    const fs::path dir = EmptyScratch("save");
    const fs::path file = dir / "save.db";
    {
        auto store = engine::KeyValueStore::Open(file);
        WriteRecords(input, *store);
        store->Flush(true);
    }

    const engine::EngineConfig cfg = GameOn(file);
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
