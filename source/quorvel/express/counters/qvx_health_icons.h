#ifndef QuorvelExpress_HealthIcons_h
#define QuorvelExpress_HealthIcons_h

#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_sprite.h"

#include <cstdint>

namespace QuorvelExpress
{
	namespace Counters
	{

		// A row of total empty icons, 8 pixels apart, with a full icon drawn over each of the first current ones.
		class HealthIcons : public Quorvel::Graphics::Graphic
		{
		public:
			HealthIcons(const Quorvel::Graphics::Sprite& fullIcon, const Quorvel::Graphics::Sprite& emptyIcon);
			virtual ~HealthIcons(void);

			void SetIcons(const Quorvel::Graphics::Sprite& fullIcon, const Quorvel::Graphics::Sprite& emptyIcon);
			void SetTotal(uint16_t total);
			const uint16_t& GetTotal(void) const { return mTotal; }
			void SetCurrent(uint16_t value);
			const uint16_t& GetCurrent(void) const { return mCurrent; }

		protected:
			virtual void OnRender(void) override;

		private:
			uint16_t mTotal;
			uint16_t mCurrent;
			uint16_t mSpacing;
			Quorvel::Graphics::Sprite mFullIcon;
			Quorvel::Graphics::Sprite mEmptyIcon;
		};

	} //namespace Counters
} //namespace QuorvelExpress

#endif /* QuorvelExpress_HealthIcons_h */
