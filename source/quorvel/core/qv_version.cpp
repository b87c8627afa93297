/*
 * Holds the version numbers and a feature registry. Static FeatureRegistration objects in any unit
 * fill three function-local maps: availability by name, and, per group number, the names of all
 * stage 0 and 1 features and of stable stage 0 features only. Group queries look up each listed
 * name in the availability map, and a group that was never registered reports false.
 */
#include "quorvel/core/qv_version.h"

#include <list>
#include <map>

namespace
{
	const int theVersionMajor = 0;
	const int theVersionMinor = 3;
	const int theVersionPatch = 3;

	// Group number to the names registered in it.
	typedef std::map<int, std::list<std::string>> FeatureGroups;

	// Created on first use: other units register features from their static initialisers.
	std::map<std::string, bool>& Availability(void)
	{
		static std::map<std::string, bool> theAvailability;
		return theAvailability;
	}

	FeatureGroups& AllFeatures(void)
	{
		static FeatureGroups theAllFeatures;
		return theAllFeatures;
	}

	FeatureGroups& StableFeatures(void)
	{
		static FeatureGroups theStableFeatures;
		return theStableFeatures;
	}

	// A group only exists once a name was pushed into it, so a found group is never empty.
	bool AreAllAvailable(const FeatureGroups& groups, const int group)
	{
		const FeatureGroups::const_iterator found = groups.find(group);
		if (groups.end() == found)
		{
			return false;
		}

		for (const std::string& featureName : found->second)
		{
			// The map keeps the last registration of a name, so a name registered twice is judged
			// by its latest availability.
			if (false == Quorvel::Core::IsFeatureAvailable(featureName))
			{
				return false;
			}
		}
		return true;
	}

	// Registers "version_table" as stable and available in group 0.
	const Quorvel::Core::FeatureRegistration theVersionTableFeature("version_table", 0, 0, true);
}

int Quorvel::Core::GetVersionMajor(void) { return theVersionMajor; }
int Quorvel::Core::GetVersionMinor(void) { return theVersionMinor; }
int Quorvel::Core::GetVersionPatch(void) { return theVersionPatch; }

bool Quorvel::Core::IsVersion(int major, int minor, int patch)
{
	return major == theVersionMajor && minor == theVersionMinor && patch == theVersionPatch;
}

// Compares major, then minor, then patch: with 0.3.3, (0, 2, 9) gives true at the minor step, (0,
// 3, 4) false at the patch step.
bool Quorvel::Core::IsVersionAtLeast(int major, int minor, int patch)
{
	if (major != theVersionMajor)
	{
		return major < theVersionMajor;
	}
	if (minor != theVersionMinor)
	{
		return minor < theVersionMinor;
	}
	return patch <= theVersionPatch;
}

const std::string& Quorvel::Core::GetVersionString(void)
{
	static std::string theVersionString;
	// The built string is never empty, so emptiness marks the first call.
	if (true == theVersionString.empty())
	{
		theVersionString = "Quorvel v" + std::to_string(theVersionMajor) + "." + std::to_string(theVersionMinor) + "." +
			std::to_string(theVersionPatch);
	}
	return theVersionString;
}

Quorvel::Core::FeatureRegistration::FeatureRegistration(const std::string& featureName, const int& group, const int& stage,
	const bool& isAvailable)
{
	// Recorded for every stage, so a stage 2 feature answers IsFeatureAvailable while group
	// queries ignore it.
	Availability()[featureName] = isAvailable;
	if (2 == stage)
	{
		return;
	}

	AllFeatures()[group].push_back(featureName);
	// Stage 0 lands in both lists; any stage other than 0 and 2 goes into the all-features list
	// only.
	if (0 == stage)
	{
		StableFeatures()[group].push_back(featureName);
	}
}

bool Quorvel::Core::IsFeatureAvailable(const std::string& featureName)
{
	const std::map<std::string, bool>::const_iterator found = Availability().find(featureName);
	// A name never registered reads as unavailable.
	return (Availability().end() == found) ? false : found->second;
}

bool Quorvel::Core::AreFeaturesAvailable(const int& group)
{
	return AreAllAvailable(AllFeatures(), group);
}

bool Quorvel::Core::AreStableFeaturesAvailable(const int& group)
{
	return AreAllAvailable(StableFeatures(), group);
}
