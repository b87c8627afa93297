#ifndef Quorvel_RandomNumbers_h
#define Quorvel_RandomNumbers_h

#include <string>

namespace Quorvel
{
	namespace Math
	{

		// Draws come from the C library's generator. Nothing in the system seeds it, so every run draws the
		// same sequence.
		unsigned int SetRandomSeed(void);
		unsigned int SetRandomSeed(const std::string& seed);
		void SetRandomSeed(unsigned int seed);

		int RandomInt(void);
		// Both bounds are included. Reports minimumValue > maximumValue and then answers minimumValue.
		int RandomInt(int minimumValue, int maximumValue);

		// In [0, 1]: the largest draws round up to exactly 1.0.
		float RandomFloat(void);
		float RandomFloat(float minimumValue, float maximumValue);

	} //namespace Math
} //namespace Quorvel

#endif /* Quorvel_RandomNumbers_h */
