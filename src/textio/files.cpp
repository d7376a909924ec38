#include "textio/files.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/dos_names.hpp"
#include "textio/io_state.hpp"
#include "textio/errors.hpp"

namespace quorvel::textio {

namespace {

constexpr char ctrl_z = 26;

[[noreturn]] void fail(error_kind kind) { throw basic_error(kind); }

// How the system refused a name or a transfer.
error_kind kind_for_errno(int err) {
  switch (err) {
    case ENOENT: return error_kind::path_not_found;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return error_kind::bad_file_name;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY: return error_kind::access_denied;
    default: return error_kind::device_io;
  }
}

std::filesystem::path comparable(const std::filesystem::path& p) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(p, ec);
  auto c = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? absolute : c;
}

bool is_open_anywhere(const io_state& state, const std::filesystem::path& path) {
  for (const auto& [number, f] : state.files.open)
    if (f.path == path) return true;
  return false;
}

// The readable text of a file opened for input: up to a Ctrl-Z, NULs
// dropped; a file without any carriage return has its line feeds read as
// carriage return and line feed.
std::string readable_text(std::string raw) {
  if (auto z = raw.find(ctrl_z); z != std::string::npos) raw.resize(z);
  if (raw.find('\0') != std::string::npos) std::erase(raw, '\0');
  if (raw.find('\r') != std::string::npos) return raw;
  std::string text;
  text.reserve(raw.size() + raw.size() / 16);
  for (char c : raw) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

std::string load_whole(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) fail(error_kind::access_denied);
  std::ifstream in(path, std::ios::binary);
  if (!in) fail(kind_for_errno(errno));
  std::string raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) fail(error_kind::device_io);
  return raw;
}

std::FILE* open_stream(const std::filesystem::path& path, const char* how) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) fail(error_kind::access_denied);
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), how);
  if (f == nullptr) fail(kind_for_errno(errno));
  return f;
}

// Appending starts at the first Ctrl-Z of the last 128 bytes, overwriting it.
void drop_trailing_ctrl_z(const std::filesystem::path& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return;
  std::ifstream in(path, std::ios::binary);
  auto tail = std::min<std::uintmax_t>(size, 128);
  in.seekg(static_cast<std::streamoff>(size - tail));
  std::string last(static_cast<std::size_t>(tail), '\0');
  in.read(last.data(), static_cast<std::streamsize>(tail));
  if (auto z = last.find(ctrl_z); z != std::string::npos)
    std::filesystem::resize_file(path, size - tail + z, ec);
}

file_slot& file_in_mode(io_state& state, int number, std::initializer_list<file_mode> modes) {
  file_slot& f = file_for(state, number);
  for (file_mode m : modes)
    if (f.mode == m) return f;
  fail(error_kind::bad_file_name);
}

}  // namespace

void file_closer::operator()(std::FILE* f) const {
  if (f != nullptr) std::fclose(f);
}

void open_file(io_state& state, std::string_view name, int number, file_mode mode,
               int record_length) {
  if (number < 1 || number > 255) fail(error_kind::bad_file_name);
  if (state.files.open.count(number)) fail(error_kind::file_already_open);
  if (name.empty() || name.find('\0') != std::string_view::npos) fail(error_kind::bad_file_name);

  file_slot f;
  f.name = std::string(name);
  f.mode = mode;
  f.record_length = record_length > 0 ? record_length : 128;

  if (mode == file_mode::input) {
    auto existing = platform::find_existing(name);
    if (!existing) fail(error_kind::file_not_found);
    f.path = comparable(*existing);
    f.text = readable_text(load_whole(*existing));
  } else {
    auto target = platform::path_for_create(name);
    f.path = comparable(target);
    bool writes = mode == file_mode::output || mode == file_mode::append;
    if (writes && is_open_anywhere(state, f.path)) fail(error_kind::file_already_open);
    std::error_code ec;
    bool exists = std::filesystem::exists(target, ec);
    switch (mode) {
      case file_mode::output:
        f.stream.reset(open_stream(target, "wb"));
        break;
      case file_mode::append:
        if (exists) drop_trailing_ctrl_z(target);
        f.stream.reset(open_stream(target, "ab"));
        break;
      case file_mode::random:
        f.stream.reset(open_stream(target, exists ? "r+b" : "w+b"));
        break;
      case file_mode::binary:
        // Binary files are only read. One that may not be written (an
        // installed picture) opens for reading, as DOS tried read/write
        // first and then read only.
        if (exists) {
          std::FILE* update = std::fopen(target.c_str(), "r+b");
          f.stream.reset(update != nullptr ? update : open_stream(target, "rb"));
        } else {
          f.stream.reset(open_stream(target, "w+b"));
        }
        break;
      case file_mode::input:
        break;
    }
  }
  state.files.open.emplace(number, std::move(f));
}

