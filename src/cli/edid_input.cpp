#include "cli/edid_input.h"

#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <vector>

#include "cli/file_names.h"

namespace velmar::cli {

namespace {

// Standard input, up to one byte past the load limit (enough to tell it too large), or the
// errno of a failed read.
int read_stdin(std::vector<uint8_t>& out) {
    const std::size_t limit = std::size_t(edid::kMaxLoadSize) + 1;
    out.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(STDIN_FILENO, out.data() + got, limit - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    out.resize(got);
    return 0;
}

}  // namespace

std::optional<edid::EdidLoad> open_edid(const QString& name, edid::FileKind stdin_kind,
                                        Console& console) {
    const auto told = [&](const QString& why) { console.say(name + QStringLiteral(": ") + why); };
    edid::EdidLoad load;
    if (name == QLatin1String(kStdinName)) {
        std::vector<uint8_t> bytes;
        if (const int error = read_stdin(bytes)) {
            told(edid::system_reason(error));
            return std::nullopt;
        }
        load = edid::load_edid(std::span<const uint8_t>(bytes), stdin_kind);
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

QString logged_name(const QString& name) {
    return name == QLatin1String(kStdinName) ? QString() : QFileInfo(name).absoluteFilePath();
}

}  // namespace velmar::cli
