/*
 * Plays cutscenes from JSON scripts or from code: each named prop is a graphic with a list of key
 * frames, and the entity eases each prop between the two key frames around the clock on every
 * simulate step. Scripts are read into props by LoadScript, which builds a graphic for each
 * object, sets its starting state and adds its key frames as delays after the previous one. All
 * entities share one file watcher and one registry that maps each script to the entities playing
 * it, so CheckForScriptChanges can reload every entity that uses a changed script. The file also
 * holds a self-test of the message placeholder replacement.
 */
#include "quorvel/express/entities/qvx_cutscene_entity.h"
#include "quorvel/core/qv_debug.h"
#include "quorvel/core/qv_error.h"
#include "quorvel/core/qv_json_parser.h"
#include "quorvel/core/qv_unit_test.h"
#include "quorvel/graphics/qv_basic_shapes.h"
#include "quorvel/graphics/qv_sprite.h"
#include "quorvel/graphics/qv_text.h"
#include "quorvel/math/qv_math.h"
#include "quorvel/system/qv_file_watcher.h"

#include <cmath>
#include <exception>
#include <list>

using Quorvel::Core::DynamicStructure;
using Quorvel::Game::GameTimer;
using QuorvelExpress::Entities::Unstable::CutsceneEntity;

namespace
{
	// Font size a text graphic gets when its script gives none.
	const float kDefaultTextSize = 25.0f;
	// Number of segments used to draw a circle graphic.
	const int kCircleSegments = 30;

	// Every script of a constructed entity is watched, and the entities playing each script are listed, so a
	// changed file can be read again for all of them. Built before the unit's self-test below.
	Quorvel::System::FileWatcher theScriptWatcher;
	// Entities add themselves on construction and remove themselves on destruction, so reloads
	// reach only live entities.
	std::unordered_map<std::string, std::list<CutsceneEntity*>> theScriptRegistry;

	// A name's index is cast straight to InterpolationMode, so the order here must match that
	// enum's values.
	const char* const kEasingNames[25] = {
		"Linear",
		"InSquared",
		"OutSquared",
		"InOutSquared",
		"InCubic",
		"OutCubic",
		"InOutCubic",
		"InQuartic",
		"OutQuartic",
		"InOutQuartic",
		"InQuintic",
		"OutQuintic",
		"InOutQuintic",
		"InExponential",
		"OutExponential",
		"InOutExponential",
		"InSine",
		"OutSine",
		"InOutSine",
		"InElastic",
		"OutElastic",
		"InOutElastic",
		"InBounce",
		"OutBounce",
		"InOutBounce",
	};

	// Cast by index to AnchorLocation like the easing names, so the order must match that enum.
	const char* const kAnchorNames[9] = {
		"Center",
		"TopLeft",
		"TopCenter",
		"TopRight",
		"CenterLeft",
		"CenterRight",
		"BottomLeft",
		"BottomCenter",
		"BottomRight",
	};

	// On any failure the mode is left as it was, so the caller keeps its earlier easing.
	bool ParseInterpolationMode(const DynamicStructure& value, Quorvel::Math::InterpolationMode& mode)
	{
		if (false == value.IsString())
		{
			qv_error("qvxDataError: Expected interpolationData to be a string value.");
			return false;
		}
		for (int index = 0; index < 25; ++index)
		{
			if (kEasingNames[index] == value.AsString())
			{
				mode = static_cast<Quorvel::Math::InterpolationMode>(index);
				return true;
			}
		}
		qv_error("qvxDataError: Expected to find a valid interpolationMode, none exist for \"%s\".", value.AsString().c_str());
		return false;
	}

	// On failure the anchor is not written and the caller skips SetOrigin.
	bool ParseAnchorLocation(const DynamicStructure& value, Quorvel::Graphics::AnchorLocation& anchor)
	{
		if (false == value.IsString())
		{
			qv_error("qvxDataError: Expected anchorData to be a string value.");
			return false;
		}
		for (int index = 0; index < 9; ++index)
		{
			if (kAnchorNames[index] == value.AsString())
			{
				anchor = static_cast<Quorvel::Graphics::AnchorLocation>(index);
				return true;
			}
		}
		qv_error("qvxDataError: Expected to find a valid anchorLocation, none exist for \"%s\".", value.AsString().c_str());
		return false;
	}

