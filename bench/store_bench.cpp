// Saved data: a durable write (its own synced transaction) and a read from the in-memory mirror.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/storage/sqlite_store.h"

namespace {

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("lanesplit-store-bench-" + std::to_string(::getpid())) /
           "progress.db";
}

void BM_SqliteDurableSetInt(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    const auto file = benchFile();
    {
        engine::SqliteStore store(file);
        int coins = 0;
        for (auto _ : state) store.setInt("TotalCoins", ++coins);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SqliteDurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetInt(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    const auto file = benchFile();
    {
        engine::SqliteStore store(file);
        for (int i = 0; i < 100; ++i) store.setInt("key" + std::to_string(i), i);
        for (auto _ : state) benchmark::DoNotOptimize(store.getInt("key42"));
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SqliteGetInt);

// A read-change-write on a save the size of the game's (the whole catalogue): each one reloads every row
// from the file inside its transaction.
void BM_SqliteUpdateOnAFullSave(benchmark::State& state) {
    engine::Log::setEchoToStdout(false);
    const auto file = benchFile();
    {
        engine::SqliteStore store(file);
        store.update([](engine::KeyValueStore& s) {
            for (int i = 0; i < 45; ++i) s.setString("key" + std::to_string(i), "0.3|0.4|0.5");
        });
        for (auto _ : state)
            store.update(
                [](engine::KeyValueStore& s) { s.setInt("TotalCoins", s.getInt("TotalCoins") + 1); });
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SqliteUpdateOnAFullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
