/*
 * Runs the audio system behind theAudioManager: one record, reached through the file-level pointer
 * theManagerRecord, holds the OpenAL device and context, a reference-counted cache of sounds keyed
 * by path, the loaded event tables and the active players paired with their handles. Playing a
 * sound or an event reads the sound from the cache, starts a player on a fresh channel and returns
 * a controller holding the handle and the channel, which later finds the player again through
 * FindAudioPlayer. OpenAudioManager must run after the manager's constructor, since it
 * dereferences theManagerRecord; it opens the device and caches the built-in jingle.
 * CloseAudioManager unloads any remaining tables and empties the cache before it destroys the
 * context and the device, and UpdateAudioManager advances each player and drops the finished ones.
 */
#include "quorvel/audio/qv_audio_manager.h"
#include "quorvel/audio/implementation/qvi_audio_manager_control.h"
#include "quorvel/audio/implementation/qvi_audio_data.h"
#include "quorvel/audio/implementation/qvi_audio_event_table.h"
#include "quorvel/audio/implementation/qvi_audio_player.h"
#include "quorvel/audio/implementation/qvi_builtin_jingle.h"
#include "quorvel/audio/implementation/qvi_openal_error_check.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/core/qv_resource_cache.h"
#include "quorvel/math/qv_random_numbers.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <limits>
#include <list>
#include <map>
#include <utility>

namespace qvImplementation
{
	// The value of a cache slot: the file path (empty for the jingle) and its sound. The sound is null while
	// the manager runs without a device, so tables and handles behave alike with and without sound.
	struct CachedAudioData
	{
		std::string mFilepath;
		std::shared_ptr<AudioData> mAudioData;
	};

	// Slots are looked up by the key given to CreateResource, which is the file path for files
	// loaded by CreateAudioFromFile.
	typedef Quorvel::Core::ResourceCache<CachedAudioData, Quorvel::Audio::AudioHandle> AudioCache;
	// Each player is paired with the handle it was started from, so DestroyAudio can drop every
	// player of a slot and FindAudioPlayer can check a controller's handle against the player on
	// its channel; erasing from a std::list mid-loop leaves the other iterators valid.
	typedef std::list<std::pair<std::shared_ptr<AudioPlayer>, Quorvel::Audio::AudioHandle>> PlayerList;

	// Everything the manager owns, kept out of the header; the constructor allocates it and the
	// destructor deletes it.
	struct AudioManagerRecord
	{
		std::unique_ptr<AudioCache> mAudioCache;
		PlayerList mActivePlayers;
		// Kept beside the list so the limit check in StartPlayer needs no count of nodes; each
		// insertion and erasure of a player adjusts it, and shutdown resets it to zero.
		size_t mActivePlayerCount = 0;
		std::map<std::string, AudioEventTable*> mEventTables; //each table owned.
		// Null while silent; OpenAudioManager leaves it set only together with a current context.
		ALCdevice* mDevice = nullptr;
		ALCcontext* mContext = nullptr;
		// The channel handed out most recently; NextChannel pre-increments it, so the first player
		// gets channel 1.
		uint32_t mLastChannel = 0;
		// The setters store these already clamped to 0.0 to 1.0.
		float mMusicVolume = 1.0f;
		float mEffectVolume = 1.0f;
	};
}

// Defined before the manager so that it is invalid before the manager's constructor runs.
Quorvel::Audio::AudioHandle qvImplementation::jingleAudioHandle;

namespace
{
	// StartPlayer refuses a new player once mActivePlayerCount reaches this.
	const size_t theMaximumActivePlayers = 32;

	// The record of the one existing manager; the free functions, players and controllers reach it here.
	qvImplementation::AudioManagerRecord* theManagerRecord = nullptr;

