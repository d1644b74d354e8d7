/*
 * Parses the two query shapes a bank may hold into a JetQuery. The first is a plain SELECT * FROM
 * table. The second is one or more parenthesised TOP blocks joined by UNION ALL, each filtering
 * one field on a whole number and ordering by Rnd of a seed and a field. Lexer yields words,
 * numbers and one-character symbols. Parser keeps one token of lookahead in current_ and throws
 * QueryError at the first token that does not fit.
 */
#include "bank/jet_query.h"

#include <charconv>

#include "bank/bank_errors.h"
#include "bank/jet_name.h"

namespace bank {
namespace {

enum class TokenKind { Word, Number, Symbol, End };

struct Token {
  TokenKind kind;
  std::string text;  // a bracketed name without its brackets
  // Set for a [name] token, which is then never taken as a keyword, so [select] can name a table.
  bool bracketed = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isWordStart(char c) {
  // Every byte from 0x80 up starts or continues a word, so multibyte names lex as one word without
  // being decoded.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool isWordPart(char c) { return isWordStart(c) || isDigit(c); }

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token next() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return {TokenKind::End, {}};
    const char c = text_[pos_];
    if (c == '[') return bracketedName();
    if (isWordStart(c)) return word();
    // A leading dot counts as a number only when a digit follows: '.5' is a number, while a lone
    // '.' falls through to the error.
    if (isDigit(c) || (c == '.' && pos_ + 1 < text_.size() && isDigit(text_[pos_ + 1]))) return number();
    // '-' is never part of a number token; the parser applies signs itself.
    if (std::string_view("()*=-+;").find(c) != std::string_view::npos) {
      ++pos_;
      return {TokenKind::Symbol, std::string(1, c)};
    }
    throw QueryError("Syntax error: unexpected character '" + std::string(1, c) + "' in the query.");
  }

 private:
  Token bracketedName() {
    // The name runs to the first ']', so it cannot contain one. '[]' gives empty text, which
    // name() refuses.
    const std::size_t close = text_.find(']', pos_);
    if (close == std::string_view::npos) throw QueryError("Syntax error: a '[' name is not closed.");
    Token token{TokenKind::Word, std::string(text_.substr(pos_ + 1, close - pos_ - 1)), true};
    pos_ = close + 1;
    return token;
  }

  Token word() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isWordPart(text_[pos_])) ++pos_;
    return {TokenKind::Word, std::string(text_.substr(start, pos_ - start))};
  }

  Token number() {
    const std::size_t start = pos_;
    skipDigits();
    if (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      skipDigits();
    }
    // An exponent is taken only when a digit follows the optional sign. In '2e' the 'e' is left
    // over and lexes as a word.
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      std::size_t exponent = pos_ + 1;
      if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
      if (exponent < text_.size() && isDigit(text_[exponent])) {
        pos_ = exponent;
        skipDigits();
      }
    }
    return {TokenKind::Number, std::string(text_.substr(start, pos_ - start))};
  }

  void skipDigits() {
    while (pos_ < text_.size() && isDigit(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

class Parser {
 public:
  // Reads the first token at once, so current_ always holds the next unconsumed token.
  explicit Parser(std::string_view sql) : lexer_(sql) { advance(); }

  JetQuery query() {
    // A leading '(' selects the block form; anything else must be the plain table scan.
    JetQuery result = isSymbol("(") ? JetQuery(blocks()) : JetQuery(tableScan());
    if (isSymbol(";")) advance();
    // At most one ';' may follow; any token after it is an error rather than being ignored.
    if (current_.kind != TokenKind::End) unsupported(found() + " after the end of the statement");
    return result;
  }

 private:
  TableScan tableScan() {
    keyword("select");
    symbol("*");
    keyword("from");
    return {name("a table name")};
  }

  RandomBlocks blocks() {
    RandomBlocks result;
    result.push_back(block());
    while (isKeyword("union")) {
      advance();
      keyword("all");
      result.push_back(block());
    }
    return result;
  }

  RandomBlock block() {
    RandomBlock b;
    symbol("(");
    keyword("select");
    keyword("top");
    b.top = integer("the number of rows after TOP");
    symbol("*");
    keyword("from");
    b.table = name("a table name");
    keyword("where");
    b.filterField = name("a field name");
    symbol("=");
    const bool negative = isSymbol("-");
    if (negative) advance();
    // The sign arrives as its own symbol and is applied here: '= -3' gives -3.
    b.filterValue = integer("a whole number") * (negative ? -1 : 1);
    keyword("order");
    keyword("by");
    keyword("rnd");
    symbol("(");
    randomKey(b);
    symbol(")");
    symbol(")");
    return b;
  }

  // SEED-FIELD or -(FIELD+SEED)
  void randomKey(RandomBlock& b) {
    // A leading '-' selects -(FIELD+SEED); otherwise the seed comes first, as in 7 - id.
    if (isSymbol("-")) {
      advance();
      symbol("(");
      b.keyField = name("a field name");
      symbol("+");
      b.seed = seed();
      symbol(")");
      b.keyForm = RndKeyForm::NegatedFieldPlusSeed;
      return;
    }
    b.seed = seed();
    symbol("-");
    b.keyField = name("a field name");
    b.keyForm = RndKeyForm::SeedMinusField;
  }

  double seed() {
    if (current_.kind != TokenKind::Number) unsupported(found() + " where a number was expected");
    double value = 0;
    const auto [end, error] = std::from_chars(current_.text.data(), current_.text.data() + current_.text.size(), value);
    // The whole token must convert; a value outside double's range fails here and is reported as
    // unsupported.
    if (error != std::errc() || end != current_.text.data() + current_.text.size())
      unsupported("the number '" + current_.text + "'");
    advance();
    return value;
  }

  std::int64_t integer(const char* what) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(current_.text.data(), current_.text.data() + current_.text.size(), value);
    // A fraction such as '2.5' stops at the dot and is refused, as are out-of-range digits and
    // non-number tokens.
    if (current_.kind != TokenKind::Number || error != std::errc() ||
        end != current_.text.data() + current_.text.size())
      unsupported(found() + " where " + what + " was expected");
    advance();
    return value;
  }

  std::string name(const char* what) {
    if (current_.kind != TokenKind::Word || current_.text.empty())
      unsupported(found() + " where " + what + " was expected");
    std::string result = current_.text;
    advance();
    return result;
  }

  void keyword(std::string_view word) {
    if (!isKeyword(word)) unsupported(found() + " where " + std::string(word) + " was expected");
    advance();
  }

  void symbol(std::string_view s) {
    if (!isSymbol(s)) unsupported(found() + " where '" + std::string(s) + "' was expected");
    advance();
  }

  bool isKeyword(std::string_view word) const {
    // Keywords match regardless of ASCII case, so SELECT and select are the same keyword.
    return current_.kind == TokenKind::Word && !current_.bracketed && jetNamesEqual(current_.text, word);
  }
  bool isSymbol(std::string_view s) const { return current_.kind == TokenKind::Symbol && current_.text == s; }

  void advance() { current_ = lexer_.next(); }

  std::string found() const {
    return current_.kind == TokenKind::End ? std::string("the end of the statement") : "'" + current_.text + "'";
  }

  [[noreturn]] static void unsupported(const std::string& what) {
    throw QueryError("Unsupported or invalid SQL statement: " + what + ".");
  }

  Lexer lexer_;
  Token current_{TokenKind::End, {}};
};

}  // namespace

JetQuery parseJetQuery(std::string_view sql) { return Parser(sql).query(); }

}  // namespace bank
