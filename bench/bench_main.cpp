// velmar-bench: measurements run by hand, never as tests.
//   velmar-bench              lists the sub-commands
//   velmar-bench NAME [ARGS]  runs one

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "bench.h"

namespace velmar::bench {

std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace velmar::bench

int main(int argc, char** argv) {
    // On a display (a virtual one included) the benches paint there, as the window would;
    // without one, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto& entries = velmar::bench::registry();
    if (argc >= 2) {
        for (const auto& e : entries) {
            if (std::strcmp(argv[1], e.name) != 0) continue;
            QStringList args;
            for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
            return e.run(args);
        }
        std::fprintf(stderr, "velmar-bench: no sub-command \"%s\"\n", argv[1]);
    }
    std::fprintf(stderr, "usage: velmar-bench NAME [ARGS]\n");
    for (const auto& e : entries) std::fprintf(stderr, "  %-10s %s\n", e.name, e.help);
    return 2;
}
