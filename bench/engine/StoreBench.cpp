// The store's per-frame cost: a frame writes a handful of keys and the engine flushes them
// in one transaction. Target: at most 0.2 ms median for 8 keys on a real file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "brawlmore-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Eight keys of mixed types, as the cooldowns, currencies and inventory write them.
void WriteFrame(engine::KeyValueStore& store, int n) {
    static const std::string texts[] = {"sword:3", "bow:1"};
    store.SetInt("Gold", n);
    store.SetInt("Gem", n / 2 + n);
    store.SetInt("ID_Inve3", n & 0xff);
    store.SetFloat("FreeBoxCoolDown", 300.0f - static_cast<float>(n) * 0.016f);
    store.SetFloat("FreeGemCoolDown", 600.0f - static_cast<float>(n) * 0.016f);
    store.SetFloat("InterCd", static_cast<float>(n) * 0.5f);
    store.SetText("LastTimeAddKey_SR", texts[n & 1]);
    store.SetText("weaponMerge1203", texts[(n + 1) & 1]);
}

void RunFlushes(benchmark::State& state, bool fullSync) {
    BenchFolder folder;
    std::string message;
    auto store = engine::KeyValueStore::Open(folder.Path() / "store.db", &message);
    if (!store->IsPersistent()) {
        state.SkipWithError(("no file-backed store: " + message).c_str());
        return;
    }
    int n = 0;
    for (auto _ : state) {
        WriteFrame(*store, ++n);
        if (!store->Flush(fullSync)) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * 8);
}

void BM_StoreFlush(benchmark::State& state) {
    RunFlushes(state, false);
}
// For reference: the pause and quit path, an fsync and a checkpoint each time.
void BM_StoreFlushFullSync(benchmark::State& state) {
    RunFlushes(state, true);
}

} // namespace

BENCHMARK(BM_StoreFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFlushFullSync)->Unit(benchmark::kMicrosecond);
