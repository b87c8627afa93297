#ifndef Quorvel_ErrorHandlerInterface_h
#define Quorvel_ErrorHandlerInterface_h

#include <string>

namespace Quorvel
{
	namespace Core
	{
		namespace Error
		{

			// Receives every reported error. Constructing or destroying a handler does not (un)register it:
			// the owner calls AddErrorHandler / RemoveErrorHandler.
			class ErrorHandlerInterface
			{
			public:
				virtual ~ErrorHandlerInterface(void) {}
				virtual void OnErrorFired(const std::string& errorMessage) = 0;
			};

		} //namespace Error
	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_ErrorHandlerInterface_h */
