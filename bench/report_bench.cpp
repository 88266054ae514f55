// velmar-bench report [SECONDS]: EDID reports built per second over the
// sample corpus (every 256- and 128-byte sample, as the report window would
// build them), printed with the corpus size.

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench.h"
#include "common/module.h"
#include "corpus.h"
#include "report/build_report.h"

namespace velmar::bench {
namespace {

int report_bench(const QStringList& args) {
    // A SECONDS argument that is not a number reads as 0, which still gives one pass over the
    // corpus, since the loop below tests the time only after each pass.
    const double seconds = args.isEmpty() ? 2.0 : args.first().toDouble();
    int full = 0, half = 0;
    const std::vector<common::EdidImage> corpus = load_corpus(full, half);
    if (corpus.empty()) {
        std::fprintf(stderr, "report: no sample EDIDs under %s\n", VELMAR_SAMPLES_DIR);
        return 1;
    }
    const report::ReportStamp stamp{"00:00:00", "2000-01-01", '.'};
    common::Module module;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    long long reports = 0;
    std::size_t bytes = 0;
    double elapsed = 0;
    do {
        for (const common::EdidImage& img : corpus) {
            // build_report reads the image from decode_buf, so each sample is set there before its
            // report is built; bytes sums the length of every report text.
            module.decode_buf = img;
            bytes += report::build_report(module, stamp).size();
            ++reports;
        }
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < seconds);
    std::printf("report: corpus %zu EDIDs (%d of 256 bytes, %d of 128 bytes)\n", corpus.size(),
                full, half);
    // The rates divide by the time of whole passes, so a long pass can run past SECONDS; MB here
    // is 1e6 bytes.
    std::printf("report: %lld reports in %.2f s: %.0f reports/s, %.1f MB of text/s\n", reports,
                elapsed, reports / elapsed, bytes / elapsed / 1e6);
    return 0;
}

}  // namespace

VELMAR_BENCH("report", "EDID reports built per second over the sample corpus [SECONDS]",
             report_bench);

}  // namespace velmar::bench