	// Skips 0 when the counter wraps: after 4294967295 the increment gives 0, which is reported
	// and then stepped past to 1.
	uint32_t NextChannel(qvImplementation::AudioManagerRecord& record)
	{
		++record.mLastChannel;
		if (0 == record.mLastChannel)
		{
			qv_error("qvInternalError: Audio Channel Identifier Rolled Over.");
			++record.mLastChannel;
		}
		return record.mLastChannel;
	}

	float ClampVolume(float volume)
	{
		// For example, 1.5 gives 1.0, -0.2 gives 0.0 and 0.4 stays 0.4.
		return (volume > 1.0f) ? 1.0f : ((volume < 0.0f) ? 0.0f : volume);
	}

	float DrawFromRange(float fixedValue, float minimumValue, float maximumValue)
	{
		// A range narrower than 0.01, or a reversed one, counts as no range and the fixed value is
		// used. With a minimum of 0.8 and a maximum of 1.2 the result is RandomFloat() times 0.4
		// plus 0.8, while the table defaults of 1.0 and 1.0 give the fixed value.
		if (maximumValue - minimumValue > 0.01f)
		{
			return Quorvel::Math::RandomFloat() * (maximumValue - minimumValue) + minimumValue;
		}
		return fixedValue;
	}

	// A master volume changed: every player gets its gain again, which also ends its fade where it stands.
	void ReapplyVolumes(qvImplementation::AudioManagerRecord& record)
	{
		for (qvImplementation::PlayerList::value_type& player : record.mActivePlayers)
		{
			player.first->SetVolume(player.first->GetVolume());
		}
	}

	// Reads the handle's sound (a released slot still holds its last one; a handle past the slots is reported by
	// the cache) and, below the player limit, adds a new player for it on the next channel. Null when nothing
	// can play.
	std::shared_ptr<qvImplementation::AudioPlayer> StartPlayer(qvImplementation::AudioManagerRecord& record,
		const Quorvel::Audio::AudioHandle& audioHandle)
	{
		// Checked first so that a silent manager, or a slot whose sound is null, takes no place on
		// the player list and uses no channel.
		if (nullptr == record.mAudioCache->GetResource(audioHandle).mAudioData)
		{
			return nullptr;
		}

		if (record.mActivePlayerCount >= theMaximumActivePlayers)
		{
			Quorvel::Core::Debug::Log("qvExternalWarning: Attempting to play more than maximum of %d sounds simultaneously.\n",
				static_cast<int>(theMaximumActivePlayers));
			return nullptr;
		}

		// The channel is drawn only once the player is sure to be created, so refused plays use up
		// no channel numbers.
		std::shared_ptr<qvImplementation::AudioPlayer> player = std::make_shared<qvImplementation::AudioPlayer>(NextChannel(record));
		record.mActivePlayers.push_back(std::make_pair(player, audioHandle));
		++record.mActivePlayerCount;
		return player;
	}

	// Normalises the table's root_path: backslashes become slashes and a trailing slash is added,
	// so "sounds\sfx" becomes "sounds/sfx/". A missing or non-string value, or an empty string,
	// gives no prefix, and file names are then used as written.
	std::string BuildRootPath(const Quorvel::Core::DynamicStructure& rootPathData)
	{
		if (false == rootPathData.IsString())
		{
			return std::string();
		}

		std::string rootPath = rootPathData.AsString(true);
		std::replace(rootPath.begin(), rootPath.end(), '\\', '/');
		if (false == rootPath.empty() && '/' != rootPath.back())
		{
			rootPath += '/';
		}
		return rootPath;
	}
}

// The single instance; its constructor registers its record in theManagerRecord, which
// OpenAudioManager, CloseAudioManager and UpdateAudioManager dereference, so those run only while
// it exists.
Quorvel::Audio::AudioManager Quorvel::Audio::theAudioManager;

Quorvel::Audio::AudioManager::AudioManager(void) :
	mRecord(new qvImplementation::AudioManagerRecord())
{
	mRecord->mAudioCache.reset(new qvImplementation::AudioCache());
	// A second manager is reported; if the error returns, the second manager's record takes over
	// theManagerRecord.
	qv_error_if(nullptr != theManagerRecord, "qvError: There are more than one AudioManager objects in existence. There can only be one.");
	theManagerRecord = mRecord;
}

