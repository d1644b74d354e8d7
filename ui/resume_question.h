#pragma once
// The question at start-up when the last run on this bank ended with a paper not handed in, and
// what the candidate is told about the records; both under the caption of the exam's other boxes.

#include <string>

class QWidget;

namespace ui {

// 继续考试 (the default: Return, and closing the box, keep the paper) or 重新出卷; true to go on.
bool askToResume(QWidget* parent, const std::string& question);

// A box with one OK button, for what the candidate is told about the records.
void tellAboutRecords(QWidget* parent, const std::string& text);

}  // namespace ui
