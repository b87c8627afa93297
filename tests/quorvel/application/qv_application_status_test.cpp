/*
 * Tests the status bar wrapper: items are added by identifier with text and a placement, changed
 * by identifier, cleared, and read back as a vector sorted by identifier. Objects built with the
 * same bar number share its items. Misuse is expected to be reported by exact text.
 */
#include "support/report_recorder.h"

#include "quorvel/application/qv_application_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quorvel::Application;

// Status bars live for the whole process: every test uses bar numbers of its own.

TEST(ApplicationStatus, ItemsComeBackInIdentifierOrder)
{
	ReportRecorder errors;
	ApplicationStatus status(300);
	status.AddStatusItem(5, "five", 80);
	status.AddStatusItem(1, "one", 0);
	status.AddStatusItem(3, "three", 99);
	// Added as 5, 1, 3, yet returned as 1, 3, 5.
	std::vector<StatusItemInformation> items(7, StatusItemInformation{ "stale", 1 });
	status.GetStatusItems(items);
	ASSERT_EQ(3u, items.size()) << "the vector's contents are replaced";
	EXPECT_EQ("one", items[0].text);
	EXPECT_EQ("three", items[1].text);
	EXPECT_EQ(99, items[1].partitionPlacement);
	EXPECT_EQ("five", items[2].text);

	status.SetStatusItem(3, "THREE");
	ApplicationStatus same(300);
	same.GetStatusItems(items);
	EXPECT_EQ("THREE", items[1].text) << "a second object of the same bar sees its items";
	EXPECT_TRUE(errors.Messages().empty());

	// Clearing empties the items shared by both objects of bar 300.
	status.ClearStatusItems();
	status.GetStatusItems(items);
	EXPECT_TRUE(items.empty());
}

TEST(ApplicationStatus, MisuseIsReported)
{
	ReportRecorder errors;
	ApplicationStatus status(301);
	const struct
	{
		int8_t placement;
		bool isReported;
	} placements[] = { { 0, false }, { 99, false }, { 100, true }, { -1, true } };
	StatusItemIdentifier identifier = 1;
	for (const auto& placement : placements)
	{
		errors.Clear();
		status.AddStatusItem(identifier++, "x", placement.placement);
		EXPECT_EQ(placement.isReported, errors.Saw("qvExternalError: Invalid value for parameter: partitionPlacement.  See documentation."))
			<< static_cast<int>(placement.placement);
	}

	errors.Clear();
	// A second add of 1 is reported and leaves the first text and placement as they were.
	status.AddStatusItem(1, "new text", 10);
	EXPECT_TRUE(errors.Saw("qvExternalError: StatusItem 1 has already been added, use SetStatusItem to change."));
	std::vector<StatusItemInformation> items;
	status.GetStatusItems(items);
	EXPECT_EQ("x", items[0].text) << "the existing item keeps its text";
	EXPECT_EQ(0, items[0].partitionPlacement);

	errors.Clear();
	status.SetStatusItem(77, "x");
	EXPECT_TRUE(errors.Saw("Unexpected: StatusItem 77 has not been added, use AddStatusItem to add before changing."));

	// Sixteen items fit; the seventeenth is reported and, where the report returns, added all the same.
	ApplicationStatus full(302);
	errors.Clear();
	// Identifiers 0 to 15 fill the bar without a report.
	for (StatusItemIdentifier item = 0; item < 16; ++item)
	{
		full.AddStatusItem(item, "item", 5);
	}
	EXPECT_TRUE(errors.Messages().empty());
	full.AddStatusItem(16, "one too many", 5);
	EXPECT_TRUE(errors.Saw("qvExternalError: Too many status items have been added to the status menu."));
	full.GetStatusItems(items);
	EXPECT_EQ(17u, items.size());
}
