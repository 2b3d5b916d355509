# The text the Help box must show, from help_box.txt, compiled in as kExpectedHelpBox (declared
# in expected_help_box.h) for the tests and the Windows driver; the Python checks read the file.
# Each line ends in CR LF in the box, whatever line ends the file has. Sets
# VISTARO_EXPECTED_HELP_BOX_SOURCE to the generated source.
set(vistaro_help_box_text ${CMAKE_CURRENT_LIST_DIR}/help_box.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vistaro_help_box_text})
file(READ ${vistaro_help_box_text} vistaro_help_box_hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," vistaro_help_box_bytes
    "${vistaro_help_box_hex}")
string(REPLACE "0x0d," "" vistaro_help_box_bytes "${vistaro_help_box_bytes}")
string(REPLACE "0x0a," "0x0d,0x0a,\n" vistaro_help_box_bytes "${vistaro_help_box_bytes}")
set(VISTARO_EXPECTED_HELP_BOX_SOURCE ${CMAKE_BINARY_DIR}/generated/expected_help_box.cpp)
file(CONFIGURE OUTPUT ${VISTARO_EXPECTED_HELP_BOX_SOURCE} @ONLY CONTENT
"// Made by tests/support/help_box.cmake from tests/support/help_box.txt.
#include \"support/expected_help_box.h\"

const char kExpectedHelpBox[] = {
@vistaro_help_box_bytes@0};
")
