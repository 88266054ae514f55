#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <vector>

#include "link/fake_device.h"
#include "link/link.h"
#include "support/scripted_ui.h"

namespace velmar::test {

// A link whose port is an in-memory FakeDevice, with the colours it announced. The system
// reports `ports`: by default eight adapters, /dev/ttyUSB0 to /dev/ttyUSB7, so that every
// COM number reaches a device whatever this machine has.
class LinkFixture : public ::testing::Test {
  protected:
    LinkFixture() {
        for (int i = 0; i < link::kComPorts; ++i)
            ports.push_back({QStringLiteral("ttyUSB%1").arg(i),
                             QStringLiteral("/dev/ttyUSB%1").arg(i), "USB serial adapter", true});
        link.set_port_lister([this] { return ports; });
        new_device();
        QObject::connect(&link, &link::Link::portLookChanged,
                         [this](link::PortLook l) { looks.push_back(l); });
    }

    // A fresh in-memory port in place of the current one (which is closed).
    void new_device() {
        auto dev = std::make_unique<FakeDevice>();
        fake = dev.get();
        link.set_device(std::move(dev));
    }

    void open_port(int port = 1) {
        link.set_com_port(port);
        link.set_comm();
        ASSERT_TRUE(link.port_open());
        looks.clear();
    }

    // Leaves a completed exchange's reply state behind: "TIM001", rx_done set.
    void complete_an_exchange() {
        fake->on_write = FakeDevice::answer({"TIM001"});
        link.send_wait("TIM001");
        ASSERT_TRUE(link.rx_done());
        fake->on_write = nullptr;
        fake->writes.clear();
    }

    ScriptedUi ui;
    std::vector<link::PortInfo> ports;
    link::CompletionContext ctx;
    link::Link link{ui, [this] { return ctx; }};
    FakeDevice* fake = nullptr;
    std::vector<link::PortLook> looks;
};

}  // namespace velmar::test
