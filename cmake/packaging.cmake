# SPDX-License-Identifier: Apache-2.0
# Install rules of the two Debian packages (debian/, built by scripts/package.sh):
#   quorin-abc              the app, its media and network modules, assets, menu entry, icons, metadata, manual
#   quorin-account-service  the local account service with its system unit
# debian/*.install splits the installed tree between them. Installed paths under the prefix
# match platform/core/program_files.h.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_out ${PROJECT_BINARY_DIR}/packaging)
set(QUORIN_APP_ID org.quorin.abc)

# Texts with the build's version and web site.
configure_file(${_pkg}/${QUORIN_APP_ID}.metainfo.xml.in ${_out}/${QUORIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${_pkg}/quorin-abc.1 ${_out}/quorin-abc.1 @ONLY)
configure_file(${_pkg}/quorin-account-service.8 ${_out}/quorin-account-service.8 @ONLY)

# The app.
install(TARGETS quorin-abc RUNTIME DESTINATION bin)
install(TARGETS quorin_ffmpeg quorin_curl LIBRARY DESTINATION lib/quorin-abc)
# Fonts that are plain copies of Debian's font packages become links to them (the package
# depends on those), so the package does not carry a second copy of a font collection.
set(_font_excludes "")
foreach(entry "Andika.ttf|/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
              "Andika-Bold.ttf|/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
              "NotoSansCJK.ttc|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 target)
  file(MAKE_DIRECTORY ${_out}/fonts)
  file(RELATIVE_PATH relative /usr/share/quorin-abc/Fonts ${target})  # lintian wants relative links
  file(CREATE_LINK ${relative} ${_out}/fonts/${file} SYMBOLIC)
  list(APPEND _font_excludes PATTERN ${file} EXCLUDE)
  install(FILES ${_out}/fonts/${file} DESTINATION share/quorin-abc/Fonts)
endforeach()
install(DIRECTORY ${QUORIN_ASSET_DIR}/ DESTINATION share/quorin-abc
        PATTERN icons EXCLUDE ${_font_excludes})
install(DIRECTORY ${QUORIN_ASSET_DIR}/icons/ DESTINATION share/icons)
install(FILES ${_pkg}/${QUORIN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${_out}/${QUORIN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_out}/quorin-abc.1 DESTINATION share/man/man1)

# The account service.
install(TARGETS quorin-account-service RUNTIME DESTINATION sbin)
install(FILES ${_pkg}/quorin-account-service.service DESTINATION /lib/systemd/system)
install(FILES ${_pkg}/quorin-account-service.conf DESTINATION /etc PERMISSIONS OWNER_READ OWNER_WRITE)
install(FILES ${_out}/quorin-account-service.8 DESTINATION share/man/man8)