	// Script times are delays after the previous key frame; stored times are from the start and never
	// decrease, so a sum past the clock's range stays at its end.
	void AppendKeyFrame(CutsceneEntity::SceneProp& prop, const CutsceneEntity::KeyFrame& keyFrame)
	{
		// With a last key frame at 1000 ms, a new one with time 500 is stored at 1500 ms. The
		// first key frame of a prop counts from 0.
		const uint64_t previous = (true == prop.keyFrames.empty()) ? 0 : prop.keyFrames.back().time.GetMilliseconds();
		prop.keyFrames.push_back(keyFrame);
		const uint64_t total = previous + keyFrame.time.GetMilliseconds();
		prop.keyFrames.back().time = GameTimer(static_cast<uint32_t>((total > 0xFFFFFFFFu) ? 0xFFFFFFFFu : total));
	}

	// A script being edited may hold half-written text: it is reported like a script that did not load.
	DynamicStructure LoadScriptJson(const std::string& scriptFile)
	{
		try
		{
			// An exception thrown while reading or parsing is turned into an empty value below,
			// which the caller's structure check rejects.
			return Quorvel::Core::LoadJsonFile(scriptFile);
		}
		catch (const std::exception&)
		{
			return DynamicStructure();
		}
	}
}

// Each placeholder is ^ followed by the parameter's index, so with parameters A and B the message
// "^1 ^0 ^0" becomes "B A A". Placeholders are filled in index order, so a ^1 held inside
// parameter 0 is then filled with parameter 1.
std::string QuorvelExpress::Entities::Unstable::ReplaceMessageParameters(const std::string& message, const std::vector<std::string>& parameters)
{
	std::string result = message;
	for (size_t index = 0; index < parameters.size(); ++index)
	{
		const std::string token = "^" + std::to_string(index);
		const std::string& parameter = parameters[index];
		// A parameter holding its own placeholder would be found again for ever: the search then goes on after it.
		const bool holdsItsToken = (std::string::npos != parameter.find(token));
		// Without a self-holding parameter the search starts again at 0, since the replacement
		// cannot bring back the token.
		size_t found = result.find(token);
		while (std::string::npos != found)
		{
			result.replace(found, token.size(), parameter);
			// For parameter "x^0" the search goes on after the inserted text, so its own ^0 stays
			// as written and the loop ends.
			found = result.find(token, (true == holdsItsToken) ? found + parameter.size() : 0);
		}
	}
	return result;
}

namespace
{
	// Checks ReplaceMessageParameters on a fixed table through the framework's self-test runner. Each case is
	// checked once: a second run of the same object checks nothing.
	class ReplaceMessageParametersTest : public Quorvel::Core::UnitTest::TestCaseInterface
	{
	public:
		// Each case pairs a message and parameters with the text expected back, covering no
		// parameters, more parameters than placeholders, fewer, and parameters with spaces and
		// quotes.
		ReplaceMessageParametersTest(void) :
			TestCaseInterface("ReplaceMessageParametersTest"),
			mCases(),
			mNextCase(0)
		{
			const std::vector<std::string> none;
			const std::vector<std::string> five = { "Zero", "One", "Two", "Three", "Four" };
			const std::vector<std::string> doubled = { "Zero Zero", "One One" };
			const std::vector<std::string> quoted = { "Zero \"Zero\"", "One \"One\"", "Two \"Two\"" };
			mCases = {
				{ "Hello ^0", none, "Hello ^0" },
				{ "Welcome ^0, to our world.", none, "Welcome ^0, to our world." },
				{ "Welcome \"^0\", to our world.", none, "Welcome \"^0\", to our world." },
				{ "Welcome ^0, ^1, and ^2!", none, "Welcome ^0, ^1, and ^2!" },
				{ "Welcome \"^0\", \"^1\", and \"^2\"!", none, "Welcome \"^0\", \"^1\", and \"^2\"!" },
				{ "Hello ^0", five, "Hello Zero" },
				{ "Welcome ^0, to our world.", five, "Welcome Zero, to our world." },
				{ "Welcome \"^0\", to our world.", five, "Welcome \"Zero\", to our world." },
				{ "Welcome ^0, ^1, and ^2!", five, "Welcome Zero, One, and Two!" },
				{ "Welcome \"^0\", \"^1\", and \"^2\"!", five, "Welcome \"Zero\", \"One\", and \"Two\"!" },
				{ "Hello ^0", doubled, "Hello Zero Zero" },
				{ "Welcome ^0, to our world.", doubled, "Welcome Zero Zero, to our world." },
				{ "Welcome \"^0\", to our world.", doubled, "Welcome \"Zero Zero\", to our world." },
				{ "Welcome ^0, ^1, and ^2!", doubled, "Welcome Zero Zero, One One, and ^2!" },
				{ "Welcome \"^0\", \"^1\", and \"^2\"!", doubled, "Welcome \"Zero Zero\", \"One One\", and \"^2\"!" },
				{ "Hello ^0", quoted, "Hello Zero \"Zero\"" },
				{ "Welcome ^0, to our world.", quoted, "Welcome Zero \"Zero\", to our world." },
				{ "Welcome \"^0\", to our world.", quoted, "Welcome \"Zero \"Zero\"\", to our world." },
				{ "Welcome ^0, ^1, and ^2!", quoted, "Welcome Zero \"Zero\", One \"One\", and Two \"Two\"!" },
				{ "Welcome \"^0\", \"^1\", and \"^2\"!", quoted, "Welcome \"Zero \"Zero\"\", \"One \"One\"\", and \"Two \"Two\"\"!" },
			};
		}

