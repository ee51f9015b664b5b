# `cmake --install` and CPack: the game with its assets and licences, as a tarball and a .deb.
# Layout under the prefix: lib/lumivo/lumivo with lib/lumivo/assets beside it (where the game
# looks for its data), bin/lumivo a relative link to it, share/doc/lumivo the licences.
include(GNUInstallDirs)
set(LUMIVO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/lumivo)

install(TARGETS lumivo RUNTIME DESTINATION ${LUMIVO_INSTALL_DIR} COMPONENT game)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${LUMIVO_INSTALL_DIR}/assets COMPONENT game
  PATTERN ".baked" EXCLUDE)
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../${LUMIVO_INSTALL_DIR}/lumivo
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/lumivo\" SYMBOLIC)
" COMPONENT game)
# Our credits (the art's MIT licence) and the fonts' licences as Debian ships them.
install(FILES ${CMAKE_SOURCE_DIR}/assets/credits.txt DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
foreach(pkg fonts-noto-core fonts-noto-cjk)
  if(EXISTS /usr/share/doc/${pkg}/copyright)
    install(FILES /usr/share/doc/${pkg}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
      RENAME copyright.${pkg} COMPONENT game)
  endif()
endforeach()

set(CPACK_PACKAGE_NAME lumivo)
set(CPACK_PACKAGE_VENDOR "Lumivo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-touch arcade game: tap as the dot runs the outline of a picture")
set(CPACK_PACKAGE_CONTACT "Lumivo <lumivo@localhost>")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)  # the debug information stays in the build tree
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# Listed by hand: SDL and its helpers, libcurl and libnotify are opened at their first use, so
# no tool could find them in the binary.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libsdl2-image-2.0-0, libsdl2-mixer-2.0-0, libsqlite3-0, libcurl4, libharfbuzz0b, libnotify4, libsodium23, libfribidi0, libunibreak1, libthai0")
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_per_generator.cmake)
include(CPack)
