#include "quorvel/application/implementation/qvi_system_application_dialog.h"

// Linux shows no dialogs: the layout reads the description as a platform layer would, and every area is
// empty.

qvImplementation::DialogArea qvImplementation::SystemApplicationDialog::ComputeDialogArea(const DialogIdentifier& dialogIdentifier)
{
	const double dialogWidth = 0.0;
	GetLayoutKind(dialogIdentifier);
	GetRowCount(dialogIdentifier);
	GetLayoutSize(dialogIdentifier);
	return DialogArea{ static_cast<int>(dialogWidth), 0, 0 };
}

qvImplementation::DialogControlArea qvImplementation::SystemApplicationDialog::ComputeControlArea(const DialogControl& control)
{
	const double dialogWidth = 0.0;
	const int left = static_cast<int>(control.leftPercent * dialogWidth / 100.0);
	const int right = static_cast<int>(control.rightPercent * dialogWidth / 100.0);
	return DialogControlArea{ left, 0, right, 0 };
}
