#ifndef Quorvel_RenderTarget_h
#define Quorvel_RenderTarget_h

#include "quorvel/graphics/qv_texture_manager.h"
#include "quorvel/core/qv_noncopyable.h"

namespace qvImplementation
{
	class RenderTargetImplementation;
}

namespace Quorvel
{
	namespace Graphics
	{

		enum class RenderTargetType
		{
			Color = 0, //colour texture with a depth renderbuffer
			Depth = 1, //depth texture only
			ColorAndDepth = 2, //colour texture and depth texture
		};

		// An off-screen framebuffer whose contents end up in textures of the texture manager. Needs the shader
		// path. Its textures are replaced after a context change: ask for the handles again.
		class RenderTarget : public Core::Noncopyable
		{
		public:
			RenderTarget(const PixelSpace& width, const PixelSpace& height, const RenderTargetType& type);
			~RenderTarget(void);

			// Binds the target, sets its viewport and clears it; EndRender goes back to the screen.
			void BeginRender(void);
			void EndRender(void);

			TextureHandle GetColorTexture(void) const;
			TextureHandle GetDepthTexture(void) const;

			PixelSpace GetWidth(void) const;
			PixelSpace GetHeight(void) const;
			float GetAspectRatio(void) const;

			// Keeps a copy of the contents after each render so they survive a context loss.
			void SetKeepPixelData(bool keepPixelData);
			void SetMipmapsEnabled(bool mipmapsEnabled);
			bool IsPixelDataUploaded(void) const;

			// After the texture manager's context creation, and before its destruction.
			static void CreateGraphicsContext(void);
			static void DestroyGraphicsContext(void);

		private:
			qvImplementation::RenderTargetImplementation* mImplementation; //owned
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_RenderTarget_h */
