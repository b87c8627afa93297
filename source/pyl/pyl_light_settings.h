#ifndef Pyrelith_LightSettings_h
#define Pyrelith_LightSettings_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/math/qv_vector.h"

namespace Pyrelith
{

	// One sun and one ambient colour, sent to whatever program is bound before a pass draws.
	class LightSettings
	{
	public:
		LightSettings(void);
		~LightSettings(void);

		// Sets "sunLightDirection" (normalised, w 0), "sunLightColor", "ambientLightColor" and "materialColor" on the
		// bound program; a program without one of these names keeps the value unused.
		void Apply(void) const;

		Quorvel::Math::Vector3 mSunDirection; //from the world towards the sun; not normalised when stored
		Quorvel::Graphics::Color mSunColor;
		Quorvel::Graphics::Color mAmbientColor;
	};

} //namespace Pyrelith

#endif /* Pyrelith_LightSettings_h */
