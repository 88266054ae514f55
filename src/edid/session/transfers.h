#pragma once

// The EDID transfers with the sink through the generator, free of widgets: READ, WRITE,
// VERIFY and ERASE over the link, and COMPARE of the two images. Each holds one exchange of
// the link for its whole run and tells its texts through a TransferSink; during a
// production run WRITE and VERIFY tell theirs to the programmer dialog's DiagReport.

#include "common/edid_image.h"
#include "common/module.h"
#include "edid/session/diag_report.h"
#include "edid/session/transfer_sink.h"
#include "edid/transfer.h"
#include "link/link.h"

namespace velmar::edid::session {

enum class Sent { Both, SourceFailed, WordFailed };
// Sends the source command of `edid_src` and then the transfer's `word`, the word with one
// attempt: a generator that took it but answered late would take a repeat as transfer data.
Sent select_and_send(link::Link& link, int edid_src, const char* word);

// The source command, "ERD001" and 256 raw bytes into module.read_buf; sets
// module.read_ok. A failure appends its lines to the READ window and leaves read_buf as it
// was.
bool read_sink_edid(link::Link& link, int edid_src, common::Module& module, TransferSink& sink);

// READ: the READ window shows which connector is read, then read_sink_edid.
bool read_edid(link::Link& link, int edid_src, common::Module& module, TransferSink& sink);

// WRITE of `image` to the sink on `edid_src`: the result frame tells it with its verdict;
// with `programmer` (a production run), `report` does, without a verdict.
TransferResult write_edid(link::Link& link, int edid_src, const common::EdidImage& image,
                          TransferSink& sink, bool programmer = false,
                          DiagReport* report = nullptr);

// VERIFY: the sink's EDID read back into module.read_buf (the READ window is not redrawn;
// only a failed read's lines go there) and compared with module.write_buf; told as WRITE
// tells. The result's text is the last line: the verdict or the failed read's.
TransferResult verify_edid(link::Link& link, int edid_src, common::Module& module,
                           TransferSink& sink, bool programmer = false,
                           DiagReport* report = nullptr);

// ERASE of the sink's EDID on `edid_src` (the caller has asked whether to).
TransferResult erase_edid(link::Link& link, int edid_src, TransferSink& sink);

// COMPARE of the two images (the caller has checked that both windows show one).
bool compare_images(const common::EdidImage& write_image, const common::EdidImage& read_image,
                    TransferSink& sink);

}  // namespace velmar::edid::session
