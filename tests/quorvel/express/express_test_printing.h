/*
 * Teaches GoogleTest to print an InterfacePoint as "(x, y)"; PrintTo sits in the point's own
 * namespace so argument-dependent lookup finds it.
 */
#ifndef Skidrift_ExpressTestPrinting_h
#define Skidrift_ExpressTestPrinting_h

#include "quorvel/express/interface/qvx_interface.h"

#include <ostream>

// Readable failure messages for interface points.
namespace QuorvelExpress
{
	namespace Interface
	{
		namespace Unstable
		{
			inline void PrintTo(const InterfacePoint& point, std::ostream* stream)
			{
				*stream << "(" << point.x << ", " << point.y << ")";
			}
		}
	}
}

#endif /* Skidrift_ExpressTestPrinting_h */
