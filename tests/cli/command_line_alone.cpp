// The command line linked with its own libraries alone: the jobs of the
// operations and the formats, no dialog and no shell. It links only while
// nothing the command line reaches calls a dialog; it then converts the
// example's points to an HP48 listing and a DXF drawing in memory, the
// menu's own jobs, and ends with status 0 when both are written.

#include <iostream>
#include <sstream>
#include <string>

#include "cli/command_line.hpp"
#include "platform/memory_file_system.hpp"

int main() {
  using namespace quorvel;
  platform::memory_file_system fs;
  fs.add_file("site.pts", "1,5000,4000,100,CURB\r\n2,5010,4000,101,CURB\r\n");
  std::istringstream in;
  std::ostringstream out, err;
  cli::environment env{fs, in, out, err};
  for (const char* kind : {"hp48", "dxf"}) {
    const int status = cli::run_command_line({"convert", "site.pts", "--to", kind, "-q"}, env);
    if (status != cli::status_done) {
      std::cerr << "convert --to " << kind << ": status " << status << ": " << err.str();
      return 1;
    }
  }
  if (!fs.contents("SITE.H48") || !fs.contents("site.DXF")) {
    std::cerr << "no output:";
    for (const std::string& name : fs.all_names()) std::cerr << " " << name;
    std::cerr << "\n";
    return 1;
  }
  return 0;
}
