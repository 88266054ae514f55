/*
 * Sorts EDID files by extension and turns hex, binary and DDC contents into the window text with a
 * verdict per block. It also works out a save's path, layout and bytes. Every loader passes its
 * bytes through shown(), so a block the bytes do not reach is left unjudged and labelled plainly.
 */
#include "edid/edid_files.h"

#include <algorithm>

#include "common/edid_image.h"
#include "common/text_utils.h"
#include "edid/hex_file.h"
#include "edid/hex_text.h"

namespace velmar::edid {

FileKind file_kind(const QString& path) {
    // Only the last three characters count, in any case: "edid.Hex" is Hex, and "ABIN" with no dot
    // is Bin too.
    const QString end = path.right(3).toUpper();
    if (end == QLatin1String("HEX")) return FileKind::Hex;
    if (end == QLatin1String("BIN")) return FileKind::Bin;
    if (end == QLatin1String("DDC")) return FileKind::Ddc;
    return FileKind::Other;
}

DdcTail ddc_tail(std::span<const uint8_t> tail) {
    constexpr std::size_t kWhole = 256, kBlock = 128;
    // The whole image is tried first, so a tail whose last 256 bytes begin with the header is
    // Whole whatever its last 128 hold.
    if (tail.size() >= kWhole && common::begins_with_edid_header(tail.last(kWhole)))
        return DdcTail::Whole;
    if (tail.size() >= kBlock && common::begins_with_edid_header(tail.last(kBlock)))
        return DdcTail::Block0;
    return DdcTail::None;
}

BlockLabel empty_block1_label() {
    return {"Checksum BK1= Empty block FF for DVI", kLabelBlack, true};
}

BlockLabel LoadedBlock::label(int block) const {
    switch (kind) {
        case Kind::Judged:
            return checksum_label(block, expected, last_byte);
        case Kind::EmptyBlock1:
            return empty_block1_label();
        case Kind::Repaired:
            return modified_label(block, expected);
        case Kind::Unreached:
            break;
    }
    return plain_label(block);
}

namespace {

// The window text of `bytes`, each block judged when the bytes reach its last byte.
WindowLoad shown(std::span<const uint8_t> bytes) {
    WindowLoad w;
    w.text = bytes_text(bytes);
    for (std::size_t b = 0; b < 2; ++b) {
        const std::size_t start = b * common::EdidImage::kBlockSize;
        // With 200 bytes, block 0 is judged and block 1 is skipped.
        if (bytes.size() < start + common::EdidImage::kBlockSize) continue;
        w.blocks[b] = {LoadedBlock::Kind::Judged, checksum_of(bytes.subspan(start, 127)),
                       bytes[start + 127]};
    }
    return w;
}

}  // namespace

WindowLoad load_hex_file(std::span<const uint8_t> file) {
    const HexFile hex =
        read_hex_file(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    WindowLoad w = shown(hex.bytes);
    w.file_ok = hex.ok;
    return w;
}

WindowLoad load_bin_file(std::span<const uint8_t> file) {
    WindowLoad w = shown(file);
    w.file_ok = !file.empty();
    return w;
}

WindowLoad load_ddc_file(std::span<const uint8_t> tail) {
    switch (ddc_tail(tail)) {
        case DdcTail::Whole:
            return shown(tail.last(256));
        case DdcTail::Block0: {
            // Block 0 judged on its own, then block 1 shown blank, as an unprogrammed
            // memory reads; win2buff fills it with FF in the image.
            WindowLoad w = shown(tail.last(128));
            *w.text += hex_lines(common::EdidImage(0xFF), 128, 128);
            // Set after shown(), so block 1 gets the empty-block label instead of the plain one.
            w.blocks[1].kind = LoadedBlock::Kind::EmptyBlock1;
            return w;
        }
        case DdcTail::None:
            break;
    }
    // Neither layout ends the tail: the text is empty, no block is judged and the load fails.
    WindowLoad w = shown({});
    w.file_ok = false;
    return w;
}

QString cannot_read_text(const QString& path, const QString& reason) {
    return QStringLiteral("Can not read ") + path + QStringLiteral(" : ") + reason;
}

SaveTarget save_target(const QString& chosen, int filter_index) {
    SaveTarget t;
    t.format = filter_index == 2 ? SaveFormat::Bin : SaveFormat::Hex;
    const QString ext =
        t.format == SaveFormat::Bin ? QStringLiteral(".bin") : QStringLiteral(".hex");
    // The comparison is in lower case, so "EDID.HEX" is kept as chosen.
    if (chosen.right(4).toLower() == ext) {
        t.path = chosen;
        return t;
    }
    // A dot counts only after the last slash: "a/edid.txt" becomes "a/edid.hex", while
    // "dir.v2/edid" gets ".hex" appended.
    const qsizetype name_at = chosen.lastIndexOf(u'/') + 1;
    const qsizetype point = chosen.lastIndexOf(u'.');
    t.path = (point >= name_at ? chosen.left(point) : chosen) + ext;
    return t;
}

SaveLayout hex_layout(int hex_type) {
    // Any type but 1 gives the C layout; Bin never comes from here.
    return hex_type == 1 ? SaveLayout::Simple : SaveLayout::C;
}

common::Text saved_bytes(const common::Text& window, SaveLayout layout) {
    switch (layout) {
        case SaveLayout::Simple:
            return simple_hex_file(window);
        case SaveLayout::C:
            return c_hex_file(window);
        case SaveLayout::Bin:
            break;
    }
    const auto walked = walk_hex_text(window, SIZE_MAX);
    return common::Text(walked.begin(), walked.end());
}

QString name_preset(const QString& edid_file) {
    const QString name = common::path_part(edid_file, 2);
    // Drops the last four characters of the name part: "edid.bin" gives "edid", and a name of four
    // characters or fewer gives an empty string.
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}

}  // namespace velmar::edid
