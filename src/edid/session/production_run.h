#pragma once

// The production run of the programmer dialog's serial-number mode, free of widgets: the
// serial number stored in the image, WRITE, the pause, VERIFY, PASS or FAIL.

#include "common/module.h"
#include "edid/production_log.h"
#include "edid/session/diag_report.h"
#include "edid/session/transfer_sink.h"
#include "link/link.h"

namespace velmar::edid::session {

struct RunRequest {
    bool write = true;     // store the serial number and WRITE the image
    bool verify = true;    // after a good WRITE (or none), VERIFY
    double serial_no = 0;  // the number as the serial number box reads (serial_box_value)
    // write_buf holds the image of a usable load. Without one the run sends nothing and
    // fails with "WRITE window is empty".
    bool has_image = true;
};

// One run on module.write_buf, holding one exchange of the link throughout. A number that
// serial_for_run refuses sends nothing and fails with "Wrong Serial Number !"; a run without
// an image sends nothing and fails with "WRITE window is empty", at its WRITE (at its
// VERIFY when it has none). Otherwise the number becomes module.serial_no and bytes 12 to
// 15 and 127 of write_buf. VERIFY follows a good WRITE after a one-second pause, in which
// the monitor stores the image. Leaves the verdict in module.diag_pass and tells its lines
// to `report` (a failed read's lines to `sink`'s READ window). Gives back what a production
// log records of the run: the number as run (a refused one as read), PASS or FAIL, the
// failing step and its message, the connector, module.edid_file and the programmer checksum
// of write_buf for the stored EEPROM size and fill, all its digits (none without an image).
// Writes no log.
ProductionRun production_run(link::Link& link, int edid_src, common::Module& module,
                             const RunRequest& request, TransferSink& sink, DiagReport& report);

}  // namespace velmar::edid::session
