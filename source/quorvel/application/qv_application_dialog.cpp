/*
 * Turns each ApplicationDialog call into reads and writes on the process-wide
 * SystemApplicationDialog bookkeeping, keyed by the dialog's identifier. Adding a control hands
 * its first value to AddControl as text, after check boxes and drop-downs pack their state through
 * the Encode helpers. Every later operation finds the control with AccessControl. It then reads or
 * rewrites the text value according to the control's type, unpacking packed values with the
 * matching Decode helper. When the lookup fails it is reported once, and the operation returns a
 * neutral value or does nothing.
 */
#include "quorvel/application/qv_application_dialog.h"
#include "quorvel/application/implementation/qvi_system_application_dialog.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_string.h"

namespace Dialogs = qvImplementation::SystemApplicationDialog;

namespace
{
	// Bounds for AddDropdownControl's entry count, both inclusive: 2 and 64 entries pass the
	// checks, while 1 or 65 are reported.
	const size_t kMinimumDropdownItems = 2;
	const size_t kMaximumDropdownItems = 64;

	// The control an operation works on, or null after the not-found report. An identifier that is safe to
	// duplicate is reported first, and its first control still answers.
	qvImplementation::DialogControl* AccessControl(const Quorvel::Application::DialogIdentifier& dialogIdentifier,
		const Quorvel::Application::DialogControlIdentifier& controlIdentifier)
	{
		// A duplicable identifier is only reported here, not rejected: the search below still runs
		// and answers the first control that carries it.
		qv_error_if(true == Dialogs::IsSafeToDuplicate(controlIdentifier),
			"qvExternalError: Cannot access the dialog control with id: (%d) as it is safe to duplicate.", static_cast<int>(controlIdentifier));
		qvImplementation::DialogControl* control = nullptr;
		// Linear scan in the dialog's control order that stops at the first match, so with
		// identifiers 5, 7, 5 a request for 5 gets index 0. The count is read again on each pass,
		// and null entries count as non-matches.
		for (size_t index = 0; nullptr == control; ++index)
		{
			const size_t count = Dialogs::GetControlCount(dialogIdentifier);
			if (index >= count)
			{
				break;
			}
			qvImplementation::DialogControl* candidate = Dialogs::GetControl(dialogIdentifier, index);
			control = (nullptr != candidate && candidate->identifier == controlIdentifier) ? candidate : nullptr;
		}
		// This is the only report a failed lookup gets; callers just test the returned pointer for
		// null and return quietly.
		if (nullptr == control)
		{
			qv_error("qvExternalError: Dialog Control id (%d) was not found.", static_cast<int>(controlIdentifier));
		}
		return control;
	}

	// Constructed on first use, so the empty fallback exists whenever a getter runs, even during
	// static initialisation.
	const std::string& EmptyText(void)
	{
		static const std::string theEmptyText;
		return theEmptyText;
	}

	// Reached only when a control's type lies outside the enumerators the switches handle; every
	// switch below ends in a call to it.
	void ReportUnhandledType(const qvImplementation::DialogControl& control)
	{
		qv_error("qvInternalError: Unhandled DialogControlType: (%d)", static_cast<int>(control.type));
	}
}

Quorvel::Application::ApplicationDialog::ApplicationDialog(const DialogIdentifier& dialogIdentifier, const uint32_t& layoutKind,
	uint32_t layoutSize, bool layoutFlag) :
	mIdentifier(dialogIdentifier)
{
	// The layout values go straight into the shared bookkeeping and only the identifier lives in
	// the object, so copies of the object address the same dialog.
	Dialogs::SetDialog(dialogIdentifier, layoutKind, layoutSize, layoutFlag);
}

Quorvel::Application::ApplicationDialog::~ApplicationDialog(void)
{
}

void Quorvel::Application::ApplicationDialog::AddLabelControl(const DialogControlIdentifier& controlIdentifier, const std::string& text,
	const uint32_t& group)
{
	// Label, button and text box store their text unchanged as the value; group is passed through
	// for layout.
	Dialogs::AddControl(mIdentifier, controlIdentifier, LabelControl, text, group);
}

void Quorvel::Application::ApplicationDialog::AddButtonControl(const DialogControlIdentifier& controlIdentifier, const std::string& text,
	const uint32_t& group)
{
	Dialogs::AddControl(mIdentifier, controlIdentifier, ButtonControl, text, group);
}

