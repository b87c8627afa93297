#ifndef Skidrift_RunningGame_h
#define Skidrift_RunningGame_h

#include "support/graphics_fixture.h"
#include "support/x_event_sender.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// The built game run as a player runs it, for the tests and benchmarks that drive the real binary: an X server of
// its own, a working directory whose data/ is the repository's but for the runtime configuration, a scratch
// per-user directory, and a second X connection that finds its window, reads its pixels and sends it real key and
// mouse events. Waits are on what the game shows, bounded by a generous deadline (software GL on a loaded machine).
namespace TestSupport
{

	typedef std::chrono::steady_clock Clock;

	const std::chrono::milliseconds kGameDeadline(90000);

	// Polls the condition until it holds or the limit passes; the last answer counts.
	bool WaitUntil(const std::function<bool(void)>& condition, std::chrono::milliseconds limit = kGameDeadline);

	// SKIDRIFT_BINARY_DIR/artefacts/<name>, the directory made when missing.
	std::string ArtefactPath(const std::string& name);

	// Fills the directory with a data/ whose entries link to the repository's, and a runtime configuration that sends
	// the leaderboard and the status requests to the given loopback address.
	void MakeGameWorkingDirectory(const std::string& directory, const std::string& serverAddress);
	// Points the game of that working directory at another leaderboard (and status) address.
	void WriteGameRuntimeConfiguration(const std::string& directory, const std::string& serverAddress);

	// An Xvfb of the caller's own, large enough for the widest window; it picks a free display number itself.
	class PrivateDisplay
	{
	public:
		PrivateDisplay(void);
		~PrivateDisplay(void);
		PrivateDisplay(const PrivateDisplay&) = delete;
		PrivateDisplay& operator=(const PrivateDisplay&) = delete;

		// ":N", or empty when the server did not start.
		const std::string& GetName(void) const { return mName; }

	private:
		pid_t mServer;
		std::string mName;
	};

	// One core this process may run on (the last of its set), for a game pinned to a single core.
	int LastAllowedCore(void);

	// The game process with its standard output and error kept in a file; killed when still running at the end.
	class GameProcess
	{
	public:
		// environment: NAME=value entries on top of DISPLAY, XDG_CONFIG_HOME, ALSOFT_DRIVERS=null and PATH.
		// core: the one core the game may run on, or -1 for the test's own set.
		GameProcess(const std::string& display, const std::string& workingDirectory, const std::string& configurationHome,
			const std::string& outputFile, const std::vector<std::string>& environment = std::vector<std::string>(), int core = -1);
		~GameProcess(void);
		GameProcess(const GameProcess&) = delete;
		GameProcess& operator=(const GameProcess&) = delete;

		bool HasExited(void);
		// The exit status, or -1 when the game did not exit normally within the deadline.
		int WaitForExit(void);
		void Signal(int signalNumber);
		Clock::time_point GetStartTime(void) const { return mStartTime; }

	private:
		pid_t mGame;
		bool mHasExited;
		int mStatus;
		Clock::time_point mStartTime;
	};

	// The game's window as the test's own X connection sees it.
	class GameWindow
	{
	public:
		explicit GameWindow(const XEventSender& sender) :
			mSender(sender), mWindow(0) {}

		// Looks for the window titled "Skidrift!" until it is there or the game ended.
		bool Find(GameProcess& game);
		unsigned long GetId(void) const { return mWindow; }
		void Forget(void) { mWindow = 0; }

		void Size(int& width, int& height) const;
		PixelImage Screenshot(void) const;

		// A key goes down and comes up after the hold (the game sees every tap, however short against its frames).
		void TapKey(unsigned long keysym, std::chrono::milliseconds hold = std::chrono::milliseconds(250)) const;
		// The key is tapped, and what it does is waited for, over many frames of a slow renderer on a loaded machine,
		// until the condition holds. Only a tap that showed nothing at all for that long (one the game was not
		// listening for, as during a scene change) is tapped again, until the limit passes; false when it never held.
		bool HoldKeyUntil(unsigned long keysym, const std::function<bool(void)>& condition,
			std::chrono::milliseconds limit = std::chrono::milliseconds(60000)) const;
		// Tapped until the picture differs clearly from the given one.
		bool HoldKeyUntilChanged(unsigned long keysym, const PixelImage& before, int samples = 40, int step = 16) const;
		void PressKey(unsigned long keysym) const;
		void ReleaseKey(unsigned long keysym) const;
		// Letters, digits and '\b' (BackSpace) typed one key at a time, each until the picture shows it.
		bool Type(const std::string& text) const;
		// Letters, digits and '\b' sent as fast as the connection takes them, each key's press and release back to
		// back (a capital inside Shift's), with no wait on the game at all.
		void TypeBackToBack(const std::string& text) const;
		void MoveMouse(int x, int y) const;
		// The pointer moves there first, as a player's does; the button is held for a few frames.
		void Click(int x, int y) const;

		// The picture stays the same over two looks the given time apart (a fade has ended), is not the black between
		// two scenes' fades, and is wanted; an empty picture when that never happens within the deadline (the last one
		// seen is kept as an artefact).
		PixelImage WaitForSettledScreen(const std::function<bool(const PixelImage&)>& isWanted, const std::string& failureName,
			std::chrono::milliseconds between = std::chrono::milliseconds(250)) const;
		// A race panel (results, pause) has settled: the middle of the window, the panel and the road below it where the
		// car is seen, stays the same over two looks; the sea beside them moves all the time, also in a paused race.
		PixelImage WaitForSettledPanel(const std::string& failureName) const;

	private:
		// isStill compares two looks of one size.
		PixelImage WaitForSettled(const std::function<bool(const PixelImage&, const PixelImage&)>& isStill,
			const std::function<bool(const PixelImage&)>& isWanted, const std::string& failureName, std::chrono::milliseconds between) const;

		const XEventSender& mSender;
		unsigned long mWindow;
	};

	// Samples on a grid (16 pixels apart unless told) that differ clearly between two pictures of one size.
	int Difference(const PixelImage& a, const PixelImage& b, int step = 16);
	// The sum of the colour channels of the samples on a 16-pixel grid; 0 for an empty picture.
	int Brightness(const PixelImage& image);
	void KeepPicture(const PixelImage& image, const std::string& name);

	inline bool IsBlack(const uint8_t* pixel) { return pixel[0] < 8 && pixel[1] < 8 && pixel[2] < 8; }
	// Every grid sample dark: a scene faded out wholly, or the next one not yet faded in.
	bool IsFadedOut(const PixelImage& image);
	// The title picture's sky: blue well above red.
	inline bool IsSky(const uint8_t* pixel) { return pixel[2] > 100 && pixel[2] > pixel[0] + 40; }
	// The title picture fills the window: sky in both top corners.
	inline bool ShowsTitlePicture(const PixelImage& image)
	{
		return image.width > 0 && true == IsSky(image.At(2, 2)) && true == IsSky(image.At(image.width - 3, 2));
	}

} //namespace TestSupport

#endif /* Skidrift_RunningGame_h */
