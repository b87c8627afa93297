#ifndef QuorvelExpress_CutsceneEntity_h
#define QuorvelExpress_CutsceneEntity_h

#include "quorvel/game/qv_entity.h"
#include "quorvel/game/qv_game_timer.h"
#include "quorvel/graphics/qv_color.h"
#include "quorvel/graphics/qv_graphic.h"
#include "quorvel/math/qv_interpolation.h"
#include "quorvel/math/qv_vector.h"
#include "quorvel/core/qv_dynamic_structure.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace QuorvelExpress
{
	namespace Entities
	{
		namespace Unstable
		{

			// The message with its placeholders ^0, ^1 ... replaced by the parameters of those indices, in index
			// order; a placeholder without a parameter stays as written.
			std::string ReplaceMessageParameters(const std::string& message, const std::vector<std::string>& parameters);

			// Plays a cutscene: named props, each a graphic with a track of key frames, read from a JSON script or
			// added by code. Every fixed step moves the clock one step and eases each prop between the key frames
			// around it; when no prop is between key frames the cutscene ends, or starts over when looping. The
			// props' graphics are the entity's children.
			class CutsceneEntity : public Quorvel::Game::Entity
			{
			public:
				struct KeyFrame
				{
					Quorvel::Game::GameTimer time; //from the start of the cutscene.
					Quorvel::Math::Vector2 position;
					Quorvel::Math::Vector2 scale;
					float rotation; //radians.
					Quorvel::Graphics::Color color;
					// The curves of the segment that ends at this key frame.
					Quorvel::Math::InterpolationMode positionEasing;
					Quorvel::Math::InterpolationMode rotationEasing;
					Quorvel::Math::InterpolationMode scaleEasing;
				};

				struct SceneProp
				{
					Quorvel::Graphics::Graphic* graphic; //not owned.
					std::vector<KeyFrame> keyFrames; //times never decrease.
					size_t cursor;
				};

				// An empty script name starts with no props; otherwise the script is watched and read at once.
				CutsceneEntity(const std::string& cutsceneScript, const std::vector<std::string>& messageParameters);
				virtual ~CutsceneEntity(void);

				bool IsPlaying(void) const { return mIsPlaying; }
				bool IsLooping(void) const { return mIsLooping; }
				// Resumes from the present clock.
				void Play(bool isLooping);
				void Pause(void);
				// Rewinds every prop's cursor; the clock stands where it is.
				void Stop(void);
				const Quorvel::Game::GameTimer& GetElapsedTime(void) const { return mElapsedTime; }

				// The caller keeps the graphic, which must outlive the entity.
				bool AddSceneProp(const std::string& name, Quorvel::Graphics::Graphic& graphic, bool addInitialKeyFrame);
				// The entity takes ownership of the graphic when the prop is added.
				bool AddSceneProp(const std::string& name, Quorvel::Graphics::Graphic* graphic, bool addInitialKeyFrame);
				// The key frame's time is a delay after the prop's last key frame.
				void AddKeyFrame(const std::string& propName, const KeyFrame& keyFrame, bool isRelative);
				void AddKeyFrame(const std::string& propName, const Quorvel::Graphics::Graphic& graphic, const Quorvel::Game::GameTimer& time,
					bool isRelative);
				bool GetFinalKeyFrame(const std::string& propName, KeyFrame& keyFrame) const;
				// Null when there is no such prop.
				const SceneProp* GetSceneProp(const std::string& propName) const;
				size_t GetScenePropCount(void) const { return mSceneProps.size(); }

				// Reads again the scripts the file watcher reports changed, for every entity playing them.
				static void CheckForScriptChanges(void);

				// The graphic's present state as a key frame at the time, with linear easings.
				static KeyFrame KeyFrameFromGraphic(const Quorvel::Graphics::Graphic& graphic, const Quorvel::Game::GameTimer& time);
				// Position, rotation and scale eased by b's curves; the colour blended linearly.
				static KeyFrame Interpolate(const KeyFrame& a, const KeyFrame& b, float t);
				static void ApplyKeyFrame(Quorvel::Graphics::Graphic& graphic, const KeyFrame& keyFrame);

			protected:
				virtual void OnSimulate(void) override;

			private:
				void ClearScene(void);
				void LoadScript(void);
				bool AddProp(const std::string& name, Quorvel::Graphics::Graphic& graphic, bool addInitialKeyFrame);
				SceneProp* FindProp(const std::string& propName);
				Quorvel::Graphics::Graphic* CreateGraphic(const Quorvel::Core::DynamicStructure& graphicData) const;
				void ApplyInitialState(Quorvel::Graphics::Graphic& graphic, const Quorvel::Core::DynamicStructure& objectData) const;
				bool ParseKeyFrame(const Quorvel::Core::DynamicStructure& keyFrameData, const SceneProp& prop, KeyFrame& keyFrame) const;

				std::unordered_map<std::string, SceneProp> mSceneProps;
				Quorvel::Game::GameTimer mElapsedTime;
				std::string mScriptFile;
				std::vector<std::string> mMessageParameters;
				bool mIsPlaying;
				bool mIsLooping;
			};

		} //namespace Unstable
	} //namespace Entities
} //namespace QuorvelExpress

#endif /* QuorvelExpress_CutsceneEntity_h */
