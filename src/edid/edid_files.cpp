#include "edid/edid_files.h"

#include <algorithm>

#include "common/edid_image.h"
#include "common/text_utils.h"

namespace velmar::edid {

FileKind file_kind(const QString& path) {
    const QString end = path.right(3).toUpper();
    if (end == QLatin1String("HEX")) return FileKind::Hex;
    if (end == QLatin1String("BIN")) return FileKind::Bin;
    if (end == QLatin1String("DDC")) return FileKind::Ddc;
    return FileKind::Other;
}

DdcTail ddc_tail(std::span<const uint8_t> tail) {
    constexpr std::size_t kWhole = 256, kBlock = 128;
    if (tail.size() >= kWhole && common::begins_with_edid_header(tail.last(kWhole)))
        return DdcTail::Whole;
    if (tail.size() >= kBlock && common::begins_with_edid_header(tail.last(kBlock)))
        return DdcTail::Block0;
    return DdcTail::None;
}

BlockLabel empty_block1_label() {
    return {"Checksum BK1= Empty block FF for DVI", kLabelBlack, true};
}

SaveTarget save_target(const QString& chosen, int filter_index) {
    SaveTarget t;
    t.format = filter_index == 2 ? SaveFormat::Bin : SaveFormat::Hex;
    const QString ext =
        t.format == SaveFormat::Bin ? QStringLiteral(".bin") : QStringLiteral(".hex");
    if (chosen.right(4).toLower() == ext) {
        t.path = chosen;
        return t;
    }
    const qsizetype name_at = chosen.lastIndexOf(u'/') + 1;
    const qsizetype point = chosen.lastIndexOf(u'.');
    t.path = (point >= name_at ? chosen.left(point) : chosen) + ext;
    return t;
}

QString name_preset(const QString& edid_file) {
    const QString name = common::path_part(edid_file, 2);
    return name.size() > 4 ? name.left(name.size() - 4) : QString();
}

}  // namespace velmar::edid
