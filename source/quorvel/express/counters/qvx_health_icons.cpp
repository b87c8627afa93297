/*
 * Draws a count as a row of icons: one empty icon for each slot up to the total, with a full icon
 * over each of the first current slots. The setters keep 0 < total and current ≤ total. OnRender
 * reads the stored sprites and counts on every call, so no change flag is needed.
 */
#include "quorvel/express/counters/qvx_health_icons.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"

namespace
{
	const uint16_t kDefaultCount = 3;
	// Gap in pixels between icons, added to the scaled icon width.
	const uint16_t kSpacing = 8;
}

QuorvelExpress::Counters::HealthIcons::HealthIcons(const Quorvel::Graphics::Sprite& fullIcon, const Quorvel::Graphics::Sprite& emptyIcon) :
	Graphic(),
	mTotal(kDefaultCount),
	mCurrent(kDefaultCount),
	mSpacing(kSpacing),
	mFullIcon(fullIcon),
	mEmptyIcon(emptyIcon)
{
}

QuorvelExpress::Counters::HealthIcons::~HealthIcons(void)
{
}

// Takes effect on the next OnRender, because the icons are copied there on every call.
void QuorvelExpress::Counters::HealthIcons::SetIcons(const Quorvel::Graphics::Sprite& fullIcon, const Quorvel::Graphics::Sprite& emptyIcon)
{
	mFullIcon = fullIcon;
	mEmptyIcon = emptyIcon;
}

void QuorvelExpress::Counters::HealthIcons::SetTotal(uint16_t total)
{
	// A zero total is refused, and the old total and current stay.
	if (0 == total)
	{
		qv_error("qvExternalError: total must be greater than 0.");
		return;
	}
	mTotal = total;
	// Lowering the total pulls the count down with it.
	if (mCurrent > mTotal)
	{
		Quorvel::Core::Debug::LogIf(true, "qvExternalWarning: HealthIcon count reset to below the total.");
		mCurrent = mTotal;
	}
}

void QuorvelExpress::Counters::HealthIcons::SetCurrent(uint16_t value)
{
	mCurrent = value;
	// Any value is clamped to the total, e.g. 7 on a total of 3 stores 3.
	if (mCurrent > mTotal)
	{
		Quorvel::Core::Debug::LogIf(true, "qvExternalWarning: currentHealth must be less than or equal to Total Health.");
		mCurrent = mTotal;
	}
}

void QuorvelExpress::Counters::HealthIcons::OnRender(void)
{
	// Copies are moved per slot, so the stored sprites keep their own positions.
	Quorvel::Graphics::Sprite full(mFullIcon);
	Quorvel::Graphics::Sprite empty(mEmptyIcon);
	// The step comes from the empty icon: width 16 at scale 2 plus 8 gives 40, so slot 2 sits at x
	// 80.
	const float step = static_cast<float>(empty.GetPixelWidth()) * empty.GetScale().x + static_cast<float>(mSpacing);
	for (uint16_t slot = 0; slot < mTotal; ++slot)
	{
		const float x = static_cast<float>(slot) * step;
		empty.SetPosition(x, 0.0f);
		empty.Render();
		// The full icon is drawn after the empty one at the same place, so it covers it.
		if (slot < mCurrent)
		{
			full.SetPosition(x, 0.0f);
			full.Render();
		}
	}
}
