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
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace TestSupport
{

	namespace
	{
		const char* const kWindowTitle = "Skidrift!";
		// Long enough for a frame or two of a slow software renderer to sample the key's state.
		const std::chrono::milliseconds kKeyHold(250);
		// A tap that must be seen is held over several frames of a renderer drawing 7 a second on a loaded machine,
		// and what it did is waited for over many more.
		const std::chrono::milliseconds kTapHold(500);
		const std::chrono::milliseconds kTapEffectWait(5000);
	}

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
		ASSERT_NE(nullptr, listing) << source;
		while (const dirent* entry = readdir(listing))
		{
			const std::string name = entry->d_name;
			if ("." == name || ".." == name || "runtime_configuration.json" == name)
			{
				continue;
			}
			EXPECT_EQ(0, symlink((source + name).c_str(), (data + name).c_str())) << name;
		}
		closedir(listing);
		WriteWholeFile(data + "runtime_configuration.json",
			"{\n\t\"leaderboard_server\": \"" + serverAddress + "\",\n\t\"developer_live_server\": \"" + serverAddress + "\"\n}\n");
	}

	//----------------------------------------------------------------------------------------------------------------//

	PrivateDisplay::PrivateDisplay(void) :
		mServer(-1)
	{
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
			execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2800x2400x24", "-nolisten", "tcp",
				"-noreset", static_cast<char*>(nullptr));
			_exit(127);
		}
		close(fds[1]);
		std::string number;
		pollfd waiting = { fds[0], POLLIN, 0 };
		char character = 0;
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
			kill(mServer, SIGTERM);
			waitpid(mServer, nullptr, 0);
		}
	}

	//----------------------------------------------------------------------------------------------------------------//

	GameProcess::GameProcess(const std::string& display, const std::string& workingDirectory, const std::string& configurationHome,
		const std::string& outputFile, const std::vector<std::string>& environment) :
		mGame(-1),
		mHasExited(false),
		mStatus(0),
		mStartTime(Clock::now())
	{
		std::vector<std::string> variables = { "DISPLAY=" + display, "XDG_CONFIG_HOME=" + configurationHome, "ALSOFT_DRIVERS=null",
			"PATH=/usr/bin:/bin" };
		variables.insert(variables.end(), environment.begin(), environment.end());
		std::vector<char*> pointers;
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
			const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			dup2(output, STDOUT_FILENO);
			dup2(output, STDERR_FILENO);
			if (0 != chdir(workingDirectory.c_str()))
			{
				_exit(126);
			}
			execle(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr), pointers.data());
			_exit(127);
		}
	}

	GameProcess::~GameProcess(void)
	{
		if (false == HasExited())
		{
			kill(mGame, SIGKILL);
			waitpid(mGame, nullptr, 0);
		}
	}

	bool GameProcess::HasExited(void)
	{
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
		// Some actions go on the key's press, others on its release: a tap held over a few frames serves both,
		// and is tried again only when nothing showed for a good many frames after it.
		const Clock::time_point end = Clock::now() + limit;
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
			if (false == HoldKeyUntilChanged(keysym, before, 0, 2))
			{
				return false;
			}
		}
		return true;
	}

	void GameWindow::MoveMouse(int x, int y) const
	{
		mSender.SendMotion(mWindow, x, y);
		std::this_thread::sleep_for(kKeyHold);
	}

	void GameWindow::Click(int x, int y) const
	{
		MoveMouse(x, y);
		mSender.SendButton(mWindow, 1, true);
		std::this_thread::sleep_for(kKeyHold);
		mSender.SendButton(mWindow, 1, false);
		std::this_thread::sleep_for(kKeyHold);
	}

	PixelImage GameWindow::WaitForSettledScreen(const std::function<bool(const PixelImage&)>& isWanted, const std::string& failureName) const
	{
		PixelImage previous;
		PixelImage settled;
		WaitUntil([&]() {
			PixelImage current = Screenshot();
			// A look may catch a frame being written: a few samples may differ.
			const bool isSame = current.width > 0 && current.width == previous.width && current.height == previous.height &&
				Difference(current, previous) <= 3;
			previous = current;
			if (true == isSame && false == IsFadedOut(current) && true == isWanted(current))
			{
				settled = current;
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(250));
			return false;
		});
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
			return a.width * a.height;
		}
		int different = 0;
		for (int y = 0; y < a.height; y += step)
		{
			for (int x = 0; x < a.width; x += step)
			{
				const uint8_t* pa = a.At(x, y);
				const uint8_t* pb = b.At(x, y);
				if (std::abs(pa[0] - pb[0]) + std::abs(pa[1] - pb[1]) + std::abs(pa[2] - pb[2]) > 24)
				{
					++different;
				}
			}
		}
		return different;
	}

	void KeepPicture(const PixelImage& image, const std::string& name)
	{
		ASSERT_GT(image.width, 0) << name;
		EXPECT_NE(0, stbi_write_png(ArtefactPath(name).c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) << name;
	}

} //namespace TestSupport
