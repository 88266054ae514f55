#include "cli/edid_input.h"

#include "edid/hex_text.h"

namespace velmar::cli {

std::optional<OpenedFile> open_edid(const QString& path, Console& console) {
    if (!edid::exists_for_open(path)) {
        console.say(path + QStringLiteral(" dosen't exist !"));
        return std::nullopt;
    }
    const auto told = [&](const char* text) {
        console.say(path + QStringLiteral(": ") + QLatin1String(text));
    };
    if (edid::file_kind(path) == edid::FileKind::Other) {
        told("Wrong file format !");
        told("Data Error !");
        return std::nullopt;
    }
    const edid::FileLoad load = edid::read_edid_file(path);
    if (load.error) {
        console.say(edid::cannot_read_text(path, *load.error));
        return std::nullopt;
    }
    if (!load.window.file_ok || !load.window.text) {
        told("Data Error !");
        return std::nullopt;
    }
    OpenedFile f{load.window, common::EdidImage(0xFF)};
    edid::win2buff(*f.window.text, f.image, true);
    return f;
}

}  // namespace velmar::cli
