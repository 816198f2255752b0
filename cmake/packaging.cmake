# Install rules and the two Debian packages made with CPack (scripts/package.sh):
#   quorin-abc              the app, its media and network modules, assets, menu entry, icons, metadata, manual
#   quorin-account-service  the local account service with its system unit
# Installed paths under the prefix match platform/core/program_files.h.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installing never builds: scripts/package.sh builds first, and the packaging test runs on a built tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_out ${PROJECT_BINARY_DIR}/packaging)

# Texts with the build's version and web site, and the compressed manuals and changelogs.
configure_file(${_pkg}/org.example.QuorinAbc.metainfo.xml.in ${_out}/org.example.QuorinAbc.metainfo.xml @ONLY)
configure_file(${_pkg}/copyright ${_out}/copyright @ONLY)
set(_gz "")
foreach(page quorin-abc.1 quorin-account-service.8)
  configure_file(${_pkg}/${page} ${_out}/${page} @ONLY)
  list(APPEND _gz ${page})
endforeach()
foreach(QUORIN_PACKAGE quorin-abc quorin-account-service)
  configure_file(${_pkg}/changelog ${_out}/${QUORIN_PACKAGE}/changelog @ONLY)
  list(APPEND _gz ${QUORIN_PACKAGE}/changelog)
endforeach()
set(_gz_files "")
foreach(file IN LISTS _gz)
  add_custom_command(OUTPUT ${_out}/${file}.gz
    COMMAND gzip -9nf -k ${_out}/${file}
    DEPENDS ${_out}/${file} VERBATIM)
  list(APPEND _gz_files ${_out}/${file}.gz)
endforeach()
add_custom_target(packaging_texts ALL DEPENDS ${_gz_files})

# The app.
install(TARGETS quorin-abc RUNTIME DESTINATION bin COMPONENT app)
install(TARGETS quorin_ffmpeg quorin_curl LIBRARY DESTINATION lib/quorin-abc COMPONENT app)
# Fonts that are plain copies of Debian's font packages become links to them (the package
# depends on those), so the package does not carry a second copy of a font collection.
set(_font_links "")
set(_font_depends "")
foreach(entry "Andika.ttf|/usr/share/fonts/truetype/andika/Andika-Regular.ttf|fonts-sil-andika"
              "Andika-Bold.ttf|/usr/share/fonts/truetype/andika/Andika-Bold.ttf|fonts-sil-andika"
              "NotoSansCJK.ttc|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|fonts-noto-cjk")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 target)
  list(GET entry 2 font_package)
  if(EXISTS ${target})
    file(MAKE_DIRECTORY ${_out}/fonts)
    file(RELATIVE_PATH relative /usr/share/quorin-abc/Fonts ${target})  # lintian wants relative links
    file(CREATE_LINK ${relative} ${_out}/fonts/${file} SYMBOLIC)
    list(APPEND _font_links ${file})
    list(APPEND _font_depends ${font_package})
  endif()
endforeach()
list(REMOVE_DUPLICATES _font_depends)
set(_font_excludes "")
foreach(file IN LISTS _font_links)
  list(APPEND _font_excludes PATTERN ${file} EXCLUDE)
  install(FILES ${_out}/fonts/${file} DESTINATION share/quorin-abc/Fonts COMPONENT app)
endforeach()
install(DIRECTORY ${QUORIN_ASSET_DIR}/ DESTINATION share/quorin-abc COMPONENT app
        PATTERN icons EXCLUDE ${_font_excludes})
install(DIRECTORY ${QUORIN_ASSET_DIR}/icons/ DESTINATION share/icons COMPONENT app)
install(FILES ${_pkg}/org.example.QuorinAbc.desktop DESTINATION share/applications COMPONENT app)
install(FILES ${_out}/org.example.QuorinAbc.metainfo.xml DESTINATION share/metainfo COMPONENT app)
install(FILES ${_out}/quorin-abc.1.gz DESTINATION share/man/man1 COMPONENT app)
install(FILES ${_out}/copyright ${_out}/quorin-abc/changelog.gz
        DESTINATION share/doc/quorin-abc COMPONENT app)

# The account service.
install(TARGETS quorin-account-service RUNTIME DESTINATION sbin COMPONENT service)
install(FILES ${_pkg}/quorin-account-service.service DESTINATION /lib/systemd/system COMPONENT service)
install(FILES ${_pkg}/quorin-account-service.conf DESTINATION /etc COMPONENT service
        PERMISSIONS OWNER_READ OWNER_WRITE)
install(FILES ${_out}/quorin-account-service.8.gz DESTINATION share/man/man8 COMPONENT service)
install(FILES ${_out}/copyright ${_out}/quorin-account-service/changelog.gz
        DESTINATION share/doc/quorin-account-service COMPONENT service)
file(WRITE ${_out}/service-control/conffiles "/etc/quorin-account-service.conf\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorin-abc)
set(CPACK_PACKAGE_VENDOR "The Quorin ABC developers")
set(CPACK_PACKAGE_CONTACT "The Quorin ABC developers <packages@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app service)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUORIN_WEBSITE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_APP_PACKAGE_NAME quorin-abc)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION education)
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS xdg-utils)
list(JOIN _font_depends ", " CPACK_DEBIAN_APP_PACKAGE_DEPENDS)
# CPack indents the description lines after the first.
set(CPACK_COMPONENT_APP_DESCRIPTION "English alphabet for young children
A touch-screen app for children of four to six who learn the English
alphabet: capital and small letters, first letters of picture words,
alphabetical order and a few short words, in 28 exercises. Instructions
read in English and switch to Traditional Chinese while a finger rests on
them. Songs, videos and voice recordings round it off.")

set(CPACK_DEBIAN_SERVICE_PACKAGE_NAME quorin-account-service)
set(CPACK_DEBIAN_SERVICE_PACKAGE_SECTION education)
set(CPACK_DEBIAN_SERVICE_PACKAGE_CONTROL_EXTRA ${_out}/service-control/conffiles)
set(CPACK_COMPONENT_SERVICE_DESCRIPTION "local account service for Quorin ABC
Answers the login, token-check, logout and registration requests of
Quorin ABC on 127.0.0.1, for one computer such as a classroom's shared
machine. It runs as a system unit under a dynamic user, with its accounts
read from /etc/quorin-account-service.conf and its database kept in
/var/lib/quorin-account-service.")

include(CPack)
