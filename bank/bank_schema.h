#pragma once
// The fields of a bank's tables config and shiti, once for every reader: how the exam reads each
// field's value (and so which column types can hold it), what a paper cannot be drawn without,
// and the column type exam-bank build gives a field whose source names none. The paper, exam-bank
// check and exam-bank build read their fields through this; exam-bank dump copies every table as
// it is stored and needs none of it.
//
// A field is found by its table's enum: shiti::kFields[shiti::Answer].name is "answer", and a
// reader that selects a table's kFields in order finds the answer at index shiti::Answer.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "bank/jet_types.h"

namespace bank {

// How the exam takes a field's value.
enum class ReadAs {
  Integer,   // a whole number of 32 bits: NULL, a larger value or a column of another type reads as 0
  Number,    // any number, as the paper query orders the questions by it; NULL stays NULL
  Text,      // text, a number or date as Jet shows it in text; NULL reads as ""
  DateTime,  // an OLE date: a Date/Time, a day count, or a text that reads as a date; else day 0
};

// Whether a column of `type` gives the exam a value read `how`; other columns give nothing
// (Integer: 0) or cannot be read.
constexpr bool readable(ReadAs how, JetType type) {
  switch (how) {
    case ReadAs::Integer:
      return isJetIntegerType(type);
    case ReadAs::Number:
      return isJetIntegerType(type) || type == JetType::Float || type == JetType::Double || type == JetType::Money ||
             type == JetType::Numeric;
    case ReadAs::Text:
      return type != JetType::Ole && type != JetType::Binary;
    case ReadAs::DateTime:
      return type == JetType::DateTime || type == JetType::Text || type == JetType::Memo || readable(ReadAs::Number, type);
  }
  return false;
}

// "an integer (Byte, Integer or Long Integer)", "a number", "text", "a date-time".
constexpr std::string_view readAsText(ReadAs how) {
  switch (how) {
    case ReadAs::Integer: return "an integer (Byte, Integer or Long Integer)";
    case ReadAs::Number: return "a number";
    case ReadAs::Text: return "text";
    case ReadAs::DateTime: return "a date-time";
  }
  return "";
}

// What the exam's reads (the settings, a paper, any selection of questions) need of a field.
enum class PaperNeed {
  None,      // a missing field reads as NULL would
  Present,   // no paper when the table lacks the field
  Readable,  // no paper when the table lacks it or it is of a type the exam cannot read it from
};

// Who reads a field: the exam and practice, or practice alone. A practice field is optional: a
// paper leaves it out, and a bank without it is whole.
enum class ReadBy { Exam, Practice };

struct BankField {
  std::string_view name;
  ReadAs read;
  PaperNeed paperNeed;
  JetType buildType;  // what exam-bank build writes when the source's header names no type
  ReadBy readBy = ReadBy::Exam;
};

struct BankTable {
  std::string_view name;
  std::span<const BankField> fields;
};

namespace config {
enum Field : std::size_t { Ksmode, ExplainDate, Title, kFieldCount };
inline constexpr std::array<BankField, kFieldCount> kFields{{
    {"ksmode", ReadAs::Text, PaperNeed::Present, JetType::Text},          // the subject
    {"explaindate", ReadAs::DateTime, PaperNeed::None, JetType::DateTime},  // explanations are offered from then on
    {"title", ReadAs::Text, PaperNeed::None, JetType::Text},              // the window's caption
}};
inline constexpr BankTable kTable{"config", kFields};
}  // namespace config

namespace shiti {
enum Field : std::size_t { Id, Type, Title, Item1, Item2, Item3, Item4, Picture, Answer, ExplainId, Chapter, kFieldCount };
inline constexpr std::array<BankField, kFieldCount> kFields{{
    {"id", ReadAs::Number, PaperNeed::Present, JetType::LongInteger},  // what the paper query orders by
    {"type", ReadAs::Integer, PaperNeed::Readable, JetType::Integer},  // and selects by
    {"title", ReadAs::Text, PaperNeed::Present, JetType::Text},
    {"item1", ReadAs::Text, PaperNeed::None, JetType::Text},
    {"item2", ReadAs::Text, PaperNeed::None, JetType::Text},
    {"item3", ReadAs::Text, PaperNeed::None, JetType::Text},
    {"item4", ReadAs::Text, PaperNeed::None, JetType::Text},
    {"picture", ReadAs::Text, PaperNeed::None, JetType::Text},  // a path under the picture folder
    {"answer", ReadAs::Integer, PaperNeed::Readable, JetType::Integer},
    {"explainid", ReadAs::Integer, PaperNeed::None, JetType::LongInteger},  // 0: no explanation page
    {"chapter", ReadAs::Text, PaperNeed::None, JetType::Text, ReadBy::Practice},  // the chapter's name; "": none
}};
inline constexpr BankTable kTable{"shiti", kFields};

// items[k] is the field of option k + 1.
inline constexpr std::array<Field, 4> kItems{Item1, Item2, Item3, Item4};
}  // namespace shiti

// The tables the exam reads, config first.
inline constexpr std::array<BankTable, 2> kBankTables{config::kTable, shiti::kTable};

// The names of a table's fields, in order.
template <std::size_t N>
constexpr std::array<std::string_view, N> fieldNames(const std::array<BankField, N>& fields) {
  std::array<std::string_view, N> names{};
  for (std::size_t i = 0; i < N; ++i) names[i] = fields[i].name;
  return names;
}

}  // namespace bank
