#pragma once

// Timing records for the tests of the timing's picture: two the shipped table holds, and a
// builder for others. Header-only.

#include "common/timing_table.h"

namespace velmar::test {

inline common::TimingRecord timing(int htotal, int hactive, int hdelay, int hsw, const char* hpol,
                                   int vtotal, int vactive, int vdelay, int vsw, const char* vpol) {
    common::TimingRecord r;
    r.htotal = htotal;
    r.hactive = hactive;
    r.hdelay = hdelay;
    r.hsw = hsw;
    r.hpol = QString::fromLatin1(hpol);
    r.vtotal = vtotal;
    r.vactive = vactive;
    r.vdelay = vdelay;
    r.vsw = vsw;
    r.vpol = QString::fromLatin1(vpol);
    return r;
}

inline const common::TimingRecord k1080p60 =
    timing(2200, 1920, 88, 44, "POS", 1125, 1080, 4, 5, "POS");
inline const common::TimingRecord k480p60 = timing(800, 640, 16, 96, "NEG", 525, 480, 10, 2, "NEG");

}  // namespace velmar::test
