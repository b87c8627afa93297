/*
 * Keeps process-wide descriptions of dialogs and their controls, keyed by dialog identifier, in
 * function-local static containers built on first use. Each dialog record holds layout values and
 * its controls in the order they were added. AddControl creates a default record when the dialog
 * is unknown and numbers each control within its group, and the row-count queries read those
 * numbers back. Control identifiers marked safe to duplicate may appear many times, so they can be
 * added freely but are refused by lookups. Checkbox and dropdown values travel as text, encoded
 * and decoded here.
 */
#include "quorvel/application/implementation/qvi_system_application_dialog.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_string.h"

#include <map>
#include <set>

namespace
{
	using Quorvel::Application::DialogControlIdentifier;
	using Quorvel::Application::DialogIdentifier;

	// Separates the selected index from each dropdown entry. Entries may not contain it, because
	// DecodeDropdown splits on every occurrence.
	const char* const kDelimiter = ":";
	// DecodeDropdown reports a text once the entries it collects inside its loop exceed this
	// count.
	const size_t kMaximumDropdownItems = 64;

	// One dialog: the layout values as SetDialog stored them, and the controls in the order they
	// were added.
	struct DialogRecord
	{
		DialogIdentifier identifier;
		std::vector<qvImplementation::DialogControl> controls;
		uint32_t layoutKind;
		uint32_t layoutSize;
		bool layoutFlag;
	};

	// A function-local static, so the map is built on the first call, even when another file's
	// static initializer is the first caller.
	std::map<DialogIdentifier, DialogRecord>& Dialogs(void)
	{
		static std::map<DialogIdentifier, DialogRecord> theDialogs;
		return theDialogs;
	}

	// Shared by all dialogs. An identifier marked here is exempt from the duplicate check in every
	// dialog, not just one.
	std::set<DialogControlIdentifier>& SafeToDuplicate(void)
	{
		static std::set<DialogControlIdentifier> theSafeToDuplicate;
		return theSafeToDuplicate;
	}

	// Null after the dialog-not-found report.
	DialogRecord* FindDialog(const DialogIdentifier& dialogIdentifier)
	{
		const auto found = Dialogs().find(dialogIdentifier);
		if (Dialogs().end() == found)
		{
			qv_error("qvInternalError: Dialog not found for identifier: %d", static_cast<int>(dialogIdentifier));
			return nullptr;
		}
		return &found->second;
	}

	// Does the same lookup as FindDialog, with a message about counting. GetControlCount and
	// GetControl use it.
	DialogRecord* FindDialogForCount(const DialogIdentifier& dialogIdentifier)
	{
		const auto found = Dialogs().find(dialogIdentifier);
		if (Dialogs().end() == found)
		{
			qv_error("qvInternalError: Trying to count controls for dialog that does not exist: %d", static_cast<int>(dialogIdentifier));
			return nullptr;
		}
		return &found->second;
	}
}

void qvImplementation::SystemApplicationDialog::SetDialog(const DialogIdentifier& dialogIdentifier, uint32_t layoutKind, uint32_t layoutSize,
	bool layoutFlag)
{
	// operator[] creates the record when it is absent. An existing record keeps its controls, and
	// only its layout values are replaced.
	DialogRecord& record = Dialogs()[dialogIdentifier];
	record.identifier = dialogIdentifier;
	record.layoutKind = layoutKind;
	record.layoutSize = layoutSize;
	record.layoutFlag = layoutFlag;
}

void qvImplementation::SystemApplicationDialog::RemoveDialog(const DialogIdentifier& dialogIdentifier)
{
	// Erasing an unknown identifier does nothing. References to the erased dialog's controls no
	// longer point at live controls.
	Dialogs().erase(dialogIdentifier);
}

