#pragma once

#include <QString>
#include <optional>

namespace velmar::common {

// The one seam through which the program asks the user something: message
// boxes and file dialogs. The windows use the Qt implementation; tests
// answer through a scripted one, so no test needs a person.
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct FileDialogSpec {
    QString title;         // DialogTitle
    QString filter;        // Filter, "Text (*.txt)|*.txt" style: description|pattern pairs
    int filter_index = 1;  // FilterIndex, 1-based
    QString init_dir;      // InitDir
    QString file_name;     // FileName
};

struct FileDialogResult {
    QString file_name;     // the chosen full path
    int filter_index = 1;  // the filter entry selected when the dialog closed (1-based)
};

class Ui {
  public:
    virtual ~Ui() = default;
    // A modal message box. Texts are shown as given; no box sets a title of its own.
    // `informative`, when not empty, is a second, smaller text below the first: the detail
    // a user needs to act on the message.
    virtual Answer message(const QString& text, MsgIcon icon = MsgIcon::Critical,
                           MsgButtons buttons = MsgButtons::Ok,
                           const QString& informative = QString()) = 0;
    // Open and save dialogs; std::nullopt when the user cancels.
    virtual std::optional<FileDialogResult> show_open(const FileDialogSpec& spec) = 0;
    virtual std::optional<FileDialogResult> show_save(const FileDialogSpec& spec) = 0;
};

}  // namespace velmar::common
