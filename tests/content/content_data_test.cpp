// The game's data tree checked through the game's own loaders: every JSON file parses, every file a list
// names exists and loads, indices and shapes are in range, the meshes the render queue draws have no
// sections, collision meshes are MSHB, the car's panels sit on its body, and the road kit's pieces meet.

#include "content_test_support.h"

#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/qv_color.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

using namespace ContentTest;

namespace
{
	// Every JSON value read below, from a whole file down to a single number, goes through this
	// alias.
	typedef Quorvel::Core::DynamicStructure Json;

	// Each name is both a mesh file under meshes/racecar/ and a key looked up with at() in
	// kPanelOffsets, so a name without an offset throws and fails the panel test.
	const char* const kDebrisPanels[] = { "debris_hood", "debris_front_window", "debris_roof", "debris_rear_window", "debris_trunk",
		"debris_front_bumper", "debris_rear_bumper", "debris_skirt_left", "debris_door_left", "debris_rear_quarter_left",
		"debris_skirt_right", "debris_door_right", "debris_rear_quarter_right", "debris_diffuser", "debris_grill", "debris_wing",
		"debris_headlights" };

	// The offsets at which the racecar throws each panel (the headlight's left-hand one).
	const std::map<std::string, std::array<float, 3>> kPanelOffsets = { { "debris_hood", { 0.0f, 0.424245f, -0.532537f } },
		{ "debris_front_window", { 0.0f, 0.537443f, -0.280298f } }, { "debris_roof", { 0.0f, 0.68088f, -0.023185f } },
		{ "debris_rear_window", { 0.0f, 0.581517f, 0.315509f } }, { "debris_trunk", { 0.0f, 0.446519f, 0.630635f } },
		{ "debris_front_bumper", { 0.0f, 0.138876f, -0.765735f } }, { "debris_rear_bumper", { 0.0f, 0.264582f, 0.721801f } },
		{ "debris_skirt_left", { -0.401879f, 0.20301f, -0.011536f } }, { "debris_door_left", { -0.337493f, 0.443646f, -0.134623f } },
		{ "debris_rear_quarter_left", { -0.33805f, 0.474314f, 0.182959f } }, { "debris_skirt_right", { 0.401879f, 0.20301f, -0.011536f } },
		{ "debris_door_right", { 0.337493f, 0.443646f, -0.134623f } }, { "debris_rear_quarter_right", { 0.33805f, 0.474314f, 0.182959f } },
		{ "debris_diffuser", { 0.36011f, 0.12731f, 0.672806f } }, { "debris_grill", { 0.36011f, 0.278262f, -0.727548f } },
		{ "debris_wing", { 0.36011f, 0.63112f, 0.625871f } }, { "debris_headlights", { -0.113617f, 0.289248f, -0.78409f } } };

	// Axis-aligned box grown vertex by vertex; the starting values 1e9 and -1e9 let the first
	// vertex set both ends, and a mesh with no vertices leaves minimum above maximum, so Size
	// comes out negative.
	struct Bounds
	{
		float minimum[3] = { 1e9f, 1e9f, 1e9f };
		float maximum[3] = { -1e9f, -1e9f, -1e9f };
		// Axis 0, 1 or 2 is X, Y or Z; for example minimum -0.4 and maximum 0.4 give 0.8.
		float Size(int axis) const { return maximum[axis] - minimum[axis]; }
	};

	// Scans each vertex position once and widens the box per axis; normals and other vertex fields
	// play no part.
	Bounds BoundsOf(const pylImplementation::MeshImplementation& mesh)
	{
		Bounds bounds;
		for (const Pyrelith::MeshVertex& vertex : mesh.GetVertices())
		{
			// Copying into an array lets one inner loop handle all three axes by index.
			const float position[3] = { vertex.x, vertex.y, vertex.z };
			for (int axis = 0; axis < 3; ++axis)
			{
				bounds.minimum[axis] = std::min(bounds.minimum[axis], position[axis]);
				bounds.maximum[axis] = std::max(bounds.maximum[axis], position[axis]);
			}
		}
		return bounds;
	}

