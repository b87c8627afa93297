// The settings pages' form layout: where a row's label, widget and extra element go, how far each row moves the
// next one down, the ring of widgets that Up and Down walk, and who owns what.

#include "user_interface/multi_column_screen.h"

#include "support/report_recorder.h"

#include <gtest/gtest.h>

#include <memory>

using QuorvelExpress::Interface::Unstable::Direction;
using QuorvelExpress::Interface::Unstable::Element;
using QuorvelExpress::Interface::Unstable::ElementState;
using QuorvelExpress::Interface::Unstable::InterfacePoint;

namespace
{
	// A bare element of a given size that counts its destructions.
	class Block : public Element
	{
	public:
		// The destruction counter is optional: with no pointer given, the block counts nothing
		// when destroyed.
		Block(uint16_t width, uint16_t height, int* destroyed = nullptr) :
			mDestroyed(destroyed)
		{
			SetSize(width, height);
		}
		// Each block handed to the counter adds one on destruction, which lets the ownership test
		// tell which blocks the screen deleted.
		~Block(void) override
		{
			if (nullptr != mDestroyed)
			{
				++*mDestroyed;
			}
		}

	private:
		int* mDestroyed;
	};

	class MultiColumnScreenTest : public ::testing::Test
	{
	protected:
		// Focus is a global that can still point at a test's local screen or block after it is
		// destroyed, so it is cleared before the next test; then any report made during the test
		// fails it.
		void TearDown(void) override
		{
			QuorvelExpress::Interface::Unstable::SetFocusedElement(nullptr);
			EXPECT_TRUE(mReports.Messages().empty()) << mReports.Messages().front();
		}

		ReportRecorder mReports;
	};
}

TEST_F(MultiColumnScreenTest, PlacesLabelsRightAlignedAndWidgetsLeftAlignedAboutTheCentreLine)
{
	MultiColumnScreen screen(20, InterfacePoint(960, 250));
	Block label(100, 40);
	Block widget(200, 60);
	Block extra(50, 80);
	Block secondLabel(300, 30);
	Block secondWidget(120, 20);

	screen.AddRow(label, widget, extra);
	EXPECT_EQ(InterfacePoint(850, 250), label.GetPosition()) << "right edge 10 left of the centre line";
	EXPECT_EQ(InterfacePoint(970, 250), widget.GetPosition()) << "left edge 10 right of it";
	EXPECT_EQ(InterfacePoint(1180, 250), extra.GetPosition()) << "centre + widget width + the whole spacing";

	// The row was as tall as its tallest element (80), plus the spacing.
	screen.AddRow(secondLabel, secondWidget);
	EXPECT_EQ(InterfacePoint(650, 350), secondLabel.GetPosition());
	EXPECT_EQ(InterfacePoint(970, 350), secondWidget.GetPosition());
	// The second row's tallest element is 30, so 30 + 20 moves the top from 350 to 400.
	EXPECT_EQ(InterfacePoint(960, 400), screen.GetTopCenter()) << "a two-element row advances by its own tallest";
}

