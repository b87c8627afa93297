/*
 * Polls a status server for whether the developer's stream is on and animates a clickable banner
 * in or out to match. The constructor builds both addresses from one server root. OnUpdate counts
 * down the poll and blink timers, lays out the banner and dot against the current screen, and
 * starts a slide tween when the shown state disagrees with enabled-and-live. Replies arrive
 * through a shared pointer cell that the destructor empties, so HandleStatusReply only runs while
 * the entity exists.
 */
#include "entities_2d/developer_is_live_entity.h"

#include "core/utilities.h"

#include "quorvel/application/qv_input.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_dynamic_structure.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/express/behaviors/qvx_translate_behaviors.h"
#include "quorvel/game/qv_game_input.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/math/qv_interpolation.h"
#include "quorvel/network/unstable/qv_http_request.h"


const char* const DeveloperIsLiveEntity::kConfigurationFile = "data/runtime_configuration.json";
const char* const DeveloperIsLiveEntity::kServerMember = "developer_live_server";
const char* const DeveloperIsLiveEntity::kDefaultServer = "http://127.0.0.1:18081/";
const char* const DeveloperIsLiveEntity::kStatusPath = "server/is_dev_live.json";
const char* const DeveloperIsLiveEntity::kChannelPath = "live/";
const Quorvel::Math::Vector2 DeveloperIsLiveEntity::kHiddenPosition(0.0f, 300.0f);
const Quorvel::Math::Vector2 DeveloperIsLiveEntity::kShownPosition(0.0f, 0.0f);

namespace
{
	const float kFirstPollSeconds = 2.0f;
	const float kPollSeconds = 300.0f;
	const float kBlinkSeconds = 0.5f;
	const float kBottomMargin = 40.0f;
	const uint32_t kSlideMilliseconds = 2500;
	const uint8_t kOpaqueDotAlpha = 200;

}

DeveloperIsLiveEntity::DeveloperIsLiveEntity(void) :
	DeveloperIsLiveEntity(ReadStatusServer(kConfigurationFile))
{
}

// mBlinkTimer starts below zero, so the dot's first blink toggle happens on the first update.
DeveloperIsLiveEntity::DeveloperIsLiveEntity(const std::string& statusServer) :
	Quorvel::Game::Entity("DeveloperIsLiveEntity"),
	mBanner("alpha_notice_sheet", "developer_live"),
	mDot("alpha_notice_sheet", "developer_live_dot"),
	mBlinkTimer(-1.0f),
	mPollTimer(kFirstPollSeconds),
	mIsLive(false),
	mIsEnabled(false),
	mIsShown(false),
	mStatusAddress(),
	mChannelAddress(),
	mReplyTarget(std::make_shared<DeveloperIsLiveEntity*>(this))
{
	std::string server = statusServer.empty() ? std::string(kDefaultServer) : statusServer;
	if ('/' != server.back())
	{
		server += '/';
	}
	mStatusAddress = server + kStatusPath;
	mChannelAddress = server + kChannelPath;

	SetPosition(kHiddenPosition);
	AddGraphic(mBanner);
	AddGraphic(mDot);
}

DeveloperIsLiveEntity::~DeveloperIsLiveEntity(void)
{
	*mReplyTarget = nullptr;
}

std::string DeveloperIsLiveEntity::ReadStatusServer(const std::string& configurationFilepath)
{
	if (false == Quorvel::Core::DoesFileExist(configurationFilepath))
	{
		return kDefaultServer;
	}

	// Read without the fatal reporter: a broken configuration must not end the game over a notice.
	Quorvel::Core::DynamicStructure configuration;
	std::string reason;
	if (false == Quorvel::Core::TryLoadJsonFile(configurationFilepath, configuration, reason) || false == configuration.IsStructure())
	{
		Quorvel::Core::Debug::Log("The runtime configuration \"%s\" is not a JSON structure (%s); the developer-live server is \"%s\".\n",
			configurationFilepath.c_str(), (true == reason.empty()) ? "another kind of value" : reason.c_str(), kDefaultServer);
		return kDefaultServer;
	}
	const Quorvel::Core::DynamicStructure& server = configuration[kServerMember];
	if (false == server.IsString() || true == server.AsString().empty())
	{
		return kDefaultServer;
	}
	return server.AsString();
}

void DeveloperIsLiveEntity::HandleStatusReply(bool isSuccessful, const std::string& body)
{
	Quorvel::Core::DynamicStructure status;
	std::string reason;
	if (false == isSuccessful)
	{
		return;
	}
	if (false == Quorvel::Core::TryParseJson(body, status, reason) || false == status.IsStructure())
	{
		Quorvel::Core::Debug::Log("The developer-live status counts as absent: %s.\n", (true == reason.empty()) ? "not a JSON object" : reason.c_str());
		return;
	}

	//Anything short of a first entry of type "live" (no list, an empty one, an entry of another shape) is off-line.
	const Quorvel::Core::DynamicStructure& data = status["data"];
	bool isLive = false;
	// For example {"data":[{"type":"live"}]} sets live, while {"data":[]} or a first entry without
	// a string type clears it.
	if (true == data.IsArray() && data.ArraySize() > 0 && true == data[size_t(0)].IsStructure())
	{
		const Quorvel::Core::DynamicStructure& type = data[size_t(0)]["type"];
		isLive = (true == type.IsString() && "live" == type.AsString());
	}
	mIsLive = isLive;
}

