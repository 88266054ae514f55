#pragma once

#include "common/module.h"
#include "common/text.h"

namespace velmar::report {

// What the report takes from the system: the time and date texts of its title
// line (Windows-1252) and the decimal separator of the pixel clocks. Passed in
// so that the same image always gives the same report apart from that line.
struct ReportStamp {
    common::Text time;
    common::Text date;
    char dec_sep = '.';
};

// The whole text analysis of module.decode_buf, CR LF line ends, no line end
// after "END." (or after the header bytes of an image that is no EDID).
// Leaves the image's serial number in module.serial_no and, when the header
// test passes, sets module.block1_is_cea.
common::Text build_report(common::Module& module, const ReportStamp& stamp);

}  // namespace velmar::report
