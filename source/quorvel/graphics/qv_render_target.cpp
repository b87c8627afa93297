/*
 * Wraps an OpenGL framebuffer object whose colour and depth end up in textures from the texture
 * manager. Every live target is kept in a list, so the whole set can be torn down and rebuilt when
 * the graphics context is lost. Each RenderTarget owns one RenderTargetImplementation, which holds
 * the GL names, the texture handles, the size and an optional copy of the pixels. A frame is drawn
 * between BeginRender and EndRender. When pixel keeping is on, EndRender reads the results back,
 * and CreateGraphicsContext later uploads that copy into the new textures.
 */
#include "quorvel/graphics/qv_render_target.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/graphics/implementation/qvi_premultiplied_alpha.h"

#include <GL/glew.h>

#include <list>

namespace qvImplementation
{
	class RenderTargetImplementation
	{
	public:
		RenderTargetImplementation(Quorvel::Graphics::RenderTarget* owner, Quorvel::Graphics::PixelSpace width,
			Quorvel::Graphics::PixelSpace height, Quorvel::Graphics::RenderTargetType type) :
			mOwner(owner),
			mColorPixels(nullptr), mDepthPixels(nullptr), mWidth(width), mHeight(height), mType(type),
			mDepthRenderBuffer(0), mFrameBuffer(0), mIsColorUploaded(false), mIsDepthUploaded(false),
			mKeepPixelData(false), mMipmapsEnabled(false)
		{
		}

		~RenderTargetImplementation(void)
		{
			FreePixels();
		}

		bool HasColorTexture(void) const { return Quorvel::Graphics::RenderTargetType::Depth != mType; }
		bool HasDepthTexture(void) const { return Quorvel::Graphics::RenderTargetType::Color != mType; }

		void FreePixels(void)
		{
			delete[] mColorPixels;
			delete[] mDepthPixels;
			mColorPixels = nullptr;
			mDepthPixels = nullptr;
		}

		void BuildFrameBuffer(void);
		void DropOpenGLObjects(void);
		void UploadPixelsBack(void);
		void ApplyFilter(void);

		Quorvel::Graphics::RenderTarget* mOwner; //not owned: the target owns this
		// These copies are filled by EndRender only while mKeepPixelData is set: 4 bytes per pixel
		// for colour, 2 allocated for depth. Otherwise they are null.
		uint8_t* mColorPixels;
		uint8_t* mDepthPixels;
		Quorvel::Graphics::PixelSpace mWidth;
		Quorvel::Graphics::PixelSpace mHeight;
		Quorvel::Graphics::RenderTargetType mType;
		// Only a Color target creates a depth renderbuffer; this is 0 when there is none.
		GLuint mDepthRenderBuffer;
		GLuint mFrameBuffer;
		Quorvel::Graphics::TextureHandle mColorTexture;
		Quorvel::Graphics::TextureHandle mDepthTexture;
		// Set by UploadPixelsBack, cleared whenever the GL objects are built or dropped, and read
		// by IsPixelDataUploaded.
		bool mIsColorUploaded;
		bool mIsDepthUploaded;
		bool mKeepPixelData;
		bool mMipmapsEnabled;
	};
}

namespace
{
	// Each constructed target stays registered here until its destructor runs; the static context
	// functions walk this list.
	std::list<qvImplementation::RenderTargetImplementation*> theRenderTargets;

	using Quorvel::Graphics::TextureFormat;
	using Quorvel::Graphics::TextureHandle;
	using Quorvel::Graphics::theTextureManager;
}

