#ifndef Quorvel_AudioEventTable_h
#define Quorvel_AudioEventTable_h

#include "quorvel/audio/qv_audio_handle.h"
#include "quorvel/core/qv_noncopyable.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace qvImplementation
{

	// One playable file of an event with the settings it is played with. Holds one reference to its handle
	// in the audio cache, taken when the entry is added and released when its table is unloaded.
	struct AudioEventEntry
	{
		Quorvel::Audio::AudioHandle mAudioHandle;
		float mVolume = 1.0f;
		float mMinimumVolume = 1.0f;
		float mMaximumVolume = 1.0f;
		float mPitch = 1.0f;
		float mMinimumPitch = 1.0f;
		float mMaximumPitch = 1.0f;
		uint32_t mLoopStart = 0;
		uint32_t mLoopEnd = 0;
		bool mIsLooping = false;
		bool mIsMusic = false;
		bool mIsStreaming = false;
	};

	// Event name to that event's entries, in the order added. Owned by the audio manager, which empties it
	// (releasing every reference) before deleting it.
	class AudioEventTable : public Quorvel::Core::Noncopyable
	{
	public:
		typedef std::vector<AudioEventEntry> EntryList;
		typedef std::map<std::string, EntryList> EventMap;

		AudioEventTable(void);
		~AudioEventTable(void);

		void AddAudioEntry(const std::string& eventName, AudioEventEntry entry);
		bool HasAudioEvent(const std::string& eventName) const;

		// The only entry, or one chosen by rand() among several.
		const AudioEventEntry& GetAudioEntry(const std::string& eventName) const;

		// Each changes the event's most recently added entry.
		void SetLooping(const std::string& eventName, bool isLooping);
		void SetMusic(const std::string& eventName, bool isMusic);
		void SetStreaming(const std::string& eventName, bool isStreaming);
		// A negative minimum or maximum stands for the volume itself; the volume is kept inside the range.
		void SetVolume(const std::string& eventName, float volume, float minimumVolume, float maximumVolume);
		// A negative minimum or maximum stands for the pitch itself; the pitch is stored unchanged.
		void SetPitch(const std::string& eventName, float pitch, float minimumPitch, float maximumPitch);

		// For the manager's unloading, which releases each entry's handle.
		EventMap& GetEvents(void) { return mEvents; }

	private:
		AudioEventEntry* FindLastEntry(const std::string& eventName);

		EventMap mEvents;
	};

} //namespace qvImplementation

#endif /* Quorvel_AudioEventTable_h */
