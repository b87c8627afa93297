#ifndef QuorvelExpress_ShadowedText_h
#define QuorvelExpress_ShadowedText_h

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_text.h"

#include <cstdint>
#include <string>

namespace QuorvelExpress
{
	namespace Graphics
	{

		// A text drawn over four copies of itself in a shadow colour, shifted diagonally by the shadow offset. Its
		// size is the text's alone, so anchors align the text, not the shadow. The text is baked once; colours
		// and positions change per draw without baking again.
		class ShadowedText : public Quorvel::Graphics::Graphic
		{
		public:
			ShadowedText(const std::string& text, const std::string& fontName, const Quorvel::Graphics::Color& shadowColor,
				float pixelHeight);
			virtual ~ShadowedText(void);

			ShadowedText(const ShadowedText&) = delete;
			ShadowedText& operator=(const ShadowedText&) = delete;

			void SetText(const std::string& text);
			void SetText(const std::string& text, const std::string& fontName, float pixelHeight);

			void SetShadowColor(const Quorvel::Graphics::Color& shadowColor) { mShadowColor = shadowColor; }
			const Quorvel::Graphics::Color& GetShadowColor(void) const { return mShadowColor; }
			void SetShadowOffset(const uint16_t& shadowOffset) { mShadowOffset = shadowOffset; }
			const uint16_t& GetShadowOffset(void) const { return mShadowOffset; }

			// A plain text colour.
			virtual void SetColor(const Quorvel::Graphics::Color& color) override;
			// The text runs from the top colour at its top edge to the bottom colour at its bottom edge.
			void SetGradientColor(const Quorvel::Graphics::Color& topColor, const Quorvel::Graphics::Color& bottomColor);

			virtual Quorvel::Graphics::PixelSpace GetPixelWidth(void) const override;
			virtual Quorvel::Graphics::PixelSpace GetPixelHeight(void) const override;

		protected:
			virtual void OnRender(void) override;

		private:
			Quorvel::Graphics::Text mText;
			uint16_t mShadowOffset;
			Quorvel::Graphics::Color mShadowColor;
			Quorvel::Graphics::Color mTextColor; //the bottom edge's; the graphic's own colour is the top edge's.
		};

	} //namespace Graphics
} //namespace QuorvelExpress

#endif /* QuorvelExpress_ShadowedText_h */
