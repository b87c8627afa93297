/*
 * Tests the dialog wrapper against the system dialog store it writes into. Each test adds controls
 * through an ApplicationDialog, then checks the wrapper's typed getters and setters and also the
 * raw text the store keeps for each control. Reports are compared by their full text. Later steps
 * in a test build on what earlier steps left in the store.
 */
#include "support/report_recorder.h"

#include "quorvel/application/qv_application_dialog.h"
#include "quorvel/application/implementation/qvi_system_application_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Quorvel::Application;
namespace Dialogs = qvImplementation::SystemApplicationDialog;

// Dialog descriptions live for the whole process: every test uses dialog numbers of its own.

TEST(ApplicationDialog, CheckBoxesKeepTheirStateAndName)
{
	ReportRecorder errors;
	ApplicationDialog dialog(100, 0, 5, false);
	dialog.AddCheckboxControl(1, "Sound", true, 0);
	// A checkbox is stored as a flag character, 1 or 0, followed by its name, so checked "Sound"
	// becomes "1Sound". The string getter returns the name and the integer getter returns the
	// flag.
	EXPECT_EQ("1Sound", Dialogs::FindControl(100, 1)->value);
	EXPECT_EQ("Sound", dialog.GetValueAsString(1));
	EXPECT_EQ(1, dialog.GetValueAsInteger(1));
	EXPECT_EQ(0.0f, dialog.GetValueAsFloat(1));

	dialog.SetValueAsString(1, "Music");
	EXPECT_EQ("1Music", Dialogs::FindControl(100, 1)->value) << "renaming keeps it checked";
	dialog.SetValueAsInteger(1, 0);
	EXPECT_EQ("0Music", Dialogs::FindControl(100, 1)->value);
	EXPECT_TRUE(errors.Messages().empty());

	dialog.SetValueAsInteger(1, 2);
	EXPECT_TRUE(errors.Saw("qvExternalError: Invalid input for paramater controlValue(2), expected 1 (checked) or 0 (unchecked)."));
	EXPECT_EQ("1Music", Dialogs::FindControl(100, 1)->value) << "any value but 0 checks it";

	errors.Clear();
	dialog.SetValueAsFloat(1, 1.0f);
	EXPECT_TRUE(errors.Saw("qvExternalError: Value cannot be set as float for type: (2)"));
	// An empty name is reported, but the control is still stored. Reading it back then finds a
	// value too short for a flag and a name.
	dialog.AddCheckboxControl(2, "", false, 0);
	EXPECT_TRUE(errors.Saw("qvExternalError: Expected controlName to be a valid, non-empty string."));
	errors.Clear();
	dialog.GetValueAsString(2);
	EXPECT_TRUE(errors.Saw("qvInternalError: Expected input length to contain a char and a string."));
}

