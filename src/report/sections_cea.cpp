#include "report/sections_cea.h"

namespace velmar::report {

// Each section is its decoder's own text behind a heading line; the decoder
// decides every line, including what a block cut short by the image end shows.
namespace {
void heading(const char* text, common::Text& report_text) {
    report_text += "\r\n";
    report_text += text;
    report_text += "\r\n";
}
}  // namespace

void report_cea_header(const common::EdidImage& img, common::Text& report_text) {
    heading("--- DTV Monitor Support ---", report_text);
    decoder::show_cea_header(img, report_text);
    report_text += "\r\n";
}

void report_audio_block(const common::EdidImage& img, const decoder::DbAddr& db,
                        common::Text& report_text) {
    heading("--- Audio Data Block ---", report_text);
    decoder::show_audio_block(img, db, report_text);
}

void report_video_block(const common::EdidImage& img, const decoder::DbAddr& db,
                        common::Text& report_text) {
    heading("--- Video Data Block ---", report_text);
    decoder::show_video_block(img, db, report_text);
}

void report_vsdb(const common::EdidImage& img, const decoder::DbAddr& db,
                 common::Text& report_text) {
    heading("--- Vendor Specific Data Block ---", report_text);
    decoder::show_vsdb(img, db, report_text);
}

void report_speaker_block(const common::EdidImage& img, const decoder::DbAddr& db,
                          common::Text& report_text) {
    // No diagram and no pictures in the report: only the allocation lines.
    heading("--- Speaker Allocation Data Block ---", report_text);
    decoder::show_speaker_allocation(img, db, report_text);
    // The pair line ends here; a block cut before its allocation byte has none.
    if (!report_text.ends_with("\r\n")) report_text += "\r\n";
}

void report_vcap_block(const common::EdidImage& img, const decoder::DbAddr& db,
                       common::Text& report_text) {
    heading("--- Video Capability Data Block ---", report_text);
    decoder::show_vcap_block(img, db, report_text);
}

void report_colorimetry_block(const common::EdidImage& img, const decoder::DbAddr& db,
                              common::Text& report_text) {
    heading("--- Colorimetry Data Block ---", report_text);
    decoder::show_colorimetry_block(img, db, report_text);
}

}  // namespace velmar::report
