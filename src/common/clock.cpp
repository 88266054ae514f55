#include "common/clock.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <thread>

namespace velmar::common {

uint32_t timeGetTime() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void delay_on(float seconds, const std::function<uint32_t()>& clock,
              const std::function<void(float remaining_ms)>& pass) {
    const uint32_t t0 = clock();
    for (;;) {
        const uint32_t elapsed = clock() - t0;  // unsigned: correct across the wrap
        if (static_cast<float>(static_cast<double>(elapsed) / 1000.0) > seconds) return;
        pass(std::max(1.0f, seconds * 1000.0f - static_cast<float>(elapsed)));
    }
}

void delay(float seconds) {
    delay_on(seconds, timeGetTime, [](float remaining_ms) {
        QCoreApplication::processEvents();
        // Sleep toward the end of the wait, but wake at least every 5 ms so the 20 ms
        // receive timer and the window stay live; a wait of minutes then costs next to
        // no processor time, and the short waits still end on the clock rule.
        const float ms = std::clamp(remaining_ms, 1.0f, 5.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(ms * 1000)));
    });
}

}  // namespace velmar::common