	// Six times the volume enclosed, positive when the faces wind counter-clockwise seen from outside.
	double SignedVolume(const pylImplementation::MeshImplementation& mesh)
	{
		// Adds the scalar triple product a·(b×c) of each triangle's corners, six times the signed
		// volume of the tetrahedron they make with the origin; over a closed mesh the origin's
		// position cancels out of the sum.
		const std::vector<Pyrelith::MeshVertex>& v = mesh.GetVertices();
		const std::vector<uint32_t>& indices = mesh.GetIndices();
		double volume = 0.0;
		// Steps by three and stops once fewer than three indices remain, so a trailing partial
		// triangle is ignored; the indices are not range-checked here, and the tests call this
		// only on meshes that ExpectDrawableMesh has already checked.
		for (size_t i = 0; i + 2 < indices.size(); i += 3)
		{
			const Pyrelith::MeshVertex& a = v[indices[i]];
			const Pyrelith::MeshVertex& b = v[indices[i + 1]];
			const Pyrelith::MeshVertex& c = v[indices[i + 2]];
			// For the corners (1,0,0), (0,1,0) and (0,0,1) this term is 1·(1·1 − 0·0) = 1, with
			// the other two terms zero.
			volume += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
		}
		return volume;
	}

	// A drawn mesh loads through the engine's loader as a readable MSH without sections, with triangles and
	// every index inside its vertices.
	void ExpectDrawableMesh(const std::string& path)
	{
		// The path is attached to every failure below, including those raised inside the index
		// loop.
		SCOPED_TRACE(path);
		// Constructed before the load; its Messages() must still be empty once the mesh has
		// loaded.
		ReportRecorder recorder;
		// An ASSERT in a void helper returns from the helper only, so a missing file ends this
		// mesh's checks while the calling test carries on.
		ASSERT_TRUE(FileExists(path));
		const std::string bytes = ReadBytes(path);
		// compare(0, 4, ...) on a file shorter than four bytes compares what is there and fails
		// instead of throwing, since position 0 is always valid.
		EXPECT_EQ(0, bytes.compare(0, 4, "MSH\n")) << "readable MSH, version 1";
		MeshPointer mesh = LoadMesh(path);
		ASSERT_NE(nullptr, mesh.get());
		EXPECT_TRUE(recorder.Messages().empty());
		EXPECT_EQ(0u, mesh->GetSectionCount());
		EXPECT_GT(mesh->GetTriangleCount(), 0u);
		// Every index must fall below the vertex count, so later per-triangle scans can read
		// vertices by index; the first bad index stops the helper.
		for (uint32_t index : mesh->GetIndices())
		{
			ASSERT_LT(index, mesh->GetVertexCount());
		}
	}

	// Reads the first three array elements as floats and ignores any elements beyond them.
	std::array<float, 3> ToVector(const Json& value)
	{
		return { value[0].AsFloat(true), value[1].AsFloat(true), value[2].AsFloat(true) };
	}
}

TEST(ContentJson, EveryDataFileParsesThroughTheFrameworkReader)
{
	// Each file only has to load with a structure at its root; the fields inside are checked by
	// the tests below.
	const char* const files[] = { "audio/audio_events.json", "particles.json", "materials/water_plane.json",
		"track_segments/track_segments_list.json", "track_objects/track_objects_list.json" };
	for (const char* file : files)
	{
		const Json value = LoadJson(DataPath(file));
		EXPECT_TRUE(value.IsStructure()) << file;
	}
}

