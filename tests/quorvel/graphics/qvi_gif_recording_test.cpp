/*
 * Tests the GIF writer in qvImplementation. BeginGifRecording opens the file and writes its
 * header, each AddGifFrame turns an RGBA frame into palette indices and appends it, and
 * EndGifRecording finishes the file and releases the recording's file and previous frame. Most
 * tests decode the output with gif_decode_check.py, run under the system Python with its imaging
 * library, and compare frame count, size, delays and colours with what was written. The rest
 * inspect raw header and frame bytes, or check the reports for frames and sizes that don't fit.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/implementation/qvi_gif_recording.h"
#include "quorvel/graphics/qv_sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvel::Graphics;
using qvImplementation::GifRecording;

namespace
{
	// Raw pixel bytes: RGBA for the frames written, RGB for the frames decoded.
	typedef std::vector<uint8_t> Frame;

	// What the independent decoder read back.
	struct DecodedGif
	{
		int frameCount = 0;
		int width = 0;
		int height = 0;
		std::vector<int> delays;
		// Holds the whole line starting with strict, so a passing file reads "strict ok".
		std::string strictResult;
		std::vector<Frame> rgbFrames;
	};

	// Runs the script with the GIF path and a path for raw RGB frames, sends its summary to a text
	// file, then reads that summary line by line, keyed by the first word; unknown keys are
	// skipped. A nonzero exit returns the default result: zero counts and no frames.
	DecodedGif Decode(const std::string& gifPath)
	{
		DecodedGif decoded;
		const std::string framesPath = gifPath + ".rgb";
		const std::string summaryPath = gifPath + ".txt";
		// Paths are wrapped in single quotes for the shell.
		const std::string command = "/usr/bin/python3 " SKIDRIFT_SOURCE_DIR "/tests/quorvel/graphics/gif_decode_check.py '" + gifPath + "' '" +
			framesPath + "' > '" + summaryPath + "'";
		if (0 != std::system(command.c_str()))
		{
			return decoded;
		}

		std::istringstream summary(TestSupport::ReadWholeFile(summaryPath));
		std::string line;
		while (std::getline(summary, line))
		{
			std::istringstream words(line);
			std::string key;
			words >> key;
			if ("frames" == key)
			{
				words >> decoded.frameCount;
			}
			else if ("size" == key)
			{
				words >> decoded.width >> decoded.height;
			}
			else if ("delays" == key)
			{
				// Reads delays until the line runs out.
				for (int delay = 0; words >> delay;)
				{
					decoded.delays.push_back(delay);
				}
			}
			else if ("strict" == key)
			{
				decoded.strictResult = line;
			}
		}

		const std::string bytes = TestSupport::ReadWholeFile(framesPath);
		// The raw file is cut into width * height * 3-byte frames, 18432 for 96 x 64. A trailing
		// partial frame is dropped, and a missing size line gives zero, so no frames at all.
		const size_t frameBytes = static_cast<size_t>(decoded.width) * decoded.height * 3;
		for (size_t offset = 0; frameBytes > 0 && offset + frameBytes <= bytes.size(); offset += frameBytes)
		{
			decoded.rgbFrames.emplace_back(bytes.begin() + offset, bytes.begin() + offset + frameBytes);
		}
		return decoded;
	}

	// Largest and mean per-channel difference between an RGBA source and a decoded RGB frame.
	struct ColorError
	{
		int maximum = 0;
		double mean = 0.0;
	};

	// Walks the RGB frame's pixels and compares channels 0 to 2 with the same pixel's first three
	// RGBA bytes, skipping alpha, so rgba must hold at least as many pixels. The mean is taken
	// over pixelCount * 3 channel values, and an empty rgb gives zeros.
	ColorError CompareColors(const Frame& rgba, const Frame& rgb)
	{
		ColorError error;
		const size_t pixelCount = rgb.size() / 3;
		double total = 0.0;
		for (size_t pixel = 0; pixel < pixelCount; ++pixel)
		{
			for (size_t channel = 0; channel < 3; ++channel)
			{
				const int difference = std::abs(static_cast<int>(rgba[pixel * 4 + channel]) - static_cast<int>(rgb[pixel * 3 + channel]));
				error.maximum = (difference > error.maximum) ? difference : error.maximum;
				total += difference;
			}
		}
		error.mean = (pixelCount > 0) ? total / static_cast<double>(pixelCount * 3) : 0.0;
		return error;
	}

	// A smooth two-way gradient: far more colours than a 256-entry table holds.
	Frame GradientFrame(uint32_t width, uint32_t height, int shift)
	{
		// Red runs 0 to 255 across and green 0 to 255 down, so width and height must be at least
		// 2, since each divides by size minus one. At width 160, x 80 gives 80 * 255 / 159 = 128.
		// Blue wraps as the uint8_t cast drops high bits.
		Frame frame(static_cast<size_t>(width) * height * 4);
		for (uint32_t y = 0; y < height; ++y)
		{
			for (uint32_t x = 0; x < width; ++x)
			{
				uint8_t* pixel = &frame[(static_cast<size_t>(y) * width + x) * 4];
				pixel[0] = static_cast<uint8_t>((x * 255) / (width - 1));
				pixel[1] = static_cast<uint8_t>((y * 255) / (height - 1));
				pixel[2] = static_cast<uint8_t>((x + y + shift) * 2);
				pixel[3] = 255;
			}
		}
		return frame;
	}

	bool IsPythonImagingAvailable(void)
	{
		// True only when the interpreter can import the library and exits 0; the error output is
		// discarded.
		return 0 == std::system("/usr/bin/python3 -c 'import PIL' 2> /dev/null");
	}
}

TEST(GifRecording, MovingSpriteDecodesToTheSameFramesDelaysAndColors)
{
	ASSERT_TRUE(IsPythonImagingAvailable()) << "the test decodes with the system Python's imaging library (Debian package python3-pil)";
	const int width = 96;
	const int height = 64;
	GraphicsContext context(width, height, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	TestSupport::ScopedTemporaryDirectory directory;

	// A 16 x 16 sprite of four coloured quarters, moved 12 pixels right and 6 down each frame.
	std::vector<PixelColor> pixels(16 * 16);
	for (int y = 0; y < 16; ++y)
	{
		for (int x = 0; x < 16; ++x)
		{
			const PixelColor quarters[4] = { 0xFFE02020, 0xFF20C040, 0xFF2040E0, 0xFFF0D010 };
			// (y / 8) * 2 + x / 8 picks a quarter: 0 top left, 1 top right, 2 bottom left, 3
			// bottom right.
			pixels[static_cast<size_t>(y) * 16 + x] = quarters[(y / 8) * 2 + x / 8];
		}
	}
	const TextureHandle texture = theTextureManager.CreateTextureFromPixelData(pixels.data(), 16, 16);
	Sprite sprite(texture);
	// At scale 2 the sprite covers 32 x 32 pixels, so each quarter covers 16 x 16.
	sprite.SetScale(2.0f);

	const std::string gifPath = directory.GetPath() + "moving_sprite.gif";
	const uint32_t delays[5] = { 10, 10, 25, 4, 50 };
	std::vector<Frame> sources;
	GifRecording recording;
	ASSERT_TRUE(qvImplementation::BeginGifRecording(recording, gifPath.c_str(), width, height, delays[0]));
	for (int frameIndex = 0; frameIndex < 5; ++frameIndex)
	{
		context.ClearScreen(0.1f, 0.2f, 0.3f);
		qvImplementation::Renderer::BeginRender2D();
		sprite.SetPosition(4.0f + 12.0f * frameIndex, 2.0f + 6.0f * frameIndex);
		sprite.Render();
		qvImplementation::Renderer::EndRender2D();
		// Every source frame is kept so it can be compared with its decoded counterpart.
		sources.push_back(GlTestContext::ReadPixelsTopDown(width, height));
		// Each frame carries its own delay, bit depth 8 and no dithering.
		ASSERT_TRUE(qvImplementation::AddGifFrame(recording, sources.back().data(), width, height, delays[frameIndex], 8, false));
	}
	ASSERT_TRUE(qvImplementation::EndGifRecording(recording));
	// Ending clears the file pointer and releases the stored previous frame.
	EXPECT_EQ(nullptr, recording.file);
	EXPECT_EQ(nullptr, recording.previousFrame.get());

	const DecodedGif decoded = Decode(gifPath);
	EXPECT_EQ(5, decoded.frameCount);
	EXPECT_EQ(width, decoded.width);
	EXPECT_EQ(height, decoded.height);
	EXPECT_EQ(std::vector<int>({ 10, 10, 25, 4, 50 }), decoded.delays);
	EXPECT_EQ("strict ok", decoded.strictResult);
	ASSERT_EQ(5u, decoded.rgbFrames.size());
	for (size_t frameIndex = 0; frameIndex < sources.size(); ++frameIndex)
	{
		const ColorError error = CompareColors(sources[frameIndex], decoded.rgbFrames[frameIndex]);
		// The table's entries go to colours by how many pixels show them, so the few edge blends of the
		// filtered sprite may share an entry with a neighbour; the large areas stay exact.
		EXPECT_LE(error.maximum, 32) << "frame " << frameIndex;
		EXPECT_LE(error.mean, 0.5) << "frame " << frameIndex;
	}
	// The sprite really moved: its red quarter covers (10, 8) in the first frame only, the blue one (58, 50)
	// in the last frame only.
	const auto redAt = [&](size_t frame, size_t x, size_t y) { return decoded.rgbFrames[frame][(y * width + x) * 3]; };
	const auto blueAt = [&](size_t frame, size_t x, size_t y) { return decoded.rgbFrames[frame][(y * width + x) * 3 + 2]; };
	EXPECT_EQ(0xE0, redAt(0, 10, 8));
	EXPECT_NE(0xE0, redAt(4, 10, 8));
	EXPECT_EQ(0xE0, blueAt(4, 58, 50));
	EXPECT_NE(0xE0, blueAt(0, 58, 50));
}

TEST(GifRecording, ManyColoursStayWithinThePaletteErrorWithAndWithoutDithering)
{
	ASSERT_TRUE(IsPythonImagingAvailable());
	TestSupport::ScopedTemporaryDirectory directory;
	// 160 x 120 gradients hold thousands of colours and far more than 4096 pixel strings, so the writer must
	// start its code table over inside a frame.
	const uint32_t width = 160;
	const uint32_t height = 120;
	// The same three gradient frames are written once without and once with dithering, each to its
	// own file.
	for (bool dither : { false, true })
	{
		const std::string gifPath = directory.GetPath() + (dither ? "dithered.gif" : "plain.gif");
		GifRecording recording;
		ASSERT_TRUE(qvImplementation::BeginGifRecording(recording, gifPath.c_str(), width, height, 5));
		std::vector<Frame> sources;
		for (int frameIndex = 0; frameIndex < 3; ++frameIndex)
		{
			// Each frame shifts blue by 7 steps, so no two frames are identical.
			sources.push_back(GradientFrame(width, height, frameIndex * 7));
			ASSERT_TRUE(qvImplementation::AddGifFrame(recording, sources.back().data(), width, height, 5, 8, dither));
		}
		ASSERT_TRUE(qvImplementation::EndGifRecording(recording));

		const DecodedGif decoded = Decode(gifPath);
		EXPECT_EQ(3, decoded.frameCount) << dither;
		EXPECT_EQ("strict ok", decoded.strictResult) << dither;
		ASSERT_EQ(3u, decoded.rgbFrames.size());
		for (size_t frameIndex = 0; frameIndex < sources.size(); ++frameIndex)
		{
			const ColorError error = CompareColors(sources[frameIndex], decoded.rgbFrames[frameIndex]);
			// Dithering trades a larger error per pixel for the right colour over an area.
			EXPECT_LE(error.maximum, dither ? 64 : 40) << "dither " << dither << " frame " << frameIndex;
			EXPECT_LE(error.mean, dither ? 8.0 : 6.0) << "dither " << dither << " frame " << frameIndex;
		}
	}
}

TEST(GifRecording, HeaderLoopsOnlyWithADelayAndARepeatedFrameIsTransparent)
{
	TestSupport::ScopedTemporaryDirectory directory;
	const uint8_t red[4 * 4] = { 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255 };
	for (uint32_t delay : { 0u, 7u })
	{
		const std::string path = directory.GetPath() + "loop" + std::to_string(delay) + ".gif";
		GifRecording recording;
		ASSERT_TRUE(qvImplementation::BeginGifRecording(recording, path.c_str(), 2, 2, delay));
		// Two identical 2 x 2 red frames at bit depth 2, which gives a table of four entries.
		ASSERT_TRUE(qvImplementation::AddGifFrame(recording, red, 2, 2, delay, 2, false));
		ASSERT_TRUE(qvImplementation::AddGifFrame(recording, red, 2, 2, delay, 2, false));
		ASSERT_TRUE(qvImplementation::EndGifRecording(recording));

		const std::string bytes = TestSupport::ReadWholeFile(path);
		ASSERT_GT(bytes.size(), 40u);
		EXPECT_EQ(std::string("GIF89a\x02\x00\x02\x00\xF0\x00\x00", 13), bytes.substr(0, 13));
		EXPECT_EQ(std::string(6, '\0'), bytes.substr(13, 6)) << "two black global entries";
		// The NETSCAPE2.0 application block appears only when the delay is nonzero, checked here
		// for 0 and for 7.
		const bool hasLoopBlock = std::string::npos != bytes.find("NETSCAPE2.0");
		EXPECT_EQ(0u != delay, hasLoopBlock) << delay;
		EXPECT_EQ('\x3B', bytes.back());

		// Both frames: graphic control with the delay and transparent index 0, then a 4-entry local table.
		const std::string control = std::string("\x21\xF9\x04\x05", 4) + static_cast<char>(delay) + std::string("\x00\x00\x00", 3);
		const size_t first = bytes.find(control);
		ASSERT_NE(std::string::npos, first);
		const size_t second = bytes.find(control, first + 1);
		ASSERT_NE(std::string::npos, second);
		// After the 8-byte control block comes the 10-byte image descriptor, whose packed byte
		// sits at offset 9, followed by the local table at offset 10.
		EXPECT_EQ('\x81', bytes[first + 8 + 9]) << "local table of 2^2 entries";
		EXPECT_EQ(std::string("\x00\x00\x00\xFF\x00\x00", 6), bytes.substr(first + 8 + 10, 6)) << "entry 0 black, entry 1 red";

		// The repeated frame codes index 0 four times: clear(4), 0, 6(0,0), 0, then clear and end.
		const size_t secondData = second + 8 + 10 + 12;
		EXPECT_EQ(2, bytes[secondData]) << "minimum code size";
	}

	ReportRecorder errors;
	// A recording that was never begun refuses frames and refuses to end, and a begin into a
	// missing directory fails and leaves file null, all without reports.
	GifRecording closed;
	EXPECT_FALSE(qvImplementation::AddGifFrame(closed, red, 2, 2, 1, 8, false));
	EXPECT_FALSE(qvImplementation::EndGifRecording(closed));
	EXPECT_FALSE(qvImplementation::BeginGifRecording(closed, (directory.GetPath() + "missing/x.gif").c_str(), 2, 2, 1));
	EXPECT_EQ(nullptr, closed.file);
	EXPECT_TRUE(errors.Messages().empty());
}

TEST(GifRecording, FramesThatDoNotFitTheRecordingAreRefused)
{
	TestSupport::ScopedTemporaryDirectory directory;
	ReportRecorder errors;
	GifRecording recording;
	ASSERT_TRUE(qvImplementation::BeginGifRecording(recording, "sized.gif", 2, 2, 0));
	const std::vector<uint8_t> larger(8 * 8 * 4, 200);
	// A frame of the wrong size is refused and reported, and the recording stays open, as the
	// successful end below shows.
	EXPECT_FALSE(qvImplementation::AddGifFrame(recording, larger.data(), 8, 8, 0, 8, false));
	EXPECT_TRUE(errors.Saw("qvExternalError: GIF frame of 8 x 8 pixels added to a recording of 2 x 2."));
	// Bit depth 9 is refused even though the size fits.
	EXPECT_FALSE(qvImplementation::AddGifFrame(recording, larger.data(), 2, 2, 0, 9, false));
	EXPECT_TRUE(errors.Saw("qvExternalError: Expected a GIF bit depth from 1 to 8, got 9."));
	EXPECT_TRUE(qvImplementation::EndGifRecording(recording));

	// 70000 exceeds 65535, the largest 16-bit size, so begin refuses.
	EXPECT_FALSE(qvImplementation::BeginGifRecording(recording, "huge.gif", 70000, 2, 0));
	EXPECT_TRUE(errors.Saw("qvExternalError: A GIF recording of 70000 x 2 pixels does not fit the format's 16-bit sizes."));
}

TEST(GifRecording, EveryBitDepthDecodesStrictly)
{
	ASSERT_TRUE(IsPythonImagingAvailable());
	TestSupport::ScopedTemporaryDirectory directory;
	const uint32_t width = 40;
	const uint32_t height = 30;
	// One 40 x 30 gradient is written at each depth from 1 to 8, and each file must decode
	// strictly as a single frame.
	const Frame source = GradientFrame(width, height, 3);
	for (int bitDepth = 1; bitDepth <= 8; ++bitDepth)
	{
		const std::string path = directory.GetPath() + "depth" + std::to_string(bitDepth) + ".gif";
		GifRecording recording;
		ASSERT_TRUE(qvImplementation::BeginGifRecording(recording, path.c_str(), width, height, 2));
		ASSERT_TRUE(qvImplementation::AddGifFrame(recording, source.data(), width, height, 2, bitDepth, false));
		ASSERT_TRUE(qvImplementation::EndGifRecording(recording));
		const DecodedGif decoded = Decode(path);
		EXPECT_EQ(1, decoded.frameCount) << bitDepth;
		EXPECT_EQ("strict ok", decoded.strictResult) << bitDepth;
	}
}

TEST(GifRecording, CodeStreamsEndCleanlyWhateverTheirLength)
{
	ASSERT_TRUE(IsPythonImagingAvailable());
	TestSupport::ScopedTemporaryDirectory directory;
	// Streams of every length up to a few hundred codes: some end just as the decoder widens its codes, where
	// the closing clear code must come at the wider size.
	std::string command = "/usr/bin/python3 " SKIDRIFT_SOURCE_DIR "/tests/quorvel/graphics/gif_decode_check.py --strict";
	int fileCount = 0;
	for (uint32_t width = 1; width <= 96; ++width)
	{
		for (int bitDepth : { 2, 3, 5 })
		{
			// width x 3 pixels, so stream lengths grow steadily with width across the 96 widths.
			Frame image(static_cast<size_t>(width) * 3 * 4);
			for (size_t pixel = 0; pixel < image.size() / 4; ++pixel)
			{
				// The product keeps its low 32 bits and then its top 8, which scatters values
				// across neighbouring pixels; the masks keep 3 bits of red, 3 of green and 2 of
				// blue, so at most 256 colours are passed to far smaller tables.
				const uint32_t value = static_cast<uint32_t>(pixel * 2654435761u) >> 24;
				image[pixel * 4] = static_cast<uint8_t>(value & 0xE0);
				image[pixel * 4 + 1] = static_cast<uint8_t>((value << 3) & 0xE0);
				image[pixel * 4 + 2] = static_cast<uint8_t>((value << 6) & 0xC0);
				image[pixel * 4 + 3] = 255;
			}
			const std::string path = directory.GetPath() + "w" + std::to_string(width) + "d" + std::to_string(bitDepth) + ".gif";
			GifRecording recording;
			ASSERT_TRUE(qvImplementation::BeginGifRecording(recording, path.c_str(), width, 3, 0));
			ASSERT_TRUE(qvImplementation::AddGifFrame(recording, image.data(), width, 3, 0, bitDepth, false));
			ASSERT_TRUE(qvImplementation::EndGifRecording(recording));
			// All 288 paths (96 widths x 3 depths) go to one script run.
			command += " '" + path + "'";
			++fileCount;
		}
	}
	const std::string resultsPath = directory.GetPath() + "strict.txt";
	ASSERT_EQ(0, std::system((command + " > '" + resultsPath + "'").c_str()));
	std::istringstream results(TestSupport::ReadWholeFile(resultsPath));
	int okCount = 0;
	for (std::string line; std::getline(results, line);)
	{
		// A line counts only if it ends in " ok", and comparing the count with fileCount means a
		// missing line also fails.
		const bool isOk = line.size() > 3 && 0 == line.compare(line.size() - 3, 3, " ok");
		okCount += isOk ? 1 : 0;
		EXPECT_TRUE(isOk) << line;
	}
	EXPECT_EQ(fileCount, okCount);
}
