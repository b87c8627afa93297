/*
 * Keeps every status bar of the process in one map from bar identifier to an ordered map of items,
 * each holding text and a partition placement. An ApplicationStatus object carries only the bar's
 * identifier. Its constructor makes sure the bar exists, and every method looks the bar up again
 * through FindStatusBar before adding, changing, clearing or copying items.
 */
#include "quorvel/application/qv_application_status.h"
#include "quorvel/core/qv_error.h"

#include <map>

namespace
{
	using Quorvel::Application::StatusIdentifier;
	using Quorvel::Application::StatusItemIdentifier;

	const size_t kMaximumStatusItems = 16;

	struct StatusItem
	{
		std::string text;
		int8_t partitionPlacement;
	};

	typedef std::map<StatusItemIdentifier, StatusItem> StatusBar;

	std::map<StatusIdentifier, StatusBar>& StatusBars(void)
	{
		// Function-local static: built on first use and shared by every bar object.
		static std::map<StatusIdentifier, StatusBar> theStatusBars;
		return theStatusBars;
	}

	// Null after the missing-bar report.
	StatusBar* FindStatusBar(const StatusIdentifier& statusIdentifier)
	{
		const auto found = StatusBars().find(statusIdentifier);
		if (StatusBars().end() == found)
		{
			qv_error("+qvInternalError: No status item exists for statusIdentifier(%d)", static_cast<int>(statusIdentifier));
			return nullptr;
		}
		return &found->second;
	}
}

Quorvel::Application::ApplicationStatus::ApplicationStatus(const StatusIdentifier& statusIdentifier) :
	mIdentifier(statusIdentifier)
{
	// operator[] inserts an empty bar only when the identifier is new, so two objects with one
	// identifier work on the same items.
	StatusBars()[statusIdentifier];
}

Quorvel::Application::ApplicationStatus::~ApplicationStatus(void)
{
}

void Quorvel::Application::ApplicationStatus::AddStatusItem(const StatusItemIdentifier& statusItemIdentifier, const std::string& text,
	int8_t partitionPlacement)
{
	StatusBar* bar = FindStatusBar(mIdentifier);
	if (nullptr == bar)
	{
		return;
	}
	// Duplicates are only reported; the emplace below never replaces an existing entry, so the
	// first text and placement for an identifier stay.
	qv_error_if(bar->end() != bar->find(statusItemIdentifier),
		"qvExternalError: StatusItem %d has already been added, use SetStatusItem to change.", static_cast<int>(statusItemIdentifier));
	qv_error_if(partitionPlacement < 0, "qvExternalError: Invalid value for parameter: partitionPlacement.  See documentation.");
	qv_error_if(partitionPlacement > 99, "qvExternalError: Invalid value for parameter: partitionPlacement.  See documentation.");
	// Reports once the bar already holds 16 items: size() 16 > 15 fails, while 15 still passes and
	// lets the 16th item in.
	qv_error_if(bar->size() > kMaximumStatusItems - 1, "qvExternalError: Too many status items have been added to the status menu.");
	bar->emplace(statusItemIdentifier, StatusItem{ text, partitionPlacement });
}

void Quorvel::Application::ApplicationStatus::SetStatusItem(const StatusItemIdentifier& statusItemIdentifier, const std::string& text)
{
	StatusBar* bar = FindStatusBar(mIdentifier);
	if (nullptr == bar)
	{
		return;
	}
	const auto item = bar->find(statusItemIdentifier);
	if (bar->end() == item)
	{
		qv_error("Unexpected: StatusItem %d has not been added, use AddStatusItem to add before changing.", static_cast<int>(statusItemIdentifier));
		return;
	}
	item->second.text = text;
}

void Quorvel::Application::ApplicationStatus::ClearStatusItems(void)
{
	StatusBar* bar = FindStatusBar(mIdentifier);
	if (nullptr != bar)
	{
		bar->clear();
	}
}

void Quorvel::Application::ApplicationStatus::GetStatusItems(std::vector<StatusItemInformation>& items) const
{
	StatusBar* bar = FindStatusBar(mIdentifier);
	if (nullptr == bar)
	{
		return;
	}
	// The vector is cleared only after the bar is found, so on a missing bar the caller's contents
	// survive.
	items.clear();
	items.reserve(bar->size());
	for (const auto& item : *bar)
	{
		items.push_back(StatusItemInformation{ item.second.text, item.second.partitionPlacement });
	}
}
