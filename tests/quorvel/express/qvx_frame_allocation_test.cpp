/*
 * Runs whole frames of input, simulation and 2D rendering over an idle interface screen of sheet
 * widgets, a nine-slice panel, shadowed text and an entity carrying rotate, translate and
 * scale-tween behaviors. It checks that 50 frames after a warm-up make no heap allocation, counted
 * through the replaced operator new. A scale check shows the behaviors really ran during the
 * counted frames.
 */
#include "interface_sheet_widgets.h"

#include "quorvel/express/behaviors/qvx_rotate_behaviors.h"
#include "quorvel/express/behaviors/qvx_scale_behaviors.h"
#include "quorvel/express/behaviors/qvx_translate_behaviors.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"
#include "quorvel/express/interface/qvx_interface_screen.h"

#include "support/graphics_fixture.h"
#include "support/test_support.h"
#include "support/allocation_counter.h" //this program's one replacement of operator new

#include "quorvel/application/qv_input.h"
#include "quorvel/application/implementation/qvi_input_state.h"
#include "quorvel/game/qv_entity_manager.h"
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
	class Mover : public Quorvel::Game::Entity
	{
	public:
		Mover(void) :
			Entity("mover") {}
		virtual ~Mover(void) {}
	};
}

TEST(ExpressFrameAllocationTest, IdleInterfaceFramesAndBehaviourStepsAllocateNothing)
{
	using namespace InterfaceSheet;
	using namespace QuorvelExpress::Interface::Unstable;
	TestSupport::ScopedTemporaryDirectory directory;
	GraphicsContext context(640, 480, GlTestContext::Kind::Core32);
	ASSERT_TRUE(context.IsValid());
	const std::string sheet = WriteAndLoadSheet(directory.GetPath());

	SingleColumnScreen screen(10, InterfacePoint(320, 20));
	SheetButton button(sheet, "Play");
	SheetSlider slider(sheet);
	SheetTextbox textbox(sheet, "Heron");
	SheetDropdown dropdown(sheet, { "low", "high" }, 0);
	screen.AddElement(button);
	screen.AddElement(slider);
	screen.AddElement(textbox);
	screen.AddElement(dropdown);
	InterfaceSheet::NinePieces nine = MakeNinePieces(sheet);
	QuorvelExpress::Graphics::NineSlice panel(nine.pieces, 200, 100);
	QuorvelExpress::Graphics::ShadowedText caption("Skidrift", "", Quorvel::Graphics::Color(0xFF000000), 30.0f);
	InterfaceInputController controller;
	screen.SetState(ElementState::Focused);

	Quorvel::Game::EntityManager manager;
	Mover mover;
	manager.AddEntity(mover);
	mover.PushBehavior(new QuorvelExpress::Behaviors::RotateBehavior(mover, 90.0f));
	mover.PushBehavior(new QuorvelExpress::Behaviors::TranslateToBehavior(mover, Quorvel::Math::Vector2(1000.0f, 0.0f), 10.0f));
	mover.PushBehavior(new QuorvelExpress::Behaviors::ScaleTweenBehavior(mover, 3.0f, Quorvel::Game::GameTimer(5000),
		Quorvel::Math::InterpolationMode::OutBounce));

	// One frame in game-loop order: input state, input actions for a 16 ms frame, interface input,
	// entity simulation, then rendering of the screen, panel and caption.
	auto frame = [&]() {
		qvImplementation::UpdateInputState();
		qvImplementation::UpdateInputActionsForFrame(0.016f);
		HandleInterfaceInput(screen, controller);
		manager.Simulate();
		qvImplementation::Renderer::BeginRender2D();
		screen.Render();
		panel.Render();
		caption.Render();
		qvImplementation::Renderer::EndRender2D();
	};
	//The first frames settle the mouse point and any lazily made renderer state.
	for (int warmUp = 0; warmUp < 3; ++warmUp)
	{
		frame();
	}
	// Counting begins only after the warm-up, so allocations made by the first frames are not
	// counted.
	TestSupport::CountedAllocations allocations;
	for (int count = 0; count < 50; ++count)
	{
		frame();
	}
	// Stopped before the checks, so only the 50 frames' allocations are in the count.
	allocations.Stop();
	EXPECT_EQ(0u, allocations.Count());
	// The scale tween lasts 5000 ms, so a scale above 1 shows it was stepping during the counted
	// frames.
	EXPECT_GT(mover.GetScale().x, 1.0f) << "the tween ran";

	// The behaviors and entities are cleared, and the focused element is reset to nullptr, before
	// the locals they refer to are destroyed.
	mover.ClearBehaviors();
	manager.ClearEntities();
	SetFocusedElement(nullptr);
}
