/*
 * Keeps textures in a reference-counted cache of TextureData records keyed by file name, with GL
 * texture objects behind them. It also keeps a per-unit record of which handle each texture unit
 * holds. A file texture first reads only its header; its pixels are decoded on the first
 * GetOpenGLTexture (binding goes through it) or by DecodeOnePendingTexture. Decoded images are
 * premultiplied before upload. DestroyGraphicsContext drops every GL name and blocks decoding.
 * CreateGraphicsContext rebuilds the blank texture, reloads file textures and clears the unit
 * record. Code that binds GL textures directly restores unit 0 to what the record says, so
 * BindTexture can keep skipping repeated binds.
 */
#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/graphics/implementation/qvi_premultiplied_alpha.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/implementation/qvi_texture_size_cache.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_defines.h"
#include "quorvel/core/qv_error.h"

#include <GL/glew.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

Quorvel::Graphics::TextureManager Quorvel::Graphics::theTextureManager;
// A 16 x 16 white colour texture, made or remade in CreateGraphicsContext.
Quorvel::Graphics::TextureHandle qvImplementation::BlankTexture;

namespace
{
	typedef Quorvel::Core::ResourceCache<qvImplementation::TextureData, Quorvel::Graphics::TextureHandle> TextureCache;

	TextureCache theTextureCache;
	// Holds the handle last bound on each unit through BindTexture or BindTextureToUnit.
	// BindTexture calls GL only when the handle differs, so any direct GL bind must restore or
	// reset this record.
	Quorvel::Graphics::TextureHandle theBoundTextures[Quorvel::Graphics::TextureManager::kNumberOfTextureUnits];
	// Bytes of textures held outside the cache, such as text images. ComputeMemoryUsage adds the
	// cache totals to this.
	uint64_t theExternalTextureMemory = 0;
	// Between the manager's context destruction and its next creation no texture may get a GL object.
	bool theIsContextDropped = false;

	using Quorvel::Graphics::PixelSpace;

	// Decoded pixels come from stb_image and go back to it.
	struct DecodedImage
	{
		uint8_t* pixels = nullptr;
		PixelSpace width = 0;
		PixelSpace height = 0;
		// Always 4, because stb_image is asked for four channels.
		uint8_t bytesPerPixel = 4;

		~DecodedImage(void)
		{
			if (nullptr != pixels)
			{
				stbi_image_free(pixels);
			}
		}
	};

	// stb_image returns sizes as int; they are range-checked before narrowing. For example, 70000
	// is reported and rejected while 65535 passes. On failure the pixels stay for the destructor
	// to free. On success they are premultiplied in place.
	bool AcceptDecodedSize(DecodedImage& image, int width, int height, const std::string& widthMessage, const std::string& heightMessage)
	{
		qv_error_if(width >= 65536, "%s", widthMessage.c_str());
		qv_error_if(height >= 65536, "%s", heightMessage.c_str());
		if (width >= 65536 || height >= 65536 || width < 0 || height < 0)
		{
			Quorvel::Core::SignedToUnsignedCast<PixelSpace>(width);
			Quorvel::Core::SignedToUnsignedCast<PixelSpace>(height);
			return false;
		}

		image.width = static_cast<PixelSpace>(width);
		image.height = static_cast<PixelSpace>(height);
		image.bytesPerPixel = 4;
		// Every decoded file or memory image therefore reaches GL premultiplied; the pixel-data
		// path does the same by hand.
		qvImplementation::PremultiplyAlpha(image.pixels, image.width, image.height);
		return true;
	}

	std::string WidthRangeMessage(const std::string& fileName)
	{
		return "qvError: Expected imageWidth of texture \"" + fileName + "\" to be in range: (0 < imageWidth <= 65536), in-precise cast to PixelSpace.";
	}

	std::string HeightRangeMessage(const std::string& fileName)
	{
		return "qvError: Expected imageHeight of texture \"" + fileName + "\" to be in range: (0 < imageHeight <= 65536), in-precise cast to PixelSpace.";
	}

