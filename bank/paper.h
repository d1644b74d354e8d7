#pragma once
// A drawn paper as a value: the bank's settings row and the paper's questions in the order they
// were drawn. Nothing here refers back to the bank: a paper outlives the bank image it was
// drawn from, and the exam works on it alone.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/paper_query.h"
#include "bank/question_bank.h"

namespace bank {

// The settings row of the table config.
struct Settings {
  std::string caption;             // `title`: the window's caption.
  std::string ksmode;              // As stored.
  std::optional<Subject> subject;  // "km1" or "km4" byte for byte; anything else is none.
  double explainDate = 0;          // `explaindate` as an OLE date; 0 when NULL.
};

// One row of the paper, with the values as the bank gives them: an integer field that is NULL
// reads as 0, a text field that is NULL as "".
struct Question {
  std::int32_t id = 0;
  std::int32_t type = 0;  // Usually a QuestionType; a bank may hold any number.
  std::string title;
  std::array<std::string, 4> items;
  std::string picture;  // As stored: a path under the picture folder, maybe with '\'.
  AnswerCode answer = 0;
  std::int32_t explainId = 0;  // 0: the question has no explanation page.
  // shiti's optional text field `chapter`, read for practice; "" when the bank has none. A
  // paper leaves it "": the exam does not use it.
  std::string chapter;
};

struct Paper {
  Settings settings;
  // Paper positions 0 .. size-1. Empty when the settings name no subject. Shorter than the
  // subject's question count when the bank holds too few questions of a type.
  std::vector<Question> questions;
  std::string query;  // The draw as Jet SQL text, for the bank keepers; "" when no subject.
  PaperSeeds seeds;
};

// Why no paper could be drawn, in terms a caller can turn into a message of its own.
struct PaperError {
  enum class Kind {
    NotFound,       // The bank file does not exist or cannot be read.
    NotAccessFile,  // The file is not a Microsoft Access database.
    Damaged,        // An Access file that cannot be read through.
    MissingTable,   // No table config or shiti.
    NoSettings,     // config has no row, so the bank names no subject.
    MissingField,   // A field the paper needs is missing or of a type that cannot be read.
    Stopped,        // The reading was stopped (PaperDrawer::stopDrawing) before it ended.
    OutOfMemory,    // The program ran out of memory while it read the bank.
    NoThread,       // No thread could be started to read the bank.
    NoHelper,       // The import helper is missing or could not be started.
  };
  Kind kind = Kind::Damaged;
  std::string file;    // The bank file's path.
  std::string detail;  // The technical reason, in English, for logs and the command line.
};

// A paper or the reason there is none. When error is set, paper is empty.
struct DrawResult {
  Paper paper;
  std::optional<PaperError> error;
};

// Draws papers from one bank; the bank stays imported between draws, so a new paper costs only
// the draw. Every draw takes three fresh seeds from the drawer's seed source.
class PaperDrawer {
 public:
  virtual ~PaperDrawer() = default;
  virtual DrawResult draw() = 0;
  // Safe from any thread while draw() runs on another: makes that draw end soon, with a
  // PaperError of kind Stopped when it was still reading the bank. A drawer that never waits on
  // anything has nothing to stop.
  virtual void stopDrawing() {}
};

}  // namespace bank
