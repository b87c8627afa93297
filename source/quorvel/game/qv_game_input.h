#ifndef Quorvel_GameInput_h
#define Quorvel_GameInput_h

#include "quorvel/application/qv_input.h"
#include "quorvel/application/qv_key.h"
#include "quorvel/math/qv_vector.h"

namespace Quorvel
{
	namespace Game
	{
		namespace Input
		{

			// The keyboard and mouse for game code; each forwards to Quorvel::Application::Input.
			bool IsKeyDown(const Quorvel::Application::Key& key);
			bool IsKeyPressed(const Quorvel::Application::Key& key);
			bool IsKeyReleased(const Quorvel::Application::Key& key);

			// The keys that went down in this frame, in order, each with its modifiers of that moment.
			size_t GetKeyStrokeCount(void);
			const Quorvel::Application::KeyStroke& GetKeyStroke(size_t index);

			void GetMousePosition(int& mouseX, int& mouseY);
			Quorvel::Math::Vector2 GetMousePosition(void);

			bool GetMouseMovement(int& deltaX, int& deltaY);
			Quorvel::Math::Vector2 GetMouseMovement(void);

			void SetMousePosition(int mouseX, int mouseY);
			// Each coordinate goes to the nearest pixel, halves away from zero.
			void SetMousePosition(const Quorvel::Math::Vector2& position);

		} //namespace Input
	} //namespace Game
} //namespace Quorvel

#endif /* Quorvel_GameInput_h */
