#ifndef Quorvel_SystemApplicationDialog_h
#define Quorvel_SystemApplicationDialog_h

#include "quorvel/application/qv_application_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvImplementation
{

	// One control of a dialog's description.
	struct DialogControl
	{
		Quorvel::Application::DialogControlIdentifier identifier;
		uint32_t group;
		Quorvel::Application::DialogControlType type;
		std::string value;
		uint32_t leftPercent;
		uint32_t rightPercent;
		uint32_t groupIndex;
		bool isEnabled;
	};

	// Where a platform layer would put a dialog and a control; every size is 0 on Linux.
	struct DialogArea
	{
		int width;
		int height;
		int rowHeight;
	};

	struct DialogControlArea
	{
		int left;
		int top;
		int right;
		int bottom;
	};

	// The process-wide descriptions behind ApplicationDialog, for the class and for a platform layer.
	namespace SystemApplicationDialog
	{
		using Quorvel::Application::DialogControlIdentifier;
		using Quorvel::Application::DialogControlType;
		using Quorvel::Application::DialogIdentifier;

		void SetDialog(const DialogIdentifier& dialogIdentifier, uint32_t layoutKind, uint32_t layoutSize, bool layoutFlag);
		void RemoveDialog(const DialogIdentifier& dialogIdentifier);
		// The returned control stays valid until the dialog's next control is added.
		DialogControl& AddControl(const DialogIdentifier& dialogIdentifier, const DialogControlIdentifier& controlIdentifier,
			DialogControlType type, const std::string& value, const uint32_t& group);
		// The first control with the identifier, or null.
		DialogControl* FindControl(const DialogIdentifier& dialogIdentifier, const DialogControlIdentifier& controlIdentifier);
		size_t GetControlCount(const DialogIdentifier& dialogIdentifier);
		// Null past the last control.
		DialogControl* GetControl(const DialogIdentifier& dialogIdentifier, size_t index);
		uint32_t GetLayoutKind(const DialogIdentifier& dialogIdentifier);
		uint32_t GetLayoutSize(const DialogIdentifier& dialogIdentifier);
		bool GetLayoutFlag(const DialogIdentifier& dialogIdentifier);
		uint32_t GetRowCount(const DialogIdentifier& dialogIdentifier);
		uint32_t GetRowCount(const DialogIdentifier& dialogIdentifier, const uint32_t& group);
		void SetSafeToDuplicate(const DialogControlIdentifier& controlIdentifier);
		bool IsSafeToDuplicate(const DialogControlIdentifier& controlIdentifier);

		// Check-box text: "1" or "0", then the name.
		std::string EncodeCheckbox(const std::string& controlName, bool isChecked);
		void DecodeCheckbox(const std::string& value, std::string& controlName, bool& isChecked);
		// Drop-down text: the selected index, then ":" and each entry.
		std::string EncodeDropdown(int selectedIndex, const std::vector<std::string>& values);
		void DecodeDropdown(const std::string& value, int& selectedIndex, std::vector<std::string>& values);

		// Platform layout (implementation/linux on this platform).
		DialogArea ComputeDialogArea(const DialogIdentifier& dialogIdentifier);
		DialogControlArea ComputeControlArea(const DialogControl& control);
	}

} //namespace qvImplementation

#endif /* Quorvel_SystemApplicationDialog_h */
