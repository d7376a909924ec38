#pragma once
// An HP48 directory listing cut into its objects, and the objects made into
// PTS lines.
//
// A listing holds two header lines, then objects, each a name and a list
// "{ n e z d }" on one line or spread over several, and perhaps "END":
//   %%HP: T(1)A(D)F(.);
//   DIR
//    P1
//   { 5000 5000 100 CLRD }
//   END

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"
#include "textio/text_files.hpp"

namespace quorvel::hp48 {

// The point number of an object's name: every digit after its first
// character when there are more than four, otherwise its characters 2 to 5
// read as a number. P1 gives 1, P0012 gives 12, P12345 gives 12345, P1.5X
// gives 1.5.
float number_of_name(std::string_view name);

// The four items of a list, each up to the blank that ends it: the text
// from the list's 3rd character (at most 80 characters) must hold four
// blanks, so "{ 1 2 3 X }" cuts and "{ 1 2 3 X}" does not.
struct list_items {
  std::string northing, easting, elevation, description;
};
std::optional<list_items> cut_list(std::string_view list);

// Reads the listing's objects from the source (its header already read)
// and appends to cut_text a name line and a list line for each, then the
// closing line: "END", or the line read last when the listing stops
// without it (last_line is the line read before). Every line ends in CR LF.
// The end of the listing, or a finished object without "{", ends the
// cutting. Tells the progress every few thousand objects.
void cut_listing_objects(textio::input_text& source, std::string& cut_text, std::string last_line,
                         core::job_listener&);

// Renumbering: on when a beginning number above 0 was given; the counter
// then counts every object, "P" or not.
struct numbering {
  bool renumber = false;
  float counter = 0;
};

struct listed_point {
  float number = 0;  // the point number as its written line reads back in single precision
  std::string line;  // the PTS line: number without its leading blank, coordinates, description
};

// The points of the cut text, read from its start: one for each object
// whose name begins with "P". The first malformed list or failed read ends
// the points; those made before it stay. Tells the progress every few
// thousand objects.
std::vector<listed_point> read_listed_points(textio::input_text& cut, numbering&,
                                             core::job_listener&);

}  // namespace quorvel::hp48