void qvImplementation::RenderTargetImplementation::BuildFrameBuffer(void)
{
	// On the legacy path no framebuffer is created, so the GL names stay 0 and the handles stay
	// invalid.
	if (true == Renderer::IsLegacyOpenGL())
	{
		qv_error("qvInternalError: RenderTarget not supported or implemented in Legacy OpenGL.");
		return;
	}

	glGenFramebuffers(1, &mFrameBuffer);
	glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
	// A newly built framebuffer holds no uploaded data yet.
	mIsColorUploaded = false;
	mIsDepthUploaded = false;

	if (true == HasColorTexture())
	{
		mColorTexture = theTextureManager.CreateBlankTexture(mWidth, mHeight, TextureFormat::Color);
		Quorvel::Core::Debug::Log("Created RenderTarget [color] texture: %d\n", static_cast<int>(mColorTexture.GetIndex()));
	}

	// A Color target gets its depth as a renderbuffer, which cannot be sampled; the other two
	// types get a depth texture, which can.
	if (Quorvel::Graphics::RenderTargetType::Color == mType)
	{
		glGenRenderbuffers(1, &mDepthRenderBuffer);
		glBindRenderbuffer(GL_RENDERBUFFER, mDepthRenderBuffer);
		glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT, mWidth, mHeight);
		glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepthRenderBuffer);
		glBindRenderbuffer(GL_RENDERBUFFER, 0);
	}
	else
	{
		mDepthTexture = theTextureManager.CreateBlankTexture(mWidth, mHeight, TextureFormat::Depth);
		Quorvel::Core::Debug::Log("Created RenderTarget [depth] texture: %d\n", static_cast<int>(mDepthTexture.GetIndex()));
		const GLuint depthName = theTextureManager.GetOpenGLTexture(mDepthTexture);
		theTextureManager.BindTexture(mDepthTexture);
		glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_STENCIL_TEXTURE_MODE, GL_DEPTH_COMPONENT);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthName, 0);
		if (Quorvel::Graphics::RenderTargetType::Depth == mType)
		{
			// With no colour attachment, the draw and read buffers are set to none so that the
			// framebuffer can be complete.
			glDrawBuffers(0, nullptr);
			glReadBuffer(GL_NONE);
		}
	}

	if (true == HasColorTexture())
	{
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, theTextureManager.GetOpenGLTexture(mColorTexture), 0);
	}

	// This is only reported; the framebuffer is unbound either way.
	qv_error_if(GL_FRAMEBUFFER_COMPLETE != glCheckFramebufferStatus(GL_FRAMEBUFFER), "qvError: RenderTarget FrameBuffer was not used, won't work.");
	glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void qvImplementation::RenderTargetImplementation::DropOpenGLObjects(void)
{
	// Without a renderer the GL calls are skipped, but the upload flags are still cleared.
	// glDelete* ignores the name 0, so targets without a renderbuffer go through this path too.
	if (true == Renderer::IsRendererAvailable())
	{
		if (true == mColorTexture.IsValid())
		{
			theTextureManager.DestroyTexture(mColorTexture);
			mColorTexture = TextureHandle();
		}
		if (true == mDepthTexture.IsValid())
		{
			theTextureManager.DestroyTexture(mDepthTexture);
			mDepthTexture = TextureHandle();
		}
		glDeleteRenderbuffers(1, &mDepthRenderBuffer);
		glDeleteFramebuffers(1, &mFrameBuffer);
		mDepthRenderBuffer = 0;
		mFrameBuffer = 0;
	}
	mIsColorUploaded = false;
	mIsDepthUploaded = false;
}

void qvImplementation::RenderTargetImplementation::ApplyFilter(void)
{
	// Acts on whatever texture is bound to GL_TEXTURE_2D, so callers bind the texture first. With
	// mipmaps on, the chain is regenerated from level 0 on every call.
	if (true == mMipmapsEnabled)
	{
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glGenerateMipmap(GL_TEXTURE_2D);
	}
	else
	{
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
	}
}

