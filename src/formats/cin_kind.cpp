// CDOT WinCOGO CIN files in the table: told by their first line, read by
// the menu's own CIN import and written as the menu's export writes them,
// a Store line a point:
//
//    Set Units Feet
//    Store 101 5000.25 4000.5 100.2 *CURB* /

#include "cin/cin_lines.hpp"
#include "cin/cin_names.hpp"
#include "cin/cin_to_pts_job.hpp"
#include "cin/pts_to_cin_job.hpp"
#include "formats/menu_kinds.hpp"
#include "formats/writing.hpp"

namespace quorvel::formats {

namespace {

// Connects CIN files to the format table in two ways. The menu operations run the CIN import and
// export between named files on the job's disk; the stream functions serve a byte source or sink,
// reading by way of a temporary PTS file and writing one Store line a point. Both readers share
// cin::write_pts_from_cin, so a change there alters both.
std::string pts_of_cin(std::string_view name) { return cin::name_with_extension(name, "PTS"); }
std::string cin_of_pts(std::string_view name) { return cin::name_with_extension(name, "CIN"); }

std::optional<core::failure> run_import(const menu_job& job) {
  passing_progress<core::line_listener> told(job.listener);
  return failed_if(cin::write_pts_from_cin(job.disk, job.source, job.output, told).failure);
}

std::optional<core::failure> run_export(const menu_job& job) {
  passing_progress<core::line_listener> told(job.listener);
  return failed_if(cin::write_cin_file(job.disk, job.source, job.output, told).failure);
}

// Collects text in out_ and passes it to the sink in portions. The options are held by reference
// and must outlive the object.
class cin_sink final : public point_sink {
 public:
  cin_sink(textio::byte_sink& sink, const write_options& options) : out_(sink), options_(options) {
    // Written on construction, so a file without points still has its units line.
    out_.text.append(" Set Units Feet\r\n");
  }
  void take(std::span<point> block, const stream_facts&) override {
    for (const point& p : block) {
      out_.text.append(cin::store_line(point_column(p, options_),
                                       coordinate_text(p.northing, p.decimals.northing),
                                       coordinate_text(p.easting, p.decimals.easting),
                                       elevation_text(p), description_column(p, options_)));
      out_.text.append("\r\n");
      // Checked after each point, which keeps the held text small however large the block is.
      out_.hand_on_if_full();
    }
  }
  // Hands on what is left since the last full portion; without this call the end of the file would
  // be lost.
  void finish(const stream_facts&) override { out_.hand_on(); }

 private:
  text_out out_;
  const write_options& options_;
};

}  // namespace

// Either command is enough, since a file may start with a point and no units line. The blank after
// "Store" keeps longer words such as "Stored" out.
bool is_cin(std::string_view first_bytes) {
  const std::string_view line = first_text_line(first_bytes);
  return line.starts_with("Set Units") || line.starts_with("Store ");
}

// The import works on a disk with names, so the source is placed in a job folder, converted there
// to job.pts, and the points are read from that. The folder must live until give_points returns.
std::optional<core::failure> stream_cin(byte_source& source, const read_options&,
                                        point_stream& out) {
  job_folder folder(source, "in/job.cin");
  passing_progress<core::line_listener> told(out.listener());
  const auto r = cin::write_pts_from_cin(folder.disk(), "in/job.cin", "job.pts", told);
  // Leaves before give_points, so a failed conversion gives no points, not even those already in
  // job.pts.
  if (r.failure) return refusal_of(*r.failure);
  return folder.give_points("job.pts", out);
}

writer_made cin_writer(textio::byte_sink& sink, const write_options& options) {
  return {std::make_unique<cin_sink>(sink, options)};
}

const menu_operation cin_import{pts_of_cin, run_import};
const menu_operation cin_export{cin_of_pts, run_export};

}  // namespace quorvel::formats