Quorvel::Audio::AudioManager::~AudioManager(void)
{
	// Only the manager whose record is registered clears the pointer, so destroying a displaced
	// manager leaves the registered one reachable.
	if (theManagerRecord == mRecord)
	{
		theManagerRecord = nullptr;
	}

	// Tables are owned raw pointers and are deleted directly; their handles are not given back one
	// by one, because the whole cache is released with the record below.
	for (std::pair<const std::string, qvImplementation::AudioEventTable*>& table : mRecord->mEventTables)
	{
		delete table.second;
	}
	mRecord->mEventTables.clear();
	// Players are released before the cache, and the cache before the record that holds it.
	mRecord->mActivePlayers.clear();
	mRecord->mAudioCache.reset();
	delete mRecord;
	mRecord = nullptr;
}

bool Quorvel::Audio::AudioManager::IsOpen(void) const
{
	return nullptr != mRecord->mDevice;
}

size_t Quorvel::Audio::AudioManager::GetActivePlayerCount(void) const
{
	return mRecord->mActivePlayerCount;
}

Quorvel::Audio::AudioController Quorvel::Audio::AudioManager::PlaySound(const AudioHandle& audioHandle, bool isLooping, bool isMusic)
{
	qvImplementation::AudioManagerRecord& record = *mRecord;
	// A silent manager returns an empty controller without an error, so game code needs no guard;
	// an invalid handle is an error, while a full player list or a slot without sound gives an
	// empty controller with at most a log line.
	if (nullptr == record.mDevice)
	{
		return AudioController();
	}

	if (false == audioHandle.IsValid())
	{
		qv_error("qvExternalError: Attempting to play an invalid audio handle.");
		return AudioController();
	}

	std::shared_ptr<qvImplementation::AudioPlayer> player = StartPlayer(record, audioHandle);
	if (nullptr == player)
	{
		return AudioController();
	}

	player->SetMusic(isMusic);
	// The sound is read from the cache again; StartPlayer has already confirmed that it is not
	// null.
	player->PlayAudio(record.mAudioCache->GetResource(audioHandle).mAudioData, isLooping);
	return AudioController(audioHandle, player->GetChannel());
}

Quorvel::Audio::AudioController Quorvel::Audio::AudioManager::PlayEvent(const std::string& tableName, const std::string& eventName)
{
	qvImplementation::AudioManagerRecord& record = *mRecord;
	const std::map<std::string, qvImplementation::AudioEventTable*>::const_iterator table = record.mEventTables.find(tableName);
	if (record.mEventTables.end() == table)
	{
		qv_error("qvExternalError: No audio table with name \"%s\" exists, was it loaded or misspelled?", tableName.c_str());
		return AudioController();
	}

	// The entry is looked up before the device test, so the lookup, and its report of a missing
	// event, happen with or without sound.
	const qvImplementation::AudioEventEntry entry = table->second->GetAudioEntry(eventName);
	// A missing event has been reported; there is nothing to play.
	if (nullptr == record.mDevice || false == table->second->HasAudioEvent(eventName))
	{
		return AudioController();
	}

	if (false == entry.mAudioHandle.IsValid())
	{
		qv_error("qvExternalError: Attempting to play an invalid audio handle.");
		return AudioController();
	}

	std::shared_ptr<qvImplementation::AudioPlayer> player = StartPlayer(record, entry.mAudioHandle);
	if (nullptr == player)
	{
		return AudioController();
	}

	player->SetMusic(entry.mIsMusic);
	player->SetLoopPoints(entry.mLoopStart, entry.mLoopEnd);
	player->PlayAudio(record.mAudioCache->GetResource(entry.mAudioHandle).mAudioData, entry.mIsLooping);
	// Volume and pitch are drawn afresh on every play, so two plays of the same event can differ
	// within the table's ranges.
	player->SetVolume(DrawFromRange(entry.mVolume, entry.mMinimumVolume, entry.mMaximumVolume));
	player->SetPitch(DrawFromRange(entry.mPitch, entry.mMinimumPitch, entry.mMaximumPitch));
	return AudioController(entry.mAudioHandle, player->GetChannel());
}

