#pragma once
// How a field's value reads, by the Jet type of its column: the one set of value rules for the
// exam's reads and the bank keepers' tools.

#include <cstdint>
#include <optional>
#include <string>

#include "bank/jet_types.h"

namespace bank {

// A value as text: a number as the shortest text that reads back the same, a date-time as Jet
// shows it, a Yes/No as True or False, NULL as "".
std::string valueAsText(const Value& value, JetType type);
// The shortest text that reads back as the same double.
std::string numberText(double number);
// An OLE date: a number as it is, a text as Jet converts it; NULL and anything else 0.
double valueAsDateTime(const Value& value);
// An integer that fits 32 bits; NULL and anything else 0. A caller reads only the columns
// isJetIntegerType takes.
std::int32_t valueAsInteger(const Value& value);
// A number as SQLite computes with it when the paper is drawn: a text gives the number it begins
// with (0 when none); NULL gives none.
std::optional<double> valueAsNumber(const Value& value);

}  // namespace bank