void open_text(io_state& state, std::string_view name, int number, std::string text) {
  if (number < 1 || number > 255) fail(error_kind::bad_file_name);
  if (state.files.open.count(number)) fail(error_kind::file_already_open);
  file_slot f;
  f.name = std::string(name);
  f.mode = file_mode::input;
  f.text = readable_text(std::move(text));
  state.files.open.emplace(number, std::move(f));
}

void close_file(io_state& state, int number) { state.files.open.erase(number); }

void close_all_files(io_state& state) { state.files.open.clear(); }

file_slot& file_for(io_state& state, int number) {
  auto it = state.files.open.find(number);
  if (it == state.files.open.end()) fail(error_kind::bad_file_name);
  return it->second;
}

std::string read_line(io_state& state, int number) {
  file_slot& f = file_in_mode(state, number, {file_mode::input});
  const std::string& t = f.text;
  if (f.position >= t.size()) fail(error_kind::input_past_end);
  std::size_t start = f.position, end = start;
  for (;;) {
    auto cr = t.find('\r', end);
    if (cr == std::string::npos) {
      end = t.size();
      f.position = end;
      break;
    }
    // A carriage return right after a line feed of the line does not end it.
    if (cr > start && t[cr - 1] == '\n') {
      end = cr + 1;
      continue;
    }
    end = cr;
    f.position = cr + 1;
    if (f.position < t.size() && t[f.position] == '\n') ++f.position;
    break;
  }
  return t.substr(start, end - start);
}

bool at_end_of_file(io_state& state, int number) {
  file_slot& f = file_for(state, number);
  if (f.mode == file_mode::input) return f.position >= f.text.size();
  return f.at_end;
}

std::string read_record(io_state& state, int number, long record) {
  file_slot& f = file_in_mode(state, number, {file_mode::random});
  if (record <= 0) fail(error_kind::bad_record_number);
  std::string bytes(static_cast<std::size_t>(f.record_length), '\0');
  if (std::fseek(f.stream.get(), (record - 1) * f.record_length, SEEK_SET) == 0)
    std::fread(bytes.data(), 1, bytes.size(), f.stream.get());
  std::clearerr(f.stream.get());
  return bytes;
}

void write_record(io_state& state, int number, long record, std::string_view bytes) {
  file_slot& f = file_in_mode(state, number, {file_mode::random});
  if (record <= 0) fail(error_kind::bad_record_number);
  std::string buffer(bytes.substr(0, static_cast<std::size_t>(f.record_length)));
  buffer.resize(static_cast<std::size_t>(f.record_length), '\0');
  if (std::fseek(f.stream.get(), (record - 1) * f.record_length, SEEK_SET) != 0 ||
      std::fwrite(buffer.data(), 1, buffer.size(), f.stream.get()) != buffer.size())
    fail(error_kind::device_io);
  std::fflush(f.stream.get());
}

std::string read_bytes(io_state& state, int number, std::size_t n) {
  file_slot& f = file_in_mode(state, number, {file_mode::binary});
  std::string bytes(n, '\0');
  std::fseek(f.stream.get(), static_cast<long>(f.position), SEEK_SET);
  std::size_t got = std::fread(bytes.data(), 1, n, f.stream.get());
  std::clearerr(f.stream.get());
  f.position += got;
  if (got < n) f.at_end = true;
  return bytes;
}

std::int16_t read_word(io_state& state, int number) {
  std::string b = read_bytes(state, number, 2);
  auto lo = static_cast<unsigned char>(b[0]), hi = static_cast<unsigned char>(b[1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::uintmax_t file_length(io_state& state, int number) {
  file_slot& f = file_for(state, number);
  if (f.mode == file_mode::input) return f.text.size();
  std::fflush(f.stream.get());
  std::error_code ec;
  auto size = std::filesystem::file_size(f.path, ec);
  return ec ? 0 : size;
}

void delete_file(io_state& state, std::string_view name) {
  auto existing = platform::find_existing(name);
  if (!existing) fail(error_kind::file_not_found);
  if (is_open_anywhere(state, comparable(*existing))) fail(error_kind::file_already_open);
  std::error_code ec;
  if (std::filesystem::is_directory(*existing, ec)) fail(error_kind::access_denied);
  if (!std::filesystem::remove(*existing, ec) || ec) fail(error_kind::access_denied);
}

void write_to_file(io_state& state, int number, std::string_view text) {
  file_slot& f = file_in_mode(state, number, {file_mode::output, file_mode::append});
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f.stream.get()) != text.size())
    fail(error_kind::device_io);
  for (char c : text) {
    if (c == '\r') f.column = 0;
    else if (static_cast<unsigned char>(c) >= 32) ++f.column;
  }
}

}  // namespace quorvel::textio
