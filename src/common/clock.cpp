#include "common/clock.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace velmar::common {

uint32_t timeGetTime() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void delay_on(float seconds, const std::function<uint32_t()>& clock,
              const std::function<void()>& pass) {
    const uint32_t t0 = clock();
    for (;;) {
        const uint32_t elapsed = clock() - t0;  // unsigned: correct across the wrap
        if (static_cast<float>(static_cast<double>(elapsed) / 1000.0) > seconds) return;
        pass();
    }
}

void delay(float seconds) {
    delay_on(seconds, timeGetTime, [] {
        QCoreApplication::processEvents();
        // Half a millisecond keeps the 1 ms waits on time while a wait of minutes costs
        // next to no processor time.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    });
}

}  // namespace velmar::common
