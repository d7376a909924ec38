#pragma once
// How the fields of an SDR33 dump are laid out and read: the width of its
// fields, its angle unit and its coordinate order, as its 00 and 10 records
// say them (sdr33_records.hpp) or as the command line gives them.

namespace quorvel::fieldimport {

struct sdr33_layout {
  int width = 4;          // columns of a point number and of a number: 4 (10 for numbers) or 16
  char angle_unit = '1';  // '1' degrees, '2' gons, '4' mils; another character skips angles
  bool easting_first = false;
  // Each given (by the command line) holds over what the file's headers say.
  bool width_given = false, angle_unit_given = false, order_given = false;
};

}  // namespace quorvel::fieldimport
