#pragma once
// Outputs that a library writes itself, by name (GDAL's drivers: a
// GeoPackage; a Shapefile's .shp with its .shx, .dbf, .prj and .cpg), kept
// to the guarantees of the file objects (text_files.hpp):
//
// - The library writes each file under a temporary name beside its target,
//   one stem for all (".site.4242.tmp.shp", ".site.4242.tmp.dbf", ...), so
//   that it names the companions from the first as it always does. On the
//   system's own files the temporaries are noted before the library makes
//   them, so that a signal takes them away (noted_temporaries.hpp).
// - A target is a name: the user's name in another case when one exists,
//   a symbolic link replaced as a link. None may be an open source (through
//   a link either: same_file), a folder, a device, or open already; without
//   replace, none may exist.
// - commit() puts them in place together once the library has closed them:
//   each one that replaces a file takes its permissions and is on the
//   device first; an old file is swapped out rather than lost, so that a
//   failure at any file of the set puts every old one back and leaves the
//   set as it was; the old files are removed last. The first file (the one
//   a reader opens) takes its place last.
// - Destroyed without commit(): every temporary is removed, the old files
//   stay as they were.
//
//   output_set out(disk, {"site.shp", "site.shx", "site.dbf"}, true);
//   gdal_writes(out.temporary(0));  // ".site.4242.tmp.shp" with its .shx and .dbf
//   out.commit();                   // site.shp, site.shx and site.dbf, old or new, all together

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::textio {

class output_set {
 public:
  // The names in one folder, of one stem ("site.shp", "site.dbf"): the
  // first is the output, the others its companions. Throws file_failure
  // when one cannot be an output.
  output_set(disk&, std::span<const std::string> names, bool replace);
  output_set(const output_set&) = delete;
  output_set& operator=(const output_set&) = delete;
  ~output_set();  // without commit(): discarded

  // Where the library writes the file of names[i].
  const std::filesystem::path& temporary(std::size_t i) const { return files_.at(i).temporary; }
  // Puts every file in place, as said above; throws file_failure (the name
  // and why), after which every target is as it was.
  void commit();
  // Removes the temporaries: as the destructor does. Never fails.
  void discard() noexcept;

 private:
  struct file {
    std::string name;                 // as given
    std::filesystem::path target;     // the name it takes
    std::filesystem::path temporary;  // where it is written until then
    platform::file_status old;        // what stands at the target, its links followed
    bool replaces = false;            // a file stands at the target
    std::unique_ptr<open_entry> entry;
  };
  enum class placing { renamed, exchanged, replaced };
  struct placed {
    std::size_t index;
    placing how;
  };

  void prepare(file&);  // permissions and the device, before any file takes its place
  void put_back(const std::vector<placed>&) noexcept;

  disk* disk_;
  bool replace_;
  bool noted_ = false;  // the temporaries are noted for the signals
  std::vector<file> files_;
};

}  // namespace quorvel::textio
