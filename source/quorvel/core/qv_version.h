#ifndef Quorvel_Version_h
#define Quorvel_Version_h

#include <string>

namespace Quorvel
{
	namespace Core
	{

		int GetVersionMajor(void);
		int GetVersionMinor(void);
		int GetVersionPatch(void);

		bool IsVersion(int major, int minor, int patch);
		bool IsVersionAtLeast(int major, int minor, int patch);

		// "Quorvel v" and major.minor.patch, built on the first call.
		const std::string& GetVersionString(void);

		// Units declare a feature by creating one of these as a static; it registers at once and keeps nothing.
		// Stage 0 is stable, 1 unstable, 2 known but in no group.
		class FeatureRegistration
		{
		public:
			FeatureRegistration(const std::string& featureName, const int& group, const int& stage, const bool& isAvailable);
		};

		bool IsFeatureAvailable(const std::string& featureName);
		bool AreFeaturesAvailable(const int& group);
		bool AreStableFeaturesAvailable(const int& group);

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_Version_h */
