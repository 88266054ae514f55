#include "edid/session/production_run.h"

#include "common/clock.h"
#include "edid/programmer.h"
#include "edid/serial.h"
#include "edid/session/transfers.h"

namespace velmar::edid::session {

ProductionRun production_run(link::Link& link, int edid_src, common::Module& module,
                             const RunRequest& request, TransferSink& sink, DiagReport& report) {
    // One exchange for the whole run, its pause included: nothing else reaches the
    // generator between the write and the read-back.
    link::Link::Exchange exchange(link);
    common::Module& m = module;
    ProductionRun run;
    run.edid_src = edid_src;
    double shown = m.serial_no;
    const auto refuse = [&](RunStep step, common::Text message) {
        run.message = std::move(message);
        report.set_message(run.message);
        m.diag_pass = false;
        run.failed_step = step;
    };
    if (request.write) {
        // The number is judged as read, before it becomes the 32-bit serial number.
        const std::optional<uint32_t> sn = serial_for_run(request.serial_no);
        if (!sn) {
            refuse(RunStep::SerialNumber, common::Text("Wrong Serial Number !") + common::CRLF +
                                              "SN. Range= 0 ~ 4294967295");
            shown = request.serial_no;
        } else if (!request.has_image) {
            refuse(RunStep::Write, "WRITE window is empty");
            shown = *sn;
        } else {
            m.serial_no = *sn;
            shown = *sn;
            edid::set_sn(m.write_buf, m.serial_no);
            report.write_begins();
            const TransferResult r = write_edid(link, edid_src, m.write_buf, sink, true, &report);
            m.diag_pass = r.pass;
            if (!r.pass) {
                run.failed_step = RunStep::Write;
                run.message = r.text;
            }
        }
    } else if (!request.has_image && request.verify) {
        refuse(RunStep::Verify, "WRITE window is empty");
    } else {
        m.diag_pass = true;
    }
    if (m.diag_pass && request.verify) {
        // The sink is given a moment to store the image before it is read back.
        common::delay(1.0f);
        const TransferResult r = verify_edid(link, edid_src, m, sink, true, &report);
        m.diag_pass = r.pass;
        if (!r.pass) {
            run.failed_step = RunStep::Verify;
            run.message = r.text;
        }
    }

    run.time = QDateTime::currentDateTime();
    run.serial_no = shown;
    run.pass = m.diag_pass;
    run.edid_file = m.edid_file;
    // Without an image write_buf holds no image of this run, and the log names none.
    if (request.has_image)
        run.checksum = programmer_checksum(m.write_buf, m.eeprom_size_idx, m.unused_fill, false);
    return run;
}

}  // namespace velmar::edid::session
