#ifndef Skidrift_SimpleWidgetFixture_h
#define Skidrift_SimpleWidgetFixture_h

#include "support/graphics_fixture.h"

#include "quorvel/express/interface/qvx_interface_element.h"

#include <gtest/gtest.h>

// A window to draw one ready-made widget into, at its own position, and read it back.
class SimpleWidgetTest : public ::testing::Test
{
protected:
	static const int kWidth = 320;
	static const int kHeight = 200;

	void SetUp(void) override { ASSERT_TRUE(mContext.IsValid()); }

	PixelImage Draw(QuorvelExpress::Interface::Unstable::Element& element)
	{
		mContext.ClearScreen(0.0f, 0.0f, 0.0f);
		qvImplementation::Renderer::BeginRender2D();
		element.Render();
		qvImplementation::Renderer::EndRender2D();
		return ReadWindowPixels(kWidth, kHeight);
	}

	GraphicsContext mContext{ kWidth, kHeight, GlTestContext::Kind::Core32 };
};

#endif /* Skidrift_SimpleWidgetFixture_h */
