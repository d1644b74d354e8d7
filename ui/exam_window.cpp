#include "ui/exam_window.h"

#include <utility>

#include "ui/form.h"
#include "ui/window_template.h"

namespace ui {
namespace {
constexpr std::uint32_t kExamWindowId = 1;
}  // namespace

std::string defaultExplainBaseUrl() { return THEORY_EXPLAIN_BASE_URL; }

ExamWindow::ExamWindow(Desktop& desktop, const bank::Clock& clock, bank::SeedSource& seeds,
                       std::string bankFolder, std::string explainBaseUrl,
                       bank::ImportLimits importLimits)
    : desktop_(desktop),
      clock_(clock),
      bankFolder_(std::move(bankFolder)),
      explainBaseUrl_(std::move(explainBaseUrl)),
      form_(examWindowTemplate(), kExamWindowId),
      connection_(std::move(importLimits)),
      records_(*this),
      paperBuilder_(connection_, records_, *this, clock_, seeds, bankFolder_,
                    exam::paperState(exam_)) {
  bindEvents();
}

ExamWindow::~ExamWindow() = default;

void ExamWindow::open() { form_.open(); }

void ExamWindow::showDatabaseError(const std::string& description) {
  desktop_.messageBox(description, std::string());
}

void ExamWindow::setWindowCaption(const std::string& caption) {
  form_.setCaption(form_.window(), caption);
}

void ExamWindow::setWindowHeight(int height) { form_.setHeight(form_.window(), height); }

void ExamWindow::setCardFrameHeight(int height) { form_.setHeight(named("分组框1"), height); }

}  // namespace ui
