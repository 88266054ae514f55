#pragma once

// The sample EDIDs of the tests (every 256- and 128-byte sample), as the benchmarks load
// them.

#include <QStringList>
#include <vector>

#include "common/edid_image.h"

namespace velmar::bench {

// The sample files' paths, 256-byte samples first.
QStringList corpus_files();

// A 128-byte sample gets an all-FF block 1. `full` and `half` count the samples of each size.
std::vector<common::EdidImage> load_corpus(int& full, int& half);

}  // namespace velmar::bench
