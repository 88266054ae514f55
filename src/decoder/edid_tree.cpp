#include "decoder/edid_tree.h"

#include <map>
#include <string>

#include "decoder/base_block.h"
#include "decoder/edid_facts.h"
#include "edid/hex_text.h"

namespace velmar::decoder {

namespace {

using common::EdidImage;
using common::Text;

// Keys of the roots and of the group nodes that others hang under.
constexpr std::string_view kBlock0Root = "block0_root_true";
constexpr std::string_view kBlock0NotEdidRoot = "block0_root_false";
constexpr std::string_view kBlock1CeaRoot = "block1_root_true";
constexpr std::string_view kBlock1OtherRoot = "block1_root_false";
constexpr std::string_view kStdTimingsGroup = "block0_standard";
constexpr std::string_view kDescGroup = "block0_dt_mon";
constexpr std::string_view kDataBlockGroup = "block1_db";
constexpr std::string_view kBlock1DetailGroup = "block1_detail";

// What a click works on, and where it leaves what it shows.
struct Click {
    const EdidImage& img;
    const DbAddr& db;
    char dec_sep;
    NodeText& out;
};
using ShowFn = void (*)(const Click&);

// A node that a tree has at most once. A group node shows nothing (no ShowFn).
struct FixedNode {
    std::string_view key;
    const char* text;
    std::string_view parent;
    ShowFn show;
};

void show_block0_root(const Click& c, const char* first_line) {
    c.out.text = first_line;
    c.out.text += common::CRLF;
    show_header_bytes(c.img, c.out.text);
}

void show_block1_root(const Click& c, const char* first_line) {
    c.out.text = first_line;
    c.out.text += common::CRLF;
    show_block1_tag(c.img, c.out.text);
}

// The roots; their texts come from the header test and byte 128.
constexpr FixedNode kRoots[] = {
    {kBlock0Root,
     nullptr,
     {},
     [](const Click& c) { show_block0_root(c, "Block 0 is VESA Basic Block"); }},
    {kBlock0NotEdidRoot,
     nullptr,
     {},
     [](const Click& c) { show_block0_root(c, "Block 0 is not VESA Basic Block"); }},
    {kBlock1CeaRoot,
     nullptr,
     {},
     [](const Click& c) { show_block1_root(c, "Block 1 is CEA 861 Extension Block"); }},
    {kBlock1OtherRoot,
     nullptr,
     {},
     [](const Click& c) { show_block1_root(c, "Block 1 is not CEA 861 Extension Block"); }},
};

// The parts of a base block, in the order the tree shows them; the standard
// timing groups follow "Standard Timings" and the descriptors the last node.
constexpr FixedNode kBlock0Parts[] = {
    {"block0_binary", "Binary List", kBlock0Root,
     [](const Click& c) { c.out.text = edid::hex_lines(c.img, 0, EdidImage::kBlockSize); }},
    {"block0_vendor", "Vendor/Product Id", kBlock0Root,
     [](const Click& c) { c.out.serial_no = show_vendor_info(c.img, c.out.text); }},
    {"block0_basic", "Basic Display Parameters", kBlock0Root,
     [](const Click& c) { show_basic_params(c.img, c.out.text); }},
    {"block0_color", "Color Characteristics", kBlock0Root,
     [](const Click& c) { show_color_info(c.img, c.out.text); }},
    {"block0_established", "Established Timings", kBlock0Root,
     [](const Click& c) { c.out.established = show_established(c.img, c.out.text); }},
    {kStdTimingsGroup, "Standard Timings", kBlock0Root, nullptr},
    {kDescGroup, "Detail Timings/Monitor Descriptors", kBlock0Root, nullptr},
};

// The parts of a CEA-861 extension; its data blocks follow the last one.
constexpr FixedNode kCeaParts[] = {
    {"block1_binary", "Binary List", kBlock1CeaRoot,
     [](const Click& c) {
         c.out.text = edid::hex_lines(c.img, EdidImage::kBlockSize, EdidImage::kBlockSize);
     }},
    {"block1_dtv", "DTV Monitor Support", kBlock1CeaRoot,
     [](const Click& c) { show_cea_header(c.img, c.out.text); }},
    {kDataBlockGroup, "Data Block Collection", kBlock1CeaRoot,
     [](const Click& c) {
         if (!has_data_blocks(c.db.dtd_offset)) c.out.text = "There are no data blocks.";
     }},
};

constexpr FixedNode kBlock1DetailParent = {kBlock1DetailGroup, "Detail Timings Extended",
                                           kBlock1CeaRoot, nullptr};

// One node per entry of the data block table, in its order, under kDataBlockGroup.
constexpr std::array<FixedNode, 7> kDataBlockNodes = {{
    {"block1_db_audio", "Audio Data Block", kDataBlockGroup,
     [](const Click& c) { show_audio_block(c.img, c.db, c.out.text); }},
    {"block1_db_video", "Video Data Block", kDataBlockGroup,
     [](const Click& c) { show_video_block(c.img, c.db, c.out.text); }},
    {"block1_db_vsdb", "Vendor Specific Data Block", kDataBlockGroup,
     [](const Click& c) { show_vsdb(c.img, c.db, c.out.text); }},
    {"block1_db_speaker", "Speaker Allocation Data Block", kDataBlockGroup,
     [](const Click& c) { c.out.speakers = show_speaker_block(c.img, c.db, c.out.text); }},
    {"block1_db_vcap", "Video Capability Data Block", kDataBlockGroup,
     [](const Click& c) { show_vcap_block(c.img, c.db, c.out.text); }},
    {"block1_db_color", "Colorimetry Data Block", kDataBlockGroup,
     [](const Click& c) { show_colorimetry_block(c.img, c.db, c.out.text); }},
    {"block1_db_unknown", "Unknown Data Block", kDataBlockGroup,
     [](const Click& c) {
         c.out.text = "Unknwon Data Block";
         c.out.text += common::CRLF;
         show_other_block(c.img, c.db, c.out.text);
     }},
}};

// Families of nodes whose members are told apart by a number n from 1: either
// written after the key and the text ("block0_name2", "Monitor Name2"), or,
// for kinds a block normally holds once, "_n" after the key from the second
// member on, the text unchanged ("block0_sn_2"), so that keys stay unique.
enum class Numbering { kAppended, kSecondOn };

Text member_key(std::string_view base, Numbering how, int n) {
    Text key(base);
    if (how == Numbering::kAppended)
        key += std::to_string(n);
    else if (n > 1) {
        key += '_';
        key += std::to_string(n);
    }
    return key;
}

Text member_text(const char* text, Numbering how, int n) {
    return how == Numbering::kAppended ? text + std::to_string(n) : Text(text);
}

// The n of `key` as a member of the family `base`, or nothing when member_key
// writes no such key (no leading zeros, no "_1").
std::optional<int> member_number(std::string_view key, std::string_view base, Numbering how) {
    if (!key.starts_with(base)) return std::nullopt;
    std::string_view rest = key.substr(base.size());
    if (how == Numbering::kSecondOn) {
        if (rest.empty()) return 1;
        if (!rest.starts_with('_')) return std::nullopt;
        rest.remove_prefix(1);
    }
    // A tree holds at most seven members of a family: two digits are plenty.
    if (rest.empty() || rest.size() > 2 || rest[0] < '1' || rest[0] > '9') return std::nullopt;
    int n = 0;
    for (char ch : rest) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = 10 * n + (ch - '0');
    }
    if (how == Numbering::kSecondOn && n < 2) return std::nullopt;
    return n;
}

// "Standard Timings 1,2,3": the group's timing numbers.
Text std_group_text(const StdTimingGroup& g) {
    Text t = "Standard Timings ";
    for (int m = g.first; m <= g.last; ++m) {
        if (m > g.first) t += ',';
        t += std::to_string(m);
    }
    return t;
}

// The descriptor nodes: for each kind of slot the nodes of one descriptor, a
// chain when there are several (each after the first hangs under the one
// before it). `shown_as` is the kind the click shows its slot as.
struct DescNode {
    int block;
    DescKind slot_kind;
    DescKind shown_as;
    std::string_view key;
    const char* text;
    Numbering numbering;
};
constexpr DescNode kDescNodes[] = {
    {0, DescKind::kSerialNumber, DescKind::kSerialNumber, "block0_sn", "Monitor Serial Number",
     Numbering::kSecondOn},
    {0, DescKind::kAsciiString, DescKind::kAsciiString, "block0_ascii", "Monitor ASCII String",
     Numbering::kSecondOn},
    {0, DescKind::kRangeLimits, DescKind::kRangeLimits, "block0_limit", "Monitor Range Limits",
     Numbering::kSecondOn},
    {0, DescKind::kName, DescKind::kName, "block0_name", "Monitor Name", Numbering::kAppended},
    // An 0xFA descriptor: a heading node, under it the first half, under that
    // the second half.
    {0, DescKind::kStdTimings, DescKind::kStdTimings, "block0_std_timing",
     "Monitor Standard Timing", Numbering::kSecondOn},
    {0, DescKind::kStdTimings, DescKind::kStdTimingsFirstHalf, "block0_std_t1",
     "Standard Timings 9,10,11", Numbering::kSecondOn},
    {0, DescKind::kStdTimings, DescKind::kStdTimingsSecondHalf, "block0_std_t2",
     "Standard Timings 12,13,14", Numbering::kSecondOn},
    {0, DescKind::kDetailTiming, DescKind::kDetailTiming, "block0_detail", "Detail Timing",
     Numbering::kAppended},
    {0, DescKind::kNone, DescKind::kNone, "block0_t_unknown", "Unknown Tag", Numbering::kSecondOn},
    {1, DescKind::kDetailTiming, DescKind::kDetailTiming, "block1_detail", "Detail Timing",
     Numbering::kAppended},
};

// The slots the tree looks at: block 0's four descriptors; in block 1 every
// slot (the last one never holds a detailed timing).
constexpr int desc_slots(int block) {
    return block == 0 ? 4 : 7;
}

void show_descriptor(const DescNode& d, int n, const Click& c) {
    if (d.shown_as == DescKind::kStdTimings) {
        c.out.text = "Additional Standard Timings 9 ~ 14";
        return;
    }
    const DescTable table = arrange_descriptor(c.img, d.block);
    int seen = 0;
    for (int s = 0; s < desc_slots(d.block); ++s) {
        const DescSlot& slot = table.slot[static_cast<std::size_t>(s)];
        if (slot.kind != d.slot_kind || ++seen < n) continue;
        if (d.shown_as == DescKind::kDetailTiming) {
            c.out.detail_timing = read_detail_timing(c.img, table, slot.position);
            if (c.out.detail_timing)
                show_detail_timing(*c.out.detail_timing, c.dec_sep, c.out.text);
        } else {
            show_monitor_desc(c.img, table.tag_index(slot.position), d.shown_as, c.out.text);
        }
        return;
    }
}

class Builder {
  public:
    explicit Builder(EdidTree& tree) : tree_(tree) {}

