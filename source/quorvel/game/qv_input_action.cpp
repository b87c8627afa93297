/*
 * Keeps each InputAction's bindings and state in a heap record that is registered in one global
 * list. The frame loop refreshes that list twice over: once per fixed step and once per frame, and
 * each kind has its own down bits and analog value. An update shifts the previous down bit, then
 * walks the bindings in order and reads keys, joystick buttons and joystick axes. The last-used
 * binding supplies the analog value through the action's signal converter. Actions register on
 * construction and unregister on destruction, and the queries read whichever update kind ran last.
 */
#include "quorvel/game/qv_input_action.h"
#include "quorvel/game/implementation/qvi_input_action_update.h"
#include "quorvel/application/qv_input.h"
#include "quorvel/system/unstable/qvu_input_device_manager.h"

#include <cmath>
#include <vector>

namespace qvImplementation
{

	// The on/off mapping every action uses until a game sets its own converter.
	class StoopidDefaultConverter : public Quorvel::Game::InputSignalConverterInterface
	{
	public:
		// A down binding reads as 1 and an up one as 0, whatever the delta time.
		virtual float ConvertDigitalToAnalog(bool isDown, float deltaTime) override { return (isDown) ? 1.0f : 0.0f; }
		// The test is strictly above half, so 0.5 reads as up and 0.51 as down.
		virtual bool ConvertAnalogToDigital(float analogValue, float deltaTime) override { return analogValue > 0.5f; }
		virtual float ConvertAnalogToAnalog(float analogValue, float deltaTime) override { return analogValue; }
		// Mirrors a zero-to-one reading, so 0.2 becomes 0.8.
		virtual float InvertAnalog(float analogValue) override { return 1.0f - analogValue; }
	};

	// Stored as uint32_t in InputBinding::mKind. AxisBinding is the only kind read as analog; the
	// other two are on/off.
	enum InputBindingKind : uint32_t
	{
		KeyBinding = 0,
		ButtonBinding = 1,
		AxisBinding = 2,
	};

	// Only the fields of the binding's own kind are set; the others keep the kNone or zero values
	// from MakeBinding.
	struct InputBinding
	{
		uint32_t mKind;
		uint32_t mKey;
		uint8_t mDevice;
		uint8_t mButton;
		uint8_t mAxis;
		// The axis reading at the previous update, or when the binding was added. It is compared
		// against the new reading to tell whether the axis moved.
		float mLastAxisValue;
		uint32_t mIsInverted;
	};

	// Used as the index into the two-element mState and mAnalogValue arrays.
	enum InputUpdateKind : uint8_t
	{
		StepUpdate = 0,
		FrameUpdate = 1,
	};

	struct InputActionRecord
	{
		std::vector<InputBinding> mBindings;
		// Index of the binding that last went down or moved. It starts at 0, and removal or
		// clearing sets it back to 0. The Was... queries check it against the binding count,
		// because with no bindings 0 names none.
		uint64_t mLastUsedBinding;
		Quorvel::Game::InputSignalConverterInterface* mConverter; //not owned.
		uint8_t mState[2]; //bit 0: down at the latest update of that kind; bit 1: down at the one before.
		// One value per update kind, written only by the last-used binding.
		float mAnalogValue[2];
		// The kind that updated last; the query methods read that slot.
		uint8_t mUpdateKind;
	};

} //namespace qvImplementation

namespace
{
	using qvImplementation::InputActionRecord;
	using qvImplementation::InputBinding;

	// Marks the device, button and axis fields that a binding's kind leaves unused.
	const uint8_t kNone = 0xFF;

	qvImplementation::StoopidDefaultConverter theDefaultConverter;

	// Made on first use: actions may be constructed by static initialisers of other units.
	std::vector<InputActionRecord*>& ActionList(void)
	{
		static std::vector<InputActionRecord*> theActions;
		return theActions;
	}

