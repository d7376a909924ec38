// HP48 directory listings in the table: told by their "%%HP:" header, read
// by the menu's own import (sorted by number, or renumbered from
// --first-number) and written as the menu's export writes them, an object
// a point named by its number:
//
//   %%HP: T(1)A(D)F(.);
//   DIR
//    P101
//   { 5000.25 4000.5 100.2 CURB }
//   END
//
// The import reads a name's number back from it, so a point id that is no
// number cannot be kept in the name: --keep-ids is refused for such a point.

#include "formats/menu_kinds.hpp"
#include "formats/writing.hpp"
#include "hp48/hp48_names.hpp"
#include "hp48/hp48_to_pts_job.hpp"
#include "hp48/pts_to_hp48_job.hpp"

namespace quorvel::formats {

namespace {

constexpr std::string_view human_name = "HP48 directory listing";

std::string pts_of_listing(std::string_view name) { return hp48::pts_name_for_listing(name); }
std::string listing_of_pts(std::string_view name) { return hp48::listing_name_for_pts(name); }

std::optional<core::failure> run_import(const menu_job& job) {
  const std::optional<float> first = first_number_single(job.read);
  if (!first)
    return core::usage_failure("convert: " +
                               first_number_beyond(job.read, human_name, "single precision"));
  passing_progress<hp48::pts_listener> told(job.listener);
  return failed_if(
      hp48::write_pts_from_listing(job.disk, job.source, job.output, *first, told).failure);
}

std::optional<core::failure> run_export(const menu_job& job) {
  passing_progress<hp48::listing_listener> told(job.listener);
  return failed_if(hp48::write_hp48_listing(job.disk, job.source, job.output, told).failure);
}

class hp48_sink final : public point_sink {
 public:
  hp48_sink(textio::byte_sink& sink, const write_options& options) : out_(sink), options_(options) {
    out_.text.append("%%HP: T(1)A(D)F(.);\r\nDIR\r\n");
  }
  void take(std::span<point> block, const stream_facts&) override {
    std::string& out = out_.text;
    for (const point& p : block) {
      if (options_.keep_ids && id_is_named(p) && !p.id.empty())
        throw write_refusal("an HP48 listing names its points by number: point " + p.id +
                            " cannot keep its id (leave out --keep-ids)");
      out.append(" P").append(p.number).append("\r\n{ ");
      out.append(coordinate_text(p.northing, p.decimals.northing)).append(" ");
      out.append(coordinate_text(p.easting, p.decimals.easting)).append(" ");
      out.append(elevation_text(p)).append(" ");
      out.append(description_column(p, options_)).append(" }\r\n");
      out_.hand_on_if_full();
    }
  }
  void finish(const stream_facts&) override {
    out_.text.append("END\r\n");
    out_.hand_on();
  }

 private:
  text_out out_;
  const write_options& options_;
};

}  // namespace

bool is_hp48(std::string_view first_bytes) {
  return first_text_line(first_bytes).starts_with("%%HP:");
}

std::optional<core::failure> stream_hp48(byte_source& source, const read_options& options,
                                         point_stream& out) {
  const std::optional<float> first = first_number_single(options);
  if (!first)
    return core::usage_failure(first_number_beyond(options, human_name, "single precision"));
  job_folder folder(source, "in/job.h48");
  passing_progress<hp48::pts_listener> told(out.listener());
  const auto r = hp48::write_pts_from_listing(folder.disk(), "in/job.h48", "job.pts", *first, told);
  if (r.failure) return refusal_of(*r.failure);
  return folder.give_points("job.pts", out);
}

writer_made hp48_writer(textio::byte_sink& sink, const write_options& options) {
  return {std::make_unique<hp48_sink>(sink, options)};
}

const menu_operation hp48_import{pts_of_listing, run_import};
const menu_operation hp48_export{listing_of_pts, run_export};

}  // namespace quorvel::formats