TEST(ContentMeshes, TheCarAndItsPanelsLoadAndThePanelsSitOnTheBody)
{
	// The folder ends in a slash, so mesh names are appended directly.
	const std::string folder = DataPath("meshes/racecar/");
	// The four whole-car meshes pass the drawable checks first; the body is then loaded again so
	// its shape can be measured.
	for (const char* name : { "racecar", "racecar_frame", "wheel", "ghost_racecar" })
	{
		ExpectDrawableMesh(folder + name + ".msh");
	}
	MeshPointer body = LoadMesh(folder + "racecar.msh");
	ASSERT_NE(nullptr, body.get());
	const Bounds bodyBounds = BoundsOf(*body);
	// Bigger than the chassis boxes (0.725 x 1.355), the ground at 0 under the drop of 0.2.
	EXPECT_GT(bodyBounds.Size(0), 0.725f);
	EXPECT_LT(bodyBounds.Size(0), 0.95f);
	EXPECT_GT(bodyBounds.Size(2), 1.355f);
	EXPECT_LT(bodyBounds.Size(2), 1.8f);
	EXPECT_GE(bodyBounds.minimum[1], 0.0f);
	EXPECT_LT(bodyBounds.minimum[1], 0.1f);
	// A sum that is not positive means the faces wind the other way, which is what the failure
	// message reports.
	EXPECT_GT(SignedVolume(*body), 0.0) << "faces wind inward";

	// Each panel, drawn at its offset from the chassis origin, lands on vertices of the body drawn 0.2 lower.
	std::set<std::array<int, 3>> bodyPoints;
	// Each body position is shifted 0.2 down in Y and rounded to whole thousandths, so matches
	// tolerate small float noise; for example a vertex at (0.1004, 0.5, -0.3) is stored as (100,
	// 300, -300).
	for (const Pyrelith::MeshVertex& vertex : body->GetVertices())
	{
		bodyPoints.insert({ static_cast<int>(std::lround(vertex.x * 1000.0f)), static_cast<int>(std::lround((vertex.y - 0.2f) * 1000.0f)),
			static_cast<int>(std::lround(vertex.z * 1000.0f)) });
	}
	for (const char* panel : kDebrisPanels)
	{
		SCOPED_TRACE(panel);
		ExpectDrawableMesh(folder + panel + ".msh");
		MeshPointer mesh = LoadMesh(folder + panel + ".msh");
		ASSERT_NE(nullptr, mesh.get());
		// at() throws for a panel that has no offset, which fails the test instead of quietly
		// using zero.
		const std::array<float, 3> offset = kPanelOffsets.at(panel);
		// Counts the panel vertices that hit a stored body point after the offset is added and the
		// result is rounded the same way.
		size_t matched = 0;
		for (const Pyrelith::MeshVertex& vertex : mesh->GetVertices())
		{
			// count on a set returns 0 or 1, so each panel vertex adds at most one.
			matched += bodyPoints.count({ static_cast<int>(std::lround((vertex.x + offset[0]) * 1000.0f)),
				static_cast<int>(std::lround((vertex.y + offset[1]) * 1000.0f)), static_cast<int>(std::lround((vertex.z + offset[2]) * 1000.0f)) });
		}
		// Duplicate panel vertices are each counted, so the total equals the vertex count only
		// when every single vertex lands on the body.
		EXPECT_EQ(mesh->GetVertexCount(), matched);
		EXPECT_GT(SignedVolume(*mesh), 0.0);
	}

	// The wheel: centred, radius of the tuning's wheels in Y and Z, narrow along its axle X.
	MeshPointer wheel = LoadMesh(folder + "wheel.msh");
	ASSERT_NE(nullptr, wheel.get());
	const Bounds wheelBounds = BoundsOf(*wheel);
	EXPECT_NEAR(0.31610f, wheelBounds.Size(1), 0.002f);
	EXPECT_NEAR(0.31610f, wheelBounds.Size(2), 0.002f);
	EXPECT_LT(wheelBounds.Size(0), 0.2f);
	// Centred means minimum and maximum cancel on each axis; for example -0.158 and 0.158 sum to
	// 0, and a sum beyond ±0.002 fails.
	for (int axis = 0; axis < 3; ++axis)
	{
		EXPECT_NEAR(0.0f, wheelBounds.minimum[axis] + wheelBounds.maximum[axis], 0.002f);
	}
}

