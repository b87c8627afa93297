/*
 * Exercises theTextureManager against a live GL context. It covers how pixels are stored
 * (premultiplied, red first), how file textures are shared and reference-counted, which bad inputs
 * are reported, how binds are tracked per unit and undone on destroy, and how textures survive a
 * context being destroyed and created again. File textures read their size from the file header at
 * creation and their pixels at first use, or earlier through DecodeOnePendingTexture. Textures
 * made from pixel data are not made again after a context change. The helpers write PNGs with
 * stb_image_write and read textures back through glGetTexImage, so the checks see what GL actually
 * holds.
 */
#include "support/report_recorder.h"
#include "support/graphics_fixture.h"
#include "support/test_support.h"

#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/implementation/qvi_premultiplied_alpha.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <vector>

using namespace Quorvel::Graphics;

namespace
{
	// Vertical flip is global stb_image_write state, so it is switched off on every call. Row 0 of
	// the vector is then the file's first row. The path is returned so a call can sit inside
	// CreateTextureFromFile.
	std::string WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
	{
		stbi_flip_vertically_on_write(0);
		stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4);
		return path;
	}

	// The buffer is sized from the manager's reported width and height at 4 bytes a texel. The
	// helper binds the texture with glBindTexture directly, on whatever unit is active, behind the
	// manager's own record of bindings.
	std::vector<uint8_t> ReadTexture(const TextureHandle& handle)
	{
		const size_t size = static_cast<size_t>(theTextureManager.GetTextureWidth(handle)) * theTextureManager.GetTextureHeight(handle) * 4;
		std::vector<uint8_t> pixels(size);
		glBindTexture(GL_TEXTURE_2D, theTextureManager.GetOpenGLTexture(handle));
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		return pixels;
	}

	// This queries one unit's 2D binding and then makes unit 0 active again, so callers must not
	// rely on another unit being active.
	GLint BoundOnUnit(int unit)
	{
		glActiveTexture(GL_TEXTURE0 + unit);
		GLint bound = 0;
		glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
		glActiveTexture(GL_TEXTURE0);
		return bound;
	}
}

TEST(TextureManager, PixelsArePremultipliedAndRedComesFirst)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	// PixelColor keeps alpha in the top byte, then red, green and blue. 0x80FF0000 is red 255 at
	// alpha 128, stored premultiplied as 255 * 128 / 255 = 128. 0xFF102030 is opaque, so it keeps
	// 0x10, 0x20, 0x30.
	const PixelColor pixels[2] = { 0x80FF0000, 0xFF102030 };
	const TextureHandle texture = theTextureManager.CreateTextureFromPixelData(pixels, 2, 1);
	const std::vector<uint8_t> stored = ReadTexture(texture);
	const std::vector<uint8_t> expected = { 128, 0, 0, 128, 0x10, 0x20, 0x30, 0xFF };
	EXPECT_EQ(expected, stored);

	uint8_t table[][4] = { { 255, 0, 0, 128 }, { 255, 255, 255, 0 }, { 200, 100, 50, 255 }, { 255, 255, 255, 1 } };
	// Four RGBA texels in one row. Alpha 0 clears the colour, alpha 255 leaves it, and white at
	// alpha 1 becomes 1, 1, 1, 1.
	qvImplementation::PremultiplyAlpha(&table[0][0], 4, 1);
	EXPECT_EQ((std::vector<uint8_t>{ 128, 0, 0, 128, 0, 0, 0, 0, 200, 100, 50, 255, 1, 1, 1, 1 }),
		std::vector<uint8_t>(&table[0][0], &table[0][0] + 16));
}