void Quorvel::Application::ApplicationDialog::AddTextBoxControl(const DialogControlIdentifier& controlIdentifier, const std::string& text,
	const uint32_t& group)
{
	Dialogs::AddControl(mIdentifier, controlIdentifier, TextBoxControl, text, group);
}

void Quorvel::Application::ApplicationDialog::AddCheckboxControl(const DialogControlIdentifier& controlIdentifier,
	const std::string& controlName, bool isChecked, const uint32_t& group)
{
	// The name and the checked state are packed into one text value; the getters and
	// SetValueAsString unpack it with DecodeCheckbox.
	Dialogs::AddControl(mIdentifier, controlIdentifier, CheckboxControl, Dialogs::EncodeCheckbox(controlName, isChecked), group);
}

void Quorvel::Application::ApplicationDialog::AddDropdownControl(const DialogControlIdentifier& controlIdentifier,
	const std::vector<std::string>& values, const uint32_t& group)
{
	qv_error_if(values.size() < kMinimumDropdownItems, "qvExternalError: Expected at least 2 items to create a dropdown control.");
	qv_error_if(values.size() > kMaximumDropdownItems, "qvExternalError: Expected less than %d items to create a dropdown control.",
		static_cast<int>(kMaximumDropdownItems));
	// Selection index 0 is encoded together with the entries, so a new drop-down reads back its
	// first entry.
	Dialogs::AddControl(mIdentifier, controlIdentifier, DropdownControl, Dialogs::EncodeDropdown(0, values), group);
}

void Quorvel::Application::ApplicationDialog::SetControlEnabled(const DialogControlIdentifier& controlIdentifier, bool isEnabled)
{
	qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr != control)
	{
		control->isEnabled = isEnabled;
	}
}

void Quorvel::Application::ApplicationDialog::SetControlPlacement(const DialogControlIdentifier& controlIdentifier, const uint32_t& group,
	uint32_t leftPercent, uint32_t rightPercent, const uint32_t& groupIndex)
{
	qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr == control)
	{
		return;
	}
	control->group = group;
	control->leftPercent = leftPercent;
	control->rightPercent = rightPercent;
	// Group and both edges are always overwritten, but the row only when a real groupIndex is
	// given.
	if (0xFFFFFFFF != groupIndex)
	{
		control->groupIndex = groupIndex;
	}
}

std::string Quorvel::Application::ApplicationDialog::GetValueAsString(const DialogControlIdentifier& controlIdentifier) const
{
	const qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr == control)
	{
		return EmptyText();
	}
	// Label, button and text box answer their raw text; packed types are decoded and only the part
	// that matters is returned.
	switch (control->type)
	{
	case LabelControl:
	case ButtonControl:
	case TextBoxControl:
		return control->value;
	case CheckboxControl:
	{
		std::string name;
		bool isChecked = false;
		Dialogs::DecodeCheckbox(control->value, name, isChecked);
		return name;
	}
	case DropdownControl:
	{
		int selectedIndex = 0;
		std::vector<std::string> values;
		Dialogs::DecodeDropdown(control->value, selectedIndex, values);
		// The decoded index is range-checked before indexing: with entries {"Low","High"} an index
		// of 1 gives "High", while -1 or 2 give the empty text.
		return (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < values.size()) ? values[static_cast<size_t>(selectedIndex)] : EmptyText();
	}
	}
	ReportUnhandledType(*control);
	return EmptyText();
}

int Quorvel::Application::ApplicationDialog::GetValueAsInteger(const DialogControlIdentifier& controlIdentifier) const
{
	const qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr == control)
	{
		return 0;
	}
	switch (control->type)
	{
	case LabelControl:
	case ButtonControl:
		return 0;
	case CheckboxControl:
	{
		std::string name;
		bool isChecked = false;
		Dialogs::DecodeCheckbox(control->value, name, isChecked);
		return (true == isChecked) ? 1 : 0;
	}
	case TextBoxControl:
		// Empty text answers 0 without parsing; anything else goes to Core::FromString<int>, which
		// alone decides what non-numeric text yields.
		return (true == control->value.empty()) ? 0 : Core::FromString<int>(control->value);
	case DropdownControl:
	{
		int selectedIndex = 0;
		std::vector<std::string> values;
		Dialogs::DecodeDropdown(control->value, selectedIndex, values);
		// Only the index is returned; the decoded entries are discarded.
		return selectedIndex;
	}
	}
	ReportUnhandledType(*control);
	return 0;
}

