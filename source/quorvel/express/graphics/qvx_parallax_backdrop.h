#ifndef QuorvelExpress_ParallaxBackdrop_h
#define QuorvelExpress_ParallaxBackdrop_h

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QuorvelExpress
{
	namespace Graphics
	{

		// Layers of sprites that scroll by their own fraction of the backdrop's position, each drawn once or
		// repeated across the view. The program moves the backdrop as its view scrolls; the first layer added is
		// drawn first, behind the others.
		class ParallaxBackdrop : public Quorvel::Graphics::Graphic
		{
		public:
			// Any other value draws no layer.
			enum RepeatMode : uint32_t
			{
				NoRepeat = 0,
				RepeatHorizontally = 1,
				RepeatVertically = 2,
				RepeatBoth = 3,
			};

			struct Layer
			{
				Quorvel::Graphics::Sprite sprite;
				float parallaxFactor;
			};

			// The view takes the screen's size now.
			explicit ParallaxBackdrop(const RepeatMode& repeatMode);
			virtual ~ParallaxBackdrop(void);

			void SetViewSizeToScreen(void);
			void SetViewSize(float width, float height);

			// Layer sprites are at least 100 pixels wide and tall; a smaller one is reported and kept.
			void AddLayer(const std::string& textureFile, const Quorvel::Math::Vector2& position, float parallaxFactor);
			void AddLayer(const Quorvel::Graphics::Sprite& sprite, float parallaxFactor);
			const std::vector<Layer>& GetLayers(void) const { return mLayers; }

		protected:
			virtual void OnRender(void) override;

		private:
			void DrawLayer(const Layer& layer, const Quorvel::Math::Vector2& viewSize);

			std::vector<Layer> mLayers;
			RepeatMode mRepeatMode;
			float mViewWidth;
			float mViewHeight;
		};

	} //namespace Graphics
} //namespace QuorvelExpress

#endif /* QuorvelExpress_ParallaxBackdrop_h */
