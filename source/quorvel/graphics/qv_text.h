#ifndef Quorvel_Text_h
#define Quorvel_Text_h

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/core/qv_noncopyable.h"

#include <string>

namespace qvImplementation
{
	struct TextObject;
}

namespace Quorvel
{
	namespace Graphics
	{

		// The empty name: the font built into the library.
		extern const std::string theDefaultFontName;

		// A line of UTF-8 text rasterised once per change into a single-channel texture and drawn as one quad,
		// whose top edge takes the graphic's colour and bottom edge the bottom colour.
		class Text : public Graphic, public Core::Noncopyable
		{
		public:
			// height: the font's em square in pixels.
			Text(const std::string& text, const std::string& fontName = theDefaultFontName, float height = 25.0f);
			virtual ~Text(void);

			void SetText(const std::string& text);
			// An empty font name keeps the current font; a height of 0 or less keeps the current height. Nothing
			// is rasterised again when all three are unchanged.
			void SetTextFontAndHeight(const std::string& text, const std::string& fontName, float height);

			// Both edges.
			virtual void SetColor(const Color& color) override;
			void SetGradientColor(const Color& topColor, const Color& bottomColor);

			// The measured text size (not the texture's); 0 without an image.
			virtual PixelSpace GetPixelWidth(void) const override;
			virtual PixelSpace GetPixelHeight(void) const override;

			const std::string& GetText(void) const { return mText; }
			const std::string& GetFontName(void) const { return mFontName; }
			float GetHeight(void) const { return mHeight; }
			// The GL texture of the current image, 0 when there is none.
			uint32_t GetOpenGLTexture(void) const;

			// Around a lost GL context: drop every image without touching GL, then bake all again.
			static void DestroyAllTextObjects(void);
			static void RecreateAllTextObjects(void);

		protected:
			virtual void OnRender(void) override;

		private:
			void ReleaseTextObject(bool deleteOpenGLTexture);

			qvImplementation::TextObject* mTextObject; //owned
			std::string mFontName;
			std::string mText;
			Color mBottomColor;
			float mHeight;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_Text_h */
