#include "tools/bank_reading.h"

#include "bank/bank_file_check.h"
#include "bank/bank_import.h"

namespace tools {

std::shared_ptr<const bank::BankImage> importBankFile(const std::string& path) {
  const bank::FileStamp stamp = bank::checkBankFile(path);
  return bank::importBank(bank::ImportLimits{}, path, stamp.size);
}

std::string jetTypeName(bank::mdb::JetType type) {
  using bank::mdb::JetType;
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

}  // namespace tools
