// content_tool validate-data: loads the whole data tree the way the game does and names everything that
// would end a race or the game: a file a list names that is missing or does not load, an index out of range,
// a drawn mesh with sections, a sound event or particle emitter the code asks for that the data lacks, a
// shader that is not 7-bit text or does not build, a sound that does not decode or clicks where it loops.
//
// The data files name each other as "data/...", so the tool works from the directory that holds the tree.

#include "content_commands.h"

#include "pyl/implementation/pyl_mesh_implementation.h"
#include "pyl/pyl_material.h"
#include "pyl/pyl_mesh_manager.h"
#include "pyl/pyl_particle_manager.h"
#include "pyl/pyl_shader_manager.h"
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_error_handler_interface.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_sprite_manager.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "support/gl_test_context.h"

#include <stb/stb_image.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	// The framework's dynamic value type, which every parsed JSON document here is held in.
	typedef Quorvel::Core::DynamicStructure Json;

	// Must match the optional flag in content_tool's command table, because main counts the flag
	// only on an exact match, and ValidateData tests it again here.
	const char* const kWithGraphics = "--with-gl";

	// Every sound event the game plays by name, besides the contact events the track objects name.
	const char* const kPlayedEvents[] = { "menu_music", "game_music_a", "game_music_b", "game_music_c", "racecar_engine_a",
		"racecar_engine_b", "racecar_engine_c", "racecar_skidding", "race_start", "apply_penalty", "racecar_eject_shell",
		"victory", "contact_wall_hard", "contact_wall_light", "contact_oil", "contact_water", "contact_explosive_barrel",
		"contact_proximity_mine", "proximity_mine_beep", "proximity_mine_activate", "spike_activate", "spike_deactivate",
		"interface_focus", "interface_select", "interface_select_back", "interface_race" };
	// The sounds the game starts once and lets run: they must be marked looping and join without a click.
	const char* const kLoopingEvents[] = { "menu_music", "game_music_a", "game_music_b", "game_music_c", "racecar_engine_a",
		"racecar_engine_b", "racecar_engine_c", "racecar_skidding" };
	// The emitters of the particle sheet "particles" the racecar and the explosions start.
	const char* const kEmitters[] = { "tire_dust", "tire_drift", "explosion", "dark_smoke" };

	// The meshes the racing world draws by fixed name, through the render queue.
	const char* const kDrawnMeshes[] = { "data/meshes/racecar/racecar.msh", "data/meshes/racecar/racecar_frame.msh",
		"data/meshes/racecar/wheel.msh", "data/meshes/racecar/ghost_racecar.msh", "data/meshes/racecar/debris_hood.msh",
		"data/meshes/racecar/debris_front_window.msh", "data/meshes/racecar/debris_roof.msh",
		"data/meshes/racecar/debris_rear_window.msh", "data/meshes/racecar/debris_trunk.msh",
		"data/meshes/racecar/debris_front_bumper.msh", "data/meshes/racecar/debris_rear_bumper.msh",
		"data/meshes/racecar/debris_skirt_left.msh", "data/meshes/racecar/debris_door_left.msh",
		"data/meshes/racecar/debris_rear_quarter_left.msh", "data/meshes/racecar/debris_skirt_right.msh",
		"data/meshes/racecar/debris_door_right.msh", "data/meshes/racecar/debris_rear_quarter_right.msh",
		"data/meshes/racecar/debris_diffuser.msh", "data/meshes/racecar/debris_grill.msh", "data/meshes/racecar/debris_wing.msh",
		"data/meshes/racecar/debris_headlights.msh", "data/meshes/cube.msh", "data/meshes/water_plane.msh",
		"data/meshes/debris/plank_wide.msh", "data/meshes/debris/plank.msh", "data/meshes/debris/plank_footing.msh",
		"data/track_objects/rocket.msh", "data/track_objects/cannon_ball.msh", "data/track_objects/spike_bar_spikes.msh" };

	// Each entry is the stem of a .vert/.frag pair: CheckShaderTexts only requires both files to
	// exist, and CheckWithGraphics builds them.
	const char* const kShaderPrograms[] = { "data/shaders/high_detail_gl3_2", "data/shaders/low_detail_gl3_2",
		"data/shaders/water_effect_gl3_2" };

	// CheckMaterials requires each of these to decode at exactly 256 x 16.
	const char* const kColorTables[] = { "data/textures/color_table_original.png", "data/textures/color_table_modified.png" };

	// A "mesh" collider additionally has its own file checked as a binary collision mesh.
	const char* const kColliderShapes[] = { "box", "sphere", "capsule", "cylinder", "cone", "mesh" };

	// The menus' sprite sheets, loaded at start-up under these names, and every frame the menus draw from them.
	const std::pair<const char*, const char*> kMenuSheets[] = { { "interface_sheet", "data/interface/interface_sheet.json" },
		{ "game_icons_sheet", "data/interface/game_icons_sheet.json" }, { "alpha_notice_sheet", "data/alpha_notice_sheet.json" } };
	// Pairs of sheet name and frame name; each sheet name must be one of the names in kMenuSheets,
	// because CheckMenuArt finds the sheet's file through that table to name it in a report.
	const std::pair<const char*, const char*> kMenuFrames[] = { { "interface_sheet", "button_normal" }, { "interface_sheet", "button_active" },
		{ "interface_sheet", "button_disabled" }, { "interface_sheet", "main_button_normal" }, { "interface_sheet", "main_button_active" },
		{ "interface_sheet", "main_button_disabled" }, { "interface_sheet", "tab_normal_closed" }, { "interface_sheet", "tab_focused" },
		{ "interface_sheet", "tab_normal_opened" }, { "interface_sheet", "tab_disabled" }, { "interface_sheet", "checkbox_normal" },
		{ "interface_sheet", "checkbox_active" }, { "interface_sheet", "checkbox_disabled" }, { "interface_sheet", "checkmark_normal" },
		{ "interface_sheet", "checkmark_active" }, { "interface_sheet", "checkmark_disabled" }, { "interface_sheet", "slider_normal" },
		{ "interface_sheet", "slider_active" }, { "interface_sheet", "slider_disabled" }, { "interface_sheet", "slider_handle_normal" },
		{ "interface_sheet", "slider_handle_active" }, { "interface_sheet", "slider_handle_disabled" }, { "interface_sheet", "dropdown_normal" },
		{ "interface_sheet", "dropdown_focused" }, { "interface_sheet", "dropdown_active" }, { "interface_sheet", "dropdown_disabled" },
		{ "interface_sheet", "dropdown_item" }, { "interface_sheet", "dropdown_final_item" }, { "interface_sheet", "dropdown_selected_item" },
		{ "interface_sheet", "textbox_normal" }, { "interface_sheet", "textbox_focused" }, { "interface_sheet", "textbox_active" },
		{ "interface_sheet", "textbox_disabled" }, { "interface_sheet", "icon_button_normal" }, { "interface_sheet", "icon_button_active" },
		{ "interface_sheet", "icon_back" }, { "interface_sheet", "nine0" }, { "interface_sheet", "nine1" }, { "interface_sheet", "nine2" },
		{ "interface_sheet", "nine3" }, { "interface_sheet", "nine4" }, { "interface_sheet", "nine5" }, { "interface_sheet", "nine6" },
		{ "interface_sheet", "nine7" }, { "interface_sheet", "nine8" }, { "interface_sheet", "spinner" }, { "game_icons_sheet", "score_locked" },
		{ "game_icons_sheet", "score_unlocked" }, { "game_icons_sheet", "score_finished" }, { "game_icons_sheet", "score_bronze" },
		{ "game_icons_sheet", "score_silver" }, { "game_icons_sheet", "score_golden" }, { "game_icons_sheet", "icon_timer" },
		{ "game_icons_sheet", "play" }, { "game_icons_sheet", "restart" }, { "game_icons_sheet", "next" }, { "game_icons_sheet", "settings" },
		{ "alpha_notice_sheet", "alpha_notice" }, { "alpha_notice_sheet", "developer_live" }, { "alpha_notice_sheet", "developer_live_dot" } };

	// The menu pictures drawn from image files, each at least the size the rectangles drawn from it need.
	struct MenuImage
	{
		// A path relative to the directory that holds the tree, used for both the existence check
		// and the size check.
		const char* file;
		// Smallest acceptable size in pixels; a bigger picture passes, a smaller one in either
		// dimension is a problem.
		int minimumWidth;
		int minimumHeight;
		// Text used in two places: as who names the file when it is missing, and at the end of the
		// too-small report.
		const char* drawnBy;
	};
	// The minimums are the far edges of the drawn rectangles; for example the title picture needs
	// 1080 + 500 = 1580 rows, because the title art starts at y 1080 and is 500 tall.
	const MenuImage kMenuImages[] = {
		{ "data/textures/title/title_splash.png", 1920, 1580, "the title picture: background (0, 0, 1920, 1080) and title art (0, 1080, 800, 500)" },
		{ "data/player_name_prompt.png", 512, 630, "the player-name prompt (1, 1, 511, 629)" },
		{ "data/greyfinch_logo_512.png", 512, 512, "the splash scene's logo" },
		{ "data/interface/life_full_icon.png", 1, 1, "the race display's lives" },
		{ "data/interface/life_empty_icon.png", 1, 1, "the race display's lives" },
		{ "data/tracks/images/track_01.png", 1024, 228, "the track panel (0, 0, 1024, 228)" }
	};
	// The pause and results panels are nine-slices of this size: their pieces must fit inside it.
	const int kSmallestMenuPanel = 500;
	// The alpha notice's confirm area reaches this far into its frame.
	const int kAlphaNoticeConfirmRight = 375;
	// CheckMenuArt compares these against the width and height of the "alpha_notice" frame: it
	// must be at least 375 wide and 575 tall.
	const int kAlphaNoticeConfirmBottom = 575;

	// Collects what the engine's loaders report while a check runs, so each report lands on the file at fault.
	class ReportCollector : public Quorvel::Core::Error::ErrorHandlerInterface
	{
	public:
		// Registers itself with the engine's error handling on construction, so every report a
		// loader fires while the collector lives lands here; unregisters on destruction.
		ReportCollector(void) { Quorvel::Core::Error::AddErrorHandler(this); }
		~ReportCollector(void) override { Quorvel::Core::Error::RemoveErrorHandler(this); }
		// Copying is deleted so each registration belongs to exactly one object, and no copy's
		// destructor removes a handler it never added.
		ReportCollector(const ReportCollector&) = delete;
		ReportCollector& operator=(const ReportCollector&) = delete;

		// Only stores the report; nothing is printed until a check calls Take and turns the result
		// into a Problem.
		void OnErrorFired(const std::string& errorMessage) override { mReports.push_back(errorMessage); }

		// The reports since the last call, joined on one line.
		std::string Take(void)
		{
			// Newlines are stripped from each report, and the reports are joined with "; ", so
			// reports "a\n" and "b" become "a; b"; with no reports the result is empty, which the
			// checks read as success.
			std::string joined;
			for (const std::string& report : mReports)
			{
				std::string line = report;
				line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
				joined += (true == joined.empty()) ? line : "; " + line;
			}
			// Clearing here is what ties reports to one load: checks call Take right before a load
			// to drop earlier reports, and right after it to collect that load's own reports.
			mReports.clear();
			return joined;
		}

	private:
		std::vector<std::string> mReports;
	};

	// The elements of an array; nothing for any other value, which the list checks then name.
	const Json::ArrayContainer& Elements(const Json& value)
	{
		// A static empty container, so that a reference can be returned for a value that is not an
		// array without it dangling.
		static const Json::ArrayContainer kNoElements;
		return (true == value.IsArray()) ? value.AsArray() : kNoElements;
	}

	// Samples interleaved by channel (frame 0 channel 0, frame 0 channel 1, …), as floats.
	struct DecodedSound
	{
		std::vector<float> samples;
		// Zero means the format gave no channel count; CheckSounds treats that as a failure to
		// decode.
		int channels = 0;
	};

	class DataValidator
	{
	public:
		// The flag decides only whether Run ends with the GL-context checks.
		explicit DataValidator(bool withGraphics) :
			mWithGraphics(withGraphics)
		{
		}

		// Runs every check and returns how many problems were reported; zero means the tree
		// passed.
		size_t Run(void);
		// Distinct paths only, since the set keeps one copy of a file named by several lists;
		// missing files count too, because they are recorded before the existence test.
		size_t GetCheckedFileCount(void) const { return mCheckedFiles.size(); }

	private:
		// The single place a problem is printed ("file: what" on stderr) and counted, so the count
		// Run returns equals the lines printed.
		void Problem(const std::string& file, const std::string& what)
		{
			fprintf(stderr, "%s: %s\n", file.c_str(), what.c_str());
			++mProblemCount;
		}

		// False (with the problem named) when the file is missing.
		bool CheckExists(const std::string& file, const std::string& namedBy);
		// Returns an empty Json when the file is missing, is not an object, or raised any report
		// while loading; callers then find no keys or arrays and report what they need.
		Json LoadJson(const std::string& file, const std::string& namedBy);
		void CheckDrawnMesh(const std::string& file, const std::string& namedBy);
		void CheckCollisionMesh(const std::string& file, const std::string& namedBy);
		void CheckImage(const std::string& file, const std::string& namedBy, int width, int height);
		void CheckTrackSegments(void);
		void CheckTrackObjects(void);
		void CheckTracks(void);
		void CheckParticles(void);
		void CheckMaterials(void);
		void CheckSounds(void);
		void CheckShaderTexts(void);
		void CheckMenuArt(void);
		void CheckWithGraphics(void);

		// Set from the command line; decides whether Run calls CheckWithGraphics.
		bool mWithGraphics;
		// Raised only by Problem, and returned by Run as the number of problems found.
		size_t mProblemCount = 0;
		// Filled by CheckExists and by the shader-directory walk; its size is the count of files
		// checked.
		std::set<std::string> mCheckedFiles;
		// Filled by CheckSounds from the audio event table, then used there to check the played
		// events and the contact events.
		std::set<std::string> mSoundEvents;
		// Filled by CheckTrackObjects and read by CheckSounds, so the track objects must be
		// checked before the sounds.
		std::vector<std::pair<std::string, std::string>> mContactEvents; //event, the object naming it
		// Lives as long as the validator, so the handler stays registered through the whole Run.
		ReportCollector mReports;
	};

	// The file is recorded before the test, so missing files are counted too; is_regular_file with
	// an error_code does not throw, and a directory or any filesystem error counts as missing.
	bool DataValidator::CheckExists(const std::string& file, const std::string& namedBy)
	{
		mCheckedFiles.insert(file);
		std::error_code error;
		if (false == std::filesystem::is_regular_file(file, error))
		{
			Problem(file, "missing (named by " + namedBy + ")");
			return false;
		}
		return true;
	}

	Json DataValidator::LoadJson(const std::string& file, const std::string& namedBy)
	{
		if (false == CheckExists(file, namedBy))
		{
			return Json();
		}
		// Any report fired during the parse makes the file fail, even when the result is still an
		// object.
		const Json value = Quorvel::Core::LoadJsonFile(file);
		const std::string reports = mReports.Take();
		if (false == value.IsStructure() || false == reports.empty())
		{
			Problem(file, "does not load as a JSON object" + (true == reports.empty() ? std::string() : ": " + reports));
			return Json();
		}
		return value;
	}

	void DataValidator::CheckDrawnMesh(const std::string& file, const std::string& namedBy)
	{
		if (false == CheckExists(file, namedBy))
		{
			return;
		}
		// The engine's own mesh loader, so a file passes only if the game could load it; the
		// reports taken right after are this file's alone.
		const std::unique_ptr<pylImplementation::MeshImplementation> mesh = pylImplementation::LoadMeshFromFile(file);
		const std::string reports = mReports.Take();
		if (nullptr == mesh || false == reports.empty())
		{
			Problem(file, "does not load as a mesh" + (true == reports.empty() ? std::string() : ": " + reports));
			return;
		}
		// Having sections does not stop the check; the triangle and index checks still run so one
		// pass reports everything.
		if (0 != mesh->GetSectionCount())
		{
			Problem(file, "has " + std::to_string(mesh->GetSectionCount()) + " sections; the render queue draws only meshes without sections");
		}
		if (0 == mesh->GetTriangleCount())
		{
			Problem(file, "has no triangles");
		}
		// Only the first out-of-range index is reported; for example, with 3 vertices, index 3 is
		// already one past the end.
		for (uint32_t index : mesh->GetIndices())
		{
			if (index >= mesh->GetVertexCount())
			{
				Problem(file, "has the index " + std::to_string(index) + " beyond its " + std::to_string(mesh->GetVertexCount()) + " vertices");
				break;
			}
		}
	}

	void DataValidator::CheckCollisionMesh(const std::string& file, const std::string& namedBy)
	{
		if (false == CheckExists(file, namedBy))
		{
			return;
		}
		// Zero-filled first, so a file shorter than four bytes leaves zeros behind, which fail the
		// marker comparison.
		char magic[4] = { 0, 0, 0, 0 };
		std::ifstream input(file, std::ios::binary);
		input.read(magic, sizeof(magic));
		if (0 != memcmp(magic, "MSHB", 4))
		{
			Problem(file, "is not a binary MSHB mesh, which the racing world's collision reads");
			return;
		}
		uint8_t flags = 0;
		std::vector<Pyrelith::MeshVertex> vertices;
		std::vector<uint32_t> indices;
		// The flags output is not examined here; only the vertices and indices are checked.
		const bool isLoaded = pylImplementation::LoadMeshDataFromFile(file, flags, vertices, indices);
		const std::string reports = mReports.Take();
		// A mesh without indices also fails, because it would give the collision nothing to build
		// from.
		if (false == isLoaded || false == reports.empty() || true == indices.empty())
		{
			Problem(file, "does not load as a collision mesh" + (true == reports.empty() ? std::string() : ": " + reports));
			return;
		}
		for (uint32_t index : indices)
		{
			if (index >= vertices.size())
			{
				Problem(file, "has the index " + std::to_string(index) + " beyond its " + std::to_string(vertices.size()) + " vertices");
				break;
			}
		}
	}

	void DataValidator::CheckImage(const std::string& file, const std::string& namedBy, int width, int height)
	{
		if (false == CheckExists(file, namedBy))
		{
			return;
		}
		int actualWidth = 0, actualHeight = 0, channels = 0;
		// Decoding to 4 channels only proves the file is a readable image; the pixels are freed at
		// once and only the size is kept.
		stbi_uc* pixels = stbi_load(file.c_str(), &actualWidth, &actualHeight, &channels, 4);
		if (nullptr == pixels)
		{
			Problem(file, "does not decode as an image");
			return;
		}
		stbi_image_free(pixels);
		// A width of 0 means any size passes (the particle texture and material maps); otherwise
		// both dimensions must match exactly, as for the 256 x 16 colour tables.
		if (width > 0 && (width != actualWidth || height != actualHeight))
		{
			Problem(file, "is " + std::to_string(actualWidth) + " x " + std::to_string(actualHeight) + ", not " + std::to_string(width) + " x " + std::to_string(height));
		}
	}

	bool IsNumber(const Json& value)
	{
		return true == value.IsInteger() || true == value.IsFloat();
	}

	// Exactly three elements, each an integer or a float, for example [1, 2.5, 0]; a two-element
	// array or a string element fails.
	bool IsVector3(const Json& value)
	{
		return true == value.IsArray() && 3 == value.ArraySize() && IsNumber(value[0]) && IsNumber(value[1]) && IsNumber(value[2]);
	}

	void DataValidator::CheckTrackSegments(void)
	{
		const std::string list = "data/track_segments/track_segments_list.json";
		const Json data = LoadJson(list, "the racetrack loader");
		const Json& segments = data["track_segments"];
		// Index 0 is the start tile and index 1 the final tile, which TrackFileProblem relies on
		// when it checks a track's pieces.
		if (false == segments.IsArray() || segments.ArraySize() < 2)
		{
			Problem(list, "needs an array \"track_segments\" holding at least the start tile (0) and the final tile (1)");
			return;
		}
		for (size_t index = 0; index < segments.ArraySize(); ++index)
		{
			const Json& segment = segments[index];
			const std::string namedBy = "track segment " + std::to_string(index) + " of " + list;
			// A segment without "file" yields the bare directory path, which is not a regular
			// file, so it is reported as missing instead of being skipped.
			CheckDrawnMesh("data/track_segments/" + segment["file"].AsStringWithDefault("", true), namedBy);
			// The collision mesh is optional; only a string value is checked.
			if (true == segment["collision_mesh"].IsString())
			{
				CheckCollisionMesh("data/track_segments/" + segment["collision_mesh"].AsString(true), namedBy);
			}
			const Json& points = segment["attachment_points"];
			// The loop stops at the first point without both a left and a right vector of 3
			// numbers, and one problem is then named for the whole segment.
			bool hasPoints = true == points.IsArray() && points.ArraySize() >= 2;
			for (size_t point = 0; true == hasPoints && point < points.ArraySize(); ++point)
			{
				hasPoints = IsVector3(points[point]["left"]) && IsVector3(points[point]["right"]);
			}
			if (false == hasPoints)
			{
				Problem(list, "track segment " + std::to_string(index) + " needs at least 2 attachment points, each a left and a right of 3 numbers");
			}
		}
	}

	// The built-in tracks, as the game's track table names them: data/tracks/<stem>.trk each.
	const char* const kTrackStems[] = { "easy_does_it", "conefusing", "steady_state_driving", "speed_up", "chicane",
		"squiggles_for_giggles", "hay_is_for_horses", "conetastic", "getting_pushed", "slaboom", "leaking_oil", "speed_bump",
		"easy_right", "spiked_punch", "merry_go_round", "swiss_cheese", "down_under", "loopy_boomer", "blast_off",
		"new_clear_boom", "not_so_fast", "your_turn_to_roll", "school_zone", "do_not_donut", "cone_spiracy", "royal_oil",
		"have_a_crate_day", "tired_nuke", "high_speed_hill", "boomer_botto", "mind_the_gaps", "dusty_harrier", "have_a_blast",
		"leap_of_faith", "tear_drop", "box_cutter", "box_breaker", "construction_zone", "the_noodle", "cannon_ball",
		"dodge_ball", "the_hot_box", "penalty_box", "sky_high", "slip_and_slide", "flipping_boxes", "banana_split",
		"chain_reaction", "lost", "wide_open", "cannonball_run", "mince_raft", "highway_minetance", "robo_blast", "doominos",
		"ok_boomer", "hard_right", "merry_go_round_2", "Dravnik_20191206_03", "criss_cross_bang", "ormlet_the_tower",
		"bonus_where_do_i_go" };

	// Little-endian: the bytes 0x05 0x01 give 0x0105 = 261. Callers must have checked that offset
	// + 1 lies inside the bytes.
	uint16_t TrackUint16(const std::string& bytes, size_t offset)
	{
		return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8));
	}

	// What the track loader would stop a race for, read from the bytes: the markers, the counts against the bytes
	// there are, one start tile and it first, one final tile, every piece and object naming a definition of the
	// lists, and placements of finite numbers.
	std::string TrackFileProblem(const std::string& bytes, size_t segmentCount, size_t objectCount)
	{
		// An object record is a 2-byte definition index followed by 16 floats (2 + 64 = 66 bytes);
		// a piece record is one byte longer, and that extra byte is not read here.
		const size_t kPieceRecord = 67;
		const size_t kObjectRecord = 66;
		// The layout is "STRK", a uint16 piece count, the pieces, "TOBJ", a uint16 object count,
		// then the objects, with nothing after them.
		if (bytes.size() < 6 || 0 != bytes.compare(0, 4, "STRK"))
		{
			return "has no STRK marker";
		}
		const size_t pieces = TrackUint16(bytes, 4);
		// For example, 3 pieces put the "TOBJ" marker at 6 + 3 * 67 = 207, its count at 211, and
		// the first object at 213.
		const size_t objectsAt = 6 + pieces * kPieceRecord;
		if (bytes.size() < objectsAt + 6 || 0 != bytes.compare(objectsAt, 4, "TOBJ"))
		{
			return "ends inside its " + std::to_string(pieces) + " pieces or has no TOBJ marker after them";
		}
		const size_t objects = TrackUint16(bytes, objectsAt + 4);
		// The size must match exactly, so trailing bytes fail as well as a short file; 3 pieces
		// and 2 objects make 213 + 2 * 66 = 345 bytes.
		if (bytes.size() != objectsAt + 6 + objects * kObjectRecord)
		{
			return "holds " + std::to_string(bytes.size()) + " bytes, not the " + std::to_string(objectsAt + 6 + objects * kObjectRecord) +
				" its " + std::to_string(objects) + " objects make";
		}
		size_t finalTiles = 0;
		// One loop over pieces first and then objects; at is the start of the current record, and
		// the definition index is its first two bytes.
		for (size_t index = 0; index < pieces + objects; ++index)
		{
			const bool isPiece = index < pieces;
			const size_t at = isPiece ? 6 + index * kPieceRecord : objectsAt + 6 + (index - pieces) * kObjectRecord;
			const size_t definition = TrackUint16(bytes, at);
			const std::string what = isPiece ? "piece " + std::to_string(index) : "object " + std::to_string(index - pieces);
			// Pieces index the segment list and objects index the object list; if a list failed to
			// load, its count is 0 and the first record of that kind is reported.
			if (definition >= (isPiece ? segmentCount : objectCount))
			{
				return what + " names definition " + std::to_string(definition) + " of only " +
					std::to_string(isPiece ? segmentCount : objectCount);
			}
			// Definition 0 is allowed exactly at piece 0: piece 0 naming definition 2 fails, and
			// so does piece 3 naming definition 0.
			if (true == isPiece && (0 == definition) != (0 == index))
			{
				return "needs the start tile as its first piece and nowhere else (" + what + ")";
			}
			finalTiles += (true == isPiece && 1 == definition) ? 1 : 0;
			// memcpy reads each float without alignment concerns, in the machine's byte order;
			// isfinite rejects infinities as well as NaN, and both are reported as "not a number".
			for (size_t element = 0; element < 16; ++element)
			{
				float value = 0.0f;
				memcpy(&value, bytes.data() + at + 2 + element * 4, sizeof(value));
				if (false == std::isfinite(value))
				{
					return what + " has a placement that is not a number";
				}
			}
		}
		// An empty string means the file passed; this is also the only place the count of final
		// tiles (definition 1) is judged.
		return (1 == finalTiles) ? std::string() : "has " + std::to_string(finalTiles) + " final tiles, not one";
	}

	void DataValidator::CheckTracks(void)
	{
		// Loaded directly rather than through LoadJson, so the lists are neither counted nor
		// reported a second time; their reports are dropped on the next line.
		const Json segments = Quorvel::Core::LoadJsonFile("data/track_segments/track_segments_list.json");
		const Json objects = Quorvel::Core::LoadJsonFile("data/track_objects/track_objects_list.json");
		mReports.Take(); //the lists' own problems are named by their checks.
		// A list that failed to load gives a count of 0 here, and every record referring to it
		// then fails.
		const size_t segmentCount = Elements(segments["track_segments"]).size();
		const size_t objectCount = Elements(objects["track_objects"]).size();
		for (const char* stem : kTrackStems)
		{
			const std::string file = std::string("data/tracks/") + stem + ".trk";
			if (false == CheckExists(file, "the track table"))
			{
				continue;
			}
			std::ifstream input(file, std::ios::in | std::ios::binary);
			// The whole file is read into a string, so TrackFileProblem works on bytes with
			// explicit offsets.
			const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
			const std::string problem = TrackFileProblem(bytes, segmentCount, objectCount);
			if (false == problem.empty())
			{
				Problem(file, problem);
			}
		}
	}

	void DataValidator::CheckTrackObjects(void)
	{
		const std::string list = "data/track_objects/track_objects_list.json";
		const Json data = LoadJson(list, "the racetrack loader");
		const Json& objects = data["track_objects"];
		if (false == objects.IsArray() || 0 == objects.ArraySize())
		{
			Problem(list, "needs a non-empty array \"track_objects\"");
			return;
		}
		for (size_t index = 0; index < objects.ArraySize(); ++index)
		{
			const Json& object = objects[index];
			const std::string where = "track object " + std::to_string(index) + " of " + list;
			// The mesh path is prefixed with the object directory; a missing "file" is reported as
			// missing.
			CheckDrawnMesh("data/track_objects/" + object["file"].AsStringWithDefault("", true), where);
			const std::string contactEvent = object["contact_event"].AsStringWithDefault("", true);
			if (false == contactEvent.empty())
			{
				// Only recorded here; CheckSounds reports it if the event table lacks it.
				mContactEvents.emplace_back(contactEvent, where);
			}
			for (const char* key : { "penalty", "throttle_cut" })
			{
				// A missing key defaults to 0, which is inside the range.
				const int64_t value = object[key].AsIntegerWithDefault(0, true);
				if (value < 0 || value > 10000)
				{
					Problem(list, where + ": \"" + key + "\" " + std::to_string(value) + " is outside 0 to 10000");
				}
			}
			const Json& physics = object["physics"];
			// An object without "physics" needs no collider checks.
			if (true == physics.IsNil())
			{
				continue;
			}
			const Json& colliders = physics["colliders"];
			if (false == colliders.IsArray() || 1 != colliders.ArraySize())
			{
				Problem(list, where + ": \"physics\" needs exactly one collider");
				continue;
			}
			const Json& collider = colliders[0];
			const std::string shape = collider["shape"].AsStringWithDefault("", true);
			if (std::end(kColliderShapes) == std::find(std::begin(kColliderShapes), std::end(kColliderShapes), shape))
			{
				Problem(list, where + ": the collider shape \"" + shape + "\" is not one the racing world builds");
			}
			if (false == IsVector3(collider["size"]))
			{
				Problem(list, where + ": the collider needs a \"size\" of 3 numbers");
			}
			if ("mesh" == shape)
			{
				// Unlike "file", this path is used as given, without the object-directory prefix.
				CheckCollisionMesh(collider["file"].AsStringWithDefault("", true), where);
			}
		}
	}

	void DataValidator::CheckParticles(void)
	{
		const std::string sheet = "data/particles.json";
		const Json data = LoadJson(sheet, "the particle sheet \"particles\"");
		std::set<std::string> meshes, particles, emitters;
		// The meshes are collected before the particles and the particles before the emitters, so
		// each name is checked against the set built just before it.
		for (const Json& mesh : Elements(data["particle_meshes"]))
		{
			meshes.insert(mesh["name"].AsStringWithDefault("", true));
			CheckDrawnMesh(mesh["source"].AsStringWithDefault("", true), "particle mesh \"" + mesh["name"].AsStringWithDefault("", true) + "\" of " + sheet);
		}
		for (const Json& particle : Elements(data["particles"]))
		{
			const std::string name = particle["name"].AsStringWithDefault("", true);
			particles.insert(name);
			const std::string mesh = particle["mesh"].AsStringWithDefault("", true);
			if (0 == meshes.count(mesh))
			{
				Problem(sheet, "the particle \"" + name + "\" names the mesh \"" + mesh + "\", which the sheet does not have");
			}
		}
		for (const Json& emitter : Elements(data["emitters"]))
		{
			const std::string name = emitter["name"].AsStringWithDefault("", true);
			emitters.insert(name);
			if (0 == emitter["particles"].ArraySize())
			{
				Problem(sheet, "the emitter \"" + name + "\" has no particles");
			}
			for (const Json& particle : Elements(emitter["particles"]))
			{
				if (0 == particles.count(particle.AsStringWithDefault("", true)))
				{
					Problem(sheet, "the emitter \"" + name + "\" names the particle \"" + particle.AsStringWithDefault("", true) + "\", which the sheet does not have");
				}
			}
		}
		// Emitters that the game starts by name must exist, whether or not the sheet's own entries
		// are consistent.
		for (const char* emitter : kEmitters)
		{
			if (0 == emitters.count(emitter))
			{
				Problem(sheet, std::string("has no emitter \"") + emitter + "\", which the game starts");
			}
		}
		// Size 0 x 0 means any size passes; only existence and decoding are checked.
		CheckImage("data/textures/smoke_particle.png", "the particle programs", 0, 0);
	}

	void DataValidator::CheckMaterials(void)
	{
		std::error_code error;
		// The error_code overload does not throw: a missing directory gives no entries, and the
		// water-material check below still names the file.
		for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("data/materials", error))
		{
			if (".json" != entry.path().extension())
			{
				continue;
			}
			const std::string file = "data/materials/" + entry.path().filename().string();
			const Json material = LoadJson(file, "the material directory");
			for (const char* key : { "albedo_map", "metalness_map", "roughness_map" })
			{
				// The maps are optional; a string value is taken as a path relative to the tree's
				// parent directory.
				if (true == material[key].IsString())
				{
					CheckImage(material[key].AsString(true), std::string("\"") + key + "\" of " + file, 0, 0);
				}
			}
		}
		// Required separately, because the water uses this material even when no listed file names
		// it.
		CheckExists("data/materials/water_plane.json", "the water");
		for (const char* table : kColorTables)
		{
			CheckImage(table, "the race scene's colour table", 256, 16);
		}
	}

	// Little-endian: the loop starts at the highest byte, so 10 00 00 00 gives 16.
	uint32_t Little32(const std::string& bytes, size_t at)
	{
		uint32_t value = 0;
		for (int byte = 3; byte >= 0; --byte)
		{
			value = (value << 8) | static_cast<unsigned char>(bytes[at + byte]);
		}
		return value;
	}

	uint16_t Little16(const std::string& bytes, size_t at)
	{
		return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
	}

	// 16-bit PCM WAV, the form of the game's effects.
	bool DecodeWave(const std::string& file, DecodedSound& sound)
	{
		std::ifstream input(file, std::ios::binary);
		const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
		// 44 bytes is the smallest RIFF/WAVE header with a fmt chunk and a data chunk header;
		// "RIFF" must sit at 0 and "WAVE" at 8.
		if (bytes.size() < 44 || 0 != bytes.compare(0, 4, "RIFF") || 0 != bytes.compare(8, 4, "WAVE"))
		{
			return false;
		}
		int bits = 0;
		// Chunks from byte 12 on: a 4-byte id, a 4-byte size, the body, and a pad byte when the
		// size is odd.
		for (size_t at = 12; at + 8 <= bytes.size();)
		{
			const uint32_t size = Little32(bytes, at + 4);
			// A chunk claiming more bytes than remain makes the whole file fail.
			if (at + 8 + size > bytes.size())
			{
				return false;
			}
			if (0 == bytes.compare(at, 4, "fmt ") && size >= 16)
			{
				// Offsets count from the chunk id: the channel count sits 2 bytes into the body,
				// the bits per sample 14 bytes into it.
				sound.channels = Little16(bytes, at + 10);
				bits = Little16(bytes, at + 22);
			}
			else if (0 == bytes.compare(at, 4, "data"))
			{
				// The "fmt " chunk must come before "data"; otherwise bits is still 0 and the file
				// fails.
				if (16 != bits || 0 == sound.channels)
				{
					return false;
				}
				for (size_t offset = 0; offset + 1 < size; offset += 2)
				{
					// Signed 16-bit to float: -32768 becomes -1.0 and 16384 becomes 0.5; an odd
					// trailing byte is ignored.
					sound.samples.push_back(static_cast<int16_t>(Little16(bytes, at + 8 + offset)) / 32768.0f);
				}
				return true;
			}
			// For example, a 5-byte chunk at 12 puts the next chunk at 12 + 8 + 5 + 1 = 26.
			at += 8 + size + (size & 1);
		}
		return false;
	}

	bool DecodeOgg(const std::string& file, DecodedSound& sound)
	{
		OggVorbis_File decoder;
		if (0 != ov_fopen(file.c_str(), &decoder))
		{
			return false;
		}
		sound.channels = ov_info(&decoder, -1)->channels;
		int section = 0;
		while (true)
		{
			float** pcm = nullptr;
			// Returns frames per channel (pcm[channel][frame]), 0 at the end of the stream and a
			// negative value on a decode error; the samples are interleaved to match the WAV
			// layout.
			const long frames = ov_read_float(&decoder, &pcm, 4096, &section);
			if (frames <= 0)
			{
				ov_clear(&decoder);
				// The decoder is cleared on both paths; only a clean end of the stream counts as
				// decoded.
				return 0 == frames;
			}
			for (long frame = 0; frame < frames; ++frame)
			{
				for (int channel = 0; channel < sound.channels; ++channel)
				{
					sound.samples.push_back(pcm[channel][frame]);
				}
			}
		}
	}

	// The jump from the last frame back to the first is no bigger than the steps inside the sound (under their
	// 99.9th percentile), in every channel; otherwise the loop clicks.
	bool LoopsWithoutAClick(const DecodedSound& sound)
	{
		// CheckSounds calls this only with channels > 0 and at least two frames, so there is at
		// least one step and frames - 1 is valid.
		const size_t frames = sound.samples.size() / sound.channels;
		for (int channel = 0; channel < sound.channels; ++channel)
		{
			std::vector<float> steps;
			steps.reserve(frames);
			for (size_t frame = 0; frame + 1 < frames; ++frame)
			{
				steps.push_back(std::fabs(sound.samples[(frame + 1) * sound.channels + channel] - sound.samples[frame * sound.channels + channel]));
			}
			// The jump the player hears when the sound wraps, from the last frame back to the
			// first.
			const float across = std::fabs(sound.samples[channel] - sound.samples[(frames - 1) * sound.channels + channel]);
			// nth_element places at that index the value a full sort would put there, without
			// sorting the rest; with 10000 steps this is index 9990, and with a single step it is
			// that step.
			std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
			if (across > steps[steps.size() * 999 / 1000])
			{
				return false;
			}
		}
		return true;
	}

	void DataValidator::CheckSounds(void)
	{
		const std::string table = "data/audio/audio_events.json";
		const Json data = LoadJson(table, "the game's audio event table \"audio_events\"");
		// The root is joined to each source as plain text, so it must carry its own trailing
		// separator; without "root_path", sources are taken as relative to the tree's parent.
		const std::string root = data["root_path"].AsStringWithDefault("", true);
		const std::set<std::string> looping(std::begin(kLoopingEvents), std::end(kLoopingEvents));
		for (const Json& event : Elements(data["audio_events"]))
		{
			const std::string name = event["name"].AsStringWithDefault("", true);
			mSoundEvents.insert(name);
			const bool isLooping = event["looping"].AsBooleanWithDefault(false, true);
			// Events the game keeps running must be flagged "looping"; an event may be flagged
			// without being in the list.
			if (1 == looping.count(name) && false == isLooping)
			{
				Problem(table, "the event \"" + name + "\" plays for as long as it is needed and must be \"looping\"");
			}
			std::vector<std::string> sources;
			const Json& source = event["source"];
			// A source is a single string, or an array whose elements are strings or objects with
			// a "file".
			if (true == source.IsArray())
			{
				for (const Json& element : Elements(source))
				{
					sources.push_back((true == element.IsStructure()) ? element["file"].AsStringWithDefault("", true) : element.AsStringWithDefault("", true));
				}
			}
			else
			{
				sources.push_back(source.AsStringWithDefault("", true));
			}
			for (const std::string& relative : sources)
			{
				const std::string file = root + relative;
				if (false == CheckExists(file, "the event \"" + name + "\" of " + table))
				{
					continue;
				}
				DecodedSound sound;
				// Only the ".ogg" extension selects Vorbis; every other file is tried as a WAV.
				const bool isOgg = file.size() > 4 && 0 == file.compare(file.size() - 4, 4, ".ogg");
				const bool isDecoded = (true == isOgg) ? DecodeOgg(file, sound) : DecodeWave(file, sound);
				// At least two frames are required, because the click test needs one step between
				// neighbours.
				if (false == isDecoded || 0 == sound.channels || sound.samples.size() < static_cast<size_t>(sound.channels) * 2)
				{
					Problem(file, "does not decode as a 16-bit WAV or an Ogg Vorbis sound");
					continue;
				}
				// Any event marked looping gets the click test, not only those in kLoopingEvents.
				if (true == isLooping && false == LoopsWithoutAClick(sound))
				{
					Problem(file, "clicks where it loops: the jump from its end to its start is larger than its own steps");
				}
			}
		}
		for (const char* event : kPlayedEvents)
		{
			if (0 == mSoundEvents.count(event))
			{
				Problem(table, std::string("has no event \"") + event + "\", which the game plays");
			}
		}
		// Each contact event recorded by CheckTrackObjects must exist in the table, named with the
		// object that uses it.
		for (const std::pair<std::string, std::string>& contact : mContactEvents)
		{
			if (0 == mSoundEvents.count(contact.first))
			{
				Problem(table, "has no event \"" + contact.first + "\", the contact event of " + contact.second);
			}
		}

		// The framework's own loader, with the sounds it decodes for playing.
		qvImplementation::OpenAudioManager();
		// Drops the reports from opening the manager, so only those from loading the table are
		// counted against it.
		mReports.Take();
		Quorvel::Audio::theAudioManager.LoadEventTable("audio_events", table);
		const std::string reports = mReports.Take();
		if (false == reports.empty())
		{
			Problem(table, "the audio manager reports: " + reports);
		}
		// The table is unloaded and the manager closed before moving on; the last Take drops their
		// reports so the next check starts empty.
		Quorvel::Audio::theAudioManager.UnloadEventTable("audio_events");
		qvImplementation::CloseAudioManager();
		mReports.Take();
	}

	void DataValidator::CheckShaderTexts(void)
	{
		std::error_code error;
		// Every file in the directory is read and counted, whatever its extension.
		for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("data/shaders", error))
		{
			const std::string file = "data/shaders/" + entry.path().filename().string();
			mCheckedFiles.insert(file);
			std::ifstream input(file, std::ios::binary);
			const std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
			// The index of the first byte with the high bit set; it equals the text size when
			// there is none, and the mask works whether char is signed or not.
			const size_t wide = std::find_if(text.begin(), text.end(), [](char byte) { return 0 != (byte & 0x80); }) - text.begin();
			if (wide < text.size())
			{
				Problem(
					file, "is not 7-bit text: byte " + std::to_string(wide) + " is 0x" + [](unsigned value) { char hex[3]; snprintf(hex, sizeof(hex), "%02X", value); return std::string(hex); }(static_cast<unsigned char>(text[wide])));
			}
		}
		// Existence only; the programs are built only with --with-gl.
		for (const char* program : kShaderPrograms)
		{
			CheckExists(std::string(program) + ".vert", "the race scene");
			CheckExists(std::string(program) + ".frag", "the race scene");
		}
	}

	void DataValidator::CheckMenuArt(void)
	{
		// Filled from the sheets, then used for the required frames, the panel pieces and the
		// alpha notice.
		std::map<std::string, std::map<std::string, std::array<int, 4>>> sheetFrames; //sheet, frame: x, y, width, height
		for (const std::pair<const char*, const char*>& sheet : kMenuSheets)
		{
			const std::string namedBy = std::string("the sprite sheet \"") + sheet.first + "\"";
			const Json data = LoadJson(sheet.second, namedBy);
			const std::string texture = data["texture"].AsStringWithDefault("", true);
			// A sheet that did not load is skipped; its frames are then all reported missing
			// below, because the lookup there creates an empty map for the sheet.
			if (true == data.IsNil())
			{
				continue;
			}
			int width = 0, height = 0, channels = 0;
			// The width stays 0 when the texture is missing or does not decode, which turns off
			// the bounds check and leaves unsized frames at 0.
			if (true == texture.empty())
			{
				Problem(sheet.second, "names no \"texture\"");
			}
			else if (true == CheckExists(texture, namedBy) && 0 == stbi_info(texture.c_str(), &width, &height, &channels))
			{
				Problem(texture, "does not decode as an image");
			}
			std::map<std::string, std::array<int, 4>>& frames = sheetFrames[sheet.first];
			for (const Json& sprite : Elements(data["sprites"]))
			{
				const std::string name = sprite["name"].AsStringWithDefault("", true);
				// x and y default to 0, and width and height to the texture's size, so a sprite
				// with only a name on a 512 x 256 texture covers (0, 0, 512, 256).
				const std::array<int, 4> frame = { static_cast<int>(sprite["x"].AsIntegerWithDefault(0, true)),
					static_cast<int>(sprite["y"].AsIntegerWithDefault(0, true)), static_cast<int>(sprite["width"].AsIntegerWithDefault(width, true)),
					static_cast<int>(sprite["height"].AsIntegerWithDefault(height, true)) };
				frames[name] = frame;
				// A frame must lie wholly inside the texture: for example, x 400 with width 200 on
				// a 512-wide texture reaches 600 and fails.
				if (width > 0 && (frame[0] < 0 || frame[1] < 0 || frame[0] + frame[2] > width || frame[1] + frame[3] > height))
				{
					Problem(sheet.second, "the frame \"" + name + "\" reaches beyond its " + std::to_string(width) + " x " + std::to_string(height) + " texture");
				}
			}
		}
		for (const std::pair<const char*, const char*>& frame : kMenuFrames)
		{
			const std::map<std::string, std::array<int, 4>>& frames = sheetFrames[frame.first];
			if (0 == frames.count(frame.second))
			{
				const char* file = std::find_if(std::begin(kMenuSheets), std::end(kMenuSheets),
					[&frame](const std::pair<const char*, const char*>& sheet) { return 0 == strcmp(sheet.first, frame.first); })
									   ->second;
				Problem(file, std::string("has no frame \"") + frame.second + "\", which the menus draw");
			}
		}

		const std::map<std::string, std::array<int, 4>>& panelFrames = sheetFrames["interface_sheet"];
		// The fit is tested only when exactly nine frame names have five characters and start with
		// "nine".
		if (9 == std::count_if(panelFrames.begin(), panelFrames.end(), [](const std::pair<const std::string, std::array<int, 4>>& frame) { return 5 == frame.first.size() && 0 == frame.first.compare(0, 4, "nine"); }))
		{
			// Each row sums the widths of nine(3r) to nine(3r+2), and each column the heights of
			// nine(c), nine(c+3), nine(c+6); widths 100, 200, 100 give 400, which fits 500. Only
			// the first misfit is reported.
			for (int line = 0; line < 3; ++line)
			{
				const int across = panelFrames.at("nine" + std::to_string(line * 3))[2] + panelFrames.at("nine" + std::to_string(line * 3 + 1))[2] +
					panelFrames.at("nine" + std::to_string(line * 3 + 2))[2];
				const int down = panelFrames.at("nine" + std::to_string(line))[3] + panelFrames.at("nine" + std::to_string(line + 3))[3] +
					panelFrames.at("nine" + std::to_string(line + 6))[3];
				if (across > kSmallestMenuPanel || down > kSmallestMenuPanel)
				{
					Problem("data/interface/interface_sheet.json", "the panel pieces \"nine0\" to \"nine8\" do not fit the " + std::to_string(kSmallestMenuPanel) + " x " + std::to_string(kSmallestMenuPanel) + " pause panel");
					break;
				}
			}
		}
		const std::map<std::string, std::array<int, 4>>& notice = sheetFrames["alpha_notice_sheet"];
		if (0 != notice.count("alpha_notice") &&
			(notice.at("alpha_notice")[2] < kAlphaNoticeConfirmRight || notice.at("alpha_notice")[3] < kAlphaNoticeConfirmBottom))
		{
			Problem("data/alpha_notice_sheet.json", "the frame \"alpha_notice\" is smaller than its confirm area, which reaches (375, 575)");
		}

		// stbi_info reads only the header, enough for the size without decoding the pixels.
		for (const MenuImage& image : kMenuImages)
		{
			if (false == CheckExists(image.file, image.drawnBy))
			{
				continue;
			}
			int width = 0, height = 0, channels = 0;
			if (0 == stbi_info(image.file, &width, &height, &channels))
			{
				Problem(image.file, "does not decode as an image");
			}
			else if (width < image.minimumWidth || height < image.minimumHeight)
			{
				Problem(image.file, "is " + std::to_string(width) + " x " + std::to_string(height) + ", smaller than the " + std::to_string(image.minimumWidth) + " x " + std::to_string(image.minimumHeight) + " that " + image.drawnBy + " needs");
			}
		}
	}

	// The loaders that need a GL context: the shader manager building the scene's programs, the particle
	// manager reading its sheet with the meshes on the GPU, the material manager with its maps.
	void DataValidator::CheckWithGraphics(void)
	{
		// A 64 x 64 core 3.2 context; without one, all GL checks are skipped and one problem is
		// named in their place.
		GlTestContext context(64, 64, GlTestContext::Kind::Core32);
		if (false == context.IsValid())
		{
			Problem("(display)", "no OpenGL 3.2 context to build the shaders in; run under an X server (Xvfb)");
			return;
		}
		// Set up in this order and torn down in reverse at the end; reports fired during setup are
		// dropped so they are not charged to the first shader.
		qvImplementation::Renderer::InitializeBasicRenderer();
		Quorvel::Graphics::theTextureManager.CreateGraphicsContext();
		Pyrelith::theMeshManager.CreateGraphicsContext();
		mReports.Take();

		for (const char* program : kShaderPrograms)
		{
			const std::string vertex = std::string(program) + ".vert", fragment = std::string(program) + ".frag";
			const Pyrelith::ShaderHandle shader = Pyrelith::ShaderManager::CreateShaderFromFile(vertex, fragment, "");
			const std::string reports = mReports.Take();
			// Program 0 means the pair did not build; a report also counts as failure even when a
			// program exists.
			if (0 == Pyrelith::ShaderManager::GetShaderProgram(shader) || false == reports.empty())
			{
				Problem(fragment, "does not build with " + vertex + (true == reports.empty() ? std::string() : ": " + reports));
			}
			// Destroyed whether or not it built, so each program is tried in a clean state.
			Pyrelith::ShaderManager::DestroyShader(shader);
		}

		// Loaded under the name "particles", the sheet the game's emitters in kEmitters are
		// started from.
		Pyrelith::theParticleManager.LoadParticleSheet("particles", "data/particles.json");
		std::string reports = mReports.Take();
		if (false == reports.empty())
		{
			Problem("data/particles.json", "the particle manager reports: " + reports);
		}
		const Pyrelith::MaterialHandle water = Pyrelith::CreateMaterialFromFile("data/materials/water_plane.json");
		reports = mReports.Take();
		if (false == water.IsValid() || false == reports.empty())
		{
			Problem("data/materials/water_plane.json", "the material manager reports: " + reports);
		}

		for (const std::pair<const char*, const char*>& sheet : kMenuSheets)
		{
			Quorvel::Graphics::theSpriteManager.LoadSpriteSheetFromFile(sheet.first, sheet.second);
			reports = mReports.Take();
			if (false == reports.empty())
			{
				Problem(sheet.second, "the sprite manager reports: " + reports);
			}
		}

		Pyrelith::theParticleManager.DestroyGraphicsContext();
		Pyrelith::theMeshManager.DestroyGraphicsContext();
		Quorvel::Graphics::theTextureManager.DestroyGraphicsContext();
		qvImplementation::Renderer::CleanupBasicRenderer();
		mReports.Take();
	}

	// Every check runs even after problems, so one pass names them all; CheckTrackObjects must
	// come before CheckSounds, which reads the contact events it collects.
	size_t DataValidator::Run(void)
	{
		CheckTrackSegments();
		CheckTrackObjects();
		CheckTracks();
		for (const char* mesh : kDrawnMeshes)
		{
			CheckDrawnMesh(mesh, "the racing world");
		}
		CheckParticles();
		CheckMaterials();
		CheckSounds();
		CheckShaderTexts();
		CheckMenuArt();
		if (true == mWithGraphics)
		{
			CheckWithGraphics();
		}
		return mProblemCount;
	}
}

