/*
 * Forwards each game keyboard and mouse query unchanged to the application input layer, and adds
 * Vector2 overloads that convert the integer pixel coordinates to floats and back.
 */
#include "quorvel/game/qv_game_input.h"
#include "quorvel/application/qv_input.h"

#include <cmath>

bool Quorvel::Game::Input::IsKeyDown(const Quorvel::Application::Key& key)
{
	return Quorvel::Application::Input::IsKeyDown(key);
}

bool Quorvel::Game::Input::IsKeyPressed(const Quorvel::Application::Key& key)
{
	return Quorvel::Application::Input::IsKeyPressed(key);
}

bool Quorvel::Game::Input::IsKeyReleased(const Quorvel::Application::Key& key)
{
	return Quorvel::Application::Input::IsKeyReleased(key);
}

size_t Quorvel::Game::Input::GetKeyStrokeCount(void)
{
	return Quorvel::Application::Input::GetKeyStrokeCount();
}

const Quorvel::Application::KeyStroke& Quorvel::Game::Input::GetKeyStroke(size_t index)
{
	return Quorvel::Application::Input::GetKeyStroke(index);
}

void Quorvel::Game::Input::GetMousePosition(int& mouseX, int& mouseY)
{
	Quorvel::Application::Input::GetMousePosition(mouseX, mouseY);
}

Quorvel::Math::Vector2 Quorvel::Game::Input::GetMousePosition(void)
{
	int mouseX = 0;
	int mouseY = 0;
	Quorvel::Application::Input::GetMousePosition(mouseX, mouseY);
	// Pixel coordinates convert to float exactly as long as their magnitude stays below 16777216
	// (2^24).
	return Quorvel::Math::Vector2(static_cast<float>(mouseX), static_cast<float>(mouseY));
}

bool Quorvel::Game::Input::GetMouseMovement(int& deltaX, int& deltaY)
{
	return Quorvel::Application::Input::GetMouseMovement(deltaX, deltaY);
}

Quorvel::Math::Vector2 Quorvel::Game::Input::GetMouseMovement(void)
{
	int deltaX = 0;
	int deltaY = 0;
	// The flag that the integer overload returns is dropped here, so callers of this overload get
	// only the two deltas.
	Quorvel::Application::Input::GetMouseMovement(deltaX, deltaY);
	return Quorvel::Math::Vector2(static_cast<float>(deltaX), static_cast<float>(deltaY));
}

void Quorvel::Game::Input::SetMousePosition(int mouseX, int mouseY)
{
	Quorvel::Application::Input::SetMousePosition(mouseX, mouseY);
}

void Quorvel::Game::Input::SetMousePosition(const Quorvel::Math::Vector2& position)
{
	// For example, 2.5 sends 3 and -2.5 sends -3. lround returns long, so each result is narrowed
	// to int before it is forwarded.
	Quorvel::Application::Input::SetMousePosition(static_cast<int>(std::lround(position.x)), static_cast<int>(std::lround(position.y)));
}