Quorvel::Audio::AudioHandle Quorvel::Audio::AudioManager::CreateAudioFromFile(const std::string& filepath, bool isStreaming)
{
	qvImplementation::AudioCache& cache = *mRecord->mAudioCache;
	// A path that is already cached gains one more reference and keeps the sound it was first
	// loaded with; isStreaming is not used on this path.
	const AudioHandle found = cache.GetResourceHandle(filepath);
	if (true == found.IsValid())
	{
		Quorvel::Core::Debug::Log("Audio file: \"%s\" cached.\n", filepath.c_str());
		cache.IncrementReferenceOf(found);
		return found;
	}

	Quorvel::Core::Debug::Log("Audio file: \"%s\" was NOT in cache.\n", filepath.c_str());
	qvImplementation::CachedAudioData cached;
	cached.mFilepath = filepath;
	// When silent, the slot is still created, but with a null sound, so handles and reference
	// counts behave as they do with a device; StartPlayer later refuses such a slot.
	if (nullptr != mRecord->mDevice)
	{
		cached.mAudioData = std::make_shared<qvImplementation::AudioData>(filepath, isStreaming);
	}
	return cache.CreateResource(cached, filepath);
}

void Quorvel::Audio::AudioManager::DestroyAudio(const AudioHandle& audioHandle)
{
	qvImplementation::AudioManagerRecord& record = *mRecord;
	// The cache reports a slot without references, and handles it never gave out, before touching a slot.
	if (false == record.mAudioCache->DecrementReferenceOf(audioHandle))
	{
		return;
	}

	// Every player started from this handle is dropped before the slot goes, so three overlapping
	// plays of one sound all stop here and no controller can reach a player of a destroyed slot.
	for (qvImplementation::PlayerList::iterator player = record.mActivePlayers.begin(); player != record.mActivePlayers.end();)
	{
		if (player->second == audioHandle)
		{
			player = record.mActivePlayers.erase(player);
			--record.mActivePlayerCount;
		}
		else
		{
			++player;
		}
	}
	// The slot is destroyed only after its players are gone.
	record.mAudioCache->DestroyResource(audioHandle);
}

