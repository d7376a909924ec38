/*
 * Lets a job work on names in memory while its source and outputs lead to real files. routed()
 * decides for each path: the source, an output or a relative of one beside it, or else memory.
 * Finished outputs are not put under their real names at once; they wait under temporaries listed
 * in waiting_, and where() makes the job see them as if in place. put_outputs_in_place then
 * renames them, and whatever still waits at destruction is removed. Routes must be set before the
 * job opens its files.
 */
#include "cli/work_file_system.hpp"

#include <cerrno>
#include <utility>

#include "platform/dos_names.hpp"
#include "textio/text_files.hpp"

namespace quorvel::cli {

namespace {

// A path as the memory keys it: "./out//a.pts" -> "out/a.pts".
std::string key_of(const std::filesystem::path& path) {
  std::string k = path.lexically_normal().generic_string();
  if (k.starts_with("./")) k.erase(0, 2);
  // The current folder becomes the empty key, which is also what parent_of gives for a name
  // without a slash, so the two compare equal.
  if (k == ".") k.clear();
  while (!k.empty() && k.back() == '/') k.pop_back();
  return k;
}

std::string parent_of(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(key.substr(0, slash));
}

std::string leaf_of(std::string_view key) {
  const std::size_t slash = key.rfind('/');
  return std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
}

}  // namespace

work_file_system::~work_file_system() { drop_outputs(); }

void work_file_system::route_source(std::string work, std::filesystem::path real,
                                    std::string bytes) {
  source_ = {key_of(work), std::move(real)};
  source_bytes_ = std::move(bytes);
  has_source_ = true;
}

void work_file_system::route_output(std::string work, std::filesystem::path real) {
  outputs_.push_back({key_of(work), std::move(real)});
}

// The source is matched first and exactly, so a path that is both source and output is taken as
// the source. Folders of outputs are matched without regard to case.
work_file_system::routed_place work_file_system::routed(const std::filesystem::path& path) {
  const std::string key = key_of(path);
  if (has_source_ && key == source_.work) return {{&real_, source_.real}};
  const std::string parent = parent_of(key), leaf = leaf_of(key);
  for (const route& r : outputs_) {
    if (!platform::same_name_ignoring_case(parent, parent_of(r.work))) continue;
    const std::string target_leaf = leaf_of(r.work);
    if (leaf == target_leaf) return {{&real_, r.real}, true};
    // A case variant of the output, or a temporary of it, beside it.
    if (platform::same_name_ignoring_case(leaf, target_leaf))
      return {{&real_, r.real.parent_path() / leaf}, true};
    // Not flagged as an output: a temporary is opened, renamed and removed directly on the real
    // disk, and only the name it is renamed to is held back.
    if (textio::is_temporary_name_of(leaf, target_leaf))
      return {{&real_, r.real.parent_path() / leaf}};
  }
  return {{&memory_, path}};
}

work_file_system::waiting* work_file_system::waiting_at(const std::filesystem::path& real) {
  for (waiting& w : waiting_)
    if (w.real == real) return &w;
  return nullptr;
}

forwarding_file_system::place work_file_system::where(const std::filesystem::path& path) {
  routed_place r = routed(path);
  // An output waiting is at its name, as far as the job can tell.
  if (r.output)
    if (const waiting* w = waiting_at(r.at.path)) return {&real_, w->temporary};
  return r.at;
}

int work_file_system::open(const std::filesystem::path& p, platform::open_intent intent,
                           unsigned permissions, platform::file_handle& handle) {
  const routed_place r = routed(p);
  // Only the creation of a new output is diverted; opening an existing one, or one already
  // waiting, takes the ordinary way.
  const bool makes_new = intent == platform::open_intent::create_new ||
                         intent == platform::open_intent::create_new_update;
  if (!r.output || !makes_new || waiting_at(r.at.path))
    return forwarding_file_system::open(p, intent, permissions, handle);
  // The new file of an append: made under a temporary of its own, to take
  // its name once the conversion is done.
  if (real_.name_status(r.at.path).known) return EEXIST;
  // A temporary name already taken is tried again under a new tag, up to 101 attempts in all (0 to
  // 100); any other error ends the loop at once.
  for (int attempt = 0;; ++attempt) {
    const std::filesystem::path temporary =
        r.at.path.parent_path() /
        textio::temporary_name_of(r.at.path.filename().string(), real_.temporary_tag());
    const int err =
        open_at({&real_, temporary}, platform::open_intent::create_temporary, permissions, handle);
    if (err == 0) {
      // The false makes the later move refuse a file that has appeared at the real name meanwhile.
      waiting_.push_back({r.at.path, temporary, false});
      return 0;
    }
    if (err != EEXIST || attempt >= 100) return err;
  }
}

// Stands in for both renames: when a real file is moved to an output's name, the move is only
// noted and reported as done. Other moves are passed on unchanged.
int work_file_system::hold_back(const std::filesystem::path& from, const std::filesystem::path& to,
                                bool replaces) {
  const place a = where(from);
  const routed_place b = routed(to);
  if (a.fs != &real_ || !b.output)
    return replaces ? forwarding_file_system::rename(from, to)
                    : forwarding_file_system::rename_new(from, to);
  if (waiting* w = waiting_at(b.at.path)) {
    // Made again: the new file waits in the place of the first.
    if (!replaces) return EEXIST;
    // The entry and its replaces flag stay as they were; only the bytes under its temporary
    // change.
    return real_.rename(a.path, w->temporary);
  }
  waiting_.push_back({b.at.path, a.path, replaces});
  return 0;
}

int work_file_system::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return hold_back(from, to, true);
}

