// Paints the game's textures: the soft smoke puff every particle is drawn with, the two colour tables of the
// race scene and the water plane's maps. Fixed seeds, so every build writes the same bytes.
//
// usage: texture_generator <textures directory>
//
// Colour tables: 256 x 16 pixels, sixteen 16 x 16 slices side by side. The pixel (x, y) holds the graded
// colour of the input red = (x mod 16) / 15, green = y / 15, blue = (x div 16) / 15; a shader looks a colour
// up by its blue slice, then red across and green down the slice (blending two slices for blue in between).

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace
{
	const double kPi = 3.14159265358979323846;

	struct Image
	{
		Image(int width, int height) :
			mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width * height * 4), 0) {}

		void Set(int x, int y, double r, double g, double b, double a)
		{
			uint8_t* pixel = &mPixels[static_cast<size_t>((y * mWidth + x) * 4)];
			const double values[4] = { r, g, b, a };
			for (int c = 0; c < 4; ++c)
			{
				pixel[c] = static_cast<uint8_t>(std::lround(std::max(0.0, std::min(1.0, values[c])) * 255.0));
			}
		}

		int mWidth;
		int mHeight;
		std::vector<uint8_t> mPixels;
	};

	// Tileable value noise over a lattice of the given period.
	class TileNoise
	{
	public:
		TileNoise(int period, uint32_t seed) :
			mPeriod(period), mValues(static_cast<size_t>(period * period))
		{
			uint32_t state = seed * 747796405u + 2891336453u;
			for (double& value : mValues)
			{
				state = state * 747796405u + 2891336453u;
				const uint32_t word = ((state >> ((state >> 28u) + 4u)) ^ state) * 277803737u;
				value = static_cast<double>((word >> 22u) ^ word) / 4294967295.0;
			}
		}

		// u, v in lattice units; wraps at the period.
		double At(double u, double v) const
		{
			const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
			const double fx = u - x0, fy = v - y0;
			const double sx = fx * fx * (3.0 - 2.0 * fx), sy = fy * fy * (3.0 - 2.0 * fy);
			const double a = Value(x0, y0), b = Value(x0 + 1, y0), c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
			return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
		}

	private:
		double Value(int x, int y) const
		{
			const int wx = ((x % mPeriod) + mPeriod) % mPeriod, wy = ((y % mPeriod) + mPeriod) % mPeriod;
			return mValues[static_cast<size_t>(wy * mPeriod + wx)];
		}

		int mPeriod;
		std::vector<double> mValues;
	};

	// Several octaves; each octave's lattice doubles, so the sum still tiles over the base period.
	class Fractal
	{
	public:
		Fractal(int basePeriod, uint32_t seed, int octaves)
		{
			for (int octave = 0; octave < octaves; ++octave)
			{
				mOctaves.emplace_back(basePeriod << octave, seed + static_cast<uint32_t>(octave) * 101u);
			}
		}

		double At(double u, double v) const
		{
			double sum = 0.0, weight = 0.5, total = 0.0;
			for (size_t octave = 0; octave < mOctaves.size(); ++octave)
			{
				sum += mOctaves[octave].At(u * (1 << octave), v * (1 << octave)) * weight;
				total += weight;
				weight *= 0.5;
			}
			return sum / total;
		}

	private:
		std::vector<TileNoise> mOctaves;
	};

	bool Save(const std::string& path, const Image& image)
	{
		// Several build trees may write the same data at once: each writes its own temporary file.
		const std::string temporary = path + "." + std::to_string(getpid()) + ".partial.png";
		if (0 == stbi_write_png(temporary.c_str(), image.mWidth, image.mHeight, 4, image.mPixels.data(), image.mWidth * 4) ||
			0 != rename(temporary.c_str(), path.c_str()))
		{
			fprintf(stderr, "texture_generator: cannot write \"%s\"\n", path.c_str());
			remove(temporary.c_str());
			return false;
		}
		return true;
	}

	// A white puff: a round soft falloff broken up by noise, fully transparent at the edge.
	Image SmokeParticle(void)
	{
		const int size = 128;
		Image image(size, size);
		const Fractal puff(4, 7u, 4);
		for (int y = 0; y < size; ++y)
		{
			for (int x = 0; x < size; ++x)
			{
				const double u = (x + 0.5) / size * 2.0 - 1.0, v = (y + 0.5) / size * 2.0 - 1.0;
				const double radius = std::sqrt(u * u + v * v);
				const double noise = puff.At((x + 0.5) / size * 4.0, (y + 0.5) / size * 4.0);
				const double edge = std::max(0.0, 1.0 - radius / (0.72 + 0.28 * noise));
				const double alpha = std::pow(edge, 1.6) * (0.75 + 0.25 * noise);
				const double shade = 0.86 + 0.14 * noise;
				image.Set(x, y, shade, shade, shade, alpha);
			}
		}
		return image;
	}

	// Colour grading of the race: a touch more contrast and saturation, warm highlights, cool shadows.
	void Grade(double& r, double& g, double& b)
	{
		const double luminance = 0.2126 * r + 0.7152 * g + 0.0722 * b;
		const double saturation = 1.25;
		r = luminance + (r - luminance) * saturation;
		g = luminance + (g - luminance) * saturation;
		b = luminance + (b - luminance) * saturation;
		const auto curve = [](double value) {
			value = std::max(0.0, std::min(1.0, value));
			return value + 0.18 * value * (1.0 - value) * (2.0 * value - 1.0) * 2.0;
		};
		r = curve(r);
		g = curve(g);
		b = curve(b);
		r += 0.04 * luminance - 0.015 * (1.0 - luminance);
		g += 0.015 * luminance;
		b += -0.03 * luminance + 0.03 * (1.0 - luminance);
	}

	Image ColorTable(bool isGraded)
	{
		Image image(256, 16);
		for (int y = 0; y < 16; ++y)
		{
			for (int x = 0; x < 256; ++x)
			{
				double r = (x % 16) / 15.0, g = y / 15.0, b = (x / 16) / 15.0;
				if (true == isGraded)
				{
					Grade(r, g, b);
				}
				image.Set(x, y, r, g, b, 1.0);
			}
		}
		return image;
	}

	// The water's albedo: deep blue-green with lighter tileable ripples.
	Image WaterAlbedo(void)
	{
		const int size = 256;
		Image image(size, size);
		const Fractal body(8, 31u, 4), waves(8, 57u, 3);
		for (int y = 0; y < size; ++y)
		{
			for (int x = 0; x < size; ++x)
			{
				const double u = (x + 0.5) / size * 8.0, v = (y + 0.5) / size * 8.0;
				const double n = body.At(u, v);
				const double ripple = std::pow(1.0 - std::fabs(2.0 * waves.At(u + 0.37, v) - 1.0), 6.0);
				image.Set(x, y, 0.05 + 0.10 * n + 0.35 * ripple, 0.28 + 0.18 * n + 0.40 * ripple, 0.42 + 0.20 * n + 0.35 * ripple, 1.0);
			}
		}
		return image;
	}

	// The water's roughness: mostly glossy, rougher in the ripple troughs (grey, every channel alike).
	Image WaterRoughness(void)
	{
		const int size = 128;
		Image image(size, size);
		const Fractal rough(4, 91u, 4);
		for (int y = 0; y < size; ++y)
		{
			for (int x = 0; x < size; ++x)
			{
				const double n = rough.At((x + 0.5) / size * 4.0, (y + 0.5) / size * 4.0);
				const double roughness = 0.08 + 0.25 * n;
				image.Set(x, y, roughness, roughness, roughness, 1.0);
			}
		}
		return image;
	}
}

int main(int argumentCount, char** argumentValues)
{
	if (2 != argumentCount)
	{
		fprintf(stderr, "usage: texture_generator <textures directory>\n");
		return 2;
	}
	const std::string directory = argumentValues[1];
	const bool isWritten = Save(directory + "/smoke_particle.png", SmokeParticle()) &&
		Save(directory + "/color_table_original.png", ColorTable(false)) &&
		Save(directory + "/color_table_modified.png", ColorTable(true)) &&
		Save(directory + "/water_albedo.png", WaterAlbedo()) && Save(directory + "/water_roughness.png", WaterRoughness());
	return (true == isWritten) ? 0 : 1;
}