	protected:
		virtual bool OnRunTest(void) override
		{
			for (; mNextCase < mCases.size(); ++mNextCase)
			{
				const Case& testCase = mCases[mNextCase];
				const std::string result = QuorvelExpress::Entities::Unstable::ReplaceMessageParameters(testCase.message, testCase.parameters);
				// On a mismatch both strings are also logged, so the failing case can be seen.
				if (false == CheckEqual<std::string>(result, testCase.expected, "ReplaceMessageParameters (qvxExpress::Cutscene) failed."))
				{
					Quorvel::Core::Debug::Log("Expected: '%s'\n  Result: '%s'\n\n", testCase.expected.c_str(), result.c_str());
				}
			}
			return true;
		}

	private:
		struct Case
		{
			std::string message;
			std::vector<std::string> parameters;
			std::string expected;
		};

		std::vector<Case> mCases;
		size_t mNextCase;
	};

	// A static instance, constructed when the program starts.
	ReplaceMessageParametersTest theReplaceMessageParametersTest;
}

// mIsPlaying starts true, so a loaded script plays from the first simulate step without a call to
// Play.
CutsceneEntity::CutsceneEntity(const std::string& cutsceneScript, const std::vector<std::string>& messageParameters) :
	Entity("CutsceneEntity"),
	mSceneProps(),
	mElapsedTime(0),
	mScriptFile(cutsceneScript),
	mMessageParameters(messageParameters),
	mIsPlaying(true),
	mIsLooping(false)
{
	if (false == mScriptFile.empty())
	{
		theScriptWatcher.WatchFile(mScriptFile);
		// Registered before LoadScript so a later change to the file also reloads this entity.
		theScriptRegistry[mScriptFile].push_back(this);
		LoadScript();
	}
}

CutsceneEntity::~CutsceneEntity(void)
{
	if (false == mScriptFile.empty())
	{
		// Only the registry entry is removed; the file stays watched.
		theScriptRegistry[mScriptFile].remove(this);
	}
}

// The clock is not rewound, so playing after Pause goes on from the same time.
void CutsceneEntity::Play(bool isLooping)
{
	mIsLooping = isLooping;
	mIsPlaying = true;
}

void CutsceneEntity::Pause(void)
{
	mIsPlaying = false;
}

void CutsceneEntity::Stop(void)
{
	mIsPlaying = false;
	// Cursor 0 makes OnSimulate search each prop's track from its first segment again.
	for (auto& prop : mSceneProps)
	{
		prop.second.cursor = 0;
	}
}

