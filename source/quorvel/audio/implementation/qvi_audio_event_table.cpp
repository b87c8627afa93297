/*
 * Maps each event name to a list of playable entries. AddAudioEntry appends an entry, and the Set
 * calls that follow tune that newest entry through FindLastEntry. GetAudioEntry later picks one
 * entry each time the event is played. An unknown name is reported as an error; the setters then
 * do nothing, and GetAudioEntry hands back a shared default entry so the caller still receives a
 * reference. The destructor only checks that the manager has already emptied the map through
 * GetEvents.
 */
#include "quorvel/audio/implementation/qvi_audio_event_table.h"
#include "quorvel/core/qv_error.h"

#include <cstdlib>

namespace
{
	// Returned after a report when the process goes on, so callers never read through a dangling reference.
	const qvImplementation::AudioEventEntry& EmptyEntry(void)
	{
		// A function-local static is built on first use and lives until the process exits, so the
		// reference never dangles; its fields keep their declared defaults (volume and pitch 1.0,
		// every flag false).
		static const qvImplementation::AudioEventEntry theEmptyEntry;
		return theEmptyEntry;
	}
}

qvImplementation::AudioEventTable::AudioEventTable(void) :
	mEvents()
{
}

qvImplementation::AudioEventTable::~AudioEventTable(void)
{
	// This only reports; the map is destroyed either way, without releasing any handle an entry
	// still holds.
	qv_error_if(false == mEvents.empty(), "qvInternalError: This should have already been cleaned up by AudioManager.");
}

void qvImplementation::AudioEventTable::AddAudioEntry(const std::string& eventName, AudioEventEntry entry)
{
	// operator[] creates an empty list for a new name, so the first add and later adds share one
	// path, and adding the same entry twice keeps two copies.
	mEvents[eventName].push_back(entry);
}

bool qvImplementation::AudioEventTable::HasAudioEvent(const std::string& eventName) const
{
	return mEvents.end() != mEvents.find(eventName);
}

const qvImplementation::AudioEventEntry& qvImplementation::AudioEventTable::GetAudioEntry(const std::string& eventName) const
{
	const EventMap::const_iterator found = mEvents.find(eventName);
	if (mEvents.end() == found)
	{
		qv_error("qvExternalError: AudioEvent with name \"%s\" does not exist in table.", eventName.c_str());
		return EmptyEntry();
	}

	const EntryList& entries = found->second;
	if (true == entries.empty())
	{
		// AddAudioEntry always appends, so an empty list can only come from clearing it through
		// GetEvents.
		qv_error("qvInternalError: AudioEvent with name \"%s\" does not contain any audio handles.", eventName.c_str());
		return EmptyEntry();
	}

	// A single entry skips rand(), so events with one file leave the shared C random sequence
	// untouched.
	if (1 == entries.size())
	{
		return entries.front();
	}
	// The modulo keeps the index in range: with 3 entries, a rand() result of 7 gives 7 % 3 = 1,
	// the second entry added.
	return entries[static_cast<size_t>(rand()) % entries.size()];
}

qvImplementation::AudioEventEntry* qvImplementation::AudioEventTable::FindLastEntry(const std::string& eventName)
{
	const EventMap::iterator found = mEvents.find(eventName);
	if (mEvents.end() == found)
	{
		qv_error("qvExternalError: AudioEvent with name \"%s\" does not exist in table.", eventName.c_str());
		return nullptr;
	}
	// An event that exists but has no entries is skipped silently, unlike a missing name.
	if (true == found->second.empty())
	{
		return nullptr;
	}
	return &found->second.back();
}

void qvImplementation::AudioEventTable::SetLooping(const std::string& eventName, bool isLooping)
{
	AudioEventEntry* entry = FindLastEntry(eventName);
	if (nullptr != entry)
	{
		entry->mIsLooping = isLooping;
	}
}

void qvImplementation::AudioEventTable::SetMusic(const std::string& eventName, bool isMusic)
{
	AudioEventEntry* entry = FindLastEntry(eventName);
	if (nullptr != entry)
	{
		entry->mIsMusic = isMusic;
	}
}

void qvImplementation::AudioEventTable::SetStreaming(const std::string& eventName, bool isStreaming)
{
	AudioEventEntry* entry = FindLastEntry(eventName);
	if (nullptr != entry)
	{
		entry->mIsStreaming = isStreaming;
	}
}

void qvImplementation::AudioEventTable::SetVolume(const std::string& eventName, float volume, float minimumVolume, float maximumVolume)
{
	AudioEventEntry* entry = FindLastEntry(eventName);
	if (nullptr == entry)
	{
		return;
	}

	// Example: volume 0.9 with minimum 0.2 and maximum 0.6 stores 0.6. Volume 0.5 with both bounds
	// at -1 gives the range 0.5 to 0.5.
	const float minimum = (minimumVolume < 0.0f) ? volume : minimumVolume;
	const float maximum = (maximumVolume < 0.0f) ? volume : maximumVolume;
	float stored = volume;
	// The minimum is tested first, so when it is above the maximum, a volume below the minimum is
	// raised to it rather than lowered to the maximum.
	if (stored < minimum)
	{
		stored = minimum;
	}
	else if (stored > maximum)
	{
		stored = maximum;
	}

	entry->mVolume = stored;
	entry->mMinimumVolume = minimum;
	entry->mMaximumVolume = maximum;
}

void qvImplementation::AudioEventTable::SetPitch(const std::string& eventName, float pitch, float minimumPitch, float maximumPitch)
{
	AudioEventEntry* entry = FindLastEntry(eventName);
	if (nullptr == entry)
	{
		return;
	}

	entry->mPitch = pitch;
	entry->mMinimumPitch = (minimumPitch < 0.0f) ? pitch : minimumPitch;
	entry->mMaximumPitch = (maximumPitch < 0.0f) ? pitch : maximumPitch;
}
