#pragma once
// The exam a candidate sits: the paper, the answers, the question on show, and what each of the
// candidate's actions does to them. A front end hands every action to the Session, shows what
// the Session tells its ExamView, in the order told, and draws the papers it asks for; it keeps
// no exam state of its own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank/paper.h"
#include "bank/subject_rules.h"
#include "exam/exam_rules.h"
#include "exam/explanation_address.h"
#include "exam/paper_requests.h"
#include "exam/question_rules.h"
#include "exam/session_observer.h"

namespace exam {

class Clock;

// Drawing: a paper has been asked for and the session waits for it; the exam stays as it was,
// and the candidate's input is refused.
enum class State { NotStarted, Drawing, Answering, Reviewing };

// Template: the card has not been given a look since the window opened.
enum class CardLook { Template, Current, Answered, Unanswered, Right, Wrong };

enum class Verdict { Right, Wrong, Unanswered };

struct QuestionScreen {
  std::int32_t number = 0;  // 1-based
  std::int32_t type = 0;    // a position without a question shows as a judgement (0)
  std::string text;         // the number, "、" and the title
  std::string spokenName;   // the text as a screen reader names it
  std::string picture;      // the bank's picture value; "" for none
  // None for a type outside 0..2: the option controls and buttons stay as they were.
  std::optional<OptionControls> controls;
};

struct ReviewScreen {
  Verdict verdict = Verdict::Unanswered;
  std::string verdictText;
  // None for a type outside 0..2: the correct answer keeps its text.
  std::optional<std::string> correctAnswer;
  bool explainOffered = false;
};

// What the front end shows. Each call changes only what it names.
class ExamView {
 public:
  virtual ~ExamView() = default;
  // The settings row of a paper just drawn (empty when none could be): the caption, and the
  // subject that decides the window's size.
  virtual void showSettings(const bank::Settings& settings) = 0;
  // A modal box; returns once the candidate has closed it. An empty caption is the desktop's.
  virtual void showMessage(const std::string& text, const std::string& caption) = 0;
  // A modal box with two buttons, `stay` and `proceed`; returns once the candidate has closed it,
  // true for `proceed`. Escape and closing the box choose `stay`.
  virtual bool askToProceed(const std::string& text, const std::string& caption, const std::string& stay,
                            const std::string& proceed) = 0;
  // Cards 1 to count exist; told once, at the start.
  virtual void showCardCount(std::int32_t count) = 0;
  virtual void showCardLook(std::int32_t number, CardLook look) = 0;
  virtual void showLayout(State state) = 0;
  virtual void showClockRunning(bool running) = 0;
  // Presents a question with every option control unticked.
  virtual void showQuestion(const QuestionScreen& screen) = 0;
  virtual void showTicks(const OptionTicks& ticks) = 0;
  virtual void showReview(const ReviewScreen& review) = 0;
  virtual void showScore(const std::string& label) = 0;
};

// Where the review's explanation pages are found (exam/explanation_address.h): a page in
// bankFolder/tiku/ that fileExists finds comes first, then the page on the site siteBase.
struct ExplanationPages {
  std::filesystem::path bankFolder;
  std::string siteBase = defaultExplainBaseUrl();
  FileExists fileExists = isRegularFile;
};

// A paper that was being answered when the program ended, to be answered on: the answers and
// looks by card, the question on show and the time that was left.
struct Resumption {
  std::vector<AnswerCode> answers;
  std::vector<CardLook> looks;
  std::int32_t current = 1;
  std::int64_t secondsLeft = 0;
};

class Session {
 public:
  static constexpr std::int32_t kAnswerSlots = 100;

  Session(PaperRequests& papers, const Clock& clock, ExamView& view,
          ExplanationPages explanationPages = {}, ExamRules rules = ExamRules::Mock);

  // Asks for the first paper; once it is drawn, question 1 opens for answering.
  void start();
  // The paper start() or newPaper() asked for, or why there is none. A reading of the bank that
  // was stopped (the candidate gave up waiting) leaves everything as it was before the asking:
  // an exam not started, or the review, and nothing is shown.
  void paperDrawn(bank::DrawResult drawn);
  // While answering: puts the paper given (the one the candidate was answering, read again
  // from the bank) in place of the one on show, with its answers, card looks, question on show
  // and time left. A card whose look is Template keeps the look it has.
  void resume(bank::DrawResult drawn, const Resumption& resumption);
  // Before the start: shows a paper handed in before (its questions read again from the bank)
  // in review with the answers given, by card, as submission leaves it: the cards coloured
  // right and wrong, the score label, question 1 with its verdict. It shows no result box and
  // tells the observer nothing: the paper is on record already.
  void reviewHandedIn(bank::DrawResult drawn, const std::vector<AnswerCode>& answers);
  void observe(SessionObserver& observer) { observer_ = &observer; }

  // Answer input; each is ignored unless the exam is being answered. k is 1 to 4.
  void chooseOption(std::int32_t k);  // an option radio
  void toggleOption(std::int32_t k);  // an option box
  void pressLetter(std::int32_t k);   // a letter button A to D
  void judge(bool isTrue);            // 正确 or 错误

