#ifndef Pyrelith_Express_GamepadInterface_h
#define Pyrelith_Express_GamepadInterface_h

namespace Pyrelith
{
	namespace Express
	{

		// The engine's view of a gamepad: six axes (0, 1 the first stick, 2, 3 the second, 4 and 5 the left and right
		// triggers) and eight buttons with edges, refreshed once per frame by Update.
		class GamepadControllerInterface
		{
		public:
			static constexpr int kAxisCount = 6;
			static constexpr int kButtonCount = 8;

			GamepadControllerInterface(void);
			virtual ~GamepadControllerInterface(void);

			// Keeps each button's state as its previous one, then refreshes through OnUpdate.
			void Update(float deltaTime);

			// 0 when the value's magnitude is below the dead zone (a value equal to it passes).
			float GetAxis(const int& axis, float deadzone) const;
			bool IsButtonDown(const int& button) const;
			bool IsButtonPressed(const int& button) const;
			bool IsButtonReleased(const int& button) const;

			void SetAxis(const int& axis, float value);
			void SetButton(const int& button, bool isDown);

		protected:
			virtual void OnUpdate(float deltaTime) = 0;

		private:
			struct ButtonState
			{
				bool mIsDown;
				bool mWasDown;
			};

			float mAxes[kAxisCount];
			ButtonState mButtons[kButtonCount];
		};

	} //namespace Express
} //namespace Pyrelith

#endif /* Pyrelith_Express_GamepadInterface_h */
