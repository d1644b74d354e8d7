/*
 * RecordSet runs queries on the image its bound Connection holds and reads fields of one current
 * row of the result. openQuery drops the previous result and resets the row to 0 before anything
 * can fail. A wrong kind, a missing binding, a closed connection and a query error all end in one
 * reporter message. The readers give empty text, 0 or an unchanged value when there is no result,
 * no such field or no valid current row.
 */
#include "bank/record_set.h"

#include <optional>

#include "bank/bank_errors.h"
#include "bank/bank_image.h"
#include "bank/error_reporter.h"
#include "bank/query_result.h"
#include "bank/query_runner.h"

namespace bank {
namespace {

// This is the only command kind openQuery accepts.
constexpr int kSqlStatement = 1;

}  // namespace

RecordSet::RecordSet(ErrorReporter& reporter) : reporter_(reporter) {}

RecordSet::~RecordSet() = default;

void RecordSet::bindRecordSet(Connection& connection) { connection_ = &connection; }

void RecordSet::openQuery(const std::string& sql, int kind) {
  result_.reset();
  current_ = 0;
  // The message is kept and shown only after the try block, so a throw from any check or from
  // runJetQuery leads to exactly one showDatabaseError call.
  std::optional<std::string> failure;
  try {
    if (kind != kSqlStatement)
      throw QueryError("Only SQL statements can be run (command kind " + std::to_string(kind) + " is not supported).");
    if (!connection_) throw QueryError("The record set is not bound to a connection.");
    const std::shared_ptr<const BankImage> image = connection_->image();
    // A closed connection reports why its last open failed when it kept a reason, and a general
    // message otherwise.
    if (!image)
      throw QueryError(connection_->lastError().empty() ? "The connection is not open." : connection_->lastError());
    result_ = runJetQuery(*image, sql);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure) reporter_.showDatabaseError(*failure);
}

std::int32_t RecordSet::recordCount() const {
  return result_ ? static_cast<std::int32_t>(result_->rowCount()) : -1;
}

void RecordSet::moveTo(std::int32_t position) {
  // Any position is stored without checking; the readers treat one outside 0 to rowCount-1 as no
  // row.
  if (result_) current_ = position;
}

std::string RecordSet::readText(std::string_view field) const {
  if (!result_) return {};
  const auto column = result_->findColumn(field);
  if (!column || current_ < 0 || current_ >= result_->rowCount()) return {};
  return valueAsText(result_->value(current_, *column), result_->columns()[*column].type);
}

void RecordSet::readInteger(std::string_view field, std::int32_t& value) const {
  if (!result_) return;
  const auto column = result_->findColumn(field);
  // The caller's value is left untouched when there is no result, no such column or a column that
  // is not an integer type. A row out of range writes 0 instead.
  if (!column || !isJetIntegerType(result_->columns()[*column].type)) return;
  value = current_ < 0 || current_ >= result_->rowCount() ? 0 : valueAsInteger(result_->value(current_, *column));
}

double RecordSet::readDateTime(std::string_view field) const {
  if (!result_) return 0;
  const auto column = result_->findColumn(field);
  if (!column || current_ < 0 || current_ >= result_->rowCount()) return 0;
  return valueAsDateTime(result_->value(current_, *column));
}

}  // namespace bank
