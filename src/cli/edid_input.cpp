/*
 * Turns a command-line EDID input into a load, or into nothing with the reason told on the
 * console. Standard input is read here and loaded as the kind the caller names. A named file is
 * handed to load_edid as the system's bytes, so a name holding kept bytes opens the same file.
 * Each load failure maps to its own message, and only a load with no failure is returned.
 */
#include "cli/edid_input.h"

#include <unistd.h>

#include <QFileInfo>

#include "cli/file_names.h"
#include "common/regular_file.h"

namespace velmar::cli {

std::optional<edid::EdidLoad> open_edid(const QString& name, edid::FileKind stdin_kind,
                                        Console& console) {
    const auto told = [&](const QString& why) { console.say(name + QStringLiteral(": ") + why); };
    edid::EdidLoad load;
    if (name == QLatin1String(kStdinName)) {
        // One byte past the load limit tells standard input too large.
        QByteArray bytes;
        if (const int error = common::read_up_to(STDIN_FILENO, edid::kMaxLoadSize + 1, bytes)) {
            told(common::system_reason(error));
            return std::nullopt;
        }
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
        load =
            edid::load_edid(std::span<const uint8_t>(data, std::size_t(bytes.size())), stdin_kind);
    } else {
        load = edid::load_edid(native_bytes(name));
    }
    using F = edid::LoadFailure;
    switch (load.failure) {
        case F::None:
            return load;
        case F::Missing:
        case F::Folder:
        case F::CannotRead:
            told(load.reason);
            break;
        case F::NotRegular:
            told(QStringLiteral("not a regular file"));
            break;
        case F::WrongKind:
            told(QStringLiteral("Wrong file format !"));
            told(QStringLiteral("Data Error !"));
            break;
        case F::TooLarge:
            told(QStringLiteral("Data Error ! (more than %1 bytes)").arg(edid::kMaxLoadSize));
            break;
        case F::DataError:
            told(QStringLiteral("Data Error !"));
            break;
        case F::NoBytes:
            told(QStringLiteral("WRITE window is empty"));
            break;
    }
    return std::nullopt;
}

// Standard input has no file to name, so the log gets an empty string; a relative name is made
// absolute against the current folder.
QString logged_name(const QString& name) {
    return name == QLatin1String(kStdinName) ? QString() : QFileInfo(name).absoluteFilePath();
}

}  // namespace velmar::cli
