// Every built-in track drawn from straight above by the engine's render queue, as loaded for a race, over the
// sea's blue: the road and the car on the start tile, then a marker per hazard and object in a colour per kind
// (a metre-sized object is a pixel or two from this height), a green start marker, a chequered finish bar, the
// track's number and title and a legend. Each picture is kept in the build's artefacts
// (artefacts/tracks/<number>_<stem>.png) with one contact sheet of all of them, each tile labelled
// (artefacts/tracks/contact_sheet.png), for a person to look over.
//
// Beside them, every track as the player sees it: the race scene's own frame at 1280 x 720, with the game's default
// display settings (shadows on), from the chase camera at the start and halfway through the track's committed run,
// shrunk onto one labelled sheet (artefacts/tracks/race_views_contact_sheet.png); a few tracks of every kind (a
// straight, bends, hazards, jumps, the tower) are also kept at full size (artefacts/tracks/race_views/).

#include "tracks/track_race.h"

#include "scenes/gameplay_scene_fixture.h"

#include "game/track_manager.h"
#include "pyl/pyl_camera.h"
#include "pyl/pyl_light_settings.h"
#include "pyl/pyl_mesh_reference.h"
#include "pyl/pyl_renderer.h"
#include "support/graphics_fixture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Quorvel::Math::Matrix4;
using Quorvel::Math::Vector3;

namespace
{
	const int kWidth = 640;
	const int kHeight = 480;
	const int kLegendHeight = 44;
	const int kSheetColumns = 8;
	const int kTileWidth = 240;
	const int kTileHeight = 180;
	const int kTileLabelHeight = 16;
	// Between the shallow and the deep water of the game's sea.
	const uint8_t kSea[3] = { 22, 92, 138 };
	const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

	struct Colour
	{
		uint8_t r, g, b;
	};

	// One entry of the legend: the object types drawn in one colour and shape.
	struct MarkerKind
	{
		const char* label;
		Colour colour;
		bool isSquare; //flat things lying on the road (spikes, oil) are squares, standing ones dots
		const char* types[4];
	};

	const MarkerKind kMarkerKinds[] = {
		{ "explosive", { 235, 75, 25 }, false, { "exploding_barrel", "stick_of_tnt", "nuclear_bomb", nullptr } },
		{ "cannon/rocket", { 165, 60, 215 }, false, { "cannon", "rocket_base", nullptr } },
		{ "mine", { 250, 225, 30 }, false, { "proximity_mine", nullptr } },
		{ "spikes", { 170, 170, 170 }, true, { "spike_strip", "timed_spike_strip", nullptr } },
		{ "oil", { 10, 10, 10 }, true, { "oil_spill", nullptr } },
		{ "plank/blocker", { 140, 85, 35 }, false, { "plank_barrier_single", "plank_barrier_double", "blocker", nullptr } },
		{ "tires/barrier", { 250, 250, 250 }, false, { "tire_stack_single", "tire_stack_triple", "concrete_barrier", nullptr } },
		{ "cone/barrel", { 255, 150, 20 }, false, { "traffic_cone", "barrel", nullptr } },
		{ "crate", { 225, 185, 120 }, false, { "crate", nullptr } },
		{ "sign", { 70, 200, 255 }, false, { "arrow_sign", nullptr } },
		// Last: a type none of the above names, which the test reports.
		{ "other", { 255, 60, 200 }, false, { nullptr } },
	};
	const size_t kOtherKind = sizeof(kMarkerKinds) / sizeof(kMarkerKinds[0]) - 1;
	const Colour kStartColour = { 40, 220, 60 };

	size_t KindOfType(const std::string& type)
	{
		for (size_t kind = 0; kind < kOtherKind; ++kind)
		{
			for (const char* const* name = kMarkerKinds[kind].types; nullptr != *name; ++name)
			{
				if (type == *name)
				{
					return kind;
				}
			}
		}
		return kOtherKind;
	}

	// A point of the picture, in pixels of the full-size render (y down).
	struct PicturePoint
	{
		float x = 0.0f;
		float y = 0.0f;
	};

	struct Marker
	{
		PicturePoint at;
		size_t kind = kOtherKind;
	};

