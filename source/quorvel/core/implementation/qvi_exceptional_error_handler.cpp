/*
 * Turns every reported error into a thrown ErroredException carrying its message.
 */
#include "quorvel/core/implementation/qvi_exceptional_error_handler.h"

void qvImplementation::ExceptionalErrorHandler::OnErrorFired(const std::string& errorMessage)
{
	throw ErroredException(errorMessage);
}