CutsceneEntity::KeyFrame CutsceneEntity::KeyFrameFromGraphic(const Quorvel::Graphics::Graphic& graphic, const GameTimer& time)
{
	KeyFrame keyFrame;
	keyFrame.time = time;
	keyFrame.position = graphic.GetPosition();
	keyFrame.scale = graphic.GetScale();
	// The graphic's angle is converted to radians for storage; ApplyKeyFrame converts it back to
	// degrees.
	keyFrame.rotation = graphic.GetRotation() * Quorvel::Math::Pi / 180.0f;
	keyFrame.color = graphic.GetColor();
	keyFrame.positionEasing = Quorvel::Math::InterpolationMode::Linear;
	keyFrame.rotationEasing = Quorvel::Math::InterpolationMode::Linear;
	keyFrame.scaleEasing = Quorvel::Math::InterpolationMode::Linear;
	return keyFrame;
}

CutsceneEntity::KeyFrame CutsceneEntity::Interpolate(const KeyFrame& a, const KeyFrame& b, float t)
{
	// Starting from b keeps b's time and easings in the result; t runs from 0 at a to 1 at b.
	KeyFrame eased = b;
	eased.position = Quorvel::Math::Interpolate(a.position, b.position, t, b.positionEasing);
	eased.rotation = Quorvel::Math::Interpolate(a.rotation, b.rotation, t, b.rotationEasing);
	eased.scale = Quorvel::Math::Interpolate(a.scale, b.scale, t, b.scaleEasing);
	// The colour has no easing of its own and always blends linearly.
	eased.color = Quorvel::Graphics::Color::Lerp(a.color, b.color, t);
	return eased;
}

void CutsceneEntity::ApplyKeyFrame(Quorvel::Graphics::Graphic& graphic, const KeyFrame& keyFrame)
{
	graphic.SetPosition(keyFrame.position);
	// Only sprites take the mirror handling; other graphics get the signed scale as it stands.
	Quorvel::Graphics::Sprite* sprite = dynamic_cast<Quorvel::Graphics::Sprite*>(&graphic);
	if (nullptr != sprite)
	{
		// Sprites show a negative scale as a mirror image.
		sprite->SetScale(std::fabs(keyFrame.scale.x), std::fabs(keyFrame.scale.y));
		sprite->SetFlippedHorizontal(keyFrame.scale.x < 0.0f);
		sprite->SetFlippedVertical(keyFrame.scale.y < 0.0f);
	}
	else
	{
		graphic.SetScale(keyFrame.scale);
	}
	graphic.SetRotation(keyFrame.rotation * 180.0f / Quorvel::Math::Pi);
	graphic.SetColor(keyFrame.color);
}

CutsceneEntity::SceneProp* CutsceneEntity::FindProp(const std::string& propName)
{
	const auto found = mSceneProps.find(propName);
	// Pointer into the map entry; it is no longer valid once ClearScene empties the map.
	return (mSceneProps.end() == found) ? nullptr : &found->second;
}

const CutsceneEntity::SceneProp* CutsceneEntity::GetSceneProp(const std::string& propName) const
{
	const auto found = mSceneProps.find(propName);
	return (mSceneProps.end() == found) ? nullptr : &found->second;
}

bool CutsceneEntity::AddProp(const std::string& name, Quorvel::Graphics::Graphic& graphic, bool addInitialKeyFrame)
{
	// A repeated name is refused before the prop is stored or its graphic added.
	if (mSceneProps.end() != mSceneProps.find(name))
	{
		qv_error("A scene prop has already been added with the name, \"%s\". Cutscene Script: \"%s\".", name.c_str(), mScriptFile.c_str());
		return false;
	}
	SceneProp prop{ &graphic, std::vector<KeyFrame>(), 0 };
	if (true == addInitialKeyFrame)
	{
		// Stored at time 0 directly; with an empty track this is the same as going through
		// AppendKeyFrame.
		prop.keyFrames.push_back(KeyFrameFromGraphic(graphic, GameTimer(0)));
	}
	mSceneProps.emplace(name, prop);
	return true;
}

bool CutsceneEntity::AddSceneProp(const std::string& name, Quorvel::Graphics::Graphic& graphic, bool addInitialKeyFrame)
{
	if (false == AddProp(name, graphic, addInitialKeyFrame))
	{
		return false;
	}
	// The graphic is added only after the prop is stored, so a refused name adds nothing.
	AddGraphic(graphic);
	return true;
}

bool CutsceneEntity::AddSceneProp(const std::string& name, Quorvel::Graphics::Graphic* graphic, bool addInitialKeyFrame)
{
	if (nullptr == graphic)
	{
		qv_error("Expected parameter graphic to be a valid, non-nullptr, graphic.");
		return false;
	}
	if (false == AddProp(name, *graphic, addInitialKeyFrame))
	{
		return false;
	}
	AddGraphic(graphic);
	return true;
}

