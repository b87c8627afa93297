// Makes the framework's built-in logo: a rounded badge with a blue-to-teal gradient carrying a stylised white
// "Q" whose tail is an orange slash, with speed streaks on the left, as a 256 x 256 RGBA PNG image. Edges are
// smoothed by sampling every pixel 4 x 4 times. Writes the image as a PNG file and as a C++ source file holding
// it as a byte array.
//
// usage: logo_generator <output.png> <output.cpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
	const int theSize = 256;
	const int theSamplesPerAxis = 4;

	struct Colour
	{
		float red;
		float green;
		float blue;
		float alpha;
	};

	// Straight (not premultiplied) colour over what is below.
	void Blend(Colour& below, const Colour& above, float coverage)
	{
		const float alpha = above.alpha * coverage;
		const float outAlpha = alpha + below.alpha * (1.0f - alpha);
		if (outAlpha <= 0.0f)
		{
			below = Colour{ 0.0f, 0.0f, 0.0f, 0.0f };
			return;
		}
		below.red = (above.red * alpha + below.red * below.alpha * (1.0f - alpha)) / outAlpha;
		below.green = (above.green * alpha + below.green * below.alpha * (1.0f - alpha)) / outAlpha;
		below.blue = (above.blue * alpha + below.blue * below.alpha * (1.0f - alpha)) / outAlpha;
		below.alpha = outAlpha;
	}

	float Mix(float from, float to, float t)
	{
		return from + (to - from) * t;
	}

	bool InsideRoundedSquare(float x, float y, float left, float top, float size, float cornerRadius)
	{
		const float innerLeft = left + cornerRadius;
		const float innerRight = left + size - cornerRadius;
		const float innerTop = top + cornerRadius;
		const float innerBottom = top + size - cornerRadius;
		const float nearestX = std::min(std::max(x, innerLeft), innerRight);
		const float nearestY = std::min(std::max(y, innerTop), innerBottom);
		const float dx = x - nearestX;
		const float dy = y - nearestY;
		return x >= left && x <= left + size && y >= top && y <= top + size && dx * dx + dy * dy <= cornerRadius * cornerRadius;
	}

	// Distance from the point to the segment from (ax, ay) to (bx, by).
	float DistanceToSegment(float x, float y, float ax, float ay, float bx, float by)
	{
		const float abx = bx - ax;
		const float aby = by - ay;
		const float t = std::min(1.0f, std::max(0.0f, ((x - ax) * abx + (y - ay) * aby) / (abx * abx + aby * aby)));
		const float dx = x - (ax + abx * t);
		const float dy = y - (ay + aby * t);
		return std::sqrt(dx * dx + dy * dy);
	}

	// The colour of one sample point of the logo, back to front.
	Colour ShadeSample(float x, float y)
	{
		Colour colour{ 0.0f, 0.0f, 0.0f, 0.0f };

		// A soft shadow under the badge.
		if (true == InsideRoundedSquare(x, y, 14.0f, 18.0f, 232.0f, 44.0f))
		{
			Blend(colour, Colour{ 0.0f, 0.0f, 0.0f, 0.35f }, 1.0f);
		}

		// The badge: deep blue at the top to teal at the bottom, with a lighter band across the upper half.
		if (true == InsideRoundedSquare(x, y, 10.0f, 10.0f, 232.0f, 44.0f))
		{
			const float t = (y - 10.0f) / 232.0f;
			Blend(colour, Colour{ Mix(0.09f, 0.05f, t), Mix(0.16f, 0.55f, t), Mix(0.45f, 0.62f, t), 1.0f }, 1.0f);
			if (y < 110.0f && true == InsideRoundedSquare(x, y, 18.0f, 18.0f, 216.0f, 38.0f))
			{
				Blend(colour, Colour{ 1.0f, 1.0f, 1.0f, 0.08f }, 1.0f);
			}
		}

		const float centerX = 122.0f;
		const float centerY = 120.0f;
		const float dx = x - centerX;
		const float dy = y - centerY;
		const float distance = std::sqrt(dx * dx + dy * dy);

		// Speed streaks trailing off to the left of the letter.
		const float streakYs[3] = { 92.0f, 120.0f, 148.0f };
		const float streakStarts[3] = { 34.0f, 24.0f, 34.0f };
		for (int streak = 0; streak < 3; ++streak)
		{
			if (DistanceToSegment(x, y, streakStarts[streak], streakYs[streak], 56.0f, streakYs[streak]) <= 4.0f)
			{
				Blend(colour, Colour{ 1.0f, 0.78f, 0.25f, 0.9f }, 1.0f);
			}
		}

		// The ring of the "Q", with a faint inner shade so it reads as a raised letter.
		if (distance <= 74.0f && distance >= 48.0f)
		{
			Blend(colour, Colour{ 1.0f, 1.0f, 1.0f, 1.0f }, 1.0f);
			if (distance <= 52.0f)
			{
				Blend(colour, Colour{ 0.55f, 0.75f, 0.85f, 0.6f }, 1.0f);
			}
		}

		// The tail: an orange slash across the lower right of the ring, with a white rim.
		const float tailDistance = DistanceToSegment(x, y, 150.0f, 146.0f, 200.0f, 184.0f);
		if (tailDistance <= 17.0f)
		{
			Blend(colour, Colour{ 1.0f, 1.0f, 1.0f, 1.0f }, 1.0f);
		}
		if (tailDistance <= 12.0f)
		{
			Blend(colour, Colour{ 0.98f, 0.50f, 0.12f, 1.0f }, 1.0f);
		}

		return colour;
	}

	std::vector<unsigned char> DrawLogo(void)
	{
		std::vector<unsigned char> pixels(theSize * theSize * 4);
		const float sampleWeight = 1.0f / (theSamplesPerAxis * theSamplesPerAxis);
		for (int row = 0; row < theSize; ++row)
		{
			for (int column = 0; column < theSize; ++column)
			{
				// Averaged in premultiplied form, then stored straight, as a PNG holds it.
				float red = 0.0f;
				float green = 0.0f;
				float blue = 0.0f;
				float alpha = 0.0f;
				for (int sampleY = 0; sampleY < theSamplesPerAxis; ++sampleY)
				{
					for (int sampleX = 0; sampleX < theSamplesPerAxis; ++sampleX)
					{
						const Colour sample = ShadeSample(column + (sampleX + 0.5f) / theSamplesPerAxis,
							row + (sampleY + 0.5f) / theSamplesPerAxis);
						red += sample.red * sample.alpha * sampleWeight;
						green += sample.green * sample.alpha * sampleWeight;
						blue += sample.blue * sample.alpha * sampleWeight;
						alpha += sample.alpha * sampleWeight;
					}
				}

				unsigned char* pixel = &pixels[(row * theSize + column) * 4];
				const float unpremultiply = (alpha > 0.0f) ? 1.0f / alpha : 0.0f;
				pixel[0] = static_cast<unsigned char>(std::lround(std::min(1.0f, red * unpremultiply) * 255.0f));
				pixel[1] = static_cast<unsigned char>(std::lround(std::min(1.0f, green * unpremultiply) * 255.0f));
				pixel[2] = static_cast<unsigned char>(std::lround(std::min(1.0f, blue * unpremultiply) * 255.0f));
				pixel[3] = static_cast<unsigned char>(std::lround(std::min(1.0f, alpha) * 255.0f));
			}
		}
		return pixels;
	}

	void AppendBytes(void* context, void* data, int size)
	{
		std::vector<unsigned char>& image = *static_cast<std::vector<unsigned char>*>(context);
		const unsigned char* bytes = static_cast<const unsigned char*>(data);
		image.insert(image.end(), bytes, bytes + size);
	}

	bool WriteSource(const std::string& path, const std::vector<unsigned char>& image)
	{
		std::ofstream file(path, std::ios::trunc);
		file << "// Generated at build time by tools/builtin_assets/logo_generator.cpp; do not edit.\n"
				"#include \"quorvel/game/implementation/qvi_builtin_logo.h\"\n\n"
				"const size_t qvImplementation::theBuiltinLogoSize = "
			 << image.size() << ";\n"
								"const unsigned char qvImplementation::theBuiltinLogoData[] = {";
		for (size_t index = 0; index < image.size(); ++index)
		{
			file << ((0 == index % 24) ? "\n\t" : " ") << static_cast<unsigned int>(image[index]) << ",";
		}
		file << "\n};\n";
		return static_cast<bool>(file);
	}
}

int main(int argumentCount, char** argumentValues)
{
	if (3 != argumentCount)
	{
		fprintf(stderr, "usage: %s <output.png> <output.cpp>\n", argumentValues[0]);
		return 2;
	}

	const std::vector<unsigned char> pixels = DrawLogo();
	std::vector<unsigned char> image;
	stbi_write_png_compression_level = 9;
	if (0 == stbi_write_png_to_func(&AppendBytes, &image, theSize, theSize, 4, pixels.data(), theSize * 4) || true == image.empty())
	{
		fprintf(stderr, "%s: could not encode the logo\n", argumentValues[0]);
		return 1;
	}

	std::ofstream png(argumentValues[1], std::ios::binary | std::ios::trunc);
	png.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
	png.close();
	if (false == static_cast<bool>(png) || false == WriteSource(argumentValues[2], image))
	{
		fprintf(stderr, "%s: could not write the logo\n", argumentValues[0]);
		return 1;
	}
	return 0;
}