TEST(ApplicationDialog, DropDownsEncodeTheSelectionAndEntries)
{
	ReportRecorder errors;
	ApplicationDialog dialog(101, 0, 5, false);
	dialog.AddDropdownControl(1, { "a", "b" }, 0);
	// A dropdown is stored as the selected index followed by each entry, all joined by ':'.
	// Entries a and b with index 0 become "0:a:b".
	EXPECT_EQ("0:a:b", Dialogs::FindControl(101, 1)->value);
	EXPECT_EQ("a", dialog.GetValueAsString(1));
	EXPECT_EQ(0, dialog.GetValueAsInteger(1));
	// Writing the store's text directly moves the selection without the wrapper. Index 1 picks
	// "b", while 5, past the last entry, gives empty text without a report.
	Dialogs::FindControl(101, 1)->value = "1:a:b";
	EXPECT_EQ("b", dialog.GetValueAsString(1));
	Dialogs::FindControl(101, 1)->value = "5:a:b";
	EXPECT_EQ("", dialog.GetValueAsString(1)) << "an index past the last entry";
	EXPECT_TRUE(errors.Messages().empty());

	// Each bad list is reported, yet the dropdown is still stored, so every case takes a fresh
	// identifier counting up from 10.
	const struct
	{
		std::vector<std::string> values;
		const char* report;
	} additions[] = {
		{ { "only" }, "qvExternalError: Expected at least 2 items to create a dropdown control." },
		{ std::vector<std::string>(65, "x"), "qvExternalError: Expected less than 64 items to create a dropdown control." },
		{ { "a", "" }, "qvExternalError: Expected each value to be a valid, non empty string." },
		{ { "a", "b:c" }, "qvInternalError with input of dropdown control values, don't use : in values." },
	};
	DialogControlIdentifier identifier = 10;
	for (const auto& addition : additions)
	{
		errors.Clear();
		dialog.AddDropdownControl(identifier, addition.values, 0);
		EXPECT_TRUE(errors.Saw(addition.report)) << addition.report;
		EXPECT_NE(nullptr, Dialogs::FindControl(101, identifier)) << "added all the same";
		++identifier;
	}
	errors.Clear();
	dialog.AddDropdownControl(identifier, std::vector<std::string>(64, "x"), 0);
	EXPECT_TRUE(errors.Messages().empty()) << "exactly 64 entries pass";

	// DecodeDropdown fills the index and entries even when it raises a report, so each case checks
	// both.
	const struct
	{
		const char* text;
		int index;
		std::vector<std::string> values;
		const char* report;
	} decodings[] = {
		{ "2:red:green:blue", 2, { "red", "green", "blue" }, nullptr },
		{ "0:a:b:c", 0, { "a", "b:c" }, nullptr },
		{ "7", 0, {}, "qvInternalError: Expected to find delimiter to separate selectedIndex." },
		{ "1:solo", 1, { "solo" }, "qvInternalError: Expected to find delimiter to separate first dropdown option." },
		{ ":a:b", 0, { "a", "b" }, "Invalid value for parameter: input, expected valid, non-empty, string." },
	};
	for (const auto& decoding : decodings)
	{
		errors.Clear();
		// Starting at -1 shows that the index is written in every case: "7", which has no
		// delimiter, still comes back as 0.
		int index = -1;
		std::vector<std::string> values;
		Dialogs::DecodeDropdown(decoding.text, index, values);
		EXPECT_EQ(decoding.index, index) << decoding.text;
		// Adding "a" and "b:c" would store "0:a:b:c", which reads back as three entries. This row
		// is therefore compared against the split form.
		if (0 == strcmp(decoding.text, "0:a:b:c"))
		{
			EXPECT_EQ(std::vector<std::string>({ "a", "b", "c" }), values) << "a ':' inside an entry splits it when read back";
		}
		else
		{
			EXPECT_EQ(decoding.values, values) << decoding.text;
		}
		if (nullptr == decoding.report)
		{
			EXPECT_TRUE(errors.Messages().empty()) << decoding.text;
		}
		else
		{
			EXPECT_TRUE(errors.Saw(decoding.report)) << decoding.text;
		}
	}

	errors.Clear();
	std::string text = "0";
	for (int entry = 0; entry < 66; ++entry)
	{
		text += ":e";
	}
	int index = 0;
	std::vector<std::string> values;
	Dialogs::DecodeDropdown(text, index, values);
	EXPECT_EQ(66u, values.size());
	EXPECT_TRUE(errors.Saw("qvInternalError: Expected dropdown size to be less than maximum available items: 64"));

	errors.Clear();
	// On a dropdown the string setter raises two reports in this order. Neither setter changes the
	// text written directly earlier.
	dialog.SetValueAsString(1, "c");
	EXPECT_EQ((std::vector<std::string>{ "qvExternalError: Value cannot be set as string for type: (4)", "qvInternalError: This is not yet implemented!" }),
		errors.Messages());
	errors.Clear();
	dialog.SetValueAsInteger(1, 1);
	EXPECT_TRUE(errors.Saw("qvInternalError: This is not yet implemented!"));
	EXPECT_EQ("5:a:b", Dialogs::FindControl(101, 1)->value) << "no change";
}

