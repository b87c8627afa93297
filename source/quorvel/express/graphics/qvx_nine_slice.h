#ifndef QuorvelExpress_NineSlice_h
#define QuorvelExpress_NineSlice_h

#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite.h"

#include <cstddef>
#include <cstdint>

namespace QuorvelExpress
{
	namespace Graphics
	{

		// A panel of any size from nine pieces of one texture, in row-major order (top-left, top, top-right, left,
		// centre, right, bottom-left, bottom, bottom-right): the corners keep their size, the edges stretch along
		// one axis and the centre along both. Drawn with one bind and one draw call.
		class NineSlice : public Quorvel::Graphics::Graphic
		{
		public:
			static const size_t kPieceCount = 9;
			static const size_t kVertexCount = 54;

			NineSlice(const Quorvel::Graphics::Sprite (&pieces)[kPieceCount], uint16_t width, uint16_t height);
			virtual ~NineSlice(void);

			NineSlice(const NineSlice&) = delete;
			NineSlice& operator=(const NineSlice&) = delete;

			virtual Quorvel::Graphics::PixelSpace GetPixelWidth(void) const override;
			virtual Quorvel::Graphics::PixelSpace GetPixelHeight(void) const override;

			// The 54 vertices of the panel's nine quads, in piece order, relative to its top-left corner.
			void BuildVertices(qvImplementation::Renderer::Vertex2D (&vertices)[kVertexCount]) const;

		protected:
			virtual void OnRender(void) override;

		private:
			Quorvel::Graphics::Sprite mPieces[kPieceCount];
			uint16_t mWidth;
			uint16_t mHeight;
		};

	} //namespace Graphics
} //namespace QuorvelExpress

#endif /* QuorvelExpress_NineSlice_h */
