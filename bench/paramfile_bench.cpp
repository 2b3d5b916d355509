// One load plus one write of a parameter file through the tool's own code, next to the floor
// of the same field bytes read and written with raw pread/pwrite, and their ratio.
// The tool's side runs on real edit fields (Qt, offscreen) with message boxes answered here.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "paramfile/conversions.h"
#include "paramfile/loader.h"
#include "paramfile/parameter_state.h"
#include "paramfile/writer.h"
#include "platform/numeric_locale.h"
#include "platform/qt/test_seams.h"
#include "platform/win32.h"
#include "support/edit_host.h"
#include "support/message_box_recorder.h"
#include "support/wlp_bytes.h"

namespace {

// A parameter file of the given size whose five fields hold values the tool accepts as they
// are shown, so that every write succeeds. The first MiB holds arbitrary bytes; past that the
// file is sparse, as a large file made quickly must be.
std::string make_parameter_file(std::size_t size) {
    constexpr std::size_t kWrittenPart = 1 << 20;
    Bytes bytes(std::min(size, kWrittenPart));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    }
    lay_fields(&bytes, {whole_degrees_to_radians(120), whole_degrees_to_radians(35), "S1.bmp",
                        90.0f, 1.25f});

    char path[] = "/tmp/vistaro-bench-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0 ||
        write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
        std::perror("vistaro-bench: fixture file");
        std::exit(1);
    }
    close(descriptor);
    return path;
}

void load_and_write(benchmark::State& state) {
    const std::string path = make_parameter_file(static_cast<std::size_t>(state.range(0)));
    HWND host = make_edit_host();
    std::string unexpected;
    MessageBoxRecorder boxes([&](const MessageBoxRecorder::Call& call) {
        if (call.text != "Data is written") {
            unexpected = call.text;
        }
    });
    for (auto _ : state) {
        // The drop closes the file the previous iteration left open.
        load_dropped_file(host, win32_test::make_drop_handle({path}));
        write_to_file(host);
        boxes.clear();
    }
    close_open_file();
    DestroyWindow(host);
    std::remove(path.c_str());
    if (!unexpected.empty()) {
        state.SkipWithError(("the tool said: " + unexpected).c_str());
    }
}

// The same five fields read and written back in the same order, and the file opened and
// closed, with nothing in between; with `sync`, an fdatasync after the writes as the tool does.
void raw_floor_of(benchmark::State& state, bool sync) {
    const std::string path = make_parameter_file(static_cast<std::size_t>(state.range(0)));
    unsigned char bytes[wlp::kPanoramaName.length + 4 * wlp::kSunPosition.length];
    bool failed = false;
    for (auto _ : state) {
        const int descriptor = open(path.c_str(), O_RDWR);
        unsigned char* field = bytes;
        for (const wlp::FieldSpan& span : wlp::kAccessOrder) {
            failed |= pread(descriptor, field, span.length, span.offset) != span.length;
            field += span.length;
        }
        field = bytes;
        for (const wlp::FieldSpan& span : wlp::kAccessOrder) {
            failed |= pwrite(descriptor, field, span.length, span.offset) != span.length;
            field += span.length;
        }
        if (sync) {
            failed |= fdatasync(descriptor) != 0;
        }
        failed |= close(descriptor) != 0;
        benchmark::DoNotOptimize(bytes);
    }
    std::remove(path.c_str());
    if (failed) {
        state.SkipWithError("raw read or write failed");
    }
}

void raw_floor(benchmark::State& state) {
    raw_floor_of(state, false);
}

void raw_floor_sync(benchmark::State& state) {
    raw_floor_of(state, true);
}

// 958 bytes is the smallest file the tool takes, a few kB a typical one; the rest show that
// the cost does not grow with the file, up to a 4 GiB one.
void file_sizes(benchmark::internal::Benchmark* benchmark) {
    for (const std::int64_t size :
         {std::int64_t{958}, std::int64_t{1} << 10, std::int64_t{4096}, std::int64_t{1} << 20,
          std::int64_t{100} << 20, std::int64_t{4} << 30}) {
        benchmark->Arg(size);
    }
    benchmark->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(load_and_write)->Apply(file_sizes);
BENCHMARK(raw_floor)->Apply(file_sizes);
BENCHMARK(raw_floor_sync)->Apply(file_sizes);

// The console table, then each load_and_write time over the raw floor of the same file size.
// With repetitions the median is taken.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred &&
                (run.aggregate_name.empty() || run.aggregate_name == "median")) {
                times_[{run.run_name.function_name, run.run_name.args}] = run.GetAdjustedRealTime();
            }
        }
    }

    void print_ratios() const {
        for (const auto& [name, time] : times_) {
            const auto& [function, size] = name;
            if (function != "load_and_write") {
                continue;
            }
            const auto floor = times_.find({"raw_floor", size});
            const auto sync_floor = times_.find({"raw_floor_sync", size});
            if (floor != times_.end()) {
                std::printf("load_and_write / raw_floor, %s-byte file: %.2fx\n", size.c_str(),
                            time / floor->second);
            }
            if (sync_floor != times_.end()) {
                std::printf("load_and_write / raw_floor_sync, %s-byte file: %.2fx\n", size.c_str(),
                            time / sync_floor->second);
            }
        }
    }

  private:
    // By function name and argument (the file size).
    std::map<std::pair<std::string, std::string>, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    pin_numeric_locale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter(isatty(STDOUT_FILENO) ? RatioReporter::OO_Defaults
                                                 : RatioReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    // Run with one size at a time, this is the peak memory that size costs.
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("max RSS: %ld kB\n", usage.ru_maxrss);
    benchmark::Shutdown();
    return 0;
}
