#ifndef Quorvel_Color_h
#define Quorvel_Color_h

#include <cstdint>
#include <string>

namespace Quorvel
{
	namespace Core
	{
		class DynamicStructure;
	}

	namespace Graphics
	{

		// Packed 0xAARRGGBB: alpha in the top byte, blue in the lowest.
		typedef uint32_t PixelColor;

		enum class ColorPreset
		{
			Default = 0,
			Transparent = 1,
			White = 2,
			Black = 3,
			Red = 4,
			Yellow = 5,
			Green = 6,
			Cyan = 7,
			Blue = 8,
			Magenta = 9,
			LightGray = 10,
			Gray = 11,
			DarkGray = 12,
			Brown = 13,
			Purple = 14,
			ZibboBlue = 15,
			ZibboOrange = 16,
		};

		// Keeps the float components (0 to 1) and the packed value in step; every setter updates both.
		class Color
		{
		public:
			Color(void);
			Color(const PixelColor& color);
			// Alpha first; each component is clamped to 0..1.
			Color(float alpha, float red, float green, float blue);
			Color(ColorPreset preset);

			void SetColor(const PixelColor& color);
			PixelColor SetColor(float alpha, float red, float green, float blue);

			PixelColor GetColorARGB(void) const { return mPacked; }
			// Packed as 0xAABBGGRR, so that in memory the bytes run red, green, blue, alpha: the vertex colour.
			uint32_t GetColorABGR(void) const;

			uint8_t GetAlphaByte(void) const { return static_cast<uint8_t>(mPacked >> 24); }
			uint8_t GetRedByte(void) const { return static_cast<uint8_t>(mPacked >> 16); }
			uint8_t GetGreenByte(void) const { return static_cast<uint8_t>(mPacked >> 8); }
			uint8_t GetBlueByte(void) const { return static_cast<uint8_t>(mPacked); }

			float GetAlpha(void) const { return mAlpha; }
			float GetRed(void) const { return mRed; }
			float GetGreen(void) const { return mGreen; }
			float GetBlue(void) const { return mBlue; }

			// from below t = 0, to above t = 1, otherwise each component blended linearly.
			static Color Lerp(const Color& from, const Color& to, float t);

		private:
			float mAlpha;
			float mRed;
			float mGreen;
			float mBlue;
			PixelColor mPacked;
		};

		// Accepts "0xAARRGGBB" text or a colour name; anything else leaves the colour untouched and returns false
		// (a string that names no colour is reported when isError is set).
		bool ParseColor(Color& color, const Core::DynamicStructure& value, bool isError);

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_Color_h */