int ContentTool::ValidateData(const std::vector<std::string>& arguments)
{
	// The flag is recognized only as the second argument, where main already accepted it.
	const bool withGraphics = (2 == arguments.size() && kWithGraphics == arguments[1]);
	std::error_code error;
	const std::filesystem::path directory = std::filesystem::weakly_canonical(arguments[0], error);
	// The directory must be named data, because the files name each other as "data/..." relative
	// to its parent.
	if (false == std::filesystem::is_directory(directory, error) || "data" != directory.filename())
	{
		fprintf(stderr, "content_tool validate-data: \"%s\" is not a directory named data (its files name each other as data/...)\n",
			arguments[0].c_str());
		return 1;
	}
	// Changes the process's working directory to the parent, so every "data/..." path in the
	// checks resolves inside this tree.
	std::filesystem::current_path(directory.parent_path(), error);
	if (error)
	{
		fprintf(stderr, "content_tool validate-data: cannot enter \"%s\"\n", directory.parent_path().c_str());
		return 1;
	}

	DataValidator validator(withGraphics);
	const size_t problems = validator.Run();
	if (0 != problems)
	{
		fprintf(stderr, "content_tool validate-data: %zu problem%s in %s\n", problems, (1 == problems) ? "" : "s", directory.c_str());
		return 1;
	}
	// Success goes to stdout with the count of distinct files checked; problems went to stderr one
	// per line.
	printf("content_tool validate-data: %s is valid (%zu files checked%s)\n", directory.c_str(), validator.GetCheckedFileCount(),
		(true == withGraphics) ? ", shaders built" : "");
	return 0;
}
