#pragma once
// Jet's column types and the values of its columns, one vocabulary for the reader of bank files
// (libmdb in the import helper), the program that reads an imported bank, and the Jet 4 writer of
// the bank keepers' tools. Header only, so that each of them can include it without linking more.

#include <cstdint>
#include <string>
#include <variant>

namespace bank {

// Jet's own column type codes, as a file stores them and libmdb reports them (MDB_BYTE 0x02,
// MDB_INT 0x03, MDB_LONGINT 0x04, MDB_DOUBLE 0x07, MDB_DATETIME 0x08, MDB_TEXT 0x0A, ...).
enum class JetType : std::uint8_t {
  Boolean = 0x01,  // Yes/No: stored in the row's null mask, so never NULL
  Byte = 0x02,
  Integer = 0x03,
  LongInteger = 0x04,
  Money = 0x05,  // Currency: a whole number of ten-thousandths
  Float = 0x06,  // Single
  Double = 0x07,
  DateTime = 0x08,
  Binary = 0x09,
  Text = 0x0A,  // at most 255 characters
  Ole = 0x0B,
  Memo = 0x0C,
  Guid = 0x0F,     // Replication ID
  Numeric = 0x10,  // Decimal
};

// The types whose values are whole numbers of at most 32 bits.
constexpr bool isJetIntegerType(JetType type) {
  return type == JetType::Byte || type == JetType::Integer || type == JetType::LongInteger;
}

// The type as Access names it ("Long Integer", "Date/Time", ...); a code Jet does not define
// reads as "type N".
inline std::string jetTypeName(JetType type) {
  switch (type) {
    case JetType::Boolean: return "Yes/No";
    case JetType::Byte: return "Byte";
    case JetType::Integer: return "Integer";
    case JetType::LongInteger: return "Long Integer";
    case JetType::Money: return "Currency";
    case JetType::Float: return "Single";
    case JetType::Double: return "Double";
    case JetType::DateTime: return "Date/Time";
    case JetType::Binary: return "Binary";
    case JetType::Text: return "Text";
    case JetType::Ole: return "OLE Object";
    case JetType::Memo: return "Memo";
    case JetType::Guid: return "Replication ID";
    case JetType::Numeric: return "Decimal";
  }
  return "type " + std::to_string(static_cast<int>(type));
}

// One value of a column: NULL; an integer (Byte, Integer, Long Integer, and Yes/No as 0 or 1); a
// double (Single, Double, Currency as the writer takes it, and Date/Time as the OLE day count
// since 1899-12-30, the fraction being the time of day); or UTF-8 text (Text, Memo, and what the
// reader gives of the other types as libmdb prints them).
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

}  // namespace bank
