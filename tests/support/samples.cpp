/*
 * Loads the EDID sample corpus from VELMAR_SAMPLES_DIR into Sample records. load_traits first
 * parses features.tsv into a map keyed "folder/file". load_samples then goes through real/ and
 * real-128/, reads each .bin whole, copies it over an image prefilled with `fill`, and attaches
 * traits by the same key that Sample::name builds.
 */
#include "samples.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace velmar::test {

namespace {

namespace fs = std::filesystem;

// Rows are folder, tab, file, tab, then whitespace-separated words; repeated keys merge, and a
// missing file gives an empty map.
std::map<std::string, std::set<std::string>> load_traits(const fs::path& root) {
    std::map<std::string, std::set<std::string>> out;
    std::ifstream tsv(root / "features.tsv");
    std::string line;
    while (std::getline(tsv, line)) {
        std::istringstream row(line);
        std::string folder, file, word;
        std::getline(row, folder, '\t');
        std::getline(row, file, '\t');
        while (row >> word) out[folder + "/" + file].insert(word);
    }
    return out;
}

}  // namespace

std::vector<Sample> load_samples(uint8_t fill) {
    const fs::path root = VELMAR_SAMPLES_DIR;
    auto traits = load_traits(root);
    std::vector<Sample> out;
    for (const char* folder : {"real", "real-128"}) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) continue;
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".bin") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) {
            std::ifstream f(p, std::ios::binary);
            const std::vector<char> raw{std::istreambuf_iterator<char>(f), {}};
            Sample s;
            s.folder = folder;
            s.file = p.filename().string();
            s.size = static_cast<int>(raw.size());
            s.img.fill(fill);
            // Bytes past kSize are dropped; bytes past the file's end keep `fill`.
            for (int i = 0; i < common::EdidImage::kSize && i < s.size; ++i)
                s.img[i] = static_cast<uint8_t>(raw[static_cast<std::size_t>(i)]);
            // operator[] gives an empty set for a file that has no row.
            s.traits = std::move(traits[s.name()]);
            out.push_back(std::move(s));
        }
    }
    return out;
}

}  // namespace velmar::test
