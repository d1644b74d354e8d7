/*
 * Two message boxes shown under the exam result caption: one asks whether to resume the paper, and
 * one is an information box with OK.
 */
#include "ui/resume_question.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include "exam/texts.h"

namespace ui {

bool askToResume(QWidget* parent, const std::string& question) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(exam::kResultCaption), QString::fromStdString(question),
                  QMessageBox::NoButton, parent);
  QPushButton* resume = box.addButton(QStringLiteral("继续考试"), QMessageBox::AcceptRole);
  // The reject button is not kept, so any answer other than the resume button, closing included,
  // is read as starting anew.
  box.addButton(QStringLiteral("重新出卷"), QMessageBox::RejectRole);
  box.setDefaultButton(resume);
  // Escape and closing the box press the resume button, so they keep the paper.
  box.setEscapeButton(resume);
  box.exec();
  return box.clickedButton() == resume;
}

void tellAboutRecords(QWidget* parent, const std::string& text) {
  QMessageBox box(QMessageBox::Information, QString::fromUtf8(exam::kResultCaption), QString::fromStdString(text),
                  QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace ui
