// What a durable set costs: SetInt on a profile file (one committed, synced transaction each)
// against the same calls on the in-memory store, and a read, which needs no sync.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {

using namespace overhill;

std::string BenchProfileDir() {
  return (std::filesystem::temp_directory_path() / "overhill-prefs-bench").string();
}

void Prepare(bool onDisk) {
  Log::SetStderr(false);
  PlayerPrefs::Close();
  std::filesystem::remove_all(BenchProfileDir());
  if (onDisk) PlayerPrefs::Open(BenchProfileDir());
  for (int i = 0; i < 100; ++i) PlayerPrefs::SetInt("level" + std::to_string(i), i);
}

void Finish() {
  PlayerPrefs::Close();
  std::filesystem::remove_all(BenchProfileDir());
}

void BM_SetIntInMemory(benchmark::State& state) {
  Prepare(false);
  int i = 0;
  for (auto _ : state) PlayerPrefs::SetInt("totalCoins", ++i);
  Finish();
}
BENCHMARK(BM_SetIntInMemory);

void BM_SetIntOnDisk(benchmark::State& state) {
  Prepare(true);
  int i = 0;
  for (auto _ : state) PlayerPrefs::SetInt("totalCoins", ++i);
  Finish();
}
BENCHMARK(BM_SetIntOnDisk);

// A set and a forced try of the file while another connection holds its write lock: the most
// a frame can lose to the store, at most PlayerPrefs::kFrameWaitMs and then the value is kept
// for later (it used to wait out a 3 s busy timeout and drop the value).
void BM_SetIntWhileTheFileIsHeld(benchmark::State& state) {
  Prepare(true);
  sqlite3* other = nullptr;
  sqlite3_open((BenchProfileDir() + "/prefs.sqlite3").c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  int i = 0;
  for (auto _ : state) {
    PlayerPrefs::SetInt("totalCoins", ++i);
    PlayerPrefs::Save();
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Finish();
}
BENCHMARK(BM_SetIntWhileTheFileIsHeld)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GetIntOnDisk(benchmark::State& state) {
  Prepare(true);
  for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("level42"));
  Finish();
}
BENCHMARK(BM_GetIntOnDisk);

}  // namespace

BENCHMARK_MAIN();
