#ifndef Quorvel_Sprite_h
#define Quorvel_Sprite_h

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <string>

namespace Quorvel
{
	namespace Graphics
	{

		// A rectangle of a texture in pixels and in texture coordinates (worked out once, when the frame is
		// made). A frame holds no reference on its texture.
		class SpriteFrame
		{
		public:
			// All zero with the invalid texture.
			SpriteFrame(void);
			// The whole texture; for the invalid handle a 64 x 64 placeholder over texture coordinates 0 to 1.
			explicit SpriteFrame(const TextureHandle& texture);
			// A width or height of 0 takes the texture's full width or height.
			SpriteFrame(const TextureHandle& texture, const PixelSpace& frameX, const PixelSpace& frameY,
				const PixelSpace& frameWidth, const PixelSpace& frameHeight);

			int GetPixelLeft(void) const { return static_cast<int>(x); }
			int GetPixelTop(void) const { return static_cast<int>(y); }
			int GetPixelRight(void) const { return static_cast<int>(x + width); }
			int GetPixelBottom(void) const { return static_cast<int>(y + height); }
			int GetPixelWidth(void) const { return static_cast<int>(width); }
			int GetPixelHeight(void) const { return static_cast<int>(height); }

			float GetUVLeft(void) const { return uvX; }
			float GetUVTop(void) const { return uvY; }
			float GetUVRight(void) const { return uvX + uvWidth; }
			float GetUVBottom(void) const { return uvY + uvHeight; }
			float GetUVWidth(void) const { return uvWidth; }
			float GetUVHeight(void) const { return uvHeight; }

			float x;
			float y;
			float width;
			float height;
			float uvX;
			float uvY;
			float uvWidth;
			float uvHeight;
			TextureHandle texture;
		};

		// Draws one frame as a textured quad with its top-left corner at the local origin. A sprite does not
		// own its texture.
		class Sprite : public Graphic
		{
		public:
			explicit Sprite(const SpriteFrame& frame);
			Sprite(const std::string& textureFile, const PixelSpace& frameX = 0, const PixelSpace& frameY = 0,
				const PixelSpace& frameWidth = 0, const PixelSpace& frameHeight = 0);
			Sprite(const TextureHandle& texture, const PixelSpace& frameX = 0, const PixelSpace& frameY = 0,
				const PixelSpace& frameWidth = 0, const PixelSpace& frameHeight = 0);
			// The named sprite of a sheet registered with the sprite manager.
			Sprite(const std::string& spriteSheetName, const std::string& spriteName);
			Sprite(const Sprite& other);
			Sprite& operator=(const Sprite& other);
			virtual ~Sprite(void);

			// The frame's size; the scale does not enter.
			virtual PixelSpace GetPixelWidth(void) const override;
			virtual PixelSpace GetPixelHeight(void) const override;

			// Mirroring goes through these: negative scales are refused.
			void SetFlippedHorizontal(bool isFlipped) { mIsFlippedHorizontal = isFlipped; }
			void SetFlippedVertical(bool isFlipped) { mIsFlippedVertical = isFlipped; }
			bool IsFlippedHorizontal(void) const { return mIsFlippedHorizontal; }
			bool IsFlippedVertical(void) const { return mIsFlippedVertical; }

			// The new frame must belong to the same texture.
			void SetSpriteFrame(const SpriteFrame& frame);
			const SpriteFrame& GetSpriteFrame(void) const { return mFrame; }

		protected:
			virtual void OnRender(void) override;

		private:
			SpriteFrame mFrame;
			bool mIsFlippedHorizontal;
			bool mIsFlippedVertical;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_Sprite_h */
