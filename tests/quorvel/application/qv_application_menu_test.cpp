/*
 * Tests the menu wrapper against the system menu store, where each menu is a tree under a root
 * item that construction creates. Items go under a parent, or at the top with kInvalidMenuItem,
 * and are read and changed by identifier. The tree itself is inspected through the store's root.
 * Misuse is expected to be reported by exact text while a default value is returned.
 */
#include "support/report_recorder.h"

#include "quorvel/application/qv_application_menu.h"
#include "quorvel/application/implementation/qvi_system_application_menu.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvel::Application;
namespace Menus = qvImplementation::SystemApplicationMenu;

// Menus live for the whole process: every test uses menu numbers of its own.

TEST(ApplicationMenu, ItemsFormATreeSearchedLevelByLevel)
{
	ReportRecorder errors;
	ApplicationMenu menu(200);
	// A new menu holds only its root. Its identifier 0xFFFF is the one FindMenuItem later refuses
	// as invalid.
	const qvImplementation::MenuItem* root = Menus::GetMenuRoot(200);
	ASSERT_NE(nullptr, root);
	EXPECT_EQ(0xFFFF, root->identifier);
	EXPECT_TRUE(root->children.empty());

	menu.AddMenuItem(1, "File", kInvalidMenuItem, true, false, true);
	menu.AddMenuItem(2, "Edit", kInvalidMenuItem, false, true, false);
	// Open is a child of File and Recent is a child of Open, yet Recent is still found by its
	// identifier alone.
	menu.AddMenuItem(3, "Open", 1, true, false, true);
	menu.AddMenuItem(4, "Recent", 3, true, false, true);
	root = Menus::GetMenuRoot(200);
	ASSERT_EQ(2u, root->children.size());
	EXPECT_EQ(1, root->children[0].identifier);
	EXPECT_EQ(2, root->children[1].identifier);
	ASSERT_EQ(1u, root->children[0].children.size());
	EXPECT_EQ(3, root->children[0].children[0].identifier);
	EXPECT_EQ("Recent", menu.GetDisplayName(4));

	// Edit was added with false, true, false and reads back as disabled, checked and hidden, so
	// the three flags go enabled, checked, visible.
	EXPECT_FALSE(menu.IsEnabled(2));
	EXPECT_TRUE(menu.IsChecked(2));
	EXPECT_FALSE(menu.IsVisible(2));
	menu.SetDisplayName(2, "Change");
	menu.SetEnabled(2, true);
	menu.SetChecked(2, false);
	menu.SetVisible(2, true);
	EXPECT_EQ("Change", menu.GetDisplayName(2));
	EXPECT_TRUE(menu.IsEnabled(2));
	EXPECT_FALSE(menu.IsChecked(2));
	EXPECT_TRUE(menu.IsVisible(2));
	EXPECT_TRUE(errors.Messages().empty());

	// A deeper item with the same number as a later top-level one: the top level is looked at first.
	menu.AddMenuItem(5, "deep five", 3, true, false, true);
	errors.Clear();
	// This second 5 is reported, yet it is still added at the top level.
	menu.AddMenuItem(5, "top five", kInvalidMenuItem, true, false, true);
	EXPECT_TRUE(errors.Saw("qvExternalError: itemIdentifier(5) already exists in menu(200) and is not safe to duplicate."));
	EXPECT_EQ("top five", menu.GetDisplayName(5)) << "every child of a level before any grandchild";

	// Constructing the menu again keeps its items.
	ApplicationMenu again(200);
	EXPECT_EQ("File", again.GetDisplayName(1));
}

TEST(ApplicationMenu, MissingItemsAndMenusAreReported)
{
	ReportRecorder errors;
	ApplicationMenu menu(201);
	menu.AddMenuItem(1, "File", kInvalidMenuItem, true, false, true);
	// The duplicate at the top is reported yet added, so the root ends with two children.
	menu.AddMenuItem(1, "Again", kInvalidMenuItem, true, false, true);
	EXPECT_TRUE(errors.Saw("qvExternalError: itemIdentifier(1) already exists in menu(201) and is not safe to duplicate."));
	EXPECT_EQ("File", menu.GetDisplayName(1)) << "the first added is the one found";
	EXPECT_EQ(2u, Menus::GetMenuRoot(201)->children.size());

	// Each case runs with the recorder cleared and passes if its report is among those raised. An
	// absent parent gives the same report as an absent item.
	const struct
	{
		std::function<void(void)> call;
		const char* report;
	} cases[] = {
		{ [&] { menu.GetDisplayName(9); }, "qvExternalError: Menu(201) does not have an item with identifier: 9" },
		{ [&] { menu.SetEnabled(9, false); }, "qvExternalError: Menu(201) does not have an item with identifier: 9" },
		{ [&] { menu.AddMenuItem(7, "orphan", 9, true, false, true); }, "qvExternalError: Menu(201) does not have an item with identifier: 9" },
		{ [&] { Menus::FindMenuItem(201, 0xFFFF); }, "qvExternalError: Cannot search for a menuItem with invalid identifier." },
		{ [&] { Menus::FindMenuItem(299, 1); }, "+qvExternalError: Menu(299) does not exist, trying to access item(1)." },
		{ [&] { Menus::GetMenuRoot(298); }, "qvInternalError: Trying to access item for a menu that does not exist: 298" },
		{ [&] { Menus::UpdatePlatformMenus(); }, "qvInternalError: Not yet implemented." },
		{ [&] { menu.AddMenuItem(0xFFFF, "bad", kInvalidMenuItem, true, false, true); },
			"qvExternalError: Cannot search for a menuItem with invalid identifier." },
	};
	for (const auto& testCase : cases)
	{
		errors.Clear();
		testCase.call();
		EXPECT_TRUE(errors.Saw(testCase.report)) << testCase.report;
	}
	errors.Clear();
	// Items that do not exist read back as empty text and false.
	EXPECT_EQ("", menu.GetDisplayName(9));
	EXPECT_FALSE(menu.IsEnabled(9));
	EXPECT_EQ(nullptr, Menus::FindMenuItem(201, 7)) << "an item with a missing parent is not added";

	// Adding to a menu nobody constructed makes it.
	errors.Clear();
	// Menu 202 was never constructed; adding through the store creates it without a report.
	Menus::AddMenuItem(202, 1, "x", kInvalidMenuItem, true, false, true);
	EXPECT_TRUE(errors.Messages().empty());
	EXPECT_TRUE(Menus::HasMenu(202));
}

TEST(ApplicationMenu, ItemsSafeToDuplicateCannotBeReached)
{
	ReportRecorder errors;
	// 700 is marked before the menu is built. Two items then share it without a report, yet
	// reading it is refused with a report.
	ApplicationMenu::SetItemSafeToDuplicate(700);
	ApplicationMenu menu(203);
	menu.AddMenuItem(700, "separator", kInvalidMenuItem, true, false, true);
	menu.AddMenuItem(700, "separator", kInvalidMenuItem, true, false, true);
	EXPECT_TRUE(errors.Messages().empty());
	EXPECT_EQ(2u, Menus::GetMenuRoot(203)->children.size());
	menu.IsVisible(700);
	ASSERT_FALSE(errors.Messages().empty());
	EXPECT_EQ("qvExternalError: Cannot access or modify menuItem(700) because it is safe for duplication.", errors.Messages()[0]);
}
