#include "app/practice_run.h"

#include <QTimer>
#include <utility>

#include "records/store.h"
#include "exam/texts.h"
#include "ui/desktop.h"

namespace app {

PracticeRun::PracticeRun(ui::Desktop& desktop, ui::Speech& speech, records::Store* store, std::string bankFolder,
                         std::string explainBase)
    : desktop_(desktop),
      store_(store),
      controller_(std::move(bankFolder), std::move(explainBase), store),
      window_(desktop, controller_) {
  window_.useSpeech(speech);
}

// A store that cannot be used has left a notice; it is told over the window once it shows, as
// the exam tells it over its paper.
void PracticeRun::show() {
  window_.show();
  window_.raise();
  window_.activateWindow();
  if (store_ == nullptr) return;
  QTimer::singleShot(0, &window_, [this] {
    if (const std::string notice = store_->takeNotice(); !notice.empty()) desktop_.noticeBox(notice, exam::kResultCaption);
  });
}

void PracticeRun::practise(practice::PracticeMode mode, std::vector<bank::Question> run, std::string title) {
  controller_.practise(mode, std::move(run), std::move(title));
}

}  // namespace app
