# The installed game and its Debian package. `cmake --install` lays out
#   bin/quarnel                          the launcher (target quarnel_launcher; games/
#                                        with QUARNEL_INSTALL_BINDIR=games)
#   lib/quarnel/libquarnel.so            the game library, private to the launcher
#   share/quarnel/res/                   the generated pictures and sounds
#   share/quarnel/quarnel-host.jar       the Java host classes
#   share/applications/quarnel.desktop   and share/icons/hicolor/NxN/apps/quarnel.png
# The engine and the launcher find res/ and the jar from the prefix of the running program.
include(GNUInstallDirs)

# Debian's packages put a game's program in games/ (tools/package does).
set(QUARNEL_INSTALL_BINDIR bin CACHE STRING "Where the launcher goes under the prefix: bin or games")
set_property(CACHE QUARNEL_INSTALL_BINDIR PROPERTY STRINGS bin games)
set(QUARNEL_INSTALL_LIBDIR lib/quarnel)
set(QUARNEL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quarnel)
set(QUARNEL_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS quarnel LIBRARY DESTINATION ${QUARNEL_INSTALL_LIBDIR})

# The launcher finds libquarnel.so beside it; the JVM it loads at run time from the Java
# runtime it finds (host/), so it names no JRE folder.
# (A sanitizer build links libjvm too, host/CMakeLists.txt: its folder is on its run path.)
get_filename_component(quarnel_jvm_dir "${JAVA_JVM_LIBRARY}" DIRECTORY)
set(quarnel_private_dirs ${CMAKE_BINARY_DIR}/lib)
if(QUARNEL_LINKS_JVM)
  list(APPEND quarnel_private_dirs ${quarnel_jvm_dir})
endif()
if(TARGET quarnel_launcher)
  set(quarnel_rpath "$ORIGIN/../${QUARNEL_INSTALL_LIBDIR}")
  if(QUARNEL_LINKS_JVM)
    string(APPEND quarnel_rpath ";${quarnel_jvm_dir}")
  endif()
  set_target_properties(quarnel_launcher PROPERTIES INSTALL_RPATH "${quarnel_rpath}")
  install(TARGETS quarnel_launcher RUNTIME DESTINATION ${QUARNEL_INSTALL_BINDIR})
else()
  message(STATUS "Quarnel: no launcher target (quarnel_launcher); bin/quarnel is not installed")
endif()

# The icons go to the icon theme, the build's stamps and contact sheet nowhere.
install(DIRECTORY ${QUARNEL_RES_DIR}/ DESTINATION ${QUARNEL_INSTALL_DATADIR}/res
  PATTERN ".*" EXCLUDE
  PATTERN "contact_sheet.png" EXCLUDE
  PATTERN "Icon" EXCLUDE)
install(FILES ${QUARNEL_HOST_JAR_FILE} DESTINATION ${QUARNEL_INSTALL_DATADIR}
  RENAME quarnel-host.jar)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/quarnel.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS QUARNEL_ICON_SIZES)
  install(FILES ${QUARNEL_RES_DIR}/Icon/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME quarnel.png)
endforeach()

# Debian's documentation files: the copyright, and a changelog and manual page compressed
# the way lintian asks.
set(quarnel_docs)
foreach(doc changelog quarnel.6)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${doc}.in ${CMAKE_BINARY_DIR}/packaging/${doc} @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/${doc} > ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND quarnel_docs ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${quarnel_docs})
install(FILES ${CMAKE_BINARY_DIR}/packaging/quarnel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quarnel)

# cpack -G DEB: a package for /usr whose library dependencies dpkg-shlibdeps works out; the
# JRE whose libjvm the launcher loads, and the fonts the engine opens by path, are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project's own name and address, as in packaging/copyright and the changelog.
set(CPACK_PACKAGE_CONTACT "Quarnel developers <quarnel@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number-merge puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
  "Drag across equal tiles of a 6 x 6 board: a chain of three or more\n"
  "merges into its last tile, which rises in value, and new tiles fall in.\n"
  "Coins buy boosters, and a lucky wheel turns after five minutes of play.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${quarnel_private_dirs})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "openjdk-17-jre-headless, fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
