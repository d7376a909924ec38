// Record files held in memory, the codecs of their fields, and the write
// that must reach the disk at once.

#include <gtest/gtest.h>

#include "support/headless_program.hpp"
#include "textio/errors.hpp"
#include "textio/files.hpp"
#include "textio/print.hpp"
#include "textio/record_codec.hpp"

namespace quorvel::textio {
namespace {

using namespace quorvel::testing;

std::string from_hex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// The point index record: number, northing, easting, elevation, 20
// characters of description.
const std::string index_image = from_hex(
    "0c00" "000000004088b340" "000000000041af40" "6666c842"
    "4355524220202020202020202020202020202020");
// The coordinate record: number plus 1, northing, easting.
const std::string coordinate_image = from_hex("feff" "000000002088b340" "000000000041afc0");

TEST(RecordCodec, FieldsAreLittleEndianAtTheirOffsets) {
  std::string index;
  put_int16(index, 0, 12);
  put_double(index, 2, 5000.25);
  put_double(index, 10, 4000.5);
  put_single(index, 18, 100.2f);
  put_text(index, 22, 20, "CURB");
  ASSERT_EQ(index.size(), 42u);
  EXPECT_EQ(index, index_image);
  EXPECT_EQ(get_int16(index_image, 0), 12);
  EXPECT_EQ(get_double(index_image, 2), 5000.25);
  EXPECT_EQ(get_double(index_image, 10), 4000.5);
  EXPECT_EQ(get_single(index_image, 18), 100.2f);
  EXPECT_EQ(get_text(index_image, 22, 20), "CURB" + std::string(16, ' '));

  std::string coordinates(18, '\0');
  put_int16(coordinates, 0, -2);
  put_double(coordinates, 2, 5000.125);
  put_double(coordinates, 10, -4000.5);
  EXPECT_EQ(coordinates, coordinate_image);
  EXPECT_EQ(get_int16(coordinate_image, 0), -2);
  EXPECT_EQ(get_double(coordinate_image, 10), -4000.5);
  // A description is cut at its width; a field beyond the record reads 0.
  put_text(index, 22, 20, "A DESCRIPTION OF MORE THAN TWENTY");
  EXPECT_EQ(get_text(index, 22, 20), "A DESCRIPTION OF MOR");
  EXPECT_EQ(get_double(coordinate_image, 18), 0.0);
  EXPECT_EQ(get_int16(coordinate_image, 17), static_cast<std::int16_t>(0xc0));
}

class RecordFiles : public in_temp_dir {
 protected:
  headless_program p;
  program_state& state = p.state;
};

TEST_F(RecordFiles, RecordsComeFromTheImageAndWritesReachTheDiskAtOnce) {
  write_file("site.RAN", index_image);
  open_file(state, "site.ran", 1, file_mode::random, 42);
  EXPECT_EQ(read_record(state, 1, 1), index_image);
  EXPECT_EQ(read_record(state, 1, 2), std::string(42, '\0'));
  write_record(state, 1, 3, index_image);
  // On disk before the file is closed, the gap of record 2 in zeros.
  EXPECT_EQ(read_file("site.RAN"), index_image + std::string(42, '\0') + index_image);
  EXPECT_EQ(read_record(state, 1, 3), index_image);
  EXPECT_EQ(file_length(state, 1), 126u);
  close_file(state, 1);

  open_file(state, "T.RAN", 2, file_mode::random, 18);
  state.files.faults = {1, ENOSPC, false, 0};
  try {
    write_record(state, 2, 1, coordinate_image);
    ADD_FAILURE() << "the write did not fail";
  } catch (const basic_error& e) {
    EXPECT_EQ(e.kind(), error_kind::disk_full);
    EXPECT_EQ(e.file_name(), "T.RAN");
    EXPECT_EQ(e.reason(), "cannot be written: disk full");
  }
  EXPECT_EQ(read_record(state, 2, 1), std::string(18, '\0'));
  write_record(state, 2, 1, coordinate_image);
  close_file(state, 2);
  EXPECT_EQ(read_file("T.RAN"), coordinate_image);
}

}  // namespace
}  // namespace quorvel::textio