    std::size_t add(std::string_view key, Text text, std::string_view parent) {
        tree_.nodes.push_back({Text(key), std::move(text), Text(parent), false});
        return tree_.nodes.size() - 1;
    }
    void add(const FixedNode& n) { add(n.key, n.text, n.parent); }

    // The nodes of each descriptor of `block`, in slot order, under `group`.
    void add_descriptors(const EdidImage& img, int block, std::string_view group) {
        const DescTable table = arrange_descriptor(img, block);
        std::map<DescKind, int> seen;
        for (int s = 0; s < desc_slots(block); ++s) {
            const DescKind kind = table.slot[static_cast<std::size_t>(s)].kind;
            int n = 0;
            Text parent(group);
            for (const DescNode& d : kDescNodes) {
                if (d.block != block || d.slot_kind != kind) continue;
                if (n == 0) n = ++seen[kind];
                Text key = member_key(d.key, d.numbering, n);
                add(key, member_text(d.text, d.numbering, n), parent);
                parent = std::move(key);
            }
        }
    }

  private:
    EdidTree& tree_;
};

}  // namespace

EdidTree edid_tree(const EdidImage& img) {
    EdidTree tree;
    Builder b(tree);
    if (!has_edid_header(img)) {
        b.add(kBlock0NotEdidRoot, kBlock0NotEdidName, {});
        return tree;
    }
    tree.nodes[b.add(kBlock0Root, kBlock0Name, {})].expanded = true;

    const bool cea = block1_is_cea(img);
    tree.block1_is_cea = cea;
    std::size_t block1_root = 0;
    if (const char* name = block1_name(img[128]))
        block1_root = b.add(cea ? kBlock1CeaRoot : kBlock1OtherRoot, name, {});

    for (const FixedNode& n : kBlock0Parts) {
        b.add(n);
        if (n.key != kStdTimingsGroup) continue;
        for (std::size_t g = 0; g < kStdTimingGroups.size(); ++g)
            b.add(member_key(kStdTimingsGroup, Numbering::kAppended, static_cast<int>(g) + 1),
                  std_group_text(kStdTimingGroups[g]), kStdTimingsGroup);
    }
    b.add_descriptors(img, 0, kDescGroup);
    if (!cea) return tree;

    for (const FixedNode& n : kCeaParts) b.add(n);
    arrange_data_block(img, tree.db);
    if (has_data_blocks(tree.db.dtd_offset)) {
        for (std::size_t k = 0; k < kDataBlockNodes.size(); ++k)
            if (tree.db.addr[k] != 0) b.add(kDataBlockNodes[k]);
    }
    if (has_block1_timings(tree.db.dtd_offset)) {
        b.add(kBlock1DetailParent);
        b.add_descriptors(img, 1, kBlock1DetailGroup);
        tree.nodes[block1_root].expanded = true;
    }
    return tree;
}

