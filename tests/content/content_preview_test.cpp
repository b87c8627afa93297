// Pictures of the models, drawn by the test's own rasteriser and kept as artefacts: the car from the front
// and the back, every track object in a row, and a stretch of the road kit. Faces that wind the wrong way
// are culled, so a hole in a picture is a fault.

#include "content_test_support.h"

#include <gtest/gtest.h>

using namespace ContentTest;

namespace
{
	// A mesh file and the world offset it is drawn at.
	struct Placed
	{
		std::string path;
		float x, y, z;
	};

	// Each call makes its own 800 x 500 preview, so pictures never share pixels or depth. The
	// return value is the number of covered pixels out of 400000.
	size_t Render(const std::vector<Placed>& meshes, const float eye[3], const float target[3], float fieldOfView, const std::string& name)
	{
		Preview preview(800, 500);
		for (const Placed& placed : meshes)
		{
			MeshPointer mesh = LoadMesh(placed.path);
			// EXPECT rather than ASSERT: a missing mesh marks the test failed, but the remaining
			// meshes are still drawn and the picture is still saved.
			EXPECT_NE(nullptr, mesh.get()) << placed.path;
			if (nullptr == mesh)
			{
				continue;
			}
			PreviewMesh drawn = ToPreview(*mesh);
			drawn.offset[0] = placed.x;
			drawn.offset[1] = placed.y;
			drawn.offset[2] = placed.z;
			preview.Draw(drawn, eye, target, fieldOfView);
		}
		EXPECT_TRUE(preview.SavePng(ArtefactPath(name + ".png")));
		return preview.CountCoveredPixels();
	}

	// Even wheel indices go to +x and odd ones to -x, and the first two go to -z. Example: wheel 0
	// sits at (0.36623, 0.15805, -0.45) and wheel 3 at (-0.36623, 0.15805, 0.45).
	std::vector<Placed> CarWithWheels(void)
	{
		const std::string folder = DataPath("meshes/racecar/");
		std::vector<Placed> car = { { folder + "racecar.msh", 0.0f, 0.0f, 0.0f } };
		for (int wheel = 0; wheel < 4; ++wheel)
		{
			car.push_back({ folder + "wheel.msh", (0 == wheel % 2) ? 0.36623f : -0.36623f, 0.15805f, (wheel < 2) ? -0.45f : 0.45f });
		}
		return car;
	}
}

TEST(ContentPreview, TheCarFromTheFrontAndTheBack)
{
	// The two eyes sit on opposite diagonals around the same target, so between them both ends of
	// the car face a camera. 40000 is a tenth of the picture.
	const float front[3] = { -2.2f, 1.2f, -2.4f }, back[3] = { 2.0f, 1.4f, 2.6f }, target[3] = { 0.0f, 0.3f, 0.0f };
	// The car fills a good part of the picture from both sides.
	EXPECT_GT(Render(CarWithWheels(), front, target, 30.0f, "content_car_front"), 40000u);
	EXPECT_GT(Render(CarWithWheels(), back, target, 30.0f, "content_car_back"), 40000u);
	const std::string folder = DataPath("meshes/racecar/");
	const float side[3] = { -4.0f, 1.4f, 0.6f };
	// The two meshes stand 2.2 apart along z, seen from the -x side.
	EXPECT_GT(Render({ { folder + "racecar_frame.msh", 0.0f, 0.2f, -1.1f }, { folder + "ghost_racecar.msh", 0.0f, 0.2f, 1.1f } }, side, target, 40.0f,
				  "content_car_frame_and_ghost"),
		20000u);
}

TEST(ContentPreview, TheCarsPanelsBlownApartAroundItsFrame)
{
	// Each panel at its own offset pushed outwards, the frame in the middle: the panels together make the body.
	const std::string folder = DataPath("meshes/racecar/");
	struct Panel
	{
		const char* name;
		float x, y, z;
	};
	const Panel panels[] = { { "debris_hood", 0.0f, 0.424245f, -0.532537f }, { "debris_front_window", 0.0f, 0.537443f, -0.280298f },
		{ "debris_roof", 0.0f, 0.68088f, -0.023185f }, { "debris_rear_window", 0.0f, 0.581517f, 0.315509f },
		{ "debris_trunk", 0.0f, 0.446519f, 0.630635f }, { "debris_front_bumper", 0.0f, 0.138876f, -0.765735f },
		{ "debris_rear_bumper", 0.0f, 0.264582f, 0.721801f }, { "debris_skirt_left", -0.401879f, 0.20301f, -0.011536f },
		{ "debris_door_left", -0.337493f, 0.443646f, -0.134623f }, { "debris_rear_quarter_left", -0.33805f, 0.474314f, 0.182959f },
		{ "debris_skirt_right", 0.401879f, 0.20301f, -0.011536f }, { "debris_door_right", 0.337493f, 0.443646f, -0.134623f },
		{ "debris_rear_quarter_right", 0.33805f, 0.474314f, 0.182959f }, { "debris_diffuser", 0.36011f, 0.12731f, 0.672806f },
		{ "debris_grill", 0.36011f, 0.278262f, -0.727548f }, { "debris_wing", 0.36011f, 0.63112f, 0.625871f },
		{ "debris_headlights", -0.113617f, 0.289248f, -0.78409f } };
	std::vector<Placed> meshes = { { folder + "racecar_frame.msh", 0.0f, 0.0f, 0.0f } };
	for (const Panel& panel : panels)
	{
		// Where the panel sits on the body (its offset), then moved out from the body's middle by half again.
		const float outX = panel.x * 0.5f, outY = (panel.y - 0.3f) * 0.8f, outZ = panel.z * 0.5f;
		meshes.push_back({ folder + panel.name + ".msh", panel.x + outX, panel.y + outY, panel.z + outZ });
	}
	const float eye[3] = { -2.6f, 1.8f, -2.8f }, target[3] = { 0.0f, 0.2f, 0.0f };
	// 20000 covered pixels is a twentieth of the 800 x 500 picture.
	EXPECT_GT(Render(meshes, eye, target, 40.0f, "content_car_panels"), 20000u);
}

