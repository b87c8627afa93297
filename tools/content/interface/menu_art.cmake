# The menu art: the textures of the three sprite sheets (their committed sheet files give every frame's place
# and size) and the menu pictures, painted by menu_art_generator with the game's built-in font. A contact
# sheet of all of it goes to the build's artefacts for looking the art over. Included by data.cmake.

add_executable(menu_art_generator ${CMAKE_CURRENT_LIST_DIR}/menu_art_generator.cpp ${CMAKE_CURRENT_LIST_DIR}/art_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/art_font.cpp ${CMAKE_CURRENT_LIST_DIR}/widget_art.cpp ${CMAKE_CURRENT_LIST_DIR}/icon_art.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_art.cpp)
target_include_directories(menu_art_generator PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(menu_art_generator PRIVATE quorvel)

set(GAME_MENU_SHEETS ${GAME_DATA_DIR}/interface/interface_sheet.json ${GAME_DATA_DIR}/interface/game_icons_sheet.json
  ${GAME_DATA_DIR}/alpha_notice_sheet.json)
set(GAME_MENU_ART_FILES ${GAME_DATA_DIR}/interface/interface_sheet.png ${GAME_DATA_DIR}/interface/game_icons_sheet.png
  ${GAME_DATA_DIR}/alpha_notice_sheet.png ${GAME_DATA_DIR}/textures/title/title_splash.png ${GAME_DATA_DIR}/player_name_prompt.png
  ${GAME_DATA_DIR}/greyfinch_logo_512.png ${GAME_DATA_DIR}/interface/life_full_icon.png ${GAME_DATA_DIR}/interface/life_empty_icon.png
  ${GAME_DATA_DIR}/tracks/images/track_01.png)
set(GAME_MENU_CONTACT_SHEET ${CMAKE_BINARY_DIR}/artefacts/menu_art_contact_sheet.png)
add_custom_command(
  OUTPUT ${GAME_MENU_ART_FILES} ${GAME_MENU_CONTACT_SHEET} ${CMAKE_BINARY_DIR}/artefacts/menu_art_contact_sheet_title.png
  COMMAND menu_art_generator ${QUORVEL_BUILTIN_FONT} ${GAME_DATA_DIR} ${GAME_MENU_CONTACT_SHEET}
  DEPENDS menu_art_generator ${GAME_MENU_SHEETS}
  COMMENT "Painting the menu art")
list(APPEND GAME_DATA_FILES ${GAME_MENU_ART_FILES})
