// The painters of the game's menu art. Every frame of the three sprite sheets is painted by name at the
// size its sheet gives it; the pictures outside the sheets have fixed sizes of their own.
//
// One look throughout, taken from the race: a navy ink outline, warm orange faces for what can be used,
// sky blue for what has the focus (a white halo around it), a deeper pressed-in blue for what is held
// down, flat slate with hatching for what is disabled; red, blue and white from the car and the barriers.

#ifndef Skidrift_Tools_MenuArt_h
#define Skidrift_Tools_MenuArt_h

#include "art_canvas.h"
#include "art_font.h"

#include <string>

namespace MenuArt
{
	// The interface colours of the game's menus (text, shadows, faces) and the race's own.
	extern const Rgba kNavy;
	extern const Rgba kInk;
	extern const Rgba kCream;
	extern const Rgba kOrange;
	extern const Rgba kOrangeLight;
	extern const Rgba kOrangeDark;
	extern const Rgba kSky;
	extern const Rgba kSkyLight;
	extern const Rgba kSkyDark;
	extern const Rgba kPressedTop;
	extern const Rgba kPressedBottom;
	extern const Rgba kSlate;
	extern const Rgba kSlateDark;
	extern const Rgba kPanel;
	extern const Rgba kPanelDeep;
	extern const Rgba kCarRed;
	extern const Rgba kBarrierBlue;
	extern const Rgba kWhite;

	enum class Look
	{
		Normal,
		Focused,
		Pressed,
		Disabled
	};

	// The shared face of buttons and boxes: an outlined, rounded plate in the colours of the look, with a
	// gloss on top and a bevel below (pressed: sunk, lit from below; disabled: flat and hatched).
	void PaintPlate(Canvas& canvas, float left, float top, float right, float bottom, float radius, Look look, bool hasStripes);
	// A dark field for typed or chosen text (text boxes, drop-downs, check boxes, slider grooves).
	void PaintField(Canvas& canvas, float left, float top, float right, float bottom, float radius, Look look);

	// Paint the named frame filling the canvas; false when no painter knows the name.
	bool PaintWidgetFrame(const std::string& name, Canvas& canvas, const ArtFont& font);
	bool PaintIconFrame(const std::string& name, Canvas& canvas, const ArtFont& font);
	bool PaintNoticeFrame(const std::string& name, Canvas& canvas, const ArtFont& font);

	// 1920 x 1580: the title background (0, 0, 1920, 1080) above the title art (0, 1080, 800, 500).
	Canvas PaintTitleSplash(const ArtFont& font);
	// 512 x 632: the card behind the player-name form, in (1, 1, 511, 629).
	Canvas PaintPlayerNamePrompt(const ArtFont& font);
	// 512 x 512: the maker's logo of the splash scene.
	Canvas PaintMakerLogo(const ArtFont& font);
	// 128 x 128: a life of the race display, full or spent.
	Canvas PaintLifeIcon(bool isFull);
	// 1024 x 256: the picture of a track on the level panels (drawn from (0, 0, 1024, 228)).
	Canvas PaintTrackImage(const ArtFont& font);

	// Shapes shared by several painters.
	// A side view of the race car, `length` long, its wheels resting on `ground`, facing right.
	Shape CarSilhouette(float left, float ground, float length);
	// Its side windows.
	Shape CarGlass(float left, float ground, float length);
	// The car painted in its livery: red, a white band with the blue pinstripe, the number 1 on the door.
	void PaintRaceCar(Canvas& canvas, const ArtFont& font, float left, float ground, float length);
}

#endif /* Skidrift_Tools_MenuArt_h */
