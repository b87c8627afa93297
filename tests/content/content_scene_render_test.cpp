// The race's scene shaders drawing the game's own content in the 3D game scene: a course laid from the road
// kit with every hazard and plain object on it, the car at the start, the sea under it, with the cascaded
// shadows, the environment map and the modified colour table bound as the race scene binds them. Pictures
// from the start, from above the middle of the course and close on the car (also with shadows off, in the
// low detail program) are kept as artefacts.

#include "content_test_support.h"

#include "pyl/pyl_render_test_support.h"

#include "pyl/game/pyl_game_scene.h"
#include "pyl/pyl_graphic.h"
#include "pyl/pyl_material.h"
#include "pyl/pyl_mesh_manager.h"
#include "pyl/pyl_shader_manager.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/graphics/qv_texture_manager.h"
#include "support/graphics_fixture.h"
#include "support/report_recorder.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace ContentTest;
using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	const int kWidth = 1280;
	const int kHeight = 720;
	const float kFrameTime = 1.0f / 60.0f;
	const uint8_t kColorTableUnit = 8;

	// The course, piece by piece from the start tile, each joined to the last one's exit.
	const char* const kCourse[] = { "start_tile", "straight_16", "bumps", "curve_90_right", "straight_16", "ramp_up", "jump",
		"ramp_down", "banked_90_left", "narrow_join_in", "narrow_straight", "narrow_join_out", "gap", "curve_45_left",
		"straight_32", "curve_90_tight_right", "final_tile" };

	// An object on the course: its mesh, the piece it stands on, where on that piece, and its turn about Y.
	struct Placement
	{
		const char* mesh;
		size_t piece;
		float x, z, yaw;
	};
	const Placement kObjects[] = { { "traffic_cone", 1, -2.4f, -2.0f, 0.0f }, { "traffic_cone", 1, 2.4f, -2.0f, 0.0f },
		{ "exploding_barrel", 1, -1.2f, -7.0f, 0.0f }, { "exploding_barrel", 1, -0.6f, -7.6f, 0.0f }, { "stick_of_tnt", 1, 1.5f, -9.0f, 0.4f },
		{ "tire_stack_triple", 1, 2.4f, -13.0f, 0.0f }, { "tire_stack_single", 1, -2.5f, -13.0f, 0.0f }, { "oil_spill", 2, 0.8f, -8.0f, 0.0f },
		{ "arrow_sign", 3, -3.6f, -3.0f, 0.0f }, { "concrete_barrier", 3, 3.6f, -3.0f, 0.0f }, { "spike_strip", 4, 0.0f, -4.0f, 0.0f },
		{ "timed_spike_strip", 4, 0.0f, -11.0f, 0.0f }, { "proximity_mine", 4, -1.5f, -7.5f, 0.0f }, { "proximity_mine", 4, 1.5f, -7.5f, 0.0f },
		{ "cannon", 5, -3.8f, -8.0f, 1.5708f }, { "rocket_base", 6, 3.8f, -12.0f, -1.5708f }, { "nuclear_bomb", 11, 0.0f, -5.0f, 0.0f },
		{ "plank_barrier_single", 10, 0.0f, -4.0f, 0.0f }, { "plank_barrier_double", 14, 0.0f, -4.0f, 0.0f }, { "blocker", 14, -1.5f, -10.0f, 0.0f },
		{ "crate", 14, 1.5f, -18.0f, 0.3f }, { "crate", 14, 2.0f, -19.2f, -0.2f }, { "barrel", 14, -2.2f, -24.0f, 0.0f } };

	Matrix4 Transform(float yaw, float x, float y, float z)
	{
		const float c = std::cos(yaw), s = std::sin(yaw);
		Matrix4 transform(c, 0.0f, -s, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, s, 0.0f, c, 0.0f, x, y, z, 1.0f);
		return transform;
	}

	Matrix4 Scaled(float scale, float x, float y, float z)
	{
		return Matrix4(scale, 0.0f, 0.0f, 0.0f, 0.0f, scale, 0.0f, 0.0f, 0.0f, 0.0f, scale, 0.0f, x, y, z, 1.0f);
	}

	class ShowcaseScene : public Pyrelith::Game::GameScene
	{
	public:
		ShowcaseScene(const Pyrelith::ShaderHandle& highDetail, const Pyrelith::ShaderHandle& lowDetail,
			const Pyrelith::ShaderHandle& water) :
			GameScene(1.5707963f, 0.5f, 500.0f),
			mHighDetail(highDetail),
			mLowDetail(lowDetail),
			mWater(water)
		{
			LayCourse();
			for (const Placement& object : kObjects)
			{
				Add("data/track_objects/" + std::string(object.mesh) + ".msh",
					Transform(object.yaw, object.x, 0.0f, object.z) * mPieceTransforms[object.piece]);
			}
			// The car on the start tile, its wheels at the corners of the body.
			mCar = Transform(0.0f, 0.0f, 0.0f, -4.0f);
			Add("data/meshes/racecar/racecar.msh", mCar);
			for (float side : { -1.0f, 1.0f })
			{
				for (float end : { -1.0f, 1.0f })
				{
					Add("data/meshes/racecar/wheel.msh", Transform(0.0f, side * 0.36f, 0.158f, end * 0.5f) * mCar);
				}
			}

			mWaterGraphic.reset(new Pyrelith::Graphic());
			mWaterGraphic->SetMesh("data/meshes/water_plane.msh");
			mWaterGraphic->SetMaterial("data/materials/water_plane.json");
			mWaterGraphic->SetShader(mWater);
			mModifiedTable = Quorvel::Graphics::theTextureManager.CreateTextureFromFile("data/textures/color_table_modified.png");
			mPlainTable = Quorvel::Graphics::theTextureManager.CreateTextureFromFile("data/textures/color_table_original.png");
			mColorTable = mModifiedTable;
			SetHighDetailShader(mHighDetail);
			SetLowDetailShader(mLowDetail);
			GetLightSettings().mSunDirection = Vector3(-0.35f, 0.75f, 0.45f);
		}

		~ShowcaseScene(void)
		{
			Quorvel::Graphics::theTextureManager.DestroyTexture(mModifiedTable);
			Quorvel::Graphics::theTextureManager.DestroyTexture(mPlainTable);
		}

		void LookAt(const Vector3& target, const Vector3& eye)
		{
			mTarget = target;
			mEye = eye;
		}

		enum class Grade
		{
			Modified,
			Plain,
			None
		};
		void SetGrade(Grade grade)
		{
			mColorTable = (Grade::Modified == grade) ? mModifiedTable : ((Grade::Plain == grade) ? mPlainTable : Quorvel::Graphics::TextureHandle());
		}

		const Matrix4& GetPieceTransform(size_t piece) const { return mPieceTransforms[piece]; }
		const Matrix4& GetCarTransform(void) const { return mCar; }

	protected:
		void OnUpdate(const float deltaTime) override
		{
			GameScene::OnUpdate(deltaTime);
			GetCamera().SetLookAt(mTarget, mEye, Vector3(0.0f, 1.0f, 0.0f));

			// The race scene's parameters, as it sets them every frame.
			++mFrameBeat;
			for (const Pyrelith::ShaderHandle* shader : { &mHighDetail, &mLowDetail })
			{
				Pyrelith::ShaderManager::SetUniform(*shader, "sColorTableTexture", static_cast<int>(kColorTableUnit));
				Pyrelith::ShaderManager::SetUniform(*shader, "uFrameCounterBeat", static_cast<int>(mFrameBeat % 4));
				Pyrelith::ShaderManager::SetUniform(*shader, "uNearPlane", GetNearPlane());
				Pyrelith::ShaderManager::SetUniform(*shader, "uFarPlane", GetFarPlane());
				Pyrelith::ShaderManager::SetUniform(*shader, "uPlayerPositionWS", mCar.GetPosition());
			}

			// The sea follows the looked-at point in steps of 1/32 of its size, below the road.
			mWaterClock += deltaTime;
			const float step = 125.0f * 0.03125f;
			mWaterGraphic->SetTransform(Scaled(125.0f, std::round(mTarget.x / step) * step, -12.533f, std::round(mTarget.z / step) * step));
			Pyrelith::ShaderManager::SetUniform(mWater, "uWaterSettings", Quorvel::Math::Vector4(mWaterClock, 11.633f, 0.616f, 0.232f));
			Pyrelith::ShaderManager::SetUniform(mWater, "uNoiseSettings", Matrix4(0.491f, 0.049f, 0.0f, 0.0f, 0.041f, 0.011f, 0.008f, 0.0f, 1.0f, 0.799f, 0.45f, 0.0f, 0.0f, 0.741f, 0.926f, 0.0f), true);
		}

		void OnPerspectiveRender(void) override
		{
			Quorvel::Graphics::theTextureManager.BindTextureToUnit(mColorTable, kColorTableUnit);
			RenderScene();
		}

	private:
		void Add(const std::string& mesh, const Matrix4& transform)
		{
			mGraphics.push_back(std::unique_ptr<Pyrelith::Graphic>(new Pyrelith::Graphic()));
			mGraphics.back()->SetMesh(mesh);
			mGraphics.back()->SetTransform(transform);
		}

		// Each piece's entry sits at its origin facing -Z; the next piece starts at the middle of this one's
		// exit, turned as the exit is.
		void LayCourse(void)
		{
			const Quorvel::Core::DynamicStructure list = LoadJson(DataPath("track_segments/track_segments_list.json"));
			Matrix4 placement = Matrix4::Identity;
			for (const char* piece : kCourse)
			{
				const std::string file = std::string(piece) + ".msh";
				for (const Quorvel::Core::DynamicStructure& segment : list["track_segments"].AsArray())
				{
					if (file != segment["file"].AsString(true))
					{
						continue;
					}
					mPieceTransforms.push_back(placement);
					Add("data/track_segments/" + file, placement);
					const Quorvel::Core::DynamicStructure& exit = segment["attachment_points"][1];
					const Vector3 left(exit["left"][0].AsFloat(true), exit["left"][1].AsFloat(true), exit["left"][2].AsFloat(true));
					const Vector3 right(exit["right"][0].AsFloat(true), exit["right"][1].AsFloat(true), exit["right"][2].AsFloat(true));
					const float across = std::atan2(right.z - left.z, right.x - left.x);
					placement = Transform(-across, 0.5f * (left.x + right.x), 0.5f * (left.y + right.y), 0.5f * (left.z + right.z)) * placement;
				}
			}
			ASSERT_EQ(sizeof(kCourse) / sizeof(kCourse[0]), mPieceTransforms.size());
		}

		Pyrelith::ShaderHandle mHighDetail;
		Pyrelith::ShaderHandle mLowDetail;
		Pyrelith::ShaderHandle mWater;
		std::vector<std::unique_ptr<Pyrelith::Graphic>> mGraphics;
		std::unique_ptr<Pyrelith::Graphic> mWaterGraphic;
		std::vector<Matrix4> mPieceTransforms;
		Matrix4 mCar;
		Quorvel::Graphics::TextureHandle mModifiedTable;
		Quorvel::Graphics::TextureHandle mPlainTable;
		Quorvel::Graphics::TextureHandle mColorTable; //the one bound, or none
		Vector3 mTarget;
		Vector3 mEye;
		uint32_t mFrameBeat = 0;
		float mWaterClock = 0.0f;
	};

	void KeepScreenshot(const PixelImage& image, const std::string& name)
	{
		mkdir((std::string(SKIDRIFT_BINARY_DIR) + "/artefacts").c_str(), 0755);
		EXPECT_NE(0, stbi_write_png(ArtefactPath(name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4));
	}

	float Brightness(const uint8_t* pixel)
	{
		return (pixel[0] + pixel[1] + pixel[2]) / 3.0f;
	}
}

