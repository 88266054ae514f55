#pragma once

// The millisecond clock and the wait that every waiting loop is built from.

#include <cstdint>
#include <functional>

namespace velmar::common {

// Milliseconds since an arbitrary start; wraps at 2^32 like the system tick it stands in for.
uint32_t timeGetTime();

// Returns once more than `seconds` have passed on `clock`, calling `pass` between tests
// with the milliseconds still to go (at least 1). The elapsed time is the unsigned 32-bit
// difference, so a wrap of the clock during the wait is harmless; the first test comes
// before the first pass. delay(0.001) therefore needs the clock to advance 2 ms,
// delay(1.0) 1001 ms.
void delay_on(float seconds, const std::function<uint32_t()>& clock,
              const std::function<void(float remaining_ms)>& pass);

// delay_on with timeGetTime, processing pending events on every pass and sleeping briefly
// between passes so that a long wait (an erase waits up to 150 s) does not spin a core.
void delay(float seconds);

}  // namespace velmar::common
