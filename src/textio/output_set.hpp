#pragma once
// Outputs that a library writes itself, by name (GDAL's drivers: a
// GeoPackage; a Shapefile's .shp with its .shx, .dbf, .prj and .cpg), kept
// to the guarantees of the file objects (text_files.hpp):
//
// - The library writes each file under a temporary name beside its target,
//   one stem for all (".site.k3x9q2mf7a1c.tmp.shp", "....tmp.dbf", ...), so
//   that it names the companions from the first as it always does. On the
//   system's own files the temporaries are noted before the library makes
//   them, so that a signal takes them away (noted_temporaries.hpp).
// - A target is a name: the user's name in another case when one exists, a
//   symbolic link replaced as a link. None may be an open source (through a
//   link either: same_file), a folder, a device, or open already; on a disk
//   that replaces no file (disk::replaces_files), none may exist.
// - commit() puts them in place together once the library has closed them:
//   each one that replaces a file takes its owner, group and permissions
//   and is on the device first; a free name is taken only while it is free
//   (a file that appears there meanwhile stays); an old file is swapped out
//   (renameat2's exchange) rather than lost, so that a failure at any file
//   of the set puts every old one back. The old files are removed last; the
//   first file (the one a reader opens) takes its place last; a signal
//   meanwhile waits until every file is in place.
// - Destroyed without commit(): every temporary is removed, the old files
//   stay as they were.
//
//   output_set out(disk, {"site.shp", "site.shx", "site.dbf"});
//   gdal_writes(out.temporary(0));  // ".site.k3x9q2mf7a1c.tmp.shp" with its .shx and .dbf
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
  output_set(disk&, std::span<const std::string> names);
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
    platform::file_status named;      // the name itself, a link as a link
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