TEST(TextureManager, FileTexturesAreSharedAndLiveUntilTheLastReference)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const std::string path = WritePng(directory.GetPath() + "two.png", 2, 3, std::vector<uint8_t>(2 * 3 * 4, 0xFF));

	const TextureHandle first = theTextureManager.CreateTextureFromFile(path);
	const TextureHandle second = theTextureManager.CreateTextureFromFile(path);
	// The same path yields the same handle, with one more reference rather than a second texture.
	EXPECT_TRUE(first == second);
	EXPECT_EQ(2, theTextureManager.GetTextureWidth(first));
	EXPECT_EQ(3, theTextureManager.GetTextureHeight(first));
	const uint64_t usage = theTextureManager.ComputeMemoryUsage();

	// The first destroy only drops a reference, so the shared texture still has its GL name.
	theTextureManager.DestroyTexture(first);
	EXPECT_NE(0u, theTextureManager.GetOpenGLTexture(second));
	theTextureManager.DestroyTexture(second);
	EXPECT_EQ(0u, theTextureManager.GetOpenGLTexture(second));
	// The last release frees 2 * 3 * 4 = 24 bytes, four per texel.
	EXPECT_EQ(usage - 2 * 3 * 4, theTextureManager.ComputeMemoryUsage());

	//In-memory files are never shared.
	const std::string bytes = TestSupport::ReadWholeFile(path);
	// Loading from bytes in memory gives each call its own texture even for identical data.
	const TextureHandle a = theTextureManager.CreateTextureFromFileData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
	const TextureHandle b = theTextureManager.CreateTextureFromFileData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
	EXPECT_TRUE(a.IsValid());
	EXPECT_FALSE(a == b);

	// A default handle answers 0 for both sizes.
	EXPECT_EQ(0, theTextureManager.GetTextureWidth(TextureHandle()));
	EXPECT_EQ(0, theTextureManager.GetTextureHeight(TextureHandle()));
}

TEST(TextureManager, BadInputIsReported)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;

	// A missing file is reported at creation, since its header cannot be read to learn the size.
	EXPECT_FALSE(theTextureManager.CreateTextureFromFile("missing.png").IsValid());
	EXPECT_TRUE(errors.Saw("qvExternalError: Texture \"missing.png\" could not be loaded from file."));

	const std::string wide = WritePng(directory.GetPath() + "wide.png", 65536, 1, std::vector<uint8_t>(65536 * 4, 0x80));
	// An image this wide is refused at creation, with a range report naming the file.
	EXPECT_FALSE(theTextureManager.CreateTextureFromFile(wide).IsValid());
	EXPECT_TRUE(errors.Saw("qvError: Expected imageWidth of texture \"" + wide + "\" to be in range: (0 < imageWidth <= 65536), in-precise cast to PixelSpace."));

	const unsigned char garbage[4] = { 1, 2, 3, 4 };
	EXPECT_FALSE(theTextureManager.CreateTextureFromFileData(garbage, sizeof(garbage)).IsValid());
	// The garbage bytes only yield an invalid handle; the null pointer is what gets the pointer
	// report.
	EXPECT_FALSE(theTextureManager.CreateTextureFromFileData(nullptr, 10).IsValid());
	EXPECT_TRUE(errors.Saw("qvExternalError: The fileDataInMemory parameter is expected to be a valid pointer."));

	const PixelColor pixel = 0xFFFFFFFF;
	EXPECT_FALSE(theTextureManager.CreateTextureFromPixelData(&pixel, 0, 1).IsValid());
	EXPECT_TRUE(errors.Saw("qvExternalError: The textureWidth must be greater than 0."));

	// Unit 48 is outside the range this manager accepts.
	theTextureManager.BindTextureToUnit(TextureHandle(), 48);
	EXPECT_TRUE(errors.Saw("qvExternalError: textureUnit out of range."));

	//A handle no texture holds must not reach the cache's slots.
	const size_t before = errors.Messages().size();
	// Destroying a default handle gives exactly one report and leaves the reference counts
	// untouched.
	theTextureManager.DestroyTexture(TextureHandle());
	EXPECT_EQ(before + 1, errors.Messages().size());

	//Destroying once too often is the cache's reference-count report, and changes nothing more.
	const TextureHandle once = theTextureManager.CreateTextureFromPixelData(&pixel, 1, 1);
	theTextureManager.DestroyTexture(once);
	const size_t afterDestroy = errors.Messages().size();
	// The second destroy of the same handle is expected to add exactly the reference-count report.
	theTextureManager.DestroyTexture(once);
	ASSERT_EQ(afterDestroy + 1, errors.Messages().size());
	EXPECT_EQ("qvInternalError: Attempting to decrement reference count of object with 0 references.", errors.Messages().back());
}