float Quorvel::Application::ApplicationDialog::GetValueAsFloat(const DialogControlIdentifier& controlIdentifier) const
{
	const qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr == control)
	{
		return 0.0f;
	}
	switch (control->type)
	{
	case LabelControl:
	case ButtonControl:
	case CheckboxControl:
	case DropdownControl:
		return 0.0f;
	case TextBoxControl:
		// Same rule as the integer getter: empty text is 0.0f, otherwise the text is parsed as
		// float.
		return (true == control->value.empty()) ? 0.0f : Core::FromString<float>(control->value);
	}
	ReportUnhandledType(*control);
	return 0.0f;
}

void Quorvel::Application::ApplicationDialog::SetValueAsString(const DialogControlIdentifier& controlIdentifier, const std::string& value)
{
	qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr == control)
	{
		return;
	}
	switch (control->type)
	{
	case LabelControl:
	case ButtonControl:
	case TextBoxControl:
		control->value = value;
		return;
	case CheckboxControl:
	{
		std::string name;
		bool isChecked = false;
		Dialogs::DecodeCheckbox(control->value, name, isChecked);
		// Only the name is replaced: the checked state decoded just above is encoded again with
		// the new text, so renaming a ticked box leaves it ticked.
		control->value = Dialogs::EncodeCheckbox(value, isChecked);
		return;
	}
	case DropdownControl:
		qv_error("qvExternalError: Value cannot be set as string for type: (%d)", static_cast<int>(DropdownControl));
		qv_error("qvInternalError: This is not yet implemented!");
		return;
	}
	ReportUnhandledType(*control);
}

void Quorvel::Application::ApplicationDialog::SetValueAsInteger(const DialogControlIdentifier& controlIdentifier, int controlValue)
{
	qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr == control)
	{
		return;
	}
	switch (control->type)
	{
	case LabelControl:
	case ButtonControl:
		qv_error("qvExternalError: Value cannot be set as integer for type: (%d)", static_cast<int>(control->type));
		return;
	case CheckboxControl:
	{
		qv_error_if(0 != controlValue && 1 != controlValue,
			"qvExternalError: Invalid input for paramater controlValue(%d), expected 1 (checked) or 0 (unchecked).", controlValue);
		// Decoding recovers the current name, so that only the checked state changes.
		std::string name;
		bool isChecked = false;
		Dialogs::DecodeCheckbox(control->value, name, isChecked);
		control->value = std::string((0 != controlValue) ? "1" : "0") + name;
		return;
	}
	case TextBoxControl:
		// Stored as text, which GetValueAsInteger parses back.
		control->value = Core::ToString(controlValue);
		return;
	case DropdownControl:
		qv_error("qvInternalError: This is not yet implemented!");
		return;
	}
	ReportUnhandledType(*control);
}

void Quorvel::Application::ApplicationDialog::SetValueAsFloat(const DialogControlIdentifier& controlIdentifier, float value)
{
	qvImplementation::DialogControl* control = AccessControl(mIdentifier, controlIdentifier);
	if (nullptr == control)
	{
		return;
	}
	switch (control->type)
	{
	case LabelControl:
	case ButtonControl:
	case CheckboxControl:
	case DropdownControl:
		qv_error("qvExternalError: Value cannot be set as float for type: (%d)", static_cast<int>(control->type));
		return;
	case TextBoxControl:
		// Stored as text through Core::ToString; GetValueAsFloat parses it back with
		// Core::FromString<float>.
		control->value = Core::ToString(value, 0);
		return;
	}
	ReportUnhandledType(*control);
}

void Quorvel::Application::ApplicationDialog::SetControlSafeToDuplicate(const DialogControlIdentifier& controlIdentifier)
{
	// Needs no dialog object: the mark is held against the identifier alone in the shared
	// bookkeeping, and AccessControl consults it on every later lookup.
	Dialogs::SetSafeToDuplicate(controlIdentifier);
}