	// What is drawn over the render: where each object, the start and the finish line fall in the picture.
	struct Overlay
	{
		std::vector<Marker> objects;
		PicturePoint start;
		PicturePoint startAhead; //a few metres ahead of the start, for its heading
		PicturePoint finishLeft;
		PicturePoint finishRight;
	};

	// The world seen from above in picture pixels, by the same matrices the render used.
	class Projection
	{
	public:
		Projection(const Matrix4& worldToView, const Matrix4& projection) :
			mWorldToClip(worldToView * projection) {}

		PicturePoint operator()(const Vector3& world) const
		{
			const Vector3 clip = mWorldToClip.TransformCoordinate(world);
			PicturePoint point;
			point.x = (clip.x + 1.0f) * 0.5f * static_cast<float>(kWidth);
			point.y = (1.0f - clip.y) * 0.5f * static_cast<float>(kHeight);
			return point;
		}

	private:
		Matrix4 mWorldToClip;
	};

	// The object type of each track object, found by its mesh: every object's graphic shows its definition's file,
	// and the mesh manager keeps one mesh per file.
	std::vector<std::string> ObjectTypes(const RacetrackEntity& racetrack)
	{
		std::vector<std::pair<Pyrelith::MeshReference, std::string>> meshes;
		for (size_t index = 0; index < racetrack.GetTrackObjectDefinitionCount(); ++index)
		{
			const TrackObjectDefinition& definition = racetrack.GetTrackObjectDefinition(index);
			const std::string file = definition.mFile.substr(definition.mFile.find_last_of('/') + 1);
			meshes.emplace_back(Pyrelith::MeshReference::Adopt(Pyrelith::theMeshManager.CreateMeshFromFile("data/track_objects/" + file)),
				definition.mType);
		}
		std::vector<std::string> types;
		for (const std::shared_ptr<BaseTrackObjectEntity>& object : racetrack.GetTrackObjects())
		{
			std::string type;
			for (const auto& mesh : meshes)
			{
				if (true == mesh.first.IsValid() && mesh.first.GetHandle() == object->GetGraphic().GetMesh())
				{
					type = mesh.second;
					break;
				}
			}
			types.push_back(type);
		}
		return types;
	}

	// The picture of the loaded track from above, north (the start's heading) up, fitted to its pieces, with where
	// the overlay's marks fall.
	PixelImage DrawFromAbove(TrackRace::TrackRun& run, Overlay& overlay)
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
		Pyrelith::Camera camera;
		camera.SetLookAt(centre, centre + Vector3(0.0f, high + 200.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f));
		Pyrelith::LightSettings light;
		light.mSunDirection = Vector3(-0.4f, 0.8f, 0.3f);
		const Matrix4 projection = Matrix4::CreateOrthoRH(-halfWidth, halfWidth, halfHeight, -halfHeight, 1.0f, high + 400.0f);

		// Graphics with a program of their own that are neither road nor object (the sky) need the scene's
		// uniforms and would paint over the whole picture without them: hidden while the track is drawn.
		std::vector<Pyrelith::Graphic*> hidden;
		{
			std::vector<const Pyrelith::Graphic*> track;
			for (const TrackPiece& piece : run.Racetrack().GetTrackPieces())
			{
				track.push_back(piece.mGraphic.get());
			}
			for (const std::shared_ptr<BaseTrackObjectEntity>& object : run.Racetrack().GetTrackObjects())
			{
				track.push_back(&object->GetGraphic());
			}
			for (Pyrelith::Graphic* graphic : Pyrelith::GetRenderQueue().GetGraphics())
			{
				if (true == graphic->GetShader().IsValid() && track.end() == std::find(track.begin(), track.end(), graphic))
				{
					hidden.push_back(graphic);
				}
			}
			for (Pyrelith::Graphic* graphic : hidden)
			{
				graphic->SetVisible(false);
			}
		}

