#pragma once

// The EDIDs the simulated generator's three DDC memories hold at start when
// no file is given: made up for the simulator, valid (header, checksums, a
// CEA-861 extension), and different per connector so that a test can tell
// which memory answered.

#include <array>
#include <cstdint>

namespace velmar::sim {

using EdidBytes = std::array<uint8_t, 256>;

enum class Connector { HdmiOut = 0, HdmiIn = 1, VgaOut = 2 };

EdidBytes default_edid(Connector c);

// Sets byte 127 and byte 255 so that each block adds up to a multiple of 256.
void fix_checksums(EdidBytes& e);

}  // namespace velmar::sim
