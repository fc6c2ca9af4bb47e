# Install rules for the two checkers, their manual pages, their single sources
# and the judges' folders, and the Debian package built from them. Only the
# judge-facing programs are installed: the *_reference builds, tests and
# benchmarks stay in the build tree.
include(GNUInstallDirs)

set(CHECKERS_PACKAGE_NAME "contest-checkers" CACHE STRING "Name of the binary package")
set(CHECKERS_MAINTAINER "Contest checkers maintainers <checkers@example.org>"
    CACHE STRING "Maintainer field of the package: \"Name <address>\"")

# Whatever the umask of the machine building the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS blindwalk pairmatch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The single sources and the judges' folders made of them: plain files under
# share, the CMS checker programs (architecture-dependent) under lib.
set(checkers_share "${CMAKE_INSTALL_DATADIR}/${CHECKERS_PACKAGE_NAME}")
install(FILES "${PROJECT_SOURCE_DIR}/single/blindwalk-native.cpp" "${PROJECT_SOURCE_DIR}/single/pairmatch-native.cpp"
        DESTINATION "${checkers_share}")
if(DEFINED CHECKERS_JUDGES_DIR)
  set(executable OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  install(DIRECTORY "${CHECKERS_JUDGES_DIR}/" DESTINATION "${checkers_share}/judges"
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
          PATTERN "build" PERMISSIONS ${executable}
          PATTERN "run" PERMISSIONS ${executable}
          PATTERN "checker" EXCLUDE)
  foreach(checker blindwalk pairmatch)
    if(TARGET ${checker}_cms_checker)
      install(TARGETS ${checker}_cms_checker RUNTIME DESTINATION "lib/${CHECKERS_PACKAGE_NAME}/cms/${checker}")
    endif()
  endforeach()
endif()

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

# The licence goes with every copy, as the copyright file Debian asks for: the
# machine-readable form, built from LICENSE so that the terms live in one place.
set(licence_file "${PROJECT_SOURCE_DIR}/LICENSE")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${licence_file}")
file(READ "${licence_file}" licence)
if(NOT licence MATCHES "Copyright \\(c\\) ([0-9]+) ([^\n]+)")
  message(FATAL_ERROR "LICENSE has no \"Copyright (c) <year> <holder>\" line")
endif()
set(licence_years "${CMAKE_MATCH_1}")
set(licence_holder "${CMAKE_MATCH_2}")
string(FIND "${licence}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 licence_terms)
string(STRIP "${licence_terms}" licence_terms)
# Continuation lines start with a blank; an empty line is written " .".
string(REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REPLACE "\n" "\n " licence_terms "${licence_terms}")
set(doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${CHECKERS_PACKAGE_NAME}")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/doc/copyright" @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CHECKERS_PACKAGE_NAME}

Files: *
Copyright: ${licence_years} ${licence_holder}
License: Expat

License: Expat
 ${licence_terms}
")
install(FILES "${PROJECT_BINARY_DIR}/doc/copyright" DESTINATION "${doc_dir}")

# Debian wants a changelog beside it; this one names the release being packaged.
set(CHECKERS_RELEASE_DATE "Tue, 22 Dec 2026 00:00:00 +0000"
    CACHE STRING "Date of the release, in the form of the changelog's trailer line")
set(changelog "${PROJECT_BINARY_DIR}/doc/changelog")
file(CONFIGURE OUTPUT "${changelog}" @ONLY CONTENT
"${CHECKERS_PACKAGE_NAME} (${PROJECT_VERSION}) unstable; urgency=medium

  * Release ${PROJECT_VERSION}: the blindwalk and pairmatch contest checkers.

 -- ${CHECKERS_MAINTAINER}  ${CHECKERS_RELEASE_DATE}
")
if(CHECKERS_GZIP)
  add_custom_command(OUTPUT "${changelog}.gz"
                     COMMAND ${CHECKERS_GZIP} -9nkf "${changelog}"
                     DEPENDS "${changelog}"
                     COMMENT "Compressing the changelog"
                     VERBATIM)
  add_custom_target(changelog ALL DEPENDS "${changelog}.gz")
  install(FILES "${changelog}.gz" DESTINATION "${doc_dir}")
else()
  install(FILES "${changelog}" DESTINATION "${doc_dir}")
endif()

set(CPACK_GENERATOR "DEB")
# Quotes in the description reach the control file as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME "${CHECKERS_PACKAGE_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Two programs that a programming-contest judging environment runs after a"
    "solution has produced its output for one test: blindwalk judges a maze walk,"
    "pairmatch a pairing of players. Each writes one verdict line, score first,"
    "into the file \"report\" in its working directory, and exits with status 0.")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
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