TEST_F(MultiColumnScreenTest, ChainsTheWidgetsIntoARingAndLeavesTheLabelsOut)
{
	MultiColumnScreen screen(20, InterfacePoint(960, 250));
	// The sizes play no part here; only the links between elements are checked.
	Block labels[3] = { Block(10, 10), Block(10, 10), Block(10, 10) };
	Block widgets[3] = { Block(10, 10), Block(10, 10), Block(10, 10) };
	Block extra(10, 10);

	screen.AddRow(labels[0], widgets[0]);
	EXPECT_EQ(&widgets[0], screen.GetFirstElement());
	EXPECT_EQ(&widgets[0], screen.GetLastElement());

	screen.AddRow(labels[1], widgets[1], extra);
	screen.AddRow(labels[2], widgets[2]);
	EXPECT_EQ(&widgets[1], widgets[0].GetNeighbor(Direction::Down));
	EXPECT_EQ(&widgets[2], widgets[1].GetNeighbor(Direction::Down));
	EXPECT_EQ(&widgets[0], widgets[2].GetNeighbor(Direction::Down)) << "the last row wraps to the first";
	EXPECT_EQ(&widgets[2], widgets[0].GetNeighbor(Direction::Up)) << "and the first back to the last";
	EXPECT_EQ(&widgets[0], widgets[1].GetNeighbor(Direction::Up));
	EXPECT_EQ(&widgets[1], widgets[2].GetNeighbor(Direction::Up));
	// The extra is linked sideways, and only to the widget of its own row.
	EXPECT_EQ(&extra, widgets[1].GetNeighbor(Direction::Right));
	EXPECT_EQ(&widgets[1], extra.GetNeighbor(Direction::Left));
	// Labels get no neighbour in any direction, so navigation can never land on one.
	for (const Block& label : labels)
	{
		for (Direction direction : { Direction::Up, Direction::Down, Direction::Left, Direction::Right })
		{
			EXPECT_EQ(nullptr, label.GetNeighbor(direction));
		}
	}
}

TEST_F(MultiColumnScreenTest, FocusingTheScreenFocusesItsFirstWidgetUnlessItHasNone)
{
	MultiColumnScreen empty(20, InterfacePoint(960, 250));
	// A screen with no widget takes the focus itself.
	empty.SetState(ElementState::Focused);
	EXPECT_EQ(ElementState::Focused, empty.GetState());
	EXPECT_EQ(&empty, QuorvelExpress::Interface::Unstable::GetFocusedElement());

	MultiColumnScreen screen(20, InterfacePoint(960, 250));
	Block label(10, 10);
	Block first(10, 10);
	Block secondLabel(10, 10);
	Block second(10, 10);
	screen.AddRow(label, first);
	screen.AddRow(secondLabel, second);
	// With widgets present, the screen passes the focus to the first widget and keeps its own
	// state Normal.
	screen.SetState(ElementState::Focused);
	EXPECT_EQ(ElementState::Normal, screen.GetState());
	EXPECT_EQ(ElementState::Focused, first.GetState());
	EXPECT_EQ(&first, QuorvelExpress::Interface::Unstable::GetFocusedElement());
}

TEST_F(MultiColumnScreenTest, DeletesTheElementsItTookOverAndOnlyThose)
{
	int destroyed = 0;
	Block keptLabel(10, 10, &destroyed);
	Block keptWidget(10, 10, &destroyed);
	{
		MultiColumnScreen screen(20, InterfacePoint(960, 250));
		// Elements passed as unique pointers become the screen's to delete; elements passed by
		// reference are only lent. Both can be mixed in one row.
		screen.AddRow(std::unique_ptr<Element>(new Block(10, 10, &destroyed)), std::unique_ptr<Element>(new Block(10, 10, &destroyed)));
		screen.AddRow(keptLabel, std::unique_ptr<Element>(new Block(10, 10, &destroyed)));
		screen.AddRow(std::unique_ptr<Element>(new Block(10, 10, &destroyed)), keptWidget);
		// Nothing is destroyed while the screen is alive, including the owned blocks.
		EXPECT_EQ(0, destroyed);
	}
	// Two blocks come from the first row, and one each from the second and third rows.
	EXPECT_EQ(4, destroyed) << "the four elements handed over as unique pointers, not the two lent by reference";
}

TEST_F(MultiColumnScreenTest, LinkElementsChainsWithoutPlacing)
{
	MultiColumnScreen screen(20, InterfacePoint(960, 250));
	Block element(10, 10);
	Block neighbour(10, 10);
	element.SetPosition(5, 6);
	// Only the first element and the Right/Left link are set; positions and the running top are
	// left alone.
	screen.LinkElements(element, neighbour);
	EXPECT_EQ(&element, screen.GetFirstElement());
	EXPECT_EQ(&neighbour, element.GetNeighbor(Direction::Right));
	EXPECT_EQ(InterfacePoint(5, 6), element.GetPosition());
	EXPECT_EQ(InterfacePoint(960, 250), screen.GetTopCenter());
}
