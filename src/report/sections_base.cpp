#include "report/sections_base.h"

namespace velmar::report {

// The report's writers are the translate view's decoders: the same body, with
// only the report's own heading differences added here.

void report_std_timing(const common::EdidImage& img, int index, common::Text& report_text) {
    decoder::show_std_timing(img, index, report_text);
}

void report_monitor_desc(const common::EdidImage& img, int tag_index, int kind,
                         common::Text& report_text) {
    common::Text body;
    decoder::show_monitor_desc(img, tag_index, kind, body);
    // In the report the range limits heading stands after an empty line.
    if (kind == 0xFD && !body.empty()) report_text += "\r\n";
    report_text += body;
}

void report_detail_timing(const common::EdidImage& img, const decoder::DescTable& table,
                          int position, char dec_sep, common::Text& report_text) {
    decoder::show_detail_timing(img, table, position, dec_sep, report_text);
}

}  // namespace velmar::report