void qvImplementation::RenderTargetImplementation::UploadPixelsBack(void)
{
	if (true == HasColorTexture())
	{
		qv_error_if(false == mColorTexture.IsValid(), "qvInternalError: Expected to have a valid target for color texture.");
		qv_error_if(nullptr == mColorPixels, "qvInternalError: Expected to have a valid pixel data for color texture.");
		if (true == mColorTexture.IsValid() && nullptr != mColorPixels)
		{
			theTextureManager.BindTexture(mColorTexture);
			// Replaces the texture's storage with the kept pixels as RGBA8.
			glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, mColorPixels);
			mIsColorUploaded = true;
			ApplyFilter();
		}
	}

	if (true == HasDepthTexture())
	{
		qv_error_if(false == mDepthTexture.IsValid(), "qvInternalError: Expected to have a valid target for depth texture.");
		qv_error_if(nullptr == mDepthPixels, "qvInternalError: Expected to have a valid pixel data for depth texture.");
		if (true == mDepthTexture.IsValid() && nullptr != mDepthPixels)
		{
			theTextureManager.BindTexture(mDepthTexture);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, mWidth, mHeight, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, mDepthPixels);
			mIsDepthUploaded = true;
			ApplyFilter();
		}
	}

	// Binding an empty handle leaves no texture bound afterwards.
	theTextureManager.BindTexture(TextureHandle());
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Graphics::RenderTarget::RenderTarget(const PixelSpace& width, const PixelSpace& height, const RenderTargetType& type) :
	mImplementation(new qvImplementation::RenderTargetImplementation(this, width, height, type))
{
	// The size is checked against the renderbuffer limit, but only reported; the target is still
	// registered and built.
	GLint maximumSize = 0;
	glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maximumSize);
	qv_error_if(static_cast<GLint>(width) >= maximumSize, "qvExternalError: Expected width to be less than max render buffer size.");
	qv_error_if(static_cast<GLint>(height) >= maximumSize, "qvExternalError: Expected height to be less than max render buffer size.");

	theRenderTargets.push_back(mImplementation);
	mImplementation->BuildFrameBuffer();
}

Quorvel::Graphics::RenderTarget::~RenderTarget(void)
{
	mImplementation->DropOpenGLObjects();
	theRenderTargets.remove(mImplementation);
	delete mImplementation;
}

