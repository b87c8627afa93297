#ifndef Quorvel_ApplicationDialog_h
#define Quorvel_ApplicationDialog_h

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Application
	{

		typedef uint16_t DialogIdentifier;
		typedef uint16_t DialogControlIdentifier;

		enum DialogControlType : uint32_t
		{
			LabelControl = 0,
			ButtonControl = 1,
			CheckboxControl = 2,
			TextBoxControl = 3,
			DropdownControl = 4,
		};

		// A platform dialog described as data: numbered controls with a place in the layout and a value kept as
		// text. The Linux build keeps the description only and never shows it. The class holds just the
		// identifier: the description stays in the process-wide bookkeeping until exit.
		class ApplicationDialog
		{
		public:
			// Creates the dialog's description, or gives an existing one these layout values (its controls stay).
			ApplicationDialog(const DialogIdentifier& dialogIdentifier, const uint32_t& layoutKind, uint32_t layoutSize, bool layoutFlag);
			~ApplicationDialog(void);

			const DialogIdentifier& GetIdentifier(void) const { return mIdentifier; }

			void AddLabelControl(const DialogControlIdentifier& controlIdentifier, const std::string& text, const uint32_t& group);
			void AddButtonControl(const DialogControlIdentifier& controlIdentifier, const std::string& text, const uint32_t& group);
			void AddTextBoxControl(const DialogControlIdentifier& controlIdentifier, const std::string& text, const uint32_t& group);
			void AddCheckboxControl(const DialogControlIdentifier& controlIdentifier, const std::string& controlName, bool isChecked,
				const uint32_t& group);
			// 2 to 64 entries; the first is selected.
			void AddDropdownControl(const DialogControlIdentifier& controlIdentifier, const std::vector<std::string>& values,
				const uint32_t& group);

			void SetControlEnabled(const DialogControlIdentifier& controlIdentifier, bool isEnabled);
			// Edges in percent of the dialog's width; a groupIndex of 0xFFFFFFFF keeps the control's row.
			void SetControlPlacement(const DialogControlIdentifier& controlIdentifier, const uint32_t& group, uint32_t leftPercent,
				uint32_t rightPercent, const uint32_t& groupIndex);

			// A check box answers its name and 1 or 0, a drop-down its selected entry and index.
			std::string GetValueAsString(const DialogControlIdentifier& controlIdentifier) const;
			int GetValueAsInteger(const DialogControlIdentifier& controlIdentifier) const;
			float GetValueAsFloat(const DialogControlIdentifier& controlIdentifier) const;
			void SetValueAsString(const DialogControlIdentifier& controlIdentifier, const std::string& value);
			void SetValueAsInteger(const DialogControlIdentifier& controlIdentifier, int controlValue);
			void SetValueAsFloat(const DialogControlIdentifier& controlIdentifier, float value);

			// Such an identifier may be given to any number of controls, of any dialog, but a control can then no
			// longer be reached through it.
			static void SetControlSafeToDuplicate(const DialogControlIdentifier& controlIdentifier);

		private:
			DialogIdentifier mIdentifier;
		};

	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_ApplicationDialog_h */
