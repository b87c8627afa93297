# The validator on copies of the game's data tree, each with one broken reference: it must fail, report
# exactly one problem, and name the file at fault. Run by CTest with CONTENT_TOOL, DATA_DIR and WORK_DIR.

file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${DATA_DIR} DESTINATION ${WORK_DIR})
set(tree ${WORK_DIR}/data)
set(fixtures ${CMAKE_CURRENT_LIST_DIR}/../pyl/fixtures/meshes)
# Small tracks, each whole but for one fault: a first piece that is not the start tile (straight_8, final), two final
# tiles (start, final, final), a piece naming the definition one past the segment list (21 of 21) and an object one
# past the object list (19 of 19). Every placement is unturned.
set(tracks ${CMAKE_CURRENT_LIST_DIR}/fixtures)

# Each case: the file it changes, the text replaced and its replacement (or COPY and a file to put in its
# place), the report the validator must make, and whether it builds the shaders (a text that is not 7-bit is
# also refused by the shader manager, so that case stays without GL to count one problem).
string(ASCII 195 169 accented)
set(cases
  "track_objects/track_objects_list.json|\"stick_of_tnt.msh\"|\"stick_of_dynamite.msh\"|data/track_objects/stick_of_dynamite.msh: missing \\(named by track object 1 of data/track_objects/track_objects_list.json\\)"
  "track_objects/track_objects_list.json|\"contact_cone\"|\"contact_traffic_cone\"|data/audio/audio_events.json: has no event \"contact_traffic_cone\", the contact event of track object [0-9]+ of"
  "track_segments/track_segments_list.json|start_tile_collision.mshb|start_tile.msh|data/track_segments/start_tile.msh: is not a binary MSHB mesh"
  "particles.json|\"name\": \"dark_smoke\"|\"name\": \"black_smoke\"|data/particles.json: has no emitter \"dark_smoke\", which the game starts"
  "audio/audio_events.json|\"name\": \"interface_race\"|\"name\": \"interface_racing\"|data/audio/audio_events.json: has no event \"interface_race\", which the game plays"
  "shaders/low_detail_gl3_2.frag|#version 150|#version 150\n// caf${accented}|data/shaders/low_detail_gl3_2.frag: is not 7-bit text: byte 19 is 0xC3|NO_GL"
  "shaders/water_effect_gl3_2.frag|finalFragColor = vec4|finalFragColour = vec4|data/shaders/water_effect_gl3_2.frag: does not build with data/shaders/water_effect_gl3_2.vert"
  "interface/interface_sheet.json|\"name\": \"dropdown_final_item\"|\"name\": \"dropdown_last_item\"|data/interface/interface_sheet.json: has no frame \"dropdown_final_item\", which the menus draw"
  "textures/title/title_splash.png|COPY|${tree}/greyfinch_logo_512.png|data/textures/title/title_splash.png: is 512 x 512, smaller than the 1920 x 1580"
  "meshes/cube.msh|COPY|${fixtures}/sections.msh|data/meshes/cube.msh: has [0-9]+ sections"
  "audio/racecar_skidding.wav|COPY|${CMAKE_CURRENT_LIST_DIR}/fixtures/clicking_loop.wav|data/audio/racecar_skidding.wav: clicks where it loops"
  "tracks/chicane.trk|COPY|${CMAKE_CURRENT_LIST_DIR}/../fuzz/corpus/track/truncated_pieces.trk|data/tracks/chicane.trk: ends inside its 2 pieces"
  "tracks/chicane.trk|COPY|${tracks}/track_starting_without_start_tile.trk|data/tracks/chicane.trk: needs the start tile as its first piece and nowhere else \\(piece 0\\)"
  "tracks/chicane.trk|COPY|${tracks}/track_with_two_final_tiles.trk|data/tracks/chicane.trk: has 2 final tiles, not one"
  "tracks/chicane.trk|COPY|${tracks}/track_piece_past_segment_list.trk|data/tracks/chicane.trk: piece 1 names definition 21 of only 21"
  "tracks/chicane.trk|COPY|${tracks}/track_object_past_object_list.trk|data/tracks/chicane.trk: object 0 names definition 19 of only 19")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 search)
  list(GET parts 2 replacement)
  list(GET parts 3 expected)
  set(graphics --with-gl)
  list(LENGTH parts count)
  if(count GREATER 4)
    set(graphics "")
  endif()
  file(COPY_FILE ${tree}/${file} ${WORK_DIR}/original)
  # Several cases break the same file: each names its own in what it reports.
  set(broken ${file})
  if("${search}" STREQUAL "COPY")
    file(COPY_FILE ${replacement} ${tree}/${file})
    get_filename_component(copied ${replacement} NAME)
    set(broken "${file} (${copied})")
  else()
    file(READ ${tree}/${file} text)
    string(FIND "${text}" "${search}" found)
    if(found EQUAL -1)
      message(FATAL_ERROR "${file} no longer holds \"${search}\"; the case needs updating")
    endif()
    string(REPLACE "${search}" "${replacement}" text "${text}")
    file(WRITE ${tree}/${file} "${text}")
  endif()

  execute_process(COMMAND ${CONTENT_TOOL} validate-data ${tree} ${graphics} RESULT_VARIABLE result OUTPUT_QUIET
                  ERROR_VARIABLE errors)
  file(COPY_FILE ${WORK_DIR}/original ${tree}/${file})
  if(result EQUAL 0)
    message(FATAL_ERROR "the validator passed a tree with a broken ${broken}")
  endif()
  if(NOT errors MATCHES "${expected}")
    message(FATAL_ERROR "broken ${broken}: expected a report matching \"${expected}\", got:\n${errors}")
  endif()
  if(NOT errors MATCHES "validate-data: 1 problem in ")
    message(FATAL_ERROR "broken ${broken}: expected exactly one problem, got:\n${errors}")
  endif()
  message(STATUS "broken ${broken}: named")
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
