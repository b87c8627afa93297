#include "user_interface/base_interface_scene.h"
#include "user_interface/interface_constants.h"
#include "user_interface/menu_only_pictures.h"

#include "quorvel/express/interface/qvx_interface_element.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/game/qv_game_input.h"
#include "quorvel/graphics/implementation/qvi_renderer.h"
#include "quorvel/graphics/qv_sprite.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace
{
	// Image pixels beyond a graphic's vertices that its drawing may still reach (line widths, the filtered edges
	// of a scaled image), with room to spare.
	const float kImageBoundsMargin = 8.0f;
	// Window pixels beyond the shown rectangle: the image's own position is rounded to whole pixels.
	const float kWindowBoundsMargin = 2.0f;

	// The pixel rectangle [left, right) x [top, bottom) (y down) of a w by h surface as a scissor box (y up),
	// rounded outwards and kept on the surface.
	void SetScissorBox(float left, float top, float right, float bottom, float width, float height)
	{
		const float x0 = std::max(0.0f, std::floor(left));
		const float x1 = std::min(width, std::ceil(right));
		const float y0 = std::max(0.0f, std::floor(top));
		const float y1 = std::min(height, std::ceil(bottom));
		glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - std::max(y0, y1)),
			static_cast<GLsizei>(std::max(0.0f, x1 - x0)), static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
	}
}

BaseInterfaceScene::BaseInterfaceScene(Quorvel::Graphics::PixelSpace virtualWidth, Quorvel::Graphics::PixelSpace virtualHeight,
	InterfaceAlignment alignment) :
	Quorvel::Game::GameScene(),
	mInterfaceColor(Quorvel::Graphics::ColorPreset::White),
	mInterfaceTarget(),
	mVirtualWidth(static_cast<float>(virtualWidth)),
	mVirtualHeight(static_cast<float>(virtualHeight)),
	mAlignment(alignment),
	mIsInterfaceImageIdle(false),
	mIsInterfaceImageDrawn(false),
	mImageBounds{ 0.0f, 0.0f, 0.0f, 0.0f, false, true },
	mWaitsForMenuPictures(true),
	mHasShownBlankFrame(false)
{
}

