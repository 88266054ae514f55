#pragma once

// The load of an EDID file, decided in one place for the window and the command line:
// whether it gives usable data and, when not, why; what the WRITE window then shows, and
// the image write_buf takes. Each front end only words the outcome.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

#include "common/edid_image.h"
#include "edid/edid_files.h"

namespace velmar::edid {

// Why a load gives no usable data, in the order the checks find it.
enum class LoadFailure {
    None,        // usable: the window's text and labels, and the image
    Missing,     // no file of that name (or a part of the path that is no folder)
    Folder,      // a folder
    NotRegular,  // a FIFO, a device or a socket: reading one could wait for ever
    CannotRead,  // it could not be opened or read; `reason` says why
    WrongKind,   // the name ends in none of HEX, BIN and DDC
    TooLarge,    // more than kMaxLoadSize bytes: no EDID
    DataError,   // an invalid ".hex" line, an empty ".bin", a ".ddc" without the header
    NoBytes,     // a ".hex" file in which nothing reads as a byte: an empty window
};

struct EdidLoad {
    LoadFailure failure = LoadFailure::None;
    // Missing, Folder, CannotRead: the system's reason ("No such file or directory").
    QString reason;
    // What the WRITE window shows; its text is empty when the file was never read, or was
    // of the wrong kind or too large, and the window then keeps what it showed.
    WindowLoad window;
    // Usable: the window's text parsed as win2buff parses it, the bytes after it FF.
    common::EdidImage image{0xFF};

    bool usable() const { return failure == LoadFailure::None; }
    // The file was there and was read (whatever it held): it becomes the current file.
    bool was_read() const;
};

// The file at `path` as the system names it (bytes; a name need not be UTF-8). Only a
// regular file is opened; of a ".hex" or ".bin" file at most kMaxLoadSize + 1 bytes are
// read, of a ".ddc" file only its last 256.
EdidLoad load_edid(const QByteArray& path);
// The same for a path as the window holds it.
EdidLoad load_edid(const QString& path);
// Bytes of the given kind that are no file (standard input): a file's checks from the kind
// on. A ".ddc" holds its EDID at the end of `bytes`.
EdidLoad load_edid(std::span<const uint8_t> bytes, FileKind kind);

}  // namespace velmar::edid
