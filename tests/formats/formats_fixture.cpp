/*
 * Helpers the format tests share: they look up a kind by name and read or write through it, pick
 * points out of a result, and reduce an observation by hand to compare with the readers. Outside
 * programs go through one shell runner, which the check for a program's presence and the peer
 * reader's CSV both build on. A failed expectation here marks the test but does not stop it, so
 * the helpers still have to return something.
 */
#include "formats_fixture.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <numbers>
#include <sstream>

#include "support/headless_program.hpp"

namespace quorvel::formats::testing {

read_result read_as(std::string_view kind, std::string_view bytes, const read_options& options) {
  const format_kind* k = kind_named(kind);
  EXPECT_TRUE(k && k->read) << kind;
  return k ? read_bytes(*k, bytes, options) : read_result{};
}

std::string write_as(std::string_view kind, std::span<const point> points,
                     const write_options& options) {
  const format_kind* k = kind_named(kind);
  EXPECT_TRUE(k && k->write) << kind;
  // EXPECT_TRUE does not leave the function, so an unknown kind or one without a writer must
  // return here, before it is dereferenced.
  if (!k || !k->write) return {};
  write_result w = write_points(*k, points, options);
  EXPECT_TRUE(w.ok()) << core::failure_words(*w.failure);
  return w.text;
}

std::string pts_of(std::string_view kind, std::string_view bytes) {
  read_result r = read_as(kind, bytes);
  EXPECT_TRUE(r.ok()) << (r.failure ? core::failure_words(*r.failure) : "");
  return write_as("pts", r.points);
}

std::vector<point> named(const read_result& r, std::string_view id) {
  std::vector<point> found;
  for (const point& p : r.points)
    if (p.id == id) found.push_back(p);
  return found;
}

// Station 1000, 2000, 100 with heights 1.5 and 1.8, azimuth 180, zenith 85 and distance 10 gives a
// horizontal of 9.962, so northing 990.038, easting 2000 and elevation 100.572.
place hand_polar(place station, double instrument_height, double target_height, double azimuth,
                 double zenith, double slope_distance) {
  const double to_radians = std::numbers::pi / 180;
  const double horizontal = slope_distance * std::sin(zenith * to_radians);
  return {station.northing + horizontal * std::cos(azimuth * to_radians),
          station.easting + horizontal * std::sin(azimuth * to_radians),
          station.elevation + instrument_height - target_height +
              slope_distance * std::cos(zenith * to_radians)};
}

run_result run(const std::string& command) {
  run_result result;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  // A pipe that could not be opened leaves the status at its default of -1.
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
    result.output.append(buffer.data(), n);
  // Released first, so that the deleter does not close the pipe a second time; pclose waits for
  // the command and gives its status.
  const int status = pclose(pipe.release());
  // A command ended by a signal has no exit code and also counts as -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool have_program(const char* name) {
  return run(std::string("command -v ") + name + " >/dev/null 2>&1").status == 0;
}

std::vector<std::vector<std::string>> peer_rows(const std::filesystem::path& file,
                                                const char* format) {
  // A name of this process's own: tests of one sample run at once.
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() /
      ("quorvel-peer-" + std::to_string(::getpid()) + "-" + file.filename().string() + ".csv");
  const run_result r = run("totalopenstation-cli-parser -i '" + file.string() + "' -f " + format +
                           " -t csv -o '" + out.string() + "' --overwrite >/dev/null 2>&1");
  EXPECT_EQ(r.status, 0) << file;
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(quorvel::testing::read_file(out));
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::vector<std::string>& f = rows.emplace_back();
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) {
      // Only the outer quotes go: "12" with its quotes, four characters, becomes 12.
      if (cell.size() >= 2 && cell.front() == '"') cell = cell.substr(1, cell.size() - 2);
      f.push_back(cell);
    }
  }
  std::filesystem::remove(out);
  return rows;
}

std::filesystem::path field_samples() { return quorvel::testing::shared_samples("field"); }

}  // namespace quorvel::formats::testing
