#ifndef Skidrift_Slider_h
#define Skidrift_Slider_h

#include "quorvel/express/interface/qvx_interface_slider.h"
#include "quorvel/graphics/qv_sprite.h"

// The game's slider: the track artwork with a handle matching its state, the handle's top centre at the value's
// point along the track.
class Slider : public QuorvelExpress::Interface::Unstable::Slider
{
public:
	Slider(void);
	virtual ~Slider(void);

	// Swaps the handle for the new state's (none while Hidden), then shows the state's artwork.
	virtual void OnStateChange(const QuorvelExpress::Interface::Unstable::ElementState& state) override;

	// The handle shown, null while Hidden.
	const Quorvel::Graphics::Sprite* GetCurrentHandle(void) const { return mCurrentHandle; }

private:
	Quorvel::Graphics::Sprite mNormalSprite;
	Quorvel::Graphics::Sprite mActiveSprite;
	Quorvel::Graphics::Sprite mDisabledSprite;
	Quorvel::Graphics::Sprite mNormalHandle;
	Quorvel::Graphics::Sprite mActiveHandle;
	Quorvel::Graphics::Sprite mDisabledHandle;
	Quorvel::Graphics::Sprite* mCurrentHandle; //one of the three above, not owned.
};

#endif /* Skidrift_Slider_h */
