#ifndef Quorvel_GlobalRequestUpdater_h
#define Quorvel_GlobalRequestUpdater_h

#include "quorvel/network/implementation/qvi_network_updatable.h"

#include <list>

namespace qvImplementation
{
	class RequestImplementation;

	// Drives every asynchronous request through one libcurl multi handle, one poll per frame, and calls each
	// request's callback when its transfer ends. It exists while requests are pending: the poll that delivers
	// the last one destroys it, and the next SendAsync makes a new one.
	class GlobalRequestUpdater : public NetworkUpdatable
	{
	public:
		static GlobalRequestUpdater& GetInstance(void);
		static bool HasInstance(void);

		virtual ~GlobalRequestUpdater(void);

		// Takes ownership of the record and adds its transfer to the multi handle.
		void AddRequest(RequestImplementation* request);

	protected:
		virtual void OnUpdate(float deltaTime) override;

	private:
		GlobalRequestUpdater(void);

		void DeliverStartFailures(void);

		std::list<RequestImplementation*> mRequests; // owned, in order added.
		std::list<RequestImplementation*> mStartFailures; // owned; libcurl refused them, delivered as failures.
		void* mMultiHandle;
		int mRunningCount;
	};

} //namespace qvImplementation

#endif /* Quorvel_GlobalRequestUpdater_h */