BaseInterfaceScene::~BaseInterfaceScene(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

int32_t BaseInterfaceScene::ComputeInterfaceMargin(InterfaceAlignment alignment, Quorvel::Graphics::PixelSpace windowWidth,
	Quorvel::Graphics::PixelSpace windowHeight)
{
	if (0 == windowHeight)
	{
		return 0;
	}

	// The margin always measures the window against the game's one layout size, whatever a scene's own size.
	const float scale = Skidrift::Interface::kScreenSize.y / static_cast<float>(windowHeight);
	const float interfaceWidth = static_cast<float>(windowWidth) * scale;
	switch (alignment)
	{
	case InterfaceAlignment::Center:
		return static_cast<int32_t>((Skidrift::Interface::kScreenSize.x - interfaceWidth) * 0.5f);
	case InterfaceAlignment::Right:
		return static_cast<int32_t>(Skidrift::Interface::kScreenSize.x - interfaceWidth);
	case InterfaceAlignment::Left:
	default:
		return 0;
	}
}

int32_t BaseInterfaceScene::GetInterfaceMargin(void) const
{
	return ComputeInterfaceMargin(mAlignment, Quorvel::Graphics::ScreenWidth(), Quorvel::Graphics::ScreenHeight());
}

QuorvelExpress::Interface::Unstable::InterfacePoint BaseInterfaceScene::GetInterfaceOffset(void) const
{
	// Conversion to unsigned is modulo 2^16, the same arithmetic the controller maps points in.
	return QuorvelExpress::Interface::Unstable::InterfacePoint(static_cast<uint16_t>(GetInterfaceMargin()), 0);
}

float BaseInterfaceScene::GetMouseScale(void) const
{
	const Quorvel::Graphics::PixelSpace windowHeight = Quorvel::Graphics::ScreenHeight();
	return (0 == windowHeight) ? 1.0f : mVirtualHeight / static_cast<float>(windowHeight);
}

Quorvel::Math::Vector2 BaseInterfaceScene::GetInterfaceMousePosition(void) const
{
	const Quorvel::Math::Vector2 mouse = Quorvel::Game::Input::GetMousePosition();
	const float scale = GetMouseScale();
	return Quorvel::Math::Vector2(mouse.x * scale + static_cast<float>(GetInterfaceMargin()), mouse.y * scale);
}

void BaseInterfaceScene::HandleInterfaceInput(QuorvelExpress::Interface::Unstable::InterfaceInputController& controller,
	QuorvelExpress::Interface::Unstable::Element& root)
{
	controller.SetMouseOffset(GetInterfaceOffset());
	controller.SetMouseScale(GetMouseScale());
	QuorvelExpress::Interface::Unstable::HandleInterfaceInput(root, controller);
}

Quorvel::Math::Vector2 BaseInterfaceScene::ScreenToInterface(const Quorvel::Math::Vector2& screenVector) const
{
	const float scale = GetMouseScale();
	return Quorvel::Math::Vector2(screenVector.x * scale, screenVector.y * scale);
}

Quorvel::Math::Vector2 BaseInterfaceScene::InterfaceToScreen(const Quorvel::Math::Vector2& interfaceVector) const
{
	const float scale = 1.0f / GetMouseScale();
	return Quorvel::Math::Vector2(interfaceVector.x * scale, interfaceVector.y * scale);
}

void BaseInterfaceScene::SetColor(const Quorvel::Graphics::Color& color)
{
	Quorvel::Graphics::Graphic::SetColor(color);
	mInterfaceColor = color;
}

void BaseInterfaceScene::CreateInterfaceImage(void)
{
	if (nullptr == mInterfaceTarget && true == qvImplementation::Renderer::IsRendererAvailable())
	{
		mInterfaceTarget.reset(new Quorvel::Graphics::RenderTarget(static_cast<Quorvel::Graphics::PixelSpace>(mVirtualWidth),
			static_cast<Quorvel::Graphics::PixelSpace>(mVirtualHeight), Quorvel::Graphics::RenderTargetType::Color));
	}
}

//--------------------------------------------------------------------------------------------------------------------//

void BaseInterfaceScene::OnUpdate(const float deltaTime)
{
	Quorvel::Game::GameScene::OnUpdate(deltaTime);

	if (false == qvImplementation::Renderer::IsRendererAvailable())
	{
		return;
	}

	mIsInterfaceImageDrawn = false;
	if (true == mIsInterfaceImageIdle)
	{
		return;
	}

	// The first frame after a race: the pictures given back for it are decoded as they are drawn, which takes a
	// while on a software renderer. A blank frame first (the fade-in starts from transparent anyway) puts that
	// wait behind a black window instead of the race's last frame.
	if (nullptr == mInterfaceTarget && true == mWaitsForMenuPictures && false == mHasShownBlankFrame &&
		true == Skidrift::Interface::MenuOnlyPictures::IsAnyGivenBack())
	{
		mHasShownBlankFrame = true;
		return;
	}

	if (nullptr == mInterfaceTarget)
	{
		CreateInterfaceImage();
		mImageBounds.isWholePass = true;
	}
	// Outside what the last drawing covered the image is still clear: both clears (the target's own and the
	// transparent one) need only reach that.
	const float width = static_cast<float>(mInterfaceTarget->GetWidth());
	const float height = static_cast<float>(mInterfaceTarget->GetHeight());
	const bool isClearLimited = (false == mImageBounds.isWholePass);
	if (true == isClearLimited)
	{
		glEnable(GL_SCISSOR_TEST);
		SetScissorBox(mImageBounds.left, mImageBounds.top, mImageBounds.right, mImageBounds.bottom, width, height);
	}
	mInterfaceTarget->BeginRender();
	qvImplementation::Renderer::BeginRender2D();
	// Transparent black, not the target's own clear colour: the image is blended premultiplied, so whatever the
	// scene leaves uncovered must add nothing to the window.
	glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
	glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
	if (true == isClearLimited)
	{
		glDisable(GL_SCISSOR_TEST);
	}
	qvImplementation::Renderer::BeginTrackingDrawnBounds();
	Quorvel::Game::GameScene::OnRender();
	mImageBounds = qvImplementation::Renderer::EndTrackingDrawnBounds();
	qvImplementation::Renderer::EndRender2D();
	mInterfaceTarget->EndRender();
	if (false == mImageBounds.isWholePass && true == mImageBounds.isAnythingDrawn)
	{
		mImageBounds.left = std::max(0.0f, mImageBounds.left - kImageBoundsMargin);
		mImageBounds.top = std::max(0.0f, mImageBounds.top - kImageBoundsMargin);
		mImageBounds.right = std::min(width, mImageBounds.right + kImageBoundsMargin);
		mImageBounds.bottom = std::min(height, mImageBounds.bottom + kImageBoundsMargin);
		mImageBounds.isAnythingDrawn = (mImageBounds.left < mImageBounds.right && mImageBounds.top < mImageBounds.bottom);
	}
	mIsInterfaceImageDrawn = true;
}

void BaseInterfaceScene::OnRender(void)
{
	// Nothing is drawn into the image before the scene's first update, nor while the scene is idle; an image
	// with nothing in it adds nothing to the window.
	if (nullptr == mInterfaceTarget || false == mIsInterfaceImageDrawn ||
		(false == mImageBounds.isWholePass && false == mImageBounds.isAnythingDrawn))
	{
		return;
	}

	const float windowWidth = static_cast<float>(Quorvel::Graphics::ScreenWidth());
	const float scale = static_cast<float>(Quorvel::Graphics::ScreenHeight()) / static_cast<float>(mInterfaceTarget->GetHeight());

	Quorvel::Graphics::Sprite image(mInterfaceTarget->GetColorTexture());
	image.SetScale(scale);
	image.SetFlippedVertical(true);
	image.SetColor(mInterfaceColor);
	switch (mAlignment)
	{
	case InterfaceAlignment::Right:
		image.SetOrigin(Quorvel::Graphics::AnchorLocation::TopRight);
		image.SetPosition(windowWidth, 0.0f);
		break;
	case InterfaceAlignment::Center:
		image.SetOrigin(Quorvel::Graphics::AnchorLocation::Center);
		image.SetPosition(Quorvel::Graphics::ScreenCenter());
		break;
	case InterfaceAlignment::Left:
	default:
		image.SetOrigin(Quorvel::Graphics::AnchorLocation::TopLeft);
		image.SetPosition(0.0f, 0.0f);
		break;
	}

	// The window shows the image at its height: only the part that holds anything is blended.
	const bool isShownLimited = (false == mImageBounds.isWholePass);
	if (true == isShownLimited)
	{
		const float imageWidth = static_cast<float>(mInterfaceTarget->GetWidth()) * scale;
		float imageLeft = 0.0f;
		if (InterfaceAlignment::Right == mAlignment)
		{
			imageLeft = windowWidth - imageWidth;
		}
		else if (InterfaceAlignment::Center == mAlignment)
		{
			imageLeft = (windowWidth - imageWidth) * 0.5f;
		}
		glEnable(GL_SCISSOR_TEST);
		SetScissorBox(imageLeft + mImageBounds.left * scale - kWindowBoundsMargin, mImageBounds.top * scale - kWindowBoundsMargin,
			imageLeft + mImageBounds.right * scale + kWindowBoundsMargin, mImageBounds.bottom * scale + kWindowBoundsMargin,
			windowWidth, static_cast<float>(Quorvel::Graphics::ScreenHeight()));
	}
	image.Render();
	if (true == isShownLimited)
	{
		glDisable(GL_SCISSOR_TEST);
	}
}

void BaseInterfaceScene::OnSimulate(void)
{
	Quorvel::Game::GameScene::OnSimulate();
}

void BaseInterfaceScene::OnOpen(void)
{
	Quorvel::Game::GameScene::OnOpen();
}

void BaseInterfaceScene::OnClose(void)
{
	Quorvel::Game::GameScene::OnClose();
	//A closed menu shows nothing until it opens again: its 1920 x 1080 image (colour and depth, about 16 MB of
	//driver memory) would otherwise stay held through every race. Made again on the scene's next drawn frame.
	mInterfaceTarget.reset();
	mIsInterfaceImageDrawn = false;
	mHasShownBlankFrame = false;
}
