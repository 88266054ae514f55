#pragma once

#include <QObject>
#include <array>
#include <functional>

#include "edid/recent_files.h"

class QGroupBox;
class QLabel;
class QRect;
class QWidget;

namespace velmar::edid::view {

// The previous-files list as the ten labels of a frame that Pre-F shows over whatever
// panel is open. The list itself is state held beside Module; the labels only show it.
class PreviousFiles : public QObject {
    Q_OBJECT
  public:
    PreviousFiles(RecentFiles& list, QWidget* area);

    void place(const QRect& r);

    // The labels show the list as it stands; listChanged tells when that differs from what
    // they showed.
    void show_list();
    void cmd_pre_f_Click();
    // Entry `index` white on blue, the others black on the frame's colour; the highlight
    // stays until another entry is pressed.
    void lab_pre_f_MouseDown(int index);
    // Called with the entry's index when an entry is clicked (pressed and released on it).
    std::function<void(int index)> lab_pre_f_Click;

    RecentFiles& list;
    QGroupBox* fra_pre_f = nullptr;
    std::array<QLabel*, RecentFiles::kCount> lab_pre_f{};

  signals:
    void listChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int pressed_ = -1;
};

}  // namespace velmar::edid::view
