#ifndef Quorvel_SystemApplicationMenu_h
#define Quorvel_SystemApplicationMenu_h

#include "quorvel/application/qv_application_menu.h"

#include <string>
#include <vector>

namespace qvImplementation
{

	struct MenuItem
	{
		std::vector<MenuItem> children; //in the order they were added.
		std::string displayName;
		Quorvel::Application::MenuItemIdentifier identifier;
		bool isEnabled;
		bool isChecked;
		bool isVisible;
	};

	// The process-wide menus behind ApplicationMenu, for the class and for a platform layer. Items returned
	// stay valid until the next change of the list that holds them.
	namespace SystemApplicationMenu
	{
		using Quorvel::Application::MenuIdentifier;
		using Quorvel::Application::MenuItemIdentifier;

		bool HasMenu(const MenuIdentifier& menuIdentifier);
		void CreateMenu(const MenuIdentifier& menuIdentifier);
		// Null when the parent is missing (after its report).
		MenuItem* AddMenuItem(const MenuIdentifier& menuIdentifier, const MenuItemIdentifier& itemIdentifier, const std::string& displayName,
			const MenuItemIdentifier& parentIdentifier, bool isEnabled, bool isChecked, bool isVisible);
		// The first match, looking at each level's items before going deeper; null when there is none.
		MenuItem* FindMenuItem(const MenuIdentifier& menuIdentifier, const MenuItemIdentifier& itemIdentifier);
		// FindMenuItem, reporting when nothing was found.
		MenuItem* GetMenuItem(const MenuIdentifier& menuIdentifier, const MenuItemIdentifier& itemIdentifier);
		MenuItem* GetMenuRoot(const MenuIdentifier& menuIdentifier);
		void SetSafeToDuplicate(const MenuItemIdentifier& itemIdentifier);
		bool IsSafeToDuplicate(const MenuItemIdentifier& itemIdentifier);
		// What a platform layer would do to show the menus; there is none on Linux.
		void UpdatePlatformMenus(void);
	}

} //namespace qvImplementation

#endif /* Quorvel_SystemApplicationMenu_h */