// Reads a JSON event table: an object with an optional root_path, a version expected to be 2 and
// an audio_events array. Each event needs a name and a source, which is one file name or an array
// whose elements are file names or objects with a file.
bool Quorvel::Audio::AudioManager::LoadEventTable(const std::string& tableName, const std::string& filepath)
{
	if (mRecord->mEventTables.end() != mRecord->mEventTables.find(tableName))
	{
		qv_error("EventTable \"%s\" has already been loaded.", tableName.c_str());
		return false;
	}

	const Quorvel::Core::DynamicStructure tableData = Quorvel::Core::LoadJsonFile(filepath);
	// Anything other than a JSON object fails the load before any table is registered or any
	// reference is taken.
	if (false == tableData.IsStructure())
	{
		qv_error("qvDataError: Expected event table data to be a structure of information. Table: \"%s\"", filepath.c_str());
		return false;
	}

	const std::string rootPath = BuildRootPath(tableData["root_path"]);
	// A wrong or absent version only warns, since an absent one reads as 0; loading goes on.
	if (2 != tableData["version"].AsIntegerWithDefault(0, true))
	{
		Quorvel::Core::Debug::Log("qvDataWarning: EventTable file: \"%s\" is older or newer than version: %d\n", filepath.c_str(), 2);
	}

	const Quorvel::Core::DynamicStructure& events = tableData["audio_events"];
	if (false == events.IsArray())
	{
		qv_error("qvDataError: Expected event table to have an array named: audio_events. Table: \"%s\"", filepath.c_str());
		return false;
	}

	// Registered at once so that a failure part-way can give back the references already taken.
	qvImplementation::AudioEventTable* table = new qvImplementation::AudioEventTable();
	mRecord->mEventTables[tableName] = table;

	bool isLoaded = true;
	for (const Quorvel::Core::DynamicStructure& eventData : events.AsArray())
	{
		// An event without a name ends the loop; entries already added stay until the cleanup
		// after it.
		if (true == eventData["name"].IsNil())
		{
			qv_error("qvDataError: Expected each audio_event object to have a \"name\". Table: \"%s\"", filepath.c_str());
			isLoaded = false;
			break;
		}

		const std::string eventName = eventData["name"].AsString(true);
		qvImplementation::AudioEventEntry eventEntry;
		eventEntry.mIsLooping = eventData["looping"].AsBooleanWithDefault(false, true);
		eventEntry.mIsMusic = eventData["music"].AsBooleanWithDefault(false, true);
		eventEntry.mIsStreaming = eventData["streaming"].AsBooleanWithDefault(false, true);
		// Volume and pitch, with their minimums and maximums, all default to 1.0, so DrawFromRange
		// uses the fixed value unless a minimum and a maximum more than 0.01 apart are given.
		eventEntry.mVolume = eventData["volume"].AsFloatWithDefault(1.0f, true);
		eventEntry.mMinimumVolume = eventData["min_volume"].AsFloatWithDefault(1.0f, true);
		eventEntry.mMaximumVolume = eventData["max_volume"].AsFloatWithDefault(1.0f, true);
		eventEntry.mPitch = eventData["pitch"].AsFloatWithDefault(1.0f, true);
		eventEntry.mMinimumPitch = eventData["min_pitch"].AsFloatWithDefault(1.0f, true);
		eventEntry.mMaximumPitch = eventData["max_pitch"].AsFloatWithDefault(1.0f, true);
		// Loop points accept any unsigned value and default to 0 and 0, which the controller
		// treats as looping the whole sound.
		eventEntry.mLoopStart = eventData["start_loop"].AsRangedIntegerWithDefault<unsigned int>(
			"qvDataError: \"start_loop\" Out of Range on Table: \"" + tableName + "\" for event: \"" + eventName + "\"",
			0, 0, std::numeric_limits<unsigned int>::max(), true);
		eventEntry.mLoopEnd = eventData["end_loop"].AsRangedIntegerWithDefault<unsigned int>(
			"qvDataError: \"end_loop\" Out of Range on Table: \"" + tableName + "\" for event: \"" + eventName + "\"",
			0, 0, std::numeric_limits<unsigned int>::max(), true);

		// Loop points on a non-streaming event only warn; they are still stored and handed to the
		// player by PlayEvent.
		if (eventEntry.mLoopStart != eventEntry.mLoopEnd && false == eventEntry.mIsStreaming)
		{
			Quorvel::Core::Debug::Log("qvDataWarning: Loop points are only available on streaming audio. Table: \"%s\" for event: \"%s\"\n",
				tableName.c_str(), eventName.c_str());
		}

		const Quorvel::Core::DynamicStructure& source = eventData["source"];
		if (true == source.IsNil())
		{
			qv_error("qvDataError: Expected each audio_event object to have a \"source\". Table: \"%s\" for event: \"%s\"",
				filepath.c_str(), eventName.c_str());
			isLoaded = false;
			break;
		}

		// Each file gets its own entry, and its sound, before the next file is read; only the volume and pitch
		// keys may differ per file.
		const auto addFile = [this, table, &rootPath, &eventName](const std::string& filename, qvImplementation::AudioEventEntry entry) {
			// Each file takes its own cache reference, so a file named twice in one event is
			// counted twice and given back twice when the table is unloaded.
			entry.mAudioHandle = CreateAudioFromFile(rootPath + filename, entry.mIsStreaming);
			table->AddAudioEntry(eventName, entry);
		};
		if (true == source.IsArray())
		{
			for (const Quorvel::Core::DynamicStructure& element : source.AsArray())
			{
				// Any element that is not an object is read as a plain file name.
				if (false == element.IsStructure())
				{
					addFile(element.AsString(true), eventEntry);
					continue;
				}

				// An object without a string file is reported and skipped, but unlike a missing
				// name it does not fail the table.
				if (false == element["file"].IsString())
				{
					qv_error("qvDataError: EventTable \"%s\" for Event \"%s\" expected source to contain a member \"file\"",
						tableName.c_str(), eventName.c_str());
					continue;
				}

				// Looping, music and streaming belong to the event: fileEntry copies them from
				// eventEntry, so per-file values only raise a warning.
				for (const char* const flagName : { "looping", "music", "streaming" })
				{
					Quorvel::Core::Debug::LogIf(false == element[flagName].IsNil(),
						"qvDataWarning: EventTable \"%s\" for Event \"%s\" has unsupported usage. \"%s\" is not supported as a per file option.\n",
						tableName.c_str(), eventName.c_str(), flagName);
				}

				// For example, an event with volume 0.5 and a file object giving only "pitch": 1.2
				// plays that file at volume 0.5 and pitch 1.2, with its minimums and maximums
				// inherited from the event.
				qvImplementation::AudioEventEntry fileEntry = eventEntry;
				fileEntry.mVolume = element["volume"].AsFloatWithDefault(eventEntry.mVolume, true);
				fileEntry.mMinimumVolume = element["min_volume"].AsFloatWithDefault(eventEntry.mMinimumVolume, true);
				fileEntry.mMaximumVolume = element["max_volume"].AsFloatWithDefault(eventEntry.mMaximumVolume, true);
				fileEntry.mPitch = element["pitch"].AsFloatWithDefault(eventEntry.mPitch, true);
				fileEntry.mMinimumPitch = element["min_pitch"].AsFloatWithDefault(eventEntry.mMinimumPitch, true);
				fileEntry.mMaximumPitch = element["max_pitch"].AsFloatWithDefault(eventEntry.mMaximumPitch, true);
				addFile(element["file"].AsString(true), fileEntry);
			}
		}
		else
		{
			// A single source value is read as one file name.
			addFile(source.AsString(true), eventEntry);
		}
	}

	if (false == isLoaded)
	{
		// Unloading the partly filled table gives back every file reference taken so far and
		// removes the name, so the same table name can be loaded again.
		UnloadEventTable(tableName);
		return false;
	}
	return true;
}