	InputActionRecord* CreateRecord(void)
	{
		// The InputAction holding this record owns it; the list entry is how the update functions
		// reach it.
		InputActionRecord* record = new InputActionRecord();
		record->mLastUsedBinding = 0;
		record->mConverter = &theDefaultConverter;
		record->mState[0] = 0;
		record->mState[1] = 0;
		record->mAnalogValue[0] = 0.0f;
		record->mAnalogValue[1] = 0.0f;
		// Before the first update the queries read the step slot, which is all zeros, so a new
		// action is up and reads 0.
		record->mUpdateKind = qvImplementation::StepUpdate;
		ActionList().push_back(record);
		return record;
	}

	// Copies everything except list membership: the target stays registered as its own record and
	// updates on its own.
	void CopyRecord(InputActionRecord& target, const InputActionRecord& source)
	{
		target.mBindings = source.mBindings;
		target.mLastUsedBinding = source.mLastUsedBinding;
		target.mConverter = source.mConverter;
		target.mState[0] = source.mState[0];
		target.mState[1] = source.mState[1];
		target.mAnalogValue[0] = source.mAnalogValue[0];
		target.mAnalogValue[1] = source.mAnalogValue[1];
		target.mUpdateKind = source.mUpdateKind;
	}

	InputBinding MakeBinding(uint32_t kind)
	{
		InputBinding binding;
		binding.mKind = kind;
		binding.mKey = Quorvel::Application::kUnknownKey;
		binding.mDevice = kNone;
		binding.mButton = kNone;
		binding.mAxis = kNone;
		binding.mLastAxisValue = 0.0f;
		binding.mIsInverted = 0;
		return binding;
	}

	float ReadAxis(uint8_t device, uint8_t axis)
	{
		using namespace Quorvel::System::Unstable;
		// ZeroToOne gives readings from 0 to 1, the range that the default converter's 0.5
		// threshold and InvertAnalog work on.
		return theInputDeviceManager->GetAxisPercentage(device, axis, ZeroToOne);
	}

	// The removed binding's place is taken by the last one, so the order of the others is not kept.
	template<typename Predicate> void RemoveBindings(InputActionRecord& record, Predicate isMatch)
	{
		std::vector<InputBinding>& bindings = record.mBindings;
		size_t index = 0;
		while (index < bindings.size())
		{
			if (true == isMatch(bindings[index]))
			{
				// The last-used index is dropped when it names the removed binding, so
				// WasAnalogInput and WasDigitalInput stop reporting that binding's kind.
				if (index == record.mLastUsedBinding)
				{
					record.mLastUsedBinding = 0;
				}
				// The index is not advanced after a removal, so the binding moved into this place
				// is tested next. This way two matches in a row are both removed.
				bindings[index] = bindings.back();
				bindings.pop_back();
			}
			else
			{
				++index;
			}
		}
	}

	void UpdateRecord(InputActionRecord& record, uint8_t kind, float deltaTime)
	{
		using namespace qvImplementation;
		using namespace Quorvel::System::Unstable;

		record.mUpdateKind = kind;
		// These refer to this kind's slot only; the other kind keeps the bits and value its own
		// last update left.
		uint8_t& state = record.mState[kind];
		float& analogValue = record.mAnalogValue[kind];
		// Moves the previous down bit into bit 1 and clears bit 0 for this update: 0x01 and 0x03
		// become 0x02, and 0x02 becomes 0x00.
		state = static_cast<uint8_t>((state << 1) & 0x02);

		for (size_t index = 0; index < record.mBindings.size(); ++index)
		{
			InputBinding& binding = record.mBindings[index];
			if (AxisBinding == binding.mKind)
			{
				float value = ReadAxis(binding.mDevice, binding.mAxis);
				if (0 != binding.mIsInverted)
				{
					value = record.mConverter->InvertAnalog(value);
				}

				// An axis resting off centre does not take the action back from a key; it has to move.
				if (std::fabs(binding.mLastAxisValue - value) > 0.00001f)
				{
					record.mLastUsedBinding = index;
				}
				binding.mLastAxisValue = value;

				// Only the last-used axis sets the down bit and the analog value; other axes just
				// track their readings.
				if (index == record.mLastUsedBinding)
				{
					if (true == record.mConverter->ConvertAnalogToDigital(value, deltaTime))
					{
						state |= 0x01;
					}
					analogValue = record.mConverter->ConvertAnalogToAnalog(value, deltaTime);
				}
			}
			else
			{
				// Keys are read from the application input and buttons from the device manager;
				// both are plain on/off.
				const bool isDown = (KeyBinding == binding.mKind) ? Quorvel::Application::Input::IsKeyDown(static_cast<Quorvel::Application::Key>(binding.mKey)) : theInputDeviceManager->IsButtonDown(binding.mDevice, binding.mButton);

				if (true == isDown)
				{
					// Every down key or button takes over as last used. With several down, the
					// latest one in binding order writes the analog value, unless a later axis
					// moves.
					record.mLastUsedBinding = index;
					state |= 0x01;
					analogValue = record.mConverter->ConvertDigitalToAnalog(true, deltaTime);
				}
				else if (index == record.mLastUsedBinding)
				{
					// A released last-used binding still writes the up value, so with the default
					// converter the analog value drops to 0.
					analogValue = record.mConverter->ConvertDigitalToAnalog(false, deltaTime);
				}
			}
		}
	}

