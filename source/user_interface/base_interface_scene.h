#ifndef Skidrift_BaseInterfaceScene_h
#define Skidrift_BaseInterfaceScene_h

#include "quorvel/express/interface/qvx_interface.h"
#include "quorvel/game/qv_game_scene.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/graphics/qv_render_target.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <memory>

namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{
			class Element;
			class InterfaceInputController;
		}
	}
}

// Where a menu's fixed layout sits in a window of another shape: the side it keeps when the window is narrower
// than the layout, or the side the black bars leave it on when the window is wider.
enum class InterfaceAlignment : uint32_t
{
	Left = 0,
	Center = 1,
	Right = 2,
};

// The base of every menu scene: the scene is laid out on a fixed virtual canvas (1920 by 1080 for every menu),
// drawn once per frame into an off-screen image of that size, and the image is shown scaled to the window height.
// The window mouse is mapped onto the canvas by the same rule, so pointer and picture always agree.
class BaseInterfaceScene : public Quorvel::Game::GameScene
{
public:
	BaseInterfaceScene(Quorvel::Graphics::PixelSpace virtualWidth, Quorvel::Graphics::PixelSpace virtualHeight,
		InterfaceAlignment alignment);
	virtual ~BaseInterfaceScene(void);

	// The interface x of the window's left edge, in the unsigned 16-bit form the interface input controller
	// takes: a negative margin (a window wider than 16:9) wraps around, which the controller's own 16-bit
	// arithmetic undoes. y is 0.
	QuorvelExpress::Interface::Unstable::InterfacePoint GetInterfaceOffset(void) const;
	// The same margin, signed: negative when the window is wider than the canvas's shape.
	int32_t GetInterfaceMargin(void) const;

	// The window mouse in interface pixels.
	Quorvel::Math::Vector2 GetInterfaceMousePosition(void) const;

	// Maps the controller's mouse the way this scene maps its image, then hands the frame's input to the root
	// element. Call it from OnUpdate before BaseInterfaceScene::OnUpdate.
	void HandleInterfaceInput(QuorvelExpress::Interface::Unstable::InterfaceInputController& controller,
		QuorvelExpress::Interface::Unstable::Element& root);

	// Window pixels to interface pixels and back, scale only (no margin).
	Quorvel::Math::Vector2 ScreenToInterface(const Quorvel::Math::Vector2& screenVector) const;
	Quorvel::Math::Vector2 InterfaceToScreen(const Quorvel::Math::Vector2& interfaceVector) const;

	// Makes the off-screen image now instead of on the scene's first frame, for a scene about to be shown.
	void CreateInterfaceImage(void);

	// While idle the scene shows nothing over the window: its image is neither drawn nor shown, which spares a
	// layer that is open for a whole race a full-size clear and blend per frame. The image is drawn afresh on
	// the first update after the idle ends, and not shown before that.
	void SetInterfaceImageIdle(const bool isIdle) { mIsInterfaceImageIdle = isIdle; }

	// The scene's colour (the fades of the menu scenes) tints its whole image rather than recolouring each
	// graphic: it reaches everything drawn in the image alike, the widgets that entities draw and text shadows
	// included, and every graphic keeps its own colour underneath.
	virtual void SetColor(const Quorvel::Graphics::Color& color) override;

	InterfaceAlignment GetAlignment(void) const { return mAlignment; }
	float GetVirtualWidth(void) const { return mVirtualWidth; }
	float GetVirtualHeight(void) const { return mVirtualHeight; }

	// The signed interface x of the left edge of a W by H window for an alignment; the canvas is always taken
	// as 1920 by 1080 here, whatever a scene's virtual size.
	static int32_t ComputeInterfaceMargin(InterfaceAlignment alignment, Quorvel::Graphics::PixelSpace windowWidth,
		Quorvel::Graphics::PixelSpace windowHeight);

protected:
	// Updates the scene, then draws it into the off-screen image. Derived scenes do their own per-frame work
	// first and call this last.
	virtual void OnUpdate(const float deltaTime) override;
	// Shows the off-screen image, scaled to the window height, tinted with the interface colour.
	virtual void OnRender(void) override;
	virtual void OnSimulate(void) override;
	virtual void OnOpen(void) override;
	virtual void OnClose(void) override;

	// For a layer that only ever draws the race's own pictures: it never waits for the menus' pictures.
	void SetWaitsForMenuPictures(const bool isWaiting) { mWaitsForMenuPictures = isWaiting; }

	// Tints the whole image when it is shown: the scene's colour, which some scenes write directly.
	Quorvel::Graphics::Color mInterfaceColor;

private:
	// Interface pixels per window pixel.
	float GetMouseScale(void) const;

	// Made on the scene's first drawn frame, not with the scene: every menu scene is built at start-up, and a
	// target the size of the layout costs the driver tens of milliseconds to make before anything is shown.
	// Given back when the scene closes.
	std::unique_ptr<Quorvel::Graphics::RenderTarget> mInterfaceTarget;
	float mVirtualWidth;
	float mVirtualHeight;
	InterfaceAlignment mAlignment;
	bool mIsInterfaceImageIdle;
	// Whether the last update drew the image: it holds stale pixels (or none) otherwise.
	bool mIsInterfaceImageDrawn;
	// Where the image holds anything, in its own pixels (y down), widened by what filtering reaches: only that
	// is cleared before the next drawing and shown over the window. A panel over the race covers a tenth of
	// the window; clearing and blending the whole 1920 x 1080 image for it cost a software renderer more than
	// the rest of the heads-up display. The whole image while unknown (a new image, a draw of unknown extent).
	qvImplementation::Renderer::DrawnBounds mImageBounds;
	bool mWaitsForMenuPictures;
	// The blank first frame a menu shows while pictures given back for a race wait for their decode; once per
	// opening.
	bool mHasShownBlankFrame;
};

#endif /* Skidrift_BaseInterfaceScene_h */
