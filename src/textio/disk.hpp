#pragma once
// What the files of a job are opened on: a file system, the files open on
// it now, and the outputs this program has written there. The menu keeps
// one for the whole session; the command line gives each job its own.
//
// The open files are kept so that an output is never its own source and
// never opened twice; the written outputs so that a file this program has
// just written (a work file cut again and again) is read back from memory
// and written over in place. Apart from these, every output put in place is
// known by its identity, size and time for as long as the disk lives, so
// that a file this program wrote and nobody changed since is replaced
// without a question: exporting again after an edit costs no key.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.hpp"

namespace quorvel::textio {

// A file as the file system knows it, whatever name reaches it.
struct file_identity {
  std::uint64_t device = 0, inode = 0;
  bool known = false;
  bool operator==(const file_identity&) const = default;
};

file_identity identity_from(const platform::file_status&);

// A file open in a job, as its object registers it with the disk.
struct open_entry {
  enum class use { input, output, append };
  use how = use::input;
  std::string name;                      // as given
  std::filesystem::path path;            // where it is (output: the target)
  file_identity identity;                // of the file on disk (output: of the file it replaces)
  const std::string* written = nullptr;  // output: what it holds so far, when kept whole
};

// An output this program has written, served to the next reading of the
// same unchanged file without reading the disk again.
struct written_text {
  file_identity identity;
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;
  std::string text;
};

// An output put in place, as the file system knew it then.
struct committed_output {
  file_identity identity;
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;
};

class disk {
 public:
  explicit disk(platform::file_system& fs) : fs_(&fs) {}
  disk(const disk&) = delete;
  disk& operator=(const disk&) = delete;

  platform::file_system& fs() const { return *fs_; }

  // Whether an output may take the place of something at its name (the
  // command line's --overwrite). Without, an output whose name is taken is
  // refused (name_taken), and one whose name was free takes it only while
  // it still is, as every new name does.
  bool replaces_files() const { return replaces_files_; }
  void set_replaces_files(bool replaces) { replaces_files_ = replaces; }

  // The files written so far become the user's: none is written over in
  // place or served from memory any more. The main menu's entry does it, so
  // that an operation's outputs are replaced only whole by the next one.
  void forget_written_files() { recent_.clear(); }
  // The text this program wrote to the file as it now stands, or nothing
  // when someone changed it since or it was never written here.
  const written_text* written_by_us(const platform::file_status&) const;
  void remember_written(const std::filesystem::path&, std::string text);

  // Whether the file as it now stands is one that this program put in place
  // through this disk, unchanged since. Never forgotten.
  bool committed_here(const platform::file_status&) const;
  void remember_committed(const std::filesystem::path&);

  // For the file objects.
  void register_open(open_entry*);
  void unregister_open(open_entry*);
  const std::vector<open_entry*>& open_files() const { return open_; }

 private:
  platform::file_system* fs_;
  bool replaces_files_ = true;
  std::vector<open_entry*> open_;
  std::vector<written_text> recent_;  // newest last
  std::vector<committed_output> committed_;
};

}  // namespace quorvel::textio
