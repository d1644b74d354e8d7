#pragma once
// Practice on a run of questions: each answer is judged at once (a multiple choice when it is
// confirmed) and the candidate sees whether it was right, the correct answer and where the
// explanation is. A front end hands every action to the PracticeSession and shows what it tells
// its PracticeView, in the order told; it keeps no practice state of its own. The questions'
// rules (what a type shows, how answers are coded and judged) are the exam's.

#include <array>
#include <cstdint>
#include <string>
#include <optional>
#include <vector>

#include "bank/paper.h"
#include "exam/question_rules.h"

namespace practice {

// The exam's words for answers and option controls, which practice shares.
using bank::AnswerCode;
using exam::OptionControls;
using exam::OptionTicks;

// 顺序练习, 随机练习, 章节练习, 错题本, 收藏, and a handed-in paper's wrong and unanswered questions.
enum class PracticeMode { InOrder, Random, Chapter, Topic, Smart, Book, Favourites, PaperMistakes };

struct PracticeOptions {
  PracticeMode mode = PracticeMode::InOrder;
  std::int32_t startAt = 1;  // 1-based position to open on (InOrder resumes here)
  bool memorise = false;     // 背题模式: answer and explanation shown, nothing asked or recorded
  bool autoAdvance = true;   // after a right answer the front end moves on after a moment
};

// A question presented, its options unticked, no feedback yet.
struct PracticeScreen {
  std::int32_t position = 0;  // 1-based within the run
  std::int32_t count = 0;
  std::int32_t type = 0;
  std::string text;        // "N、title" with N the position in the run
  std::string spokenName;  // as the exam's questionName
  std::string picture;     // the bank's picture value
  OptionControls controls;  // controlsOf(question, true)
  std::int32_t questionId = 0;
};

struct PracticeFeedback {
  bool right = false;
  bool memorised = false;  // 背题模式: nothing was asked
  AnswerCode given = 0;
  AnswerCode correct = 0;
  std::array<bool, 4> givenOptions{};    // rows to mark red (those not also correct)
  std::array<bool, 4> correctOptions{};  // rows to mark green
  std::string verdictText;               // kPracticeRight / kPracticeWrong; "" in 背题模式
  std::string correctAnswerText;         // correctAnswerText(type, answer)
  std::int32_t explainId = 0;
  // Right, auto-advance on, and not the last question: the front end calls next() after a moment.
  bool advanceSoon = false;
};

class PracticeView {
 public:
  virtual ~PracticeView() = default;
  virtual void showQuestion(const PracticeScreen& screen) = 0;
  virtual void showTicks(const OptionTicks& ticks) = 0;
  // After judging, at once in 背题模式, or on returning to a judged question.
  virtual void showFeedback(const PracticeFeedback& feedback) = 0;
  // 确认答案 usable: a multiple choice with a box ticked, not yet judged.
  virtual void showConfirmOffered(bool offered) = 0;
};

// Whoever keeps track of practice beyond the window (the candidate's records). Each call comes
// after the session has told its view.
class PracticeObserver {
 public:
  virtual ~PracticeObserver() = default;
  // Every judged answer (none in 背题模式).
  virtual void practised(const bank::Question& question, bool right) = 0;
  // The question on show changed (and at the start), or 背题模式 was left on it; never in 背题模式,
  // whose questions are looked at, not practised.
  virtual void reached(PracticeMode mode, std::int32_t position, const bank::Question& question) = 0;
};

class PracticeSession {
 public:
  PracticeSession(std::vector<bank::Question> questions, PracticeView& view, PracticeOptions options);

  void observe(PracticeObserver& observer) { observer_ = &observer; }
  // Shows question startAt, clamped to the run; an empty run shows nothing.
  void start();

  // Answer input; each is ignored on a judged question, in 背题模式, and where the question's
  // type has no such control. k is 1 to 4.
  void chooseOption(std::int32_t k);  // an option radio: judged at once
  void toggleOption(std::int32_t k);  // an option box
  void pressLetter(std::int32_t k);   // a letter: a single choice's radio or a multiple choice's box
  void judge(bool isTrue);            // 正确 or 错误
  void confirm();                     // 确认答案: a multiple choice with boxes ticked

  // Navigation; a move outside the run is ignored.
  void next();
  void previous();
  void first();
  void last();
  void goTo(std::int32_t position);

  // Shows the question on show again the new way.
  void setMemorise(bool on);
  void setAutoAdvance(bool on) { options_.autoAdvance = on; }

  std::int32_t position() const { return position_; }
  std::int32_t count() const { return static_cast<std::int32_t>(questions_.size()); }
  // nullptr for an empty run.
  const bank::Question* current() const;
  std::int32_t answeredCount() const;
  // Whether the question at position (1 to count()) was answered right; none while it is not
  // judged.
  std::optional<bool> judgedRight(std::int32_t position) const;
  std::int32_t rightCount() const;
  // What the read-aloud speaks for the question on show; "" for an empty run.
  std::string readAloudText() const;
  const PracticeOptions& options() const { return options_; }

 private:
  bool answering() const;
  void moveTo(std::int32_t position);
  void present();
  void reportPlace();
  void give(AnswerCode answer);
  PracticeFeedback feedbackFor(AnswerCode given) const;

  std::vector<bank::Question> questions_;
  PracticeView& view_;
  PracticeOptions options_;
  std::vector<AnswerCode> given_;  // by position - 1; 0 while not judged
  std::int32_t position_ = 0;      // 0 before the start and in an empty run
  OptionTicks ticks_;
  PracticeObserver* observer_ = nullptr;
};

// The random run: the questions in an order drawn from seed, the same for the same seed on every
// machine.
std::vector<bank::Question> shuffled(std::vector<bank::Question> questions, std::uint64_t seed);

}  // namespace practice
