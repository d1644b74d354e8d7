#pragma once
// How a field's value reads, by the Jet type of its column: the one set of value rules for the
// exam's reads and the bank keepers' tools.

#include <cstdint>
#include <string>

#include "import/mdb/mdb_file.h"

namespace bank {

// A value as text: a number as the shortest text that reads back the same, a date-time as Jet
// shows it, a Yes/No as True or False, NULL as "".
std::string valueAsText(const mdb::Value& value, mdb::JetType type);
// The shortest text that reads back as the same double.
std::string numberText(double number);
// An OLE date: a number as it is, a text as Jet converts it; NULL and anything else 0.
double valueAsDateTime(const mdb::Value& value);
bool isJetIntegerType(mdb::JetType type);  // Byte, Integer or Long Integer
// An integer that fits 32 bits; NULL and anything else 0. A caller reads only the columns
// isJetIntegerType takes.
std::int32_t valueAsInteger(const mdb::Value& value);

}  // namespace bank