void Quorvel::Audio::AudioManager::UnloadEventTable(const std::string& tableName)
{
	const std::map<std::string, qvImplementation::AudioEventTable*>::iterator found = mRecord->mEventTables.find(tableName);
	if (mRecord->mEventTables.end() == found)
	{
		qv_error("qvExternalError: EventTable \"%s\" is not loaded.", tableName.c_str());
		return;
	}

	qvImplementation::AudioEventTable* table = found->second;
	qvImplementation::AudioEventTable::EventMap& events = table->GetEvents();
	// Events and entries are taken out one at a time, each entry before its handle is released,
	// and the table is deleted only once it is empty.
	while (false == events.empty())
	{
		qvImplementation::AudioEventTable::EntryList& entries = events.begin()->second;
		while (false == entries.empty())
		{
			const AudioHandle audioHandle = entries.back().mAudioHandle;
			entries.pop_back();
			DestroyAudio(audioHandle);
		}
		events.erase(events.begin());
	}

	// The iterator is still valid here because DestroyAudio never touches mEventTables.
	mRecord->mEventTables.erase(found);
	delete table;
}

bool Quorvel::Audio::AudioManager::HasAudioEvent(const std::string& tableName, const std::string& eventName) const
{
	// Unlike PlayEvent, an unknown table is not an error here; it just answers false.
	const std::map<std::string, qvImplementation::AudioEventTable*>::const_iterator found = mRecord->mEventTables.find(tableName);
	if (mRecord->mEventTables.end() == found)
	{
		return false;
	}
	return found->second->HasAudioEvent(eventName);
}

