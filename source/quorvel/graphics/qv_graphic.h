#ifndef Quorvel_Graphic_h
#define Quorvel_Graphic_h

#include "quorvel/graphics/qv_color.h"
#include "quorvel/math/qv_vector.h"

#include <cstdint>

namespace Quorvel
{
	namespace Graphics
	{

		// Sizes and positions in whole pixels.
		typedef uint16_t PixelSpace;

		// The window size, set by the application when the window is created or changes.
		PixelSpace ScreenWidth(void);
		PixelSpace ScreenHeight(void);
		float ScreenAspectRatio(void);
		Math::Vector2 ScreenCenter(void);

		enum class AnchorLocation
		{
			Center = 0,
			TopLeft = 1,
			TopCenter = 2,
			TopRight = 3,
			CenterLeft = 4,
			CenterRight = 5,
			BottomLeft = 6,
			BottomCenter = 7,
			BottomRight = 8,
		};

		// The base of everything drawn in 2D: a placement turned into a transform on the renderer's matrix stack
		// around the graphic's own drawing.
		class Graphic
		{
		public:
			Graphic(void);
			Graphic(const Graphic& other);
			Graphic& operator=(const Graphic& other) = default;
			virtual ~Graphic(void);

			virtual void SetColor(const Color& color);
			virtual PixelSpace GetPixelWidth(void) const;
			virtual PixelSpace GetPixelHeight(void) const;

			void Update(float deltaTime);
			void Render(void);

			bool IsActive(void) const { return mIsActive; }
			void SetActive(bool isActive) { mIsActive = isActive; }
			bool IsVisible(void) const { return mIsVisible; }
			void SetVisible(bool isVisible) { mIsVisible = isVisible; }
			bool IsRelativeToParent(void) const { return mIsRelativeToParent; }

			const Math::Vector2& GetPosition(void) const { return mPosition; }
			void SetPosition(float x, float y);
			void SetPosition(const Math::Vector2& position);

			const Math::Vector2& GetOrigin(void) const { return mOrigin; }
			// Worked out once from the current size; later size changes do not move it.
			void SetOrigin(AnchorLocation anchor, const Math::Vector2& offset = Math::Vector2(0.0f, 0.0f));

			float GetDepth(void) const { return mDepth; }
			void SetDepth(float depth) { mDepth = depth; }

			const Math::Vector2& GetScale(void) const { return mScale; }
			void SetScale(float scale);
			void SetScale(const Math::Vector2& scale);
			void SetScale(float x, float y);

			// Degrees; positive turns clockwise on the screen.
			float GetRotation(void) const { return mRotation; }
			void SetRotation(float rotation) { mRotation = rotation; }

			// How much of the camera's position is subtracted: 0 keeps the graphic fixed on screen.
			const Math::Vector2& GetCameraFactor(void) const { return mCameraFactor; }
			void SetCameraFactor(const Math::Vector2& cameraFactor) { mCameraFactor = cameraFactor; }

			const Color& GetColor(void) const { return mColor; }

		protected:
			virtual void OnUpdate(float deltaTime);
			virtual void OnRender(void) = 0;
			virtual void ApplyTransform(void);
			virtual void PopTransform(void);

		private:
			Math::Vector2 mPosition;
			Math::Vector2 mCameraFactor;
			Math::Vector2 mOrigin;
			Math::Vector2 mScale;
			float mRotation;
			float mDepth;
			bool mIsActive;
			bool mIsVisible;
			bool mIsRelativeToParent;
			Color mColor;
		};

	} //namespace Graphics
} //namespace Quorvel

#endif /* Quorvel_Graphic_h */