qvImplementation::DialogControl& qvImplementation::SystemApplicationDialog::AddControl(const DialogIdentifier& dialogIdentifier,
	const DialogControlIdentifier& controlIdentifier, DialogControlType type, const std::string& value, const uint32_t& group)
{
	// The safe-to-duplicate test comes first because FindControl reports an error for such
	// identifiers. The short-circuit keeps FindControl from being called for them.
	if (false == IsSafeToDuplicate(controlIdentifier) && nullptr != FindControl(dialogIdentifier, controlIdentifier))
	{
		qv_error("qvExternalError: controlIdentifier(%d) already exists and is not safe to duplicate.", static_cast<int>(controlIdentifier));
	}

	// Taken before the push so the new control is not counted, giving the next index within its
	// group. A group holding indices 0 and 1 gives 2, and an empty group gives 0.
	const uint32_t groupIndex = GetRowCount(dialogIdentifier, group);
	if (Dialogs().end() == Dialogs().find(dialogIdentifier))
	{
		// A control added to an unknown dialog creates it with layout kind 0, size 5 and the flag
		// false.
		SetDialog(dialogIdentifier, 0, 5, false);
	}

	DialogRecord& record = Dialogs()[dialogIdentifier];
	// New controls span 0 to 100 percent and start enabled. push_back can reallocate and move
	// earlier controls, which is why the returned reference lasts only until the next addition.
	record.controls.push_back(DialogControl{ controlIdentifier, group, type, value, 0, 100, groupIndex, true });
	return record.controls.back();
}

qvImplementation::DialogControl* qvImplementation::SystemApplicationDialog::FindControl(const DialogIdentifier& dialogIdentifier,
	const DialogControlIdentifier& controlIdentifier)
{
	// A safe-to-duplicate identifier may name several controls, so a lookup by it is refused.
	qv_error_if(true == IsSafeToDuplicate(controlIdentifier),
		"qvExternalError: Cannot access the dialog control with id: (%d) as it is safe to duplicate.", static_cast<int>(controlIdentifier));
	const auto dialog = Dialogs().find(dialogIdentifier);
	if (Dialogs().end() == dialog)
	{
		// Unlike FindDialog, this path gives no report for a missing dialog, so AddControl can
		// probe before the dialog exists.
		return nullptr;
	}
	for (DialogControl& control : dialog->second.controls)
	{
		if (control.identifier == controlIdentifier)
		{
			return &control;
		}
	}
	return nullptr;
}

size_t qvImplementation::SystemApplicationDialog::GetControlCount(const DialogIdentifier& dialogIdentifier)
{
	const DialogRecord* record = FindDialogForCount(dialogIdentifier);
	// A missing dialog counts as zero controls, after FindDialogForCount's report.
	return (nullptr == record) ? 0 : record->controls.size();
}

qvImplementation::DialogControl* qvImplementation::SystemApplicationDialog::GetControl(const DialogIdentifier& dialogIdentifier, size_t index)
{
	DialogRecord* record = FindDialogForCount(dialogIdentifier);
	return (nullptr == record || index >= record->controls.size()) ? nullptr : &record->controls[index];
}

uint32_t qvImplementation::SystemApplicationDialog::GetLayoutKind(const DialogIdentifier& dialogIdentifier)
{
	const DialogRecord* record = FindDialog(dialogIdentifier);
	return (nullptr == record) ? 0 : record->layoutKind;
}

uint32_t qvImplementation::SystemApplicationDialog::GetLayoutSize(const DialogIdentifier& dialogIdentifier)
{
	const DialogRecord* record = FindDialog(dialogIdentifier);
	return (nullptr == record) ? 0 : record->layoutSize;
}

bool qvImplementation::SystemApplicationDialog::GetLayoutFlag(const DialogIdentifier& dialogIdentifier)
{
	const DialogRecord* record = FindDialog(dialogIdentifier);
	return (nullptr == record) ? false : record->layoutFlag;
}

uint32_t qvImplementation::SystemApplicationDialog::GetRowCount(const DialogIdentifier& dialogIdentifier)
{
	const DialogRecord* record = FindDialog(dialogIdentifier);
	if (nullptr == record || true == record->controls.empty())
	{
		return 0;
	}
	// Index numbers restart in each group, so this gives the row count of the tallest group.
	// Groups holding indices 0–1 and 0–2 give 3.
	uint32_t highest = 0;
	for (const DialogControl& control : record->controls)
	{
		highest = (control.groupIndex > highest) ? control.groupIndex : highest;
	}
	return highest + 1;
}

