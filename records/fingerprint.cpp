/*
 * Hashes a question's title, four options and answer key into one 64-bit FNV-1a value. Each field
 * is fed as its decimal length, a colon, then its bytes.
 */
#include "records/fingerprint.h"

#include <bit>
#include <string>

namespace records {
namespace {

class Fnv1a {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3ULL;
    }
  }
  void addField(std::string_view bytes) {
    // With the prefix, a title "ab" and option "c" hash apart from "a" and "bc".
    add(std::to_string(bytes.size()) + ":");
    add(bytes);
  }
  // bit_cast keeps all 64 bits, reading the unsigned hash as signed.
  std::int64_t value() const { return std::bit_cast<std::int64_t>(hash_); }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::int64_t fingerprint(std::string_view title, const std::array<std::string_view, 4>& options,
                         std::int32_t answer) {
  Fnv1a hash;
  hash.addField(title);
  for (const std::string_view option : options) hash.addField(option);
  hash.addField(std::to_string(answer));
  return hash.value();
}

}  // namespace records
