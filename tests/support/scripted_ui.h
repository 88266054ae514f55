#pragma once

#include <QStringList>
#include <deque>
#include <functional>

#include "common/ui.h"

namespace velmar::test {

// A Ui that answers from a script and records every box and dialog shown.
// An unscripted message box answers Ok (or Yes / the first button);
// an unscripted file dialog is cancelled.
class ScriptedUi : public common::Ui {
  public:
    struct Shown {
        QString text;
        common::MsgIcon icon;
        common::MsgButtons buttons;
        QString informative;  // the box's second text, empty when it has none
    };

    std::vector<Shown> messages;                                // every box, in order
    std::vector<common::FileDialogSpec> dialogs;                // every dialog's set-up, in order
    std::deque<common::Answer> answers;                         // answers for the next boxes
    std::deque<std::optional<common::FileDialogResult>> files;  // results for the next dialogs
    std::function<void(const QString&)> on_message;  // optional hook, run while the box "shows"

    common::Answer message(const QString& text, common::MsgIcon icon, common::MsgButtons buttons,
                           const QString& informative) override {
        messages.push_back({text, icon, buttons, informative});
        if (on_message) on_message(text);
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == common::MsgButtons::Ok ? common::Answer::Ok : common::Answer::Yes;
    }
    std::optional<common::FileDialogResult> show_open(const common::FileDialogSpec& s) override {
        return next(s);
    }
    std::optional<common::FileDialogResult> show_save(const common::FileDialogSpec& s) override {
        return next(s);
    }

    QStringList texts() const {
        QStringList l;
        for (const auto& m : messages) l << m.text;
        return l;
    }

  private:
    std::optional<common::FileDialogResult> next(const common::FileDialogSpec& s) {
        dialogs.push_back(s);
        std::optional<common::FileDialogResult> r;
        if (!files.empty()) {
            r.swap(files.front());
            files.pop_front();
        }
        return r;
    }
};

}  // namespace velmar::test