TEST(ContentMeshes, SimpleShapesParticleMeshesAndPlankDebrisLoad)
{
	// Each of these meshes only has to pass the drawable checks; the water plane is then measured
	// as well.
	for (const char* name : { "cube", "water_plane", "particles/puff", "particles/spark", "debris/plank_wide", "debris/plank",
			 "debris/plank_footing" })
	{
		ExpectDrawableMesh(DataPath(std::string("meshes/") + name + ".msh"));
	}
	MeshPointer water = LoadMesh(DataPath("meshes/water_plane.msh"));
	ASSERT_NE(nullptr, water.get());
	// Scaled by 125 under the looked-at point, ten units across reach past the race's far plane (500) every way.
	const Bounds bounds = BoundsOf(*water);
	EXPECT_FLOAT_EQ(10.0f, bounds.Size(0));
	EXPECT_FLOAT_EQ(10.0f, bounds.Size(2));
	// A zero Y extent puts every vertex in one horizontal plane.
	EXPECT_FLOAT_EQ(0.0f, bounds.Size(1));
	// front() needs at least one vertex, which the triangle and index checks in ExpectDrawableMesh
	// already guarantee; only that first vertex's normal is tested.
	EXPECT_GT(water->GetVertices().front().ny, 0.99f) << "the water faces up";
}

TEST(ContentTrackObjects, EveryDefinitionIsValidAndItsMeshLoads)
{
	// Each type in this set must appear in at least one definition, and definitions may also carry
	// types outside it.
	const std::set<std::string> hazardTypes = { "exploding_barrel", "stick_of_tnt", "nuclear_bomb", "cannon", "rocket_base", "oil_spill",
		"spike_strip", "timed_spike_strip", "plank_barrier_single", "plank_barrier_double", "proximity_mine", "blocker", "tire_stack_triple" };
	const std::set<std::string> shapes = { "box", "sphere", "capsule", "cylinder", "cone", "mesh" };
	const Json list = LoadJson(DataPath("track_objects/track_objects_list.json"));
	ASSERT_TRUE(list["track_objects"].IsArray());
	std::set<std::string> typesSeen;
	bool hasSingleTyreStack = false;
	for (const Json& object : list["track_objects"])
	{
		const std::string file = object["file"].AsString(true);
		SCOPED_TRACE(file);
		// A definition without a type adds an empty string to the set, which matches no hazard.
		typesSeen.insert(object["type"].AsStringWithDefault("", true));
		// Turns true once any definition's file is exactly tire_stack_single.msh and stays true
		// after that.
		hasSingleTyreStack = hasSingleTyreStack || ("tire_stack_single.msh" == file);
		ExpectDrawableMesh(DataPath("track_objects/" + file));
		for (const char* key : { "penalty", "throttle_cut" })
		{
			// A missing key reads as 0 and passes; a present value must lie between 0 and 10000.
			const int64_t value = object[key].AsIntegerWithDefault(0, true);
			EXPECT_GE(value, 0);
			EXPECT_LE(value, 10000);
		}
		const Json& physics = object["physics"];
		ASSERT_TRUE(physics.IsStructure());
		// This ASSERT sits in the test body, so the first definition without exactly one collider
		// ends the whole test.
		ASSERT_EQ(1u, physics["colliders"].ArraySize()) << "exactly one collider";
		const Json& collider = physics["colliders"][0];
		EXPECT_EQ(1u, shapes.count(collider["shape"].AsString(true)));
		// Only the X component of the size has to be positive.
		const std::array<float, 3> size = ToVector(collider["size"]);
		EXPECT_GT(size[0], 0.0f);
		// Mass defaults to 10 when absent, so only an explicit zero or negative mass fails.
		EXPECT_GT(physics["mass"].AsFloatWithDefault(10.0f, true), 0.0f);
	}
	for (const std::string& type : hazardTypes)
	{
		EXPECT_EQ(1u, typesSeen.count(type)) << "no definition of the hazard " << type;
	}
	EXPECT_TRUE(hasSingleTyreStack) << "a triple tyre stack needs the single one";
	// These meshes are named by no list entry but must still pass the same drawable checks.
	for (const char* name : { "rocket", "cannon_ball", "spike_bar_spikes" })
	{
		ExpectDrawableMesh(DataPath(std::string("track_objects/") + name + ".msh"));
	}
}

