#include "cli/work_file_system.hpp"

#include <cerrno>

#include "platform/dos_names.hpp"

namespace quorvel::cli {

namespace {

// A path as the memory keys it: "./out//a.pts" -> "out/a.pts".
std::string key_of(const std::filesystem::path& path) {
  std::string k = path.lexically_normal().generic_string();
  if (k.starts_with("./")) k.erase(0, 2);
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

// ".site.pts.4242.tmp", ".SITE.pts.4242-1.tmp": a temporary of site.pts or
// of a case variant of it, as the file objects name them (the name cut at
// 200 characters).
bool is_temporary_of(std::string_view leaf, std::string_view target_leaf) {
  if (!leaf.starts_with('.') || !leaf.ends_with(".tmp")) return false;
  const std::size_t tag = leaf.rfind('.', leaf.size() - 5);
  if (tag == std::string_view::npos || tag < 2) return false;
  const std::string_view name = leaf.substr(1, tag - 1);
  return platform::same_name_ignoring_case(
      name, name.size() == 200 ? target_leaf.substr(0, 200) : target_leaf);
}

}  // namespace

void work_file_system::route_source(std::string work, std::filesystem::path real,
                                    std::string bytes) {
  source_ = {key_of(work), std::move(real)};
  source_bytes_ = std::move(bytes);
  has_source_ = true;
}

void work_file_system::route_output(std::string work, std::filesystem::path real) {
  outputs_.push_back({key_of(work), std::move(real)});
}

forwarding_file_system::place work_file_system::where(const std::filesystem::path& path) {
  const std::string key = key_of(path);
  if (has_source_ && key == source_.work) return {&real_, source_.real};
  const std::string parent = parent_of(key), leaf = leaf_of(key);
  for (const route& r : outputs_) {
    if (!platform::same_name_ignoring_case(parent, parent_of(r.work))) continue;
    const std::string target_leaf = leaf_of(r.work);
    if (leaf == target_leaf) return {&real_, r.real};
    // A case variant of the output, or a temporary of it, beside it.
    if (platform::same_name_ignoring_case(leaf, target_leaf) || is_temporary_of(leaf, target_leaf))
      return {&real_, r.real.parent_path() / leaf};
  }
  return {&memory_, path};
}

std::filesystem::path work_file_system::link_target(const std::filesystem::path& p) {
  const place at = where(p);
  if (at.fs == &memory_) return memory_.link_target(p);
  const std::filesystem::path target = real_.link_target(at.path);
  if (target == at.path) return p;
  // A link to the output elsewhere: the file it names is written, beside it.
  std::string work = parent_of(key_of(p));
  work += (work.empty() ? "" : "/") + std::string("\x01link") + std::to_string(outputs_.size()) +
          "\x01" + target.filename().string();
  outputs_.push_back({key_of(work), target});
  return work;
}

std::vector<std::string> work_file_system::folder_names(const std::filesystem::path& folder) {
  std::vector<std::string> names = memory_.folder_names(folder);
  // The real names that the case of an output's name may lead to.
  const std::string key = key_of(folder);
  for (const route& r : outputs_) {
    if (!platform::same_name_ignoring_case(key, parent_of(r.work))) continue;
    for (std::string& name : real_.names_like(r.real.parent_path(), leaf_of(r.work)))
      if (platform::same_name_ignoring_case(name, leaf_of(r.work))) names.push_back(name);
  }
  return names;
}

int work_file_system::read_whole(const std::filesystem::path& p, std::string& bytes) {
  if (has_source_ && !source_taken_ && key_of(p) == source_.work) {
    bytes = std::move(source_bytes_);  // a large drawing is not copied again
    source_bytes_.clear();
    source_taken_ = true;
    return 0;
  }
  return forwarding_file_system::read_whole(p, bytes);
}

}  // namespace quorvel::cli
