// Test harness, not part of the program: prints the report of an EDID .bin
// file with a fixed time line, so that corpus runs and reviews can diff the
// builder's output. A 128-byte file gets an all-FF block 1, as a loaded file
// does; a longer file is cut at 256 bytes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/module.h"
#include "report/build_report.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: edid-report FILE.bin\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "edid-report: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    velmar::common::Module module;
    module.decode_buf.fill(0xFF);
    for (std::size_t i = 0; i < bytes.size() && i < 256; ++i)
        module.decode_buf[static_cast<int>(i)] = static_cast<uint8_t>(bytes[i]);

    const velmar::report::ReportStamp stamp{"00:00:00", "2000-01-01", '.'};
    const velmar::common::Text text = velmar::report::build_report(module, stamp);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("\r\n", stdout);
    return 0;
}