void DeveloperIsLiveEntity::SendStatusPoll(void)
{
	using Quorvel::Network::Unstable::HTTP::Request;
	using Quorvel::Network::Unstable::HTTP::Response;

	Request request(mStatusAddress, true);
	// The lambda holds its own copy of the shared cell rather than this, so a reply arriving after
	// destruction sees null and is dropped.
	std::shared_ptr<DeveloperIsLiveEntity*> target = mReplyTarget;
	request.SendAsync([target](Response response) {
		if (nullptr != *target)
		{
			(*target)->HandleStatusReply(response.IsSuccessful(), response.GetBody());
		}
	});
}

void DeveloperIsLiveEntity::OnUpdate(const float deltaTime)
{
	Quorvel::Game::Entity::OnUpdate(deltaTime);

	mPollTimer -= deltaTime;
	// When a poll fires, the timer restarts at 300 s; the reply is not awaited, so polls keep
	// their pace even when one never answers.
	if (mPollTimer < 0.0f)
	{
		mPollTimer = kPollSeconds;
		SendStatusPoll();
	}

	mBlinkTimer -= deltaTime;
	if (mBlinkTimer < 0.0f)
	{
		mBlinkTimer = kBlinkSeconds;
		// Alpha is the top byte of ARGB: a dot above 200 (white) turns transparent and any lower
		// one turns white, toggling every 0.5 s.
		const uint8_t alpha = static_cast<uint8_t>(mDot.GetColor().GetColorARGB() >> 24);
		mDot.SetColor(Quorvel::Graphics::Color((alpha > kOpaqueDotAlpha) ? Quorvel::Graphics::ColorPreset::Transparent : Quorvel::Graphics::ColorPreset::White));
	}

	const Quorvel::Math::Vector2 centre = Quorvel::Graphics::ScreenCenter();
	const float bottom = static_cast<float>(Quorvel::Graphics::ScreenHeight()) - kBottomMargin;
	// Layout is redone each frame, so it follows a resized window: the banner's lower edge sits 40
	// pixels above the screen bottom, centred horizontally.
	mBanner.SetOrigin(Quorvel::Graphics::AnchorLocation::BottomCenter);
	mBanner.SetPosition(centre.x, bottom);
	mBanner.SetScale(1.0f);
	mBanner.SetVisible(mIsLive);
	mDot.SetOrigin(Quorvel::Graphics::AnchorLocation::BottomRight);
	// The dot's right edge lines up with the banner's right edge, both resting on the same bottom
	// line.
	mDot.SetPosition(centre.x + static_cast<float>(mBanner.GetPixelWidth()) * 0.5f, bottom);
	mDot.SetScale(1.0f);
	mDot.SetVisible(mIsLive);

	if (false == mIsShown && true == mIsEnabled && true == mIsLive)
	{
		// Clearing first stops a slide still running in the other direction before the elastic
		// slide up starts.
		ClearBehaviors();
		PushBehavior(new QuorvelExpress::Behaviors::TranslateTweenBehavior(*this, kShownPosition,
			Quorvel::Game::GameTimer(kSlideMilliseconds), Quorvel::Math::InterpolationMode::OutElastic));
		mIsShown = true;
	}

	if (true == mIsShown)
	{
		if (true == Quorvel::Application::Input::IsKeyPressed(Quorvel::Application::LeftMouse))
		{
			const Quorvel::Math::Vector2 mouse = Quorvel::Game::Input::GetMousePosition();
			const Quorvel::Math::Vector2& position = mBanner.GetPosition();
			const Quorvel::Math::Vector2& scale = mBanner.GetScale();
			const float width = static_cast<float>(mBanner.GetPixelWidth()) * scale.x;
			const float height = static_cast<float>(mBanner.GetPixelHeight()) * scale.y;
			const float left = position.x - width / 2.0f;
			// The banner is anchored bottom-centre, so its box spans half its scaled width on
			// either side of its x and its full height above its y. A 400 by 80 banner at (640,
			// 680) takes clicks with 440 < x < 840 and 600 < y < 680, edges excluded.
			if (left < mouse.x && mouse.x < left + width && position.y - height < mouse.y && mouse.y < position.y)
			{
				OpenBrowser(mChannelAddress);
			}
		}

		// Losing either condition slides the banner back down to kHiddenPosition. mIsShown falls
		// at once, so a later return of both starts a fresh slide up.
		if (false == mIsEnabled || false == mIsLive)
		{
			ClearBehaviors();
			PushBehavior(new QuorvelExpress::Behaviors::TranslateTweenBehavior(*this, kHiddenPosition,
				Quorvel::Game::GameTimer(kSlideMilliseconds), Quorvel::Math::InterpolationMode::InBounce));
			mIsShown = false;
		}
	}
}