void CutsceneEntity::AddKeyFrame(const std::string& propName, const KeyFrame& keyFrame, bool isRelative)
{
	SceneProp* prop = FindProp(propName);
	if (nullptr == prop)
	{
		qv_error("A scene prop with the name \"%s\" does not exist in the scene.", propName.c_str());
		return;
	}
	// A relative key frame is reported but still appended as an ordinary delay after the last key
	// frame.
	qv_error_if(true == isRelative, "This is not yet supported, only concrete/set/global is used.");
	AppendKeyFrame(*prop, keyFrame);
}

void CutsceneEntity::AddKeyFrame(const std::string& propName, const Quorvel::Graphics::Graphic& graphic, const GameTimer& time, bool isRelative)
{
	AddKeyFrame(propName, KeyFrameFromGraphic(graphic, time), isRelative);
}

bool CutsceneEntity::GetFinalKeyFrame(const std::string& propName, KeyFrame& keyFrame) const
{
	const SceneProp* prop = GetSceneProp(propName);
	if (nullptr == prop)
	{
		qv_error("A scene prop with the name \"%s\" does not exist in the scene.", propName.c_str());
		return false;
	}
	// An empty track gives false with no error, unlike a missing prop.
	if (true == prop->keyFrames.empty())
	{
		return false;
	}
	keyFrame = prop->keyFrames.back();
	return true;
}

void CutsceneEntity::CheckForScriptChanges(void)
{
	// Each changed script reloads only the entities listed for it; a file with no registry entry
	// is skipped.
	for (const std::string& changedScript : theScriptWatcher.GetChangedFiles())
	{
		const auto entities = theScriptRegistry.find(changedScript);
		if (theScriptRegistry.end() == entities)
		{
			continue;
		}
		for (CutsceneEntity* entity : entities->second)
		{
			// LoadScript clears the entity's scene and rebuilds all its props from the file.
			entity->LoadScript();
		}
	}
}

void CutsceneEntity::OnSimulate(void)
{
	// The base entity is simulated even while paused.
	Entity::OnSimulate();
	if (false == mIsPlaying)
	{
		return;
	}

	mElapsedTime.IncrementStep(GameTimer::Infinity());
	bool isFinished = true;
	for (auto& entry : mSceneProps)
	{
		SceneProp& prop = entry.second;
		// The search starts at the segment that begins at the cursor, so earlier segments are not
		// checked again. With key frames at 0, 1000 and 2000 ms and the clock at 1500, the segment
		// from 1000 to 2000 matches, the cursor becomes 1 and t is 0.5.
		const size_t firstIndex = prop.cursor + 1;
		for (size_t index = firstIndex; index < prop.keyFrames.size(); ++index)
		{
			const KeyFrame& a = prop.keyFrames[index - 1];
			const KeyFrame& b = prop.keyFrames[index];
			const uint32_t elapsed = mElapsedTime.GetMilliseconds();
			// Segments are half-open: at exactly a key frame's time the segment that starts there
			// is used.
			if (a.time.GetMilliseconds() <= elapsed && elapsed < b.time.GetMilliseconds())
			{
				prop.cursor = index - 1;
				const float t = (mElapsedTime - a.time).GetPercentageOf(b.time - a.time);
				ApplyKeyFrame(*prop.graphic, Interpolate(a, b, t));
				isFinished = false;
			}
		}
		// Once the clock reaches the last key frame, the prop is held there on every step; a prop
		// with one key frame is set to it from its time onward.
		if (false == prop.keyFrames.empty() && mElapsedTime.GetMilliseconds() >= prop.keyFrames.back().time.GetMilliseconds())
		{
			ApplyKeyFrame(*prop.graphic, prop.keyFrames.back());
		}
	}
	// The cutscene goes on while any prop is still inside a segment. With no props, or only single
	// key frames, it ends on the first step.
	if (false == isFinished)
	{
		return;
	}

	if (true == mIsLooping)
	{
		// Looping rewinds the clock and every cursor, so the next step starts each track from its
		// beginning.
		mElapsedTime = GameTimer(0);
		for (auto& entry : mSceneProps)
		{
			entry.second.cursor = 0;
		}
	}
	else
	{
		mIsPlaying = false;
	}
}

