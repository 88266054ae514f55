/*
 * Turns connector numbers and the generator's replies into the commands and texts that the
 * transfer sequences show. source_index maps edid_src to the table index that source_command,
 * source_caption and reading_text share. judge_final_reply sorts a final reply, which write_result
 * and erase_result turn into a text and a verdict. differing_offsets feeds count_differences,
 * which the verify and compare verdicts report.
 */
#include "edid/transfer.h"

#include <cstdio>

namespace velmar::edid {

namespace {

// edid_src only ever holds 1 to 3; anything else addresses the first connector.
int source_index(int edid_src) {
    return edid_src >= 1 && edid_src <= 3 ? edid_src - 1 : 0;
}

common::Text wrong_data(int n, const char* tail) {
    return "There are " + std::to_string(n) + tail;
}

}  // namespace

std::string source_command(int edid_src) {
    char buf[8];
    // Example: edid_src 2 gives index 1 and "ESC002". Every result is six characters plus the
    // terminator, so buf holds it.
    std::snprintf(buf, sizeof buf, "ESC%03d", source_index(edid_src) + 1);
    return buf;
}

const char* source_caption(int edid_src) {
    static constexpr const char* kCaptions[] = {"HDMI/DVI  OUT", "HDMI/DVI  IN", "VGA  OUT"};
    return kCaptions[source_index(edid_src)];
}

common::Text reading_text(int edid_src) {
    static constexpr const char* kTexts[] = {
        "Reading HDMI/DVI-OUT's edid ...",
        "Reading HDMI/DVI-IN's edid ...",
        "Reading VGA(PC/HD-OUT)'s edid ...",
    };
    return kTexts[source_index(edid_src)];
}

TransferEnd judge_final_reply(std::string_view reply, std::string_view done_word,
                              std::string_view ddc_word) {
    if (reply == done_word) return TransferEnd::Done;
    if (reply == ddc_word) return TransferEnd::DdcError;
    // Any reply that is neither word, an empty one included, counts as a time-out.
    return TransferEnd::TimedOut;
}

TransferResult write_result(TransferEnd end, bool programmer) {
    // The programmer dialog gives every outcome a line of its own; the result frame ends
    // only the time-out with a line end.
    const common::Text eol = programmer ? common::CRLF : "";
    switch (end) {
        case TransferEnd::LinkError:
            return {"Link Error !" + eol, false};
        case TransferEnd::Done:
            return {"EWR002 Write completely ." + eol, true};
        case TransferEnd::DdcError:
            return {"EWR003 DDC Error,Write Fail !" + eol, false};
        case TransferEnd::TimedOut:
            break;
    }
    return {common::Text("WRITE timeout error !") + common::CRLF, false};
}

TransferResult erase_result(TransferEnd end) {
    switch (end) {
        case TransferEnd::LinkError:
            return {common::Text("Link Error !") + common::CRLF, false};
        case TransferEnd::Done:
            return {"ERS002 ERASE complete.", true};
        case TransferEnd::DdcError:
            return {"ERS003 DDC Error,Erase fail !", false};
        case TransferEnd::TimedOut:
            break;
    }
    // Of the erase texts, only the link error ends with CR LF.
    return {"Timeout Error !", false};
}

std::vector<int> differing_offsets(const common::EdidImage& a, const common::EdidImage& b) {
    std::vector<int> offsets;
    for (int i = 0; i < common::EdidImage::kSize; ++i)
        if (a[i] != b[i]) offsets.push_back(i);
    return offsets;
}

// Counts through the offset list, so both functions agree on which bytes differ.
int count_differences(const common::EdidImage& a, const common::EdidImage& b) {
    return static_cast<int>(differing_offsets(a, b).size());
}

common::Text verify_verdict(int n, bool programmer) {
    // Example: 3 differences give "There are 3 wrong data !". The compare verdict has no blank
    // before "!".
    if (n > 0) return wrong_data(n, " wrong data !");
    // The programmer dialog's text keeps a blank before the point; the result frame's has none.
    return programmer ? "Match entirely ." : "Match entirely.";
}

common::Text compare_verdict(int n) {
    return n > 0 ? wrong_data(n, " wrong data!") : "Match entirely.";
}

}  // namespace velmar::edid
