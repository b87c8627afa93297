/*
 * Keeps the GL objects of each cube render target behind a hidden implementation, with a
 * process-wide list of live targets so that every target's objects can be released and made again
 * around a change of GL context. The constructor registers the target and makes its cube textures
 * and framebuffer. Drawing runs BindRenderTarget, then BindFace for each face drawn, then
 * UnbindRenderTarget, which builds colour mipmaps and marks the target rendered. Remaking the
 * objects clears that mark. The bind calls report misuse through the bound flag and return without
 * touching GL.
 */
#include "pyl/pyl_cube_render_target.h"

#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_texture_manager.h"

#include <GL/glew.h>

#include <algorithm>
#include <string>
#include <vector>

struct Pyrelith::CubeRenderTarget::Implementation
{
	CubeRenderTarget* mOwner = nullptr;
	std::unique_ptr<uint8_t[]> mKeptPixels; //never filled: keeping pixels is not implemented
	uint16_t mSize = 0;
	// One of kColor, kDepth or kColorAndDepth; any other value makes neither texture in
	// CreateObjects.
	uint32_t mType = 0;
	GLuint mRenderBuffer = 0; //never made, deleted with the others
	// 0 means not made: the GL calls that use these names check for 0 first, and DestroyObjects
	// sets them back to 0.
	GLuint mFramebuffer = 0;
	GLuint mColorTexture = 0;
	GLuint mDepthTexture = 0;
	// Set by UnbindRenderTarget and cleared whenever the objects are made or released, since their
	// content is lost then.
	bool mIsRendered = false;
	bool mIsBound = false;
	bool mIsKeepingPixels = false;

	void CreateObjects(void);
	void DestroyObjects(void);
};

namespace
{
	const std::string kCreateReason = "pyl Cube Render Target Create";

	// A function-local static, so the list exists before any target registers. It holds raw
	// pointers: each target adds itself in its constructor and removes itself in its destructor.
	std::vector<Pyrelith::CubeRenderTarget*>& LiveTargets(void)
	{
		static std::vector<Pyrelith::CubeRenderTarget*> theTargets;
		return theTargets;
	}

	// bytesPerTexel times size squared; for size 256 and 24 bytes this is 24 x 65536 = 1572864.
	// CreateObjects and DestroyObjects pass the same arguments, so the memory counter returns to
	// where it was.
	uint32_t FaceBytes(uint16_t size, uint32_t bytesPerTexel)
	{
		return bytesPerTexel * static_cast<uint32_t>(size) * static_cast<uint32_t>(size);
	}

	// Leaves the new texture bound to GL_TEXTURE_CUBE_MAP for the caller to unbind. All six faces
	// get storage of the same size but no data, in GL's consecutive face order from
	// GL_TEXTURE_CUBE_MAP_POSITIVE_X.
	void MakeCubeTexture(GLuint& texture, GLint minification, GLint internalFormat, GLenum format, uint16_t size)
	{
		glGenTextures(1, &texture);
		glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
		glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, minification);
		glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
		glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
		for (GLenum face = 0; face < 6; ++face)
		{
			glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, internalFormat, size, size, 0, format, GL_UNSIGNED_BYTE, nullptr);
		}
	}
}

void Pyrelith::CubeRenderTarget::Implementation::CreateObjects(void)
{
	if (true == qvImplementation::Renderer::IsLegacyOpenGL())
	{
		qv_error("pylInternalError: CubeRenderTarget not supported or implemented in Legacy OpenGL.");
		return;
	}

	// New objects hold no content, so the target must be drawn again before it is sampled.
	mIsRendered = false;
	// This is global GL state rather than texture state: it filters across face edges for every
	// cube map sampled afterwards.
	glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
	if (kColor == mType || kColorAndDepth == mType)
	{
		// Trilinear minification reads the mip levels that UnbindRenderTarget generates after
		// drawing.
		MakeCubeTexture(mColorTexture, GL_LINEAR_MIPMAP_LINEAR, GL_RGBA8, GL_RGBA, mSize);
		qvImplementation::IncreaseTextureMemoryUsage(FaceBytes(mSize, 24));
	}
	if (kDepth == mType || kColorAndDepth == mType)
	{
		MakeCubeTexture(mDepthTexture, GL_LINEAR, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, mSize);
		qvImplementation::IncreaseTextureMemoryUsage(FaceBytes(mSize, 12));
	}
	glBindTexture(GL_TEXTURE_CUBE_MAP, 0);

	glGenFramebuffers(1, &mFramebuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
	// glFramebufferTexture attaches the whole cube as a layered attachment, so the completeness
	// check sees real attachments; BindFace later replaces them one face at a time.
	if (0 != mColorTexture)
	{
		glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, mColorTexture, 0);
	}
	if (0 != mDepthTexture)
	{
		glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, mDepthTexture, 0);
	}
	const GLenum drawBuffers[1] = { GL_COLOR_ATTACHMENT0 };
	glDrawBuffers(1, drawBuffers);
	glReadBuffer(GL_COLOR_ATTACHMENT0);
	if (GL_FRAMEBUFFER_COMPLETE != glCheckFramebufferStatus(GL_FRAMEBUFFER))
	{
		qv_error("qvError: RenderTarget FrameBuffer was not used, won't work.");
	}
	// Leaves the default framebuffer bound, so making a target does not redirect later drawing.
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	qvImplementation::Renderer::ClearOpenGLErrors(kCreateReason);
}