TEST(ContentTrackSegments, PiecesLoadCollideAsMshbAndMeetOnOneGrid)
{
	const Json list = LoadJson(DataPath("track_segments/track_segments_list.json"));
	const Json& segments = list["track_segments"];
	// At least two definitions are needed because the start and final tiles are taken by position,
	// using each one's first tag.
	ASSERT_GE(segments.ArraySize(), 2u);
	EXPECT_EQ("start", segments[0]["tags"][0].AsString(true)) << "definition 0 is the start tile";
	EXPECT_EQ("final", segments[1]["tags"][0].AsString(true)) << "definition 1 is the final tile";

	// Widths in hundredths, collected across all segments: attachment point 0 counts as an entry
	// and every later point as an exit.
	std::set<int> entryWidths, exitWidths;
	for (const Json& segment : segments)
	{
		const std::string file = segment["file"].AsString(true);
		SCOPED_TRACE(file);
		ExpectDrawableMesh(DataPath("track_segments/" + file));

		// The racing world reads collision through the MSHB loader.
		ASSERT_TRUE(segment["collision_mesh"].IsString());
		uint8_t flags = 0;
		std::vector<Pyrelith::MeshVertex> vertices;
		std::vector<uint32_t> indices;
		ReportRecorder recorder;
		ASSERT_TRUE(pylImplementation::LoadMeshDataFromFile(DataPath("track_segments/" + segment["collision_mesh"].AsString(true)), flags,
			vertices, indices));
		EXPECT_TRUE(recorder.Messages().empty());
		// An empty index list would pass the face loop without checking anything, so at least one
		// index is required.
		ASSERT_GT(indices.size(), 0u);

		// Road faces up: no near-horizontal triangle faces down.
		for (size_t i = 0; i + 2 < indices.size(); i += 3)
		{
			const Pyrelith::MeshVertex& a = vertices[indices[i]];
			const Pyrelith::MeshVertex& b = vertices[indices[i + 1]];
			const Pyrelith::MeshVertex& c = vertices[indices[i + 2]];
			// The normal is the cross product of the edges u and v; for a = (0,0,0), b = (0,0,1),
			// c = (1,0,0) it is (0,1,0), giving cosine 1 to +Y.
			const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
			const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
			const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
			// A zero length marks a degenerate triangle, which the normalisation below would
			// divide by.
			ASSERT_GT(length, 0.0f);
			// ny / length is the cosine of the angle to +Y, so walls at 90° (cosine 0) pass and
			// faces tilted more than 120° from up fail.
			EXPECT_GT(ny / length, -0.5f) << "a collision face points down";
		}

		// Attachment points lie on the road's collision edge, and the widths are those of the kit.
		const Json& points = segment["attachment_points"];
		ASSERT_GE(points.ArraySize(), 2u);
		for (size_t p = 0; p < points.ArraySize(); ++p)
		{
			const std::array<float, 3> left = ToVector(points[p]["left"]), right = ToVector(points[p]["right"]);
			for (const std::array<float, 3>& point : { left, right })
			{
				bool isOnRoad = false;
				for (const Pyrelith::MeshVertex& vertex : vertices)
				{
					// A point counts as on the road when any collision vertex is within 0.001 of
					// it on all three axes.
					isOnRoad = isOnRoad || (std::fabs(vertex.x - point[0]) < 1e-3f && std::fabs(vertex.y - point[1]) < 1e-3f && std::fabs(vertex.z - point[2]) < 1e-3f);
				}
				EXPECT_TRUE(isOnRoad) << "attachment point " << p << " (" << point[0] << ", " << point[1] << ", " << point[2] << ")";
			}
			EXPECT_FLOAT_EQ(left[1], right[1]) << "an end is level across";
			// Only the horizontal X and Z distance counts; for example left (-4, 0, 0) and right
			// (4, 0, 0) give 8, stored as 800.
			const float width = std::hypot(right[0] - left[0], right[2] - left[2]);
			((0 == p) ? entryWidths : exitWidths).insert(static_cast<int>(std::lround(width * 100.0f)));
		}
		// The first end sits at the origin facing -Z.
		const std::array<float, 3> startLeft = ToVector(points[0]["left"]), startRight = ToVector(points[0]["right"]);
		EXPECT_FLOAT_EQ(0.0f, startLeft[2]);
		// The ends are symmetric about X = 0, for example -4 and 4, and the next check puts left
		// on the negative side.
		EXPECT_FLOAT_EQ(0.0f, startLeft[0] + startRight[0]);
		EXPECT_LT(startLeft[0], startRight[0]);
	}
	// Every exit width is an entry width of some piece: wide pieces join wide ones, narrow join narrow.
	for (int width : exitWidths)
	{
		// The message shows the width back in units, so 800 prints as 8.
		EXPECT_EQ(1u, entryWidths.count(width)) << width / 100.0;
	}
}