TEST(ContentPreview, EveryTrackObjectInARow)
{
	const std::string folder = DataPath("track_objects/");
	// The main row lies along x at z 0, with further rows at z 2.6 and z -2.5. The cannon ball and
	// the rocket are lifted to sit above their bases.
	const std::vector<Placed> objects = { { folder + "exploding_barrel.msh", -6.0f, 0.0f, 0.0f }, { folder + "barrel.msh", -5.0f, 0.0f, 0.0f },
		{ folder + "stick_of_tnt.msh", -4.2f, 0.0f, 0.0f }, { folder + "nuclear_bomb.msh", -3.2f, 0.0f, 0.0f },
		{ folder + "cannon.msh", -1.8f, 0.0f, 0.0f }, { folder + "cannon_ball.msh", -1.8f, 0.45f, 1.3f },
		{ folder + "rocket_base.msh", -0.4f, 0.0f, 0.0f }, { folder + "rocket.msh", -0.4f, 0.9f, 0.0f },
		{ folder + "proximity_mine.msh", 0.8f, 0.0f, 0.0f }, { folder + "blocker.msh", 2.2f, 0.6f, 0.0f },
		{ folder + "tire_stack_triple.msh", 3.6f, 0.0f, 0.0f }, { folder + "tire_stack_single.msh", 4.5f, 0.0f, 0.0f },
		{ folder + "traffic_cone.msh", 5.3f, 0.0f, 0.0f }, { folder + "crate.msh", 6.2f, 0.0f, 0.0f },
		{ folder + "oil_spill.msh", -4.5f, 0.0f, 2.6f }, { folder + "spike_strip.msh", -1.5f, 0.0f, 2.6f },
		{ folder + "timed_spike_strip.msh", 1.5f, 0.0f, 2.6f }, { folder + "spike_bar_spikes.msh", 1.5f, 0.0f, 3.2f },
		{ folder + "plank_barrier_single.msh", 4.5f, 0.0f, 2.6f }, { folder + "plank_barrier_double.msh", -4.0f, 0.0f, -2.5f },
		{ folder + "concrete_barrier.msh", 0.0f, 0.0f, -2.5f }, { folder + "arrow_sign.msh", 3.5f, 0.0f, -2.5f } };
	const float eye[3] = { 0.0f, 5.0f, 10.0f }, target[3] = { 0.0f, 0.3f, 0.5f };
	EXPECT_GT(Render(objects, eye, target, 50.0f, "content_track_objects"), 25000u);
}

TEST(ContentPreview, AStretchOfTheRoadKit)
{
	const std::string folder = DataPath("track_segments/");
	const std::vector<Placed> road = { { folder + "start_tile.msh", 0.0f, 0.0f, 0.0f }, { folder + "straight_16.msh", 0.0f, 0.0f, -8.0f },
		{ folder + "curve_90_left.msh", 0.0f, 0.0f, -24.0f }, { folder + "bumps.msh", 12.0f, 0.0f, 0.0f },
		{ folder + "banked_90_right.msh", 24.0f, 0.0f, 0.0f }, { folder + "narrow_join_in.msh", -14.0f, 0.0f, 0.0f },
		{ folder + "narrow_straight.msh", -14.0f, 0.0f, -8.0f }, { folder + "narrow_join_out.msh", -14.0f, 0.0f, -16.0f },
		{ folder + "gap.msh", -26.0f, 0.0f, 0.0f }, { folder + "jump.msh", -38.0f, 0.0f, 0.0f }, { folder + "ramp_up.msh", 12.0f, 0.0f, -22.0f },
		{ folder + "final_tile.msh", 12.0f, 2.0f, -38.0f } };
	// The pieces are spread apart rather than joined end to end, seen from high above at a wide 60
	// degree angle.
	const float eye[3] = { 10.0f, 34.0f, 30.0f }, target[3] = { -6.0f, 0.0f, -14.0f };
	EXPECT_GT(Render(road, eye, target, 60.0f, "content_road_kit"), 35000u);
}