void Pyrelith::CubeRenderTarget::Implementation::DestroyObjects(void)
{
	// Without a renderer no GL call can be made; the names and the memory counter are left as they
	// are.
	if (false == qvImplementation::Renderer::IsRendererAvailable())
	{
		return;
	}
	if (0 != mColorTexture)
	{
		glDeleteTextures(1, &mColorTexture);
		qvImplementation::DecreaseTextureMemoryUsage(FaceBytes(mSize, 24));
	}
	if (0 != mDepthTexture)
	{
		glDeleteTextures(1, &mDepthTexture);
		qvImplementation::DecreaseTextureMemoryUsage(FaceBytes(mSize, 12));
	}
	if (0 != mRenderBuffer)
	{
		glDeleteRenderbuffers(1, &mRenderBuffer);
	}
	if (0 != mFramebuffer)
	{
		glDeleteFramebuffers(1, &mFramebuffer);
	}
	// Zeroed so that a second call does nothing and CreateObjects starts from empty names.
	mColorTexture = 0;
	mDepthTexture = 0;
	mRenderBuffer = 0;
	mFramebuffer = 0;
	mIsRendered = false;
}

//--------------------------------------------------------------------------------------------------------------------//

Pyrelith::CubeRenderTarget::CubeRenderTarget(const EnvironmentMapSettings& settings, const uint32_t& type) :
	mImplementation(new Implementation())
{
	mImplementation->mOwner = this;
	GLint maximumSize = 0;
	// The limit is read from GL, so a context must be current. A size at or above it is reported;
	// with a limit of 16384, 16383 is the largest size not reported.
	glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maximumSize);
	qv_error_if(static_cast<GLint>(settings.mSize) >= maximumSize, "qvExternalError: Expected size to be less than max render buffer size.");
	mImplementation->mSize = settings.mSize;
	mImplementation->mType = type;
	LiveTargets().push_back(this);
	mImplementation->CreateObjects();
}

Pyrelith::CubeRenderTarget::~CubeRenderTarget(void)
{
	// The GL objects are released while the target is still listed; removing it afterwards keeps
	// context changes from reaching freed memory.
	mImplementation->DestroyObjects();
	std::vector<CubeRenderTarget*>& targets = LiveTargets();
	targets.erase(std::remove(targets.begin(), targets.end(), this), targets.end());
	mImplementation->mKeptPixels.reset();
}

//--------------------------------------------------------------------------------------------------------------------//

void Pyrelith::CubeRenderTarget::BindRenderTarget(void)
{
	// A second bind without an unbind is reported and ignored, and the first bind stays in effect.
	if (true == mImplementation->mIsBound)
	{
		qv_error("pylExternalError: CubeRenderTarget is already bound for rendering.");
		return;
	}
	mImplementation->mIsBound = true;
	glBindFramebuffer(GL_FRAMEBUFFER, mImplementation->mFramebuffer);
	glViewport(0, 0, mImplementation->mSize, mImplementation->mSize);
	glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// face runs from 0 to 5 in GL order from positive X (+X, -X, +Y, -Y, +Z, -Z), so face 3 is
// negative Y; the value is not checked. Only the textures that exist are reattached.
void Pyrelith::CubeRenderTarget::BindFace(uint32_t face)
{
	if (false == mImplementation->mIsBound)
	{
		qv_error("pylExternalError: CubeRenderTarget is not yet bound for rendering, call BindRenderTarget() first.");
		return;
	}
	if (0 != mImplementation->mColorTexture)
	{
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
			mImplementation->mColorTexture, 0);
	}
	if (0 != mImplementation->mDepthTexture)
	{
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
			mImplementation->mDepthTexture, 0);
	}
}