	void UpdateAllRecords(uint8_t kind, float deltaTime)
	{
		// Each record is updated independently, so the order of the list does not affect any
		// result.
		for (InputActionRecord* record : ActionList())
		{
			UpdateRecord(*record, kind, deltaTime);
		}
	}

} //namespace

//--------------------------------------------------------------------------------------------------------------------//

void qvImplementation::UpdateInputActionsForStep(float stepLength)
{
	// Runs once per fixed step, before the scene simulates, so queries made during Simulate read
	// the step slot.
	UpdateAllRecords(StepUpdate, stepLength);
}

void qvImplementation::UpdateInputActionsForFrame(float frameTime)
{
	// Runs once per frame, after the fixed steps and before the scene's frame update, which then
	// reads the frame slot.
	UpdateAllRecords(FrameUpdate, frameTime);
}

//--------------------------------------------------------------------------------------------------------------------//

Quorvel::Game::InputAction::InputAction(void) :
	mRecord(CreateRecord())
{
}

Quorvel::Game::InputAction::InputAction(const Quorvel::Application::Key& key) :
	mRecord(CreateRecord())
{
	AddKey(key);
}

Quorvel::Game::InputAction::InputAction(const InputAction& other) :
	mRecord(CreateRecord())
{
	// A fresh record is registered first and then filled, so the copy keeps its own state from
	// then on.
	CopyRecord(*mRecord, *other.mRecord);
}

Quorvel::Game::InputAction& Quorvel::Game::InputAction::operator=(const InputAction& other)
{
	if (this != &other)
	{
		CopyRecord(*mRecord, *other.mRecord);
	}
	return *this;
}

Quorvel::Game::InputAction::~InputAction(void)
{
	std::vector<InputActionRecord*>& actions = ActionList();
	for (size_t index = 0; index < actions.size(); ++index)
	{
		if (actions[index] == mRecord)
		{
			// The entry is swapped with the last one and popped, so list order is not kept.
			// Breaking at the first match is enough because each record is listed once.
			actions[index] = actions.back();
			actions.pop_back();
			break;
		}
	}
	// The record is unregistered before it is deleted, so the update functions can no longer reach
	// it.
	delete mRecord;
}

//--------------------------------------------------------------------------------------------------------------------//

void Quorvel::Game::InputAction::AddKey(const Quorvel::Application::Key& key)
{
	InputBinding binding = MakeBinding(qvImplementation::KeyBinding);
	binding.mKey = static_cast<uint32_t>(key);
	mRecord->mBindings.push_back(binding);
}

void Quorvel::Game::InputAction::AddButton(const uint8_t& device, const uint8_t& button)
{
	InputBinding binding = MakeBinding(qvImplementation::ButtonBinding);
	binding.mDevice = device;
	binding.mButton = button;
	mRecord->mBindings.push_back(binding);
}

