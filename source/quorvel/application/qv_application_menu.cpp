/*
 * Forwards every ApplicationMenu call to the process-wide SystemApplicationMenu bookkeeping, using
 * the stored identifier as the menu key. Each getter and setter looks its item up again with
 * GetMenuItem, which reports a missing item. It uses the returned pointer at once, before any
 * other change to the menu could invalidate it. When the lookup fails, setters do nothing and
 * getters fall back to false or a shared empty name.
 */
#include "quorvel/application/qv_application_menu.h"
#include "quorvel/application/implementation/qvi_system_application_menu.h"

namespace Menus = qvImplementation::SystemApplicationMenu;

namespace
{
	// GetDisplayName returns this by reference, so it must outlive the call; a function-local
	// static does, and it is built on first use.
	const std::string& EmptyName(void)
	{
		static const std::string theEmptyName;
		return theEmptyName;
	}
}

Quorvel::Application::ApplicationMenu::ApplicationMenu(const MenuIdentifier& menuIdentifier) :
	mIdentifier(menuIdentifier)
{
	Menus::CreateMenu(menuIdentifier);
}

Quorvel::Application::ApplicationMenu::~ApplicationMenu(void)
{
}

void Quorvel::Application::ApplicationMenu::AddMenuItem(const MenuItemIdentifier& itemIdentifier, const std::string& displayName,
	const MenuItemIdentifier& parentIdentifier, bool isEnabled, bool isChecked, bool isVisible)
{
	// The item pointer that AddMenuItem returns is dropped, so a missing parent shows only through
	// its report.
	Menus::AddMenuItem(mIdentifier, itemIdentifier, displayName, parentIdentifier, isEnabled, isChecked, isVisible);
}

const std::string& Quorvel::Application::ApplicationMenu::GetDisplayName(const MenuItemIdentifier& itemIdentifier) const
{
	const qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	// The reference points into the stored item, so it stays valid only until the list that holds
	// the item changes.
	return (nullptr == item) ? EmptyName() : item->displayName;
}

bool Quorvel::Application::ApplicationMenu::IsEnabled(const MenuItemIdentifier& itemIdentifier) const
{
	const qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	return (nullptr != item) && item->isEnabled;
}

bool Quorvel::Application::ApplicationMenu::IsChecked(const MenuItemIdentifier& itemIdentifier) const
{
	const qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	return (nullptr != item) && item->isChecked;
}

bool Quorvel::Application::ApplicationMenu::IsVisible(const MenuItemIdentifier& itemIdentifier) const
{
	const qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	return (nullptr != item) && item->isVisible;
}

void Quorvel::Application::ApplicationMenu::SetDisplayName(const MenuItemIdentifier& itemIdentifier, const std::string& displayName)
{
	qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	if (nullptr != item)
	{
		item->displayName = displayName;
	}
}

void Quorvel::Application::ApplicationMenu::SetEnabled(const MenuItemIdentifier& itemIdentifier, bool isEnabled)
{
	qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	if (nullptr != item)
	{
		item->isEnabled = isEnabled;
	}
}

void Quorvel::Application::ApplicationMenu::SetChecked(const MenuItemIdentifier& itemIdentifier, bool isChecked)
{
	qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	if (nullptr != item)
	{
		item->isChecked = isChecked;
	}
}

void Quorvel::Application::ApplicationMenu::SetVisible(const MenuItemIdentifier& itemIdentifier, bool isVisible)
{
	qvImplementation::MenuItem* item = Menus::GetMenuItem(mIdentifier, itemIdentifier);
	if (nullptr != item)
	{
		item->isVisible = isVisible;
	}
}

void Quorvel::Application::ApplicationMenu::SetItemSafeToDuplicate(const MenuItemIdentifier& itemIdentifier)
{
	// Static because the mark belongs to the identifier, not to one menu object.
	Menus::SetSafeToDuplicate(itemIdentifier);
}