void Pyrelith::CubeRenderTarget::UnbindRenderTarget(void)
{
	if (false == mImplementation->mIsBound)
	{
		qv_error("pylExternalError: CubeRenderTarget is not yet bound for rendering, call BindRenderTarget() first.");
		return;
	}
	if (true == mImplementation->mIsKeepingPixels)
	{
		qv_error("pylInternalError: Not Yet Implemented, need to hold more pixel data and implement LoadDataIntoTexture().");
		return;
	}
	if (0 != mImplementation->mColorTexture)
	{
		glBindTexture(GL_TEXTURE_CUBE_MAP, mImplementation->mColorTexture);
		glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
	}
	glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	mImplementation->mIsBound = false;
	mImplementation->mIsRendered = true;
	// Restores the viewport to the screen size, not to whatever viewport was set before
	// BindRenderTarget.
	glViewport(0, 0, Quorvel::Graphics::ScreenWidth(), Quorvel::Graphics::ScreenHeight());
	mImplementation->mKeptPixels.reset();
}

bool Pyrelith::CubeRenderTarget::IsRendered(void) const
{
	return mImplementation->mIsRendered;
}

uint16_t Pyrelith::CubeRenderTarget::GetWidth(void) const
{
	return mImplementation->mSize;
}

uint16_t Pyrelith::CubeRenderTarget::GetHeight(void) const
{
	return mImplementation->mSize;
}

uint32_t Pyrelith::CubeRenderTarget::GetColorTexture(void) const
{
	return mImplementation->mColorTexture;
}

uint32_t Pyrelith::CubeRenderTarget::GetDepthTexture(void) const
{
	return mImplementation->mDepthTexture;
}

void Pyrelith::CubeRenderTarget::BindColorTexture(bool bind, uint8_t textureUnit)
{
	// Both checks only report; the bind below still runs, and binds name 0 when the texture was
	// never made.
	if (kDepth == mImplementation->mType)
	{
		qv_error("pylExternalError: Cannot bind color texture as it was not created.");
	}
	if (0 == mImplementation->mColorTexture)
	{
		qv_error("pylInternalError: CubeRenderTarget Color texture not created as it should be.");
	}
	glActiveTexture(GL_TEXTURE0 + textureUnit);
	glBindTexture(GL_TEXTURE_CUBE_MAP, (true == bind) ? mImplementation->mColorTexture : 0);
	glActiveTexture(GL_TEXTURE0);
}

void Pyrelith::CubeRenderTarget::BindDepthTexture(bool bind, uint8_t textureUnit)
{
	if (kColor == mImplementation->mType)
	{
		qv_error("qvExternalError: Cannot bind depth texture as it was not created.");
	}
	if (0 == mImplementation->mDepthTexture)
	{
		qv_error("pylInternalError: CubeRenderTarget Depth texture not created as it should be.");
	}
	glActiveTexture(GL_TEXTURE0 + textureUnit);
	glBindTexture(GL_TEXTURE_CUBE_MAP, (true == bind) ? mImplementation->mDepthTexture : 0);
	glActiveTexture(GL_TEXTURE0);
}

void Pyrelith::CubeRenderTarget::SetKeepPixelData(bool keepPixelData)
{
	qv_error_if(true == keepPixelData, "pylInternalError: This is not fully implemented or tested.");
	mImplementation->mIsKeepingPixels = keepPixelData;
	if (false == keepPixelData)
	{
		mImplementation->mKeptPixels.reset();
	}
}

// Called once a new GL context exists: every listed target gets fresh objects and reads as not
// rendered.
void Pyrelith::CubeRenderTarget::CreateGraphicsContext(void)
{
	for (CubeRenderTarget* target : LiveTargets())
	{
		qv_error_if(true == target->mImplementation->mIsKeepingPixels,
			"pylInternalError: Not Yet Implemented, need to hold a lot more pixel data.");
		target->mImplementation->CreateObjects();
	}
}

// Each target stays listed and keeps its size and type, so CreateGraphicsContext can make its
// objects again.
void Pyrelith::CubeRenderTarget::DestroyGraphicsContext(void)
{
	for (CubeRenderTarget* target : LiveTargets())
	{
		target->mImplementation->DestroyObjects();
	}
}
