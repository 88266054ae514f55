// Test harness, not part of the program: prints the translate view's tree of an
// EDID .bin file and the text of a click on each node, so that runs over many
// images can be diffed. A file shorter than 256 bytes is padded with FF, as the
// WRITE window leaves it; a longer one is cut at 256 bytes.
//
// Output (LF line ends): one line per node in tree order (a node, then its
// children), DEPTH TAB KEY TAB TEXT TAB EXPANDED; an empty line; then for each
// node in the same order "#text KEY LEN", LF, the LEN bytes of its text as the
// text box holds them (CR LF kept), LF; after the established timings also
// "#established KEY" and the 17 boxes as 0/1, after the speaker block
// "#speakers KEY" and the names of the pictures shown.
#include "decoder/edid_tree.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/edid_image.h"

namespace {

void put(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    char sep = '.';
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sep") == 0 && i + 1 < argc && std::strlen(argv[i + 1]) == 1) {
            sep = argv[++i][0];
        } else if (!path && argv[i][0] != '-') {
            path = argv[i];
        } else {
            path = nullptr;
            break;
        }
    }
    if (!path) {
        std::fprintf(stderr, "usage: edid-tree FILE.bin [--sep S]\n");
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "edid-tree: cannot open %s\n", path);
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    velmar::common::EdidImage img(0xFF);
    for (std::size_t i = 0; i < bytes.size() && i < 256; ++i)
        img[static_cast<int>(i)] = static_cast<uint8_t>(bytes[i]);

    using namespace velmar::decoder;
    const EdidTree tree = edid_tree(img);
    const std::vector<TreePlace> order = tree_order(tree);
    for (const TreePlace& at : order) {
        const TreeNode& n = tree.nodes[at.index];
        put(std::to_string(at.depth) + "\t" + n.key + "\t" + n.text + "\t" +
            (n.expanded ? "1" : "0") + "\n");
    }
    put("\n");
    for (const TreePlace& at : order) {
        const std::string& key = tree.nodes[at.index].key;
        const NodeText shown = node_text(img, tree.db, key, sep);
        put("#text " + key + " " + std::to_string(shown.text.size()) + "\n" + shown.text + "\n");
        if (shown.established) {
            std::string line = "#established " + key;
            for (bool ticked : *shown.established) line += ticked ? " 1" : " 0";
            put(line + "\n");
        }
        if (shown.speakers) {
            std::string line = "#speakers " + key;
            for (std::size_t p = 0; p < shown.speakers->size(); ++p)
                if ((*shown.speakers)[p])
                    line += std::string(" pic_speaker_") + kSpeakerPicNames[p];
            put(line + "\n");
        }
    }
    return 0;
}
