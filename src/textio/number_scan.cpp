#include "textio/number_scan.hpp"

namespace quorvel::textio {

namespace {

// Written exponents beyond this are out of every range already.
constexpr std::int64_t exponent_cap = 100000;

bool is_leading_blank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool is_inner_blank(char c) { return is_leading_blank(c) || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int radix_digit(char c, int base) {
  int digit = -1;
  if (c >= '0' && c <= '9')
    digit = c - '0';
  else if (c >= 'A' && c <= 'F')
    digit = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    digit = c - 'a' + 10;
  return digit < base ? digit : -1;
}

// "&H1F", "&o17", "&17": no blanks inside.
void scan_radix(std::string_view text, std::size_t i, number_scan& scan) {
  ++i;  // the "&"
  int base = 8;
  if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
    base = 16;
    ++i;
  } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
    ++i;
  }
  for (; i < text.size(); ++i) {
    const int digit = radix_digit(text[i], base);
    if (digit < 0) break;
    scan.radix_value =
        scan.radix_value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (scan.radix_value > 0xFFFFFFFFu) {
      scan.radix_too_wide = true;
      scan.radix_value = 0xFFFFFFFFu;  // keeps the sum bounded while scanning on
    }
  }
  scan.kind = number_scan::form::radix;
  scan.end = i;
}

class decimal_scanner {
 public:
  decimal_scanner(std::string_view text, std::size_t start, number_scan& scan)
      : text_(text), at_(start), scan_(scan) {}

  void run() {
    if (at('+') || at('-')) {
      scan_.negative = at('-');
      take();
    }
    bool any_digit = false;
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (is_digit(c)) {
        add_mantissa_digit(c);
        any_digit = true;
      } else if (c == '.' && !scan_.has_point) {
        scan_.has_point = true;
      } else {
        break;
      }
      take();
    }
    if (!any_digit) return;  // a sign or point alone is no number
    scan_.kind = number_scan::form::decimal;
    if (at('E') || at('e') || at('D') || at('d')) scan_exponent();
    if (at('#') || at('!') || at('%') || at('&')) {
      scan_.type_mark = text_[at_];
      take();
    }
    scan_.end = last_;
  }

 private:
  bool at(char c) const { return at_ < text_.size() && text_[at_] == c; }

  // Takes the current character, then skips the blanks after it, which
  // belong to the number only if something else of it follows.
  void take() {
    last_ = ++at_;
    while (at_ < text_.size() && is_inner_blank(text_[at_])) ++at_;
  }

  void add_mantissa_digit(char c) {
    if (scan_.digit_count == 0 && c == '0') {
      if (scan_.has_point) --scan_.exponent;  // 0.05: a zero before the first digit
    } else if (scan_.digit_count < number_scan::max_significant) {
      scan_.digits[scan_.digit_count++] = c;
      if (scan_.has_point) --scan_.exponent;
    } else if (!scan_.has_point) {
      ++scan_.exponent;  // a digit beyond the 18th only scales the value
    }
  }

  void scan_exponent() {
    scan_.has_exponent = true;
    take();
    bool negative = false;
    if (at('+') || at('-')) {
      negative = at('-');
      take();
    }
    std::int64_t written = 0;
    while (at_ < text_.size() && is_digit(text_[at_])) {
      if (written < exponent_cap) written = written * 10 + (text_[at_] - '0');
      take();
    }
    scan_.exponent += negative ? -written : written;
  }

  std::string_view text_;
  std::size_t at_;
  std::size_t last_ = 0;
  number_scan& scan_;
};

// The plain form of nearly every field: a sign, digits with at most one
// point, and then the end or a character that cannot continue a number. It
// reads what the decimal scanner reads from such a text, into a scan still
// as new; false for any other text, with the scan to be made new again.
//   "-538123.4567" ends the text: read here.   "1 234", "1.5E3": not here.
bool scan_plain_decimal(std::string_view text, std::size_t start, number_scan& scan) {
  std::size_t i = start;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    scan.negative = text[i] == '-';
    ++i;
  }
  int count = 0;
  std::int64_t exponent = 0;
  bool point = false, any_digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      any_digit = true;
      if (count == 0 && c == '0') {
        if (point) --exponent;
      } else if (count < number_scan::max_significant) {
        scan.digits[count++] = c;
        if (point) --exponent;
      } else if (!point) {
        ++exponent;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any_digit) return false;
  if (i < text.size()) {
    switch (text[i]) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
      case '.':
      case 'E':
      case 'e':
      case 'D':
      case 'd':
      case '#':
      case '!':
      case '%':
      case '&': return false;
      default: break;
    }
  }
  scan.kind = number_scan::form::decimal;
  scan.end = i;
  scan.digit_count = count;
  scan.exponent = exponent;
  scan.has_point = point;
  return true;
}

number_scan scan_from(std::string_view text, bool plain_shortcut) {
  number_scan scan;
  std::size_t i = 0;
  while (i < text.size() && is_leading_blank(text[i])) ++i;
  scan.end = i;
  if (i < text.size() && text[i] == '&') {
    scan_radix(text, i, scan);
  } else if (!plain_shortcut || !scan_plain_decimal(text, i, scan)) {
    scan = number_scan{};
    scan.end = i;
    decimal_scanner(text, i, scan).run();
  }
  return scan;
}

}  // namespace

number_scan scan_number(std::string_view text) { return scan_from(text, true); }
number_scan scan_number_in_full(std::string_view text) { return scan_from(text, false); }

}  // namespace quorvel::textio
