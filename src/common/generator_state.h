#pragma once

#include <vector>

#include "common/timing_table.h"

namespace velmar::common {

// Values of `panel`: the open panel of the main window.
enum Panel : int {
    kPanelTiming = 0,
    kPanelPattern = 1,
    kPanelFavTiming = 2,
    kPanelFavPattern = 3,
    kPanelEdid = 4,
    kPanelAuto = 5,
    kPanelSetup = 6,
    kNoPanel = 254,
};
inline constexpr int kPanelCount = 7;

// 254 stands for "none" or "not known" in cur_timing and cur_pattern.
inline constexpr int kNone = 254;

// What the main window knows of the generator and of its own panels, shared by
// the panels, the EDID transfers and the receive timer's completion rules.
// One instance lives for the whole run, owned by the main window beside Module.
struct GeneratorState {
    int panel = kNoPanel;
    int cur_timing = kNone;   // the generator's timing as last confirmed (1-based)
    int cur_pattern = kNone;  // the generator's pattern as last confirmed (1-based)
    // A multi-record download or a programmatic slider update is running: replies are
    // complete by length, the echo test is skipped and the colour sliders send nothing.
    bool bulk_update = false;
    int edid_src = 1;  // 1 HDMI/DVI OUT, 2 HDMI/DVI IN, 3 VGA OUT
    int timing_count = 0;
    int pattern_count = 0;
    int csc_mode = 0;  // 1 RGB colour rows; any other value YCbCr
    // The hidden detail list: one checked record per row of the timing list.
    std::vector<TimingRecord> lstv_timing_sub;
};

}  // namespace velmar::common