uint32_t qvImplementation::SystemApplicationDialog::GetRowCount(const DialogIdentifier& dialogIdentifier, const uint32_t& group)
{
	const DialogRecord* record = FindDialog(dialogIdentifier);
	if (nullptr == record)
	{
		return 0;
	}
	// hasGroup tells an absent group (result 0) apart from one whose only index is 0 (result 1).
	// Indices 0, 1 and 2 in the group give 3.
	bool hasGroup = false;
	uint32_t highest = 0;
	for (const DialogControl& control : record->controls)
	{
		if (control.group == group)
		{
			highest = (false == hasGroup || control.groupIndex > highest) ? control.groupIndex : highest;
			hasGroup = true;
		}
	}
	return (true == hasGroup) ? highest + 1 : 0;
}

void qvImplementation::SystemApplicationDialog::SetSafeToDuplicate(const DialogControlIdentifier& controlIdentifier)
{
	SafeToDuplicate().insert(controlIdentifier);
}

bool qvImplementation::SystemApplicationDialog::IsSafeToDuplicate(const DialogControlIdentifier& controlIdentifier)
{
	return SafeToDuplicate().end() != SafeToDuplicate().find(controlIdentifier);
}

std::string qvImplementation::SystemApplicationDialog::EncodeCheckbox(const std::string& controlName, bool isChecked)
{
	qv_error_if(true == controlName.empty(), "qvExternalError: Expected controlName to be a valid, non-empty string.");
	// For example, "Sound" checked becomes "1Sound".
	return std::string((true == isChecked) ? "1" : "0") + controlName;
}

void qvImplementation::SystemApplicationDialog::DecodeCheckbox(const std::string& value, std::string& controlName, bool& isChecked)
{
	// The value needs at least the flag character plus a one-character name.
	qv_error_if(value.size() < 2, "qvInternalError: Expected input length to contain a char and a string.");
	// Any first character other than '0' reads as checked. The empty-value guards keep the
	// indexing in range if execution continues past the size report.
	isChecked = (false == value.empty() && '0' != value[0]);
	controlName = (true == value.empty()) ? std::string() : value.substr(1);
}

std::string qvImplementation::SystemApplicationDialog::EncodeDropdown(int selectedIndex, const std::vector<std::string>& values)
{
	// Index 2 with "Low" and "High" gives "2:Low:High". An empty list gives only "2", which
	// DecodeDropdown reports as lacking a delimiter.
	std::string text = Quorvel::Core::ToString(selectedIndex);
	for (const std::string& entry : values)
	{
		qv_error_if(true == entry.empty(), "qvExternalError: Expected each value to be a valid, non empty string.");
		qv_error_if(std::string::npos != entry.find(kDelimiter), "qvInternalError with input of dropdown control values, don't use : in values.");
		text += kDelimiter + entry;
	}
	return text;
}

void qvImplementation::SystemApplicationDialog::DecodeDropdown(const std::string& value, int& selectedIndex, std::vector<std::string>& values)
{
	selectedIndex = 0;
	values.clear();
	const size_t first = value.find(kDelimiter);
	if (std::string::npos == first)
	{
		qv_error("qvInternalError: Expected to find delimiter to separate selectedIndex.");
		return;
	}
	// The text before the first delimiter is the index, so "2:Low:High" gives 2.
	selectedIndex = Quorvel::Core::FromString<int>(value.substr(0, first));

	size_t start = first + 1;
	size_t next = value.find(kDelimiter, start);
	// Only one entry follows the index, as EncodeDropdown produces for a single value. The entry
	// is pushed after the report.
	if (std::string::npos == next)
	{
		qv_error("qvInternalError: Expected to find delimiter to separate first dropdown option.");
		values.push_back(value.substr(start));
		return;
	}
	// Each pass takes the text between two delimiters. For "2:Low:High", start 2 and next 5 yield
	// "Low", and then start moves to 6.
	while (std::string::npos != next)
	{
		values.push_back(value.substr(start, next - start));
		qv_error_if(values.size() > kMaximumDropdownItems, "qvInternalError: Expected dropdown size to be less than maximum available items: %d",
			static_cast<int>(kMaximumDropdownItems));
		start = next + 1;
		next = value.find(kDelimiter, start);
	}
	// Whatever follows the last delimiter is the final entry, "High" in the example.
	values.push_back(value.substr(start));
}
