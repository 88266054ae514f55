#pragma once

// What a panel or view needs around it in a test: a link (with no port until a test opens
// one), the state it shares and a scripted Ui. Openers only record the panel they open.

#include <QString>
#include <vector>

#include "common/generator_state.h"
#include "common/module.h"
#include "common/view/context.h"
#include "common/view/input_guard.h"
#include "link/link.h"
#include "support/scripted_ui.h"

namespace velmar::test {

struct ViewContext {
    ViewContext() { link.set_observer(&guard); }

    ScriptedUi ui;
    common::Module module;
    common::GeneratorState gen;
    int pattern_selected = 0;  // what the completion rules see of the pattern list
    common::view::ExchangeGuard guard;
    link::Link link{ui, [this] {
                        link::CompletionContext c;
                        c.panel = gen.panel;
                        c.bulk_update = gen.bulk_update;
                        c.timing_count = gen.timing_count;
                        c.pattern_count = gen.pattern_count;
                        c.pattern_selected = pattern_selected;
                        return c;
                    }};
    std::vector<int> opened;  // panels the openers asked for, in order
    common::view::Context ctx{link, ui, module, gen, QString(), [this](int p) {
                                  opened.push_back(p);
                                  gen.panel = p;
                              }};
};

}  // namespace velmar::test
