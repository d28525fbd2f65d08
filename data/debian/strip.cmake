# Run by CPack on the package's staging folder, before the package is made:
# strips its programs and plugins as Debian's own packages are stripped
# (symbols, and the compiler's .comment and .note sections), so that the
# build tree keeps its symbols for the debugger.
file(GLOB_RECURSE _file LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(_f ${_file})
  if(IS_SYMLINK "${_f}")
    continue()
  endif()
  file(READ "${_f}" _inizio LIMIT 4 HEX)
  if(NOT _inizio STREQUAL "7f454c46")
    continue()
  endif()
  # A plugin keeps only the symbols it exports; a program loses them all.
  set(_modo --strip-all)
  if(_f MATCHES "\\.so$")
    set(_modo --strip-unneeded)
  endif()
  execute_process(COMMAND "${CPACK_BRIVONA_STRIP}" ${_modo} --remove-section=.comment --remove-section=.note "${_f}"
                  RESULT_VARIABLE _esito)
  if(NOT _esito EQUAL 0)
    message(FATAL_ERROR "strip failed on ${_f}")
  endif()
endforeach()