void Quorvel::Graphics::RenderTarget::BeginRender(void)
{
	//A target drawn inside a tracked 2D pass draws elsewhere, in its own pixels.
	qvImplementation::Renderer::NoteUntrackedDraw();
	// Clears to white with zero alpha, so pixels nothing draws on stay transparent.
	glBindFramebuffer(GL_FRAMEBUFFER, mImplementation->mFrameBuffer);
	glViewport(0, 0, mImplementation->mWidth, mImplementation->mHeight);
	glClearColor(1.0f, 1.0f, 1.0f, 0.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Quorvel::Graphics::RenderTarget::EndRender(void)
{
	qvImplementation::RenderTargetImplementation& target = *mImplementation;
	// For example, 256 by 128 is 32768 pixels: 131072 bytes for colour and 65536 allocated for
	// depth.
	const size_t pixelCount = static_cast<size_t>(target.mWidth) * static_cast<size_t>(target.mHeight);
	// The read-back runs while this framebuffer is still bound, so glReadPixels takes the target's
	// pixels, not the screen's.
	if (true == target.mKeepPixelData)
	{
		if (true == target.HasDepthTexture())
		{
			delete[] target.mDepthPixels;
			target.mDepthPixels = new uint8_t[pixelCount * 2];
			glPixelStorei(GL_PACK_ALIGNMENT, 1);
			glReadPixels(0, 0, target.mWidth, target.mHeight, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, target.mDepthPixels);
		}
		if (true == target.HasColorTexture())
		{
			delete[] target.mColorPixels;
			target.mColorPixels = new uint8_t[pixelCount * 4];
			glPixelStorei(GL_PACK_ALIGNMENT, 4);
			glReadPixels(0, 0, target.mWidth, target.mHeight, GL_RGBA, GL_UNSIGNED_BYTE, target.mColorPixels);
			// The colour copy goes through PremultiplyAlpha before it is uploaded back and kept.
			qvImplementation::PremultiplyAlpha(target.mColorPixels, target.mWidth, target.mHeight);
		}
		target.UploadPixelsBack();
	}
	else
	{
		// Without a copy, each texture the target has only gets its filter set, and its mipmaps
		// rebuilt when they are enabled.
		if (true == target.mColorTexture.IsValid())
		{
			theTextureManager.BindTexture(target.mColorTexture);
			target.ApplyFilter();
		}
		if (true == target.mDepthTexture.IsValid())
		{
			theTextureManager.BindTexture(target.mDepthTexture);
			target.ApplyFilter();
		}
	}

	glBindFramebuffer(GL_FRAMEBUFFER, 0);
	// Restores the full-screen viewport from ScreenWidth and ScreenHeight.
	glViewport(0, 0, ScreenWidth(), ScreenHeight());

	// Any copy still left over is freed when keeping is off.
	if (false == target.mKeepPixelData)
	{
		target.FreePixels();
	}
}

Quorvel::Graphics::TextureHandle Quorvel::Graphics::RenderTarget::GetColorTexture(void) const { return mImplementation->mColorTexture; }
Quorvel::Graphics::TextureHandle Quorvel::Graphics::RenderTarget::GetDepthTexture(void) const { return mImplementation->mDepthTexture; }
Quorvel::Graphics::PixelSpace Quorvel::Graphics::RenderTarget::GetWidth(void) const { return mImplementation->mWidth; }
Quorvel::Graphics::PixelSpace Quorvel::Graphics::RenderTarget::GetHeight(void) const { return mImplementation->mHeight; }

float Quorvel::Graphics::RenderTarget::GetAspectRatio(void) const
{
	// Width over height: 256 by 128 gives 2.
	return static_cast<float>(mImplementation->mWidth) / static_cast<float>(mImplementation->mHeight);
}

void Quorvel::Graphics::RenderTarget::SetKeepPixelData(bool keepPixelData)
{
	mImplementation->mKeepPixelData = keepPixelData;
	// Turning keeping off frees the copy at once. Turning it on keeps nothing until the next
	// EndRender.
	if (false == keepPixelData)
	{
		mImplementation->FreePixels();
	}
}

void Quorvel::Graphics::RenderTarget::SetMipmapsEnabled(bool mipmapsEnabled)
{
	mImplementation->mMipmapsEnabled = mipmapsEnabled;
}

bool Quorvel::Graphics::RenderTarget::IsPixelDataUploaded(void) const
{
	// ColorAndDepth needs both flags. The final return is reached only for a value outside the
	// enum.
	switch (mImplementation->mType)
	{
	case RenderTargetType::Color: return mImplementation->mIsColorUploaded;
	case RenderTargetType::Depth: return mImplementation->mIsDepthUploaded;
	case RenderTargetType::ColorAndDepth: return mImplementation->mIsColorUploaded && mImplementation->mIsDepthUploaded;
	}
	return true;
}

void Quorvel::Graphics::RenderTarget::DestroyGraphicsContext(void)
{
	// The targets stay registered and only their GL objects and textures go, so
	// CreateGraphicsContext can rebuild the same list.
	for (qvImplementation::RenderTargetImplementation* target : theRenderTargets)
	{
		Core::Debug::Log("Destroying RenderTarget texture: %d\n", static_cast<int>(target->mColorTexture.GetIndex()));
		target->DropOpenGLObjects();
	}
}

void Quorvel::Graphics::RenderTarget::CreateGraphicsContext(void)
{
	for (qvImplementation::RenderTargetImplementation* target : theRenderTargets)
	{
		// This builds new textures, so handles fetched before it are stale. The copy kept from the
		// last EndRender then fills them.
		target->BuildFrameBuffer();
		if (true == target->mKeepPixelData)
		{
			target->UploadPixelsBack();
		}
	}
}