		glClearColor(kSea[0] / 255.0f, kSea[1] / 255.0f, kSea[2] / 255.0f, 1.0f);
		glClearDepth(1.0);
		glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		glEnable(GL_DEPTH_TEST);
		glDepthFunc(GL_LEQUAL);
		glDisable(GL_BLEND);
		glDisable(GL_CULL_FACE);
		Pyrelith::ShaderManager::BindShader(Pyrelith::BuiltInShaders::GetLowDetailShader());
		light.Apply();
		Pyrelith::Renderer::SetProjectionMatrix(projection);
		Pyrelith::GetRenderQueue().Render(camera.GetWorldToView(), 1);
		run.Manager().Render();
		Pyrelith::ShaderManager::BindShader(Pyrelith::ShaderHandle::InvalidHandle());
		glFinish();
		for (Pyrelith::Graphic* graphic : hidden)
		{
			graphic->SetVisible(true);
		}

		const Projection toPicture(camera.GetWorldToView(), projection);
		const std::vector<std::string> types = ObjectTypes(run.Racetrack());
		overlay.objects.clear();
		for (size_t index = 0; index < types.size(); ++index)
		{
			Marker marker;
			marker.at = toPicture(run.Racetrack().GetTrackObjects()[index]->GetGraphic().GetTransform().GetPosition());
			marker.kind = KindOfType(types[index]);
			overlay.objects.push_back(marker);
		}
		const Matrix4 start = run.Racetrack().GetStartTransform();
		overlay.start = toPicture(start.GetPosition());
		overlay.startAhead = toPicture(start.GetPosition() - start.GetBasis(2) * 12.0f);
		// The line the race's finish test uses: 5 metres into the final tile, 4.25 metres either side.
		const Matrix4& tile = run.Racetrack().GetFinalTileTransform();
		const Vector3 linePoint = tile.GetPosition() - tile.GetBasis(2) * 5.0f;
		overlay.finishLeft = toPicture(linePoint - tile.GetBasis(0) * 4.25f);
		overlay.finishRight = toPicture(linePoint + tile.GetBasis(0) * 4.25f);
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

	bool IsInPicture(const PicturePoint& point)
	{
		return point.x >= 0.0f && point.x < static_cast<float>(kWidth) && point.y >= 0.0f && point.y < static_cast<float>(kHeight);
	}

	// An RGBA picture to draw on; marks outside it are cut.
	struct Canvas
	{
		Canvas(int canvasWidth, int canvasHeight, const uint8_t fill[3]) :
			width(canvasWidth), height(canvasHeight), rgba(static_cast<size_t>(canvasWidth) * canvasHeight * 4, 255)
		{
			for (size_t index = 0; index < rgba.size(); index += 4)
			{
				rgba[index] = fill[0];
				rgba[index + 1] = fill[1];
				rgba[index + 2] = fill[2];
			}
		}

		// Mixes the colour in with the given coverage (0..1).
		void Blend(int x, int y, const Colour& colour, float coverage)
		{
			if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0.0f)
			{
				return;
			}
			const float keep = 1.0f - std::min(coverage, 1.0f);
			uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
			pixel[0] = static_cast<uint8_t>(pixel[0] * keep + colour.r * (1.0f - keep) + 0.5f);
			pixel[1] = static_cast<uint8_t>(pixel[1] * keep + colour.g * (1.0f - keep) + 0.5f);
			pixel[2] = static_cast<uint8_t>(pixel[2] * keep + colour.b * (1.0f - keep) + 0.5f);
		}

