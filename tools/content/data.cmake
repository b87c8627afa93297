# The game's data tree: the generator programs and the build steps that write the sounds, textures and
# meshes into data/ at the repository root, where the game reads them. The JSON files beside them are
# committed; everything written here is ignored by git. Each step reruns only when its generator changes.

set(GAME_DATA_DIR ${CMAKE_SOURCE_DIR}/data)

# Sounds: the effects as WAV, each music piece as streamed Ogg Vorbis (one step per piece, so they encode in
# parallel).
add_executable(audio_generator ${CMAKE_CURRENT_SOURCE_DIR}/audio/audio_generator.cpp
  ${CMAKE_SOURCE_DIR}/tools/common/ogg_vorbis_writer.cpp ${CMAKE_SOURCE_DIR}/tools/common/wave_writer.cpp)
target_include_directories(audio_generator PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(audio_generator PRIVATE PkgConfig::VORBISENC m)

set(GAME_SOUND_EFFECTS racecar_engine_a racecar_engine_b racecar_engine_c racecar_skidding race_start apply_penalty
    racecar_eject_shell contact_wall_hard contact_wall_light contact_oil contact_water contact_explosive_barrel
    contact_proximity_mine proximity_mine_beep proximity_mine_activate spike_activate spike_deactivate contact_metal
    contact_tire contact_cone contact_crate contact_plank contact_spikes victory interface_focus interface_select
    interface_select_back interface_race)
set(GAME_SOUND_EFFECT_FILES "")
foreach(effect IN LISTS GAME_SOUND_EFFECTS)
  list(APPEND GAME_SOUND_EFFECT_FILES ${GAME_DATA_DIR}/audio/${effect}.wav)
endforeach()
add_custom_command(
  OUTPUT ${GAME_SOUND_EFFECT_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DATA_DIR}/audio
  COMMAND audio_generator ${GAME_DATA_DIR}/audio effects
  DEPENDS audio_generator
  COMMENT "Synthesising the sound effects")
set(GAME_DATA_FILES ${GAME_SOUND_EFFECT_FILES})

foreach(music menu_music game_music_a game_music_b game_music_c)
  add_custom_command(
    OUTPUT ${GAME_DATA_DIR}/audio/${music}.ogg
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DATA_DIR}/audio
    COMMAND audio_generator ${GAME_DATA_DIR}/audio ${music}
    DEPENDS audio_generator
    COMMENT "Synthesising ${music}")
  list(APPEND GAME_DATA_FILES ${GAME_DATA_DIR}/audio/${music}.ogg)
endforeach()

# Textures.
add_executable(texture_generator ${CMAKE_CURRENT_SOURCE_DIR}/textures/texture_generator.cpp)
target_include_directories(texture_generator PRIVATE ${STB_INCLUDE_DIR})
set(GAME_TEXTURE_FILES "")
foreach(texture smoke_particle color_table_original color_table_modified water_albedo water_roughness)
  list(APPEND GAME_TEXTURE_FILES ${GAME_DATA_DIR}/textures/${texture}.png)
endforeach()
add_custom_command(
  OUTPUT ${GAME_TEXTURE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DATA_DIR}/textures
  COMMAND texture_generator ${GAME_DATA_DIR}/textures
  DEPENDS texture_generator
  COMMENT "Painting the textures")
list(APPEND GAME_DATA_FILES ${GAME_TEXTURE_FILES})

# Menu art: the sprite sheets' textures and the menu pictures.
include(${CMAKE_CURRENT_SOURCE_DIR}/interface/menu_art.cmake)

# Meshes: the generator writes readable meshes into data/ and the road's collision meshes as text into the
# build tree; the content tool turns those into MSHB beside the road pieces. The road pieces and the track
# objects are the ones their committed lists name.
add_executable(model_generator ${CMAKE_CURRENT_SOURCE_DIR}/models/model_generator.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/models/mesh_builder.cpp ${CMAKE_CURRENT_SOURCE_DIR}/models/car_models.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/models/object_models.cpp ${CMAKE_CURRENT_SOURCE_DIR}/models/track_segments.cpp)

set(GAME_MESH_FILES "")
foreach(mesh racecar racecar_frame wheel ghost_racecar debris_hood debris_front_window debris_roof debris_rear_window
        debris_trunk debris_front_bumper debris_rear_bumper debris_skirt_left debris_door_left debris_rear_quarter_left
        debris_skirt_right debris_door_right debris_rear_quarter_right debris_diffuser debris_grill debris_wing
        debris_headlights)
  list(APPEND GAME_MESH_FILES ${GAME_DATA_DIR}/meshes/racecar/${mesh}.msh)