TEST(ContentParticles, TheSheetHasTheEmittersTheGameUsesAndItsMeshesLoad)
{
	const Json sheet = LoadJson(DataPath("particles.json"));
	std::map<std::string, std::string> meshes;
	for (const Json& mesh : sheet["particle_meshes"])
	{
		meshes[mesh["name"].AsString(true)] = mesh["source"].AsString(true);
		// Mesh sources are paths from the repository root, unlike the data-relative paths used
		// elsewhere.
		ExpectDrawableMesh(std::string(SKIDRIFT_SOURCE_DIR) + "/" + mesh["source"].AsString(true));
	}
	std::set<std::string> particles;
	for (const Json& particle : sheet["particles"])
	{
		const std::string name = particle["name"].AsString(true);
		SCOPED_TRACE(name);
		particles.insert(name);
		// particle_meshes is read in full before particles, so each particle's mesh name can be
		// checked against the whole map.
		EXPECT_EQ(1u, meshes.count(particle["mesh"].AsString(true)));
		ReportRecorder recorder;
		Quorvel::Graphics::Color color;
		EXPECT_TRUE(Quorvel::Graphics::ParseColor(color, particle["color"], true));
		EXPECT_TRUE(recorder.Messages().empty());
		// max_life_time wins when present, then life_time, then 0, which fails the next check; for
		// example life_time 800 on its own gives 800.
		const int64_t life = particle["max_life_time"].AsIntegerWithDefault(particle["life_time"].AsIntegerWithDefault(0, true), true);
		EXPECT_GT(life, 0);
		EXPECT_LE(life, 60000);
		// An absent spread reads as 0, and a present one must lie between 0 and 180.
		const float spread = particle["launch_spread"].AsFloatWithDefault(0.0f, true);
		EXPECT_GE(spread, 0.0f);
		EXPECT_LE(spread, 180.0f);
	}
	std::set<std::string> emitters;
	for (const Json& emitter : sheet["emitters"])
	{
		const std::string name = emitter["name"].AsString(true);
		emitters.insert(name);
		// ASSERT stops the test at the first emitter that has no particles.
		ASSERT_GT(emitter["particles"].ArraySize(), 0u) << name;
		for (const Json& particle : emitter["particles"])
		{
			// Each entry is a particle name, which must be among the particles collected above.
			EXPECT_EQ(1u, particles.count(particle.AsString(true))) << name;
		}
		// An absent spawn_count reads as 1, and a present one must lie between 1 and 255.
		const int64_t count = emitter["spawn_count"].AsIntegerWithDefault(1, true);
		EXPECT_GE(count, 1);
		EXPECT_LE(count, 255);
		// life_time and spawn_rate only have to be present; their values are not checked.
		EXPECT_FALSE(emitter["life_time"].IsNil()) << name;
		EXPECT_FALSE(emitter["spawn_rate"].IsNil()) << name;
	}
	for (const char* needed : { "tire_dust", "tire_drift", "explosion", "dark_smoke" })
	{
		EXPECT_EQ(1u, emitters.count(needed)) << needed;
	}
}