int work_file_system::rename_new(const std::filesystem::path& from,
                                 const std::filesystem::path& to) {
  return hold_back(from, to, false);
}

int work_file_system::remove(const std::filesystem::path& p) {
  const routed_place r = routed(p);
  if (r.output) {
    // Removing an output that waits deletes its temporary and forgets the entry; a file already at
    // the real name is left untouched.
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
      if (it->real != r.at.path) continue;
      const int err = real_.remove(it->temporary);
      waiting_.erase(it);
      return err;
    }
  }
  return forwarding_file_system::remove(p);
}

std::optional<textio::file_error> work_file_system::put_outputs_in_place() {
  // Emptied first, so that after a success the destructor finds nothing to remove.
  std::vector<waiting> all = std::exchange(waiting_, {});
  for (std::size_t i = 0; i < all.size(); ++i) {
    const waiting& w = all[i];
    // Overwriting needs both the overall setting and an entry made by a replacing rename;
    // otherwise a file at the real name makes the move fail.
    const int err = replacing_ && w.replaces ? real_.rename(w.temporary, w.real)
                                             : real_.rename_new(w.temporary, w.real);
    if (err == 0) continue;
    // Entries before i are already in place and stay. With three waiting and a failure at index 1,
    // the first is kept, and the temporaries of the second and third are removed.
    waiting_.assign(all.begin() + static_cast<std::ptrdiff_t>(i), all.end());
    drop_outputs();
    return textio::error_from_errno(err, w.real.string(), textio::file_step::replace);
  }
  return std::nullopt;
}

void work_file_system::drop_outputs() noexcept {
  // Results are ignored, as the destructor runs this too and has nobody to tell.
  for (const waiting& w : waiting_) real_.remove(w.temporary);
  waiting_.clear();
}

std::vector<std::string> work_file_system::folder_names(const std::filesystem::path& folder) {
  std::vector<std::string> names = memory_.folder_names(folder);
  // The real names that the case of an output's name may lead to.
  const std::string key = key_of(folder);
  // Outputs live outside the memory, so their real names are added here: for an output
  // "out/site.dxf", a "SITE.DXF" on disk is listed too, and a job that looks names up by case can
  // find it.
  for (const route& r : outputs_) {
    if (!platform::same_name_ignoring_case(key, parent_of(r.work))) continue;
    for (std::string& name : real_.names_like(r.real.parent_path(), leaf_of(r.work)))
      if (platform::same_name_ignoring_case(name, leaf_of(r.work))) names.push_back(name);
  }
  return names;
}

int work_file_system::read_whole(const std::filesystem::path& p, std::string& bytes) {
  // The bytes held are handed over once and are gone afterwards, so a second read of the source
  // goes through the forwarding call instead.
  if (has_source_ && !source_taken_ && key_of(p) == source_.work) {
    bytes = std::move(source_bytes_);  // a large drawing is not copied again
    source_bytes_.clear();
    source_taken_ = true;
    return 0;
  }
  return forwarding_file_system::read_whole(p, bytes);
}

}  // namespace quorvel::cli
