# Warnings that are actually on: every target of the project calls vns_warnings().
function(vns_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                           # clang has no -Wshadow=local; its -Wshadow would also flag members
                                           $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           -Wnon-virtual-dtor -Wcast-align -Wformat=2
                                           # designated initializers leave members at their defaults on purpose
                                           -Wno-missing-field-initializers)
  if(VNS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