TEST(ContentTextures, TheTexturesDecodeWithTheShapesTheGameExpects)
{
	// Every load below overwrites these three, so each size check reads the image loaded just
	// before it.
	int width = 0, height = 0, channels = 0;
	// The smoke puff: opaque-ish in the middle, clear at the corners.
	unsigned char* smoke = stbi_load(DataPath("textures/smoke_particle.png").c_str(), &width, &height, &channels, 4);
	ASSERT_NE(nullptr, smoke);
	// Loads force four channels, so byte 3 of each pixel is alpha; the centre index is ((h/2)·w +
	// w/2)·4 + 3, which for a 64×64 image is (32·64 + 32)·4 + 3 = 8323.
	EXPECT_GT(smoke[((height / 2) * width + width / 2) * 4 + 3], 160);
	EXPECT_EQ(0, smoke[3]);
	EXPECT_EQ(0, smoke[(width * height - 1) * 4 + 3]);
	stbi_image_free(smoke);

	// The colour tables: 256 x 16 slices; the original maps every colour to itself, the modified one differs.
	unsigned char* original = stbi_load(DataPath("textures/color_table_original.png").c_str(), &width, &height, &channels, 4);
	ASSERT_NE(nullptr, original);
	EXPECT_EQ(256, width);
	EXPECT_EQ(16, height);
	// Each 16-pixel block along X holds one blue level x/16; inside a block red is x%16 and green
	// is y, each in steps of 17, so 0 to 15 spans 0 to 255.
	for (int y = 0; y < 16; ++y)
	{
		for (int x = 0; x < 256; ++x)
		{
			const unsigned char* pixel = original + (y * 256 + x) * 4;
			// For x = 37, y = 5: red 5·17 = 85, green 85, blue 2·17 = 34; ASSERT stops at the
			// first mismatch instead of reporting up to 4096 pixels.
			ASSERT_EQ(std::lround((x % 16) * 17.0), pixel[0]);
			ASSERT_EQ(std::lround(y * 17.0), pixel[1]);
			ASSERT_EQ(std::lround((x / 16) * 17.0), pixel[2]);
		}
	}
	unsigned char* modified = stbi_load(DataPath("textures/color_table_modified.png").c_str(), &width, &height, &channels, 4);
	ASSERT_NE(nullptr, modified);
	EXPECT_EQ(256, width);
	EXPECT_EQ(16, height);
	// memcmp covers 256·16·4 = 16384 bytes, the whole table, and passes as soon as any one byte
	// differs.
	EXPECT_NE(0, memcmp(original, modified, 256 * 16 * 4));
	stbi_image_free(original);
	stbi_image_free(modified);

	// The water material names maps that exist and decode.
	const Json material = LoadJson(DataPath("materials/water_plane.json"));
	for (const char* key : { "albedo_map", "metalness_map", "roughness_map" })
	{
		// Absent maps are skipped, so only the maps the material names must decode.
		if (true == material[key].IsNil())
		{
			continue;
		}
		const std::string path = std::string(SKIDRIFT_SOURCE_DIR) + "/" + material[key].AsString(true);
		unsigned char* map = stbi_load(path.c_str(), &width, &height, &channels, 4);
		EXPECT_NE(nullptr, map) << path;
		stbi_image_free(map);
	}
}
