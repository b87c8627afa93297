/*
 * Forwards each call on the application object to the platform layer's free functions. The handler
 * given at construction is the only state kept, and it is passed to open, run and close each time.
 * Window changes and message boxes go straight through to the platform layer. The dialog, menu and
 * status-bar hooks do nothing, and their queries answer false.
 */
#include "quorvel/application/qv_realtime_application.h"
#include "quorvel/application/implementation/linux/qvi_realtime_linux_application.h"

// Only stores the pointer: nothing is checked or opened here, so the handler reaches the platform
// calls exactly as given, null included.
Quorvel::Application::RealtimeApplication::RealtimeApplication(ApplicationHandlerInterface* handler) :
	mHandler(handler)
{
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Application::RealtimeApplication::~RealtimeApplication(void)
{
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::RealtimeApplication::Open(void)
{
	// Open, Run and Close all pass the same stored handler, so the platform layer sees one handler
	// for the object's whole life.
	qvImplementation::OpenRealtimeApplication(mHandler);
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::RealtimeApplication::Run(void)
{
	qvImplementation::RunRealtimeApplication(mHandler);
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::RealtimeApplication::Close(void)
{
	qvImplementation::CloseRealtimeApplication(mHandler);
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::RealtimeApplication::SetWindowProperties(const WindowProperties& properties)
{
	qvImplementation::SetWindowProperties(properties);
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::RealtimeApplication::SetWindowTitle(const std::string& title)
{
	qvImplementation::SetWindowTitle(title);
}

//--------------------------------------------------------------------------------------------------------------------//

int Quorvel::Application::RealtimeApplication::ShowMessageBox(const std::string& title, const std::string& message)
{
	// Differs from the okay-cancel box only in the empty second label; the platform's answer is
	// returned unchanged.
	return qvImplementation::ShowPlatformMessageBox(title, message, "Okay", "");
}

//--------------------------------------------------------------------------------------------------------------------//

int Quorvel::Application::RealtimeApplication::ShowOkayCancelMessageBox(const std::string& title, const std::string& message)
{
	return qvImplementation::ShowPlatformMessageBox(title, message, "Okay", "Cancel");
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Application::RealtimeApplication::OpenApplicationDialog(const uint16_t& dialogIdentifier)
{
}

void Quorvel::Application::RealtimeApplication::CloseApplicationDialog(const uint16_t& dialogIdentifier)
{
}

void Quorvel::Application::RealtimeApplication::SetApplicationMenu(const uint16_t& menuIdentifier)
{
}

void Quorvel::Application::RealtimeApplication::ShowPopupMenu(const uint16_t& menuIdentifier)
{
}

void Quorvel::Application::RealtimeApplication::SetStatusBarText(const std::string& text)
{
}

bool Quorvel::Application::RealtimeApplication::IsApplicationDialogOpen(const uint16_t& dialogIdentifier) const
{
	// OpenApplicationDialog does nothing, so no dialog can be open and the answer is fixed.
	return false;
}

bool Quorvel::Application::RealtimeApplication::HasApplicationMenu(void) const
{
	// SetApplicationMenu stores nothing, so there is never a menu to report.
	return false;
}

//--------------------------------------------------------------------------------------------------------------------//
