#pragma once

// The translate view's tree of an EDID and the text each of its nodes shows.
// Both are pure functions of the image, so the tree's order and texts can be
// checked without widgets; the view only copies them into its controls.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/edid_image.h"
#include "common/text.h"
#include "decoder/cea.h"
#include "decoder/detail_timing.h"

namespace velmar::decoder {

struct TreeNode {
    common::Text key;     // unique within a tree; the click dispatches on it
    common::Text text;    // what the tree shows
    common::Text parent;  // the parent's key, empty for a root
    bool expanded = false;
};

struct EdidTree {
    // In order of insertion: nodes[i] is node i + 1 of the tree view.
    std::vector<TreeNode> nodes;
    // Whether block 1 is a CEA-861 extension; unset when the header test failed,
    // which leaves the program's own flag as it was.
    std::optional<bool> block1_is_cea;
    // The data block table as the build walked it; node clicks read it.
    DbAddr db;
};

// The nodes of `img`: one root when the header test fails; otherwise block 0
// with its parts and descriptors, block 1's root when byte 128 names an
// extension, and a CEA-861 extension's parts, data blocks and timings.
EdidTree edid_tree(const common::EdidImage& img);

// Node indexes (into EdidTree::nodes) with their depth (0 for a root), in the
// order the tree shows them: each node, then its children in insertion order.
struct TreePlace {
    std::size_t index;
    int depth;
};
std::vector<TreePlace> tree_order(const EdidTree& tree);

// What a click on a node shows: the text of the decoded text box (Windows-1252,
// CR LF) and the side outputs of the nodes that have them.
struct NodeText {
    common::Text text;
    std::optional<std::array<bool, 17>> established;  // the ticked boxes, established timings only
    std::optional<SpeakerPics> speakers;              // the shown pictures, speaker node only
    std::optional<uint32_t> serial_no;                // the serial number the vendor node showed
    std::optional<DetailTiming> detail_timing;        // the timing a detailed timing node showed
};

// The text of a click on the node `key` of `img`'s tree, computed afresh from
// the image and the data block table the build left. Descriptor nodes arrange
// their block's descriptors again; a key of no node shows nothing.
NodeText node_text(const common::EdidImage& img, const DbAddr& db, std::string_view key,
                   char dec_sep);

}  // namespace velmar::decoder