void Quorvel::Audio::AudioManager::SetMusicVolume(float volume)
{
	mRecord->mMusicVolume = ClampVolume(volume);
	ReapplyVolumes(*mRecord);
}

float Quorvel::Audio::AudioManager::GetMusicVolume(void) const
{
	return mRecord->mMusicVolume;
}

void Quorvel::Audio::AudioManager::SetEffectVolume(float volume)
{
	mRecord->mEffectVolume = ClampVolume(volume);
	ReapplyVolumes(*mRecord);
}

float Quorvel::Audio::AudioManager::GetEffectVolume(void) const
{
	return mRecord->mEffectVolume;
}

void Quorvel::Audio::AudioManager::PauseAll(void)
{
	for (qvImplementation::PlayerList::value_type& player : mRecord->mActivePlayers)
	{
		player.first->Pause();
	}
}

void Quorvel::Audio::AudioManager::ResumeAll(void)
{
	for (qvImplementation::PlayerList::value_type& player : mRecord->mActivePlayers)
	{
		// Each player is given its own current looping flag, so resuming does not change whether
		// it loops.
		player.first->Play(player.first->IsLooping());
	}
}

size_t Quorvel::Audio::AudioManager::ComputeMemoryUsage(void) const
{
	size_t memoryUsage = 0;
	// Adds the data size of every slot holding a sound, then each player's own usage; slots with a
	// null sound, as in a silent manager, add nothing.
	mRecord->mAudioCache->ForEachResource([&memoryUsage](qvImplementation::CachedAudioData& cached, const AudioHandle&) {
		if (nullptr != cached.mAudioData)
		{
			memoryUsage += cached.mAudioData->GetDataSize();
		}
	});
	for (const qvImplementation::PlayerList::value_type& player : mRecord->mActivePlayers)
	{
		memoryUsage += player.first->ComputeMemoryUsage();
	}
	return memoryUsage;
}

void qvImplementation::OpenAudioManager(void)
{
	AudioManagerRecord& record = *theManagerRecord;
	if (nullptr == record.mDevice)
	{
		// A machine without a sound card still runs the game, silently.
		record.mDevice = alcOpenDevice(nullptr);
		// Each failing step closes what it opened and leaves mDevice null, so every later call
		// runs silently instead of failing.
		if (nullptr == record.mDevice)
		{
			Quorvel::Core::Debug::Log("qvWarning: AudioManager could not create the default audio device. Running without sound.\n");
		}
		else
		{
			record.mContext = alcCreateContext(record.mDevice, nullptr);
			if (nullptr == record.mContext)
			{
				Quorvel::Core::Debug::Log("qvWarning: AudioManager could not create an audio context. Running without sound.\n");
			}
			else if (ALC_FALSE == alcMakeContextCurrent(record.mContext))
			{
				Quorvel::Core::Debug::Log("qvWarning: AudioManager could not set audio context. Running without sound.\n");
				alcDestroyContext(record.mContext);
				record.mContext = nullptr;
			}

			// A device without a usable context is closed again, so mDevice alone tells whether
			// sound is on.
			if (nullptr == record.mContext)
			{
				alcCloseDevice(record.mDevice);
				record.mDevice = nullptr;
			}
		}

		if (nullptr != record.mDevice)
		{
			Quorvel::Core::Debug::Log("AudioManager opened: \"%s\"\n", alcGetString(record.mDevice, ALC_DEVICE_SPECIFIER));

			// The listener sits still at the origin, facing down negative z with positive y as up.
			const ALfloat origin[3] = { 0.0f, 0.0f, 0.0f };
			const ALfloat orientation[6] = { 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f };
			alListenerfv(AL_POSITION, origin);
			qvi_check_openal_error();
			alListenerfv(AL_VELOCITY, origin);
			qvi_check_openal_error();
			alListenerfv(AL_ORIENTATION, orientation);
			qvi_check_openal_error();
		}
	}

	// The jingle slot is created even without a device, with a null sound, so jingleAudioHandle is
	// valid either way; a second call reports and returns before making another slot.
	if (true == jingleAudioHandle.IsValid())
	{
		qv_error("qvInternalError: AudioManager already created Jingle audio!");
		return;
	}

	CachedAudioData jingle;
	if (nullptr != record.mDevice)
	{
		jingle.mAudioData = std::make_shared<AudioData>(theBuiltinJingleData, theBuiltinJingleSize);
	}
	jingleAudioHandle = record.mAudioCache->CreateResource(jingle, std::string());
}

