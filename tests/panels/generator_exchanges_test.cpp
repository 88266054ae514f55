// Refresh's queries as values, the form a front end without the status labels reads them
// in: a number that names no row, a failed query, and the queries never sent after it.

#include "panels/generator_exchanges.h"

#include <gtest/gtest.h>

#include <map>

#include "link/fake_device.h"
#include "support/view_context.h"

namespace velmar::test {
namespace {

using panels::StatusReading;
using State = StatusReading::State;

StatusReading read(std::optional<int> v) {
    return {State::Read, v};
}
const StatusReading kFailed{State::Failed, std::nullopt};
const StatusReading kNotAsked{};

TEST(QueryStatus, ReadsInOrderUpToTheFirstFailure) {
    struct Case {
        const char* name;
        std::map<QByteArray, QByteArray> replies;  // a word not here gets no reply
        StatusReading timing, pattern, out, hdcp;
        std::vector<QByteArray> sent;  // each word once; a silent one is tried twice
    } cases[] = {
        {"all four",
         {{"TIM999", "TIM007"}, {"PAT999", "PAT041"}, {"OUT999", "OUT004"}, {"HDC999", "HDC000"}},
         read(7),
         read(41),
         read(4),
         read(0),
         {"TIM999", "PAT999", "OUT999", "HDC999"}},
        {"a pattern that names no row is none, and the rest is read",
         {{"TIM999", "TIM007"}, {"PAT999", "PAT099"}, {"OUT999", "OUT001"}, {"HDC999", "HDC001"}},
         read(7),
         read(std::nullopt),
         read(1),
         read(1),
         {"TIM999", "PAT999", "OUT999", "HDC999"}},
        {"a silent output query ends the queries",
         {{"TIM999", "TIM007"}, {"PAT999", "PAT041"}},
         read(7),
         read(41),
         kFailed,
         kNotAsked,
         {"TIM999", "PAT999", "OUT999", "OUT999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewContext vc;
        auto dev = std::make_unique<FakeDevice>();
        FakeDevice* fake = dev.get();
        fake->on_write = [&](FakeDevice& f, const QByteArray& w) {
            if (const auto it = c.replies.find(w); it != c.replies.end())
                f.chunks.push_back(it->second);
        };
        vc.link.set_device(std::move(dev));
        vc.link.set_com_port(1);
        vc.link.set_comm();
        ASSERT_TRUE(vc.link.port_open());

        const panels::GeneratorStatus s = panels::query_status(vc.link, 30, 48);
        EXPECT_EQ(s.timing, c.timing);
        EXPECT_EQ(s.pattern, c.pattern);
        EXPECT_EQ(s.out, c.out);
        EXPECT_EQ(s.hdcp, c.hdcp);
        EXPECT_EQ(s.complete(), c.hdcp.state == State::Read);
        EXPECT_EQ(fake->writes, c.sent);
    }
}

// The names both front ends show beside the readings: a row of the table, the output
// format's and the HDCP state's; none for a number with no name or a query without a value.
TEST(StatusNames, NameWhatTheTableAndTheOptionRowsName) {
    common::TimingTable table;
    table.timings.resize(2);
    table.timings[1].name = QStringLiteral("[02] 800x600");
    table.patterns = {QStringLiteral("[01] Black")};
    struct Case {
        const char* name;
        panels::GeneratorStatus status;
        panels::StatusNames names;
    } cases[] = {
        {"all four named",
         {read(2), read(1), read(4), read(0)},
         {"[02] 800x600", "[01] Black", "HDMI", "OFF"}},
        {"numbers beyond the table and the output formats",
         {read(3), read(2), read(5), read(1)},
         {"", "", "", "ON"}},
        {"no value", {read(std::nullopt), kFailed, kNotAsked, kNotAsked}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panels::status_names(c.status, table), c.names);
    }
}

}  // namespace
}  // namespace velmar::test
