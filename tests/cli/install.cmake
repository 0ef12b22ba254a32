# cmake --install puts both manual pages (English by default, Chinese for zh_CN) and the bash,
# zsh and fish completions in place, and the completions know the commands, their options and
# the --set keys.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/usr
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install: ${rc}\n${err}")
endif()
set(share ${WORK}/usr/share)
foreach(f man/man1/vnstampary.1 man/man1/vnstampary-cli.1 man/zh_CN/man1/vnstampary.1
          man/zh_CN/man1/vnstampary-cli.1 bash-completion/completions/vnstampary-cli
          zsh/vendor-completions/_vnstampary-cli fish/vendor_completions.d/vnstampary-cli.fish)
  if(NOT EXISTS ${share}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Each manual page describes every command the program has, in its language.
foreach(page man1 zh_CN/man1)
  file(READ ${share}/man/${page}/vnstampary-cli.1 man)
  foreach(command render dump keys batch "formats list" "formats save" "formats export" "formats import" mosaic opacity)
    string(FIND "${man}" ".SS \"${command}" pos)
    if(pos EQUAL -1)
      message(FATAL_ERROR "the ${page} manual page misses ${command}")
    endif()
  endforeach()
endforeach()
foreach(check "man1/vnstampary-cli.1|render the seal and save it as a picture"
              "man1/vnstampary-cli.1|VNSTAMPARY_LANG"
              "zh_CN/man1/vnstampary-cli.1|生成图章并保存为图片"
              "man1/vnstampary.1|a designer for official Chinese seals"
              "zh_CN/man1/vnstampary.1|公章设计器")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 page)
  list(GET check 1 text)
  file(READ ${share}/man/${page} man)
  string(FIND "${man}" "${text}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "${page} does not say \"${text}\"")
  endif()
endforeach()
# The completions are one set, in English, whatever the language the build ran in.
file(READ ${share}/zsh/vendor-completions/_vnstampary-cli zsh)
string(FIND "${zsh}" "render the seal and save it as a picture" pos)
if(pos EQUAL -1)
  message(FATAL_ERROR "the zsh completion does not describe render in English")
endif()

# bash completes commands, options and keys.
set(bash_file ${share}/bash-completion/completions/vnstampary-cli)
function(complete expected)
  string(REPLACE ";" " " words "${ARGN}")
  list(LENGTH ARGN n)
  math(EXPR cword "${n} - 1")
  execute_process(COMMAND bash -c "source '${bash_file}'; COMP_WORDS=(${words}); COMP_CWORD=${cword}; _vnstampary_cli; echo \"\${COMPREPLY[*]}\""
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}" out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${expected}")
    message(FATAL_ERROR "completing \"${words}\": \"${out}\", expected \"${expected}\"\n${err}")
  endif()
endfunction()
complete("render" vnstampary-cli ren)
complete("--section --set" vnstampary-cli dump --se)
complete("ImgQxd=" vnstampary-cli render --set ImgQ)
complete("png pdf" vnstampary-cli render --format p)
complete("import" vnstampary-cli formats imp)
complete("--slot" vnstampary-cli formats save --sl)
