#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "common/view/context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace velmar::panels::view {

class Desk;
class StatusFrame;

// The patterns that carry options: the custom string and the colour levels.
inline constexpr int kCustomStringPattern = 41;
inline constexpr int kColourLevelPattern = 13;

// Pattern Select: the pattern list of the desk, with the options of two patterns:
// the custom string (pattern 41) and the four colour level rows (pattern 13).
class PatternSelect : public QObject {
    Q_OBJECT
  public:
    PatternSelect(common::view::Context& ctx, Desk& desk, StatusFrame& status, QWidget* area);

    void cmd_pattern_Click();
    void lstv_pattern_Click();
    void lstv_pattern_KeyUp(int key_code, int shift);
    // Shows the controls of the selected pattern's option and sets the hint.
    void show_pattern_option();
    // The custom string upload: "MOT001", then the 12 bytes of the text.
    void cmd_upload_Click();

    // The colour level rows: a slider's value changed or its thumb is being dragged to
    // `pos`; a box got the focus; a key typed into a box (only Enter does something).
    void hsr_color_setting_Change(int i);
    void hsr_color_setting_Scroll(int i, int pos);
    void txt_color_setting_GotFocus(int i);
    void txt_color_setting_KeyPress(int i, int key_ascii);

    // Download on Pattern Select: the custom string (pattern 41) or the colour levels (13).
    void download();

    std::vector<QWidget*> controls() const;

    // The custom string.
    QLineEdit* txt_motion_str = nullptr;
    QLabel* lab_motion_str = nullptr;
    QPushButton* cmd_upload = nullptr;
    // The colour level rows 0 to 3.
    std::array<QScrollBar*, 4> hsr_color_setting{};
    std::array<QLabel*, 4> lab_color_setting{};
    std::array<QLineEdit*, 4> txt_color_setting{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_colour_rows(bool shown);
    // Row i now stands at v: the boxes it writes, and its word to the generator.
    void level_moved(int i, int v);
    // The other boxes a grey level writes.
    void show_grey(const QString& level);
    void download_custom_string();
    void download_levels();

    common::view::Context& ctx_;
    Desk& desk_;
    StatusFrame& status_;
};

}  // namespace velmar::panels::view
