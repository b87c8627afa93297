#ifndef QuorvelExpress_AdjustableSprite_h
#define QuorvelExpress_AdjustableSprite_h

#include "quorvel/graphics/qv_sprite.h"

namespace QuorvelExpress
{
	namespace Graphics
	{

		// A sprite copied from another, for code that works on a private copy of a piece.
		class AdjustableSprite : public Quorvel::Graphics::Sprite
		{
		public:
			explicit AdjustableSprite(const Quorvel::Graphics::Sprite& sprite) :
				Sprite(sprite) {}
			virtual ~AdjustableSprite(void) {}
		};

	} //namespace Graphics
} //namespace QuorvelExpress

#endif /* QuorvelExpress_AdjustableSprite_h */
