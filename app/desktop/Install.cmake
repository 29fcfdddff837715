# `cmake --install` (and `make install`): the program, its art, sounds and records, and what the
# desktop needs to offer it in its menus (entry, icons, software-centre metainfo, manual page).
# Every path is below the prefix, so DESTDIR staging and any PREFIX work alike; the program
# finds its data relative to itself (bin/../share/lustrane/assets).
set(LUSTRANE_APP_ID org.lustrane.Lustrane)
set(LUSTRANE_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/lustrane/assets)
set(generated ${PROJECT_BINARY_DIR}/assets)
set(staged ${CMAKE_CURRENT_BINARY_DIR}/desktop)

install(TARGETS lustrane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The authored records, then what the build generated from the sources beside them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/resources DESTINATION ${LUSTRANE_DATA_DESTINATION})
install(DIRECTORY ${generated}/ DESTINATION ${LUSTRANE_DATA_DESTINATION}
        PATTERN ".*.stamp" EXCLUDE
        PATTERN "*.desktop" EXCLUDE
        PATTERN "hicolor" EXCLUDE)

set(LUSTRANE_DESKTOP_EXEC lustrane)
set(LUSTRANE_DESKTOP_ICON ${LUSTRANE_APP_ID})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/desktop/lustrane.desktop.in
               ${staged}/${LUSTRANE_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/desktop/${LUSTRANE_APP_ID}.metainfo.xml.in
               ${staged}/${LUSTRANE_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/desktop/lustrane.6.in ${staged}/lustrane.6 @ONLY)

install(FILES ${staged}/${LUSTRANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${staged}/${LUSTRANE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${staged}/lustrane.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The icon theme sizes, painted by the art generator.
install(DIRECTORY ${generated}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
