/*
 * Recognises a file this program wrote by comparing identity, size and modification time with
 * those recorded when it was remembered; a difference in one of them means the entry no longer
 * applies. Texts are kept for a few files only, while committed outputs are recorded without a
 * limit. Both lists take only known statuses, so an unknown one matches nothing.
 */
#include "textio/disk.hpp"

#include <algorithm>

namespace quorvel::textio {

namespace {

constexpr std::size_t recent_limit = 4;

}  // namespace

file_identity identity_from(const platform::file_status& st) {
  if (!st.known) return {};
  return {st.device, st.inode, true};
}

const written_text* disk::written_by_us(const platform::file_status& st) const {
  for (const written_text& w : recent_)
    if (w.identity == identity_from(st) && w.size == st.size && w.modified_ns == st.modified_ns)
      return &w;
  return nullptr;
}

void disk::remember_written(const std::filesystem::path& path, std::string text) {
  platform::file_status st = fs_->status(path);
  if (!st.known) return;
  file_identity id = identity_from(st);
  // The file's old entry goes first, so rewriting one of four remembered files evicts none of the
  // others.
  std::erase_if(recent_, [&](const written_text& w) { return w.identity == id; });
  if (recent_.size() >= recent_limit) recent_.erase(recent_.begin());
  recent_.push_back({id, st.size, st.modified_ns, std::move(text)});
}

bool disk::committed_here(const platform::file_status& st) const {
  if (!st.known) return false;
  const file_identity id = identity_from(st);
  return std::any_of(committed_.begin(), committed_.end(), [&](const committed_output& c) {
    return c.identity == id && c.size == st.size && c.modified_ns == st.modified_ns;
  });
}

void disk::remember_committed(const std::filesystem::path& path) {
  platform::file_status st = fs_->status(path);
  if (!st.known) return;
  const file_identity id = identity_from(st);
  std::erase_if(committed_, [&](const committed_output& c) { return c.identity == id; });
  committed_.push_back({id, st.size, st.modified_ns});
}

// Only the pointer is kept: the entry must stay at its address until unregistered.
void disk::register_open(open_entry* entry) { open_.push_back(entry); }

void disk::unregister_open(open_entry* entry) { std::erase(open_, entry); }

}  // namespace quorvel::textio