  // Taken while drawing too: the candidate's preference rather than a change to the exam, and
  // the check box that sets it keeps its tick either way.
  void setAutoAdvance(bool on);

  // Navigation, while answering and in review.
  void previous();
  void next();
  void jump(std::string_view text);     // the jump box's whole text after a change
  void goToCard(std::int32_t number);   // a click on card 1 .. cardCount()

  // While answering: hands the paper in; under the official rules only once the candidate has
  // confirmed it.
  void submit();
  // The front end's clock ticked. Under the official rules a paper whose time has run out is
  // handed in, as 交卷 would; while one of the session's boxes is open, as soon as it closes.
  void clockTicked();
  void newPaper();  // in review: asks for a paper; paperDrawn starts it
  // Whether the window may close now. Under the official rules a paper being answered that has
  // an answer is thrown away only once the candidate has confirmed it (继续考试 is the default);
  // under the mock rules and with nothing answered the window closes without a word.
  bool mayClose();

  State state() const { return state_; }
  ExamRules rules() const { return rules_; }
  std::int32_t currentQuestion() const { return current_; }
  // The type of the question on show; a position without a question shows as a judgement.
  std::int32_t currentType() const;
  // The question on show and its options, as they are read aloud; "" before the first.
  std::string readAloudText() const;
  AnswerCode answer(std::int32_t number) const;
  bool autoAdvance() const { return autoAdvance_; }
  const bank::Paper& paper() const { return paper_; }
  std::int32_t paperSize() const { return static_cast<std::int32_t>(paper_.questions.size()); }
  std::int32_t cardCount() const { return cardCount_; }
  CardLook cardLook(std::int32_t number) const;
  const OptionTicks& ticks() const { return ticks_; }
  // 1 for km1, 4 for km4, 0 until a paper names a subject.
  std::int32_t subjectCode() const { return subject_ ? static_cast<std::int32_t>(*subject_) : 0; }
  // The positions a submission scores and what each right one is worth, by the subject's rules.
  std::int32_t questionCount() const { return bank::subjectRules(subject_).questionCount; }
  std::int32_t pointsPerRightAnswer() const { return bank::subjectRules(subject_).pointsPerRightAnswer; }
  // Whether question number holds a question that the stored answer gets right.
  bool answeredRight(std::int32_t number) const;
  std::int32_t score() const;
  // The time left as the clock shows it now; "" while no paper has set an end time.
  std::string countdownText() const;
  // The whole seconds left now, negative once the time has run out (0 under the official
  // rules); none while no paper has set an end time.
  std::optional<std::int64_t> secondsLeft() const;
  // The answered questions among those scored that the stored answer gets wrong, but for a
  // multiple-choice question on show while answering, whose boxes may be ticked halfway.
  std::int32_t wrongAnswersGiven() const;
  // The address of the last explanation offered in review: "" before the first, and for a
  // question that has no page beside the bank and no site to find one on.
  const std::string& explainAddress() const { return explainAddress_; }
  // The 查看题解 button: the address to hand to the desktop; or, when there is none, "" after the
  // view has shown 本题暂无题解. "" and nothing shown while drawing.
  std::string explain();

 private:
  const bank::Question& questionOrEmpty(std::int32_t position) const;
  void requestPaper();
  void startOn(bank::DrawResult drawn);
  void answerAnew(bank::DrawResult drawn);
  void usePaper(bank::DrawResult drawn);
  void setLook(std::int32_t number, CardLook look);
  void selectCard(std::int32_t number);
  void showQuestion(std::int32_t position);
  void restoreAnswer(std::int32_t number);
  void showReview(std::int32_t position);
  void openReview();
  void navigationTail(std::int32_t number);
  void store(AnswerCode code);
  void storeTickedBoxes();
  void advance();
  void reportAnswer();
  void handIn();
  bool ask(const std::string& text, const char* stay, const char* proceed);
  void tell(const std::string& text, const char* caption);
  bool timeIsUp() const;
  bool passOutOfReach() const;
  void tellIfPassOutOfReach();
  std::int32_t unansweredCount() const;
  const bank::Question* question(std::int32_t position) const;

  PaperRequests& papers_;
  const Clock& clock_;
  ExamView& view_;
  ExplanationPages explanationPages_;
  ExamRules rules_;

  bank::Paper paper_;
  State state_ = State::NotStarted;
  std::int32_t current_ = 0;
  std::array<AnswerCode, kAnswerSlots> answers_{};
  std::array<CardLook, kAnswerSlots> looks_{};
  std::int32_t cardCount_ = 0;
  OptionTicks ticks_;
  bool autoAdvance_ = true;
  std::optional<bank::Subject> subject_;
  std::optional<double> examEndTime_;
  std::string explainAddress_;
  // While drawing: the state the paper was asked for in, and when; a paper's time counts from
  // the asking, not from its arrival.
  State drawnFrom_ = State::NotStarted;
  double askedAt_ = 0;
  SessionObserver* observer_ = nullptr;
  // A box of the session's is open: the candidate's time may run out meanwhile, and the front
  // end's clock goes on ticking.
  bool boxOpen_ = false;
  // The candidate has been told that this paper can no longer pass.
  bool passOutOfReachTold_ = false;
};

}  // namespace exam
