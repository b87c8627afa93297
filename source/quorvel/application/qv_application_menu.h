#ifndef Quorvel_ApplicationMenu_h
#define Quorvel_ApplicationMenu_h

#include <cstdint>
#include <string>

namespace Quorvel
{
	namespace Application
	{

		typedef uint16_t MenuIdentifier;
		typedef uint16_t MenuItemIdentifier;

		// Names the root of every menu and, given as a parent, the top level.
		const MenuItemIdentifier kInvalidMenuItem = 0xFFFF;

		// A platform menu (a menu bar or a pop-up) described as a tree of numbered items. The Linux build keeps
		// the description only and never shows it; the class holds just the identifier.
		class ApplicationMenu
		{
		public:
			// Creates the menu unless it exists already (then it is kept as it is).
			explicit ApplicationMenu(const MenuIdentifier& menuIdentifier);
			~ApplicationMenu(void);

			const MenuIdentifier& GetIdentifier(void) const { return mIdentifier; }

			void AddMenuItem(const MenuItemIdentifier& itemIdentifier, const std::string& displayName,
				const MenuItemIdentifier& parentIdentifier, bool isEnabled, bool isChecked, bool isVisible);

			// A missing item is reported; the getters then answer false or the empty name.
			const std::string& GetDisplayName(const MenuItemIdentifier& itemIdentifier) const;
			bool IsEnabled(const MenuItemIdentifier& itemIdentifier) const;
			bool IsChecked(const MenuItemIdentifier& itemIdentifier) const;
			bool IsVisible(const MenuItemIdentifier& itemIdentifier) const;
			void SetDisplayName(const MenuItemIdentifier& itemIdentifier, const std::string& displayName);
			void SetEnabled(const MenuItemIdentifier& itemIdentifier, bool isEnabled);
			void SetChecked(const MenuItemIdentifier& itemIdentifier, bool isChecked);
			void SetVisible(const MenuItemIdentifier& itemIdentifier, bool isVisible);

			// Such an identifier may be given to several items of any menu, which can then no longer be reached
			// through it.
			static void SetItemSafeToDuplicate(const MenuItemIdentifier& itemIdentifier);

		private:
			MenuIdentifier mIdentifier;
		};

	} //namespace Application
} //namespace Quorvel

#endif /* Quorvel_ApplicationMenu_h */
