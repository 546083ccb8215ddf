# Installing Dyadra and packaging it for Debian.
#
#   cmake --install build --prefix P   ->  P/games/dyadra                        the game
#                                          P/share/games/dyadra/resources/       everything it reads
#                                          P/share/applications/io.github.dyadra.Dyadra.desktop
#                                          P/share/metainfo/io.github.dyadra.Dyadra.metainfo.xml
#                                          P/share/icons/hicolor/NxN/apps/dyadra.png (with the art)
#                                          P/share/man/man6/dyadra.6.gz
#                                          P/share/doc/dyadra/{copyright,changelog.Debian.gz,...}
#   cpack --config build/CPackConfig.cmake ->  dyadra_<version>-1_<arch>.deb      the program
#                                              dyadra-data_<version>-1_all.deb   its data
#
# The game finds resources/ beside its executable first (the build folder),
# then in ../share/games/dyadra from its own folder (any prefix), then in
# the data folder compiled in. An installed game keeps the player's settings
# in ~/.config/dyadra (game/data/settings_location.hpp).
include_guard(GLOBAL)

set(DYADRA_BIN_DIR games)
set(DYADRA_DATA_SUBDIR share/games/dyadra)
set(DYADRA_APP_ID io.github.dyadra.Dyadra)
set(DYADRA_DEB_RELEASE 1)
set(DYADRA_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(DYADRA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
target_compile_definitions(dyadra PRIVATE DYADRA_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${DYADRA_DATA_SUBDIR}")

# Directories in the package are 0755 whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS dyadra RUNTIME DESTINATION ${DYADRA_BIN_DIR} COMPONENT game)
# The compiler's version notes are of no use in an installed game (lintian:
# binary-has-unneeded-section); a stripped package build drops them too.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DYADRA_BIN_DIR}/dyadra\")
    endif()
  " COMPONENT game)
endif()
# The whole resource folder of the build: committed text data and generated
# pictures and sounds. Settings written by runs from the build folder stay there.
install(DIRECTORY ${DYADRA_RESOURCE_DIR}/ DESTINATION ${DYADRA_DATA_SUBDIR}/resources COMPONENT data
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  PATTERN config.ini EXCLUDE
  PATTERN config.ini.tmp EXCLUDE
  PATTERN .gitkeep EXCLUDE)

# ---- icons: drawn at build time from the player ship picture ----------------
# A build without the art installs no icon and its desktop entry names none.
set(DYADRA_ICON_SIZES 16 32 48 64 128 256)
set(DYADRA_ICON_DIR ${DYADRA_PACKAGING_OUT}/hicolor)
if(TARGET dyadra_assets)
  add_executable(dyadra_make_icon ${CMAKE_SOURCE_DIR}/tools/icon/make_icon.cpp)
  set_target_properties(dyadra_make_icon PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DYADRA_PACKAGING_OUT})
  target_link_libraries(dyadra_make_icon PRIVATE PkgConfig::CAIRO)
  set(DYADRA_ICON_STAMP ${DYADRA_PACKAGING_OUT}/icon.stamp)
  set(icon_commands)
  foreach(size IN LISTS DYADRA_ICON_SIZES)
    list(APPEND icon_commands
      COMMAND ${CMAKE_COMMAND} -E make_directory ${DYADRA_ICON_DIR}/${size}x${size}/apps
      COMMAND dyadra_make_icon ${DYADRA_RESOURCE_DIR}/Player_Sprite_Circle.png
              ${DYADRA_ICON_DIR}/${size}x${size}/apps/dyadra.png ${size})
  endforeach()
  # The window's own icon (glfwSetWindowIcon) reads three of them from resources/.
  foreach(size 32 48 256)
    list(APPEND icon_commands
      COMMAND ${CMAKE_COMMAND} -E copy ${DYADRA_ICON_DIR}/${size}x${size}/apps/dyadra.png
              ${DYADRA_RESOURCE_DIR}/Icon_${size}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${DYADRA_ICON_STAMP}
    ${icon_commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${DYADRA_ICON_STAMP}
    DEPENDS dyadra_make_icon ${CMAKE_BINARY_DIR}/tools/assetgen/assets.stamp
    COMMENT "Drawing the icons"
    VERBATIM)
  add_custom_target(dyadra_icon ALL DEPENDS ${DYADRA_ICON_STAMP})
  add_dependencies(dyadra_icon dyadra_assets)
  add_dependencies(dyadra dyadra_icon)
endif()

# ---- compressed documentation: gzip -n, so the files carry no timestamp ------
find_program(DYADRA_GZIP gzip)
set(DYADRA_DOC_FILES ${DYADRA_PACKAGING_OUT}/dyadra.6.gz ${DYADRA_PACKAGING_OUT}/changelog.Debian.gz)
add_custom_command(
  OUTPUT ${DYADRA_DOC_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DYADRA_PACKAGING_OUT}
  COMMAND sh -c "${DYADRA_GZIP} -9nc '${DYADRA_PACKAGING}/dyadra.6' > '${DYADRA_PACKAGING_OUT}/dyadra.6.gz'"
  COMMAND sh -c "${DYADRA_GZIP} -9nc '${DYADRA_PACKAGING}/changelog' > '${DYADRA_PACKAGING_OUT}/changelog.Debian.gz'"
  DEPENDS ${DYADRA_PACKAGING}/dyadra.6 ${DYADRA_PACKAGING}/changelog
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(dyadra_docs ALL DEPENDS ${DYADRA_DOC_FILES})

install(FILES ${DYADRA_PACKAGING_OUT}/dyadra.6.gz DESTINATION share/man/man6 COMPONENT game)
install(FILES ${DYADRA_PACKAGING}/${DYADRA_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game)
foreach(component game data)
  if(component STREQUAL game)
    set(package dyadra)
  else()
    set(package dyadra-data)
  endif()
  install(FILES ${DYADRA_PACKAGING}/copyright ${DYADRA_PACKAGING_OUT}/changelog.Debian.gz
    DESTINATION share/doc/${package} COMPONENT ${component})
endforeach()
# lintian: the game is not in the Debian archive, so its first upload has
# no bug (an ITP) to close.
foreach(package dyadra dyadra-data)
  if(package STREQUAL dyadra)
    set(component game)
  else()
    set(component data)
  endif()
  file(WRITE ${DYADRA_PACKAGING_OUT}/lintian/${package}
    "# Not a package of the Debian archive: there is no ITP bug to close.\n${package}: initial-upload-closes-no-bugs\n")
  install(FILES ${DYADRA_PACKAGING_OUT}/lintian/${package} DESTINATION share/lintian/overrides COMPONENT ${component})
endforeach()

install(CODE "
  set(apps \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications\")
  if(EXISTS \"${DYADRA_ICON_DIR}/256x256/apps/dyadra.png\")
    foreach(size ${DYADRA_ICON_SIZES})
      # file(INSTALL) puts DESTDIR in front of the destination itself.
      file(INSTALL \"${DYADRA_ICON_DIR}/\${size}x\${size}/apps/dyadra.png\"
           DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/\${size}x\${size}/apps\"
           PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endforeach()
    set(DYADRA_DESKTOP_ICON \"Icon=dyadra\\n\")
  else()
    message(STATUS \"No icon (the build has no art): the desktop entry names none\")
    set(DYADRA_DESKTOP_ICON \"\")
  endif()
  configure_file(\"${DYADRA_PACKAGING}/dyadra.desktop.in\" \"\${apps}/${DYADRA_APP_ID}.desktop\" @ONLY)
  file(CHMOD \"\${apps}/${DYADRA_APP_ID}.desktop\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  message(STATUS \"Installing: \${apps}/${DYADRA_APP_ID}.desktop\")
" COMPONENT game)

# ---- Debian packages -------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dyadra)
set(CPACK_PACKAGE_VENDOR "Dyadra developers")
# An address lintian takes as well-formed (not on localhost).
set(CPACK_PACKAGE_CONTACT "Dyadra developers <dyadra@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# No CPACK_PACKAGE_DESCRIPTION_SUMMARY: CPack would put it in front of both
# packages' descriptions; each description's first line is its synopsis.
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/dyadra/dyadra")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DYADRA_DEB_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build/;/build-.*/;/\\\\.git/")

# Two packages: the program, and the architecture-independent data it reads.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME dyadra)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON) # library packages found from the executable's needs
# Mesa's drivers are loaded at run time, so no linked library names them.
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
  "dyadra-data (= ${PROJECT_VERSION}-${DYADRA_DEB_RELEASE})")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME dyadra-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_GAME_DESCRIPTION
"polarity shoot-'em-up in two dimensions
Your ship is always a circle or a square: bullets of its own polarity are
soaked up by its shield, bullets of the other polarity hurt. Three stages of
timed enemy waves, a three-phase boss, five power-ups and two cutscenes.")
set(CPACK_DEBIAN_DATA_DESCRIPTION
"data files of the Dyadra shoot-'em-up
The pictures, sounds, shaders, levels and enemy paths of Dyadra, a
shoot-'em-up whose ship is always a circle or a square.")
include(CPack)
