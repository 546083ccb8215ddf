# Installing Dyadra and packaging it for Debian.
#
#   cmake --install build --prefix P   ->  P/lib/dyadra/dyadra          the game
#                                          P/lib/dyadra/resources/     everything it reads
#                                          P/bin/dyadra                a link to the game
#                                          P/share/applications/dyadra.desktop
#                                          P/share/icons/hicolor/256x256/apps/dyadra.png (with the art)
#   cpack --config build/CPackConfig.cmake ->  dyadra_<version>_<arch>.deb (prefix /usr)
#
# The game finds resources/ beside its executable (it resolves the link in
# bin/), so the folder under lib/ is the game exactly as the build folder
# holds it. It writes resources/config.ini there too; where that folder is
# not the player's to write (the package), the game keeps a per-user copy
# in ~/.config/dyadra (game/data/settings_location.hpp).
include_guard(GLOBAL)

set(DYADRA_INSTALL_DIR lib/dyadra)

install(TARGETS dyadra RUNTIME DESTINATION ${DYADRA_INSTALL_DIR})
# The whole resource folder of the build: committed text data and generated
# pictures and sounds. Settings written by runs from the build folder stay there.
install(DIRECTORY ${DYADRA_RESOURCE_DIR}/ DESTINATION ${DYADRA_INSTALL_DIR}/resources
  PATTERN config.ini EXCLUDE
  PATTERN config.ini.tmp EXCLUDE
  PATTERN .gitkeep EXCLUDE)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(REMOVE \"\${bin}/dyadra\")
  file(CREATE_LINK ../${DYADRA_INSTALL_DIR}/dyadra \"\${bin}/dyadra\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/dyadra -> ../${DYADRA_INSTALL_DIR}/dyadra\")
")

# The desktop icon is drawn at build time from the player ship picture; a
# build without the art installs no icon and its desktop entry names none.
set(DYADRA_ICON ${CMAKE_BINARY_DIR}/packaging/dyadra.png)
if(TARGET dyadra_assets)
  add_executable(dyadra_make_icon ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.cpp)
  set_target_properties(dyadra_make_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
  target_link_libraries(dyadra_make_icon PRIVATE PkgConfig::CAIRO)
  set(DYADRA_ICON_STAMP ${CMAKE_BINARY_DIR}/packaging/icon.stamp)
  add_custom_command(
    OUTPUT ${DYADRA_ICON_STAMP}
    COMMAND dyadra_make_icon ${DYADRA_RESOURCE_DIR}/Player_Sprite_Circle.png ${DYADRA_ICON} 256
    COMMAND ${CMAKE_COMMAND} -E touch ${DYADRA_ICON_STAMP}
    DEPENDS dyadra_make_icon ${CMAKE_BINARY_DIR}/tools/assetgen/assets.stamp
    COMMENT "Drawing the desktop icon"
    VERBATIM)
  add_custom_target(dyadra_icon ALL DEPENDS ${DYADRA_ICON_STAMP})
  add_dependencies(dyadra_icon dyadra_assets)
endif()
install(CODE "
  set(apps \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications\")
  # file(INSTALL) puts DESTDIR in front of the destination itself.
  set(icons \"\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/256x256/apps\")
  if(EXISTS \"${DYADRA_ICON}\")
    file(INSTALL \"${DYADRA_ICON}\" DESTINATION \"\${icons}\")
    set(DYADRA_DESKTOP_ICON \"Icon=dyadra\\n\")
  else()
    message(STATUS \"No icon (the build has no art): the desktop entry names none\")
    set(DYADRA_DESKTOP_ICON \"\")
  endif()
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/dyadra.desktop.in\" \"\${apps}/dyadra.desktop\" @ONLY)
  message(STATUS \"Installing: \${apps}/dyadra.desktop\")
")

# ---- Debian package -------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dyadra)
set(CPACK_PACKAGE_VENDOR "Dyadra developers")
set(CPACK_PACKAGE_CONTACT "Dyadra developers <dyadra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2-D polarity shoot-'em-up")
set(CPACK_PACKAGE_DESCRIPTION
"Your ship is always a circle or a square: bullets of its own polarity are
soaked up by its shield, bullets of the other polarity hurt. Three stages of
timed enemy waves, a three-phase boss, five power-ups, two cutscenes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # library packages found from the executable's needs
# Mesa's drivers are loaded at run time, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/build-.*/;/\\\\.git/")
include(CPack)
