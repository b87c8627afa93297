#ifndef Quorvel_TextureManager_h
#define Quorvel_TextureManager_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/core/qv_noncopyable.h"
#include "quorvel/core/qv_resource_cache.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qvImplementation
{
	struct TextureHandleSaver
	{
	};
}

namespace Quorvel
{
	namespace Graphics
	{

		typedef Core::ResourceHandle<qvImplementation::TextureHandleSaver> TextureHandle;

		enum class TextureFormat
		{
			Color = 0,
			Depth = 1,
		};

	} //namespace Graphics
} //namespace Quorvel

namespace qvImplementation
{
	// The cached record of one texture; the GL name is 0 while the texture has no GL object.
	struct TextureData
	{
		TextureData(void);
		TextureData(const std::string& fileName, Quorvel::Graphics::PixelSpace width, Quorvel::Graphics::PixelSpace height,
			uint8_t bytesPerPixel, Quorvel::Graphics::TextureFormat format);

		std::string mFileName;
		uint32_t mOpenGLTexture;
		Quorvel::Graphics::PixelSpace mWidth;
		Quorvel::Graphics::PixelSpace mHeight;
		uint8_t mBytesPerPixel;
		Quorvel::Graphics::TextureFormat mFormat;
		// A file texture whose size is known from the file's header but whose pixels are decoded and handed to
		// GL only when its GL name is first asked for (drawn, bound), so images nothing shows yet cost nothing.
		bool mIsDecodePending;
		// The smallest alpha byte of the pixels the GL texture was made from; 0 while unknown, and for storage
		// that is drawn into (render targets), whose pixels change.
		uint8_t mMinimumAlpha;
	};

	// 16 x 16 opaque white, bound by shapes and lines so vertex colours show unchanged. Valid once a GL
	// context has been made.
	extern Quorvel::Graphics::TextureHandle BlankTexture;

	// Bytes of GL textures made outside the manager (glyph images, the 3D engine's textures).
	void IncreaseTextureMemoryUsage(const uint32_t& numberOfBytes);
	void DecreaseTextureMemoryUsage(const uint32_t& numberOfBytes);
}

namespace Quorvel
{
	namespace Graphics
	{

		// Turns image files, in-memory image files and raw pixels into GL textures; file textures are shared by
		// name, decoded on first use and rebuilt from their files after the GL context is lost.
		class TextureManager : public Core::Noncopyable
		{
		public:
			static const uint8_t kNumberOfTextureUnits = 48;

			TextureManager(void);
			~TextureManager(void);

			TextureHandle CreateTextureFromFile(const std::string& fileName);
			TextureHandle CreateTextureFromFileData(const unsigned char* fileDataInMemory, size_t fileSizeInBytes);
			// Packed 0xAARRGGBB pixels, top row first.
			TextureHandle CreateTextureFromPixelData(const PixelColor* pixelDataARGB, PixelSpace width, PixelSpace height);
			// Every byte 0xFF: opaque white, or depth 1.
			TextureHandle CreateBlankTexture(PixelSpace width, PixelSpace height, TextureFormat format);
			// Makes the GL texture for premultiplied 4-byte pixels and caches the record under its file name.
			TextureHandle CreateTextureFromImageData(const uint8_t* pixels, qvImplementation::TextureData& record);

			TextureHandle CreateTextureReference(const TextureHandle& handle);
			// Drops one reference; the last one releases the GL texture and the slot.
			void DestroyTexture(const TextureHandle& handle);

			// The texture cached under the file name, or the invalid handle; no reference is added.
			TextureHandle FindTextureFromFile(const std::string& fileName) const;
			// Gives back the GL storage of a file texture that nothing will show for a while (a software renderer
			// keeps every texture in process memory). Handle, size and references stay; the file is decoded again
			// on the texture's next use. Textures not made from a file are left alone: nothing could remake them.
			void UnloadTexture(const TextureHandle& handle);
			// Whether the texture's pixels are in GL now: false for the invalid handle and for a file texture that
			// waits for its decode (not yet used, or unloaded).
			bool IsTextureLoaded(const TextureHandle& handle) const;

			// Unit 0 is the active unit at all times outside these calls.
			void BindTexture(const TextureHandle& handle);
			void BindTextureToUnit(const TextureHandle& handle, uint8_t textureUnit);

			uint32_t GetOpenGLTexture(const TextureHandle& handle) const;
			PixelSpace GetTextureWidth(const TextureHandle& handle) const;
			PixelSpace GetTextureHeight(const TextureHandle& handle) const;
			// The smallest alpha (0 to 255) any texel of the texture holds, so a caller can tell a texture that is
			// opaque everywhere; a file texture is decoded first. 0 for an unknown handle or a render target.
			uint8_t GetMinimumAlpha(const TextureHandle& handle) const;

			uint64_t ComputeMemoryUsage(void) const;

			// Decodes one file texture still waiting for its first use, so idle frames can take the work off the
			// frame that first shows it. False when none waits.
			bool DecodeOnePendingTexture(void);

			// After the application's GL context is made (renderer initialised), and before it goes away.
			void CreateGraphicsContext(void);
			void DestroyGraphicsContext(void);
		};

		extern TextureManager theTextureManager;

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_TextureManager_h */
