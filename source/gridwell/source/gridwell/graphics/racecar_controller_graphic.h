#ifndef Gridwell_RacecarControllerGraphic_h
#define Gridwell_RacecarControllerGraphic_h

#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_graphic_list.h"

namespace Gridwell
{

	class RacecarControllerInterface;

	namespace Graphics
	{

		// A 2D overlay of what a controller asks for: three bars at the bottom right (throttle, brake, channel 2),
		// each with a mark shown while it is full, and a steering gauge with its marker near the bottom.
		class RacecarControllerGraphic : public Quorvel::Graphics::GraphicList
		{
		public:
			RacecarControllerGraphic(void);
			virtual ~RacecarControllerGraphic(void);

			// Rebuilds every box from the controller's state; once per frame.
			void UpdateFromController(const RacecarControllerInterface& controller);

			const Quorvel::Graphics::BoxShape& GetThrottleBar(void) const { return mThrottleBar; }
			const Quorvel::Graphics::BoxShape& GetThrottleFullMark(void) const { return mThrottleFullMark; }
			const Quorvel::Graphics::BoxShape& GetBrakeBar(void) const { return mBrakeBar; }
			const Quorvel::Graphics::BoxShape& GetBrakeFullMark(void) const { return mBrakeFullMark; }
			const Quorvel::Graphics::BoxShape& GetChannel2Bar(void) const { return mChannel2Bar; }
			const Quorvel::Graphics::BoxShape& GetChannel2FullMark(void) const { return mChannel2FullMark; }
			const Quorvel::Graphics::BoxShape& GetSteeringGauge(void) const { return mSteeringGauge; }
			const Quorvel::Graphics::BoxShape& GetSteeringMarker(void) const { return mSteeringMarker; }

		private:
			Quorvel::Graphics::BoxShape mThrottleBar;
			Quorvel::Graphics::BoxShape mThrottleFullMark;
			Quorvel::Graphics::BoxShape mBrakeBar;
			Quorvel::Graphics::BoxShape mBrakeFullMark;
			Quorvel::Graphics::BoxShape mChannel2Bar;
			Quorvel::Graphics::BoxShape mChannel2FullMark;
			Quorvel::Graphics::BoxShape mSteeringGauge;
			Quorvel::Graphics::BoxShape mSteeringMarker;
		};

	} //namespace Graphics
} //namespace Gridwell

#endif /* Gridwell_RacecarControllerGraphic_h */
