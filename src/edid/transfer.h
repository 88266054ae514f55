#pragma once

// The judgements and texts of the EDID transfers with the sink: which connector a transfer
// addresses, how a final reply is judged, and what the result frame or the programmer
// dialog is told.

#include <string>
#include <string_view>
#include <vector>

#include "common/edid_image.h"
#include "common/text.h"

namespace velmar::edid {

// The command word that selects the connector `edid_src` (1 HDMI/DVI OUT, 2 HDMI/DVI IN,
// 3 VGA OUT): "ESC001" to "ESC003".
std::string source_command(int edid_src);

// The caption of that connector's option: "HDMI/DVI  OUT", "HDMI/DVI  IN" or "VGA  OUT".
const char* source_caption(int edid_src);

// The READ window's text while that connector's EDID is read.
common::Text reading_text(int edid_src);

// How a write or an erase ended.
enum class TransferEnd {
    LinkError,  // the source command or the transfer's command word got no good reply
    Done,       // "EWR002" / "ERS002"
    DdcError,   // "EWR003" / "ERS003"
    TimedOut,   // anything else: no final reply, another one, or a byte that could not be sent
};

// A final reply counts only when it is exactly one of the two words, all received
// characters together: a reply followed by a CR LF is no answer.
TransferEnd judge_final_reply(std::string_view reply, std::string_view done_word,
                              std::string_view ddc_word);

struct TransferResult {
    common::Text text;  // appended to the result frame or the programmer dialog
    bool pass = false;
};

// The write's outcome as the main window's result frame shows it, or, for a production run
// of the programmer dialog, as a line of its own.
TransferResult write_result(TransferEnd end, bool programmer);
TransferResult erase_result(TransferEnd end);

// The indexes 0 to 255 at which the two images differ, in rising order.
std::vector<int> differing_offsets(const common::EdidImage& a, const common::EdidImage& b);
// How many there are.
int count_differences(const common::EdidImage& a, const common::EdidImage& b);

// VERIFY's and COMPARE's verdict on n differing bytes. The two spell "wrong data !" and
// "wrong data!" differently, and a production run says "Match entirely ." with a blank.
common::Text verify_verdict(int n, bool programmer);
common::Text compare_verdict(int n);

}  // namespace velmar::edid
