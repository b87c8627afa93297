#include "support/graphics_fixture.h"
#include "support/allocation_counter.h" //this program's one replacement of operator new

#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_graphic_list.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"

#include <cstdlib>

using namespace Quorvel::Graphics;
using Quorvel::Math::Vector2;

TEST(FrameAllocation, DrawingAFrameOfNestedListsShapesSpritesAndTextAllocatesNothing)
{
	GraphicsContext context(64, 64, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());

	const PixelColor pixels[4] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF };
	const TextureHandle texture = theTextureManager.CreateTextureFromPixelData(pixels, 2, 2);

	//Twelve lists deep, so the matrix stack holds more than a handful of saved matrices at the innermost draw.
	GraphicList root;
	GraphicList* innermost = &root;
	for (int level = 0; level < 11; ++level)
	{
		GraphicList* child = new GraphicList();
		child->SetPosition(1.0f, 1.0f);
		innermost->AddGraphic(child);
		innermost = child;
	}
	innermost->AddGraphic(new BoxShape(Color(ColorPreset::Red), Vector2(0.0f, 0.0f), 8.0f, 8.0f));
	innermost->AddGraphic(new CircleShape(Color(ColorPreset::Green), Vector2(10.0f, 0.0f), 12, 4.0f));
	innermost->AddGraphic(new Sprite(texture));
	Text* lapText = new Text("Lap 3/5", theDefaultFontName, 14.0f);
	lapText->SetPosition(0.0f, 20.0f);
	innermost->AddGraphic(lapText);
	root.AddGraphic(new BoxShape(Color(ColorPreset::Blue), Vector2(40.0f, 40.0f), 8.0f, 8.0f));

	const auto drawFrame = [&root, &context]() {
		context.ClearScreen(0.0f, 0.0f, 0.0f);
		qvImplementation::Renderer::BeginRender2D();
		root.Update(0.01f);
		root.Render();
		qvImplementation::Renderer::EndRender2D();
	};

	//The first frames may size what stays in use; after that a frame costs no allocation.
	drawFrame();
	drawFrame();
	TestSupport::CountedAllocations allocations;
	drawFrame();
	drawFrame();
	allocations.Stop();
	EXPECT_EQ(0u, allocations.Count());

	//The frames did draw: the innermost box sits 11 pixels in, the blue box at (40, 40).
	const PixelImage image = ReadWindowPixels(64, 64);
	EXPECT_TRUE(image.Is(13, 13, 255, 0, 0));
	EXPECT_TRUE(image.Is(44, 44, 0, 0, 255));
}
