/*
 * Supplies the default body of every handler notification: most do nothing, the two queries answer
 * true, and a resize goes to the Linux realtime layer's ApplyWindowResize.
 */
#include "quorvel/application/qv_application_handler_interface.h"
#include "quorvel/application/implementation/linux/qvi_realtime_linux_application.h"

Quorvel::Application::ApplicationHandlerInterface::~ApplicationHandlerInterface(void)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnWindowOpen(void)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnWindowClose(void)
{
}

bool Quorvel::Application::ApplicationHandlerInterface::OnCloseRequest(void)
{
	// Default consent, so a handler that does not override this never blocks closing.
	return true;
}

bool Quorvel::Application::ApplicationHandlerInterface::IsResizable(void)
{
	// Default true keeps the window freely resizable unless a handler overrides it.
	return true;
}

void Quorvel::Application::ApplicationHandlerInterface::OnWindowResized(uint16_t& width, uint16_t& height)
{
	// The caller's width and height pass by reference to the shared Linux routine, so an override
	// can adjust them before calling this default.
	qvImplementation::ApplyWindowResize(width, height);
}

void Quorvel::Application::ApplicationHandlerInterface::OnBecomeActive(void)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnBecomeInactive(void)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnRealtimeUpdate(void)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnSpareHookA(void* hookData)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnSpareHookB(void* hookData)
{
}

void Quorvel::Application::ApplicationHandlerInterface::CollectWindowProperties(WindowProperties& properties)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnGraphicsContextCreated(void)
{
}

void Quorvel::Application::ApplicationHandlerInterface::OnGraphicsContextDestroyed(void)
{
}
