/*
 * Declares a bar graphic that keeps a current and total count and shows current over total as a
 * filled width. Setters mark it dirty, OnUpdate rebuilds its two boxes, and OnRender draws them.
 */
#ifndef QuorvelExpress_HealthBar_h
#define QuorvelExpress_HealthBar_h

#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"

#include <cstdint>

namespace QuorvelExpress
{
	namespace Counters
	{

		// A bar filled in proportion to current ÷ total over a background box, inside a 1-pixel border. The boxes
		// are rebuilt on the update after any change.
		class HealthBar : public Quorvel::Graphics::Graphic
		{
		public:
			HealthBar(const Quorvel::Graphics::Color& fillColor, const Quorvel::Graphics::Color& backgroundColor);
			virtual ~HealthBar(void);

			void SetTotal(uint16_t total);
			// Returned by reference to the member, so the value follows later SetTotal and
			// SetCurrent calls.
			const uint16_t& GetTotal(void) const { return mTotal; }
			void SetCurrent(uint16_t value);
			const uint16_t& GetCurrent(void) const { return mCurrent; }
			void SetFillColor(const Quorvel::Graphics::Color& fillColor);
			// The size includes the border on each side.
			void SetSize(const uint16_t& width, const uint16_t& height);

			// The full bar size as set, not the width of the fill.
			virtual Quorvel::Graphics::PixelSpace GetPixelWidth(void) const override { return mWidth; }
			virtual Quorvel::Graphics::PixelSpace GetPixelHeight(void) const override { return mHeight; }

			// These are the boxes from the last OnUpdate, so they can lag behind a setter called
			// since then.
			const Quorvel::Graphics::BoxShape& GetFillBox(void) const { return mFillBox; }
			const Quorvel::Graphics::BoxShape& GetBackgroundBox(void) const { return mBackgroundBox; }

		protected:
			virtual void OnUpdate(float deltaTime) override;
			virtual void OnRender(void) override;

		private:
			// Never zero: it starts at 100 and SetTotal refuses zero.
			uint16_t mTotal;
			// Kept at or below mTotal by both setters.
			uint16_t mCurrent;
			uint16_t mWidth;
			uint16_t mHeight;
			// Fixed at 1 pixel; it insets the fill on every side.
			uint16_t mBorder;
			Quorvel::Graphics::Color mFillColor;
			// Set only by the constructor, and read by OnUpdate when it rebuilds the background
			// box.
			Quorvel::Graphics::Color mBackgroundColor;
			Quorvel::Graphics::BoxShape mFillBox;
			Quorvel::Graphics::BoxShape mBackgroundBox;
			// Set by every setter and cleared only by OnUpdate after it rebuilds.
			bool mIsDirty;
		};

	} //namespace Counters
} //namespace QuorvelExpress

#endif /* QuorvelExpress_HealthBar_h */
