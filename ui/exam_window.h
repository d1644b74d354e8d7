#pragma once
// The exam window 考试 and everything that happens in it: it owns the exam state, the bank's
// connection and record set, the window built from its template, and the control arrays of the
// clones, and its handlers are the window's event handlers.
//
// The handlers and routines live in one file per concern: start-up (start_up.cpp), the window's
// skeleton and layout (window_controls.cpp), question presentation (question_presentation.cpp),
// the answer card and navigation (answer_card.cpp), the review panel (review_panel.cpp), answer
// input, the countdown and submission and new paper in files of their own. Every event of the
// template is bound in event_bindings.cpp.

#include <QByteArray>
#include <cstdint>
#include <string>

#include "bank/clock.h"
#include "bank/error_reporter.h"
#include "bank/paper_builder.h"
#include "bank/paper_seed.h"
#include "bank/paper_window.h"
#include "bank/record_set.h"
#include "exam/exam_state.h"
#include "ui/card_look.h"
#include "ui/control_array.h"
#include "ui/control_ref.h"
#include "ui/desktop.h"
#include "ui/form.h"

namespace ui {

// Scheme and host of the explanation pages, as the build was configured.
std::string defaultExplainBaseUrl();

class ExamWindow final : private bank::ErrorReporter, private bank::PaperWindow {
 public:
  // bankFolder holds data.mdb and picture/. Nothing is built or read until open().
  ExamWindow(Desktop& desktop, const bank::Clock& clock, bank::SeedSource& seeds,
             std::string bankFolder, std::string explainBaseUrl = defaultExplainBaseUrl(),
             bank::ImportLimits importLimits = {});
  ~ExamWindow() override;
  ExamWindow(const ExamWindow&) = delete;
  ExamWindow& operator=(const ExamWindow&) = delete;

  // Creates the window 考试: its created event (onWindowCreated) runs, then it is shown.
  void open();

  Form& form() { return form_; }
  const Form& form() const { return form_; }
  exam::Exam& exam() { return exam_; }
  const exam::Exam& exam() const { return exam_; }
  // 数据库连接1, which holds the bank.
  bank::Connection& connection() { return connection_; }
  // 记录集1, which holds the paper.
  bank::RecordSet& paper() { return records_; }
  // A template control of the window by its name.
  ControlRef named(std::string_view name) const { return form_.control(name); }

  ControlArray<100> cardButtons{"cardButtons"};
  ControlArray<4> optionChecks{"optionChecks"};
  ControlArray<4> optionRadios{"optionRadios"};
  ControlArray<4> letterButtons{"letterButtons"};
  ControlArray<2> judgeButtons{"judgeButtons"};

  // Start-up.
  void onWindowCreated();

  // The window's skeleton: clones and the state layout.
  void buildCard(std::int32_t recordCount);
  void buildOptionControls();
  void applyStateLayout();

  // Question presentation.
  void showQuestion(std::int32_t position);
  void restoreAnswer(std::int32_t number);

  // The answer card and navigation.
  // Writes the four settings of a card look in their fixed order: standard colours off, bold,
  // normal text colour, normal background colour.
  void setCardLook(ControlRef card, CardLook look);
  void selectCardButton(ControlRef card);
  void onCardClicked();
  void onPrevClicked();
  void onNextClicked();
  void onJumpTextChanged();

  // The review panel.
  void showReview(std::int32_t position);
  void onExplainClicked();

  // Answer input, defined with the answer-input code (answer_input.cpp).
  void onRadioClicked();
  void onCheckClicked();
  void onLetterClicked();
  void onJudgeClicked();

  // The countdown, defined with the countdown code (countdown.cpp).
  void onClockTick();

  // Submission and a new paper, defined with the submission code (submission.cpp).
  void onSubmitClicked();
  void onNewPaperClicked();

 private:
  void bindEvents();
  void navigationTail(std::int32_t number);
  QByteArray pictureBytes(const std::string& picture) const;

  // bank::ErrorReporter: a failed query's one message box, under the default caption.
  void showDatabaseError(const std::string& description) override;
  // bank::PaperWindow: the caption and the heights that buildPaper sets.
  void setWindowCaption(const std::string& caption) override;
  void setWindowHeight(int height) override;
  void setCardFrameHeight(int height) override;

  Desktop& desktop_;
  const bank::Clock& clock_;
  std::string bankFolder_;
  std::string explainBaseUrl_;
  exam::Exam exam_;
  Form form_;
  bank::Connection connection_;  // 数据库连接1
  bank::RecordSet records_;      // 记录集1
  bank::PaperBuilder paperBuilder_;
};

}  // namespace ui
