/*
 * Small vector helpers and the race-time formatter. Between two vectors, * is the dot product and
 * gives a float.
 */
#include "gridwell/core/utilities.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_string.h"

Quorvel::Math::Vector3 Gridwell::Core::Midpoint(const Quorvel::Math::Vector3& a, const Quorvel::Math::Vector3& b)
{
	return a + (b - a) * 0.5f;
}

Quorvel::Math::Vector3 Gridwell::Core::ClosestPointOnLine(const Quorvel::Math::Vector3& point,
	const Quorvel::Math::Vector3& lineA, const Quorvel::Math::Vector3& lineB)
{
	const Quorvel::Math::Vector3 direction = lineB - lineA;
	// t projects point - lineA onto the direction and divides by the direction's squared length,
	// so the two line points must differ.
	const float t = ((point - lineA) * direction) / (direction * direction);
	return lineA + direction * t;
}

Quorvel::Math::Vector3 Gridwell::Core::LinePlaneIntersection(const Quorvel::Math::Vector3& linePoint,
	const Quorvel::Math::Vector3& lineDirection, const Quorvel::Math::Vector3& planePoint,
	const Quorvel::Math::Vector3& planeNormal)
{
	const float alignment = lineDirection * planeNormal;
	// This rejects both lines parallel to the plane and lines whose dot with the normal is
	// negative; it reports through qv_error and returns linePoint.
	if (alignment < 0.00001f)
	{
		qv_error("This edge case was not planned for, this is a crappy Core/Collision API!");
		return linePoint;
	}

	const float t = ((planePoint - linePoint) * planeNormal) / alignment;
	return linePoint + lineDirection * t;
}

std::string Gridwell::Core::TimeToString(const uint32_t& milliseconds)
{
	// 3723456 ms gives hours 1, minutes 2, seconds 3, fraction 456, which formats as
	// "1:02:03.456"; 65004 ms gives "01:05.004"; 5004 ms gives "0:05.004".
	const uint32_t hours = milliseconds / 3600000;
	const uint32_t minutes = (milliseconds % 3600000) / 60000;
	const uint32_t seconds = (milliseconds % 60000) / 1000;
	const uint32_t fraction = milliseconds % 1000;

	std::string text;
	if (0 != hours)
	{
		text += Quorvel::Core::ToString(hours) + ":";
	}

	if (0 == minutes)
	{
		// Zero minutes show as "0:" alone and as "00:" after an hour field.
		text += (0 != hours) ? "00:" : "0:";
	}
	else if (minutes < 10)
	{
		text += "0" + Quorvel::Core::ToString(minutes) + ":";
	}
	else
	{
		text += Quorvel::Core::ToString(minutes) + ":";
	}

	if (0 == seconds)
	{
		text += "00.";
	}
	else if (seconds < 10)
	{
		text += "0" + Quorvel::Core::ToString(seconds) + ".";
	}
	else
	{
		text += Quorvel::Core::ToString(seconds) + ".";
	}

	// The fraction is always padded to three digits, so 7 ms shows as "007".
	if (0 == fraction)
	{
		text += "000";
	}
	else if (fraction < 10)
	{
		text += "00" + Quorvel::Core::ToString(fraction);
	}
	else if (fraction < 100)
	{
		text += "0" + Quorvel::Core::ToString(fraction);
	}
	else
	{
		text += Quorvel::Core::ToString(fraction);
	}
	return text;
}
