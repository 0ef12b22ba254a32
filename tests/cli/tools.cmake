# mosaic and opacity: options, exit statuses, reproducible spots, softening identities,
# recorded resolution.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/clisupport.cmake)

function(expect_same a b)
  file(SHA256 ${a} ha)
  file(SHA256 ${b} hb)
  if(NOT ha STREQUAL hb)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endfunction()

function(expect_different a b)
  file(SHA256 ${a} ha)
  file(SHA256 ${b} hb)
  if(ha STREQUAL hb)
    message(FATAL_ERROR "${a} and ${b} are the same")
  endif()
endfunction()

# Hex of `length` bytes of a file from `offset`.
function(read_hex file offset length var)
  file(READ ${file} hex OFFSET ${offset} LIMIT ${length} HEX)
  set(${var} "${hex}" PARENT_SCOPE)
endfunction()

# The pHYs chunk of a PNG must hold `ppm` (8 hex digits) on both axes, in metres.
function(expect_phys file ppm)
  file(READ ${file} hex HEX)
  string(FIND "${hex}" "70485973" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file}: no pHYs chunk")
  endif()
  math(EXPR at "${at} + 8")
  string(SUBSTRING "${hex}" ${at} 18 phys)
  if(NOT phys STREQUAL "${ppm}${ppm}01")
    message(FATAL_ERROR "${file}: pHYs ${phys}, expected ${ppm}${ppm}01")
  endif()
endfunction()

# A 48 × 36 plain-text picture: white with a red bar and a blue square.
set(ppm "P3\n48 36\n255\n")
foreach(y RANGE 35)
  set(row "")
  foreach(x RANGE 47)
    if(y GREATER_EQUAL 16 AND y LESS 20 AND x GREATER_EQUAL 4 AND x LESS 44)
      string(APPEND row "255 0 0 ")
    elseif(y GREATER_EQUAL 4 AND y LESS 10 AND x GREATER_EQUAL 30 AND x LESS 40)
      string(APPEND row "0 0 255 ")
    else()
      string(APPEND row "255 255 255 ")
    endif()
  endforeach()
  string(APPEND ppm "${row}\n")
endforeach()
set(in ${WORK}/in.ppm)
file(WRITE ${in} "${ppm}")

# --- opacity ---
run(0 opacity ${in} -o ${WORK}/op300.png --opacity 100 --dpi 300)
read_hex(${WORK}/op300.png 0 8 sig)
if(NOT sig STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "opacity did not write a PNG: ${sig}")
endif()
expect_phys(${WORK}/op300.png 00002e23) # 11811 per metre = 300 dpi
# Without --dpi the opened file's own resolution is kept.
run(0 opacity ${WORK}/op300.png -o ${WORK}/op-again.png --opacity=50)
expect_phys(${WORK}/op-again.png 00002e23)
# A resolution no PNG can record (3.8e10 dpi in a TIFF) becomes 96 dpi, with a notice.
run(0 opacity ${FIXTURES}/reproducers/opacity-dpi-overflow.tif -o ${WORK}/op-huge.png)
expect_phys(${WORK}/op-huge.png 00000ec4) # 3780 per metre = 96 dpi
if(NOT last_err MATCHES "按96dpi处理")
  message(FATAL_ERROR "no notice of the unusable resolution: ${last_err}")
endif()
run(0 mosaic ${FIXTURES}/reproducers/opacity-dpi-overflow.tif -o ${WORK}/mo-huge.png)
expect_phys(${WORK}/mo-huge.png 00000ec4)
run(2 opacity ${in} -o ${WORK}/x.png --opacity 101)
run(2 opacity ${in} -o ${WORK}/x.png --opacity abc)
run(2 opacity ${in} -o ${WORK}/x.png --dpi 0)
run(2 opacity ${in})
run(2 opacity -o ${WORK}/x.png)
run(1 opacity ${WORK}/missing.png -o ${WORK}/x.png)
if(NOT last_err MATCHES "文件不存在")
  message(FATAL_ERROR "missing input: ${last_err}")
endif()
if(EXISTS ${WORK}/x.png)
  message(FATAL_ERROR "a failed opacity run left a file")
endif()

# --- mosaic ---
# The same seed gives the same spots; another seed other spots.
run(0 mosaic ${in} -o ${WORK}/s7a.bmp --defaults --seed 7 --attempts 4000 --block 3)
run(0 mosaic ${in} -o ${WORK}/s7b.bmp --defaults --seed 7 --attempts 4000 --block 3)
run(0 mosaic ${in} -o ${WORK}/s8.bmp --defaults --seed 8 --attempts 4000 --block 3)
expect_same(${WORK}/s7a.bmp ${WORK}/s7b.bmp)
expect_different(${WORK}/s7a.bmp ${WORK}/s8.bmp)
if(NOT last_out MATCHES "4001 attempts")
  message(FATAL_ERROR "mosaic summary: ${last_out}")
