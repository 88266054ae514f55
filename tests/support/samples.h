#pragma once

// The real EDIDs of tests/data/edid, with their traits from features.tsv.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/edid_image.h"

namespace velmar::test {

struct Sample {
    std::string folder;  // "real" (256 bytes) or "real-128" (base block only)
    std::string file;
    int size = 0;  // bytes in the file
    common::EdidImage img;
    std::set<std::string> traits;  // the file's row of features.tsv

    std::string name() const { return folder + "/" + file; }
};

// Every sample, real/ then real-128/, each in file-name order: whatever files
// are there. The bytes a file lacks (block 1 of a 128-byte one) are `fill`.
// Empty when the folders are missing or hold no .bin file; the tests that
// read the samples fail then rather than pass on nothing.
std::vector<Sample> load_samples(uint8_t fill = 0x00);

}  // namespace velmar::test