endforeach()
foreach(mesh cube water_plane particles/puff particles/spark debris/plank_wide debris/plank debris/plank_footing)
  list(APPEND GAME_MESH_FILES ${GAME_DATA_DIR}/meshes/${mesh}.msh)
endforeach()
foreach(mesh cannon_ball rocket spike_bar_spikes)
  list(APPEND GAME_MESH_FILES ${GAME_DATA_DIR}/track_objects/${mesh}.msh)
endforeach()

file(READ ${GAME_DATA_DIR}/track_objects/track_objects_list.json track_objects_json)
string(JSON object_count LENGTH "${track_objects_json}" track_objects)
math(EXPR last_object "${object_count} - 1")
foreach(index RANGE ${last_object})
  string(JSON object_file GET "${track_objects_json}" track_objects ${index} file)
  list(APPEND GAME_MESH_FILES ${GAME_DATA_DIR}/track_objects/${object_file})
endforeach()

file(READ ${GAME_DATA_DIR}/track_segments/track_segments_list.json track_segments_json)
string(JSON segment_count LENGTH "${track_segments_json}" track_segments)
math(EXPR last_segment "${segment_count} - 1")
set(GAME_COLLISION_FILES "")
foreach(index RANGE ${last_segment})
  string(JSON segment_file GET "${track_segments_json}" track_segments ${index} file)
  string(JSON collision_file GET "${track_segments_json}" track_segments ${index} collision_mesh)
  list(APPEND GAME_MESH_FILES ${GAME_DATA_DIR}/track_segments/${segment_file})
  list(APPEND GAME_COLLISION_FILES ${GAME_DATA_DIR}/track_segments/${collision_file})
endforeach()
list(REMOVE_DUPLICATES GAME_MESH_FILES)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GAME_DATA_DIR}/track_objects/track_objects_list.json
             ${GAME_DATA_DIR}/track_segments/track_segments_list.json)

set(COLLISION_TEXT_DIR ${CMAKE_CURRENT_BINARY_DIR}/collision_text)
add_custom_command(
  OUTPUT ${GAME_MESH_FILES} ${GAME_COLLISION_FILES}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${COLLISION_TEXT_DIR}
  COMMAND model_generator ${GAME_DATA_DIR} ${COLLISION_TEXT_DIR}
  COMMAND ${CMAKE_COMMAND} -DCONTENT_TOOL=$<TARGET_FILE:content_tool> -DTEXT_DIR=${COLLISION_TEXT_DIR}
          -DOUTPUT_DIR=${GAME_DATA_DIR}/track_segments -P ${CMAKE_CURRENT_SOURCE_DIR}/models/convert_collision_meshes.cmake
  DEPENDS model_generator content_tool ${CMAKE_CURRENT_SOURCE_DIR}/models/convert_collision_meshes.cmake
  COMMENT "Building the meshes and the road's collision meshes")
list(APPEND GAME_DATA_FILES ${GAME_MESH_FILES} ${GAME_COLLISION_FILES})

# Tracks: every committed description in tools/content/tracks/ written as data/tracks/<stem>.trk by the content
# tool, which reads the road kit's and the objects' lists from data/.
file(GLOB GAME_TRACK_DESCRIPTIONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tracks/*.json)
set(GAME_TRACK_FILES "")
foreach(description IN LISTS GAME_TRACK_DESCRIPTIONS)
  get_filename_component(track_stem ${description} NAME_WE)
  add_custom_command(
    OUTPUT ${GAME_DATA_DIR}/tracks/${track_stem}.trk
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DATA_DIR}/tracks
    COMMAND content_tool track-write ${description} ${GAME_DATA_DIR}/tracks/${track_stem}.trk
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DEPENDS content_tool ${description} ${GAME_DATA_DIR}/track_objects/track_objects_list.json
            ${GAME_DATA_DIR}/track_segments/track_segments_list.json
    COMMENT "Writing the track ${track_stem}")
  list(APPEND GAME_TRACK_FILES ${GAME_DATA_DIR}/tracks/${track_stem}.trk)
endforeach()
list(APPEND GAME_DATA_FILES ${GAME_TRACK_FILES})

add_custom_target(game_data ALL DEPENDS ${GAME_DATA_FILES})

# The content tests read the data tree and run the generators again.
if(TARGET test_content)
  add_dependencies(test_content game_data)
endif()
