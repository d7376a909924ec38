// The format readers on files of 100,000 observations (or points) in the
// record forms of the shared samples, each converted to PTS from file to
// file; against the peer reader (totalopenstation) on the same files, when
// QUORVEL_BENCH_PEER=1, and against cp of the same bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "formats/formats.hpp"
#include "formats/kinds.hpp"
#include "support/headless_program.hpp"

namespace {

constexpr int observations = 100000;

// Zero-padded digits of a value in units of the last digit: 13.825 m to
// 1 mm in 16 places -> "0000000000013825".
std::string padded(double value, double unit, int width) {
  char text[40];
  std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value / unit + 0.5));
  return text;
}

std::string fixed(double value, int decimals) {
  char text[40];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// DDD.MMSS of decimal degrees, to whole seconds.
std::string dms(double degrees) {
  const long seconds = std::lround(degrees * 3600);
  char text[40];
  std::snprintf(text, sizeof text, "%ld.%02ld%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

struct shots {
  std::mt19937 rng{229};
  std::uniform_real_distribution<double> distance{5, 500}, zenith{80, 100}, circle{0, 359.99};
};

// GSI-16 as the gurob sample: 11, 21, 22, 31, 51, 87, 88, DD.MMSS angles.
std::string gsi_file() {
  shots s;
  std::string f;
  for (int i = 0; i < observations; ++i) {
    const std::string hz = dms(s.circle(s.rng)), v = dms(s.zenith(s.rng));
    auto angle = [](const std::string& d) {
      const std::size_t point = d.find('.');
      return padded(std::stod(d.substr(0, point) + d.substr(point + 1) + "0"), 1, 16);
    };
    f += "*11" + padded(i % 9999 + 1, 1, 4) + "+" + padded(i + 2, 1, 16) + " 21.024+" + angle(hz) +
         " 22.024+" + angle(v) + " 31...0+" + padded(s.distance(s.rng), 0.001, 16) +
         " 51....+000000000017+000 87...0+0000000000001300 88...0+0000000000001324 \n";
  }
  return f;
}

// RW5 as the Leica1200 sample: LS and SS with notes.
std::string rw5_file() {
  shots s;
  std::string f =
      "JB,NMBENCH,DT07-22-2004,TM13:13:51\nMO,AD0,UN0,SF1.00000000,EC1,EO0.0,AU0\n"
      "OC,OP1,N 16556174.237,E 942130.662,EL 16.404\nBK,OP1,BP2,BS0.00000,BC0.00000\n";
  for (int i = 0; i < observations; ++i) {
    f += "LS,HI5.684,HR5.500\nSS,OP1,FP" + std::to_string(i + 3) + ",AR" + dms(s.circle(s.rng)) +
         ",ZE" + dms(s.zenith(s.rng)) + ",SD" + fixed(s.distance(s.rng), 4) + ",--FENCE1\n";
  }
  return f;
}

// Nikon RAW as its sample: the CO header, MP, ST, F1 and SS in gons.
std::string nikon_file() {
  shots s;
  std::string f =
      "CO,Nikon RAW data format V2.00\nCO,Dist Units: Metres\nCO,Angle Units: Gons\n"
      "CO,Coord Order: NEZ\nCO,HA Raw data: Azimuth\nMP,1,,0.000,0.000,0.000,ST\n"
      "ST,1,,,,1.430,0.0000,0.0000\nF1,,1.500,,0.0000,110.5344,13:47:08\n";
  for (int i = 0; i < observations; ++i)
    f += "SS," + std::to_string(i + 2) + ",1.500," + fixed(s.distance(s.rng), 3) + "," +
         fixed(s.circle(s.rng) / 0.9, 4) + "," + fixed(s.zenith(s.rng) / 0.9, 4) + ",14:00:04,P\n";
  return f;
}

// Topcon GTS as its sample: the packed stream in framed lines of 128.
std::string gts_file() {
  shots s;
  std::string stream = "_'_(_)1.540";
  for (int i = 0; i < observations; ++i)
    stream += "_+" + std::to_string(i + 1) + "_ ?+" + padded(s.distance(s.rng), 0.001, 8) + "m" +
              padded(s.zenith(s.rng) / 0.9, 0.0001, 7) + "+" +
              padded(s.circle(s.rng) / 0.9, 0.0001, 7) + "g+00043530t**+00+00111_*_,1.500";
  std::string f;
  for (std::size_t at = 0, n = 0; at < stream.size(); at += 128, ++n) {
    std::string line = stream.substr(at, 128);
    line.resize(128, ' ');
    f += "\x02" + line + std::to_string(n % 10) + "048\x03\n";
  }
  return f + "\x04\n";
}

std::string csv_file() {
  shots s;
  std::string f;
  for (int i = 0; i < observations; ++i)
    f += std::to_string(i + 1) + "," + fixed(5000 + s.distance(s.rng), 4) + "," +
         fixed(4000 + s.distance(s.rng), 4) + "," + fixed(s.zenith(s.rng), 3) + ",CURB\r\n";
  return f;
}

std::string landxml_file() {
  const quorvel::formats::read_result r = quorvel::formats::read_csv(csv_file(), {});
  return quorvel::formats::write_landxml(r.points, {}).text;
}

// The files, made once per run in a folder of their own, removed at its end.
struct job_folder {
  std::filesystem::path dir;
  job_folder() {
    std::random_device rd;
    dir =
        std::filesystem::temp_directory_path() / ("quorvel-formats-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    using quorvel::testing::write_file;
    write_file(dir / "job.gsi", gsi_file());
    write_file(dir / "job.rw5", rw5_file());
    write_file(dir / "job.raw", nikon_file());
    write_file(dir / "job.gts", gts_file());
    write_file(dir / "job.csv", csv_file());
    write_file(dir / "job.xml", landxml_file());
  }
  ~job_folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

const std::filesystem::path& jobs() {
  static const job_folder folder;
  return folder.dir;
}

struct bench_kind {
  const char* kind;
  const char* file;
  const char* peer_format;  // nullptr: the peer does not read it
};

constexpr bench_kind kinds[] = {{"gsi", "job.gsi", "leica_gsi"},
                                {"rw5", "job.rw5", "carlson_rw5"},
                                {"nikon", "job.raw", "nikon_raw_v200"},
                                {"gts", "job.gts", "topcon_gts"},
                                {"csv", "job.csv", nullptr},
                                {"landxml", "job.xml", nullptr}};

// A file read whole and written whole, as a command line does it.
std::string whole_file(const std::filesystem::path& path) {
  std::string bytes(std::filesystem::file_size(path), '\0');
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) {
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
  }
  return bytes;
}

void save_file(const std::filesystem::path& path, std::string_view bytes) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

// Read the file, convert, write the PTS file: what a conversion does.
void convert_to_pts(benchmark::State& state) {
  const bench_kind& k = kinds[state.range(0)];
  const std::filesystem::path source = jobs() / k.file, target = jobs() / "out.pts";
  const quorvel::formats::format_kind* kind = quorvel::formats::kind_named(k.kind);
  std::size_t points = 0;
  for (auto _ : state) {
    const std::string bytes = whole_file(source);
    const quorvel::formats::read_result r = quorvel::formats::read_bytes(*kind, bytes);
    points = r.points.size();
    save_file(target, quorvel::formats::write_pts(r.points, {}).text);
  }
  state.SetLabel(std::string(k.kind) + ", " + std::to_string(points) + " points");
  state.SetItemsProcessed(state.iterations() * observations);
}
BENCHMARK(convert_to_pts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer on the same file, writing CSV: slow, so only on request.
void peer_reader(benchmark::State& state) {
  const bench_kind& k = kinds[state.range(0)];
  state.SetLabel(k.kind);
  if (!k.peer_format || !std::getenv("QUORVEL_BENCH_PEER")) {
    state.SkipWithError("run with QUORVEL_BENCH_PEER=1 for the peer");
    return;
  }
  const std::string command = "totalopenstation-cli-parser -i " + (jobs() / k.file).string() +
                              " -f " + k.peer_format + " -t csv -o " +
                              (jobs() / "peer.csv").string() + " --overwrite >/dev/null 2>&1";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(peer_reader)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// The anchor: cp of the same bytes.
void copy_with_cp(benchmark::State& state) {
  const bench_kind& k = kinds[state.range(0)];
  state.SetLabel(k.kind);
  const std::string command = "cp " + (jobs() / k.file).string() + " " + (jobs() / "copy").string();
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(copy_with_cp)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
