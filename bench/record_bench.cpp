// The run record of a ten-minute window race: 36000 frames, each with a changing accelerometer reading
// (the desktop tilt emulation while steering), a key press or release every half second, and the
// screen's size once.
//
//   BM_RecordTenMinutes   recording it through the Input and encoding it once: ns_per_frame, and bytes
//                         (the encoded size)
//   BM_EncodeTenMinutes   encoding it for the file
//   BM_DecodeTenMinutes   checking and decoding it, as a replay or the ghost reads it
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_record.h"

namespace {

constexpr int kFrames = 600 * 60;

void feedFrame(engine::Input& input, int frame) {
    input.feedAcceleration({0.001f * static_cast<float>(frame % 700), 0.0f, -1.0f});
    if (frame % 30 == 0) input.feedKey(engine::Key::Up, frame % 60 == 0);
}

engine::InputRecord tenMinutes() {
    engine::World world;
    engine::Input& input = world.addService(std::make_unique<engine::Input>());
    engine::InputRecorder recorder;
    recorder.begin({});
    input.setRecorder(&recorder);
    recorder.add({.kind = engine::InputEvent::Kind::Screen, .value = {1280, 720, 0}});
    for (int f = 0; f < kFrames; ++f) {
        feedFrame(input, f);
        recorder.endFrame(1.0 / 60.0);
    }
    engine::InputRecord r = recorder.snapshot();
    r.release = "bench";
    return r;
}

void BM_RecordTenMinutes(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        const engine::InputRecord r = tenMinutes();
        bytes = engine::encodeRecord(r).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(kFrames) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordTenMinutes)->Unit(benchmark::kMillisecond);

void BM_EncodeTenMinutes(benchmark::State& state) {
    const engine::InputRecord r = tenMinutes();
    for (auto _ : state) benchmark::DoNotOptimize(engine::encodeRecord(r));
}
BENCHMARK(BM_EncodeTenMinutes)->Unit(benchmark::kMillisecond);

void BM_DecodeTenMinutes(benchmark::State& state) {
    const std::string bytes = engine::encodeRecord(tenMinutes());
    for (auto _ : state) {
        engine::DecodedRecord d = engine::decodeRecord(bytes, 0);
        if (!d.ok()) state.SkipWithError(d.error.c_str());
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_DecodeTenMinutes)->Unit(benchmark::kMillisecond);

}  // namespace