		void FillRect(float x0, float y0, float x1, float y1, const Colour& colour)
		{
			for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y)
			{
				for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x)
				{
					Blend(x, y, colour, 1.0f);
				}
			}
		}

		// A disc with a soft edge.
		void FillCircle(float centreX, float centreY, float radius, const Colour& colour)
		{
			for (int y = static_cast<int>(centreY - radius - 1.0f); y <= static_cast<int>(centreY + radius + 1.0f); ++y)
			{
				for (int x = static_cast<int>(centreX - radius - 1.0f); x <= static_cast<int>(centreX + radius + 1.0f); ++x)
				{
					const float distance = std::hypot(x + 0.5f - centreX, y + 0.5f - centreY);
					Blend(x, y, colour, radius + 0.5f - distance);
				}
			}
		}

		// A straight line `thickness` pixels wide.
		void Line(const PicturePoint& from, const PicturePoint& to, float thickness, const Colour& colour)
		{
			const float length = std::hypot(to.x - from.x, to.y - from.y);
			const int steps = std::max(1, static_cast<int>(length * 2.0f));
			for (int step = 0; step <= steps; ++step)
			{
				const float t = static_cast<float>(step) / static_cast<float>(steps);
				FillCircle(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0.5f * thickness, colour);
			}
		}

		// A bar from one point to the other, `thickness` across, in two rows of black and white squares inside a
		// dark rim: the finish line.
		void Chequer(const PicturePoint& from, const PicturePoint& to, float thickness)
		{
			const float length = std::hypot(to.x - from.x, to.y - from.y);
			if (length <= 0.0f)
			{
				return;
			}
			const float alongX = (to.x - from.x) / length, alongY = (to.y - from.y) / length;
			const float half = 0.5f * thickness, cell = half;
			for (int y = static_cast<int>(std::min(from.y, to.y) - thickness - 2.0f);
				 y <= static_cast<int>(std::max(from.y, to.y) + thickness + 2.0f); ++y)
			{
				for (int x = static_cast<int>(std::min(from.x, to.x) - thickness - 2.0f); x <= static_cast<int>(std::max(from.x, to.x) + thickness + 2.0f);
					 ++x)
				{
					const float offsetX = x + 0.5f - from.x, offsetY = y + 0.5f - from.y;
					const float along = offsetX * alongX + offsetY * alongY;
					const float across = -offsetX * alongY + offsetY * alongX;
					if (along < -1.0f || along > length + 1.0f || std::fabs(across) > half + 1.0f)
					{
						continue;
					}
					if (along < 0.0f || along > length || std::fabs(across) > half)
					{
						Blend(x, y, Colour{ 20, 20, 20 }, 1.0f);
						continue;
					}
					const int column = static_cast<int>(along / cell);
					const int row = (across < 0.0f) ? 0 : 1;
					const uint8_t shade = (0 == (column + row) % 2) ? 255 : 0;
					Blend(x, y, Colour{ shade, shade, shade }, 1.0f);
				}
			}
		}

		int width;
		int height;
		std::vector<uint8_t> rgba;
	};

	// Lines of text from a TrueType font file, rasterised glyph by glyph.
	class TextWriter
	{
	public:
		explicit TextWriter(const std::string& fontFile)
		{
			std::ifstream file(fontFile, std::ios::binary);
			mData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
			mIsLoaded = false == mData.empty() && 0 != stbtt_InitFont(&mFont, mData.data(), stbtt_GetFontOffsetForIndex(mData.data(), 0));
		}

		bool IsLoaded(void) const { return mIsLoaded; }

		// Draws UTF-8 text with its top-left corner at (x, top), letters `pixelHeight` tall; returns the width drawn.
		float Write(Canvas& canvas, const std::string& text, float x, float top, float pixelHeight, const Colour& colour) const
		{
			return Lay(&canvas, text, x, top, pixelHeight, colour);
		}

		float Measure(const std::string& text, float pixelHeight) const
		{
			return Lay(nullptr, text, 0.0f, 0.0f, pixelHeight, Colour{ 0, 0, 0 });
		}

	private:
		// Without a canvas only the advance is summed.
		float Lay(Canvas* canvas, const std::string& text, float x, float top, float pixelHeight, const Colour& colour) const
		{
			if (false == mIsLoaded)
			{
				return 0.0f;
			}
			const float scale = stbtt_ScaleForPixelHeight(&mFont, pixelHeight);
			int ascent = 0, descent = 0, lineGap = 0;
			stbtt_GetFontVMetrics(&mFont, &ascent, &descent, &lineGap);
			const int baseline = static_cast<int>(top + ascent * scale);
			float penX = x;
			int previous = 0;
			for (size_t index = 0; index < text.size();)
			{
				const int codepoint = NextCodepoint(text, index);
				if (0 != previous)
				{
					penX += scale * stbtt_GetCodepointKernAdvance(&mFont, previous, codepoint);
				}
				int advance = 0, bearing = 0;
				stbtt_GetCodepointHMetrics(&mFont, codepoint, &advance, &bearing);
				if (nullptr != canvas)
				{
					int glyphWidth = 0, glyphHeight = 0, offsetX = 0, offsetY = 0;
					unsigned char* bitmap =
						stbtt_GetCodepointBitmap(&mFont, scale, scale, codepoint, &glyphWidth, &glyphHeight, &offsetX, &offsetY);
					for (int gy = 0; gy < glyphHeight; ++gy)
					{
						for (int gx = 0; gx < glyphWidth; ++gx)
						{
							canvas->Blend(static_cast<int>(penX) + offsetX + gx, baseline + offsetY + gy, colour,
								bitmap[gy * glyphWidth + gx] / 255.0f);
						}
					}
					stbtt_FreeBitmap(bitmap, nullptr);
				}
				penX += scale * advance;
				previous = codepoint;
			}
			return penX - x;
		}

		// Track titles are short UTF-8 text; a broken sequence reads as its lead byte.
		static int NextCodepoint(const std::string& text, size_t& index)
		{
			const unsigned char lead = static_cast<unsigned char>(text[index++]);
			int extra = (lead >= 0xF0) ? 3 : (lead >= 0xE0) ? 2
				: (lead >= 0xC0)                            ? 1
															: 0;
			int codepoint = (0 == extra) ? lead : (lead & (0x3F >> extra));
			for (; extra > 0 && index < text.size(); --extra)
			{
				codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
			}
			return codepoint;
		}

		std::vector<unsigned char> mData;
		stbtt_fontinfo mFont;
		bool mIsLoaded;
	};

	const Colour kOutline = { 20, 20, 20 };
	const Colour kWhite = { 255, 255, 255 };
	const Colour kBlack = { 0, 0, 0 };

	// The marks of the overlay, placed at `scale` times their picture position from (originX, originY); `size`
	// is an object marker's radius.
	void DrawOverlay(Canvas& canvas, const Overlay& overlay, float originX, float originY, float scale, float size)
	{
		auto place = [&](const PicturePoint& point) {
			PicturePoint placed;
			placed.x = originX + point.x * scale;
			placed.y = originY + point.y * scale;
			return placed;
		};
		// The finish first, so objects near the line stay visible: a chequered bar at least a few markers long.
		PicturePoint left = place(overlay.finishLeft);
		PicturePoint right = place(overlay.finishRight);
		const float barLength = std::hypot(right.x - left.x, right.y - left.y);
		const float wanted = std::max(barLength, size * 8.0f);
		const PicturePoint middle = { 0.5f * (left.x + right.x), 0.5f * (left.y + right.y) };
		const float alongX = (barLength > 0.0f) ? (right.x - left.x) / barLength : 1.0f;
		const float alongY = (barLength > 0.0f) ? (right.y - left.y) / barLength : 0.0f;
		left = { middle.x - alongX * 0.5f * wanted, middle.y - alongY * 0.5f * wanted };
		right = { middle.x + alongX * 0.5f * wanted, middle.y + alongY * 0.5f * wanted };
		canvas.Chequer(left, right, std::max(4.0f, size * 2.0f));

		for (const Marker& marker : overlay.objects)
		{
			const PicturePoint at = place(marker.at);
			const MarkerKind& kind = kMarkerKinds[marker.kind];
			// Dark marks get a light rim, the others a dark one, so each shows on road and sea alike.
			const bool isDark = kind.colour.r + kind.colour.g + kind.colour.b < 150;
			const Colour rim = isDark ? Colour{ 235, 235, 235 } : kOutline;
			if (true == kind.isSquare)
			{
				canvas.FillRect(at.x - size - 1.0f, at.y - size - 1.0f, at.x + size + 1.0f, at.y + size + 1.0f, rim);
				canvas.FillRect(at.x - size, at.y - size, at.x + size, at.y + size, kind.colour);
			}
			else
			{
				canvas.FillCircle(at.x, at.y, size + 1.0f, rim);
				canvas.FillCircle(at.x, at.y, size, kind.colour);
			}
		}

		// The start on top of everything: a green disc with a stroke along the heading.
		const PicturePoint start = place(overlay.start);
		PicturePoint ahead = place(overlay.startAhead);
		const float headingLength = std::hypot(ahead.x - start.x, ahead.y - start.y);
		if (headingLength > 0.0f)
		{
			ahead = { start.x + (ahead.x - start.x) / headingLength * size * 4.0f, start.y + (ahead.y - start.y) / headingLength * size * 4.0f };
		}
		canvas.Line(start, ahead, std::max(2.0f, size * 0.8f) + 2.0f, kOutline);
		canvas.Line(start, ahead, std::max(2.0f, size * 0.8f), kStartColour);
		canvas.FillCircle(start.x, start.y, size * 1.8f + 1.0f, kOutline);
		canvas.FillCircle(start.x, start.y, size * 1.8f, kStartColour);
	}

	// A dark strip from `top` down: the start, the finish and every marker kind with its label.
	void DrawLegend(Canvas& canvas, const TextWriter& text, int top, int height)
	{
		const uint8_t strip[3] = { 30, 30, 34 };
		canvas.FillRect(0.0f, static_cast<float>(top), static_cast<float>(canvas.width), static_cast<float>(top + height),
			Colour{ strip[0], strip[1], strip[2] });
		const float rowHeight = 0.5f * height;
		const float textHeight = std::min(13.0f, rowHeight - 6.0f);
		const float gap = 16.0f;
		float x = 6.0f;
		float y = top + 0.5f * rowHeight;
		// Entries flow left to right, a new row when the next would not fit.
		auto place = [&](const char* label) {
			const float entryWidth = 14.0f + text.Measure(label, textHeight);
			if (x + entryWidth > canvas.width && x > 6.0f)
			{
				x = 6.0f;
				y += rowHeight;
			}
			const float at = x;
			text.Write(canvas, label, at + 14.0f, y - 0.5f * textHeight - 2.0f, textHeight, kWhite);
			x += entryWidth + gap;
			return at;
		};
		float at = place("start");
		canvas.FillCircle(at + 5.0f, y, 5.0f, kOutline);
		canvas.FillCircle(at + 5.0f, y, 4.0f, kStartColour);
		at = place("finish");
		canvas.Chequer({ at, y }, { at + 11.0f, y }, 6.0f);
		for (const MarkerKind& kind : kMarkerKinds)
		{
			at = place(kind.label);
			const bool isDark = kind.colour.r + kind.colour.g + kind.colour.b < 150;
			const Colour rim = isDark ? Colour{ 235, 235, 235 } : kOutline;
			if (true == kind.isSquare)
			{
				canvas.FillRect(at, y - 5.0f, at + 10.0f, y + 5.0f, rim);
				canvas.FillRect(at + 1.0f, y - 4.0f, at + 9.0f, y + 4.0f, kind.colour);
			}
			else
			{
				canvas.FillCircle(at + 5.0f, y, 5.0f, rim);
				canvas.FillCircle(at + 5.0f, y, 4.0f, kind.colour);
			}
		}
	}

	// "NN title", the way the track list numbers the tracks.
	std::string TrackLabel(int number, const std::string& title)
	{
		return (number < 10 ? "0" : "") + std::to_string(number) + " " + title;
	}

	// The render shrunk into a box of the sheet (each box pixel the mean of the pixels it covers).
	void PlaceShrunk(const PixelImage& image, Canvas& sheet, int originX, int originY, int tileWidth = kTileWidth, int tileHeight = kTileHeight)
	{
		for (int y = 0; y < tileHeight; ++y)
		{
			for (int x = 0; x < tileWidth; ++x)
			{
				int sums[3] = { 0, 0, 0 };
				int count = 0;
				for (int sy = y * image.height / tileHeight; sy < (y + 1) * image.height / tileHeight; ++sy)
				{
					for (int sx = x * image.width / tileWidth; sx < (x + 1) * image.width / tileWidth; ++sx)
					{
						for (int channel = 0; channel < 3; ++channel)
						{
							sums[channel] += image.At(sx, sy)[channel];
						}
						++count;
					}
				}
				uint8_t* out = &sheet.rgba[(static_cast<size_t>(originY + y) * sheet.width + originX + x) * 4];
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
	const TextWriter text(kFontFile);
	ASSERT_TRUE(text.IsLoaded()) << kFontFile;
	const int trackCount = static_cast<int>(TrackManager::GetNumberOfTracks());
	const std::string folder = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/tracks";
	mkdir((std::string(SKIDRIFT_BINARY_DIR) + "/artefacts").c_str(), 0755);
	mkdir(folder.c_str(), 0755);

	const int tileStride = kTileLabelHeight + kTileHeight;
	const int sheetRows = (trackCount + kSheetColumns - 1) / kSheetColumns;
	const uint8_t sheetBackground[3] = { 30, 30, 34 };
	Canvas sheet(kSheetColumns * kTileWidth, sheetRows * tileStride + kLegendHeight, sheetBackground);
	const float tileScale = static_cast<float>(kTileWidth) / static_cast<float>(kWidth);
	for (int number = 1; number <= trackCount; ++number)
	{
		const std::string stem = TrackManager::GetTrackStem(number);
		TrackRace::TrackRun run(TrackRace::TrackFilePath(stem));
		ASSERT_TRUE(run.IsLoaded()) << stem;
		run.Restart();
		run.Step();
		Overlay overlay;
		const PixelImage image = DrawFromAbove(run, overlay);

		// The road and what stands on it show over the sea, however long the track, and leave the picture's
		// margin free; every mark of the overlay falls inside the picture.
		const uint8_t* corner = image.At(0, 0);
		EXPECT_TRUE(std::abs(corner[0] - kSea[0]) + std::abs(corner[1] - kSea[1]) + std::abs(corner[2] - kSea[2]) <= 6)
			<< stem << ": background " << int(corner[0]) << "," << int(corner[1]) << "," << int(corner[2]);
		EXPECT_GT(CountDrawnPixels(image), static_cast<size_t>(kWidth * kHeight / 100)) << stem;
		EXPECT_LT(CountDrawnPixels(image), static_cast<size_t>(kWidth * kHeight / 2)) << stem;
		EXPECT_EQ(run.Racetrack().GetTrackObjects().size(), overlay.objects.size()) << stem;
		for (const Marker& marker : overlay.objects)
		{
			EXPECT_TRUE(IsInPicture(marker.at)) << stem << ": object at " << marker.at.x << "," << marker.at.y;
			EXPECT_NE(kOtherKind, marker.kind) << stem << ": an object of no known kind";
		}
		EXPECT_TRUE(IsInPicture(overlay.start)) << stem;
		EXPECT_TRUE(IsInPicture(overlay.finishLeft) && IsInPicture(overlay.finishRight)) << stem;

		// The picture: the render, the marks over it, the title at the top and the legend below.
		Canvas picture(kWidth, kHeight + kLegendHeight, kSea);
		std::copy(image.rgba.begin(), image.rgba.end(), picture.rgba.begin());
		DrawOverlay(picture, overlay, 0.0f, 0.0f, 1.0f, 4.5f);
		const std::string label = TrackLabel(number, TrackManager::GetTrackTitle(number));
		text.Write(picture, label, 9.0f, 7.0f, 20.0f, kBlack);
		text.Write(picture, label, 8.0f, 6.0f, 20.0f, kWhite);
		DrawLegend(picture, text, kHeight, kLegendHeight);
		const std::string file = folder + "/" + (number < 10 ? "0" : "") + std::to_string(number) + "_" + stem + ".png";
		EXPECT_NE(0, stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) << file;

		// Its tile: the label above the shrunk render, the marks drawn again at the tile's size so they stay sharp.
		const int originX = ((number - 1) % kSheetColumns) * kTileWidth;
		const int originY = ((number - 1) / kSheetColumns) * tileStride;
		text.Write(sheet, label, originX + 3.0f, originY + 1.0f, 13.0f, kWhite);
		PlaceShrunk(image, sheet, originX, originY + kTileLabelHeight);
		DrawOverlay(sheet, overlay, static_cast<float>(originX), static_cast<float>(originY + kTileLabelHeight), tileScale, 2.5f);
	}
	DrawLegend(sheet, text, sheetRows * tileStride, kLegendHeight);
	EXPECT_NE(0, stbi_write_png((folder + "/contact_sheet.png").c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4));
}

namespace
{
	const int kViewTileWidth = 240;
	const int kViewTileHeight = 135;
	const int kViewTracksPerRow = 4;
	const int kFullSizeViews[] = { 1, 2, 10, 20, 46, 61 };

	class TrackRaceViewTest : public GameplaySceneTest
	{
	protected:
		// The frame the game would draw next, without a step of the race; kept at full size under the name given.
		PixelImage DrawFrame(const std::string& keptFile)
		{
			Quorvel::Game::GameScene::PerformFrame(0.0f);
			glFinish();
			const PixelImage image = ReadWindowPixels(LevelTest::kWindowWidth, LevelTest::kWindowHeight);
			if (false == keptFile.empty())
			{
				EXPECT_NE(0, stbi_write_png(keptFile.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) << keptFile;
			}
			return image;
		}
	};
}

TEST_F(TrackRaceViewTest, EveryTrackIsSeenFromTheChaseCameraAtItsStartAndHalfwayThroughItsRun)
{
	const TextWriter text(kFontFile);
	ASSERT_TRUE(text.IsLoaded()) << kFontFile;
	const std::string folder = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/tracks";
	mkdir((std::string(SKIDRIFT_BINARY_DIR) + "/artefacts").c_str(), 0755);
	mkdir(folder.c_str(), 0755);
	mkdir((folder + "/race_views").c_str(), 0755);
	GetUserSettings().show_shadows = true;

	const int trackCount = static_cast<int>(TrackManager::GetNumberOfTracks());
	const int tileStride = kTileLabelHeight + kViewTileHeight;
	const int rows = (trackCount + kViewTracksPerRow - 1) / kViewTracksPerRow;
	const uint8_t background[3] = { 30, 30, 34 };
	Canvas sheet(kViewTracksPerRow * 2 * kViewTileWidth, rows * tileStride, background);
	mScene->SetTrackNumber(1);
	Quorvel::Game::GameScene::ChangeToScene(*mScene);
	Quorvel::Game::GameScene::PerformFrame(0.0f);
	for (int number = 1; number <= trackCount; ++number)
	{
		const std::string stem = TrackManager::GetTrackStem(number);
		mScene->OnClose();
		Quorvel::Math::SetRandomSeed(TrackRace::kRunSeed);
		mScene->SetTrackNumber(number);
		mScene->OnOpen();
		std::unique_ptr<Gridwell::RacecarControllerInterface> recording(new Gridwell::Controllers::RecordedController());
		auto* const recorded = static_cast<Gridwell::Controllers::RecordedController*>(recording.get());
		ASSERT_TRUE(recorded->LoadRecording(TrackRace::RunFilePath(stem))) << stem;
		const int halfway = static_cast<int>(recorded->GetPlaybackKeyFrames().size() / 2);
		PhysicsCar().SwapController(recording);

		const bool isKept = std::end(kFullSizeViews) != std::find(std::begin(kFullSizeViews), std::end(kFullSizeViews), number);
		const std::string kept = folder + "/race_views/" + (number < 10 ? "0" : "") + std::to_string(number) + "_" + stem;
		const int originX = ((number - 1) % kViewTracksPerRow) * 2 * kViewTileWidth;
		const int originY = ((number - 1) / kViewTracksPerRow) * tileStride;
		text.Write(sheet, TrackLabel(number, TrackManager::GetTrackTitle(number)), originX + 3.0f, originY + 1.0f, 13.0f, kWhite);
		PlaceShrunk(DrawFrame(isKept ? kept + "_start.png" : ""), sheet, originX, originY + kTileLabelHeight, kViewTileWidth, kViewTileHeight);
		Steps(halfway);
		EXPECT_FALSE(Car().IsFinished()) << stem;
		PlaceShrunk(DrawFrame(isKept ? kept + "_halfway.png" : ""), sheet, originX + kViewTileWidth, originY + kTileLabelHeight, kViewTileWidth,
			kViewTileHeight);
	}
	const std::string file = folder + "/race_views_contact_sheet.png";
	EXPECT_NE(0, stbi_write_png(file.c_str(), sheet.width, sheet.height, 4, sheet.rgba.data(), sheet.width * 4)) << file;
}