	// The same range checks and reports a decode makes, on the size read from a file's header.
	bool AcceptHeaderSize(const std::string& fileName, int width, int height)
	{
		qv_error_if(width >= 65536, "%s", WidthRangeMessage(fileName).c_str());
		qv_error_if(height >= 65536, "%s", HeightRangeMessage(fileName).c_str());
		// Zero or negative sizes are refused without a report of their own.
		return width > 0 && height > 0 && width < 65536 && height < 65536;
	}

	bool LoadImageDataFromFile(const std::string& fileName, DecodedImage& image)
	{
		int width = 0;
		int height = 0;
		int channels = 0;
		// Asking for 4 channels makes stb_image expand grey or RGB files to RGBA, whatever
		// channels reports.
		image.pixels = stbi_load(fileName.c_str(), &width, &height, &channels, 4);
		if (nullptr == image.pixels)
		{
			qv_error("qvExternalError: Texture \"%s\" could not be loaded from file.", fileName.c_str());
			return false;
		}

		return AcceptDecodedSize(image, width, height, WidthRangeMessage(fileName), HeightRangeMessage(fileName));
	}

	bool LoadImageDataFromFileData(const unsigned char* fileData, size_t fileSize, DecodedImage& image)
	{
		if (nullptr == fileData)
		{
			qv_error("qvExternalError: The fileDataInMemory parameter is expected to be a valid pointer.");
			return false;
		}
		// stbi_load_from_memory takes an int length, so sizes above 2^31 - 1 are refused rather
		// than wrapped.
		if (fileSize > 0x7FFFFFFF)
		{
			qv_error("qvError: TextureData fileSizeInBytes too large for following cast into int, corrupt size?");
			return false;
		}

		int width = 0;
		int height = 0;
		int channels = 0;
		image.pixels = stbi_load_from_memory(fileData, static_cast<int>(fileSize), &width, &height, &channels, 4);
		if (nullptr == image.pixels)
		{
			qv_error("qvExternalError: Texture \"%s\" could not be loaded from file data provided, corrupt?", "(in memory)");
			return false;
		}

		return AcceptDecodedSize(image, width, height,
			"qvError: Expected imageWidth to be in range: (0 < imageWidth <= 65536), in-precise cast to PixelSpace.",
			"qvError: Expected imageHeight to be in range: (0 < imageHeight <= 65536), in-precise cast to PixelSpace.");
	}

	uint8_t MinimumAlpha(const uint8_t* pixels, size_t pixelCount)
	{
		// Starting at 255 makes an empty image read as fully opaque; a single transparent pixel
		// drives the result to 0.
		uint8_t minimum = 0xFF;
		for (size_t index = 0; index < pixelCount; ++index)
		{
			// Alpha is the fourth byte of each RGBA pixel.
			minimum = std::min(minimum, pixels[4 * index + 3]);
		}
		return minimum;
	}

	void GenerateTextureFromOpenGL(const uint8_t* pixels, qvImplementation::TextureData& record)
	{
		// Both checks come before glGenTextures, so a bad input creates no GL name.
		if (nullptr == pixels)
		{
			qv_error("qvInternalError: Invalid imageData passed to GenerateTextureFromOpenGL()");
			return;
		}
		if (4 != record.mBytesPerPixel)
		{
			qv_error("qvInternalError: Invalid bytes per pixel passed to GenerateTextureFromOpenGL()");
			return;
		}

		GLuint name = 0;
		glGenTextures(1, &name);
		qv_error_if(0 == name, "qvInternalError: Failed assumption that no gl texture names can be 0.");
		record.mOpenGLTexture = name;

		//Bound on the active unit directly: the bound-texture record is deliberately left alone.
		glBindTexture(GL_TEXTURE_2D, name);
		const GLfloat magenta[4] = { 1.0f, 0.0f, 1.0f, 1.0f };
		// Colour textures minify through mipmaps; the Depth case overrides this with LINEAR
		// because it makes none.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
		glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, magenta);

