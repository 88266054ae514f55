#pragma once

// Sub-commands of velmar-bench. Each bench file registers its own with
// VELMAR_BENCH("name", "one-line help", function); bench_main.cpp dispatches.

#include <QStringList>
#include <vector>

namespace velmar::bench {

using Command = int (*)(const QStringList& args);  // args after the sub-command name

struct Entry {
    const char* name;
    const char* help;
    Command run;
};

std::vector<Entry>& registry();

struct Register {
    Register(const char* name, const char* help, Command run) {
        registry().push_back({name, help, run});
    }
};

}  // namespace velmar::bench

#define VELMAR_BENCH(name, help, fn) \
    static const ::velmar::bench::Register velmar_bench_register_##fn(name, help, fn)
