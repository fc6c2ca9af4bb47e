# Install rules for the two checkers and their manual pages, and the Debian
# package built from them. Only the judge-facing programs are installed: the
# *_reference builds, tests and benchmarks stay in the build tree.
include(GNUInstallDirs)

set(CHECKERS_PACKAGE_NAME "contest-checkers" CACHE STRING "Name of the binary package")
set(CHECKERS_MAINTAINER "Contest checkers maintainers <checkers@example.org>"
    CACHE STRING "Maintainer field of the package: \"Name <address>\"")

# Whatever the umask of the machine building the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS blindwalk pairmatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian ships manual pages gzip-compressed; man reads either form.
find_program(CHECKERS_GZIP gzip)
set(checker_pages "")
foreach(page blindwalk.1 pairmatch.1)
  set(source "${PROJECT_SOURCE_DIR}/man/${page}")
  if(CHECKERS_GZIP)
    set(copy "${PROJECT_BINARY_DIR}/man/${page}")
    # -n: no name or time stamp inside, so the same page gives the same bytes.
    add_custom_command(OUTPUT "${copy}.gz"
                       COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${copy}"
                       COMMAND ${CHECKERS_GZIP} -9nf "${copy}"
                       DEPENDS "${source}"
                       COMMENT "Compressing manual page ${page}"
                       VERBATIM)
    list(APPEND checker_pages "${copy}.gz")
  else()
    list(APPEND checker_pages "${source}")
  endif()
endforeach()
add_custom_target(manpages ALL DEPENDS ${checker_pages})
install(FILES ${checker_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR "DEB")
# Quotes in the description reach the control file as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME "${CHECKERS_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Two programs that a programming-contest judging environment runs after a "
    "solution has produced its output for one test. Each writes one verdict line, "
    "score first, into the file \"report\" in its working directory.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "${CHECKERS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHECKERS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The architecture is left to CPack, which asks dpkg --print-architecture.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# Static programs depend on no library; dynamic ones on what dpkg-shlibdeps finds.
if(CHECKERS_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  find_program(CHECKERS_DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(CHECKERS_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    message(STATUS "dpkg-shlibdeps not found: a package of this build declares no library dependencies")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  endif()
endif()

include(CPack)
