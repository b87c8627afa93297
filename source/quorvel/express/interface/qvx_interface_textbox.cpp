/*
 * Holds a line of text that TypedCharacter events edit: "\b" removes the last character and other
 * text is appended, subject to the length limit and the alphanumeric filter. The shared typing
 * flag follows whether this box is Pressed. OnTextChange runs after SetText and after every typed
 * character.
 */
#include "quorvel/express/interface/qvx_interface_textbox.h"
#include "quorvel/express/interface/qvx_interface_input_controller.h"

#include "quorvel/core/qv_error.h"

#include <cctype>

QuorvelExpress::Interface::Unstable::Textbox::Textbox(const std::string& text) :
	Element(),
	mText(text),
	mMaximumLength(0),
	mIsAlphanumericOnly(false)
{
}

QuorvelExpress::Interface::Unstable::Textbox::~Textbox(void)
{
}

void QuorvelExpress::Interface::Unstable::Textbox::SetText(const std::string& text)
{
	qv_error_if(0 != mMaximumLength && text.size() >= mMaximumLength,
		"qvError: The provided string is larger than the maximum length allowed.");
	mText = text;
	OnTextChange(mText);
}

void QuorvelExpress::Interface::Unstable::Textbox::SetMaximumLength(uint16_t maximumLength)
{
	mMaximumLength = maximumLength;
}

void QuorvelExpress::Interface::Unstable::Textbox::SetAlphanumericOnly(bool isAlphanumericOnly)
{
	mIsAlphanumericOnly = isAlphanumericOnly;
}

void QuorvelExpress::Interface::Unstable::Textbox::Activate(void)
{
	Element::Activate();
}

void QuorvelExpress::Interface::Unstable::Textbox::OnStateChange(const ElementState& state)
{
	Element::OnStateChange(state);
	// Any state other than Pressed clears the shared flag, so typing stops as soon as the box
	// leaves Pressed.
	theTypingIsActive = (ElementState::Pressed == state);
}

void QuorvelExpress::Interface::Unstable::Textbox::OnHandleEvent(const InterfaceEvent& event)
{
	// While typing, mouse moves, drags and releases are swallowed so they cannot change the state;
	// presses still pass through.
	if (ElementState::Pressed == GetState() && (InterfaceEventType::MouseMove == event.type || InterfaceEventType::MouseDrag == event.type || InterfaceEventType::MouseRelease == event.type))
	{
		return;
	}
	Element::OnHandleEvent(event);
}

void QuorvelExpress::Interface::Unstable::Textbox::OnElementEvent(const InterfaceEvent& event)
{
	// Empty text is rejected here because the filter below reads its first character.
	if (InterfaceEventType::TypedCharacter != event.type || true == event.text.empty())
	{
		return;
	}

	if ("\b" == event.text)
	{
		// A backspace on empty text removes nothing, yet OnTextChange still runs.
		if (false == mText.empty())
		{
			mText.pop_back();
		}
	}
	else
	{
		// Example: maximum 16 and 15 characters held gives 16 >= 16, so the box is full.
		const bool isFull = 0 != mMaximumLength && mText.size() + 1 >= mMaximumLength;
		// Only the first character is tested; the cast keeps std::isalnum defined for bytes above
		// 127.
		const bool isFiltered = true == mIsAlphanumericOnly &&
			0 == std::isalnum(static_cast<unsigned char>(event.text[0]));
		if (false == isFull && false == isFiltered)
		{
			mText += event.text;
		}
	}
	OnTextChange(mText);
}
