#include "edid/edid_load.h"

#include <QFile>
#include <algorithm>

#include "common/regular_file.h"
#include "edid/hex_text.h"

namespace velmar::edid {

namespace {

EdidLoad failed(LoadFailure why, int error = 0) {
    EdidLoad r;
    r.failure = why;
    if (error) r.reason = common::system_reason(error);
    return r;
}

}  // namespace

bool EdidLoad::was_read() const {
    switch (failure) {
        case LoadFailure::Missing:
        case LoadFailure::Folder:
        case LoadFailure::NotRegular:
        case LoadFailure::CannotRead:
            return false;
        case LoadFailure::None:
        case LoadFailure::WrongKind:
        case LoadFailure::TooLarge:
        case LoadFailure::DataError:
        case LoadFailure::NoBytes:
            break;
    }
    return true;
}

EdidLoad load_edid(const QByteArray& path) {
    using F = common::RegularFileRead::Failure;
    // Its kind is known by its name, but a name that leads nowhere readable says so first.
    const FileKind kind = file_kind(QString::fromLatin1(path.right(3)));
    // Of a ".ddc" file only the tail, whatever its size; of the others never more than the
    // limit and one byte, enough to tell a file too large.
    const common::RegularFileRead file =
        kind == FileKind::Other ? common::read_regular_file(path, 0)
        : kind == FileKind::Ddc ? common::read_regular_file(path, 256, common::ReadFrom::End)
                                : common::read_regular_file(path, kMaxLoadSize + 1);
    switch (file.failure) {
        case F::None:
            break;
        case F::Missing:
            return failed(LoadFailure::Missing, file.error);
        case F::Folder:
            return failed(LoadFailure::Folder, file.error);
        case F::NotRegular:
            return failed(LoadFailure::NotRegular);
        case F::CannotRead:
            return failed(LoadFailure::CannotRead, file.error);
    }
    const auto* data = reinterpret_cast<const uint8_t*>(file.bytes.constData());
    return load_edid(std::span<const uint8_t>(data, std::size_t(file.bytes.size())), kind);
}

EdidLoad load_edid(const QString& path) {
    return load_edid(QFile::encodeName(path));
}

EdidLoad load_edid(std::span<const uint8_t> bytes, FileKind kind) {
    if (kind == FileKind::Other) return failed(LoadFailure::WrongKind);
    if (bytes.size() > std::size_t(kMaxLoadSize)) return failed(LoadFailure::TooLarge);
    EdidLoad r;
    switch (kind) {
        case FileKind::Hex:
            r.window = load_hex_file(bytes);
            break;
        case FileKind::Bin:
            r.window = load_bin_file(bytes);
            break;
        case FileKind::Ddc:
            r.window = load_ddc_file(bytes.last(std::min<std::size_t>(bytes.size(), 256)));
            break;
        case FileKind::Other:
            break;
    }
    if (!r.window.file_ok) {
        r.failure = LoadFailure::DataError;
    } else if (!r.window.text || r.window.text->empty()) {
        // A ".hex" file of comments, empty lines or no hex digits at all: the window shows
        // it empty, but an image of FF from it would erase a sink's EDID.
        r.failure = LoadFailure::NoBytes;
    } else {
        win2buff(*r.window.text, r.image, true);
    }
    return r;
}

}  // namespace velmar::edid
