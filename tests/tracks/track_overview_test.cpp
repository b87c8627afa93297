// Every built-in track drawn from straight above by the engine's render queue, as loaded for a race: the road,
// its hazards and objects (drawn four times their size, to show at this height), the car on the start tile and
// the banner of the final tile. Each picture is kept in
// the build's artefacts (artefacts/tracks/<number>_<stem>.png) with one contact sheet of all of them
// (artefacts/tracks/contact_sheet.png), for a person to look over.

#include "tracks/track_race.h"

#include "game/track_manager.h"
#include "pyl/pyl_camera.h"
#include "pyl/pyl_light_settings.h"
#include "pyl/pyl_renderer.h"
#include "support/graphics_fixture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	const int kWidth = 640;
	const int kHeight = 480;
	const int kSheetColumns = 8;
	const int kTileWidth = 240;
	const int kTileHeight = 180;
	const float kSky[3] = { 40.0f / 255.0f, 70.0f / 255.0f, 110.0f / 255.0f };

	// The picture of the loaded track from above, north (the start's heading) up, fitted to its pieces.
	PixelImage DrawFromAbove(TrackRace::TrackRun& run)
	{
		float left = 1e9f, right = -1e9f, south = -1e9f, north = 1e9f, high = -1e9f;
		for (const TrackPiece& piece : run.Racetrack().GetTrackPieces())
		{
			const Vector3 position = piece.mGraphic->GetTransform().GetPosition();
			left = std::min(left, position.x);
			right = std::max(right, position.x);
			south = std::max(south, position.z);
			north = std::min(north, position.z);
			high = std::max(high, position.y);
		}
		// A piece's origin is its entry: widen by a piece's reach so every piece is whole in the picture.
		left -= 20.0f;
		right += 20.0f;
		south += 20.0f;
		north -= 20.0f;
		const Vector3 centre(0.5f * (left + right), 0.0f, 0.5f * (south + north));
		float halfWidth = 0.5f * (right - left);
		float halfHeight = 0.5f * (south - north);
		const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
		halfWidth = std::max(halfWidth, halfHeight * aspect);
		halfHeight = halfWidth / aspect;

		run.Manager().Update(0.016f);
		// Objects a metre or less across would be a pixel or two from this high: each is drawn four times its size.
		for (const std::shared_ptr<BaseTrackObjectEntity>& object : run.Racetrack().GetTrackObjects())
		{
			object->GetGraphic().SetTransform(Matrix4::CreateScale(4.0f) * object->GetGraphic().GetTransform());
		}
		Pyrelith::Camera camera;
		camera.SetLookAt(centre, centre + Vector3(0.0f, high + 200.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f));
		Pyrelith::LightSettings light;
		light.mSunDirection = Vector3(-0.4f, 0.8f, 0.3f);

		glClearColor(kSky[0], kSky[1], kSky[2], 1.0f);
		glClearDepth(1.0);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glEnable(GL_DEPTH_TEST);
		glDepthFunc(GL_LEQUAL);
		glDisable(GL_BLEND);
		glDisable(GL_CULL_FACE);
		Pyrelith::ShaderManager::BindShader(Pyrelith::BuiltInShaders::GetLowDetailShader());
		light.Apply();
		Pyrelith::Renderer::SetProjectionMatrix(Matrix4::CreateOrthoRH(-halfWidth, halfWidth, halfHeight, -halfHeight, 1.0f,
			high + 400.0f));
		Pyrelith::GetRenderQueue().Render(camera.GetWorldToView(), 1);
		run.Manager().Render();
		Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
		glFinish();
		return ReadWindowPixels(kWidth, kHeight);
	}

	// Pixels unlike the background, which the corners show (the picture leaves a margin around the track).
	size_t CountDrawnPixels(const PixelImage& image)
	{
		const uint8_t* background = image.At(0, 0);
		size_t count = 0;
		for (int y = 0; y < image.height; ++y)
		{
			for (int x = 0; x < image.width; ++x)
			{
				const uint8_t* pixel = image.At(x, y);
				count += (std::abs(pixel[0] - background[0]) + std::abs(pixel[1] - background[1]) + std::abs(pixel[2] - background[2]) > 24) ? 1 : 0;
			}
		}
		return count;
	}

	// The picture shrunk into its tile of the sheet (each tile pixel the mean of the pixels it covers).
	void PlaceTile(const PixelImage& image, int tile, std::vector<uint8_t>& sheet, int sheetWidth)
	{
		const int originX = (tile % kSheetColumns) * kTileWidth;
		const int originY = (tile / kSheetColumns) * kTileHeight;
		for (int y = 0; y < kTileHeight; ++y)
		{
			for (int x = 0; x < kTileWidth; ++x)
			{
				int sums[3] = { 0, 0, 0 };
				int count = 0;
				for (int sy = y * image.height / kTileHeight; sy < (y + 1) * image.height / kTileHeight; ++sy)
				{
					for (int sx = x * image.width / kTileWidth; sx < (x + 1) * image.width / kTileWidth; ++sx)
					{
						for (int channel = 0; channel < 3; ++channel)
						{
							sums[channel] += image.At(sx, sy)[channel];
						}
						++count;
					}
				}
				uint8_t* out = &sheet[(static_cast<size_t>(originY + y) * sheetWidth + originX + x) * 4];
				for (int channel = 0; channel < 3; ++channel)
				{
					out[channel] = static_cast<uint8_t>(sums[channel] / std::max(1, count));
				}
				out[3] = 255;
			}
		}
	}
}

TEST(TrackOverviewTest, EveryTrackIsDrawnFromAboveWithItsRoadAndObjects)
{
	{
		TestSupport::ScopedTemporaryDirectory home;
		TestSupport::ScopedEnvironment config("XDG_CONFIG_HOME", home.GetPath().c_str());
		TrackManager::CreateTracks();
	}
	const int trackCount = static_cast<int>(TrackManager::GetNumberOfTracks());
	const std::string folder = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/tracks";
	mkdir((std::string(SKIDRIFT_BINARY_DIR) + "/artefacts").c_str(), 0755);
	mkdir(folder.c_str(), 0755);

	const int sheetWidth = kSheetColumns * kTileWidth;
	const int sheetHeight = ((trackCount + kSheetColumns - 1) / kSheetColumns) * kTileHeight;
	std::vector<uint8_t> sheet(static_cast<size_t>(sheetWidth) * sheetHeight * 4, 255);
	for (int number = 1; number <= trackCount; ++number)
	{
		const std::string stem = TrackManager::GetTrackStem(number);
		TrackRace::TrackRun run(TrackRace::TrackFilePath(stem));
		ASSERT_TRUE(run.IsLoaded()) << stem;
		run.Restart();
		run.Step();
		const PixelImage image = DrawFromAbove(run);

		// The road and what stands on it show, however long the track, and leave the picture's margin free.
		EXPECT_GT(CountDrawnPixels(image), static_cast<size_t>(kWidth * kHeight / 100)) << stem;
		EXPECT_LT(CountDrawnPixels(image), static_cast<size_t>(kWidth * kHeight / 2)) << stem;
		const std::string file = folder + "/" + (number < 10 ? "0" : "") + std::to_string(number) + "_" + stem + ".png";
		EXPECT_NE(0, stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) << file;
		PlaceTile(image, number - 1, sheet, sheetWidth);
	}
	EXPECT_NE(0, stbi_write_png((folder + "/contact_sheet.png").c_str(), sheetWidth, sheetHeight, 4, sheet.data(), sheetWidth * 4));
}