void CutsceneEntity::ClearScene(void)
{
	// The props' graphics go with them, and with the props their cursors go too. Whether the
	// cutscene is playing is not changed.
	ClearGraphics();
	mSceneProps.clear();
	mElapsedTime = GameTimer(0);
}

// The first kind present wins, checked as sprite, text, box and then circle. The graphic is made
// with new and returned to the caller, and any failure gives null after an error.
Quorvel::Graphics::Graphic* CutsceneEntity::CreateGraphic(const DynamicStructure& graphicData) const
{
	const char* const script = mScriptFile.c_str();
	if (false == graphicData.IsStructure())
	{
		qv_error("qvxDataError: Expected graphicData to be a structure object. Cutscene Script: \"%s\".", script);
		return nullptr;
	}

	const DynamicStructure& sprite = graphicData["sprite"];
	if (false == sprite.IsNil())
	{
		if (true == sprite.IsString())
		{
			// A bare string is a texture file used with a zero region.
			return new Quorvel::Graphics::Sprite(sprite.AsString(), 0, 0, 0, 0);
		}
		if (false == sprite.IsStructure())
		{
			qv_error("qvxDataError: Expected sprite graphic to be a string filename or structure of info. Cutscene Script: \"%s\".", script);
			return nullptr;
		}
		// A texture with x, y, width and height, each from 0 to 65535 and 0 when left out.
		if (false == sprite["texture"].IsNil())
		{
			if (false == sprite["texture"].IsString())
			{
				qv_error("qvxDataError: Expected sprite with texture field to be a string with filename. Cutscene Script: \"%s\".", script);
				return nullptr;
			}
			const std::string tail = " is out of range for Sprite Graphic on Cutscene Script: \"" + mScriptFile + "\"";
			const uint16_t x = sprite["x"].AsRangedIntegerWithDefault<uint16_t>("qvxDataError: \"x\"" + tail, 0, 0, 0xFFFF, true);
			const uint16_t y = sprite["y"].AsRangedIntegerWithDefault<uint16_t>("qvxDataError: \"y\"" + tail, 0, 0, 0xFFFF, true);
			const uint16_t width = sprite["width"].AsRangedIntegerWithDefault<uint16_t>("qvxDataError: \"width\"" + tail, 0, 0, 0xFFFF, true);
			const uint16_t height = sprite["height"].AsRangedIntegerWithDefault<uint16_t>("qvxDataError: \"height\"" + tail, 0, 0, 0xFFFF, true);
			return new Quorvel::Graphics::Sprite(sprite["texture"].AsString(), x, y, width, height);
		}
		if (true == sprite["sheet_name"].IsString() && true == sprite["sprite_name"].IsString())
		{
			return new Quorvel::Graphics::Sprite(sprite["sheet_name"].AsString(), sprite["sprite_name"].AsString());
		}
		qv_error("qvxDataError: Expected to have to have two strings, \"sheet_name\" and \"sprite_name\" for this sprite graphic. "
				 "Cutscene Script: \"%s\".",
			script);
		return nullptr;
	}

	const DynamicStructure& text = graphicData["text"];
	if (false == text.IsNil())
	{
		if (false == text.IsStructure())
		{
			qv_error("qvxDataError: Expected text graphic to be a structure object. Cutscene Script: \"%s\".", script);
			return nullptr;
		}
		if (false == text["message"].IsString())
		{
			qv_error("qvxDataError: Expected text graphic to contain a string \"message\". Cutscene Script: \"%s\".", script);
			return nullptr;
		}
		// Placeholders are filled from the entity's message parameters at creation, so the text
		// stays fixed until the script is read again.
		return new Quorvel::Graphics::Text(ReplaceMessageParameters(text["message"].AsString(), mMessageParameters),
			text["font"].AsStringWithDefault(Quorvel::Graphics::theDefaultFontName, true), text["size"].AsFloatWithDefault(kDefaultTextSize, true));
	}

	const DynamicStructure& box = graphicData["box"];
	if (false == box.IsNil())
	{
		if (false == box.IsStructure())
		{
			qv_error("qvxDataError: Expected box graphic to be a structure object. Cutscene Script: \"%s\".", script);
			return nullptr;
		}
		// Made with a default colour; the object's colour is set later by ApplyInitialState.
		return new Quorvel::Graphics::BoxShape(Quorvel::Graphics::Color(), Quorvel::Math::Vector2(0.0f, 0.0f),
			box["width"].AsFloatWithDefault(0.0f, true), box["height"].AsFloatWithDefault(0.0f, true));
	}

	const DynamicStructure& circle = graphicData["circle"];
	if (false == circle.IsNil())
	{
		if (false == circle.IsStructure())
		{
			qv_error("qvDataError: Expected circle graphic to be a structure object. Cutscene Script: \"%s\".", script);
			return nullptr;
		}
		return new Quorvel::Graphics::CircleShape(Quorvel::Graphics::Color(), Quorvel::Math::Vector2(0.0f, 0.0f), kCircleSegments,
			circle["radius"].AsFloatWithDefault(0.0f, true));
	}

	qv_error("qvxDataError: Unhandled Graphic Object in Cutscene Script: \"%s\"", script);
	return nullptr;
}

