#ifndef Quorvel_ResourceCache_h
#define Quorvel_ResourceCache_h

#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_resource_handle.h"

#include <cstdint>
#include <string>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quorvel
{
	namespace Core
	{

		// A reference-counted store of one resource type, for the managers of shared file-backed resources. The
		// cache keeps slots, counts and names only: the manager decides when to create, share and destroy, and
		// releases what a resource holds (a GL texture, a sound buffer) before it destroys its slot.
		//
		// A slot is live while its count is at least 1. Slots are never removed, so a handle stays a valid index
		// for the cache's life; a freed slot is reused by the next resource created, lowest index first.
		template<typename ResourceType, typename HandleType = ResourceHandle<ResourceType>> class ResourceCache
		{
		public:
			ResourceCache(void) {}
			~ResourceCache(void) {}

			// Stores the resource (moved in, so a slot may own it) with one reference; a non-empty name is registered
			// for look-ups. Managers look a name up first: creating under a known name is reported and shares the
			// existing resource instead.
			HandleType CreateResource(ResourceType resource, const std::string& name)
			{
				const typename NameTable::const_iterator known = mNameTable.find(name);
				if (mNameTable.end() != known)
				{
					qv_error("This probably should never happen...");
					IncrementReferenceOf(known->second);
					return known->second;
				}

				uint32_t index = 0;
				while (index < mSlots.size() && 0 != mSlots[index].mReferenceCount)
				{
					++index;
				}

				if (index < mSlots.size())
				{
					mSlots[index].mReferenceCount = 1;
					mSlots[index].mResource = std::move(resource);
				}
				else
				{
					mSlots.push_back(Slot{ 1, std::move(resource) });
				}

				const HandleType handle(index);
				if (false == name.empty())
				{
					qv_error_if(mNameTable.end() != mNameTable.find(name), "qvInternalError: Resource name already found in cache!");
					mNameTable[name] = handle;
				}
				return handle;
			}

			// The handle registered for the name, or the invalid handle.
			HandleType GetResourceHandle(const std::string& name) const
			{
				const typename NameTable::const_iterator found = mNameTable.find(name);
				return (mNameTable.end() == found) ? HandleType() : found->second;
			}

			// True for a handle of an existing slot that is live.
			bool IsValidHandle(const HandleType& handle) const
			{
				return handle.mHandle < mSlots.size() && static_cast<int32_t>(mSlots[handle.mHandle].mReferenceCount) > 0;
			}

			void IncrementReferenceOf(const HandleType& handle)
			{
				if (false == IsIndexInRange(handle))
				{
					return;
				}
				Slot& slot = mSlots[handle.mHandle];
				qv_error_if(0 == slot.mReferenceCount, "qvExternalError: Attempting to increment reference count of object with 0 references.");
				++slot.mReferenceCount;
			}

			// True when the last reference went: the caller then releases the resource's contents and destroys it.
			bool DecrementReferenceOf(const HandleType& handle)
			{
				if (false == IsIndexInRange(handle))
				{
					return false;
				}
				Slot& slot = mSlots[handle.mHandle];
				if (0 == slot.mReferenceCount)
				{
					qv_error("qvInternalError: Attempting to decrement reference count of object with 0 references.");
					return false;
				}
				--slot.mReferenceCount;
				return 0 == slot.mReferenceCount;
			}

			// Frees the slot (whatever its count) and forgets every name of it. The resource value stays in the
			// slot until the slot is reused; nothing of it is released here.
			void DestroyResource(const HandleType& handle)
			{
				if (false == handle.IsValid())
				{
					qv_error("qvExternalError: Attempting to destroy a resource with an invalid handle.");
					return;
				}
				if (handle.mHandle >= mSlots.size())
				{
					qv_error("qvExternalError: Attempting to destroy a resource with an out-of-bounds handle.");
					return;
				}

				mSlots[handle.mHandle].mReferenceCount = 0;
				for (typename NameTable::iterator entry = mNameTable.begin(); entry != mNameTable.end();)
				{
					entry = (handle == entry->second) ? mNameTable.erase(entry) : std::next(entry);
				}
			}

			// The count is not looked at: a freed slot gives its stale value. A bad handle is reported and gives a
			// default value that no slot shares.
			ResourceType& GetResource(const HandleType& handle)
			{
				if (false == IsIndexInRange(handle))
				{
					mInvalidResource = ResourceType();
					return mInvalidResource;
				}
				return mSlots[handle.mHandle].mResource;
			}

			ResourceType GetResource(const HandleType& handle) const
			{
				if (false == IsIndexInRange(handle))
				{
					return ResourceType();
				}
				return mSlots[handle.mHandle].mResource;
			}

			// Calls function(resource, handle) for each live slot, in index order.
			template<typename FunctionType> void ForEachResource(FunctionType function)
			{
				for (uint32_t index = 0; index < mSlots.size(); ++index)
				{
					if (mSlots[index].mReferenceCount > 0)
					{
						function(mSlots[index].mResource, HandleType(index));
					}
				}
			}

		private:
			struct Slot
			{
				uint32_t mReferenceCount;
				ResourceType mResource;
			};

			typedef std::unordered_map<std::string, HandleType> NameTable;

			// Every operation on a handle checks it before touching a slot.
			bool IsIndexInRange(const HandleType& handle) const
			{
				if (false == handle.IsValid())
				{
					qv_error("qvExternalError: Attempting to access a resource with an invalid handle.");
					return false;
				}
				if (handle.mHandle >= mSlots.size())
				{
					qv_error("qvInternalError: Invalid handle, access out of range.");
					return false;
				}
				return true;
			}

			NameTable mNameTable;
			std::vector<Slot> mSlots;
			ResourceType mInvalidResource = ResourceType(); //handed out for a bad handle, so no slot is ever touched
		};

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_ResourceCache_h */