		// RGBA rows are always a multiple of 4 bytes, so 4-byte alignment reads them exactly.
		glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
		switch (record.mFormat)
		{
		case Quorvel::Graphics::TextureFormat::Color:
			// Measured on the premultiplied pixels, and only for colour textures.
			record.mMinimumAlpha = MinimumAlpha(pixels, static_cast<size_t>(record.mWidth) * record.mHeight);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, record.mWidth, record.mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
			glGenerateMipmap(GL_TEXTURE_2D);
			break;
		case Quorvel::Graphics::TextureFormat::Depth:
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
			// Comparison mode makes a shadow sampler read a depth-test result instead of the raw
			// depth.
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, record.mWidth, record.mHeight, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, pixels);
			break;
		default:
			qv_error("qvExternalError: Unspecified texture format.");
			break;
		}

		//Put back what the bound-texture record says unit 0 holds, or a later bind of that texture would be
		//skipped while this new one stays bound.
		const Quorvel::Graphics::TextureHandle& recorded = theBoundTextures[0];
		// A dead recorded handle leaves 0 bound on the unit.
		glBindTexture(GL_TEXTURE_2D, theTextureCache.IsValidHandle(recorded) ? theTextureCache.GetResource(recorded).mOpenGLTexture : 0);
	}

	void DeleteOpenGLTexture(qvImplementation::TextureData& record)
	{
		// 0 means there is no GL object, so repeated calls do nothing.
		if (0 != record.mOpenGLTexture)
		{
			// Without a renderer there is no context to call, so the name is only forgotten.
			if (true == qvImplementation::Renderer::IsRendererAvailable())
			{
				const GLuint name = record.mOpenGLTexture;
				glDeleteTextures(1, &name);
			}
			record.mOpenGLTexture = 0;
		}
	}

	void OnReloadTexture(qvImplementation::TextureData& record)
	{
		DeleteOpenGLTexture(record);
		// Memory and pixel-data textures have no file to reread; they lose their GL object here
		// and get no new one.
		if (true == record.mFileName.empty())
		{
			qv_error("qvInternalError: texture data filename is empty OnReloadTexture().");
			return;
		}

		DecodedImage image;
		// If the decode fails, the record keeps its old size and has no GL object.
		if (true == LoadImageDataFromFile(record.mFileName, image))
		{
			record.mWidth = image.width;
			record.mHeight = image.height;
			record.mBytesPerPixel = image.bytesPerPixel;
			GenerateTextureFromOpenGL(image.pixels, record);
		}
	}

	// Decodes a pending file texture and makes its GL object; a file that no longer decodes is reported and the
	// texture stays without one.
	void DecodePendingTexture(qvImplementation::TextureData& record, const Quorvel::Graphics::TextureHandle& handle)
	{
		// The flag is cleared first, so a failed decode is not retried on every bind; the texture
		// then stays at 0.
		record.mIsDecodePending = false;
		DecodedImage image;
		if (true == LoadImageDataFromFile(record.mFileName, image))
		{
			// The decoded size can differ from the header size, for example if the file changed on
			// disk. Cached frame sizes are dropped only when it does.
			if (image.width != record.mWidth || image.height != record.mHeight)
			{
				record.mWidth = image.width;
				record.mHeight = image.height;
				qvImplementation::ForgetCachedTextureSize(handle);
			}
			GenerateTextureFromOpenGL(image.pixels, record);
		}
	}

	// A blank texture without a client-side copy: storage only, then a clear to white or depth 1 through a
	// framebuffer of its own. Every binding and clear state it touches is put back. A colour texture gets no
	// mipmaps (a plain colour looks the same without them); a render target makes its own when asked to.
	void GenerateClearedTexture(qvImplementation::TextureData& record)
	{
		const bool isDepth = Quorvel::Graphics::TextureFormat::Depth == record.mFormat;
		GLuint name = 0;
		glGenTextures(1, &name);
		qv_error_if(0 == name, "qvInternalError: Failed assumption that no gl texture names can be 0.");
		record.mOpenGLTexture = name;

		glBindTexture(GL_TEXTURE_2D, name);
		const GLfloat magenta[4] = { 1.0f, 0.0f, 1.0f, 1.0f };
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
		glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, magenta);
		if (true == isDepth)
		{
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
			// A null data pointer allocates storage only, and the clear below fills it.
			glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, record.mWidth, record.mHeight, 0, GL_DEPTH_COMPONENT,
				GL_UNSIGNED_BYTE, nullptr);
		}
		else
		{
			glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, record.mWidth, record.mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
		}

		// These starting values matter only if a query leaves them untouched; each query
		// overwrites its own.
		GLint drawFrameBuffer = 0;
		GLint readFrameBuffer = 0;
		GLboolean depthMask = GL_TRUE;
		GLfloat clearDepth = 1.0f;
		GLboolean colorMask[4] = { GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE };
		GLfloat clearColor[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
		glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFrameBuffer);
		glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFrameBuffer);
		glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
		glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
		glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
		glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
		// An active scissor test would limit the clear to the scissor box, so it is switched off
		// for the clear and restored afterwards.
		const GLboolean isScissorOn = glIsEnabled(GL_SCISSOR_TEST);

		GLuint frameBuffer = 0;
		glGenFramebuffers(1, &frameBuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
		if (true == isDepth)
		{
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, name, 0);
			// A depth-only framebuffer sets its draw and read buffers to none, so it can be
			// complete without a colour attachment.
			glDrawBuffer(GL_NONE);
			glReadBuffer(GL_NONE);
		}
		else
		{
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
		}
		// If the framebuffer is incomplete, the failure is reported and the texture keeps
		// undefined contents.
		if (GL_FRAMEBUFFER_COMPLETE == glCheckFramebufferStatus(GL_FRAMEBUFFER))
		{
			glDisable(GL_SCISSOR_TEST);
			if (true == isDepth)
			{
				// glClear writes depth only while the depth mask is on; the saved mask is put back
				// below.
				glDepthMask(GL_TRUE);
				glClearDepth(1.0);
				glClear(GL_DEPTH_BUFFER_BIT);
			}
			else
			{
				glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
				glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
				glClear(GL_COLOR_BUFFER_BIT);
			}
		}
		else
		{
			qv_error("qvInternalError: Could not clear a new blank texture through a framebuffer.");
		}

		// Draw and read bindings are restored separately because they can differ.
		glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFrameBuffer));
		glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFrameBuffer));
		glDeleteFramebuffers(1, &frameBuffer);
		glDepthMask(depthMask);
		glClearDepth(clearDepth);
		glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
		glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
		if (GL_TRUE == isScissorOn)
		{
			glEnable(GL_SCISSOR_TEST);
		}

		// Unit 0 is restored exactly as in GenerateTextureFromOpenGL.
		const Quorvel::Graphics::TextureHandle& recorded = theBoundTextures[0];
		glBindTexture(GL_TEXTURE_2D, theTextureCache.IsValidHandle(recorded) ? theTextureCache.GetResource(recorded).mOpenGLTexture : 0);
	}

	bool IsLiveHandle(const Quorvel::Graphics::TextureHandle& handle)
	{
		return theTextureCache.IsValidHandle(handle);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

qvImplementation::TextureData::TextureData(void) :
	mFileName(),
	mOpenGLTexture(0),
	mWidth(0),
	mHeight(0),
	mBytesPerPixel(4),
	mFormat(Quorvel::Graphics::TextureFormat::Color),
	mIsDecodePending(false),
	mMinimumAlpha(0)
{
}

qvImplementation::TextureData::TextureData(const std::string& fileName, Quorvel::Graphics::PixelSpace width,
	Quorvel::Graphics::PixelSpace height, uint8_t bytesPerPixel, Quorvel::Graphics::TextureFormat format) :
	mFileName(fileName),
	mOpenGLTexture(0),
	mWidth(width),
	mHeight(height),
	mBytesPerPixel(bytesPerPixel),
	mFormat(format),
	mIsDecodePending(false),
	mMinimumAlpha(0)
{
}

void qvImplementation::IncreaseTextureMemoryUsage(const uint32_t& numberOfBytes)
{
	theExternalTextureMemory += numberOfBytes;
}

void qvImplementation::DecreaseTextureMemoryUsage(const uint32_t& numberOfBytes)
{
	// A decrease larger than the total is reported and clamps the total to 0 instead of wrapping.
	if (numberOfBytes > theExternalTextureMemory)
	{
		qv_error("qvInteralError: Expected numberOfBytes to be <= currently used memory.");
		theExternalTextureMemory = 0;
		return;
	}
	theExternalTextureMemory -= numberOfBytes;
}

void qvImplementation::PremultiplyAlpha(uint8_t* pixels, Quorvel::Graphics::PixelSpace width, Quorvel::Graphics::PixelSpace height)
{
	const size_t pixelCount = static_cast<size_t>(width) * static_cast<size_t>(height);
	for (size_t index = 0; index < pixelCount; ++index)
	{
		uint8_t* pixel = pixels + index * 4;
		// For example, (200, 100, 50) with alpha 128 scales by 0.502 and truncates to (100, 50,
		// 25).
		const float alpha = static_cast<float>(pixel[3]) / 255.0f;
		pixel[0] = static_cast<uint8_t>(static_cast<float>(pixel[0]) * alpha);
		pixel[1] = static_cast<uint8_t>(static_cast<float>(pixel[1]) * alpha);
		pixel[2] = static_cast<uint8_t>(static_cast<float>(pixel[2]) * alpha);
	}
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::TextureManager::TextureManager(void)
{
}

Quorvel::Graphics::TextureManager::~TextureManager(void)
{
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::TextureManager::CreateTextureFromFile(const std::string& fileName)
{
	// The same file name returns the existing handle with one more reference, so each call needs a
	// matching DestroyTexture.
	const TextureHandle existing = theTextureCache.GetResourceHandle(fileName);
	if (true == existing.IsValid())
	{
		theTextureCache.IncrementReferenceOf(existing);
		return existing;
	}

	//Only the header is read now: the pixels are decoded when the texture is first drawn or bound. A file whose
	//header does not read goes the whole way at once, so it is reported here as before.
	int width = 0;
	int height = 0;
	int channels = 0;
	// stbi_info reads only the header and returns nonzero when it succeeds.
	if (0 != stbi_info(fileName.c_str(), &width, &height, &channels))
	{
		if (false == AcceptHeaderSize(fileName, width, height))
		{
			return TextureHandle();
		}
		// The header size is stored now so width and height queries answer before the decode.
		// DecodePendingTexture corrects them if the decode disagrees.
		qvImplementation::TextureData record(fileName, static_cast<PixelSpace>(width), static_cast<PixelSpace>(height), 4, TextureFormat::Color);
		record.mIsDecodePending = true;
		const TextureHandle handle = theTextureCache.CreateResource(record, record.mFileName);
		qvImplementation::ForgetCachedTextureSize(handle);
		return handle;
	}

	// If the header could not be read, a full decode runs here, and LoadImageDataFromFile reports
	// any failure.
	DecodedImage image;
	if (false == LoadImageDataFromFile(fileName, image))
	{
		return TextureHandle();
	}

	qvImplementation::TextureData record(fileName, image.width, image.height, 4, TextureFormat::Color);
	// image's destructor frees the stb_image pixels after the upload.
	return CreateTextureFromImageData(image.pixels, record);
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::TextureManager::CreateTextureFromFileData(const unsigned char* fileDataInMemory, size_t fileSizeInBytes)
{
	DecodedImage image;
	if (false == LoadImageDataFromFileData(fileDataInMemory, fileSizeInBytes, image))
	{
		return TextureHandle();
	}

	// With an empty name, file lookups never find this texture and a context rebuild does not
	// reload it; each call makes a new texture.
	qvImplementation::TextureData record("", image.width, image.height, 4, TextureFormat::Color);
	return CreateTextureFromImageData(image.pixels, record);
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::TextureManager::CreateTextureFromPixelData(const PixelColor* pixelDataARGB,
	PixelSpace width, PixelSpace height)
{
	if (nullptr == pixelDataARGB)
	{
		qv_error("qvExternalError: The pixelDataARGB parameter is expected to be a valid pointer.");
		return TextureHandle();
	}
	qv_error_if(0 == width, "qvExternalError: The textureWidth must be greater than 0.");
	qv_error_if(0 == height, "qvExternalError: The textureHeight must be greater than 0.");
	if (0 == width || 0 == height)
	{
		return TextureHandle();
	}

	// The caller must supply width * height packed 32-bit pixels; for example, 2 x 2 pixels is 16
	// bytes.
	const size_t byteCount = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
	std::vector<uint8_t> pixels(byteCount);
	std::memcpy(pixels.data(), pixelDataARGB, byteCount);
	//Packed ARGB lies in memory as blue, green, red, alpha; GL wants red first.
	for (size_t index = 0; index < byteCount; index += 4)
	{
		std::swap(pixels[index], pixels[index + 2]);
	}
	qvImplementation::PremultiplyAlpha(pixels.data(), width, height);

	qvImplementation::TextureData record("", width, height, 4, TextureFormat::Color);
	return CreateTextureFromImageData(pixels.data(), record);
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::TextureManager::CreateBlankTexture(PixelSpace width, PixelSpace height, TextureFormat format)
{
	qv_error_if(0 == width, "qvExternalError: The textureWidth must be greater than 0.");
	qv_error_if(0 == height, "qvExternalError: The textureHeight must be greater than 0.");
	if (0 == width || 0 == height)
	{
		return TextureHandle();
	}

	qvImplementation::TextureData record("", width, height, 4, format);
	// Legacy contexts take the client-side upload path below instead.
	if (false == qvImplementation::Renderer::IsLegacyOpenGL())
	{
		//A blank texture is mostly a render target's storage, as large as a shadow map (4096 x 4096) or a menu's
		//layout (1920 x 1080): filling, converting and mipmapping a client-side copy of it took tens to hundreds
		//of milliseconds. The driver makes the storage and clears it itself.
		GenerateClearedTexture(record);
		// mMinimumAlpha stays 0 from the record's constructor, as on the legacy path.
		const TextureHandle handle = theTextureCache.CreateResource(record, record.mFileName);
		qvImplementation::ForgetCachedTextureSize(handle);
		return handle;
	}

	// 0xFF in every byte gives opaque white.
	const std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0xFF);
	const TextureHandle handle = CreateTextureFromImageData(pixels.data(), record);
	//White now, but a render target draws into it.
	if (true == IsLiveHandle(handle))
	{
		// The upload just measured 255.
		theTextureCache.GetResource(handle).mMinimumAlpha = 0;
	}
	return handle;
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::TextureManager::CreateTextureFromImageData(const uint8_t* pixels, qvImplementation::TextureData& record)
{
	GenerateTextureFromOpenGL(pixels, record);
	const TextureHandle handle = theTextureCache.CreateResource(record, record.mFileName);
	//A slot can come back with another texture's size: drop the frame size cache's word on it.
	qvImplementation::ForgetCachedTextureSize(handle);
	return handle;
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::TextureManager::CreateTextureReference(const TextureHandle& handle)
{
	if (false == IsLiveHandle(handle))
	{
		qv_error("qvExternalError: The textureHandle must be a valid texture handle.");
		// An invalid handle is returned unchanged, with no reference added.
		return handle;
	}
	theTextureCache.IncrementReferenceOf(handle);
	return handle;
}

void Quorvel::Graphics::TextureManager::DestroyTexture(const TextureHandle& handle)
{
	//The cache reports an invalid, out-of-range or already freed handle and leaves the slots alone.
	if (false == theTextureCache.DecrementReferenceOf(handle))
	{
		return;
	}

	// Units holding the handle are unbound before its GL name is deleted, so the unit record never
	// names a destroyed handle.
	for (uint8_t unit = 0; unit < kNumberOfTextureUnits; ++unit)
	{
		if (theBoundTextures[unit] == handle)
		{
			BindTextureToUnit(TextureHandle(), unit);
		}
	}

	// The GL object is deleted while the record is still reachable through the cache.
	DeleteOpenGLTexture(theTextureCache.GetResource(handle));
	theTextureCache.DestroyResource(handle);
	qvImplementation::ForgetCachedTextureSize(handle);
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::TextureManager::FindTextureFromFile(const std::string& fileName) const
{
	return theTextureCache.GetResourceHandle(fileName);
}

void Quorvel::Graphics::TextureManager::UnloadTexture(const TextureHandle& handle)
{
	if (false == IsLiveHandle(handle))
	{
		return;
	}
	qvImplementation::TextureData& record = theTextureCache.GetResource(handle);
	// Memory textures have nothing to reload from, and a pending texture has no GL object yet, so
	// both are left as they are.
	if (true == record.mFileName.empty() || true == record.mIsDecodePending)
	{
		return;
	}

	//The GL name goes away: a unit recorded as holding it must bind it afresh on its next use.
	for (uint8_t unit = 0; unit < kNumberOfTextureUnits; ++unit)
	{
		if (theBoundTextures[unit] == handle)
		{
			BindTextureToUnit(TextureHandle(), unit);
		}
	}
	DeleteOpenGLTexture(record);
	// Marking it pending makes the next GetOpenGLTexture decode the file again.
	record.mIsDecodePending = true;
}

bool Quorvel::Graphics::TextureManager::IsTextureLoaded(const TextureHandle& handle) const
{
	if (false == IsLiveHandle(handle))
	{
		return false;
	}
	const qvImplementation::TextureData& record = theTextureCache.GetResource(handle);
	// A texture reads as unloaded while pending, after a failed decode, or while the context is
	// dropped.
	return false == record.mIsDecodePending && 0 != record.mOpenGLTexture;
}

void Quorvel::Graphics::TextureManager::BindTexture(const TextureHandle& handle)
{
	if (handle == theBoundTextures[0])
	{
		return;
	}
	theBoundTextures[0] = handle;
	// The record is set before the lookup. A pending decode inside GetOpenGLTexture restores unit
	// 0 from the record, which then already names this texture.
	glBindTexture(GL_TEXTURE_2D, GetOpenGLTexture(handle));
}

void Quorvel::Graphics::TextureManager::BindTextureToUnit(const TextureHandle& handle, uint8_t textureUnit)
{
	if (textureUnit >= kNumberOfTextureUnits)
	{
		qv_error("qvExternalError: textureUnit out of range.");
		return;
	}
	if (handle == theBoundTextures[textureUnit])
	{
		return;
	}

	// The active unit is switched back to unit 0 afterwards, which is the unit every direct bind
	// in this file assumes.
	glActiveTexture(GL_TEXTURE0 + textureUnit);
	theBoundTextures[textureUnit] = handle;
	// GetOpenGLTexture is evaluated with this unit active. A decode inside it binds unit 0's
	// recorded texture on this unit, and this call then overwrites that binding.
	glBindTexture(GL_TEXTURE_2D, GetOpenGLTexture(handle));
	glActiveTexture(GL_TEXTURE0);
}

uint32_t Quorvel::Graphics::TextureManager::GetOpenGLTexture(const TextureHandle& handle) const
{
	if (false == IsLiveHandle(handle))
	{
		return 0;
	}
	qvImplementation::TextureData& record = theTextureCache.GetResource(handle);
	// While the context is dropped, a pending texture stays pending and 0 is returned.
	if (true == record.mIsDecodePending && false == theIsContextDropped)
	{
		DecodePendingTexture(record, handle);
	}
	return record.mOpenGLTexture;
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::TextureManager::GetTextureWidth(const TextureHandle& handle) const
{
	// For a pending file texture this is the size read from its header.
	return (true == IsLiveHandle(handle)) ? theTextureCache.GetResource(handle).mWidth : 0;
}

Quorvel::Graphics::PixelSpace Quorvel::Graphics::TextureManager::GetTextureHeight(const TextureHandle& handle) const
{
	return (true == IsLiveHandle(handle)) ? theTextureCache.GetResource(handle).mHeight : 0;
}

uint8_t Quorvel::Graphics::TextureManager::GetMinimumAlpha(const TextureHandle& handle) const
{
	// Going through GetOpenGLTexture decodes a pending texture first, so its minimum alpha has
	// been measured; without a GL object the answer is 0.
	if (0 == GetOpenGLTexture(handle))
	{
		return 0;
	}
	return theTextureCache.GetResource(handle).mMinimumAlpha;
}

uint64_t Quorvel::Graphics::TextureManager::ComputeMemoryUsage(void) const
{
	uint64_t total = theExternalTextureMemory;
	theTextureCache.ForEachResource([&total](qvImplementation::TextureData& record, const TextureHandle&) {
		// Every record counts at its stored size, with or without a GL object and without mipmaps;
		// for example, 256 x 256 at 4 bytes counts 262144.
		total += static_cast<uint64_t>(record.mWidth) * record.mHeight * record.mBytesPerPixel;
	});
	return total;
}

bool Quorvel::Graphics::TextureManager::DecodeOnePendingTexture(void)
{
	if (true == theIsContextDropped)
	{
		return false;
	}
	bool isDecoded = false;
	// The walk still visits every record, but the flag lets at most one decode happen per call.
	theTextureCache.ForEachResource([&isDecoded](qvImplementation::TextureData& record, const TextureHandle& handle) {
		if (false == isDecoded && true == record.mIsDecodePending)
		{
			DecodePendingTexture(record, handle);
			isDecoded = true;
		}
	});
	return isDecoded;
}

void Quorvel::Graphics::TextureManager::DestroyGraphicsContext(void)
{
	// The flag is set before names are deleted, so no lookup decodes until CreateGraphicsContext
	// runs.
	theIsContextDropped = true;
	theTextureCache.ForEachResource([](qvImplementation::TextureData& record, const TextureHandle&) {
		DeleteOpenGLTexture(record);
	});
}

void Quorvel::Graphics::TextureManager::CreateGraphicsContext(void)
{
	theIsContextDropped = false;
	// A live blank texture keeps its handle so its holders stay valid; it is refilled through the
	// upload path, which measures a minimum alpha of 255.
	if (true == IsLiveHandle(qvImplementation::BlankTexture))
	{
		qvImplementation::TextureData& record = theTextureCache.GetResource(qvImplementation::BlankTexture);
		DeleteOpenGLTexture(record);
		const std::vector<uint8_t> white(16 * 16 * 4, 0xFF);
		GenerateTextureFromOpenGL(white.data(), record);
	}
	else
	{
		qvImplementation::BlankTexture = CreateBlankTexture(16, 16, TextureFormat::Color);
	}

	theTextureCache.ForEachResource([](qvImplementation::TextureData& record, const TextureHandle& handle) {
		//Every file texture is read again now, a texture still waiting for its first use too: the file may have
		//changed size since its header was read.
		if (false == record.mFileName.empty())
		{
			// The flag is cleared so that a failed reload is not retried on every bind.
			record.mIsDecodePending = false;
			OnReloadTexture(record);
			//The file may have changed size since it was first read.
			qvImplementation::ForgetCachedTextureSize(handle);
		}
	});

	//The GL names behind every unit changed; make the next bind on each unit real.
	for (TextureHandle& bound : theBoundTextures)
	{
		// Empty handles make the first BindTexture on each unit call GL.
		bound = TextureHandle();
	}
}
