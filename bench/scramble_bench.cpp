// Throughput of the checksum pass over a 64 MiB buffer next to memcpy of the
// same buffer, measured in the same run; prints their ratio at the end.
#include "archive/scramble.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Registers three Google Benchmark cases over one shared 64 MiB buffer: memcpy into a second
// buffer, DescrambleAndSum, and DescrambleAndSumReference. Each case reports iterations times 64
// MiB as bytes processed. A ConsoleReporter subclass prints the usual table and keeps each case's
// adjusted real time per iteration. After all runs, main divides memcpy's time by each checksum
// pass's time to print the throughput ratios.
constexpr size_t kBufferSize = 64u << 20;

std::vector<unsigned char>& Source() {
    // Filled once by the function-local static on first use, outside any timed loop, so all three
    // cases read the same bytes.
    static std::vector<unsigned char> buffer = [] {
        std::vector<unsigned char> b(kBufferSize);
        for (size_t i = 0; i < b.size(); ++i) {
            b[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
        }
        return b;
    }();
    return buffer;
}

void Memcpy(benchmark::State& state) {
    std::vector<unsigned char>& source = Source();
    // Allocated and written before the loop, so the first touch of its pages falls outside the
    // timed copies.
    std::vector<unsigned char> destination(kBufferSize, 1);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), kBufferSize);
        benchmark::DoNotOptimize(destination.data());
        // DoNotOptimize and ClobberMemory keep the copy from being dropped as a store nobody
        // reads.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBufferSize);
}

void Descramble(benchmark::State& state) {
    std::vector<unsigned char>& buffer = Source();
    for (auto _ : state) {
        // Runs over the same buffer each time: every other pass re-scrambles it.
        benchmark::DoNotOptimize(DescrambleAndSum(buffer.data(), kBufferSize));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBufferSize);
}

void DescrambleReference(benchmark::State& state) {
    std::vector<unsigned char>& buffer = Source();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DescrambleAndSumReference(buffer.data(), kBufferSize));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBufferSize);
}

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Descramble)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DescrambleReference)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Collects each benchmark's real time per iteration for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Per-iteration real time in the case's unit; all three cases use milliseconds, so the
            // ratios in main have no unit.
            const double perIteration = run.GetAdjustedRealTime();
            const std::string name = run.benchmark_name();
            if (name.rfind("Memcpy", 0) == 0)
                memcpyTime = perIteration;
            if (name.rfind("Descramble/", 0) == 0 || name == "Descramble/min_time:1.000")
                descrambleTime = perIteration;
            // "DescrambleReference" never matches the test above, because the slash must follow
            // "Descramble" directly.
            if (name.rfind("DescrambleReference", 0) == 0)
                referenceTime = perIteration;
        }
    }
    // A time that stays 0 means that case did not report, and main then skips its ratio.
    double memcpyTime = 0;
    double descrambleTime = 0;
    double referenceTime = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.memcpyTime > 0 && reporter.descrambleTime > 0) {
        // Equal byte counts make the time ratio a throughput ratio: memcpy at 8 ms and descramble
        // at 16 ms print 0.50.
        std::printf("\nDescrambleAndSum throughput / memcpy throughput (64 MiB): %.2f\n",
                    reporter.memcpyTime / reporter.descrambleTime);
    }
    if (reporter.memcpyTime > 0 && reporter.referenceTime > 0) {
        std::printf("byte-by-byte routine throughput / memcpy throughput:      %.2f\n",
                    reporter.memcpyTime / reporter.referenceTime);
    }
    benchmark::Shutdown();
    return 0;
}