TEST(TextureManager, BindingSkipsRepeatsAndDestroyUnbindsEveryUnit)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const PixelColor pixels[4] = { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF };
	const TextureHandle texture = theTextureManager.CreateTextureFromPixelData(pixels, 2, 2);
	const GLuint name = theTextureManager.GetOpenGLTexture(texture);

	theTextureManager.BindTexture(texture);
	// This changes GL's binding without the manager knowing, so its record still names the
	// texture.
	glBindTexture(GL_TEXTURE_2D, 0); //behind the manager's back
	theTextureManager.BindTexture(texture); //skipped: the record says it is bound already
	// Unit 0 still reads 0, proving the manager trusted its record and issued no bind.
	EXPECT_EQ(0, BoundOnUnit(0));
	// Binding an empty handle replaces the record, so the next bind of texture goes to GL.
	theTextureManager.BindTexture(TextureHandle());
	theTextureManager.BindTexture(texture);
	EXPECT_EQ(static_cast<GLint>(name), BoundOnUnit(0));

	//Making another texture binds it directly; a later bind of the recorded one must still be real.
	const TextureHandle other = theTextureManager.CreateTextureFromPixelData(pixels, 2, 2);
	// After creating other, unit 0 holds the recorded texture again. The bind of other must
	// therefore really reach GL.
	EXPECT_EQ(static_cast<GLint>(name), BoundOnUnit(0));
	theTextureManager.BindTexture(other);
	EXPECT_EQ(static_cast<GLint>(theTextureManager.GetOpenGLTexture(other)), BoundOnUnit(0));

	theTextureManager.BindTexture(texture);
	theTextureManager.BindTextureToUnit(texture, 5);
	EXPECT_EQ(static_cast<GLint>(name), BoundOnUnit(5));
	// Destroying the texture clears it from each unit it was bound to, leaves unit 0 active and
	// deletes the GL name.
	theTextureManager.DestroyTexture(texture);
	EXPECT_EQ(0, BoundOnUnit(0));
	EXPECT_EQ(0, BoundOnUnit(5));
	GLint active = 0;
	glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
	EXPECT_EQ(GL_TEXTURE0, active);
	EXPECT_EQ(GL_FALSE, glIsTexture(name));
}

TEST(TextureManager, ContextChangeReloadsFileTexturesUnderTheSameHandle)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	std::vector<uint8_t> rgba(4 * 2 * 4, 0);
	for (size_t index = 0; index < rgba.size(); index += 4)
	{
		rgba[index] = 200;
		rgba[index + 3] = 255;
	}
	const TextureHandle file = theTextureManager.CreateTextureFromFile(WritePng(directory.GetPath() + "red.png", 4, 2, rgba));
	const PixelColor pixel = 0xFFFFFFFF;
	const TextureHandle unnamed = theTextureManager.CreateTextureFromPixelData(&pixel, 1, 1);
	// BlankTexture is a handle the manager provides itself; it must keep its identity across the
	// context change.
	const TextureHandle blank = qvImplementation::BlankTexture;
	ASSERT_TRUE(blank.IsValid());

	//Bound before the change: the new context holds none of it, so the next binds must really happen.
	theTextureManager.BindTexture(file);
	theTextureManager.BindTextureToUnit(file, 5);

	// Every GL name goes with the context, so both handles answer 0.
	theTextureManager.DestroyGraphicsContext();
	EXPECT_EQ(0u, theTextureManager.GetOpenGLTexture(file));
	EXPECT_EQ(0u, theTextureManager.GetOpenGLTexture(unnamed));
	// The file texture is read again from disk under its old handle. The pixel-data texture has
	// nothing to read from and stays at 0.
	theTextureManager.CreateGraphicsContext();

	EXPECT_NE(0u, theTextureManager.GetOpenGLTexture(file));
	EXPECT_EQ(4, theTextureManager.GetTextureWidth(file));
	EXPECT_EQ(2, theTextureManager.GetTextureHeight(file));
	EXPECT_EQ(200, ReadTexture(file)[0]);
	EXPECT_EQ(0u, theTextureManager.GetOpenGLTexture(unnamed));
	EXPECT_TRUE(blank == qvImplementation::BlankTexture);
	EXPECT_EQ(255, ReadTexture(blank)[0]);

	// The bindings recorded before the change refer to the old context, so these binds must reach
	// the new one.
	theTextureManager.BindTextureToUnit(file, 5);
	EXPECT_EQ(static_cast<GLint>(theTextureManager.GetOpenGLTexture(file)), BoundOnUnit(5));
	// Binding BlankTexture first changes unit 0's record, so binding file after it is issued for
	// real.
	theTextureManager.BindTexture(qvImplementation::BlankTexture);
	theTextureManager.BindTexture(file);
	EXPECT_EQ(static_cast<GLint>(theTextureManager.GetOpenGLTexture(file)), BoundOnUnit(0));
}

