/*
 * Reorders the fixed array of paths in place with std::rotate, so its size never changes and only
 * texts move.
 */
#include "edid/recent_files.h"

#include <algorithm>

namespace velmar::edid {

void RecentFiles::add(const QString& path) {
    auto at = std::find(entries.begin(), entries.end(), path);
    // A new path takes over the last slot, dropping its text.
    if (at == entries.end()) at = entries.end() - 1;
    std::rotate(entries.begin(), at, at + 1);
    entries.front() = path;
}

void RecentFiles::remove(int index) {
    if (index < 0 || index >= kCount) return;
    std::rotate(entries.begin() + index, entries.begin() + index + 1, entries.end());
    entries.back().clear();
}

}  // namespace velmar::edid