endif()

# 0 attempts skips the sprinkle; softening 1 changes nothing; 2 and 3 agree.
run(0 mosaic ${in} -o ${WORK}/none.bmp --defaults --attempts 0)
run(0 mosaic ${in} -o ${WORK}/soft1.bmp --defaults --attempts 0 --soften 1)
run(0 mosaic ${in} -o ${WORK}/soft2.bmp --defaults --attempts 0 --soften 2)
run(0 mosaic ${in} -o ${WORK}/soft3.bmp --defaults --attempts 0 --soften 3)
expect_same(${WORK}/none.bmp ${WORK}/soft1.bmp)
expect_same(${WORK}/soft2.bmp ${WORK}/soft3.bmp)
expect_different(${WORK}/none.bmp ${WORK}/soft3.bmp)
expect_different(${WORK}/none.bmp ${WORK}/s7a.bmp)

# Binarised BMP is 32-bit; the plain one 24-bit.
read_hex(${WORK}/none.bmp 28 1 bpp)
if(NOT bpp STREQUAL "18")
  message(FATAL_ERROR "plain BMP has ${bpp} (hex) bits per pixel")
endif()
run(0 mosaic ${in} -o ${WORK}/bw.bmp --defaults --attempts 0 --binarize 180)
read_hex(${WORK}/bw.bmp 28 1 bpp)
if(NOT bpp STREQUAL "20")
  message(FATAL_ERROR "binarised BMP has ${bpp} (hex) bits per pixel")
endif()

# The resolution of the opened file is recorded; the extensions name their formats as for the
# seal (".tif" is TIFF), and unknown ones are written as GIF.
run(0 mosaic ${WORK}/op300.png -o ${WORK}/m300.png --defaults --seed 1)
expect_phys(${WORK}/m300.png 00002e23)
run(0 mosaic ${in} -o ${WORK}/tiff.tif --defaults --attempts 10 --opaque)
read_hex(${WORK}/tiff.tif 0 4 sig)
if(NOT sig STREQUAL "49492a00")
  message(FATAL_ERROR ".tif must give TIFF data: ${sig}")
endif()
run(0 mosaic ${in} -o ${WORK}/other.webp --defaults --attempts 10 --opaque)
read_hex(${WORK}/other.webp 0 4 sig)
if(NOT sig STREQUAL "47494638")
  message(FATAL_ERROR "other extensions must give GIF data: ${sig}")
endif()

# The outline comes from the main frame of the parameter source: a triangle takes the
# vertices its frame draws; a triangle that is not drawn leaves no outline, so nothing is painted.
run(0 render -o ${WORK}/tri.png --defaults --set frame_type1=3)
run(0 mosaic ${WORK}/tri.png -o ${WORK}/tri-m.png --defaults --set frame_type1=3 --seed 5 --attempts 3000)
if(NOT last_out MATCHES "3001 attempts, ([0-9]+) spots")
  message(FATAL_ERROR "mosaic summary: ${last_out}")
endif()
# About half of the box lies inside the triangle.
if(CMAKE_MATCH_1 LESS 900 OR CMAKE_MATCH_1 GREATER 2100)
  message(FATAL_ERROR "triangle outline painted ${CMAKE_MATCH_1} of 3001 attempts")
endif()
run(0 mosaic ${WORK}/tri.png -o ${WORK}/tri-none.png --defaults --set frame_type1=3 --set frame_line_width1=0 --seed 5)
if(NOT last_out MATCHES "1501 attempts, 0 spots")
  message(FATAL_ERROR "an undrawn triangle must leave no outline: ${last_out}")
endif()

# Wrong usage and failures.
run(2 mosaic ${in} --defaults)
run(2 mosaic -o ${WORK}/x.png --defaults)
run(2 mosaic ${in} -o ${WORK}/x.png --defaults --block 6)
run(2 mosaic ${in} -o ${WORK}/x.png --defaults --ink-rate 101)
run(2 mosaic ${in} -o ${WORK}/x.png --defaults --soften 0)
run(2 mosaic ${in} -o ${WORK}/x.png --defaults --binarize 256)
run(2 mosaic ${in} -o ${WORK}/x.png --defaults --attempts -1)
run(2 mosaic ${in} -o ${WORK}/x.png --defaults --seed -3)
run(2 mosaic ${in} -o ${WORK}/x.png --defaults --frobnicate)
run(2 mosaic ${in} extra -o ${WORK}/x.png --defaults)
run(1 mosaic ${WORK}/missing.png -o ${WORK}/x.png --defaults)
run(1 mosaic ${in} -o ${WORK}/no/such/folder/x.png --defaults --attempts 0)