// Position, scale and rotation get defaults when left out, and color and anchor are changed only
// when given. Rotation is taken in degrees.
void CutsceneEntity::ApplyInitialState(Quorvel::Graphics::Graphic& graphic, const DynamicStructure& objectData) const
{
	graphic.SetPosition(objectData["position.x"].AsFloatWithDefault(0.0f, true), objectData["position.y"].AsFloatWithDefault(0.0f, true));
	graphic.SetScale(objectData["scale.x"].AsFloatWithDefault(1.0f, true), objectData["scale.y"].AsFloatWithDefault(1.0f, true));
	graphic.SetRotation(objectData["rotation"].AsFloatWithDefault(0.0f, true));
	if (false == objectData["color"].IsNil())
	{
		Quorvel::Graphics::Color color;
		Quorvel::Graphics::ParseColor(color, objectData["color"], true);
		graphic.SetColor(color);
	}
	graphic.SetDepth(objectData["depth"].AsFloatWithDefault(0.0f, true));
	if (false == objectData["anchor"].IsNil())
	{
		Quorvel::Graphics::AnchorLocation anchor = Quorvel::Graphics::AnchorLocation::Center;
		// An unknown anchor name is reported and leaves the origin unchanged.
		if (true == ParseAnchorLocation(objectData["anchor"], anchor))
		{
			graphic.SetOrigin(anchor, Quorvel::Math::Vector2(0.0f, 0.0f));
		}
	}
}

bool CutsceneEntity::ParseKeyFrame(const DynamicStructure& keyFrameData, const SceneProp& prop, KeyFrame& keyFrame) const
{
	const char* const script = mScriptFile.c_str();
	if (false == keyFrameData.IsStructure())
	{
		qv_error("qvxDataError: Expected keyFrameData to be a structure object. Cutscene Script: \"%s\".", script);
		return false;
	}

	// Fields left out are carried over from the prop's last key frame, or from the graphic's
	// present state when the track is empty.
	keyFrame = (true == prop.keyFrames.empty()) ? KeyFrameFromGraphic(*prop.graphic, GameTimer(0)) : prop.keyFrames.back();
	if (false == keyFrameData["original"].IsNil() && true == keyFrameData["original"].AsBoolean(true))
	{
		// "original" goes back to the graphic's starting state, which ApplyInitialState set before
		// any key frame is parsed.
		keyFrame = KeyFrameFromGraphic(*prop.graphic, GameTimer(0));
	}

	const DynamicStructure& time = keyFrameData["time"];
	if (false == time.IsInteger())
	{
		qv_error("qvxDataError: Expected keyFrameData to contain an integer value for time in milliseconds beyond previous keyframe. "
				 "Cutscene Script: \"%s\".",
			script);
		return false;
	}
	// The script time is a delay; it replaces the carried total time and AppendKeyFrame adds the
	// previous time to it.
	keyFrame.time = GameTimer(time.AsRangedInteger<uint32_t>("qvxDataError: \"time\" is out of range.", 0, 0xFFFFFFFF, true));

	keyFrame.position.x = keyFrameData["position.x"].AsFloatWithDefault(keyFrame.position.x, true);
	keyFrame.position.y = keyFrameData["position.y"].AsFloatWithDefault(keyFrame.position.y, true);
	keyFrame.scale.x = keyFrameData["scale.x"].AsFloatWithDefault(keyFrame.scale.x, true);
	keyFrame.scale.y = keyFrameData["scale.y"].AsFloatWithDefault(keyFrame.scale.y, true);
	// Scripts give rotation in degrees; the carried radians are turned into degrees as the default
	// and back after reading.
	const float degrees = keyFrameData["rotation"].AsFloatWithDefault(keyFrame.rotation * 180.0f / Quorvel::Math::Pi, true);
	keyFrame.rotation = degrees * Quorvel::Math::Pi / 180.0f;

	if (false == keyFrameData["color"].IsNil())
	{
		Quorvel::Graphics::ParseColor(keyFrame.color, keyFrameData["color"], true);
	}
	if (false == keyFrameData["tween.position"].IsNil())
	{
		// A bad easing name is reported but the key frame is still accepted with the carried
		// easing.
		ParseInterpolationMode(keyFrameData["tween.position"], keyFrame.positionEasing);
	}
	if (false == keyFrameData["tween.rotation"].IsNil())
	{
		ParseInterpolationMode(keyFrameData["tween.rotation"], keyFrame.rotationEasing);
	}
	if (false == keyFrameData["tween.scale"].IsNil())
	{
		ParseInterpolationMode(keyFrameData["tween.scale"], keyFrame.scaleEasing);
	}
	return true;
}