TEST(TextureManager, MemoryCounterForOutsideTextures)
{
	ReportRecorder errors;
	const uint64_t before = theTextureManager.ComputeMemoryUsage();
	// This counter needs no GL context; it only tracks bytes for textures made outside the
	// manager.
	qvImplementation::IncreaseTextureMemoryUsage(100);
	EXPECT_EQ(before + 100, theTextureManager.ComputeMemoryUsage());
	qvImplementation::DecreaseTextureMemoryUsage(40);
	EXPECT_EQ(before + 60, theTextureManager.ComputeMemoryUsage());
	// Releasing more bytes than are counted is reported.
	qvImplementation::DecreaseTextureMemoryUsage(1000);
	EXPECT_TRUE(errors.Saw("qvInteralError: Expected numberOfBytes to be <= currently used memory."));
}

TEST(TextureManager, BlankDepthTextureHoldsDepthOneAndLeavesTheBoundStateAlone)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const PixelColor pixels[4] = { 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF };
	const TextureHandle bound = theTextureManager.CreateTextureFromPixelData(pixels, 2, 2);
	theTextureManager.BindTexture(bound);
	GLuint frameBuffer = 0;
	glGenFramebuffers(1, &frameBuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
	// A bound framebuffer, a clear depth of 0.25 and a disabled depth mask are caller state that
	// making a depth texture must not disturb.
	glClearDepth(0.25);
	glDepthMask(GL_FALSE);

	const TextureHandle depth = theTextureManager.CreateBlankTexture(33, 17, TextureFormat::Depth);
	ASSERT_TRUE(depth.IsValid());
	EXPECT_EQ(33, theTextureManager.GetTextureWidth(depth));
	EXPECT_EQ(17, theTextureManager.GetTextureHeight(depth));

	//The caller's framebuffer, clear value, depth mask and unit 0 binding are as they were.
	GLint drawFrameBuffer = 0;
	glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFrameBuffer);
	EXPECT_EQ(static_cast<GLint>(frameBuffer), drawFrameBuffer);
	GLfloat clearDepth = 0.0f;
	glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
	EXPECT_FLOAT_EQ(0.25f, clearDepth);
	GLboolean depthMask = GL_TRUE;
	glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
	EXPECT_EQ(GL_FALSE, depthMask);
	EXPECT_EQ(static_cast<GLint>(theTextureManager.GetOpenGLTexture(bound)), BoundOnUnit(0));
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glDeleteFramebuffers(1, &frameBuffer);
	glDepthMask(GL_TRUE);

	//Every texel is depth 1, as a filled client-side copy used to give.
	std::vector<uint16_t> texels(33 * 17, 0);
	glBindTexture(GL_TEXTURE_2D, theTextureManager.GetOpenGLTexture(depth));
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	// Depth is read back as 16-bit unsigned values, where a depth of 1.0 is 0xFFFF.
	glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, texels.data());
	size_t notOne = 0;
	for (const uint16_t texel : texels)
	{
		notOne += (0xFFFF != texel) ? 1 : 0;
	}
	EXPECT_EQ(0u, notOne);
	theTextureManager.DestroyTexture(depth);
	theTextureManager.DestroyTexture(bound);
}

