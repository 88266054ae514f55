#pragma once

#include <QString>
#include <array>

namespace velmar::edid {

// The previous-files list: ten full paths, newest first; an empty text is no entry.
// Paths are compared as exact text: two that differ only in case are two entries.
struct RecentFiles {
    static constexpr int kCount = 10;
    std::array<QString, kCount> entries;

    // `path` becomes entry 0. An entry equal to it moves up and those above it move down
    // one place; otherwise every entry moves down and the last is dropped.
    void add(const QString& path);
    // Entry `index` goes: those below it move up one place and the last becomes empty.
    void remove(int index);
};

}  // namespace velmar::edid
