#ifndef Skidrift_BoundedHistory_h
#define Skidrift_BoundedHistory_h

#include <cstddef>
#include <vector>

namespace Development
{

	// Appends the value to a history of at most maximumCount values: while there is room it is added at the end;
	// a full history drops its oldest (first) value, keeping its size. A maximum of 0 keeps nothing new.
	void PushBoundedValue(std::vector<float>& values, size_t maximumCount, float value);

} //namespace Development

#endif /* Skidrift_BoundedHistory_h */
