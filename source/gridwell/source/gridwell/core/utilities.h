#ifndef Gridwell_Core_Utilities_h
#define Gridwell_Core_Utilities_h

#include "quorvel/math/qv_vector.h"

#include <cstdint>
#include <string>

namespace Gridwell
{
	namespace Core
	{

		Quorvel::Math::Vector3 Midpoint(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b);
		// On the unbounded line through the two (distinct) points.
		Quorvel::Math::Vector3 ClosestPointOnLine(const Quorvel::Math::Vector3& point, const Quorvel::Math::Vector3& lineA,
			const Quorvel::Math::Vector3& lineB);
		// A line parallel to the plane or pointing away from the normal's side reports and gives linePoint.
		Quorvel::Math::Vector3 LinePlaneIntersection(const Quorvel::Math::Vector3& linePoint,
			const Quorvel::Math::Vector3& lineDirection, const Quorvel::Math::Vector3& planePoint,
			const Quorvel::Math::Vector3& planeNormal);

		// Race time as [h:]m:ss.fff, the minutes padded to two digits whenever they are not 0.
		std::string TimeToString(const uint32_t& milliseconds);

	} //namespace Core
} //namespace Gridwell

#endif /* Gridwell_Core_Utilities_h */
