# Build step: the gzipped PC console font PSF as a C++ byte array.
#   cmake -DFONT=Uni2-VGA14.psf.gz -DOUT=pc_font_data.cpp -P embed_psf_font.cmake
find_program(GZIP gzip REQUIRED)
get_filename_component(out_dir "${OUT}" DIRECTORY)
set(unpacked "${out_dir}/pc_font.psf")
execute_process(COMMAND "${GZIP}" -dc "${FONT}" OUTPUT_FILE "${unpacked}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot unpack ${FONT}")
endif()
file(READ "${unpacked}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  " bytes "${bytes}")
get_filename_component(font_name "${FONT}" NAME)
file(WRITE "${OUT}.new"
"// Made at build time from ${font_name}; do not edit.
#include <cstddef>

namespace quorvel::platform {

extern const unsigned char pc_font_psf[];
extern const std::size_t pc_font_psf_size;
const unsigned char pc_font_psf[] = {
  ${bytes}
};
const std::size_t pc_font_psf_size = ${size};

}  // namespace quorvel::platform
")
file(RENAME "${OUT}.new" "${OUT}")