TEST(TextureManager, FileTexturesAreDecodedWhenFirstUsed)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	ReportRecorder errors;
	std::vector<uint8_t> red(3 * 2 * 4, 0);
	std::vector<uint8_t> blue(3 * 2 * 4, 0);
	for (size_t index = 0; index < red.size(); index += 4)
	{
		red[index] = 200;
		red[index + 3] = 255;
		blue[index + 2] = 150;
		blue[index + 3] = 255;
	}

	//The size is known at once, from the file's header; the pixels are the file's when the texture is first bound.
	const std::string path = WritePng(directory.GetPath() + "late.png", 3, 2, red);
	// At this point the file holds red, and only its header has been read.
	const TextureHandle file = theTextureManager.CreateTextureFromFile(path);
	ASSERT_TRUE(file.IsValid());
	EXPECT_EQ(3, theTextureManager.GetTextureWidth(file));
	EXPECT_EQ(2, theTextureManager.GetTextureHeight(file));
	// The file is rewritten as blue before the first bind, so blue in the texture proves the
	// pixels were read at that bind.
	WritePng(path, 3, 2, blue);
	theTextureManager.BindTexture(file);
	EXPECT_NE(0, BoundOnUnit(0));
	EXPECT_EQ(static_cast<GLint>(theTextureManager.GetOpenGLTexture(file)), BoundOnUnit(0));
	const std::vector<uint8_t> texels = ReadTexture(file);
	EXPECT_EQ(0, texels[0]);
	EXPECT_EQ(150, texels[2]);

	//Once made, the texture stays as it is: a later change of the file is not read again.
	WritePng(path, 3, 2, red);
	// After the rewrite back to red, the texture still holds the blue it was first made from.
	EXPECT_EQ(150, ReadTexture(file)[2]);
	EXPECT_TRUE(errors.Messages().empty());

	//A file gone by its first use is reported then, and the texture has no GL object.
	const std::string gone = WritePng(directory.GetPath() + "gone.png", 2, 2, std::vector<uint8_t>(2 * 2 * 4, 0xFF));
	const TextureHandle lost = theTextureManager.CreateTextureFromFile(gone);
	ASSERT_TRUE(lost.IsValid());
	// The file is deleted before first use; asking for the GL name then tries the read, reports it
	// and answers 0.
	std::remove(gone.c_str());
	EXPECT_EQ(0u, theTextureManager.GetOpenGLTexture(lost));
	EXPECT_TRUE(errors.Saw("qvExternalError: Texture \"" + gone + "\" could not be loaded from file."));
	theTextureManager.DestroyTexture(lost);
	theTextureManager.DestroyTexture(file);

	//Idle frames can decode waiting textures ahead of their first use, one a call, until none waits.
	const std::string earlyPath = WritePng(directory.GetPath() + "early.png", 3, 2, red);
	const TextureHandle early = theTextureManager.CreateTextureFromFile(earlyPath);
	int decoded = 0;
	// Each call decodes at most one waiting texture and returns true while one was decoded. The
	// cap of 1000 keeps the loop from running forever.
	while (true == theTextureManager.DecodeOnePendingTexture() && decoded < 1000)
	{
		++decoded;
	}
	EXPECT_GE(decoded, 1);
	EXPECT_FALSE(theTextureManager.DecodeOnePendingTexture());
	// The texture was already decoded as red, so this blue rewrite must not show.
	WritePng(earlyPath, 3, 2, blue);
	EXPECT_EQ(200, ReadTexture(early)[0]) << "decoded when asked, not at its first use";
	theTextureManager.DestroyTexture(early);

	//Not yet used when the context goes: the next context reads it with the rest.
	const TextureHandle waiting = theTextureManager.CreateTextureFromFile(path);
	// This handle is created but never bound before the context goes.
	theTextureManager.DestroyGraphicsContext();
	EXPECT_EQ(0u, theTextureManager.GetOpenGLTexture(waiting));
	theTextureManager.CreateGraphicsContext();
	EXPECT_NE(0u, theTextureManager.GetOpenGLTexture(waiting));
	// The path last held red, written after the blue check, so the new context's read gives red
	// 200.
	EXPECT_EQ(200, ReadTexture(waiting)[0]);
	theTextureManager.DestroyTexture(waiting);
}

