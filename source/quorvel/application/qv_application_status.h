#ifndef Quorvel_ApplicationStatus_h
#define Quorvel_ApplicationStatus_h

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel
{
	namespace Application
	{

		typedef uint16_t StatusIdentifier;
		typedef uint16_t StatusItemIdentifier;

		struct StatusItemInformation
		{
			std::string text;
			int8_t partitionPlacement; //where along the bar, in percent, the item's partition begins.
		};

		// A window's status bar described as text items placed at partitions of the bar; at most 16 items. The
		// Linux build keeps the description only; the class holds just the identifier.
		class ApplicationStatus
		{
		public:
			// Creates an empty bar unless one exists already (then it keeps its items).
			explicit ApplicationStatus(const StatusIdentifier& statusIdentifier);
			~ApplicationStatus(void);

			const StatusIdentifier& GetIdentifier(void) const { return mIdentifier; }

			// partitionPlacement is 0 to 99.
			void AddStatusItem(const StatusItemIdentifier& statusItemIdentifier, const std::string& text, int8_t partitionPlacement);
			void SetStatusItem(const StatusItemIdentifier& statusItemIdentifier, const std::string& text);
			void ClearStatusItems(void);
			// Replaces the vector's contents with the items in ascending identifier order.
			void GetStatusItems(std::vector<StatusItemInformation>& items) const;

		private:
			StatusIdentifier mIdentifier;
		};

	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_ApplicationStatus_h */
