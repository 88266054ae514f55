#pragma once

#include <QObject>
#include <array>

class QGroupBox;
class QLabel;
class QRect;
class QWidget;

namespace velmar::edid::view {

// The previous-files list: ten entries, newest first, in a frame that Pre-F shows over
// whatever panel is open.
class PreviousFiles : public QObject {
    Q_OBJECT
  public:
    explicit PreviousFiles(QWidget* area);

    void place(const QRect& r);

    QGroupBox* fra_pre_f = nullptr;
    std::array<QLabel*, 10> lab_pre_f{};
};

}  // namespace velmar::edid::view
