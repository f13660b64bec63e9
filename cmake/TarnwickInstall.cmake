# What a player's installation holds (cmake --install, make install) and the Debian package built
# from it (cpack, make package). Everything is in the component "game": the tarnwick executable,
# the data it reads under share/tarnwick/data (it looks there, at ../share/tarnwick/data from its
# own folder, when no ../data sits beside it), the menu entry, the icon in the hicolor theme and
# the man page. The tools and the tests stay in the build tree.
#
# The fonts are not copied into an installation: its data/fonts holds links to the system's Noto
# files, and the package depends on fonts-noto-core and fonts-noto-ui-core, which provide them.
include(GNUInstallDirs)

set(TARNWICK_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tarnwick/data)
set(TARNWICK_INSTALL_STAGING_DIR ${CMAKE_BINARY_DIR}/install-files)

install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)

# The built data, folder by folder, from the list of files data/CMakeLists.txt builds (so a file
# left over in <build>/data from an earlier build is not installed).
get_property(data_files GLOBAL PROPERTY TARNWICK_DATA_FILES)
set(data_folders)
set(font_files)
foreach(file IN LISTS data_files)
  file(RELATIVE_PATH relative ${TARNWICK_DATA_OUTPUT_DIR} ${file})
  get_filename_component(folder ${relative} DIRECTORY)
  if(folder STREQUAL "fonts")
    get_filename_component(name ${file} NAME)
    list(APPEND font_files ${name})
    continue()
  endif()
  if(NOT folder IN_LIST data_folders)
    list(APPEND data_folders ${folder})
  endif()
  string(MAKE_C_IDENTIFIER "files_in_${folder}" folder_files)
  list(APPEND ${folder_files} ${file})
endforeach()
foreach(folder IN LISTS data_folders)
  string(MAKE_C_IDENTIFIER "files_in_${folder}" folder_files)
  install(FILES ${${folder_files}} DESTINATION ${TARNWICK_INSTALL_DATA_DIR}/${folder} COMPONENT game)
endforeach()

foreach(name IN LISTS font_files)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TARNWICK_INSTALL_DATA_DIR}/fonts/${name}\")
    message(STATUS \"Linking: \${link} -> ${TARNWICK_SYSTEM_FONT_DIR}/${name}\")
    get_filename_component(folder \${link} DIRECTORY)
    file(MAKE_DIRECTORY \${folder})
    file(REMOVE \${link})
    file(CREATE_LINK ${TARNWICK_SYSTEM_FONT_DIR}/${name} \${link} SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \${link})"
    COMPONENT game)
endforeach()

# The icon is the game's emblem, baked like every sprite: a PNG per size of the hicolor theme,
# and the SVG itself as the scalable one. At 16x16 the emblem's detail turns to mud, so that size
# is baked from a version of it drawn on the 16-pixel grid.
set(TARNWICK_ICON_SOURCE ${CMAKE_SOURCE_DIR}/data/sprites/ui/logo.svg)
set(TARNWICK_SMALL_ICON_SOURCE ${CMAKE_SOURCE_DIR}/packaging/tarnwick-small.svg)
set(icon_files)
foreach(size 16 24 32 48 64 128 256 512)
  set(source ${TARNWICK_ICON_SOURCE})
  if(size EQUAL 16)
    set(source ${TARNWICK_SMALL_ICON_SOURCE})
  endif()
  set(icon ${TARNWICK_INSTALL_STAGING_DIR}/icons/${size}x${size}/tarnwick.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNWICK_INSTALL_STAGING_DIR}/icons/${size}x${size}
    COMMAND ${TARNWICK_RSVG_CONVERT} --format png --width ${size} --height ${size}
            --output ${icon} ${source}
    DEPENDS ${source}
    COMMENT "Baking the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT game)
endforeach()
install(FILES ${TARNWICK_ICON_SOURCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME tarnwick.svg COMPONENT game)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/tarnwick.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)

# The man page carries the version; it is installed compressed, as Debian keeps its man pages.
find_program(TARNWICK_GZIP gzip REQUIRED)
configure_file(${CMAKE_SOURCE_DIR}/packaging/tarnwick.6.in ${TARNWICK_INSTALL_STAGING_DIR}/tarnwick.6
               @ONLY)
set(man_page ${TARNWICK_INSTALL_STAGING_DIR}/tarnwick.6.gz)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${TARNWICK_GZIP} -9 --no-name --force --keep ${TARNWICK_INSTALL_STAGING_DIR}/tarnwick.6
  DEPENDS ${TARNWICK_INSTALL_STAGING_DIR}/tarnwick.6
  COMMENT "Compressing the man page"
  VERBATIM)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

add_custom_target(tarnwick_install_files ALL DEPENDS ${icon_files} ${man_page})

# The Debian package: the "game" component installed under /usr. dpkg-shlibdeps (dpkg-dev) works
# out the shared libraries' packages; the fonts the data links to are named by hand.
set(TARNWICK_PACKAGE_CONTACT "Tarnwick developers <maintainers@tarnwick.invalid>" CACHE STRING
    "Maintainer written into the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_CONTACT ${TARNWICK_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the description stay under 80 characters, as Debian's control files want them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Each day three of your five advisors offer their help; you hear one, pick\n"
    "one of two options and watch the chart of patients against hospital\n"
    "capacity, until the vaccine is ready, or the hospitals, the treasury or\n"
    "public opinion give out. A game lasts a few dozen days; it is played in\n"
    "Spanish, English, French, German, Portuguese or Arabic.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-ui-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
