/*
 * Runs one conversion from a point reader to a point writer, choosing where the bytes go: files
 * the writer makes by name, standard output, or an output file that is committed at the end. The
 * writer is wrapped by the coordinate transform before any point reaches it. Each failure,
 * returned or thrown, ends up in the result's failed field, and every early return comes before
 * the commit.
 */
#include "cli/stream_conversion.hpp"

#include "cli/reading_summary.hpp"

#include "formats/coordinate_transform.hpp"
#include "textio/byte_sink.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

namespace {

struct standard_output_failed {};

class stream_sink final : public textio::byte_sink {
 public:
  explicit stream_sink(std::ostream& out) : out_(out) {}
  void write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Thrown because write returns nothing: it unwinds the whole conversion, and run_stream_route
    // turns it into a failure.
    if (!out_) throw standard_output_failed{};
  }

 private:
  std::ostream& out_;
};

}  // namespace

stream_result run_stream_route(const stream_request& q) {
  stream_result result;
  try {
    textio::output_file file;
    std::unique_ptr<textio::byte_sink> sink;
    const std::vector<std::string> files = formats::output_files(q.to, q.output);
    if (q.to.write_files) {
      // Written by its writer, by name.
    } else if (q.output == "-") {
      sink = std::make_unique<stream_sink>(q.out);
    } else {
      file = textio::create_output(q.real, q.output);
      sink = std::make_unique<textio::output_file_sink>(file);
    }
    formats::writer_made made =
        formats::transformed(q.to.write_files ? q.to.write_files({&q.real, files}, q.options.write)
                                              : q.to.write(*sink, q.options.write),
                             q.options.write);
    if (!made.writer) {
      result.failed = core::named_after(*made.failure, q.source_shown);
      return result;
    }
    const formats::stream_outcome r =
        formats::convert_points(q.from, q.source, q.options.read, *made.writer, q.listener);
    // Copied before the failure is looked at, so that the caller has the count and the report of a
    // reading that broke off too.
    result.report = r.report;
    result.points = r.points;
    if (r.failure) {
      result.failed = core::named_after(*r.failure, q.source_shown);
      return result;
    }
    // No point, or with --strict a record skipped: the output is dropped.
    result.failed = reading_failure(q.source_shown, r.points, r.report, q.options.strict);
    if (result.failed) return result;
    // Open only when the output was created above; by name or on standard output there is nothing
    // to commit here.
    if (file.is_open()) file.commit();
    if (q.output == "-") {
      // Bytes may still sit in the stream's buffer, so a full disk or closed pipe can show only at
      // this flush.
      q.out.flush();
      if (!q.out) result.failed = file_failed(standard_output_failure());
    }
  } catch (const textio::file_failure& f) {
    result.failed = file_failed(f.error());
  } catch (const standard_output_failed&) {
    result.failed = file_failed(standard_output_failure());
  }
  return result;
}

}  // namespace quorvel::cli
