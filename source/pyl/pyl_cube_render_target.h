#ifndef Pyrelith_CubeRenderTarget_h
#define Pyrelith_CubeRenderTarget_h

#include <cstdint>
#include <memory>

namespace Pyrelith
{

	struct EnvironmentMapSettings
	{
		uint16_t mSize = 0; //texels per face edge; 0 turns the map off
		bool mIsReRendered = false; //every frame, or only until rendered once
	};

	// An off-screen framebuffer whose attachments are cube textures, drawn one face at a time. Main thread only,
	// with a 3.2 context.
	class CubeRenderTarget
	{
	public:
		static constexpr uint32_t kColor = 0;
		static constexpr uint32_t kDepth = 1;
		static constexpr uint32_t kColorAndDepth = 2;

		// The size must be below the largest render buffer GL allows.
		CubeRenderTarget(const EnvironmentMapSettings& settings, const uint32_t& type);
		~CubeRenderTarget(void);

		CubeRenderTarget(const CubeRenderTarget&) = delete;
		CubeRenderTarget& operator=(const CubeRenderTarget&) = delete;

		// Bind, then draw each face after BindFace, then Unbind (which builds the colour mipmaps).
		void BindRenderTarget(void);
		void BindFace(uint32_t face);
		void UnbindRenderTarget(void);

		bool IsRendered(void) const;
		uint16_t GetWidth(void) const;
		uint16_t GetHeight(void) const;
		float GetAspectRatio(void) const { return 1.0f; }
		uint32_t GetColorTexture(void) const;
		uint32_t GetDepthTexture(void) const;

		// Binds the cube texture on the unit (0 when bind is false) and leaves unit 0 active.
		void BindColorTexture(bool bind, uint8_t textureUnit);
		void BindDepthTexture(bool bind, uint8_t textureUnit);

		// Keeping pixels across a context loss is not implemented; asking for it is reported.
		void SetKeepPixelData(bool keepPixelData);

		// For every live target: make, or release, the GL objects around a change of GL context.
		static void CreateGraphicsContext(void);
		static void DestroyGraphicsContext(void);

	private:
		struct Implementation;
		std::unique_ptr<Implementation> mImplementation;
	};

} //namespace Pyrelith

#endif /* Pyrelith_CubeRenderTarget_h */
