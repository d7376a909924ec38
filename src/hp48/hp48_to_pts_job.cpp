#include "hp48/hp48_to_pts_job.hpp"

#include <string>
#include <utility>
#include <vector>

#include "hp48/hp48_names.hpp"
#include "hp48/listing_objects.hpp"
#include "textio/text_files.hpp"

namespace quorvel::hp48 {

namespace {

constexpr std::string_view cut_file_name = "ordersrc2";
constexpr std::string_view index_file_name = "index.num";

// A work file is removed at the end, but never when it is the listing
// itself (a listing called "index.num" stays); one that cannot be removed
// is left where it is.
void remove_work_file(textio::disk& disk, std::string_view name, std::string_view listing) {
  if (textio::same_file(disk, name, listing)) return;
  try {
    textio::delete_file(disk, name);
  } catch (const textio::file_failure&) {
  }
}

// The header lines, read from the listing and written to the work file as
// they are read; the text of the work file so far.
std::string copy_header(textio::input_text& listing, textio::output_file& cut,
                        std::string& last_line) {
  std::string cut_text;
  for (int i = 0; i < 2; ++i) {
    last_line = listing.read_line();
    cut.write(last_line);
    cut.write("\r\n");
    cut_text.append(last_line).append("\r\n");
  }
  return cut_text;
}

// The output in order: each number reached, then each line.
void write_ordered_points(textio::disk& disk, std::string_view output,
                          const std::vector<listed_point>& points, pts_listener& listener) {
  textio::output_file out = textio::create_output(disk, output);
  for (const listed_point& p : points) listener.reordering(p.number);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i % core::records_between_progress == 0) listener.progress(i, points.size());
    core::write_line(out, listener, points[i].line);
  }
  out.commit();
}

// The objects after the header cut, read back and written in order; the
// work file is put in place once the listing is cut.
std::vector<listed_point> convert_objects(textio::disk& disk, textio::input_text& listing,
                                          textio::output_file& cut, std::string cut_text,
                                          std::string last_line, std::string_view output,
                                          numbering& numbers, pts_listener& listener) {
  cut_listing_objects(listing, cut_text, std::move(last_line), listener);
  cut.commit();
  textio::input_text cut_back = textio::text_in_memory(cut_file_name, std::move(cut_text));
  std::vector<listed_point> points = read_listed_points(cut_back, numbers, listener);
  order_points(points, listener);
  write_ordered_points(disk, output, points, listener);
  return points;
}

}  // namespace

pts_result write_pts_from_listing(textio::disk& disk, std::string_view listing_name,
                                  std::string_view output, float beginning,
                                  pts_listener& listener) {
  numbering numbers;
  if (beginning > 0) {
    numbers.renumber = true;
    numbers.counter = beginning - 1.0f;
  }
  pts_result result;
  try {
    textio::input_text listing = textio::open_input(disk, listing_name);
    textio::output_file cut = textio::create_output(disk, cut_file_name);
    std::string cut_text, last_line;
    try {
      cut_text = copy_header(listing, cut, last_line);
    } catch (const textio::file_failure& f) {
      result.failure = core::end_work_file_after(cut, f.error());
      return result;
    }
    try {
      result.report = report_for(convert_objects(disk, listing, cut, std::move(cut_text),
                                                 std::move(last_line), output, numbers, listener));
    } catch (const textio::file_failure& f) {
      result.failure = f.error();
    } catch (...) {
      // Stopped by the listener (a signal): the work file goes as after a
      // failure, the output was dropped on the way.
      remove_work_file(disk, cut_file_name, listing_name);
      throw;
    }
  } catch (const textio::file_failure& f) {
    result.failure = f.error();
    return result;
  }
  // Every file is closed by now.
  if (result.failure) {
    remove_work_file(disk, cut_file_name, listing_name);
    return result;
  }
  remove_work_file(disk, index_file_name, listing_name);
  remove_work_file(disk, reorder_copy_name(output), listing_name);
  remove_work_file(disk, cut_file_name, listing_name);
  return result;
}

}  // namespace quorvel::hp48
