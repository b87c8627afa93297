/*
 * Keeps process-wide menu trees, one per menu identifier, each an unnamed root item whose children
 * are the top-level items. AddMenuItem creates the menu on demand and reports a second copy of an
 * identifier not marked safe to duplicate. It then hangs the new item under the root, or under the
 * named parent found by searching the tree. Lookups by identifier go through FindMenuItem, which
 * GetMenuItem wraps with a not-found report.
 */
#include "quorvel/application/implementation/qvi_system_application_menu.h"
#include "quorvel/core/qv_error.h"

#include <map>
#include <set>

namespace
{
	using Quorvel::Application::MenuIdentifier;
	using Quorvel::Application::MenuItemIdentifier;
	using qvImplementation::MenuItem;

	// Each menu is stored as a root item carrying the invalid item identifier. The root's children
	// are the menu's top-level items.
	std::map<MenuIdentifier, MenuItem>& Menus(void)
	{
		static std::map<MenuIdentifier, MenuItem> theMenus;
		return theMenus;
	}

	// Shared by every menu, so marking an identifier affects lookups in all of them.
	std::set<MenuItemIdentifier>& SafeToDuplicate(void)
	{
		static std::set<MenuItemIdentifier> theSafeToDuplicate;
		return theSafeToDuplicate;
	}

	MenuItem MakeItem(const MenuItemIdentifier& identifier, const std::string& displayName, bool isEnabled, bool isChecked, bool isVisible)
	{
		// New items start with no children.
		return MenuItem{ std::vector<MenuItem>(), displayName, identifier, isEnabled, isChecked, isVisible };
	}

	// Every child of an item is looked at before any grandchild.
	MenuItem* SearchChildren(MenuItem& item, const MenuItemIdentifier& itemIdentifier)
	{
		// The item passed in is never compared itself, so a root's invalid identifier cannot
		// match. The first match in this order wins.
		for (MenuItem& child : item.children)
		{
			if (child.identifier == itemIdentifier)
			{
				return &child;
			}
		}
		for (MenuItem& child : item.children)
		{
			MenuItem* found = SearchChildren(child, itemIdentifier);
			if (nullptr != found)
			{
				return found;
			}
		}
		return nullptr;
	}
}

bool qvImplementation::SystemApplicationMenu::HasMenu(const MenuIdentifier& menuIdentifier)
{
	return Menus().end() != Menus().find(menuIdentifier);
}

void qvImplementation::SystemApplicationMenu::CreateMenu(const MenuIdentifier& menuIdentifier)
{
	// Calling it for an existing menu leaves that menu's items untouched.
	if (false == HasMenu(menuIdentifier))
	{
		Menus().emplace(menuIdentifier, MakeItem(Quorvel::Application::kInvalidMenuItem, std::string(), true, false, true));
	}
}

qvImplementation::MenuItem* qvImplementation::SystemApplicationMenu::AddMenuItem(const MenuIdentifier& menuIdentifier,
	const MenuItemIdentifier& itemIdentifier, const std::string& displayName, const MenuItemIdentifier& parentIdentifier, bool isEnabled,
	bool isChecked, bool isVisible)
{
	// Adding to an unknown menu creates the menu first.
	CreateMenu(menuIdentifier);
	if (false == HasMenu(menuIdentifier))
	{
		qv_error("qvInternalError: Was unable to find or create a new Menu for identifier: %d", static_cast<int>(menuIdentifier));
		return nullptr;
	}

	// Follows the same order as the dialog check: FindMenuItem reports safe-to-duplicate
	// identifiers, so it runs only for the others.
	if (false == IsSafeToDuplicate(itemIdentifier) && nullptr != FindMenuItem(menuIdentifier, itemIdentifier))
	{
		qv_error("qvExternalError: itemIdentifier(%d) already exists in menu(%d) and is not safe to duplicate.", static_cast<int>(itemIdentifier),
			static_cast<int>(menuIdentifier));
	}

	MenuItem item = MakeItem(itemIdentifier, displayName, isEnabled, isChecked, isVisible);
	// The invalid identifier as parent means top level, under the root. Otherwise GetMenuItem
	// finds the parent and reports it when absent, and the built item is then dropped.
	MenuItem* parent = (Quorvel::Application::kInvalidMenuItem == parentIdentifier) ? &Menus()[menuIdentifier] : GetMenuItem(menuIdentifier, parentIdentifier);
	if (nullptr == parent)
	{
		return nullptr;
	}
	parent->children.push_back(item);
	// The pointer refers into the parent's children vector. A later push_back to the same parent
	// can reallocate that vector and leave this pointer dangling.
	return &parent->children.back();
}

qvImplementation::MenuItem* qvImplementation::SystemApplicationMenu::FindMenuItem(const MenuIdentifier& menuIdentifier,
	const MenuItemIdentifier& itemIdentifier)
{
	qv_error_if(Quorvel::Application::kInvalidMenuItem == itemIdentifier, "qvExternalError: Cannot search for a menuItem with invalid identifier.");
	qv_error_if(true == IsSafeToDuplicate(itemIdentifier),
		"qvExternalError: Cannot access or modify menuItem(%d) because it is safe for duplication.", static_cast<int>(itemIdentifier));
	const auto menu = Menus().find(menuIdentifier);
	if (Menus().end() == menu)
	{
		qv_error("+qvExternalError: Menu(%d) does not exist, trying to access item(%d).", static_cast<int>(menuIdentifier),
			static_cast<int>(itemIdentifier));
		return nullptr;
	}
	// An unknown item yields null here without a report; GetMenuItem adds one.
	return SearchChildren(menu->second, itemIdentifier);
}

qvImplementation::MenuItem* qvImplementation::SystemApplicationMenu::GetMenuItem(const MenuIdentifier& menuIdentifier,
	const MenuItemIdentifier& itemIdentifier)
{
	MenuItem* item = FindMenuItem(menuIdentifier, itemIdentifier);
	qv_error_if(nullptr == item, "qvExternalError: Menu(%d) does not have an item with identifier: %d", static_cast<int>(menuIdentifier),
		static_cast<int>(itemIdentifier));
	return item;
}

qvImplementation::MenuItem* qvImplementation::SystemApplicationMenu::GetMenuRoot(const MenuIdentifier& menuIdentifier)
{
	const auto menu = Menus().find(menuIdentifier);
	if (Menus().end() == menu)
	{
		qv_error("qvInternalError: Trying to access item for a menu that does not exist: %d", static_cast<int>(menuIdentifier));
		return nullptr;
	}
	// The root's children are the menu's top-level items. FindMenuItem never returns the root,
	// since it refuses the invalid identifier.
	return &menu->second;
}

void qvImplementation::SystemApplicationMenu::SetSafeToDuplicate(const MenuItemIdentifier& itemIdentifier)
{
	SafeToDuplicate().insert(itemIdentifier);
}

bool qvImplementation::SystemApplicationMenu::IsSafeToDuplicate(const MenuItemIdentifier& itemIdentifier)
{
	return SafeToDuplicate().end() != SafeToDuplicate().find(itemIdentifier);
}

void qvImplementation::SystemApplicationMenu::UpdatePlatformMenus(void)
{
	qv_error("qvInternalError: Not yet implemented.");
}
