#pragma once

// EDID files: which kind a path names, how much of a file is read, the tail of a ".ddc"
// file, and the name a save writes under.

#include <QString>
#include <cstdint>
#include <span>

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

// The name offered by the save dialog: the current file's name without its last four
// characters (panel.hex gives panel); a name of four characters or fewer gives none.
QString name_preset(const QString& edid_file);

}  // namespace velmar::edid