void CutsceneEntity::LoadScript(void)
{
	// The old scene is cleared first, so a script that fails to load leaves the entity with no
	// props.
	ClearScene();
	const char* const script = mScriptFile.c_str();
	const DynamicStructure data = LoadScriptJson(mScriptFile);
	if (false == data.IsStructure())
	{
		qv_error("qvxDataError: Expected script \"%s\" to be a json object, did it fail to load file.", script);
		return;
	}
	const DynamicStructure& objects = data["objects"];
	if (false == objects.IsArray())
	{
		qv_error("qvxDataError: Expected script \"%s\" to contain an array of structures named \"objects\".", script);
		return;
	}

	// An invalid object stops the load, but props already built stay in the scene.
	for (const DynamicStructure& object : objects)
	{
		if (false == object.IsStructure())
		{
			qv_error("qvxDataError: Expected script \"%s\" objects array to contain only structure objects.", script);
			return;
		}
		if (false == object["name"].IsString())
		{
			qv_error("qvxDataError: Expected every object to contain a \"name\" string; failed in script \"%s\".", script);
			return;
		}
		if (false == object["graphic"].IsStructure())
		{
			qv_error("qvxDataError: Expected every object to contain a \"graphic\" structure; failed in script \"%s\".", script);
			return;
		}
		Quorvel::Graphics::Graphic* graphic = CreateGraphic(object["graphic"]);
		if (nullptr == graphic)
		{
			qv_error("qvxDataError: Expected every object to have a valid graphic. Cutscene Script: \"%s\".", script);
			return;
		}
		ApplyInitialState(*graphic, object);

		SceneProp prop{ graphic, std::vector<KeyFrame>(), 0 };
		// The starting state becomes a key frame at time 0 unless "initial" is given as false.
		if (true == object["initial"].IsNil() || true == object["initial"].AsBoolean(true))
		{
			AppendKeyFrame(prop, KeyFrameFromGraphic(*graphic, GameTimer(0)));
		}
		const DynamicStructure& keyFrames = object["key_frames"];
		if (true == keyFrames.IsArray())
		{
			for (const DynamicStructure& keyFrameData : keyFrames)
			{
				KeyFrame keyFrame;
				// A key frame that fails to parse is skipped, and the ones after it carry over
				// from the last key frame that was accepted.
				if (true == ParseKeyFrame(keyFrameData, prop, keyFrame))
				{
					AppendKeyFrame(prop, keyFrame);
				}
			}
		}

		const std::string name = object["name"].AsString();
		if (mSceneProps.end() != mSceneProps.find(name))
		{
			qv_error("A scene prop has already been added with the name, \"%s\". Cutscene Script: \"%s\".", name.c_str(), script);
		}
		else
		{
			mSceneProps.emplace(name, prop);
		}
		// A prop reported twice is still drawn, in its initial state.
		AddGraphic(graphic);
	}
}