TEST(TextureManager, BlankColourTextureIsWhiteAndLeavesTheBoundStateAlone)
{
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	GLuint frameBuffer = 0;
	glGenFramebuffers(1, &frameBuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
	// A clear colour and a partial colour mask are set so the check can see whether making the
	// blank texture changed them.
	glClearColor(0.25f, 0.5f, 0.75f, 0.0f);
	glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);

	const TextureHandle blank = theTextureManager.CreateBlankTexture(37, 19, TextureFormat::Color);
	ASSERT_TRUE(blank.IsValid());

	GLint drawFrameBuffer = 0;
	glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFrameBuffer);
	EXPECT_EQ(static_cast<GLint>(frameBuffer), drawFrameBuffer);
	GLfloat clearColor[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
	glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
	EXPECT_FLOAT_EQ(0.5f, clearColor[1]);
	GLboolean colorMask[4] = { GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE };
	glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
	EXPECT_EQ(GL_FALSE, colorMask[1]);
	EXPECT_EQ(GL_FALSE, colorMask[3]);
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	glDeleteFramebuffers(1, &frameBuffer);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

	//Every byte opaque white, as a filled client-side copy used to give.
	const std::vector<uint8_t> texels = ReadTexture(blank);
	size_t notWhite = 0;
	for (const uint8_t texel : texels)
	{
		notWhite += (0xFF != texel) ? 1 : 0;
	}
	EXPECT_EQ(0u, notWhite);
	theTextureManager.DestroyTexture(blank);
}

TEST(TextureManager, MinimumAlphaComesFromThePixelsTheTextureWasMadeFrom)
{
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(16, 16, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const PixelColor opaque[2] = { 0xFF000000, 0xFFFFFFFF };
	const PixelColor faint[3] = { 0xFF102030, 0x3F102030, 0xC0FFFFFF };
	std::vector<uint8_t> rgba(4 * 2 * 4, 255);
	// Byte 4 * 5 + 3 = 23 is the alpha of texel 5, row 1 column 1 of the 4x2 image. It is the only
	// one below 255.
	rgba[4 * 5 + 3] = 0x21;
	const std::string path = WritePng(directory.GetPath() + "holed.png", 4, 2, rgba);

	// Render target storage and an invalid handle both report 0, since neither has pixels it was
	// made from.
	const struct
	{
		TextureHandle texture;
		uint8_t minimum;
		const char* what;
	} cases[] = {
		{ theTextureManager.CreateTextureFromPixelData(opaque, 2, 1), 0xFF, "opaque pixels" },
		{ theTextureManager.CreateTextureFromPixelData(faint, 3, 1), 0x3F, "the faintest pixel" },
		{ theTextureManager.CreateTextureFromFile(path), 0x21, "a file texture, decoded when asked" },
		{ theTextureManager.CreateBlankTexture(4, 4, TextureFormat::Color), 0, "storage a render target draws into" },
		{ TextureHandle::InvalidHandle(), 0, "no texture" },
	};
	for (const auto& entry : cases)
	{
		EXPECT_EQ(entry.minimum, theTextureManager.GetMinimumAlpha(entry.texture)) << entry.what;
	}

	//Made again from its file after a change of context: the same figure, not one left from the old pixels.
	theTextureManager.DestroyGraphicsContext();
	// Without a context the file texture has no GL object, so 0 is returned.
	EXPECT_EQ(0, theTextureManager.GetMinimumAlpha(cases[2].texture)) << "no GL texture, nothing known";
	theTextureManager.CreateGraphicsContext();
	// After the context is made again, the texture is decoded afresh and gives 0x21 once more.
	EXPECT_EQ(0x21, theTextureManager.GetMinimumAlpha(cases[2].texture));
	for (const auto& entry : cases)
	{
		// The invalid handle is skipped, since destroying it would add a report.
		if (true == entry.texture.IsValid())
		{
			theTextureManager.DestroyTexture(entry.texture);
		}
	}
}
