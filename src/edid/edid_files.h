#pragma once

// EDID files: which kind a path names, how much of a file is read, the tail of a ".ddc"
// file, and the name a save writes under.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "common/text.h"
#include "edid/checksum.h"

namespace velmar::edid {

enum class FileKind { Hex, Bin, Ddc, Other };

// By the last three characters of the path, in any case: "HEX", "BIN" or "DDC".
FileKind file_kind(const QString& path);

// A ".hex" or ".bin" file larger than this is no EDID: it would fill the WRITE window with
// hundreds of thousands of lines and hold the program while it does.
inline constexpr qint64 kMaxLoadSize = 64 * 1024;

// A ".ddc" file holds the EDID at its end: its last 256 bytes when they begin with the
// EDID header, else its last 128 bytes (block 0 alone, block 1 then blank) when those do.
enum class DdcTail { Whole, Block0, None };
// `tail` is the file's last 256 bytes, or the whole file when it is shorter; a file
// shorter than 256 bytes can only give its 128-byte tail, one shorter than 128 none.
DdcTail ddc_tail(std::span<const uint8_t> tail);

// The label of block 1 when a ".ddc" file gave only block 0.
BlockLabel empty_block1_label();

// How a loader leaves a block's checksum label in the WRITE window.
struct LoadedBlock {
    enum class Kind {
        Unreached,    // the file ends before the block's last byte: nothing to judge
        Judged,       // its last byte compared with the checksum of the 127 before it
        EmptyBlock1,  // a ".ddc" file gave block 0 only; block 1 shows blank
        Repaired,     // judged wrong, then its last byte repaired to `expected`
    };
    Kind kind = Kind::Unreached;
    uint8_t expected = 0;   // Judged: the block checksum of its first 127 bytes
    uint8_t last_byte = 0;  // Judged: the block's last byte as the file holds it

    // The block's label: checksum_label, plain_label, empty_block1_label or modified_label.
    BlockLabel label(int block) const;
    // Judged and found wrong: the repair offers `expected`.
    bool wrong() const { return kind == Kind::Judged && expected != last_byte; }
};

// What a loader puts in the WRITE window.
struct WindowLoad {
    bool file_ok = true;  // the file gave usable data
    // The window's new text, in the EDID hex text layout whatever the file's lines were;
    // nothing when the window keeps its text and labels (a file too large to be an EDID,
    // a name of no EDID kind).
    std::optional<common::Text> text;
    std::array<LoadedBlock, 2> blocks;
};

// The three loaders, on a file's bytes. A ".hex" file shows the bytes of its valid lines
// and is not ok from an invalid line on; a ".bin" file shows every byte and is not ok when
// empty; `tail` is a ".ddc" file's last 256 bytes (all of it when shorter), of which the
// 256-byte or the 128-byte tail that begins with the EDID header is shown, or none.
WindowLoad load_hex_file(std::span<const uint8_t> file);
WindowLoad load_bin_file(std::span<const uint8_t> file);
WindowLoad load_ddc_file(std::span<const uint8_t> tail);

// The box of a file that could not be read: "Can not read <path> : <reason>".
QString cannot_read_text(const QString& path, const QString& reason);

enum class SaveFormat { Hex = 1, Bin = 2 };

struct SaveTarget {
    QString path;
    SaveFormat format = SaveFormat::Hex;
};

// The save dialog's answer made a path: filter entry 2 is BIN (".bin"), any other HEX
// (".hex"). A name that already ends in the extension (any case) stays; otherwise the
// file name's last point and what follows it are replaced by the extension, or the
// extension is appended when the file name has no point.
SaveTarget save_target(const QString& chosen, int filter_index);

// The layouts SAVE writes a window's text in: the simple or the C-language ".hex" layout,
// or the bytes themselves.
enum class SaveLayout { Simple, C, Bin };

// The ".hex" layout of a HEX save by the programmer dialog's choice: 1 simple, any other
// value (0 before any choice) the C-language layout.
SaveLayout hex_layout(int hex_type);

// What SAVE writes for a window's text: the text in the ".hex" layout, or for Bin the bytes
// the text holds, walked as win2buff walks a window, all of them.
common::Text saved_bytes(const common::Text& window, SaveLayout layout);

// The name offered by the save dialog: the current file's name without its last four
// characters (panel.hex gives panel); a name of four characters or fewer gives none.
QString name_preset(const QString& edid_file);

}  // namespace velmar::edid
