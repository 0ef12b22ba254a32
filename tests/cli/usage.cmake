# --help and --version succeed; unknown commands and options exit 2; dump prints JSON.
include(${CMAKE_CURRENT_LIST_DIR}/clisupport.cmake)

run(0 --help)
run(0 --version)
run(2)
run(2 frobnicate)
run(2 dump --no-such-option)
run(0 dump --defaults)
string(JSON dpi GET "${last_out}" output dpi)
string(JSON line8x GET "${last_out}" lines 7 x)
if(NOT dpi EQUAL 96 OR NOT line8x EQUAL 50)
  message(FATAL_ERROR "dump --defaults: dpi ${dpi}, line 8 x ${line8x}")
endif()
