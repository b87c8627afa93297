/*
 * Drives the built game as a black box for end-to-end tests. PrivateDisplay starts its own Xvfb
 * server and learns the display number. GameProcess forks the game binary into a prepared working
 * directory with that display, a small fixed environment and, optionally, one CPU core. GameWindow
 * finds the game's window by title, sends it keys, motion and clicks through mSender, and reads
 * screenshots back. Waiting goes through WaitUntil, which polls; a screen counts as settled when
 * successive captures barely differ, it is not faded to black, and the test wants it.
 */
#include "support/running_game.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

//Xlib's macros clash with the test framework: its headers come after gtest's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestSupport
{

	namespace
	{
		// The title that GameWindow::Find searches for.
		const char* const kWindowTitle = "Skidrift!";
		// The pause after a tap or a click, before the next event.
		const std::chrono::milliseconds kKeyHold(250);
		// A player's quick tap; the game sees it however long its frames take.
		const std::chrono::milliseconds kTapHold(50);
		// What a tap did shows within a frame or two: this covers many frames of a software renderer drawing a few a
		// second on a loaded machine, so a tap is tried again only when the game was not listening for it.
		const std::chrono::milliseconds kTapEffectWait(15000);
	}

	// Polls every 20 ms until the deadline and then checks once more, so a condition that turns
	// true at the very end still counts, and a zero limit still tests once.
	bool WaitUntil(const std::function<bool(void)>& condition, std::chrono::milliseconds limit)
	{
		const Clock::time_point end = Clock::now() + limit;
		while (Clock::now() < end)
		{
			if (true == condition())
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return condition();
	}

	std::string ArtefactPath(const std::string& name)
	{
		const std::string directory = std::string(SKIDRIFT_BINARY_DIR) + "/artefacts/";
		// The failure mkdir gives when the directory already exists is ignored.
		mkdir(directory.c_str(), 0755);
		return directory + name;
	}

	void MakeGameWorkingDirectory(const std::string& directory, const std::string& serverAddress)
	{
		const std::string source = SourceDirectory() + "/data/";
		const std::string data = directory + "/data/";
		mkdir(directory.c_str(), 0755);
		mkdir(data.c_str(), 0755);
		DIR* listing = opendir(source.c_str());
		// ASSERT returns from this void function on failure, leaving the directory without data.
		ASSERT_NE(nullptr, listing) << source;
		while (const dirent* entry = readdir(listing))
		{
			const std::string name = entry->d_name;
			// The runtime configuration is not linked; it is written fresh below, so the test's
			// server address takes its place.
			if ("." == name || ".." == name || "runtime_configuration.json" == name)
			{
				continue;
			}
			// Entries are symlinks, so the game reads the source data tree itself.
			EXPECT_EQ(0, symlink((source + name).c_str(), (data + name).c_str())) << name;
		}
		closedir(listing);
		WriteGameRuntimeConfiguration(directory, serverAddress);
	}

	void WriteGameRuntimeConfiguration(const std::string& directory, const std::string& serverAddress)
	{
		// Both server keys get the same address.
		WriteWholeFile(directory + "/data/runtime_configuration.json",
			"{\n\t\"leaderboard_server\": \"" + serverAddress + "\",\n\t\"developer_live_server\": \"" + serverAddress + "\"\n}\n");
	}

	//----------------------------------------------------------------------------------------------------------------//

	PrivateDisplay::PrivateDisplay(void) :
		mServer(-1)
	{
		// Xvfb writes its chosen display number, ended by a newline, to the descriptor passed with
		// -displayfd.
		int fds[2];
		if (0 != pipe(fds))
		{
			return;
		}
		mServer = fork();
		if (0 == mServer)
		{
			close(fds[0]);
			const int devNull = open("/dev/null", O_WRONLY);
			dup2(devNull, STDOUT_FILENO);
			dup2(devNull, STDERR_FILENO);
			const std::string fd = std::to_string(fds[1]);
			// With -noreset the server does not reset when its last client leaves.
			execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2800x2400x24", "-nolisten", "tcp",
				"-noreset", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(fds[1]);
		std::string number;
		pollfd waiting = { fds[0], POLLIN, 0 };
		char character = 0;
		// Reading stops at the newline, after 30 seconds of silence, at end of file, or at once if
		// fork failed (mServer is -1). Example: "99\n" gives mName ":99"; reading nothing leaves
		// mName empty.
		while (mServer > 0 && poll(&waiting, 1, 30000) > 0 && 1 == read(fds[0], &character, 1) && '\n' != character)
		{
			number += character;
		}
		close(fds[0]);
		if (false == number.empty())
		{
			mName = ":" + number;
		}
	}

	PrivateDisplay::~PrivateDisplay(void)
	{
		if (mServer > 0)
		{
			// The server is terminated and then reaped, so no zombie remains.
			kill(mServer, SIGTERM);
			waitpid(mServer, nullptr, 0);
		}
	}

	//----------------------------------------------------------------------------------------------------------------//

	int LastAllowedCore(void)
	{
		// Returns the highest-numbered core this process may run on, checking every possible CPU,
		// or 0 when the mask cannot be read. Example: allowed cores {0, 1, 3} give 3.
		cpu_set_t allowed;
		CPU_ZERO(&allowed);
		if (0 != sched_getaffinity(0, sizeof(allowed), &allowed))
		{
			return 0;
		}
		int core = 0;
		for (int candidate = 0; candidate < CPU_SETSIZE; ++candidate)
		{
			core = (0 != CPU_ISSET(candidate, &allowed)) ? candidate : core;
		}
		return core;
	}

	GameProcess::GameProcess(const std::string& display, const std::string& workingDirectory, const std::string& configurationHome,
		const std::string& outputFile, const std::vector<std::string>& environment, int core) :
		mGame(-1),
		mHasExited(false),
		mStatus(0),
		mStartTime(Clock::now())
	{
		// ALSOFT_DRIVERS=null asks OpenAL Soft for its null backend, so no audio device is needed.
		// Entries from the caller are appended after these.
		std::vector<std::string> variables = { "DISPLAY=" + display, "XDG_CONFIG_HOME=" + configurationHome, "ALSOFT_DRIVERS=null",
			"PATH=/usr/bin:/bin" };
		variables.insert(variables.end(), environment.begin(), environment.end());
		std::vector<char*> pointers;
		// The pointers point into the strings in variables, which must outlive the execle call;
		// both live until the constructor ends.
		for (std::string& variable : variables)
		{
			pointers.push_back(&variable[0]);
		}
		pointers.push_back(nullptr);
		const std::string binary = SKIDRIFT_BINARY_DIR "/bin/skidrift";

		mStartTime = Clock::now();
		mGame = fork();
		if (0 == mGame)
		{
			// In the child, distinct exit codes tell failures apart: 126 when chdir fails, 125
			// when the affinity cannot be set, 127 when exec fails.
			const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			dup2(output, STDOUT_FILENO);
			dup2(output, STDERR_FILENO);
			if (0 != chdir(workingDirectory.c_str()))
			{
				_exit(126);
			}
			if (core >= 0)
			{
				cpu_set_t one;
				CPU_ZERO(&one);
				CPU_SET(core, &one);
				if (0 != sched_setaffinity(0, sizeof(one), &one))
				{
					_exit(125);
				}
			}
			// The game gets no arguments and only the environment listed above.
			execle(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr), pointers.data());
			_exit(127);
		}
	}

	GameProcess::~GameProcess(void)
	{
		// HasExited reaps a child that has already ended; only one still running is killed and
		// waited for here.
		if (false == HasExited())
		{
			kill(mGame, SIGKILL);
			waitpid(mGame, nullptr, 0);
		}
	}

	bool GameProcess::HasExited(void)
	{
		// A failed fork (mGame -1) counts as exited. The status is kept because a child can be
		// reaped only once.
		if (mGame <= 0 || true == mHasExited)
		{
			return true;
		}
		int status = 0;
		if (mGame == waitpid(mGame, &status, WNOHANG))
		{
			mHasExited = true;
			mStatus = status;
		}
		return mHasExited;
	}

	int GameProcess::WaitForExit(void)
	{
		if (false == WaitUntil([this]() { return HasExited(); }))
		{
			return -1;
		}
		// Returns -1 on timeout or when the game did not exit normally, as when a signal ended it.
		return (true == WIFEXITED(mStatus)) ? WEXITSTATUS(mStatus) : -1;
	}

	void GameProcess::Signal(int signalNumber)
	{
		if (mGame > 0)
		{
			kill(mGame, signalNumber);
		}
	}

	//----------------------------------------------------------------------------------------------------------------//

	bool GameWindow::Find(GameProcess& game)
	{
		// The search also ends when the game exits, so a crash does not use up the whole wait.
		WaitUntil([&]() {
			mWindow = mSender.FindWindow(kWindowTitle);
			return 0 != mWindow || true == game.HasExited();
		});
		return 0 != mWindow;
	}

	void GameWindow::Size(int& width, int& height) const
	{
		XWindowAttributes attributes;
		width = 0;
		height = 0;
		// XGetWindowAttributes returns 0 on failure, and both sizes then stay 0.
		if (0 != mWindow && 0 != XGetWindowAttributes(mSender.GetDisplay(), mWindow, &attributes))
		{
			width = attributes.width;
			height = attributes.height;
		}
	}

	PixelImage GameWindow::Screenshot(void) const
	{
		PixelImage image;
		int width = 0;
		int height = 0;
		Size(width, height);
		// A zero size captures nothing and returns an empty image.
		XImage* captured = (width > 0 && height > 0) ? XGetImage(mSender.GetDisplay(), mWindow, 0, 0, width, height, AllPlanes, ZPixmap) : nullptr;
		if (nullptr == captured)
		{
			return image;
		}
		image.width = width;
		image.height = height;
		image.rgba.resize(static_cast<size_t>(width) * height * 4);
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				const unsigned long pixel = XGetPixel(captured, x, y);
				uint8_t* out = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
				// Each channel is masked and shifted down to a byte; alpha is always set to 255.
				out[0] = static_cast<uint8_t>((pixel & captured->red_mask) >> 16);
				out[1] = static_cast<uint8_t>((pixel & captured->green_mask) >> 8);
				out[2] = static_cast<uint8_t>(pixel & captured->blue_mask);
				out[3] = 255;
			}
		}
		XDestroyImage(captured);
		return image;
	}

	void GameWindow::TapKey(unsigned long keysym, std::chrono::milliseconds hold) const
	{
		PressKey(keysym);
		std::this_thread::sleep_for(hold);
		ReleaseKey(keysym);
		std::this_thread::sleep_for(kKeyHold);
	}

	bool GameWindow::HoldKeyUntil(unsigned long keysym, const std::function<bool(void)>& condition, std::chrono::milliseconds limit) const
	{
		// Some actions go on the key's press, others on its release: a whole tap serves both.
		const Clock::time_point end = Clock::now() + limit;
		// Each round taps the key for kTapHold, then waits up to kTapEffectWait for the condition.
		// Only when that wait ends without effect is the key tapped again, and a round that starts
		// before the deadline runs to its end.
		while (Clock::now() < end)
		{
			PressKey(keysym);
			std::this_thread::sleep_for(kTapHold);
			ReleaseKey(keysym);
			if (true == WaitUntil(condition, kTapEffectWait))
			{
				return true;
			}
		}
		return false;
	}

	bool GameWindow::HoldKeyUntilChanged(unsigned long keysym, const PixelImage& before, int samples, int step) const
	{
		// Changed means more than samples compared points differ from before, with the points step
		// pixels apart.
		return HoldKeyUntil(keysym, [&]() { return Difference(Screenshot(), before, step) > samples; });
	}

	void GameWindow::PressKey(unsigned long keysym) const
	{
		mSender.SendKey(mWindow, keysym, 0, true);
	}

	void GameWindow::ReleaseKey(unsigned long keysym) const
	{
		mSender.SendKey(mWindow, keysym, 0, false);
	}

	bool GameWindow::Type(const std::string& text) const
	{
		for (const char character : text)
		{
			// Latin-1 letters and digits are their own keysyms, '\b' stands for BackSpace; a letter is small, so every
			// second pixel is looked at.
			const unsigned long keysym = ('\b' == character) ? 0xff08ul : static_cast<unsigned long>(static_cast<unsigned char>(character));
			const PixelImage before = Screenshot();
			// Each character must change at least one compared point, so a keystroke that draws
			// nothing makes Type return false.
			if (false == HoldKeyUntilChanged(keysym, before, 0, 2))
			{
				return false;
			}
		}
		return true;
	}

	void GameWindow::TypeBackToBack(const std::string& text) const
	{
		// Sends keys with no pauses or checks between them, so the game receives them as fast as
		// they are sent.
		const unsigned long leftShift = 0xffe1ul;
		for (const char character : text)
		{
			// A capital is its small letter's key under Shift: the game cases letters by its own Shift state.
			const bool isCapital = (character >= 'A' && character <= 'Z');
			unsigned long keysym = static_cast<unsigned long>(static_cast<unsigned char>(character));
			if ('\b' == character)
			{
				keysym = 0xff08ul;
			}
			else if (true == isCapital)
			{
				keysym = static_cast<unsigned long>(character - 'A' + 'a');
			}
			if (true == isCapital)
			{
				// Shift goes down before the letter and comes up after it.
				mSender.SendKey(mWindow, leftShift, 0, true);
			}
			mSender.SendKey(mWindow, keysym, 0, true);
			mSender.SendKey(mWindow, keysym, 0, false);
			if (true == isCapital)
			{
				mSender.SendKey(mWindow, leftShift, 0, false);
			}
		}
	}

	void GameWindow::MoveMouse(int x, int y) const
	{
		mSender.SendMotion(mWindow, x, y);
		std::this_thread::sleep_for(kKeyHold);
	}

	void GameWindow::Click(int x, int y) const
	{
		MoveMouse(x, y);
		// Button 1 is pressed and released with a pause after each.
		mSender.SendButton(mWindow, 1, true);
		std::this_thread::sleep_for(kKeyHold);
		mSender.SendButton(mWindow, 1, false);
		std::this_thread::sleep_for(kKeyHold);
	}

	PixelImage GameWindow::WaitForSettledScreen(const std::function<bool(const PixelImage&)>& isWanted, const std::string& failureName,
		std::chrono::milliseconds between) const
	{
		// A look may catch a frame being written: a few samples may differ.
		return WaitForSettled([](const PixelImage& current, const PixelImage& previous) { return Difference(current, previous) <= 3; },
			isWanted, failureName, between);
	}

	PixelImage GameWindow::WaitForSettledPanel(const std::string& failureName) const
	{
		const auto isPanelStill = [](const PixelImage& current, const PixelImage& previous) {
			int different = 0;
			// Only a middle region is compared, every 8th pixel: rows from 30% to 90% of the
			// height, columns from 40% to 60% of the width. Example: at 1280 x 1024, x runs from
			// 512 to below 768 and y from 307 to below 921.
			for (int y = current.height * 3 / 10; y < current.height * 9 / 10; y += 8)
			{
				for (int x = current.width * 2 / 5; x < current.width * 3 / 5; x += 8)
				{
					const uint8_t* a = current.At(x, y);
					const uint8_t* b = previous.At(x, y);
					different += (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24) ? 1 : 0;
				}
			}
			return different <= 3;
		};
		return WaitForSettled(
			isPanelStill, [](const PixelImage&) { return true; }, failureName, std::chrono::milliseconds(250));
	}

	PixelImage GameWindow::WaitForSettled(const std::function<bool(const PixelImage&, const PixelImage&)>& isStill,
		const std::function<bool(const PixelImage&)>& isWanted, const std::string& failureName, std::chrono::milliseconds between) const
	{
		PixelImage previous;
		PixelImage settled;
		WaitUntil([&]() {
			PixelImage current = Screenshot();
			// The first capture has no previous capture of the same size, so at least two captures
			// are needed, and an empty capture never counts.
			const bool isSame = current.width > 0 && current.width == previous.width && current.height == previous.height &&
				true == isStill(current, previous);
			// The previous capture is replaced every round, so each comparison is with the capture
			// just before it.
			previous = current;
			if (true == isSame && false == IsFadedOut(current) && true == isWanted(current))
			{
				settled = current;
				return true;
			}
			// The sleep runs only when a round fails, on top of WaitUntil's own 20 ms.
			std::this_thread::sleep_for(between);
			return false;
		});
		// An empty result means the wait ran out.
		if (0 == settled.width && previous.width > 0)
		{
			// What the game showed instead, for the failure's reader.
			KeepPicture(previous, "unsettled_" + failureName + ".png");
		}
		return settled;
	}

	bool IsFadedOut(const PixelImage& image)
	{
		for (int y = 0; y < image.height; y += 16)
		{
			for (int x = 0; x < image.width; x += 16)
			{
				const uint8_t* pixel = image.At(x, y);
				// A screen is faded out when every 16th pixel, in both directions, has channels
				// that sum to at most 48; an empty image counts as faded out.
				if (pixel[0] + pixel[1] + pixel[2] > 48)
				{
					return false;
				}
			}
		}
		return true;
	}

	//----------------------------------------------------------------------------------------------------------------//

	int Difference(const PixelImage& a, const PixelImage& b, int step)
	{
		if (a.width != b.width || a.height != b.height)
		{
			// Images of different sizes count as differing in every pixel of a.
			return a.width * a.height;
		}
		int different = 0;
		for (int y = 0; y < a.height; y += step)
		{
			for (int x = 0; x < a.width; x += step)
			{
				const uint8_t* pa = a.At(x, y);
				const uint8_t* pb = b.At(x, y);
				// A point differs when the absolute channel differences add up to more than 24.
				if (std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 24)
				{
					++different;
				}
			}
		}
		return different;
	}

	int Brightness(const PixelImage& image)
	{
		int sum = 0;
		// Samples every 16th pixel in both directions and sums all three channels.
		for (int y = 0; y < image.height; y += 16)
		{
			for (int x = 0; x < image.width; x += 16)
			{
				sum += image.At(x, y)[0] + image.At(x, y)[1] + image.At(x, y)[2];
			}
		}
		return sum;
	}

	void KeepPicture(const PixelImage& image, const std::string& name)
	{
		// ASSERT returns without writing anything when the image is empty.
		ASSERT_GT(image.width, 0) << name;
		// The row stride is width*4 bytes, which is how PixelImage packs its pixels.
		EXPECT_NE(0, stbi_write_png(ArtefactPath(name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) << name;
	}

} //namespace TestSupport
