// The command line's arguments, parsed by CLI11 and run, over a folder in
// memory that holds one file of each kind the menu converts and a
// Layers.Dat. The input up to its first NUL is the arguments, one a line;
// the rest is the file "f" (any kind, told by its content or --from) and
// standard input. Every run ends
// with a status of 0, 1 or 2 and a message for each failure, no exception
// escapes, no file is left open, no temporary is left, and the sources of
// the folder are never changed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.hpp"
#include "platform/memory_file_system.hpp"

namespace {

using namespace quorvel;

constexpr std::pair<std::string_view, std::string_view> sources[] = {
    {"site.pts", "1,5000,5000,100,STA\r\n2,5100,5000,100,BS\r\n3,5000,5100,99.5,CURB\r\n"},
    {"job.sdr",
     "08KI1   5000      5000      100       CP\r\n02TP1   5000      5000      100   "
     "    1.5       STA\r\n07TP1   2   0         0\r\n09F11   5   50        90        "
     "45        CURB&.5\r\n"},
    {"job.crd",
     "HEADER\r\n@D         7                                   5000.000    4000.000"
     "     100.00 \r\n@N         IP\r\n\r\n"},
    {"road.cin", " Set Units Feet\r\n Store 7 5000 4000 100 *IP* /\r\n"},
    {"JOB.H48", "%%HP: T(1)A(D)F(.);\r\nDIR\r\n P7\r\n{ 5000 4000 100 IP }\r\nEND\r\n"},
    {"plan.dxf",
     "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n 10\r\n4000\r\n 20\r\n"
     "5000\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
    // The layers of the drawings and the code table of --linework.
    {"Layers.Dat", "CURB               03        DASHED\r\nSTA                01\r\n"},
};

// A broken rule: said, with what the command line said, then the crash.
[[noreturn]] void broken(const char* rule, const std::string& said) {
  std::fprintf(stderr, "broken: %s\n%s\n", rule, said.c_str());
  __builtin_trap();
}

std::vector<std::string> arguments_of(std::string_view text) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    arguments.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::vector<std::string> arguments = arguments_of(input.substr(0, nul));
  const std::string file(nul == std::string_view::npos ? std::string_view()
                                                       : input.substr(nul + 1));
  if (arguments.size() > 64) return 0;

  platform::memory_file_system fs;
  for (const auto& [name, bytes] : sources) fs.add_file(name, bytes);
  fs.add_file("f", file);
  fs.add_folder("d");
  std::istringstream in(file);
  std::ostringstream out, err;
  cli::environment env{
      fs, in, out, err, true, [] { return platform::clock_reading{}; }, [] { return 0.0; }};
  const int status = cli::run_command_line(arguments, env);
  if (status < 0 || status > 2) broken("a status of 0, 1 or 2", err.str());
  if (status != 0 && err.str().empty() && out.str().empty()) broken("a failure said", "");
  if (fs.open_handles() != 0) broken("no file left open", err.str());
  for (const std::string& name : fs.all_names()) {
    const std::string leaf = name.substr(name.rfind('/') + 1);
    if (leaf.front() == '.' && leaf.ends_with(".tmp")) broken("no temporary left", name);
  }
  for (const auto& [name, bytes] : sources)
    if (fs.contents(name) != std::string(bytes)) {
      // Replacing a source is refused: it is open while its output is written.
      // Only --overwrite of another source's output may change one.
      if (std::find(arguments.begin(), arguments.end(), "--overwrite") == arguments.end())
        broken("the sources as they were", std::string(name));
    }
  return 0;
}