std::vector<TreePlace> tree_order(const EdidTree& tree) {
    std::vector<TreePlace> order;
    order.reserve(tree.nodes.size());
    auto visit = [&](auto&& self, std::string_view parent, int depth) -> void {
        for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
            if (tree.nodes[i].parent != parent) continue;
            order.push_back({i, depth});
            self(self, tree.nodes[i].key, depth + 1);
        }
    };
    visit(visit, {}, 0);
    return order;
}

NodeText node_text(const EdidImage& img, const DbAddr& db, std::string_view key, char dec_sep) {
    NodeText out;
    const Click c{img, db, dec_sep, out};
    auto fixed = [&](const auto& table) {
        for (const FixedNode& n : table) {
            if (n.key != key) continue;
            if (n.show) n.show(c);
            return true;
        }
        return false;
    };
    if (fixed(kRoots) || fixed(kBlock0Parts) || fixed(kCeaParts) || fixed(kDataBlockNodes))
        return out;
    if (const auto g = member_number(key, kStdTimingsGroup, Numbering::kAppended);
        g && *g <= static_cast<int>(kStdTimingGroups.size())) {
        const StdTimingGroup& group = kStdTimingGroups[static_cast<std::size_t>(*g - 1)];
        show_std_timings(img, group.first, group.last, out.text);
        return out;
    }
    for (const DescNode& d : kDescNodes) {
        if (const auto n = member_number(key, d.key, d.numbering)) {
            show_descriptor(d, *n, c);
            break;
        }
    }
    return out;
}

}  // namespace velmar::decoder