TEST(ApplicationDialog, TextBoxesLabelsAndButtonsByType)
{
	ReportRecorder errors;
	ApplicationDialog dialog(102, 0, 5, false);
	// "12abc" reads as the integer 12. An empty box, a label and a button all read as 0, with no
	// report.
	dialog.AddTextBoxControl(1, "12abc", 0);
	dialog.AddTextBoxControl(2, "", 0);
	dialog.AddLabelControl(3, "Name:", 0);
	dialog.AddButtonControl(4, "OK", 1);
	EXPECT_EQ(12, dialog.GetValueAsInteger(1));
	EXPECT_EQ(0, dialog.GetValueAsInteger(2));
	EXPECT_EQ(0.0f, dialog.GetValueAsFloat(2));
	EXPECT_EQ("Name:", dialog.GetValueAsString(3));
	EXPECT_EQ(0, dialog.GetValueAsInteger(4));
	EXPECT_EQ(0.0f, dialog.GetValueAsFloat(3));

	const struct
	{
		float value;
		const char* text;
	} floats[] = { { 2.7f, "3" }, { 0.4f, "0" }, { -1.5f, "-2" } };
	// Float writes to a text box are stored as whole numbers: 2.7 becomes "3", 0.4 becomes "0" and
	// -1.5 becomes "-2".
	for (const auto& entry : floats)
	{
		dialog.SetValueAsFloat(1, entry.value);
		EXPECT_EQ(entry.text, dialog.GetValueAsString(1)) << entry.value;
	}
	dialog.SetValueAsInteger(1, -42);
	EXPECT_EQ("-42", dialog.GetValueAsString(1));
	EXPECT_FLOAT_EQ(-42.0f, dialog.GetValueAsFloat(1));
	dialog.SetValueAsString(4, "Cancel");
	EXPECT_EQ("Cancel", dialog.GetValueAsString(4));
	EXPECT_TRUE(errors.Messages().empty());

	// The number in brackets is the control's type as the report prints it: 0 for this label, 1
	// for the button, and earlier 2 for the checkbox and 4 for the dropdown.
	dialog.SetValueAsInteger(3, 5);
	EXPECT_TRUE(errors.Saw("qvExternalError: Value cannot be set as integer for type: (0)"));
	dialog.SetValueAsFloat(4, 5.0f);
	EXPECT_TRUE(errors.Saw("qvExternalError: Value cannot be set as float for type: (1)"));
	EXPECT_EQ("Name:", dialog.GetValueAsString(3));

	errors.Clear();
	// Each of these three calls on an unknown identifier raises one report, giving three messages.
	// The getters return empty text and 0.
	EXPECT_EQ("", dialog.GetValueAsString(99));
	EXPECT_EQ(0, dialog.GetValueAsInteger(99));
	dialog.SetControlEnabled(99, false);
	EXPECT_EQ(3u, errors.Messages().size());
	EXPECT_TRUE(errors.Saw("qvExternalError: Dialog Control id (99) was not found."));

	// A control of a type the class does not know.
	Dialogs::AddControl(102, 50, static_cast<DialogControlType>(9), "?", 0);
	errors.Clear();
	// Type 9 was put straight into the store. The string getter reports it as unhandled and
	// returns empty text.
	EXPECT_EQ("", dialog.GetValueAsString(50));
	EXPECT_TRUE(errors.Saw("qvInternalError: Unhandled DialogControlType: (9)"));
}