void Quorvel::Game::InputAction::AddAxis(const uint8_t& device, const uint8_t& axis, bool inverted)
{
	InputBinding binding = MakeBinding(qvImplementation::AxisBinding);
	binding.mDevice = device;
	binding.mAxis = axis;
	// Seeds the last reading with the raw value the axis has now; the next update compares its own
	// (possibly inverted) reading against it.
	binding.mLastAxisValue = ReadAxis(device, axis);
	binding.mIsInverted = (inverted) ? 1 : 0;
	mRecord->mBindings.push_back(binding);
}

void Quorvel::Game::InputAction::RemoveKey(const Quorvel::Application::Key& key)
{
	const uint32_t keyCode = static_cast<uint32_t>(key);
	RemoveBindings(*mRecord, [keyCode](const InputBinding& binding) {
		return qvImplementation::KeyBinding == binding.mKind && keyCode == binding.mKey;
	});
}

void Quorvel::Game::InputAction::RemoveButton(const uint8_t& device, const uint8_t& button)
{
	RemoveBindings(*mRecord, [device, button](const InputBinding& binding) {
		return qvImplementation::ButtonBinding == binding.mKind && device == binding.mDevice && button == binding.mButton;
	});
}

void Quorvel::Game::InputAction::RemoveAxis(const uint8_t& device, const uint8_t& axis)
{
	RemoveBindings(*mRecord, [device, axis](const InputBinding& binding) {
		return qvImplementation::AxisBinding == binding.mKind && device == binding.mDevice && axis == binding.mAxis;
	});
}

void Quorvel::Game::InputAction::ClearBindings(void)
{
	// Down bits and the analog value are left as they were, so a held action reads as released
	// after the next update and keeps its last analog value.
	mRecord->mBindings.clear();
	mRecord->mLastUsedBinding = 0;
}

void Quorvel::Game::InputAction::SetSignalConverter(InputSignalConverterInterface* converter)
{
	mRecord->mConverter = (nullptr == converter) ? &theDefaultConverter : converter;
}

//--------------------------------------------------------------------------------------------------------------------//

bool Quorvel::Game::InputAction::IsDown(void) const
{
	return 0 != (mRecord->mState[mRecord->mUpdateKind] & 0x01);
}

bool Quorvel::Game::InputAction::IsPressed(void) const
{
	// Pressed means down now and up at the update before (bits 01); released is the reverse (10).
	return 0x01 == (mRecord->mState[mRecord->mUpdateKind] & 0x03);
}

bool Quorvel::Game::InputAction::IsReleased(void) const
{
	return 0x02 == (mRecord->mState[mRecord->mUpdateKind] & 0x03);
}

float Quorvel::Game::InputAction::GetAnalogValue(void) const
{
	// Updates never reset this value, so with no bindings it keeps whatever it last held.
	return mRecord->mAnalogValue[mRecord->mUpdateKind];
}

bool Quorvel::Game::InputAction::WasAnalogInput(void) const
{
	const std::vector<InputBinding>& bindings = mRecord->mBindings;
	// The bounds check covers an action with no bindings, where index 0 names nothing; both
	// queries then return false.
	return mRecord->mLastUsedBinding < bindings.size() &&
		qvImplementation::AxisBinding == bindings[mRecord->mLastUsedBinding].mKind;
}

bool Quorvel::Game::InputAction::WasDigitalInput(void) const
{
	const std::vector<InputBinding>& bindings = mRecord->mBindings;
	return mRecord->mLastUsedBinding < bindings.size() &&
		qvImplementation::AxisBinding != bindings[mRecord->mLastUsedBinding].mKind;
}

bool Quorvel::Game::InputAction::IsBoundToKey(const Quorvel::Application::Key& key) const
{
	for (const InputBinding& binding : mRecord->mBindings)
	{
		// Only key bindings are searched, so buttons and axes never match.
		if (qvImplementation::KeyBinding == binding.mKind && static_cast<uint32_t>(key) == binding.mKey)
		{
			return true;
		}
	}
	return false;
}