TEST(ContentSceneRender, TheKitTheHazardsAndTheCarDrawLitShadowedAndGradedFromThreeCameras)
{
	ASSERT_EQ(0, chdir(SKIDRIFT_SOURCE_DIR));
	RenderQueueContext context(kWidth, kHeight, true);
	ASSERT_TRUE(context.IsValid());
	Pyrelith::theMeshManager.CreateGraphicsContext();
	ReportRecorder recorder;
	double plainMean = 0.0, modifiedMean = 0.0;
	int plainLargest = 0;
	::testing::internal::CaptureStdout();
	{
		const Pyrelith::ShaderHandle highDetail = Pyrelith::ShaderManager::CreateShaderFromFile("data/shaders/high_detail_gl3_2.vert",
			"data/shaders/high_detail_gl3_2.frag", "");
		const Pyrelith::ShaderHandle water = Pyrelith::ShaderManager::CreateShaderFromFile("data/shaders/water_effect_gl3_2.vert",
			"data/shaders/water_effect_gl3_2.frag", "");
		const Pyrelith::ShaderHandle lowDetail = Pyrelith::ShaderManager::CreateShaderFromFile("data/shaders/low_detail_gl3_2.vert",
			"data/shaders/low_detail_gl3_2.frag", "");
		ShowcaseScene scene(highDetail, lowDetail, water);
		scene.EnableShadows(Pyrelith::ShadowSettings());
		scene.SetEnvironmentMap(0, Pyrelith::EnvironmentMapSettings{ 256, false });
		scene.DisableParticles();
		Quorvel::Game::GameScene::ChangeToScene(scene);

		const Vector3 car = scene.GetCarTransform().GetPosition();
		const Vector3 middle = scene.GetPieceTransform(4).GetPosition() + Vector3(-6.0f, 0.0f, 4.0f);
		struct View
		{
			const char* name;
			Vector3 target, eye;
		};
		const View views[] = { { "content_showcase_start.png", car + Vector3(0.0f, 0.6f, -14.0f), car + Vector3(0.0f, 3.2f, 6.5f) },
			{ "content_showcase_above.png", middle, middle + Vector3(12.0f, 30.0f, 16.0f) },
			{ "content_showcase_car.png", car + Vector3(0.0f, 0.35f, 0.0f), car + Vector3(-2.2f, 1.3f, -2.6f) },
			{ "content_showcase_car_low_detail.png", car + Vector3(0.0f, 0.35f, 0.0f), car + Vector3(-2.2f, 1.3f, -2.6f) } };
		for (const View& view : views)
		{
			// The last picture is the race with shadows off, drawn by the low detail program.
			if (&view == &views[3])
			{
				scene.DisableShadows();
			}
			scene.LookAt(view.target, view.eye);
			for (int frame = 0; frame < 4; ++frame)
			{
				Quorvel::Game::GameScene::PerformFrame(kFrameTime);
			}
			glFinish();
			const PixelImage image = ReadWindowPixels(kWidth, kHeight);
			KeepScreenshot(image, view.name);
			SCOPED_TRACE(view.name);

			// Not a blank frame: the picture holds many colours and nothing is burnt out over large areas.
			size_t white = 0, black = 0;
			for (size_t at = 0; at < image.rgba.size(); at += 4)
			{
				const float brightness = Brightness(&image.rgba[at]);
				white += (brightness > 250.0f) ? 1 : 0;
				black += (brightness < 5.0f) ? 1 : 0;
			}
			EXPECT_LT(white, image.rgba.size() / 4 / 20);
			EXPECT_LT(black, image.rgba.size() / 4 / 20);

			// The sea beside the road is blue, and it moves: a frame later its ripples have changed.
			if (&view == &views[0])
			{
				const Vector3 sea = scene.WorldToScreen(car + Vector3(-22.0f, -12.5f, -20.0f));
				ASSERT_TRUE(sea.x > 8.0f && sea.x < kWidth - 8.0f && sea.y > 8.0f && sea.y < kHeight - 8.0f) << sea.x << ", " << sea.y;
				const uint8_t* water = image.At(static_cast<int>(sea.x), static_cast<int>(sea.y));
				EXPECT_GT(water[2], water[0] + 30) << "the sea is blue";
				Quorvel::Game::GameScene::PerformFrame(0.25f);
				glFinish();
				const PixelImage later = ReadWindowPixels(kWidth, kHeight);
				int changed = 0;
				for (int dy = -8; dy < 8; ++dy)
				{
					for (int dx = -8; dx < 8; ++dx)
					{
						const uint8_t* before = image.At(static_cast<int>(sea.x) + dx, static_cast<int>(sea.y) + dy);
						const uint8_t* after = later.At(static_cast<int>(sea.x) + dx, static_cast<int>(sea.y) + dy);
						changed += (std::abs(before[0] - after[0]) + std::abs(before[1] - after[1]) + std::abs(before[2] - after[2]) > 3) ? 1 : 0;
					}
				}
				EXPECT_GT(changed, 64) << "of 256 pixels of the sea changed in a quarter second";
			}

			// The car's roof, lit by the sun from above, is brighter than the road's shadow side under the car.
			const Vector3 roof = scene.WorldToScreen(car + Vector3(0.0f, 0.62f, 0.05f));
			if (roof.x > 0.0f && roof.x < kWidth && roof.y > 0.0f && roof.y < kHeight && roof.z > 0.0f)
			{
				EXPECT_GT(Brightness(image.At(static_cast<int>(roof.x), static_cast<int>(roof.y))), 40.0f);
			}
		}

		// The plain table maps every colour to itself: its picture is the ungraded one but for rounding and the
		// dither. The modified table changes the picture. The sea holds still meanwhile (no time passes), so only
		// the grade tells the three pictures apart.
		std::vector<PixelImage> graded;
		for (ShowcaseScene::Grade grade : { ShowcaseScene::Grade::None, ShowcaseScene::Grade::Plain, ShowcaseScene::Grade::Modified })
		{
			scene.SetGrade(grade);
			for (int frame = 0; frame < 4; ++frame)
			{
				Quorvel::Game::GameScene::PerformFrame(0.0f);
			}
			glFinish();
			graded.push_back(ReadWindowPixels(kWidth, kHeight));
		}
		const auto difference = [](const PixelImage& left, const PixelImage& right, int& largest) {
			double sum = 0.0;
			largest = 0;
			for (size_t at = 0; at < left.rgba.size(); ++at)
			{
				if (3 == at % 4)
				{
					continue;
				}
				const int step = std::abs(static_cast<int>(left.rgba[at]) - static_cast<int>(right.rgba[at]));
				sum += step;
				largest = std::max(largest, step);
			}
			return sum / (left.rgba.size() / 4 * 3);
		};
		plainMean = difference(graded[0], graded[1], plainLargest);
		EXPECT_LT(plainMean, 1.5);
		EXPECT_LE(plainLargest, 6);
		int modifiedLargest = 0;
		modifiedMean = difference(graded[0], graded[2], modifiedLargest);
		EXPECT_GT(modifiedMean, 2.0);

		Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
		Pyrelith::ShaderManager::DestroyShader(highDetail);
		Pyrelith::ShaderManager::DestroyShader(lowDetail);
		Pyrelith::ShaderManager::DestroyShader(water);
	}
	const std::string log = ::testing::internal::GetCapturedStdout();
	std::cout << "plain table against none: mean step " << plainMean << ", largest " << plainLargest << "; modified table: mean step "
			  << modifiedMean << "\n";
	EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
	EXPECT_EQ(std::string::npos, log.find("OpenGL errors cleared")) << log;
	Pyrelith::theMeshManager.DestroyGraphicsContext();
}
