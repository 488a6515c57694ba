# The two ways Kestrune is installed, from one build:
#
# - a gateway directory: `cmake --install build --prefix DIR` puts the programs, the help file,
#   the example files and the manual pages flat into DIR (no bin/ below it), as the operator's
#   mail software expects them;
# - the system package: the component "package", which a plain install leaves out
#   (EXCLUDE_FROM_ALL) and CPack installs alone: programs in bin/, the help file and the
#   templates of kestrune-init in share/kestrune/, gzip'd manual pages in share/man/, the manual
#   and the example files in share/doc/kestrune/, systemd units in lib/systemd/system/.

set(KESTRUNE_PACKAGE_DATA_DIR ${CMAKE_INSTALL_DATADIR}/kestrune)
set(KESTRUNE_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/kestrune)
# The prefix the package installs into is the install prefix, except that CMake's default
# /usr/local, no place for a Debian package, becomes /usr (a gateway directory gets its prefix
# at install time anyway). The programs look for the package's data there, and the units and
# kestrune-init name its programs there.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
    set(KESTRUNE_PACKAGE_PREFIX /usr)
else()
    set(KESTRUNE_PACKAGE_PREFIX ${CMAKE_INSTALL_PREFIX})
endif()
set(KESTRUNE_DATA_DIR ${KESTRUNE_PACKAGE_PREFIX}/${KESTRUNE_PACKAGE_DATA_DIR})
set(KESTRUNE_PACKAGE_BIN_DIR ${KESTRUNE_PACKAGE_PREFIX}/${CMAKE_INSTALL_BINDIR})

# Directories that installing creates get the usual mode, whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# kestrune_install(TARGETS|FILES|PROGRAMS ITEM... PACKAGE_DESTINATION DIR): flat into the
# gateway directory, and into DIR (relative to the prefix) of the package.
function(kestrune_install kind)
    cmake_parse_arguments(ARG "" "PACKAGE_DESTINATION" "" ${ARGN})
    install(${kind} ${ARG_UNPARSED_ARGUMENTS} DESTINATION .)
    install(${kind} ${ARG_UNPARSED_ARGUMENTS} DESTINATION ${ARG_PACKAGE_DESTINATION}
        COMPONENT package EXCLUDE_FROM_ALL)
endfunction()

# kestrune_install_programs(TARGET...): the programs, into bin/ of the package.
function(kestrune_install_programs)
    kestrune_install(TARGETS ${ARGN} PACKAGE_DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# kestrune_install_package_files(DESTINATION DIR FILE...): into the package only.
function(kestrune_install_package_files)
    cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
    install(FILES ${ARG_UNPARSED_ARGUMENTS} DESTINATION ${ARG_DESTINATION}
        COMPONENT package EXCLUDE_FROM_ALL)
endfunction()

# kestrune_gzip(OUTPUT_VARIABLE SOURCE NAME): compresses SOURCE at build time into
# ${CMAKE_CURRENT_BINARY_DIR}/gz/NAME.gz as Debian wants it (gzip -9n: best compression, no
# name or time stamp in the file, so the same source gives the same bytes); the variable names
# the result.
function(kestrune_gzip variable source name)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/gz/${name}.gz)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/gz
        COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source} ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    set(${variable} ${output} PARENT_SCOPE)
endfunction()
