#pragma once
// A PTS file written as an HP48 directory listing, one named list object
// per point, between the header lines and the closing "END":
//
//   1,5000,4000,100,CURB   ->   %%HP: T(1)A(D)F(.);
//                               DIR
//                                P1
//                               { 5000 4000 100 CURB }
//                               END
//
// The fields are copied as texts. A record that cannot be read whole ends
// the listing there, without "END": what was written is put in place and
// the failure is the result.

#include <string_view>

#include "core/record_converter.hpp"
#include "textio/disk.hpp"
#include "textio/file_error.hpp"

namespace quorvel::hp48 {

// Tells each name and list line, as written.
using listing_listener = core::line_listener;

// The failure, if any, and the objects written.
using listing_result = core::record_conversion_result;

listing_result write_hp48_listing(textio::disk&, std::string_view source, std::string_view listing,
                                  listing_listener&);

}  // namespace quorvel::hp48
