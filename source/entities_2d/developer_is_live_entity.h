#ifndef Skidrift_DeveloperIsLiveEntity_h
#define Skidrift_DeveloperIsLiveEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/math/qv_vector.h"

#include <memory>
#include <string>

// A banner at the bottom centre of a menu that tells the player the game's developer is streaming live. It asks
// the status server every 300 s (first after 2 s) with a GET of "server/is_dev_live.json"; while the stream is on
// the banner and its blinking dot are visible, and while the notice is enabled as well the banner slides up into
// view, where a click on it opens the live-stream page in the browser. Nothing in the game enables it.
class DeveloperIsLiveEntity : public Quorvel::Game::Entity
{
public:
	static const char* const kConfigurationFile;
	// The member of the runtime configuration that names the status server.
	static const char* const kServerMember;
	static const char* const kDefaultServer;
	static const char* const kStatusPath;
	// Under the status server: the page that leads to the live stream.
	static const char* const kChannelPath;

	// Where the banner waits below the window, and where it shows.
	static const Quorvel::Math::Vector2 kHiddenPosition;
	static const Quorvel::Math::Vector2 kShownPosition;

	// Asks the server named in the game's runtime configuration.
	DeveloperIsLiveEntity(void);
	// Asks the given server ("http://host:port/").
	explicit DeveloperIsLiveEntity(const std::string& statusServer);
	virtual ~DeveloperIsLiveEntity(void);

	// The status server named by the configuration file, or the loopback default when the file, the member or
	// its text is missing or unreadable.
	static std::string ReadStatusServer(const std::string& configurationFilepath);

	// A reply to the status poll: an unsuccessful reply or a body that is not a JSON structure changes nothing;
	// otherwise the stream is on exactly when the first element of the "data" array has the "type" "live".
	void HandleStatusReply(bool isSuccessful, const std::string& body);

	void SetEnabled(bool isEnabled) { mIsEnabled = isEnabled; }
	bool IsEnabled(void) const { return mIsEnabled; }
	bool IsLive(void) const { return mIsLive; }
	bool IsShown(void) const { return mIsShown; }
	const std::string& GetStatusAddress(void) const { return mStatusAddress; }
	const std::string& GetChannelAddress(void) const { return mChannelAddress; }
	const Quorvel::Graphics::Sprite& GetBanner(void) const { return mBanner; }
	const Quorvel::Graphics::Sprite& GetDot(void) const { return mDot; }

protected:
	virtual void OnUpdate(const float deltaTime) override;

private:
	void SendStatusPoll(void);

	Quorvel::Graphics::Sprite mBanner;
	Quorvel::Graphics::Sprite mDot;
	float mBlinkTimer;
	float mPollTimer;
	bool mIsLive;
	bool mIsEnabled;
	bool mIsShown;
	std::string mStatusAddress;
	std::string mChannelAddress;
	// Shared with the poll in flight, which finds it cleared once the notice is gone and drops its reply.
	std::shared_ptr<DeveloperIsLiveEntity*> mReplyTarget;
};

#endif /* Skidrift_DeveloperIsLiveEntity_h */
