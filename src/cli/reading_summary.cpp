/*
 * Turns a read_report into words for the user: the summary line of a reading, or the failure that
 * stops it. Both entry points use the same helpers, so skipped records read alike in either. The
 * optional parts that report_words joins begin with "; ", so they can follow whatever stands
 * before them.
 */
#include "cli/reading_summary.hpp"

#include <cstdio>

namespace quorvel::cli {

namespace {

// "1 point", "105 points"; "1 setup"...
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string metres(double d) {
  // Three decimals, so 0.5 becomes 0.500; snprintf stays within the buffer by cutting a longer
  // text.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", d);
  return text;
}

// "line 14 (BP, a GPS base)", "lines 3, 5 and 9 (SS without a distance)",
// "lines 3, 5, ... 30 and 32 more (SS without a distance)".
std::string kind_of_skipped(const formats::skipped_records& s) {
  std::string text = s.lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if (i > 0) text += i + 1 == s.lines.size() && s.count == s.lines.size() ? " and " : ", ";
    text += std::to_string(s.lines[i]);
  }
  if (s.count > s.lines.size())
    text += " and " + std::to_string(s.count - s.lines.size()) + " more";
  return text + " (" + s.what + ")";
}

std::string skipped_words(const formats::read_report& r) {
  std::string text = "skipped " + counted(r.skipped_count(), "record", "records") + ": ";
  for (std::size_t i = 0; i < r.skipped.size(); ++i)
    text += (i ? ", " : "") + kind_of_skipped(r.skipped[i]);
  return text;
}

// The repeated points, each kind said once.
std::string repeats_words(const points::repeat_report& r) {
  std::string text;
  // A count of zero adds nothing, so a reading without repeats gives an empty text.
  if (r.averaged)
    text += "; " + counted(r.averaged, "repeated shot", "repeated shots") + " averaged";
  if (r.kept_apart)
    text += "; " + counted(r.kept_apart, "shot", "shots") + " too far from the mean of " +
            (r.kept_apart == 1 ? "its" : "their") + " setup kept apart (" + r.apart_id +
            " at line " + std::to_string(r.apart_line) + ", " + metres(r.apart_distance) +
            " from it)";
  if (r.kept_first)
    text += "; " + counted(r.kept_first, "point", "points") +
            " given again, the first value kept (the largest difference: " + r.largest_id +
            " at line " + std::to_string(r.largest_line) + ", " + metres(r.largest_difference) +
            " apart)";
  return text;
}

// What the reading met besides its points: skipped, repeated, unplaced, notes.
std::string report_words(const formats::read_report& r) {
  std::string text;
  if (!r.skipped.empty()) text += "; " + skipped_words(r);
  text += repeats_words(r.repeats);
  for (const std::string& u : r.unplaced) text += "; " + u;
  for (const std::string& n : r.notes) text += "; " + n;
  return text;
}

}  // namespace

std::string reading_summary(std::string_view source, std::size_t points,
                            const formats::read_report& r) {
  std::string text = std::string(source) + ": " + counted(points, "point", "points");
  // Without setups the words are left out, rather than saying "from 0 setups".
  if (r.setups) text += " from " + counted(r.setups, "setup", "setups");
  return text + report_words(r);
}

std::optional<failure> reading_failure(std::string_view source, std::size_t points,
                                       const formats::read_report& r, bool strict) {
  const auto refused_file = [&](std::string why) {
    return file_failed({std::string(source), textio::file_step::read,
                        textio::file_cause::bad_record, std::move(why)});
  };
  // Tested before strict, so a reading without points fails either way, with the report's words as
  // its reason.
  if (points == 0) return refused_file("holds no point" + report_words(r));
  // Repeated points and notes do not fail a strict reading.
  if (!strict || (r.skipped.empty() && r.unplaced.empty())) return std::nullopt;
  std::string words;
  if (!r.skipped.empty()) words = skipped_words(r);
  // The separator is left out when nothing was skipped, so the reason does not begin with "; ".
  for (const std::string& u : r.unplaced) words += (words.empty() ? "" : "; ") + u;
  return refused_file("--strict: " + words);
}

}  // namespace quorvel::cli
