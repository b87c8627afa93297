#ifndef Quorvel_ResourceHandle_h
#define Quorvel_ResourceHandle_h

#include <cstdint>

namespace Quorvel
{
	namespace Core
	{

		template<typename ResourceType, typename HandleType> class ResourceCache;

		// The index of a slot in a resource cache. A handle owns nothing: copying or dropping one never changes a
		// reference count, the managers do that through their cache. The tag type only keeps the handles of
		// different caches apart.
		template<typename SaverType> class ResourceHandle
		{
		public:
			ResourceHandle(void) :
				mHandle(InvalidIndex) {}

			static ResourceHandle InvalidHandle(void) { return ResourceHandle(); }

			bool IsValid(void) const { return InvalidIndex != mHandle; }
			explicit operator bool(void) const { return IsValid(); }

			bool operator==(const ResourceHandle& other) const { return mHandle == other.mHandle; }
			bool operator!=(const ResourceHandle& other) const { return mHandle != other.mHandle; }
			// For keeping handles in ordered containers.
			bool operator<(const ResourceHandle& other) const { return mHandle < other.mHandle; }

			uint32_t GetIndex(void) const { return mHandle; }

		private:
			template<typename ResourceType, typename HandleType> friend class ResourceCache;

			static const uint32_t InvalidIndex = 0xFFFFFFFF;

			// Only a cache turns a slot index into a handle.
			explicit ResourceHandle(const uint32_t index) :
				mHandle(index) {}

			uint32_t mHandle;
		};

	} //namespace Core
} //namespace Quorvel

#endif /* Quorvel_ResourceHandle_h */