void qvImplementation::CloseAudioManager(void)
{
	AudioManagerRecord& record = *theManagerRecord;
	// Names are collected first because UnloadEventTable erases from mEventTables, which would
	// break the loop over it.
	std::vector<std::string> tableNames;
	for (const std::pair<const std::string, AudioEventTable*>& table : record.mEventTables)
	{
		Quorvel::Core::Debug::Log("qvWarning: EventTable \"%s\" was not unloaded before shutdown.\n", table.first.c_str());
		tableNames.push_back(table.first);
	}
	for (const std::string& tableName : tableNames)
	{
		Quorvel::Audio::theAudioManager.UnloadEventTable(tableName);
	}

	// Players are cleared before the cache is replaced, so no player outlives the sounds it plays.
	record.mActivePlayers.clear();
	record.mActivePlayerCount = 0;

	// Each sound's buffer is deleted here, while the context still exists.
	record.mAudioCache.reset(new AudioCache());

	// The context is made non-current before it is destroyed, and only then is the device closed.
	alcMakeContextCurrent(nullptr);
	if (nullptr != record.mContext)
	{
		alcDestroyContext(record.mContext);
		record.mContext = nullptr;
	}
	if (nullptr != record.mDevice)
	{
		alcCloseDevice(record.mDevice);
		record.mDevice = nullptr;
	}
}

void qvImplementation::UpdateAudioManager(void)
{
	AudioManagerRecord& record = *theManagerRecord;
	for (PlayerList::iterator player = record.mActivePlayers.begin(); player != record.mActivePlayers.end();)
	{
		// Held here so that a player that removes itself mid-update survives until this step ends.
		const std::shared_ptr<AudioPlayer> holder = player->first;
		holder->Update();
		// A finished player leaves the list at once, so its controller afterwards finds nothing.
		if (true == holder->IsComplete())
		{
			player = record.mActivePlayers.erase(player);
			--record.mActivePlayerCount;
		}
		else
		{
			++player;
		}
	}
}

std::shared_ptr<qvImplementation::AudioPlayer> qvImplementation::FindAudioPlayer(const Quorvel::Audio::AudioHandle& audioHandle, uint32_t channel)
{
	// Null when no manager is registered, for example for a controller used after the manager was
	// destroyed.
	if (nullptr == theManagerRecord)
	{
		return nullptr;
	}

	for (const PlayerList::value_type& player : theManagerRecord->mActivePlayers)
	{
		// The first player on the channel decides: an invalid handle matches any player there, and
		// a handle that differs gives null rather than another sound's player.
		if (player.first->GetChannel() == channel)
		{
			if (false == audioHandle.IsValid() || audioHandle == player.second)
			{
				return player.first;
			}
			return nullptr;
		}
	}
	return nullptr;
}

void qvImplementation::SetLastAudioChannel(uint32_t channel)
{
	// NextChannel steps from this value, so the next player gets channel + 1.
	theManagerRecord->mLastChannel = channel;
}