TEST(ApplicationDialog, RowsGroupsPlacementAndTheLayout)
{
	ReportRecorder errors;
	ApplicationDialog dialog(103, 2, 8, true);
	// The last argument of each add is the group. Within a group, rows are numbered in the order
	// controls are added, so "a" and "b" get rows 0 and 1 and "c" starts group 1 at 0.
	dialog.AddLabelControl(1, "a", 0);
	dialog.AddLabelControl(2, "b", 0);
	dialog.AddLabelControl(3, "c", 1);
	EXPECT_EQ(0u, Dialogs::FindControl(103, 1)->groupIndex);
	EXPECT_EQ(1u, Dialogs::FindControl(103, 2)->groupIndex);
	EXPECT_EQ(0u, Dialogs::FindControl(103, 3)->groupIndex);
	// Without a group the row count is 2, which matches group 0. Group 1 holds one row and group 7
	// none.
	EXPECT_EQ(2u, Dialogs::GetRowCount(103));
	EXPECT_EQ(1u, Dialogs::GetRowCount(103, 1));
	EXPECT_EQ(0u, Dialogs::GetRowCount(103, 7));
	EXPECT_EQ(3u, Dialogs::GetControlCount(103));
	EXPECT_EQ(2u, Dialogs::GetLayoutKind(103));
	EXPECT_EQ(8u, Dialogs::GetLayoutSize(103));

	dialog.SetControlPlacement(2, 4, 10, 60, 0xFFFFFFFF);
	const qvImplementation::DialogControl& placed = *Dialogs::FindControl(103, 2);
	EXPECT_EQ(4u, placed.group);
	EXPECT_EQ(10u, placed.leftPercent);
	EXPECT_EQ(60u, placed.rightPercent);
	EXPECT_EQ(1u, placed.groupIndex) << "0xFFFFFFFF keeps the row";
	dialog.SetControlPlacement(2, 4, 10, 60, 6);
	EXPECT_EQ(6u, Dialogs::FindControl(103, 2)->groupIndex);
	dialog.SetControlEnabled(3, false);
	EXPECT_FALSE(Dialogs::FindControl(103, 3)->isEnabled);
	EXPECT_TRUE(Dialogs::FindControl(103, 1)->isEnabled);

	// Constructing it again changes only the layout values.
	ApplicationDialog again(103, 0, 5, false);
	EXPECT_EQ(3u, Dialogs::GetControlCount(103));
	EXPECT_EQ(5u, Dialogs::GetLayoutSize(103));

	const qvImplementation::DialogArea area = Dialogs::ComputeDialogArea(103);
	EXPECT_EQ(0, area.width);
	EXPECT_EQ(0, area.height);
	const qvImplementation::DialogControlArea controlArea = Dialogs::ComputeControlArea(placed);
	EXPECT_EQ(0, controlArea.left);
	EXPECT_EQ(0, controlArea.right);
	EXPECT_TRUE(errors.Messages().empty());

	// A duplicate identifier is reported yet still added, raising the count from 3 to 4.
	dialog.AddLabelControl(1, "again", 0);
	EXPECT_TRUE(errors.Saw("qvExternalError: controlIdentifier(1) already exists and is not safe to duplicate."));
	EXPECT_EQ(4u, Dialogs::GetControlCount(103));
	EXPECT_EQ("a", dialog.GetValueAsString(1)) << "the first control is the one found";

	errors.Clear();
	Dialogs::AddControl(104, 1, LabelControl, "x", 0);
	EXPECT_TRUE(errors.Saw("qvInternalError: Dialog not found for identifier: 104"));
	EXPECT_EQ(5u, Dialogs::GetLayoutSize(104)) << "made with the default layout";
	errors.Clear();
	// Dialog 105 is never created. The count, control and row queries give 0 or null, and between
	// them they raise both reports checked below.
	EXPECT_EQ(0u, Dialogs::GetControlCount(105));
	EXPECT_EQ(nullptr, Dialogs::GetControl(105, 0));
	EXPECT_EQ(0u, Dialogs::GetRowCount(105));
	EXPECT_TRUE(errors.Saw("qvInternalError: Trying to count controls for dialog that does not exist: 105"));
	EXPECT_TRUE(errors.Saw("qvInternalError: Dialog not found for identifier: 105"));
	Dialogs::RemoveDialog(104);
	errors.Clear();
	Dialogs::GetControlCount(104);
	EXPECT_FALSE(errors.Messages().empty()) << "removed";
}

TEST(ApplicationDialog, IdentifiersSafeToDuplicateCannotBeReached)
{
	ReportRecorder errors;
	// Marking 900 twice raises nothing. Reading it still returns the first control's text, but the
	// refusal is the first report raised.
	ApplicationDialog::SetControlSafeToDuplicate(900);
	ApplicationDialog::SetControlSafeToDuplicate(900);
	ApplicationDialog dialog(106, 0, 5, false);
	dialog.AddLabelControl(900, "first", 0);
	dialog.AddLabelControl(900, "second", 0);
	EXPECT_TRUE(errors.Messages().empty()) << "any number of controls may share it";
	EXPECT_EQ(2u, Dialogs::GetControlCount(106));

	EXPECT_EQ("first", dialog.GetValueAsString(900));
	ASSERT_FALSE(errors.Messages().empty());
	EXPECT_EQ("qvExternalError: Cannot access the dialog control with id: (900) as it is safe to duplicate.", errors.Messages()[0]);
}
